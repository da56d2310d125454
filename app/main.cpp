// The console's start. The login window and the main window come later; until
// then the program starts, says so and ends.
#include <QApplication>
#include <QTextStream>

#include "core/Constants.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("tarsel_manage"));
  QTextStream(stderr) << "tarsel_manage " << Constants::appVersion
                      << ": the login window is not built yet.\n";
  return 0;
}

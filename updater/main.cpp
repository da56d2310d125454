// The updater's start; its steps come with the updater's own work.
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTextStream(stderr) << "tarsel_manage_up: not built yet.\n";
  return 0;
}

/*
 * Shows a small frameless window that updates the console and then starts it. The constructor
 * builds the widgets, connects the signals of WebUpdate1 and runs FormCreate, which must set up
 * the client before the first show queues FormActivate to begin the update. From then on the
 * client's signals steer: a status either leads to installAndStart or brings up the progress bar,
 * and success installs the fetched archive. Closing the window cancels the client.
 */
#include "updater/MainFrm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <climits>
#include <exception>

#include "core/AppFlags.h"
#include "core/LogUtils.h"
#include "platform/WinapiUtils.h"
#include "updater/ReleaseFolder.h"
#include "updater/UpdateConstants.h"
#include "updater/UpdateSettings.h"

namespace {

constexpr const char* formName = "TMainF";

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Runs one handler step; an exception is logged and ends the step.
template <typename F>
void guarded(const char* routine, F&& step) {
  // Qt does not support exceptions that leave a slot, so they end here; the rest of that step is
  // skipped and the window lives on.
  try {
    step();
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QString::fromLatin1(routine), QString::fromUtf8(e.what()));
  } catch (...) {
    proc_WriteLog(QString::fromLatin1(formName), QString::fromLatin1(routine), QStringLiteral("unknown error"));
  }
}

// One line per problem of an install, each entry by name, for the support desk.
void logInstall(const char* routine, const ReleaseFolder::TInstallResult& result) {
  const QString unit = QString::fromLatin1(formName);
  const QString where = QString::fromLatin1(routine);
  if (!result.installed()) proc_WriteLog(unit, where, QStringLiteral("waiting archive not installed: ") + result.error);
  // Runs for a successful install too, since single entries can be skipped while the archive as a
  // whole goes in. An entry also found in the refused list is logged as refused.
  for (const auto& skipped : result.unpack.skipped) {
    const bool refused = result.unpack.refused.contains(skipped.first);
    proc_WriteLog(unit, where,
                  (refused ? QStringLiteral("entry refused: ") : QStringLiteral("entry skipped: ")) + skipped.first +
                      QStringLiteral(": ") + skipped.second);
  }
}

}  // namespace

void TUpdateLabel::mouseDoubleClickEvent(QMouseEvent* event) {
  QLabel::mouseDoubleClickEvent(event);
  emit doubleClicked();
}

TMainF::TMainF(QWidget* parent) : QWidget(parent, Qt::Window | Qt::FramelessWindowHint) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(text(UpdateConstants::windowCaption));
  setFixedSize(600, 80);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(10, 10, 10, 10);
  layout->setSpacing(0);

  AdvProgressBar1 = new QProgressBar(this);
  AdvProgressBar1->setObjectName(QStringLiteral("AdvProgressBar1"));
  AdvProgressBar1->setFixedHeight(30);
  AdvProgressBar1->setTextVisible(false);
  AdvProgressBar1->hide();
  layout->addWidget(AdvProgressBar1, 0, Qt::AlignTop);
  layout->addStretch(1);

  Label1 = new TUpdateLabel(text(UpdateConstants::updatingText), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setWordWrap(false);
  layout->addWidget(Label1, 0, Qt::AlignBottom);

  connect(Label1, &TUpdateLabel::doubleClicked, this, &TMainF::Label1DblClick);
  connect(&WebUpdate1, &TUpdateClient::OnStatus, this, &TMainF::WebUpdate1Status);
  connect(&WebUpdate1, &TUpdateClient::OnFileProgress, this, &TMainF::WebUpdate1FileProgress);
  connect(&WebUpdate1, &TUpdateClient::OnSuccess, this, &TMainF::WebUpdate1Success);
  // The slot gets a bool by reference, so it has to run inside the emit, while the client's
  // variable still exists and can be read back.
  connect(&WebUpdate1, &TUpdateClient::OnAppRestart, this, &TMainF::WebUpdate1AppRestart, Qt::DirectConnection);
  connect(&WebUpdate1, &TUpdateClient::OnAppDoClose, this, &TMainF::WebUpdate1AppDoClose);

  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Half the window's size is taken off the centre: in an area of 1920 by 1040 at the origin the
    // centre is 959,519 and the window goes to 659,479.
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  // Comes last because it writes to the bar and the label, which must exist by then.
  FormCreate();
}

// Stops the client while the form's members still exist. closeEvent may have cancelled before, so
// Cancel can run twice.
TMainF::~TMainF() { WebUpdate1.Cancel(); }

QString TMainF::consolePath() {
  // Folder and name are joined as they are, so the folder must end in a separator.
  return AppFlags::appPath() + WinapiUtils::func_ExecutableName(text(UpdateConstants::consoleFileName));
}

void TMainF::FormCreate() {
  guarded("FormCreate", [&] {
    bVersion = false;
    WebUpdate1.URL = UpdateSettings::func_ControlFileUrl();
    WebUpdate1.TimeOut = UpdateSettings::func_TimeoutMs();
    WebUpdate1.PublicKey = UpdateSettings::func_PublicKey();
    WebUpdate1.Folder = AppFlags::appPath();
    WebUpdate1.RestartProgram = consolePath();
    AdvProgressBar1->setValue(0);
    Label1->setText(text(UpdateConstants::checkingText));
    // Every console of this folder ends before anything is asked or unpacked.
    WinapiUtils::KillProcessByName(WinapiUtils::func_ExecutableName(text(UpdateConstants::consoleFileName)),
                                   AppFlags::appPath());
  });
}

void TMainF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window can be shown more than once, for instance after being hidden; only the first time
  // starts the update.
  if (shown_) return;
  shown_ = true;
  // The zero timer waits for the event loop, so showing is finished before the update begins.
  QTimer::singleShot(0, this, &TMainF::FormActivate);
}

void TMainF::FormActivate() {
  guarded("FormActivate", [&] {
    if (bVersion) return;
    // Set before DoUpdate, so a call that arrives while the update runs returns at once.
    bVersion = true;
    WebUpdate1.DoUpdate();
  });
}

// Ends the run when there is nothing to fetch. An archive still waiting is installed first, and
// the console is started even if the result says the install failed, so the user gets the program
// that is in place.
void TMainF::installAndStart() {
  if (QFileInfo::exists(ReleaseFolder::func_ArchivePath(AppFlags::appPath()))) {
    logInstall("WebUpdate1Status",
               ReleaseFolder::func_InstallWaitingArchive(AppFlags::appPath(), WebUpdate1.PublicKey, true));
  }
  WinapiUtils::func_StartDetached(consolePath(), {}, AppFlags::appPath());
  close();
}

void TMainF::WebUpdate1Status(const QString& statusText, int code, int) {
  guarded("WebUpdate1Status", [&] {
    switch (code) {
      case UpdateConstants::statusNotFound:
        // A release that does not verify is worth a line for the support desk.
        proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("WebUpdate1Status"), statusText);
        // After the log line a release that was not found is handled like no connection or no new
        // version: the console starts with what is there.
        [[fallthrough]];
      case UpdateConstants::statusNoConnection:
      case UpdateConstants::statusNoNewVersion:
        installAndStart();
        break;
      case UpdateConstants::statusNewVersion:
        AdvProgressBar1->show();
        Label1->setText(text(UpdateConstants::updatingText));
        repaint();
        // Lets the bar and the new text appear before control goes back to the client.
        QCoreApplication::processEvents();
        break;
      default:
        break;
    }
  });
}

void TMainF::WebUpdate1FileProgress(const QString&, qint64 position, qint64 size) {
  guarded("WebUpdate1FileProgress", [&] {
    // Skips the report of a finished file, and also 0 of 0, where a maximum of 0 would turn the
    // bar into a busy indicator.
    if (position == size) return;
    // A file beyond the bar's range is counted in KB.
    const qint64 unit = size > INT_MAX ? 1024 : 1;
    // A file of 3221225472 bytes exceeds an int, so the maximum becomes 3145728; position is
    // divided by the same unit to keep the proportion.
    AdvProgressBar1->setMaximum(int(size / unit));
    AdvProgressBar1->setValue(int(position / unit));
  });
}

// Installs only. It neither starts the console nor closes the window; closing follows when the
// client emits OnAppDoClose.
void TMainF::WebUpdate1Success() {
  guarded("WebUpdate1Success", [&] {
    if (!QFileInfo::exists(ReleaseFolder::func_ArchivePath(AppFlags::appPath()))) return;
    logInstall("WebUpdate1Success",
               ReleaseFolder::func_InstallWaitingArchive(AppFlags::appPath(), WebUpdate1.PublicKey, false));
  });
}

// Leaves the flag as the client set it, so the restart is not overruled here.
void TMainF::WebUpdate1AppRestart(bool&) {}

void TMainF::WebUpdate1AppDoClose() {
  guarded("WebUpdate1AppDoClose", [&] { close(); });
}

// Gives the user a way out of a window without a frame; the close also cancels a running update
// through closeEvent.
void TMainF::Label1DblClick() {
  guarded("Label1DblClick", [&] { close(); });
}

void TMainF::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // A close that was not accepted leaves the window open, so the update goes on.
  if (event->isAccepted()) WebUpdate1.Cancel();
}

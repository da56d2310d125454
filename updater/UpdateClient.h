#pragma once
// The update component: reads the signed control file over HTTP, decides
// whether a newer release exists, downloads and verifies its files into the
// program folder, and asks before the restart.
//
// DoUpdate() runs the whole update in the call, on the calling thread; while
// a request is out it runs a local event loop, so the window keeps painting
// and takes clicks. It reports through its signals (connect them directly):
//   OnStatus(text, code, error): 1 no connection could be opened (or a
//     system error), 2 a file was not found, its download failed or missed
//     its deadline, or a check failed (signature, control file, size,
//     SHA-256, no key configured), 4 no version newer than the one to beat
//     (the recorded install or the program's own, whichever is newer),
//     5 a newer version found; error is the HTTP status
//     or the network error number, 0 when neither applies;
//   OnFileProgress(name, position, size) while a file downloads, and once
//     with position == size when it is complete;
//   OnSuccess() once every file is downloaded and verified and in place;
//   OnAppRestart(allow) when the control file asks for a restart (allow is
//     true; the handler may clear it), then, when allowed, the restart
//     program is started and OnAppDoClose() asks the program to close.
//
// Each download has a deadline as a whole, however slowly the bytes come: the
// control file and its signature TimeOut, a release file TimeOut plus its
// listed size at minimumRate.
//
// Files are downloaded to "<name>.part", checked, and only then renamed; the
// verified control file and its signature are kept beside them. A failed or
// cancelled update leaves no partial file and changes nothing in the folder.

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QNetworkReply;

class TUpdateClient : public QObject {
  Q_OBJECT

 public:
  explicit TUpdateClient(QObject* parent = nullptr);
  ~TUpdateClient() override;

  QString URL;             // the control file's address
  int TimeOut = 5000;      // milliseconds without progress before a request fails
  // The slowest rate, in bytes a second, that a release file's deadline allows.
  static constexpr qint64 minimumRate = 16 * 1024;
  QByteArray PublicKey;    // Ed25519, 32 bytes; empty: nothing is installed
  QString Folder;          // where the files go (the program folder)
  QString RestartProgram;  // the program started on restart

  void DoUpdate();
  // Stops a running update: the request is aborted, partial files removed,
  // and no further signal is sent.
  void Cancel();
  bool running() const { return running_; }

 signals:
  void OnStatus(const QString& text, int code, int error);
  void OnFileProgress(const QString& name, qint64 position, qint64 size);
  void OnSuccess();
  void OnAppRestart(bool& allow);
  void OnAppDoClose();

 private:
  struct Fetched;
  Fetched fetch(const QUrl& url, qint64 limit, qint64 deadlineMs, const std::function<bool(const QByteArray&)>& sink,
                const std::function<void(qint64)>& progress);
  void run();
  void status(const QString& text, int code, int error = 0);

  QNetworkAccessManager manager_;
  QPointer<QNetworkReply> current_;
  bool running_ = false;
  bool cancelled_ = false;
};

/*
 * Runs one update in a single call: DoUpdate() guards against re-entry and hands over to run(),
 * which gets each file through fetch(). The control file is parsed only once its signature
 * verifies; then the version is compared, the release files are downloaded to part files and
 * checked, and only after the last check do they take their names. fetch() waits in a local event
 * loop, so Cancel() can be called meanwhile; it sets cancelled_, which later steps and status()
 * read.
 */
#include "updater/UpdateClient.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <climits>
#include <cstdio>

#include "platform/WinapiUtils.h"
#include "updater/ControlFile.h"
#include "updater/ReleaseFolder.h"
#include "updater/Signature.h"
#include "updater/UpdateConstants.h"

namespace {

constexpr qint64 controlFileLimit = 1 << 20;
constexpr qint64 signatureLimit = 4096;

using namespace UpdateConstants;

}  // namespace

struct TUpdateClient::Fetched {
  enum Outcome { Ok, NoConnection, NotFound, Failed, Cancelled } outcome = Failed;
  int error = 0;
  QString text;
};

TUpdateClient::TUpdateClient(QObject* parent) : QObject(parent) {
  manager_.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
}

TUpdateClient::~TUpdateClient() { Cancel(); }

// The flag is set before abort(), because abort() makes the reply finish at once and fetch() must
// then find cancelled_ set to report Cancelled.
void TUpdateClient::Cancel() {
  if (!running_) return;
  cancelled_ = true;
  if (current_) current_->abort();
}

void TUpdateClient::status(const QString& text, int code, int error) {
  if (!cancelled_) emit OnStatus(text, code, error);
}

TUpdateClient::Fetched TUpdateClient::fetch(const QUrl& url, qint64 limit, qint64 deadlineMs,
                                            const std::function<bool(const QByteArray&)>& sink,
                                            const std::function<void(qint64)>& progress) {
  Fetched result;
  // A loopback server (the stand-in) is never reached through a proxy.
  const QHostAddress address(url.host());
  manager_.setProxy(!address.isNull() && address.isLoopback() ? QNetworkProxy(QNetworkProxy::NoProxy)
                                                               : QNetworkProxy(QNetworkProxy::DefaultProxy));
  QNetworkRequest request(url);
  request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromLatin1(userAgent));
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
  request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  request.setTransferTimeout(TimeOut);
  QNetworkReply* reply = manager_.get(request);
  current_ = reply;

  qint64 received = 0;
  bool tooLong = false;
  bool sinkFailed = false;
  // Passes on only the body of a 200 answer, so an error page never reaches the sink. It runs at
  // each readyRead and once more after the loop, for bytes that came with the end.
  auto drain = [&] {
    const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (httpStatus != 200 || tooLong || sinkFailed) return;
    while (reply->bytesAvailable() > 0) {
      const QByteArray chunk = reply->read(1 << 16);
      received += chunk.size();
      // Checked before the sink sees the chunk, so nothing beyond the limit is stored; exactly the
      // limit is still accepted. The flag goes up before abort(), which ends the loop.
      if (received > limit) {
        tooLong = true;
        reply->abort();
        return;
      }
      if (!sink(chunk)) {
        sinkFailed = true;
        reply->abort();
        return;
      }
      if (progress) progress(received);
    }
  };
  QEventLoop loop;
  connect(reply, &QNetworkReply::readyRead, &loop, drain);
  connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  // The transfer time-out restarts at every byte; this one does not.
  bool late = false;
  QTimer deadline;
  deadline.setSingleShot(true);
  connect(&deadline, &QTimer::timeout, &loop, [&] {
    late = true;
    reply->abort();
  });
  deadline.start(int(std::clamp<qint64>(deadlineMs, 1, INT_MAX)));
  // A reply that has already finished would not emit finished() again to end the loop.
  if (!reply->isFinished()) loop.exec();
  deadline.stop();
  if (!reply->isFinished()) {
    // The program is ending (its event loops were told to stop).
    cancelled_ = true;
    reply->abort();
  }
  drain();
  current_ = nullptr;
  // Deletion waits for the event loop, so error and status can still be read below.
  reply->deleteLater();

  const QNetworkReply::NetworkError error = reply->error();
  const int httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // These four reasons come first: after an abort the reply carries an error too, which would
  // otherwise hide a cancel, a missed deadline, an overlong body or a failed write.
  if (cancelled_) {
    result.outcome = Fetched::Cancelled;
  } else if (late) {
    result = {Fetched::Failed, 0, QStringLiteral("no whole answer within %1 ms: ").arg(deadlineMs) + url.toString()};
  } else if (tooLong) {
    result = {Fetched::Failed, 0, QStringLiteral("longer than expected: ") + url.toString()};
  } else if (sinkFailed) {
    result = {Fetched::Failed, 0, QStringLiteral("cannot write the download: ") + url.toString()};
  } else if (error == QNetworkReply::ConnectionRefusedError || error == QNetworkReply::HostNotFoundError ||
             error == QNetworkReply::NetworkSessionFailedError || error == QNetworkReply::UnknownNetworkError ||
             error == QNetworkReply::TemporaryNetworkFailureError ||
             error == QNetworkReply::ProxyConnectionRefusedError || error == QNetworkReply::ProxyNotFoundError) {
    result = {Fetched::NoConnection, int(error), reply->errorString()};
  } else if (httpStatus == 404 || httpStatus == 410) {
    result = {Fetched::NotFound, httpStatus, QStringLiteral("not found: ") + url.toString()};
  } else if (error != QNetworkReply::NoError) {
    result = {Fetched::Failed, httpStatus ? httpStatus : int(error), reply->errorString()};
  } else if (httpStatus != 200) {
    // Redirects are not followed, so a 302 ends here as a failure.
    result = {Fetched::Failed, httpStatus, QStringLiteral("HTTP %1: ").arg(httpStatus) + url.toString()};
  } else {
    result.outcome = Fetched::Ok;
  }
  return result;
}

// The event loop in fetch() lets clicks through, so a handler may call this again during an
// update; running_ turns that call away.
void TUpdateClient::DoUpdate() {
  if (running_) return;
  running_ = true;
  cancelled_ = false;
  try {
    run();
  } catch (...) {
    status(QStringLiteral("system error"), statusNoConnection);
  }
  running_ = false;
}

void TUpdateClient::run() {
  const QUrl controlUrl(URL, QUrl::StrictMode);
  if (URL.isEmpty() || !controlUrl.isValid() || controlUrl.scheme() != QLatin1String("http") ||
      controlUrl.host().isEmpty())
    return status(QStringLiteral("no update address configured"), statusNoConnection);
  if (PublicKey.size() != Signature::keySize)
    return status(QStringLiteral("no release key configured"), statusNotFound);

  auto failed = [this](const Fetched& f) {
    if (f.outcome == Fetched::Cancelled) return;
    status(f.text, f.outcome == Fetched::NoConnection ? statusNoConnection : statusNotFound, f.error);
  };

  QByteArray controlBytes;
  Fetched got = fetch(
      controlUrl, controlFileLimit, TimeOut, [&](const QByteArray& c) { return controlBytes += c, true; }, {});
  if (got.outcome != Fetched::Ok) return failed(got);

  QUrl signatureUrl = controlUrl;
  signatureUrl.setPath(controlUrl.path() + QLatin1String(signatureSuffix));
  QByteArray signature;
  got = fetch(signatureUrl, signatureLimit, TimeOut, [&](const QByteArray& c) { return signature += c, true; }, {});
  if (got.outcome != Fetched::Ok) return failed(got);

  // Verified over the raw bytes before any parsing. These same bytes are stored later, so the kept
  // signature still matches them.
  if (!Signature::func_VerifyBase64(PublicKey, controlBytes, signature))
    return status(QStringLiteral("the control file's signature does not verify"), statusNotFound);
  TControlFile control;
  QString why;
  if (!ControlFile::func_Parse(controlBytes, control, &why))
    return status(QStringLiteral("control file refused: ") + why, statusNotFound);

  const QString toBeat = ReleaseFolder::func_VersionToBeat(Folder);
  // An equal version stops here as well, so a correctly signed control file of the same or an
  // older release installs nothing.
  if (ControlFile::func_CompareVersions(control.version, toBeat) <= 0)
    return status(QStringLiteral("no new version: %1, installed %2").arg(control.version, toBeat), statusNoNewVersion);
  status(QStringLiteral("new version ") + control.version, statusNewVersion);
  if (cancelled_) return;

  // Every file to "<name>.part", checked; nothing takes its name before all are.
  const QString base = controlUrl.path().left(controlUrl.path().lastIndexOf(QLatin1Char('/')) + 1);
  QStringList parts;
  auto removeParts = [&] {
    for (const QString& part : parts) QFile::remove(part);
  };
  for (const TReleaseFile& file : control.files) {
    const QString target = QFileInfo(Folder + QLatin1Char('/') + file.name).absoluteFilePath();
    const QString part = target + QLatin1String(partSuffix);
    QFile out(part);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      removeParts();
      return status(QStringLiteral("cannot write ") + part, statusNotFound);
    }
    parts << part;
    QUrl fileUrl = controlUrl;
    // base ends with the control path's last slash: "/pub/x.inf" gives "/pub/", so files come from
    // the same directory. DecodedMode takes a percent sign in a name literally.
    fileUrl.setPath(base + file.name, QUrl::DecodedMode);
    // The listed size is the byte limit as well as the base of the deadline: 16 MiB at 16,384
    // bytes a second adds 1,024,000 ms to TimeOut.
    got = fetch(
        fileUrl, file.size, TimeOut + file.size * 1000 / minimumRate,
        [&](const QByteArray& c) { return out.write(c) == c.size(); },
        [&](qint64 position) {
          // The full position is held back here and sent only after size and digest have been
          // checked.
          if (!cancelled_ && position < file.size) emit OnFileProgress(file.name, position, file.size);
        });
    // Closing flushes the buffered bytes, so the size and digest below are taken from the complete
    // file. Windows would also refuse to remove a file that is still open.
    out.close();
    if (got.outcome != Fetched::Ok) {
      removeParts();
      return failed(got);
    }
    if (QFileInfo(part).size() != file.size || Signature::func_FileSha256Hex(part) != file.sha256) {
      removeParts();
      return status(QStringLiteral("check failed: ") + file.name, statusNotFound);
    }
    if (cancelled_) return removeParts();
    emit OnFileProgress(file.name, file.size, file.size);
  }

  // Stored before the renames, so that by the time a file has its final name, the control file it
  // was checked against is already beside it.
  if (!ReleaseFolder::func_ReplaceFile(ReleaseFolder::func_KeptControlPath(Folder), controlBytes) ||
      !ReleaseFolder::func_ReplaceFile(ReleaseFolder::func_KeptSignaturePath(Folder), signature)) {
    removeParts();
    return status(QStringLiteral("cannot keep the control file"), statusNotFound);
  }
  for (const QString& part : parts) {
    const QString target = part.left(part.size() - int(qstrlen(partSuffix)));
    if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
      removeParts();
      return status(QStringLiteral("cannot replace ") + target, statusNotFound);
    }
  }
  if (cancelled_) return;
  emit OnSuccess();

  if (!control.restart || cancelled_) return;
  // Read straight after the emit, so only a directly connected handler can clear it in time.
  bool allow = true;
  emit OnAppRestart(allow);
  if (!allow || cancelled_) return;
  if (!RestartProgram.isEmpty()) WinapiUtils::func_StartDetached(RestartProgram, {}, Folder);
  emit OnAppDoClose();
}

#include "app/OtpBrowser.h"

#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>

#include "core/LogUtils.h"
#include "ui/common/controls/WebViewSettings.h"
#include "widgets/FormUtils.h"

namespace {

TOtpBrowserMaker& maker() {
  static TOtpBrowserMaker m;
  return m;
}

bool isBlank(const QString& address) { return address.trimmed().compare(QLatin1String("about:blank"), Qt::CaseInsensitive) == 0; }

// Refuses every navigation but the allowed addresses and the page we write.
class TOtpPage : public QWebEnginePage {
 public:
  TOtpPage(QWebEngineProfile* profile, QObject* parent) : QWebEnginePage(profile, parent) {}

  bool writing = false;

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (url.scheme() == QLatin1String("data")) return writing && isMainFrame;
    return func_IsOtpBrowserAddress(url.toString());
  }
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }
};

// The address as it may be logged: no user, query or fragment (a set-up
// page's query may carry its code).
QString loggedAddress(const QUrl& url) {
  return url.toString(QUrl::RemoveUserInfo | QUrl::RemoveQuery | QUrl::RemoveFragment);
}

void report(const QString& message) { proc_WriteLog(QStringLiteral("OtpBrowser"), QStringLiteral("WebBrowser1"), message); }

// The web view is made when the first page is shown, not with the window: a
// window that never shows a page starts no browser. A page that cannot be
// shown (an address out of reach, a renderer that ended) is reported and the
// window stays; the next page starts a new renderer.
class TWebOtpBrowser : public IOtpBrowser {
 public:
  explicit TWebOtpBrowser(QWidget* parent) : holder_(new QWidget(parent)) {
    holder_->setObjectName(QStringLiteral("WebBrowser1"));
    auto* layout = new QVBoxLayout(holder_);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  ~TWebOtpBrowser() override {
    // The page goes before its profile.
    delete holder_.data();
  }

  QWidget* widget() override { return holder_; }

  bool navigate(const QString& address) override {
    if (!func_IsOtpBrowserAddress(address)) return false;
    if (!page_ && isBlank(address)) return true;  // blank is what no view shows
    if (!makeView()) return false;
    page_->writing = false;
    page_->load(isBlank(address) ? QUrl(QStringLiteral("about:blank")) : QUrl(address.trimmed(), QUrl::StrictMode));
    return true;
  }

  void writeHtml(const QString& html) override {
    if (!makeView()) return;
    page_->writing = true;
    page_->setHtml(html, QUrl(QStringLiteral("about:blank")));
  }

 private:
  bool makeView() {
    if (page_) return true;
    if (!holder_) return false;  // the window is gone
    profile_ = std::make_unique<QWebEngineProfile>();  // off the record
    WebViewSettings::proc_SetUpPrivateProfile(profile_.get());
    auto* view = new QWebEngineView(holder_);
    view->setObjectName(QStringLiteral("WebBrowser1_view"));
    page_ = new TOtpPage(profile_.get(), view);
    view->setPage(page_);
    holder_->layout()->addWidget(view);
    // The view, shown in a shown window, makes the window anew on the
    // screen (a web view draws on a surface of its own), which loses its
    // place: once the view is shown the window goes back to its owner's middle.
    if (holder_->window()->isVisible())
      QTimer::singleShot(0, holder_, [holder = holder_] {
        if (holder && holder->window()->isVisible()) proc_CentreOnOwner(holder->window());
      });
    // The page shows without scroll bars.
    QObject::connect(page_, &QWebEnginePage::loadFinished, holder_, [page = page_](bool ok) {
      page->writing = false;
      if (ok) page->runJavaScript(QStringLiteral("if (document.body) document.body.style.overflow = 'hidden';"));
    });
    QObject::connect(page_, &QWebEnginePage::loadingChanged, holder_, [](const QWebEngineLoadingInfo& info) {
      // Our own pages are written, not fetched; only a web address can fail.
      if (info.status() != QWebEngineLoadingInfo::LoadFailedStatus || !func_IsOtpBrowserAddress(info.url().toString()) ||
          isBlank(info.url().toString()))
        return;
      report(QStringLiteral("the page %1 could not be shown: %2 (%3)")
                 .arg(loggedAddress(info.url()), info.errorString())
                 .arg(info.errorCode()));
    });
    QObject::connect(page_, &QWebEnginePage::renderProcessTerminated, holder_,
                     [](QWebEnginePage::RenderProcessTerminationStatus status, int exitCode) {
                       report(QStringLiteral("the page's renderer ended (status %1, exit code %2)")
                                  .arg(static_cast<int>(status))
                                  .arg(exitCode));
                     });
    return true;
  }

  std::unique_ptr<QWebEngineProfile> profile_;
  QPointer<QWidget> holder_;
  QPointer<TOtpPage> page_;
};

}  // namespace

bool func_IsOtpBrowserAddress(const QString& address) {
  if (isBlank(address)) return true;
  const QUrl url(address.trimmed(), QUrl::StrictMode);
  if (!url.isValid() || url.host().isEmpty()) return false;
  const QString scheme = url.scheme().toLower();
  return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

void proc_SetOtpBrowserMaker(TOtpBrowserMaker m) { maker() = std::move(m); }

std::unique_ptr<IOtpBrowser> func_MakeOtpBrowser(QWidget* parent) {
  if (maker()) return maker()(parent);
  return std::make_unique<TWebOtpBrowser>(parent);
}

#include "app/OtpBrowser.h"

#include <QPointer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>

#include "ui/common/WebViewSettings.h"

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

class TWebOtpBrowser : public IOtpBrowser {
 public:
  explicit TWebOtpBrowser(QWidget* parent)
      : profile_(std::make_unique<QWebEngineProfile>()),  // off the record
        holder_(new QWidget(parent)),
        view_(new QWebEngineView(holder_)) {
    WebViewSettings::proc_SetUpPrivateProfile(profile_.get());
    page_ = new TOtpPage(profile_.get(), view_);
    view_->setPage(page_);
    holder_->setObjectName(QStringLiteral("WebBrowser1"));
    view_->setObjectName(QStringLiteral("WebBrowser1_view"));
    auto* layout = new QVBoxLayout(holder_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    // The page shows without scroll bars.
    QObject::connect(page_, &QWebEnginePage::loadFinished, holder_, [page = page_](bool ok) {
      page->writing = false;
      if (ok) page->runJavaScript(QStringLiteral("if (document.body) document.body.style.overflow = 'hidden';"));
    });
  }
  ~TWebOtpBrowser() override {
    // The page goes before its profile.
    delete holder_.data();
  }

  QWidget* widget() override { return holder_; }

  bool navigate(const QString& address) override {
    if (!func_IsOtpBrowserAddress(address)) return false;
    page_->writing = false;
    page_->load(isBlank(address) ? QUrl(QStringLiteral("about:blank")) : QUrl(address.trimmed(), QUrl::StrictMode));
    return true;
  }

  void writeHtml(const QString& html) override {
    page_->writing = true;
    page_->setHtml(html, QUrl(QStringLiteral("about:blank")));
  }

 private:
  std::unique_ptr<QWebEngineProfile> profile_;
  QPointer<QWidget> holder_;
  QWebEngineView* view_;
  TOtpPage* page_ = nullptr;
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

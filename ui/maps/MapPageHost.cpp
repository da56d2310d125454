#include "ui/maps/MapPageHost.h"

#include <QFile>
#include <QPointer>
#include <QVBoxLayout>
#include <QWebChannel>
#include <QWebEnginePage>
#include <QWebEngineLoadingInfo>
#include <QWebEngineProfile>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineView>
#include <exception>
#include <utility>

#include "core/Clock.h"
#include "core/Constants.h"
#include "core/LogUtils.h"
#include "net/ApiUtils.h"
#include "ui/common/controls/WebViewSettings.h"
#include "ui/maps/MapControlFrm.h"
#include "ui/maps/MapPageRouter.h"
#include "ui/maps/MapPageScripts.h"

namespace {

constexpr const char* naverPath = "/open-api/naver/ManageMap_v3.php";
constexpr const char* kakaoPath = "/open-api/kakao/ManageMap_v3.php";

void logError(const char* routine, const QString& message) {
  proc_WriteLog(QString::fromLatin1(TMapControlF::formName), QString::fromLatin1(routine), message);
}

int portOf(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.port(scheme == QLatin1String("https") ? 443 : scheme == QLatin1String("http") ? 80 : -1);
}

// Scheme, host, port and path of an address, the query and fragment left out.
QString placeOf(const QUrl& url) {
  return url.scheme().toLower() + QLatin1String("://") + url.host().toLower() + QLatin1Char(':') +
         QString::number(portOf(url)) + url.path(QUrl::FullyEncoded);
}

// The page's `app` object: each message a text, handed to the host on the
// main thread (the channel calls in the object's thread).
class TMapPageBridge : public QObject {
  Q_OBJECT

 public:
  explicit TMapPageBridge(TMapPageHost* host) : QObject(host), host_(host) {}

  Q_INVOKABLE void mousemove(const QString& data) { host_->proc_PageMessage(QStringLiteral("mousemove"), data); }
  Q_INVOKABLE void mouseclick(const QString& data) { host_->proc_PageMessage(QStringLiteral("mouseclick"), data); }
  Q_INVOKABLE void centerChanged(const QString& data) {
    host_->proc_PageMessage(QStringLiteral("centerChanged"), data);
  }
  Q_INVOKABLE void getCenter(const QString& data) { host_->proc_PageMessage(QStringLiteral("getCenter"), data); }
  Q_INVOKABLE void markerdraged(const QString& data) {
    host_->proc_PageMessage(QStringLiteral("markerdraged"), data);
  }
  Q_INVOKABLE void loadpolygon(const QString& data) { host_->proc_PageMessage(QStringLiteral("loadpolygon"), data); }

 private:
  TMapPageHost* host_;
};

// qwebchannel.js, then `app` at once: calls wait in a queue until the channel
// is up. Each argument goes as a text; hello() answers here.
QString appScript() {
  QFile file(QStringLiteral(":/qtwebchannel/qwebchannel.js"));
  QString source;
  if (file.open(QIODevice::ReadOnly)) source = QString::fromUtf8(file.readAll());
  source += QStringLiteral(R"JS(
;(function () {
  var names = ["mousemove", "mouseclick", "centerChanged", "getCenter", "markerdraged", "loadpolygon"];
  var queue = [];
  var target = null;
  var app = {};
  names.forEach(function (name) {
    app[name] = function (data) {
      var text = data === undefined || data === null ? "" : String(data);
      if (target) target[name](text); else queue.push([name, text]);
    };
  });
  app.hello = function () { return "Hello from the console"; };
  Object.defineProperty(window, "app", { value: Object.freeze(app), writable: false, configurable: false });
  if (typeof qt === "undefined" || !qt.webChannelTransport) return;
  new QWebChannel(qt.webChannelTransport, function (channel) {
    target = channel.objects.app;
    var waiting = queue;
    queue = [];
    waiting.forEach(function (call) { target[call[0]](call[1]); });
  });
})();
)JS");
  return source;
}

}  // namespace

// Refuses main-frame navigation away from the two page paths and every new
// window.
class TMapPageHost::Page : public QWebEnginePage {
 public:
  Page(QWebEngineProfile* profile, TMapPageHost* host) : QWebEnginePage(profile, host), host_(host) {}

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
    if (!isMainFrame) return true;
    return host_->pageUrls_.contains(placeOf(url));
  }
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

 private:
  TMapPageHost* host_;
};

namespace MapPage {

QUrl func_PageAddress(const QString& mapType, const TPointDto& centre) {
  const ApiUtils::JsonObject json = ApiUtils::JsonObject::create();
  ApiUtils::jAddFloat(json, "lng", centre.lng);
  ApiUtils::jAddFloat(json, "lat", centre.lat);
  const char* path = mapType == QLatin1String("kakao") ? kakaoPath : naverPath;
  QUrl url(Constants::partnerApiUrl() + QLatin1String(path));
  url.setQuery(QStringLiteral("json=") + QString::fromLatin1(QUrl::toPercentEncoding(json.toJsonText())),
               QUrl::StrictMode);
  return url;
}

}  // namespace MapPage

TMapPageHost::TMapPageHost(QWidget* parent) : TMapPageBase(parent) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
}

TMapPageHost::~TMapPageHost() {
  // The page goes before its profile.
  delete view_;
  view_ = nullptr;
}

void TMapPageHost::makeView() {
  profile_ = std::make_unique<QWebEngineProfile>();  // off the record
  WebViewSettings::proc_SetUpPrivateProfile(profile_.get());
  view_ = new QWebEngineView(this);
  view_->setObjectName(QStringLiteral("chrom_Web"));
  page_ = new Page(profile_.get(), this);
  page_->setParent(view_);
  view_->setPage(page_);

  auto* channel = new QWebChannel(page_);
  channel->registerObject(QStringLiteral("app"), new TMapPageBridge(this));
  page_->setWebChannel(channel, QWebEngineScript::MainWorld);

  QWebEngineScript script;
  script.setName(QStringLiteral("app"));
  script.setInjectionPoint(QWebEngineScript::DocumentCreation);
  script.setWorldId(QWebEngineScript::MainWorld);
  script.setRunsOnSubFrames(false);
  script.setSourceCode(appScript());
  page_->scripts().insert(script);

  connect(page_, &QWebEnginePage::loadingChanged, this, &TMapPageHost::onLoadingChanged);
  connect(page_, &QWebEnginePage::titleChanged, this, &TMapPageHost::onTitleChanged);
  connect(page_, &QWebEnginePage::renderProcessTerminated, this,
          [](QWebEnginePage::RenderProcessTerminationStatus, int code) {
            logError("chrom_Web", QStringLiteral("the page's process ended (%1)").arg(code));
          });
  layout()->addWidget(view_);
}

bool TMapPageHost::load(const QString& mapType, const TPointDto& centre) {
  QUrl address;
  QString base;
  try {
    address = MapPage::func_PageAddress(mapType, centre);
    base = Constants::partnerApiUrl();
  } catch (const std::exception& e) {
    logError("proc_MapReload", QString::fromUtf8(e.what()));
    return false;
  }
  if (!address.isValid() || address.host().isEmpty()) {
    logError("proc_MapReload", QStringLiteral("not a page address: ") + base);
    return false;
  }
  if (!view_) makeView();
  pageUrls_ = {placeOf(QUrl(base + QLatin1String(naverPath))), placeOf(QUrl(base + QLatin1String(kakaoPath)))};
  waiting_.clear();
  polygonPending_ = 0;
  address_ = address;
  loading_ = true;
  loaded_ = false;
  page_->load(address);
  return true;
}

void TMapPageHost::runScript(const QString& script) { runScript(script, {}); }

void TMapPageHost::runScript(const QString& script, std::function<void(const QVariant&)> done) {
  if (!page_) return;
  if (loading_) {
    waiting_.append({script, std::move(done)});
    return;
  }
  if (done)
    page_->runJavaScript(script, std::move(done));
  else
    page_->runJavaScript(script);
}

void TMapPageHost::proc_GetRegionPolygon() {
  if (!page_) return;
  // At most one is out: a second "입 력" asks again for the same save.
  const quint64 ask = ++polygonAsks_;
  polygonPending_ = ask;
  polygonAskedAt_ = Clock::now();
  // The script's last value is true only when it ran through to its answer;
  // the answer it sent comes before its completion. A script the page failed
  // sent none: its request goes at once, so no message of the page's own is
  // taken for it.
  QPointer<TMapPageHost> self(this);
  runScript(MapPageScripts::func_GetRegionPolygon() + QStringLiteral("true;"), [self, ask](const QVariant& result) {
    if (!self || result == QVariant(true) || self->polygonPending_ != ask) return;
    self->polygonPending_ = 0;
    logError("proc_GetRegionPolygon", QStringLiteral("the page did not answer the polygon asked for"));
  });
}

void TMapPageHost::proc_ForgetRegionPolygon() { polygonPending_ = 0; }

bool TMapPageHost::isPageShown() const { return page_ && loaded_ && pageUrls_.contains(placeOf(page_->url())); }

void TMapPageHost::onLoadingChanged(const QWebEngineLoadingInfo& info) {
  const bool pagePath = pageUrls_.contains(placeOf(info.url()));
  if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
    // A navigation away from the page paths is refused and changes nothing.
    if (!pagePath) return;
    loading_ = true;
    loaded_ = false;
    polygonPending_ = 0;  // a new page holds no drawing asked for
    return;
  }
  if (!loading_) return;
  // The load that a new one cut short.
  if (info.status() == QWebEngineLoadingInfo::LoadStoppedStatus && pagePath && info.url() != address_) return;
  // An error page, a 404 among them, is no map page.
  const bool httpOk = info.errorDomain() != QWebEngineLoadingInfo::HttpStatusCodeDomain ||
                      (info.errorCode() >= 200 && info.errorCode() < 300);
  const bool ok = info.status() == QWebEngineLoadingInfo::LoadSucceededStatus && !info.isErrorPage() && httpOk;
  loading_ = false;
  loaded_ = ok;
  const auto scripts = std::exchange(waiting_, {});
  if (ok)
    for (const auto& [script, done] : scripts) runScript(script, done);
  emit pageLoaded(ok);
}

void TMapPageHost::proc_PageMessage(const QString& name, const QString& text) {
  try {
    if (!isPageShown()) return;
    if (name == QLatin1String("loadpolygon")) {
      // Only the answer to the one request out, within its time.
      const bool asked = polygonPending_ != 0 && polygonAskedAt_.msecsTo(Clock::now()) <= polygonAnswerMs;
      polygonPending_ = 0;
      if (!asked) return;
    }
    MapPageRouter::func_RouteMessage(name, text);
  } catch (const std::exception& e) {
    logError("chrom_WebProcessMessageReceived", QString::fromUtf8(e.what()));
  }
}

void TMapPageHost::onTitleChanged(const QString& title) {
  try {
    if (isPageShown()) MapPageRouter::proc_TitleChanged(title);
  } catch (const std::exception& e) {
    logError("chrom_WebTitleChange", QString::fromUtf8(e.what()));
  }
}

#include "MapPageHost.moc"

#pragma once
// The map page of the map window: the platform's map page, loaded from the
// partner web address into an embedded web view, and the console's side of
// the page protocol.
//
// - load() opens the page of a map type at a centre; the web view is made at
//   the first load, with an off-the-record profile (ui/common/controls/WebViewSettings.h).
// - runScript() runs a script of MapPageScripts.h in the main frame: at once
//   when the page is shown, after the load (in order) while it is loading,
//   not at all before the first load; a new load drops what was waiting.
// - The page reaches the console through its `app` object, made at document
//   creation in the main frame only, and through its document title; both go
//   to MapPageRouter.h, and only while the main frame shows one of the two
//   page paths at the partner address's scheme, host and port, loaded
//   without error (an error page, a 404 among them, sends nothing).
//   Main-frame navigation elsewhere and new windows are refused.
// - The drawn polygon ("loadpolygon") counts only as the answer to
//   proc_GetRegionPolygon(), once per request; a request whose script did
//   not run through in the page (the page failed it) is dropped as soon as
//   the page says so, and a new load forgets it.

#include <QDateTime>
#include <QString>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

#include "dto/RegionDto.h"

class QWebEngineLoadingInfo;
class QWebEngineProfile;
class QWebEngineView;

namespace MapPage {

// The page address of a map type: the Kakao path for "kakao", the Naver path
// for any other, on Constants::partnerApiUrl(), the centre {"lng","lat"} as
// compact JSON (percent-encoded) in the query "json". Raises TSettingMissing
// without partner_api_url.
QUrl func_PageAddress(const QString& mapType, const TPointDto& centre);

}  // namespace MapPage

// What the map window needs of its page; tests put a recording one in.
class TMapPageBase : public QWidget {
 public:
  using QWidget::QWidget;
  // Loads the page; false, with the error logged under "proc_MapReload" and
  // nothing loaded, when the address cannot be made.
  virtual bool load(const QString& mapType, const TPointDto& centre) = 0;
  virtual void runScript(const QString& script) = 0;
  // Asks the page for its drawn polygon; its answer reaches the open company
  // regions once.
  virtual void proc_GetRegionPolygon() = 0;
  // The regions window went on (another mode, region or marker): a polygon
  // asked for before reaches nobody.
  virtual void proc_ForgetRegionPolygon() {}
};

class TMapPageHost : public TMapPageBase {
  Q_OBJECT

 public:
  explicit TMapPageHost(QWidget* parent = nullptr);
  ~TMapPageHost() override;

  bool load(const QString& mapType, const TPointDto& centre) override;
  void runScript(const QString& script) override;
  void proc_GetRegionPolygon() override;
  void proc_ForgetRegionPolygon() override;

  // How long a polygon asked for waits for the page's answer.
  static constexpr int polygonAnswerMs = 5000;

  // The address last loaded (empty before the first load).
  QUrl pageAddress() const { return address_; }
  bool isLoading() const { return loading_; }
  // The web view, nullptr before the first load.
  QWebEngineView* view() const { return view_; }

  // A message of the page's `app` object (from the bridge).
  void proc_PageMessage(const QString& name, const QString& text);

 signals:
  void pageLoaded(bool ok);

 private:
  class Page;

  void makeView();
  bool isPageShown() const;
  void onLoadingChanged(const QWebEngineLoadingInfo& info);
  void onTitleChanged(const QString& title);

  std::unique_ptr<QWebEngineProfile> profile_;
  QWebEngineView* view_ = nullptr;
  Page* page_ = nullptr;
  QUrl address_;
  QStringList pageUrls_;  // the two page paths at the partner origin, without query
  // Scripts sent while loading, each with what its completion value goes to
  // (nothing for most).
  QList<std::pair<QString, std::function<void(const QVariant&)>>> waiting_;
  bool loading_ = false;
  bool loaded_ = false;  // the last load ended without error
  void runScript(const QString& script, std::function<void(const QVariant&)> done);

  // The one polygon asked for and not yet answered (its request number, 0
  // for none), and when it was asked.
  quint64 polygonPending_ = 0;
  quint64 polygonAsks_ = 0;
  QDateTime polygonAskedAt_;
};

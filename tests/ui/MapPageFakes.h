#pragma once
// A script's value in the map page, and open windows that take what the
// page sends: each is listed under its class name and records what reached
// it.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWebEnginePage>
#include <QWidget>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "ui/common/ports/Windows.h"
#include "support/EventWait.h"

#include "ui/common/ports/MapControlPort.h"
#include "ui/maps/MapPageHost.h"
#include "widgets/FormRegistry.h"

namespace MapPageTest {

// A page that keeps every load and script, for a map window without a browser.
class RecordingPage : public TMapPageBase {
 public:
  struct TLoad {
    QString mapType;
    TPointDto centre;
  };
  bool load(const QString& mapType, const TPointDto& centre) override {
    loads.push_back({mapType, centre});
    return true;
  }
  void runScript(const QString& script) override { scripts << script; }
  void proc_GetRegionPolygon() override { scripts << QStringLiteral("<polygon asked>"); }

  // The scripts but the resizes.
  QStringList calls() const {
    QStringList out;
    for (const QString& s : scripts)
      if (s != QLatin1String("setResize();")) out << s;
    return out;
  }
  std::vector<TLoad> loads;
  QStringList scripts;
};

// The value of a script run in the page's main frame; invalid when the page
// gave no answer in time.
inline QVariant pageValue(QWebEnginePage* page, const QString& script) {
  auto result = std::make_shared<std::optional<QVariant>>();
  page->runJavaScript(script, [result](const QVariant& v) { *result = v; });
  TestWait::func_Until([&] { return result->has_value(); }, 10000);
  return result->value_or(QVariant());
}

class FakeCenterReceiver : public QWidget, public IMapCenterReceiver {
 public:
  explicit FakeCenterReceiver(const TFormKind& kind) : registration_(this, kind) {}
  void proc_GetMapCenter(const TPointDto& point) override { points.push_back(point); }
  std::vector<TPointDto> points;

 private:
  TFormRegistration registration_;
};

class FakeRegionReceiver : public QWidget, public IRegionPointsReceiver {
 public:
  FakeRegionReceiver() : registration_(this, func_FormKind<TCompanyRegionF>()) {}
  void proc_SetPoints(const QString& text, int type) override { calls.emplace_back(text, type); }
  std::vector<std::pair<QString, int>> calls;

 private:
  TFormRegistration registration_;
};

}  // namespace MapPageTest

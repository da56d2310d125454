#pragma once
// Open windows that take what the map page sends: each is listed under its
// class name and records what reached it.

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
#include "support/PageWait.h"

#include "ui/common/ports/MapControlPort.h"
#include "ui/maps/MapPageHost.h"
#include "widgets/FormRegistry.h"

namespace MapPageTest {

using TestWait::func_PagePainted;
using TestWait::pageValue;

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

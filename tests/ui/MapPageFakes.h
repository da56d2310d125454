#pragma once
// Open windows that take what the map page sends: each is listed under its
// class name and records what reached it.

#include <QString>
#include <QWidget>
#include <utility>
#include <vector>

#include "ui/common/MapControlPort.h"
#include "widgets/FormRegistry.h"

namespace MapPageTest {

class FakeCenterReceiver : public QWidget, public IMapCenterReceiver {
 public:
  explicit FakeCenterReceiver(const char* className) : registration_(this, QString::fromLatin1(className)) {}
  void proc_GetMapCenter(const TPointDto& point) override { points.push_back(point); }
  std::vector<TPointDto> points;

 private:
  TFormRegistration registration_;
};

class FakeRegionReceiver : public QWidget, public IRegionPointsReceiver {
 public:
  FakeRegionReceiver() : registration_(this, QStringLiteral("TCompanyRegionF")) {}
  void proc_SetPoints(const QString& text, int type) override { calls.emplace_back(text, type); }
  std::vector<std::pair<QString, int>> calls;

 private:
  TFormRegistration registration_;
};

}  // namespace MapPageTest

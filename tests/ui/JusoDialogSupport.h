#pragma once
// The zone picker's and the address-region copy's fixture: the stand-in
// serving the demo agency, a demo login of a chosen kind, and a recording
// company settings window that holds the region list both dialogs work on.
#include <QCoreApplication>
#include <QThreadPool>
#include <QWidget>

#include "ui/common/ports/Windows.h"
#include "AlertTestSupport.h"
#include "core/RequestPool.h"
#include "net/Session.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "ui/common/ports/JusoRegionListPort.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"

namespace JusoDialogTest {

inline TJusoRegionDto region(const char* si, const char* sgg, const char* emd, const char* li = "") {
  return {QString::fromUtf8(si), QString::fromUtf8(sgg), QString::fromUtf8(emd), QString::fromUtf8(li)};
}

// The open company settings window, as the dialogs reach it.
class FakeRegionList : public QWidget, public IJusoRegionList {
 public:
  QList<TJusoRegionDto> func_JusoRegionNames() const override { return names; }
  void proc_GetJusoCompanyRegionsInfo() override { ++reloads; }
  void proc_AddJusoCompanyRegion(const TJusoCompanyRegionDto& r) override {
    added << r;
    names << TJusoRegionDto{r.siNm, r.sggNm, r.emdNm, r.liNm};
  }

  QList<TJusoRegionDto> names;
  QList<TJusoCompanyRegionDto> added;
  int reloads = 0;

 private:
  TFormRegistration registration_{this, func_FormKind<TCompanySettingF>()};
};

class JusoDialogFixture : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    demo_.install(server_);
  }
  void TearDown() override {
    EXPECT_TRUE(func_RequestPool()->waitForDone(10000));
    StandInCacheFixture::TearDown();
  }

  // The demo manager of a company of `kind` ("Q", "B", "A"), the login
  // record's company as the demo has it.
  void login(const char* kind, qint32 companyNo) {
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, kind));
    TStaffDetailDto staff;
    staff.no = 12;
    staff.company.no = companyNo;
    staff.company.kindCode = QString::fromLatin1(kind);
    loginStaff.replace(staff);
    server_.clearReceived();
  }
  // Every worker done and its answer applied.
  static void settle() {
    EXPECT_TRUE(func_RequestPool()->waitForDone(10000));
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  // The body of the last request of `code`, once its answer is in.
  std::string sent(const char* code) {
    EXPECT_TRUE(server_.waitReceived(code)) << code;
    settle();
    const auto all = server_.received(code);
    return all.empty() ? std::string("<none>") : all.back().body().toJson();
  }
  static QStringList column(const ColumnGrid& g, const char* name) {
    QStringList out;
    const int col = g.columnByName(QString::fromLatin1(name));
    for (int r = g.firstDataRow(); r < g.footerStart(); ++r) out << g.cells(col, r);
    return out;
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
};

}  // namespace JusoDialogTest

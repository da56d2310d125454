// The rider list against the demo agency as the manager of branch 200: its
// own riders (one resting, one at three calls), the riders of its mutual
// share partner 400 once that company was chosen, and 400's rider who
// carries a 200 order under "자사콜 배차 기사만 보기". The demo answers a share
// request only for a mutual partner. With TARSEL_RIDERS_SHOT set it saves a
// picture of the board and the rider list there.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTest>
#include <algorithm>

#include "localdb/DataUtils.h"
#include "services/StaffService.h"
#include "support/MainThreadSendCheck.h"
#include "support/ShotWait.h"
#include "ui/OrderBoardFixture.h"
#include "ui/orderdesk/MainStaffListFrm.h"
#include "widgets/SearchEdit.h"

using namespace BoardTest;

namespace {

class MainStaffListDemoTest : public OrderBoardFixture {
 protected:
  void SetUp() override {
    OrderBoardFixture::SetUp();
    Clock::useSystemClock();
    DataSchemaService::proc_SetDbStaffList6010();
    demo_.install(server_);
    // The company cache as the start-up load leaves it.
    for (const standin::JsonValue& c : demo_.companies()) {
      QStringList nos;
      for (const standin::JsonValue& n : c["setting"]["shareCompanyNos"].items())
        nos << QString::fromStdString(n.asString());
      const standin::JsonValue& options = c["setting"]["optionValues"];
      exec(TDbStatement(QStringLiteral("insert or replace into t_company (no, name, kind_code, status_code, quarter_no, "
                                       "share_company_nos, deliver_share_view_yn, order_share_view_yn) "
                                       "values (?, ?, ?, 'Y', ?, ?, ?, ?)"),
                        {qint32(c["no"].asInt()), QString::fromStdString(c["name"].asString()),
                         QString::fromStdString(c["kindCode"].asString()), qint32(c["quarter"]["no"].asInt()),
                         nos.join(u','), QString::fromStdString(options["deliverShareViewYn"].asString()),
                         QString::fromStdString(options["orderShareViewYn"].asString())}));
    }
  }
  void TearDown() override {
    list_.reset();
    OrderBoardFixture::TearDown();
  }
  QList<int> listed() {
    QList<int> out;
    ColumnGrid* g = list_->cg_staffList;
    for (int r = g->firstDataRow(); r < g->rowCount(); ++r)
      if (!g->cells(list_->staffCols().no, r).isEmpty()) out << g->cells(list_->staffCols().no, r).toInt();
    return out;
  }
  void choose(qint32 companyNo) {
    list_->se_companies->setItemIndex(list_->se_companies->findCategory(companyNo));
    list_->se_companiesSearchButtonClick();
    answered();
  }
  // The company request's answer is in (it runs on a worker, the options held).
  void answered() { ASSERT_TRUE(QTest::qWaitFor([&] { return list_->AdvPanel2->isEnabled(); }, 15000)); }
  static QList<int> searched(qint32 companyNo, bool shareYn) {
    TStaffSearchRequest request = func_MainStaffSearchRequest(QStringLiteral("B"), 200, companyNo);
    request.body.shareYn = shareYn;
    TStaffSearchResponse response;
    {
      const TMainThreadSendAllowed check;  // the test's own look at the server
      StaffService::proc_GetRestStaffSearch(request, response);
    }
    QList<int> out;
    for (const TStaffSearchDto& s : response.body.list) out << s.no;
    std::sort(out.begin(), out.end());
    return out;
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  std::unique_ptr<TMainStaffListF> list_;
};

}  // namespace

TEST_F(MainStaffListDemoTest, BranchListsItsRidersAndThoseOfItsMutualPartner) {
  loginAs(200, "B");
  ASSERT_TRUE(ServiceTest::loginDemo(demo_, "B"));
  // The orders, so the carrying riders are known.
  TMainOrderListF& b = board();
  b.proc_GetOrderSearch();
  ASSERT_TRUE(QTest::qWaitFor([&] { return b.btn_order_search->isEnabled() && !shown().isEmpty(); }, 15000));

  list_ = std::make_unique<TMainStaffListF>();
  list_->proc_Init();
  answered();
  EXPECT_EQ(sentBody("STAFF_SEARCH_REQUEST"),
            R"({"page":0,"size":999,"statusCodes":["Y"],"roles":["D"],"companyNo":200,"shareYn":false})");
  // Connected riders first by name, the disconnected one last.
  EXPECT_EQ(listed(), (QList<int>{25, 26, 23}));
  const TStaffSearchCols& c = list_->staffCols();
  EXPECT_EQ(list_->cg_staffList->cells(c.restYn, 1), "Y");
  EXPECT_EQ(list_->cg_staffList->cells(c.processCount, 2), "3");

  choose(400);
  EXPECT_EQ(sentBody("STAFF_SEARCH_REQUEST", 1),
            R"({"page":0,"size":999,"statusCodes":["Y"],"roles":["D"],"companyNo":400,"shareYn":true})");
  EXPECT_EQ(listed(), (QList<int>{28, 27}));

  choose(200);
  list_->cb_viewShareStaff->click();
  EXPECT_EQ(listed(), (QList<int>{28, 27, 25, 26, 23}));
  EXPECT_TRUE(list_->cg_staffList->cells(c.name, 1).startsWith(QStringLiteral("<IMG src=\"idx:93\">")));
  list_->cb_viewShareStaff->click();
  list_->cb_viewOrderAssignShareStaff->click();
  EXPECT_EQ(listed(), (QList<int>{28, 25, 26, 23}));

  // Another tree's riders only for a mutual share partner.
  EXPECT_EQ(searched(400, true), (QList<int>{27, 28}));
  loginAs(300, "A");
  ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A"));
  EXPECT_TRUE(searched(200, true).isEmpty());
}

TEST_F(MainStaffListDemoTest, DISABLED_ShotOfTheList) {
  const QString shot = qEnvironmentVariable("TARSEL_RIDERS_SHOT");
  if (shot.isEmpty()) GTEST_SKIP() << "TARSEL_RIDERS_SHOT not set";
  loginAs(200, "B");
  ASSERT_TRUE(ServiceTest::loginDemo(demo_, "B"));
  localSetting.edit([](TLocalSettingDto& s) { s.deliverProcessCount = 3; });
  DataUtils::proc_SetLocalDb("replace", "manager", qint32(loginStaff->no), "orderViewShareCompanyYn", "Y", "", "N");
  QWidget host;
  auto* layout = new QHBoxLayout(&host);
  board_ = std::make_unique<TMainOrderListF>(&host);
  list_ = std::make_unique<TMainStaffListF>(&host);
  // The fixture frees both, so the host must not.
  struct Unparent {
    QWidget* a;
    QWidget* b;
    ~Unparent() {
      a->setParent(nullptr);
      b->setParent(nullptr);
    }
  } unparent{board_.get(), list_.get()};
  layout->addWidget(board_.get(), 3);
  layout->addWidget(list_.get(), 1);
  host.resize(1600, 600);
  host.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return board_->btn_order_search->isEnabled() && !shown().isEmpty(); }, 15000));
  choose(400);
  choose(200);
  list_->cb_viewShareStaff->click();
  list_->cg_staffList->setCurrentRow(list_->cg_staffList->findRow(list_->staffCols().no, QStringLiteral("28")));
  list_->cg_staffListClickCell(list_->cg_staffList->currentRow(), 1);
  TestShot::proc_Save(host, shot);
}

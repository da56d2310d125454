// The main window after an accepted login, against the demo agency: the
// ribbon and panels by company kind, the docked panels with their Tags, the
// caption and status bar, the company's groups, the status strip, the
// order-group grid, the notice line and the rider-orders panel.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTextEdit>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>
#include <algorithm>
#include <memory>

#include "ui/common/ports/Windows.h"
#include "DemoMainFixture.h"
#include "app/MainFrm.h"
#include "core/HourMinuteClock.h"
#include "core/AppFlags.h"
#include "core/DeploySettings.h"
#include "core/RequestPool.h"
#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "services/CacheWriterSettings.h"
#include "services/LoginService.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "tools/standin/MapPage.h"
#include "ui/company/MainCompanyListFrm.h"
#include "ui/maps/MapControlFrm.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "ui/orderdesk/MainStaffListFrm.h"
#include "ui/orderdesk/MainStaffOrderListFrm.h"
#include "ui/orderdesk/MessageFrm.h"
#include "ui/shopstaff/MainShopGroupsInfoFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridHtml.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"
#include "widgets/RibbonPager.h"
#include "widgets/ToolPanelTab.h"

using standin::Answer;
using standin::Body;

namespace {

class MainLoginComplete : public DemoMainFixture {
 protected:
  // The companyNo of each request of the code, in arrival order.
  std::vector<int> companyNos(const std::string& code) const {
    std::vector<int> out;
    for (const auto& p : server_.received(code)) out.push_back(p.body()["companyNo"].asInt());
    return out;
  }

  // The strip shows its state through the palette's base colour, so it can be read without showing
  // or painting the window.
  static QColor base(const QLineEdit* edit) { return edit->palette().color(QPalette::Base); }

  // This overload hides the inherited exec(), which is why the call inside has to name the base
  // class.
  void exec(const QString& sql, const QVariantList& args = {}) {
    StandInCacheFixture::exec(TDbStatement(sql, args));
  }

  // The order of these edits is relied on: the colour test compares them by position with its list
  // of expected colours.
  QList<QLineEdit*> strip() const {
    return {mainF->edt_deliverAssignYn, mainF->edt_exposeShareYn, mainF->edt_rainYn,      mainF->edt_snowYn,
            mainF->edt_holidayYn,       mainF->edt_rejectRainYn,  mainF->edt_rejectSnowYn};
  }

};

// For a quarter the start-up refreshes the groups of each company below it, not just of its own,
// and the group buttons and the order-group grid are hidden.
TEST_F(MainLoginComplete, QuarterSeesItsPrefixTheCompanyListAndNoGroupButtonsAndRefreshesEveryCompany) {
  logIn("Q");
  completeLogin();

  EXPECT_TRUE(mainF->windowTitle().startsWith("사업본사 타르셀 운영본사 배달대행 플랫폼 관제 솔루션"))
      << mainF->windowTitle().toStdString();
  EXPECT_EQ(mainF->tp_companyList->caption(), "업체목록");
  EXPECT_EQ(mainF->tp_companyList->openWidth(), 300);
  RibbonPager* ribbon = mainF->tbp_menu_pager;
  EXPECT_TRUE(ribbon->isItemVisible("tb_company_manager"));
  for (const char* name : {"tb_company_setting", "btn_shopGroup", "btn_staffGroup", "btn_orderGroup"})
    EXPECT_FALSE(ribbon->isItemVisible(name)) << name;
  // isHidden() is used because this window is not shown in the test. isVisible() would be false
  // for its children in any case and would prove nothing.
  EXPECT_TRUE(mainF->cg_orderGroup->isHidden());

  // The companies of quarter 100 (the stopped 250 too, and 300's levels
  // down to 340), in ascending number; the rider groups run on workers, so
  // only their set is fixed.
  const std::vector<int> quarter{200, 250, 300, 310, 320, 330, 340, 400};
  EXPECT_EQ(companyNos("SHOP_GROUPS_INFO_REQUEST"), quarter);
  EXPECT_EQ(companyNos("ORDER_GROUPS_INFO_REQUEST"), quarter);
  // The staff-group requests may still be on their way when completeLogin() returns, so their
  // number is awaited before the list is read and sorted.
  ASSERT_TRUE(server_.waitReceived("STAFF_GROUPS_INFO_REQUEST", quarter.size()));
  std::vector<int> staff = companyNos("STAFF_GROUPS_INFO_REQUEST");
  std::sort(staff.begin(), staff.end());
  EXPECT_EQ(staff, quarter);

  // The identity flags and the notice arrive after completeLogin() has returned, so both are
  // polled for.
  ASSERT_TRUE(TestWait::func_Until([] { return localSetting->selfVerificationYn; })) << "the identity flags";
  ASSERT_TRUE(TestWait::func_Until([this] { return !mainF->txt_notice->text().isEmpty(); }));
  EXPECT_EQ(mainF->txt_notice->text(), "데모 서버 안내");
  const auto notice = server_.lastReceived("NOTICE_SEARCH_REQUEST");
  ASSERT_TRUE(notice);
  // The whole body is compared as text, which also fixes the order of the fields. A quarter asks
  // for notices of kind HQ, where the branch test below expects HC.
  EXPECT_EQ(notice->body().toJson(), R"({"page":0,"size":10,"companyNo":0,"kindCode":"HQ","confirmYn":"Y"})");
  EXPECT_TRUE(server_.unscripted().empty());
}

// The counterpart of the quarter: company 200 refreshes its own groups and no others, sees the
// group buttons, and has no company list, whose panel gets an empty caption and width 0.
TEST_F(MainLoginComplete, BranchShowsItsQuarterTelephoneItsGroupButtonsAndRefreshesItsOwnGroups) {
  logIn("B");
  completeLogin();

  EXPECT_TRUE(mainF->windowTitle().startsWith("강남지사 배달대행 플랫폼 관제 솔루션")) << mainF->windowTitle().toStdString();
  EXPECT_EQ(mainF->statusPanel(3)->text(), "고객센터 " + loginStaff->company.quarter.telNo);
  // The expected status text is built from this same number. Were it empty, the comparison above
  // could pass without showing any telephone.
  EXPECT_FALSE(loginStaff->company.quarter.telNo.isEmpty());
  EXPECT_EQ(mainF->tp_companyList->caption(), "");
  EXPECT_EQ(mainF->tp_companyList->openWidth(), 0);
  for (const char* name : {"tb_company_manager", "tb_company_setting", "btn_shopGroup", "btn_staffGroup", "btn_orderGroup"})
    EXPECT_TRUE(mainF->tbp_menu_pager->isItemVisible(name)) << name;
  // The grid stays hidden for a branch too, although the button for order groups is offered.
  EXPECT_TRUE(mainF->cg_orderGroup->isHidden());
  EXPECT_TRUE(mainF->hourMinuteClock()->isActive());

  EXPECT_EQ(companyNos("SHOP_GROUPS_INFO_REQUEST"), std::vector<int>{200});
  EXPECT_EQ(companyNos("ORDER_GROUPS_INFO_REQUEST"), std::vector<int>{200});
  ASSERT_TRUE(server_.waitReceived("STAFF_GROUPS_INFO_REQUEST", 1));
  EXPECT_EQ(companyNos("STAFF_GROUPS_INFO_REQUEST"), std::vector<int>{200});
  // The request is awaited before lastReceived() is dereferenced, since the notice is fetched in
  // the background.
  ASSERT_TRUE(TestWait::func_Until([this] { return server_.receivedCount("NOTICE_SEARCH_REQUEST") == 1; }));
  EXPECT_EQ(server_.lastReceived("NOTICE_SEARCH_REQUEST")->body()["kindCode"].asString(), "HC");

  // Without LOGISTICS the board offers no multi-dispatch.
  auto* board = func_FindForm<TMainOrderListF>();
  ASSERT_NE(board, nullptr);
  // A maximum width of 0 folds the panel away. With the LOGISTICS partner code the same panel gets
  // 140, as a later test shows.
  EXPECT_EQ(board->pnl_multiDeliverAssign->maximumWidth(), 0);
  EXPECT_TRUE(board->cb_checkAll->isHidden());
  EXPECT_TRUE(board->btn_multiDeliverAssign->isHidden());
  ASSERT_TRUE(TestWait::func_Until([] { return localSetting->selfVerificationYn; }));
  EXPECT_TRUE(server_.unscripted().empty());

  // Pictures are saved just when this variable names a folder. In an ordinary run the block is
  // skipped and the window is never shown.
  if (qEnvironmentVariableIsSet("TARSEL_SCREENSHOT_DIR")) {
    mainF->resize(1600, 960);
    mainF->show();
    // The result of the wait is ignored on purpose: after five seconds the picture is taken with
    // whatever the board shows, and the test does not fail for it.
    TestWait::func_Until([board] { return board->cg_orderList->dataRowCount() > 1; }, 5000);
    mainF->grab().save(qEnvironmentVariable("TARSEL_SCREENSHOT_DIR") + QStringLiteral("/main-login.png"));
  }
}

// The start-up makes the panels in a fixed order, puts each into its host and gives it a Tag. The
// message window is made along with them but stays hidden.
TEST_F(MainLoginComplete, PanelsAreDockedInOrderWithTheirTagsAndTheMessageWindowStaysHidden) {
  logIn("A");
  completeLogin();

  QStringList order;
  for (QWidget* form : FormRegistry::func_Forms()) {
    const QString name = FormRegistry::func_ClassNameOf(form);
    // The main window is in the registry as well and is left out, so that the list holds just the
    // forms made by the start-up.
    if (name != "TMainF") order << name;
  }
  EXPECT_EQ(order, (QStringList{"TMainOrderListF", "TMainStaffOrderListF", "TMainStaffListF", "TMainCompanyListF",
                                "TMessageF", "TMainShopGroupsInfoF"}));

  const struct {
    QWidget* form;
    QWidget* host;
    int tag;
  } docked[] = {
      {func_FindForm<TMainOrderListF>(), mainF->pnl_orderList, 7010},
      {func_FindForm<TMainStaffOrderListF>(), mainF->pnl_staffOrderList, 7011},
      {func_FindForm<TMainStaffListF>(), mainF->tp_staffList->host(), 6010},
      {func_FindForm<TMainCompanyListF>(), mainF->tp_companyList->host(), 8010},
      {func_FindForm<TMainShopGroupsInfoF>(), mainF->pnl_shopGroups, 0},
  };
  for (const auto& d : docked) {
    ASSERT_NE(d.form, nullptr);
    EXPECT_EQ(d.form->parentWidget(), d.host) << d.form->objectName().toStdString();
    // The Tags set the docked forms apart; the shop-groups panel is the one that carries 0.
    EXPECT_EQ(func_FormTag(d.form), d.tag) << d.form->objectName().toStdString();
    EXPECT_FALSE(d.form->isHidden()) << d.form->objectName().toStdString();
  }
  auto* messages = func_FindForm<TMessageF>();
  ASSERT_NE(messages, nullptr);
  EXPECT_TRUE(messages->isHidden());
  // The message window is a child of the main window itself, not of one of the docking hosts.
  EXPECT_EQ(messages->parentWidget(), mainF.get());
  for (const char* view : {"mm_shopMessage", "mm_deliverMessage", "mm_companyMessage", "mm_manageMessage"})
    EXPECT_NE(messages->findChild<QTextEdit*>(view), nullptr) << view;
  EXPECT_EQ(messages->windowTitle(), "메세지");

  // The placeholders answer the dispatcher's hooks; the windows go with the
  // main window.
  EXPECT_NE(Targets::func_Target<IStaffListPush>(int(TStaffList::MainStaffList)), nullptr);
  EXPECT_NE(Targets::func_Target<IMessagePush>(), nullptr);
  EXPECT_NE(Targets::func_Target<IShopGroupsPush>(), nullptr);
  // Workers are finished and their queued results delivered before the window is destroyed.
  // Otherwise an answer still under way could arrive while the forms are being taken down.
  EXPECT_TRUE(func_RequestPool()->waitForDone(10000));
  QCoreApplication::processEvents();
  mainF.reset();
  // Destroying the main window must also take its forms out of the registry, or a later search
  // would return a dead pointer.
  EXPECT_EQ(func_FindFormOf<TMainStaffListF>(), nullptr);
  EXPECT_EQ(func_FindFormOf<TMessageF>(), nullptr);
}

// The ribbon's "지도관제" against the demo: one map window, hidden on close and
// shown again with its four docked forms, gone with the main window.
TEST_F(MainLoginComplete, TheMapCommandKeepsOneMapWindowWithItsFourDockedForms) {
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::partnerApiUrl),
                                 QString::fromStdString(server_.webUrl() + standin::mapPageBasePath()));
  logIn("A");
  completeLogin();
  // The forms are held as kinds, not as template arguments, so that one loop can look up four
  // different types.
  const TFormKind docked[] = {func_FormKind<TMapStaffListF>(), func_FormKind<TMapShopListF>(),
                              func_FormKind<TCompanyAddressLocationF>(), func_FormKind<TCompanyRegionF>()};
  // A QPointer turns null when its object is destroyed. That is how the last lines can tell that
  // the map window has gone without touching it.
  QPointer<TMapControlF> map;
  QList<QWidget*> forms;
  // The first round makes the window and its forms and remembers their addresses. The second must
  // find the same objects again, which shows that closing hides the window and does not destroy
  // it.
  for (int round = 0; round < 2; ++round) {
    mainF->tbp_menu_pager->button(QStringLiteral("btn_mapView"))->click();
    auto* found = func_FindForm<TMapControlF>();
    ASSERT_NE(found, nullptr);
    if (round == 0) map = found;
    EXPECT_EQ(found, map.data());
    EXPECT_TRUE(found->isVisible());
    EXPECT_TRUE(found->isWindow());
    // Without a parent the window is not deleted by Qt's object tree, so its end has to come from
    // the main window's own teardown. The check after mainF.reset() covers that.
    EXPECT_EQ(found->parentWidget(), nullptr) << "a window of its own";
    EXPECT_EQ(found->tag(), 1100);
    for (int i = 0; i < 4; ++i) {
      QWidget* form = func_FindForm(docked[i]);
      ASSERT_NE(form, nullptr) << docked[i].className;
      EXPECT_TRUE(found->isAncestorOf(form)) << docked[i].className;
      if (round == 0) forms << form;
      EXPECT_EQ(form, forms[i]) << docked[i].className;
    }
    found->close();
    EXPECT_FALSE(found->isVisible());
  }
  // Counting registry entries catches a second map window, which a search by type could miss by
  // returning the first match.
  int maps = 0;
  for (QWidget* form : FormRegistry::func_Forms())
    if (FormRegistry::func_ClassNameOf(form) == QLatin1String("TMapControlF")) ++maps;
  EXPECT_EQ(maps, 1);
  EXPECT_TRUE(mainF->errAlert->messages().isEmpty());
  EXPECT_TRUE(func_RequestPool()->waitForDone(10000));
  QCoreApplication::processEvents();
  mainF.reset();
  EXPECT_TRUE(map.isNull());
  EXPECT_EQ(func_FindFormOf<TMapStaffListF>(), nullptr);
}

// The scripted company answer adds LOGISTICS to the partner codes, and the board shows its
// multi-dispatch controls for that. It is the same branch login as before, so the code alone makes
// the difference.
TEST_F(MainLoginComplete, LogisticsCompanyGetsTheMultiDispatchControls) {
  logIn("B");
  server_.script("COMPANY_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"no":200,"kindCode":"B","name":"강남지사","quarter":{"no":100},)"
                                         R"("setting":{"partnerCodes":["TARSEL","LOGISTICS"]}})")));
  completeLogin();
  auto* board = func_FindForm<TMainOrderListF>();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->pnl_multiDeliverAssign->maximumWidth(), 140);
  EXPECT_FALSE(board->cb_checkAll->isHidden());
  EXPECT_FALSE(board->btn_multiDeliverAssign->isHidden());
}

// One refused request must not stop the start. The shop search fails, yet the panels are made, the
// other data is loaded, the user sees one message with the server's own text, and the log names
// the request once.
TEST_F(MainLoginComplete, AStartUpStepThatDoesNotLoadIsReportedAndTheWindowOpensWithTheRest) {
  logIn("B");
  server_.script("SHOP_SEARCH_REQUEST", Answer::fail("0002", "접근권한이 없습니다."));
  completeLogin();
  ASSERT_NE(func_FindForm<TMainOrderListF>(), nullptr);
  EXPECT_NE(func_FindForm<TMainStaffListF>(), nullptr);
  // Fatal, because last() may not be called on an empty list.
  ASSERT_FALSE(mainF->errAlert->messages().isEmpty());
  EXPECT_TRUE(mainF->errAlert->messages().last().contains(QStringLiteral("[데이터 처리]")));
  EXPECT_TRUE(mainF->errAlert->messages().last().contains(QStringLiteral("접근권한이 없습니다.")));
  const QString errors = ServiceTest::errorLog();
  EXPECT_EQ(errors.count(QStringLiteral("InitService.proc_GetRestInitSetInfo:SHOP_SEARCH_REQUEST")), 1)
      << errors.toStdString();
  // What did load is there: the branch's own row.
  EXPECT_EQ(loginCompany->no, 200);
}

// The board's orders go out with the start-up load, once the company is in;
// the docked board shows what they wrote and asks again only when that load
// did not go into the cache.
TEST_F(MainLoginComplete, TheBoardShowsTheOrdersOfTheStartUpLoadAndAsksAgainOnlyAfterARefusal) {
  // The two rounds differ in one expected number. When the start-up load is answered, one order
  // search goes out. When it is refused, the board sends a second one itself, and that one is
  // answered with rows.
  const struct {
    const char* name;
    bool refused;
  } cases[] = {{"answered", false}, {"refused", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.refused) {
      // A fresh window on a fresh start.
      ASSERT_TRUE(func_RequestPool()->waitForDone(10000));
      QCoreApplication::processEvents();
      mainF = std::make_unique<TMainF>();
      // The record of requests is emptied, since the checks below count searches from zero in each
      // round.
      server_.clearReceived();
      server_.script("ORDER_SEARCH_REQUEST", Answer::fail("0002", "접근권한이 없습니다."));
    }
    logIn("A");
    completeLogin();
    // Shown once the start is complete, as at program start.
    mainF->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(mainF.get()));
    auto* board = func_FindForm<TMainOrderListF>();
    ASSERT_NE(board, nullptr);
    // A function, so that each use asks the server again and sees requests that came in meanwhile.
    const auto searches = [this] { return server_.received("ORDER_SEARCH_REQUEST"); };
    // Three things must hold together: the search button is enabled again, the grid has rows, and
    // the expected number of searches has arrived. Either of the first two alone could be true too
    // early.
    ASSERT_TRUE(TestWait::func_Until([&] {
      return board->btn_order_search->isEnabled() && board->cg_orderList->dataRowCount() > 0 &&
             int(searches().size()) == (c.refused ? 2 : 1);
    }));
    ASSERT_TRUE(func_RequestPool()->waitForDone(10000));
    QCoreApplication::processEvents();
    const auto sent = searches();
    // The number is checked once more after the pool has run dry. A surplus search sent late would
    // slip past the wait above but not past this.
    ASSERT_EQ(int(sent.size()), c.refused ? 2 : 1);
    const auto companies = server_.received("COMPANY_INFO_REQUEST");
    ASSERT_EQ(companies.size(), 1u);
    // With the start-up load: after the company's request, before the start
    // goes on to the identity flags.
    EXPECT_GT(sent.front().seq, companies.front().seq);
    const auto identity = server_.received("STAFF_ID_REQUEST");
    ASSERT_FALSE(identity.empty());
    // seq gives the order in which the server saw the requests. The first order search has to lie
    // between the company request and the first identity request.
    EXPECT_LT(sent.front().seq, identity.front().seq);
    EXPECT_EQ(board->errAlert->messages().isEmpty(), true);
    // What the board shows is what a reload from the server shows.
    const int shown = board->cg_orderList->dataRowCount();
    // The search is repeated by hand, bringing the count to 2 or 3. The number of rows must not
    // change, or the board had shown something other than what the server holds.
    QTest::mouseClick(board->btn_order_search, Qt::LeftButton);
    ASSERT_TRUE(TestWait::func_Until([&] { return int(searches().size()) == (c.refused ? 3 : 2); }));
    // The request having arrived does not mean the grid is filled. The button is enabled again
    // when the search is over, so the rows are counted after that.
    ASSERT_TRUE(TestWait::func_Until([&] { return board->btn_order_search->isEnabled(); }));
    EXPECT_EQ(board->cg_orderList->dataRowCount(), shown);
  }
}

// Each edit of the strip is yellow for exactly a capital Y in its column and grey otherwise. In
// this row a small y, an empty text and N all give grey.
TEST_F(MainLoginComplete, StripIsColouredFromTheCompanyRowAndLeftAloneWithoutOne) {
  logIn("B");
  exec(QStringLiteral("insert into t_company (no, deliver_assign_yn, expose_share_yn, rain_yn, snow_yn, holiday_yn, "
                      "reject_rain_yn, reject_snow_yn) values (200, 'Y', 'N', 'Y', 'y', '', 'Y', 'N')"));
  mainF->proc_InitCompanyStatus(200);
  const QColor yellow(255, 255, 0), grey(208, 208, 208);
  // Read against the inserted row: Y, N, Y, y, empty, Y, N become yellow, grey, yellow, grey,
  // grey, yellow, grey.
  const QList<QColor> expected{yellow, grey, yellow, grey, grey, yellow, grey};
  const QList<QLineEdit*> edits = strip();
  for (int i = 0; i < edits.size(); ++i) EXPECT_EQ(base(edits[i]), expected[i]) << edits[i]->objectName().toStdString();

  // Company 999 has no row. The colours set for 200 must survive the call, so a missing row is not
  // treated as a row full of N.
  mainF->proc_InitCompanyStatus(999);
  for (int i = 0; i < edits.size(); ++i) EXPECT_EQ(base(edits[i]), expected[i]) << "no row, no change";
}

// proc_InitOrderGroup() reads the orderGroup rows of the login company from the local settings.
// The group stored under company 300 must not appear, and the two of company 200 are inserted in
// the reverse of the order expected in the grid.
TEST_F(MainLoginComplete, OrderGroupGridListsTheCompanysGroupsByNameForLowerKindsOnly) {
  logIn("B");
  const char* rows[][5] = {{"200", "12", "역삼권", "Y", "N"}, {"200", "11", "강남권", "N", "Y"}, {"300", "13", "남의 그룹", "Y", "Y"}};
  for (const auto& r : rows)
    exec(QStringLiteral("insert into t_local_setting (key_01, key_02, key_03, value_01, value_02, value_03) "
                        "values (?, 'orderGroup', ?, ?, ?, ?)"),
         {r[0], r[1], r[2], r[3], r[4]});
  mainF->proc_InitOrderGroup();
  ColumnGrid* grid = mainF->cg_orderGroup;
  // Data begins below the fixed header rows, so the positions that follow are counted from here.
  const int first = grid->fixedRows();
  ASSERT_EQ(grid->rowCount(), first + 2);
  EXPECT_EQ(grid->cells(0, first), "11");
  EXPECT_EQ(grid->cells(1, first), "강남권");
  // Columns 2 and 3 are check boxes fed from value_02 and value_03. Group 11 was stored with N and
  // Y, so the first is off and the second on.
  EXPECT_FALSE(grid->checkBoxState(2, first));
  EXPECT_TRUE(grid->checkBoxState(3, first));
  EXPECT_EQ(grid->cells(0, first + 1), "12");
  EXPECT_EQ(grid->cells(1, first + 1), "역삼권");
  EXPECT_TRUE(grid->checkBoxState(2, first + 1));
  EXPECT_FALSE(grid->checkBoxState(3, first + 1));

  // An upper kind leaves the grid as it is.
  loginStaff.edit([](TStaffDetailDto& s) { s.company.kindCode = QStringLiteral("Q"); });
  // With the rows deleted, a refill would empty the grid. The name still standing there afterwards
  // proves that the call returns for kind Q without touching it.
  exec(QStringLiteral("delete from t_local_setting where key_02 = 'orderGroup'"));
  mainF->proc_InitOrderGroup();
  EXPECT_EQ(grid->cells(1, first), "강남권");
}

// proc_InitGetUI() is called twice. The first call finds no rows and must set the defaults: width
// 300, unlocked, count 0 and each option off, except the one for assigned riders on the map. The
// second call finds stored rows and must follow them.
TEST_F(MainLoginComplete, StoredPanelAndOptionsAreRestoredAndDefaultsHoldWithoutRows) {
  logIn("B");
  mainF->proc_InitGetUI();
  EXPECT_EQ(mainF->tp_staffList->openWidth(), 300) << "design width without a row";
  EXPECT_FALSE(mainF->tp_staffList->isLocked());
  EXPECT_EQ(mainF->edt_deliverProcessCount->text(), "0");
  for (QCheckBox* box : {mainF->cb_shopMessagePopupYn, mainF->cb_deliverMessagePopupYn, mainF->cb_companyMessagePopupYn,
                         mainF->cb_manageMessagePopupYn, mainF->cb_callSoundYn, mainF->cb_messageSoundYn})
    EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
  EXPECT_TRUE(mainF->cb_viewMapRiderAssignedYn->isChecked());
  EXPECT_TRUE(localSetting->viewMapRiderAssignedYn);
  EXPECT_FALSE(localSetting->shopMessagePopupYn);

  // "insert or replace" is used so that the statement works whether or not a row with these keys
  // is already there.
  exec(QStringLiteral("insert or replace into t_local_setting (key_01, key_02, key_03, value_01, value_02, value_03) "
                      "values ('panel', '1000', 'tp_staffList', '250', '400', 'Y')"));
  const char* options[][2] = {{"deliverProcessCount", "3"}, {"shopMessagePopupYn", "Y"},
                              {"manageMessagePopupYn", "N"}, {"viewMapRiderAssignedYn", "N"}};
  // Just value_01 is filled for these rows; the restore has to manage with the other two columns
  // null.
  for (const auto& o : options)
    exec(QStringLiteral("insert or replace into t_local_setting (key_01, key_02, key_03, value_01) "
                        "values ('manager', '1000', ?, ?)"),
         {o[0], o[1]});
  mainF->proc_InitGetUI();
  EXPECT_EQ(mainF->tp_staffList->openWidth(), 250);
  EXPECT_TRUE(mainF->tp_staffList->isLocked());
  // A panel restored as locked is also made the active one of its tab strip, so it stands open
  // after the start.
  EXPECT_EQ(mainF->tpt_fastMenu->activePanel(), mainF->tp_staffList);
  EXPECT_EQ(mainF->edt_deliverProcessCount->text(), "3");
  EXPECT_EQ(localSetting->deliverProcessCount, 3);
  EXPECT_TRUE(mainF->cb_shopMessagePopupYn->isChecked());
  EXPECT_TRUE(localSetting->shopMessagePopupYn);
  EXPECT_FALSE(mainF->cb_manageMessagePopupYn->isChecked());
  // The stored N wins over the default, which for this option is on.
  EXPECT_FALSE(mainF->cb_viewMapRiderAssignedYn->isChecked());
  EXPECT_FALSE(localSetting->viewMapRiderAssignedYn);
}

// The button switches the rider-orders panel between 200 and 20 pixels and stores the state under
// the staff number, so each user has a separate row. Here Y or N is in value_02, unlike the
// quick-menu options, which use value_01.
TEST_F(MainLoginComplete, RiderOrdersDropDownToggledTwiceIsBackInItsFirstStateWithOneRow) {
  logIn("B");
  mainF->proc_InitGetUI();
  const QString staff = QString::number(loginStaff->no);
  auto rows = [&] {
    return StandInCacheFixture::rows(TDbStatement(
        QStringLiteral("select value_02 from t_local_setting where key_01 = ? and key_02 = 'main' and key_03 = "
                       "'staffOrderViewYn'"),
        {staff}));
  };
  EXPECT_EQ(mainF->pnl_staffOrderList->maximumHeight(), 200);
  EXPECT_EQ(mainF->btn_staffOrderViewYn->arrowType(), Qt::DownArrow);
  // Showing the default state writes nothing; a row appears with the first click.
  EXPECT_TRUE(rows().isEmpty());

  mainF->btn_staffOrderViewYn->click();
  EXPECT_EQ(mainF->pnl_staffOrderList->maximumHeight(), 20);
  EXPECT_EQ(mainF->btn_staffOrderViewYn->arrowType(), Qt::UpArrow);
  // Comparing the whole list also proves the number of rows. The second click must change this row
  // to Y, not add another.
  EXPECT_EQ(rows(), QStringList{"N"});

  mainF->btn_staffOrderViewYn->click();
  EXPECT_EQ(mainF->pnl_staffOrderList->maximumHeight(), 200);
  EXPECT_EQ(mainF->btn_staffOrderViewYn->arrowType(), Qt::DownArrow);
  EXPECT_EQ(rows(), QStringList{"Y"});
}

// The title comes from the server and is put into a label that understands HTML, so its markup is
// escaped and shown as plain text. The script address is not turned into a link, and of the two
// notices returned the first is displayed.
TEST_F(MainLoginComplete, NoticeTitleIsShownLiterallyAndOnlyAWebAddressIsLinked) {
  logIn("B");
  server_.script("NOTICE_SEARCH_REQUEST",
                 Answer::ok(Body::object(R"json({"total":2,"pages":1,"list":[{"no":1,"title":"<b>x</b>",)json"
                                         R"json("blink":"javascript:alert(1)"},{"no":2,"title":"둘째"}]})json")));
  completeLogin();
  ASSERT_TRUE(TestWait::func_Until([this] { return !mainF->txt_notice->text().isEmpty(); }));
  EXPECT_EQ(mainF->txt_notice->text(), "&lt;b&gt;x&lt;/b&gt;");
}

// func_NoticeHtml() links a title only for a complete http or https address. An empty address, one
// without a scheme, ftp, a script and an address containing a quote all give the bare title. In a
// link, the & inside the address is escaped just like one in the title.
TEST(NoticeLine, TitleIsEscapedAndOnlyAbsoluteWebAddressesAreLinkedInRed) {
  const struct {
    const char* title;
    const char* blink;
    const char* html;
  } cases[] = {
      {"점검 안내", "", "점검 안내"},
      {"<b>x</b>", "javascript:alert(1)", "&lt;b&gt;x&lt;/b&gt;"},
      {"a & b", "www.agency.test/notice", "a &amp; b"},
      {"ftp", "ftp://files.agency.test/a", "ftp"},
      {"안내", "https://www.agency.test/n?a=1&b=2",
       "<a href=\"https://www.agency.test/n?a=1&amp;b=2\" style=\"color:#ff0000; text-decoration:none\">안내</a>"},
      {"q", "https://www.agency.test/\" onclick=\"x", "q"},
      {"<i>", "http://www.agency.test/", "<a href=\"http://www.agency.test/\" style=\"color:#ff0000; "
                                         "text-decoration:none\">&lt;i&gt;</a>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TMainF::func_NoticeHtml(QString::fromUtf8(c.title), QString::fromUtf8(c.blink)).toStdString(), c.html)
        << c.blink;
  // With the third argument false, the colour in the result is transparent where the cases above
  // have red.
  EXPECT_TRUE(TMainF::func_NoticeHtml("안내", "http://www.agency.test/", false).contains("color:transparent"));
}

}  // namespace

// On both screen sizes the window must accept the given width, the rider list must stay visible,
// and no button or label in the board's top bar may be cut off or pushed outside the bar.
TEST_F(MainLoginComplete, OnA1366Or1600WideScreenTheWindowFitsAndTheBoardsBarShowsEveryControlWhole) {
  logIn("B");
  completeLogin();
  auto* board = func_FindForm<TMainOrderListF>();
  auto* riders = func_FindForm<TMainStaffListF>();
  ASSERT_NE(board, nullptr);
  ASSERT_NE(riders, nullptr);
  auto* bar = board->findChild<QWidget*>(QStringLiteral("pnl_top"));
  ASSERT_NE(bar, nullptr);
  for (const QSize screen : {QSize(1366, 768), QSize(1600, 900)}) {
    SCOPED_TRACE(screen.width());
    mainF->resize(screen);
    mainF->show();
    // The new size reaches the nested layouts through events, so these are processed before
    // anything is measured.
    QCoreApplication::processEvents();
    // Qt does not resize a widget below its minimum size. If the contents demanded more than 1366
    // pixels, the width found here would be larger than the one asked for.
    EXPECT_EQ(mainF->width(), screen.width());
    EXPECT_TRUE(riders->isVisible());
    EXPECT_GT(riders->width(), 0);
    for (QWidget* w : bar->findChildren<QWidget*>()) {
      // Hidden controls and plain containers are passed over. The rule is about captions, so just
      // buttons and labels are measured.
      if (!w->isVisible() || !(qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w))) continue;
      EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
      // The position is converted to the bar's own coordinates first, because a control may sit in
      // a nested panel and its own position is relative to that panel.
      EXPECT_TRUE(bar->rect().contains(QRect(w->mapTo(bar, QPoint(0, 0)), w->size()))) << w->objectName().toStdString();
    }
    if (qEnvironmentVariableIsSet("TARSEL_SCREENSHOT_DIR")) {
      TestWait::func_Until([board] { return board->btn_order_search->isEnabled(); }, 5000);
      mainF->grab().save(qEnvironmentVariable("TARSEL_SCREENSHOT_DIR") +
                         QStringLiteral("/main-%1x%2.png").arg(screen.width()).arg(screen.height()));
    }
  }
}

namespace {

// Reads the single row of the delay-group grid as plain text. The cells hold HTML; its line break
// comes out as a newline, as in "삼성권\n50분".
QStringList shopGroupCells(const TMainShopGroupsInfoF& panel) {
  QStringList cells;
  const ColumnGrid& g = *panel.cg_shopGroups;
  for (int c = 0; c < g.colCount(); ++c) cells << func_ParseCellHtml(g.cells(c, 0)).plainText();
  return cells;
}

// Wraps a body in the envelope of a successful push: a header with the service code and result
// code 0000, then the body. The body is inserted unchanged and must be valid JSON.
std::string shopGroupPush(const char* code, const std::string& body) {
  return std::string(R"({"header":{"serviceCode":")") + code + R"(","resultCode":"0000"},"body":)" + body + "}";
}

}  // namespace

// The docked delay groups: drawn again once the login has fetched the
// company's groups, then redrawn by each group push on the real link.
TEST_F(MainLoginComplete, TheDockedDelayGroupsShowTheFetchedGroupsAndFollowEachGroupPush) {
  // The panel is docked while the groups are being fetched. What is checked after completeLogin()
  // is therefore the redraw with the fetched groups, not the first drawing.
  logIn("A");
  completeLogin();
  auto* panel = func_FindForm<TMainShopGroupsInfoF>();
  ASSERT_NE(panel, nullptr);
  // Groups are listed by name, each with its delay in minutes. The colour follows the delay: 50
  // minutes is red, 25 minutes magenta and, further down, 1.5 minutes yellow.
  EXPECT_EQ(shopGroupCells(*panel),
            (QStringList{"대기없음", "삼성권\n50분", "선릉권\n25분", "역삼권\n1분", "테헤란권\n2분"}));
  EXPECT_EQ(panel->func_CellColor(1), QColor(Qt::red));
  EXPECT_EQ(panel->func_CellColor(2), QColor(Qt::magenta));
  // The host's width follows the number of cells: 537 pixels for these five, against 145 once a
  // single cell is left.
  EXPECT_EQ(mainF->pnl_shopGroups->width(), 537);
  if (qEnvironmentVariableIsSet("TARSEL_SCREENSHOT_DIR")) {
    mainF->resize(1366, 768);
    mainF->show();
    QCoreApplication::processEvents();
    mainF->grab().save(qEnvironmentVariable("TARSEL_SCREENSHOT_DIR") + QStringLiteral("/main-shopgroups.png"));
  }

  // A push sent before the link is connected would reach nobody, so the server must first see its
  // client.
  ASSERT_TRUE(TestWait::func_Until([this] { return server_.clientCount() == 1; }, 15000)) << "the push link";
  // 90 seconds make 1.5 minutes. The name stays the same, so the group keeps position 3, where its
  // colour is checked afterwards.
  server_.push(shopGroupPush("SHOP_GROUP_EDIT_CALLBACK",
                             R"({"no":1,"companyNo":300,"name":"역삼권","orderDelaySeconds":90,"color":"#FF8800"})"));
  ASSERT_TRUE(TestWait::func_Until([&] { return shopGroupCells(*panel).contains("역삼권\n1.5분"); }, 15000))
      << shopGroupCells(*panel).join(',').toStdString();
  EXPECT_EQ(panel->func_CellColor(3), QColor(Qt::yellow));

  // Every group removed by push: one empty white cell, the host one cell wide.
  for (const int no : {1, 2, 3, 7, 8})
    server_.push(shopGroupPush("SHOP_GROUP_REMOVE_CALLBACK", R"({"no":)" + std::to_string(no) + R"(,"companyNo":300})"));
  // With the five groups removed the grid is not left without cells: one empty cell remains, and
  // the wait looks for exactly that.
  ASSERT_TRUE(TestWait::func_Until([&] { return shopGroupCells(*panel) == QStringList{""}; }, 15000))
      << shopGroupCells(*panel).join(',').toStdString();
  EXPECT_EQ(panel->func_CellColor(0), QColor(Qt::white));
  EXPECT_EQ(mainF->pnl_shopGroups->width(), 145);

  // With the panel gone a push is only stored.
  delete panel;
  server_.push(shopGroupPush("SHOP_GROUP_EDIT_CALLBACK",
                             R"({"no":9,"companyNo":300,"name":"신규권","orderDelaySeconds":60,"color":"#FF8800"})"));
  // Nothing on screen can show this push any more, so the test polls the cache until the row of
  // group 9 is there.
  ASSERT_TRUE(TestWait::func_Until(
      [&] {
        return !ServiceTest::StandInCacheFixture::rows(TDbStatement(QStringLiteral(
                                                            "select key_03 from t_local_setting where key_01 = '300' "
                                                            "and key_02 = 'shopGroup' and key_03 = '9'")))
                    .isEmpty();
      },
      15000));
  EXPECT_TRUE(mainF->errAlert->messages().isEmpty());
  EXPECT_TRUE(server_.unscripted().empty());
}

// A group fetch refused at login, or dropped unanswered, leaves the groups
// already cached drawn, with no message.
TEST_F(MainLoginComplete, ARefusedOrFailedGroupFetchAtLoginLeavesTheCachedGroupsDrawn) {
  // Two ways of getting no groups are tried: an answer that refuses the request, and a connection
  // closed without an answer. Both must leave the same picture.
  for (const bool stopped : {false, true}) {
    SCOPED_TRACE(stopped ? "stopped" : "refused");
    logIn("A");
    // The stored groups are cleared and one is put in their place. If "캐시권" is drawn later, it can
    // have come from the cache alone.
    exec(QStringLiteral("delete from t_local_setting where key_02 = 'shopGroup'"));
    ASSERT_TRUE(CacheWriter::func_SaveSetting(
        {QStringLiteral("300"), QStringLiteral("shopGroup"), QStringLiteral("5"),
         {QStringLiteral("캐시권"), QStringLiteral("1500"), QStringLiteral("#FFFFFF")}}));
    // The server gone for this request: its connection closes unanswered.
    server_.script("SHOP_GROUPS_INFO_REQUEST",
                   stopped ? Answer::dropConnection() : Answer::fail("9001", "조회할 수 없습니다."));
    completeLogin();
    auto* panel = func_FindForm<TMainShopGroupsInfoF>();
    ASSERT_NE(panel, nullptr);
    // The stored delay of 1500 seconds is 25 minutes, and the cell is magenta like the 25-minute
    // group in the test above. The colour value stored with the group does not decide it.
    EXPECT_EQ(shopGroupCells(*panel), QStringList{"캐시권\n25분"});
    EXPECT_EQ(panel->func_CellColor(0), QColor(Qt::magenta));
    EXPECT_TRUE(mainF->errAlert->messages().isEmpty());
    EXPECT_TRUE(func_RequestPool()->waitForDone(10000));
    QCoreApplication::processEvents();
    // The old window is destroyed before the next one is made, after its workers and queued events
    // have finished. The second round then starts with a new window and an empty list of messages.
    mainF.reset();
    mainF = std::make_unique<TMainF>();
  }
}

// The push dispatcher with recording fakes for every window: the filter, the
// calls of each pushed code in order with their arguments, the message lines
// and the order sounds.
#include <gtest/gtest.h>

#include <QStringList>
#include <map>
#include <set>
#include <memory>
#include <stdexcept>

#include "ServiceTestSupport.h"
#include "core/AppFlags.h"
#include "core/Clock.h"
#include "localdb/DataUtils.h"
#include "services/OrderService.h"
#include "services/PushDispatcher.h"
#include "services/PushTargets.h"
#include "support/CommitCounter.h"
#include "support/ScriptedMessageDialog.h"

using namespace PushDispatch;
using ServiceTest::StandInCacheFixture;

namespace {

QString n(int value) { return QString::number(value); }

// Every call the windows get, as "Class.routine(arguments)".
struct TCallLog {
  // All fakes write into this one list, so the order of calls across different windows can be
  // checked too.
  QStringList calls;
  void add(const QString& call) { calls << call; }
};

// The texts are the ones the expected log lines use. There is no default branch, so the empty text
// after the switch is reached only by a value outside the four views.
QString viewName(TMessageView view) {
  switch (view) {
    case TMessageView::Shop: return QStringLiteral("mm_shopMessage");
    case TMessageView::Deliver: return QStringLiteral("mm_deliverMessage");
    case TMessageView::Company: return QStringLiteral("mm_companyMessage");
    case TMessageView::Manage: return QStringLiteral("mm_manageMessage");
  }
  return QString();
}

// One open window of any class: it answers every push interface.
class FakeForm : public QObject,
                 public IStaffListPush,
                 public IShopListPush,
                 public IMapShopListPush,
                 public IMapControlPush,
                 public IMessagePush,
                 public IOrderListPush,
                 public IStaffOrderListPush,
                 public IShopGroupsPush,
                 public IPushedListReload {
 public:
  // The class name becomes the prefix of each logged call. The log is held by reference and has to
  // outlive the form.
  FakeForm(QString className, TCallLog& log) : className_(std::move(className)), log_(log) {}
  void proc_GetDbStaffSearch(int staffNo) override { add("proc_GetDbStaffSearch(" + n(staffNo) + ")"); }
  void proc_RiderOrdersChanged(int staffNo) override { add("proc_RiderOrdersChanged(" + n(staffNo) + ")"); }
  void proc_GetDbShopSearch(int purpose, int shopNo) override {
    add("proc_GetDbShopSearch(" + n(purpose) + "," + n(shopNo) + ")");
  }
  // The three overloads stay apart in the log by their arguments: "(4000,5)" for purpose and shop,
  // "(4020,5,'','')" with the two texts, and "(5)" for the shop alone.
  void proc_GetDbShopSearch(int purpose, int shopNo, const QString& a, const QString& b) override {
    add("proc_GetDbShopSearch(" + n(purpose) + "," + n(shopNo) + ",'" + a + "','" + b + "')");
  }
  void proc_GetDbShopSearch(int shopNo) override { add("proc_GetDbShopSearch(" + n(shopNo) + ")"); }
  void proc_TcpCallbacks(int kind, int deliverNo, int shopNo) override {
    add("proc_TcpCallbacks(" + n(kind) + "," + n(deliverNo) + "," + n(shopNo) + ")");
  }
  // Logs view, colour, line and popup in that order, with the popup flag as "popup" or "quiet". A
  // test can thus check a whole message as one text.
  void proc_AddMessage(TMessageView view, TMessageColour colour, const QString& line, bool popup) override {
    add("proc_AddMessage(" + viewName(view) + "," + (colour == TMessageColour::Blue ? "blue" : "black") + "," + line +
        "," + (popup ? "popup" : "quiet") + ")");
  }
  void proc_GetDbOrderSearch(int orderNo) override { add("proc_GetDbOrderSearch(" + n(orderNo) + ")"); }
  void proc_GetDbOrderList(int orderNo, int staffNo) override {
    add("proc_GetDbOrderList(" + n(orderNo) + "," + n(staffNo) + ")");
  }
  void proc_SetUIShopGrops() override { add(QStringLiteral("proc_SetUIShopGrops()")); }
  void proc_ReloadPushedList() override { add(QStringLiteral("proc_ReloadPushedList()")); }
  // Its registration under its window's interfaces, while it is open.
  std::shared_ptr<void> listing;

 private:
  void add(const QString& call) { log_.add(className_ + "." + call); }
  QString className_;
  TCallLog& log_;
};

class FakeMain : public IMainWindowPush {
 public:
  explicit FakeMain(TCallLog& log) : log_(log) {}
  void proc_InitSessionRefresh() override { add("proc_InitSessionRefresh()"); }
  void proc_SetTodayTotalCount() override { add("proc_SetTodayTotalCount()"); }
  // Format 'f' with no decimals keeps large amounts out of exponent form, so 70000 is logged as
  // "70000".
  void proc_SetTotalPrice(double amount) override { add("proc_SetTotalPrice(" + QString::number(amount, 'f', 0) + ")"); }
  void proc_InitCompanyStatus(int companyNo) override { add("proc_InitCompanyStatus(" + n(companyNo) + ")"); }
  void proc_InitOrderGroup() override { add("proc_InitOrderGroup()"); }
  void proc_ShowPushAlert(bool error, const QString& title, const QString& text) override {
    add(QString(error ? "errAlert(" : "Alert(") + title + "," + text + ")");
  }
  // Throws before it logs, so a failing sound leaves no entry in the call list.
  void proc_PlaySound(TSound sound) override {
    if (throwOnSound) throw std::runtime_error("no audio");
    add(QString("sound(") +
        (sound == TSound::OrderRequest ? "sound_order_request_b" :
         sound == TSound::OrderCancel  ? "sound_order_cancel_b" : "sound_message_b") + ")");
  }
  // Lets a test make the window raise in the middle of a push or a pass.
  bool throwOnSound = false;

 private:
  void add(const QString& call) { log_.add("TMainF." + call); }
  TCallLog& log_;
};

// The open windows, in the order they opened (the order a reload reaches
// them), each registered under the push interfaces its window implements.
struct TOpenWindow {
  const char* className;
  // A plain function pointer is enough because the lambdas below capture nothing and get the form
  // as an argument.
  std::shared_ptr<void> (*registerAs)(FakeForm* form);
};
// Registers the form under the given interfaces for as long as the returned pointer lives. Erasing
// the type to void lets every form keep its registration in the same kind of member, and the
// shared pointer still destroys the right type.
template <class... Interfaces>
std::shared_ptr<void> listed(FakeForm* form, int slot = 0) {
  return std::make_shared<TTargets<Interfaces...>>(form, slot);
}
// The three rider lists implement the same interfaces, so the slot, taken from the enum, is what
// tells their registrations apart.
std::shared_ptr<void> riderList(FakeForm* form, TStaffList list) {
  return listed<IStaffListPush, IPushedListReload>(form, int(list));
}
// The last four windows are not registered for IPushedListReload, which is why the reload test
// expects no call to them.
const TOpenWindow openWindows[] = {
    {"TMainStaffListF", [](FakeForm* f) { return riderList(f, TStaffList::MainStaffList); }},
    {"TStaffListF", [](FakeForm* f) { return riderList(f, TStaffList::StaffList); }},
    {"TShopListF", [](FakeForm* f) { return listed<IShopListPush, IPushedListReload>(f); }},
    {"TMessageF", [](FakeForm* f) { return listed<IMessagePush, IPushedListReload>(f); }},
    {"TMapStaffListF", [](FakeForm* f) { return riderList(f, TStaffList::MapStaffList); }},
    {"TMapShopListF", [](FakeForm* f) { return listed<IMapShopListPush, IPushedListReload>(f); }},
    {"TMapControlF", [](FakeForm* f) { return listed<IMapControlPush>(f); }},
    {"TMainOrderListF", [](FakeForm* f) { return listed<IOrderListPush>(f); }},
    {"TMainStaffOrderListF", [](FakeForm* f) { return listed<IStaffOrderListPush>(f); }},
    {"TMainShopGroupsInfoF", [](FakeForm* f) { return listed<IShopGroupsPush>(f); }},
};

// The body is pasted in as raw JSON, so a test can also pass "null", an array or a quoted text.
// The default result code "0000" is the one that gets through the filter.
std::string packet(const std::string& code, const std::string& body, const std::string& resultCode = "0000") {
  return R"({"header":{"serviceCode":")" + code + R"(","resultCode":")" + resultCode + R"("},"body":)" + body + "}";
}

// Runs a real dispatcher against the local cache and the fakes above, as staff 7 of company 200
// with kind "B". Each test gets its own set of open windows.
class PushDispatcherTest : public StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    for (const TOpenWindow& w : openWindows) {
      auto form = std::make_unique<FakeForm>(QString::fromLatin1(w.className), log_);
      // The form owns its own registration, so erasing it from forms_ both closes the window and
      // takes it off the target list. As a member, the registration goes before the interface
      // bases it points to.
      form->listing = w.registerAs(form.get());
      forms_[w.className] = std::move(form);
    }
    PushTargets::proc_SetMainWindow(&main_);
    loggedIn(200, "B");
    // Treats each order as being on the board, so the board plays no part unless a test sets
    // another rule.
    dispatcher_.setBoardTest([](qint32, qint32) { return true; });
  }
  void TearDown() override {
    // The forms must go while the targets they are registered with are still in place, before the
    // base fixture is torn down.
    forms_.clear();
    // The target holds a bare pointer to main_, which dies with this fixture. Without the reset it
    // would point to a destroyed window in the next test.
    PushTargets::proc_SetMainWindow(nullptr);
    StandInCacheFixture::TearDown();
  }
  // The staff number stays 7 whatever the company and kind. A STAFF_EDIT_CALLBACK for no 7
  // therefore concerns the logged in user and also refreshes the session.
  static void loggedIn(int companyNo, const char* kind) {
    loginStaff.edit([&](TStaffDetailDto& s) {
      s.no = 7;
      s.company.no = companyNo;
      s.company.kindCode = QString::fromLatin1(kind);
    });
  }
  // Returns only the calls of this push, as the log is cleared first. When UpdateVCL throws
  // nothing is returned, so tests that need the calls after a throw read log_.calls themselves.
  QStringList push(const std::string& text) {
    log_.calls.clear();
    dispatcher_.UpdateVCL(QString::fromStdString(text));
    return log_.calls;
  }
  QStringList push(const std::string& code, const std::string& body) { return push(packet(code, body)); }
  // A row reads like "200|41|1구역|Y|Y": the company, the group number, the group name and two
  // flags. Sorting by company and group makes the comparison independent of the storage order.
  static QStringList orderGroupRows() {
    return rows(TDbStatement(QStringLiteral(
        "select key_01, key_03, value_01, value_02, value_03 from t_local_setting where key_02 = 'orderGroup' "
        "order by key_01, key_03")));
  }

  // Declared ahead of the forms and the main window because both hold a reference to it. Members
  // are destroyed in reverse, so the log goes last.
  TCallLog log_;
  std::map<std::string, std::unique_ptr<FakeForm>> forms_;
  FakeMain main_{log_};
  TPushDispatcher dispatcher_;
};

// Order 501 of company 200 passing from DO to DA with rider 9. That change has no sound in the
// sound table, so the expected calls hold none.
const char* const orderBody =
    R"({"no":501,"companyNo":200,"staffNo":9,"processPreStatusCode":"DO","processStatusCode":"DA"})";

TEST_F(PushDispatcherTest, EachCodeMakesItsCallsInOrder) {
  // The first three calls concern the order itself. The last two refresh rider 9, who carries it,
  // on the main list and then on the map list.
  const QStringList orderCalls{"TMainF.proc_SetTodayTotalCount()", "TMainOrderListF.proc_GetDbOrderSearch(501)",
                               "TMainStaffOrderListF.proc_GetDbOrderList(501,9)",
                               "TMainStaffListF.proc_RiderOrdersChanged(9)", "TMapStaffListF.proc_RiderOrdersChanged(9)"};
  // A company push names no order or rider, so the lists are called with 0 in place of a number.
  // Both the setting push of the user's company and the status push of company 300 expect these
  // calls.
  const QStringList companyListCalls{"TMainOrderListF.proc_GetDbOrderSearch(0)",
                                     "TMainStaffListF.proc_GetDbStaffSearch(0)",
                                     "TMapStaffListF.proc_GetDbStaffSearch(0)"};
  // The body picks the windows as much as the code does. A connect push with shopNo 5 goes to the
  // shop windows, and one with 0 or no shopNo to the rider windows. A deposit list is worked
  // through in order: company 200 updates the total, 300 is passed over, and shop 5 and rider 9
  // refresh their rows. A withdrawal shows 30,000 in an alert and sets the new total only on
  // success; one for company 300 makes no call.
  const struct {
    const char* code;
    std::string body;
    QStringList calls;
  } cases[] = {
      {"CONNECT_ON_CALLBACK", R"({"deliverNo":9,"connectedCount":2,"shopNo":5})",
       {"TShopListF.proc_GetDbShopSearch(4000,5)", "TMapShopListF.proc_GetDbShopSearch(4020,5,'','')",
        "TMessageF.proc_GetDbShopSearch(5)", "TMapControlF.proc_TcpCallbacks(10001,9,5)"}},
      {"CONNECT_ON_CALLBACK", R"({"deliverNo":9,"connectedCount":1,"shopNo":0})",
       {"TStaffListF.proc_GetDbStaffSearch(9)", "TMainStaffListF.proc_GetDbStaffSearch(9)",
        "TMapStaffListF.proc_GetDbStaffSearch(9)", "TMessageF.proc_GetDbStaffSearch(9)",
        "TMapControlF.proc_TcpCallbacks(10001,9,0)"}},
      {"CONNECT_OFF_CALLBACK", R"({"deliverNo":9,"connectedCount":0,"shopNo":5})",
       {"TShopListF.proc_GetDbShopSearch(4000,5)", "TMessageF.proc_GetDbShopSearch(5)",
        "TMapControlF.proc_TcpCallbacks(10001,9,5)"}},
      {"CONNECT_OFF_CALLBACK", R"({"deliverNo":9,"connectedCount":0})",
       {"TStaffListF.proc_GetDbStaffSearch(9)", "TMainStaffListF.proc_GetDbStaffSearch(9)",
        "TMapStaffListF.proc_GetDbStaffSearch(9)", "TMessageF.proc_GetDbStaffSearch(9)",
        "TMapControlF.proc_TcpCallbacks(10001,9,0)"}},
      {"SHOP_CREATE_CALLBACK", R"({"no":5,"company":{"no":200,"quarter":{"no":100}}})",
       {"TShopListF.proc_GetDbShopSearch(4000,5)", "TMapShopListF.proc_GetDbShopSearch(4020,5,'','')"}},
      {"SHOP_EDIT_CALLBACK", R"({"no":6})",
       {"TShopListF.proc_GetDbShopSearch(4000,6)", "TMapShopListF.proc_GetDbShopSearch(4020,6,'','')"}},
      {"STAFF_LOCATION_CHANGE_CALLBACK", R"({"no":9,"company":{"no":200}})",
       {"TMainStaffListF.proc_GetDbStaffSearch(9)", "TMapStaffListF.proc_GetDbStaffSearch(9)",
        "TMapControlF.proc_TcpCallbacks(10001,9,0)", "TMessageF.proc_GetDbStaffSearch(9)"}},
      {"STAFF_CREATE_CALLBACK", R"({"no":9})",
       {"TStaffListF.proc_GetDbStaffSearch(9)", "TMainStaffListF.proc_GetDbStaffSearch(9)"}},
      {"STAFF_EDIT_CALLBACK", R"({"no":9})",
       {"TStaffListF.proc_GetDbStaffSearch(9)", "TMainStaffListF.proc_GetDbStaffSearch(9)",
        "TMapStaffListF.proc_GetDbStaffSearch(9)"}},
      {"STAFF_EDIT_CALLBACK", R"({"no":7})",  // the user himself
       {"TStaffListF.proc_GetDbStaffSearch(7)", "TMainStaffListF.proc_GetDbStaffSearch(7)",
        "TMapStaffListF.proc_GetDbStaffSearch(7)", "TMainF.proc_InitSessionRefresh()"}},
      {"STAFF_SETTING_EDIT_CALLBACK", R"({"staffNo":9})",
       {"TMainStaffListF.proc_GetDbStaffSearch(9)", "TMapStaffListF.proc_GetDbStaffSearch(9)"}},
      {"STAFF_STATUS_EDIT_CALLBACK", R"({"staffNo":9})",
       {"TMainStaffListF.proc_GetDbStaffSearch(9)", "TMapStaffListF.proc_GetDbStaffSearch(9)"}},
      {"SHOP_SETTING_EDIT_CALLBACK", R"({"shopNo":5})",
       {"TShopListF.proc_GetDbShopSearch(4000,5)", "TMapShopListF.proc_GetDbShopSearch(4020,5,'','')"}},
      {"SHOP_STATUS_EDIT_CALLBACK", R"({"statusList":[{"shopNo":5},{"shopNo":6}]})",
       {"TShopListF.proc_GetDbShopSearch(4000,5)", "TMapShopListF.proc_GetDbShopSearch(4020,5,'','')",
        "TShopListF.proc_GetDbShopSearch(4000,6)", "TMapShopListF.proc_GetDbShopSearch(4020,6,'','')"}},
      {"SHOP_GROUP_EDIT_CALLBACK", R"({"no":3,"companyNo":200,"name":"A"})",
       {"TMainShopGroupsInfoF.proc_SetUIShopGrops()"}},
      {"SHOP_GROUP_REMOVE_CALLBACK", R"({"no":3,"companyNo":200})", {"TMainShopGroupsInfoF.proc_SetUIShopGrops()"}},
      {"MESSAGE_SEND_CALLBACK",
       R"({"fromCompanyNo":200,"fromManagerNo":3,"toDeliverNo":9,"fromName":"김관리","toName":"박기사",)"
       R"("message":"<b>확인</b>","createdDt":"2024-03-01 09:05:33"})",
       {"TMessageF.proc_AddMessage(mm_deliverMessage,black,김관리 관리자>박기사[09:05] <b>확인</b>,quiet)"}},
      {"COMPANY_SETTING_EDIT_CALLBACK", R"({"companyNo":200})",
       QStringList{"TMainF.proc_InitCompanyStatus(200)"} + companyListCalls},
      {"COMPANY_STATUS_EDIT_CALLBACK", R"({"companyNo":300})", companyListCalls},
      {"DEPOSIT_CHANGE_CALLBACK",
       R"({"deposits":[{"companyNo":200,"totalPrice":5000},{"companyNo":300,"totalPrice":1},{"shopNo":5},{"staffNo":9}]})",
       {"TMainF.proc_SetTotalPrice(5000)", "TShopListF.proc_GetDbShopSearch(4000,5)",
        "TMapShopListF.proc_GetDbShopSearch(4020,5,'','')", "TStaffListF.proc_GetDbStaffSearch(9)",
        "TMainStaffListF.proc_GetDbStaffSearch(9)", "TMapStaffListF.proc_GetDbStaffSearch(9)"}},
      {"DEPOSIT_OUT_CALLBACK", R"({"companyNo":200,"price":30000,"totalPrice":70000,"successYn":true})",
       {"TMainF.Alert(예치금출금,30,000원 출금되었습니다.)", "TMainF.proc_SetTotalPrice(70000)"}},
      {"DEPOSIT_OUT_CALLBACK", R"({"companyNo":200,"price":30000,"totalPrice":70000,"successYn":false})",
       {"TMainF.errAlert(예치금출금,신청하신 금액 30,000원이 출금 거부되었습니다.)"}},
      {"DEPOSIT_OUT_CALLBACK", R"({"companyNo":300,"price":30000,"successYn":true})", {}},
      {"ORDER_GROUP_EDIT_CALLBACK", R"({"no":41,"companyNo":200,"name":"1구역"})", {"TMainF.proc_InitOrderGroup()"}},
      {"ORDER_GROUP_REMOVE_CALLBACK", R"({"no":41,"companyNo":200})", {"TMainF.proc_InitOrderGroup()"}},
      {"ORDER_DELAY_EDIT_CALLBACK", R"({"orders":[{"no":501,"pickupDelayDt":"2024-03-01 10:00:00"},{"no":502}]})",
       {"TMainOrderListF.proc_GetDbOrderSearch(501)", "TMainStaffOrderListF.proc_GetDbOrderList(501,0)",
        "TMainOrderListF.proc_GetDbOrderSearch(502)", "TMainStaffOrderListF.proc_GetDbOrderList(502,0)"}},
      {"ORDER_REQUEST_CALLBACK", orderBody, orderCalls},
      {"ORDER_EDIT_CALLBACK", orderBody, orderCalls},
      {"ORDER_CHANGE_CALLBACK", orderBody, orderCalls},
      {"ORDER_EXPIRED_CALLBACK", orderBody, orderCalls},
  };
  // All cases run on one fixture, so the cache keeps what earlier ones stored. The four order
  // pushes still expect equal calls because rider 9 has order 501 in each. Joining with line
  // breaks makes a difference easy to find in the failure text.
  for (const auto& c : cases)
    EXPECT_EQ(push(c.code, c.body).join('\n').toStdString(), c.calls.join('\n').toStdString()) << c.code << " " << c.body;
}

TEST_F(PushDispatcherTest, AnOrderPushRefreshesTheRowsOfTheRidersItHadAndHasOnly) {
  const QString head = QStringLiteral("TMainF.proc_SetTodayTotalCount()\nTMainOrderListF.proc_GetDbOrderSearch(601)\n");
  // Builds two calls per rider, main list before map list, in the order the riders are given.
  auto riderRows = [](std::initializer_list<int> riders) {
    QStringList calls;
    for (int r : riders)
      calls << QStringLiteral("TMainStaffListF.proc_RiderOrdersChanged(%1)").arg(r)
            << QStringLiteral("TMapStaffListF.proc_RiderOrdersChanged(%1)").arg(r);
    return calls;
  };
  // The steps depend on each other, since the rider an order had comes from the step before. In
  // the fourth the order goes from 9 to 12, so both riders are refreshed, the former one first. In
  // the fifth no rider is left and only 12, who lost it, is refreshed.
  const struct {
    int rider;
    QStringList riderCalls;
  } steps[] = {
      {0, {}},                // a new order
      {9, riderRows({9})},    // dispatched
      {9, riderRows({9})},    // picked up
      {12, riderRows({9, 12})},  // handed to another rider
      {0, riderRows({12})},   // the dispatch cancelled
  };
  for (const auto& step : steps) {
    // Rider 0 goes with status SO and a real rider with DA, so the status agrees with the
    // assignment in each step.
    const std::string body = R"({"no":601,"companyNo":200,"staffNo":)" + std::to_string(step.rider) +
                             R"(,"processStatusCode":")" + (step.rider ? "DA" : "SO") + R"("})";
    // The panel call carries only the rider the order has now, even when that is 0. The former
    // rider shows up in the riderCalls alone.
    const QString panel = QStringLiteral("TMainStaffOrderListF.proc_GetDbOrderList(601,%1)").arg(step.rider);
    EXPECT_EQ(push("ORDER_CHANGE_CALLBACK", body).join('\n').toStdString(),
              (head + (QStringList{panel} + step.riderCalls).join('\n')).toStdString())
        << step.rider;
  }
}

TEST_F(PushDispatcherTest, FilteredPacketsRecordNothing) {
  // Each text fails one condition: it is empty, not JSON, without a header, with a result code
  // other than "0000", or with a missing or null body. The last four fail on the service code,
  // which must match exactly: lower case, an extra S or an unknown name are all dropped.
  const std::string dropped[] = {
      "",
      "not json",
      R"({"body":{"no":501}})",
      packet("ORDER_CHANGE_CALLBACK", orderBody, "9999"),
      packet("ORDER_CHANGE_CALLBACK", orderBody, "0001"),
      R"({"header":{"serviceCode":"ORDER_CHANGE_CALLBACK","resultCode":"0000"}})",
      packet("ORDER_CHANGE_CALLBACK", "null"),
      packet("PING_RESPONSE", "{}"),
      packet("order_change_callback", orderBody),
      packet("ORDER_CHANGE_CALLBACKS", orderBody),
      packet("ORDER_UNKNOWN_CALLBACK", orderBody),
  };
  // Dropping is silent: no window is called and no exception leaves push.
  for (const auto& text : dropped) EXPECT_EQ(push(text).join('|').toStdString(), "") << text;
}

TEST_F(PushDispatcherTest, NothingIsHandledWhileClosing) {
  AppFlags::setCloseYn(true);
  EXPECT_EQ(push("ORDER_CHANGE_CALLBACK", orderBody), QStringList());
  // Checked as well as the calls, because a push handled while closing could still have written
  // its order without telling a window.
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select no from t_order"))), QStringList());
  // The flag is not part of the fixture, so it is put back by hand; left on, it would make later
  // pushes in the same process do nothing. The checks above are EXPECT and not ASSERT, so this
  // line is reached even if one fails.
  AppFlags::setCloseYn(false);
}

// A null body is dropped quietly, but an array or a text is an error, which UpdateVCL lets out to
// its caller.
TEST_F(PushDispatcherTest, ABodyThatIsNoObjectRaisesForTheLinkToReport) {
  EXPECT_THROW(push("ORDER_CHANGE_CALLBACK", "[1,2]"), std::exception);
  EXPECT_THROW(push("ORDER_CHANGE_CALLBACK", R"("text")"), std::exception);
}

TEST_F(PushDispatcherTest, ClosedWindowsAreSkipped) {
  // Destroying the fake ends its registration, which is how a window closes here.
  forms_.erase("TMainOrderListF");
  forms_.erase("TMapStaffListF");
  PushTargets::proc_SetMainWindow(nullptr);
  // Of the five calls for this order only two remain. The total count went with the main window,
  // and the order list and map rider list were erased. The others still get theirs in the usual
  // order.
  EXPECT_EQ(push("ORDER_CHANGE_CALLBACK", orderBody),
            (QStringList{"TMainStaffOrderListF.proc_GetDbOrderList(501,9)", "TMainStaffListF.proc_RiderOrdersChanged(9)"}));
}

TEST_F(PushDispatcherTest, StaffPushesWriteTheRidersRow) {
  // The connection time is taken from this clock and not from a body, so it has to stand still to
  // be compared.
  Clock::freezeAt(QDateTime(QDate(2024, 3, 10), QTime(14, 5, 9)));
  const auto row = [] {
    return rows(TDbStatement("select name, quarter_no, connected_yn, last_connected_dt, process_count, memo "
                             "from t_staff where no = 9"));
  };
  // The rider arrives connected with two orders in progress. The time column stays empty because
  // this push does not set it.
  push("STAFF_CREATE_CALLBACK",
       R"({"no":9,"name":"박기사","connectedYn":true,"company":{"no":200,"kindCode":"B","name":"강남지사",)"
       R"("quarter":{"no":100,"name":"타르셀"}},"data":{"processCount":2}})");
  EXPECT_EQ(row(), QStringList{"박기사|100|Y||2|"});
  // Changes only the flag and the time: connected_yn becomes N and the frozen 14:05:09 is written
  // as the last connection.
  push("CONNECT_OFF_CALLBACK", R"({"deliverNo":9,"connectedCount":0})");
  EXPECT_EQ(row(), QStringList{"박기사|100|N|2024-03-10 14:05:09|2|"});
  // Moves on by almost a minute, so that the time written by the next push can be told from the
  // one before.
  Clock::freezeAt(QDateTime(QDate(2024, 3, 10), QTime(14, 6, 0)));
  // A location push marks the rider as connected and stamps the time, although the body says
  // neither. The count of -1 is stored as 0, so a negative count never reaches the row.
  push("STAFF_LOCATION_CHANGE_CALLBACK",
       R"({"no":9,"name":"박기사","company":{"no":200,"kindCode":"B","quarter":{"no":100,"name":"타르셀"}},)"
       R"("data":{"processCount":-1}})");
  EXPECT_EQ(row(), QStringList{"박기사|100|Y|2024-03-10 14:06:00|0|"});
  // Only the memo may change; the other columns must read as they did after the location push.
  push("STAFF_SETTING_EDIT_CALLBACK", R"({"staffNo":9,"memo":"야간"})");
  EXPECT_EQ(row(), QStringList{"박기사|100|Y|2024-03-10 14:06:00|0|야간"});
  Clock::useSystemClock();
}

TEST_F(PushDispatcherTest, OrderGroupPushesWriteTheUsersGroupRows) {
  push("ORDER_GROUP_EDIT_CALLBACK", R"({"no":41,"companyNo":200,"name":"1구역"})");
  push("ORDER_GROUP_EDIT_CALLBACK", R"({"no":42,"companyNo":200,"name":"2구역"})");
  // The body has only number, company and name. The two trailing Y values are filled in by the
  // save.
  EXPECT_EQ(orderGroupRows(), (QStringList{"200|41|1구역|Y|Y", "200|42|2구역|Y|Y"}));
  push("ORDER_GROUP_REMOVE_CALLBACK", R"({"no":41,"companyNo":200})");
  // Group 42 has to survive, so the removal goes by group number and not by company alone.
  EXPECT_EQ(orderGroupRows(), QStringList{"200|42|2구역|Y|Y"});
}

TEST_F(PushDispatcherTest, UpperKindsIgnoreOrderGroupPushes) {
  // The lower case "q" shows that the kind is compared without regard to case.
  for (const char* kind : {"H", "Q", "q"}) {
    // The pushes below name this same company 100, so they are ignored because of the user's kind
    // and not because they belong to someone else.
    loggedIn(100, kind);
    EXPECT_EQ(push("ORDER_GROUP_EDIT_CALLBACK", R"({"no":41,"companyNo":100,"name":"1구역"})"), QStringList()) << kind;
    EXPECT_EQ(push("ORDER_GROUP_REMOVE_CALLBACK", R"({"no":41,"companyNo":100})"), QStringList()) << kind;
  }
  EXPECT_EQ(orderGroupRows(), QStringList());
}

TEST_F(PushDispatcherTest, OwnCompanySettingSetsTheDispatchConfirmFlagBeforeTheSave) {
  const struct {
    int companyNo;
    const char* value;
    bool before;
    bool after;
  } cases[] = {{200, "Y", false, true}, {200, "N", true, false}, {300, "Y", false, false}, {300, "N", true, true}};
  for (const auto& c : cases) {
    localSetting.edit([&](TLocalSettingDto& s) { s.companyDispatchDeliverConfirmYn = c.before; });
    push("COMPANY_SETTING_EDIT_CALLBACK", R"({"companyNo":)" + std::to_string(c.companyNo) +
                                              R"(,"optionValues":{"companyDispatchDeliverConfirmYn":")" + c.value +
                                              R"("}})");
    EXPECT_EQ(localSetting->companyDispatchDeliverConfirmYn, c.after) << c.companyNo << c.value;
  }
}

TEST_F(PushDispatcherTest, OrderPushWritesTheCachedOrder) {
  push("ORDER_CHANGE_CALLBACK", orderBody);
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select no, company_no, staff_no, process_status_code from t_order"))),
            QStringList{"501|200|9|DA"});
}

TEST_F(PushDispatcherTest, APushedRecordWithoutItsKeyStoresAndRefreshesNothing) {
  // The key is missing, a text, null or 0 in turn. All four count as no key, for staff and shops
  // as well as orders when it is missing.
  const struct {
    const char* code;
    const char* body;
    const char* table;
  } cases[] = {
      {"ORDER_CHANGE_CALLBACK", R"({"companyNo":200,"staffNo":9,"processStatusCode":"DA"})", "t_order"},
      {"ORDER_REQUEST_CALLBACK", R"({"no":"주문","companyNo":200,"processStatusCode":"SO"})", "t_order"},
      {"ORDER_EDIT_CALLBACK", R"({"no":null,"companyNo":200})", "t_order"},
      {"ORDER_EXPIRED_CALLBACK", R"({"no":0,"companyNo":200})", "t_order"},
      {"STAFF_EDIT_CALLBACK", R"({"name":"박기사"})", "t_staff"},
      {"SHOP_EDIT_CALLBACK", R"({"name":"역삼커피"})", "t_shop"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.body);
    // Cleared by hand because push cannot be used here: it would throw before giving back its
    // calls.
    log_.calls.clear();
    // Raises instead of dropping the record, so that the caller can report it.
    EXPECT_THROW(dispatcher_.UpdateVCL(QString::fromStdString(packet(c.code, c.body))), std::exception);
    EXPECT_EQ(log_.calls, QStringList());
    // Counts the rows so that a record stored under key 0 would be noticed too.
    EXPECT_EQ(rows(TDbStatement(QStringLiteral("select count(*) from ") + QString::fromLatin1(c.table))),
              QStringList{"0"});
  }
}

TEST_F(PushDispatcherTest, ShopPushesWriteTheShopRow) {
  const auto shopRow = [] {
    return rows(TDbStatement(QStringLiteral("select no, company_no, name, connected_yn from t_shop order by no")));
  };
  // Company 200 and its quarter 100 are both present, which the save needs. The row starts as not
  // connected because the body does not say otherwise.
  push("SHOP_CREATE_CALLBACK", R"({"no":1001,"name":"역삼분식","company":{"no":200,"quarter":{"no":100}}})");
  push("SHOP_EDIT_CALLBACK", R"({"no":1002,"name":"분기없음","company":{"no":200}})");  // no quarter: not written
  EXPECT_EQ(shopRow(), QStringList{"1001|200|역삼분식|N"});
  // The same number updates the existing row, so there is still one row and only its name differs.
  push("SHOP_EDIT_CALLBACK", R"({"no":1001,"name":"역삼김밥","company":{"no":200,"quarter":{"no":100}}})");
  EXPECT_EQ(shopRow(), QStringList{"1001|200|역삼김밥|N"});

  const struct {
    const char* code;
    const char* body;
    const char* row;
  } connects[] = {
      {"CONNECT_ON_CALLBACK", R"({"deliverNo":9,"connectedCount":2,"shopNo":1001})", "1001|200|역삼김밥|Y"},
      {"CONNECT_ON_CALLBACK", R"({"deliverNo":1001,"connectedCount":0,"shopNo":0})", "1001|200|역삼김밥|Y"},
      {"CONNECT_OFF_CALLBACK", R"({"deliverNo":9,"connectedCount":0,"shopNo":1001})", "1001|200|역삼김밥|N"},
  };
  for (const auto& c : connects) {
    push(c.code, c.body);
    EXPECT_EQ(shopRow(), QStringList{QString::fromUtf8(c.row)}) << c.code << " " << c.body;
  }
}

// A push writes the members it carries and no others ------------------------

// Every column of every row of a table, "table.no.column" -> value.
std::map<std::string, std::string> cachedCells(const char* table) {
  // Maps each cell to its text, so two snapshots can be compared cell by cell whatever the types
  // of the columns.
  std::map<std::string, std::string> cells;
  const auto t = DataUtils::func_DbSelect(TDbStatement(QStringLiteral("select * from ") + QString::fromLatin1(table)));
  // A failed select gives one marked cell and not an empty map, which would look like an empty
  // table.
  if (!t) return {{"<failed>", table}};
  // The first column of the table is taken to be its number and becomes part of the key, so rows
  // stay apart: "t_shop.1001.name" and "t_shop.1002.name".
  for (t->first(); !t->eof(); t->next())
    for (int c = 0; c < t->fieldCount(); ++c)
      cells[std::string(table) + "." + t->value(0).asString().toStdString() + "." + t->fieldName(c).toStdString()] =
          t->value(c).asString().toStdString();
  return cells;
}

// One whole row: every column set, so that a column the push blanks shows.
void seedWholeRow(const char* table, qint64 no, qint64 orderNo = 0) {
  // Asks the database for the columns, so a column added to the table later is filled and watched
  // without a change here.
  const auto info = DataUtils::func_DbSelect(
      TDbStatement(QStringLiteral("select name, type from pragma_table_info('") + QString::fromLatin1(table) + "')"));
  // A failed ASSERT leaves only this helper; the calling test goes on.
  ASSERT_TRUE(info);
  QStringList columns;
  QVariantList values;
  for (info->first(); !info->eof(); info->next()) {
    const QString name = info->value(0).asString();
    const QString type = info->value(1).asString().toUpper();
    columns << name;
    // The two key columns get the given numbers so that pushes find the row and an item belongs to
    // its order. The others get a value by type: 7 for integers, 7.5 for REAL and "kept" for the
    // rest.
    if (name == u"no")
      values << qlonglong(no);
    else if (name == u"order_no")
      values << qlonglong(orderNo);
    else if (type.startsWith(u"INT"))
      values << qlonglong(7);
    else if (type == u"REAL")
      values << 7.5;
    else
      values << QStringLiteral("kept");
  }
  // One placeholder per column. The names are put into the statement, while the values are bound
  // to it.
  QStringList marks;
  for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
  ASSERT_TRUE(DataUtils::func_DbUpdate(TDbStatement(QStringLiteral("insert into %1 (%2) values (%3)")
                                                        .arg(QString::fromLatin1(table), columns.join(u','),
                                                             marks.join(u',')),
                                                    values)));
}

TEST_F(PushDispatcherTest, APushWritesTheMembersItCarriesAndNoOthers) {
  Clock::freezeAt(QDateTime(QDate(2024, 3, 10), QTime(14, 6, 0)));
  // t_card_log is watched although no case lists a cell of it, which proves that the order pushes
  // leave the card rows alone.
  const char* const tables[] = {"t_staff", "t_shop", "t_order", "t_order_item", "t_card_log", "t_company"};
  // Each push with the members its kind carries, and the cells it changes.
  const struct {
    const char* code;
    const char* body;
    std::set<std::string> changed;
  } cases[] = {
      {"STAFF_LOCATION_CHANGE_CALLBACK",
       R"({"no":21,"id":"rider21","name":"김배달","company":{"no":300},"lng":127.0365,"lat":37.5006})",
       {"t_staff.21.id", "t_staff.21.name", "t_staff.21.company_no", "t_staff.21.lng", "t_staff.21.lat",
        "t_staff.21.connected_yn", "t_staff.21.last_connected_dt"}},
      {"CONNECT_ON_CALLBACK", R"({"deliverNo":21,"connectedCount":1,"shopNo":0})",
       {"t_staff.21.connected_yn", "t_staff.21.last_connected_dt"}},
      {"STAFF_EDIT_CALLBACK",
       R"({"no":21,"name":"이라이더","company":{"no":300,"kindCode":"A","quarter":{"no":100,"name":"타르셀"}},)"
       R"("statusCode":"P","roles":["D"]})",
       {"t_staff.21.name", "t_staff.21.company_no", "t_staff.21.quarter_no", "t_staff.21.quarter_name",
        "t_staff.21.status_code", "t_staff.21.roles"}},
      {"STAFF_SETTING_EDIT_CALLBACK", R"({"staffNo":21,"deviceKindCode":"A","memo":"야간"})", {"t_staff.21.memo"}},
      {"STAFF_STATUS_EDIT_CALLBACK", R"({"staffNo":21,"restYn":true})", {}},
      {"DEPOSIT_CHANGE_CALLBACK",
       R"({"deposits":[{"staffNo":21,"totalPrice":15000},{"shopNo":1001,"readyManagePrice":300},)"
       R"({"companyNo":300,"totalPrice":512000}]})",
       {"t_staff.21.total_price", "t_shop.1001.ready_manage_price", "t_company.300.total_price"}},
      {"SHOP_EDIT_CALLBACK", R"({"no":1001,"name":"역삼분식","company":{"no":300,"quarter":{"no":100}},"statusCode":"A"})",
       {"t_shop.1001.name", "t_shop.1001.company_no", "t_shop.1001.quarter_no", "t_shop.1001.status_code"}},
      {"SHOP_SETTING_EDIT_CALLBACK", R"({"shopNo":1001,"orderBlockYn":false,"messageBlockYn":true})",
       {"t_shop.1001.order_block_yn", "t_shop.1001.message_block_yn"}},
      {"SHOP_STATUS_EDIT_CALLBACK", R"({"statusList":[{"shopNo":1001,"orderBlockYn":true}]})",
       {"t_shop.1001.order_block_yn"}},
      {"CONNECT_OFF_CALLBACK", R"({"deliverNo":0,"connectedCount":0,"shopNo":1001})", {"t_shop.1001.connected_yn"}},
      {"ORDER_CHANGE_CALLBACK", R"({"no":501,"processPreStatusCode":"DA","processStatusCode":"DC"})",
       {"t_order.501.process_pre_status_code", "t_order.501.process_status_code"}},
      {"ORDER_EDIT_CALLBACK", R"({"no":501,"customerMemo":"문 앞","items":[{"no":1,"orderNo":501,"name":"김밥","ea":2}]})",
       {"t_order.501.customer_memo", "t_order_item.1.name", "t_order_item.1.ea", "t_order_item.1.price",
        "t_order_item.1.options"}},
      {"ORDER_DELAY_EDIT_CALLBACK", R"({"orders":[{"no":501,"pickupDelayDt":"2024-03-10 12:30:00"}]})",
       {"t_order.501.pickup_delay_dt"}},
      {"MESSAGE_SEND_CALLBACK",
       R"({"no":901,"fromCompanyNo":200,"fromManagerNo":13,"toDeliverNo":21,"fromName":"오관리","message":"픽업"})", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + c.body);
    // Each case starts again from the seeded rows; a value left by an earlier case could hide a
    // write of the same value.
    for (const char* table : tables) exec(TDbStatement(QStringLiteral("delete from ") + QString::fromLatin1(table)));
    seedWholeRow("t_staff", 21);
    seedWholeRow("t_shop", 1001);
    seedWholeRow("t_order", 501);
    // Ties the item to order 501, the order that the ORDER_EDIT_CALLBACK case sends item 1 for.
    seedWholeRow("t_order_item", 1, 501);
    seedWholeRow("t_card_log", 1, 501);
    seedWholeRow("t_company", 300);
    // Gives company 300 the quarter 100 that the pushes name. It comes before the first snapshot
    // and so does not count as a change.
    exec("update t_company set quarter_no = 100");
    std::map<std::string, std::string> before;
    // Keys begin with the table name, so merging the tables into one map loses no cell.
    for (const char* table : tables) before.merge(cachedCells(table));

    dispatcher_.UpdateVCL(QString::fromStdString(packet(c.code, c.body)));

    std::map<std::string, std::string> after;
    for (const char* table : tables) after.merge(cachedCells(table));
    // Equal counts rule out that the push added or removed a row, before the cells are compared
    // one by one.
    ASSERT_EQ(after.size(), before.size());
    std::set<std::string> changed;
    for (const auto& [cell, value] : after)
      if (before[cell] != value) changed.insert(cell);
    // Compares the sets exactly, so both a cell that changed without being listed and a listed one
    // that did not change fail the case.
    EXPECT_EQ(changed, c.changed);
  }
  Clock::useSystemClock();
}

TEST_F(PushDispatcherTest, AShopStatusElementWithoutItsShopSkipsThatElementAlone) {
  seedWholeRow("t_shop", 1001);
  seedWholeRow("t_shop", 1002);
  // Replaces the seeded "kept" in both flags with N, so that a written Y and an untouched flag can
  // be told apart.
  exec("update t_shop set order_block_yn = 'N', message_block_yn = 'N'");
  log_.calls.clear();
  // The second element has no shop and the third has shop 0. The exception may come only after the
  // whole list was handled, since the fourth element has to be stored as well.
  EXPECT_THROW(dispatcher_.UpdateVCL(QString::fromStdString(packet(
                   "SHOP_STATUS_EDIT_CALLBACK",
                   R"({"statusList":[{"shopNo":1001,"orderBlockYn":true},{"orderBlockYn":true},{"shopNo":0},)"
                   R"({"shopNo":1002,"messageBlockYn":true}]})"))),
               std::runtime_error);
  // Each shop changed only the flag its own element carried: orderBlockYn for 1001 and
  // messageBlockYn for 1002.
  EXPECT_EQ(rows(TDbStatement("select no, order_block_yn, message_block_yn from t_shop order by no")),
            (QStringList{"1001|Y|N", "1002|N|Y"}));
  // Read from the log directly, because the push threw. The two good shops are refreshed in list
  // order and the bad elements cause no call.
  EXPECT_EQ(log_.calls, (QStringList{"TShopListF.proc_GetDbShopSearch(4000,1001)",
                                     "TMapShopListF.proc_GetDbShopSearch(4020,1001,'','')",
                                     "TShopListF.proc_GetDbShopSearch(4000,1002)",
                                     "TMapShopListF.proc_GetDbShopSearch(4020,1002,'','')"}));
}

TEST_F(PushDispatcherTest, AfterADroppedBacklogEveryOpenPushedListIsReadAgain) {
  // One list is closed first, to show that a reload reaches open windows only.
  forms_.erase("TStaffListF");
  log_.calls.clear();
  dispatcher_.proc_ReloadPushedLists();
  // The calls follow the order in which the windows were opened, unlike a rider push, where
  // TStaffListF comes before TMainStaffListF.
  EXPECT_EQ(log_.calls, (QStringList{"TMainStaffListF.proc_ReloadPushedList()", "TShopListF.proc_ReloadPushedList()",
                                     "TMessageF.proc_ReloadPushedList()", "TMapStaffListF.proc_ReloadPushedList()",
                                     "TMapShopListF.proc_ReloadPushedList()"}));
}

// Passes of the link ----------------------------------------------------------

std::string orderPacket(int no, int staffNo, const char* pre, const char* now) {
  // pre and now are the status before and after the change, the pair that decides the sound. The
  // company is always 200, the user's own.
  return packet("ORDER_CHANGE_CALLBACK", R"({"no":)" + std::to_string(no) + R"(,"companyNo":200,"staffNo":)" +
                                             std::to_string(staffNo) + R"(,"processPreStatusCode":")" + pre +
                                             R"(","processStatusCode":")" + now + R"("})");
}

std::string messagePacket(const char* text) {
  // From company 300 to company 200, with no manager, rider or shop set. That makes it the seventh
  // message case, shown in the manage view in black.
  return packet("MESSAGE_SEND_CALLBACK", std::string(R"({"fromCompanyNo":300,"toCompanyNo":200,"fromName":"본사",)") +
                                             R"("message":")" + text + R"(","createdDt":"2024-03-01 09:05:00"})");
}

// Adds the two steps of a pass to the dispatcher tests: taking stores the packets, showing tells
// the windows.
class PushPassTest : public PushDispatcherTest {
 protected:
  // A pass taken as the link's read thread takes it, then shown.
  QStringList pass(const std::vector<std::string>& packets) {
    log_.calls.clear();
    std::unique_ptr<IPushPass> taken = dispatcher_.func_TakePass(packets);
    // There is no pass to show when taking gives null, as it does while closing. The log then
    // stays empty.
    if (taken) taken->proc_Show();
    return log_.calls;
  }
  // Reads each order as "501|9|DC": number, rider and status, sorted by number.
  QStringList orders() {
    return rows(TDbStatement(QStringLiteral("select no, staff_no, process_status_code from t_order order by no")));
  }
};

TEST_F(PushPassTest, EachRowIsToldOnceWhereItFirstChangedAndEveryLineAndSoundOfEachPushInOrder) {
  // Without this setting the order pushes below would make no sound to check.
  localSetting.edit([](TLocalSettingDto& s) { s.callSoundYn = true; });
  // Orders 501 and 502 each change twice and rider 9 reports twice, while both messages and both
  // sounds of 502 must come through. Order 501 passes from DO to DA to DC, which is silent; 502
  // gives the request sound for SO and the cancel sound for CR.
  const QStringList calls = pass({
      orderPacket(501, 9, "DO", "DA"),
      packet("STAFF_LOCATION_CHANGE_CALLBACK", R"({"no":9,"company":{"no":200}})"),
      orderPacket(502, 0, "", "SO"),
      messagePacket("첫째"),
      orderPacket(501, 9, "DA", "DC"),
      orderPacket(502, 0, "SO", "CR"),
      messagePacket("둘째"),
      packet("STAFF_LOCATION_CHANGE_CALLBACK", R"({"no":9,"company":{"no":200}})"),
  });
  // The second half of the pass adds only the cancel sound and the second message, as its rows
  // were told already. Rider 9 gets the full proc_GetDbStaffSearch from the location push and no
  // separate proc_RiderOrdersChanged from the order.
  EXPECT_EQ(calls.join('\n').toStdString(),
            QStringList({
                            "TMainF.proc_SetTodayTotalCount()",
                            "TMainOrderListF.proc_GetDbOrderSearch(501)",
                            "TMainStaffOrderListF.proc_GetDbOrderList(501,9)",
                            "TMainStaffListF.proc_GetDbStaffSearch(9)",
                            "TMapStaffListF.proc_GetDbStaffSearch(9)",
                            "TMapControlF.proc_TcpCallbacks(10001,9,0)",
                            "TMessageF.proc_GetDbStaffSearch(9)",
                            "TMainOrderListF.proc_GetDbOrderSearch(502)",
                            "TMainStaffOrderListF.proc_GetDbOrderList(502,0)",
                            "TMainF.sound(sound_order_request_b)",
                            "TMessageF.proc_AddMessage(mm_manageMessage,black,본사[09:05] 첫째,quiet)",
                            "TMainF.sound(sound_order_cancel_b)",
                            "TMessageF.proc_AddMessage(mm_manageMessage,black,본사[09:05] 둘째,quiet)",
                        })
                .join('\n')
                .toStdString());
  // Though told once, both orders are stored in their final state: the later push for the same
  // number wins.
  EXPECT_EQ(orders(), (QStringList{"501|9|DC", "502|0|CR"}));
}

// A cache that cannot grow (a full disk, here the file's page limit): the
// pushed orders are not lost; the dialog says so once, and the next pass once
// there is room stores them first, in their order, and shows their rows.
TEST_F(PushPassTest, PushesTheCacheCouldNotTakeAreStoredAndShownWithTheNextPassOnceThereIsRoom) {
  // Catches the message dialogs so that they can be counted and nothing waits for a user.
  ScopedMessageDialog dialog;
  const auto pages = DataUtils::func_DbSelect(QStringLiteral("pragma page_count"));
  ASSERT_TRUE(pages);
  // The ASSERT inside ends only this lambda, not the test.
  const auto limit = [](qint64 n) {
    ASSERT_TRUE(DataUtils::func_DbUpdate(QStringLiteral("pragma max_page_count = %1").arg(n)));
  };
  // Capping the file at its present page count leaves room only in pages it already has.
  limit(pages->asInteger(QStringLiteral("page_count")));
  std::vector<std::string> packets;
  const QString memo(3000, QLatin1Char('x'));  // each order needs a page or more
  for (int no = 601; no <= 640; ++no)
    packets.push_back(packet("ORDER_CHANGE_CALLBACK",
                             QStringLiteral(R"({"no":%1,"companyNo":200,"staffNo":9,"processStatusCode":"DA","pickupName":"%2"})")
                                 .arg(no)
                                 .arg(memo)
                                 .toStdString()));
  pass(packets);
  const qint64 storedWhileFull = orders().size();
  // Some orders may still fit into existing pages, so the test asks only that not all 40 were
  // stored.
  EXPECT_LT(storedWhileFull, 40);
  pass({orderPacket(641, 9, "DO", "DA")});  // still full: what could not be stored is kept again
  // Two passes met the full cache, but the user is told only once.
  EXPECT_EQ(dialog.shown.size(), 1);
  EXPECT_EQ(dialog.shown[0].title, QStringLiteral("데이터 처리"));

  limit(1000000);
  // Order 601 was pushed as DA in the first pass and now as DC. It ends as DC only if the kept
  // pushes are stored before this one; the other way round, the older DA would overwrite it.
  const QStringList calls = pass({orderPacket(601, 9, "DA", "DC")});
  QStringList expected;
  // Expects 601 to 641 without a gap: the 40 of the first pass and the one from the second, with
  // DC for 601 alone.
  for (int no = 601; no <= 641; ++no) expected << QStringLiteral("%1|9|%2").arg(no).arg(no == 601 ? "DC" : "DA");
  EXPECT_EQ(orders(), expected);
  // Order 640 came last in the first pass. Its row is shown now, so kept pushes are told to the
  // windows and not merely stored.
  EXPECT_TRUE(calls.contains(QStringLiteral("TMainOrderListF.proc_GetDbOrderSearch(640)")));
  EXPECT_EQ(dialog.shown.size(), 1);
  pass({orderPacket(642, 9, "DO", "DA")});  // nothing left to take again
  // Orders 601 to 642 make 42 rows.
  EXPECT_EQ(orders().size(), 42);
}

// A disk that stays full keeps the newest pushes up to its bound, in order,
// and logs what went.
TEST_F(PushPassTest, PushesKeptForAFullDiskAreBoundedByDroppingTheOldest) {
  const std::size_t limit = TPushDispatcher::unstoredLimit;
  // Plain numbers stand in for packets, as keeping and taking do not parse them. The first call
  // fills the store exactly to its limit without dropping any.
  std::vector<std::string> first;
  for (std::size_t i = 0; i < limit; ++i) first.push_back(std::to_string(i));
  dispatcher_.proc_KeepUnstored(std::move(first));
  // Two more than fit, so the oldest two, "0" and "1", have to go. That leaves "2" in front and
  // limit + 1 at the back.
  dispatcher_.proc_KeepUnstored({std::to_string(limit), std::to_string(limit + 1)});
  const std::vector<std::string> kept = dispatcher_.func_TakeUnstored();
  ASSERT_EQ(kept.size(), limit);
  EXPECT_EQ(kept.front(), "2");
  EXPECT_EQ(kept.back(), std::to_string(limit + 1));
  EXPECT_TRUE(ServiceTest::errorLog().contains(QStringLiteral("2 unstored pushes dropped")))
      << ServiceTest::errorLog().toStdString();
  // Taking hands the pushes over and empties the store, so none of them can be stored twice.
  EXPECT_TRUE(dispatcher_.func_TakeUnstored().empty());
}

TEST_F(PushPassTest, APassIsStoredInOneTransaction) {
  std::vector<std::string> packets;
  // Ten orders and a shop give eleven pushes across two tables, which must all end up in one
  // commit.
  for (int no = 601; no <= 610; ++no) packets.push_back(orderPacket(no, 9, "DO", "DA"));
  packets.push_back(packet("SHOP_EDIT_CALLBACK", R"({"no":1001,"name":"역삼분식","company":{"no":200,"quarter":{"no":100}}})"));
  {
    // Lives only as long as the block, so the reads below fall outside the count.
    TCommitCounter counter;
    pass(packets);
    EXPECT_EQ(counter.commits(), 1);
  }
  EXPECT_EQ(orders().size(), 10);
  EXPECT_EQ(rows(TDbStatement(QStringLiteral("select name from t_shop"))), QStringList{"역삼분식"});
}

TEST_F(PushPassTest, APassWhoseTransactionCannotBeCommittedIsStoredPushByPush) {
  const std::vector<std::string> packets{orderPacket(601, 9, "DO", "DA"), orderPacket(602, 12, "DO", "DA"),
                                         orderPacket(601, 9, "DA", "DC")};
  // Declared outside the block because the calls are checked after the failing commit hook is
  // gone.
  QStringList calls;
  {
    TCommitCounter counter(true);  // the pass's commit fails
    calls = pass(packets);
    // The first commit failed, so the pushes were stored one at a time, each needing its own
    // commit.
    EXPECT_GT(counter.commits(), 1);
  }
  // Order 601 ends as DC, so storing push by push keeps the order of the pass.
  EXPECT_EQ(orders(), (QStringList{"601|9|DC", "602|12|DA"}));
  // Told once, as a pass that was committed at once.
  EXPECT_EQ(calls.count("TMainOrderListF.proc_GetDbOrderSearch(601)"), 1) << calls.join('\n').toStdString();
  EXPECT_EQ(calls.count("TMainF.proc_SetTodayTotalCount()"), 1);
}

TEST_F(PushPassTest, AFailingPushIsReportedOnceAndTheRestOfThePassLandsAndIsShown) {
  // Of the three bad packets, "[1,2]" has no object as its body and the next has no order number;
  // both raise. "not json" is dropped by the filter without an error.
  const QStringList calls = pass({orderPacket(601, 9, "DO", "DA"), packet("ORDER_CHANGE_CALLBACK", "[1,2]"),
                                  packet("ORDER_CHANGE_CALLBACK", R"({"companyNo":200})"), "not json",
                                  orderPacket(602, 0, "", "SO")});
  EXPECT_EQ(orders(), (QStringList{"601|9|DA", "602|0|SO"}));
  EXPECT_TRUE(calls.contains("TMainOrderListF.proc_GetDbOrderSearch(601)"));
  EXPECT_TRUE(calls.contains("TMainOrderListF.proc_GetDbOrderSearch(602)"));
  const QString errors = ServiceTest::errorLog();
  // One entry for each push that raised. The one dropped by the filter adds none.
  EXPECT_EQ(errors.count(QStringLiteral("TcpService.UpdateVCL")), 2) << errors.toStdString();
}

TEST_F(PushPassTest, AWindowThatRaisesIsReportedOnceAndTheOtherWindowsAreStillTold) {
  localSetting.edit([](TLocalSettingDto& s) { s.callSoundYn = true; });
  main_.throwOnSound = true;
  // Both orders are new, so each asks for the request sound and each call throws. The shop push
  // follows to show that the rest of the pass is still told.
  const QStringList calls = pass({orderPacket(601, 9, "", "SO"), orderPacket(602, 0, "", "SO"),
                                  packet("SHOP_EDIT_CALLBACK", R"({"no":6})")});
  EXPECT_TRUE(calls.contains("TMainOrderListF.proc_GetDbOrderSearch(602)")) << calls.join('\n').toStdString();
  EXPECT_TRUE(calls.contains("TShopListF.proc_GetDbShopSearch(4000,6)")) << calls.join('\n').toStdString();
  const QString errors = ServiceTest::errorLog();
  // Two sounds failed, so there are two entries: each failure is logged once and does not stop the
  // next one.
  EXPECT_EQ(errors.count(QStringLiteral("TcpService.UpdateVCL:no audio")), 2) << errors.toStdString();
}

// Between a pass's commit and its showing the board does not know of its
// orders yet: a reload's older answer written meanwhile leaves them.
TEST_F(PushPassTest, ABoardReloadLeavesTheOrdersOfAPassNotYetShown) {
  // The state a reload would have read before the push: order 601 still at SO and without a rider.
  TOrderSummaryDto older;
  older.no = 601;
  older.companyNo = 200;
  older.processStatusCode = QStringLiteral("SO");
  // Order 602 is not part of the pass, so the reload has to write it as usual.
  TOrderSummaryDto other = older;
  other.no = 602;
  // From here the push is stored, but no window has been told, until proc_Show below.
  std::unique_ptr<IPushPass> taken = dispatcher_.func_TakePass({orderPacket(601, 9, "DO", "DA")});
  ASSERT_TRUE(taken);
  ASSERT_TRUE(OrderService::proc_SaveDbOrderSearch({older, other}, OrderService::TOrderSave::ReplaceAll));
  // Order 601 keeps rider 9 and DA from the pass although the reload carried an older SO. 602
  // comes from the reload.
  EXPECT_EQ(orders(), (QStringList{"601|9|DA", "602|0|SO"}));
  taken->proc_Show();
  taken.reset();
  // Once shown, the board keeps it among what was pushed during its reload.
  ASSERT_TRUE(OrderService::proc_SaveDbOrderSearch({older, other}, OrderService::TOrderSave::ReplaceAll));
  // The same reload now does replace 601, so the protection lasts only until the pass has been
  // shown and released.
  EXPECT_EQ(orders(), (QStringList{"601|0|SO", "602|0|SO"}));
}

TEST_F(PushPassTest, NothingIsTakenWhileClosing) {
  AppFlags::setCloseYn(true);
  // Null, and not an empty pass, tells the caller that nothing was taken.
  EXPECT_EQ(dispatcher_.func_TakePass({orderPacket(601, 9, "DO", "DA")}), nullptr);
  AppFlags::setCloseYn(false);
  EXPECT_EQ(orders(), QStringList());
}

// Messages -----------------------------------------------------------------

TMessageLogDto message(std::initializer_list<std::pair<const char*, int>> numbers) {
  TMessageLogDto m;
  m.fromName = QStringLiteral("보낸이");
  m.toName = QStringLiteral("받는이");
  m.message = QStringLiteral("<b>안녕</b>");
  // The lines show "14:27", so the seconds are cut off and 59 does not round the minute up.
  m.createdDt = QStringLiteral("2024-03-01 14:27:59");
  // Each pair sets one number field by its name; the rest keep their defaults. An unknown name is
  // ignored without an error, so a misspelt key leaves the field unset.
  for (const auto& [key, value] : numbers) {
    const std::string k = key;
    if (k == "fromCompanyNo") m.fromCompanyNo = value;
    if (k == "fromManagerNo") m.fromManagerNo = value;
    if (k == "fromDeliverNo") m.fromDeliverNo = value;
    if (k == "fromShopNo") m.fromShopNo = value;
    if (k == "toCompanyNo") m.toCompanyNo = value;
    if (k == "toDeliverNo") m.toDeliverNo = value;
    if (k == "toShopNo") m.toShopNo = value;
    if (k == "toStaffCompanyNo") m.toStaffCompanyNo = value;
    if (k == "toManagerCompanyNo") m.toManagerCompanyNo = value;
  }
  return m;
}

TEST(PushMessages, SevenCasesFirstMatchWins) {
  TLocalSettingDto flags;
  // Only the rider and company popups are switched on. The shop and manage cases must then come
  // out quiet, which shows that each view follows its own flag.
  flags.deliverMessagePopupYn = true;
  flags.companyMessagePopupYn = true;
  // Two endings: messages to a named receiver show ">받는이" before the time, and those to the staff
  // or managers of a company show only the time.
  const QString to = QStringLiteral(">받는이[14:27] <b>안녕</b>");
  const QString plain = QStringLiteral("[14:27] <b>안녕</b>");
  // Blue marks what comes in to the company from its own riders and shops, cases 2 and 5; the
  // others are black. The last row fits both case 1 and case 6, and the earlier one decides. It
  // also shows that case 1 adds "관리자" to the sender even when no manager number is set.
  const struct {
    const char* what;
    TMessageLogDto m;
    TMessageView view;
    TMessageColour colour;
    QString line;
    bool popup;
  } cases[] = {
      {"1 a manager to a rider", message({{"fromCompanyNo", 200}, {"fromManagerNo", 3}, {"toDeliverNo", 9}}),
       TMessageView::Deliver, TMessageColour::Black, "보낸이 관리자" + to, true},
      {"2 a rider to the company", message({{"fromCompanyNo", 200}, {"fromDeliverNo", 9}, {"toCompanyNo", 200}}),
       TMessageView::Deliver, TMessageColour::Blue, "보낸이" + to, true},
      {"3 a rider to a shop", message({{"fromCompanyNo", 200}, {"fromDeliverNo", 9}, {"toShopNo", 5}}),
       TMessageView::Shop, TMessageColour::Black, "보낸이" + to, false},
      {"4 a manager to a shop", message({{"fromCompanyNo", 200}, {"fromManagerNo", 3}, {"toShopNo", 5}}),
       TMessageView::Shop, TMessageColour::Black, "보낸이 관리자" + to, false},
      {"5 a shop to the company", message({{"fromCompanyNo", 200}, {"fromShopNo", 5}, {"toManagerCompanyNo", 200}}),
       TMessageView::Shop, TMessageColour::Blue, "보낸이" + to, false},
      {"6 to the staff of a company", message({{"fromCompanyNo", 200}, {"toStaffCompanyNo", 300}}),
       TMessageView::Company, TMessageColour::Black, "보낸이" + plain, true},
      {"7 to the managers of a company", message({{"fromCompanyNo", 300}, {"toCompanyNo", 200}}),
       TMessageView::Manage, TMessageColour::Black, "보낸이" + plain, false},
      {"1 before 6", message({{"fromCompanyNo", 200}, {"toDeliverNo", 9}, {"toStaffCompanyNo", 300}}),
       TMessageView::Deliver, TMessageColour::Black, "보낸이 관리자" + to, true},
  };
  for (const auto& c : cases) {
    const auto show = func_MessageShow(c.m, 200, flags);
    // show is dereferenced next, so an empty result has to end the test here.
    ASSERT_TRUE(show.has_value()) << c.what;
    EXPECT_EQ(show->view, c.view) << c.what;
    EXPECT_EQ(show->colour, c.colour) << c.what;
    EXPECT_EQ(show->line, c.line) << c.what;
    EXPECT_EQ(show->popup, c.popup) << c.what;
  }
}

TEST(PushMessages, OtherCompaniesAndUnmatchedMessagesShowNothing) {
  const TLocalSettingDto flags;
  // Between two other companies.
  EXPECT_FALSE(func_MessageShow(message({{"fromCompanyNo", 300}, {"fromManagerNo", 3}, {"toDeliverNo", 9},
                                         {"toCompanyNo", 400}}),
                                200, flags));
  // A rider's message to another company is case 2 only for the receiver.
  EXPECT_FALSE(func_MessageShow(message({{"fromCompanyNo", 200}, {"fromDeliverNo", 9}, {"toCompanyNo", 300}}), 200,
                                flags));
  // From the company, with no receiver part set.
  EXPECT_FALSE(func_MessageShow(message({{"fromCompanyNo", 200}}), 200, flags));
}

TEST_F(PushDispatcherTest, AShownMessagePlaysTheMessageSoundWhileItIsOn) {
  const std::string body = R"({"fromCompanyNo":300,"toCompanyNo":200,"fromName":"본사","message":"공지",)"
                           R"("createdDt":"2024-03-01 09:05:00"})";
  EXPECT_EQ(push("MESSAGE_SEND_CALLBACK", body),
            QStringList{"TMessageF.proc_AddMessage(mm_manageMessage,black,본사[09:05] 공지,quiet)"});
  // The first push ran without this setting and gave only the line. With it on, the same push adds
  // the sound after the line.
  localSetting.edit([](TLocalSettingDto& s) { s.messageSoundYn = true; });
  EXPECT_EQ(push("MESSAGE_SEND_CALLBACK", body),
            (QStringList{"TMessageF.proc_AddMessage(mm_manageMessage,black,본사[09:05] 공지,quiet)",
                         "TMainF.sound(sound_message_b)"}));
}

// Sounds -------------------------------------------------------------------

TEST(PushSounds, OrderSoundTable) {
  // The cancel sound needs a move into CR or SR from some other status, whatever the letter case,
  // so CR to SR is silent. The request sound needs exactly "SO" in capitals and does not look at
  // the status before, so SO to SO sounds again. With the setting off there is no sound.
  const struct {
    bool on;
    const char* pre;
    const char* now;
    std::optional<TSound> sound;
  } cases[] = {
      {true, "DA", "CR", TSound::OrderCancel}, {true, "DO", "sr", TSound::OrderCancel},
      {true, "CR", "SR", std::nullopt},        {true, "sr", "CR", std::nullopt},
      {true, "", "SO", TSound::OrderRequest},  {true, "SO", "SO", TSound::OrderRequest},
      {true, "", "so", std::nullopt},          {true, "DO", "DA", std::nullopt},
      {false, "", "SO", std::nullopt},         {false, "DA", "CR", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(func_OrderSound(c.on, QString::fromLatin1(c.pre), QString::fromLatin1(c.now)), c.sound)
        << c.on << c.pre << "->" << c.now;
}

// Always order 501 of company 200 with rider 9, so only the two status codes decide the sound.
std::string orderMove(const char* pre, const char* now) {
  return std::string(R"({"no":501,"companyNo":200,"staffNo":9,"processPreStatusCode":")") + pre +
         R"(","processStatusCode":")" + now + R"("})";
}

TEST_F(PushDispatcherTest, OrderSoundPlaysOnlyForAnOrderOnTheBoard) {
  localSetting.edit([](TLocalSettingDto& s) { s.callSoundYn = true; });
  EXPECT_TRUE(push("ORDER_CHANGE_CALLBACK", orderMove("DA", "CR")).contains("TMainF.sound(sound_order_cancel_b)"));
  EXPECT_FALSE(push("ORDER_CHANGE_CALLBACK", orderMove("CR", "SR")).join(",").contains("sound"));
  EXPECT_TRUE(push("ORDER_REQUEST_CALLBACK", orderMove("", "SO")).contains("TMainF.sound(sound_order_request_b)"));
  // Now only order 999 counts as being on the board. The push for 501 is the same one that sounded
  // above, so the board alone keeps it quiet.
  dispatcher_.setBoardTest([](qint32 companyNo, qint32 orderNo) { return companyNo == 200 && orderNo == 999; });
  EXPECT_FALSE(push("ORDER_CHANGE_CALLBACK", orderMove("DA", "CR")).join(",").contains("sound"));
  localSetting.edit([](TLocalSettingDto& s) { s.callSoundYn = false; });
  // The board accepts every order again, so the silence below comes from the setting switched off
  // just before.
  dispatcher_.setBoardTest([](qint32, qint32) { return true; });
  EXPECT_FALSE(push("ORDER_CHANGE_CALLBACK", orderMove("DA", "CR")).join(",").contains("sound"));
  // The dispatcher holds the two codes only while it handles a push; afterwards both are empty, so
  // one order's codes cannot reach the next.
  EXPECT_EQ(dispatcher_.processStatusCode(), "");
  EXPECT_EQ(dispatcher_.processPreStatusCode(), "");
}

TEST_F(PushDispatcherTest, StatusFieldsAreEmptyAfterAThrowingSoundHook) {
  localSetting.edit([](TLocalSettingDto& s) { s.callSoundYn = true; });
  main_.throwOnSound = true;
  // UpdateVCL lets the window's exception out, unlike a pass, which logs it and goes on. The codes
  // must be cleared on this way out too.
  EXPECT_THROW(push("ORDER_CHANGE_CALLBACK", orderMove("DA", "CR")), std::exception);
  EXPECT_EQ(dispatcher_.processStatusCode(), "");
  EXPECT_EQ(dispatcher_.processPreStatusCode(), "");
}

}  // namespace

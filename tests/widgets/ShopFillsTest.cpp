// Shop choices in column combos, offscreen: a company's shop delay groups from
// the stored settings (ordered by their delay as stored text) and from the
// server (asked on a worker), and the shop fee and management-fee types.
#include <gtest/gtest.h>

#include <QPushButton>
#include <future>
#include <memory>

#include "CacheFixture.h"
#include "net/Session.h"
#include "services/CacheWriterSettings.h"
#include "tools/standin/StandIn.h"
#include "services/ShopService.h"
#include "support/EventWait.h"
#include "ui/common/fills/GroupFills.h"
#include "ui/common/fills/ShopFills.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"

using namespace ShopService;
using standin::Answer;
using standin::Body;

namespace {

// The columns have to exist before a fill, because the tests compare the text of each one. The
// caller owns the combo.
std::unique_ptr<ColumnComboBox> combo(int columns) {
  auto c = std::make_unique<ColumnComboBox>();
  c->setObjectName(QStringLiteral("ccbb_shopGroup"));
  c->setColumnCount(columns);
  return c;
}

// Reads the combo back as one list per item, so a single comparison covers the number of items,
// their order and each column.
QList<QStringList> items(const ColumnComboBox& c) {
  QList<QStringList> out;
  for (int i = 0; i < c.itemCount(); ++i) out << c.columnTexts(i);
  return out;
}

using ShopFills = WidgetCacheFixture;

TEST_F(ShopFills, ShopGroupComboOrdersByTheDelayAsStoredText) {
  CacheWriter::func_SaveSetting({"300", "shopGroup", "1", {"역삼권", "60", "#FF8800"}});
  CacheWriter::func_SaveSetting({"300", "shopGroup", "2", {"테헤란권", "120", "#3366FF"}});
  CacheWriter::func_SaveSetting({"300", "shopGroup", "3", {"대기없음", "0", "#888888"}});
  // Belongs to company 200, so it must not turn up in the lists asked for company 300.
  CacheWriter::func_SaveSetting({"200", "shopGroup", "4", {"논현권", "90", "#22AA44"}});
  auto c = combo(3);
  proc_SetDbShopGroupCombo(c.get(), 300, 0, 0);
  // "0" < "120" < "60" as texts.
  EXPECT_EQ(items(*c), (QList<QStringList>{{"3", "대기없음", "0"}, {"2", "테헤란권", "120"}, {"1", "역삼권", "60"}}));
  EXPECT_EQ(c->itemIndex(), 0);

  // Two blank items and the first field index 1: the same-index fill leaves
  // column 0 empty and puts the name and delay in their own columns.
  proc_SetDbShopGroupCombo(c.get(), 300, 1, 2);
  // Two blanks and three groups. The three items of the first fill are gone, so a fill replaces
  // what the combo held.
  ASSERT_EQ(c->itemCount(), 5);
  EXPECT_EQ(c->columnTexts(0), (QStringList{"", " ", " "}));
  EXPECT_EQ(c->columnTexts(1), (QStringList{"", " ", " "}));
  EXPECT_EQ(c->columnTexts(2), (QStringList{"", "대기없음", "0"}));
  EXPECT_EQ(c->itemIndex(), 0);

  proc_SetDbShopGroupCombo(c.get(), 999, 0, 1);  // a company without groups
  // The last argument is the number of blank items, and the blank is still added when no group is
  // found.
  EXPECT_EQ(items(*c), (QList<QStringList>{{" ", " ", " "}}));
}

TEST_F(ShopFills, FeeAndManageTypeCombosListCodeAndLabelInTheirStoredOrder) {
  // Saved with B before A, but listed by the first value: "1" puts A ahead of B. The label comes
  // from the third value.
  CacheWriter::func_SaveSetting({"shop", "feeTypeCode", "B", {"2", "", "건별"}});
  CacheWriter::func_SaveSetting({"shop", "feeTypeCode", "A", {"1", "", "기본"}});
  CacheWriter::func_SaveSetting({"shop", "manageTypeCode", "D", {"1", "", "일관리비"}});
  CacheWriter::func_SaveSetting({"shop", "manageTypeCode", "C", {"2", "", "건당관리비"}});
  CacheWriter::func_SaveSetting({"shop", "manageTypeCode", "A", {"3", "", "누적관리비"}});
  auto c = combo(2);
  proc_SetDbFeeTypeCombo(c.get(), 0, 1);
  EXPECT_EQ(items(*c), (QList<QStringList>{{" ", " "}, {"A", "기본"}, {"B", "건별"}}));
  proc_SetDbManageTypeCombo(c.get(), 0, 0);
  // Here the codes run D, C, A against the alphabet, which shows that the first values 1, 2, 3
  // decide the order and not the code.
  EXPECT_EQ(items(*c), (QList<QStringList>{{"D", "일관리비"}, {"C", "건당관리비"}, {"A", "누적관리비"}}));
  EXPECT_EQ(c->itemIndex(), 0);
}

class ShopRestGroupCombo : public WidgetCacheFixture {
 protected:
  void SetUp() override {
    WidgetCacheFixture::SetUp();
    server_.start();
    localSetting.edit([&](TLocalSettingDto& s) {
      // Host and port are read after the start, so the settings name the running server.
      s.deliveryHttpUrl = QStringLiteral("http://") + QString::fromStdString(server_.host());
      s.deliveryHttpPort = server_.restHttpPort();
    });
  }
  void TearDown() override {
    server_.stop();
    localSetting.clear();
    WidgetCacheFixture::TearDown();
  }
  standin::StandIn server_;
};

TEST_F(ShopRestGroupCombo, OneBlankItemThenTheServersGroupsAndOnlyTheBlankOnAFailure) {
  server_.script("SHOP_GROUPS_INFO_REQUEST",
                 Answer::ok(Body::object(R"({"groups":[{"no":1,"name":"역삼권","orderDelaySeconds":60},)"
                                         R"({"no":2,"name":"테헤란권","orderDelaySeconds":120}]})")));
  // Asked on a worker as the windows ask, shown after the blank item.
  const auto fillFromServer = [](ColumnComboBox* c, qint32 companyNo) {
    // The request runs on the worker, while get() blocks here until it is done, so the combo
    // itself is touched on the calling thread alone.
    proc_SetGroupComboItems(c, std::async(std::launch::async, [companyNo] { return func_GetRestGroupItems(companyNo); }).get(),
                            QStringLiteral(" "));
  };
  auto c = combo(2);
  fillFromServer(c.get(), 300);
  EXPECT_EQ(items(*c), (QList<QStringList>{{" ", " "}, {"1", "역삼권"}, {"2", "테헤란권"}}));
  EXPECT_EQ(c->itemIndex(), 0);
  ASSERT_EQ(server_.received("SHOP_GROUPS_INFO_REQUEST").size(), 1u);
  EXPECT_EQ(server_.received("SHOP_GROUPS_INFO_REQUEST")[0].body().toJson(), R"({"companyNo":300})");

  // The failed answer carries a group on purpose: number 9 must not be listed, since the result
  // code decides and not the body.
  server_.script("SHOP_GROUPS_INFO_REQUEST", Answer::fail("0012", "자료가 없습니다.", Body::object(
                                                                R"({"groups":[{"no":9,"name":"x"}]})")));
  fillFromServer(c.get(), 300);
  EXPECT_EQ(items(*c), (QList<QStringList>{{" ", " "}}));

  fillFromServer(c.get(), 0);  // no company: nothing asked
  EXPECT_EQ(items(*c), (QList<QStringList>{{" ", " "}}));
  // The good and the failed request make two; the call for company 0 added none.
  EXPECT_EQ(server_.received("SHOP_GROUPS_INFO_REQUEST").size(), 2u);
}

// The status edit shown in a window's alert, and a window closed before the
// answer: its rows are still updated and nothing is shown.
class ShopStatusAlert : public ShopRestGroupCombo {
 protected:
  // Stores the two shops whose rows the answer is to change and scripts that answer. If the save
  // fails, the ASSERT ends the setup and the test body is not run.
  void SetUp() override {
    ShopRestGroupCombo::SetUp();
    TShopSearchDto a;
    a.no = 1001;
    a.name = QStringLiteral("역삼분식");
    TShopSearchDto b = a;
    b.no = 1002;
    b.name = QStringLiteral("테헤란치킨");
    ASSERT_TRUE(proc_SaveDbShopSearch({a, b}));
    server_.script("SHOP_STATUS_EDIT_REQUEST",
                   Answer::ok(Body::object(R"({"statusList":[{"shopNo":1001,"orderBlockYn":true,"messageBlockYn":true},)"
                                           R"({"shopNo":1002,"orderBlockYn":true,"messageBlockYn":false}]})")));
  }
  static ApiUtils::JsonArray statusList() {
    return ApiUtils::jParse(QByteArray(R"([{"shopNo":1001,"orderBlockYn":true,"messageBlockYn":true},)"
                                       R"({"shopNo":1002,"orderBlockYn":true,"messageBlockYn":false}])"))
        .toArray();
  }
  // Reads the stored flags back as "no|order|message", sorted by number. A failed select gives an
  // empty list, which differs from the expected rows, so a waiting test goes on waiting.
  static QStringList blocks() {
    QStringList out;
    const auto t = DataUtils::func_DbSelect(
        TDbStatement(QStringLiteral("select no, order_block_yn, message_block_yn from t_shop order by no")));
    if (!t) return out;
    for (t->first(); !t->eof(); t->next())
      out << t->value(0).asString() + "|" + t->value(1).asString() + "|" + t->value(2).asString();
    return out;
  }
  // What blocks() gives once the answer is stored: true becomes Y and false N, so shop 1002 with
  // true and false reads "1002|Y|N".
  const QStringList updated{"1001|Y|Y", "1002|Y|N"};
};

TEST_F(ShopStatusAlert, TheOpenWindowsAlertShowsTheOutcomeAndItsButtonIsHeldTillThen) {
  QWidget window;
  window.show();
  // The alert and the button are children of the window, which deletes them at the end of the
  // test.
  auto* alert = new AlertWindow(&window);
  auto* button = new QPushButton(&window);
  proc_SaveShopStatus(statusList(), alert, button);
  EXPECT_FALSE(button->isEnabled());  // one click, one request
  // The answer arrives through the event loop, so the message and the button's release have to be
  // waited for.
  ASSERT_TRUE(TestWait::func_Until([&] { return !alert->messages().isEmpty(); }));
  EXPECT_TRUE(TestWait::func_Until([&] { return button->isEnabled(); }));
  EXPECT_EQ(alert->messages(), QStringList{func_AlertHtml(QStringLiteral("매장 상태"), QStringLiteral("완료되었습니다"))});
  EXPECT_EQ(alert->displayTime(), 1000);
  EXPECT_EQ(alert->fadeStep(), 2);
  EXPECT_EQ(alert->fadeTime(), 0);
  EXPECT_FALSE(alert->hover());
  EXPECT_EQ(blocks(), updated);
}

TEST_F(ShopStatusAlert, AWindowClosedBeforeTheAnswerStillGetsItsRowsAndShowsNothing) {
  auto window = std::make_unique<QWidget>();
  window->show();
  auto* alert = new AlertWindow(window.get());
  proc_SaveShopStatus(statusList(), alert);
  // This deletes the alert as well while the request is still open, so the code that takes the
  // answer must not use the alert pointer it was given.
  window.reset();  // the answer is handed over on this thread, so only after this
  // With the window gone, the stored rows are the one sign left that the answer was handled.
  ASSERT_TRUE(TestWait::func_Until([&] { return blocks() == updated; }));
  EXPECT_EQ(server_.received("SHOP_STATUS_EDIT_REQUEST").size(), 1u);
}

}  // namespace

// The shop and rider windows against answers that are no save of the record sent: a
// "0000" for another record, a "0000" with an empty record or with a list of
// empty objects, a result code of 0 as a number, no result code. Each one is a
// failure as the manager meets it: the form keeps what was typed, the cached
// row is unchanged, the unnamed-error text shows under the window's title and
// nothing more is sent.
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <chrono>

#include "AlertTestSupport.h"
#include "SaveAnswersSupport.h"
#include "ShopWindowFixture.h"
#include "StaffWindowFixture.h"
#include "support/EventWait.h"
#include "widgets/AlertWindow.h"

namespace {

using AlertTest::last;
using AlertTest::says;
using namespace SaveAnswersTest;

// --- the shop window ---------------------------------------------------------

class ShopSaveAnswers : public ShopWindowTest::ShopWindowFixture {
 protected:
  QStringList cached(qint32 no) {
    return rows(TDbStatement(QStringLiteral("select no, name from t_shop where no = ?"), {no}));
  }
};

TEST_F(ShopSaveAnswers, AnAnswerThatIsNotShop1001KeepsTheFormAndTheCache) {
  for (const TWrongAnswer& c : wrongAnswers(R"({"no":1001})", R"({"no":1003,"name":"다른매장"})")) {
    SCOPED_TRACE(c.what);
    auto w = open(1001);
    ASSERT_TRUE(TestWait::func_Until([&] { return !cached(1001).isEmpty() && w->btn_save->isEnabled(); }));
    const QStringList before = cached(1001);
    const QStringList other = cached(1003);
    type(w->edt_name, QStringLiteral("바뀐매장"));
    server_.script("SHOP_EDIT_REQUEST", c.answer);
    server_.clearReceived();
    clickSave(w->btn_save);
    ASSERT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); })) << last(w->Alert).toStdString();
    EXPECT_TRUE(says(w->errAlert, "매장정보", unnamedError)) << last(w->errAlert).toStdString();
    EXPECT_EQ(w->edt_no->text(), QStringLiteral("1001"));
    EXPECT_EQ(w->edt_name->text(), QStringLiteral("바뀐매장"));
    EXPECT_EQ(cached(1001), before);
    EXPECT_EQ(cached(1003), other);
    // Nothing more went out: the next "입 력" is shop 1001's edit again.
    w->errAlert->clearMessages();
    server_.script("SHOP_EDIT_REQUEST", Answer::fail("0011", "연결된 자료가 있습니다."));
    clickSave(w->btn_save);
    ASSERT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); }));
    EXPECT_EQ(receivedCodes(server_), (std::vector<std::string>{"SHOP_EDIT_REQUEST", "SHOP_EDIT_REQUEST"}));
    EXPECT_EQ(sentBody("SHOP_EDIT_REQUEST", 1).rfind(R"({"no":1001,)", 0), 0u) << sentBody("SHOP_EDIT_REQUEST", 1);
  }
}

// --- the rider window --------------------------------------------------------

class RiderSaveAnswers : public StaffWindowTest::StaffWindowFixture {};

TEST_F(RiderSaveAnswers, AnAnswerThatIsNotRider21KeepsTheFormAndEditsHimNext) {
  for (const TWrongAnswer& c : wrongAnswers(R"({"no":21})", R"({"no":22,"name":"다른기사"})")) {
    SCOPED_TRACE(c.what);
    auto w = open(21);
    ASSERT_TRUE(TestWait::func_Until([&] { return !w->edt_name->text().isEmpty() && w->btn_save->isEnabled(); }));
    type(w->edt_name, QStringLiteral("바뀐기사"));
    server_.script("STAFF_EDIT_REQUEST", c.answer);
    server_.clearReceived();
    clickSave(w->btn_save);
    ASSERT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); })) << last(w->Alert).toStdString();
    EXPECT_TRUE(says(w->errAlert, "직원정보", unnamedError)) << last(w->errAlert).toStdString();
    EXPECT_EQ(w->edt_no->text(), QStringLiteral("21"));
    EXPECT_EQ(w->edt_name->text(), QStringLiteral("바뀐기사"));
    // Nothing more went out: the next "입 력" is rider 21's edit again.
    w->errAlert->clearMessages();
    server_.script("STAFF_EDIT_REQUEST", Answer::fail("0011", "연결된 자료가 있습니다."));
    clickSave(w->btn_save);
    ASSERT_TRUE(TestWait::func_Until([&] { return !w->errAlert->messages().isEmpty(); }));
    EXPECT_EQ(receivedCodes(server_), (std::vector<std::string>{"STAFF_EDIT_REQUEST", "STAFF_EDIT_REQUEST"}));
    EXPECT_NE(sentBody("STAFF_EDIT_REQUEST", 1).find(R"("no":21)"), std::string::npos);
  }
}

}  // namespace

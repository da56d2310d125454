// The virtual deposit account of the shop and rider windows against the demo
// agency: the bodies of the create, edit and removal with the holder's
// fallbacks, the 5 and 8 character thresholds, the removal and its question,
// refusals and a stopped stand-in, one request while one is out, and the
// account as the next load shows it. With TARSEL_DIALOG_SHOT set (a folder)
// both windows' account rows are saved there as pictures.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "support/Clicking.h"
#include "support/EventWait.h"
#include "ui/VbankTestSupport.h"
#include "ui/ShopWindowFixture.h"
#include "ui/shopstaff/ShopCreateFrm.h"
#include "ui/shopstaff/StaffCreateFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnComboBox.h"

using standin::Answer;
using namespace ShopWindowTest;
using VbankTest::account;
using VbankTest::TPanel;

namespace {

class VbankPanelTest : public ShopWindowFixture {
 protected:
  // The number is entered before the window is shown, so that opening loads that rider; 0 opens a
  // new one. The wait lets the load finish before a test reads the controls.
  std::unique_ptr<TStaffCreateF> openRider(qint32 no) {
    auto w = std::make_unique<TStaffCreateF>();
    w->edt_no->setText(QString::number(no));
    w->show();
    EXPECT_TRUE(TestWait::func_Idle());
    return w;
  }
  // Keeps the codes that begin with "VBANK_" from packet index `from` on, so other packets sent
  // around a press do not disturb the comparison.
  std::vector<std::string> vbankCodesSince(std::size_t from) const {
    std::vector<std::string> out;
    const auto all = server_.receivedAll();
    for (std::size_t i = from; i < all.size(); ++i)
      if (all[i].serviceCode.rfind("VBANK_", 0) == 0) out.push_back(all[i].serviceCode);
    return out;
  }
  // The packet count now is also the index of the next packet, which makes it the starting point
  // for vbankCodesSince.
  std::size_t traffic() const { return server_.receivedAll().size(); }
};

}  // namespace

TEST_F(VbankPanelTest, TheRequestsCarryTheOwnerTheHolderByItsFallbacksAndTheStoredAccount) {
  enum class TWindow { Shop, Rider };
  struct TCase {
    const char* what;
    TWindow window;
    qint32 no;
    // Runs after the window has loaded and before the press, so it changes loaded values rather
    // than being overwritten by them.
    std::function<void(QWidget&, const TPanel&)> prepare;
    const char* code;
    const char* body;
  };
  auto setText = [](QWidget& w, const char* name, const char* text) {
    w.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(QString::fromUtf8(text));
  };
  const TCase cases[] = {
      {"a shop without account creates with the representative as holder", TWindow::Shop, 1002,
       [](QWidget&, const TPanel&) {}, "VBANK_CREATE_REQUEST",
       R"({"shopNo":1002,"vbankCode":"004","vbankAccountOwner":"윤사장","minAmount":0})"},
      {"the typed holder, trimmed, and the chosen bank", TWindow::Shop, 1003,
       [](QWidget&, const TPanel& p) {
         p.holder->setText(QStringLiteral(" 윤예금 "));
         // Looks the row up by its code in column 0; the other creates leave the choice alone and
         // send "004".
         p.bank->setItemIndex(p.bank->findColumnText(0, QStringLiteral("020")));
       },
       "VBANK_CREATE_REQUEST", R"({"shopNo":1003,"vbankCode":"020","vbankAccountOwner":"윤예금","minAmount":0})"},
      {"no representative: the display name", TWindow::Shop, 1004,
       [&](QWidget& w, const TPanel&) { setText(w, "edt_bossName", "  "); }, "VBANK_CREATE_REQUEST",
       R"({"shopNo":1004,"vbankCode":"004","vbankAccountOwner":"역삼커피","minAmount":0})"},
      {"nothing at all: an empty holder", TWindow::Shop, 2001,
       [&](QWidget& w, const TPanel&) {
         // With both the representative and the display name blank, no fallback is left and the
         // owner goes out as an empty string.
         setText(w, "edt_bossName", "");
         setText(w, "edt_name", " ");
       },
       "VBANK_CREATE_REQUEST", R"({"shopNo":2001,"vbankCode":"004","vbankAccountOwner":"","minAmount":0})"},
      {"a rider creates with the staff number as owner", TWindow::Rider, 21, [](QWidget&, const TPanel&) {},
       "VBANK_CREATE_REQUEST", R"({"staffNo":21,"vbankCode":"004","vbankAccountOwner":"김배달","minAmount":0})"},
      {"an edit sends the loaded bank code and the number's digits; the minimum shown is not sent", TWindow::Shop, 1001,
       [](QWidget&, const TPanel& p) {
         p.holder->setText(QStringLiteral("최예금"));
         p.bank->setItemIndex(0);  // the choice does not change the stored code
         p.minimum->setValue(30000);
       },
       "VBANK_EDIT_REQUEST",
       R"({"bankCd":"020","acctNo":"90055551001","shopNo":1001,"vbankAccountOwner":"최예금","minAmount":0})"},
      {"a removal carries no holder and no minimum", TWindow::Shop, 1001,
       [](QWidget&, const TPanel& p) { p.remove->setChecked(true); }, "VBANK_REMOVE_REQUEST",
       R"({"bankCd":"020","acctNo":"90055551001","shopNo":1001})"},
  };
  // The order matters for shop 1001: its edit has to run before its removal, because after a
  // removal the shop loads without an account and a press would create one instead.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QWidget> w;
    if (c.window == TWindow::Shop)
      w = open(c.no);
    else
      w = openRider(c.no);
    const TPanel p(*w);
    c.prepare(*w, p);
    // Counted after the load and the preparation, so what follows comes from the press alone.
    const std::size_t before = traffic();
    ASSERT_TRUE(p.press());
    // Compares the whole list, so a second account request would fail too. Stopping here also
    // guards back() below against an empty result.
    ASSERT_EQ(vbankCodesSince(before), std::vector<std::string>{c.code});
    // Several cases send the same code within this test; the last packet of that code belongs to
    // the current case.
    EXPECT_EQ(server_.received(c.code).back().body().toJson(), c.body);
  }
}

TEST_F(VbankPanelTest, TheResetsByModeAndTheLoadedAccount) {
  // A new shop: "가상계좌생성" shown and ticked, no button.
  auto shop = open(0);
  // This panel stays usable after the second opening below, because the window and its controls
  // are the same objects.
  const TPanel s(*shop);
  EXPECT_TRUE(s.create->isVisible());
  EXPECT_TRUE(s.create->isChecked());
  EXPECT_FALSE(s.remove->isVisible());
  EXPECT_FALSE(s.button->isVisible());
  EXPECT_TRUE(s.number->isReadOnly());
  EXPECT_TRUE(s.minimum->isReadOnly());
  // The rows are read by index next, so a wrong count ends the test here.
  ASSERT_EQ(s.bank->itemCount(), 3) << "the vbankCode rows, no blank";
  EXPECT_EQ(s.bank->columnText(0, 0), "004");
  EXPECT_EQ(s.bank->columnText(0, 1), "국민은행");
  // The same window for shop 1001: its account, "가상계좌삭제" offered.
  shop->edt_no->setText(QStringLiteral("1001"));
  shop->proc_FormOpenedAgain();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(s.bank->columnText(s.bank->itemIndex(), 0), "020");
  EXPECT_EQ(s.bank->toolTip(), "020");
  EXPECT_EQ(s.number->text(), "90055551001");
  EXPECT_EQ(s.holder->text(), "역삼분식");
  EXPECT_EQ(s.minimum->value(), 0);
  EXPECT_FALSE(s.create->isVisible());
  EXPECT_TRUE(s.remove->isVisible());
  EXPECT_FALSE(s.remove->isChecked());
  EXPECT_TRUE(s.button->isVisible());
  shot(*shop, "vbank-shop.png");

  // A new rider: "가상계좌생성" shown unticked, the note, the design minimum.
  auto rider = openRider(0);
  const TPanel r(*rider);
  EXPECT_TRUE(r.create->isVisible());
  EXPECT_FALSE(r.create->isChecked());
  EXPECT_FALSE(r.remove->isVisible());
  EXPECT_FALSE(r.button->isVisible());
  // A new rider starts with 10,000, while the existing rider without account further down shows 0.
  EXPECT_EQ(r.minimum->value(), 10000);
  EXPECT_EQ(r.minimum->text(), "10,000원");
  auto* note = rider->findChild<QLabel*>(QStringLiteral("lbl_vbankNote"));
  ASSERT_NE(note, nullptr);
  EXPECT_EQ(note->text(), "입금이 필요한 직원만 가상계좌를 생성하면 됩니다.");
  // A rider without account in edit mode: empty, "가상계좌생성", the button.
  rider = openRider(21);
  // Assigning the new window destroyed the old one, so `r` and `note` may no longer be used and
  // the controls are looked up afresh.
  const TPanel e(*rider);
  EXPECT_TRUE(e.number->text().isEmpty());
  EXPECT_EQ(e.minimum->value(), 0);
  EXPECT_TRUE(e.create->isVisible());
  EXPECT_FALSE(e.remove->isVisible());
  EXPECT_TRUE(e.button->isVisible());
}

// Two thresholds act on the length of the number. The press creates up to 4 characters and edits
// from 5; the boxes change over at 8. With 5 to 7 characters the create box is therefore still
// shown although the press sends an edit.
TEST_F(VbankPanelTest, FiveCharactersEditAndEightOfferTheRemoval) {
  struct TCase {
    const char* number;
    bool removeTicked;
    bool createShown;
    bool removeShown;
    const char* sent;  // nullptr: the question
  };
  const TCase cases[] = {
      {"", false, true, false, "VBANK_CREATE_REQUEST"},
      {"1234", false, true, false, "VBANK_CREATE_REQUEST"},
      {"12345", false, true, false, "VBANK_EDIT_REQUEST"},
      {"1234567", false, true, false, "VBANK_EDIT_REQUEST"},
      {"12345678", false, false, true, "VBANK_EDIT_REQUEST"},
      {"12345678", true, false, true, nullptr},
  };
  // One window serves all the cases; each feeds its own account in, which replaces whatever the
  // previous press left in the controls.
  auto w = open(1002);
  const TPanel p(*w);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.number);
    w->proc_SetUIVbankInfo(QStringLiteral("SHOP_INFO_RESPONSE"), account(c.number));
    EXPECT_EQ(p.create->isVisible(), c.createShown);
    EXPECT_EQ(p.remove->isVisible(), c.removeShown);
    // The tooltip carries the stored bank code, and it is the same for every length, so even an
    // empty number does not keep the bank from being shown.
    EXPECT_EQ(p.bank->toolTip(), "088");
    EXPECT_EQ(p.bank->columnText(p.bank->itemIndex(), 0), "088");
    EXPECT_EQ(p.minimum->value(), 5000);
    // Set after the account is fed in, since showing an account may itself reset the tick.
    p.remove->setChecked(c.removeTicked);
    dialogs_.clear();
    // Cancel is queued for every case although just the ticked one asks; the others must show no
    // dialog at all.
    dialogs_.answers = {ScriptedMessageDialog::kCancel};
    const std::size_t before = traffic();
    ASSERT_TRUE(p.press());
    if (c.sent) {
      EXPECT_EQ(vbankCodesSince(before), std::vector<std::string>{c.sent});
      EXPECT_TRUE(dialogs_.shown.isEmpty());
    } else {
      EXPECT_EQ(traffic(), before) << "Cancel sends nothing";
      ASSERT_EQ(dialogs_.shown.size(), 1);
      EXPECT_EQ(dialogs_.shown[0].title, "가상계좌");
      EXPECT_EQ(dialogs_.shown[0].kind, 4);
      EXPECT_EQ(dialogs_.shown[0].instruction, "가상계좌를 삭제하시겠습니까?");
    }
  }
  // An unknown bank code keeps the selection and is still the stored code.
  p.bank->setItemIndex(2);
  w->proc_SetUIVbankInfo(QStringLiteral("SHOP_INFO_RESPONSE"), account("1234567890", "999"));
  EXPECT_EQ(p.bank->itemIndex(), 2);
  EXPECT_EQ(p.bank->toolTip(), "999");
}

TEST_F(VbankPanelTest, ARemovalEmptiesTheRowAndTheNextLoadShowsNoAccount) {
  auto w = open(1001);
  const TPanel p(*w);
  p.remove->setChecked(true);
  // OK lets the removal through, where Cancel in the test above sent nothing.
  dialogs_.answers = {ScriptedMessageDialog::kOk};
  ASSERT_TRUE(p.press());
  ASSERT_EQ(server_.received("VBANK_REMOVE_REQUEST").size(), 1u);
  // After the removal the controls are back to the state without an account: first bank, empty
  // number and holder, minimum 0, and the create box in place of the remove box.
  EXPECT_EQ(p.bank->itemIndex(), 0);
  EXPECT_TRUE(p.number->text().isEmpty());
  EXPECT_TRUE(p.holder->text().isEmpty());
  EXPECT_EQ(p.minimum->value(), 0);
  EXPECT_FALSE(p.remove->isVisible());
  EXPECT_TRUE(p.create->isVisible());
  EXPECT_TRUE(lastShown(w->errAlert).isEmpty());
  w.reset();
  // Loaded again: no account; the button creates a new one.
  w = open(1001);
  const TPanel again(*w);
  EXPECT_TRUE(again.number->text().isEmpty());
  ASSERT_TRUE(again.press());
  EXPECT_EQ(server_.received("VBANK_CREATE_REQUEST").back().body()["shopNo"].asInt(), 1001);
  // Eight characters is the length from which the removal is offered, so the new number counts as
  // a full account.
  EXPECT_GE(again.number->text().size(), 8);
}

TEST_F(VbankPanelTest, ACreatedAccountIsShownAndKeptForTheRidersNextLoad) {
  auto w = openRider(22);
  const TPanel p(*w);
  ASSERT_TRUE(p.press());
  // A copy of the text, which outlives the window and can be compared with the next load.
  const QString number = p.number->text();
  EXPECT_GE(number.size(), 8);
  EXPECT_EQ(p.holder->text(), "이라이더");
  EXPECT_FALSE(p.create->isVisible());
  EXPECT_TRUE(p.remove->isVisible());
  EXPECT_TRUE(lastShown(w->errAlert).isEmpty());
  shot(*w, "vbank-rider.png");
  w.reset();
  w = openRider(22);
  const TPanel again(*w);
  EXPECT_EQ(again.number->text(), number);
  EXPECT_EQ(again.bank->toolTip(), "004");
  // An edit of the holder is kept too.
  again.holder->setText(QStringLiteral("이예금"));
  ASSERT_TRUE(again.press());
  EXPECT_EQ(again.holder->text(), "이예금");
  // The edit must name the account created earlier, not a new one.
  EXPECT_EQ(server_.received("VBANK_EDIT_REQUEST").back().body()["acctNo"].asString(), number.toStdString());
}

TEST_F(VbankPanelTest, RefusalsAndAStoppedStandInShowTheAlertAndKeepThePanel) {
  struct TCase {
    const char* what;
    bool rider;
    std::function<void(standin::StandIn&)> fault;
    QString text;  // empty: any text
  };
  const TCase cases[] = {
      {"a refused rider create", true,
       [](standin::StandIn& s) { s.script("VBANK_CREATE_REQUEST", Answer::fail("0013", "중복된 자료가 있습니다.")); },
       QStringLiteral("중복된 자료가 있습니다.")},
      {"a refused shop edit", false,
       [](standin::StandIn& s) { s.script("VBANK_EDIT_REQUEST", Answer::fail("0012", "자료가 없습니다.")); },
       QStringLiteral("자료가 없습니다.")},
      {"a stopped stand-in", true, [](standin::StandIn& s) { s.stop(); }, QString()},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QWidget> w;
    AlertWindow* errAlert = nullptr;
    if (c.rider) {
      auto rider = openRider(21);
      // Taken from the concrete window before the move, since the QWidget pointer that holds it
      // afterwards does not know this member.
      errAlert = rider->errAlert;
      w = std::move(rider);
    } else {
      auto shop = open(1001);
      errAlert = shop->errAlert;
      w = std::move(shop);
    }
    const TPanel p(*w);
    const QString number = p.number->text();
    // The fault is set once the window has loaded, so it strikes the press and not the load.
    c.fault(server_);
    ASSERT_TRUE(p.press());
    const QString shown = lastShown(errAlert);
    // The text of a connection failure is left open and just the title is checked; a refusal has
    // to match the complete alert.
    if (c.text.isEmpty()) {
      EXPECT_TRUE(shown.contains(QStringLiteral("가상계좌"))) << shown.toStdString();
    } else {
      EXPECT_EQ(shown, func_AlertHtml(QStringLiteral("가상계좌"), c.text));
    }
    EXPECT_EQ(p.number->text(), number);
    EXPECT_TRUE(p.button->isEnabled());
  }
}

TEST_F(VbankPanelTest, PressesWhileARequestIsOutSendOne) {
  auto w = open(1002);
  const TPanel p(*w);
  // The answer is held under the name "create" until released, which keeps the request out for as
  // long as the test needs.
  server_.script("VBANK_CREATE_REQUEST",
                 Answer::fail("0013", "중복된 자료가 있습니다.").held("create"));
  // A plain click, because press would wait for the button, and that stays disabled until the
  // release.
  proc_Click(p.button);
  EXPECT_FALSE(p.button->isEnabled());
  // Calls the handler directly, past the disabled button, so the handler itself has to turn away a
  // second request. The click after it does nothing, as Qt ignores click() on a disabled button.
  w->btn_vbankEditClick();
  p.button->click();
  server_.release("create");
  // The button comes back when the answer has been handled; counting earlier could miss a second
  // request.
  ASSERT_TRUE(TestWait::func_Until([&] { return p.button->isEnabled(); }));
  EXPECT_EQ(server_.received("VBANK_CREATE_REQUEST").size(), 1u);
}

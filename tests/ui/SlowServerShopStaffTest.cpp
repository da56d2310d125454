// The shop, rider and product windows on a slow server: every request these
// windows send, one row each, answered 3 s late by the stand-in. While it is
// out the main thread keeps ticking, the window holds what would send it
// again, and the answer then arrives; a window closed while it is out is
// left alone by the late answer. The rows are sent by the manager's clicks
// and keys; a load sent by showing or opening a window again is sent so.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <ostream>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/Typing.h"
#include "services/PartnerService.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "support/SlowServerTable.h"
#include "ui/ProductTestSupport.h"
#include "ui/ShopWindowFixture.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/shopstaff/JuminResetFrm.h"
#include "ui/shopstaff/PartnerShopSearchFrm.h"
#include "ui/shopstaff/ProductFrm.h"
#include "ui/shopstaff/ProductListFrm.h"
#include "ui/shopstaff/ProductOrderFrm.h"
#include "ui/shopstaff/ShopCreateFrm.h"
#include "ui/shopstaff/ShopListFrm.h"
#include "ui/shopstaff/ShopMiniFrm.h"
#include "ui/shopstaff/StaffCreateFrm.h"
#include "ui/shopstaff/StaffListFrm.h"
#include "ui/shopstaff/StaffMiniFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormTag.h"
#include "tools/standin/OutsideWeb.h"
#include "widgets/SearchEdit.h"

namespace SlowServer {

// A failing row is reported by its name.
template <class Fixture>
void PrintTo(const TRowMaker<Fixture>& row, std::ostream* os) {
  *os << row.name;
}

}  // namespace SlowServer

namespace {

using SlowServer::TRow;

using SlowServer::TRowMaker;

// The rows are the suites' parameters, each made for a fresh fixture (the
// stand-in and the windows start over for each run).
template <class Fixture>
std::string rowName(const ::testing::TestParamInfo<TRowMaker<Fixture>>& info) {
  // GoogleTest takes these names only if they consist of letters, digits and underscores and are
  // unique within one instantiation. Hence the suffix in SHOP_EDIT_REQUEST_removal, which sends
  // the same code as SHOP_EDIT_REQUEST. VBANK_CREATE_REQUEST may stand in both the shop and the
  // rider rows, since these are instantiated separately.
  return info.param.name;
}

// Looks the button up by object name anywhere below the window, so the rows can name buttons
// without reaching into the form. The name must be that of an existing QPushButton, as the callers
// use the result at once; the expectation prints the name when none is found.
QPushButton* button(QWidget* w, const char* name) {
  auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
  EXPECT_TRUE(b) << name;
  return b;
}
// A mouse event, not a call to the button's slot: a disabled button ignores it, just as it ignores
// the manager. The rows rely on that when they click again while a request is out.
void click(QWidget* w, const char* name) { QTest::mouseClick(button(w, name), Qt::LeftButton); }
bool enabled(QWidget* w, const char* name) { return button(w, name)->isEnabled(); }
// The search edit's own button.
void clickSearch(SearchEdit* edit) {
  // The button is found by its type, as the search edit's QToolButton child. ASSERT is possible
  // here because the function returns void; on a failure it leaves this helper, not the whole
  // test.
  auto* b = edit->findChild<QToolButton*>();
  ASSERT_TRUE(b);
  QTest::mouseClick(b, Qt::LeftButton);
}
// A combo moved one item down from the keyboard, as a manager picks.
void keyDown(QWidget* combo) {
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_Down);
}
// Typed into an edit.
void type(QWidget* edit, const QString& text) { proc_TypeText(edit, text); }
// A box clicked on its indicator (its label may be narrower than the box).
void clickBox(QCheckBox* box) {
  // Without a position, mouseClick aims at the middle of the widget, which for a wide box with a
  // short label is empty space that toggles nothing. The style is asked for the indicator's
  // rectangle instead, so the click lands on it in whatever style the test runs with.
  QStyleOptionButton option;
  option.initFrom(box);
  const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
  QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, indicator.center());
}
// A page of a tab widget clicked on its tab.
void clickTab(QTabWidget* tabs, int page) {
  // tabRect is in the tab bar's coordinates, so the click goes to the bar and not to the tab
  // widget. Pages count from 0. The check at the end matters because the saves send a different
  // request on each page, and a missed tab would hold the wrong one.
  QTabBar* bar = tabs->tabBar();
  QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(page).center());
  EXPECT_EQ(tabs->currentIndex(), page);
}
// Searches all the messages the alert holds, not just the newest, and accepts a part of a message.
// The texts are given as UTF-8 literals, hence fromUtf8.
bool alerted(const AlertWindow* alert, const char* text) {
  for (const QString& m : alert->messages())
    if (m.contains(QString::fromUtf8(text))) return true;
  return false;
}

// ---------------------------------------------------------------------------
// The shop and rider windows, the lists, the pickers and the partner search

// The shop window's fixture, the fonts loaded before any row is timed.
class SlowShopFixture : public ShopWindowTest::ShopWindowFixture {
 protected:
  void SetUp() override {
    ShopWindowFixture::SetUp();
  }
};

// The fixture is also the argument of its own row makers, so a row can change the session
// (quarterLogin, enabledPartners) before its window is opened. The static lists further down are
// built when the tests are registered, before there is a fixture; they may therefore only hold
// functions, and windows are created solely inside a row's `open`.
class SlowShopStaff : public SlowShopFixture,
                      public ::testing::WithParamInterface<TRowMaker<SlowShopStaff>> {
 public:
  using TMaker = TRowMaker<SlowShopStaff>;

  template <class W>
  static W* shown(W* w) {
    // With delete-on-close off, the pointer stays valid after the window has closed itself. The
    // removal rows need this: they ask `!w.isVisible()` of a window that its own answer has
    // closed.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    // The requests sent by opening the window are answered before the helper returns, so the row's
    // own request is the next thing to go out.
    EXPECT_TRUE(TestWait::func_Idle());
    return w;
  }
  // The number is written before the window is shown, because the window loads the record named in
  // `edt_no`. 1001 and 1002 are shops the rows open; 0 opens the window for a new shop.
  static TShopCreateF* shop(qint32 no) {
    auto* w = new TShopCreateF;
    w->edt_no->setText(QString::number(no));
    return shown(w);
  }
  // A new rider is an empty number here, not a zero as in the shop window: rider(21) writes "21",
  // rider(0) writes "". The check for a created rider builds on that.
  static TStaffCreateF* rider(qint32 no) {
    auto* w = new TStaffCreateF;
    w->edt_no->setText(no > 0 ? QString::number(no) : QString());
    return shown(w);
  }
  // The cast is unchecked. It holds because a row's window comes from the same row's `open`, so
  // these two may only be used in rows that open the matching window.
  static TShopCreateF* asShop(QWidget* w) { return static_cast<TShopCreateF*>(w); }
  static TStaffCreateF* asRider(QWidget* w) { return static_cast<TStaffCreateF*>(w); }
  // What an opener does for another record: the number written, the window brought up again.
  template <class Form>
  static void openAgain(const char* no) {
    // Goes through the window factory, as an opener does, and passes the number as a preset for
    // `edt_no`. The factory finds the window by its class, which is why the rows that call this
    // ignore the widget they are given.
    WindowFactory::func_ShowForm<Form>(nullptr, std::nullopt, {{QStringLiteral("edt_no"), QString::fromLatin1(no)}});
  }

  // The shop window loading shop 1001, each request of the load on its own row.
  static TRow shopLoad(const char* code) {
    // Opens shop 1002 first and then asks for 1001, so the load under test changes something
    // visible: "shop1001" in the id cannot be left over from the first load. The save button is
    // checked as well, since it comes back only when the whole load is over, whichever of its
    // requests was the late one.
    return {"TShopCreateF", code, [] { return shop(1002); }, [](QWidget*) { openAgain<TShopCreateF>("1001"); },
            [](QWidget* w) { return asShop(w)->edt_id->text() == u"shop1001" && enabled(w, "btn_save"); }};
  }
  // A new shop's company chosen again with the search button, each request of the choice on its own row.
  static TRow shopCompany(const char* code) {
    // One click on the company search sends every request of the choice, so all the codes share
    // this check: the company's setting must show "Y" and the save button must be usable again, no
    // matter which answer was held.
    return {"TShopCreateF", code, [] { return shop(0); }, [](QWidget* w) { clickSearch(asShop(w)->se_companies); },
            [](QWidget* w) { return asShop(w)->edt_companyShopSettingYn->text() == u"Y" && enabled(w, "btn_save"); }};
  }
  // A button of the record window `no` (the shop or the rider window),
  // answered once it is given back.
  template <class W>
  static TRow recordButton(const char* code, qint32 no, const char* name, std::function<void(W&)> prepare,
                           std::function<bool(W&)> answered) {
    // The row outlives this call, so its functions capture by value; `name` is a plain pointer and
    // must be a string literal. `prepare` runs on the loaded window, before the click. With no
    // `answered` given, the row counts as answered when the clicked button is enabled again, so a
    // custom check is needed wherever the button is not the right sign.
    return {std::is_same_v<W, TShopCreateF> ? "TShopCreateF" : "TStaffCreateF", code,
            [no, prepare] {
              W* w = nullptr;
              // The branch is chosen at compile time because the two helpers return different
              // window types; with an ordinary `if`, the assignment in the other branch would not
              // compile.
              if constexpr (std::is_same_v<W, TShopCreateF>)
                w = shop(no);
              else
                w = rider(no);
              if (prepare) prepare(*w);
              return w;
            },
            [name](QWidget* w) { click(w, name); },
            [name, answered](QWidget* w) { return answered ? answered(*static_cast<W*>(w)) : enabled(w, name); }};
  }
  // Both functions may be left out. shopButton("SHOP_AMOUNTS_EDIT_REQUEST", 1001, "btn_amountFee")
  // opens shop 1001, clicks the button, and is answered once "btn_amountFee" is enabled again.
  static TRow shopButton(const char* code, qint32 no, const char* name, std::function<void(TShopCreateF&)> prepare = {},
                         std::function<bool(TShopCreateF&)> answered = {}) {
    return recordButton<TShopCreateF>(code, no, name, std::move(prepare), std::move(answered));
  }
  static TRow riderButton(const char* code, qint32 no, const char* name,
                          std::function<void(TStaffCreateF&)> prepare = {},
                          std::function<bool(TStaffCreateF&)> answered = {}) {
    return recordButton<TStaffCreateF>(code, no, name, std::move(prepare), std::move(answered));
  }
  // A new rider typed in, his id checked with "중복확인".
  static void newRider(TStaffCreateF& w) {
    // The id is checked first and the tag on `edt_id` waited for; 1 marks an id found free. The
    // duplicate check is then no longer out when the row goes on to save, and the create request
    // is sent on its own. The other fields follow, with the delivery box ticked by a click and
    // verified.
    type(w.edt_id, QStringLiteral("slowrider"));
    click(&w, "btn_duplicatedId");
    EXPECT_TRUE(TestWait::func_Until([&] { return func_FormTag(w.edt_id) == 1; }));
    type(w.edt_name, QStringLiteral("느린기사"));
    type(w.edt_telNo, QStringLiteral("010-2222-3333"));
    clickBox(w.cb_deliver);
    EXPECT_TRUE(w.cb_deliver->isChecked());
  }

  static std::vector<TMaker> shopLoads() {
    // A load of the shop window sends four requests, and choosing a company sends seven, so this
    // gives 11 rows, each holding one code while the others are answered at once. `code` is
    // captured by value because the makers run long after the loops have ended.
    std::vector<TMaker> rows;
    for (const char* code : {"SHOP_INFO_REQUEST", "SHOP_AMOUNTS_INFO_REQUEST", "SHOP_REGIONS_INFO_REQUEST",
                             "SHOP_PARTNERS_INFO_REQUEST"})
      rows.push_back({code, [code](SlowShopStaff&) { return shopLoad(code); }});
    for (const char* code : {"COMPANY_SHOP_SETTING_INFO_REQUEST", "SHOP_GROUPS_INFO_REQUEST", "ORDER_GROUPS_INFO_REQUEST",
                             "COMPANY_DISTANCES_INFO_REQUEST", "COMPANY_MANAGE_ACCS_INFO_REQUEST",
                             "COMPANY_MANAGE_CALLS_INFO_REQUEST", "COMPANY_AMOUNTS_INFO_REQUEST"})
      rows.push_back({code, [code](SlowShopStaff&) { return shopCompany(code); }});
    return rows;
  }

  static std::vector<TMaker> shopSaves() {
    // One button serves all three virtual account requests, and the shop's state decides which is
    // sent: shop 1002 creates an account, shop 1001 edits the one it has, and 1001 with the
    // removal box ticked removes it. The sign is the same each time, the button being given back.
    const auto vbank = [](TShopCreateF& w) {
      return w.findChild<QPushButton*>(QStringLiteral("btn_vbankEdit"))->isEnabled();
    };
    return {
        {"SHOP_CREATE_REQUEST",
         [](SlowShopStaff&) {
           // The window opens with "0" as its number, so the first condition is false until the
           // answer brings the new shop's number. The save button is checked too, since the number
           // alone does not show that the window has been released.
           return shopButton("SHOP_CREATE_REQUEST", 0, "btn_save", &fillNewShop, [](TShopCreateF& w) {
             return w.edt_no->text() != u"0" && w.btn_save->isEnabled();
           });
         }},
        {"SHOP_EDIT_REQUEST",
         [](SlowShopStaff&) {
           return shopButton("SHOP_EDIT_REQUEST", 1002, "btn_save", {},
                             [](TShopCreateF& w) { return alerted(w.Alert, "완료되었습니다."); });
         }},
        {"SHOP_EDIT_REQUEST_removal",
         [](SlowShopStaff&) {
           // Removing a shop is sent as an edit, hence the same code as the row above. It succeeds
           // by closing the window, so there is no message to look for; the row only asks whether
           // the window is still visible.
           return shopButton("SHOP_EDIT_REQUEST", 1002, "btn_remove", {},
                             [](TShopCreateF& w) { return !w.isVisible(); });
         }},
        {"SHOP_SETTING_EDIT_REQUEST",
         [](SlowShopStaff&) {
           // The save button sends what the open page holds. After the click on tab 1 it sends the
           // settings, while the plain edit row saves from the page the window opens on.
           return shopButton("SHOP_SETTING_EDIT_REQUEST", 1002, "btn_save",
                             [](TShopCreateF& w) { clickTab(w.pgr_shop, 1); },
                             [](TShopCreateF& w) { return alerted(w.Alert, "완료되었습니다."); });
         }},
        {"SHOP_PARTNERS_EDIT_REQUEST",
         [](SlowShopStaff&) { return shopButton("SHOP_PARTNERS_EDIT_REQUEST", 1001, "btn_partnerShop"); }},
        {"SHOP_AMOUNTS_EDIT_REQUEST",
         [](SlowShopStaff&) { return shopButton("SHOP_AMOUNTS_EDIT_REQUEST", 1001, "btn_amountFee"); }},
        {"SHOP_STATUS_EDIT_REQUEST",
         [](SlowShopStaff&) { return shopButton("SHOP_STATUS_EDIT_REQUEST", 1001, "btn_shopStatusEdit"); }},
        {"SHOP_ID_DUPLICATED_REQUEST",
         [](SlowShopStaff&) {
           // An id has to be typed before it can be checked. The answer is read from the tag on
           // the edit, 1 for an id that may be used, and not from the button, which says nothing
           // about the result.
           return shopButton(
               "SHOP_ID_DUPLICATED_REQUEST", 0, "btn_duplicatedId",
               [](TShopCreateF& w) { type(w.edt_id, QStringLiteral("slowshop")); },
               [](TShopCreateF& w) { return func_FormTag(w.edt_id) == 1; });
         }},
        {"VBANK_CREATE_REQUEST",
         [vbank](SlowShopStaff&) { return shopButton("VBANK_CREATE_REQUEST", 1002, "btn_vbankEdit", {}, vbank); }},
        {"VBANK_EDIT_REQUEST",
         [vbank](SlowShopStaff&) { return shopButton("VBANK_EDIT_REQUEST", 1001, "btn_vbankEdit", {}, vbank); }},
        {"VBANK_REMOVE_REQUEST",
         [vbank](SlowShopStaff&) {
           return shopButton(
               "VBANK_REMOVE_REQUEST", 1001, "btn_vbankEdit",
               [](TShopCreateF& w) {
                 auto* remove = w.findChild<QCheckBox*>(QStringLiteral("cb_vbankRemove"));
                 clickBox(remove);
                 EXPECT_TRUE(remove->isChecked());
               },
               vbank);
         }},
    };
  }

  static std::vector<TMaker> riderWindow() {
    std::vector<TMaker> rows = {
        {"STAFF_INFO_REQUEST",
         [](SlowShopStaff&) {
           // Opened on rider 22 and then asked for 21, as the shop rows do with 1002 and 1001, so
           // that "rider21" can only come from the late answer.
           return TRow{"TStaffCreateF", "STAFF_INFO_REQUEST", [] { return rider(22); },
                       [](QWidget*) { openAgain<TStaffCreateF>("21"); },
                       [](QWidget* w) { return asRider(w)->edt_id->text() == u"rider21" && enabled(w, "btn_save"); }};
         }},
        {"STAFF_CREATE_REQUEST",
         [](SlowShopStaff&) {
           // An empty number converts to 0, so the check is false for a new rider until the
           // server's number has been filled in. The shop row compares with "0" instead, because
           // its window starts from that text.
           return riderButton("STAFF_CREATE_REQUEST", 0, "btn_save", &newRider, [](TStaffCreateF& w) {
             return w.edt_no->text().toInt() > 0 && w.btn_save->isEnabled();
           });
         }},
        {"STAFF_EDIT_REQUEST",
         [](SlowShopStaff&) {
           return riderButton("STAFF_EDIT_REQUEST", 21, "btn_save", {},
                              [](TStaffCreateF& w) { return alerted(w.Alert, "수정되었습니다."); });
         }},
        {"STAFF_EDIT_REQUEST_removal",
         [](SlowShopStaff&) {
           return riderButton("STAFF_EDIT_REQUEST", 21, "btn_remove", {},
                              [](TStaffCreateF& w) { return !w.isVisible(); });
         }},
        {"STAFF_SETTING_EDIT_REQUEST",
         [](SlowShopStaff&) {
           // As in the shop window, the page decides what save sends: tab 1 gives the settings
           // request. The message differs from that of a plain edit, so the check also shows that
           // the settings were the thing saved.
           return riderButton("STAFF_SETTING_EDIT_REQUEST", 21, "btn_save",
                              [](TStaffCreateF& w) { clickTab(w.pgr_staff, 1); },
                              [](TStaffCreateF& w) { return alerted(w.Alert, "설정완료되었습니다."); });
         }},
        {"STAFF_ID_DUPLICATED_REQUEST",
         [](SlowShopStaff&) {
           return riderButton(
               "STAFF_ID_DUPLICATED_REQUEST", 0, "btn_duplicatedId",
               [](TStaffCreateF& w) { type(w.edt_id, QStringLiteral("slowrider")); },
               [](TStaffCreateF& w) { return func_FormTag(w.edt_id) == 1; });
         }},
        {"VBANK_CREATE_REQUEST", [](SlowShopStaff&) { return riderButton("VBANK_CREATE_REQUEST", 21, "btn_vbankEdit"); }},
    };
    // A new rider's company chosen again with the search button: its groups.
    for (const char* code : {"STAFF_GROUPS_INFO_REQUEST", "ORDER_GROUPS_INFO_REQUEST"})
      rows.push_back({code, [code](SlowShopStaff&) {
                        // A single click on the company search sends both group requests, and each
                        // pass of the loop makes the row that holds one of them. The click repeats
                        // the choice of a company the new rider's window already has.
                        return TRow{"TStaffCreateF", code, [] { return rider(0); },
                                    [](QWidget* w) { clickSearch(asRider(w)->se_companies); },
                                    [](QWidget* w) { return enabled(w, "btn_save"); }};
                      }});
    return rows;
  }

  // A list whose filter, moved one item down, reloads it (and its groups).
  template <class List>
  static TRow listFilter(const char* window, const char* code, ColumnComboBox* List::*filter) {
    // The filter is passed as a member pointer, which also tells the template the list's class.
    // The same combo sends the reload and gives the sign: it is held while the list or its groups
    // are out and enabled again afterwards.
    return {window, code, [] { return shown(new List); },
            [filter](QWidget* w) { keyDown(static_cast<List*>(w)->*filter); },
            [filter](QWidget* w) { return (static_cast<List*>(w)->*filter)->isEnabled(); }};
  }
  // A picker's "조 회".
  template <class Picker>
  static TRow pickerSearch(const char* window, const char* code, const char* search) {
    // The picker is tagged before it is shown, as an opener does. Its search button carries a
    // state in its own tag besides being enabled or not, so the row waits for both: the tag back
    // at 0 and the button usable.
    return {window, code,
            [] {
              auto* p = new Picker;
              p->setTag(7004);
              return shown(p);
            },
            [search](QWidget* w) { click(w, search); },
            [search](QWidget* w) { return func_FormTag(button(w, search)) == 0 && enabled(w, search); }};
  }

  static std::vector<TMaker> listsAndPickers() {
    return {
        {"TShopListF_SHOP_SEARCH_REQUEST",
         [](SlowShopStaff&) {
           return listFilter("TShopListF", "SHOP_SEARCH_REQUEST", &TShopListF::ccbb_manageTypeCode);
         }},
        {"TShopListF_SHOP_GROUPS_INFO_REQUEST",
         [](SlowShopStaff&) {
           return listFilter("TShopListF", "SHOP_GROUPS_INFO_REQUEST", &TShopListF::ccbb_manageTypeCode);
         }},
        {"TShopListF_SHOP_STATUS_EDIT_REQUEST",
         [](SlowShopStaff&) {
           return TRow{"TShopListF", "SHOP_STATUS_EDIT_REQUEST", [] { return shown(new TShopListF); },
                       [](QWidget* w) { click(w, "btn_shopStatusEdit"); },
                       [](QWidget* w) { return enabled(w, "btn_shopStatusEdit"); }};
         }},
        {"TStaffListF_STAFF_SEARCH_REQUEST",
         [](SlowShopStaff& f) {
           // The login has to come before the window is opened, since the company filter is filled
           // for the manager who is logged in. The Down key needs an item below the current one to
           // move to, and a quarter's manager has the companies below the blank item.
           f.quarterLogin();
           return listFilter("TStaffListF", "STAFF_SEARCH_REQUEST", &TStaffListF::ccbb_searchCompanyNo);
         }},
        {"TStaffListF_STAFF_GROUPS_INFO_REQUEST",
         [](SlowShopStaff& f) {
           f.quarterLogin();
           return listFilter("TStaffListF", "STAFF_GROUPS_INFO_REQUEST", &TStaffListF::ccbb_searchCompanyNo);
         }},
        {"TShopMiniF_SHOP_SEARCH_REQUEST",
         [](SlowShopStaff&) { return pickerSearch<TShopMiniF>("TShopMiniF", "SHOP_SEARCH_REQUEST", "btn_shopSearch"); }},
        {"TStaffMiniF_STAFF_SEARCH_REQUEST",
         [](SlowShopStaff&) { return pickerSearch<TStaffMiniF>("TStaffMiniF", "STAFF_SEARCH_REQUEST", "btn_search"); }},
        {"TPartnerShopSearchF_PARTNER_SHOP_SEARCH_REQUEST",
         [](SlowShopStaff& f) {
           // The partner is stored before the window is made, so that its combo has "DEMO_POS" to
           // offer when the row looks for it.
           f.enabledPartners();
           return TRow{"TPartnerShopSearchF", "PARTNER_SHOP_SEARCH_REQUEST",
                       [] {
                         auto* s = shown(new TPartnerShopSearchF);
                         const int partner = s->ccbb_searchPartnerCode->findColumnText(0, QStringLiteral("DEMO_POS"));
                         // Presses Down until the partner is reached: from item 0 to item 2 that
                         // is two presses. The limit of nine ends the loop if the combo stops
                         // moving, and the expectation after it then reports that the partner was
                         // not picked.
                         for (int i = 0; i < 9 && s->ccbb_searchPartnerCode->itemIndex() < partner; ++i)
                           keyDown(s->ccbb_searchPartnerCode);
                         EXPECT_EQ(s->ccbb_searchPartnerCode->itemIndex(), partner);
                         type(s->edt_searchName, QStringLiteral("1201001001"));
                         return s;
                       },
                       [](QWidget* w) { click(w, "btn_search"); }, [](QWidget* w) { return enabled(w, "btn_search"); }};
         }},
    };
  }

  // A quarter's manager: the rider list offers the blank item, then the companies.
  void quarterLogin() { ShopWindowTest::logIn("Q", 100); }
  void enabledPartners() {
    TPartnerDto p;
    p.code = QStringLiteral("DEMO_POS");
    p.name = QStringLiteral("데모 포스");
    p.enabledYn = true;
    PartnerService::proc_SaveDbPartnerList({p});
  }
};

TEST_P(SlowShopStaff, TheMainThreadStaysFreeOneClickSendsOneAndTheAnswerArrives) {
  // The row is made here, inside the running test, and not when the list was built. Its maker can
  // therefore log in again or store partners on this very fixture before proc_RunHeld opens the
  // window.
  SlowServer::proc_RunHeld(server_, GetParam().make(*this));
}

TEST_P(SlowShopStaff, AWindowClosedWhileItsRequestIsOutIsLeftAlone) {
  SlowServer::proc_RunClosed(server_, GetParam().make(*this));
}

// Both tests above run for every row of each list. The 11 rows of shopLoads, for example, give 22
// tests.
INSTANTIATE_TEST_SUITE_P(ShopWindowLoads, SlowShopStaff, ::testing::ValuesIn(SlowShopStaff::shopLoads()),
                         rowName<SlowShopStaff>);
INSTANTIATE_TEST_SUITE_P(ShopWindowSaves, SlowShopStaff, ::testing::ValuesIn(SlowShopStaff::shopSaves()),
                         rowName<SlowShopStaff>);
INSTANTIATE_TEST_SUITE_P(RiderWindow, SlowShopStaff, ::testing::ValuesIn(SlowShopStaff::riderWindow()),
                         rowName<SlowShopStaff>);
INSTANTIATE_TEST_SUITE_P(ListsAndPickers, SlowShopStaff, ::testing::ValuesIn(SlowShopStaff::listsAndPickers()),
                         rowName<SlowShopStaff>);

// Plain TEST_F tests need a fixture without a row parameter, so this one stands beside
// SlowShopStaff and borrows its static helpers.
class SlowShopWindow : public SlowShopFixture {};

// What the manager sees while a save is out: the inputs held, the busy bar
// running, "닫 기" usable; all given back with the answer.
TEST_F(SlowShopWindow, WhileASaveIsOutTheInputsAreHeldTheBusyBarRunsAndCloseStaysUsable) {
  // The helper has switched off delete-on-close, so the window belongs to the test, and the
  // unique_ptr frees it even when an ASSERT ends the test early.
  std::unique_ptr<TShopCreateF> w(SlowShopStaff::shop(1002));
  w->resize(1274, 739);
  // The hold must be in place before the click, or the save could be answered before anything is
  // looked at. "save" is the label under which the held answers are counted and later released.
  server_.holdEvery("SHOP_EDIT_REQUEST", "save");
  click(w.get(), "btn_save");
  // The window is inspected only after the request has reached the server. This is an ASSERT
  // because the checks below describe a save that is out, and mean nothing without one.
  ASSERT_TRUE(TestWait::func_Until([&] { return server_.heldCount("save") >= 1; }));
  EXPECT_FALSE(w->btn_save->isEnabled());
  EXPECT_FALSE(w->edt_name->isEnabled());
  EXPECT_FALSE(w->se_companies->isEnabled());
  EXPECT_TRUE(w->btn_close->isEnabled());
  EXPECT_TRUE(w->spb_progress->isVisible());
  // The bar is visible at once, but its timer is waited for: it may start a little later than the
  // bar appears, and a single look could come too early.
  EXPECT_TRUE(TestWait::func_Until([&] { return w->tm_progress->isActive(); }));
  shot(*w, "shop-save-out.png", TestShot::Requests::Out);
  server_.release("save");
  server_.holdEvery("SHOP_EDIT_REQUEST", "");
  // The answer passes through the event loop before the window gives its inputs back, so the
  // checks for the released state come only after this wait.
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(w->btn_save->isEnabled());
  EXPECT_TRUE(w->edt_name->isEnabled());
  EXPECT_FALSE(w->spb_progress->isVisible());
  EXPECT_TRUE(alerted(w->Alert, "완료되었습니다."));
}

// The shop's registration check asks the public status service, an outside
// web service: held there 3 s, as the table holds the server's answers.
class SlowRegistrationCheck : public SlowShopFixture {};

// Runs the same check twice on one server. The first pass leaves the window open and follows the
// late answer to its end; the second closes and deletes it while the question is out, then lets
// the answer come to nobody.
TEST_F(SlowRegistrationCheck, OnASlowStatusServiceTheMainThreadStaysFreeAndOneClickAsksOnce) {
  standin::OutsideWeb web(server_, standin::OutsideWebKeys{"", "", "", "key"});
  // The windows are pointed at the local web service before the first one is opened, so the
  // question goes there. The taxpayer added next is what the later tax query finds.
  pointAtOutsideWeb();
  web.addTaxpayer("1201001001", "부가가치세 일반과세자 입니다.");
  for (const bool closed : {false, true}) {
    SCOPED_TRACE(closed ? "closed while out" : "answered late");
    // A QPointer turns null when the window is deleted, so it never points at freed memory after
    // the closed pass. The window is deleted by hand in both passes, because the helper has
    // switched off delete-on-close.
    QPointer<TShopCreateF> w = SlowShopStaff::shop(1001);
    click(w, "btn_businessEdit");  // the number opened for a check
    // The status service's answer is an error, kept back under the label "status". Once released
    // it gives no verdict on the number, so the window goes on to the tax query, and that is where
    // the confirmation expected below comes from.
    standin::WebAnswer slow = standin::WebAnswer::serverError();
    slow.hold = "status";
    // The route answers one question only, so each pass sets its own. It has to be there before
    // the click that asks.
    server_.routeOnce("POST", standin::OutsideWeb::statusPath, slow);
    // The server keeps counting across both passes, so the test compares with the count before the
    // click. If the first pass leaves one question, the second expects two.
    const std::size_t asked = server_.receivedWeb(standin::OutsideWeb::statusPath).size();
    click(w, "btn_businessStatus");
    ASSERT_TRUE(TestWait::func_Until([&] { return server_.heldCount("status") >= 1; }));
    EXPECT_FALSE(w->btn_businessStatus->isEnabled()) << "held while the check is out";
    // Clicks again while the first question is out. The button is disabled by then, so this click
    // must ask nothing; the count after the release would show a second question.
    SlowServer::proc_ExpectHeldAlone([&] { click(w, "btn_businessStatus"); });
    if (closed) {
      // The window is closed and deleted before the release, so the late answer finds it gone.
      // With the release first, the answer could still reach a living window and the pass would
      // prove nothing.
      w->close();
      delete w.data();
    }
    server_.release("status");
    EXPECT_TRUE(TestWait::func_Idle());
    EXPECT_EQ(server_.receivedWeb(standin::OutsideWeb::statusPath).size(), asked + 1) << "one click, one question";
    // From here on the closed pass has no window, as `w` is null, so the checks on what the answer
    // did belong to the open pass alone.
    if (closed) continue;
    // Its "9999" asked the tax query, which confirms the number.
    EXPECT_TRUE(TestWait::func_Until([&] { return alerted(w->Alert, "정상 확인되었습니다."); }));
    // A confirmed number is settled: the check button goes away and the edit is locked again,
    // undoing what the click on "btn_businessEdit" opened.
    EXPECT_FALSE(w->btn_businessStatus->isVisible());
    EXPECT_TRUE(w->edt_registrationNo->isReadOnly());
    delete w.data();
  }
}

// ---------------------------------------------------------------------------
// The product windows and the resident-number window (the field cipher on)

class SlowProducts : public ProductTest::ProductFixture,
                     public ::testing::WithParamInterface<TRowMaker<SlowProducts>> {
 public:
  void SetUp() override {
    ProductFixture::SetUp();
  }
  using TMaker = TRowMaker<SlowProducts>;

  template <class W>
  static W* shown(W* w) {
    // As in the shop fixture, the pointer must outlive the window's closing: the edit, order,
    // change and cancel rows ask a window that has closed itself whether it is still visible.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->show();
    EXPECT_TRUE(TestWait::func_Idle());
    return w;
  }
  template <class W>
  static W* numbered(W* w, const char* no) {
    // The number is written before the window is shown, since that is when the record is loaded;
    // an empty text opens the window for a new record. The edit is found by object name so that
    // one helper serves all the forms, and `template` is required because the type of `w` depends
    // on W.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->template findChild<QLineEdit*>(QStringLiteral("edt_no"))->setText(QString::fromLatin1(no));
    return w;
  }
  static TRow listSearch(const char* code, int page) {
    // The page decides what the one search button asks for: page 0 searches the orders, page 2 the
    // products. It is set before the window is shown, so the window opens on it.
    return {"TProductListF", code,
            [page] {
              auto* w = new TProductListF;
              w->pgr_product->setCurrentIndex(page);
              return shown(w);
            },
            [](QWidget* w) { click(w, "btn_search"); }, [](QWidget* w) { return enabled(w, "btn_search"); }};
  }
  // A window whose request goes out when it is shown: shown and painted
  // once (its first painting is no request's), hidden, then shown again.
  template <class W>
  static TRow onShow(const char* window, const char* code, const char* no, std::function<bool(W&)> answered) {
    // The first showing sends the request too, and `shown` waits for that answer before the window
    // is hidden. The request the row watches is then the one sent by the second `show()`. `no`
    // picks the record, and "" leaves the number empty, as for a new order.
    return {window, code,
            [no] {
              W* w = shown(numbered(new W, no));
              w->hide();
              return w;
            },
            [](QWidget* w) { w->show(); }, [answered](QWidget* w) { return answered(*static_cast<W*>(w)); }};
  }
  // The order and the cancellation both need these two fields filled before their button is
  // clicked; the row that changes an order does without them.
  static void pay(TProductOrderF& w) {
    type(w.edt_depositPwd, QStringLiteral("demo-0000"));
    type(w.edt_otpVerificationNo, QStringLiteral("123456"));
  }

  // Each maker logs in first, because the login decides what a product window offers. The names
  // carry the window as well as the code, since PRODUCT_SEARCH_REQUEST is sent by two windows and
  // would otherwise appear twice in one instantiation.
  static std::vector<TMaker> products() {
    return {
        {"TProductListF_PRODUCT_ORDER_SEARCH_REQUEST",
         [](SlowProducts& f) {
           f.logIn("A");
           return listSearch("PRODUCT_ORDER_SEARCH_REQUEST", 0);
         }},
        {"TProductListF_PRODUCT_SEARCH_REQUEST",
         [](SlowProducts& f) {
           f.logIn("Q");
           return listSearch("PRODUCT_SEARCH_REQUEST", 2);
         }},
        {"TProductF_PRODUCT_INFO_REQUEST",
         [](SlowProducts& f) {
           f.logIn("Q");
           return onShow<TProductF>("TProductF", "PRODUCT_INFO_REQUEST", "7002",
                                    [](TProductF& w) { return w.edt_name->text() == u"배달 헬멧"; });
         }},
        {"TProductF_PRODUCT_CREATE_REQUEST",
         [](SlowProducts& f) {
           f.logIn("Q");
           return TRow{"TProductF", "PRODUCT_CREATE_REQUEST",
                       [] {
                         // The empty number makes the save a creation; with "7002" in the next row
                         // the same button sends an edit. The signs differ as well: after a
                         // creation the window reports a message, after an edit it closes.
                         auto* w = shown(numbered(new TProductF, ""));
                         type(w->edt_name, QStringLiteral("느린 상품"));
                         return w;
                       },
                       [](QWidget* w) { click(w, "btn_save"); },
                       [](QWidget* w) { return alerted(static_cast<TProductF*>(w)->Alert, "등록되었습니다."); }};
         }},
        {"TProductF_PRODUCT_EDIT_REQUEST",
         [](SlowProducts& f) {
           f.logIn("Q");
           return TRow{"TProductF", "PRODUCT_EDIT_REQUEST", [] { return shown(numbered(new TProductF, "7002")); },
                       [](QWidget* w) { click(w, "btn_save"); }, [](QWidget* w) { return !w->isVisible(); }};
         }},
        {"TProductOrderF_PRODUCT_SEARCH_REQUEST",
         [](SlowProducts& f) {
           f.logIn("B");
           // The product combo is filled by the answer, and a single item is not enough to pass:
           // there has to be a second one, which the order row below reaches with the Down key.
           return onShow<TProductOrderF>("TProductOrderF", "PRODUCT_SEARCH_REQUEST", "",
                                         [](TProductOrderF& w) { return w.ccbb_product->itemCount() > 1; });
         }},
        {"TProductOrderF_PRODUCT_ORDER_INFO_REQUEST",
         [](SlowProducts& f) {
           f.logIn("Q");
           return onShow<TProductOrderF>("TProductOrderF", "PRODUCT_ORDER_INFO_REQUEST", "8002",
                                         [](TProductOrderF& w) { return !w.edt_productName->text().isEmpty(); });
         }},
        {"TProductOrderF_PRODUCT_ORDER_REQUEST",
         [](SlowProducts& f) {
           f.logIn("B");
           return TRow{"TProductOrderF", "PRODUCT_ORDER_REQUEST",
                       [] {
                         auto* w = shown(numbered(new TProductOrderF, ""));
                         keyDown(w->ccbb_product);  // the first product
                         pay(*w);
                         return w;
                       },
                       [](QWidget* w) { click(w, "btn_save"); }, [](QWidget* w) { return !w->isVisible(); }};
         }},
        {"TProductOrderF_PRODUCT_ORDER_CHANGE_REQUEST",
         [](SlowProducts& f) {
           f.logIn("Q");
           return TRow{"TProductOrderF", "PRODUCT_ORDER_CHANGE_REQUEST",
                       [] { return shown(numbered(new TProductOrderF, "8002")); },
                       [](QWidget* w) { click(w, "btn_save"); }, [](QWidget* w) { return !w->isVisible(); }};
         }},
        {"TProductOrderF_PRODUCT_ORDER_CANCEL_REQUEST",
         [](SlowProducts& f) {
           f.logIn("Q");
           return TRow{"TProductOrderF", "PRODUCT_ORDER_CANCEL_REQUEST",
                       [] {
                         // The same order 8002 that the row above changes with the save button.
                         // Cancelling has its own button and needs the payment fields filled in,
                         // which happens after the window has loaded.
                         auto* w = shown(numbered(new TProductOrderF, "8002"));
                         pay(*w);
                         return w;
                       },
                       [](QWidget* w) { click(w, "btn_cancel"); }, [](QWidget* w) { return !w->isVisible(); }};
         }},
        {"TJuminResetF_STAFF_JUMIN_RESET_REQUEST",
         [](SlowProducts& f) {
           f.logIn("A");
           return TRow{"TJuminResetF", "STAFF_JUMIN_RESET_REQUEST",
                       [] {
                         // The window is given rider 21 before it is shown, and the rest is typed
                         // into the loaded form: the name, the number in its two parts of six and
                         // seven digits, and the code. The removal row below needs only the name
                         // and the code.
                         auto* w = numbered(new TJuminResetF, "21");
                         shown(w);
                         type(w->edt_juminName, QStringLiteral("김배달"));
                         type(w->edt_juminNo1, QStringLiteral("900101"));
                         type(w->edt_juminNo2, QStringLiteral("1234567"));
                         type(w->edt_otpVerificationNo, QStringLiteral("654321"));
                         return w;
                       },
                       [](QWidget* w) { click(w, "btn_save"); },
                       [](QWidget* w) { return alerted(static_cast<TJuminResetF*>(w)->Alert, "등록완료되었습니다."); }};
         }},
        {"TJuminResetF_STAFF_JUMIN_RESET_REQUEST_removal",
         [](SlowProducts& f) {
           f.logIn("A");
           return TRow{"TJuminResetF", "STAFF_JUMIN_RESET_REQUEST",
                       [] {
                         // Removal goes out under the same request code as the registration above,
                         // so the message is what tells the two apart. The name is set directly,
                         // before the window is shown, and not typed.
                         auto* w = numbered(new TJuminResetF, "21");
                         w->edt_juminName->setText(QStringLiteral("김배달"));  // as the rider window opens it
                         shown(w);
                         type(w->edt_otpVerificationNo, QStringLiteral("654321"));
                         return w;
                       },
                       [](QWidget* w) { click(w, "btn_remove"); },
                       [](QWidget* w) { return alerted(static_cast<TJuminResetF*>(w)->Alert, "초기화 완료되었습니다."); }};
         }},
    };
  }

  // A member rather than a local, so it is in place before SetUp runs and stays until the fixture
  // is gone, covering every window a row opens and closes.
  ScopedMessageDialog dialogs_;
};

TEST_P(SlowProducts, TheMainThreadStaysFreeOneClickSendsOneAndTheAnswerArrives) {
  SlowServer::proc_RunHeld(server_, GetParam().make(*this));
}

TEST_P(SlowProducts, AWindowClosedWhileItsRequestIsOutIsLeftAlone) {
  SlowServer::proc_RunClosed(server_, GetParam().make(*this));
}

// The list has 12 rows, and with the two tests above that makes 24.
INSTANTIATE_TEST_SUITE_P(ProductAndResidentNumberWindows, SlowProducts, ::testing::ValuesIn(SlowProducts::products()),
                         rowName<SlowProducts>);

}  // namespace

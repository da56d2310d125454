// The shop window's POS partner links and the partner-shop search against
// the demo agency: the links loaded with the shop, the list saved without
// ticked or incomplete rows, refusals that keep the grid, the close
// question; the search window's partners, its search (a refusal, an empty
// answer, an older answer dropped), a result taken over and the links added
// to the shop's grid or refused. With TARSEL_DIALOG_SHOT set (a folder) the
// search window is saved there as a picture.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThreadPool>
#include <tuple>

#include "ui/common/ports/Windows.h"
#include "core/RequestPool.h"
#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "services/PartnerService.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "ui/ShopWindowFixture.h"
#include "ui/shopstaff/PartnerShopSearchFrm.h"
#include "ui/shopstaff/ShopCreateFrm.h"
#include "ui/shopstaff/ShopStaffWindows.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"
#include "GridTestSupport.h"

using standin::Answer;
using standin::Body;
using namespace std::chrono_literals;
using namespace ShopWindowTest;

namespace {

// The qualified call is needed: inside this namespace the plain name finds this overload and hides
// the fixture's. The literals hold Korean text, so they are read as UTF-8.
bool saysShown(const AlertWindow* alert, const char* title, const char* text) {
  return ShopWindowTest::saysShown(alert, QString::fromUtf8(title), QString::fromUtf8(text));
}

// The data rows of the shop's link grid: "box|no|code|name|shop code".
QStringList links(const ColumnGrid& g) {
  // Starting at fixedRows() skips the header. A row that is there but blank still counts and reads
  // "-||||", so a shop without links can give one entry.
  QStringList out;
  for (int row = g.fixedRows(); row < g.rowCount(); ++row) {
    QStringList cells{g.checkBoxState(0, row) ? "V" : "-"};
    for (int c = 1; c <= 4; ++c) cells << g.cells(c, row);
    out << cells.join('|');
  }
  return out;
}

TPartnerDto partner(const char* code, const char* name, bool enabled) {
  TPartnerDto p;
  p.code = QString::fromLatin1(code);
  p.name = QString::fromUtf8(name);
  p.enabledYn = enabled;
  return p;
}

// The tests declare the shop window before the search window, so the search window is destroyed
// first. In the other order the parent would delete its child and the unique_ptr would delete it
// again.
class ShopPartnersTest : public ShopWindowFixture {
 protected:
  void SetUp() override {
    ShopWindowFixture::SetUp();
    // The list covers the cases of the search combo: TARSEL is the own partner and OLD_APP is
    // disabled, so both are left out, and the two demo partners remain. It is stored before a
    // window is opened.
    PartnerService::proc_SaveDbPartnerList({partner("TARSEL", "타르셀", true), partner("DEMO_APP", "데모 주문앱", true),
                                            partner("OLD_APP", "구 주문앱", false),
                                            partner("DEMO_POS", "데모 포스", true)});
  }

  std::unique_ptr<TPartnerShopSearchF> search(QWidget* owner) {
    auto s = std::make_unique<TPartnerShopSearchF>(owner);
    s->show();
    EXPECT_TRUE(TestWait::func_Idle());
    return s;
  }
  // The window reacts to activated, which setting the index does not stand in for, so the signal
  // is sent by hand. An unknown code fails here, but the ASSERT leaves only this helper and the
  // test goes on.
  static void choose(TPartnerShopSearchF& s, const char* code) {
    const int index = s.ccbb_searchPartnerCode->findColumnText(0, QString::fromLatin1(code));
    ASSERT_GE(index, 0) << code;
    s.ccbb_searchPartnerCode->setItemIndex(index);
    emit s.ccbb_searchPartnerCode->activated(index);
    EXPECT_TRUE(TestWait::func_Idle());
  }
};

}  // namespace

TEST_F(ShopPartnersTest, TheLinksComeWithTheShopAndTheSaveLeavesOutTickedAndIncompleteRows) {
  auto w = open(1001);
  ASSERT_EQ(server_.received("SHOP_PARTNERS_INFO_REQUEST").size(), 1u);
  // Opening the window asks for the links once, by the shop's number.
  EXPECT_EQ(server_.received("SHOP_PARTNERS_INFO_REQUEST")[0].body().toJson(), R"({"shopNo":1001})");
  ColumnGrid& g = *w->cg_partnerShops;
  const QStringList loaded = links(g);
  ASSERT_EQ(loaded.size(), 1);
  EXPECT_TRUE(loaded[0].startsWith("-|")) << loaded[0].toStdString();
  EXPECT_TRUE(loaded[0].contains("|TARSEL|")) << loaded[0].toStdString();
  EXPECT_EQ(g.columnHeader(3), "포스 업체");
  EXPECT_EQ(g.colWidth(4), 125);  // "포스 매장 코드" whole, every column in the panel
  // The grid's tag is its change mark: 0 after a load or a save, 1 while there are unsaved links.
  EXPECT_EQ(func_FormTag(&g), 0);

  // The stored link ticked, one new link, one without a shop code.
  GridTest::tickBox(g, 0, 1, true);
  // Four rows are the header, the loaded link and two new ones.
  g.setRowCount(4);
  // The spaces test the trimming: " DA-1001 " is sent as "DA-1001", while a code of spaces only
  // counts as missing and drops its row.
  for (const auto& [row, code, shop] : {std::tuple{2, "DEMO_APP", " DA-1001 "}, std::tuple{3, "DEMO_POS", "  "}}) {
    g.addCheckBox(0, row, false);
    // A link that is not stored yet carries the number 0, as do the rows added from the search
    // window.
    g.setCells(1, row, "0");
    g.setCells(2, row, QString::fromLatin1(code));
    g.setCells(4, row, QString::fromLatin1(shop));
  }
  // Marks the links as changed, which shows the toast that the save must hide again.
  w->proc_SetPartnerShopsChanged();
  EXPECT_FALSE(w->lbl_partnerShopsToast->isHidden());
  w->btn_partnerShop->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(server_.received("SHOP_PARTNERS_EDIT_REQUEST").size(), 1u);
  // Of the three rows one is ticked and one has no shop code, so one is sent. The grid's link
  // number and partner name are not part of the body.
  EXPECT_EQ(server_.received("SHOP_PARTNERS_EDIT_REQUEST")[0].body().toJson(),
            R"({"shopNo":1001,"partners":[{"partnerCode":"DEMO_APP","partnerShopCode":"DA-1001"}]})");
  const QStringList saved = links(g);
  ASSERT_EQ(saved.size(), 1);
  // The start of the row is not compared, because the box and number come from the refilled grid.
  // The partner name was never typed in this test, so it shows that the row was filled again after
  // the save.
  EXPECT_TRUE(saved[0].endsWith("|DEMO_APP|데모 주문앱|DA-1001")) << saved[0].toStdString();
  EXPECT_EQ(func_FormTag(&g), 0);
  EXPECT_TRUE(w->lbl_partnerShopsToast->isHidden());
  EXPECT_TRUE(w->lbl_partnerShopsToast->text().isEmpty());
  // Saved: closing asks nothing.
  w->close();
  // With the change mark at 0 the window closes without the question that the next test meets.
  EXPECT_TRUE(dialogs_.shown.isEmpty());
  EXPECT_FALSE(w->isVisible());
}

TEST_F(ShopPartnersTest, AnEmptyGridClearsTheLinksAndARefusalKeepsGridAndState) {
  auto w = open(1002);
  ColumnGrid& g = *w->cg_partnerShops;
  // Both forms of an empty list are accepted: a single blank row or no row at all.
  EXPECT_TRUE(links(g) == QStringList{"-||||"} || links(g).isEmpty()) << links(g).join(',').toStdString();
  w->btn_partnerShop->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(server_.received("SHOP_PARTNERS_EDIT_REQUEST").size(), 1u);
  // An empty grid is still sent, since the empty list is what clears the links on the server.
  EXPECT_EQ(server_.received("SHOP_PARTNERS_EDIT_REQUEST")[0].body().toJson(), R"({"shopNo":1002,"partners":[]})");

  // The blank row is filled in directly to give the save something that can be lost.
  g.setCells(2, 1, "DEMO_APP");
  g.setCells(4, 1, "DA-2001");
  w->proc_SetPartnerShopsChanged();
  // Both failures run on the same typed link without retyping it, so the second round also shows
  // that the first left the grid usable.
  for (const bool dropped : {false, true}) {
    SCOPED_TRACE(dropped ? "dropped" : "refused");
    server_.script("SHOP_PARTNERS_EDIT_REQUEST",
                   dropped ? Answer::dropConnection() : Answer::fail("3001", "연동할 수 없습니다."));
    w->btn_partnerShop->click();
    EXPECT_TRUE(TestWait::func_Idle());
    EXPECT_TRUE(lastShown(w->errAlert).contains(QStringLiteral("[포스 연동 설정]"))) << lastShown(w->errAlert).toStdString();
    // Only the refusal carries a text from the server. For the dropped connection just the title
    // is checked.
    if (!dropped) { EXPECT_TRUE(saysShown(w->errAlert, "포스 연동 설정", "연동할 수 없습니다.")); }
    EXPECT_EQ(g.cells(4, 1), "DA-2001");
    // The mark has to survive the failures, because the close question below depends on it.
    EXPECT_EQ(func_FormTag(&g), 1);
    EXPECT_FALSE(w->lbl_partnerShopsToast->isHidden());
  }
  // Unsaved: the partner question, and Cancel keeps the window.
  dialogs_.answers = {ScriptedMessageDialog::kCancel};
  w->close();
  ASSERT_EQ(dialogs_.shown.size(), 1);
  EXPECT_EQ(dialogs_.shown[0].title, "파트너설정");
  EXPECT_TRUE(w->isVisible());
}

TEST_F(ShopPartnersTest, ARefusedLinkLoadClosesTheShopWindow) {
  // The refusal is scripted before the window opens, because opening sends the request.
  server_.script("SHOP_PARTNERS_INFO_REQUEST", Answer::fail("3002", "연동 정보를 읽지 못했습니다."));
  auto w = open(1001);
  EXPECT_TRUE(saysShown(w->errAlert, "매장포스연동", "연동 정보를 읽지 못했습니다."));
  // The window closes some time after the message, so this is waited for.
  EXPECT_TRUE(TestWait::func_Until([&] { return !w->isVisible(); }));
}

TEST_F(ShopPartnersTest, TheAddButtonOpensTheSearchOnTopModallyAndFreesIt) {
  auto w = open(1001);
  QString opened;
  bool onTop = false;
  // The runner takes the place of the dialog's own modal loop, so the click returns without a
  // user. The dialog is inspected inside it, since it is gone once the click is handled.
  proc_SetModalRunner([&](QDialog* dialog) {
    opened = dialog->objectName();
    onTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    EXPECT_EQ(dialog->parentWidget(), w.get());
    return 0;
  });
  w->btn_partnerShopAdd->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(opened, "PartnerShopSearchF");
  EXPECT_TRUE(onTop);
  // No form of this kind is found after the click, so the dialog does not stay behind under its
  // owner.
  EXPECT_EQ(func_FindFormOf<TPartnerShopSearchF>(), nullptr);
}

TEST_F(ShopPartnersTest, TheSearchOffersEnabledPartnersButTheOwnAndNeedsPartnerAndNumber) {
  auto w = open(1002);
  auto s = search(w.get());
  QStringList offered;
  for (int i = 0; i < s->ccbb_searchPartnerCode->itemCount(); ++i)
    offered << s->ccbb_searchPartnerCode->columnText(i, 0) + "=" + s->ccbb_searchPartnerCode->columnText(i, 1);
  // The first item is a prompt with an empty code, so choosing it counts as no partner.
  EXPECT_EQ(offered, (QStringList{"=파트너선택", "DEMO_APP=데모 주문앱", "DEMO_POS=데모 포스"}));
  EXPECT_EQ(s->ccbb_searchPartnerCode->itemIndex(), 0);
  EXPECT_EQ(s->size(), QSize(1018, 571));
  EXPECT_EQ(s->cg_partnerShops->colCount(), 12);
  // Columns count from 0, so 11 is the last of the 12.
  EXPECT_EQ(s->partnerShopCols.registrationSubNo, 5);
  EXPECT_EQ(s->partnerShopCols.addressBuilding, 11);

  // Requests of every name are counted, so a refused click may not send anything at all.
  const std::size_t before = server_.receivedAll().size();
  // First a number without a partner, then below a partner without a number: each alone must be
  // refused.
  s->edt_searchName->setText("1201001001");
  s->btn_search->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(saysShown(s->Alert, "매장조회", "파트너명, 사업자번호를 입력하세요."));
  choose(*s, "DEMO_APP");
  EXPECT_EQ(s->edt_partnerCode->text(), "데모 주문앱");
  // The field shows the partner's name and keeps the code in its tooltip.
  EXPECT_EQ(s->edt_partnerCode->toolTip(), "DEMO_APP");
  s->edt_searchName->clear();
  s->btn_search->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(saysShown(s->Alert, "매장조회", "파트너명, 사업자번호를 입력하세요."));
  EXPECT_EQ(server_.receivedAll().size(), before);
  s.reset();

  // No enabled partner: the combo stays empty and a search is refused.
  PartnerService::proc_DeleteDbPartnerList();
  // A new window is needed to see the emptied partner list. The old one was destroyed before the
  // list changed.
  s = search(w.get());
  // Without partners even the prompt item is missing.
  EXPECT_EQ(s->ccbb_searchPartnerCode->itemCount(), 0);
  s->edt_searchName->setText("1201001001");
  s->btn_search->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(saysShown(s->Alert, "매장조회", "파트너명, 사업자번호를 입력하세요."));
  EXPECT_EQ(server_.receivedAll().size(), before);
}

TEST_F(ShopPartnersTest, AFoundShopIsAddedToTheShopsLinksOnceUnderEachPartner) {
  auto w = open(1002);
  auto s = search(w.get());
  choose(*s, "DEMO_APP");
  s->edt_searchName->setText(" 1201001001 ");
  s->btn_search->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ColumnGrid& results = *s->cg_partnerShops;
  // The answer can come in after the click is handled, so the test waits for the cell itself.
  ASSERT_TRUE(TestWait::func_Until([&] { return results.cells(s->partnerShopCols.partnerShopCode, 1) == "DA-1001"; }));
  // The spaces around the typed number are trimmed, and the number travels under the key "name".
  EXPECT_EQ(server_.received("PARTNER_SHOP_SEARCH_REQUEST").back().body().toJson(),
            R"({"partnerCode":"DEMO_APP","name":"1201001001"})");
  EXPECT_EQ(results.cells(s->partnerShopCols.name, 1), "역삼분식");
  EXPECT_TRUE(results.hasCheckBox(s->partnerShopCols.checkbox, 1));
  shot(*s, "partner-shop-search.png");
  // Clicking a result row copies its shop code and name into the fields, and the add button works
  // from those fields.
  emit results.clickCell(1, 2);
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(s->edt_partnerShopCode->text(), "DA-1001");
  EXPECT_EQ(s->edt_name->text(), "역삼분식");

  ColumnGrid& target = *w->cg_partnerShops;
  s->btn_selected->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(saysShown(s->Alert, "파트너 매장추가", "추가되었습니다."));
  EXPECT_EQ(links(target), QStringList{"-|0|DEMO_APP|데모 주문앱|DA-1001"}) << "the empty row is reused";
  // Adding only marks the shop's grid as changed. The link keeps the number 0 and no save is sent
  // from here.
  EXPECT_EQ(func_FormTag(&target), 1);
  EXPECT_EQ(w->lbl_partnerShopsToast->text(), "변경된 정보가 있습니다. 입력을 클릭하여 저장하세요.");
  EXPECT_TRUE(s->isVisible());
  // The same link again: refused.
  s->btn_selected->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(saysShown(s->Alert, "파트너 매장추가", "등록된 매장입니다."));
  EXPECT_EQ(links(target).size(), 1);
  // The same shop code under another partner, typed by hand: added.
  choose(*s, "DEMO_POS");
  // Changing the partner empties the shop code, so a result of one partner cannot be added under
  // another by mistake.
  EXPECT_TRUE(s->edt_partnerShopCode->text().isEmpty());
  s->edt_partnerShopCode->setText("DA-1001");
  s->btn_selected->click();
  EXPECT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(links(target), (QStringList{"-|0|DEMO_APP|데모 주문앱|DA-1001", "-|0|DEMO_POS|데모 포스|DA-1001"}));
  // Without a shop code nothing happens.
  s->edt_partnerShopCode->clear();
  s->btn_selected->click();
  EXPECT_TRUE(TestWait::func_Idle());
  // The count stays at 2: a missing code adds no row.
  EXPECT_EQ(links(target).size(), 2);
}

TEST_F(ShopPartnersTest, ARefusedSearchShowsItsOwnTextAndOnlyTheLatestAnswerFillsTheGrid) {
  auto w = open(1002);
  auto s = search(w.get());
  choose(*s, "DEMO_APP");
  s->edt_searchName->setText("1201001001");
  // The server's text is scripted to differ from the window's own, so the check below shows which
  // one is used.
  server_.script("PARTNER_SHOP_SEARCH_REQUEST", Answer::fail("4001", "서버 내부 문구"));
  s->btn_search->click();
  EXPECT_TRUE(TestWait::func_Idle());
  ASSERT_TRUE(TestWait::func_Until([&] { return !lastShown(s->errAlert).isEmpty(); }));
  EXPECT_TRUE(saysShown(s->errAlert, "매장조회", "매장정보를 다시 확인하세요."));

  // A slow answer: while it is out the search is held, a second click sends
  // nothing, and the slow answer fills the grid when it comes.
  server_.script("PARTNER_SHOP_SEARCH_REQUEST",
                 Answer::ok(Body::object(R"({"shops":[{"partnerShopCode":"OLD-1","name":"느린 답"}]})")).held("slow"));
  s->btn_search->click();
  // Once the answer is held, the request has surely arrived and the search is in its waiting
  // state.
  ASSERT_TRUE(TestWait::func_Until([&] { return server_.heldCount("slow") == 1; }));
  EXPECT_FALSE(s->btn_search->isEnabled());
  EXPECT_TRUE(s->btn_close->isEnabled());
  // A disabled button ignores the mouse, so this click must not become a request.
  QTest::mouseClick(s->btn_search, Qt::LeftButton);
  ColumnGrid& results = *s->cg_partnerShops;
  ASSERT_TRUE(ServiceTest::releaseAndSettle(server_, "slow"));
  // The two requests are the refused search and the held one.
  EXPECT_EQ(server_.received("PARTNER_SHOP_SEARCH_REQUEST").size(), 2u);
  EXPECT_EQ(results.cells(s->partnerShopCols.partnerShopCode, 1), "OLD-1");
  EXPECT_TRUE(s->btn_search->isEnabled());

  // An empty answer leaves the grid empty, without a message.
  s->errAlert->clearMessages();
  s->edt_searchName->setText("9999999999");
  s->btn_search->click();
  EXPECT_TRUE(TestWait::func_Idle());
  // The worker threads must finish first. Then processEvents() lets the window take in the results
  // they queued, and only after that does an empty grid mean anything.
  EXPECT_TRUE(func_RequestPool()->waitForDone(5000));
  QCoreApplication::processEvents();
  // The row of the earlier answer, OLD-1, must be gone.
  EXPECT_TRUE(results.cells(s->partnerShopCols.partnerShopCode, 1).isEmpty());
  EXPECT_TRUE(lastShown(s->errAlert).isEmpty());
}

// A shop's own region terms against the stand-in's demo regions: the two
// lists, company regions attached once each, the save's body and the list it
// gives back (to the window and to an open shop editor), the share checks of
// a cell and of a save, the refusals that send nothing, failures that keep
// the grid, and a window opened without its numbers.
#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QPixmap>
#include <QTest>
#include <QThreadPool>

#include "ui/common/ports/Windows.h"
#include "core/RequestPool.h"
#include "core/ResultMessages.h"
#include "services/ServiceTestSupport.h"
#include "support/EventWait.h"
#include "support/ScriptedMessageDialog.h"
#include "support/ShotWait.h"
#include "ui/GridTestSupport.h"
#include "ui/common/ports/MapControlPort.h"
#include "ui/maps/ShopRegionFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"

using standin::Answer;

namespace {

// The open shop editor: what the window writes back.
class FakeShopEditor : public QWidget, public IShopRegionsReceiver {
 public:
  // Each call is kept as its own entry, so the tests can count how often the editor was told as
  // well as see what it got.
  void proc_SetUIShopRegionsInfo(const TShopRegions& regions) override { received.append(regions); }
  QList<TShopRegions> received;

 private:
  // Registered as the shop editor's kind, this widget is what the region window finds when it
  // looks for an open editor. The registration lives as long as the widget.
  TFormRegistration registration_{this, func_FormKind<TShopCreateF>()};
};

// Each test gets a fresh demo agency and login, opens the window with open(), works on its two
// grids and compares what the server received. The helpers read and write through form_, so open()
// must come before them.
class ShopRegionTest : public ServiceTest::StandInCacheFixture {
 protected:
  void SetUp() override {
    StandInCacheFixture::SetUp();
    // The demo answers must be installed before the login, which already talks to the server.
    demo_.install(server_);
    ASSERT_TRUE(ServiceTest::loginDemo(demo_, "A"));
  }
  void TearDown() override {
    // Requests still running are waited for before the window is deleted, so none ends while it is
    // being taken down. A window that closed itself has left form_ null, and deleting null does
    // nothing.
    EXPECT_TRUE(func_RequestPool()->waitForDone(10000));
    delete form_.data();
    StandInCacheFixture::TearDown();
  }

  // The window for a shop of company 300, both lists in; null when it closed
  // itself (a window opened without its numbers).
  TShopRegionF* open(int shopNo, int companyNo = 300) {
    // A second open() in one test replaces the window, so pointers into the old grids are dead
    // afterwards.
    delete form_.data();
    form_ = new TShopRegionF;
    // The fields are filled before show(), because showing the window loads both lists by these
    // numbers.
    form_->edt_name->setText(QStringLiteral("역삼치킨"));
    form_->edt_companyNo->setText(QString::number(companyNo));
    form_->edt_shopNo->setText(QString::number(shopNo));
    form_->show();
    EXPECT_TRUE(TestWait::func_Idle());  // both lists are in
    return form_.data();
  }
  // The pointer to member picks a column by its field, so the tests name a field and never a
  // column index.
  QString company(int row, int TCompanyRegionCols::*member) const {
    return form_->cg_companyRegion->cells(form_->companyRegionCols().*member, row);
  }
  // Such a pointer reaches only direct fields. The columns nested in companyRegion are read
  // without this helper.
  int shopCol(int TShopRegionCols::*member) const { return form_->shopRegionCols().*member; }
  QString shop(int row, int TShopRegionCols::*member) const { return form_->cg_shopRegion->cells(shopCol(member), row); }
  // The shop grid's region names, row by row.
  QStringList shopNames() const {
    // Reading starts below the header. A grid without regions keeps one blank row, so it gives a
    // list with one empty name and not an empty list.
    QStringList out;
    const int col = form_->shopRegionCols().companyRegion.name;
    for (int r = 1; r < form_->cg_shopRegion->rowCount(); ++r) out << form_->cg_shopRegion->cells(col, r);
    return out;
  }
  void tickCompany(const QString& name) {
    ColumnGrid& g = *form_->cg_companyRegion;
    // The search starts at row 1 to pass the header, so a row above 0 is a real hit. On a miss the
    // ASSERT ends only this helper.
    const int row = g.findRow(form_->companyRegionCols().name, name, 1);
    ASSERT_GT(row, 0) << name.toStdString();
    GridTest::tickBox(g, form_->companyRegionCols().checkbox, row, true);
  }
  void tickShop(int row, int TShopRegionCols::*member, bool state = true) {
    GridTest::tickBox(*form_->cg_shopRegion, shopCol(member), row, state);
  }
  // Without messages the result is an empty string, since last() must not be called on an empty
  // list.
  static QString last(const AlertWindow* alert) {
    return alert->messages().isEmpty() ? QString() : alert->messages().last();
  }
  std::size_t edits() const { return server_.received("SHOP_REGIONS_EDIT_REQUEST").size(); }
  // At least one save must have been received, as back() needs an element.
  std::string lastEdit() const { return server_.received("SHOP_REGIONS_EDIT_REQUEST").back().body().toJson(); }
  // Types `text` into a shop cell through the grid's editor.
  void type(int row, int TShopRegionCols::*member, const QString& text) {
    // Going through the editor runs the cell's check. setCells() writes the text without it, and
    // the tests use that to set up values.
    GridTest::typeInto(form_, *form_->cg_shopRegion, shopCol(member), row, text);
  }

  standin::DemoAgency demo_ = standin::DemoAgency::load(standin::DemoAgency::defaultFolder());
  // A QPointer turns null when the window deletes itself, which one of the tests waits for.
  QPointer<TShopRegionF> form_;
};

TEST_F(ShopRegionTest, BothListsInTheirCellForms) {
  open(1001);
  EXPECT_EQ(server_.received("COMPANY_REGIONS_INFO_REQUEST").at(0).body().toJson(), R"({"companyNo":300})");
  EXPECT_EQ(server_.received("SHOP_REGIONS_INFO_REQUEST").at(0).body().toJson(), R"({"shopNo":1001})");
  const TCompanyRegionCols& c = form_->companyRegionCols();
  ColumnGrid& g = *form_->cg_companyRegion;
  // The header and three company regions.
  EXPECT_EQ(g.rowCount(), 4);
  EXPECT_EQ(company(1, &TCompanyRegionCols::name), "역삼1동");
  // A percentage is stored as a fraction and shown times 100, with the unit box ticked.
  EXPECT_EQ(company(1, &TCompanyRegionCols::orderDeliverCompanyFee), "10") << "0.1 of a percentage region";
  EXPECT_TRUE(g.checkBoxState(c.orderDeliverCompanyFeeUnit, 1));
  EXPECT_EQ(company(2, &TCompanyRegionCols::fee), "1,000");
  EXPECT_TRUE(g.checkBoxState(c.rejectRain, 2));
  EXPECT_FALSE(g.checkBoxState(c.checkbox, 2));
  EXPECT_TRUE(g.columnReadOnly(c.name));
  EXPECT_FALSE(g.columnReadOnly(c.checkbox));

  EXPECT_EQ(shopNames(), (QStringList{"역삼1동", "테헤란로 북측"}));
  EXPECT_EQ(shop(1, &TShopRegionCols::no), "101");
  // Row 1 is an amount and not a percentage, so its 50 is shown as stored.
  EXPECT_EQ(shop(1, &TShopRegionCols::orderDeliverCompanyFee), "50");
  // A shop region has its own number, such as 101 in row 1, and apart from that the number of the
  // company region it is attached to.
  EXPECT_EQ(form_->cg_shopRegion->cells(form_->shopRegionCols().companyRegion.no, 2), "32");
  EXPECT_EQ(shop(2, &TShopRegionCols::orderDeliverCompanyFee), "5") << "0.05 as 5 percent";
  EXPECT_TRUE(form_->cg_shopRegion->checkBoxState(shopCol(&TShopRegionCols::orderDeliverCompanyFeeUnit), 2));
  // The number column is hidden but still needed: the save sends it to name the stored region.
  EXPECT_EQ(form_->cg_shopRegion->columnWidth(shopCol(&TShopRegionCols::no)), 0);

  // With TARSEL_DIALOG_SHOT set (a folder): a picture of both grids filled.
  const QString folder = qEnvironmentVariable("TARSEL_DIALOG_SHOT");
  if (!folder.isEmpty()) {
    // This adds a row for the picture only. It stands after the checks so that it cannot change
    // their result.
    GridTest::tickBox(g, c.checkbox, 3, true);
    form_->btn_regionAdd->click();
    TestShot::proc_Save(*form_, folder + QStringLiteral("/shop_region.png"));
  }
}

TEST_F(ShopRegionTest, AddAttachesTickedRegionsOnceInCompanyOrder) {
  open(1002);  // has 역삼1동 only
  ASSERT_EQ(shopNames(), QStringList{"역삼1동"});
  // The ticks are set out of order and include a region the shop already has. The result follows
  // the company grid, and the known region is not added twice.
  tickCompany(QStringLiteral("선릉 외곽"));
  tickCompany(QStringLiteral("역삼1동"));
  tickCompany(QStringLiteral("테헤란로 북측"));
  form_->btn_regionAdd->click();
  EXPECT_EQ(shopNames(), (QStringList{"역삼1동", "테헤란로 북측", "선릉 외곽"}));
  // An added row has no number or surcharge yet: the number comes with the save's answer, the
  // surcharge from the user.
  EXPECT_TRUE(shop(2, &TShopRegionCols::no).isEmpty());
  EXPECT_TRUE(shop(2, &TShopRegionCols::fee).isEmpty());
  EXPECT_FALSE(form_->cg_shopRegion->checkBoxState(shopCol(&TShopRegionCols::checkbox), 2));
  EXPECT_TRUE(form_->cg_shopRegion->hasCheckBox(shopCol(&TShopRegionCols::reject), 3));
  EXPECT_TRUE(form_->cg_companyRegion->checkBoxState(form_->companyRegionCols().checkbox, 3)) << "the ticks stay";
  // The same three ticks are still set, so the second click tries them all again and finds each
  // one attached.
  form_->btn_regionAdd->click();
  EXPECT_EQ(shopNames().size(), 3) << "added again: nothing";

  // The select-all box of a grid with no regions unticks itself.
  open(1003);  // no regions of its own
  ASSERT_EQ(shopNames(), QStringList{""});
  GridTest::clickHeaderBox(*form_->cg_shopRegion, shopCol(&TShopRegionCols::checkbox));
  EXPECT_FALSE(form_->cg_shopRegion->checkBoxState(shopCol(&TShopRegionCols::checkbox), 0));
  // The first row reused: a shop without regions gets its first one in row 1.
  tickCompany(QStringLiteral("테헤란로 북측"));
  // A double click works like the add button: it attaches the ticked region and not the row it
  // landed on, which is 역삼1동.
  emit form_->cg_companyRegion->dblClickCell(1, 2);
  EXPECT_EQ(shopNames(), QStringList{"테헤란로 북측"});
}

TEST_F(ShopRegionTest, ASaveSendsTheKeptRowsAndTheAnswerBecomesTheList) {
  // The editor must exist before the save is answered, or nobody would receive the list.
  FakeShopEditor editor;
  open(1002);
  tickCompany(QStringLiteral("테헤란로 북측"));
  tickCompany(QStringLiteral("선릉 외곽"));
  // This one is already attached, so the add gives two new rows, 2 and 3.
  tickCompany(QStringLiteral("역삼1동"));
  form_->btn_regionAdd->click();
  ColumnGrid& g = *form_->cg_shopRegion;
  g.setCells(shopCol(&TShopRegionCols::fee), 2, QStringLiteral("700"));
  tickShop(2, &TShopRegionCols::orderDeliverCompanyFeeUnit);
  // The share of row 2 is a percentage now, so its 100 is sent as 1.
  g.setCells(shopCol(&TShopRegionCols::orderDeliverCompanyFee), 2, QStringLiteral("100"));
  // Row 3 gets no surcharge. The block alone is enough to keep it in the save.
  tickShop(3, &TShopRegionCols::reject);
  form_->btn_save->click();
  ASSERT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(edits(), 1u);
  // Row 1 goes out with its number 103, while the two new rows carry no "no" key at all. Empty
  // amounts are sent as 0.
  EXPECT_EQ(lastEdit(),
            R"({"shopNo":1002,"regions":[)"
            R"({"no":103,"fee":0,"fixFeeYn":false,"reject":true,"orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":0,"companyRegionNo":31},)"
            R"({"fee":700,"fixFeeYn":false,"reject":false,"orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":1,"companyRegionNo":32},)"
            R"({"fee":0,"fixFeeYn":false,"reject":true,"orderDeliverCompanyFeeUnit":"F","orderDeliverCompanyFee":0,"companyRegionNo":33}]})");
  EXPECT_TRUE(last(form_->Alert).contains("저장되었습니다."));
  EXPECT_TRUE(last(form_->Alert).contains("매장 구역"));
  EXPECT_EQ(shopNames(), (QStringList{"역삼1동", "테헤란로 북측", "선릉 외곽"}));
  EXPECT_FALSE(shop(2, &TShopRegionCols::no).isEmpty()) << "numbered by the answer";
  // The fraction 1 of the answer is shown as 100 again.
  EXPECT_EQ(shop(2, &TShopRegionCols::orderDeliverCompanyFee), "100");
  EXPECT_FALSE(form_->cg_companyRegion->checkBoxState(form_->companyRegionCols().checkbox, 2)) << "ticks cleared";
  // One save tells the editor once, with the complete list in grid order.
  ASSERT_EQ(editor.received.size(), 1);
  EXPECT_EQ(editor.received[0].size(), 3);
  EXPECT_EQ(editor.received[0][2].companyRegion.name, "선릉 외곽");

  // "삭제" on every row: an empty list, and the grid from the answer.
  GridTest::clickHeaderBox(*form_->cg_shopRegion, shopCol(&TShopRegionCols::checkbox));
  form_->btn_save->click();
  ASSERT_TRUE(TestWait::func_Idle());
  ASSERT_EQ(edits(), 2u);
  EXPECT_EQ(lastEdit(), R"({"shopNo":1002,"regions":[]})");
  EXPECT_EQ(shopNames(), QStringList{""});
  // The editor is told about the emptied list too.
  EXPECT_EQ(editor.received.size(), 2);
}

// A "0000" answer that is not the shop's list as sent is a failed save: the
// grid keeps what was typed, nothing says it was saved, the next save sends
// the typed rows again.
TEST_F(ShopRegionTest, AnAnswerThatIsNotTheListSentIsAFailedSave) {
  // Shop 1001 sends the regions 101 and 102, attached to 31 and 32. The answers fail in different
  // ways: a single region on 33, the right regions under shop number 1003, an empty list, no list
  // at all, and two rows without numbers.
  const char* const answers[] = {
      R"({"regions":[{"no":555,"fee":100,"reject":false,"orderDeliverCompanyFeeUnit":"F","orderDeliverCompanyFee":0,)"
      R"("fixFeeYn":false,"companyRegion":{"no":33,"name":"선릉 외곽"}}]})",  // another shop's list
      R"({"shopNo":1003,"regions":[{"no":101,"fee":900,"reject":false,"orderDeliverCompanyFeeUnit":"F",)"
      R"("orderDeliverCompanyFee":50,"fixFeeYn":false,"companyRegion":{"no":31}},{"no":102,"fee":800,"reject":false,)"
      R"("orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":0.05,"fixFeeYn":false,"companyRegion":{"no":32}}]})",
      R"({"regions":[]})",
      "{}",
      R"({"regions":[{"fee":900},{"fee":800}]})",  // no numbers
  };
  FakeShopEditor editor;
  open(1001);
  // The amount share of this row is 50, so a surcharge of 900 passes the cell's check.
  type(1, &TShopRegionCols::fee, QStringLiteral("900"));
  const QStringList names = shopNames();
  for (const char* answer : answers) {
    SCOPED_TRACE(answer);
    // Both alerts are cleared in each round, so a message from the round before cannot satisfy the
    // checks.
    form_->errAlert->clearMessages();
    form_->Alert->clearMessages();
    server_.script("SHOP_REGIONS_EDIT_REQUEST", Answer::ok(standin::Body::object(answer)));
    form_->btn_save->click();
    ASSERT_TRUE(TestWait::func_Idle());
    // The message is the one of result code 9999, although the server reported success.
    EXPECT_TRUE(last(form_->errAlert).contains(func_GetResultMessage(9999))) << last(form_->errAlert).toStdString();
    EXPECT_TRUE(last(form_->errAlert).contains("매장 구역"));
    EXPECT_FALSE(last(form_->Alert).contains("저장되었습니다."));
    EXPECT_EQ(shopNames(), names);
    // The number 555 from the first answer must not reach the grid.
    EXPECT_EQ(shop(1, &TShopRegionCols::no), "101");
    EXPECT_EQ(shop(1, &TShopRegionCols::fee), "900");
    // A failed save must not pass its list on to the editor either.
    EXPECT_TRUE(editor.received.isEmpty());
  }
  const std::string typed =
      R"({"shopNo":1001,"regions":[)"
      R"({"no":101,"fee":900,"fixFeeYn":false,"reject":false,"orderDeliverCompanyFeeUnit":"F","orderDeliverCompanyFee":50,"companyRegionNo":31},)"
      R"({"no":102,"fee":800,"fixFeeYn":false,"reject":false,"orderDeliverCompanyFeeUnit":"P","orderDeliverCompanyFee":0.05,"companyRegionNo":32}]})";
  // The failed rounds left the typed rows as they were. The share shown as 5 goes out as 0.05
  // again.
  EXPECT_EQ(lastEdit(), typed);
  // The scripted answers are used up, so the demo agency answers this save itself.
  form_->btn_save->click();  // the demo's own answer
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(lastEdit(), typed);
  EXPECT_TRUE(last(form_->Alert).contains("저장되었습니다."));
  EXPECT_EQ(editor.received.size(), 1);
}

TEST_F(ShopRegionTest, SharesOverTheSurchargeAreRefused) {
  open(1001);
  ColumnGrid& g = *form_->cg_shopRegion;
  const int fee = shopCol(&TShopRegionCols::fee);
  const int share = shopCol(&TShopRegionCols::orderDeliverCompanyFee);
  // The cell check, typed: an amount share against the surcharge, a percentage against 100.
  g.setCells(fee, 1, QStringLiteral("1,000"));
  // "kept" is the cell's text after the edit: a refused entry falls back to the old text. The
  // cases build on each other. The first leaves a share of 1000, so 1001 is above the surcharge
  // and a surcharge of 999 would be below the share. Equal values are allowed.
  const struct {
    int row;
    int TShopRegionCols::*member;
    const char* typed;
    const char* kept;
    bool refused;
  } cases[] = {
      {1, &TShopRegionCols::orderDeliverCompanyFee, "1000", "1000", false},
      {1, &TShopRegionCols::orderDeliverCompanyFee, "1001", "1000", true},
      {1, &TShopRegionCols::fee, "999", "1,000", true},
      {2, &TShopRegionCols::orderDeliverCompanyFee, "100", "100", false},
      {2, &TShopRegionCols::orderDeliverCompanyFee, "100.5", "100", true},
  };
  for (const auto& c : cases) {
    form_->Alert->clearMessages();
    type(c.row, c.member, QString::fromLatin1(c.typed));
    EXPECT_EQ(g.cells(shopCol(c.member), c.row), QString::fromLatin1(c.kept)) << c.typed;
    // The message must appear exactly when the entry is refused, so an accepted one must stay
    // silent.
    EXPECT_EQ(last(form_->Alert).contains("지사수익이 할증금액을 초과할 수 없습니다."), c.refused) << c.typed;
    if (c.refused) { EXPECT_TRUE(last(form_->Alert).contains("매장구역설정")); }
  }

  // At the save a percentage above 100 on any row stops it, even on a row not sent.
  tickShop(1, &TShopRegionCols::checkbox);
  tickShop(1, &TShopRegionCols::orderDeliverCompanyFeeUnit);
  // Set past the cell's check, so that the check at the save is the one that meets 100.5.
  g.setCells(share, 1, QStringLiteral("100.5"));
  form_->btn_save->click();
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(edits(), 0u);
  // The refusal at the save goes to errAlert, while the cell's check reports through Alert.
  EXPECT_TRUE(last(form_->errAlert).contains("지사수익이 할증금액을 초과할 수 없습니다."));
  EXPECT_TRUE(last(form_->errAlert).contains("매장 구역"));
}

TEST_F(ShopRegionTest, NothingToSendOrNoShopSendsNothing) {
  open(1003);
  tickCompany(QStringLiteral("역삼1동"));
  form_->btn_regionAdd->click();  // a new row with neither a surcharge nor a block
  form_->btn_save->click();
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(edits(), 0u);
  EXPECT_TRUE(last(form_->errAlert).contains("필수 정보(매장구역 할증/차단정보)가 없습니다."));

  // With a surcharge the row can be sent, so the save gets past the first refusal and reaches the
  // check of the shop number, where 0 counts as none.
  form_->cg_shopRegion->setCells(shopCol(&TShopRegionCols::fee), 1, QStringLiteral("500"));
  form_->edt_shopNo->setText(QStringLiteral("0"));
  form_->btn_save->click();
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_EQ(edits(), 0u);
  EXPECT_TRUE(last(form_->errAlert).contains("필수 정보(매장정보)가 없습니다."));
}

TEST_F(ShopRegionTest, FailuresKeepTheGrid) {
  open(1001);
  // An unsaved value that both failures have to leave in the grid.
  form_->cg_shopRegion->setCells(shopCol(&TShopRegionCols::fee), 1, QStringLiteral("900"));
  const QStringList names = shopNames();
  server_.script("SHOP_REGIONS_EDIT_REQUEST", Answer::fail("1001", "저장 실패"));
  form_->btn_save->click();
  ASSERT_TRUE(TestWait::func_Idle());
  EXPECT_TRUE(last(form_->errAlert).contains("저장 실패"));
  EXPECT_TRUE(last(form_->errAlert).contains("매장 구역"));
  EXPECT_EQ(shopNames(), names);
  EXPECT_EQ(shop(1, &TShopRegionCols::fee), "900");

  // Cleared so that the refusal's text is not taken for the message of the next failure.
  form_->errAlert->clearMessages();
  server_.stop();
  form_->btn_save->click();
  ASSERT_TRUE(TestWait::func_Idle());
  // No answer arrives from a stopped server, so the expected text is the one for an empty header.
  EXPECT_TRUE(last(form_->errAlert).contains(func_ResultText(THeader{})));
  EXPECT_EQ(shopNames(), names);
  EXPECT_EQ(shop(1, &TShopRegionCols::fee), "900");
}

TEST_F(ShopRegionTest, ARefusedListSaysSoUnderItsTitle) {
  // Scripted before open(), since showing the window asks for the list.
  server_.script("SHOP_REGIONS_INFO_REQUEST", Answer::fail("1001", "매장 목록 실패"));
  open(1001);
  EXPECT_TRUE(last(form_->errAlert).contains("매장 구역 목록"));
  EXPECT_TRUE(last(form_->errAlert).contains("매장 목록 실패"));
  // The blank row is all that the shop grid shows after a refused list.
  EXPECT_EQ(shopNames(), QStringList{""});
}

TEST_F(ShopRegionTest, WithoutItsNumbersTheWindowSaysSoAndCloses) {
  // Each round leaves out one of the two numbers, first the shop's and then the company's.
  for (const auto& [shopNo, companyNo] : {std::pair{0, 300}, std::pair{1001, 0}}) {
    ScopedMessageDialog dialog;
    open(shopNo, companyNo);
    ASSERT_EQ(dialog.shown.size(), 1);
    EXPECT_EQ(dialog.shown[0].title, "매장 구역 설정");
    EXPECT_EQ(dialog.shown[0].instruction, "필수 정보를 확인할 수 없습니다");
    // The window deletes itself after the message, which turns form_ null. The wait is needed
    // because this may happen later than open() returns.
    EXPECT_TRUE(TestWait::func_Until([&] { return form_.isNull(); }, 5000)) << "closed and freed";
  }
  // Neither list may be asked for, not even the one whose number was given.
  EXPECT_TRUE(server_.received("COMPANY_REGIONS_INFO_REQUEST").empty());
  EXPECT_TRUE(server_.received("SHOP_REGIONS_INFO_REQUEST").empty());
}

}  // namespace

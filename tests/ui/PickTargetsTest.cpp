// The pickers' write-back table over fake openers: registered under the
// openers' class names with the named controls, they get the values, Tags
// and hints of each code; grid codes append a row once; unknown codes and
// missing openers or controls write nothing.
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

#include "ui/common/ports/Windows.h"
#include "ui/FakeOpener.h"
#include "ui/common/ports/PickTargets.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

namespace {

// One pick serves for shops, riders and companies alike, since the target is chosen by picker and
// code and not by the content. The half in the price shows up any rounding on the way to the edit.
TPick shop() {
  TPick p;
  p.no = 1001;
  p.name = QStringLiteral("역삼분식");
  p.totalPrice = 1234567.5L;
  return p;
}

// What one control must hold after a pick. An empty hint is a real expectation, that the tool tip
// is empty; only nullptr skips the check.
struct Written {
  const char* edit;
  const char* text;
  int tag;              // -1: not checked
  const char* hint;     // nullptr: not checked
};

}  // namespace

TEST(PickTargetsTest, EachCodeWritesItsOpenersControlsAndCloses) {
  // Picker and code together choose the target: 7004 writes the shop's edit for a shop and the
  // staff edit for a rider. Search fields show the name and keep the number 1001 in the Tag, while
  // the create forms have an edit for each. Code 1033 leaves the hints empty, whereas 1034 repeats
  // each text as its hint.
  const struct {
    TPicker picker;
    qint32 code;
    TFormKind formClass;
    std::vector<Written> written;
  } cases[] = {
      {TPicker::Shop, 7020, func_FormKind<TOrderCreateF>(), {{"edt_shopNo", "1001", 1, nullptr}, {"edt_pickupName", "역삼분식", -1, nullptr}}},
      {TPicker::Shop, 7004, func_FormKind<TTotalF>(), {{"edt_orderShopValue", "역삼분식", 1001, nullptr}}},
      {TPicker::Rider, 7004, func_FormKind<TTotalF>(), {{"edt_orderStaffValue", "역삼분식", 1001, nullptr}}},
      {TPicker::Shop, 7005, func_FormKind<TTotalF>(), {{"edt_totalDepositLogSearchValue", "역삼분식", 1001, nullptr}}},
      {TPicker::Rider, 7006, func_FormKind<TTotalF>(), {{"edt_depositLogSearchValue", "역삼분식", 1001, nullptr}}},
      {TPicker::Shop, 7008, func_FormKind<TTotalF>(), {{"edt_taxBillSearchShopNo", "역삼분식", 1001, nullptr}}},
      {TPicker::Shop, 8121, func_FormKind<TRentManageF>(), {{"edt_searchUserNo", "역삼분식", 1001, nullptr}}},
      {TPicker::Company, 8131, func_FormKind<TCostManageF>(), {{"edt_searchUserNo", "역삼분식", 1001, nullptr}}},
      {TPicker::Shop, 8122, func_FormKind<TRentCreateF>(), {{"edt_fromNo", "1001", -1, nullptr}, {"edt_fromName", "역삼분식", -1, nullptr}}},
      {TPicker::Rider, 8123, func_FormKind<TRentCreateF>(), {{"edt_toNo", "1001", -1, nullptr}, {"edt_toName", "역삼분식", -1, nullptr}}},
      {TPicker::Shop, 8132, func_FormKind<TCostCreateF>(), {{"edt_fromNo", "1001", -1, nullptr}, {"edt_fromName", "역삼분식", -1, nullptr}}},
      {TPicker::Company, 8133, func_FormKind<TCostCreateF>(), {{"edt_toNo", "1001", -1, nullptr}, {"edt_toName", "역삼분식", -1, nullptr}}},
      {TPicker::Shop, 8134, func_FormKind<TCostCreateF>(), {{"edt_callNo", "1001", -1, nullptr}, {"edt_callName", "역삼분식", -1, nullptr}}},
      {TPicker::Shop,
       1033,
       func_FormKind<TDepositF>(),
       {{"edt_depositMoveOutName", "역삼분식", -1, ""},
        {"edt_depositMoveOutUserNo", "1001", -1, ""},
        {"edt_depositMoveOutTotalPrice", "1234567.5", -1, ""}}},
      {TPicker::Shop,
       1034,
       func_FormKind<TDepositF>(),
       {{"edt_depositMoveInName", "역삼분식", -1, "역삼분식"},
        {"edt_depositMoveInUserNo", "1001", -1, "1001"},
        {"edt_depositMoveInTotalPrice", "1234567.5", -1, "1234567.5"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    QStringList names;
    for (const Written& w : c.written) names << QString::fromLatin1(w.edit);
    // The opener has exactly the controls of this case and lives for one round, so the next case
    // cannot find it by mistake when both use the same form kind.
    FakeOpener opener(c.formClass, names);
    EXPECT_EQ(func_WritePick(c.picker, c.code, shop()), TPickOutcome::Close);
    for (const Written& w : c.written) {
      SCOPED_TRACE(w.edit);
      EXPECT_EQ(opener.edit(w.edit)->text(), QString::fromUtf8(w.text));
      // The braces keep the if apart from the if/else inside the test macro, which would otherwise
      // bring a dangling-else warning.
      if (w.tag >= 0) { EXPECT_EQ(func_FormTag(opener.edit(w.edit)), w.tag); }
      if (w.hint) { EXPECT_EQ(opener.edit(w.edit)->toolTip(), QString::fromUtf8(w.hint)); }
    }
  }
}

TEST(PickTargetsTest, ANumberEditTakesTheBalanceAsANumber) {
  // Only two edits are made here; the third control that code 1033 needs is the spin box below,
  // found by its object name.
  FakeOpener opener(func_FormKind<TDepositF>(), {"edt_depositMoveOutName", "edt_depositMoveOutUserNo"});
  auto* amount = new QDoubleSpinBox(&opener);
  amount->setObjectName(QStringLiteral("edt_depositMoveOutTotalPrice"));
  // A QDoubleSpinBox goes from 0 to 99.99 by default and would cut 1234567.5 down to 99.99. Its
  // default two decimals are enough for the half.
  amount->setRange(-1e12, 1e12);
  EXPECT_EQ(func_WritePick(TPicker::Company, 1033, shop()), TPickOutcome::Close);
  EXPECT_DOUBLE_EQ(amount->value(), 1234567.5);
}

TEST(PickTargetsTest, GridCodesAppendOnceAndStayOpen) {
  // The code decides which grid of the opener gets the row, and with it the title and the refusal
  // text, which speaks of a shop for 6101 and of staff for the other two.
  const struct {
    TPicker picker;
    qint32 code;
    TFormKind formClass;
    const char* grid;
    const char* title;
    const char* duplicate;
  } cases[] = {
      {TPicker::Shop, 6101, func_FormKind<TStaffCreateF>(), "cg_blockOrderShopNos", "제한매장", "추가된 매장입니다."},
      {TPicker::Rider, 4101, func_FormKind<TShopCreateF>(), "cg_preferOrderStaffs", "우선배정기사", "추가된 직원입니다."},
      {TPicker::Rider, 4102, func_FormKind<TShopCreateF>(), "cg_blockOrderStaffs", "차단기사", "추가된 직원입니다."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    FakeOpener opener(c.formClass, {}, {QString::fromLatin1(c.grid)});
    // Children of the opener, but declared after it, so they are destroyed first and the opener
    // does not delete them a second time.
    AlertWindow alert(&opener, QStringLiteral("Alert")), errAlert(&opener, QStringLiteral("errAlert"));
    const TPickAlerts alerts{&alert, &errAlert};
    ColumnGrid* g = opener.grid(c.grid);
    // Into the empty last row, then into a new one.
    EXPECT_EQ(func_WritePick(c.picker, c.code, shop(), alerts), TPickOutcome::StayOpen);
    // A different number makes this a new party; the first one filled the empty row, so this one
    // needs a row of its own.
    TPick second = shop();
    second.no = 1002;
    second.name = QStringLiteral("강남치킨");
    EXPECT_EQ(func_WritePick(c.picker, c.code, second, alerts), TPickOutcome::StayOpen);
    // The header and two entries. Had the first pick skipped the empty row, there would be four.
    ASSERT_EQ(g->rowCount(), 3);
    // Cells are addressed column first: column 1 holds the number, column 2 the name, and column 0
    // a check box that starts unticked.
    EXPECT_EQ(g->cells(1, 1), "1001");
    EXPECT_EQ(g->cells(2, 2), "강남치킨");
    EXPECT_TRUE(g->hasCheckBox(0, 2));
    EXPECT_FALSE(g->checkBoxState(0, 2));
    ASSERT_FALSE(alert.messages().isEmpty());
    EXPECT_TRUE(alert.messages().last().contains(QStringLiteral("추가되었습니다.")));
    EXPECT_TRUE(alert.messages().last().contains(QString::fromUtf8(c.title)));
    // The same party again is refused.
    EXPECT_EQ(func_WritePick(c.picker, c.code, shop(), alerts), TPickOutcome::StayOpen);
    // The refused pick leaves the grid as it was and speaks through the error alert instead of the
    // normal one.
    EXPECT_EQ(g->rowCount(), 3);
    ASSERT_FALSE(errAlert.messages().isEmpty());
    EXPECT_TRUE(errAlert.messages().last().contains(QString::fromUtf8(c.duplicate)));
  }
}

TEST(PickTargetsTest, UnknownCodesMissingOpenersAndControlsWriteNothing) {
  FakeOpener order(func_FormKind<TOrderCreateF>(), {"edt_shopNo"});  // no edt_pickupName
  // All controls must be found before the first is written. edt_shopNo exists but stays empty with
  // Tag 0, so an opener is never left half filled.
  EXPECT_EQ(func_WritePick(TPicker::Shop, 7020, shop()), TPickOutcome::Nothing);
  EXPECT_EQ(order.edit("edt_shopNo")->text(), "");
  EXPECT_EQ(func_FormTag(order.edit("edt_shopNo")), 0);
  // A code of another picker, an unknown code, an opener not open.
  FakeOpener total(func_FormKind<TTotalF>(), {"edt_orderShopValue", "edt_taxBillSearchShopNo"});
  // Four ways to miss: 7008 belongs to the shop picker only, 7004 is known for shops and riders
  // but not companies, 9999 is no code at all, and 8121 is a valid shop code whose form is not
  // open.
  EXPECT_EQ(func_WritePick(TPicker::Rider, 7008, shop()), TPickOutcome::Nothing);
  EXPECT_EQ(func_WritePick(TPicker::Company, 7004, shop()), TPickOutcome::Nothing);
  EXPECT_EQ(func_WritePick(TPicker::Shop, 9999, shop()), TPickOutcome::Nothing);
  EXPECT_EQ(func_WritePick(TPicker::Shop, 8121, shop()), TPickOutcome::Nothing);
  // The open form has the very edits that 7004 and 7008 write for a shop, so their staying empty
  // shows that a code is not applied for the wrong picker.
  EXPECT_EQ(total.edit("edt_orderShopValue")->text(), "");
  EXPECT_EQ(total.edit("edt_taxBillSearchShopNo")->text(), "");
}

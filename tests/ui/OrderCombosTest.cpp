// Order choices in column combos, offscreen: the cash payment types of the
// stored code table, by position, after the blank items and from the first
// column asked.
#include <gtest/gtest.h>

#include <memory>

#include "ui/ComboTestSupport.h"
#include "services/CacheWriterSettings.h"
#include "services/ServiceTestSupport.h"
#include "ui/common/fills/OrderFills.h"
#include "widgets/ColumnComboBox.h"

namespace {

// Each test hands a two-column combo from combo() to the fill and compares its rows as text, with
// a bar between the cells.
class OrderCombosTest : public ServiceTest::StandInCacheFixture {
 protected:
  static std::unique_ptr<ColumnComboBox> combo(int columns) {
    return ComboTest::combo("ccbb_paymentCashTypeCode", columns);
  }
};

using ComboTest::items;

}  // namespace

TEST_F(OrderCombosTest, CashPaymentTypesComeByPosition) {
  // The rows go in as D, M, T with positions 002, 000, 001, so the expected M, T, D cannot come
  // from insertion order. The shop row must stay out of the list.
  exec(CacheWriter::func_UpsertSetting({"order", "paymentCashTypeCode", "D", {"002", "000", "현금요청 및 결제변경시 예치금정산"}}));
  exec(CacheWriter::func_UpsertSetting({"order", "paymentCashTypeCode", "M", {"000", "000", "직접정산"}}));
  exec(CacheWriter::func_UpsertSetting({"order", "paymentCashTypeCode", "T", {"001", "000", "결제변경시 예치금정산"}}));
  exec(CacheWriter::func_UpsertSetting({"shop", "feeTypeCode", "S", {"000", "000", "예치금사용"}}));

  auto two = combo(2);
  OrderService::proc_SetDbPaymentCashTypeCombo(two.get(), 0, 0);
  EXPECT_EQ(items(*two), (QStringList{"M|직접정산", "T|결제변경시 예치금정산", "D|현금요청 및 결제변경시 예치금정산"}));
  EXPECT_EQ(two->itemIndex(), 0);

  // Refilling the same combo must replace its three rows. With first column 1 the codes fall away
  // and column 0 stays empty.
  OrderService::proc_SetDbPaymentCashTypeCombo(two.get(), 1, 1);
  EXPECT_EQ(items(*two), (QStringList{"| ", "|직접정산", "|결제변경시 예치금정산", "|현금요청 및 결제변경시 예치금정산"}));
  EXPECT_EQ(two->itemIndex(), 0);
}

TEST_F(OrderCombosTest, NoCodeTableLeavesTheBlankItems) {
  auto two = combo(2);
  // The old row must go even though no code replaces it. The blank item holds a space in each
  // column from the first one asked.
  two->addColumnItem({QStringLiteral("X"), QStringLiteral("old")});
  OrderService::proc_SetDbPaymentCashTypeCombo(two.get(), 0, 1);
  EXPECT_EQ(items(*two), (QStringList{" | "}));
}

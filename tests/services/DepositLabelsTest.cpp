// The ledger's kind labels and share lines.
#include <gtest/gtest.h>

#include <iterator>

#include "dto/DepositDto.h"

namespace {

// Checks two values that TDepositLogDto works out from its own fields: the label of its kind code,
// and whether the line is a share between companies. This helper fills just the three fields
// involved, and the company numbers default to 0 so that label checks can leave them out. No
// service or server takes part. The labels are also set against
// DomainType::func_GetDepositLogKind, a separate table that words some of the same codes
// differently.
TDepositLogDto line(const char* kindCode, qint32 fromCompanyNo = 0, qint32 toCompanyNo = 0) {
  TDepositLogDto d;
  d.kindCode = QString::fromUtf8(kindCode);
  d.tranFromCompanyNo = fromCompanyNo;
  d.tranToCompanyNo = toCompanyNo;
  return d;
}

TEST(DepositLedgerLabels, EveryKindHasTheLedgersOwnWording) {
  struct TLabel {
    const char* code;
    const char* label;
  };
  const TLabel table[] = {
      {"IP", "예치금 입금"},
      {"IF", "예치금 입금 수수료"},
      {"IFT", "예치금 입금 수수료 부가세"},
      {"OP", "예치금 출금"},
      {"OF", "예치금 출금 수수료"},
      {"OFT", "예치금 출금 수수료 부가세"},
      {"GD", "예치금 카드결제"},
      {"GF", "예치금 카드결제 수수료"},
      {"GFT", "예치금 카드결제 수수료 부가세"},
      {"MV", "예치금 이관"},
      {"DF", "배달료"},
      {"DT", "배달료 부가세"},
      {"CF", "건당관리비"},
      {"CFT", "건당관리비 부가세"},
      {"DCF", "기사 배송비"},
      {"DW", "기사 배달료 원천징보"},
      {"EI", "고용보험"},
      {"II", "산재보험"},
      {"EIR", "고용보험 차액환급"},
      {"IIR", "산재보험 차액환급"},
      {"EIQ", "고용보험 사업본사 이동"},
      {"IIQ", "산재보험 사업본사 이동"},
      {"DWQ", "원천신고 사업본사 이동"},
      {"TXQ", "부가세 사업본사 이동"},
      {"CSF", "공유 수수료"},
      {"CST", "공유 수수료 부가세"},
      {"CQL", "사업본사 대여금"},
      {"TF", "세무 수수료"},
      {"TFT", "세무 수수료 부가세"},
      {"PUF", "포스 연동 수수료"},
      {"PUT", "포스 연동 수수료 부가세"},
      {"CPF", "플랫폼 사용료"},
      {"CPT", "플랫폼 사용료 부가세"},
      {"TC", "현금결제 예치금 정산"},
      {"PC", "결제 변경 예치금 정산"},
      {"PB", "미수금 정산"},
      {"PBI", "산재보험 미수정산"},
      {"PBM", "관리비 미수정산"},
      {"PMT", "관리비 미수정산 부가세"},
      {"BAD", "매장 일 관리비"},
      {"BDT", "매장 일 관리비 부가세"},
      {"BAM", "매장 월 고정 관리비"},
      {"BMT", "매장 월 고정 관리비 부가세"},
      {"BAA", "매장 월 누적 관리비"},
      {"BAT", "매장 월 누적 관리비 부가세"},
      {"BFD", "직원 일 관리비"},
      {"BFB", "직원 지정일 관리비"},
      {"COP", "비용 출금"},
      {"COT", "비용 출금 부가세"},
      {"COB", "비용 미수 정산"},
      {"COX", "비용 미수 정산 부가세"},
      {"CCP", "콜비용"},
      {"CCT", "렌트 미수 정산"},
      {"CCB", "콜비용 미수 정산"},
      {"CCX", "콜비용 미수 정산 부가세"},
      {"POP", "상품주문금액"},
      {"POT", "상품주문금액 부가세"},  };
  // The count catches a row that gets lost from this table. Adding a kind means adding its row and
  // raising this number.
  EXPECT_EQ(std::size(table), 57u);
  // The code is printed on failure because the loop would otherwise not show which row was wrong.
  for (const TLabel& row : table) EXPECT_EQ(line(row.code).viewKindCode(), QString::fromUtf8(row.label)) << row.code;
}

TEST(DepositLedgerLabels, ExactCodesOnlyAndTheTotalsTableApart) {
  EXPECT_EQ(line("DF").viewKindCode(), "배달료");
  // Codes are matched exactly: lower case, a trailing blank or an empty code gives an empty label,
  // not the nearest match.
  EXPECT_EQ(line("df").viewKindCode(), "");
  EXPECT_EQ(line("DF ").viewKindCode(), "");
  EXPECT_EQ(line("").viewKindCode(), "");
  EXPECT_EQ(line("DNF").viewKindCode(), "");  // the deposit totals' code
  EXPECT_EQ(line("CCT").viewKindCode(), "렌트 미수 정산");
  // The deposit totals keep their own wording.
  EXPECT_EQ(DomainType::func_GetDepositLogKind("DF"), "매장 배송비");
  // The same code has two meanings: "CCT" is a rent settlement in the ledger and a call-cost tax
  // in the totals. Swapping one lookup for the other would give a plausible but wrong label.
  EXPECT_EQ(DomainType::func_GetDepositLogKind("CCT"), "콜비용 부가세");
  EXPECT_EQ(DomainType::func_GetDepositLogKind("DCF"), "");
}

TEST(DepositLedgerLabels, ShareLineIsAFeeBetweenTwoDifferentCompanies) {
  struct TShareCase {
    TDepositLogDto line;
    bool share;
  };
  // "DCF" from 3 to 5 and "DF" from 5 to 3 both count, so direction does not matter. The same
  // company on both sides, a 0 on either side, the tax kind "DT" and a lower-case code do not.
  const TShareCase cases[] = {
      {line("DCF", 3, 5), true}, {line("DF", 5, 3), true},  {line("DCF", 3, 3), false},
      {line("DCF", 0, 5), false}, {line("DCF", 3, 0), false}, {line("DT", 3, 5), false},
      {line("dcf", 3, 5), false},
  };
  for (const TShareCase& c : cases)
    EXPECT_EQ(c.line.viewShareYn(), c.share)
        << c.line.kindCode.toStdString() << " " << c.line.tranFromCompanyNo << "->" << c.line.tranToCompanyNo;
}

}  // namespace

// The tax-bill and employment-insurance tabs against the stand-in: the
// tax-bill search by company and shop with its refusals, the insurance
// rights, the month rule, the four grids with the masked resident numbers,
// and the e-mail that clears nothing.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QSignalBlocker>

#include "support/Clicking.h"
#include "ui/TotalListSupport.h"
#include "widgets/FormTag.h"

using namespace TotalTest;
using standin::Answer;
using standin::Body;

namespace {

// Drives the tax-bill and insurance pages of the statistics window and compares the request
// bodies, alerts and grid columns that result. Each test logs in first, opens the window through
// one of the fixture's two page helpers, fires a request, and calls settle before it reads the
// outcome, because answers arrive asynchronously. Server answers are keyed by the service codes
// below. A cleared grid reads as a column holding one empty string, so QStringList{""} is the sign
// of an emptied grid throughout.
constexpr const char* taxCode = "TAX_BILL_SEARCH_REQUEST";
constexpr const char* listCode = "INSURANCE_LIST_REQUEST";
constexpr const char* sendCode = "INSURANCE_SEND_REQUEST";

class TotalTaxInsuranceTest : public TotalListFixture {
 protected:
  // Fixes the period to 1 to 9 March 2024, the two dates that must come back as fromItemDate and
  // toItemDate in the request body.
  TTotalF& taxBills() {
    TTotalF& w = open();
    w.pgr_total->setCurrentWidget(w.pg_taxBill);
    setPeriod(w.dtp_taxBillFromItemDate, w.dtp_taxBillToItemDate, QDate(2024, 3, 1), QDate(2024, 3, 9));
    return w;
  }
  TTotalF& insurance(const QDate& month = QDate(2024, 2, 1)) {
    TTotalF& w = open();
    w.pgr_total->setCurrentWidget(w.pg_employmentInsurance);
    // With the edit's signals blocked, setting the month cannot set off a slot that sends a
    // request of its own and upsets the packet counts.
    const QSignalBlocker b(w.dtp_insuranceDate);
    // A date edit keeps its value at or above its minimum. Lifting the minimum lets a test set
    // December 2021 on the same window later.
    w.dtp_insuranceDate->clearMinimumDate();
    w.dtp_insuranceDate->setDate(month);
    return w;
  }
  // Wraps ready-made JSON rows in a page envelope; total and pages stay 1 whatever is passed in.
  static Answer bills(const std::string& list) {
    return Answer::ok(Body::object(R"({"total":1,"pages":1,"list":[)" + list + "]}"));
  }
  // `rest` is raw JSON members without a leading comma; the comma is added when there is something
  // to append, so a person with just a name and number is still valid JSON.
  static std::string person(const char* name, const char* jumin, const std::string& rest = "") {
    return std::string(R"({"name":")") + name + R"(","juminNo":")" + jumin + R"(")" + (rest.empty() ? "" : "," + rest) +
           "}";
  }
};

TEST_F(TotalTaxInsuranceTest, TaxBillsNeedACompanyAndSendTheShop) {
  loginWith(300, "A", {"M"});
  TTotalF& w = taxBills();
  // A standing answer, unlike script: the refusal scripted further down serves one search and
  // leaves this row in place for the one after it.
  server_.answerAlways(taxCode, bills(
      R"({"no":7,"fromCompanyNo":300,"toShopNo":1001,"fromBusinessName":"역삼지점","itemName":"배달대행 수수료","supplyCost":1234.4,"tax":123.5,"issueCode":1,"stateCode":300,"taxType":"T","ntsCode":"SUCCESS"})"));
  // Tag 0 means no company chosen. The search has to stop before the network, hence the count of 0
  // beside the alert.
  w.ccbb_taxBillCompanies->setTag(0);
  proc_Click(w.btn_taxBillSearch);
  settle(w);
  EXPECT_EQ(server_.receivedCount(taxCode), 0u);
  EXPECT_TRUE(lastMessage(w.errAlert).contains("세금계산서"));
  EXPECT_TRUE(lastMessage(w.errAlert).contains("업체를 선택하세요."));
  EXPECT_EQ(column(w.cg_totalTaxBill, "no"), QStringList{""});

  w.ccbb_taxBillCompanies->setTag(300);
  proc_SetFormTag(w.edt_taxBillSearchShopNo, 1001);
  proc_Click(w.btn_taxBillSearch);
  settle(w);
  // The body is compared as text, so the order of its members counts as well as their values.
  EXPECT_EQ(body(taxCode),
            R"({"page":0,"size":999,"fromItemDate":"2024-03-01","toItemDate":"2024-03-09","companyNo":300,"shopNo":1001})");
  const ColumnGrid* g = w.cg_totalTaxBill;
  EXPECT_EQ(column(g, "no"), QStringList{"7"});
  // Amounts are rounded to whole numbers and grouped: 1234.4 becomes 1,234 and 123.5 becomes 124.
  EXPECT_EQ(column(g, "supplyCost"), QStringList{"1,234"});
  EXPECT_EQ(column(g, "tax"), QStringList{"124"});
  EXPECT_EQ(column(g, "toShopNo"), QStringList{"1001"});
  EXPECT_EQ(column(g, "stateCode"), QStringList{"300"});
  EXPECT_EQ(column(g, "itemName"), QStringList{"배달대행 수수료"});
  EXPECT_EQ(column(g, "ntsCode"), QStringList{"SUCCESS"});
  EXPECT_EQ(g->currentRow(), g->firstDataRow());

  server_.script(taxCode, Answer::fail("0012", "발행내역이 없습니다."));
  proc_Click(w.btn_taxBillSearch);
  settle(w);
  EXPECT_TRUE(lastMessage(w.errAlert).contains("발행내역이 없습니다."));
  EXPECT_EQ(column(g, "no"), QStringList{""});
  // Takes the standing answer again to put the row back, so that the empty grid checked after the
  // stop is the work of the failed search, not left over from the refusal.
  proc_Click(w.btn_taxBillSearch);
  settle(w);
  server_.stop();
  // Earlier refusals carried the same title; without this an old alert could satisfy the check
  // below.
  w.errAlert->clearMessages();
  proc_Click(w.btn_taxBillSearch);
  settle(w);
  EXPECT_TRUE(lastMessage(w.errAlert).contains("세금계산서"));
  EXPECT_EQ(column(g, "no"), QStringList{""});
}

TEST_F(TotalTaxInsuranceTest, InsuranceNeedsAnUpperLevelCompanyAndTheRole) {
  // Each login fails one half of the rule. Kind "B" holds all three roles and is refused for its
  // kind; kind "Q" is refused because "MC" is missing. The tests below pass with "Q" and "MC".
  for (const auto& [kind, roles] : {std::pair{"B", QStringList{"M", "MC", "MD"}}, {"Q", QStringList{"M", "MD"}}}) {
    loginWith(100, kind, roles);
    TTotalF& w = insurance();
    for (void (TTotalF::*request)() : {&TTotalF::proc_GetInsuranceList, &TTotalF::proc_GetInsuranceSend}) {
      // Cleared before each request so that the send cannot pass on the alert left by the list.
      w.errAlert->clearMessages();
      (w.*request)();
      settle(w);
      EXPECT_TRUE(lastMessage(w.errAlert).contains("고용보험")) << kind;
      EXPECT_TRUE(lastMessage(w.errAlert).contains("권한이 없습니다.")) << kind;
    }
  }
  EXPECT_EQ(server_.receivedCount(listCode) + server_.receivedCount(sendCode), 0u);
}

TEST_F(TotalTaxInsuranceTest, TheFourGridsAreFilledAndTheEmailClearsNothing) {
  loginWith(100, "Q", {"M", "MC"});
  // One person per list, each with different members present, so the grids also have to cope with
  // absent ones.
  const std::string lists =
      R"({"quarter":{"no":100},"directList":[)" + person("김배달", "0001011234567", R"("joinDate":"2024-01-02","pay":1500000.5)") +
      R"(],"directShareList":[)" +
      person("이라이더", "0002023456789", R"("cellNo":"01000000022","days":"1,2,3","dayCount":3,"pay":90000,"fee":1234.5)") +
      R"(],"branchList":[)" + person("박기사", "0003034567890", R"("employmentInsuranceNo":"EI-200","pay":10)") +
      R"(],"branchShareList":[)" +
      person("최휴식", "00040456", R"("employmentInsuranceNo":"EI-200","days":"5","dayCount":1,"fee":0.4)") + "]}";
  server_.script(listCode, Answer::ok(Body::object(lists)));
  TTotalF& w = insurance();
  w.cb_insuranceIncludeNoTaxYn->setChecked(true);
  w.proc_GetInsuranceList();
  settle(w);
  EXPECT_EQ(body(listCode), R"({"year":2024,"month":2,"quarterNo":100,"includeNoTaxYn":true})");
  // Stops here on an alert, since the grid checks below would then just repeat one failure.
  ASSERT_TRUE(w.errAlert->messages().isEmpty()) << lastMessage(w.errAlert).toStdString();
  // The mask keeps five characters and adds as many asterisks as the whole number has: 13 digits
  // give 5 + 13 = 18 characters, and the 8 of "00040456" give 5 + 8 = 13.
  EXPECT_EQ(column(w.cg_InsuranceDirect, "juminNo"), QStringList{"00010*************"});
  EXPECT_EQ(column(w.cg_InsuranceDirect, "juminNo").at(0).size(), 18);
  EXPECT_EQ(column(w.cg_InsuranceDirect, "pay"), QStringList{"1,500,001"});
  EXPECT_EQ(column(w.cg_InsuranceDirect, "joinDate"), QStringList{"2024-01-02"});
  EXPECT_EQ(column(w.cg_InsuranceDirectShare, "dayCount"), QStringList{"3"});
  EXPECT_EQ(column(w.cg_InsuranceDirectShare, "fee"), QStringList{"1,235"});
  EXPECT_EQ(column(w.cg_InsuranceDirectShare, "days"), QStringList{"1,2,3"});
  EXPECT_EQ(column(w.cg_InsuranceDirectShare, "cellNo"), QStringList{"01000000022"});
  EXPECT_EQ(column(w.cg_InsuranceBranch, "employmentInsuranceNo"), QStringList{"EI-200"});
  EXPECT_EQ(column(w.cg_InsuranceBranchShare, "juminNo"), QStringList{"00040********"});
  EXPECT_EQ(column(w.cg_InsuranceBranchShare, "fee"), QStringList{"0"});

  server_.script(sendCode, Answer::ok(Body::object()));
  w.proc_GetInsuranceSend();
  settle(w);
  EXPECT_TRUE(lastMessage(w.Alert).contains("전송되었습니다."));
  // The name is still there after a successful send, so sending does not touch the list.
  EXPECT_EQ(column(w.cg_InsuranceDirect, "name"), QStringList{"김배달"});
  server_.script(sendCode, Answer::fail("0003", "이메일 주소가 없습니다."));
  w.proc_GetInsuranceSend();
  settle(w);
  EXPECT_TRUE(lastMessage(w.errAlert).contains("이메일 주소가 없습니다."));

  // A refused list leaves the grids cleared.
  server_.script(listCode, Answer::fail("0012", "자료가 없습니다."));
  w.proc_GetInsuranceList();
  settle(w);
  EXPECT_TRUE(lastMessage(w.errAlert).contains("자료가 없습니다."));
  EXPECT_EQ(column(w.cg_InsuranceDirect, "name"), QStringList{""});
}

// Two searches out at once: the answer of the first, arriving last, is
// dropped, and the grids hold the latest answer's rows once.
TEST_F(TotalTaxInsuranceTest, ASupersededInsuranceAnswerFillsNothing) {
  loginWith(100, "Q", {"M", "MC"});
  auto riders = [](std::initializer_list<const char*> names) {
    std::string list;
    for (const char* name : names) list += (list.empty() ? "" : ",") + person(name, "0001011234567");
    return Answer::ok(Body::object(R"({"directList":[)" + list + "]}"));
  };
  // The first answer is held for 1.5 seconds and the second comes at once, which reverses their
  // order of arrival.
  server_.script(listCode, riders({"옛기사1", "옛기사2"}).withDelay(std::chrono::milliseconds(1500)));
  server_.script(listCode, riders({"김배달", "이배달", "박배달"}));
  TTotalF& w = insurance();
  w.proc_GetInsuranceList();
  ASSERT_TRUE(server_.waitReceived(listCode));
  w.proc_GetInsuranceList();
  settle(w);
  EXPECT_EQ(server_.receivedCount(listCode), 2u);
  EXPECT_EQ(column(w.cg_InsuranceDirect, "name"), (QStringList{"김배달", "이배달", "박배달"}));
  // The same answer twice in a row still shows its rows once.
  server_.script(listCode, riders({"김배달", "이배달", "박배달"}));
  w.proc_GetInsuranceList();
  settle(w);
  EXPECT_EQ(column(w.cg_InsuranceDirect, "name"), (QStringList{"김배달", "이배달", "박배달"}));
}

TEST_F(TotalTaxInsuranceTest, AMonthBefore2022EmptiesTheGridsAndSendsNothing) {
  loginWith(100, "Q", {"MC"});
  server_.script(listCode, Answer::ok(Body::object(R"({"directList":[)" + person("김배달", "0001011234567") + "]}")));
  TTotalF& w = insurance();
  w.proc_GetInsuranceList();
  settle(w);
  // The grid must hold a row first, otherwise its being empty at the end would prove nothing.
  ASSERT_EQ(column(w.cg_InsuranceDirect, "name"), QStringList{"김배달"});
  {
    const QSignalBlocker b(w.dtp_insuranceDate);
    w.dtp_insuranceDate->setDate(QDate(2021, 12, 1));
  }
  w.proc_GetInsuranceList();
  w.proc_GetInsuranceSend();
  settle(w);
  // The one list request is the earlier search for February 2024; the 2021 month added none.
  EXPECT_EQ(server_.receivedCount(listCode), 1u);
  EXPECT_EQ(server_.receivedCount(sendCode), 0u);
  EXPECT_EQ(column(w.cg_InsuranceDirect, "name"), QStringList{""});
  // Unlike a missing right, a month that is too early is passed over without an alert.
  EXPECT_TRUE(w.errAlert->messages().isEmpty());
}

}  // namespace

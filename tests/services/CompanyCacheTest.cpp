// The company cache on a temporary cache: what each writer keeps and resets,
// the share lists and the two-company share test, the deletes, the selection,
// the order-group purge, the detail and setting reads and the readers of
// company columns in other tables' rows.
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "core/CipherUtils.h"
#include "services/CacheWriterSettings.h"
#include "services/CompanyService.h"
#include "services/CompanySettingService.h"

using standin::Answer;
using standin::Body;

namespace {

using namespace CompanyService;
using CompanySettingService::func_GetDbOrderShareCompanyYn;
using CompanySettingService::proc_GetDbCompanySetting;
using CompanySettingService::proc_SaveDbCompanySetting;
using CompanySettingService::proc_SaveDbCompanyShareSetting;

// Gives the text enciphered with the fixture's key, "E" selecting enciphering. Tests use it to put
// a phone number into a server answer or a row in the form that the readers have to decipher.
QString sealed(const char* plain) {
  return func_EncryptDecrypt(QString::fromUtf8(plain), QStringLiteral("E"), QString::fromLatin1(ServiceTest::cipherKey));
}

// A sample company of kind A. Its levels are quarter 100, branch 200, child1 300 and child4 301,
// with child2 and child3 left unset, so a row shows whether a writer stored the levels or cleared
// them. The phone is in clear here.
TCompanySummaryDto summary(qint32 no) {
  TCompanySummaryDto c;
  c.no = no;
  c.name = QStringLiteral("역삼지점");
  c.kindCode = QStringLiteral("A");
  c.statusCode = QStringLiteral("Y");
  c.businessName = QStringLiteral("타르셀 역삼");
  c.registrationNo = QStringLiteral("2208100300");
  c.telNo = QStringLiteral("0212345678");
  c.address = QStringLiteral("서울특별시 강남구 역삼동");
  c.lng = 127.033;
  c.lat = 37.4955;
  c.quarter = {};
  c.quarter.no = 100;
  c.quarter.name = QStringLiteral("운영본사");
  c.branch.no = 200;
  c.branch.name = QStringLiteral("강남지사");
  c.child1 = {300, QStringLiteral("하위1")};
  c.child4 = {301, QStringLiteral("하위4")};
  c.taxLinkDt = QStringLiteral("2023-05-08 09:20:00");
  c.deposit.totalPrice = 4200;
  return c;
}

// Sample settings with values away from the defaults a new row gets, such as share list 7,15 and
// parent fee 100. A row that holds them therefore took them from this record and not from the
// table.
TCompanySettingDto setting(qint32 companyNo) {
  TCompanySettingDto s;
  s.companyNo = companyNo;
  s.deliverAssignYn = true;
  s.shareCompanyNos = {7, 15};
  s.partnerCodes = {QStringLiteral("TARSEL"), QStringLiteral("DEMO_APP")};
  s.exposeSharePartnerCodes = {QStringLiteral("TARSEL")};
  s.rainYn = true;
  s.rejectSnowYn = true;
  s.deliverNotice = QStringLiteral("안전 운행");
  s.orderParentFee = 100;
  s.depositChildrenYn = true;
  // orderShareViewYn stands twice, Y before N, so a lookup that let the last pair win would store
  // N. The longer key in front of it is a different key.
  s.optionValues = {{QStringLiteral("orderShareViewYnX"), QStringLiteral("Y")},
                    {QStringLiteral("orderShareViewYn"), QStringLiteral("Y")},
                    {QStringLiteral("orderShareViewYn"), QStringLiteral("N")},
                    {QStringLiteral("deliverShareViewYn"), QStringLiteral("Y")}};
  return s;
}

// The helpers reach t_company with plain SQL, beside the services under test. A writer's result is
// thus checked without trusting a reader, and a reader gets rows that no writer has shaped.
class CompanyCacheTest : public ServiceTest::StandInCacheFixture {
 protected:
  // Column names cannot be bound as parameters, so they are set into the statement text, while the
  // number is bound. Each row comes back as one string with its columns joined by "|", an empty
  // column showing as nothing between two bars.
  static QStringList row(const char* columns, qint32 no) {
    return rows(TDbStatement(QStringLiteral("select %1 from t_company where no = ?").arg(QLatin1String(columns)),
                             {static_cast<qlonglong>(no)}));
  }
  // Ordered by number, so a comparison with a fixed list does not depend on the order of the
  // inserts.
  static QStringList nos() { return rows("select no from t_company order by no"); }
  // A bare row with a share list and the rider flag.
  static void shareRow(qint32 no, const char* shareNos, const char* deliverShareViewYn = "N") {
    exec(TDbStatement("insert into t_company (no, share_company_nos, deliver_share_view_yn) values (?, ?, ?)",
                      {static_cast<qlonglong>(no), QString::fromLatin1(shareNos), QString::fromLatin1(deliverShareViewYn)}));
  }
  // A row with only its number and the two levels above it, which is what the deletes and the
  // number lists filter on.
  static void levelRow(qint32 no, qint32 quarterNo, qint32 branchNo) {
    exec(TDbStatement("insert into t_company (no, quarter_no, branch_no) values (?, ?, ?)",
                      {static_cast<qlonglong>(no), static_cast<qlonglong>(quarterNo), static_cast<qlonglong>(branchNo)}));
  }
  // Replaces the whole logged-in record with a fresh one, so nothing of an earlier login remains.
  // The staff number decides whose selection is read, the company number stands in for a quarter
  // of 0, and the kind decides whether the order-group purge acts.
  static void logIn(qint32 staffNo, qint32 companyNo, const char* kind) {
    TStaffDetailDto staff;
    staff.no = staffNo;
    staff.company.no = companyNo;
    staff.company.kindCode = QString::fromLatin1(kind);
    loginStaff.replace(staff);
  }
};

// The cache's t_company as the company's declaration gives it: each member's
// column in order, with its kind's type and its not-null mark and default.
TEST_F(CompanyCacheTest, TheCompanyTableHasEachDeclaredColumnWithItsTypeAndRule) {
  // Both sides are joined into one text of lines, so a failure prints a difference line by line.
  // The order of the columns counts as well as their types.
  EXPECT_EQ(tableLines("t_company").join(u'\n').toStdString(),
            declaredLines(std::span<const TMemberColumnDecl>(kCompanyColumns)).join(u'\n').toStdString());
}

TEST_F(CompanyCacheTest, SummarySaveOfAStoredCompanyKeepsItsShareListAndWeatherFlags) {
  TCompanyDetailDto detail;
  // Assigning through the base reference fills only the summary part of the detail. The settings
  // are set separately below.
  static_cast<TCompanySummaryDto&>(detail) = summary(5);
  detail.setting = setting(5);
  ASSERT_TRUE(proc_SaveDbCompanyDetail(detail));

  TCompanySummaryDto changed = summary(5);
  changed.name = QStringLiteral("역삼지점2");
  changed.deposit.totalPrice = 9900;
  // This record holds no settings at all, so the share list and flags checked below can only have
  // survived from the detail save.
  ASSERT_TRUE(proc_SaveDbCompanySummary(changed));

  // The detail save before this had stored 0 for the child levels and no tax link time. These
  // values therefore show that the summary save writes both.
  EXPECT_EQ(row("name, total_price, child1_no, child1_name, child4_no, tax_link_dt", 5),
            QStringList{"역삼지점2|9900|300|하위1|301|2023-05-08 09:20:00"});
  EXPECT_EQ(row("share_company_nos, rain_yn, reject_snow_yn, snow_yn, deliver_assign_yn, partner_codes, "
                "order_share_view_yn, deliver_notice, deposit_children_yn",
                5),
            QStringList{"7,15|Y|Y|N|Y|TARSEL,DEMO_APP|Y|안전 운행|Y"});
}

TEST_F(CompanyCacheTest, SummarySaveOfANewCompanyInsertsItWithDefaultSettings) {
  ASSERT_TRUE(proc_SaveDbCompanySummary(summary(6)));
  // A summary brings no settings, so the insert falls back on defaults: deliver_assign_yn starts
  // as Y, expose_share_yn as N, the share list empty and the parent fee 0.
  EXPECT_EQ(row("name, quarter_no, quarter_name, branch_no, child1_no, deliver_assign_yn, expose_share_yn, "
                "share_company_nos, order_parent_fee",
                6),
            QStringList{"역삼지점|100|운영본사|200|300|Y|N||0"});
}

TEST_F(CompanyCacheTest, DetailSaveReplacesTheRowClearingChildLevelsAndTaxLinkTime) {
  ASSERT_TRUE(proc_SaveDbCompanySummary(summary(5)));
  // Puts text into two columns the sample does not fill, so that there is something for the detail
  // save to clear.
  exec("update t_company set boss_name = '오지점', share_companies = '[]' where no = 5");

  TCompanyDetailDto detail;
  static_cast<TCompanySummaryDto&>(detail) = summary(5);
  detail.setting = setting(5);
  ASSERT_TRUE(proc_SaveDbCompanyDetail(detail));

  // The detail did carry child1 300, child4 301 and a tax link time, yet they are stored as 0 and
  // empty. The quarter number and the total come from the same summary part and are kept, so the
  // clearing is particular to the child levels and the link time.
  EXPECT_EQ(row("child1_no, child1_name, child2_no, child3_no, child4_no, child4_name, tax_link_dt, boss_name, "
                "share_companies, quarter_no, total_price",
                5),
            QStringList{"0||0|0|0|||||100|4200"});
}

// The option columns take the value of the first pair whose key matches
// exactly; a key that is not there gives "".
TEST_F(CompanyCacheTest, OptionColumnsTakeTheFirstExactlyMatchingPair) {
  // Only the number and the settings are set, as the option columns depend on nothing else in the
  // record.
  TCompanyDetailDto detail;
  detail.no = 5;
  detail.setting = setting(5);
  ASSERT_TRUE(proc_SaveDbCompanyDetail(detail));
  // order_share_view_yn is Y from the first of its two pairs, not N from the second. The last two
  // columns have no pair in the sample and stay empty.
  EXPECT_EQ(row("deliver_share_view_yn, order_share_view_yn, order_share_role_yn, company_dispatch_deliver_confirm_yn", 5),
            QStringList{"Y|Y||"});
}

// This save replaces the row instead of updating it. Columns that the share record does not carry
// lose what an earlier summary save had put there, so the order of the two saves matters to the
// caller.
TEST_F(CompanyCacheTest, ShareSettingSaveAfterASummaryLeavesBusinessAddressAndPointAtDefaults) {
  ASSERT_TRUE(proc_SaveDbCompanySummary(summary(5)));

  TCompanySettingDetailDto share;
  // Copies the settings part only. The levels, name, codes and phones that the share record adds
  // are set one by one below.
  static_cast<TCompanySettingDto&>(share) = setting(5);
  share.quarterNo = 100;
  share.branchNo = 200;
  share.childNo1 = 300;
  share.name = QStringLiteral("공유지사");
  share.kindCode = QStringLiteral("B");
  share.statusCode = QStringLiteral("Y");
  share.telNo = QStringLiteral("0299998888");
  share.cellNo = QStringLiteral("01012345678");
  ASSERT_TRUE(proc_SaveDbCompanyShareSetting(share));

  // The share record carries level numbers without names. The quarter's name from the summary save
  // is gone while its number 100 is stored again.
  EXPECT_EQ(row("quarter_no, quarter_name, branch_no, branch_name, child1_no, child1_name, name, kind_code, "
                "tel_no, cell_no, share_company_nos, rain_yn",
                5),
            QStringList{"100||200||300||공유지사|B|0299998888|01012345678|7,15|Y"});
  // The summary had stored longitude 127.033, a total of 4200 and a tax link time. All three are
  // back at 0 or empty after the replacement.
  EXPECT_EQ(row("business_name, registration_no, address, lng, lat, center_lng, total_price, created_dt, tax_link_dt",
                5),
            QStringList{"|||0|0|0|0||"});
}

TEST_F(CompanyCacheTest, SettingSaveUpdatesAStoredRowAndAddsNoRowForAnAbsentCompany) {
  ASSERT_TRUE(proc_SaveDbCompanySummary(summary(5)));
  proc_SaveDbCompanySetting(setting(5));
  // Company 6 has no row. The setting save is a plain update, so it changes nothing here and must
  // not leave a row with settings but no name.
  proc_SaveDbCompanySetting(setting(6));

  EXPECT_EQ(nos(), QStringList{"5"});
  // The name from the summary stays because only setting columns are written.
  EXPECT_EQ(row("name, share_company_nos, rain_yn, order_parent_fee, bank_in_fee_free_price", 5),
            QStringList{"역삼지점|7,15|Y|100|0"});
}

TEST_F(CompanyCacheTest, DepositSaveSetsTheCompanysTotal) {
  ASSERT_TRUE(proc_SaveDbCompanySummary(summary(5)));
  TDepositDto deposit;
  deposit.companyNo = 5;
  // The half shows that the total is stored with its fraction and not cut to a whole number.
  deposit.totalPrice = 123456.5;
  EXPECT_TRUE(proc_SaveDbCompanyDeposit(deposit));
  EXPECT_EQ(row("total_price, name", 5), QStringList{"123456.5|역삼지점"});
}

// The detail save takes the record of a company-info answer, phones as the
// reader deciphered them; the detail read gives the record back.
TEST_F(CompanyCacheTest, DetailFromACompanyInfoAnswerIsStoredInClearAndReadBack) {
  // The answer is built to differ from what comes back later. It names child level 300, which the
  // save drops, and a centre with longitude 0, which the read replaces. The share list 400,200 is
  // unsorted, so its order can be checked.
  const QString body = QStringLiteral(R"({"no":300,"kindCode":"A","statusCode":"Y","name":"역삼지점",
    "businessName":"타르셀 역삼지점","bossName":"오지점","registrationNo":"220-81-00300",
    "telNo":"%1","cellNo":"%2","address":"서울특별시 강남구 역삼동","addressBunji":"823",
    "lng":127.0330001234,"lat":37.4955,"centerAddress":"도곡동","centerLng":0,"centerLat":37.48,
    "quarterTaxYn":false,"taxLinkDt":"2023-05-08 09:20:00",
    "quarter":{"no":100,"name":"운영본사"},"branch":{"no":200,"name":"강남지사"},
    "childInfo1":{"no":300,"name":"역삼지점"},"child1":{"no":300,"name":"역삼지점"},
    "deposit":{"totalPrice":412000.5},
    "setting":{"companyNo":300,"deliverAssignYn":false,"exposeShareYn":true,"shareCompanyNos":[400,200],
      "partnerCodes":["TARSEL"],"exposeSharePartnerCodes":["TARSEL"],"rainYn":true,"holidayYn":true,
      "deliverNotice":"공지","shopNotice":"매장 공지","orderParentFee":100,"bankInFeeFreePrice":50000,
      "depositChildrenYn":true,
      "optionValues":{"orderShareRoleYn":"Y","companyDispatchDeliverConfirmYn":"Y","shopCompleteTimeShowYn":"Y"}}})")
                           .arg(sealed("0212345678"), sealed("01098765432"));
  server_.script("COMPANY_INFO_REQUEST", Answer::ok(Body::object(body.toStdString())));
  TCompanyInfoRequest request;
  request.body.no = 300;
  TCompanyInfoResponse response;
  proc_GetRestCompanyInfo(request, response);
  // Stops the test when the answer was refused, since the record would then hold nothing worth
  // storing.
  ASSERT_EQ(response.header.resultCode, "0000");
  ASSERT_TRUE(proc_SaveDbCompanyDetail(response.body));

  // The phones went in enciphered and stand in the row in clear. child1_no is 0 although the
  // answer named 300, and deliver_share_view_yn is empty because the answer has no such option.
  EXPECT_EQ(row("tel_no, cell_no, quarter_no, quarter_name, child1_no, tax_link_dt, total_price, share_company_nos, "
                "order_share_role_yn, company_dispatch_deliver_confirm_yn, deliver_share_view_yn",
                300),
            QStringList{"0212345678|01098765432|100|운영본사|0||412000.5|400,200|Y|Y|"});

  TCompanyDetailDto read;
  // Text left in the target shows that the read clears the record before filling it. The answer
  // carried no businessType, so the field has to end up empty.
  read.businessType = QStringLiteral("left over");
  proc_GetDbCompanyDetail(300, read);
  EXPECT_EQ(read.no, 300);
  EXPECT_EQ(read.quarter.no, 100);
  // The row does hold the quarter's name, as checked above, but the detail read returns only the
  // numbers of the levels.
  EXPECT_TRUE(read.quarter.name.isEmpty());
  EXPECT_EQ(read.branch.no, 200);
  EXPECT_EQ(read.childInfo1.no, 0);
  EXPECT_TRUE(read.businessType.isEmpty());
  EXPECT_EQ(read.telNo, "0212345678");
  EXPECT_EQ(read.cellNo, "01098765432");
  EXPECT_EQ(read.registrationNo, "220-81-00300");
  EXPECT_DOUBLE_EQ(read.lng, 127.0330001234);
  // The centre lies below 1: the registered address and point stand in.
  EXPECT_EQ(read.centerAddress, "서울특별시 강남구 역삼동");
  // The lot number goes with the address, so the centre takes all four values from the registered
  // place. The centre's own latitude of 37.48 is dropped too, although only its longitude lies
  // below 1.
  EXPECT_EQ(read.centerAddressBunji, "823");
  EXPECT_DOUBLE_EQ(read.centerLng, 127.0330001234);
  EXPECT_DOUBLE_EQ(read.centerLat, 37.4955);
  EXPECT_TRUE(read.taxLinkDt.isEmpty());
  // The row's total is 412000.5, but the detail read does not fill the deposit. A caller who needs
  // the balance must not take this 0 for it.
  EXPECT_EQ(read.deposit.totalPrice, 0);
  EXPECT_FALSE(read.setting.deliverAssignYn);
  EXPECT_TRUE(read.setting.exposeShareYn);
  EXPECT_TRUE(read.setting.rainYn);
  EXPECT_TRUE(read.setting.holidayYn);
  EXPECT_FALSE(read.setting.snowYn);
  EXPECT_TRUE(read.setting.depositChildrenYn);
  EXPECT_EQ(read.setting.shareCompanyNos, (TArgOfInteger{400, 200}));
  EXPECT_EQ(read.setting.partnerCodes, TArgOfString{"TARSEL"});
  EXPECT_EQ(read.setting.exposeSharePartnerCodes, TArgOfString{"TARSEL"});
  EXPECT_EQ(read.setting.deliverNotice, "공지");
  EXPECT_EQ(read.setting.shopNotice, "매장 공지");
  EXPECT_EQ(read.setting.orderParentFee, 100);
  EXPECT_EQ(read.setting.bankInFeeFreePrice, 50000);
  EXPECT_TRUE(read.setting.shareCompanies.isEmpty());
  // The read builds the same list of options in a fixed order, whatever the server had sent. Those
  // with a column here show its text, even an empty one, while shopCompleteTimeShowYn comes back
  // as N although the answer said Y. Callers that index into the list rely on this order.
  const TOptionValues expected{{"shopCompleteTimeShowYn", "N"}, {"orderOtherDeliverViewYn", "N"},
                               {"deliverEditAddressYn", "N"},   {"orderDeliverShareSortYn", "N"},
                               {"anyShareOrderYn", "N"},        {"deliverShareViewYn", ""},
                               {"orderShareViewYn", ""},        {"orderShareRoleYn", "Y"},
                               {"orderAssignCode", "DDO"},      {"orderGroupsShareYn", "N"},
                               {"companyDispatchDeliverConfirmYn", "Y"}};
  EXPECT_EQ(read.setting.optionValues, expected);
}

TEST_F(CompanyCacheTest, DetailReadDoesNothingForZeroAndLeavesTheRecordClearedWithoutARow) {
  TCompanyDetailDto kept;
  kept.name = QStringLiteral("kept");
  // Number 0 returns before the record is cleared, so the caller keeps what it had.
  proc_GetDbCompanyDetail(0, kept);
  EXPECT_EQ(kept.name, "kept");
  // A number without a row clears the record first and then finds nothing. A missing company is
  // not treated as an error, so the log stays empty.
  proc_GetDbCompanyDetail(77, kept);
  EXPECT_TRUE(kept.name.isEmpty());
  EXPECT_TRUE(ServiceTest::errorLog().isEmpty());

  TCompanySettingDto setting;
  setting.companyNo = 9;
  // The setting read keeps the same rule: 0 leaves the target alone, while an unknown number
  // clears it, companyNo included.
  proc_GetDbCompanySetting(0, setting);
  EXPECT_EQ(setting.companyNo, 9);
  proc_GetDbCompanySetting(77, setting);
  EXPECT_EQ(setting.companyNo, 0);
  EXPECT_TRUE(setting.optionValues.isEmpty());
}

TEST_F(CompanyCacheTest, SettingReadTakesLevelsSettingsAndTheShareCompaniesText) {
  TCompanyDetailDto detail;
  static_cast<TCompanySummaryDto&>(detail) = summary(5);
  detail.setting = setting(5);
  ASSERT_TRUE(proc_SaveDbCompanyDetail(detail));
  // Written by hand because the detail save leaves share_companies empty. The update needs no
  // filter, as company 5 is the only row.
  exec(R"(update t_company set share_companies = '[{"no":7,"name":"선릉지사"},{"no":15,"name":"강남지사"}]')");

  TCompanySettingDto read;
  proc_GetDbCompanySetting(5, read);
  EXPECT_EQ(read.companyNo, 5);
  EXPECT_EQ(read.quarterNo, 100);
  EXPECT_EQ(read.branchNo, 200);
  // 0 because the detail save cleared the child levels, although the sample named 300.
  EXPECT_EQ(read.childNo1, 0);
  EXPECT_TRUE(read.deliverAssignYn);
  EXPECT_TRUE(read.rejectSnowYn);
  EXPECT_EQ(read.shareCompanyNos, (TArgOfInteger{7, 15}));
  EXPECT_EQ(read.partnerCodes, (TArgOfString{"TARSEL", "DEMO_APP"}));
  ASSERT_EQ(read.shareCompanies.size(), 2);
  EXPECT_EQ(read.shareCompanies[1].no, 15);
  EXPECT_EQ(read.shareCompanies[1].name, "강남지사");
  // The size is the same as in the detail read, so the positions checked next are fixed: index 5
  // and index 6 are the two share-view options.
  EXPECT_EQ(read.optionValues.size(), 11);
  EXPECT_EQ(read.optionValues[5].value, "Y");  // deliverShareViewYn
  EXPECT_EQ(read.optionValues[6].value, "Y");  // orderShareViewYn

  // Text that cannot be parsed gives an empty list of companies. The other columns of the row are
  // still read, as the company number shows.
  exec("update t_company set share_companies = '{not json'");
  proc_GetDbCompanySetting(5, read);
  EXPECT_TRUE(read.shareCompanies.isEmpty());
  EXPECT_EQ(read.companyNo, 5);
}

TEST_F(CompanyCacheTest, ShareCompanyNosMatchTheCompanyAsAWholeItem) {
  // The rows put company 5 last, inside 55, alone and first in the list. A plain text search would
  // wrongly find it in 55, and a careless one would miss it at either end.
  shareRow(7, "15,5", "N");
  shareRow(8, "55", "Y");
  shareRow(9, "5", "Y");
  shareRow(10, "5,3", "N");

  // The 99 must vanish, which shows that a read with a hit replaces the list instead of adding to
  // it.
  TArgOfInteger found{99};
  proc_GetDbShareCompanyNos(5, {8, 7}, found);
  EXPECT_EQ(found, TArgOfInteger{7});
  proc_GetDbShareCompanyNos(5, {10, 9, 8, 7}, found);
  // The numbers come back ascending, not in the order in which the candidates were given.
  EXPECT_EQ(found, (TArgOfInteger{7, 9, 10}));
  // Here the rider flag has to be Y as well. Rows 7 and 10 list company 5 but have N, row 8 has Y
  // but lists only 55, so 9 alone remains.
  proc_GetDbDeliverShareCompanyNos(5, {10, 9, 8, 7}, found);
  EXPECT_EQ(found, TArgOfInteger{9});
  // Candidates were given but none qualifies, so the list is emptied.
  proc_GetDbDeliverShareCompanyNos(5, {7}, found);
  EXPECT_TRUE(found.isEmpty());

  // Without candidates both reads return before touching the target. A caller has to tell this
  // apart from a search that found nothing, which empties the list.
  TArgOfInteger untouched{42};
  proc_GetDbShareCompanyNos(5, {}, untouched);
  proc_GetDbDeliverShareCompanyNos(5, {}, untouched);
  EXPECT_EQ(untouched, TArgOfInteger{42});
}

TEST_F(CompanyCacheTest, CompanyShareNosSplitTheStoredList) {
  shareRow(7, "15,5");
  TArgOfInteger list{1};
  // Neither 0 nor a company without a row changes the list.
  proc_GetDbCompanyShareNos(0, list);
  proc_GetDbCompanyShareNos(70, list);
  EXPECT_EQ(list, TArgOfInteger{1});
  proc_GetDbCompanyShareNos(7, list);
  // The stored order is kept: 15 before 5, not sorted.
  EXPECT_EQ(list, (TArgOfInteger{15, 5}));
}

TEST_F(CompanyCacheTest, TwoCompaniesShareOnlyWhenEachListsTheOther) {
  struct Case {
    const char* five;
    const char* seven;
    bool shared;
  };
  const Case cases[] = {
      {"7", "5", true},        // both list each other
      {"3,7", "15,5", true},   // among other numbers
      {"7", "55", false},      // only 5 lists 7
      {"77", "5", false},      // only 7 lists 5
      {"", "", false},         // neither
  };
  // Each case starts from an empty table and asks in both directions, since the answer must not
  // depend on which company is named first.
  for (const Case& c : cases) {
    exec("delete from t_company");
    shareRow(5, c.five);
    shareRow(7, c.seven);
    EXPECT_EQ(func_GetDbOrderShareCompanyYn(5, 7), c.shared) << c.five << " / " << c.seven;
    EXPECT_EQ(func_GetDbOrderShareCompanyYn(7, 5), c.shared) << c.five << " / " << c.seven;
  }
  // A company without a row cannot list anyone, so the test is false and not an error.
  EXPECT_FALSE(func_GetDbOrderShareCompanyYn(5, 99));
}

TEST_F(CompanyCacheTest, DeleteUsesEveryFilterAboveZero) {
  // Refills the table for each case, because the delete before it has changed the rows. The four
  // rows let quarter and branch be told apart: 11 shares only the quarter of 9 and 10, and 12 only
  // their branch.
  const auto fill = [] {
    exec("delete from t_company");
    levelRow(9, 100, 200);
    levelRow(10, 100, 200);
    levelRow(11, 100, 201);
    levelRow(12, 101, 200);
  };
  struct Case {
    qint32 quarterNo, branchNo, no;
    QStringList left;
  };
  // Filters above 0 are joined with "and". For 100 and 200 only 9 and 10 match both, so 11 and 12
  // stay. For 101 with number 9 nothing matches, as 9 lies in quarter 100. With no filter above 0
  // nothing is deleted, which keeps a call with unset numbers from emptying the table.
  const Case cases[] = {
      {0, 0, 0, {"9", "10", "11", "12"}},
      {-1, -1, -1, {"9", "10", "11", "12"}},
      {0, 0, 9, {"10", "11", "12"}},
      {100, 0, 0, {"12"}},
      {0, 200, 0, {"11"}},
      {100, 200, 0, {"11", "12"}},
      {101, 0, 9, {"9", "10", "11", "12"}},
  };
  for (const Case& c : cases) {
    fill();
    proc_DeleteDbCompany(c.quarterNo, c.branchNo, c.no);
    EXPECT_EQ(nos(), c.left) << c.quarterNo << "," << c.branchNo << "," << c.no;
  }
}

TEST_F(CompanyCacheTest, CompanyNosOfAQuarterOrBranch) {
  levelRow(9, 100, 200);
  levelRow(10, 100, 201);
  levelRow(11, 101, 200);
  TArgOfInteger list{1};
  // With neither level given there is nothing to look for, and the list keeps its content.
  proc_GetDbCompanyNos(0, 0, list);
  EXPECT_EQ(list, TArgOfInteger{1});
  // A quarter without companies leaves the list alone too, unlike the share lookups, which empty
  // it when no candidate matches.
  proc_GetDbCompanyNos(555, 0, list);
  EXPECT_EQ(list, TArgOfInteger{1});
  // A quarter above 0 wins and the branch is ignored. Joining both would give only 9, but 10 in
  // branch 201 is returned as well.
  proc_GetDbCompanyNos(100, 200, list);
  EXPECT_EQ(list, (TArgOfInteger{9, 10}));
  proc_GetDbCompanyNos(0, 200, list);
  EXPECT_EQ(list, (TArgOfInteger{9, 11}));

  logIn(1, 101, "Q");
  // For quarter 0 the company of the logged-in member takes its place, here 101, which holds only
  // company 11.
  proc_GetDbQuarterCompanyNos(0, list);
  EXPECT_EQ(list, TArgOfInteger{11});
  proc_GetDbQuarterCompanyNos(100, list);
  EXPECT_EQ(list, (TArgOfInteger{9, 10}));
}

TEST_F(CompanyCacheTest, AbbrReadsNumberAndName) {
  ASSERT_TRUE(proc_SaveDbCompanySummary(summary(5)));
  TCompanyAbbrDto abbr{1, QStringLiteral("kept")};
  // Both calls leave the target as it was, so a caller can set a fallback name before the read.
  proc_GetDbCompanyAbbr(0, abbr);
  proc_GetDbCompanyAbbr(6, abbr);
  EXPECT_EQ(abbr.name, "kept");
  proc_GetDbCompanyAbbr(5, abbr);
  EXPECT_EQ(abbr.no, 5);
  EXPECT_EQ(abbr.name, "역삼지점");
}

TEST_F(CompanyCacheTest, SelectionIsStoredAsCommaTextOfTheStaffMember) {
  logIn(8, 300, "A");
  TArgOfInteger read{42};
  // Nothing is stored for staff member 8 yet, so the read keeps the caller's list.
  proc_GetDbCompanySelected(read);
  EXPECT_EQ(read, TArgOfInteger{42});

  ASSERT_TRUE(proc_SaveDbCompanySelected({3, 5}));
  // The third key is the staff number, so members on the same computer keep separate selections.
  // The first key has to be spelled the same way by the writer and the reader.
  EXPECT_EQ(rows("select key_01, key_02, key_03, value_01 from t_local_setting"),
            QStringList{"compaySelected|manager|8|3,5"});
  proc_GetDbCompanySelected(read);
  EXPECT_EQ(read, (TArgOfInteger{3, 5}));

  // Another member of the same company does not see the selection of member 8.
  logIn(9, 300, "A");
  TArgOfInteger other{42};
  proc_GetDbCompanySelected(other);
  EXPECT_EQ(other, TArgOfInteger{42});
}

TEST_F(CompanyCacheTest, OrderGroupPurgeActsOnlyForTheUpperKinds) {
  // Order groups of two companies and one shop group, to show both how far the purge reaches and
  // where it stops.
  const auto fill = [] {
    exec("delete from t_local_setting");
    CacheWriter::func_SaveSetting({"300", "orderGroup", "1", {"1그룹"}});
    CacheWriter::func_SaveSetting({"400", "orderGroup", "2", {"2그룹"}});
    CacheWriter::func_SaveSetting({"300", "shopGroup", "1", {"매장그룹"}});
  };
  struct Case {
    const char* kind;
    QStringList left;
  };
  // Under B and A nothing is removed. Under H and Q the order groups of 300 and 400 both go,
  // although the login belongs to company 100, so the purge is not limited to the member's own
  // company. Shop groups stay in each case.
  const Case cases[] = {
      {"B", {"300|orderGroup", "300|shopGroup", "400|orderGroup"}},
      {"A", {"300|orderGroup", "300|shopGroup", "400|orderGroup"}},
      {"H", {"300|shopGroup"}},
      {"Q", {"300|shopGroup"}},
  };
  for (const Case& c : cases) {
    fill();
    logIn(1, 100, c.kind);
    proc_DeleteDbOrderGroupList();
    EXPECT_EQ(rows("select key_01, key_02 from t_local_setting order by key_01, key_02"), c.left) << c.kind;
  }
}

// The prefix readers on a row shaped like another table's (a rider row with
// its company columns), and on a company row of its own.
TEST_F(CompanyCacheTest, PrefixReadersTakeTheColumnsOfTheirPrefix) {
  exec(TDbStatement("insert into t_staff (no, company_no, company_name, quarter_no, quarter_name, branch_no, "
                    "branch_name, status_code, connected_yn, total_price) values (8, 300, '역삼지점', 100, '운영본사', "
                    "200, '강남지사', 'Y', 'N', 5000)"));
  const auto staff = DataUtils::func_DbSelect("select * from t_staff");
  ASSERT_TRUE(staff);

  TCompanySummaryDto company;
  // The number and name come from the columns with the prefix, while quarter, branch and
  // total_price are read from the row's columns of those names.
  proc_GetDsCompanySummary(QStringLiteral("company"), *staff, company);
  EXPECT_EQ(company.no, 300);
  EXPECT_EQ(company.name, "역삼지점");
  EXPECT_EQ(company.quarter.no, 100);
  EXPECT_EQ(company.quarter.name, "운영본사");
  EXPECT_EQ(company.branch.name, "강남지사");
  EXPECT_EQ(company.deposit.totalPrice, 5000);
  EXPECT_TRUE(company.statusCode.isEmpty());  // the rider's own status is not the company's

  TCompanySummaryDto quarter;
  // With the prefix "quarter" only the number and name are taken. The nested quarter and the total
  // stay 0, because the 5000 in the row is not the quarter's.
  proc_GetDsCompanySummary(QStringLiteral("quarter"), *staff, quarter);
  EXPECT_EQ(quarter.no, 100);
  EXPECT_EQ(quarter.name, "운영본사");
  EXPECT_EQ(quarter.quarter.no, 0);
  EXPECT_EQ(quarter.deposit.totalPrice, 0);

  TCompanyBusinessDto business;
  proc_GetDsCompanyBusiness(QStringLiteral("branch"), *staff, business);
  EXPECT_EQ(business.no, 200);
  EXPECT_EQ(business.name, "강남지사");
  TCompanyAbbrDto abbr;
  proc_GetDsCompanyAbbr(QStringLiteral("quarter"), *staff, abbr);
  EXPECT_EQ(abbr.no, 100);
  proc_GetDsCompanyAbbr(QStringLiteral(""), *staff, abbr);
  EXPECT_EQ(abbr.no, 8);

  // Values that the reader has to change: a registration number with dashes, an enciphered phone,
  // and a centre whose longitude is valid but whose latitude 0.5 lies below 1.
  TCompanySummaryDto stored = summary(5);
  stored.registrationNo = QStringLiteral("220-81-00300");
  stored.telNo = sealed("0212345678");
  stored.centerAddress = QStringLiteral("도곡동");
  stored.centerLng = 127.04;
  stored.centerLat = 0.5;
  stored.quarterTaxYn = true;
  ASSERT_TRUE(proc_SaveDbCompanySummary(stored));
  const auto own = DataUtils::func_DbSelect("select * from t_company");
  ASSERT_TRUE(own);
  TCompanySummaryDto read;
  // Without a prefix the row's own columns are read, including kind, status, centre and tax link
  // time.
  proc_GetDsCompanySummary(QString(), *own, read);
  EXPECT_EQ(read.no, 5);
  EXPECT_EQ(read.kindCode, "A");
  EXPECT_EQ(read.viewKindCode, "지점");
  EXPECT_EQ(read.viewStatusCode, "정상");
  // The dashes are dropped here, whereas the detail read above returns the number as stored.
  EXPECT_EQ(read.registrationNo, "2208100300");
  EXPECT_EQ(read.telNo, "0212345678");
  EXPECT_EQ(read.centerAddress, "서울특별시 강남구 역삼동");
  // One coordinate below 1 is enough to replace the whole centre, so the valid 127.04 gives way to
  // the registered 127.033.
  EXPECT_DOUBLE_EQ(read.centerLng, 127.033);
  EXPECT_TRUE(read.quarterTaxYn);
  EXPECT_EQ(read.taxLinkDt, "2023-05-08 09:20:00");
  // The row holds quarter 100, but a company read from its own row does not get its quarter
  // filled.
  EXPECT_EQ(read.quarter.no, 0);
  proc_GetDsCompanyAbbr(QStringLiteral("child1"), *own, abbr);
  EXPECT_EQ(abbr.no, 300);
  EXPECT_EQ(abbr.name, "하위1");
}

// A cache whose table is gone is reported under the routine and loses
// nothing of the caller's.
TEST_F(CompanyCacheTest, AMissingTableIsReportedAndLeavesTargetsAlone) {
  // Makes the statements that follow fail, while the cache itself stays open.
  exec("drop table t_company");
  TArgOfInteger list{1};
  proc_GetDbShareCompanyNos(5, {7}, list);
  EXPECT_EQ(list, TArgOfInteger{1});
  // A failed read answers false, the same as two companies that do not share. Only the log tells
  // them apart.
  EXPECT_FALSE(func_GetDbOrderShareCompanyYn(5, 7));
  EXPECT_FALSE(proc_SaveDbCompanySummary(summary(5)));
  TDepositDto deposit;
  deposit.companyNo = 5;
  EXPECT_FALSE(proc_SaveDbCompanyDeposit(deposit));
  const QString log = ServiceTest::errorLog();
  EXPECT_TRUE(log.contains("CompanyService.proc_GetDbShareCompanyNos")) << log.toStdString();
  EXPECT_TRUE(log.contains("CompanySettingService.func_GetDbOrderShareCompanyYn")) << log.toStdString();
  EXPECT_TRUE(log.contains("CompanyService.proc_SaveDbCompanySummary")) << log.toStdString();
  // The deposit save reports its failure through its return value alone, so a caller that ignores
  // the value loses the error.
  EXPECT_FALSE(log.contains("proc_SaveDbCompanyDeposit")) << log.toStdString();
}

}  // namespace

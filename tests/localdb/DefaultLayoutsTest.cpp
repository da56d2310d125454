// The default column layouts as data: each grid's column count, visible
// columns, version, write mode and start-up group as the lists give them, the
// display order of the positions, and the texts kept as the system has them.
#include <gtest/gtest.h>

#include <QSet>
#include <QString>
#include <QStringList>

#include "localdb/DefaultLayouts.h"

namespace {

// Holds a hand-written table of expected layouts against the one DefaultLayouts returns, walking
// both by the same index, so the order of the layouts is checked along with their contents.
// modeText turns a layout's write mode and its columns' replace flags into one phrase that the
// table can state. The later tests fetch single layouts through layoutOf and single columns
// through column, then check widths, headers and flags that the counts in the table cannot show.
// The tests only read the layouts, so they share no changing state and can run in any order.
struct TExpectedLayout {
  const char* listName;
  // Identifies a layout only together with listName: 7001 stands for both totalCompany and
  // totalCompanyDays, and orderList occurs with 7004, 7010 and 7011.
  int purposeCode;
  const char* routine;
  // A null pointer means the layout carries no version, as with 4020, 7011 and 8010.
  const char* version;
  // Must match the output of modeText letter for letter, commas and spaces included.
  const char* mode;
  // Either the exact number of columns or the marker declared (-1), which skips the comparison for
  // that row.
  int columns;
  // Columns with a width above zero. This is checked even where the column count is left to
  // declared.
  int visible;
  int group;
};

// A column count held against a record's declaration elsewhere.
constexpr int declared = -1;

// clang-format off
const TExpectedLayout kExpected[] = {
    {"shopList", 4000, "proc_SetDbShopList4000", "1.0.0.8", "purge, ignore", 58, 44, 1},
    {"shopList", 4020, "proc_SetDbMapShopList", nullptr, "ignore", 19, 6, 1},
    {"shopList", 4030, "proc_SetDbShopMiniList", "1.0.1.1", "purge, ignore", 46, 13, 1},
    {"staffList", 6000, "proc_SetDbStaffList6000", "3.0.0.0", "purge, ignore", 52, 37, 2},
    {"staffList", 6010, "proc_SetDbStaffList6010", "1.0.1.2", "purge, ignore", 48, 8, 2},
    {"staffList", 6020, "proc_SetDbStaffList6020", "1.0.1.1", "purge, ignore", 29, 7, 2},
    {"staffList", 6030, "proc_SetDbStaffMiniList", "1.0.1.1", "purge, ignore", 45, 10, 2},
    // The board's and the rider's orders' columns are the order's declared
    // members and their display columns (tests/ui/OrderGridLookTest.cpp).
    {"orderList", 7010, "proc_SetDbMainOrderList", "1.0.1.4", "purge, ignore", declared, 26, 2},
    {"orderList", 7011, "proc_SetDbOrderList7011", nullptr, "ignore", declared, 23, 2},
    {"totalCompany", 7001, "proc_SetDbGridTotalCompany", "1.0.0.9", "purge, replace", 56, 46, 3},
    {"totalCompanyDays", 7001, "proc_SetDbGridTotalCompanyDays", "1.0.0.9", "purge, replace", 55, 50, 3},
    {"totalStaff", 7002, "proc_SetDbGridTotalStaff", "1.0.0.5", "purge, replace", 57, 48, 3},
    {"totalStaffDays", 7002, "proc_SetDbGridTotalStaffDays", "1.0.0.5", "purge, replace", 57, 48, 3},
    {"totalShop", 7003, "proc_SetDbGridTotalShop", "1.0.0.4", "purge, replace", 54, 40, 3},
    {"totalShopDays", 7003, "proc_SetDbGridTotalShopDays", "1.0.0.4", "purge, replace", 54, 40, 3},
    {"orderList", 7004, "proc_SetDbOrderList7004", "1.0.0.3", "purge, replace", 103, 48, 4},
    {"totalDepositLogList", 7005, "proc_SetDbTotalDepositLog", "1.0.1.4", "purge, replace", 21, 11, 4},
    {"depositList", 7006, "proc_SetDbDepositList7006", "1.0.1.3", "purge, replace", 42, 20, 4},
    {"taxBill", 7008, "proc_SetDbGridTotalTaxBill", "1.0.0.2", "purge, ignore", 62, 14, 5},
    {"companyList", 8000, "proc_SetDbCompanyList", "1.0.1.3", "purge, ignore", 44, 24, 5},
    {"companyList", 8001, "proc_SetDbCompanyList8001", "1.0.0.2", "purge, ignore", 26, 13, 5},
    {"companyList", 8003, "proc_SetDbCompanyMiniList", "1.0.1.0", "ignore, checkbox replace", 28, 21, 5},
    {"companyList", 8004, "proc_SetDbCompanyParentChange", "1.0.0.7", "purge, ignore", 37, 7, 5},
    {"companyList", 8010, "proc_SetDbCompanyList8010", nullptr, "mixed (7 replace)", 28, 8, 5},
    {"costList", 8121, "proc_SetDbRentManage", "2.0.1.3", "purge, ignore, checkbox replace", 30, 14, 5},
    {"costLogList", 8126, "proc_SetDbRentLog", "2.0.1.1", "purge, ignore, checkbox replace", 23, 17, 5},
    {"costList", 8131, "proc_SetDbCostManage", "2.0.1.3", "purge, ignore, checkbox replace", 30, 14, 5},
    {"costLogList", 8136, "proc_SetDbCostLog", "2.0.1.1", "purge, ignore, checkbox replace", 23, 17, 5},
};
// clang-format on

QString modeText(const TDefaultLayout& layout) {
  // Replacing applies to the whole layout here, so neither the version nor the columns' own
  // replace flags are looked at.
  if (layout.mode == TLayoutWriteMode::PurgeReplace) return QStringLiteral("purge, replace");
  // A purge is reported only when there is a version as well: 4020 has none and so reads "ignore",
  // whatever its mode says about purging.
  const bool purges = layout.version && layout.mode == TLayoutWriteMode::PurgeIgnore;
  QStringList replaced;
  for (const TDefaultColumn& c : layout.cols())
    if (c.replace) replaced << QString::fromUtf8(c.name);
  QString text = purges ? QStringLiteral("purge, ignore") : QStringLiteral("ignore");
  // Only the single name "checkbox" gets this wording. One other replaced column, or checkbox plus
  // another, falls through to the mixed text below.
  if (replaced == QStringList{QStringLiteral("checkbox")}) return text + QStringLiteral(", checkbox replace");
  // The mixed text drops the purge or ignore part and keeps just the number: seven flagged columns
  // in companyList 8010 give "mixed (7 replace)".
  if (!replaced.isEmpty()) return QStringLiteral("mixed (%1 replace)").arg(replaced.size());
  return text;
}

// Searches in list order and compares names exactly, case included. The pointer refers to the
// layout's own column, and a name that is absent gives null, which some tests use to prove
// absence.
const TDefaultColumn* column(const TDefaultLayout& layout, const char* name) {
  for (const TDefaultColumn& c : layout.cols())
    if (qstrcmp(c.name, name) == 0) return &c;
  return nullptr;
}

// Fetches a layout for tests that need a reference. The expectation records a missing layout
// without leaving the function, because gtest's ASSERT macros cannot be used where a value is
// returned.
const TDefaultLayout& layoutOf(const char* listName, int code) {
  const TDefaultLayout* layout = DefaultLayouts::func_FindLayout(QString::fromUtf8(listName), code);
  EXPECT_NE(layout, nullptr) << listName << " " << code;
  // Static, so the reference handed back for a missing layout stays valid after the return.
  static const TDefaultLayout none{};
  return layout ? *layout : none;
}

TEST(DefaultLayouts, EveryGridHasItsStatedColumnsVisibleColumnsVersionModeAndGroup) {
  const auto layouts = DefaultLayouts::func_Layouts();
  // Stops the test on a different count, since the loop below uses one index for both tables and
  // would otherwise read past the end of kExpected.
  ASSERT_EQ(layouts.size(), std::size(kExpected));
  int total = 0, stated = 0;
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    const TDefaultLayout& l = layouts[i];
    const TExpectedLayout& e = kExpected[i];
    SCOPED_TRACE(std::string(e.listName) + " " + std::to_string(e.purposeCode));
    EXPECT_STREQ(l.listName, e.listName);
    EXPECT_EQ(l.purposeCode, e.purposeCode);
    EXPECT_STREQ(l.routine, e.routine);
    if (e.version) {
      EXPECT_STREQ(l.version, e.version);
    } else {
      EXPECT_EQ(l.version, nullptr);
    }
    EXPECT_EQ(modeText(l), QString::fromUtf8(e.mode));
    EXPECT_EQ(l.group, e.group);
    // The visible count and the group of such a row are still compared; just the column count is
    // skipped.
    if (e.columns != declared) {
      EXPECT_EQ(l.columnCount, e.columns);
    }
    int visible = 0;
    for (const TDefaultColumn& c : l.cols()) visible += c.width > 0 ? 1 : 0;
    EXPECT_EQ(visible, e.visible);
    total += l.columnCount;
    // A declared row adds its actual count to both sums, so it cannot make them differ; any
    // difference comes from a row with a stated number.
    stated += e.columns != declared ? e.columns : l.columnCount;
  }
  // About a thousand and a half rows are written at each start: the rows
  // stated above, no more.
  EXPECT_EQ(total, stated);
  // The stated numbers add up to 1127, so the two declared order lists must bring at least 174
  // columns between them to pass.
  EXPECT_GT(total, 1300);
}

TEST(DefaultLayouts, PositionsGiveTheDisplayOrderAndNamesAreUnique) {
  for (const TDefaultLayout& l : DefaultLayouts::func_Layouts()) {
    SCOPED_TRACE(std::string(l.listName) + " " + std::to_string(l.purposeCode));
    // Created anew for each layout: a name may return in another list but not twice in the same
    // one.
    QSet<QString> names;
    QString previous;
    for (const TDefaultColumn& c : l.cols()) {
      EXPECT_FALSE(names.contains(QString::fromUtf8(c.name))) << c.name;
      names.insert(QString::fromUtf8(c.name));
      // Equal lengths make text order agree with number order: "009" sorts before "010", whereas
      // "9" would sort after "10". Only the length is checked, not that the characters are digits.
      EXPECT_EQ(qstrlen(c.position), 3u);
      EXPECT_EQ(qstrlen(c.subPosition), 3u);
      // The order a window reads them in: value_01, then value_02, as texts.
      const QString key = QString::fromUtf8(c.position) + QLatin1Char('|') + QString::fromUtf8(c.subPosition);
      // Strictly rising keys also rule out two columns with the same pair of positions. "000|001"
      // may follow "000|000" but not repeat it. The first column passes because the empty starting
      // text sorts before its key.
      EXPECT_LT(previous, key) << c.name;
      previous = key;
      EXPECT_TRUE(c.alignment == '0' || c.alignment == '1' || c.alignment == '2');
      // Every visible column has a header but the company level, whose header is empty.
      if (c.width > 0 && qstrcmp(c.name, "viewCompanyLevel") != 0) {
        // Hidden columns, with width 0, may leave their header empty.
        EXPECT_NE(qstrlen(c.header), 0u) << c.name;
      }
    }
  }
}

TEST(DefaultLayouts, SixteenCompanyLevelColumnsShareTheFirstPositionInTheCompanyLists) {
  for (int code : {8000, 8004}) {
    const TDefaultLayout& l = layoutOf("companyList", code);
    // Indexes 0 to 16 are read below, so at least 17 columns must be there.
    ASSERT_GE(l.columnCount, 17);
    for (int i = 0; i < 16; ++i) {
      EXPECT_STREQ(l.columns[i].position, "000") << code << " " << l.columns[i].name;
      // The sub-position is the index padded to three digits: 7 gives "007" and 15 gives "015".
      EXPECT_EQ(QString::fromUtf8(l.columns[i].subPosition), QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
    }
    EXPECT_STREQ(l.columns[0].name, "viewCompanyLevel");
    EXPECT_STREQ(l.columns[15].name, "checkbox");
    // The block ends after sixteen columns; the next one has to start a new position.
    EXPECT_STRNE(l.columns[16].position, "000");
  }
}

TEST(DefaultLayouts, OddTextsStayAsTheSystemHasThem) {
  for (int code : {7004, 7010, 7011})
    EXPECT_NE(column(layoutOf("orderList", code), "viewDeliveyCompleteTime"), nullptr) << code;
  const TDefaultColumn* owner = column(layoutOf("shopList", 4000), "setting.ownerid");
  ASSERT_NE(owner, nullptr);
  // The space at each end belongs to the expected header, so trimming the text would fail here.
  EXPECT_EQ(QString::fromUtf8(owner->header), QStringLiteral(" 생년월일/법인번호 "));
  const TDefaultColumn* insurance = column(layoutOf("totalStaffDays", 7002), "employmentInsurance");
  ASSERT_NE(insurance, nullptr);
  EXPECT_STREQ(insurance->subPosition, "00.");
  // "00." sorts before "000"; no other column shares its position.
  int sharing = 0;
  for (const TDefaultColumn& c : layoutOf("totalStaffDays", 7002).cols())
    sharing += qstrcmp(c.position, insurance->position) == 0 ? 1 : 0;
  // The count includes the column itself, so 1 means it stands alone at its position.
  EXPECT_EQ(sharing, 1);
}

TEST(DefaultLayouts, CertificateExpiryAndRegistrationCheckHeadersStandOverTheirOwnColumns) {
  for (int code : {8000, 8001, 8003}) {
    const TDefaultLayout& l = layoutOf("companyList", code);
    const TDefaultColumn* registration = column(l, "registrationVerificationDt");
    const TDefaultColumn* certificate = column(l, "taxCertExpireDt");
    // Both pointers are checked before their headers and widths are read; a failure ends the test
    // for the remaining codes too.
    ASSERT_TRUE(registration && certificate) << code;
    EXPECT_EQ(QString::fromUtf8(registration->header), QStringLiteral("사업자번호검증일")) << code;
    EXPECT_EQ(QString::fromUtf8(certificate->header), QStringLiteral("공인인증서만료일")) << code;
    EXPECT_EQ(registration->width, 140);
    EXPECT_EQ(certificate->width, 140);
  }
}

TEST(DefaultLayouts, FlagsOfTheListsFollowTheirExceptions) {
  // The checks on this list read through column's result directly, so a column renamed or removed
  // from the layout must be changed here as well.
  const TDefaultLayout& shops = layoutOf("shopList", 4000);
  for (const char* name : {"no", "id", "bossName", "name"}) EXPECT_TRUE(column(shops, name)->fixed) << name;
  // A hidden column still has a fixed flag of its own, checked separately from its width.
  EXPECT_EQ(column(shops, "vanIStoreCode")->width, 0);
  EXPECT_FALSE(column(shops, "vanIStoreCode")->fixed);
  EXPECT_TRUE(column(shops, "modifiedDt")->fixed);
  EXPECT_FALSE(column(shops, "createdDt")->fixed);
  for (const char* name : {"checkbox", "setting.orderBlockYn", "setting.messageBlockYn"})
    EXPECT_FALSE(column(shops, name)->readOnly) << name;
  EXPECT_TRUE(column(shops, "name")->readOnly);

  for (const TDefaultColumn& c : layoutOf("staffList", 6030).cols()) EXPECT_FALSE(c.readOnly) << c.name;

  // The share-company list names its read-only columns; the rest are editable.
  const TDefaultLayout& share = layoutOf("companyList", 8001);
  EXPECT_TRUE(column(share, "createdDt")->readOnly);
  EXPECT_FALSE(column(share, "bossName")->readOnly);

  // The docked company list rewrites seven rows at every start.
  QStringList replaced;
  for (const TDefaultColumn& c : layoutOf("companyList", 8010).cols())
    if (c.replace) replaced << QString::fromUtf8(c.name);
  // Compares order as well as names, and the seven entries are what modeText counts for this
  // layout in kExpected.
  EXPECT_EQ(replaced, (QStringList{"checkbox", "quarterName", "branchName", "bossName", "telNo",
                                   "registrationVerificationDt", "taxCertExpireDt"}));
  EXPECT_EQ(column(layoutOf("companyList", 8010), "telNo")->width, 110);

  // Four insurance columns of the per-day company totals carry an older version.
  QStringList older;
  for (const TDefaultColumn& c : layoutOf("totalCompanyDays", 7001).cols())
    if (c.version) {
      // A column's own version stands beside that of its layout, which kExpected gives as 1.0.0.9.
      EXPECT_STREQ(c.version, "1.0.0.7");
      older << QString::fromUtf8(c.name);
    }
  EXPECT_EQ(older, (QStringList{"employmentInsurance", "industrialInsurance", "employmentInsuranceReturnQuarter",
                                "industrialInsuranceReturnQuarter"}));
}

TEST(DefaultLayouts, DerivedListsDifferFromTheirModelOnlyWhereTheySay) {
  // The cost list is the rent list with the schedule hidden and the reference member shown.
  const TDefaultLayout& rent = layoutOf("costList", 8121);
  const TDefaultLayout& cost = layoutOf("costList", 8131);
  // Guards the shared index: with unequal counts the loop could read beyond the cost list's
  // columns.
  ASSERT_EQ(rent.columnCount, cost.columnCount);
  for (int i = 0; i < rent.columnCount; ++i) {
    const TDefaultColumn& a = rent.columns[i];
    const TDefaultColumn& b = cost.columns[i];
    // Ends the test at the first differing name, since from there on the rows would pair unrelated
    // columns.
    ASSERT_STREQ(a.name, b.name);
    // One column is hidden and another shown in exchange, which is why both lists have 14 visible
    // columns in kExpected.
    if (qstrcmp(a.name, "baseDates") == 0) {
      EXPECT_EQ(a.width, 200);
      EXPECT_EQ(b.width, 0);
      EXPECT_TRUE(b.fixed);
    } else if (qstrcmp(a.name, "callName") == 0) {
      EXPECT_EQ(a.width, 0);
      EXPECT_EQ(b.width, 140);
      EXPECT_EQ(QString::fromUtf8(b.header), QStringLiteral("기준회원"));
      EXPECT_FALSE(b.fixed);
    } else {
      // The remaining columns must agree in width, header and read-only flag; other fields are not
      // compared here.
      EXPECT_EQ(a.width, b.width) << a.name;
      EXPECT_STREQ(a.header, b.header);
      EXPECT_EQ(a.readOnly, b.readOnly);
    }
  }
  // The shop totals per day show the date instead of the shop name.
  const TDefaultLayout& days = layoutOf("totalShopDays", 7003);
  EXPECT_EQ(column(days, "date")->width, 90);
  EXPECT_EQ(column(days, "shopName")->width, 0);
  EXPECT_EQ(QString::fromUtf8(column(days, "completeDeliveryShareFee")->header), QStringLiteral("공유배달료"));
  EXPECT_EQ(column(layoutOf("totalShop", 7003), "shopName")->width, 180);
}

TEST(DefaultLayouts, OrderListsDifferInTheirFirstColumns) {
  const TDefaultLayout& board = layoutOf("orderList", 7010);
  const TDefaultLayout& rider = layoutOf("orderList", 7011);
  const TDefaultLayout& done = layoutOf("orderList", 7004);
  EXPECT_EQ(column(board, "checkbox")->width, 40);
  // Width 0 hides the column but keeps it in the list, unlike the names looked up further down,
  // which must be absent altogether from two of the lists.
  EXPECT_EQ(column(rider, "checkbox")->width, 0);
  EXPECT_FALSE(column(rider, "checkbox")->fixed);
  EXPECT_EQ(column(done, "checkbox")->width, 0);
  EXPECT_EQ(QString::fromUtf8(column(board, "viewAssignName")->header), QStringLiteral("기사이름"));
  EXPECT_EQ(column(board, "viewAssignName")->width, 80);
  EXPECT_EQ(QString::fromUtf8(column(rider, "viewAssignName")->header), QStringLiteral("담당"));
  EXPECT_EQ(column(done, "viewAssignName")->width, 0);
  for (const char* name : {"viewRequestMinutes", "cookStatusCode", "viewCookStatusCode"}) {
    EXPECT_NE(column(board, name), nullptr) << name;
    EXPECT_EQ(column(rider, name), nullptr) << name;
    EXPECT_EQ(column(done, name), nullptr) << name;
  }
  EXPECT_EQ(column(done, "shopGroupNo"), nullptr);
}

TEST(DefaultLayouts, LookupByListAndCodeAndByRoutine) {
  // The list name exists but has no layout with this code, so both parts of the key have to match.
  EXPECT_EQ(DefaultLayouts::func_FindLayout(QStringLiteral("shopList"), 4001), nullptr);
  // List names are case-sensitive: "orderlist" does not find orderList, though 7010 is a valid
  // code for it.
  EXPECT_EQ(DefaultLayouts::func_FindLayout(QStringLiteral("orderlist"), 7010), nullptr);
  const TDefaultLayout* byRoutine = DefaultLayouts::func_FindLayoutByRoutine(QStringLiteral("proc_SetDbCostLog"));
  ASSERT_NE(byRoutine, nullptr);
  // Compares addresses, not contents: both lookups must lead to the same layout object.
  EXPECT_EQ(byRoutine, DefaultLayouts::func_FindLayout(QStringLiteral("costLogList"), 8136));
  // A routine that belongs to no layout in kExpected gives null.
  EXPECT_EQ(DefaultLayouts::func_FindLayoutByRoutine(QStringLiteral("proc_SetDbMapControl")), nullptr);
}

}  // namespace

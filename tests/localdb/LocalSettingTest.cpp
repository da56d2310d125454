// The typed settings rows: defaults of a fresh installation, per-user and
// per-installation rows, the panel-lock width rule, the map row preference,
// and values kept exactly as given.
#include "LocalDbFixture.h"
#include "localdb/DefaultSettings.h"
#include "localdb/LocalSetting.h"

namespace {

using namespace LocalSetting;
using LocalSettingKey::kMainWindowCode;

// Each test begins with the rows of one finished start, so it sees what a fresh installation would
// read. Tests for missing rows delete them first.
class LocalSettingTest : public LocalDbFixture {
 protected:
  void SetUp() override {
    LocalDbFixture::SetUp();
    // Has to follow the base SetUp(), which clears the member, and come before start(), which uses
    // it. A failed ASSERT in SetUp() makes the framework skip the test body.
    defaultsStep_ = [] { DataSchemaService::proc_InitSetLocalDb(); };
    ASSERT_TRUE(start());
  }
  // `value` counts from 1 like the column names, and the row's list counts from 0: 3 reads
  // value_03 at index 2.
  static QString cell(const QString& k1, const QString& k2, const QString& k3, int value) {
    const auto row = func_GetRow(k1, k2, k3);
    return row ? row->value(value - 1) : QStringLiteral("<none>");
  }
};

// Mixes two sources of defaults: rows the start wrote, such as the panel and the login, and
// fallbacks in the readers for rows that do not exist yet, such as the options of staff 31.
TEST_F(LocalSettingTest, FreshInstallationReadsTheDefaultOptions) {
  const TStaffListPanel panel = func_GetStaffListPanel(kMainWindowCode);
  EXPECT_TRUE(panel.stored);
  EXPECT_EQ(panel.width, 300);
  EXPECT_EQ(panel.height, 0);
  EXPECT_FALSE(panel.locked);
  EXPECT_EQ(func_GetDeliverProcessCount(), 0);
  for (TMainFlag flag : {TMainFlag::ShopMessagePopup, TMainFlag::DeliverMessagePopup, TMainFlag::CompanyMessagePopup,
                         TMainFlag::ManageMessagePopup, TMainFlag::CallSound, TMainFlag::MessageSound})
    EXPECT_FALSE(func_GetMainFlag(flag)) << func_MainFlagKey(flag).toStdString();
  EXPECT_TRUE(func_GetMainFlag(TMainFlag::ViewMapRiderAssigned));

  const int staff = 31;
  const std::pair<TOrderViewOption, bool> board[] = {
      {TOrderViewOption::ViewCompany, true}, {TOrderViewOption::ViewShareCompany, false},
      {TOrderViewOption::ViewUnAssign, true}, {TOrderViewOption::ViewAssign, true},
      {TOrderViewOption::ViewPickup, true},   {TOrderViewOption::AutoSort, false},
      {TOrderViewOption::DescSort, false}};
  for (const auto& [option, expected] : board)
    EXPECT_EQ(func_GetOrderViewOption(staff, option), expected) << func_OrderViewOptionKey(option).toStdString();
  EXPECT_TRUE(func_GetStaffOrderViewYn(staff));
  // The last argument is the fallback for a missing row, so the 4 comes straight back. The two
  // rider-list calls below work the same way, one with false and one with true.
  EXPECT_EQ(func_GetOrderSortIdx(7010, 4), 4);
  EXPECT_FALSE(func_GetStaffListOption(6020, TStaffListOption::ViewConnectedStaff, false));
  EXPECT_TRUE(func_GetStaffListOption(6010, TStaffListOption::ViewShareStaff, true));
  // No value means nothing was ever saved, which differs from a saved empty selection.
  EXPECT_FALSE(func_GetCompanySelected(staff).has_value());
  const auto login = func_GetRememberedLogin();
  ASSERT_TRUE(login);
  EXPECT_EQ(login->quarterNo, "0");
  EXPECT_EQ(login->branchImageYn, "");
  EXPECT_EQ(login->loginIdCipher, "");
}

// With the table empty the readers rely on their own defaults. `stored` tells the caller that the
// 300 is such a fallback and not a saved width.
TEST_F(LocalSettingTest, WithoutAnyRowTheReadersFallBackToTheirDefaults) {
  exec(TDbStatement(QStringLiteral("delete from t_local_setting")));
  const TStaffListPanel panel = func_GetStaffListPanel(kMainWindowCode);
  EXPECT_FALSE(panel.stored);
  EXPECT_EQ(panel.width, 300);
  EXPECT_FALSE(panel.locked);
  EXPECT_EQ(func_GetDeliverProcessCount(), 0);
  EXPECT_TRUE(func_GetMainFlag(TMainFlag::ViewMapRiderAssigned));
  EXPECT_FALSE(func_GetMapSetting(5).has_value());
  EXPECT_FALSE(func_GetRememberedLogin().has_value());
  LocalSetting::TRememberedLogin login;
  login.companyNo = QStringLiteral("1");
  EXPECT_TRUE(func_SaveRememberedLogin(login));  // an update of no row stores nothing
  EXPECT_FALSE(func_GetRememberedLogin().has_value());
}

// A value that cannot be read as a number gives the fallback, while a yes/no value that is not
// recognised gives false, even where a missing row would read true.
TEST_F(LocalSettingTest, UnreadableStoredValuesGiveTheDefaults) {
  putSetting(QStringLiteral("deliverProcessCount"), QStringLiteral("abc"));
  EXPECT_EQ(func_GetDeliverProcessCount(), 0);
  // The comparison is case-sensitive. Without a row this flag reads true, so the false below comes
  // from the stored "y".
  putSetting(QStringLiteral("viewMapRiderAssignedYn"), QStringLiteral("y"));
  EXPECT_FALSE(func_GetMainFlag(TMainFlag::ViewMapRiderAssigned));  // a row that is not "Y" reads false
  DataUtils::proc_SetLocalDb(QStringLiteral("replace"), QStringLiteral("manager"), 7011, QStringLiteral("orderSortIdx"),
                             QStringLiteral("x"), QString(), QStringLiteral("N"));
  EXPECT_EQ(func_GetOrderSortIdx(7011, 9), 9);
  // Three unusable or unusual values at once: "wide" gives the default width 300, the empty height
  // gives 0, and "True" is accepted as locked.
  DataUtils::proc_SetLocalDb(QStringLiteral("replace"), QStringLiteral("panel"), 1000, QStringLiteral("tp_staffList"),
                             QStringLiteral("wide"), QStringLiteral(""), QStringLiteral("True"));
  const TStaffListPanel panel = func_GetStaffListPanel(kMainWindowCode);
  EXPECT_EQ(panel.width, 300);
  EXPECT_EQ(panel.height, 0);
  EXPECT_TRUE(panel.locked);
}

// Reads the raw columns as well as the typed values, because the rows are shared with code that
// uses them by position.
TEST_F(LocalSettingTest, OptionRowsAreWrittenWithTheirValueLayout) {
  proc_SaveDeliverProcessCount(4);
  EXPECT_EQ(func_GetDeliverProcessCount(), 4);
  // The save fills value_02 and value_03 along with the value; the row of a fresh installation has
  // NULL in value_02.
  EXPECT_EQ(cell("manager", "1000", "deliverProcessCount", 2), "0");
  EXPECT_EQ(cell("manager", "1000", "deliverProcessCount", 3), "N");
  proc_SaveMainFlag(TMainFlag::CompanyMessagePopup, true);
  EXPECT_TRUE(func_GetMainFlag(TMainFlag::CompanyMessagePopup));
  EXPECT_EQ(cell("manager", "1000", "companyMessagePopupYn", 1), "Y");
  proc_SaveMainFlag(TMainFlag::ViewMapRiderAssigned, false);
  EXPECT_FALSE(func_GetMainFlag(TMainFlag::ViewMapRiderAssigned));

  proc_SaveOrderViewOption(12, TOrderViewOption::DescSort, true);
  // The staff number stands in key_02 here, where the main-window options have 1000, and value_02
  // is an empty text and not "0".
  EXPECT_EQ(cell("manager", "12", "orderDescSortYn", 1), "Y");
  EXPECT_EQ(cell("manager", "12", "orderDescSortYn", 2), "");
  EXPECT_EQ(cell("manager", "12", "orderDescSortYn", 3), "N");

  ASSERT_TRUE(func_SaveStaffOrderViewYn(12, false));
  EXPECT_FALSE(func_GetStaffOrderViewYn(12));
  // This row is built differently: the staff number is key_01, value_01 holds a caption, and the
  // flag is in value_02.
  EXPECT_EQ(cell("12", "main", "staffOrderViewYn", 1), "기사배차현황");
  EXPECT_EQ(cell("12", "main", "staffOrderViewYn", 2), "N");
  EXPECT_EQ(cell("12", "main", "staffOrderViewYn", 7), "");
  ASSERT_TRUE(func_SaveStaffOrderViewYn(12, true));
  EXPECT_TRUE(func_GetStaffOrderViewYn(12));

  proc_SaveOrderSortIdx(7011, 15);
  EXPECT_EQ(func_GetOrderSortIdx(7011, 0), 15);
  // 7010 has no row of its own, so the 2 is the fallback and not the 15 saved for 7011.
  EXPECT_EQ(func_GetOrderSortIdx(7010, 2), 2);
  proc_SaveStaffListOption(6020, TStaffListOption::ViewOrderAssignShareStaff, true);
  EXPECT_EQ(cell("manager", "6020", "viewOrderAssignShareStaffYn", 1), "Y");
  EXPECT_TRUE(func_GetStaffListOption(6020, TStaffListOption::ViewOrderAssignShareStaff, false));
  // The same option was stored for 6020; 6010 still gives the fallback, since the code is part of
  // the key.
  EXPECT_FALSE(func_GetStaffListOption(6010, TStaffListOption::ViewOrderAssignShareStaff, false));
}

// The first half saves for one user and reads for both, so a key without the staff number would
// show up as one user's value at the other.
TEST_F(LocalSettingTest, TwoStaffMembersKeepTheirOwnRowsAndShareTheInstallationRows) {
  const int first = 101;
  const int second = 202;
  proc_SaveOrderViewOption(first, TOrderViewOption::ViewCompany, false);
  proc_SaveOrderViewOption(second, TOrderViewOption::ViewShareCompany, true);
  ASSERT_TRUE(func_SaveMapSetting(first, QStringLiteral("satellite"), false, QStringLiteral("{\"size\":\"1\"}")));
  ASSERT_TRUE(func_SaveStaffOrderViewYn(first, false));
  ASSERT_TRUE(func_SaveCompanySelected(first, {3, 4}));

  EXPECT_FALSE(func_GetOrderViewOption(first, TOrderViewOption::ViewCompany));
  EXPECT_TRUE(func_GetOrderViewOption(second, TOrderViewOption::ViewCompany));
  EXPECT_FALSE(func_GetOrderViewOption(first, TOrderViewOption::ViewShareCompany));
  EXPECT_TRUE(func_GetOrderViewOption(second, TOrderViewOption::ViewShareCompany));
  EXPECT_EQ(func_GetMapSetting(first)->owner, "101");
  // The second user has no map row and gets the shared default, not the row of the first.
  EXPECT_EQ(func_GetMapSetting(second)->owner, "0");
  EXPECT_FALSE(func_GetStaffOrderViewYn(first));
  EXPECT_TRUE(func_GetStaffOrderViewYn(second));
  EXPECT_EQ(func_GetCompanySelected(first), (QList<int>{3, 4}));
  EXPECT_FALSE(func_GetCompanySelected(second).has_value());

  // The main-window options, rider-list options, sort columns and panel carry
  // no staff number: what one user stores, the next one reads.
  proc_SaveMainFlag(TMainFlag::ShopMessagePopup, true);
  proc_SaveStaffListOption(6010, TStaffListOption::ViewConnectedStaff, true);
  proc_SaveOrderSortIdx(7010, 6);
  ASSERT_TRUE(func_SaveStaffListPanel(kMainWindowCode, 250, 400, true));
  EXPECT_TRUE(func_GetMainFlag(TMainFlag::ShopMessagePopup));
  EXPECT_TRUE(func_GetStaffListOption(6010, TStaffListOption::ViewConnectedStaff, false));
  EXPECT_EQ(func_GetOrderSortIdx(7010, 0), 6);
  EXPECT_EQ(func_GetStaffListPanel(kMainWindowCode).width, 250);
}

// Both limits are excluded: 101 and 599 are stored, 100 and 600 are refused. A refused save
// returns false and leaves the whole row as it was, the lock included.
TEST_F(LocalSettingTest, RiderPanelIsStoredOnlyBetween100And600Pixels) {
  struct TCase {
    int width;
    bool stored;
  };
  for (const TCase& c : {TCase{100, false}, TCase{101, true}, TCase{599, true}, TCase{600, false}, TCase{50, false}}) {
    // Puts back width 300 and unlocked before each case, so a refused save is recognised by these
    // values and not by what the last case stored.
    ASSERT_TRUE(func_SaveStaffListPanel(kMainWindowCode, 300, 0, false));
    EXPECT_EQ(func_SaveStaffListPanel(kMainWindowCode, c.width, 20, true), c.stored) << c.width;
    const TStaffListPanel panel = func_GetStaffListPanel(kMainWindowCode);
    EXPECT_EQ(panel.width, c.stored ? c.width : 300) << c.width;
    EXPECT_EQ(panel.locked, c.stored) << c.width;
  }
  ASSERT_TRUE(func_SaveStaffListPanel(kMainWindowCode, 400, 10, false));
  // Unlocked is written as the text "N" and not as an empty value.
  EXPECT_EQ(cell("panel", "1000", "tp_staffList", 3), "N");
}

TEST_F(LocalSettingTest, MapRowOfTheUserComesBeforeTheDefault) {
  // Staff numbers whose text sorts on either side of other users' rows.
  ASSERT_TRUE(func_SaveMapSetting(9, QStringLiteral("hybrid"), true, QStringLiteral("{\"m\":\"9\"}")));
  ASSERT_TRUE(func_SaveMapSetting(10, QStringLiteral("terrain"), false, QStringLiteral("{\"m\":\"10\"}")));
  const auto nine = func_GetMapSetting(9);
  ASSERT_TRUE(nine);
  EXPECT_EQ(nine->owner, "9");
  EXPECT_EQ(nine->mapTypeText, R"({"mapType":"hybrid","pointMove":"Y"})");
  EXPECT_EQ(nine->markerText, R"({"m":"9"})");
  EXPECT_EQ(func_GetMapSetting(10)->mapTypeText, R"({"mapType":"terrain","pointMove":"N"})");
  const auto other = func_GetMapSetting(11);
  ASSERT_TRUE(other);
  EXPECT_EQ(other->owner, "0");
  EXPECT_EQ(other->markerText, QString::fromUtf8(LocalSettingKey::kDefaultMarkerText));
  EXPECT_EQ(cell("manager", "1100", "9", 3), "N");
}

// Sends quotes, a semicolon and SQL words through the save and expects the same characters back,
// so a change that builds the SQL or the JSON by joining texts fails here.
TEST_F(LocalSettingTest, TextsAreStoredAsGiven) {
  const QString awkward = QStringLiteral("O'Brien\"; drop table t_local_setting; --");
  // The same text serves twice: the map type is wrapped in JSON, while the marker text is stored
  // as it is, without a check that it is JSON.
  ASSERT_TRUE(func_SaveMapSetting(7, awkward, true, awkward));
  const auto map = func_GetMapSetting(7);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->markerText, awkward);
  // The map type stays one JSON string inside the map-type text.
  EXPECT_EQ(map->mapTypeText,
            QStringLiteral("{\"mapType\":\"O'Brien\\\"; drop table t_local_setting; --\",\"pointMove\":\"Y\"}"));

  LocalSetting::TRememberedLogin login;
  login.quarterNo = "1";
  login.branchNo = "2";
  login.companyNo = "3";
  login.branchImageYn = "Y";
  login.loginIdCipher = "aGVsbG8=";
  login.companyKindCode = "B";
  login.name = awkward;
  login.bossName = "홍길동";
  login.registrationNo = "123-45-67890";
  login.address = "서울 중구 (세종대로 110) 1층";
  login.telNo = "02-000-0000";
  ASSERT_TRUE(func_SaveRememberedLogin(login));
  const auto back = func_GetRememberedLogin();
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, awkward);
  EXPECT_EQ(back->address, login.address);
  EXPECT_EQ(back->loginIdCipher, "aGVsbG8=");
  EXPECT_EQ(back->companyKindCode, "B");
  // The save also sets two values that have no member in the struct used here: value_07 becomes
  // "N", and value_09 changes from NULL to an empty text.
  EXPECT_EQ(cell("manager", "login", "laster", 7), "N");
  EXPECT_EQ(cell("manager", "login", "laster", 9), "");
  EXPECT_EQ(cell("manager", "login", "laster", 1), "000");  // positions stay as the start wrote them

  // An empty selection is stored as a row, so it reads back as an empty list and not as no value.
  ASSERT_TRUE(func_SaveCompanySelected(8, {}));
  EXPECT_EQ(func_GetCompanySelected(8), QList<int>());
}

}  // namespace

// The session records: empty at the start, snapshots that stay as they were,
// edits that keep the other fields, token and staff member replaced together.
#include <gtest/gtest.h>

#include "net/Session.h"

namespace {

class SessionRecords : public ::testing::Test {
 protected:
  void SetUp() override { Session::clear(); }
  void TearDown() override { Session::clear(); }
};

TStaffDetailDto staffMember(qint32 no, const QString& id) {
  TStaffDetailDto staff;
  staff.no = no;
  staff.id = id;
  staff.roles = {QStringLiteral("M")};
  staff.company.no = 10;
  staff.company.kindCode = QStringLiteral("B");
  return staff;
}

}  // namespace

TEST_F(SessionRecords, StartEmpty) {
  const auto setting = localSetting.snapshot();
  EXPECT_TRUE(setting->token.isEmpty());
  EXPECT_TRUE(setting->deliveryHttpUrl.isEmpty());
  EXPECT_EQ(setting->deliveryHttpPort, 0);
  EXPECT_FALSE(setting->viewMapRiderAssignedYn) << "True comes from the UI load, not from the record";
  EXPECT_FALSE(setting->shopMessagePopupYn);
  EXPECT_FALSE(setting->jwtExpiredDt.isValid());
  EXPECT_EQ(loginStaff->no, 0);
  EXPECT_TRUE(loginStaff->roles.isEmpty());
  EXPECT_EQ(loginCompany->no, 0);
}

TEST_F(SessionRecords, ASnapshotStaysAsItWasWhileTheRecordChanges) {
  loginStaff.replace(staffMember(7, QStringLiteral("kim")));
  const auto before = loginStaff.snapshot();
  loginStaff.replace(staffMember(8, QStringLiteral("lee")));
  EXPECT_EQ(before->no, 7);
  EXPECT_EQ(before->id, "kim");
  EXPECT_EQ(loginStaff->no, 8);
  EXPECT_EQ(loginStaff->company.kindCode, "B");
}

TEST_F(SessionRecords, EditChangesOnlyTheFieldsItTouches) {
  localSetting.edit([](TLocalSettingDto& s) {
    s.deliveryHttpUrl = QStringLiteral("https://api.example");
    s.deliveryHttpPort = 33201;
  });
  localSetting.edit([](TLocalSettingDto& s) { s.orderSortIdx = 4; });
  const auto setting = localSetting.snapshot();
  EXPECT_EQ(setting->deliveryHttpUrl, "https://api.example");
  EXPECT_EQ(setting->deliveryHttpPort, 33201);
  EXPECT_EQ(setting->orderSortIdx, 4);
}

TEST_F(SessionRecords, TokenAndStaffMemberAreReplacedTogether) {
  localSetting.edit([](TLocalSettingDto& s) {
    s.token = QStringLiteral("old");
    s.deliveryHttpPort = 33201;
  });
  loginStaff.replace(staffMember(7, QStringLiteral("kim")));
  const auto before = Session::snapshot();

  Session::replaceTokenAndStaff(QStringLiteral("new"), staffMember(7, QStringLiteral("kim2")));
  const auto after = Session::snapshot();
  EXPECT_EQ(after.setting->token, "new");
  EXPECT_EQ(after.setting->deliveryHttpPort, 33201) << "the other settings stay";
  EXPECT_EQ(after.staff->id, "kim2");
  EXPECT_EQ(before.setting->token, "old");
  EXPECT_EQ(before.staff->id, "kim");
}

TEST_F(SessionRecords, ClearEmptiesAllThree) {
  Session::replaceTokenAndStaff(QStringLiteral("t"), staffMember(1, QStringLiteral("a")));
  TCompanyDetailDto company;
  company.no = 3;
  loginCompany.replace(company);
  Session::clear();
  EXPECT_TRUE(localSetting->token.isEmpty());
  EXPECT_EQ(loginStaff->no, 0);
  EXPECT_EQ(loginCompany->no, 0);
}

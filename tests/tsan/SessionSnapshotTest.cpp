// The session refresh replaces the token and the staff member on a worker
// thread while other threads read them: every reader sees a whole record and
// the token that belongs to its staff member.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "net/Session.h"

namespace {

// Both tests run threads against the one session of the process and assert the end state after
// joining them. In the first, a single number n is written into the token and the staff fields, so
// a reader can recompute what belongs together from the staff number. In the second, three threads
// change different parts of the session, and the final counts show whether one overwrote another.
// The fixture clears the session around each test because the counters are expected to start at
// zero.
constexpr int replacements = 3000;

TStaffDetailDto staffMember(int n) {
  TStaffDetailDto staff;
  staff.no = n;
  staff.id = QStringLiteral("staff-%1").arg(n);
  staff.roles = {QStringLiteral("M"), QStringLiteral("R%1").arg(n)};
  staff.company.no = n;
  staff.company.name = QStringLiteral("지사 %1").arg(n);
  return staff;
}

QString tokenFor(int n) { return QStringLiteral("token-%1").arg(n); }

class SessionSnapshots : public ::testing::Test {
 protected:
  void SetUp() override { Session::clear(); }
  void TearDown() override { Session::clear(); }
};

}  // namespace

TEST_F(SessionSnapshots, ReadersNeverSeeATornTokenOrStaffMember) {
  Session::replaceTokenAndStaff(tokenFor(0), staffMember(0));
  std::atomic<bool> done{false};
  std::atomic<int> mismatches{0};
  std::atomic<long> reads{0};

  auto reader = [&] {
    while (!done.load()) {
      // Staff and token must come from one snapshot: two separate reads could fall on either side
      // of a replacement and differ rightly.
      const Session::TSessionSnapshot s = Session::snapshot();
      const int n = s.staff->no;
      if (s.setting->token != tokenFor(n) || s.staff->id != QStringLiteral("staff-%1").arg(n) ||
          s.staff->roles.size() != 2 || s.staff->roles[1] != QStringLiteral("R%1").arg(n) ||
          s.staff->company.no != n)
        ++mismatches;
      // A lone field read, as services do.
      const QString token = localSetting->token;
      // This read may already see a later token than the snapshot above, so just the prefix is
      // checked.
      if (!token.startsWith(QLatin1String("token-"))) ++mismatches;
      ++reads;
    }
  };

  std::vector<std::thread> readers;
  for (int i = 0; i < 3; ++i) readers.emplace_back(reader);
  std::thread refresher([&] {
    for (int n = 1; n <= replacements; ++n) Session::replaceTokenAndStaff(tokenFor(n), staffMember(n));
    done = true;
  });
  refresher.join();
  for (auto& r : readers) r.join();

  EXPECT_EQ(mismatches.load(), 0);
  EXPECT_GT(reads.load(), 0);
  EXPECT_EQ(localSetting->token, tokenFor(replacements));
  EXPECT_EQ(loginStaff->no, replacements);
}

TEST_F(SessionSnapshots, EditsFromSeveralThreadsLoseNothing) {
  constexpr int edits = 2000;
  std::thread sorter([] {
    for (int i = 0; i < edits; ++i) localSetting.edit([](TLocalSettingDto& s) { ++s.orderSortIdx; });
  });
  std::thread counter([] {
    for (int i = 0; i < edits; ++i) localSetting.edit([](TLocalSettingDto& s) { ++s.deliverProcessCount; });
  });
  // Each replacement touches the settings record the other two are counting in; one that wrote
  // back an older copy would leave a count below 2000.
  std::thread refresher([] {
    for (int n = 1; n <= edits; ++n) Session::replaceTokenAndStaff(tokenFor(n), staffMember(n));
  });
  sorter.join();
  counter.join();
  refresher.join();

  const auto setting = localSetting.snapshot();
  EXPECT_EQ(setting->orderSortIdx, edits);
  EXPECT_EQ(setting->deliverProcessCount, edits);
  EXPECT_EQ(setting->token, tokenFor(edits));
}

// The session refresh against the stand-in while other threads read the
// session: no reader ever sees the new token with the old staff member.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "services/ServiceTestSupport.h"
#include "services/StaffService.h"

namespace {

constexpr int refreshes = 40;

std::string tokenFor(long long n) { return "token-" + std::to_string(n); }

class SessionRefreshThreads : public ServiceTest::StandInFixture {};

}  // namespace

TEST_F(SessionRefreshThreads, ReadersNeverSeeTheNewTokenWithTheOldStaffMember) {
  std::atomic<long long> answered{0};
  server_.handle("STAFF_REFRESH_REQUEST", [&](const standin::ReceivedPacket&) {
    const long long n = ++answered;
    return standin::Answer::ok(standin::Body::json(R"({"no":)" + std::to_string(n) + R"(,"roles":["M","R)" +
                                                   std::to_string(n) + R"("]})"))
        .withToken(tokenFor(n));
  });
  TStaffDetailDto first;
  first.no = 0;
  Session::replaceTokenAndStaff(QString::fromStdString(tokenFor(0)), first);

  std::atomic<bool> done{false};
  std::atomic<int> mismatches{0};
  std::atomic<long> reads{0};
  auto reader = [&] {
    while (!done.load()) {
      const Session::TSessionSnapshot s = Session::snapshot();
      const long long n = s.staff->no;
      if (s.setting->token.toStdString() != tokenFor(n)) ++mismatches;
      // The starting record, number 0, has no roles, so they are checked from the first answer on:
      // for n = 3 they must be M and R3.
      if (n > 0 && (s.staff->roles.size() != 2 || s.staff->roles[1] != QStringLiteral("R%1").arg(n))) ++mismatches;
      ++reads;
    }
  };
  std::vector<std::thread> readers;
  for (int i = 0; i < 2; ++i) readers.emplace_back(reader);
  std::thread refresher([&] {
    for (int i = 0; i < refreshes; ++i) {
      THeader header;
      StaffService::proc_GetRestSessionRefresh(header);
      if (header.resultCode != "0000") ++mismatches;
    }
    done = true;
  });
  refresher.join();
  for (auto& r : readers) r.join();

  EXPECT_EQ(mismatches.load(), 0);
  EXPECT_GT(reads.load(), 0);
  // The refreshes do not overlap, so the last one stored carries answer number 40.
  EXPECT_EQ(loginStaff->no, refreshes);
  EXPECT_EQ(localSetting->token.toStdString(), tokenFor(refreshes));
}

// The demo's day: its clock (a round of pushes every period) and the riders'
// side of the orders the consoles dispatch. A rider confirms a dispatch
// request a few seconds after it came, then picks the order up and completes
// it over the next periods; each step is pushed as the server pushes it (the
// order's detail, then the rider's summary with his live figures).

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "core/Clock.h"
#include "tools/standin/DemoKit.h"

namespace standin {

namespace {

using SteadyClock = std::chrono::steady_clock;

std::string nowText() { return Clock::now().toString("yyyy-MM-dd HH:mm:ss").toStdString(); }

// The pointer points into `list`, so it holds only while the list is neither resized nor
// reordered; callers use it inside the editStaff callback.
JsonValue* demoRecordOf(std::vector<JsonValue>& list, long long no) {
  for (JsonValue& r : list)
    if (r["no"].asInt() == no) return &r;
  return nullptr;
}

void setDemoMember(JsonValue& record, const std::string& key, JsonValue value) {
  if (JsonValue* member = record.find(key))
    *member = std::move(value);
  else
    record.add(key, std::move(value));
}

// Changes the rider's live figures (`data`) by `edit`.
void editRiderData(DemoAgency::State& st, long long riderNo, const std::function<void(JsonValue& data)>& edit) {
  // Without an editStaff hook, or with an unknown rider, the edit is skipped silently.
  if (!st.editStaff) return;
  st.editStaff([&](std::vector<JsonValue>& staff) {
    JsonValue* rider = demoRecordOf(staff, riderNo);
    if (!rider) return;
    if (!rider->find("data")) rider->add("data", JsonValue::object());
    edit(*rider->find("data"));
  });
}

// The sum stops at zero: a count of 0 with delta -1 stays 0, so a drop without a matching take
// can't turn it negative.
void addCount(JsonValue& data, const char* key, long long delta) {
  setDemoMember(data, key, JsonValue::number(std::to_string(std::max(0LL, data[key].asInt() + delta))));
}

void plan(DemoAgency::State& st, long long riderNo, long long orderNo, const std::string& status,
          SteadyClock::duration after) {
  // The hook is copied under stepMutex but called after its release. It locks the day's mutex, and
  // run() takes stepMutex while holding that one, so calling it inside would lock in the opposite
  // order and could deadlock.
  std::function<void()> wake;
  {
    std::lock_guard<std::mutex> lock(st.stepMutex);
    DemoAgency::State::RiderStep step;
    step.orderNo = orderNo;
    step.riderNo = riderNo;
    step.status = status;
    step.due = SteadyClock::now() + after;
    st.riderSteps.push_back(std::move(step));
    wake = st.stepsChanged;
  }
  if (wake) wake();
}

// The day isn't woken here. At worst it wakes at the removed step's time, finds nothing due and
// works out its wait again.
void dropSteps(DemoAgency::State& st, long long orderNo) {
  std::lock_guard<std::mutex> lock(st.stepMutex);
  st.riderSteps.erase(std::remove_if(st.riderSteps.begin(), st.riderSteps.end(),
                                     [&](const DemoAgency::State::RiderStep& s) { return s.orderNo == orderNo; }),
                      st.riderSteps.end());
}

// The rider's next step after `status`; empty at the end.
std::string nextStep(const std::string& status) {
  // With a 5 s period a request asked at 0 s gives DA at about 3 s, DP at 8 s and DD at 13 s,
  // where the chain ends.
  if (status == "CO" || status == "DA") return "DP";
  if (status == "DP") return "DD";
  return {};
}

// Takes the steps that are due and pushes what they changed.
void runDueSteps(DemoAgency::State& st, StandIn& server) {
  // Due steps are moved to a local list first, because the loop below calls plan(), which locks
  // stepMutex again and adds to riderSteps.
  std::vector<DemoAgency::State::RiderStep> due;
  {
    std::lock_guard<std::mutex> lock(st.stepMutex);
    const auto now = SteadyClock::now();
    // Steps still ahead stay in front and due ones gather at the back, both in the order they were
    // queued; a step due exactly now counts as due.
    auto split = std::stable_partition(st.riderSteps.begin(), st.riderSteps.end(),
                                       [&](const DemoAgency::State::RiderStep& s) { return s.due > now; });
    due.assign(split, st.riderSteps.end());
    st.riderSteps.erase(split, st.riderSteps.end());
  }
  for (const auto& step : due) {
    if (!st.riderChangesOrder) continue;
    const JsonValue detail = st.riderChangesOrder(step.orderNo, step.riderNo, step.status);
    // Anything but an object ends the chain: no push, no change of figures and no next step.
    if (!detail.isObject()) continue;
    const std::string now = nowText();
    // Only DA and DD touch the live figures; DP changes just the order.
    if (step.status == "DA") {
      editRiderData(st, step.riderNo, [&](JsonValue& data) {
        addCount(data, "processCount", 1);
        setDemoMember(data, "lastAcceptDt", JsonValue::string(now));
      });
    } else if (step.status == "DD") {
      editRiderData(st, step.riderNo, [&](JsonValue& data) {
        addCount(data, "processCount", -1);
        addCount(data, "dayCompleteCount", 1);
        setDemoMember(data, "lastCompleteDt", JsonValue::string(now));
      });
    }
    server.push(Answer::push("ORDER_CHANGE_CALLBACK", Body::of(st.fill ? st.fill(detail, true) : detail)));
    // Read after the edits above, so the pushed summary carries the new counts.
    const JsonValue rider = demo::riderSummary(st, step.riderNo);
    if (rider.isObject() && rider.has("no")) server.push(Answer::push("STAFF_LOCATION_CHANGE_CALLBACK", Body::of(rider)));
    const std::string next = nextStep(step.status);
    // The delay runs from now, not from the step's due time, so a late step shifts the rest of the
    // chain instead of bunching it.
    if (!next.empty()) plan(st, step.riderNo, step.orderNo, next, std::chrono::milliseconds(st.stepPeriodMs.load()));
  }
}

}  // namespace

namespace demo {

void riderTakes(DemoAgency::State& st, long long riderNo, long long orderNo, const std::string& next,
                std::chrono::milliseconds after) {
  // Old steps go first, so the order has a single chain waiting. The take is counted here, so
  // `next` should lie after DA, whose step would count it again.
  dropSteps(st, orderNo);
  editRiderData(st, riderNo, [&](JsonValue& data) {
    addCount(data, "processCount", 1);
    setDemoMember(data, "lastAcceptDt", JsonValue::string(nowText()));
  });
  if (!next.empty()) plan(st, riderNo, orderNo, next, after);
}

void riderDrops(DemoAgency::State& st, long long riderNo, long long orderNo) {
  dropSteps(st, orderNo);
  // With no rider (0 or less) only the waiting steps are cancelled.
  if (riderNo > 0) editRiderData(st, riderNo, [](JsonValue& data) { addCount(data, "processCount", -1); });
}

void riderAsked(DemoAgency::State& st, long long riderNo, long long orderNo) {
  // A repeated request restarts the wait. The rider's figures stay as they are until the DA step
  // runs.
  dropSteps(st, orderNo);
  // A few seconds, or the day's period when that is shorter.
  plan(st, riderNo, orderNo, "DA", std::min<SteadyClock::duration>(std::chrono::seconds(3), std::chrono::milliseconds(st.stepPeriodMs.load())));
}

JsonValue riderSummary(DemoAgency::State& st, long long riderNo) {
  JsonValue summary;
  if (st.editStaff) {
    st.editStaff([&](std::vector<JsonValue>& staff) {
      if (const JsonValue* rider = demoRecordOf(staff, riderNo)) {
        std::set<std::string> detailOnly = listDetailOnly;
        detailOnly.insert("setting");
        // The summary is a copy, so it can be used after editStaff has returned.
        summary = without(*rider, detailOnly);
      }
    });
  }
  // An unknown rider gives an empty object; runDueSteps sees that it has no `no` and pushes
  // nothing.
  if (!summary.isObject()) return JsonValue::object();
  TParty party;
  party.staffNo = riderNo;
  summary = st.withDepositNow(std::move(summary), party);
  return st.fill ? st.fill(std::move(summary), true) : summary;
}

}  // namespace demo

// Shared by the day's thread and the DayClock's callers. `mutex` guards the flags and `rounds`;
// st, server and period are set before the thread starts. `server` is a plain pointer, so the
// server must outlive the day.
struct DemoAgency::DayClock::Inner {
  std::shared_ptr<DemoAgency::State> st;
  StandIn* server = nullptr;
  std::chrono::milliseconds period{5000};

  mutable std::mutex mutex;
  // Both the thread and waitRounds() wait on this one condition, hence notify_all everywhere.
  mutable std::condition_variable wake;
  bool stop = false;
  bool roundAsked = false;
  bool stepsMoved = false;
  std::size_t rounds = 0;
  std::thread thread;

  // The next round after `from`; never without a period.
  SteadyClock::time_point after(SteadyClock::time_point from) const {
    return period.count() > 0 ? from + period : SteadyClock::time_point::max();
  }

  void run(DemoAgency copy) {
    auto nextRound = after(SteadyClock::now());
    std::unique_lock<std::mutex> lock(mutex);
    while (!stop) {
      SteadyClock::time_point until = nextRound;
      {
        std::lock_guard<std::mutex> steps(st->stepMutex);
        // Sleeps until the next round or the earliest step, whichever comes first. stepMutex is
        // taken inside `mutex`, the order all code here must keep.
        for (const auto& s : st->riderSteps) until = std::min(until, s.due);
      }
      // The flags are tested before sleeping, so a request made while the lock was released below
      // isn't lost.
      wake.wait_until(lock, until, [&] { return stop || roundAsked || stepsMoved; });
      if (stop) break;
      stepsMoved = false;
      // A wake for a step alone makes no round. Without a period nextRound is the maximum time, so
      // only roundNow() brings one.
      const bool round = roundAsked || SteadyClock::now() >= nextRound;
      roundAsked = false;
      // Must be released before the pushes: a step that plans its successor calls stepsChanged,
      // which locks this mutex.
      lock.unlock();
      if (round) {
        // With no client connected the round changes nothing but still counts.
        if (server->clientCount() > 0) {
          copy.pushDemoChange(*server);
          copy.pushDemoRiderMoves(*server);
        }
        nextRound = after(SteadyClock::now());
      }
      runDueSteps(*st, *server);
      lock.lock();
      if (round) {
        // Counted after the pushes and due steps, so a waiter released by waitRounds() finds that
        // work done.
        ++rounds;
        wake.notify_all();
      }
    }
  }
};

DemoAgency::DayClock::DayClock(std::shared_ptr<Inner> inner) : inner_(std::move(inner)) {}

DemoAgency::DayClock::~DayClock() {
  {
    std::lock_guard<std::mutex> lock(inner_->mutex);
    inner_->stop = true;
  }
  inner_->wake.notify_all();
  // Joined with no lock held, since the thread needs both mutexes to finish. The hook is cleared
  // afterwards, as the state can outlive the day.
  if (inner_->thread.joinable()) inner_->thread.join();
  std::lock_guard<std::mutex> lock(inner_->st->stepMutex);
  inner_->st->stepsChanged = nullptr;
}

// Returns at once, and several calls before the thread wakes make one round. To wait for it, read
// rounds() first, say 4, then call waitRounds(5, limit).
void DemoAgency::DayClock::roundNow() {
  {
    std::lock_guard<std::mutex> lock(inner_->mutex);
    inner_->roundAsked = true;
  }
  inner_->wake.notify_all();
}

std::size_t DemoAgency::DayClock::rounds() const {
  std::lock_guard<std::mutex> lock(inner_->mutex);
  return inner_->rounds;
}

// False when the limit passes before the count is reached.
bool DemoAgency::DayClock::waitRounds(std::size_t count, std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(inner_->mutex);
  return inner_->wake.wait_for(lock, limit, [&] { return inner_->rounds >= count; });
}

std::unique_ptr<DemoAgency::DayClock> DemoAgency::startDay(StandIn& server, std::chrono::milliseconds period) const {
  auto inner = std::make_shared<DayClock::Inner>();
  inner->st = state_;
  inner->server = &server;
  // A period of 20 ms is raised to 50 ms; zero or less means no timed rounds.
  inner->period = period.count() > 0 ? std::max(period, std::chrono::milliseconds(50)) : std::chrono::milliseconds(0);
  // The riders keep the day's pace; 5 s when no round ever runs.
  state_->stepPeriodMs = inner->period.count() > 0 ? inner->period.count() : 5000;
  DayClock::Inner* raw = inner.get();
  {
    std::lock_guard<std::mutex> lock(state_->stepMutex);
    // A weak pointer, because Inner holds the state and a shared one would close a cycle. A plan()
    // that copied the hook just before the day ended finds nothing and returns.
    state_->stepsChanged = [weak = std::weak_ptr<DayClock::Inner>(inner)] {
      const auto day = weak.lock();
      if (!day) return;
      {
        std::lock_guard<std::mutex> lock(day->mutex);
        day->stepsMoved = true;
      }
      day->wake.notify_all();
    };
  }
  // Started last, once the fields and hook are set. The raw pointer stays valid because the
  // destructor joins the thread before releasing Inner.
  inner->thread = std::thread([raw, copy = *this] { raw->run(copy); });
  return std::unique_ptr<DayClock>(new DayClock(std::move(inner)));
}

}  // namespace standin

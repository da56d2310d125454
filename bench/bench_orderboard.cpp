// The order board on 10,000 cached orders: a full refill through
// proc_GetDbOrderSearch(0) (query, cell texts, grid) against a bare sqlite3
// select whose raw texts go into a plain vector-backed table model shown in a
// table view, in the same run; one
// changed order refreshed by proc_GetDbOrderSearch(no) on the full board; one
// changed order again with auto sort on (placed, not re-sorted); one
// pass of the 5-second elapsed-minutes repaint; one changed order refreshed
// on the board together with its rider's row in a rider list of 500, as a
// push does. Prints the refill ratio (limit 2.0), the one-order times (goal
// under 1 ms) and the pass time.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <chrono>
#include <cstdio>
#include <memory>

#include "bench/BareTableModel.h"
#include "bench/BenchRiders.h"
#include "bench/BenchCache.h"
#include "bench/BenchVerdict.h"
#include "core/AppFlags.h"
#include "core/Clock.h"
#include "localdb/DataUtils.h"
#include "localdb/DefaultSettings.h"
#include "localdb/DmFrm.h"
#include "net/Session.h"
#include "services/OrderService.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "ui/orderdesk/MainStaffListFrm.h"
#include "widgets/ColumnGrid.h"
#include "widgets/SearchEdit.h"

namespace {

using BenchCache::programFolder;

// Also the modulus with which the one-order cases pick an order, and the row count the refill must
// show.
constexpr int orderCount = 10000;
constexpr int riderCount = 500;
constexpr double ratioLimit = 2.0;
constexpr double oneOrderGoalMs = 1.0;

using SteadyClock = std::chrono::steady_clock;
// Mean seconds per iteration, each written by its benchmark after its loop and read by main once
// all have run. Zero means the benchmark did not run, for example because a filter left it out,
// and main then prints no line for it.
double boardSeconds = 0, bareSeconds = 0, oneOrderSeconds = 0, passSeconds = 0, autoSortSeconds = 0, withRiderSeconds = 0,
       riderSeconds = 0;

// The order of the entries matters: benchOrder gives order i the entry i % 8 and leaves positions
// 0, 6 and 7 without a rider, and two of the one-order cases draw from the first six only.
const char* const statuses[] = {"SO", "DA", "DC", "DB", "DP", "DO", "CC", "DT"};

// Builds order i from i alone, so a benchmark can rebuild a cached order under the same number and
// change just a few fields. For example, i = 9 gives no 600009, shop 1009, request time 16:09,
// pickup time 17:09, status DA and rider 29.
TOrderSummaryDto benchOrder(int i) {
  TOrderSummaryDto o;
  o.no = 600000 + i;
  o.quarterNo = 100;
  o.branchNo = 200;
  o.companyNo = 300;
  o.companyName = QStringLiteral("역삼지점");
  o.shopNo = 1000 + i % 300;
  o.shopName = QStringLiteral("역삼분식 %1호점").arg(i % 300);
  o.saleNo = QStringLiteral("2026031000%1").arg(i, 5, 10, QLatin1Char('0'));
  o.kindCode = i % 7 == 0 ? QStringLiteral("Q") : QStringLiteral("F");
  o.partnerCode = QStringLiteral("TARSEL");
  o.appCode = QStringLiteral("POS");
  // Hours run from 07 to 21. Both parts are padded to two digits so that comparing the texts, as
  // the bare select's between does, follows the order of time.
  o.requestDt = QStringLiteral("2026-03-10 %1:%2:00").arg(7 + i % 15, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
  o.pickupName = o.shopName;
  o.pickupTelNo = QStringLiteral("0255551001");
  o.pickupAddress = QStringLiteral("서울특별시 강남구 역삼동");
  o.pickupAddressBunji = QStringLiteral("824-%1").arg(i % 90);
  o.pickupAddressDetail = QStringLiteral("1층");
  o.pickupAddressStreet = QStringLiteral("서울특별시 강남구 역삼로");
  o.pickupAddressBuilding = QStringLiteral("120");
  o.pickupLng = 127.0338;
  o.pickupLat = 37.4961;
  o.pickupRequestDt = o.requestDt;
  o.pickupDelayDt = QStringLiteral("2026-03-10 %1:%2:00").arg(8 + i % 14, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
  o.deliveryName = QStringLiteral("고객");
  o.deliveryTelNo = QStringLiteral("05011112222");
  o.deliveryAddress = QStringLiteral("서울특별시 강남구 도곡동");
  o.deliveryAddressBunji = QStringLiteral("411");
  o.deliveryAddressDetail = QStringLiteral("101동 %1호").arg(100 + i % 900);
  o.deliveryLng = 127.0465;
  o.deliveryLat = 37.4884;
  o.deliveryRequestDt = o.pickupDelayDt;
  o.distance = 500 + i % 5000;
  o.amount = 15000 + i % 20 * 1000;
  o.deliveryFee = 3500;
  o.deliveryNetFee = 3000;
  o.countFee = 300;
  o.amountFee = 3000;
  o.distanceFee = 500;
  o.requestPaymentCodes = {i % 3 == 0 ? QStringLiteral("C") : QStringLiteral("T")};
  o.customerMemo = QStringLiteral("문 앞에 놓아주세요");
  o.shopMemo = QStringLiteral("수저 2개");
  o.processStatusCode = QString::fromLatin1(statuses[i % 8]);
  o.completeStatusCode = QStringLiteral("P");
  o.cookStatusCode = QStringLiteral("P");
  // SO, CC and DT orders keep their rider fields unset; the others share rider numbers 20 to 59.
  if (i % 8 != 0 && i % 8 != 6 && i % 8 != 7) {
    o.staffCompanyNo = 300;
    o.staffNo = 20 + i % 40;
    o.staffName = QStringLiteral("김배달%1").arg(i % 40);
    o.staffCellNo = QStringLiteral("01022220021");
  }
  // The prices have to agree: card and cash add up to the total. For i = 3 the amount is 18000,
  // the total 21500 and all of it card; for i = 4 the total is 22500 and all of it cash.
  o.totalPrice = o.amount + o.deliveryFee;
  o.cardPrice = i % 3 == 0 ? o.totalPrice : 0;
  o.cashPrice = o.totalPrice - o.cardPrice;
  return o;
}

using BareTable::TBareModel;

// The one board that the benchmarks share, built and shown at the first call, so QApplication, the
// cache and the settings must be ready by then. It is never deleted, which also keeps its
// destructor from running after the application object is gone.
TMainOrderListF& board() {
  static TMainOrderListF* b = [] {
    auto* form = new TMainOrderListF();
    form->resize(1600, 900);
    form->show();  // its first reload meets no server and changes nothing
    QElapsedTimer waited;
    waited.start();
    // Events must be processed here or the failed reload could not be delivered. The search button
    // being enabled is taken as the sign that the reload is over, and the 20-second bound keeps a
    // stuck reload from hanging the run.
    while (!form->btn_order_search->isEnabled() && waited.elapsed() < 20000)
      QApplication::processEvents(QEventLoop::AllEvents, 50);
    return form;
  }();
  return *b;
}

// The board is fetched before the loop, so building it is not timed. Processing events inside the
// timed span makes the repaint count as part of the refill.
void BM_Refill_Board(benchmark::State& state) {
  TMainOrderListF& b = board();
  double total = 0;
  for (auto _ : state) {
    const auto start = SteadyClock::now();
    b.proc_GetDbOrderSearch(0);
    QApplication::processEvents();
    total += std::chrono::duration<double>(SteadyClock::now() - start).count();
  }
  boardSeconds = total / double(state.iterations());
  if (b.cg_orderList->dataRowCount() != orderCount) state.SkipWithError("the board did not show every order");
}

// Reads the same database file through a read-only connection of its own, with the time window
// taken from func_OrderBoardWindow. Each iteration gets a fresh view and model, set up before the
// clock starts; the query, the fill and the event processing are timed.
void BM_Refill_BareSqliteModel(benchmark::State& state) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(TDmF::databasePath().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
  const auto window = func_OrderBoardWindow();
  double total = 0;
  for (auto _ : state) {
    QTableView view;
    TBareModel model;
    view.setModel(&model);
    view.resize(1600, 900);
    view.show();
    const auto start = SteadyClock::now();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, "select * from t_order where request_dt between ? and ? order by no", -1, &stmt, nullptr);
    const QByteArray from = window.first.toUtf8(), to = window.second.toUtf8();
    // SQLITE_STATIC lets SQLite use the buffers in place without a copy, so both byte arrays must
    // outlive the statement's use. They do, as they last to the end of the iteration.
    sqlite3_bind_text(stmt, 1, from.constData(), int(from.size()), SQLITE_STATIC);
    sqlite3_bind_text(stmt, 2, to.constData(), int(to.size()), SQLITE_STATIC);
    BareTable::proc_SelectInto(stmt, model, orderCount);
    sqlite3_finalize(stmt);
    QApplication::processEvents();
    total += std::chrono::duration<double>(SteadyClock::now() - start).count();
    benchmark::DoNotOptimize(model.rowCount());
  }
  sqlite3_close(db);
  bareSeconds = total / double(state.iterations());
}

// Measures only the board's refresh of one row: the save comes before the clock starts, and no
// events are processed, so painting is left out.
void BM_OneChangedOrder_Board(benchmark::State& state) {
  TMainOrderListF& b = board();
  b.proc_GetDbOrderSearch(0);
  int n = 0;
  double total = 0;
  for (auto _ : state) {
    // 7919 shares no factor with 10,000, so the indexes jump about the board (0, 7919, 5838, 3757)
    // and none repeats within the 200 iterations.
    TOrderSummaryDto o = benchOrder((n * 7919) % orderCount);
    // The new status always differs from the one benchOrder gave. The index has the parity of n,
    // and so does its position in the list, while (n + 1) % 6 has the opposite parity; n = 0 turns
    // SO into DA.
    o.processStatusCode = QString::fromLatin1(statuses[(n + 1) % 6]);
    OrderService::proc_SaveDbOrderSearch({o});
    const auto start = SteadyClock::now();
    b.proc_GetDbOrderSearch(o.no);
    total += std::chrono::duration<double>(SteadyClock::now() - start).count();
    ++n;
  }
  oneOrderSeconds = total / double(state.iterations());
}

// The same with 자동정렬 on: the changed row (with a new pickup time) is put
// in its sorted place.
void BM_OneChangedOrder_AutoSort(benchmark::State& state) {
  TMainOrderListF& b = board();
  // Must be set before the full reload below, so that the single rows are placed into a board
  // already in sorted order.
  localSetting.edit([](TLocalSettingDto& s) { s.orderAutoSortYn = true; });
  b.proc_GetDbOrderSearch(0);  // sorted once in full
  int n = 0;
  double total = 0;
  for (auto _ : state) {
    TOrderSummaryDto o = benchOrder((n * 7919) % orderCount);
    o.processStatusCode = QString::fromLatin1(statuses[(n + 1) % 6]);
    // Hours run from 10 to 17 and need no padding, the minutes do: n = 9 gives 11:09.
    o.pickupDelayDt = QStringLiteral("2026-03-10 %1:%2:00").arg(10 + n % 8).arg(n % 60, 2, 10, QChar('0'));
    OrderService::proc_SaveDbOrderSearch({o});
    const auto start = SteadyClock::now();
    b.proc_GetDbOrderSearch(o.no);
    total += std::chrono::duration<double>(SteadyClock::now() - start).count();
    ++n;
  }
  // The setting and the board are shared, so leaving it on would change what the later benchmarks
  // measure.
  localSetting.edit([](TLocalSettingDto& s) { s.orderAutoSortYn = false; });
  autoSortSeconds = total / double(state.iterations());
}

// One pushed order: its board row and its rider's row in the rider list,
// whose count of calls in progress changed with it.
void BM_OneChangedOrder_BoardAndRider(benchmark::State& state) {
  TMainOrderListF& b = board();
  b.proc_GetDbOrderSearch(0);
  TMainStaffListF riders;
  riders.se_companies->setTag(300);
  riders.proc_GetDbStaffSearch(0);
  int n = 0;
  double total = 0, riderTotal = 0;
  for (auto _ : state) {
    TOrderSummaryDto o = benchOrder((n * 7919) % orderCount);
    o.processStatusCode = QStringLiteral("DA");
    // Set for every order, since benchOrder leaves the rider out for three of the eight statuses.
    // The numbers 20 to 59 come round every 40 iterations.
    o.staffCompanyNo = 300;
    o.staffNo = 20 + n % 40;
    o.staffName = QStringLiteral("김배달%1").arg(n % 40);
    OrderService::proc_SaveDbOrderSearch({o});
    DataUtils::func_DbUpdate(TDbStatement(QStringLiteral("update t_staff set process_count = ? where no = ?"),
                                          {n % 4, o.staffNo}));
    const auto start = SteadyClock::now();
    b.proc_GetDbOrderSearch(o.no);
    // One clock reading splits the span: total covers both refreshes, riderTotal just the rider's
    // row, so the second is contained in the first.
    const auto riderStart = SteadyClock::now();
    riders.proc_GetDbStaffSearch(o.staffNo);
    const auto end = SteadyClock::now();
    total += std::chrono::duration<double>(end - start).count();
    riderTotal += std::chrono::duration<double>(end - riderStart).count();
    ++n;
  }
  withRiderSeconds = total / double(state.iterations());
  riderSeconds = riderTotal / double(state.iterations());
}

// Calls the timer's handler directly instead of waiting for it to fire, and counts the repaint
// that follows.
void BM_ElapsedMinutesPass_Board(benchmark::State& state) {
  TMainOrderListF& b = board();
  b.proc_GetDbOrderSearch(0);
  double total = 0;
  for (auto _ : state) {
    const auto start = SteadyClock::now();
    b.tm_viewPickupMinutesTimer();
    QApplication::processEvents();
    total += std::chrono::duration<double>(SteadyClock::now() - start).count();
  }
  passSeconds = total / double(state.iterations());
}

// Benchmarks run in the order registered, so both refills read the cache before the one-order
// cases change rows in it. The fixed iteration counts are what the means are taken over.
BENCHMARK(BM_Refill_BareSqliteModel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Refill_Board)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OneChangedOrder_Board)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_OneChangedOrder_AutoSort)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_OneChangedOrder_BoardAndRider)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_ElapsedMinutesPass_Board)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  // Has to come before QApplication, which picks its platform plugin when constructed. A value
  // already set is kept, so the run can also use a real display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!BenchCache::openCache(false)) return 1;
  DataSchemaService::proc_SetDbMainOrderList();
  // The day that benchOrder's times fall on, so the result does not depend on the date of the run.
  Clock::freezeAt(QDateTime(QDate(2026, 3, 10), QTime(12, 0)));
  localSetting.edit([](TLocalSettingDto& s) {
    s.deliveryHttpUrl = QStringLiteral("http://127.0.0.1");
    s.deliveryHttpPort = 9;  // nothing listens: the board's first reload fails at once
  });
  TStaffDetailDto staff;
  staff.no = 13;
  // The same company as on the orders and in the rider list's tag.
  staff.company.no = 300;
  staff.company.kindCode = QStringLiteral("A");
  loginStaff.replace(staff);
  TOrderSummaries orders;
  for (int i = 0; i < orderCount; ++i) orders.append(benchOrder(i));
  if (!OrderService::proc_SaveDbOrderSearch(orders)) return 1;
  DataSchemaService::proc_SetDbStaffList6010();
  BenchRiders::proc_AddRiders(riderCount);

  // Takes the library's own flags out of argv; anything left over is reported below and ends the
  // run with 1.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Needs both refills, so a filtered run with just one of them prints no ratio and never divides
  // by zero.
  if (boardSeconds > 0 && bareSeconds > 0) {
    const double ratio = boardSeconds / bareSeconds;
    std::printf("refill of %d orders: board / bare sqlite3 select into a table model = %.2f (limit %.2f) %s\n", orderCount,
                ratio, ratioLimit, BenchVerdict::check(ratio <= ratioLimit, "OVER THE LIMIT"));
  }
  if (oneOrderSeconds > 0) {
    const double ms = oneOrderSeconds * 1000.0;
    std::printf("one changed order on the full board: %.3f ms (goal under %.1f ms) %s\n", ms, oneOrderGoalMs,
                BenchVerdict::check(ms < oneOrderGoalMs, "OVER THE GOAL"));
  }
  if (autoSortSeconds > 0) {
    const double ms = autoSortSeconds * 1000.0;
    std::printf("one changed order with auto sort on: %.3f ms (goal under %.1f ms) %s\n", ms, oneOrderGoalMs,
                BenchVerdict::check(ms < oneOrderGoalMs, "OVER THE GOAL"));
  }
  if (withRiderSeconds > 0) {
    const double ms = withRiderSeconds * 1000.0;
    std::printf("one changed order on the board and its rider's row among %d riders: %.3f ms (goal under %.1f ms) %s; "
                "the rider's row alone %.3f ms\n",
                riderCount, ms, oneOrderGoalMs, BenchVerdict::check(ms < oneOrderGoalMs, "OVER THE GOAL"),
                riderSeconds * 1000.0);
  }
  // There is no goal for the pass, so its time is printed without a verdict.
  if (passSeconds > 0) std::printf("one elapsed-minutes pass over %d rows: %.1f ms\n", orderCount, passSeconds * 1000.0);
  return BenchVerdict::exitCode();
}

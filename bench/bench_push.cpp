// One pushed order change into a cache of 10,000 orders on disk.
//
// Without windows: the packet handed to the push dispatcher (filter, header,
// order reader with its four decipherings, the order's statements each by
// itself) against, in the same run, bare RapidJSON parsing of the same
// packet, the same four decipherings on OpenSSL directly and the same
// statements prepared once on bare SQLite, each by itself. Ratio limit 2.
//
// With the board, the rider list and the rider's orders panel open
// offscreen, and the day's counts of the main window: the whole push (its
// repaint included) against the bare steps plus every statement the push
// ran, replayed on the bare file, and one row set in a bare table model.
// Ratio limit 3. Then 200 pushes a second offered for 10 s: how long each
// holds the main thread (median under 3 ms, p99 under 10 ms).
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BareSqlite.h"
#include "bench/BenchRiders.h"
#include "bench/BenchCache.h"
#include "bench/BenchDesk.h"
#include "bench/BenchVerdict.h"
#include "bench/OrderAnswer.h"
#include "core/AppFlags.h"
#include "core/Clock.h"
#include "core/DeploySettings.h"
#include "localdb/DataUtils.h"
#include "localdb/DefaultSettings.h"
#include "localdb/DmFrm.h"
#include "net/ApiUtils.h"
#include "net/Session.h"
#include "services/OrderService.h"
#include "services/PushDispatcher.h"
#include "services/PushTargets.h"
#include "services/ServiceFrameReader.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "ui/orderdesk/MainStaffListFrm.h"
#include "ui/orderdesk/MainStaffOrderListFrm.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"
#include "widgets/SearchEdit.h"

namespace {

constexpr int orderCount = 10000;
constexpr int riderCount = 500;
constexpr double ratioLimit = 2.0;
constexpr double liveRatioLimit = 3.0;
constexpr int offeredPerSecond = 200;
constexpr int offeredSeconds = 10;
constexpr double medianGoalMs = 3.0;
constexpr double p99GoalMs = 10.0;
// The rider whose orders the panel shows.
constexpr int shownRider = 42;
using BenchCache::bareDecipher;
using BenchCache::programFolder;
const char* const benchKey = BenchCache::fieldKey;
const char* const phoneKeys[] = {"pickupTelNo", "pickupAnsimNo", "deliveryTelNo", "deliveryAnsimNo"};

using OrderAnswer::func_ChangePush;

// The statements of one pushed order as the layers wrote them: the table's
// insert text and the row's values.
struct TBareStatement {
  std::string sql;
  std::vector<QVariant> values;
  sqlite3_stmt* prepared = nullptr;
};

std::vector<QVariant> rowValues(const MemTable& rows) {
  std::vector<QVariant> row;
  for (int c = 0; c < rows.fieldCount(); ++c) {
    const TDbValue& v = rows.value(c);
    if (v.kind() == TDbValue::Kind::Integer)
      row.emplace_back(static_cast<qlonglong>(v.asInteger()));
    else if (v.kind() == TDbValue::Kind::Float)
      row.emplace_back(v.asFloat());
    else
      row.emplace_back(v.asString());
  }
  return row;
}

// Every row of `table` with `where` (all rows when empty), as inserts.
std::vector<TBareStatement> snapshot(const char* table, const QStringList& columns, const QString& where) {
  std::vector<TBareStatement> out;
  const std::string sql = QStringLiteral("insert or replace into %1 (%2) values (%3)")
                              .arg(QLatin1String(table), columns.join(QStringLiteral(", ")),
                                   DataUtils::func_Placeholders(static_cast<int>(columns.size())))
                              .toStdString();
  const auto rows = DataUtils::func_DbSelect(QStringLiteral("select %1 from %2 %3")
                                                 .arg(columns.join(QStringLiteral(", ")), QLatin1String(table), where));
  for (rows->first(); !rows->eof(); rows->next()) out.push_back({sql, rowValues(*rows)});
  return out;
}

QStringList itemColumns() { return QStringLiteral("no order_no name ea price options").split(u' '); }
QStringList cardColumns() {
  return QStringLiteral("no order_no van_code van_store_code van_actor_type pay_method tran_date tran_no approval_no "
                        "approval_dt approval_company approval_price cancel_dt manual_yn")
      .split(u' ');
}

std::vector<TBareStatement> tablesOf(const QString& orderWhere, const QString& partWhere) {
  std::vector<TBareStatement> all = snapshot("t_order", OrderService::func_OrderColumns(), orderWhere);
  for (auto& s : snapshot("t_order_item", itemColumns(), partWhere)) all.push_back(std::move(s));
  for (auto& s : snapshot("t_card_log", cardColumns(), partWhere)) all.push_back(std::move(s));
  return all;
}

// The bare grid model: one row of texts per order.
class TBareModel : public QAbstractTableModel {
 public:
  int rowCount(const QModelIndex& = QModelIndex()) const override { return int(rows_.size()); }
  int columnCount(const QModelIndex& = QModelIndex()) const override { return cols_; }
  QVariant data(const QModelIndex& index, int role) const override {
    if (role != Qt::DisplayRole) return {};
    return rows_[size_t(index.row())][size_t(index.column())];
  }
  void resize(int rows, int cols) {
    beginResetModel();
    cols_ = cols;
    rows_.assign(size_t(rows), std::vector<QString>(size_t(cols)));
    endResetModel();
  }
  void setRow(int row, std::vector<QString> cells) {
    rows_[size_t(row)] = std::move(cells);
    emit dataChanged(index(row, 0), index(row, cols_ - 1));
  }

 private:
  int cols_ = 0;
  std::vector<std::vector<QString>> rows_;
};

using BenchDesk::TCountingMainWindow;

struct TBench {
  std::string packet;
  QString packetText;
  TPushDispatcher dispatcher;
  sqlite3* bare = nullptr;
  std::vector<TBareStatement> pushStatements;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
  // With the windows open.
  rapidjson::Document answer;
  sqlite3* bareLive = nullptr;                // a copy of the whole cache
  std::vector<sqlite3_stmt*> liveStatements;  // every statement one push ran, as run
  std::vector<QString> rowCells;
  TBareModel model;
  std::unique_ptr<QTableView> view;
  std::vector<QString> offered;  // pushes of varied orders, statuses and riders
};
TBench* bench = nullptr;

std::size_t barePush() {
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseFullPrecisionFlag>(bench->packet.c_str());
  const auto& body = doc["body"];
  std::size_t done = 0;
  for (const char* key : phoneKeys) {
    const auto& v = body[key];
    done += bareDecipher(bench->ctx.get(), v.GetString(), v.GetStringLength());
  }
  for (TBareStatement& s : bench->pushStatements) {
    for (std::size_t c = 0; c < s.values.size(); ++c) BareSqlite::bind(s.prepared, static_cast<int>(c + 1), s.values[c]);
    if (sqlite3_step(s.prepared) == SQLITE_DONE) ++done;
    sqlite3_reset(s.prepared);
  }
  return done;
}

std::size_t layersPush() {
  bench->dispatcher.UpdateVCL(bench->packetText);
  return 1;
}

// The bare steps, every statement the push ran replayed each by itself (a
// select stepped through), and the order's row set in a shown model.
std::size_t bareLivePush() {
  std::size_t done = barePush();
  for (sqlite3_stmt* stmt : bench->liveStatements) {
    while (sqlite3_step(stmt) == SQLITE_ROW) ++done;
    sqlite3_reset(stmt);
  }
  bench->model.setRow(int(done % 50), bench->rowCells);
  QApplication::processEvents();
  return done;
}

std::size_t layersLivePush() {
  bench->dispatcher.UpdateVCL(bench->packetText);
  DisplayFrame::proc_RunNow();  // the windows' row work, not waiting for the frame
  QApplication::processEvents();
  return 1;
}

// The statements the cache connection runs while `work` does, as expanded
// texts.
std::vector<std::string> statementsOf(const std::function<void()>& work) {
  static std::vector<std::string>* sink = nullptr;
  std::vector<std::string> seen;
  sink = &seen;
  sqlite3* db = TDmF::instance().connection().handle();
  sqlite3_trace_v2(
      db, SQLITE_TRACE_STMT,
      [](unsigned, void*, void* p, void*) -> int {
        auto* stmt = static_cast<sqlite3_stmt*>(p);
        if (char* sql = sqlite3_expanded_sql(stmt)) {
          sink->emplace_back(sql);
          sqlite3_free(sql);
        }
        return 0;
      },
      nullptr);
  work();
  sqlite3_trace_v2(db, 0, nullptr, nullptr);
  sink = nullptr;
  return seen;
}

// The console's windows of a live day, open offscreen.
struct TDesk {
  TMainOrderListF board;
  TMainStaffListF riders;
  TMainStaffOrderListF riderOrders;
  TCountingMainWindow main;
};
TDesk* desk = nullptr;

void openDesk() {
  if (desk) return;
  desk = new TDesk;
  PushTargets::proc_SetMainWindow(&desk->main);
  bench->dispatcher.setBoardTest(OrderService::func_CompanyOrderYn);
  BenchDesk::proc_OpenOrderDesk(desk->board, desk->riders, desk->riderOrders, shownRider);
}

// The bare side of the live case: the statements one push ran, prepared on
// the bare file, and the cells of the pushed order's row.
void prepareBareLive() {
  const QByteArray path = (programFolder().path() + QStringLiteral("/bare-live.db")).toUtf8();
  sqlite3_open_v2(path.constData(), &bench->bareLive, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                  nullptr);
  sqlite3_exec(bench->bareLive, "pragma journal_mode=WAL", nullptr, nullptr, nullptr);
  sqlite3_exec(bench->bareLive, "pragma synchronous=NORMAL", nullptr, nullptr, nullptr);
  sqlite3_backup* copy = sqlite3_backup_init(bench->bareLive, "main", TDmF::instance().connection().handle(), "main");
  sqlite3_backup_step(copy, -1);
  sqlite3_backup_finish(copy);
  for (const std::string& sql : statementsOf([] {
         bench->dispatcher.UpdateVCL(bench->packetText);
         DisplayFrame::proc_RunNow();
       })) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(bench->bareLive, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK && stmt)
      bench->liveStatements.push_back(stmt);
  }
  const ColumnGrid* grid = desk->board.cg_orderList;
  bench->rowCells.clear();
  for (int c = 0; c < grid->colCount(); ++c) bench->rowCells.push_back(grid->cells(c, grid->firstDataRow()));
  bench->model.resize(50, grid->colCount());
  bench->view = std::make_unique<QTableView>();
  bench->view->setModel(&bench->model);
  bench->view->resize(1366, 500);
  bench->view->show();
  QApplication::processEvents();
}

struct TOffered {
  double medianMs = 0;
  double p99Ms = 0;
  double maxMs = 0;
  int handled = 0;
  double lateMs = 0;  // how far behind the last push ran
};
// A desk that cannot keep up stops being offered pushes at twice the time.
constexpr int offeredLimitSeconds = 2 * offeredSeconds;
TOffered offered;

// 200 pushes a second for 10 s, each at its time; the event loop runs in
// between (repaints, timers). A push is measured from its start to the end
// of the events it caused. Those still waiting after 20 s are not handled.
void runOffered() {
  using Clock = std::chrono::steady_clock;
  const int total = offeredPerSecond * offeredSeconds;
  const auto step = std::chrono::microseconds(1000000 / offeredPerSecond);
  std::vector<double> held;
  held.reserve(size_t(total));
  const auto begin = Clock::now();
  for (int i = 0; i < total; ++i) {
    const auto due = begin + step * i;
    while (Clock::now() < due) {
      QApplication::processEvents();
      if (Clock::now() + std::chrono::microseconds(500) < due) QThread::usleep(200);
    }
    const auto start = Clock::now();
    if (start - begin > std::chrono::seconds(offeredLimitSeconds)) break;
    bench->dispatcher.UpdateVCL(bench->offered[size_t(i) % bench->offered.size()]);
    DisplayFrame::proc_RunNow();
    QApplication::processEvents();
    held.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    offered.lateMs = std::chrono::duration<double, std::milli>(start - due).count();
  }
  std::sort(held.begin(), held.end());
  offered.handled = int(held.size());
  offered.medianMs = held[held.size() / 2];
  offered.p99Ms = held[std::min(held.size() - 1, held.size() * 99 / 100)];
  offered.maxMs = held.back();
}

std::map<std::string, double> fastest;

template <class Work>
void timed(benchmark::State& state, const char* name, Work work) {
  double best = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(work());
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (best == 0 || took < best) best = took;
  }
  fastest[name] = best;
  state.SetItemsProcessed(state.iterations());
}

void BM_OrderPushThroughTheDispatcher(benchmark::State& state) { timed(state, "layers", layersPush); }
void BM_BareParseDecipherAndStatements(benchmark::State& state) { timed(state, "bare", barePush); }
void BM_OrderPushWithTheDeskOpen(benchmark::State& state) {
  openDesk();
  if (bench->liveStatements.empty()) prepareBareLive();
  timed(state, "live", layersLivePush);
}
void BM_BareStepsOfThePushWithTheDeskOpen(benchmark::State& state) {
  openDesk();
  if (bench->liveStatements.empty()) prepareBareLive();
  timed(state, "bareLive", bareLivePush);
}
void BM_OfferedPushesWithTheDeskOpen(benchmark::State& state) {
  openDesk();
  for (auto _ : state) runOffered();
}

BENCHMARK(BM_OrderPushThroughTheDispatcher)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_BareParseDecipherAndStatements)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_OrderPushWithTheDeskOpen)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_BareStepsOfThePushWithTheDeskOpen)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_OfferedPushesWithTheDeskOpen)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!BenchCache::openCache()) return 1;
  DataSchemaService::proc_SetDbMainOrderList();
  DataSchemaService::proc_SetDbStaffList6010();
  DataSchemaService::proc_SetDbOrderList7011();
  AppFlags::setLoginYn(true);
  AppFlags::setCloseYn(false);
  // The answer's orders were asked for at noon of their day.
  Clock::freezeAt(QDateTime(QDate(2026, 3, 14), QTime(12, 0)));
  localSetting.edit([](TLocalSettingDto& s) {
    s.deliveryHttpUrl = QStringLiteral("http://127.0.0.1");
    s.deliveryHttpPort = 9;  // nothing listens: the board's first reload fails at once
  });
  loginStaff.edit([](TStaffDetailDto& s) {
    s.no = 7;
    s.company.no = 300;
    s.company.kindCode = QStringLiteral("A");
  });
  BenchRiders::proc_AddRiders(riderCount);

  // The cache of 10,000 orders, and its copy on bare SQLite.
  const QByteArray answer = OrderAnswer::makeAnswer(orderCount, benchKey);
  {
    TOrderSearchListDto list;
    const ApiUtils::JsonObject root = ApiUtils::jParseObject(answer);
    ServiceFrame::proc_ReadList(ApiUtils::jValueToObject(root, "body"), list, OrderService::proc_GetOrderSummary);
    if (!OrderService::proc_SaveDbOrderSearch(list.list)) return 1;
  }
  TBench state;
  bench = &state;
  state.answer.Parse(answer.constData());
  state.bare = BareSqlite::openCopyOfCache(
      programFolder().path() + QStringLiteral("/bare.db"),
      {QStringLiteral("t_order"), QStringLiteral("t_order_item"), QStringLiteral("t_card_log")});
  sqlite3_exec(state.bare, "begin", nullptr, nullptr, nullptr);
  for (TBareStatement& s : tablesOf(QString(), QString())) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(state.bare, s.sql.c_str(), -1, &stmt, nullptr);
    for (std::size_t c = 0; c < s.values.size(); ++c) BareSqlite::bind(stmt, static_cast<int>(c + 1), s.values[c]);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
  }
  sqlite3_exec(state.bare, "commit", nullptr, nullptr, nullptr);

  // The pushed order, once through the layers: its rows as written are what
  // the bare side writes for each push.
  const int pushed = 1000000 + orderCount / 2;
  state.packet = func_ChangePush(state.answer, orderCount / 2);
  // The offered pushes: orders going through a day, half of them the shown
  // rider's, the others without a rider or with another.
  const char* const day[] = {"SO", "CO", "DA", "DC", "DP", "DD", "CC", "DA"};
  for (int i = 0; i < 400; ++i) {
    const char* status = day[i % 8];
    const bool riderless = status[0] == 'S' || status[0] == 'C';
    const int rider = riderless ? 0 : (i % 2 ? shownRider : 20 + i % riderCount);
    state.offered.push_back(QString::fromStdString(func_ChangePush(state.answer, (i * 7919) % orderCount, status, rider)));
  }
  state.packetText = QString::fromStdString(state.packet);
  state.dispatcher.UpdateVCL(state.packetText);
  state.pushStatements = tablesOf(QStringLiteral("where no = %1").arg(pushed),
                                  QStringLiteral("where order_no = %1").arg(pushed));
  if (state.pushStatements.size() < 2) {
    std::fprintf(stderr, "the dispatcher did not write the pushed order\n");
    return 1;
  }
  for (TBareStatement& s : state.pushStatements)
    sqlite3_prepare_v2(state.bare, s.sql.c_str(), -1, &s.prepared, nullptr);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const double layers = fastest["layers"];
  const double bare = fastest["bare"];
  if (layers > 0 && bare > 0) {
    const double ratio = layers / bare;
    std::printf("order push through the dispatcher / bare parse, decipher and statements: %.2f (limit %.2f) %s\n",
                ratio, ratioLimit, BenchVerdict::check(ratio <= ratioLimit));
  }
  const double live = fastest["live"];
  const double bareLive = fastest["bareLive"];
  if (live > 0 && bareLive > 0) {
    const double ratio = live / bareLive;
    std::printf("order push with the board, the rider list and the rider's orders open / bare steps: %.2f "
                "(%.3f ms / %.3f ms, limit %.2f) %s\n",
                ratio, live * 1000, bareLive * 1000, liveRatioLimit, BenchVerdict::check(ratio <= liveRatioLimit));
  }
  if (offered.handled > 0)
    std::printf("%d of %d pushes offered at %d a second handled: main thread held median %.2f ms (goal under %.1f) %s, "
                "p99 %.2f ms (goal under %.1f) %s, longest %.2f ms, last push %.1f ms late\n",
                offered.handled, offeredPerSecond * offeredSeconds, offeredPerSecond, offered.medianMs, medianGoalMs,
                BenchVerdict::check(offered.medianMs < medianGoalMs), offered.p99Ms, p99GoalMs,
                BenchVerdict::check(offered.p99Ms < p99GoalMs), offered.maxMs, offered.lateMs);
  for (sqlite3_stmt* stmt : state.liveStatements) sqlite3_finalize(stmt);
  sqlite3_close(state.bareLive);
  delete desk;
  desk = nullptr;
  PushTargets::proc_SetMainWindow(nullptr);
  for (TBareStatement& s : state.pushStatements) sqlite3_finalize(s.prepared);
  sqlite3_close(state.bare);
  TDmF::instance().proc_Disconnect();
  benchmark::Shutdown();
  return BenchVerdict::exitCode();
}

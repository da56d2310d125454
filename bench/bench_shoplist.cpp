// The shop management list over 5,000 cached shops of one company, the
// window open offscreen as a manager has it.
//
// Refill: the window's search of the cache into its grid (the statement, the
// rows in the list's cell forms, the sum row, the repaint) against, in the
// same run, the same statement on a bare SQLite copy of the cache, every
// column's text put into a plain table model shown in a table view. Ratio
// limit 2.
//
// One pushed shop, its balance changed before each push: the window's
// one-row refresh as the push hook notes it and the display frame's row work
// does it (the row found, the one-row statement, the row written, the sums,
// the repaint) against a bare one-row select, the row found in the plain
// model and its cells set. Ratio limit 2.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QTableView>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "bench/BareSqlite.h"
#include "bench/BareTableModel.h"
#include "bench/BenchVerdict.h"
#include "bench/BenchCache.h"
#include "bench/BenchDesk.h"
#include "bench/BenchProcess.h"
#include "core/AppFlags.h"
#include "localdb/DataUtils.h"
#include "localdb/DefaultSettings.h"
#include "net/Session.h"
#include "services/CacheWriter.h"
#include "ui/common/requests/PushedRows.h"
#include "ui/shopstaff/ShopListFrm.h"
#include "ui/shopstaff/ShopListQuery.h"
#include "widgets/ColumnGrid.h"

namespace {

constexpr int shopCount = 5000;
constexpr int pushedShop = 1000 + shopCount / 2;
constexpr double ratioLimit = 2.0;

struct TBench {
  std::unique_ptr<TShopListF> window;
  sqlite3* bare = nullptr;
  sqlite3_stmt* bareList = nullptr;
  sqlite3_stmt* bareOne = nullptr;
  BareTable::TBareModel model;
  std::unique_ptr<QTableView> view;
};
TBench* bench = nullptr;

void bindAll(sqlite3_stmt* stmt, const QVariantList& params) {
  sqlite3_reset(stmt);
  for (int i = 0; i < params.size(); ++i) BareSqlite::bind(stmt, i + 1, params[i]);
}

TShopListFilter listFilter(qint32 shopNo) {
  TShopListFilter f;
  f.shopNo = shopNo;
  f.companyNo = 300;
  f.statusCode = QStringLiteral("Y");
  return f;
}

int layersRefill() {
  bench->window->proc_GetDbShopSearch(4000, 0);
  QApplication::processEvents();
  return bench->window->cg_shopList->rowCount();
}

int bareRefill() {
  const TDbStatement s = func_ShopListStatement(listFilter(0), QStringLiteral("A"), 300);
  bindAll(bench->bareList, s.params);
  BareTable::proc_SelectInto(bench->bareList, bench->model, shopCount);
  QApplication::processEvents();
  return bench->model.rowCount();
}

int layersPush() {
  bench->window->proc_GetDbShopSearch(4000, pushedShop);
  DisplayFrame::proc_RunNow();  // the row work of the frame, without waiting for it
  QApplication::processEvents();
  return bench->window->cg_shopList->rowCount();
}

int barePush() {
  const TDbStatement s = func_ShopListStatement(listFilter(pushedShop), QStringLiteral("A"), 300);
  bindAll(bench->bareOne, s.params);
  if (sqlite3_step(bench->bareOne) != SQLITE_ROW) return -1;
  const int row = bench->model.findRow(0, QString::number(pushedShop));
  if (row < 0) return -1;
  bench->model.setRow(row, bench->bareOne);
  QApplication::processEvents();
  return row;
}

std::map<std::string, double> fastest;

// Before each push, untimed: the pushed shop's balance changes in the cache
// and on the bare copy alike, so that each push has a cell to write.
int pushes = 0;
void changeThePushedShop() {
  ++pushes;
  const double balance = 1000.0 * (pushes % 500);
  DataUtils::func_DbUpdate(
      TDbStatement(QStringLiteral("update t_shop set total_price = ? where no = ?"), {balance, pushedShop}));
  const std::string bare =
      "update t_shop set total_price = " + std::to_string(balance) + " where no = " + std::to_string(pushedShop);
  sqlite3_exec(bench->bare, bare.c_str(), nullptr, nullptr, nullptr);
}

template <class Work>
void timed(benchmark::State& state, const char* name, Work work, void (*before)() = nullptr) {
  double best = 0;
  for (auto _ : state) {
    if (before) before();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(work());
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (best == 0 || took < best) best = took;
  }
  fastest[name] = best;
  state.SetItemsProcessed(state.iterations());
}

void BM_ShopListRefill(benchmark::State& state) { timed(state, "refill", layersRefill); }
void BM_BareSelectIntoTableModel(benchmark::State& state) { timed(state, "bareRefill", bareRefill); }
void BM_ShopListPushedShop(benchmark::State& state) { timed(state, "push", layersPush, changeThePushedShop); }
void BM_BareOneRowSelectAndCells(benchmark::State& state) { timed(state, "barePush", barePush, changeThePushedShop); }

BENCHMARK(BM_ShopListRefill)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BareSelectIntoTableModel)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_ShopListPushedShop)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_BareOneRowSelectAndCells)->Unit(benchmark::kMicrosecond)->Iterations(300);

// The shops, in the cache and on the bare copy alike.
TDbStatement shopRow(int i) {
  return TDbStatement(
      QStringLiteral("insert into t_shop (no, quarter_no, company_no, company_name, id, boss_name, name, business_name, "
                     "status_code, registration_no, tel_no, cell_no, address, address_detail, total_price, "
                     "ready_manage_price, ready_manage_tax, order_block_yn, message_block_yn, lng, lat, "
                     "manage_type_code, manage_day_fee, distance_no, distance_name, group_no, group_name, "
                     "order_group_no, day_order_count, month_order_count, created_dt) values (?, 100, 300, '역삼지점', ?, ?, "
                     "?, ?, 'Y', ?, ?, ?, '서울특별시 강남구 역삼동', ?, ?, ?, ?, ?, 'N', 127.03, 37.49, 'D', 3300, 301, "
                     "'기본 거리요금', 1, '역삼권', 0, ?, ?, '2024-03-10 09:00:00')"),
      {1000 + i, QStringLiteral("shop%1").arg(1000 + i), QStringLiteral("대표%1").arg(i % 97),
       QStringLiteral("매장%1").arg(i), QStringLiteral("상호%1").arg(i), QStringLiteral("12010%1").arg(i, 5, 10, QLatin1Char('0')),
       QStringLiteral("02555%1").arg(i, 5, 10, QLatin1Char('0')), QStringLiteral("010333%1").arg(i, 5, 10, QLatin1Char('0')),
       QStringLiteral("%1층").arg(i % 9 + 1), 1000.0 * (i % 120), 500.0 * (i % 7), 50.0 * (i % 7),
       i % 11 == 0 ? QStringLiteral("Y") : QStringLiteral("N"), i % 9, i % 300});
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (!BenchCache::openCache(false)) return 1;
  DataSchemaService::proc_SetDbShopList4000();
  AppFlags::setLoginYn(false);
  localSetting.edit([](TLocalSettingDto& s) {
    s.deliveryHttpUrl = QStringLiteral("http://127.0.0.1");
    s.deliveryHttpPort = 9;  // nothing listens: the window's reload fails at once and lists the cache
  });
  BenchDesk::proc_ManagerOfCompany300();
  {
    CacheWriter::TBatch batch;
    for (int i = 0; i < shopCount; ++i) batch.add(shopRow(i));
    if (!batch.run()) return 1;
  }

  TBench state;
  bench = &state;
  state.bare = BareSqlite::openCopyOfCache(BenchCache::programFolder().path() + QStringLiteral("/bare.db"),
                                           {QStringLiteral("t_shop")});
  sqlite3_exec(state.bare, "begin", nullptr, nullptr, nullptr);
  for (int i = 0; i < shopCount; ++i) {
    const TDbStatement s = shopRow(i);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare16_v2(state.bare, s.sql.utf16(), -1, &stmt, nullptr);
    for (int p = 0; p < s.params.size(); ++p) BareSqlite::bind(stmt, p + 1, s.params[p]);
    sqlite3_step(stmt);
    sqlite3_finalize(stmt);
  }
  sqlite3_exec(state.bare, "commit", nullptr, nullptr, nullptr);
  const TDbStatement list = func_ShopListStatement(listFilter(0), QStringLiteral("A"), 300);
  const TDbStatement one = func_ShopListStatement(listFilter(pushedShop), QStringLiteral("A"), 300);
  sqlite3_prepare16_v2(state.bare, list.sql.utf16(), -1, &state.bareList, nullptr);
  sqlite3_prepare16_v2(state.bare, one.sql.utf16(), -1, &state.bareOne, nullptr);

  state.window = std::make_unique<TShopListF>();
  state.window->setAttribute(Qt::WA_DeleteOnClose, false);
  state.window->show();
  state.view = std::make_unique<QTableView>();
  state.view->setModel(&state.model);
  state.view->resize(state.window->size());
  state.view->show();
  // The window's first search (its reload fails and it lists the cache)
  // comes back from a worker: waited for, however loaded the machine.
  const auto listed = [&] { return state.window->cg_shopList->dataRowCount(); };
  if (!BenchProcess::waitFor([&] { return listed() == shopCount && !DisplayFrame::func_Pending(); }, 120000)) {
    std::fprintf(stderr, "the list was not filled with the %d cached shops within 120 s (it holds %d rows)\n",
                 shopCount, listed());
    return 1;
  }
  if (bareRefill() != shopCount) {
    std::fprintf(stderr, "the bare copy does not hold the %d shops\n", shopCount);
    return 1;
  }

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const auto report = [](const char* what, const char* layers, const char* bare) {
    if (fastest[layers] <= 0 || fastest[bare] <= 0) return;
    const double ratio = fastest[layers] / fastest[bare];
    std::printf("%s: %.2f (%.3f ms / %.3f ms, limit %.2f) %s\n", what, ratio, fastest[layers] * 1000,
                fastest[bare] * 1000, ratioLimit, BenchVerdict::check(ratio <= ratioLimit));
  };
  report("shop list refill of 5,000 cached shops / bare select into a table model", "refill", "bareRefill");
  report("one pushed shop in the list / bare one-row select and cell update", "push", "barePush");
  sqlite3_finalize(state.bareList);
  sqlite3_finalize(state.bareOne);
  sqlite3_close(state.bare);
  state.window.reset();
  benchmark::Shutdown();
  return BenchVerdict::exitCode();
}

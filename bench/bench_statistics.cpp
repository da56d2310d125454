// The biggest statistics grid as a manager fills it: the shop period grid on
// its default layout with 3,000 shops and their figures, then a deposit answer
// of 13 kinds per shop (39,000 rows), through the statistics window's fills.
// Against it, in the same run: the same answers summed in plain numbers by
// shop and written once as finished texts into a bare column grid. Prints the
// ratio, which must stay within 4.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHash>
#include <chrono>
#include <cstdio>
#include <vector>

#include "BenchCache.h"
#include "BenchVerdict.h"
#include "GridTexts.h"
#include "core/CommonUtils.h"
#include "localdb/DefaultSettings.h"
#include "ui/statistics/TotalFrm.h"
#include "widgets/ColumnGrid.h"

namespace {

// Both benchmarks and the printed row count build on this number; the bare grid needs shops + 2
// rows, one for the header and one for the totals.
constexpr int shops = 3000;
constexpr double ratioLimit = 4.0;

using Clock = std::chrono::steady_clock;
// Mean seconds for one fill, set when a benchmark ends and read by the closing report. A value
// still at 0 tells the report that the benchmark did not run.
double windowSeconds = 0;
double bareSeconds = 0;

// A code's position here is its column in the bare sums, so the order matters. The count 13 is
// also written out in the loops below and in the printed row count, which must change together
// with this list.
const char* const kinds[] = {"DF", "DT", "CF", "CFT", "IF", "IFT", "MV", "COP", "COT", "CCP", "CCT", "POP", "POT"};

const TTotalShops& figures() {
  static const TTotalShops list = [] {
    TTotalShops out;
    for (int i = 0; i < shops; ++i) {
      TTotalShopDto s;
      // The same numbers are used in deposits(), so every deposit row finds its shop.
      s.shopNo = 10000 + i;
      s.companyNo = 300;
      s.shopName = QStringLiteral("매장 %1").arg(i);
      s.completeInnerCount = 10 + i % 7;
      s.completeShareCount = i % 3;
      s.cancelCompanyCount = i % 2;
      s.cardCount = 3;
      s.cardPrice = 45000 + i;
      s.cashCount = 2;
      s.cashPrice = 30000;
      s.assignPickupSeconds = 3600 + i;
      s.pickupCompleteSeconds = 1800;
      s.deliveryCompleteSeconds = 2400;
      s.completeDistance = 12000;
      s.completeInnerDeliveryFee = 35000;
      out << s;
    }
    return out;
  }();
  return list;
}

const TTotalDeposits& deposits() {
  static const TTotalDeposits list = [] {
    TTotalDeposits out;
    // With the kinds outside and the shops inside, the 13 rows of one shop lie 3,000 rows apart,
    // and a fill cannot rely on a shop's rows being adjacent.
    for (const char* kind : kinds)
      for (int i = 0; i < shops; ++i) {
        TTotalDepositDto d;
        d.tranCompanyNo = 300;
        d.shopNo = 10000 + i;
        d.name = QStringLiteral("매장 %1").arg(i);
        d.kindCode = QString::fromLatin1(kind);
        d.fromPrice = 1000 + i % 50;
        // Odd shops get a to-price and even shops none, so both sides of the price choice are
        // used: shop 1 counts 500 for each kind, shop 2 counts its from-price 1002.
        d.toPrice = i % 2 ? 500 : 0;
        out << d;
      }
    return out;
  }();
  return list;
}

// The cache with the shop grid's default layout, opened once.
void prepare() {
  // Both benchmarks call prepare(); the static makes the first call do the work and keeps its
  // result, a failure included.
  static const bool opened = [] {
    const bool ok = BenchCache::openCache(false);
    DataSchemaService::proc_SetDbGridTotalShop();
    return ok;
  }();
  if (!opened) std::fprintf(stderr, "the cache did not open\n");
}

void BM_ShopGrid_StatisticsWindow(benchmark::State& state) {
  prepare();
  double total = 0;
  for (auto _ : state) {
    // A new window for each iteration, so that no fill meets the rows of the one before. Building,
    // showing and the first event pass stay outside the measured time.
    TTotalF window;
    window.show();
    QApplication::processEvents();
    const auto start = Clock::now();
    window.proc_SetTotalShop(figures(), true, 0);
    window.proc_SetUITotalDeposit(QStringLiteral("S"), deposits(), 300, 0, 0, 0, true, QString());
    // Runs inside the measured time, so that the events the fills have posted count as part of the
    // fill.
    QApplication::processEvents();
    total += std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(window.cg_totalShop->rowCount());
  }
  windowSeconds = total / double(state.iterations());
}

// The same answers summed by shop in plain numbers, then written once.
void BM_ShopGrid_BareSums(benchmark::State& state) {
  prepare();
  double total = 0;
  for (auto _ : state) {
    TTotalF window;  // only for a grid of the same columns
    window.show();
    QApplication::processEvents();
    ColumnGrid grid;
    grid.setColCount(window.cg_totalShop->colCount());
    grid.setFixedRows(1);
    grid.setFixedFooters(1);
    grid.resize(1200, 700);
    grid.show();
    const auto start = Clock::now();
    constexpr int amounts = 20;
    QHash<qint32, int> rowOf;
    // Row i belongs to figures()[i] and the extra last row holds the totals. The 20 columns leave
    // room beyond the 13 kinds: an unlisted code gives k = 13, which stays inside the row and is
    // not written to the grid.
    std::vector<std::vector<double>> sums(shops + 1, std::vector<double>(amounts, 0));
    for (int i = 0; i < figures().size(); ++i) rowOf.insert(figures()[i].shopNo, i);
    for (const TTotalDepositDto& d : deposits()) {
      const int row = rowOf.value(d.shopNo, shops);
      const int k = static_cast<int>(std::find_if(std::begin(kinds), std::end(kinds),
                                                  [&](const char* c) { return d.kindCode == QLatin1String(c); }) -
                                     std::begin(kinds));
      // A positive to-price replaces the from-price, it is not added to it. The same amount goes
      // into the shop's row and the totals row.
      sums[row][k] += d.toPrice > 0 ? d.toPrice : d.fromPrice;
      sums[shops][k] += d.toPrice > 0 ? d.toPrice : d.fromPrice;
    }
    grid.beginUpdate();
    // Row 0 is the header, rows 1 to 3000 are the shops and row 3001 is the footer with the
    // totals.
    grid.setRowCount(shops + 2);
    for (int i = 0; i < shops; ++i) {
      const TTotalShopDto& s = figures()[i];
      // Column 0 stays empty. Number and name take 1 and 2, the twelve counts 3 to 14, the three
      // prices 15 to 17, the two averages 18 and 19, and the kinds 20 to 32.
      int col = 1;
      grid.setCells(col++, i + 1, QString::number(s.shopNo));
      grid.setCells(col++, i + 1, s.shopName);
      for (double v : {double(s.completeInnerCount), double(s.completeShareCount), double(s.viewSumCompleteCount()),
                       double(s.cancelCompanyCount), double(s.cancelShopCount), double(s.viewSumCancelCount()),
                       double(s.cardCount), double(s.cashCount), double(s.completeDistance),
                       double(s.assignPickupSeconds), double(s.pickupCompleteSeconds), double(s.deliveryCompleteSeconds)})
        grid.setCells(col++, i + 1, QString::number(static_cast<qint64>(v)));
      for (double v : {s.cardPrice, s.cashPrice, s.completeInnerDeliveryFee})
        grid.setCells(col++, i + 1, func_FloatToMoneyText(v));
      for (double v : {s.viewAvgCompleteDistance(), s.viewAvgAssignPickupSeconds()})
        grid.setCells(col++, i + 1, func_FloatToText(v));
      for (int k = 0; k < 13; ++k) grid.setCells(col++, i + 1, func_FloatToMoneyText(sums[i][k]));
    }
    // The fixed 20 is the column where the loop above starts the kinds; a column added before them
    // moves it.
    for (int k = 0; k < 13; ++k) grid.setCells(20 + k, shops + 1, func_FloatToMoneyText(sums[shops][k]));
    grid.endUpdate();
    QApplication::processEvents();
    total += std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(grid.rowCount());
  }
  bareSeconds = total / double(state.iterations());
}

BENCHMARK(BM_ShopGrid_BareSums)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ShopGrid_StatisticsWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return GridTexts::func_RunBenchmarks(argc, argv, [] {
    // A benchmark filter can leave one side without a time; then there is no ratio to print or to
    // judge.
    if (windowSeconds <= 0 || bareSeconds <= 0) return;
    const double ratio = windowSeconds / bareSeconds;
    std::printf("shop grid, %d shops and %d deposit rows: window %.1f ms / bare sums %.1f ms = %.2f (limit %.1f) %s\n",
                shops, shops * 13, windowSeconds * 1000, bareSeconds * 1000, ratio, ratioLimit,
                BenchVerdict::check(ratio <= ratioLimit, "OVER THE LIMIT"));
  });
}

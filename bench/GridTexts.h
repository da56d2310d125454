#pragma once
// What the grid benchmarks share: cell texts as a board shows them (numbers,
// money, times, names, addresses, a markup cell) and the start of a benchmark
// program that needs widgets.

#include "BenchVerdict.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>
#include <functional>
#include <vector>

namespace GridTexts {

inline const std::vector<QString>& pool() {
  static const std::vector<QString> texts = [] {
    std::vector<QString> p;
    const char* words[] = {"서울특별시 강남구 테헤란로", "김밥천국 역삼점", "홍길동", "배달완료", "카드",
                           "010-****-1234", "문 앞에 두세요", "<p align=\"top\">맘스터치</p>"};
    for (int i = 0; i < 4096; ++i) {
      switch (i % 5) {
        case 0: p.push_back(QString::number(100000 + i)); break;
        case 1: p.push_back(QStringLiteral("%1,%2").arg(i % 90 + 1).arg(i % 1000, 3, 10, QLatin1Char('0'))); break;
        case 2: p.push_back(QStringLiteral("%1:%2").arg(i % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'))); break;
        default: p.push_back(QString::fromUtf8(words[i % 8]) + QString::number(i)); break;
      }
    }
    return p;
  }();
  return texts;
}

// The text of cell (r, c) of a grid `cols` columns wide.
inline const QString& textOf(int r, int c, int cols) {
  const auto& p = pool();
  return p[(static_cast<size_t>(r) * static_cast<size_t>(cols) + static_cast<size_t>(c)) % p.size()];
}

// Runs the registered benchmarks under a QApplication (offscreen unless a
// platform is set), the texts made before anything is timed; then `report`,
// whose limits give the exit code.
inline int func_RunBenchmarks(int argc, char** argv, const std::function<void()>& report) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  pool();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  report();
  return BenchVerdict::exitCode();
}

}  // namespace GridTexts

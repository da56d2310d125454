// A manager's login as the console runs it, against the stand-in's demo
// agency grown to a busy one: 5,000 shops, 500 riders and the day's 10,000
// (then 50,000) orders of the login company. The login window is typed in
// and clicked; the main window completes the start and docks its panels.
// Each size runs in a fresh process on an empty cache, as at the first start
// of a day. It prints:
// - the main thread's longest stall from the click until the board is
//   filled: limits 50 ms at 10,000, 100 ms at 50,000;
// - the time from the click to the board filled: limit 1.5 s at 10,000;
// - the resident memory then, and the main thread's two longest steps: the
//   start's completion (the panels docked) and the main window's first
//   showing.
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThreadPool>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "app/LoginFrm.h"
#include "app/MainFrm.h"
#include "bench/BenchCache.h"
#include "bench/BenchProcess.h"
#include "bench/BenchStandIn.h"
#include "bench/BenchVerdict.h"
#include "bench/OrderAnswer.h"
#include "bench/StallTrace.h"
#include "core/AppFlags.h"
#include "core/DeploySettings.h"
#include "core/RequestPool.h"
#include "localdb/DataSchemaService.h"
#include "localdb/DataUtils.h"
#include "localdb/DefaultSettings.h"
#include "localdb/DmFrm.h"
#include "platform/ProcessMemory.h"
#include "services/OrderService.h"
#include "tools/standin/ConsoleSettings.h"
#include "tools/standin/DemoAgency.h"
#include "tools/standin/DemoKit.h"
#include "tools/standin/FieldCipherHook.h"
#include "ui/common/requests/PushedRows.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

namespace {

constexpr int shopCount = 5000;
constexpr int riderCount = 500;
constexpr double fillLimitMs = 1500;

using BenchProcess::TStallWatch;
using BenchProcess::residentMb;
using BenchProcess::waitFor;

std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Every member named `key`, at any depth, set to `no`.
void renumber(rapidjson::Value& v, const char* key, int no) {
  if (v.IsObject()) {
    for (auto& m : v.GetObject()) {
      if (std::strcmp(m.name.GetString(), key) == 0 && m.value.IsNumber())
        m.value.SetInt(no);
      else
        renumber(m.value, key, no);
    }
  } else if (v.IsArray()) {
    for (auto& item : v.GetArray()) renumber(item, key, no);
  }
}

// The demo's records of `listKey` in `file`, and `count` more of the kind
// `model` picks: copies of them numbered from `firstNo`, each with an id of
// its own ("<idPrefix><no>").
template <class Model>
void proc_GrowList(const std::string& file, const char* listKey, Model model, int count, int firstNo,
                   const char* ownNoKey, const std::string& idPrefix) {
  rapidjson::Document doc;
  doc.Parse(readText(file).c_str());
  auto& a = doc.GetAllocator();
  rapidjson::Value& list = doc[listKey];
  std::vector<rapidjson::Value*> models;
  for (auto& record : list.GetArray())
    if (model(record)) models.push_back(&record);
  if (models.empty()) return;
  rapidjson::Value grown(list, a);
  for (int i = 0; i < count; ++i) {
    const int no = firstNo + i;
    rapidjson::Value copy(*models[std::size_t(i) % models.size()], a);
    copy["no"].SetInt(no);
    renumber(copy, ownNoKey, no);
    if (copy.HasMember("id")) copy["id"].SetString((idPrefix + std::to_string(no)).c_str(), a);
    grown.PushBack(copy, a);
  }
  list = grown;
  rapidjson::StringBuffer out;
  rapidjson::Writer<rapidjson::StringBuffer> writer(out);
  doc.Accept(writer);
  writeText(file, out.GetString());
}

// A copy of the demo's data with the busy agency's shops and riders.
bool proc_MakeBusyAgency(const QString& folder) {
  const QDir from(QString::fromStdString(standin::DemoAgency::defaultFolder()));
  for (const QString& name : from.entryList({QStringLiteral("*.json")}, QDir::Files))
    if (!QFile::copy(from.filePath(name), folder + u'/' + name)) return false;
  const std::string base = folder.toStdString() + '/';
  proc_GrowList(base + "shops.json", "shops", [](const rapidjson::Value&) { return true; }, shopCount, 10000, "shopNo",
                "shop");
  proc_GrowList(
      base + "staff.json", "staff",
      [](const rapidjson::Value& s) { return s.HasMember("kindCodes") && !s["kindCodes"].Empty(); }, riderCount, 1000,
      "staffNo", "rider");
  return true;
}

void proc_Serve(standin::StandIn& server, const std::string& folder, const std::string& ordersBody) {
  server.setFieldCipher(standin::fieldCipherWithKey(QString::fromLatin1(BenchCache::fieldKey)));
  auto demo = standin::DemoAgency::load(folder);
  demo.install(server);
  // Made once: the stand-in's own check of a body's text is not the server's time.
  const standin::Answer orders = standin::Answer::ok(standin::Body::object(ordersBody));
  server.handle("ORDER_SEARCH_REQUEST", [orders](const standin::ReceivedPacket&) { return orders; });
}

// The cached orders that the board's own query shows.
int boardOrdersInCache(const TMainOrderListF& board) {
  const CacheWriter::TWhere where = func_OrderBoardWhere(board.func_Filter(0));
  const auto rows = DataUtils::func_DbSelect(
      TDbStatement(QStringLiteral("select count(*) from t_order where ") + where.sql(), where.params()));
  return rows && !rows->isEmpty() ? int(rows->value(0).asInteger()) : 0;
}

// One login of `orderCount` orders in this process; 0 when within limits.
int runLogin(int argc, char** argv, int orderCount, double stallLimitMs, bool fillLimited) {
  QTemporaryDir data;
  if (!data.isValid() || !proc_MakeBusyAgency(data.path())) {
    std::fprintf(stderr, "the busy agency's data could not be written\n");
    return 1;
  }
  // The orders of the business day, which the board shows at any hour.
  const std::string day = standin::demo::businessDay().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
  const std::string orders = OrderAnswer::bodyOf(OrderAnswer::makeAnswer(orderCount, BenchCache::fieldKey, 1, day));
  const BenchStandIn::TStandInProcess server(
      [&](standin::StandIn& s) { proc_Serve(s, data.path().toStdString(), orders); });
  if (!server.started()) {
    std::fprintf(stderr, "the stand-in did not start\n");
    return 1;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  BenchProcess::TTracedApp app(argc, argv);
  AppFlags::setAppPath(BenchCache::programFolder().path());
  standin::proc_PointConsoleAt(QStringLiteral("127.0.0.1"), server.ports().rest, server.ports().tcp, server.ports().web);
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::fieldCipherKey), QString::fromLatin1(BenchCache::fieldKey));
  // As the program starts: the main window, then the cache, then the login.
  TMainF mainF;
  DataSchemaService::proc_InstallInitSetLocalDb();
  if (!TDmF::instance().DataModuleCreate()) {
    std::fprintf(stderr, "the cache could not be opened\n");
    return 1;
  }
  const double before = residentMb();
  auto* login = new TLoginF(&mainF);
  login->show();
  QApplication::processEvents();
  login->edt_id->setText(QStringLiteral("demo_a"));
  login->edt_pwd->setText(QStringLiteral("demo-only-1234"));

  TStallWatch watch;
  QElapsedTimer clock;
  clock.start();
  watch.start();
  login->btn_login->click();
  const bool admitted = waitFor([&] { return !login->isVisible(); }, 120000);
  const double loadMs = double(clock.elapsed());
  QElapsedTimer step;
  step.start();
  mainF.proc_InitLogin();
  const double initMs = double(step.restart());
  mainF.show();
  QApplication::processEvents();
  const double showMs = double(step.elapsed());
  auto* board = func_FindForm<TMainOrderListF>();
  // Filled: the reload's rows are in (an empty board holds one blank row)
  // and shown at the next frame.
  bool filled =
      admitted && board &&
      waitFor([&] { return board->cg_orderList->dataRowCount() > 1 && board->btn_order_search->isEnabled(); },
              120000) &&
      waitFor([] { return !DisplayFrame::func_Pending(); }, 10000);
  const double fillMs = double(clock.elapsed());
  const double stallMs = watch.stop();
  app.printWindow("the longest stall", watch.longestFrom(), watch.longestTo());
  const int shown = board ? board->cg_orderList->dataRowCount() : 0;
  const int matched = filled ? boardOrdersInCache(*board) : 0;
  if (filled && shown != matched) {
    std::printf("the board shows %d rows where its query matches %d cached orders\n", shown, matched);
    filled = false;
  }
  const bool complete = waitFor([&] { return mainF.startUpComplete(); }, 60000);
  func_RequestPool()->waitForDone();
  QApplication::processEvents();
  const int rows = board ? board->cg_orderList->dataRowCount() : 0;
  std::printf("login of %d orders, %d shops, %d riders: %d rows on the board%s, RSS %.0f MB before, %.0f MB after\n",
              orderCount, shopCount, riderCount, rows, complete ? "" : " (start not complete)", before, residentMb());
  std::printf("  click to the start-up load done %.0f ms, to the board filled %.0f ms; the start's completion took "
              "the main thread %.0f ms, the main window's first showing %.0f ms\n",
              loadMs, fillMs, initMs, showMs);
  std::printf("longest main-thread stall, login click to board filled (%d orders): %.1f ms (limit %.0f) %s\n",
              orderCount, stallMs, stallLimitMs, BenchVerdict::check(filled && stallMs <= stallLimitMs));
  if (fillLimited)
    std::printf("login click to board filled (%d orders): %.0f ms (limit %.0f) %s\n", orderCount, fillMs, fillLimitMs,
                BenchVerdict::check(filled && fillMs <= fillLimitMs));
  else
    std::printf("login click to board filled (%d orders): %.0f ms%s\n", orderCount, fillMs, filled ? "" : " NOT FILLED");
  if (!filled) std::printf("the board was not filled: the login or the reload did not complete\n");
  mainF.close();
  return BenchVerdict::exitCode();
}

}  // namespace

int main(int argc, char** argv) {
  ProcessMemory::proc_UseOneHeap();  // as the console starts
  // "--small" logs in with 10,000 orders only.
  bool small = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--small") == 0) small = true;
  struct TSize {
    int orders;
    double stallLimitMs;
    bool fillLimited;
  };
  const TSize sizes[] = {{10000, 50, true}, {50000, 100, false}};
  int exitCode = 0;
  for (const TSize& size : sizes) {
    if (small && size.orders != 10000) continue;
    const std::string what = "the login of " + std::to_string(size.orders) + " orders";
    const int code = BenchProcess::func_InAProcess(
        what.c_str(), [&] {
          const int code = runLogin(argc, argv, size.orders, size.stallLimitMs, size.fillLimited);
          BenchCache::programFolder().remove();  // the child ends with _exit: no destructor runs
          return code;
        });
    if (code != 0) exitCode = code;
  }
  return exitCode;
}

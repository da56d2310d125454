// One pushed order change into a cache of 10,000 orders: the packet handed
// to the push dispatcher (filter, header, order reader with its four
// decipherings, the order's statements each by itself, no window open)
// against, in the same run, bare RapidJSON parsing of the same packet, the
// same four decipherings on OpenSSL directly and the same statements
// prepared once on bare SQLite, each by itself. Prints the ratio; it should
// stay within 2.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <rapidjson/document.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BareSqlite.h"
#include "bench/OrderAnswer.h"
#include "core/AppFlags.h"
#include "core/DeploySettings.h"
#include "localdb/DataUtils.h"
#include "localdb/DmFrm.h"
#include "net/ApiUtils.h"
#include "net/Session.h"
#include "services/OrderService.h"
#include "services/PushDispatcher.h"
#include "services/ServiceFrameReader.h"

namespace {

constexpr int orderCount = 10000;
constexpr double ratioLimit = 2.0;
// A key for the benchmark only.
const char* const benchKey = "b3nchk3y0f7h3f13ldc1ph3r01234567";
const char* const phoneKeys[] = {"pickupTelNo", "pickupAnsimNo", "deliveryTelNo", "deliveryAnsimNo"};

QTemporaryDir& programFolder() {
  static QTemporaryDir dir;
  return dir;
}

// The push of order `index` of the answer as an ORDER_CHANGE_CALLBACK.
std::string pushOf(const QByteArray& answer, int index) {
  rapidjson::Document doc;
  doc.Parse(answer.constData());
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
  doc["body"]["list"][index].Accept(w);
  return std::string(R"({"header":{"serviceCode":"ORDER_CHANGE_CALLBACK","resultCode":"0000","resultMessage":""},)"
                     R"("body":)") +
         buffer.GetString() + "}";
}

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

struct TBench {
  std::string packet;
  QString packetText;
  TPushDispatcher dispatcher;
  sqlite3* bare = nullptr;
  std::vector<TBareStatement> pushStatements;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
};
TBench* bench = nullptr;

// Base64, then AES-256-CBC with a zero IV, straight on OpenSSL.
std::size_t bareDecipher(EVP_CIPHER_CTX* ctx, const char* text, std::size_t size) {
  unsigned char raw[256];
  unsigned char plain[256 + 32];
  if (size == 0 || size > 340) return 0;
  int length = EVP_DecodeBlock(raw, reinterpret_cast<const unsigned char*>(text), static_cast<int>(size));
  if (length <= 0) return 0;
  while (size > 0 && text[size - 1] == '=') --size, --length;
  const unsigned char iv[16] = {};
  int written = 0;
  int last = 0;
  EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, reinterpret_cast<const unsigned char*>(benchKey), iv);
  EVP_CIPHER_CTX_set_padding(ctx, 0);
  EVP_DecryptUpdate(ctx, plain, &written, raw, length);
  EVP_DecryptFinal_ex(ctx, plain + written, &last);
  return static_cast<std::size_t>(written + last);
}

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

BENCHMARK(BM_OrderPushThroughTheDispatcher)->Unit(benchmark::kMicrosecond)->Iterations(300);
BENCHMARK(BM_BareParseDecipherAndStatements)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  AppFlags::setAppPath(programFolder().path());
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::fieldCipherKey), QString::fromLatin1(benchKey));
  if (!TDmF::instance().DataModuleCreate()) return 1;
  AppFlags::setLoginYn(true);
  AppFlags::setCloseYn(false);
  loginStaff.edit([](TStaffDetailDto& s) {
    s.no = 7;
    s.company.no = 300;
    s.company.kindCode = QStringLiteral("A");
  });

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
  state.packet = pushOf(answer, orderCount / 2);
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
                ratio, ratioLimit, ratio <= ratioLimit ? "ok" : "TOO SLOW");
  }
  for (TBareStatement& s : state.pushStatements) sqlite3_finalize(s.prepared);
  sqlite3_close(state.bare);
  TDmF::instance().proc_Disconnect();
  benchmark::Shutdown();
  return 0;
}

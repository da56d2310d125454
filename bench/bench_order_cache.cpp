// A 10,000-order search answer as the server sends it (items, card logs,
// the four phones enciphered) read by the order reader and written into the
// cache by the search writer, against, in the same run, bare RapidJSON
// parsing of the same text, the same four decipherings per order called on
// OpenSSL directly and bare prepared inserts of the same rows in one
// transaction. Prints the ratio; it should stay within 2.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QVariantList>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BareSqlite.h"
#include "core/AppFlags.h"
#include "core/CipherUtils.h"
#include "core/DeploySettings.h"
#include "localdb/DataUtils.h"
#include "localdb/DmFrm.h"
#include "services/OrderService.h"
#include "services/ServiceFrameReader.h"

namespace {

constexpr int orderCount = 10000;
constexpr double ratioLimit = 2.0;
// A key for the benchmark only.
const char* const benchKey = "b3nchk3y0f7h3f13ldc1ph3r01234567";

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void text(Writer& w, const char* key, const std::string& value) {
  w.Key(key);
  w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}
void number(Writer& w, const char* key, double value) {
  w.Key(key);
  w.Double(value);
}
void integer(Writer& w, const char* key, int value) {
  w.Key(key);
  w.Int(value);
}
void flag(Writer& w, const char* key, bool value) {
  w.Key(key);
  w.Bool(value);
}

// The search answer, every member of an order in the server's order.
QByteArray makeAnswer() {
  std::mt19937 random(20260314);
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  const char* dongs[] = {"서울특별시 강남구 역삼동", "경기도 성남시 분당구 정자동", "부산광역시 해운대구 우동",
                         "인천광역시 남동구 구월동", "대전광역시 유성구 봉명동"};
  const char* streets[] = {"테헤란로", "판교역로", "센텀중앙로", "구월로", "대학로"};
  const char* shops[] = {"김밥천국 역삼점", "홍콩반점 판교점", "맘스터치 센텀점", "교촌치킨 구월점", "본죽 대학로점"};
  const char* statuses[] = {"SO", "CO", "DA", "DC", "DP", "DD", "CR"};
  const char* payments[] = {"C", "A", "T", "N"};
  // A pool of enciphered phones: enciphering 40,000 texts is not what is measured.
  std::vector<std::string> phones;
  for (int i = 0; i < 64; ++i) {
    const QString plain = QStringLiteral("010%1").arg(10000000 + i * 7919, 8, 10, QLatin1Char('0'));
    phones.push_back(func_EncryptDecrypt(plain, QStringLiteral("E"), QString::fromLatin1(benchKey)).toStdString());
  }
  auto phone = [&] { return phones[pick(int(phones.size()))]; };
  auto when = [&](int hour) {
    char t[32];
    std::snprintf(t, sizeof t, "2026-03-14 %02d:%02d:%02d", hour, pick(60), pick(60));
    return std::string(t);
  };

  rapidjson::StringBuffer buffer;
  Writer w(buffer);
  w.StartObject();
  w.Key("header");
  w.StartObject();
  text(w, "serviceCode", "ORDER_SEARCH_RESPONSE");
  text(w, "resultCode", "0000");
  text(w, "resultMessage", "정상 처리되었습니다.");
  w.EndObject();
  w.Key("body");
  w.StartObject();
  integer(w, "total", orderCount);
  integer(w, "pages", 1);
  w.Key("list");
  w.StartArray();
  for (int i = 0; i < orderCount; ++i) {
    const int no = 1000000 + i;
    const int s = pick(5);
    w.StartObject();
    integer(w, "no", no);
    integer(w, "quarterNo", 100);
    integer(w, "branchNo", 200);
    integer(w, "companyNo", 300 + pick(3));
    text(w, "companyName", "역삼지점");
    integer(w, "shopNo", 1000 + s);
    text(w, "shopName", shops[s]);
    text(w, "shopManageTypeCode", "C");
    integer(w, "shopGroupNo", pick(5));
    text(w, "saleNo", "S" + std::to_string(no));
    flag(w, "testYn", false);
    flag(w, "shareYn", pick(2) == 0);
    text(w, "kindCode", pick(4) == 0 ? "Q" : "F");
    text(w, "partnerCode", "TARSEL");
    text(w, "appCode", pick(3) == 0 ? "B" : "POS");
    number(w, "partnerDeliveryFee", 0);
    text(w, "requestDt", when(10 + pick(10)));
    text(w, "pickupName", pick(4) == 0 ? "" : shops[s]);
    text(w, "pickupTelNo", phone());
    text(w, "pickupAnsimNo", phone());
    text(w, "pickupAddress", dongs[s]);
    text(w, "pickupAddressBunji", std::to_string(1 + pick(999)));
    text(w, "pickupAddressDetail", "1층");
    text(w, "pickupAddressStreet", streets[s]);
    text(w, "pickupAddressBuilding", pick(2) ? std::to_string(1 + pick(300)) : "");
    number(w, "pickupLng", 127.0 + pick(100000) / 1e6);
    number(w, "pickupLat", 37.4 + pick(100000) / 1e6);
    text(w, "pickupRequestDt", when(12));
    text(w, "pickupDelayPreDt", "");
    text(w, "pickupDelayDt", when(12));
    text(w, "pickupCompleteDt", pick(2) ? when(13) : "");
    text(w, "deliveryName", "고객");
    text(w, "deliveryTelNo", phone());
    text(w, "deliveryAnsimNo", phone());
    text(w, "deliveryAddress", dongs[pick(5)]);
    text(w, "deliveryAddressBunji", std::to_string(1 + pick(999)));
    text(w, "deliveryAddressDetail", std::to_string(101 + pick(20)) + "동 " + std::to_string(101 + pick(2000)) + "호");
    text(w, "deliveryAddressStreet", streets[pick(5)]);
    text(w, "deliveryAddressBuilding", std::to_string(1 + pick(300)));
    number(w, "deliveryLng", 127.0 + pick(100000) / 1e6);
    number(w, "deliveryLat", 37.4 + pick(100000) / 1e6);
    text(w, "deliveryRequestDt", when(13));
    text(w, "deliveryCompleteDt", pick(2) ? when(14) : "");
    text(w, "distanceKind", "S");
    integer(w, "distance", 500 + pick(5000));
    number(w, "amount", 5000 + pick(50) * 500);
    number(w, "taxFree", 0);
    number(w, "deliveryFee", 3000 + pick(10) * 500);
    number(w, "deliveryNetFee", 2500 + pick(10) * 500);
    number(w, "countFee", 300);
    w.Key("requestPaymentCodes");
    w.StartArray();
    w.String(payments[pick(4)]);
    if (pick(3) == 0) w.String(payments[pick(4)]);
    w.EndArray();
    w.Key("completePaymentCodes");
    w.StartArray();
    w.EndArray();
    text(w, "feeTypeCode", "S");
    text(w, "amountTypeCode", "D");
    text(w, "paymentCashTypeCode", "T");
    text(w, "assignTypeCode", "D");
    text(w, "assignExpiredDt", when(12));
    integer(w, "staffCompanyNo", 300);
    integer(w, "staffNo", 20 + pick(200));
    text(w, "staffName", "김배달");
    text(w, "staffCellNo", "010" + std::to_string(20000000 + pick(9999999)));
    integer(w, "staffGroupNo", pick(4));
    text(w, "shopMemo", pick(3) ? "" : "수저 2개");
    text(w, "customerMemo", pick(2) ? "" : "문 앞에 놓아주세요");
    text(w, "completeStatusCode", s == 0 ? "Y" : "P");
    text(w, "processPreStatusCode", statuses[pick(7)]);
    text(w, "processStatusCode", statuses[pick(7)]);
    text(w, "cookStatusCode", "Y");
    flag(w, "couponRecovery", false);
    flag(w, "manualRecovery", false);
    number(w, "totalPrice", 30000);
    number(w, "advancePrice", 0);
    number(w, "cardPrice", 30000);
    number(w, "cashPrice", 0);
    number(w, "couponPrice", 0);
    w.Key("items");
    w.StartArray();
    for (int item = 0; item < 2; ++item) {
      w.StartObject();
      integer(w, "no", no * 2 + item);
      integer(w, "orderNo", no);
      integer(w, "itemNo", item + 1);
      text(w, "name", item ? "콜라 1.25L" : "후라이드 치킨");
      integer(w, "ea", 1 + pick(3));
      number(w, "price", 18000);
      text(w, "options", item ? "" : R"([{"no":1,"name":"순살 변경","ea":1,"price":2000}])");
      w.EndObject();
    }
    w.EndArray();
    w.Key("cardLogs");
    w.StartArray();
    w.StartObject();
    integer(w, "no", no);
    integer(w, "orderNo", no);
    text(w, "vanCode", "K");
    text(w, "vanStoreCode", "TID-" + std::to_string(1000 + s));
    text(w, "vanActorType", "S");
    text(w, "payMethod", "NORMAL");
    text(w, "tranDate", "2026-03-14");
    text(w, "tranNo", "T" + std::to_string(no));
    text(w, "approvalNo", "A" + std::to_string(no));
    text(w, "approvalDt", when(13));
    text(w, "approvalCompany", "데모카드");
    number(w, "approvalPrice", 30000);
    text(w, "cancelDt", "");
    flag(w, "manualYn", false);
    text(w, "createdDt", when(13));
    w.EndObject();
    w.EndArray();
    for (const char* fee : {"amountFee", "amountCountFee", "manageCallFee", "distanceFee", "companyRegionFee",
                            "shopRegionFee", "saturdayFee", "sundayFee", "holidayFee", "rainFee", "snowFee",
                            "nightFee", "busyTimeFee", "bundleFee", "freeTimeFee", "manualFee"})
      number(w, fee, pick(3) * 500);
    w.Key("shopInfo");
    w.StartObject();
    text(w, "vanSStoreCode", "");
    text(w, "vanKStoreCode", "TID-" + std::to_string(1000 + s));
    text(w, "vanIStoreCode", "");
    text(w, "vanCStoreCode", "");
    text(w, "vanNStoreCode", "");
    w.EndObject();
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  w.EndObject();
  return QByteArray(buffer.GetString(), qsizetype(buffer.GetSize()));
}

const QByteArray& answer() {
  static const QByteArray text = makeAnswer();
  return text;
}

QTemporaryDir& programFolder() {
  static QTemporaryDir dir;
  return dir;
}

void emptyCache() {
  for (const char* table : {"t_order", "t_order_item", "t_card_log"})
    DataUtils::func_DbUpdate(QStringLiteral("delete from %1").arg(QLatin1String(table)));
}

// --- through the console's layers ---------------------------------------------

std::size_t readAndWrite() {
  TOrderSearchListDto list;
  const ApiUtils::JsonObject root = ApiUtils::jParseObject(answer());
  ServiceFrame::proc_ReadList(ApiUtils::jValueToObject(root, "body"), list, OrderService::proc_GetOrderSummary);
  if (!OrderService::proc_SaveDbOrderSearch(list.list)) return 0;
  return static_cast<std::size_t>(list.list.size());
}

// --- bare libraries -----------------------------------------------------------

struct TBareTable {
  std::string sql;
  std::vector<std::vector<QVariant>> rows;
};

// The rows the layers wrote, as they are in the cache.
TBareTable snapshot(const char* table, const QStringList& columns) {
  TBareTable t;
  t.sql = QStringLiteral("insert or replace into %1 (%2) values (%3)")
              .arg(QLatin1String(table), columns.join(QStringLiteral(", ")),
                   DataUtils::func_Placeholders(static_cast<int>(columns.size())))
              .toStdString();
  const auto rows = DataUtils::func_DbSelect(
      QStringLiteral("select %1 from %2").arg(columns.join(QStringLiteral(", ")), QLatin1String(table)));
  for (rows->first(); !rows->eof(); rows->next()) {
    std::vector<QVariant> row;
    for (int c = 0; c < rows->fieldCount(); ++c) {
      const TDbValue& v = rows->value(c);
      if (v.kind() == TDbValue::Kind::Integer)
        row.emplace_back(static_cast<qlonglong>(v.asInteger()));
      else if (v.kind() == TDbValue::Kind::Float)
        row.emplace_back(v.asFloat());
      else
        row.emplace_back(v.asString());
    }
    t.rows.push_back(std::move(row));
  }
  return t;
}

std::vector<TBareTable>& bareTables() {
  static std::vector<TBareTable> tables;
  return tables;
}

sqlite3* bareDb() {
  static sqlite3* db = BareSqlite::openCopyOfCache(
      programFolder().path() + QStringLiteral("/bare.db"),
      {QStringLiteral("t_order"), QStringLiteral("t_order_item"), QStringLiteral("t_card_log")});
  return db;
}

std::size_t bareInserts() {
  sqlite3* db = bareDb();
  std::size_t rows = 0;
  sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
  for (const TBareTable& t : bareTables()) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, t.sql.c_str(), static_cast<int>(t.sql.size()), &stmt, nullptr);
    for (const auto& row : t.rows) {
      for (std::size_t c = 0; c < row.size(); ++c) BareSqlite::bind(stmt, static_cast<int>(c + 1), row[c]);
      if (sqlite3_step(stmt) == SQLITE_DONE) ++rows;
      sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
  }
  sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
  return rows;
}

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

std::size_t bareParseAndDecipher() {
  rapidjson::Document doc;
  doc.Parse<rapidjson::kParseFullPrecisionFlag>(answer().constData());
  const auto& list = doc["body"]["list"];
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  std::size_t bytes = 0;
  for (const auto& order : list.GetArray()) {
    for (const char* key : {"pickupTelNo", "pickupAnsimNo", "deliveryTelNo", "deliveryAnsimNo"}) {
      const auto& v = order[key];
      bytes += bareDecipher(ctx.get(), v.GetString(), v.GetStringLength());
    }
  }
  return bytes;
}

// --- runs -----------------------------------------------------------------------

std::map<std::string, double> fastest;

template <class Work>
void timed(benchmark::State& state, const char* name, Work work) {
  double best = 0;
  for (auto _ : state) {
    state.PauseTiming();
    emptyCache();
    sqlite3_exec(bareDb(), "delete from t_order; delete from t_order_item; delete from t_card_log", nullptr, nullptr,
                 nullptr);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(work());
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (best == 0 || took < best) best = took;
  }
  fastest[name] = best;
  state.SetItemsProcessed(state.iterations() * orderCount);
}

void BM_ReadAndWriteThroughTheLayers(benchmark::State& state) { timed(state, "layers", readAndWrite); }
void BM_BareParseDecipherAndInsert(benchmark::State& state) {
  timed(state, "bare", [] { return bareParseAndDecipher() + bareInserts(); });
}
void BM_BareParseAndDecipher(benchmark::State& state) { timed(state, "bareParse", bareParseAndDecipher); }
void BM_BareInserts(benchmark::State& state) { timed(state, "bareInsert", bareInserts); }

BENCHMARK(BM_ReadAndWriteThroughTheLayers)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareParseDecipherAndInsert)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareParseAndDecipher)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareInserts)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  AppFlags::setAppPath(programFolder().path());
  DeploySettings::instance().set(QString::fromLatin1(SettingKey::fieldCipherKey), QString::fromLatin1(benchKey));
  if (!TDmF::instance().DataModuleCreate()) return 1;
  answer();
  // One pass through the layers gives the rows the bare inserts write.
  if (readAndWrite() != orderCount) {
    std::fprintf(stderr, "the layers did not write the answer\n");
    return 1;
  }
  bareTables() = {snapshot("t_order", OrderService::func_OrderColumns()),
                  snapshot("t_order_item", QStringLiteral("no order_no name ea price options").split(u' ')),
                  snapshot("t_card_log", QStringLiteral("no order_no van_code van_store_code van_actor_type pay_method "
                                                        "tran_date tran_no approval_no approval_dt approval_company "
                                                        "approval_price cancel_dt manual_yn")
                                             .split(u' '))};
  bareDb();

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  const double layers = fastest["layers"];
  const double bare = fastest["bare"];
  if (layers > 0 && bare > 0) {
    const double ratio = layers / bare;
    std::printf("order search read and cache write / bare parse, decipher and prepared inserts: %.2f (limit %.2f) %s\n",
                ratio, ratioLimit, ratio <= ratioLimit ? "ok" : "TOO SLOW");
  }
  sqlite3_close(bareDb());
  TDmF::instance().proc_Disconnect();
  benchmark::Shutdown();
  return 0;
}

// Reading a 10,000-order list answer into plain records: through the JSON
// helpers (ApiUtils) against bare RapidJSON doing the same lookups and
// conversions in the same run. Prints the ratio; it should stay within 1.3.
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <chrono>
#include <cstdio>
#include <random>

#include "bench/BenchVerdict.h"
#include "net/ApiUtils.h"

namespace {

// A generated answer is parsed by two readers that fill the same record type, one through ApiUtils
// and one straight on the RapidJSON document. The key tables drive both the generator and the
// readers: position k in a table is also position k in the matching array of a record. runReader()
// times either reader on the same bytes and keeps its fastest pass, and main divides the two. The
// answer is built once on first use, so it has to be asked for before timing starts.
constexpr int orderCount = 10000;
constexpr double ratioLimit = 1.3;

// The members of one order, by kind, as an order list answer carries them.
constexpr std::array textKeys = {
    "orderId", "saleNo", "processStatusCode", "completeStatusCode", "paymentTypeCode", "deliveryKindCode",
    "orderTypeCode", "pickupRequestDt", "pickupDt", "deliveryRequestDt", "deliveryDt", "assignDt",
    "cancelDt", "createdDt", "modifiedDt", "shopName", "shopTelNo", "shopCellNo", "pickupAddress",
    "pickupAddressBunji", "pickupAddressDetail", "pickupAddressStreet", "pickupAddressBuilding", "pickupTelNo",
    "pickupAnsimNo", "deliveryAddress", "deliveryAddressBunji", "deliveryAddressDetail", "deliveryAddressStreet",
    "deliveryAddressBuilding", "deliveryTelNo", "deliveryAnsimNo", "deliveryName", "memo", "shopMemo",
    "deliverMemo", "managerMemo", "cancelReason", "staffName", "staffCellNo", "companyName", "branchName",
    "quarterName", "partnerCode", "partnerOrderNo", "brandCode", "vanCode", "cardApprovalNo", "cardName",
    "cardNo", "cashReceiptNo", "regionName", "zoneName", "routeText", "strOptions",
};
// The first key is special: the generator gives it a running number and random values to the
// others.
constexpr std::array integerKeys = {
    "no", "companyNo", "shopNo", "staffNo", "branchNo", "quarterNo", "child1No", "child2No", "orderGroupNo",
    "regionNo", "zoneNo", "pickupDelayMinutes", "deliveryMinutes", "assignCount", "cancelCount", "itemCount",
    "paymentCount", "ea", "priority", "distanceMeter", "cookingMinutes", "waitMinutes", "callCount",
    "shareCompanyNo", "createdNo",
};
// The generator goes by position here: the first four are coordinates, longitude before latitude,
// the fifth is a distance and the rest are amounts. Moving a key changes the values it gets.
constexpr std::array floatKeys = {
    "pickupLng", "pickupLat", "deliveryLng", "deliveryLat", "distance", "price", "deliveryPrice",
    "deliveryExtraPrice", "orderParentFee", "orderDeliverFee", "cardPrice", "cashPrice",
};
constexpr std::array flagKeys = {
    "shareYn", "cardYn", "prepaidYn", "reservationYn", "urgentYn", "returnYn", "multiYn", "cancelYn",
    "confirmYn", "deliveredYn",
};

struct TBenchParty {
  qint32 no = 0;
  QString name;
  QString telNo;
};

struct TBenchItem {
  qint32 no = 0;
  QString name;
  qint32 ea = 0;
  double price = 0;
};

// Each array takes its size from its key table, so a key added there gets its slot here without
// further change. The braces zero the numbers and flags, which is what a skipped order keeps.
struct TBenchOrder {
  std::array<QString, textKeys.size()> texts;
  std::array<qint32, integerKeys.size()> integers{};
  std::array<double, floatKeys.size()> floats{};
  std::array<bool, flagKeys.size()> flags{};
  TBenchParty shop;
  TBenchParty company;
  TBenchParty staff;
  QList<TBenchItem> items;
  QString paymentCodes;
};

// A generated answer {"header":{...},"body":{"total":..,"pages":1,"list":[...]}}
// with realistic values: Korean addresses and names, enciphered-looking phone
// numbers, empty and null texts, numbers written as numbers and as texts.
QByteArray makeAnswer() {
  // The fixed seed makes the engine deliver the same sequence in each run.
  std::mt19937 random(20260101);
  // Gives 0 to n - 1. The slight bias of the remainder does not matter for test data.
  auto pick = [&](int n) { return int(random() % unsigned(n)); };
  const char* streets[] = {"서울특별시 강남구 테헤란로", "경기도 성남시 분당구 판교역로", "부산광역시 해운대구 센텀중앙로",
                           "인천광역시 남동구 구월로", "대전광역시 유성구 대학로"};
  const char* names[] = {"김밥천국 역삼점", "홍콩반점 판교점", "맘스터치 센텀점", "교촌치킨 구월점", "본죽 대학로점"};

  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
  w.StartObject();
  w.Key("header");
  w.StartObject();
  w.Key("serviceCode");
  w.String("ORDER_SEARCH_RESPONSE");
  w.Key("resultCode");
  w.String("0000");
  w.Key("resultMessage");
  w.String("정상 처리되었습니다.");
  w.EndObject();
  w.Key("body");
  w.StartObject();
  w.Key("total");
  w.Int(orderCount);
  w.Key("pages");
  w.Int(1);
  w.Key("list");
  w.StartArray();
  char text[256];
  for (int i = 0; i < orderCount; ++i) {
    w.StartObject();
    for (size_t k = 0; k < textKeys.size(); ++k) {
      w.Key(textKeys[k]);
      // One text in ten is null and one in ten empty. The others are shaped by the key's position
      // in textKeys, so the ranges below must move along when that table changes.
      const int kind = pick(10);
      if (kind == 0) {
        w.Null();
      } else if (kind == 1) {
        w.String("");
      } else if (k >= 7 && k <= 14) {
        // Days stop at 28, so the date is valid whatever the month. Positions 7 to 14 run from
        // pickupRequestDt to modifiedDt.
        std::snprintf(text, sizeof text, "2026-01-%02d %02d:%02d:%02d", 1 + pick(28), pick(24), pick(60), pick(60));
        w.String(text);
      } else if (k >= 18 && k <= 30) {
        // snprintf cuts at the buffer size and so cannot overrun text; the longest street with its
        // numbers is well below 256 bytes.
        std::snprintf(text, sizeof text, "%s %d길 %d", streets[pick(5)], 1 + pick(99), 1 + pick(300));
        w.String(text);
      } else if (k == 15 || k == 40) {
        w.String(names[pick(5)]);
      } else if (k == 16 || k == 17 || k == 31) {
        std::snprintf(text, sizeof text, "q%08xZ%08xk%04x==", unsigned(random()), unsigned(random()), unsigned(pick(65536)));
        w.String(text);
      } else {
        // The blank at each end is deliberate input for the trimming that the bare reader does on
        // these texts.
        std::snprintf(text, sizeof text, " 메모 %d 문 앞에 두세요 ", pick(100000));
        w.String(text);
      }
    }
    for (size_t k = 0; k < integerKeys.size(); ++k) {
      w.Key(integerKeys[k]);
      // Order i gets the number 1000000 + i, so numbers are unique. Of the other integers about
      // one in eight is written as text, which makes the readers take their text-to-number path.
      if (k == 0)
        w.Int(1000000 + i);
      else if (pick(8) == 0)
        w.String(std::to_string(pick(5000)).c_str());
      else
        w.Int(pick(100000));
    }
    for (size_t k = 0; k < floatKeys.size(); ++k) {
      w.Key(floatKeys[k]);
      // Even positions are longitudes from 126.8, odd ones latitudes from 37.4, each plus less
      // than 0.1. With k = 1 and a draw of 250000 the value is 37.425.
      if (k < 4)
        w.Double((k % 2 == 0 ? 126.8 : 37.4) + pick(1000000) / 1e7);
      else if (k == 4)
        w.Double(pick(20000) / 1000.0);
      else
        w.Int(pick(50) * 500);  // amounts come as whole numbers
    }
    for (const char* key : flagKeys) {
      w.Key(key);
      w.Bool(pick(2) == 0);
    }
    for (const char* party : {"shop", "company", "staff"}) {
      w.Key(party);
      w.StartObject();
      w.Key("no");
      w.Int(pick(5000));
      w.Key("name");
      w.String(names[pick(5)]);
      w.Key("telNo");
      w.String("q1w2e3r4t5y6u7i8==");
      w.EndObject();
    }
    w.Key("items");
    w.StartArray();
    for (int item = 0; item < 2; ++item) {
      w.StartObject();
      w.Key("no");
      w.Int(item + 1);
      w.Key("name");
      w.String("후라이드 치킨");
      w.Key("ea");
      w.Int(1 + pick(3));
      w.Key("price");
      w.Int(18000);
      w.EndObject();
    }
    w.EndArray();
    // An array of codes, which the readers keep as one JSON text and not as a list.
    w.Key("paymentCodes");
    w.StartArray();
    w.String("C");
    w.String("M");
    w.EndArray();
    w.EndObject();
  }
  w.EndArray();
  w.EndObject();
  w.EndObject();
  // The length is passed along, so the bytes are copied without searching for the terminator.
  return QByteArray(buffer.GetString(), qsizetype(buffer.GetSize()));
}

// Built on the first call and shared from then on, so both readers see identical bytes.
const QByteArray& answer() {
  static const QByteArray text = makeAnswer();
  return text;
}

// --- through the JSON helpers -------------------------------------------------

TBenchParty readParty(const ApiUtils::JsonObject& object) {
  TBenchParty party;
  // A missing party leaves the record at its defaults: number 0 and null texts.
  if (!object) return party;
  party.no = ApiUtils::jValueToInteger(object, "no");
  party.name = ApiUtils::jValueToString(object, "name");
  party.telNo = ApiUtils::jValueToString(object, "telNo");
  return party;
}

// Goes down from root to body to list, then reads each order by key table. Records are sized once
// from the count and filled in place, as in the bare reader, so neither side pays for a growing
// list.
QList<TBenchOrder> readWithApiUtils(const QByteArray& text) {
  using namespace ApiUtils;
  QList<TBenchOrder> orders;
  const JsonObject root = jParseObject(text);
  const JsonObject body = jValueToObject(root, "body");
  const JsonArray list = jValueToArray(body, "list");
  orders.resize(list.count());
  for (int i = 0; i < list.count(); ++i) {
    const JsonObject item = list.objectAt(i);
    TBenchOrder& order = orders[i];
    for (size_t k = 0; k < textKeys.size(); ++k) order.texts[k] = jValueToString(item, textKeys[k]);
    for (size_t k = 0; k < integerKeys.size(); ++k) order.integers[k] = jValueToInteger(item, integerKeys[k]);
    for (size_t k = 0; k < floatKeys.size(); ++k) order.floats[k] = jValueToFloat(item, floatKeys[k]);
    for (size_t k = 0; k < flagKeys.size(); ++k) order.flags[k] = jValueToBoolean(item, flagKeys[k]);
    order.shop = readParty(jValueToObject(item, "shop"));
    order.company = readParty(jValueToObject(item, "company"));
    order.staff = readParty(jValueToObject(item, "staff"));
    const JsonArray items = jValueToArray(item, "items");
    order.items.resize(items.count());
    for (int j = 0; j < items.count(); ++j) {
      const JsonObject line = items.objectAt(j);
      order.items[j] = {jValueToInteger(line, "no"), jValueToString(line, "name"), jValueToInteger(line, "ea"),
                        jValueToFloat(line, "price")};
    }
    order.paymentCodes = jValueToArrayText(item, "paymentCodes");
  }
  return orders;
}

// --- bare RapidJSON -----------------------------------------------------------

using Value = rapidjson::Value;

// One search per lookup, with null for a missing key. RapidJSON's operator[] would assert on a
// missing key, so the readers go through here.
const Value* member(const Value& object, const char* key) {
  const auto it = object.FindMember(key);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

// A null, a missing member or another type gives a null QString. The stored length is used, which
// saves measuring the text again.
QString bareText(const Value& object, const char* key) {
  const Value* v = member(object, key);
  return v && v->IsString() ? QString::fromUtf8(v->GetString(), v->GetStringLength()) : QString();
}

// Takes a number or a number written as text: 1234 and "1234" both give 1234. Text that is no
// number gives 0, as do null, fractions and missing members.
qint32 bareInteger(const Value& object, const char* key) {
  const Value* v = member(object, key);
  if (!v) return 0;
  if (v->IsInt64()) return qint32(v->GetInt64());
  // fromRawData wraps the document's characters without copying them, so the wrapper must not
  // outlive the document; here it ends with the expression.
  if (v->IsString()) return QByteArray::fromRawData(v->GetString(), v->GetStringLength()).toInt();
  return 0;
}

double bareFloat(const Value& object, const char* key) {
  const Value* v = member(object, key);
  // IsNumber also accepts whole numbers, which the amounts need: 12500 is read as 12500.0. Numbers
  // written as text give 0 here, unlike in bareInteger.
  return v && v->IsNumber() ? v->GetDouble() : 0;
}

// Takes the result of member() directly, so both null and a value that is not an object end in a
// default record.
TBenchParty bareParty(const Value* object) {
  TBenchParty party;
  if (!object || !object->IsObject()) return party;
  party.no = bareInteger(*object, "no");
  party.name = bareText(*object, "name");
  party.telNo = bareText(*object, "telNo");
  return party;
}

QList<TBenchOrder> readWithRapidJson(const QByteArray& text) {
  QList<TBenchOrder> orders;
  rapidjson::Document doc;
  // Full precision rounds each decimal to the nearest double, at the cost of slower parsing than
  // the default. Parse reads up to the terminating zero, which QByteArray provides.
  doc.Parse<rapidjson::kParseFullPrecisionFlag>(text.constData());
  // An answer that cannot be used gives an empty list, which runReader() then reports by its size.
  if (doc.HasParseError() || !doc.IsObject()) return orders;
  const Value* body = member(doc, "body");
  const Value* list = body && body->IsObject() ? member(*body, "list") : nullptr;
  if (!list || !list->IsArray()) return orders;
  orders.resize(list->Size());
  for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
    const Value& item = (*list)[i];
    // The place stays in the list with default values, so the indexes of the orders after it do
    // not shift.
    if (!item.IsObject()) continue;
    TBenchOrder& order = orders[i];
    // Only the order's own texts are trimmed; names and numbers inside parties and items go
    // through bareText untrimmed.
    for (size_t k = 0; k < textKeys.size(); ++k) order.texts[k] = bareText(item, textKeys[k]).trimmed();
    for (size_t k = 0; k < integerKeys.size(); ++k) order.integers[k] = bareInteger(item, integerKeys[k]);
    for (size_t k = 0; k < floatKeys.size(); ++k) order.floats[k] = bareFloat(item, floatKeys[k]);
    for (size_t k = 0; k < flagKeys.size(); ++k) {
      const Value* v = member(item, flagKeys[k]);
      // The type is checked before GetBool, which asserts on anything but a boolean. Missing and
      // null both read as false.
      order.flags[k] = v && v->IsBool() && v->GetBool();
    }
    order.shop = bareParty(member(item, "shop"));
    order.company = bareParty(member(item, "company"));
    order.staff = bareParty(member(item, "staff"));
    const Value* items = member(item, "items");
    if (items && items->IsArray()) {
      order.items.resize(items->Size());
      for (rapidjson::SizeType j = 0; j < items->Size(); ++j) {
        const Value& line = (*items)[j];
        order.items[j] = {bareInteger(line, "no"), bareText(line, "name"), bareInteger(line, "ea"),
                          bareFloat(line, "price")};
      }
    }
    const Value* codes = member(item, "paymentCodes");
    if (codes && codes->IsArray()) {
      rapidjson::StringBuffer out;
      rapidjson::Writer<rapidjson::StringBuffer> writer(out);
      // Accept replays the array into the writer, which turns it back into compact JSON: the
      // generated codes become ["C","M"].
      codes->Accept(writer);
      order.paymentCodes = QString::fromUtf8(out.GetString(), qsizetype(out.GetSize()));
    }
  }
  return orders;
}

// Filled by runReader() through a reference and read by main; zero means that reader has not run.
double apiUtilsSeconds = 0;
double rapidJsonSeconds = 0;

// Runs either reader under the same conditions and hands its time back through seconds. Reader is
// a template parameter, so both functions share one timing loop.
template <class Reader>
void runReader(benchmark::State& state, Reader read, double& seconds) {
  const QByteArray& text = answer();
  benchmark::DoNotOptimize(read(text));  // warm the allocator up before timing
  double fastest = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    QList<TBenchOrder> orders = read(text);
    // Taken while orders is still alive, so destroying the records is not part of the measured
    // time.
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Zero stands for "no pass yet", so the first pass is taken whatever its length.
    if (fastest == 0 || took < fastest) fastest = took;
    benchmark::DoNotOptimize(orders);
    // A reader that gave up early would seem fast; the count catches that and marks the benchmark
    // as failed.
    if (orders.size() != orderCount) state.SkipWithError("not every order was read");
  }
  // The ratio compares the fastest passes: the least disturbed by the machine.
  seconds = fastest;
  state.counters["orders"] = orderCount;
  // Megabytes here are millions of bytes, as in the line main prints.
  state.counters["MB"] = double(text.size()) / 1e6;
}

void BM_OrderList_ApiUtils(benchmark::State& state) { runReader(state, readWithApiUtils, apiUtilsSeconds); }
void BM_OrderList_BareRapidJson(benchmark::State& state) { runReader(state, readWithRapidJson, rapidJsonSeconds); }

BENCHMARK(BM_OrderList_BareRapidJson)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OrderList_ApiUtils)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

// No QApplication is made, since the readers use only Qt's value types and need no event loop.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  answer();  // the fixture is made before anything is timed
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // With a filter that runs only one reader there is no ratio to judge, and the line is left out.
  if (apiUtilsSeconds > 0 && rapidJsonSeconds > 0) {
    const double ratio = apiUtilsSeconds / rapidJsonSeconds;
    std::printf("order list of %d orders (%.1f MB): ApiUtils / bare RapidJSON = %.2f (limit %.2f) %s\n", orderCount,
                double(answer().size()) / 1e6, ratio, ratioLimit, BenchVerdict::check(ratio <= ratioLimit, "OVER THE LIMIT"));
  }
  return BenchVerdict::exitCode();
}

/*
 * Builds synthetic order data as JSON and reshapes it for its users. The answer is streamed
 * straight into a string buffer, with no document tree, through small helpers that each write one
 * member. The caller parses that text once and takes change pushes from the parsed document by
 * index, while the scripted body is cut from the raw text. The random draws come from one
 * generator with a fixed seed, so the order of the draws in the code is part of the data.
 */
#pragma once
// The order answer of the cache benchmarks: a search answer of `count`
// orders as the server sends it (items, card logs, the four phones
// enciphered with `key`), every member of an order in the server's order.
// The orders belong to `companies` companies (300 on), drawn at random, and
// were asked for on `day` ("yyyy-MM-dd").

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "core/CipherUtils.h"

namespace OrderAnswer {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// Like the three helpers below, writes a key and then its value, so an object must be open in the
// writer. The length is passed along, so the value need not be scanned for its end.
inline void text(Writer& w, const char* key, const std::string& value) {
  w.Key(key);
  w.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
}
// Double keeps a decimal point even for whole amounts: 300 is written as 300.0, where `integer`
// would write 300.
inline void number(Writer& w, const char* key, double value) {
  w.Key(key);
  w.Double(value);
}
inline void integer(Writer& w, const char* key, int value) {
  w.Key(key);
  w.Int(value);
}
inline void flag(Writer& w, const char* key, bool value) {
  w.Key(key);
  w.Bool(value);
}

inline QByteArray makeAnswer(int orderCount, const char* benchKey, int companies = 3,
                             const std::string& day = "2026-03-14") {
  // The fixed seed repeats the same draws on every run, which keeps timings comparable. Adding,
  // removing or moving a `pick` shifts every value drawn after it.
  std::mt19937 random(20260314);
  // Yields 0 to n - 1, so n must be above 0. The modulo is taken unsigned because the generator's
  // values can exceed the range of int.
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
    // Eleven digits each: i = 0 gives 01010000000, i = 63 gives 01010498897.
    const QString plain = QStringLiteral("010%1").arg(10000000 + i * 7919, 8, 10, QLatin1Char('0'));
    phones.push_back(func_EncryptDecrypt(plain, QStringLiteral("E"), QString::fromLatin1(benchKey)).toStdString());
  }
  // Returns a copy of a pool entry, so one enciphered text recurs across many orders and fields.
  auto phone = [&] { return phones[pick(int(phones.size()))]; };
  // Only the hour is the caller's; minute and second are drawn. when(13) gives for example
  // "2026-03-14 13:05:09", 19 characters, which fits the buffer with its terminator.
  auto when = [&](int hour) {
    char t[32];
    std::snprintf(t, sizeof t, "%s %02d:%02d:%02d", day.c_str(), hour, pick(60), pick(60));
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
  // The total equals the length of the list and there is one page, so the answer is complete in
  // itself. A count of 0 gives an empty list.
  integer(w, "total", orderCount);
  integer(w, "pages", 1);
  w.Key("list");
  w.StartArray();
  for (int i = 0; i < orderCount; ++i) {
    // The order's number also feeds its sale number, items and card log, which keeps them unique
    // per order.
    const int no = 1000000 + i;
    // One draw picks shop number, name, pickup address and street together, so the pickup side
    // agrees with itself: s = 2 is shop 1002 with the third entry of each table. Those tables must
    // keep at least five entries.
    const int s = pick(5);
    w.StartObject();
    integer(w, "no", no);
    integer(w, "quarterNo", 100);
    integer(w, "branchNo", 200);
    // `companies` must not be 0. With 1 every order is in company 300; with 2 the draws 0, 1, 2
    // become 300, 301, 300.
    integer(w, "companyNo", 300 + pick(3) % companies);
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
    // Falls between 10 and 19 o'clock, independently of the later times, so an order's times need
    // not run forward.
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
    // About a third of the orders carry a second code, which may equal the first.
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
    // The two statuses are drawn independently, so the pair need not be a real transition and may
    // be equal.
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
      // Two numbers per order without overlap: order 1000005 has items 2000010 and 2000011.
      integer(w, "no", no * 2 + item);
      integer(w, "orderNo", no);
      integer(w, "itemNo", item + 1);
      text(w, "name", item ? "콜라 1.25L" : "후라이드 치킨");
      integer(w, "ea", 1 + pick(3));
      number(w, "price", 18000);
      // The options are JSON inside a string: the writer escapes the quotes, so a reader gets text
      // it has to parse a second time.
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
    text(w, "tranDate", day);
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
    // Each fee is 0, 500 or 1000, and the list's order is the order of the members.
    for (const char* fee : {"amountFee", "amountCountFee", "manageCallFee", "distanceFee", "companyRegionFee",
                            "shopRegionFee", "saturdayFee", "sundayFee", "holidayFee", "rainFee", "snowFee",
                            "nightFee", "busyTimeFee", "bundleFee", "freeTimeFee", "manualFee"})
      number(w, fee, pick(3) * 500);
    w.Key("shopInfo");
    w.StartObject();
    text(w, "vanSStoreCode", "");
    // The same terminal number as the card log's vanStoreCode, both derived from s.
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
  // Copies the text out, since the buffer ends with this function.
  return QByteArray(buffer.GetString(), qsizetype(buffer.GetSize()));
}

// The push of order `index` of `answer` as an ORDER_CHANGE_CALLBACK; with a
// status, that status and rider (0: none) instead of the answer's.
inline std::string func_ChangePush(const rapidjson::Document& answer, int index, const char* status = nullptr,
                                   int staffNo = 0) {
  // A copy with its own allocator, so the status and rider set below leave `answer` unchanged for
  // further pushes. `index` must lie within the list.
  rapidjson::Document order;
  order.CopyFrom(answer["body"]["list"][index], order.GetAllocator());
  // Without a status, `staffNo` is ignored. SetString is given the allocator so that the order
  // holds its own copy of the text.
  if (status) {
    order["processStatusCode"].SetString(status, order.GetAllocator());
    order["staffNo"].SetInt(staffNo);
  }
  rapidjson::StringBuffer buffer;
  Writer w(buffer);
  order.Accept(w);
  // The order's JSON is spliced in unquoted, as an object under "body"; the final brace closes the
  // envelope.
  return std::string(R"({"header":{"serviceCode":"ORDER_CHANGE_CALLBACK","resultCode":"0000","resultMessage":""},)"
                     R"("body":)") +
         buffer.GetString() + "}";
}

// The body of a whole answer, as the stand-in is scripted with it.
inline std::string bodyOf(const QByteArray& answer) {
  // Parses the whole answer and writes only its "body" value again, so the header is left behind.
  rapidjson::Document doc;
  doc.Parse(answer.constData(), std::size_t(answer.size()));
  rapidjson::StringBuffer body;
  rapidjson::Writer<rapidjson::StringBuffer> writer(body);
  doc["body"].Accept(writer);
  return body.GetString();
}

}  // namespace OrderAnswer

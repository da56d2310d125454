// The demo agency's pickup time shifts: ORDER_DELAY_EDIT_REQUEST moves the
// pickup time of each listed order by its seconds (from the shifted time, else
// the requested one), keeps the time it had before, and pushes the new times to the
// connected consoles as ORDER_DELAY_EDIT_CALLBACK.

#include <QDateTime>

#include <mutex>
#include <string>

#include "core/Clock.h"
#include "tools/standin/DemoKit.h"

namespace standin {
namespace demo {

namespace {

// Shifts the pickup times of stored orders and reports the result. One pass under the agency's
// lock fills an order's placeholders, picks the time to start from, writes the old and the new
// time into the order and collects both; the push and the answer follow after the lock is released
// and carry the same list. The one format serves parsing and writing, so a time written by one
// shift can be read by the next.
const char* timeFormat = "yyyy-MM-dd HH:mm:ss";

void put(JsonValue& record, const std::string& key, JsonValue value) {
  if (JsonValue* member = record.find(key))
    *member = std::move(value);
  else
    record.add(key, std::move(value));
}

// Gives an invalid time for missing, empty or unreadable text, which the caller tests with
// isValid.
QDateTime timeOf(const JsonValue& order, const char* key) {
  return QDateTime::fromString(QString::fromStdString(order[key].asString()), timeFormat);
}

}  // namespace

void installOrderDelays(const Kit& kit) {
  std::shared_ptr<DemoAgency::State> st = kit.st;
  kit.server->handle("ORDER_DELAY_EDIT_REQUEST", kit.session([kit, st](const ReceivedPacket& request, int) {
    const JsonValue& asked = request.body()["orders"];
    if (!asked.isArray()) return Answer::fail("0003", "필수 정보가 입력되지 않았습니다.");
    JsonValue shifted = JsonValue::array();
    {
      std::lock_guard<std::mutex> lock(st->mutex);
      for (const JsonValue& element : asked.items()) {
        const long long no = element["no"].asInt();
        for (JsonValue& stored : st->orders) {
          if (stored["no"].asInt() != no) continue;
          // Filled first, since a time still held as a placeholder could not be parsed below.
          stored = kit.fill(stored, false);
          // Shifts add up: a pickup already moved to 12:10:00 and shifted by 600 seconds becomes
          // 12:20:00, with 12:10:00 kept as the time before. Negative seconds move it earlier.
          QDateTime from = timeOf(stored, "pickupDelayDt");
          if (!from.isValid()) from = timeOf(stored, "pickupRequestDt");
          if (!from.isValid()) from = Clock::now();
          const std::string before = from.toString(timeFormat).toStdString();
          const std::string after = from.addSecs(element["delaySeconds"].asInt()).toString(timeFormat).toStdString();
          put(stored, "pickupDelayPreDt", JsonValue::string(before));
          put(stored, "pickupDelayDt", JsonValue::string(after));
          JsonValue done = JsonValue::object();
          done.add("no", JsonValue::number(std::to_string(no)));
          done.add("shopNo", JsonValue::number(std::to_string(stored["shopNo"].asInt())));
          done.add("saleNo", JsonValue::string(stored["saleNo"].asString()));
          done.add("delaySeconds", JsonValue::number(std::to_string(element["delaySeconds"].asInt())));
          done.add("pickupDelayPreDt", JsonValue::string(before));
          done.add("pickupDelayDt", JsonValue::string(after));
          shifted.push(std::move(done));
          break;
        }
      }
    }
    JsonValue body = JsonValue::object();
    body.add("orders", std::move(shifted));
    // When no listed order was found nothing is pushed, yet the answer still carries the empty
    // list.
    if (body["orders"].size() > 0) kit.server->push(Answer::push("ORDER_DELAY_EDIT_CALLBACK", Body::of(body)));
    return kit.serve(std::move(body));
  }));
}

}  // namespace demo
}  // namespace standin

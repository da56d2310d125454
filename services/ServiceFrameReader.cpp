/*
 * Copies JSON members into record fields through chained getters and decides which malformed
 * shapes fail the reading. Scalar readers overwrite their target with whatever the getter yields,
 * while the array readers go through func_ArrayMember and raise TJsonError for a wrong type. The
 * check functions validate an array as a whole, so a caller can run them before it touches its own
 * rows. Errors go to the caller unless proc_Read wraps the reading.
 */
#include "services/ServiceFrameReader.h"
#include "services/ServiceFrameSaved.h"

#include "core/CipherUtils.h"
#include "core/CommonUtils.h"

#include <string>

using namespace ApiUtils;

namespace ServiceFrame {

namespace {

// A text that cannot be converted counts as 0 instead of failing the list, so the other elements
// keep their positions.
qint32 elementNumber(const QString& text) {
  try {
    return static_cast<qint32>(func_TextToInt64(text));
  } catch (const TConvertError&) {
    return 0;
  }
}

}  // namespace

JsonArray func_ArrayMember(const JsonObject& object, const JsonKey& key) {
  JsonArray array = jValueToArray(object, key);
  if (!array) throw TJsonError("member \"" + key.toString().toStdString() + "\" is not an array");
  return array;
}

// Stops at the first offender and names its zero-based index: for [{}, 5] the error speaks of
// element 1.
void proc_CheckObjectElements(const JsonArray& array, const JsonKey& key) {
  const int count = array.count();
  for (int i = 0; i < count; ++i)
    if (!array.at(i).isObject())
      throw TJsonError("element " + std::to_string(i) + " of \"" + key.toString().toStdString() +
                       "\" is not an object");
}

// A missing record key reads as 0 and so fails just like a 0 or negative one: [{"no":5},{}]
// checked for "no" raises for element 1. Run proc_CheckObjectElements first, since the elements
// are taken as objects here.
void proc_CheckKeyedElements(const JsonArray& array, const JsonKey& key, const JsonKey& recordKey) {
  const int count = array.count();
  for (int i = 0; i < count; ++i)
    if (jValueToInteger(array.objectAt(i), recordKey) < 1)
      throw TJsonError("element " + std::to_string(i) + " of \"" + key.toString().toStdString() + "\" has no \"" +
                       recordKey.toString().toStdString() + "\"");
}

// The order matters: array type, then element type, then record key, each check relying on the one
// before.
JsonArray func_KeyedArrayMember(const JsonObject& object, const JsonKey& key, const JsonKey& recordKey) {
  const JsonArray array = func_ArrayMember(object, key);
  proc_CheckObjectElements(array, key);
  proc_CheckKeyedElements(array, key, recordKey);
  return array;
}

TReader& TReader::text(Key key, QString& target) {
  target = jValueToString(object_, key);
  return *this;
}

TReader& TReader::personal(Key key, QString& target) {
  target = func_EncryptDecrypt(jValueToString(object_, key), QStringLiteral("D"));
  return *this;
}

TReader& TReader::integer(Key key, qint32& target) {
  target = jValueToInteger(object_, key);
  return *this;
}

TReader& TReader::integer(Key key, qint64& target) {
  target = jValueToInteger(object_, key);
  return *this;
}

TReader& TReader::amount(Key key, double& target) {
  target = jValueToFloat(object_, key);
  return *this;
}

TReader& TReader::boolean(Key key, bool& target) {
  target = jValueToBoolean(object_, key);
  return *this;
}

TReader& TReader::yn(Key key, QString& target) {
  target = jValueToYn(object_, key);
  return *this;
}

// The list is built aside and moved in at the end, so an error for a member that is no array
// leaves the target as it was.
TReader& TReader::strings(Key key, TArgOfString& target) {
  const JsonArray array = func_ArrayMember(object_, key);
  TArgOfString items;
  items.reserve(array.count());
  for (int i = 0; i < array.count(); ++i) items.append(array.textAt(i));
  target = std::move(items);
  return *this;
}

// Each element goes through its text, so [3, "x", 5] reads as 3, 0, 5.
TReader& TReader::integers(Key key, TArgOfInteger& target) {
  const JsonArray array = func_ArrayMember(object_, key);
  TArgOfInteger items;
  items.reserve(array.count());
  for (int i = 0; i < array.count(); ++i) items.append(elementNumber(array.textAt(i)));
  target = std::move(items);
  return *this;
}

TReader& TReader::options(Key key, TOptionValues& target) {
  // Without this test a member of another type would still overwrite the target.
  if (memberObject(key)) target = jValueToKeyValues(object_, key);
  return *this;
}

TReader& TReader::arrayText(Key key, QString& target) {
  target = jValueToArrayText(object_, key);
  return *this;
}

// Gives a null object when the member is absent or of another type; options() and object() use
// that to leave their target alone.
JsonObject TReader::memberObject(const Key& key) const {
  // Taken without jValueToObject, which reports a member of another type.
  return jValueToValue(object_, key).toObject();
}

}  // namespace ServiceFrame

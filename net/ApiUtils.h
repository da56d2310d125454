#pragma once
// JSON of the packets. Every packet is built and read here and nowhere else:
// small handles over a parsed or built document, getters that read one member
// with fixed rules for absent, null and ill-typed members, and adders that
// append one member.
//
// Rules that hold for every routine:
// - members are looked up by exact, case-sensitive name; of two members with
//   the same name the first is found;
// - adding never replaces: a member is appended even when one of that name
//   exists, and members keep the order in which they were added or written;
// - the value text of a member is a string's content, a number's digits as
//   written in the parsed text (12.50 stays "12.50"; a built number as it
//   goes out), "true" or "false", "null"; an object or an array has no value
//   text; the JSON text of a parsed value keeps its numbers' digits too;
// - numbers are read through their value text, so a number written as a JSON
//   string reads as the number and a JSON true reads as 0;
// - flags are JSON booleans: anything else reads as false / "N".
//
// Handles are like references: copying one shares the value. A handle into a
// document keeps the whole document alive. A handle to a member stays valid
// until its parent object or array gets another member or element; a parsed
// reply is only read, so its handles stay valid as long as they live.
// Each thread works on its own documents.

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <memory>
#include <stdexcept>

#include "core/CustomDataTypeDto.h"

namespace ApiUtils {

namespace detail {
struct JsonStore;
struct Access;
}  // namespace detail

// A routine that needs an object (or an array) was given none.
class TJsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A member name: a literal, UTF-8 bytes or a QString.
class JsonKey {
 public:
  JsonKey(const char* utf8);  // NOLINT: literals are the usual keys
  JsonKey(const QByteArray& utf8);
  JsonKey(const QString& text);
  JsonKey(QLatin1StringView text);

  const char* data() const { return data_; }
  qsizetype size() const { return size_; }
  bool isEmpty() const { return size_ == 0; }
  QString toString() const { return QString::fromUtf8(data_, size_); }

 private:
  QByteArray owned_;
  const char* data_ = "";
  qsizetype size_ = 0;
};

class JsonObject;
class JsonArray;

// Any JSON value, or no value at all.
class JsonValue {
 public:
  JsonValue() = default;  // no value
  static JsonValue null();                     // a new JSON null
  static JsonValue string(const QString& text);  // a new JSON string

  // True when the handle holds a value (a JSON null is a value).
  explicit operator bool() const { return node_ != nullptr; }
  bool isNull() const;
  bool isBoolean() const;
  bool isNumber() const;
  bool isString() const;
  bool isObject() const;
  bool isArray() const;

  // The same value seen as an object or an array; none when it is not one.
  JsonObject toObject() const;
  JsonArray toArray() const;

  // See the rules above; empty for an object, an array or no value.
  QString valueText() const;
  // Compact JSON text (UTF-8, nothing escaped beyond what JSON needs); empty
  // for no value.
  QByteArray toJson() const;
  QString toJsonText() const;

 protected:
  JsonValue(std::shared_ptr<detail::JsonStore> store, void* node);

  std::shared_ptr<detail::JsonStore> store_;
  void* node_ = nullptr;

  friend struct detail::Access;
};

// A JSON object, or no object.
class JsonObject : public JsonValue {
 public:
  JsonObject() = default;  // no object
  static JsonObject create();  // a new empty object

  int count() const;
  // Name and value of the i-th member, in order.
  QString nameAt(int index) const;
  JsonValue valueAt(int index) const;

 private:
  using JsonValue::JsonValue;
  friend class JsonValue;
  friend struct detail::Access;
};

// A JSON array, or no array.
class JsonArray : public JsonValue {
 public:
  JsonArray() = default;  // no array
  static JsonArray create();  // a new empty array

  int count() const;
  JsonValue at(int index) const;          // no value outside the array
  JsonObject objectAt(int index) const;   // none when the element is not an object
  QString textAt(int index) const;        // the element's value text

  // Appended at the end; a moved-in value belongs to the array from then on.
  void append(JsonValue&& value) const;
  void appendString(const QString& text) const;
  void appendInteger(qint64 value) const;

 private:
  using JsonValue::JsonValue;
  friend class JsonValue;
  friend struct detail::Access;
};

// ---------------------------------------------------------------------------
// Parsing

// The JSON value of a UTF-8 text; no value when the text is not JSON, and
// also when objects and arrays nest deeper than 512 levels.
JsonValue jParse(const QByteArray& utf8, QString* error = nullptr);
JsonValue jParse(const QString& text, QString* error = nullptr);
// The same when the value is an object; otherwise no object.
JsonObject jParseObject(const QByteArray& utf8, QString* error = nullptr);

// ---------------------------------------------------------------------------
// Getters: (object, key). Those marked "needs the object" raise TJsonError
// when given no object; the others give their empty result.

// The member's value; a new JSON null when absent. Needs the object.
JsonValue jValueToValue(const JsonObject& object, JsonKey key);
// The member as a pair text: the key in quotes, a colon and the value's
// compact JSON ("road":{...}); empty when absent. Needs the object.
QString jValueToJsonText(const JsonObject& object, JsonKey key);
// The value text, trimmed (every character up to U+0020 at both ends); a text
// equal to "null" in any letter case, an absent or null member give an empty
// text. Texts are kept as sent. Needs the object.
QString jValueToString(const JsonObject& object, JsonKey key);
// The member as an object; none when absent, null or not an object (the last
// is reported to the error routine as "ApiUtils", "jValueToObject").
JsonObject jValueToObject(const JsonObject& object, JsonKey key);
// func_TextToInt64 of the value text, the low 32 bits kept; 0 when absent,
// null or not a number (12.7 gives 12, "12" gives 12, true gives 0).
qint32 jValueToInteger(const JsonObject& object, JsonKey key);
// func_TextToFloat of the value text with 10 decimals (cut, not rounded); 0
// when absent, null or not a number.
double jValueToFloat(const JsonObject& object, JsonKey key);
// The array's compact JSON text, trimmed; empty when absent, null or not an
// array.
QString jValueToArrayText(const JsonObject& object, JsonKey key);
// The member array itself; a new empty array when absent or null; no array
// when the member is something else.
JsonArray jValueToArray(const JsonObject& object, JsonKey key);
// "Y" for JSON true, "N" for anything else.
QString jValueToYn(const JsonObject& object, JsonKey key);
// The boolean; false for anything that is not a JSON boolean.
bool jValueToBoolean(const JsonObject& object, JsonKey key);
// The pairs of the member object (taken with jValueToObject), one per member
// in member order: key the member's name, value its value text. Empty when
// the member is absent or not an object.
TOptionValues jValueToKeyValues(const JsonObject& object, JsonKey key);

// ---------------------------------------------------------------------------
// Adders: (object, key, value); the member is appended at the end. Those
// marked "needs the object" raise TJsonError when given no object; the others
// add nothing then, and add nothing when anything fails.

// A JSON string, also "" for an empty text. Needs a key.
void jAddString(const JsonObject& object, JsonKey key, const QString& value);
// true or false. Needs a key.
void jAddBoolean(const JsonObject& object, JsonKey key, bool value);
// A number. Needs a key.
void jAddInteger(const JsonObject& object, JsonKey key, qint64 value);
// A number written with at most 15 significant digits, an integral value
// without a fraction (3000, 12.5, 0.3); a value that is not finite adds
// nothing. Needs a key.
void jAddFloat(const JsonObject& object, JsonKey key, double value);
// That array; it belongs to the object from then on. Needs the object and the
// array.
void jAddArray(const JsonObject& object, JsonKey key, JsonArray&& value);
// A new array of strings in list order ([] for an empty list). Needs the object.
void jAddStringArray(const JsonObject& object, JsonKey key, const TArgOfString& values);
// A new array of numbers in list order ([] for an empty list). Needs the object.
void jAddIntegerArray(const JsonObject& object, JsonKey key, const TArgOfInteger& values);
// A new object with one string member per pair, in list order ({} for an
// empty list).
void jAddKeyValues(const JsonObject& object, JsonKey key, const TOptionValues& values);
// That object; it belongs to the object from then on. Nothing is added when
// no object is given.
void jAddObject(const JsonObject& object, JsonKey key, JsonObject&& value);
// Any value (a body that is a text, a nested array of objects ...); it
// belongs to the object from then on. Nothing is added for no value.
void jAddValue(const JsonObject& object, JsonKey key, JsonValue&& value);

}  // namespace ApiUtils

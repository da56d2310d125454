#pragma once
// An ordered JSON tree for looking at packets exactly as they were written:
// members keep their order and duplicates, numbers keep the digits they were
// written with, and every node says which JSON type it is.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standin {

class JsonValue {
 public:
  enum class Type { Missing, Null, Boolean, Number, String, Array, Object };

  JsonValue() = default;
  static JsonValue null();
  static JsonValue boolean(bool value);
  static JsonValue number(std::string digits);  // as written, e.g. "12", "-3.50"
  static JsonValue string(std::string text);
  static JsonValue array();
  static JsonValue object();

  // Parses one JSON text (UTF-8 checked, nothing after the value). On failure
  // returns a Missing value and, when given, fills `error`.
  static JsonValue parse(std::string_view text, std::string* error = nullptr);

  Type type() const { return type_; }
  bool isMissing() const { return type_ == Type::Missing; }
  bool isNull() const { return type_ == Type::Null; }
  bool isBool() const { return type_ == Type::Boolean; }
  bool isNumber() const { return type_ == Type::Number; }
  bool isString() const { return type_ == Type::String; }
  bool isArray() const { return type_ == Type::Array; }
  bool isObject() const { return type_ == Type::Object; }
  // A number written without fraction or exponent.
  bool isInteger() const;

  // "missing", "null", "boolean", "number", "string", "array", "object".
  std::string typeName() const;

  // Object member by key (the first of duplicates) or array item by index;
  // a Missing value when there is none, so lookups chain safely.
  const JsonValue& operator[](std::string_view key) const;
  const JsonValue& operator[](std::size_t index) const;
  const JsonValue& operator[](int index) const { return (*this)[static_cast<std::size_t>(index)]; }
  const JsonValue& operator[](const char* key) const { return (*this)[std::string_view(key)]; }
  bool has(std::string_view key) const;

  std::size_t size() const;  // members of an object, items of an array
  std::vector<std::string> keys() const;
  const std::vector<std::pair<std::string, JsonValue>>& members() const { return members_; }
  const std::vector<JsonValue>& items() const { return items_; }
  std::vector<std::pair<std::string, JsonValue>>& members() { return members_; }
  std::vector<JsonValue>& items() { return items_; }

  // Values; each gives an empty/zero value for a node of another type.
  bool asBool() const { return type_ == Type::Boolean && bool_; }
  const std::string& asString() const;  // string text, or a number's digits
  long long asInt() const;
  double asDouble() const;

  // Compact JSON text of this node (members in order, numbers as written).
  std::string toJson() const;
  // The keys, their order and the types in one line, e.g.
  // {header:{serviceCode:string},body:{no:number,tags:[string,string]}}
  std::string shape() const;

  // Building.
  JsonValue& add(std::string key, JsonValue value);  // object member
  JsonValue& push(JsonValue value);                  // array item
  // Object member by key for changing it in place; nullptr when absent.
  JsonValue* find(std::string_view key);
  JsonValue& setString(std::string text);  // turns this node into a string

 private:
  Type type_ = Type::Missing;
  bool bool_ = false;
  std::string text_;
  std::vector<std::pair<std::string, JsonValue>> members_;
  std::vector<JsonValue> items_;

  friend class JsonTreeBuilder;
};

// Writes `text` as a JSON string literal (with quotes).
std::string jsonQuote(std::string_view text);

}  // namespace standin

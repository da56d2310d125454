/*
 * Parses JSON text into a tree of JsonValue nodes, lets callers read and edit it, and writes it
 * back. The parser drives JsonTreeBuilder, which hangs each value under the container on top of
 * its stack. Numbers keep their source digits from parse to toJson and are converted only when
 * asked for, so long ids and decimals come back unchanged. Reads of absent members give a shared
 * missing value instead of failing.
 */
#include "tools/standin/JsonTree.h"

#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdlib>

namespace standin {

namespace {

// One shared instance lets the const lookups return a reference even when nothing was found, so
// that v["company"]["no"].asInt() gives 0 without checks.
const JsonValue& missingValue() {
  static const JsonValue missing;
  return missing;
}

void writeNode(rapidjson::Writer<rapidjson::StringBuffer>& w, const JsonValue& v) {
  switch (v.type()) {
    case JsonValue::Type::Missing:
    case JsonValue::Type::Null:
      w.Null();
      break;
    case JsonValue::Type::Boolean:
      w.Bool(v.asBool());
      break;
    case JsonValue::Type::Number:
      // The digits go out unchecked, so 1.50 stays 1.50; text given to number() has to be a valid
      // JSON number already.
      w.RawValue(v.asString().data(), v.asString().size(), rapidjson::kNumberType);
      break;
    case JsonValue::Type::String:
      w.String(v.asString().data(), static_cast<rapidjson::SizeType>(v.asString().size()));
      break;
    case JsonValue::Type::Array:
      w.StartArray();
      for (const auto& item : v.items()) writeNode(w, item);
      w.EndArray();
      break;
    case JsonValue::Type::Object:
      w.StartObject();
      for (const auto& [key, member] : v.members()) {
        w.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        writeNode(w, member);
      }
      w.EndObject();
      break;
  }
}

// Values give way to their type names, with keys unquoted and in their stored order:
// {"no":12,"tags":["a",null]} becomes {no:number,tags:[string,null]}.
void writeShape(std::string& out, const JsonValue& v) {
  if (v.isObject()) {
    out += '{';
    bool first = true;
    for (const auto& [key, member] : v.members()) {
      if (!first) out += ',';
      first = false;
      out += key;
      out += ':';
      writeShape(out, member);
    }
    out += '}';
  } else if (v.isArray()) {
    out += '[';
    bool first = true;
    for (const auto& item : v.items()) {
      if (!first) out += ',';
      first = false;
      writeShape(out, item);
    }
    out += ']';
  } else {
    out += v.typeName();
  }
}

}  // namespace

// SAX handler that builds the tree; numbers arrive as their raw digits.
class JsonTreeBuilder : public rapidjson::BaseReaderHandler<rapidjson::UTF8<>, JsonTreeBuilder> {
 public:
  JsonValue root;

  bool Null() { return put(JsonValue::null()); }
  bool Bool(bool b) { return put(JsonValue::boolean(b)); }
  bool RawNumber(const char* s, rapidjson::SizeType len, bool) { return put(JsonValue::number(std::string(s, len))); }
  bool String(const char* s, rapidjson::SizeType len, bool) { return put(JsonValue::string(std::string(s, len))); }
  bool Key(const char* s, rapidjson::SizeType len, bool) {
    // Held until place() takes it for the value that follows; a nested object's keys come later,
    // after its own start has used this one.
    pendingKey_.assign(s, len);
    return true;
  }
  bool StartObject() { return open(JsonValue::object()); }
  bool EndObject(rapidjson::SizeType) { return close(); }
  bool StartArray() { return open(JsonValue::array()); }
  bool EndArray(rapidjson::SizeType) { return close(); }

 private:
  std::vector<JsonValue*> stack_;
  std::string pendingKey_;

  // Stores the value as the root, as a member under the pending key or as the next array item, and
  // returns its final address, which open() needs for the stack.
  JsonValue* place(JsonValue v) {
    if (stack_.empty()) {
      root = std::move(v);
      return &root;
    }
    JsonValue* parent = stack_.back();
    if (parent->isObject()) {
      parent->members_.emplace_back(std::move(pendingKey_), std::move(v));
      pendingKey_.clear();
      return &parent->members_.back().second;
    }
    parent->items_.push_back(std::move(v));
    return &parent->items_.back();
  }
  bool put(JsonValue v) {
    place(std::move(v));
    return true;
  }
  // A container's own vectors only grow while it is on top of the stack, so
  // the pointers to the open containers below it stay valid.
  bool open(JsonValue v) {
    stack_.push_back(place(std::move(v)));
    return true;
  }
  bool close() {
    stack_.pop_back();
    return true;
  }
};

JsonValue JsonValue::null() {
  JsonValue v;
  v.type_ = Type::Null;
  return v;
}
JsonValue JsonValue::boolean(bool value) {
  JsonValue v;
  v.type_ = Type::Boolean;
  v.bool_ = value;
  return v;
}
JsonValue JsonValue::number(std::string digits) {
  JsonValue v;
  v.type_ = Type::Number;
  v.text_ = std::move(digits);
  return v;
}
JsonValue JsonValue::string(std::string text) {
  JsonValue v;
  v.type_ = Type::String;
  v.text_ = std::move(text);
  return v;
}
JsonValue JsonValue::array() {
  JsonValue v;
  v.type_ = Type::Array;
  return v;
}
JsonValue JsonValue::object() {
  JsonValue v;
  v.type_ = Type::Object;
  return v;
}

// On a syntax error or invalid UTF-8 the half-built tree is thrown away and a missing value
// returned; `error`, when given, gets the reason and offset, and is emptied on success.
JsonValue JsonValue::parse(std::string_view text, std::string* error) {
  JsonTreeBuilder builder;
  rapidjson::Reader reader;
  rapidjson::MemoryStream ms(text.data(), text.size());
  constexpr unsigned flags = rapidjson::kParseNumbersAsStringsFlag | rapidjson::kParseValidateEncodingFlag;
  rapidjson::ParseResult ok = reader.Parse<flags>(ms, builder);
  if (!ok) {
    if (error) {
      *error = std::string(rapidjson::GetParseError_En(ok.Code())) + " at offset " + std::to_string(ok.Offset());
    }
    return JsonValue();
  }
  if (error) error->clear();
  // Moved explicitly because a member of a local would otherwise be copied, tree and all.
  return std::move(builder.root);
}

// Decided by spelling: 12 is an integer, 12.0 and 1e3 are not.
bool JsonValue::isInteger() const { return type_ == Type::Number && text_.find_first_of(".eE") == std::string::npos; }

std::string JsonValue::typeName() const {
  // The order has to match the enumerators of Type, whose value is the index.
  static const char* const names[] = {"missing", "null", "boolean", "number", "string", "array", "object"};
  return names[static_cast<int>(type_)];
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
  if (type_ == Type::Object) {
    for (const auto& [k, v] : members_) {
      if (k == key) return v;
    }
  }
  return missingValue();
}

const JsonValue& JsonValue::operator[](std::size_t index) const {
  if (type_ == Type::Array && index < items_.size()) return items_[index];
  return missingValue();
}

// A member holding null counts as present.
bool JsonValue::has(std::string_view key) const { return !(*this)[key].isMissing(); }

std::size_t JsonValue::size() const {
  if (type_ == Type::Object) return members_.size();
  if (type_ == Type::Array) return items_.size();
  return 0;
}

std::vector<std::string> JsonValue::keys() const {
  std::vector<std::string> out;
  out.reserve(members_.size());
  for (const auto& m : members_) out.push_back(m.first);
  return out;
}

const std::string& JsonValue::asString() const {
  static const std::string empty;
  return (type_ == Type::String || type_ == Type::Number) ? text_ : empty;
}

// Strings give 0, even "12". Whole numbers go through strtoll, which keeps digits a double would
// lose; 12.9 is cut to 12 and 1e3 gives 1000.
long long JsonValue::asInt() const {
  if (type_ != Type::Number) return 0;
  if (isInteger()) return std::strtoll(text_.c_str(), nullptr, 10);
  return static_cast<long long>(std::strtod(text_.c_str(), nullptr));
}

double JsonValue::asDouble() const { return type_ == Type::Number ? std::strtod(text_.c_str(), nullptr) : 0.0; }

std::string JsonValue::toJson() const {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writeNode(writer, *this);
  return std::string(buffer.GetString(), buffer.GetSize());
}

std::string JsonValue::shape() const {
  std::string out;
  writeShape(out, *this);
  return out;
}

// A value that is not an object is replaced by an empty one first, losing its content. An existing
// key is not replaced: the new member goes to the end and lookups still find the old one. The
// returned reference holds only until another add, which may move the members.
JsonValue& JsonValue::add(std::string key, JsonValue value) {
  if (type_ != Type::Object) *this = object();
  members_.emplace_back(std::move(key), std::move(value));
  return members_.back().second;
}

JsonValue& JsonValue::push(JsonValue value) {
  if (type_ != Type::Array) *this = array();
  items_.push_back(std::move(value));
  return items_.back();
}

// Gives write access in place, which the const operator[] does not; an absent key gives null and
// is not added.
JsonValue* JsonValue::find(std::string_view key) {
  if (type_ != Type::Object) return nullptr;
  for (auto& [k, v] : members_) {
    if (k == key) return &v;
  }
  return nullptr;
}

JsonValue& JsonValue::setString(std::string text) {
  *this = string(std::move(text));
  return *this;
}

std::string jsonQuote(std::string_view text) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
  return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace standin

#include "net/ApiUtils.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>
#include <rapidjson/reader.h>
#include <rapidjson/internal/dtoa.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "platform/ProcessMemory.h"

namespace ApiUtils {

// The base of a document's pool: a chunk of a large document goes into pages
// of its own, given back to the system when the document goes, where heap
// chunks would leave free pages behind that only a trim of the whole heap
// gives back; a small chunk comes from the heap.
class TChunkAllocator {
 public:
  static const bool kNeedFree = true;
  static constexpr size_t pagedChunk = 1024 * 1024;

  void* Malloc(size_t size) {
    if (size == 0) return nullptr;
    const size_t total = size + header;
    void* base = total < pagedChunk ? std::malloc(total) : ProcessMemory::func_MapPages(total);
    if (!base) return nullptr;
    *static_cast<size_t*>(base) = total < pagedChunk ? 0 : total;
    return static_cast<char*>(base) + header;
  }
  void* Realloc(void* chunk, size_t oldSize, size_t newSize) {
    if (newSize == 0) {
      Free(chunk);
      return nullptr;
    }
    void* grown = Malloc(newSize);
    if (grown && chunk) std::memcpy(grown, chunk, std::min(oldSize, newSize));
    if (grown) Free(chunk);
    return grown;
  }
  static void Free(void* chunk) {
    if (!chunk) return;
    char* base = static_cast<char*>(chunk) - header;
    const size_t mapped = *reinterpret_cast<size_t*>(base);
    if (mapped == 0)
      std::free(base);
    else
      ProcessMemory::proc_UnmapPages(base, mapped);
  }

 private:
  static constexpr size_t header = 16;  // the size of the pages, 0 for a heap chunk; keeps the alignment
};

using Allocator = rapidjson::MemoryPoolAllocator<TChunkAllocator>;
using Value = rapidjson::GenericValue<rapidjson::UTF8<>, Allocator>;
using Document = rapidjson::GenericDocument<rapidjson::UTF8<>, Allocator>;

// The reader checks a number's grammar and hands over its text; the value is
// read from that text here (correctly rounded), not by the reader's own
// conversion, which misreads some texts ("0e308", "0.000000000000000000000").
constexpr unsigned parseFlags = rapidjson::kParseNumbersAsStringsFlag;

namespace detail {

// One document: its allocator, its root value, and the documents whose values
// were moved into it (their memory must live as long as this one).
struct JsonStore {
  explicit JsonStore(size_t chunkSize) : allocator(chunkSize), doc(&allocator) {}
  Allocator allocator;
  Document doc;
  std::vector<std::shared_ptr<JsonStore>> kept;
  // Numbers of a parsed text whose digits as written differ from the text
  // their value gives ("12.50", "18446744073709551616"), by value.
  std::unordered_map<const Value*, std::string> numberTexts;

  Value* root() { return static_cast<Value*>(&doc); }

  bool holdsNumberTexts() const {
    if (!numberTexts.empty()) return true;
    for (const auto& k : kept)
      if (k->holdsNumberTexts()) return true;
    return false;
  }
  const std::string* numberText(const Value* v) const {
    if (!numberTexts.empty()) {
      const auto it = numberTexts.find(v);
      if (it != numberTexts.end()) return &it->second;
    }
    for (const auto& k : kept)
      if (const std::string* text = k->numberText(v)) return text;
    return nullptr;
  }
};

struct Access {
  static Value* node(const JsonValue& v) { return static_cast<Value*>(v.node_); }
  static const std::shared_ptr<JsonStore>& store(const JsonValue& v) { return v.store_; }
  static void release(JsonValue& v) {
    v.store_.reset();
    v.node_ = nullptr;
  }
  template <class Handle>
  static Handle make(const std::shared_ptr<JsonStore>& store, Value* node) {
    return Handle(store, node);
  }
};

}  // namespace detail

using detail::Access;
using detail::JsonStore;

namespace {

constexpr size_t builtChunkSize = 1024;
// A large text's chunks are paged (TChunkAllocator).
constexpr size_t largestChunkSize = 4 * 1024 * 1024;

std::shared_ptr<JsonStore> newStore(size_t chunkSize = builtChunkSize) {
  return std::make_shared<JsonStore>(chunkSize);
}

Value* nodeOf(const JsonValue& v) { return Access::node(v); }

Value* objectNode(const JsonObject& object) {
  Value* node = nodeOf(object);
  return node && node->IsObject() ? node : nullptr;
}

Value* requireObject(const JsonObject& object, const char* routine) {
  Value* node = objectNode(object);
  if (!node) throw TJsonError(std::string(routine) + ": no JSON object given");
  return node;
}

using Member = rapidjson::GenericMember<rapidjson::UTF8<>, Allocator>;

bool sameName(const Value& name, const char* data, rapidjson::SizeType size) {
  return name.GetStringLength() == size && std::memcmp(name.GetString(), data, size) == 0;
}

std::size_t nameHash(const char* data, std::size_t size) {
  std::size_t h = 1469598103934665603ull;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
  return h;
}

// The members of the objects read last on this thread, by name, so that a
// record of a hundred members is read key by key without a scan per key. An
// entry stands for its object while the object is unchanged: its store
// alive, the same member array and count (members are only ever added).
struct TMemberIndex {
  std::weak_ptr<JsonStore> store;
  const JsonStore* storeAddress = nullptr;
  const Value* object = nullptr;
  const Member* begin = nullptr;
  rapidjson::SizeType count = 0;
  std::vector<rapidjson::SizeType> places;  // a member's place + 1 by its name's hash, 0 when free
  quint64 used = 0;
};
constexpr rapidjson::SizeType indexedFrom = 16;  // smaller objects are scanned

bool holds(const TMemberIndex& e, const std::shared_ptr<JsonStore>& store, const Value* object) {
  return e.object == object && e.storeAddress == store.get() && e.begin == &*object->MemberBegin() &&
         e.count == object->MemberCount() && !e.store.expired();
}

TMemberIndex& memberIndex(const std::shared_ptr<JsonStore>& store, const Value* object) {
  thread_local std::array<TMemberIndex, 4> entries;
  thread_local quint64 tick = 0;
  TMemberIndex* chosen = &entries[0];
  for (TMemberIndex& e : entries) {
    if (holds(e, store, object)) {
      e.used = ++tick;
      return e;
    }
    if (e.used < chosen->used) chosen = &e;
  }
  TMemberIndex& e = *chosen;
  e.store = store;
  e.storeAddress = store.get();
  e.object = object;
  e.begin = &*object->MemberBegin();
  e.count = object->MemberCount();
  std::size_t size = 1;
  while (size < 2 * std::size_t(e.count)) size <<= 1;
  e.places.assign(size, 0);
  const std::size_t mask = size - 1;
  for (rapidjson::SizeType i = 0; i < e.count; ++i) {
    const Value& name = e.begin[i].name;
    std::size_t h = nameHash(name.GetString(), name.GetStringLength()) & mask;
    // A repeated name keeps its first member.
    while (e.places[h] != 0 && !sameName(e.begin[e.places[h] - 1].name, name.GetString(), name.GetStringLength()))
      h = (h + 1) & mask;
    if (e.places[h] == 0) e.places[h] = i + 1;
  }
  e.used = ++tick;
  return e;
}

// The first member named `key` of `object` (the node of `handle`).
const Value* findMember(const JsonValue& handle, const Value* object, const JsonKey& key) {
  if (!object) return nullptr;
  const auto size = static_cast<rapidjson::SizeType>(key.size());
  const std::shared_ptr<JsonStore>& store = Access::store(handle);
  if (object->MemberCount() < indexedFrom || !store) {
    for (auto it = object->MemberBegin(); it != object->MemberEnd(); ++it)
      if (sameName(it->name, key.data(), size)) return &it->value;
    return nullptr;
  }
  const TMemberIndex& index = memberIndex(store, object);
  const std::size_t mask = index.places.size() - 1;
  for (std::size_t h = nameHash(key.data(), std::size_t(size)) & mask; index.places[h] != 0; h = (h + 1) & mask) {
    const auto& member = index.begin[index.places[h] - 1];
    if (sameName(member.name, key.data(), size)) return &member.value;
  }
  return nullptr;
}

// The shortest text that reads back as the same double ("12.7", "1e21").
QString doubleText(double value) {
  char buffer[32];
  const char* end = rapidjson::internal::dtoa(value, buffer);
  return QString::fromLatin1(buffer, end - buffer);
}

QString stringOf(const Value& v) { return QString::fromUtf8(v.GetString(), v.GetStringLength()); }

QString valueTextOf(const Value& v, const JsonStore* store) {
  switch (v.GetType()) {
    case rapidjson::kStringType:
      return stringOf(v);
    case rapidjson::kNumberType:
      if (store)
        if (const std::string* written = store->numberText(&v))
          return QString::fromLatin1(written->data(), qsizetype(written->size()));
      if (v.IsInt64()) return QString::number(v.GetInt64());
      if (v.IsUint64()) return QString::number(v.GetUint64());
      return doubleText(v.GetDouble());
    case rapidjson::kTrueType:
      return QStringLiteral("true");
    case rapidjson::kFalseType:
      return QStringLiteral("false");
    case rapidjson::kNullType:
      return QStringLiteral("null");
    default:
      return QString();
  }
}

bool isNullText(const QString& text) {
  return text.size() == 4 && text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
}

// Every character up to U+0020 off both ends. In UTF-8 those are single bytes,
// so a string value is trimmed before it is decoded.
QString trimmedUtf8(const char* data, size_t size) {
  const char* begin = data;
  const char* end = data + size;
  while (begin < end && static_cast<unsigned char>(*begin) <= 0x20) ++begin;
  while (end > begin && static_cast<unsigned char>(end[-1]) <= 0x20) --end;
  return QString::fromUtf8(begin, end - begin);
}

using TextWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Numbers go out with their digits as written.
void writeValue(TextWriter& writer, const Value& v, const JsonStore& store) {
  switch (v.GetType()) {
    case rapidjson::kObjectType:
      writer.StartObject();
      for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
        writer.Key(it->name.GetString(), it->name.GetStringLength());
        writeValue(writer, it->value, store);
      }
      writer.EndObject(v.MemberCount());
      return;
    case rapidjson::kArrayType:
      writer.StartArray();
      for (const Value& element : v.GetArray()) writeValue(writer, element, store);
      writer.EndArray(v.Size());
      return;
    case rapidjson::kNumberType:
      if (const std::string* written = store.numberText(&v)) {
        writer.RawValue(written->data(), written->size(), rapidjson::kNumberType);
        return;
      }
      [[fallthrough]];
    default:
      v.Accept(writer);
  }
}

void writeJson(TextWriter& writer, const Value& v, const JsonStore* store) {
  if (store && store->holdsNumberTexts())
    writeValue(writer, v, *store);
  else
    v.Accept(writer);
}

QByteArray compactJson(const Value& v, const JsonStore* store) {
  rapidjson::StringBuffer buffer;
  TextWriter writer(buffer);
  writeJson(writer, v, store);
  return QByteArray(buffer.GetString(), static_cast<qsizetype>(buffer.GetSize()));
}

// The numbers of `source` whose text is kept, recorded for the same values
// in `copy` (made from source with CopyFrom).
void copyNumberTexts(const Value& source, const Value& copy, const JsonStore& from, JsonStore& to) {
  if (!source.IsObject() && !source.IsArray()) return;  // a lone number: adopt notes its text where it is placed
  std::vector<std::pair<const Value*, const Value*>> pending{{&source, &copy}};
  while (!pending.empty()) {
    const auto [a, b] = pending.back();
    pending.pop_back();
    if (a->IsObject()) {
      for (auto i = a->MemberBegin(), j = b->MemberBegin(); i != a->MemberEnd(); ++i, ++j)
        pending.emplace_back(&i->value, &j->value);
    } else if (a->IsArray()) {
      for (rapidjson::SizeType i = 0; i < a->Size(); ++i) pending.emplace_back(&(*a)[i], &(*b)[i]);
    } else if (a->IsNumber()) {
      if (const std::string* written = from.numberText(a)) to.numberTexts.emplace(b, *written);
    }
  }
}

qint32 low32(qint64 value) { return static_cast<qint32>(static_cast<quint32>(value)); }

// A JSON number that is not an integer, read as the number it is: the fraction
// cut, the low 32 bits kept; 0 beyond the 64-bit range.
qint32 doubleToInteger(double value) {
  constexpr double limit = 9223372036854775808.0;  // 2^63
  const double cut = std::trunc(value);
  if (!(cut >= -limit && cut < limit)) return 0;
  return low32(static_cast<qint64>(cut));
}

// A JSON number that is not an integer, cut after 10 decimals. The shortest
// text that reads back as the value is tried first: with at most 10 decimals
// and no exponent the value stands as it is; otherwise its plain decimal form
// is cut.
double doubleToFloat(double value) {
  char buffer[32];
  char* end = rapidjson::internal::dtoa(value, buffer);
  const char* point = std::find(buffer, end, '.');
  const bool exponent = std::find(buffer, end, 'e') != end;
  if (!exponent && (point == end || end - point - 1 <= 10)) return value;
  char fixed[400];
  const auto result = std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed);
  if (result.ec != std::errc()) return 0;
  return static_cast<double>(func_TextToFloat(QString::fromLatin1(fixed, result.ptr - fixed), 10));
}

Value keyValue(const JsonKey& key, Allocator& allocator) {
  return Value(key.data(), static_cast<rapidjson::SizeType>(key.size()), allocator);
}

Value stringValue(const QString& text, Allocator& allocator) {
  const QByteArray utf8 = text.toUtf8();
  return Value(utf8.constData(), static_cast<rapidjson::SizeType>(utf8.size()), allocator);
}

// A double as the number it is written as: at most 15 significant digits, and
// an integral value as an integer, so 3000.0 goes out as 3000 and 0.1 + 0.2 as
// 0.3.
Value numberValue(double value) {
  char buffer[64];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
  double rounded = value;
  if (written.ec == std::errc()) std::from_chars(buffer, written.ptr, rounded);
  constexpr double exactLimit = 9007199254740992.0;  // 2^53
  Value number;
  if (std::trunc(rounded) == rounded && std::fabs(rounded) < exactLimit)
    number.SetInt64(static_cast<int64_t>(rounded));
  else
    number.SetDouble(rounded);
  return number;
}

// Makes `value` part of the document of `target` where `place` puts it
// (place takes the value and returns where it now lies). The root of another
// document is moved (its document is then kept alive by the target's); any
// other value is copied. A lone number keeps its digits as written. The handle
// given is emptied either way.
template <class Place>
void adopt(JsonStore& target, JsonValue& value, Place&& place) {
  Value result;
  std::string loneText;
  Value* source = nodeOf(value);
  const std::shared_ptr<JsonStore> sourceStore = Access::store(value);
  if (source && sourceStore) {
    if (source->IsNumber())
      if (const std::string* written = sourceStore->numberText(source)) loneText = *written;
    if (sourceStore.get() != &target && source == sourceStore->root()) {
      result = source->Move();
      target.kept.push_back(sourceStore);
    } else {
      result.CopyFrom(*source, target.allocator);
      if (sourceStore->holdsNumberTexts()) copyNumberTexts(*source, result, *sourceStore, target);
    }
  }
  Access::release(value);
  const Value* placed = place(std::move(result));
  if (!loneText.empty() && placed) target.numberTexts.emplace(placed, std::move(loneText));
}

// A container that grew may have moved its elements: the digits noted for
// its numbers (in its own document or one kept by it) follow them.
void followMoved(JsonStore& store, const void* oldBegin, const void* newBegin, size_t bytes) {
  if (oldBegin == newBegin || !oldBegin || bytes == 0) return;
  const auto* from = static_cast<const char*>(oldBegin);
  const auto* to = static_cast<const char*>(newBegin);
  std::vector<std::pair<const Value*, std::string>> moved;
  for (auto it = store.numberTexts.begin(); it != store.numberTexts.end();) {
    const auto* at = reinterpret_cast<const char*>(it->first);
    if (at >= from && at < from + bytes) {
      moved.emplace_back(reinterpret_cast<const Value*>(to + (at - from)), std::move(it->second));
      it = store.numberTexts.erase(it);
    } else {
      ++it;
    }
  }
  for (auto& m : moved) store.numberTexts.insert_or_assign(m.first, std::move(m.second));
  for (const auto& k : store.kept) followMoved(*k, oldBegin, newBegin, bytes);
}

const Value* appendMember(const JsonObject& object, const JsonKey& key, Value&& value) {
  Value* node = objectNode(object);
  JsonStore& store = *Access::store(object);
  const void* before = node->MemberCount() ? &*node->MemberBegin() : nullptr;
  const size_t bytes = node->MemberCount() * sizeof(Value::Member);
  node->AddMember(keyValue(key, store.allocator), value, store.allocator);
  if (store.holdsNumberTexts()) followMoved(store, before, &*node->MemberBegin(), bytes);
  return &(node->MemberEnd() - 1)->value;
}

const Value* pushElement(JsonStore& store, Value* array, Value&& value) {
  const void* before = array->Size() ? &*array->Begin() : nullptr;
  const size_t bytes = array->Size() * sizeof(Value);
  array->PushBack(value, store.allocator);
  if (store.holdsNumberTexts()) followMoved(store, before, &*array->Begin(), bytes);
  return &(*array)[array->Size() - 1];
}

// Appends `value` to `object` as `key`, made part of its document.
void adoptMember(const JsonObject& object, const JsonKey& key, JsonValue& value) {
  adopt(*Access::store(object), value, [&](Value&& v) { return appendMember(object, key, std::move(v)); });
}

// Objects and arrays nested deeper than this are refused while parsing, so
// no reader, writer or copy ever recurses further.
constexpr int maxJsonDepth = 512;

// True when `text` is what valueTextOf gives for its value: integers without
// fraction, exponent or "-0", and decimals that print back the same.
bool writtenAsPrinted(const char* text, size_t size, bool integer, double value) {
  const char* end = text + size;
  const bool plainDigits = std::none_of(text, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; });
  if (integer) return plainDigits && !(size >= 2 && text[0] == '-' && text[1] == '0');
  // A plain decimal of at most 15 significant digits, without a trailing
  // zero and not below 0.000001, prints back as written; the rest is compared
  // with the printed text.
  const char* p = text + (text[0] == '-');
  const char* point = std::find(p, end, '.');
  if (plainDigits || point == end || point + 1 == end || end[-1] == '0') {
    // not a plain decimal with a fraction
  } else if (std::find_if(point, end, [](char c) { return c == 'e' || c == 'E'; }) == end) {
    const char* first = p;  // first significant digit
    while (first < end && (*first == '0' || *first == '.')) ++first;
    const auto digits = std::count_if(first, end, [](char c) { return c != '.'; });
    const bool small = *p == '0';
    if (digits <= 15 && (!small || first - (point + 1) < 6)) return true;
  }
  char buffer[32];
  const char* printed = rapidjson::internal::dtoa(value, buffer);
  return size_t(printed - buffer) == size && std::memcmp(buffer, text, size) == 0;
}

// Builds the document like its own handler, refusing nesting beyond
// maxJsonDepth, reads each number from its text and notes the numbers whose
// digits as written differ from their printed value (in document order).
struct ParseHandler {
  explicit ParseHandler(Document& d) : doc(d) {}

  Document& doc;
  int depth = 0;
  bool tooDeep = false;
  bool tooBig = false;                                  // a number beyond the double range
  size_t numbers = 0;                                   // numbers read so far
  std::vector<std::pair<size_t, std::string>> written;  // (number index, text)

  void note(const char* text, size_t size, bool integer, double value) {
    if (!writtenAsPrinted(text, size, integer, value)) written.emplace_back(numbers, std::string(text, size));
    ++numbers;
  }

  // An integer text is an integer as wide as it needs (as the reader's own
  // conversion chooses); beyond 64 bits, and any text with a fraction or an
  // exponent, a double. A value beyond the double range is refused; one
  // below its smallest step reads as 0.
  bool RawNumber(const char* str, rapidjson::SizeType length, bool) {
    const char* end = str + length;
    const bool integer = std::none_of(str, end, [](char c) { return c == '.' || c == 'e' || c == 'E'; });
    if (integer) {
      if (str[0] == '-') {
        int64_t i = 0;
        if (std::from_chars(str, end, i).ec == std::errc()) {
          note(str, length, true, 0);
          return i >= INT32_MIN ? doc.Int(int(i)) : doc.Int64(i);
        }
      } else {
        uint64_t u = 0;
        if (std::from_chars(str, end, u).ec == std::errc()) {
          note(str, length, true, 0);
          return u <= UINT32_MAX ? doc.Uint(unsigned(u)) : doc.Uint64(u);
        }
      }
    }
    double d = 0;
    const auto read = std::from_chars(str, end, d);
    if (read.ec == std::errc::result_out_of_range) {
      if (!tinyText(str, end)) {
        tooBig = true;
        return false;
      }
      d = str[0] == '-' ? -0.0 : 0.0;
    } else if (read.ec != std::errc() || read.ptr != end) {
      return false;
    }
    note(str, length, false, d);
    return doc.Double(d);
  }

  // True when the text's decimal exponent is below zero: its value is too
  // small for a double, not too large.
  static bool tinyText(const char* str, const char* end) {
    const char* e = std::find_if(str, end, [](char c) { return c == 'e' || c == 'E'; });
    if (e == end) return false;
    const char* digits = str + (*str == '-');
    const char* point = std::find(digits, e, '.');
    const char* first = digits;  // the first significant digit
    while (first < e && (*first == '0' || *first == '.')) ++first;
    if (first == e) return true;  // a zero
    // the value is 0.d... times 10 to the power of place + exponent
    const long long place = first < point ? point - first : -(first - point - 1);
    long long exponent = 0;
    const char* x = e + 1;
    const bool minus = x < end && *x == '-';
    if (x < end && (*x == '-' || *x == '+')) ++x;
    for (; x < end && exponent < 100000; ++x) exponent = exponent * 10 + (*x - '0');
    return (minus ? -exponent : exponent) + place <= 0;
  }

  // Numbers all come as text (RawNumber); the reader still names these.
  bool Int(int) { return false; }
  bool Uint(unsigned) { return false; }
  bool Int64(int64_t) { return false; }
  bool Uint64(uint64_t) { return false; }
  bool Double(double) { return false; }
  bool Null() { return doc.Null(); }
  bool Bool(bool b) { return doc.Bool(b); }
  bool String(const char* str, rapidjson::SizeType length, bool copy) { return doc.String(str, length, copy); }
  bool Key(const char* str, rapidjson::SizeType length, bool copy) { return doc.Key(str, length, copy); }
  bool StartObject() { return enter() && doc.StartObject(); }
  bool EndObject(rapidjson::SizeType count) { --depth; return doc.EndObject(count); }
  bool StartArray() { return enter() && doc.StartArray(); }
  bool EndArray(rapidjson::SizeType count) { --depth; return doc.EndArray(count); }

  bool enter() {
    if (++depth <= maxJsonDepth) return true;
    tooDeep = true;
    return false;
  }

  // Finds the noted numbers in the finished document, in the same order.
  void keepNumberTexts(JsonStore& store) const {
    size_t index = 0;
    auto next = written.begin();
    std::vector<const Value*> pending{store.root()};
    while (!pending.empty() && next != written.end()) {
      const Value* v = pending.back();
      pending.pop_back();
      if (v->IsObject()) {
        for (auto it = v->MemberEnd(); it != v->MemberBegin();) pending.push_back(&(--it)->value);
      } else if (v->IsArray()) {
        for (rapidjson::SizeType i = v->Size(); i > 0; --i) pending.push_back(&(*v)[i - 1]);
      } else if (v->IsNumber()) {
        if (index == next->first) store.numberTexts.emplace(v, (next++)->second);
        ++index;
      }
    }
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// Keys and handles

JsonKey::JsonKey(const char* utf8) : data_(utf8 ? utf8 : ""), size_(utf8 ? qsizetype(std::strlen(utf8)) : 0) {}

JsonKey::JsonKey(const QByteArray& utf8) : owned_(utf8), data_(owned_.constData()), size_(owned_.size()) {}

JsonKey::JsonKey(const QString& text) : owned_(text.toUtf8()), data_(owned_.constData()), size_(owned_.size()) {}

JsonKey::JsonKey(QLatin1StringView text) : JsonKey(QString(text)) {}

JsonValue::JsonValue(std::shared_ptr<detail::JsonStore> store, void* node)
    : store_(std::move(store)), node_(node) {}

JsonValue JsonValue::null() {
  auto store = newStore(256);
  return JsonValue(store, store->root());
}

JsonValue JsonValue::string(const QString& text) {
  auto store = newStore();
  Value value = stringValue(text, store->allocator);
  store->root()->Swap(value);
  return JsonValue(store, store->root());
}

bool JsonValue::isNull() const { return node_ && nodeOf(*this)->IsNull(); }
bool JsonValue::isBoolean() const { return node_ && nodeOf(*this)->IsBool(); }
bool JsonValue::isNumber() const { return node_ && nodeOf(*this)->IsNumber(); }
bool JsonValue::isString() const { return node_ && nodeOf(*this)->IsString(); }
bool JsonValue::isObject() const { return node_ && nodeOf(*this)->IsObject(); }
bool JsonValue::isArray() const { return node_ && nodeOf(*this)->IsArray(); }

JsonObject JsonValue::toObject() const {
  return isObject() ? JsonObject(store_, node_) : JsonObject();
}

JsonArray JsonValue::toArray() const { return isArray() ? JsonArray(store_, node_) : JsonArray(); }

QString JsonValue::valueText() const { return node_ ? valueTextOf(*nodeOf(*this), store_.get()) : QString(); }

QByteArray JsonValue::toJson() const { return node_ ? compactJson(*nodeOf(*this), store_.get()) : QByteArray(); }

QString JsonValue::toJsonText() const { return QString::fromUtf8(toJson()); }

JsonObject JsonObject::create() {
  auto store = newStore();
  store->root()->SetObject();
  return JsonObject(store, store->root());
}

int JsonObject::count() const { return isObject() ? int(nodeOf(*this)->MemberCount()) : 0; }

QString JsonObject::nameAt(int index) const {
  if (index < 0 || index >= count()) return QString();
  return stringOf((nodeOf(*this)->MemberBegin() + index)->name);
}

JsonValue JsonObject::valueAt(int index) const {
  if (index < 0 || index >= count()) return JsonValue();
  return Access::make<JsonValue>(store_, &(nodeOf(*this)->MemberBegin() + index)->value);
}

JsonArray JsonArray::create() {
  auto store = newStore();
  store->root()->SetArray();
  return JsonArray(store, store->root());
}

int JsonArray::count() const { return isArray() ? int(nodeOf(*this)->Size()) : 0; }

JsonValue JsonArray::at(int index) const {
  if (index < 0 || index >= count()) return JsonValue();
  return Access::make<JsonValue>(store_, &(*nodeOf(*this))[rapidjson::SizeType(index)]);
}

JsonObject JsonArray::objectAt(int index) const { return at(index).toObject(); }

QString JsonArray::textAt(int index) const { return at(index).valueText(); }

void JsonArray::append(JsonValue&& value) const {
  if (!isArray() || !value) return;
  adopt(*store_, value, [&](Value&& adopted) { return pushElement(*store_, nodeOf(*this), std::move(adopted)); });
}

void JsonArray::appendString(const QString& text) const {
  if (!isArray()) return;
  pushElement(*store_, nodeOf(*this), stringValue(text, store_->allocator));
}

void JsonArray::appendInteger(qint64 value) const {
  if (!isArray()) return;
  Value number;
  number.SetInt64(value);
  pushElement(*store_, nodeOf(*this), std::move(number));
}

// ---------------------------------------------------------------------------
// Parsing

JsonValue jParse(const QByteArray& utf8, QString* error) {
  const size_t chunk = std::clamp<size_t>(size_t(utf8.size()) * 2, builtChunkSize, largestChunkSize);
  auto store = newStore(chunk);
  // A QByteArray always ends with a zero byte, so the fast zero-terminated
  // reader applies; a zero byte inside the text ends it and makes it invalid.
  rapidjson::StringStream stream(utf8.constData());
  rapidjson::Reader reader;
  ParseHandler handler(store->doc);
  auto generate = [&](Document& doc) {
    (void)doc;
    return !reader.Parse<parseFlags>(stream, handler).IsError();
  };
  store->doc.Populate(generate);
  const bool zeroInside = utf8.size() > 0 && size_t(utf8.size()) != std::strlen(utf8.constData());
  if (reader.HasParseError() || zeroInside) {
    if (error) {
      if (handler.tooBig)
        *error = QStringLiteral("a number beyond the range of a double (offset %1)").arg(reader.GetErrorOffset());
      else if (handler.tooDeep)
        *error = QStringLiteral("nested deeper than %1 levels (offset %2)").arg(maxJsonDepth).arg(reader.GetErrorOffset());
      else if (reader.HasParseError())
        *error = QStringLiteral("%1 (offset %2)")
                     .arg(QString::fromUtf8(rapidjson::GetParseError_En(reader.GetParseErrorCode())))
                     .arg(reader.GetErrorOffset());
      else
        *error = QStringLiteral("zero byte inside the JSON text");
    }
    return JsonValue();
  }
  if (!handler.written.empty()) handler.keepNumberTexts(*store);
  if (error) error->clear();
  return Access::make<JsonValue>(store, store->root());
}

JsonValue jParse(const QString& text, QString* error) { return jParse(text.toUtf8(), error); }

JsonObject jParseObject(const QByteArray& utf8, QString* error) {
  const JsonValue value = jParse(utf8, error);
  if (value && !value.isObject() && error) *error = QStringLiteral("not a JSON object");
  return value.toObject();
}

// ---------------------------------------------------------------------------
// Getters

JsonValue jValueToValue(const JsonObject& object, JsonKey key) {
  const Value* member = findMember(object, requireObject(object, "jValueToValue"), key);
  if (!member) return JsonValue::null();
  return Access::make<JsonValue>(Access::store(object), const_cast<Value*>(member));
}

QString jValueToJsonText(const JsonObject& object, JsonKey key) {
  const Value* member = findMember(object, requireObject(object, "jValueToJsonText"), key);
  if (!member) return QString();
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.String(key.data(), static_cast<rapidjson::SizeType>(key.size()));
  buffer.Put(':');
  writer.Reset(buffer);
  writeJson(writer, *member, Access::store(object).get());
  return QString::fromUtf8(buffer.GetString(), static_cast<qsizetype>(buffer.GetSize())).trimmed();
}

QString jValueToString(const JsonObject& object, JsonKey key) {
  const Value* member = findMember(object, requireObject(object, "jValueToString"), key);
  if (!member || member->IsNull()) return QString();
  // Numbers and booleans hold no blanks and never read as "null".
  QString text = member->IsString() ? trimmedUtf8(member->GetString(), member->GetStringLength())
                                    : valueTextOf(*member, Access::store(object).get());
  if (isNullText(text)) return QString();
  return text;
}

JsonObject jValueToObject(const JsonObject& object, JsonKey key) {
  const Value* member = findMember(object, objectNode(object), key);
  if (!member || member->IsNull()) return JsonObject();
  if (!member->IsObject()) {
    proc_WriteLog(QStringLiteral("ApiUtils"), QStringLiteral("jValueToObject"),
                  QStringLiteral("member \"%1\" is not a JSON object").arg(key.toString()));
    return JsonObject();
  }
  return Access::make<JsonObject>(Access::store(object), const_cast<Value*>(member));
}

qint32 jValueToInteger(const JsonObject& object, JsonKey key) {
  const Value* member = findMember(object, objectNode(object), key);
  if (!member) return 0;
  if (member->IsInt64()) return low32(member->GetInt64());
  if (member->IsUint64()) return 0;  // beyond the 64-bit range
  if (member->IsDouble()) return doubleToInteger(member->GetDouble());
  if (!member->IsString()) return 0;  // null, true, false, objects and arrays hold no digits
  try {
    return low32(func_TextToInt64(stringOf(*member)));
  } catch (...) {
    return 0;
  }
}

double jValueToFloat(const JsonObject& object, JsonKey key) {
  const Value* member = findMember(object, objectNode(object), key);
  if (!member) return 0;
  if (member->IsInt64()) return static_cast<double>(member->GetInt64());
  if (member->IsUint64()) return static_cast<double>(member->GetUint64());
  try {
    if (member->IsDouble()) return doubleToFloat(member->GetDouble());
    if (!member->IsString()) return 0;
    return static_cast<double>(func_TextToFloat(stringOf(*member), 10));
  } catch (...) {
    return 0;
  }
}

QString jValueToArrayText(const JsonObject& object, JsonKey key) {
  const Value* member = findMember(object, objectNode(object), key);
  if (!member || !member->IsArray()) return QString();
  return QString::fromUtf8(compactJson(*member, Access::store(object).get()));
}

JsonArray jValueToArray(const JsonObject& object, JsonKey key) {
  const Value* member = findMember(object, objectNode(object), key);
  if (!member || member->IsNull()) return JsonArray::create();
  if (!member->IsArray()) return JsonArray();
  return Access::make<JsonArray>(Access::store(object), const_cast<Value*>(member));
}

QString jValueToYn(const JsonObject& object, JsonKey key) {
  return jValueToBoolean(object, key) ? QStringLiteral("Y") : QStringLiteral("N");
}

bool jValueToBoolean(const JsonObject& object, JsonKey key) {
  const Value* member = findMember(object, objectNode(object), key);
  return member && member->IsBool() && member->GetBool();
}

TOptionValues jValueToKeyValues(const JsonObject& object, JsonKey key) {
  TOptionValues pairs;
  const JsonObject options = jValueToObject(object, key);
  const int count = options.count();
  pairs.reserve(count);
  for (int i = 0; i < count; ++i) pairs.append(TKeyValue{options.nameAt(i), options.valueAt(i).valueText()});
  return pairs;
}

// ---------------------------------------------------------------------------
// Adders

void jAddString(const JsonObject& object, JsonKey key, const QString& value) {
  if (!objectNode(object) || key.isEmpty()) return;
  try {
    appendMember(object, key, stringValue(value, Access::store(object)->allocator));
  } catch (...) {
  }
}

void jAddBoolean(const JsonObject& object, JsonKey key, bool value) {
  if (!objectNode(object) || key.isEmpty()) return;
  try {
    appendMember(object, key, Value(value));
  } catch (...) {
  }
}

void jAddInteger(const JsonObject& object, JsonKey key, qint64 value) {
  if (!objectNode(object) || key.isEmpty()) return;
  try {
    Value number;
    number.SetInt64(value);
    appendMember(object, key, std::move(number));
  } catch (...) {
  }
}

void jAddFloat(const JsonObject& object, JsonKey key, double value) {
  if (!objectNode(object) || key.isEmpty() || !std::isfinite(value)) return;
  try {
    appendMember(object, key, numberValue(value));
  } catch (...) {
  }
}

void jAddArray(const JsonObject& object, JsonKey key, JsonArray&& value) {
  requireObject(object, "jAddArray");
  if (!value.isArray()) throw TJsonError("jAddArray: no JSON array given");
  adoptMember(object, key, value);
}

void jAddStringArray(const JsonObject& object, JsonKey key, const TArgOfString& values) {
  requireObject(object, "jAddStringArray");
  Allocator& allocator = Access::store(object)->allocator;
  Value array(rapidjson::kArrayType);
  array.Reserve(static_cast<rapidjson::SizeType>(values.size()), allocator);
  for (const QString& text : values) array.PushBack(stringValue(text, allocator), allocator);
  appendMember(object, key, std::move(array));
}

void jAddIntegerArray(const JsonObject& object, JsonKey key, const TArgOfInteger& values) {
  requireObject(object, "jAddIntegerArray");
  Allocator& allocator = Access::store(object)->allocator;
  Value array(rapidjson::kArrayType);
  array.Reserve(static_cast<rapidjson::SizeType>(values.size()), allocator);
  for (qint32 number : values) array.PushBack(Value(number), allocator);
  appendMember(object, key, std::move(array));
}

void jAddKeyValues(const JsonObject& object, JsonKey key, const TOptionValues& values) {
  if (!objectNode(object)) return;
  try {
    Allocator& allocator = Access::store(object)->allocator;
    Value pairs(rapidjson::kObjectType);
    for (const TKeyValue& pair : values)
      pairs.AddMember(stringValue(pair.key, allocator), stringValue(pair.value, allocator), allocator);
    appendMember(object, key, std::move(pairs));
  } catch (...) {
  }
}

void jAddObject(const JsonObject& object, JsonKey key, JsonObject&& value) {
  if (!objectNode(object) || !value.isObject()) return;
  if (nodeOf(object) == nodeOf(value)) return;  // an object never holds itself
  try {
    adoptMember(object, key, value);
  } catch (...) {
  }
}

void jAddValue(const JsonObject& object, JsonKey key, JsonValue&& value) {
  if (!objectNode(object) || !value) return;
  if (nodeOf(object) == nodeOf(value)) return;
  try {
    adoptMember(object, key, value);
  } catch (...) {
  }
}

}  // namespace ApiUtils

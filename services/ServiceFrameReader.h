#pragma once
// The reader kit: a record is read from a JSON object key by key, in record
// order, with the getters of ApiUtils and their fixed rules (a missing or null
// key gives an empty text, 0, false or "N"):
//
//   void proc_GetShopAbbr(const JsonObject& object, TShopAbbrDto& target) {
//     ServiceFrame::proc_Read(object, {"ShopService", "proc_GetShopAbbr"}, [&](TReader& r) {
//       r.integer("no", target.no).text("id", target.id).text("name", target.name);
//     });
//   }
//
// proc_Read does nothing for an absent object and guards the reading: an
// exception is reported by the routine's policy and the record keeps what was
// read until then. A reader whose errors go to its caller uses TReader alone.

#include <QList>
#include <QString>
#include <span>
#include <utility>
#include <variant>

#include "core/CustomDataTypeDto.h"
#include "dto/RecordMembers.h"
#include "net/ApiUtils.h"
#include "services/ServiceFrameRoutine.h"

namespace ServiceFrame {

class TReader {
 public:
  using Key = ApiUtils::JsonKey;

  explicit TReader(ApiUtils::JsonObject object) : object_(std::move(object)) {}

  bool present() const { return static_cast<bool>(object_); }
  const ApiUtils::JsonObject& json() const { return object_; }

  TReader& text(Key key, QString& target);
  // A personal field: the text through the field cipher in mode "D".
  TReader& personal(Key key, QString& target);
  TReader& integer(Key key, qint32& target);
  // Read as an Integer and widened.
  TReader& integer(Key key, qint64& target);
  TReader& amount(Key key, double& target);
  TReader& boolean(Key key, bool& target);
  // A flag kept as text: "Y" for JSON true, "N" for anything else.
  TReader& yn(Key key, QString& target);
  // An array of texts (each element's value text) or of numbers. An absent or
  // null array gives an empty list; a member that is not an array is an error.
  TReader& strings(Key key, TArgOfString& target);
  TReader& integers(Key key, TArgOfInteger& target);
  // The pairs of a member object, in member order; left as they were when the
  // member is not an object.
  TReader& options(Key key, TOptionValues& target);
  // The compact JSON text of an array member ("" when it is none).
  TReader& arrayText(Key key, QString& target);

  // The declared members of a record (dto/RecordMembers.h) in their order,
  // each by its kind; a member never read from a packet is left as it was.
  template <class Record, class F>
  TReader& members(Record& target, std::span<const TMemberDecl<Record, F>> declared) {
    for (const TMemberDecl<Record, F>& m : declared)
      if (m.use != TMemberUse::NotRead && m.use != TMemberUse::Stamp)
        std::visit([&](auto field) { member(m.path, m.kind, func_MemberRef(target, field)); }, m.field);
    return *this;
  }

  // A nested record, read by `reader(object, target)` when the member is an
  // object; left as it was otherwise (absent, null).
  template <class T, class Reader>
  TReader& object(Key key, T& target, Reader&& reader) {
    const ApiUtils::JsonObject nested = memberObject(key);
    if (nested) std::forward<Reader>(reader)(nested, target);
    return *this;
  }

  // A nested list: set to the array's length, element i read by
  // `reader(element i as an object, item i)` in order.
  template <class T, class Reader>
  TReader& list(Key key, QList<T>& target, Reader&& reader);

 private:
  ApiUtils::JsonObject memberObject(const Key& key) const;
  void member(const char* key, TMemberKind, qint32& target) { integer(key, target); }
  void member(const char* key, TMemberKind, qint64& target) { integer(key, target); }
  void member(const char* key, TMemberKind, TArgOfInteger& target) { integers(key, target); }
  void member(const char* key, TMemberKind kind, QString& target) {
    kind == TMemberKind::Phone ? personal(key, target) : text(key, target);
  }
  void member(const char* key, TMemberKind, bool& target) { boolean(key, target); }
  void member(const char* key, TMemberKind, double& target) { amount(key, target); }
  void member(const char* key, TMemberKind, TArgOfString& target) { strings(key, target); }

  ApiUtils::JsonObject object_;
};

// The array member `key`: a new empty array when it is absent or null.
// Raises ApiUtils::TJsonError for a member that is not an array.
ApiUtils::JsonArray func_ArrayMember(const ApiUtils::JsonObject& object, const ApiUtils::JsonKey& key);

// Raises ApiUtils::TJsonError when an element of the array member `key` is
// not an object.
void proc_CheckObjectElements(const ApiUtils::JsonArray& array, const ApiUtils::JsonKey& key);

// The array member `key` of `object` into `target`: an absent or null array
// reads as empty; each element is read by `reader(element, item)` into a
// fresh item, in the server's order. A member that is not an array, or an
// element that is not an object, raises ApiUtils::TJsonError and leaves the
// list as it was (never a row of empty fields).
template <class T, class Reader>
void proc_ReadArray(const ApiUtils::JsonObject& object, const ApiUtils::JsonKey& key, QList<T>& target,
                    Reader&& reader) {
  const ApiUtils::JsonArray array = func_ArrayMember(object, key);
  proc_CheckObjectElements(array, key);
  const int count = array.count();
  target.clear();
  target.resize(count);
  for (int i = 0; i < count; ++i) reader(array.objectAt(i), target[i]);
}

// A list answer: `total`, `pages`, then `list` read as proc_ReadArray does.
// ListBody is any record with the fields total, pages and list.
template <class ListBody, class Reader>
void proc_ReadList(const ApiUtils::JsonObject& body, ListBody& target, Reader&& reader) {
  target.total = ApiUtils::jValueToInteger(body, "total");
  target.pages = ApiUtils::jValueToInteger(body, "pages");
  proc_ReadArray(body, "list", target.list, std::forward<Reader>(reader));
}

template <class T, class Reader>
TReader& TReader::list(Key key, QList<T>& target, Reader&& reader) {
  proc_ReadArray(object_, key, target, std::forward<Reader>(reader));
  return *this;
}

// Runs `read(TReader&)` over the object: nothing for an absent object;
// exceptions reported by the routine's policy. True when the reading ran to
// its end (also for an absent object).
template <class Read>
bool proc_Read(const ApiUtils::JsonObject& object, const TRoutine& routine, Read&& read) noexcept {
  if (!object) return true;
  return func_Guard(routine, [&] {
    TReader reader(object);
    read(reader);
  });
}

}  // namespace ServiceFrame

#pragma once
// A save's answer is the record that was sent: the checks of the service
// frame that every save routine and every list of records uses.
//
//   proc_Post(...COMPANY_EDIT_REQUEST..., response.header, reader);
//   func_CheckSavedRecord({unit, "proc_SaveRestCompanyEdit"}, response.header, f.no, response.body.no);
//
// A "0000" answer whose record number is not the one sent (a create sends 0:
// its answer must carry the new record's number) is refused locally with
// "9999" and the unnamed-error text, and reported by the routine's policy, so
// the caller takes its failure path: the form keeps its typing, nothing is
// cached and nothing more is sent. A list whose elements lack their record's
// number cannot be read: the answer fails as an unreadable body does.

#include <utility>

#include "services/ServiceFrame.h"

namespace ServiceFrame {

// True when the answer stands as a success.
bool func_CheckSavedRecord(const TRoutine& routine, THeader& header, qint64 sent, qint64 answered) noexcept;

// A save of a whole list (a record's steps or settings): the answer is the
// list kept for the record sent. It fails, as func_CheckSavedRecord does, when
// the answer names another record (`answeredOwner`, 0 when it names none), or
// leaves out a numbered element that was sent, or holds fewer elements than
// were sent. The answered elements' numbers were checked while reading
// (proc_ReadKeyedArray), so a list without them never gets here.
bool func_CheckSavedList(const TRoutine& routine, THeader& header, qint64 sentOwner, qint64 answeredOwner,
                         const QList<qint64>& sent, const QList<qint64>& answered) noexcept;

// Raises ApiUtils::TJsonError when an element of the array member `key` does
// not hold its record's number `recordKey` (1 or more).
void proc_CheckKeyedElements(const ApiUtils::JsonArray& array, const ApiUtils::JsonKey& key,
                             const ApiUtils::JsonKey& recordKey);

// The array member `key` of records, each of which must hold its number
// `recordKey`; raises ApiUtils::TJsonError otherwise (an absent member too).
ApiUtils::JsonArray func_KeyedArrayMember(const ApiUtils::JsonObject& object, const ApiUtils::JsonKey& key,
                                          const ApiUtils::JsonKey& recordKey);

// proc_ReadArray of a list of records, each of which must hold its number
// `recordKey`.
template <class T, class Reader>
void proc_ReadKeyedArray(const ApiUtils::JsonObject& object, const ApiUtils::JsonKey& key,
                         const ApiUtils::JsonKey& recordKey, QList<T>& target, Reader&& reader) {
  func_KeyedArrayMember(object, key, recordKey);
  proc_ReadArray(object, key, target, std::forward<Reader>(reader));
}

// proc_ReadList of a list of records keyed by `recordKey`.
template <class ListBody, class Reader>
void proc_ReadKeyedList(const ApiUtils::JsonObject& body, const ApiUtils::JsonKey& recordKey, ListBody& target,
                        Reader&& reader) {
  func_KeyedArrayMember(body, "list", recordKey);
  proc_ReadList(body, target, std::forward<Reader>(reader));
}

// The numbers of a list's records, in list order.
template <class List>
QList<qint64> func_RecordNumbers(const List& list) {
  QList<qint64> numbers;
  numbers.reserve(list.size());
  for (const auto& record : list) numbers << qint64(record.no);
  return numbers;
}

// proc_PostList of records keyed by `recordKey`.
template <class BodyArg, class ListBody, class ItemReader>
bool proc_PostKeyedList(const TRoutine& routine, const QString& serviceCode, const ApiUtils::JsonKey& recordKey,
                        BodyArg&& body, THeader& header, ListBody& listBody, ItemReader&& itemReader) noexcept {
  return proc_Post(routine, serviceCode, std::forward<BodyArg>(body), header, [&](const ApiUtils::JsonObject& object) {
    proc_ReadKeyedList(object, recordKey, listBody, itemReader);
  });
}

}  // namespace ServiceFrame

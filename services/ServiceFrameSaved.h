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

// Raises ApiUtils::TJsonError when an element of the array member `key` does
// not hold its record's number `recordKey` (1 or more).
void proc_CheckKeyedElements(const ApiUtils::JsonArray& array, const ApiUtils::JsonKey& key,
                             const ApiUtils::JsonKey& recordKey);

// proc_ReadArray of a list of records, each of which must hold its number
// `recordKey`.
template <class T, class Reader>
void proc_ReadKeyedArray(const ApiUtils::JsonObject& object, const ApiUtils::JsonKey& key,
                         const ApiUtils::JsonKey& recordKey, QList<T>& target, Reader&& reader) {
  const ApiUtils::JsonArray array = func_ArrayMember(object, key);
  proc_CheckObjectElements(array, key);
  proc_CheckKeyedElements(array, key, recordKey);
  proc_ReadArray(object, key, target, std::forward<Reader>(reader));
}

// proc_ReadList of a list of records keyed by `recordKey`.
template <class ListBody, class Reader>
void proc_ReadKeyedList(const ApiUtils::JsonObject& body, const ApiUtils::JsonKey& recordKey, ListBody& target,
                        Reader&& reader) {
  const ApiUtils::JsonArray array = func_ArrayMember(body, "list");
  proc_CheckObjectElements(array, "list");
  proc_CheckKeyedElements(array, "list", recordKey);
  proc_ReadList(body, target, std::forward<Reader>(reader));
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

/*
 * Holds the three program-wide records and the two locks behind them. A writer takes writeLock
 * first and snapshotLock only for the pointer swap; keep that order everywhere, or two threads can
 * deadlock. Readers need snapshotLock alone.
 */
#include "net/Session.h"

namespace Session {

std::mutex& snapshotLock() {
  static std::mutex lock;
  return lock;
}

std::recursive_mutex& writeLock() {
  static std::recursive_mutex lock;
  return lock;
}

struct RecordAccess {
  template <class T>
  static std::shared_ptr<const T>& value(TSessionRecord<T>& record) {
    return record.value_;
  }
};

}  // namespace Session

TSessionRecord<TLocalSettingDto> localSetting;
TSessionRecord<TStaffDetailDto> loginStaff;
TSessionRecord<TCompanyDetailDto> loginCompany;

namespace Session {

TSessionSnapshot snapshot() {
  std::lock_guard<std::mutex> lock(snapshotLock());
  return {RecordAccess::value(localSetting), RecordAccess::value(loginStaff),
          RecordAccess::value(loginCompany)};
}

void replaceTokenAndStaff(const QString& token, TStaffDetailDto staff) {
  std::shared_ptr<const TStaffDetailDto> nextStaff = std::make_shared<const TStaffDetailDto>(std::move(staff));
  // The settings are copied with the write lock already held, so another thread's earlier edit is
  // carried over. Both pointers swap under one snapshotLock, and the displaced records outlive
  // that inner block.
  std::lock_guard<std::recursive_mutex> writer(writeLock());
  auto nextSetting = std::make_shared<TLocalSettingDto>(*localSetting.snapshot());
  nextSetting->token = token;
  std::shared_ptr<const TLocalSettingDto> setting = std::move(nextSetting);
  {
    std::lock_guard<std::mutex> lock(snapshotLock());
    RecordAccess::value(localSetting).swap(setting);
    RecordAccess::value(loginStaff).swap(nextStaff);
  }
  // The old records go when the last reader lets them go.
}

void clear() {
  std::lock_guard<std::recursive_mutex> writer(writeLock());
  localSetting.clear();
  loginStaff.clear();
  loginCompany.clear();
}

}  // namespace Session

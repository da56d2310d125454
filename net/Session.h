#pragma once
// The state of one console run: the session settings `localSetting`, the
// logged-in staff member `loginStaff` and the logged-in company
// `loginCompany`.
//
// Every window and service reads them, on the main thread and on workers,
// while the session refresh replaces the token and the staff member on its
// worker thread. So each record is held as an immutable snapshot: a reader
// takes the current one and keeps reading it unchanged, a writer puts a new
// one in place. A snapshot is never half-written.
//
//   QString token = localSetting->token;            // one field
//   auto staff = loginStaff.snapshot();             // several fields of one record
//   localSetting.edit([](TLocalSettingDto& s) { s.orderSortIdx = 3; });
//
// Don't keep a reference into `localSetting->...` past the statement: take a
// snapshot instead.
//
// The flags loginYn, closeYn and dbError live in AppFlags (atomics read by
// the link threads and the cache helpers); the program folder is
// AppFlags::appPath().

#include <QDateTime>
#include <QString>
#include <memory>
#include <mutex>
#include <utility>

#include "dto/CompanyDto.h"
#include "dto/StaffDto.h"

struct TLocalSettingDto {
  QString version;             // the program file's version, four numbers
  double osVersion = 0;        // major.minor of the operating system
  QString deliveryHttpUrl;     // scheme and host of the REST server
  QString deliveryTcpUrl;      // host of the push link
  QString posHttpUrl;          // base address of the web server
  qint32 deliveryHttpPort = 0;
  qint32 deliveryTcpPort = 0;
  qint32 posHttpPort = 0;
  bool tcpError = false;       // the push link was lost; the next connect reloads the board
  qint32 deliverProcessCount = 0;
  bool shopMessagePopupYn = false;
  bool deliverMessagePopupYn = false;
  bool companyMessagePopupYn = false;
  bool manageMessagePopupYn = false;
  bool selfVerificationYn = false;
  bool passwordYn = false;
  bool otpVerificationYn = false;
  QString token;               // the session token of every request header
  QDateTime jwtExpiredDt;      // local estimate of the token's expiry
  bool callSoundYn = false;
  bool messageSoundYn = false;
  qint32 orderSortIdx = 0;
  bool orderViewCompanyYn = false;
  bool orderViewShareCompanyYn = false;
  bool orderViewUnAssignYn = false;
  bool orderViewAssignYn = false;
  bool orderViewPickupYn = false;
  bool orderAutoSortYn = false;
  bool orderDescSortYn = false;
  bool staffOrderViewYn = false;
  bool companyDispatchDeliverConfirmYn = false;
  bool viewMainConnectedStaffYn = false;
  bool viewMainShareStaffYn = false;
  bool viewMainStaffListFixedYn = false;
  bool viewMainOrderAssignShareStaffYn = false;
  bool viewMapConnectedStaffYn = false;
  bool viewMapShareStaffYn = false;
  bool viewMapStaffListFixedYn = false;
  bool viewMapOrderAssignShareStaffYn = false;
  bool viewMapRiderAssignedYn = false;
  QString appCompanyName;      // company name of the remembered login
  QString branchImageNo;       // 8-digit company number whose images are used
  bool branchImageYn = false;
  bool agencyImageYn = false;
};

namespace Session {

// The one lock of the three records: held only while a snapshot is taken or
// put in place, never while a record is built or read.
std::mutex& snapshotLock();
// Serialises writers, so two edits never lose each other's changes.
std::recursive_mutex& writeLock();

struct RecordAccess;

}  // namespace Session

template <class T>
class TSessionRecord {
 public:
  using Snapshot = std::shared_ptr<const T>;

  TSessionRecord() : value_(std::make_shared<const T>()) {}
  TSessionRecord(const TSessionRecord&) = delete;
  TSessionRecord& operator=(const TSessionRecord&) = delete;

  // The current record; it stays as it is while others replace the record.
  Snapshot snapshot() const {
    std::lock_guard<std::mutex> lock(Session::snapshotLock());
    return value_;
  }
  Snapshot operator->() const { return snapshot(); }

  // Puts a new record in place.
  void replace(T value) {
    auto next = std::make_shared<const T>(std::move(value));
    std::lock_guard<std::recursive_mutex> writer(Session::writeLock());
    put(std::move(next));
  }
  // Changes some fields: `change` runs on a copy of the current record, which
  // then takes its place.
  template <class Change>
  void edit(Change&& change) {
    std::lock_guard<std::recursive_mutex> writer(Session::writeLock());
    auto next = std::make_shared<T>(*snapshot());
    change(*next);
    put(std::move(next));
  }
  // Back to the empty record.
  void clear() { replace(T{}); }

 private:
  friend struct Session::RecordAccess;

  void put(Snapshot next) {
    std::lock_guard<std::mutex> lock(Session::snapshotLock());
    value_.swap(next);
    // The old record (in `next`) is released after the lock.
  }

  Snapshot value_;
};

extern TSessionRecord<TLocalSettingDto> localSetting;
extern TSessionRecord<TStaffDetailDto> loginStaff;
extern TSessionRecord<TCompanyDetailDto> loginCompany;

namespace Session {

// The three records as they stood at one moment.
struct TSessionSnapshot {
  std::shared_ptr<const TLocalSettingDto> setting;
  std::shared_ptr<const TStaffDetailDto> staff;
  std::shared_ptr<const TCompanyDetailDto> company;
};
TSessionSnapshot snapshot();

// The session refresh and the login: the token and the staff member change
// together, so no snapshot holds the new token with the old staff member.
void replaceTokenAndStaff(const QString& token, TStaffDetailDto staff);

// All three records back to empty (the main window's creation).
void clear();

}  // namespace Session

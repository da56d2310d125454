/*
 * Keeps typed settings in rows of t_local_setting, each addressed by three text keys and holding
 * its values as text. Getters go through func_GetRow, apart from the map setting with its own
 * select, and turn a missing row or a failed read into a default or nullopt. Savers either hand
 * their values to DataUtils::proc_SetLocalDb, which reports nothing back here, or pass a statement
 * of their own to run and return its success. No value is cached here, so each getter queries the
 * table again. A getter and its saver must agree on the three keys, their order and the value
 * column.
 */
#include "localdb/LocalSetting.h"

#include <exception>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "localdb/DataUtils.h"

namespace {

using namespace LocalSettingKey;

const QString kUnit = QStringLiteral("LocalSetting");
const QString kReplace = QStringLiteral("replace");
// func_GetRow selects value_01 to value_15, so a row it returns has 15 entries and index n holds
// column n + 1. func_GetRememberedLogin reads up to index 14 and relies on this.
constexpr int kRowValues = 15;

QString text(const char* key) { return QString::fromUtf8(key); }

// A decimal number of the text, or `fallback` when it is none.
int numberOr(const QString& value, int fallback) {
  // toInt returns 0 for text it can't parse, so only `ok` tells a stored "0" from rubbish. " 12 "
  // gives 12; "", "12.5" and numbers beyond the int range give the fallback.
  bool ok = false;
  const int n = value.trimmed().toInt(&ok);
  return ok ? n : fallback;
}

// value_01 of an option row, or nullopt.
std::optional<QString> firstValue(const QString& key01, int key02, const QString& key03) {
  const auto row = LocalSetting::func_GetRow(key01, QString::number(key02), key03);
  if (!row) return std::nullopt;
  return row->value(0);
}

// The fallback stands in for a missing row or a failed read only. A row whose value is neither "Y"
// nor "True", an empty one included, reads as false even when the fallback is true.
bool flagOr(const QString& key01, int key02, const QString& key03, bool fallback) {
  const auto value = firstValue(key01, key02, key03);
  return value ? LocalSetting::func_FlagOf(*value) : fallback;
}

// A JSON string literal of the text.
QString jsonString(const QString& value) {
  QString out = QStringLiteral("\"");
  for (const QChar c : value) {
    // Input characters are looked at one by one and the escapes go to a separate string, so an
    // added backslash is never escaped again.
    switch (c.unicode()) {
      case '"': out += QStringLiteral("\\\""); break;
      case '\\': out += QStringLiteral("\\\\"); break;
      case '\n': out += QStringLiteral("\\n"); break;
      case '\r': out += QStringLiteral("\\r"); break;
      case '\t': out += QStringLiteral("\\t"); break;
      default:
        if (c.unicode() < 0x20) out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else out += c;
    }
  }
  return out + QLatin1Char('"');
}

// Turns an exception from the write into a log entry under the caller's `routine` name and a false
// result, so savers built on it need no try block. A false from func_DbUpdate itself is passed on
// without a log entry here.
bool run(const QString& routine, const TDbStatement& statement) {
  try {
    return DataUtils::func_DbUpdate(statement);
  } catch (const std::exception& e) {
    proc_WriteLog(kUnit, routine, QString::fromUtf8(e.what()));
  }
  return false;
}

// A flag's key_03 and the value it reads as while nothing is stored.
struct TMainFlagRow {
  const char* key;
  bool fallback;
};
// Getter and saver both take the key from here, so they can't drift apart. The switch has no
// default, which lets the compiler warn about an enumerator without a case; the last return covers
// a value that no case names.
TMainFlagRow mainFlagRow(LocalSetting::TMainFlag flag) {
  switch (flag) {
    case LocalSetting::TMainFlag::ShopMessagePopup: return {kShopMessagePopupYn, false};
    case LocalSetting::TMainFlag::DeliverMessagePopup: return {kDeliverMessagePopupYn, false};
    case LocalSetting::TMainFlag::CompanyMessagePopup: return {kCompanyMessagePopupYn, false};
    case LocalSetting::TMainFlag::ManageMessagePopup: return {kManageMessagePopupYn, false};
    case LocalSetting::TMainFlag::ViewMapRiderAssigned: return {kViewMapRiderAssignedYn, true};
    case LocalSetting::TMainFlag::CallSound: return {kCallSoundYn, false};
    case LocalSetting::TMainFlag::MessageSound: return {kMessageSoundYn, false};
  }
  return {kViewMapRiderAssignedYn, true};
}

// Same pairing as TMainFlagRow, for the options kept per staff number.
struct TOrderViewRow {
  const char* key;
  bool fallback;
};
TOrderViewRow orderViewRow(LocalSetting::TOrderViewOption option) {
  using O = LocalSetting::TOrderViewOption;
  switch (option) {
    case O::ViewCompany: return {kOrderViewCompanyYn, true};
    case O::ViewShareCompany: return {kOrderViewShareCompanyYn, false};
    case O::ViewUnAssign: return {kOrderViewUnAssignYn, true};
    case O::ViewAssign: return {kOrderViewAssignYn, true};
    case O::ViewPickup: return {kOrderViewPickupYn, true};
    case O::AutoSort: return {kOrderAutoSortYn, false};
    case O::DescSort: return {kOrderDescSortYn, false};
  }
  return {kOrderViewCompanyYn, true};
}

}  // namespace

namespace LocalSetting {

std::optional<QStringList> func_GetRow(const QString& key01, const QString& key02, const QString& key03) {
  try {
    QString columns;
    // Builds "value_01, value_02, ..., value_15"; the two-digit zero padding has to match the
    // column names. The names come from the loop counter alone, so they may go into the SQL text,
    // while the keys are bound as values.
    for (int i = 1; i <= kRowValues; ++i)
      columns += (i > 1 ? QStringLiteral(", ") : QString()) + QStringLiteral("value_%1").arg(i, 2, 10, QLatin1Char('0'));
    const auto table = DataUtils::func_DbSelect(TDbStatement(
        QStringLiteral("select %1 from t_local_setting where (key_01 = ?) and (key_02 = ?) and (key_03 = ?)")
            .arg(columns),
        {key01, key02, key03}));
    // A null table and an empty one end the same way, so callers can't tell a failed read from a
    // setting that was never saved.
    if (!table || table->isEmpty()) return std::nullopt;
    QStringList values;
    for (int i = 0; i < kRowValues; ++i) values << table->value(i).asString();
    return values;
  } catch (const std::exception& e) {
    proc_WriteLog(kUnit, QStringLiteral("func_GetRow"), QString::fromUtf8(e.what()));
  }
  return std::nullopt;
}

// The match is exact and case-sensitive: "y", "true" and "1" all count as false.
bool func_FlagOf(const QString& value) {
  return value == QLatin1String("Y") || value == QLatin1String("True");
}

QString func_MainFlagKey(TMainFlag flag) { return text(mainFlagRow(flag).key); }

bool func_GetMainFlag(TMainFlag flag) {
  const TMainFlagRow row = mainFlagRow(flag);
  return flagOr(text(kManager), kMainWindowCode, text(row.key), row.fallback);
}

void proc_SaveMainFlag(TMainFlag flag, bool value) {
  DataUtils::proc_SetLocalDb(kReplace, text(kManager), kMainWindowCode, func_MainFlagKey(flag), func_YnOf(value),
                             QStringLiteral("0"), QStringLiteral("N"));
}

// Gives 0 both when nothing is stored and when the stored text is not a whole number.
int func_GetDeliverProcessCount() {
  const auto value = firstValue(text(kManager), kMainWindowCode, text(kDeliverProcessCount));
  return value ? numberOr(*value, 0) : 0;
}

void proc_SaveDeliverProcessCount(int count) {
  DataUtils::proc_SetLocalDb(kReplace, text(kManager), kMainWindowCode, text(kDeliverProcessCount),
                             QString::number(count), QStringLiteral("0"), QStringLiteral("N"));
}

TStaffListPanel func_GetStaffListPanel(int windowCode) {
  TStaffListPanel panel;
  const auto row = func_GetRow(text(kPanel), QString::number(windowCode), text(kTpStaffList));
  if (!row) return panel;
  // Set only once a row was found, so a caller can tell stored sizes from the struct's defaults. A
  // width or height that isn't a number keeps its default, while the lock has none and reads false
  // for anything but "Y" or "True".
  panel.stored = true;
  panel.width = numberOr(row->value(0), panel.width);
  panel.height = numberOr(row->value(1), panel.height);
  panel.locked = func_FlagOf(row->value(2));
  return panel;
}

bool func_SaveStaffListPanel(int windowCode, int width, int height, bool locked) {
  // Accepts widths from 101 to 599; at 100 or 600 nothing is written and the earlier row stays.
  // The height is not checked. A true result means the width was accepted and says nothing about
  // how the write went.
  if (width <= 100 || width >= 600) return false;
  DataUtils::proc_SetLocalDb(kReplace, text(kPanel), windowCode, text(kTpStaffList), QString::number(width),
                             QString::number(height), func_YnOf(locked));
  return true;
}

bool func_GetStaffOrderViewYn(int staffNo) {
  // The staff number is key_01 here, not key_02 as in the order view options. The flag sits in
  // value_02, because the saver puts a label in value_01. Only "Y" counts as true, and without a
  // row the answer is true.
  const auto row = func_GetRow(QString::number(staffNo), text(kMain), text(kStaffOrderViewYn));
  return row ? row->value(1) == QLatin1String("Y") : true;
}

bool func_SaveStaffOrderViewYn(int staffNo, bool value) {
  // SQLite's replace removes the conflicting row and inserts a new one, so columns left out of the
  // list fall back to their table defaults instead of keeping old content.
  return run(QStringLiteral("func_SaveStaffOrderViewYn"),
             TDbStatement(QStringLiteral("insert or replace into t_local_setting (key_01, key_02, key_03, value_01, "
                                         "value_02, value_03, value_04, value_05, value_06, value_07) "
                                         "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                          {QString::number(staffNo), text(kMain), text(kStaffOrderViewYn),
                           QStringLiteral("기사배차현황"), func_YnOf(value), QString(), QString(), QString(),
                           QString(), QString()}));
}

std::optional<TRememberedLogin> func_GetRememberedLogin() {
  const auto row = func_GetRow(text(kManager), text(kLogin), text(kLaster));
  if (!row) return std::nullopt;
  TRememberedLogin login;
  // Indexes are one below the column number: value(2) is value_03 and value(14) is value_15.
  // Indexes 0, 1 and 8 are not read. The login id is handed over as stored, with no decryption
  // here.
  login.quarterNo = row->value(2);
  login.branchNo = row->value(3);
  login.companyNo = row->value(4);
  login.branchImageYn = row->value(5);
  login.companyImageYn = row->value(6);
  login.loginIdCipher = row->value(7);
  login.companyKindCode = row->value(9);
  login.name = row->value(10);
  login.bossName = row->value(11);
  login.registrationNo = row->value(12);
  login.address = row->value(13);
  login.telNo = row->value(14);
  return login;
}

bool func_SaveRememberedLogin(const TRememberedLogin& login) {
  // An update leaves value_01 and value_02 as they are, which a replace would not, but it only
  // changes a row that already exists. The 13 values for value_03 to value_15 are bound first and
  // the three keys last; moving one shifts what func_GetRememberedLogin reads.
  return run(QStringLiteral("func_SaveRememberedLogin"),
             TDbStatement(QStringLiteral("update t_local_setting set value_03 = ?, value_04 = ?, value_05 = ?, "
                                         "value_06 = ?, value_07 = ?, value_08 = ?, value_09 = ?, value_10 = ?, "
                                         "value_11 = ?, value_12 = ?, value_13 = ?, value_14 = ?, value_15 = ? "
                                         "where (key_01 = ?) and (key_02 = ?) and (key_03 = ?)"),
                          {login.quarterNo, login.branchNo, login.companyNo, login.branchImageYn,
                           QStringLiteral("N"), login.loginIdCipher, QString(), login.companyKindCode, login.name,
                           login.bossName, login.registrationNo, login.address, login.telNo, text(kManager),
                           text(kLogin), text(kLaster)}));
}

QString func_OrderViewOptionKey(TOrderViewOption option) { return text(orderViewRow(option).key); }

bool func_GetOrderViewOption(int staffNo, TOrderViewOption option) {
  const TOrderViewRow row = orderViewRow(option);
  const auto value = firstValue(text(kManager), staffNo, text(row.key));
  // Only "Y" is true here; "True", which func_FlagOf accepts, reads as false.
  return value ? *value == QLatin1String("Y") : row.fallback;
}

void proc_SaveOrderViewOption(int staffNo, TOrderViewOption option, bool value) {
  DataUtils::proc_SetLocalDb(kReplace, text(kManager), staffNo, func_OrderViewOptionKey(option), func_YnOf(value),
                             QString(), QStringLiteral("N"));
}

// The fallback serves both a missing row and stored text that isn't a number.
int func_GetOrderSortIdx(int purposeCode, int fallback) {
  const auto value = firstValue(text(kManager), purposeCode, text(kOrderSortIdx));
  return value ? numberOr(*value, fallback) : fallback;
}

void proc_SaveOrderSortIdx(int purposeCode, int columnIndex) {
  DataUtils::proc_SetLocalDb(kReplace, text(kManager), purposeCode, text(kOrderSortIdx), QString::number(columnIndex),
                             QString(), QStringLiteral("N"));
}

QString func_StaffListOptionKey(TStaffListOption option) {
  switch (option) {
    case TStaffListOption::ViewConnectedStaff: return text(kViewConnectedStaffYn);
    case TStaffListOption::ViewStaffListFixed: return text(kViewStaffListFixedYn);
    case TStaffListOption::ViewShareStaff: return text(kViewShareStaffYn);
    case TStaffListOption::ViewOrderAssignShareStaff: return text(kViewOrderAssignShareStaffYn);
  }
  return text(kViewConnectedStaffYn);
}

// The caller brings the default, unlike main flags and order view options, whose defaults sit
// beside their keys.
bool func_GetStaffListOption(int purposeCode, TStaffListOption option, bool fallback) {
  return flagOr(text(kManager), purposeCode, func_StaffListOptionKey(option), fallback);
}

void proc_SaveStaffListOption(int purposeCode, TStaffListOption option, bool value) {
  DataUtils::proc_SetLocalDb(kReplace, text(kManager), purposeCode, func_StaffListOptionKey(option),
                             func_YnOf(value), QString(), QStringLiteral("N"));
}

std::optional<TMapSetting> func_GetMapSetting(int staffNo) {
  try {
    // In descending text order a staff number (first digit 1 to 9) comes
    // before "0", so the user's own row wins.
    const auto table = DataUtils::func_DbSelect(TDbStatement(
        QStringLiteral("select key_03, value_01, value_02 from t_local_setting where (key_01 = ?) and (key_02 = ?) "
                       "and (key_03 in (?, ?)) order by key_03 desc"),
        {text(kManager), QString::number(kMapWindowCode), QString::number(staffNo), text(kMapDefaultUser)}));
    if (!table || table->isEmpty()) return std::nullopt;
    // Up to two rows can match, and the ordering puts the wanted one first. Handing back key_03
    // shows which it was: for staff 57, "57" means an own row and "0" the shared default.
    return TMapSetting{table->asString(QStringLiteral("value_01")), table->asString(QStringLiteral("value_02")),
                       table->asString(QStringLiteral("key_03"))};
  } catch (const std::exception& e) {
    proc_WriteLog(kUnit, QStringLiteral("func_GetMapSetting"), QString::fromUtf8(e.what()));
  }
  return std::nullopt;
}

QString func_MapTypeText(const QString& mapType, bool pointMove) {
  // Both texts go into one arg call, which fills the places in a single pass. Chained calls would
  // also replace a "%2" that happened to stand inside mapType. pointMove becomes a quoted string,
  // not a JSON true or false.
  return QStringLiteral("{\"mapType\":%1,\"pointMove\":%2}").arg(jsonString(mapType), jsonString(func_YnOf(pointMove)));
}

// Stores under the staff number, the row func_GetMapSetting prefers over the shared default.
bool func_SaveMapSetting(int staffNo, const QString& mapType, bool pointMove, const QString& markerText) {
  return run(QStringLiteral("func_SaveMapSetting"),
             TDbStatement(QStringLiteral("insert or replace into t_local_setting (key_01, key_02, key_03, value_01, "
                                         "value_02, value_03) values (?, ?, ?, ?, ?, ?)"),
                          {text(kManager), QString::number(kMapWindowCode), QString::number(staffNo),
                           func_MapTypeText(mapType, pointMove), markerText, QStringLiteral("N")}));
}

std::optional<QList<int>> func_GetCompanySelected(int staffNo) {
  const auto row = func_GetRow(text(kCompaySelected), text(kManager), QString::number(staffNo));
  if (!row) return std::nullopt;
  const QString value = row->value(0).trimmed();
  // An empty list means a row exists with nothing selected, whereas nullopt means no row could be
  // read. Callers can treat the two differently, so they must stay apart.
  if (value.isEmpty()) return QList<int>();
  return func_TextToArgOfInteger(value);
}

bool func_SaveCompanySelected(int staffNo, const QList<int>& companyNos) {
  return run(QStringLiteral("func_SaveCompanySelected"),
             TDbStatement(QStringLiteral("insert or replace into t_local_setting (key_01, key_02, key_03, value_01) "
                                         "values (?, ?, ?, ?)"),
                          {text(kCompaySelected), text(kManager), QString::number(staffNo),
                           func_ArgOfIntegerToText(companyNos)}));
}

}  // namespace LocalSetting

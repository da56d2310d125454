/*
 * Fills t_local_setting with default rows: grid column layouts and code tables such as staff
 * roles, device kinds and banks. Static tables here and the layouts of DefaultLayouts become
 * batches of bound statements, and func_DbUpdate stores a batch as a whole or not at all. Inside a
 * batch, deletes and purges must stand before the inserts they make room for. "insert or ignore"
 * keeps a row already stored under the same keys, while "insert or replace" brings the default
 * back. The start-up run writes the settings batch first, then groups of routines, testing the
 * shared damage flag before each group.
 */
#include "localdb/DefaultSettings.h"

#include <exception>
#include <functional>

#include "core/AppFlags.h"
#include "core/LogUtils.h"
#include "localdb/DataSchemaService.h"
#include "localdb/DataUtils.h"
#include "localdb/DefaultLayouts.h"
#include "localdb/LocalSetting.h"

namespace {

using namespace LocalSettingKey;

// Log entries carry the namespace of the public routines, not the name of the file.
const QString kUnit = QStringLiteral("DataSchemaService");

// The labels hold Korean text, so the bytes must be read as UTF-8; a Latin-1 conversion would
// garble them.
QString text(const char* value) { return QString::fromUtf8(value); }

// Purges the rows of one list name and purpose code (or of one code table)
// whose version is missing or older, as text, than `version`.
const QString kPurgeSql = QStringLiteral(
    "delete from \"t_local_setting\" where (key_01 = ?) and (key_02 = ?) and ((value_11 is null) or (value_11 < ?))");
// Ignores value_11, so it also removes rows of the current version. It serves tables that are
// rewritten in full and the reset of a layout.
const QString kDeleteKeysSql = QStringLiteral("delete from \"t_local_setting\" where (key_01 = ?) and (key_02 = ?)");

// Only one of two fixed words is put into the text; the values stay bound. The twelve columns must
// keep the order of the value list in appendLayoutRows. value_09 and value_10 are not named, so a
// replaced row does not keep what it had there.
QString layoutInsertSql(bool replace) {
  return QStringLiteral("insert or %1 into \"t_local_setting\" (key_01, key_02, key_03, value_01, value_02, value_03, "
                        "value_04, value_05, value_06, value_07, value_08, value_11) "
                        "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .arg(replace ? QStringLiteral("replace") : QStringLiteral("ignore"));
}

// A code-table row: (key_01, key_02, key_03, value_01, value_02, value_03 [, value_11]).
TDbStatement codeRow(const QString& key01, const QString& key02, const QString& code, const QString& position,
                     const QString& label, const QVariant& version = QVariant()) {
  // value_02 is the same "000" in each of these rows, so a reader that sorts by value_01, value_02
  // gets the order of `position` alone. A row written without a version counts as outdated for
  // kPurgeSql.
  return TDbStatement(QStringLiteral("insert or replace into \"t_local_setting\" (key_01, key_02, key_03, value_01, "
                                     "value_02, value_03, value_11) values (?, ?, ?, ?, ?, ?, ?)"),
                      {key01, key02, code, position, QStringLiteral("000"), label, version});
}

// Builds a batch with `build` and runs it in one transaction. An exception
// while building is logged under `routine`; what was built by then still runs.
bool runBatch(const QString& routine, const std::function<void(TDbStatements&)>& build) {
  TDbStatements batch;
  try {
    build(batch);
  } catch (const std::exception& e) {
    proc_WriteLog(kUnit, routine, QString::fromUtf8(e.what()));
  } catch (...) {
    proc_WriteLog(kUnit, routine, QStringLiteral("unknown error"));
  }
  // Nothing was built, so the call ends here without waiting for the cache lock.
  if (batch.isEmpty()) return false;
  // The named list selects the overload that takes a whole batch. It removes the entries that ran,
  // which is harmless here because the list is local; after a failure the rest is dropped, not
  // tried again.
  return DataUtils::func_DbUpdate(batch);
}

void appendLayoutRows(const TDefaultLayout& layout, TDbStatements& batch) {
  const QString listName = text(layout.listName);
  const QString code = QString::number(layout.purposeCode);
  // A layout without a version has nothing to compare with, and Ignore mode skips the purge even
  // when a version is set.
  if (layout.version && layout.mode != TLayoutWriteMode::Ignore)
    batch.append(TDbStatement(kPurgeSql, {listName, code, text(layout.version)}));
  // Both texts are prepared because one layout can mix them, column by column.
  const QString ignoreSql = layoutInsertSql(false);
  const QString replaceSql = layoutInsertSql(true);
  for (const TDefaultColumn& column : layout.cols()) {
    const bool replace = layout.mode == TLayoutWriteMode::PurgeReplace || column.replace;
    // The column's own version is what gets stored, but the purge above compares with the
    // layout's. In a purging mode, a column version that sorts below the layout's is therefore
    // deleted and written again on each run.
    const char* version = column.version ? column.version : layout.version;
    // Numbers and flags are stored as text: a width of 80 becomes "80", a set flag "True". The
    // alignment goes through QLatin1Char so that '1' is stored as the character and not as its
    // numeric code.
    batch.append(TDbStatement(
        replace ? replaceSql : ignoreSql,
        {listName, code, text(column.name), text(column.position), text(column.subPosition),
         QString::number(column.width), column.fixed ? QStringLiteral("True") : QStringLiteral("False"),
         column.readOnly ? QStringLiteral("True") : QStringLiteral("False"), text(column.header),
         text(DefaultLayouts::kHeaderAlignment), QString(QLatin1Char(column.alignment)),
         version ? QVariant(text(version)) : QVariant()}));
  }
}

// The removal of the 4001 rows shares the transaction with the new rows, so the old layout
// disappears only if the new one is stored. The routine name serves only as the log label here.
bool writeLayout(const TDefaultLayout& layout) {
  return runBatch(text(layout.routine), [&](TDbStatements& batch) {
    // The map shop list replaced the layout 4001, whose rows go whatever their version.
    if (layout.purposeCode == 4020)
      batch.append(TDbStatement(kDeleteKeysSql, {text(layout.listName), QStringLiteral("4001")}));
    appendLayoutRows(layout, batch);
  });
}

// The name must match the `routine` field of a layout. An unknown name writes nothing and logs
// nothing, and the result of the write is not passed on.
void writeLayoutOf(const char* routine) {
  if (const TDefaultLayout* layout = DefaultLayouts::func_FindLayoutByRoutine(text(routine))) writeLayout(*layout);
}

// Stored differently from TCode: the label goes to value_01 and the position to value_02.
struct TStaffRole {
  const char* code;
  const char* label;
  const char* position;
};
// "MV" shares the position of "MF".
const TStaffRole kStaffRoleRows[] = {
    {"M", "관리자", "001"},      {"D", "배달원", "002"},        {"MFR", "권한설정", "003"},
    {"MC", "업체설정", "004"},   {"MF", "직원관리권한", "005"}, {"MS", "매장관리권한", "006"},
    {"MD", "예치금관리권한", "007"}, {"MV", "벤 관리권한", "005"}, {"MR", "렌트담당자", "008"},
};

// codeRow puts the position in value_01 and the label in value_03. The position is compared as
// text, so it needs its leading zeros: "010" sorts after "009", but "10" would sort before "9".
struct TCode {
  const char* code;
  const char* position;
  const char* label;
};
// These rows are replaced by key and not deleted first, so a code taken out of this table stays in
// caches that already hold it.
const TCode kStatusCodeRows[] = {
    {"Y", "001", "승인완료"}, {"N", "002", "접속차단"}, {"P", "003", "승인대기"}, {"D", "004", "회원삭제"}};

struct TDeviceKind {
  const char* group;
  TCode code;
};
// The groups emptied before kDeviceKinds is written. A group used there must be listed here too,
// or its dropped codes would stay in the cache.
const char* const kDeviceGroups[] = {"S", "K", "C", "N"};
// Positions start again at "000" in each group. proc_GetDeviceKindCodes sorts across the groups,
// so S1, K1, C1 and N1 tie and their order among themselves is not fixed.
const TDeviceKind kDeviceKinds[] = {
    {"S", {"S1", "000", "M220(SWIPE 동글)"}},       {"S", {"S2", "001", "M230(MCPAY 프린터)"}},
    {"S", {"S3", "002", "M220(SWIPE 블루투스)"}},   {"S", {"S4", "003", "M240(페이펀 동글)"}},
    {"S", {"S5", "004", "M241(페이펀 블루투스)"}},  {"S", {"S6", "005", "M250(SCS 블루투스)"}},
    {"S", {"S7", "006", "B200(시원아이디 블루투스)"}}, {"S", {"S8", "007", "B201(시원아이디 블루투스)"}},
    {"S", {"S9", "008", "B260(제이티아이 블루투스)"}}, {"K", {"K1", "000", "KICC 블루투스"}},
    {"C", {"C1", "000", "나이스 블루투스"}},        {"N", {"N1", "000", "KSR-05"}},
};

// All positions are equal, so func_GetDbManagerCodes falls back to its second sort field, the
// label, which gives 004, 088, 020.
const TCode kVbankCodeRows[] = {{"020", "000", "우리은행"}, {"004", "000", "국민은행"}, {"088", "000", "신한은행"}};

// Must be raised, in text order, when a bank is taken out of kBankCodeRows: the purge removes only
// rows with a lower or missing version.
constexpr char kBankCodeVersion[] = "1.0.0.1";
// Positions "000" to "030" in this order, "092" for the last.
const TCode kBankCodeRows[] = {
    {"002", "000", "한국산업은행"}, {"003", "001", "기업은행"},   {"004", "002", "국민은행"},
    {"007", "003", "수협중앙회"},   {"011", "004", "농협은행"},   {"012", "005", "지역농.축협"},
    {"020", "006", "우리은행"},     {"023", "007", "SC제일은행"}, {"027", "008", "한국씨티은행"},
    {"031", "009", "대구은행"},     {"032", "010", "부산은행"},   {"034", "011", "광주은행"},
    {"035", "012", "제주은행"},     {"037", "013", "전북은행"},   {"039", "014", "경남은행"},
    {"045", "015", "새마을금고"},   {"048", "016", "신협"},       {"050", "017", "저축은행"},
    {"054", "018", "HSBC은행"},     {"055", "019", "도이치은행"}, {"057", "020", "제이피모간체이스은행"},
    {"060", "021", "BOA은행"},      {"061", "022", "비엔피파리바은행"}, {"062", "023", "중국공상은행"},
    {"064", "024", "산림조합중앙회"}, {"067", "025", "중국건설은행"}, {"071", "026", "우체국"},
    {"081", "027", "하나은행"},     {"088", "028", "신한은행"},   {"089", "029", "케이뱅크"},
    {"090", "030", "카카오뱅크"},   {"091", "092", "토스뱅크"},
};

// `owner` becomes key_01 and `table` key_02, so one array can fill several code tables.
struct TShopCode {
  const char* owner;
  const char* table;
  TCode code;
};
const TShopCode kShopSettingCodes[] = {
    {kShop, kFeeTypeCode, {"S", "000", "예치금사용"}},
    {kShop, kManageTypeCode, {"D", "000", "일 관리비"}},
    {kShop, kManageTypeCode, {"C", "001", "건당관리비"}},
    {kShop, kManageTypeCode, {"A", "002", "누적관리비"}},
    {kOrder, kPaymentCashTypeCode, {"M", "000", "직접정산"}},
    {kOrder, kPaymentCashTypeCode, {"T", "001", "결제변경시 예치금정산"}},
    {kOrder, kPaymentCashTypeCode, {"D", "002", "현금요청 및 결제변경시 예치금정산"}},
};

// Rows that hold a state are added with "insert or ignore", so a stored value survives the start;
// the code tables are written again to follow the arrays above.
void buildSettingsBatch(TDbStatements& batch) {
  batch.append(TDbStatement(
      QStringLiteral("insert or ignore into \"t_local_setting\" (key_01, key_02, key_03, value_01, value_02) "
                     "values (?, ?, ?, ?, ?)"),
      {text(kPanel), QString::number(kMainWindowCode), text(kTpStaffList), QStringLiteral("300"),
       QStringLiteral("0")}));
  batch.append(TDbStatement(
      QStringLiteral("insert or ignore into \"t_local_setting\" (key_01, key_02, key_03, value_01) "
                     "values (?, ?, ?, ?)"),
      {text(kManager), QString::number(kMainWindowCode), text(kDeliverProcessCount), QStringLiteral("0")}));
  for (const TStaffRole& role : kStaffRoleRows)
    batch.append(TDbStatement(
        QStringLiteral("insert or replace into \"t_local_setting\" (key_01, key_02, key_03, value_01, value_02) "
                       "values (?, ?, ?, ?, ?)"),
        {text(kManager), text(kStaffRoles), text(role.code), text(role.label), text(role.position)}));
  for (const TCode& status : kStatusCodeRows)
    batch.append(codeRow(text(kManager), text(kStatusCodes), text(status.code), text(status.position),
                         text(status.label)));
  // Must come before the device inserts, or it would delete the new rows. As both are in one
  // transaction, a failure leaves the previous device kinds in place.
  for (const char* group : kDeviceGroups)
    batch.append(TDbStatement(kDeleteKeysSql, {text(kDeviceKindCode), text(group)}));
  for (const TDeviceKind& device : kDeviceKinds)
    batch.append(codeRow(text(kDeviceKindCode), text(device.group), text(device.code.code),
                         text(device.code.position), text(device.code.label)));
  // Added only when missing, so values stored under these keys are not reset by a later start.
  batch.append(TDbStatement(
      QStringLiteral("insert or ignore into \"t_local_setting\" (key_01, key_02, key_03, value_01, value_02, "
                     "value_03, value_04, value_05, value_06, value_07, value_08) "
                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
      {text(kManager), text(kLogin), text(kLaster), QStringLiteral("000"), QStringLiteral("000"), QStringLiteral("0"),
       QStringLiteral("0"), QStringLiteral("N"), QString(), QString(), QString()}));
}

}  // namespace

namespace DataSchemaService {

// Hands over the address of the routine instead of calling it.
void proc_InstallInitSetLocalDb() { proc_SetInitSetLocalDbStep(&proc_InitSetLocalDb); }

void proc_InitSetLocalDb() {
  // Runs before the first test of the damage flag, so damage met here already keeps the first
  // group from starting.
  runBatch(QStringLiteral("proc_InitSetLocalDb.t_local_setting"), buildSettingsBatch);

  using TRoutine = void (*)();
  const std::initializer_list<TRoutine> groups[] = {
      {proc_SetDbShopList4000, proc_SetDbMapShopList, proc_SetDbShopMiniList},
      {proc_SetDbStaffList6000, proc_SetDbStaffList6010, proc_SetDbStaffList6020, proc_SetDbStaffMiniList,
       proc_SetDbMainOrderList, proc_SetDbOrderList7011},
      {proc_SetDbGridTotalCompany, proc_SetDbGridTotalCompanyDays, proc_SetDbGridTotalStaff,
       proc_SetDbGridTotalStaffDays, proc_SetDbGridTotalShop, proc_SetDbGridTotalShopDays},
      {proc_SetDbOrderList7004, proc_SetDbTotalDepositLog, proc_SetDbDepositList7006},
      {proc_SetDbGridTotalTaxBill, proc_SetDbCompanyList, proc_SetDbCompanyList8001, proc_SetDbCompanyMiniList,
       proc_SetDbCompanyParentChange, proc_SetDbCompanyList8010, proc_SetDbRentManage, proc_SetDbRentLog,
       proc_SetDbCostManage, proc_SetDbCostLog},
      {proc_SetDbMapControl, proc_SetDbBackCode, proc_SetDbShopSettingCode},
  };
  // A malformed database stops the run before the next group; the data module
  // then recovers the file and runs all of it again.
  for (const auto& group : groups) {
    // Tested between groups, not between routines. If the first routine of the second group meets
    // damage, the other five still make their attempt, and the third group does not start.
    if (AppFlags::dbError()) return;
    for (TRoutine routine : group) routine();
  }
}

// The routines from here to proc_SetDbCostLog pass their own name as the lookup key. Renaming one
// means changing its string and the `routine` field of its layout together, otherwise the layout
// is silently left unwritten.
void proc_SetDbShopList4000() { writeLayoutOf("proc_SetDbShopList4000"); }
void proc_SetDbMapShopList() { writeLayoutOf("proc_SetDbMapShopList"); }
void proc_SetDbShopMiniList() { writeLayoutOf("proc_SetDbShopMiniList"); }
void proc_SetDbStaffList6000() { writeLayoutOf("proc_SetDbStaffList6000"); }
void proc_SetDbStaffList6010() { writeLayoutOf("proc_SetDbStaffList6010"); }
void proc_SetDbStaffList6020() { writeLayoutOf("proc_SetDbStaffList6020"); }
void proc_SetDbStaffMiniList() { writeLayoutOf("proc_SetDbStaffMiniList"); }
void proc_SetDbMainOrderList() { writeLayoutOf("proc_SetDbMainOrderList"); }
void proc_SetDbOrderList7011() { writeLayoutOf("proc_SetDbOrderList7011"); }
void proc_SetDbGridTotalCompany() { writeLayoutOf("proc_SetDbGridTotalCompany"); }
void proc_SetDbGridTotalCompanyDays() { writeLayoutOf("proc_SetDbGridTotalCompanyDays"); }
void proc_SetDbGridTotalStaff() { writeLayoutOf("proc_SetDbGridTotalStaff"); }
void proc_SetDbGridTotalStaffDays() { writeLayoutOf("proc_SetDbGridTotalStaffDays"); }
void proc_SetDbGridTotalShop() { writeLayoutOf("proc_SetDbGridTotalShop"); }
void proc_SetDbGridTotalShopDays() { writeLayoutOf("proc_SetDbGridTotalShopDays"); }
void proc_SetDbOrderList7004() { writeLayoutOf("proc_SetDbOrderList7004"); }
void proc_SetDbTotalDepositLog() { writeLayoutOf("proc_SetDbTotalDepositLog"); }
void proc_SetDbDepositList7006() { writeLayoutOf("proc_SetDbDepositList7006"); }
void proc_SetDbGridTotalTaxBill() { writeLayoutOf("proc_SetDbGridTotalTaxBill"); }
void proc_SetDbCompanyList() { writeLayoutOf("proc_SetDbCompanyList"); }
void proc_SetDbCompanyList8001() { writeLayoutOf("proc_SetDbCompanyList8001"); }
void proc_SetDbCompanyMiniList() { writeLayoutOf("proc_SetDbCompanyMiniList"); }
void proc_SetDbCompanyParentChange() { writeLayoutOf("proc_SetDbCompanyParentChange"); }
void proc_SetDbCompanyList8010() { writeLayoutOf("proc_SetDbCompanyList8010"); }
void proc_SetDbRentManage() { writeLayoutOf("proc_SetDbRentManage"); }
void proc_SetDbRentLog() { writeLayoutOf("proc_SetDbRentLog"); }
void proc_SetDbCostManage() { writeLayoutOf("proc_SetDbCostManage"); }
void proc_SetDbCostLog() { writeLayoutOf("proc_SetDbCostLog"); }

void proc_SetDbMapControl() {
  try {
    // Uses "insert or replace", so other values stored under these keys return to the defaults
    // whenever this runs, the start-up run included.
    DataUtils::func_DbUpdate(TDbStatement(
        QStringLiteral("insert or replace into \"t_local_setting\" (key_01, key_02, key_03, value_01, value_02) "
                       "values (?, ?, ?, ?, ?)"),
        {text(kManager), QString::number(kMapWindowCode), text(kMapDefaultUser), text(kDefaultMapTypeText),
         text(kDefaultMarkerText)}));
  } catch (const std::exception& e) {
    proc_WriteLog(kUnit, QStringLiteral("proc_SetDbMapControl"), QString::fromUtf8(e.what()));
  }
}

// The two bank tables are refreshed differently: the vbankCode rows are all deleted and rewritten,
// the bankCode rows are purged by version and then replaced by key. One batch keeps both changes
// together.
void proc_SetDbBackCode() {
  runBatch(QStringLiteral("proc_SetDbBackCode"), [](TDbStatements& batch) {
    batch.append(TDbStatement(kDeleteKeysSql, {text(kManager), text(kVbankCode)}));
    for (const TCode& bank : kVbankCodeRows)
      batch.append(codeRow(text(kManager), text(kVbankCode), text(bank.code), text(bank.position), text(bank.label)));
    batch.append(TDbStatement(kPurgeSql, {text(kManager), text(kBankCode), text(kBankCodeVersion)}));
    for (const TCode& bank : kBankCodeRows)
      batch.append(codeRow(text(kManager), text(kBankCode), text(bank.code), text(bank.position), text(bank.label),
                           text(kBankCodeVersion)));
  });
}

// Rows are replaced by key without a delete before them, so other codes stored under the same
// owner and table stay.
void proc_SetDbShopSettingCode() {
  runBatch(QStringLiteral("proc_SetDbShopSettingCode"), [](TDbStatements& batch) {
    for (const TShopCode& row : kShopSettingCodes)
      batch.append(codeRow(text(row.owner), text(row.table), text(row.code.code), text(row.code.position),
                           text(row.code.label)));
  });
}

// Takes the layout directly, without a lookup, and tells the caller whether its rows were
// committed.
bool func_SetDbGridLayout(const TDefaultLayout& layout) { return writeLayout(layout); }

bool func_SetDbGridLayout(const QString& listName, int purposeCode) {
  const TDefaultLayout* layout = DefaultLayouts::func_FindLayout(listName, purposeCode);
  // An unknown layout gives false without touching the cache.
  return layout && writeLayout(*layout);
}

// Saved rows have to be deleted first, since a layout in an ignoring mode would keep them. The
// delete is committed on its own before the defaults are written, so false can also mean that the
// saved rows are already gone.
bool func_ResetGridLayout(const QString& listName, int purposeCode) {
  const TDefaultLayout* layout = DefaultLayouts::func_FindLayout(listName, purposeCode);
  // Checked before the delete, so rows for which no default layout exists are not lost.
  if (!layout) return false;
  // Having no rows to delete is not a failure; the defaults are then simply written.
  if (!DataUtils::func_DbUpdate(TDbStatement(kDeleteKeysSql, {listName, QString::number(purposeCode)}))) return false;
  return writeLayout(*layout);
}

}  // namespace DataSchemaService

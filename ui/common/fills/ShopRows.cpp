/*
 * Writes shops into grid rows from two sources, the cached shop table and a shop item of the
 * server. Both walk func_ShopColumnSpecs, take the grid column from TShopSearchCols, skip columns
 * below 0 and turn values into text with func_ShopCellText. Cache rows find their value by field
 * index, items by a key looked up in a map of getters that is built once. The business keys come
 * from one table that serves the shop, its company, quarter and branch alike. The keyword filter
 * for shop queries is built here too.
 */
#include "ui/common/fills/ShopRows.h"

#include <QHash>
#include <functional>
#include <vector>

#include "core/CommonUtils.h"
#include "dto/ShopDto.h"
#include "core/DomainType.h"
#include "localdb/DataUtils.h"
#include "localdb/MemTable.h"
#include "services/CacheWriter.h"
#include "services/ShopService.h"
#include "widgets/ColumnGrid.h"

// Turns a raw value into the text of its cell kind. Codes become names through lookups, numbers
// are parsed and written again, and text passes unchanged.
QString func_ShopCellText(TShopCellKind kind, const QString& value, bool plainMoney) {
  using K = TShopCellKind;
  switch (kind) {
    case K::Text: return value;
    // The cast to qint64 drops any fraction, so the cell shows a whole number.
    case K::Integer: return QString::number(qint64(func_TextToFloat(value, 0)));
    case K::YesNo:
    // Exactly "Y" or "true" count as yes; anything else, such as an empty text or "y", becomes
    // "N".
    case K::Box: return value == u"Y" || value == u"true" ? QStringLiteral("Y") : QStringLiteral("N");
    case K::Decimal: return func_FloatToText(double(func_TextToFloat(value, 10)));
    case K::Money: {
      const double amount = double(func_TextToFloat(value, 10));
      // Both branches show the same amount; plainMoney only chooses the number form over the money
      // form.
      return plainMoney ? func_FloatToText(amount) : func_FloatToMoneyText(amount);
    }
    case K::BankName: return DataUtils::func_GetVbankCodeName(value);
    case K::CompanyKind: return DomainType::func_GetCompanyLogKind(value);
    case K::ManageType: return ShopService::func_GetManageTypeName(value);
  }
  // Reached only by a kind without a case above; the value is then shown as it is.
  return value;
}

namespace {

// What one grid column takes from a cache row, resolved once per table.
struct TCacheCell {
  int col;
  int field;  // -1: the cache has no such column
  TShopCellKind kind;
};

// Matches the column specs with the grid and the table once, so writing many records needs no
// further lookup by name. The result holds field indexes of this table and must not be used with a
// table of other columns.
std::vector<TCacheCell> cacheCells(const TShopSearchCols& cols, const MemTable& table, const TShopRowForms& forms) {
  std::vector<TCacheCell> cells;
  for (const TShopColumnSpec& spec : func_ShopColumnSpecs()) {
    const int col = cols.*(spec.member);
    // A negative column means that the grid does not show this value.
    if (col < 0) continue;
    TShopCellKind kind = spec.kind;
    for (const TShopCellForm& form : forms.kinds)
      if (form.member == spec.member) kind = form.kind;
    // The kind is the spec's own unless forms.kinds names the same member; with several such
    // entries the last one wins. A spec without a cache column gets field -1.
    cells.push_back({col, spec.cacheColumn ? table.fieldIndex(QString::fromLatin1(spec.cacheColumn)) : -1, kind});
  }
  return cells;
}

void writeRecord(ColumnGrid& grid, const std::vector<TCacheCell>& cells, int row, const MemTable& table, int record,
                 bool plainMoney) {
  // A missing field reads as an empty value, which the checks below treat by kind.
  for (const TCacheCell& c : cells) {
    const QString value = c.field >= 0 ? table.cell(record, c.field).asString() : QString();
    // Boxes come before the check for missing fields, so a box without a cache column is still
    // drawn, unticked.
    if (c.kind == TShopCellKind::Box) {
      grid.addCheckBox(c.col, row, value == u"Y");
      continue;
    }
    // A number the cache lacks stays empty rather than "0".
    if (c.field < 0 && c.kind != TShopCellKind::YesNo && c.kind != TShopCellKind::BankName &&
        c.kind != TShopCellKind::CompanyKind) {
      // Yes/no, bank name and company kind cells are let through with the empty value; a missing
      // yes/no column thus shows "N".
      grid.setCells(c.col, row, QString());
      continue;
    }
    grid.setCells(c.col, row, func_ShopCellText(c.kind, value, plainMoney));
  }
}

}  // namespace

void proc_WriteShopRow(ColumnGrid& grid, const TShopSearchCols& cols, int row, const MemTable& table,
                       const TShopRowForms& forms) {
  // An empty table or a cursor past the last record leaves the grid row untouched.
  if (table.eof()) return;
  // Writes the record under the cursor and leaves the cursor where it is.
  writeRecord(grid, cacheCells(cols, table, forms), row, table, table.recNo(), forms.plainMoney);
}

void proc_WriteShopRows(ColumnGrid& grid, const TShopSearchCols& cols, int firstRow, const MemTable& table,
                        const TShopRowForms& forms) {
  // Resolved once before the loop and shared by all records.
  const std::vector<TCacheCell> cells = cacheCells(cols, table, forms);
  // Records are read by index from 0, whatever the cursor's position. With firstRow 1, record 0
  // goes to row 1 and record 2 to row 3. The grid's row count is not set here.
  for (int record = 0; record < table.recordCount(); ++record)
    writeRecord(grid, cells, firstRow + record, table, record, forms.plainMoney);
}

void proc_AddShopKeyword(CacheWriter::TWhere& where, const QString& keyword) {
  using CacheWriter::TWhere;
  // A blank keyword adds no condition, so the query is not narrowed. Otherwise one group is added
  // in which a single match is enough: the text may stand anywhere in name or business_name, but
  // must equal registration_no as a whole. "123" finds a name containing it, not a longer number.
  const QString text = keyword.trimmed();
  if (text.isEmpty()) return;
  where.anyOf({TWhere().contains(QStringLiteral("name"), text), TWhere().contains(QStringLiteral("business_name"), text),
               TWhere().equals(QStringLiteral("registration_no"), text)});
}

std::span<const TBusinessText> func_BusinessTexts() {
  using B = TBaseBusinessDto;
  // Static, because the returned span only points at the entries and must stay valid after the
  // call.
  static const TBusinessText texts[] = {
      {"businessName", &B::businessName},       {"businessType", &B::businessType},
      {"businessClass", &B::businessClass},     {"contactName", &B::contactName},
      {"bossName", &B::bossName},               {"email", &B::email},
      {"telNo", &B::telNo},                     {"cellNo", &B::cellNo},
      {"registrationNo", &B::registrationNo},   {"registrationSubNo", &B::registrationSubNo},
      {"address", &B::address},                 {"addressBunji", &B::addressBunji},
      {"addressDetail", &B::addressDetail},     {"addressStreet", &B::addressStreet},
      {"addressBuilding", &B::addressBuilding}, {"bankCode", &B::bankCode},
      {"bankAccountNo", &B::bankAccountNo},     {"bankAccountOwner", &B::bankAccountOwner},
      {"vanSStoreCode", &B::vanSStoreCode},     {"vanKStoreCode", &B::vanKStoreCode},
      {"vanIStoreCode", &B::vanIStoreCode},     {"vanCStoreCode", &B::vanCStoreCode},
      {"vanNStoreCode", &B::vanNStoreCode},     {"createdDt", &B::createdDt},
      {"modifiedDt", &B::modifiedDt}};
  return texts;
}

namespace {

using TGet = std::function<QString(const TShopSearchDto&)>;

// Gives flags the same "Y" and "N" as the cache, which the yes/no and box cells test for.
QString yn(bool on) { return on ? QStringLiteral("Y") : QStringLiteral("N"); }
QString num(double v) { return func_FloatToText(v); }

// The business keys of one business record of the item.
void addBusiness(QHash<QString, TGet>& map, const QString& prefix,
                 std::function<const TBaseBusinessDto&(const TShopSearchDto&)> of) {
  // Each key is the prefix plus the table's key: "company.branch." and "telNo" give
  // "company.branch.telNo". The getter keeps its own copies of the accessor and the member
  // pointer, since it outlives this loop.
  for (const auto& [key, member] : func_BusinessTexts())
    map.insert(prefix + QLatin1String(key), [of, member = member](const TShopSearchDto& s) { return of(s).*member; });
  // The coordinates are numbers and not texts, so they cannot stand in func_BusinessTexts and are
  // added by hand.
  map.insert(prefix + QStringLiteral("lng"), [of](const TShopSearchDto& s) { return num(of(s).lng); });
  map.insert(prefix + QStringLiteral("lat"), [of](const TShopSearchDto& s) { return num(of(s).lat); });
}

void addDeposit(QHash<QString, TGet>& map, const QString& prefix,
                std::function<const TDepositDto&(const TShopSearchDto&)> of) {
  using D = TDepositDto;
  map.insert(prefix + QStringLiteral("partnerCode"), [of](const TShopSearchDto& s) { return of(s).partnerCode; });
  // The first pair is spelled out to fix the element type for the rest, so all fields of one list
  // must have the same type. That is why the whole numbers and the amounts have separate loops.
  for (const auto& [key, member] : {std::pair{"companyNo", &D::companyNo}, {"staffNo", &D::staffNo}, {"shopNo", &D::shopNo}})
    map.insert(prefix + QLatin1String(key), [of, member = member](const TShopSearchDto& s) { return QString::number(of(s).*member); });
  for (const auto& [key, member] : {std::pair{"totalPrice", &D::totalPrice}, {"readyManagePrice", &D::readyManagePrice},
                                    {"readyManageTax", &D::readyManageTax}, {"readyOutPrice", &D::readyOutPrice},
                                    {"readyOutFee", &D::readyOutFee}})
    map.insert(prefix + QLatin1String(key), [of, member = member](const TShopSearchDto& s) { return num(of(s).*member); });
}

const QHash<QString, TGet>& itemValues() {
  // Built on the first call and only read afterwards; C++ runs the initializer of a local static
  // once even when threads arrive together.
  static const QHash<QString, TGet> map = [] {
    QHash<QString, TGet> m;
    using S = TShopSearchDto;
    // The reference return type must be written out: a deduced one would return a copy, and the
    // getter would then read from a dead temporary.
    addBusiness(m, QString(), [](const S& s) -> const TBaseBusinessDto& { return s; });
    addBusiness(m, QStringLiteral("company."), [](const S& s) -> const TBaseBusinessDto& { return s.company; });
    addBusiness(m, QStringLiteral("company.quarter."),
                [](const S& s) -> const TBaseBusinessDto& { return s.company.quarter; });
    addBusiness(m, QStringLiteral("company.branch."),
                [](const S& s) -> const TBaseBusinessDto& { return s.company.branch; });
    addDeposit(m, QStringLiteral("deposit."), [](const S& s) -> const TDepositDto& { return s.deposit; });
    addDeposit(m, QStringLiteral("company.deposit."), [](const S& s) -> const TDepositDto& { return s.company.deposit; });
    // Values are raw here. A view key returns the same code as its plain partner, as
    // "company.viewKindCode" and "company.kindCode" do; whether a name or the code is shown
    // depends on the column's kind in func_ShopCellText.
    const std::pair<const char*, TGet> own[] = {
        {"no", [](const S& s) { return QString::number(s.no); }},
        {"statusCode", [](const S& s) { return s.statusCode; }},
        {"id", [](const S& s) { return s.id; }},
        {"name", [](const S& s) { return s.name; }},
        {"contactTelNo", [](const S& s) { return s.contactTelNo; }},
        {"telNoConfirm", [](const S& s) { return yn(s.telNoConfirm); }},
        {"addressConfirm", [](const S& s) { return yn(s.addressConfirm); }},
        {"connectedYn", [](const S& s) { return yn(s.connectedYn); }},
        {"viewBankCode", [](const S& s) { return s.bankCode; }},
        {"company.no", [](const S& s) { return QString::number(s.company.no); }},
        {"company.name", [](const S& s) { return s.company.name; }},
        {"company.kindCode", [](const S& s) { return s.company.kindCode; }},
        {"company.viewKindCode", [](const S& s) { return s.company.kindCode; }},
        {"company.quarterTaxYn", [](const S& s) { return yn(s.company.quarterTaxYn); }},
        {"company.branchImageYn", [](const S& s) { return yn(s.company.branchImageYn); }},
        {"company.registrationVerificationDt", [](const S& s) { return s.company.registrationVerificationDt; }},
        {"company.taxLinkDt", [](const S& s) { return s.company.taxLinkDt; }},
        {"company.taxCertExpireDt", [](const S& s) { return s.company.taxCertExpireDt; }},
        {"company.connectedYn", [](const S& s) { return yn(s.company.connectedYn); }},
        {"company.quarter.no", [](const S& s) { return QString::number(s.company.quarter.no); }},
        {"company.quarter.name", [](const S& s) { return s.company.quarter.name; }},
        {"company.branch.no", [](const S& s) { return QString::number(s.company.branch.no); }},
        {"company.branch.name", [](const S& s) { return s.company.branch.name; }},
        {"data.dayOrderCount", [](const S& s) { return QString::number(s.data.dayOrderCount); }},
        {"data.dayCompleteCount", [](const S& s) { return QString::number(s.data.dayCompleteCount); }},
        {"data.monthOrderCount", [](const S& s) { return QString::number(s.data.monthOrderCount); }},
        {"data.monthCompleteCount", [](const S& s) { return QString::number(s.data.monthCompleteCount); }},
        {"setting.manageTypeCode", [](const S& s) { return s.setting.manageTypeCode; }},
        {"setting.viewManageTypeCode", [](const S& s) { return s.setting.manageTypeCode; }},
        {"setting.manageBaseFee", [](const S& s) { return num(s.setting.manageBaseFee); }},
        {"setting.manageDayFee", [](const S& s) { return num(s.setting.manageDayFee); }},
        {"setting.contractDate", [](const S& s) { return s.setting.contractDate; }},
        {"setting.manageFeeDate", [](const S& s) { return QString::number(s.setting.manageFeeDate); }},
        {"setting.messageBlockYn", [](const S& s) { return yn(s.setting.messageBlockYn); }},
        {"setting.orderBlockYn", [](const S& s) { return yn(s.setting.orderBlockYn); }},
        {"setting.memo", [](const S& s) { return s.setting.memo; }},
        {"setting.ownerid",
         [](const S& s) { return func_GetOptionValue(s.setting.optionValues, QStringLiteral("ownerId")); }},
        {"setting.distance.no", [](const S& s) { return QString::number(s.setting.distance.no); }},
        {"setting.distance.name", [](const S& s) { return s.setting.distance.name; }},
        {"setting.manageAcc.no", [](const S& s) { return QString::number(s.setting.manageAcc.no); }},
        {"setting.manageAcc.name", [](const S& s) { return s.setting.manageAcc.name; }},
        {"setting.manageCall.no", [](const S& s) { return QString::number(s.setting.manageCall.no); }},
        {"setting.manageCall.name", [](const S& s) { return s.setting.manageCall.name; }},
        {"group.no", [](const S& s) { return QString::number(s.group.no); }},
        {"group.name", [](const S& s) { return s.group.name; }},
        {"orderGroup.no", [](const S& s) { return QString::number(s.orderGroup.no); }},
        {"orderGroup.name", [](const S& s) { return s.orderGroup.name; }},
    };
    // insert replaces an equal key, so an entry of this list would win over a business or deposit
    // key added above.
    for (const auto& [key, get] : own) m.insert(QString::fromLatin1(key), get);
    return m;
  }();
  return map;
}

}  // namespace

QString func_ShopItemValue(const TShopSearchDto& shop, const QString& key) {
  // Keys are compared with case and including the prefix; an unknown one gives an empty text and
  // no error.
  const auto it = itemValues().constFind(key);
  return it == itemValues().constEnd() ? QString() : (*it)(shop);
}

void proc_WriteShopItemRow(ColumnGrid& grid, const TShopSearchCols& cols, int row, const TShopSearchDto& shop) {
  for (const TShopColumnSpec& spec : func_ShopColumnSpecs()) {
    const int col = cols.*(spec.member);
    // Hidden columns are skipped before their value is fetched.
    if (col < 0) continue;
    const QString value = func_ShopItemValue(shop, QString::fromLatin1(spec.key));
    // The checkbox column starts unticked whatever the item holds, so writing a row again clears
    // its tick; other boxes follow their "Y". The remaining cells use the spec's own kind and the
    // money form, as no TShopRowForms applies here.
    if (spec.kind == TShopCellKind::Box)
      grid.addCheckBox(col, row, spec.member != &TShopSearchCols::checkbox && value == u"Y");
    else
      grid.setCells(col, row, func_ShopCellText(spec.kind, value, false));
  }
}

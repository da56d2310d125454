/*
 * Turns the current record of an order table into the texts of one grid row. The constructor
 * resolves the needed column names to positions in the table and fixes the moment the minutes
 * count from; writeTo then fills the member cells, the simple cells and the composed ones. The
 * same template serves a live grid (write, writeAll, append) and a detached block of rows (block).
 * write and append do not move the table, so the caller must have placed it on the wanted record.
 * The minutes functions are shared with the periodic refresh, so both show the same figure.
 */
#include "ui/orderdesk/OrderRowWriter.h"

#include <QDate>
#include <cstdlib>
#include <iterator>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "localdb/MemTable.h"
#include "services/OrderService.h"
#include "ui/common/controls/CellKinds.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridHtml.h"

namespace {

using C = TOrderSummaryCols;

using TKind = TCellKind;

// The cells of the order's declared members (dto/OrderMembers.h), each
// showing its own column in the form of its kind; then the display cells that
// show one column as it is.
using Cols = C;
// The position in this array is also the position in columns_: members first, then simpleCells,
// then sourceColumns. The constructor collects the names in that same order, and a change to one
// side must be made on the other.
const TMemberCell<C> memberCells[] = {TARSEL_ORDER_MEMBERS(TARSEL_MEMBER_CELL)};
const TSimpleCell<C> simpleCells[] = {
    {&C::viewDeliveryName, "delivery_name", TKind::Text},
};
constexpr int memberCount = int(std::size(memberCells));
// Includes the members, so it is the index in columns_ at which the source columns begin, not the
// length of simpleCells.
constexpr int simpleCount = memberCount + int(std::size(simpleCells));

TKind cellKind(TMemberKind kind) {
  // Without a default label, a compiler that checks enum switches can report a kind added later.
  // The return after the switch serves a value outside the enum.
  switch (kind) {
    case TMemberKind::Int: return TKind::Integer;
    case TMemberKind::Flag: return TKind::YesNo;
    case TMemberKind::Decimal: return TKind::Decimal;
    case TMemberKind::Money: return TKind::Money;
    case TMemberKind::Distance: return TKind::Distance;
    case TMemberKind::Text:
    case TMemberKind::Phone:
    case TMemberKind::Codes:
    case TMemberKind::Option:
    case TMemberKind::Records: return TKind::Text;
  }
  return TKind::Text;
}

// The columns the composed cells read, after the simple ones.
enum TSource {
  // Each entry is the index of its name in sourceColumns, so both lists must keep the same order.
  // sourceCount stays last because it sizes that array; an entry without a name there would leave
  // a null pointer.
  sCompanyNo, sShopName, sKindCode, sPartnerCode, sRequestDt, sPickupName, sPickupAddress, sPickupBunji,
  sPickupDetail, sPickupStreet, sPickupBuilding, sPickupDelayDt, sPickupCompleteDt, sAssignExpiredDt,
  sDeliveryAddress, sDeliveryBunji, sDeliveryDetail, sDeliveryStreet, sDeliveryBuilding, sDeliveryRequestDt,
  sDeliveryCompleteDt, sRequestPaymentCodes, sCompletePaymentCodes, sStaffCompanyNo, sStaffName,
  sProcessStatusCode, sCookStatusCode, sourceCount
};
const char* const sourceColumns[sourceCount] = {
    "company_no", "shop_name", "kind_code", "partner_code", "request_dt", "pickup_name", "pickup_address",
    "pickup_address_bunji", "pickup_address_detail", "pickup_address_street", "pickup_address_building",
    "pickup_delay_dt", "pickup_complete_dt", "assign_expired_dt", "delivery_address", "delivery_address_bunji",
    "delivery_address_detail", "delivery_address_street", "delivery_address_building", "delivery_request_dt",
    "delivery_complete_dt", "request_payment_codes", "complete_payment_codes", "staff_company_no", "staff_name",
    "process_status_code", "cook_status_code",
};

// Lives at file scope because writeTo hands it out by reference for absent columns and hidden
// rider values.
const TDbValue nullValue;

// Seconds of a "YYYY-MM-DD HH:NN:SS" text (or without its seconds) on one
// day-based scale; false when it is no such text.
bool textSeconds(const QString& text, qint64& seconds) {
  // Accepts 16 characters or at least 19; 17 and 18 would be a cut-off seconds part. Anything
  // after the 19th character is ignored.
  if (text.size() != 16 && text.size() < 19) return false;
  // Takes digits alone, so signs and blanks inside a field make the text unreadable instead of
  // being skipped.
  auto number = [&](int from, int count, int& value) {
    value = 0;
    for (int i = from; i < from + count; ++i) {
      const char16_t c = text.at(i).unicode();
      if (c < u'0' || c > u'9') return false;
      value = value * 10 + (c - u'0');
    }
    return true;
  };
  int y, mo, d, h, mi, s = 0;
  if (!number(0, 4, y) || text.at(4) != u'-' || !number(5, 2, mo) || text.at(7) != u'-' || !number(8, 2, d) ||
      text.at(10) != u' ' || !number(11, 2, h) || text.at(13) != u':' || !number(14, 2, mi))
    return false;
  if (text.size() >= 19 && (text.at(16) != u':' || !number(17, 2, s))) return false;
  // QDate rejects days that do not exist, such as 30 February, which the digit checks let through.
  const QDate date(y, mo, d);
  if (!date.isValid() || h > 23 || mi > 59 || s > 59) return false;
  // toJulianDay is 64 bits wide, so the product does not overflow an int. No time zone enters: the
  // result is wall-clock time, and 09:30:00 and 09:45:30 on one day lie 930 apart.
  seconds = date.toJulianDay() * 86400 + h * 3600 + mi * 60 + s;
  return true;
}

// Must stay on the scale of textSeconds, since minutesShown subtracts one from the other.
// Milliseconds are dropped.
qint64 momentSeconds(const QDateTime& moment) {
  return moment.date().toJulianDay() * 86400 + moment.time().msecsSinceStartOfDay() / 1000;
}

// The minutes shown for a pickup time: passed, or below 0 while still ahead.
qint64 minutesShown(const QString& pickupDelayDt, qint64 nowSeconds) {
  qint64 pickup = 0;
  // An empty or unreadable pickup time counts as 0 minutes, the same as a pickup due now.
  if (pickupDelayDt.size() < 11 || !textSeconds(pickupDelayDt, pickup)) return 0;
  const qint64 passed = nowSeconds - pickup;
  // Rounds towards 0 on both sides: for a pickup at 12:00:00, 12:07:59 gives 479 / 60 = 7 and
  // 11:54:30 gives -330, shown as -5. The last 59 seconds before the pickup already show 0.
  const qint64 minutes = std::llabs(passed) / 60;
  return passed >= 0 ? minutes : -minutes;
}

QString minutesText(const QString& pickupDelayDt, qint64 nowSeconds) {
  return QString::number(minutesShown(pickupDelayDt, nowSeconds));
}

// Whether `text` is the decimal text of `value`, read without a copy.
bool holdsNumber(const QString& text, qint64 value) {
  // Enough for any 64-bit value, which takes at most 19 digits and a sign. The digits are filled
  // in from the end.
  char16_t digits[24];
  int at = 24;
  // Negated as unsigned, because the smallest qint64 has no positive counterpart and would
  // overflow.
  quint64 rest = value < 0 ? quint64(0) - quint64(value) : quint64(value);
  // Runs at least once, so 0 yields "0" rather than an empty text.
  do {
    digits[--at] = char16_t(u'0' + rest % 10);
    rest /= 10;
  } while (rest > 0);
  if (value < 0) digits[--at] = u'-';
  return QStringView(digits + at, 24 - at) == text;
}

// "2024-05-01 09:30:00" gives "09:30"; a text too short to hold a time gives an empty cell.
QString hourMinute(const QString& time) { return time.mid(11, 5); }

bool sameCode(const QString& code, const char* value) { return code.compare(QLatin1String(value), Qt::CaseInsensitive) == 0; }

bool anyCode(const QString& code, std::initializer_list<const char*> codes) {
  for (const char* c : codes)
    if (sameCode(code, c)) return true;
  return false;
}

}  // namespace

// Decides whether a row shows its rider at all. func_BoardHint in OrderGridLook.cpp lists the same
// codes for the telephone hint, so a new rider status belongs in both.
bool func_OrderRiderStatus(const QString& code) { return anyCode(code, {"DO", "CO", "DA", "DC", "DB", "DP", "DD"}); }

QString func_OrderViewMinutes(const QString& pickupDelayDt, const QDateTime& now) {
  return minutesText(pickupDelayDt, momentSeconds(now));
}

qint64 func_MinutesMoment(const QDateTime& now) { return momentSeconds(now); }

QString func_OrderViewMinutes(const QString& pickupDelayDt, qint64 moment) { return minutesText(pickupDelayDt, moment); }

// `moment` has to come from func_MinutesMoment. True means the cell can stay as it is; an empty
// cell is never held, as even 0 minutes has a digit.
bool func_OrderViewMinutesHeld(const QString& shown, const QString& pickupDelayDt, qint64 moment) {
  return holdsNumber(shown, minutesShown(pickupDelayDt, moment));
}

int func_OrderRow(const ColumnGrid& grid, const TOrderSummaryCols& cols, qint32 no) {
  // Numbers of 0 or below mean no order and are not searched for, so they cannot match a row by
  // accident.
  if (cols.no < 0 || no <= 0) return -1;
  return grid.findRow(cols.no, QString::number(no));
}

qint32 func_CurrentOrderNo(const ColumnGrid& grid, const TOrderSummaryCols& cols) {
  // Returns 0 when the current row is not a data row, a value func_OrderRow in turn answers with
  // -1.
  if (cols.no < 0 || !grid.isDataRow(grid.currentRow())) return 0;
  return func_TextToInt(grid.cells(cols.no, grid.currentRow()));
}

TOrderRowWriter::TOrderRowWriter(const MemTable& table, const TOrderSummaryCols& cols, const TOrderRowContext& context,
                                 const QDateTime& now)
    : table_(table), cols_(cols), context_(context), nowSeconds_(momentSeconds(now)) {
  // The list of names is the same for every writer, so it is built once per thread and reused;
  // just the lookup against the given table is done for each writer.
  thread_local TFieldMap fields([] {
    QStringList names;
    for (const TMemberCell<C>& cell : memberCells) names.append(QString::fromLatin1(func_MemberColumn(cell.member)));
    for (const TSimpleCell<C>& cell : simpleCells) names.append(QString::fromLatin1(cell.column));
    for (const char* column : sourceColumns) names.append(QString::fromLatin1(column));
    return names;
  }());
  columns_ = fields.of(table);
}

void TOrderRowWriter::write(ColumnGrid& grid, int row) const { writeTo(grid, row); }

TGridRowBlock TOrderRowWriter::block(MemTable& table, int colCount) const {
  // The table is passed again because walking it needs a non-const reference, but writeTo reads
  // table_. Another table would be walked while the same record was written over and over. Rows
  // count from 0 here, without the header, and the table is left at its end.
  Q_ASSERT(&table == &table_);
  TGridRowBlock rows(colCount, table.recordCount());
  int row = 0;
  for (table.first(); !table.eof(); table.next()) writeTo(rows, row++);
  return rows;
}

template <class Target>
void TOrderRowWriter::writeTo(Target& grid, int row) const {
  auto value = [&](int index) -> const TDbValue& { return index < 0 ? nullValue : table_.value(index); };
  auto put = [&](int col, const QString& text) {
    if (col >= 0) grid.setCells(col, row, text);
  };

  // Source columns lie behind the member and simple ones in columns_, hence the offset.
  auto source = [&](TSource s) -> const TDbValue& { return value(columns_[simpleCount + s]); };
  auto text = [&](TSource s) { return source(s).asString(); };

  const QString status = text(sProcessStatusCode);
  const bool riderShown = func_OrderRiderStatus(status);

  for (int i = 0; i < memberCount; ++i) {
    const TMemberCell<C>& cell = memberCells[i];
    const int col = cols_.*(cell.col);
    if (col < 0) continue;
    // A rider member outside a rider status is written as null rather than skipped, so the former
    // rider's text disappears when an order loses its rider.
    const bool shown = cell.use != TMemberUse::Rider || riderShown;
    put(col, func_CellText(cellKind(cell.kind), shown ? value(columns_[i]) : nullValue));
  }
  for (int i = memberCount; i < simpleCount; ++i) {
    const TSimpleCell<C>& cell = simpleCells[i - memberCount];
    put(cols_.*(cell.member), func_CellText(cell.kind, value(columns_[i])));
  }
  const qint64 companyNo = source(sCompanyNo).asInteger();
  const QString pickupDelayDt = text(sPickupDelayDt);

  put(cols_.viewRequestPaymentCodes, func_PaymentCodesText(text(sRequestPaymentCodes)));
  put(cols_.viewCompletePaymentCodes, func_PaymentCodesText(text(sCompletePaymentCodes)));
  put(cols_.viewStatusCode, func_ProcessStatusName(status));
  put(cols_.viewCookStatusCode, func_CookStatusName(text(sCookStatusCode)));
  put(cols_.viewMinutes, minutesText(pickupDelayDt, nowSeconds_));
  // Minutes between request and pickup, without a sign: 12:00:00 to 12:25:00 gives 1500 / 60 = 25.
  // If either time is unreadable, 0 is shown. Both texts are parsed just when the column exists.
  if (cols_.viewRequestMinutes >= 0) {
    qint64 requested = 0, pickup = 0;
    const bool read = textSeconds(text(sRequestDt), requested) && textSeconds(pickupDelayDt, pickup);
    put(cols_.viewRequestMinutes, QString::number(read ? std::llabs(pickup - requested) / 60 : 0));
  }
  put(cols_.viewPickupTime, hourMinute(pickupDelayDt));
  put(cols_.viewAssignExpiredTime, hourMinute(text(sAssignExpiredDt)));
  put(cols_.viewPickupCompleteTime, hourMinute(text(sPickupCompleteDt)));
  put(cols_.viewDeliveyCompleteTime, hourMinute(text(sDeliveryCompleteDt)));
  put(cols_.viewDeliveryRequestTime, hourMinute(text(sDeliveryRequestDt)));
  // The check repeats the one in put, but spares composing an address that no column would show.
  if (cols_.viewPickupAddress >= 0)
    put(cols_.viewPickupAddress,
        CommonUtils::trimText(OrderService::func_OrderAddressText(text(sPickupAddress), text(sPickupBunji),
                                                                  text(sPickupStreet), text(sPickupBuilding),
                                                                  text(sPickupDetail))));
  if (cols_.viewDeliveryAddress >= 0)
    put(cols_.viewDeliveryAddress,
        CommonUtils::trimText(OrderService::func_OrderAddressText(text(sDeliveryAddress), text(sDeliveryBunji),
                                                                  text(sDeliveryStreet), text(sDeliveryBuilding),
                                                                  text(sDeliveryDetail))));
  if (cols_.viewPickupName >= 0) {
    // Marks another company's order, for board users below upper level.
    const bool mark = context_.boardRules && !context_.upperLevel && companyNo != context_.companyNo;
    put(cols_.viewPickupName,
        OrderService::func_OrderPickupNameText(
            OrderService::func_OrderPaymentTags(func_TextToArgOfString(text(sRequestPaymentCodes))),
            OrderService::func_OrderKindTag(text(sKindCode)), text(sPickupName), text(sShopName), mark));
  }
  if (cols_.viewAssignName >= 0) {
    // Stays empty outside a rider status and is still written below, which clears an earlier name.
    QString name;
    if (riderShown) {
      name = text(sStaffName);
      if (!context_.upperLevel && source(sStaffCompanyNo).asInteger() != context_.companyNo)
        name = QStringLiteral("<p align=\"top\"><IMG src=\"idx:93\"><font size=\"1\">.</font>") +
               name.toHtmlEscaped() + QStringLiteral("</p>");
      else
        name = func_CellPlainText(name);
    }
    put(cols_.viewAssignName, name);
  }

  if (cols_.checkbox >= 0) {
    // The box needs all three: the partner code, one of the four statuses, and upper level or the
    // order's own company. It is judged afresh on each write, so a row that no longer qualifies
    // loses its box.
    const bool box = context_.boardRules && text(sPartnerCode) == u"LOGISTICS" &&
                     anyCode(status, {"SO", "DT", "DR", "CC"}) &&
                     (context_.upperLevel || companyNo == context_.companyNo);
    if (box)
      grid.addCheckBox(cols_.checkbox, row, grid.checkBoxState(cols_.checkbox, row));  // a tick stays
    else
      grid.removeCheckBox(cols_.checkbox, row);
  }
}

void TOrderRowWriter::writeAll(ColumnGrid& grid, MemTable& table) const {
  Q_ASSERT(&table == &table_);
  // An empty table leaves the grid's rows as they are, so clearing old ones is up to the caller.
  if (table.isEmpty()) return;
  grid.setRowCount(table.recordCount() + grid.fixedRows());
  int row = grid.firstDataRow();
  for (table.first(); !table.eof(); table.next()) write(grid, row++);
}

void TOrderRowWriter::append(ColumnGrid& grid) const {
  const int first = grid.firstDataRow();
  // An empty grid still has one blank data row, which the first order fills; a row is added once
  // that one holds an order. The write then goes to the last row above the footers.
  if (cols_.no >= 0 && !grid.cells(cols_.no, first).isEmpty()) grid.addRow();
  write(grid, grid.rowCount() - 1 - grid.fixedFooters());
}

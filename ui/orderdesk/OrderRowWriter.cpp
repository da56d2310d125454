#include "ui/orderdesk/OrderRowWriter.h"

#include <QDate>
#include <cstdlib>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "localdb/MemTable.h"
#include "services/OrderService.h"
#include "ui/common/CellKinds.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridHtml.h"

namespace {

using C = TOrderSummaryCols;

using TKind = TCellKind;

// Cells that show one t_order column in one form.
const TSimpleCell<C> simpleCells[] = {
    {&C::no, "no", TKind::Integer},
    {&C::quarterNo, "quarter_no", TKind::Integer},
    {&C::branchNo, "branch_no", TKind::Integer},
    {&C::companyNo, "company_no", TKind::Integer},
    {&C::shopNo, "shop_no", TKind::Integer},
    {&C::shopGroupNo, "shop_group_no", TKind::Integer},
    {&C::companyName, "company_name", TKind::Text},
    {&C::shopName, "shop_name", TKind::Text},
    {&C::shopManageTypeCode, "shop_manage_type_code", TKind::Text},
    {&C::saleNo, "sale_no", TKind::Text},
    {&C::kindCode, "kind_code", TKind::Text},
    {&C::partnerCode, "partner_code", TKind::Text},
    {&C::appCode, "app_code", TKind::Text},
    {&C::requestDt, "request_dt", TKind::Text},
    {&C::pickupName, "pickup_name", TKind::Text},
    {&C::pickupTelNo, "pickup_tel_no", TKind::Text},
    {&C::pickupAnsimNo, "pickup_ansim_no", TKind::Text},
    {&C::pickupAddress, "pickup_address", TKind::Text},
    {&C::pickupAddressBunji, "pickup_address_bunji", TKind::Text},
    {&C::pickupAddressDetail, "pickup_address_detail", TKind::Text},
    {&C::pickupAddressStreet, "pickup_address_street", TKind::Text},
    {&C::pickupAddressBuilding, "pickup_address_building", TKind::Text},
    {&C::pickupRequestDt, "pickup_request_dt", TKind::Text},
    {&C::pickupDelayPreDt, "pickup_delay_pre_dt", TKind::Text},
    {&C::pickupDelayDt, "pickup_delay_dt", TKind::Text},
    {&C::pickupCompleteDt, "pickup_complete_dt", TKind::Text},
    {&C::deliveryName, "delivery_name", TKind::Text},
    {&C::deliveryTelNo, "delivery_tel_no", TKind::Text},
    {&C::deliveryAnsimNo, "delivery_ansim_no", TKind::Text},
    {&C::deliveryAddress, "delivery_address", TKind::Text},
    {&C::deliveryAddressBunji, "delivery_address_bunji", TKind::Text},
    {&C::deliveryAddressDetail, "delivery_address_detail", TKind::Text},
    {&C::deliveryAddressStreet, "delivery_address_street", TKind::Text},
    {&C::deliveryAddressBuilding, "delivery_address_building", TKind::Text},
    {&C::deliveryRequestDt, "delivery_request_dt", TKind::Text},
    {&C::deliveryCompleteDt, "delivery_complete_dt", TKind::Text},
    {&C::feeTypeCode, "fee_type_code", TKind::Text},
    {&C::amountTypeCode, "amount_type_code", TKind::Text},
    {&C::paymentCashTypeCode, "payment_cash_type_code", TKind::Text},
    {&C::assignTypeCode, "assign_type_code", TKind::Text},
    {&C::shopMemo, "shop_memo", TKind::Text},
    {&C::customerMemo, "customer_memo", TKind::Text},
    {&C::completeStatusCode, "complete_status_code", TKind::Text},
    {&C::processPreStatusCode, "process_pre_status_code", TKind::Text},
    {&C::processStatusCode, "process_status_code", TKind::Text},
    {&C::cookStatusCode, "cook_status_code", TKind::Text},
    {&C::requestPaymentCodes, "request_payment_codes", TKind::Text},
    {&C::completePaymentCodes, "complete_payment_codes", TKind::Text},
    {&C::viewDeliveryName, "delivery_name", TKind::Text},
    {&C::testYn, "test_yn", TKind::YesNo},
    {&C::shareYn, "share_yn", TKind::YesNo},
    {&C::couponRecovery, "coupon_recovery", TKind::YesNo},
    {&C::manualRecovery, "manual_recovery", TKind::YesNo},
    {&C::pickupLng, "pickup_lng", TKind::Decimal},
    {&C::pickupLat, "pickup_lat", TKind::Decimal},
    {&C::deliveryLng, "delivery_lng", TKind::Decimal},
    {&C::deliveryLat, "delivery_lat", TKind::Decimal},
    {&C::amount, "amount", TKind::Decimal},
    {&C::partnerDeliveryFee, "partner_delivery_fee", TKind::Money},
    {&C::deliveryNetFee, "delivery_net_fee", TKind::Money},
    {&C::deliveryFee, "delivery_fee", TKind::Money},
    {&C::countFee, "count_fee", TKind::Money},
    {&C::amountFee, "amount_fee", TKind::Money},
    {&C::amountCountFee, "amount_count_fee", TKind::Money},
    {&C::manageCallFee, "manage_call_fee", TKind::Money},
    {&C::distanceFee, "distance_fee", TKind::Money},
    {&C::companyRegionFee, "company_region_fee", TKind::Money},
    {&C::shopRegionFee, "shop_region_fee", TKind::Money},
    {&C::saturdayFee, "saturday_fee", TKind::Money},
    {&C::sundayFee, "sunday_fee", TKind::Money},
    {&C::holidayFee, "holiday_fee", TKind::Money},
    {&C::rainFee, "rain_fee", TKind::Money},
    {&C::snowFee, "snow_fee", TKind::Money},
    {&C::nightFee, "night_fee", TKind::Money},
    {&C::busyTimeFee, "busy_time_fee", TKind::Money},
    {&C::bundleFee, "bundle_fee", TKind::Money},
    {&C::freeTimeFee, "free_time_fee", TKind::Money},
    {&C::manualFee, "manual_fee", TKind::Money},
    {&C::totalPrice, "total_price", TKind::Money},
    {&C::advancePrice, "advance_price", TKind::Money},
    {&C::cardPrice, "card_price", TKind::Money},
    {&C::cashPrice, "cash_price", TKind::Money},
    {&C::couponPrice, "coupon_price", TKind::Money},
    {&C::distance, "distance", TKind::Distance},
};
constexpr int simpleCount = int(sizeof(simpleCells) / sizeof(simpleCells[0]));

// The columns the composed cells read, after the simple ones.
enum TSource {
  sCompanyNo, sShopName, sKindCode, sPartnerCode, sRequestDt, sPickupName, sPickupAddress, sPickupBunji,
  sPickupDetail, sPickupStreet, sPickupBuilding, sPickupDelayDt, sPickupCompleteDt, sAssignExpiredDt,
  sDeliveryAddress, sDeliveryBunji, sDeliveryDetail, sDeliveryStreet, sDeliveryBuilding, sDeliveryRequestDt,
  sDeliveryCompleteDt, sRequestPaymentCodes, sCompletePaymentCodes, sStaffCompanyNo, sStaffNo, sStaffCellNo,
  sStaffName, sStaffGroupNo, sProcessStatusCode, sCookStatusCode, sourceCount
};
const char* const sourceColumns[sourceCount] = {
    "company_no", "shop_name", "kind_code", "partner_code", "request_dt", "pickup_name", "pickup_address",
    "pickup_address_bunji", "pickup_address_detail", "pickup_address_street", "pickup_address_building",
    "pickup_delay_dt", "pickup_complete_dt", "assign_expired_dt", "delivery_address", "delivery_address_bunji",
    "delivery_address_detail", "delivery_address_street", "delivery_address_building", "delivery_request_dt",
    "delivery_complete_dt", "request_payment_codes", "complete_payment_codes", "staff_company_no", "staff_no",
    "staff_cell_no", "staff_name", "staff_group_no", "process_status_code", "cook_status_code",
};

const TDbValue nullValue;

// Seconds of a "YYYY-MM-DD HH:NN:SS" text (or without its seconds) on one
// day-based scale; false when it is no such text.
bool textSeconds(const QString& text, qint64& seconds) {
  if (text.size() != 16 && text.size() < 19) return false;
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
  const QDate date(y, mo, d);
  if (!date.isValid() || h > 23 || mi > 59 || s > 59) return false;
  seconds = date.toJulianDay() * 86400 + h * 3600 + mi * 60 + s;
  return true;
}

qint64 momentSeconds(const QDateTime& moment) {
  return moment.date().toJulianDay() * 86400 + moment.time().msecsSinceStartOfDay() / 1000;
}

QString minutesText(const QString& pickupDelayDt, qint64 nowSeconds) {
  qint64 pickup = 0;
  if (pickupDelayDt.size() < 11 || !textSeconds(pickupDelayDt, pickup)) return QStringLiteral("0");
  const qint64 passed = nowSeconds - pickup;
  const qint64 minutes = std::llabs(passed) / 60;
  if (passed >= 0 || minutes == 0) return QString::number(minutes);
  return u'-' + QString::number(minutes);
}

QString hourMinute(const QString& time) { return time.mid(11, 5); }

bool sameCode(const QString& code, const char* value) { return code.compare(QLatin1String(value), Qt::CaseInsensitive) == 0; }

bool anyCode(const QString& code, std::initializer_list<const char*> codes) {
  for (const char* c : codes)
    if (sameCode(code, c)) return true;
  return false;
}

}  // namespace

bool func_OrderRiderStatus(const QString& code) { return anyCode(code, {"DO", "CO", "DA", "DC", "DB", "DP", "DD"}); }

QString func_OrderViewMinutes(const QString& pickupDelayDt, const QDateTime& now) {
  return minutesText(pickupDelayDt, momentSeconds(now));
}

int func_OrderRow(const ColumnGrid& grid, const TOrderSummaryCols& cols, qint32 no) {
  if (cols.no < 0 || no <= 0) return -1;
  return grid.findRow(cols.no, QString::number(no));
}

qint32 func_CurrentOrderNo(const ColumnGrid& grid, const TOrderSummaryCols& cols) {
  if (cols.no < 0 || !grid.isDataRow(grid.currentRow())) return 0;
  return func_TextToInt(grid.cells(cols.no, grid.currentRow()));
}

TOrderRowWriter::TOrderRowWriter(const MemTable& table, const TOrderSummaryCols& cols, const TOrderRowContext& context,
                                 const QDateTime& now)
    : table_(table), cols_(cols), context_(context), nowSeconds_(momentSeconds(now)) {
  thread_local TFieldMap fields([] {
    QStringList names;
    for (const TSimpleCell<C>& cell : simpleCells) names.append(QString::fromLatin1(cell.column));
    for (const char* column : sourceColumns) names.append(QString::fromLatin1(column));
    return names;
  }());
  columns_ = fields.of(table);
}

void TOrderRowWriter::write(ColumnGrid& grid, int row) const { writeTo(grid, row); }

TGridRowBlock TOrderRowWriter::block(MemTable& table, int colCount) const {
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

  for (int i = 0; i < simpleCount; ++i) {
    const TSimpleCell<C>& cell = simpleCells[i];
    const int col = cols_.*(cell.member);
    if (col < 0) continue;
    put(col, func_CellText(cell.kind, value(columns_[i])));
  }

  auto source = [&](TSource s) -> const TDbValue& { return value(columns_[simpleCount + s]); };
  auto text = [&](TSource s) { return source(s).asString(); };

  const QString status = text(sProcessStatusCode);
  const bool riderShown = func_OrderRiderStatus(status);
  const qint64 companyNo = source(sCompanyNo).asInteger();
  const QString pickupDelayDt = text(sPickupDelayDt);

  put(cols_.viewRequestPaymentCodes, func_PaymentCodesText(text(sRequestPaymentCodes)));
  put(cols_.viewCompletePaymentCodes, func_PaymentCodesText(text(sCompletePaymentCodes)));
  put(cols_.viewStatusCode, func_ProcessStatusName(status));
  put(cols_.viewCookStatusCode, func_CookStatusName(text(sCookStatusCode)));
  put(cols_.viewMinutes, minutesText(pickupDelayDt, nowSeconds_));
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
    const bool mark = context_.boardRules && !context_.upperLevel && companyNo != context_.companyNo;
    put(cols_.viewPickupName,
        OrderService::func_OrderPickupNameText(
            OrderService::func_OrderPaymentTags(func_TextToArgOfString(text(sRequestPaymentCodes))),
            OrderService::func_OrderKindTag(text(sKindCode)), text(sPickupName), text(sShopName), mark));
  }
  if (cols_.viewAssignName >= 0) {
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

  put(cols_.staffCompanyNo, riderShown ? QString::number(source(sStaffCompanyNo).asInteger()) : QStringLiteral("0"));
  put(cols_.staffNo, riderShown ? QString::number(source(sStaffNo).asInteger()) : QStringLiteral("0"));
  put(cols_.staffCellNo, riderShown ? text(sStaffCellNo) : QString());
  put(cols_.staffName, riderShown ? text(sStaffName) : QString());
  put(cols_.staffGroupNo, riderShown ? QString::number(source(sStaffGroupNo).asInteger()) : QStringLiteral("0"));
  put(cols_.assignExpiredDt, riderShown ? text(sAssignExpiredDt) : QString());

  if (cols_.checkbox >= 0) {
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
  if (table.isEmpty()) return;
  grid.setRowCount(table.recordCount() + grid.fixedRows());
  int row = grid.firstDataRow();
  for (table.first(); !table.eof(); table.next()) write(grid, row++);
}

void TOrderRowWriter::append(ColumnGrid& grid) const {
  const int first = grid.firstDataRow();
  if (cols_.no >= 0 && !grid.cells(cols_.no, first).isEmpty()) grid.addRow();
  write(grid, grid.rowCount() - 1 - grid.fixedFooters());
}

/*
 * Lists riders from the local cache in a grid and keeps single rows current when a push names a
 * rider. A filter is built and completed from the database, turned into a condition and a
 * statement, and the records read are written row by row and sorted. The grid's columns must be
 * bound by func_SetRiderGrid before rows are written. Pushes leave notes in the list's state, and
 * the next search uses them to decide whether a rider must be read again or only his idle minutes
 * move. The rest serves the map, the board and the view options.
 */
#include "ui/common/controls/RiderListKit.h"

#include <QCheckBox>
#include <QHash>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>
#include <algorithm>
#include <span>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/StaffLabels.h"
#include "dto/OrderDto.h"
#include "localdb/DataUtils.h"
#include "localdb/LocalSetting.h"
#include "localdb/MemTable.h"
#include "net/ApiUtils.h"
#include "net/Session.h"
#include "services/CompanyService.h"
#include "services/OrderService.h"
#include "services/StaffService.h"
#include "ui/common/ports/BoardMarks.h"
#include "ui/common/controls/CellKinds.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/common/controls/GridImages.h"
#include "ui/common/controls/GridLayoutMenu.h"
#include "ui/common/ports/MapControlPort.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridHtml.h"
#include "ui/common/ports/Windows.h"
#include "widgets/FormRegistry.h"
#include "widgets/GridUtils.h"

using CacheWriter::TWhere;

namespace {

const QString staffTable = QStringLiteral("t_staff");
const QString otherCompanyMark = QStringLiteral("<IMG src=\"idx:93\"><font size=\"1\">.</font>");
const QColor restingMint(161, 222, 207);
const QColor yellow(255, 255, 0);

using C = TStaffSearchCols;
using TKind = TCellKind;

// Both the full row write and the refresh in place go through here, so a rider's idle minutes are
// worked out and written the same way on either path.
QString idleMinutesText(qint32 processCount, const QString& lastAcceptDt, const QString& lastCompleteDt) {
  return QString::number(StaffService::func_GetStaffIdleMinutes(processCount, lastAcceptDt, lastCompleteDt));
}

// This table drives the select of listColumns, the field lookup of TRiderRowWriter and the cell
// writes. A column added here reaches all three; its position also shifts the field numbers behind
// it, which are computed from the table's size.
const TSimpleCell<C> simpleCells[] = {
    {&C::no, "no", TKind::Integer},
    {&C::companyNo, "company_no", TKind::Integer},
    {&C::companyName, "company_name", TKind::Text},
    {&C::quarterNo, "quarter_no", TKind::Integer},
    {&C::quarterName, "quarter_name", TKind::Text},
    {&C::branchNo, "branch_no", TKind::Integer},
    {&C::branchName, "branch_name", TKind::Text},
    {&C::id, "id", TKind::Text},
    {&C::bossName, "boss_name", TKind::Text},
    {&C::businessName, "business_name", TKind::Text},
    {&C::telNo, "tel_no", TKind::Text},
    {&C::cellNo, "cell_no", TKind::Text},
    {&C::statusCode, "status_code", TKind::Text},
    {&C::restYn, "rest_yn", TKind::YesNo},
    {&C::connectedYn, "connected_yn", TKind::YesNo},
    {&C::lng, "lng", TKind::Decimal},
    {&C::lat, "lat", TKind::Decimal},
    {&C::roles, "roles", TKind::Text},
    {&C::groupNo, "group_no", TKind::Integer},
    {&C::groupName, "group_name", TKind::Text},
    {&C::groupExposeDelaySeconds, "group_expose_delay_seconds", TKind::Integer},
    {&C::groupColor, "group_color", TKind::Text},
    {&C::orderGroupNo, "order_group_no", TKind::Integer},
    {&C::orderGroupName, "order_group_name", TKind::Text},
    {&C::contractDate, "contract_date", TKind::Text},
    {&C::manageFeeDates, "manage_fee_dates", TKind::Integers},
    {&C::minExposeShopDistance, "min_expose_shop_distance", TKind::Integer},
    {&C::maxDeliverAssign, "max_deliver_assign", TKind::Integer},
    {&C::minDepositPrice, "min_deposit_price", TKind::Decimal},
    {&C::manageDayFee, "manage_day_fee", TKind::Decimal},
    {&C::manageBaseFee, "manage_base_fee", TKind::Decimal},
    {&C::orderDeliverCompanyFee, "order_deliver_company_fee", TKind::Decimal},
    {&C::orderDeliverCompanyTax, "order_deliver_company_tax", TKind::Decimal},
    {&C::totalPrice, "total_price", TKind::Decimal},
    {&C::readyManagePrice, "ready_manage_price", TKind::Decimal},
    {&C::processCount, "process_count", TKind::Integer},
    {&C::dayCompleteCount, "day_complete_count", TKind::Integer},
    {&C::lastAcceptDt, "last_accept_dt", TKind::Text},
    {&C::lastCompleteDt, "last_complete_dt", TKind::Text},
    {&C::lastConnectedDt, "last_connected_dt", TKind::Text},
};

// The management window's keys the lists leave empty.
const TSimpleCell<C> registerCells[] = {
    {&C::juminName, "jumin_name", TKind::Text},
    {&C::juminDt, "jumin_dt", TKind::Text},
    {&C::memo, "memo", TKind::Text},
    {&C::readyManageTax, "ready_manage_tax", TKind::Money},
    {&C::maxMonthDeliveryNetFee, "max_month_delivery_net_fee", TKind::Money},
    {&C::employmentInsuranceYn, "employment_insurance_yn", TKind::YesNo},
    {&C::industrialInsuranceYn, "industrial_insurance_yn", TKind::YesNo},
    {&C::createdDt, "created_dt", TKind::Text},
    {&C::modifiedDt, "modified_dt", TKind::Text},
};

// What the lists' rows are written from: their cells' columns and the name.
const QStringList& listColumns() {
  // Built once on first use. The name is added apart from the table because its cell needs the
  // company mark or escaping, not a simple cell form.
  static const QStringList columns = [] {
    QStringList names;
    for (const TSimpleCell<C>& cell : simpleCells) names.append(QString::fromLatin1(cell.column));
    names << QStringLiteral("name");
    return names;
  }();
  return columns;
}

// The management window shows these as money text.
constexpr int C::*registerMoney[] = {&C::minDepositPrice,  &C::manageDayFee,     &C::manageBaseFee,
                                      &C::orderDeliverCompanyFee, &C::totalPrice, &C::readyManagePrice,
                                      &C::minExposeShopDistance};

}  // namespace

// ---------------------------------------------------------------------------
// Query

TWhere func_MainStaffListWhere(const TStaffListFilter& f) {
  // Conditions added one after another must all hold; anyOf groups alternatives. The lists of
  // partners and carrying riders are taken from the filter as they stand, so
  // proc_FillStaffListFilter has to run before this.
  const QString companyNo = QStringLiteral("company_no");
  TWhere where;
  // Riders asked for by number are found by it (with "no > 0" beside it the
  // cache would walk the company's riders instead).
  if (!f.staffNos.isEmpty())
    where.in(QStringLiteral("no"), f.staffNos);
  else
    where.greater(QStringLiteral("no"), 0);
  where.equals(QStringLiteral("status_code"), QStringLiteral("Y"));
  // A single number only counts when no list of numbers is given, so the two never narrow each
  // other.
  if (f.staffNos.isEmpty() && f.staffNo > 0) where.equals(QStringLiteral("no"), f.staffNo);
  where.commaItem(QStringLiteral("roles"), QStringLiteral("D"));
  if (f.connectedOnly) where.equals(QStringLiteral("connected_yn"), QStringLiteral("Y"));

  // Share rules apply only while the user looks at his own company; for another chosen company the
  // last branch lists just that company's riders.
  const bool own = f.chosenCompanyNo == f.companyNo;
  if (f.upperLevel) {
    where.in(companyNo, f.selection);
    // Company 0 means no single company is chosen, so the whole selection stays listed.
    if (f.chosenCompanyNo != 0) where.equals(companyNo, f.chosenCompanyNo);
  } else if (f.viewOrderAssignShare && own) {
    where.anyOf({TWhere().equals(companyNo, f.companyNo), TWhere().in(QStringLiteral("no"), f.carryingRiders)});
  } else if (f.viewShare && own) {
    // A partner's rider must pass both partner lists, and then either his company is visible or he
    // carries an order. With own company 10, partners 20 and 30 in both lists, only 20 visible and
    // rider 7 carrying, the list shows all matching riders of 10 and 20, but of 30 only rider 7.
    TWhere partners;
    partners.in(companyNo, f.sharePartners)
        .in(companyNo, f.mutualPartners)
        .anyOf({TWhere().in(companyNo, f.visiblePartners), TWhere().in(QStringLiteral("no"), f.carryingRiders)});
    where.anyOf({TWhere().equals(companyNo, f.companyNo), partners});
  } else {
    where.equals(companyNo, f.chosenCompanyNo);
  }
  return where;
}

// True exactly when func_MainStaffListWhere uses carryingRiders, so a change of orders can bring a
// rider into the list or take him out. Keep it in step with the branches there, since
// proc_RiderListSearch relies on it to skip reads.
bool func_FilterReadsOrders(const TStaffListFilter& f) {
  return !f.upperLevel && f.chosenCompanyNo == f.companyNo && (f.viewOrderAssignShare || f.viewShare);
}

void proc_FillStaffListFilter(TStaffListFilter& f) {
  if (f.upperLevel) {
    CompanyService::proc_GetDbCompanySelected(f.selection);
  } else if (func_FilterReadsOrders(f)) {
    // Both share branches of the condition need the riders carrying orders, so this is read ahead
    // of the check below.
    OrderService::proc_GetDbOrderAssignShareStaff(f.companyNo, f.carryingRiders);
    // The assign-share branch comes first in the condition and uses no partner lists, so they are
    // read only without it. The order of the three calls matters: each later one is given the list
    // the call before it filled.
    if (!f.viewOrderAssignShare) {
      CompanyService::proc_GetDbCompanyShareNos(f.companyNo, f.sharePartners);
      CompanyService::proc_GetDbShareCompanyNos(f.companyNo, f.sharePartners, f.mutualPartners);
      CompanyService::proc_GetDbDeliverShareCompanyNos(f.companyNo, f.mutualPartners, f.visiblePartners);
    }
  }
}

// ---------------------------------------------------------------------------
// Map and board

QString func_RiderAssignedJson(const TRiderOnMap& rider, const QList<TOrderSummaryDto>& orders) {
  using namespace ApiUtils;
  const JsonObject object = JsonObject::create();
  // Without orders the object stays without keys, so the rider's own data is left out as well.
  if (!orders.isEmpty()) {
    jAddInteger(object, "staffNo", rider.staffNo);
    jAddString(object, "name", rider.name);
    jAddFloat(object, "lng", rider.lng);
    jAddFloat(object, "lat", rider.lat);
    jAddInteger(object, "companyNo", rider.companyNo);
    JsonArray deliveries = JsonArray::create();
    for (const TOrderSummaryDto& o : orders) {
      JsonObject d = JsonObject::create();
      jAddString(d, "pickupName", o.pickupName);
      jAddFloat(d, "pickupLng", o.pickupLng);
      jAddFloat(d, "pickupLat", o.pickupLat);
      jAddString(d, "pickupAddress", o.pickupAddress);
      jAddString(d, "pickupAddressBunji", o.pickupAddressBunji);
      jAddString(d, "pickupAddressDetail", o.pickupAddressDetail);
      jAddString(d, "pickupAddressStreet", o.pickupAddressStreet);
      jAddString(d, "pickupAddressBuilding", o.pickupAddressBuilding);
      jAddString(d, "deliveryName", o.deliveryName);
      jAddFloat(d, "deliveryLng", o.deliveryLng);
      jAddFloat(d, "deliveryLat", o.deliveryLat);
      jAddString(d, "processStatusCode", o.processStatusCode);
      jAddInteger(d, "companyNo", o.companyNo);
      deliveries.append(std::move(d));
    }
    jAddArray(object, "deliveryInfos", std::move(deliveries));
  }
  return object.toJsonText();
}

TRiderOnMap func_RiderOfRow(const ColumnGrid& grid, const TStaffSearchCols& c, int row) {
  // An unbound column gives an empty text, which turns into 0 for the coordinates; proc_MapRider
  // then leaves the map alone.
  auto text = [&](int column) { return column >= 0 ? grid.cells(column, row) : QString(); };
  TRiderOnMap rider;
  rider.staffNo = func_TextToInt(text(c.no));
  // The page draws no grid image: the name as a reader reads it, the mark left out.
  rider.name = c.name >= 0 && !grid.columnPlainText(c.name) ? func_CellShownText(text(c.name)) : text(c.name);
  rider.lng = text(c.lng).toDouble();
  rider.lat = text(c.lat).toDouble();
  rider.companyNo = func_TextToInt(text(c.companyNo));
  return rider;
}

void proc_MapRider(const TRiderOnMap& rider) {
  IMapControl* map = func_MapControl();
  // Coordinates near 0, as an empty cell gives, are turned away; 127.0 and 37.5 pass. The test is
  // written as a negated "both above", so a value that is not a number is turned away too.
  if (!map || !(rider.lng > 30 && rider.lat > 10)) return;
  map->proc_SetCenter({rider.lng, rider.lat});
  if (!localSetting->viewMapRiderAssignedYn) {
    // The map is still centred with the option off, but it gets an empty text in place of the
    // rider's orders, and no order search is made.
    map->proc_SetUIRiderAssigned(QString());
    return;
  }
  TOrderSearchRequest request;
  // The search is limited to the service's time window for rider orders and to this one rider.
  const auto window = OrderService::func_RiderOrderWindow();
  request.body.searchFromDt = window.first;
  request.body.searchToDt = window.second;
  request.body.staffNo = rider.staffNo;
  TOrderSearchResponse response;
  OrderService::proc_GetDbOrderSearch(request, response);
  map->proc_SetUIRiderAssigned(func_RiderAssignedJson(rider, response.body.list));
}

IBoardRiderMarks* func_BoardRiderMarks() {
  // Null when no such form is found, which is why proc_MarkBoardRider tests the result before
  // using it.
  return func_FindFormAs<TMainOrderListF, IBoardRiderMarks>();
}

void proc_MarkBoardRider(qint32 rider, const QStringList& statuses) {
  if (IBoardRiderMarks* board = func_BoardRiderMarks()) board->proc_MarkRiderOrders(rider, statuses);
}

// ---------------------------------------------------------------------------
// Rows and colours

TRiderRowWriter::TRiderRowWriter(const MemTable& table, const C& cols, qint32 companyNo, bool upperLevel,
                                 TRiderCellForms forms)
    : table_(table), cols_(cols), companyNo_(companyNo), upperLevel_(upperLevel), forms_(forms) {
  // The table's columns once per shape, not at every row.
  thread_local TFieldMap fields([] {
    // The names go in as simple cells, register cells, then six extras, and write addresses them
    // by that position. The extras must keep the order of its enum; repeating a column such as
    // company_no is harmless, as each position is looked up for itself.
    QStringList names;
    for (const TSimpleCell<C>& cell : simpleCells) names.append(QString::fromLatin1(cell.column));
    for (const TSimpleCell<C>& cell : registerCells) names.append(QString::fromLatin1(cell.column));
    for (const char* column : {"name", "company_no", "roles", "process_count", "last_accept_dt", "last_complete_dt"})
      names.append(QString::fromLatin1(column));
    return names;
  }());
  fields_ = fields.of(table);
}

// Writes the record the table stands on at the moment of the call, so the caller moves the table
// first. The row must already exist in the grid.
void TRiderRowWriter::write(ColumnGrid& grid, int row) const {
  auto put = [&](int col, const QString& text) {
    if (col >= 0) grid.setCells(col, row, text);
  };
  constexpr int simpleCount = int(std::size(simpleCells));
  auto value = [&](int at) -> const TDbValue& { return table_.value(fields_[at]); };
  // After the simple and the register cells' columns.
  enum : int {
    // With 40 simple and 9 register cells, the name is field 49 and the last completion time field
    // 54.
    fName = int(std::size(simpleCells)) + int(std::size(registerCells)),
    fCompanyNo,
    fRoles,
    fProcessCount,
    fLastAccept,
    fLastComplete
  };
  const bool register_ = forms_ == TRiderCellForms::Register;
  auto writeCells = [&](std::span<const TSimpleCell<C>> cells, int first) {
    for (int i = 0; i < int(cells.size()); ++i) {
      const TSimpleCell<C>& cell = cells[i];
      const int col = cols_.*(cell.member);
      if (col < 0) continue;
      TKind kind = cell.kind;
      // The same column is a plain number in the lists and money text in the register form, so the
      // kind is switched per write and the table keeps the list's form.
      if (register_ && std::find(std::begin(registerMoney), std::end(registerMoney), cell.member) !=
                           std::end(registerMoney))
        kind = TKind::Money;
      put(col, func_CellText(kind, value(first + i)));
    }
  };
  writeCells(simpleCells, 0);
  // The register cells start right after the simple ones, hence the offset. The lists skip them,
  // and their select does not read those columns.
  if (register_) writeCells(registerCells, simpleCount);
  if (cols_.checkbox >= 0) grid.addCheckBox(cols_.checkbox, row, false);
  if (cols_.name >= 0) {
    QString name = value(fName).asString();
    // In a list for company 10, a rider of company 20 gets the mark before his name. The mark is
    // markup, so the name behind it is escaped: "A&B" becomes "A&amp;B" and still shows as typed.
    // Upper-level lists span companies, so they carry no mark.
    if (!register_ && !upperLevel_ && value(fCompanyNo).asInteger() != companyNo_)
      name = otherCompanyMark + name.toHtmlEscaped();
    else
      name = func_CellPlainText(name);
    put(cols_.name, name);
  }
  if (cols_.viewRoles >= 0) put(cols_.viewRoles, func_RoleNamesShown(func_TextToArgOfString(value(fRoles).asString())));
  if (cols_.waitingTime >= 0)
    put(cols_.waitingTime, idleMinutesText(qint32(value(fProcessCount).asInteger()), value(fLastAccept).asString(),
                                           value(fLastComplete).asString()));
}

void proc_RiderCellColor(const ColumnGrid& grid, const C& c, int col, int row, TCellColor& color,
                         const QColor& notConnected) {
  if (!grid.isDataRow(row)) return;
  auto text = [&](int column) { return column >= 0 ? grid.cells(column, row) : QString(); };
  // A rider who is not connected gets one colour over the whole row, and the return keeps the rest
  // and load colours from replacing it.
  if (text(c.connectedYn) != u"Y") {
    color.background = notConnected;
    return;
  }
  if (col == c.name) color.background = text(c.restYn) == u"Y" ? restingMint : QColor(Qt::white);
  const qint32 limit = localSetting->deliverProcessCount;
  // A limit of 0 or less turns this colour off. With a limit of 3, a rider with 3 orders is yellow
  // and one with 2 is white.
  if (col == c.processCount && limit > 0)
    color.background = func_TextToInt(text(c.processCount)) >= limit ? yellow : QColor(Qt::white);
}

// ---------------------------------------------------------------------------
// Refill and one rider

int func_RiderRow(const TRiderList& list, qint32 no) {
  // Returns -1 without searching when the number column is unbound or the number is not positive,
  // so callers treat both as not listed.
  if (list.cols->no < 0 || no <= 0) return -1;
  return list.grid->findRow(list.cols->no, QString::number(no));
}

namespace {

// The idle minutes of the row's rider from its own cells; false when the
// grid lacks a column they are worked out from.
bool func_RefreshIdleMinutes(ColumnGrid& grid, const C& c, int row) {
  // Without a waiting-time column there is nothing to update, which counts as done; false below
  // makes the caller read the rider from the cache instead.
  if (c.waitingTime < 0) return true;
  if (c.processCount < 0 || c.lastAcceptDt < 0 || c.lastCompleteDt < 0) return false;
  grid.setCells(c.waitingTime, row,
                idleMinutesText(func_TextToInt(grid.cells(c.processCount, row)), grid.cells(c.lastAcceptDt, row),
                                grid.cells(c.lastCompleteDt, row)));
  return true;
}

void sortRiders(TRiderList& list, int changedRow) {
  const C& c = *list.cols;
  QList<TSortKey> keys;
  if (c.connectedYn >= 0) keys.append({c.connectedYn, false, TSortStyle::ssAlphabetic});
  if (c.name >= 0) keys.append({c.name, true, TSortStyle::ssAlphabetic});
  // With neither column shown there is nothing to sort by, and the list is not marked as sorted.
  if (keys.isEmpty()) return;
  // One changed row in a sorted list only moves to its place.
  if (changedRow > 0 && list.sorted)
    func_PlaceRow(*list.grid, keys, changedRow);
  else
    list.grid->sortByKeys(keys);
  // Lets the next single change use the cheaper move, which relies on all other rows being in
  // order already.
  list.sorted = true;
}

// The filter's riders, by name; pushed riders (staffNos) by their numbers
// alone: their order is the grid's.
TDbStatement ridersStatement(const TStaffListFilter& query) {
  // The order by company and boss name is what the user sees when the row order is fixed, because
  // the search then skips its own sort.
  const bool whole = query.staffNos.isEmpty();
  TDbStatement statement = CacheWriter::func_Select(staffTable, listColumns(), func_MainStaffListWhere(query),
                                                    whole ? QStringLiteral("company_no, boss_name") : QString());
  // Caps each read at 500 riders. It is added to the finished text because a limit has to follow
  // the order clause.
  statement.sql += QStringLiteral(" limit 500");
  return statement;
}

}  // namespace

// Without rider numbers the grid is emptied and filled anew; with them only those riders' rows are
// touched. The filter must already be completed, and the column record must match the grid's
// present columns.
void proc_RiderListSearch(TRiderList& list, const TStaffListFilter& filter, bool fixedOrder) {
  ColumnGrid* grid = list.grid;
  const C& cols = *list.cols;
  TArgOfInteger nos = filter.staffNos;
  if (nos.isEmpty() && filter.staffNo > 0) nos << filter.staffNo;
  const bool whole = nos.isEmpty();
  grid->beginUpdate();
  // Its destructor ends the grid update on every way out, including the early returns and the
  // throw, so the grid never stays locked.
  struct EndUpdate {
    ColumnGrid* g;
    ~EndUpdate() { g->endUpdate(); }
  } endUpdate{grid};

  // The current rider is remembered by number, not by row, since filling and sorting move rows.
  qint32 remembered = 0;
  if (cols.no >= 0 && grid->isDataRow(grid->currentRow()))
    remembered = func_TextToInt(grid->cells(cols.no, grid->currentRow()));
  if (whole) {
    proc_ClearColumnGrid(grid);
    // A whole refill reads every listed rider afresh, so the notes about single changes are spent.
    list.sorted = false;
    list.noted.clear();
  }
  auto restore = [&] {
    const int row = func_RiderRow(list, remembered);
    // The current row is set only when it differs, and stays as it is when the rider is no longer
    // listed.
    if (row > 0 && row != grid->currentRow()) grid->setCurrentRow(row);
  };

  if (!whole) {
    // A listed rider of whom only the orders changed: his record, and so his
    // row and place, are as the list last read them; his idle minutes move.
    const bool readsOrders = func_FilterReadsOrders(filter);
    TArgOfInteger read;
    for (const qint32 no : std::as_const(nos)) {
      // Taking the note also removes it, and a rider without one yields false and is read. For
      // riders 5 and 8 with only 5 noted as orders-only, 5 gets new idle minutes in place and just
      // 8 goes to the cache.
      const bool ordersOnly = list.noted.take(no);
      // When the filter depends on orders, an order change can alter who is listed, so no row is
      // reused then.
      const int row = ordersOnly && !readsOrders ? func_RiderRow(list, no) : -1;
      if (row < 0 || !func_RefreshIdleMinutes(*grid, cols, row)) read << no;
    }
    nos = std::move(read);
    if (nos.isEmpty()) {
      restore();
      return;
    }
  }

  TStaffListFilter query = filter;
  // The single number has been moved into nos, so a rider asked for either way leads to the same
  // statement.
  query.staffNo = 0;
  query.staffNos = nos;
  std::unique_ptr<MemTable> table;
  if (whole) {
    table = DataUtils::func_DbSelect(ridersStatement(query));
  } else {
    // Both rider lists ask for the same pushed riders in one frame: one
    // read, which the push link may have made ahead of it.
    const TDbStatement statement = ridersStatement(query);
    if (list.pushed) {
      table = list.pushed->func_Select(statement);
      // Named again only when the filter changed: naming it drops what is
      // being read ahead.
      TStaffListFilter ahead = query;
      // Without the numbers, two filters compare equal when they differ only in which riders were
      // pushed.
      ahead.staffNos.clear();
      if (list.aheadFilter != ahead) {
        list.aheadFilter = ahead;
        // The routine holds its own copy of the filter, as it is called after this search has
        // returned. It must build its statement as the search does, or what was read ahead would
        // not fit.
        list.pushed->proc_SetReadAheadStatement([ahead](const QList<qint32>& ids) {
          TStaffListFilter next = ahead;
          next.staffNos = ids;
          return ridersStatement(next);
        });
      }
    } else {
      table = DisplayFrame::func_Select(statement);
    }
  }
  // No table means the read failed, which is kept apart from a table without records.
  if (!table) throw std::runtime_error("the riders could not be read");

  const TRiderRowWriter writer(*table, cols, filter.companyNo, filter.upperLevel);
  if (whole) {
    if (table->isEmpty()) return;
    // The header rows are part of the count: three riders under one fixed row make four rows.
    grid->setRowCount(table->recordCount() + grid->fixedRows());
    int row = grid->firstDataRow();
    for (table->first(); !table->eof(); table->next()) writer.write(*grid, row++);
    if (!fixedOrder) sortRiders(list, -1);
    if (func_RiderRow(list, remembered) > 0) {
      // The manager's rider stays current while he is listed.
      restore();
      return;
    }
    // No rider to return to, so the first data row becomes current, in the first column that is
    // visible and not fixed.
    for (int col = 0; col < grid->colCount(); ++col)
      if (grid->colWidth(col) > 0 && !grid->columnFixed(col)) {
        grid->setCurrentCell(col, grid->firstDataRow());
        break;
      }
    return;
  }

  // Each rider in turn: written in place, added or taken out, then placed.
  const QHash<qint32, int> recordOf = func_RecordsByNo(*table);
  for (const qint32 no : nos) {
    const auto record = recordOf.constFind(no);
    int row = func_RiderRow(list, no);
    // Asked for but not returned means he no longer meets the filter, for example after
    // disconnecting in a connected-only list, so his row goes.
    if (record == recordOf.constEnd()) {
      if (row > 0) proc_DeleteGridRow(grid, row);
      continue;
    }
    table->setRecNo(*record);
    if (row < 0) row = func_RowForNewRecord(*grid, cols.no);
    writer.write(*grid, row);
    // Placed before the next rider is written, so only one row at a time is out of order. Rows may
    // shift here, which is why each rider's row is looked up anew.
    if (!fixedOrder) sortRiders(list, row);
  }
  restore();
}

// ---------------------------------------------------------------------------
// View options

using LocalSetting::TStaffListOption;

namespace {

QCheckBox* newCheckBox(QWidget* parent, const char* name, const QString& text, const QString& hint = QString()) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  if (!hint.isEmpty()) box->setToolTip(hint);
  return box;
}

}  // namespace

TRiderOptionBoxes func_AddRiderOptionBoxes(QWidget* panel, QVBoxLayout* layout) {
  TRiderOptionBoxes b;
  b.connected = newCheckBox(panel, "cb_viewConnectedStaff", QStringLiteral("접속한 기사만 보기"));
  b.share = newCheckBox(panel, "cb_viewShareStaff", QStringLiteral("공유기사보기"));
  b.fixed = newCheckBox(panel, "cb_staffListFixed", QStringLiteral("기사 순서 고정"));
  b.assignShare = newCheckBox(panel, "cb_viewOrderAssignShareStaff", QStringLiteral("자사콜 배차 기사만 보기"),
                              QStringLiteral("공유기사만 적용"));
  auto* first = new QHBoxLayout;
  // The boxes are laid out in two rows: connected and fixed order above, the two share options
  // below.
  first->addWidget(b.connected);
  first->addWidget(b.fixed);
  first->addStretch(1);
  auto* second = new QHBoxLayout;
  second->addWidget(b.share);
  second->addWidget(b.assignShare);
  second->addStretch(1);
  layout->addLayout(first);
  layout->addLayout(second);
  return b;
}

// Hands out a reference, so one function serves both reading and writing an option. Panel code
// 6010 selects the main list's fields, any other code the map's.
bool& func_RiderOptionField(TLocalSettingDto& s, int panelCode, TStaffListOption option) {
  const bool map = panelCode != 6010;
  switch (option) {
    case TStaffListOption::ViewConnectedStaff: return map ? s.viewMapConnectedStaffYn : s.viewMainConnectedStaffYn;
    case TStaffListOption::ViewStaffListFixed: return map ? s.viewMapStaffListFixedYn : s.viewMainStaffListFixedYn;
    case TStaffListOption::ViewShareStaff: return map ? s.viewMapShareStaffYn : s.viewMainShareStaffYn;
    case TStaffListOption::ViewOrderAssignShareStaff:
      return map ? s.viewMapOrderAssignShareStaffYn : s.viewMainOrderAssignShareStaffYn;
  }
  // Reached only by a value outside the cases above; it falls back to the connected option so that
  // a field is always returned.
  return map ? s.viewMapConnectedStaffYn : s.viewMainConnectedStaffYn;
}

void proc_LoadRiderOptions(int panelCode, const TRiderOptionBoxes& b) {
  const std::pair<TStaffListOption, QCheckBox*> options[] = {
      {TStaffListOption::ViewConnectedStaff, b.connected},
      {TStaffListOption::ViewStaffListFixed, b.fixed},
      {TStaffListOption::ViewShareStaff, b.share},
      {TStaffListOption::ViewOrderAssignShareStaff, b.assignShare}};
  for (const auto& [option, box] : options) {
    // An option never saved for this panel counts as off.
    const bool on = LocalSetting::func_GetStaffListOption(panelCode, option, false);
    localSetting.edit([&, option = option](TLocalSettingDto& s) { func_RiderOptionField(s, panelCode, option) = on; });
    // Keeps setChecked from emitting signals, so a handler on the box does not take loading for a
    // user's click.
    const QSignalBlocker blocker(box);
    box->setChecked(on);
  }
}

void proc_StoreRiderOption(int panelCode, TStaffListOption option, bool on) {
  // The settings in memory change first, so code that reads them sees the new value at once; the
  // saved option then keeps it for the next load.
  localSetting.edit([&](TLocalSettingDto& s) { func_RiderOptionField(s, panelCode, option) = on; });
  LocalSetting::proc_SaveStaffListOption(panelCode, option, on);
}

// ---------------------------------------------------------------------------
// Controls and layout

QWidget* TRiderListForm::func_BuildRiderListControls(QWidget* form, const char* panelName, int panelCode,
                                                     int rowHeight, std::function<void()> afterChange,
                                                     QVBoxLayout** panelLayout) {
  // Creates the controls but does not place them in the form; proc_StackRiderList does that, so
  // this has to run first.
  auto* panel = new QWidget(form);
  panel->setObjectName(QString::fromLatin1(panelName));
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->setSpacing(2);
  const TRiderOptionBoxes boxes = func_AddRiderOptionBoxes(panel, layout);
  cb_viewConnectedStaff = boxes.connected;
  cb_viewShareStaff = boxes.share;
  cb_staffListFixed = boxes.fixed;
  cb_viewOrderAssignShareStaff = boxes.assignShare;
  // Lets the caller add its own controls under the option boxes.
  if (panelLayout) *panelLayout = layout;

  lb_Toast = new QLabel(form);
  lb_Toast->setObjectName(QStringLiteral("lb_Toast"));
  lb_Toast->hide();

  cg_staffList = new ColumnGrid(form);
  cg_staffList->setObjectName(QStringLiteral("cg_staffList"));
  cg_staffList->setFixedRows(1);
  cg_staffList->setDefaultRowHeight(rowHeight);
  cg_staffList->setImages(func_GridImages());
  m_list.grid = cg_staffList;
  // The list keeps the address of the form's column record, so a later binding by
  // func_SetRiderGrid is seen without setting it again.
  m_list.cols = &m_staffCols;

  pm_SetGrid = new QMenu(form);
  pm_SetGrid->setObjectName(QStringLiteral("pm_SetGrid"));
  Alert = new AlertWindow(form, QStringLiteral("Alert"));
  errAlert = new AlertWindow(form, QStringLiteral("errAlert"));

  TGridLayoutMenu menu;
  menu.grid = cg_staffList;
  menu.menu = pm_SetGrid;
  menu.toast = lb_Toast;
  menu.errAlert = errAlert;
  menu.gridNo = panelCode;
  menu.listName = QStringLiteral("staffList");
  menu.notice = QStringLiteral("변경된 정보가 있습니다. 사용자 설정 저장하세요.");
  menu.afterChange = std::move(afterChange);
  GridLayoutMenu::proc_Install(menu);
  return panel;
}

void TRiderListForm::proc_StackRiderList(QWidget* form, std::initializer_list<QWidget*> top) {
  auto* layout = new QVBoxLayout(form);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (QWidget* w : top) layout->addWidget(w);
  layout->addWidget(lb_Toast);
  // Only the grid stretches, so it takes the height the panel and the notice leave.
  layout->addWidget(cg_staffList, 1);
}

TStaffListFilter TRiderListForm::func_RiderListFilter(qint32 staffNo) const {
  // One snapshot supplies both the company's kind and its number, so they belong to the same
  // login. The chosen company and the share options are not set here and are the caller's to add.
  const auto staff = loginStaff.snapshot();
  TStaffListFilter f;
  f.staffNo = staffNo;
  f.connectedOnly = cb_viewConnectedStaff->isChecked();
  f.upperLevel = func_UpperLevelKind(staff->company.kindCode);
  f.companyNo = staff->company.no;
  return f;
}

bool TRiderListForm::func_ClickedRider(int row, TRiderOnMap& rider) const {
  // A header row leaves the rider untouched. A data row fills him in even when the answer is false
  // for want of a number.
  if (!cg_staffList->isDataRow(row)) return false;
  rider = func_RiderOfRow(*cg_staffList, m_staffCols, row);
  return rider.staffNo != 0;
}

void TRiderListForm::proc_SetupPushedRiders(QWidget* form, std::function<void(const QList<qint32>&)> show) {
  m_showRiders = std::move(show);
  m_pushed.proc_Setup(
      form, [this](const QList<qint32>& nos) { m_showRiders(nos); }, [this] { m_showRiders({}); }, cg_staffList);
  // From here on the search reads pushed riders through this link and names its read-ahead
  // statement to it.
  m_list.pushed = &m_pushed;
}

void TRiderListForm::proc_PushedRider(int staffNo) {
  // False means the record itself changed, and it replaces an earlier orders-only note, so the
  // rider will be read.
  if (staffNo > 0) m_list.noted.insert(staffNo, false);
  if (m_pushed.func_Note(staffNo)) m_showRiders({});
}

void TRiderListForm::proc_PushedRiderOrders(int staffNo) {
  // An existing note stays. If rider 7 was first noted for a record change and then for his
  // orders, he is still read in full.
  if (staffNo > 0 && !m_list.noted.contains(staffNo)) m_list.noted.insert(staffNo, true);
  // When the link answers true, the list is shown anew with no numbers, as for a whole refill,
  // instead of waiting for single riders.
  if (m_pushed.func_Note(staffNo)) m_showRiders({});
}

bool func_SetRiderGrid(ColumnGrid* grid, int panelCode, TStaffSearchCols& cols) {
  // Cleared before the layout is fetched, so no index of the former layout is left when the fetch
  // fails.
  cols = TStaffSearchCols();
  proc_ClearGridFrom(grid, 0, 1);
  if (!CustomGridUtils::func_GetGrid(panelCode, grid, QStringLiteral("staffList"))) return false;
  proc_BindStaffSearchCols(*grid, cols);
  // Only the name column is read as markup, because it may carry the other-company mark; that is
  // why names are escaped when written.
  for (int col = 0; col < grid->colCount(); ++col) grid->setColumnPlainText(col, col != cols.name);
  // Pushes look their rider's row up by his number.
  grid->setIndexedColumn(cols.no);
  return true;
}

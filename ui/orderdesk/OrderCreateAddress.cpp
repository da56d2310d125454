// The address side of the order entry: the company's address book, the
// address popup, the look-ups of a typed lot number, the distance and the
// fee query.
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "core/ResultMessages.h"
#include "net/WebApi.h"
#include "services/JusoService.h"
#include "services/OrderService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceWorker.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/orderdesk/OrderCreateFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormTag.h"
#include "widgets/GridUtils.h"

#include <QDateTimeEdit>

using namespace ApiUtils;

namespace {


QString number(double value) { return func_GeneralNumberText(value); }

double boxNumber(const QLineEdit* edit) { return func_TextToDouble(edit->text(), 10); }

// Whole metres, toward zero.
qint32 wholeMetres(double metres) {
  // The test must come before the cast: converting NaN, an infinity or a value beyond qint32 is
  // undefined in C++. Such values give 0, while 1234.9 gives 1234.
  return std::isfinite(metres) && std::fabs(metres) < 2e9 ? static_cast<qint32>(metres) : 0;
}

// Empties the data rows and leaves `rows` of them (at least one).
void resetRows(ColumnGrid* grid, int rows) {
  grid->beginUpdate();
  grid->clearNormalCells();
  // With 0 rows asked for, one blank data row remains, so firstDataRow() still names a row that
  // can be made current. Readers of these grids must therefore expect a row without a number.
  grid->setRowCount(grid->fixedRows() + std::max(rows, 1));
  grid->endUpdate();
}

}  // namespace

// Lets the same code fill either side of the order. The edits are listed by position, so their
// order here must stay that of the members of TSide; any target but Pickup gets the delivery
// edits.
TOrderCreateF::TSide TOrderCreateF::side(TAddressTarget target) const {
  if (target == TAddressTarget::Pickup)
    return {edt_pickupAddress,       edt_pickupAddressBunji, edt_pickupAddressDetail, edt_pickupAddressStreet,
            edt_pickupAddressBuilding, edt_pickupLng,          edt_pickupLat};
  return {edt_deliveryAddress,       edt_deliveryAddressBunji, edt_deliveryAddressDetail, edt_deliveryAddressStreet,
          edt_deliveryAddressBuilding, edt_deliveryLng,          edt_deliveryLat};
}

bool TOrderCreateF::func_orderValidation() {
  // Starts as false, so a check that is cut short by an error counts as not valid.
  bool valid = false;
  ServiceFrame::func_Guard({formName, "func_orderValidation"}, [&] {
    valid = func_TextToInt(edt_companyNo->text()) > 0 && func_TextToInt(edt_shopNo->text()) > 0;
  });
  return valid;
}

// Empties the regions and their points down to one blank row each. The groups keep their rows,
// because they are requested without a company number.
void TOrderCreateF::proc_ClearAddressBook() {
  resetRows(cg_jusoCompanyRegions, 0);
  resetRows(cg_jusoCompanies, 0);
}

// ---------------------------------------------------------------------------
// Groups, regions, points

void TOrderCreateF::proc_GetJusoGroupsInfo() {
  ServiceFrame::func_Guard({formName, "proc_GetJusoGroupsInfo"}, [&] {
    proc_Request<TJusoGroupsInfoResponse>(
        "proc_GetJusoGroupsInfo", JusoService::proc_GetRestJusoGroupsInfo, TJusoGroupsInfoRequest(),
        [this](const TJusoGroupsInfoResponse& response) {
          if (ServiceFrame::func_IsOk(response.header))
            proc_SetUIJusoGroupsInfo(response.body.groups);
          else
            proc_ShowAlert(errAlert, QStringLiteral("주소그룹"), func_ResultText(response.header));
        });
  });
}

void TOrderCreateF::proc_SetUIJusoGroupsInfo(const TJusoGroups& groups) {
  ServiceFrame::func_Guard({formName, "proc_SetUIJusoGroupsInfo"}, [&] {
    const TJusoGroupCols& c = jusoGroupCols();
    ColumnGrid* g = cg_jusoGroups;
    // One row more than there are groups, for the leading "전 체" row: 3 groups make 4 rows.
    resetRows(g, static_cast<int>(groups.size()) + 1);
    g->beginUpdate();
    auto put = [&](int col, int row, const QString& text) {
      // A negative column means the grid has no such column, and its value is skipped. The other
      // fills below follow the same rule.
      if (col >= 0) g->setCells(col, row, text);
    };
    int row = g->firstDataRow();
    // Number 0 makes this row the choice of no particular group; a click on it puts 0 into
    // m_selectedGroup.
    put(c.no, row, QStringLiteral("0"));
    put(c.name, row, QStringLiteral("전 체"));
    put(c.kakaoCode, row, QString());
    for (const TJusoGroupDto& group : groups) {
      // Stepped before writing, so the first group lands below the "전 체" row, which also gets no
      // check box.
      ++row;
      if (c.checkbox >= 0) g->addCheckBox(c.checkbox, row, false);
      put(c.no, row, QString::number(group.no));
      put(c.name, row, group.name);
      put(c.kakaoCode, row, group.kakaoCode);
    }
    g->endUpdate();
    g->setCurrentRow(g->firstDataRow());
  });
}

void TOrderCreateF::proc_GetJusoCompanyRegionsInfo() {
  ServiceFrame::func_Guard({formName, "proc_GetJusoCompanyRegionsInfo"}, [&] {
    TJusoCompanyRegionsInfoRequest request;
    request.body.companyNo = func_TextToInt(edt_companyNo->text());
    // Without a company there is no address book to ask for, and the grid keeps what it shows.
    if (request.body.companyNo == 0) return;
    proc_Request<TJusoCompanyRegionsInfoResponse>(
        "proc_GetJusoCompanyRegionsInfo", JusoService::proc_GetRestJusoCompanyRegionsInfo, request,
        [this](const TJusoCompanyRegionsInfoResponse& response) {
          if (ServiceFrame::func_IsOk(response.header))
            proc_SetJusoCompanyRegionsInfo(response.body.regions);
          else
            proc_ShowAlert(errAlert, QStringLiteral("주소설정"), func_ResultText(response.header));
        });
  });
}

// Keeps the number and the four name parts of each region in the grid itself. The click handler
// and func_SelectedRegionText read them back from the cells, so these columns matter beyond
// display.
void TOrderCreateF::proc_SetJusoCompanyRegionsInfo(const TJusoCompanyRegions& regions) {
  ServiceFrame::func_Guard({formName, "proc_SetJusoCompanyRegionsInfo"}, [&] {
    const TJusoCompanyRegionCols& c = jusoCompanyRegionCols();
    ColumnGrid* g = cg_jusoCompanyRegions;
    resetRows(g, static_cast<int>(regions.size()));
    g->beginUpdate();
    auto put = [&](int col, int row, const QString& text) {
      if (col >= 0) g->setCells(col, row, text);
    };
    int row = g->firstDataRow();
    for (const TJusoCompanyRegionDto& region : regions) {
      if (c.checkbox >= 0) g->addCheckBox(c.checkbox, row, false);
      // Trimming drops the joining blank when one of the two names is empty.
      put(c.viewAddress, row, (region.emdNm + QLatin1Char(' ') + region.liNm).trimmed());
      put(c.no, row, QString::number(region.no));
      put(c.siNm, row, region.siNm);
      put(c.sggNm, row, region.sggNm);
      put(c.emdNm, row, region.emdNm);
      put(c.liNm, row, region.liNm);
      ++row;
    }
    g->endUpdate();
    g->setCurrentRow(g->firstDataRow());
  });
}

// Asks for the points of the chosen region, narrowed by the chosen group. Both click handlers
// store their selection first and then call this, so the request reflects the latest click on
// either grid.
void TOrderCreateF::proc_GetJusoCompanySearch() {
  ServiceFrame::func_Guard({formName, "proc_GetJusoCompanySearch"}, [&] {
    TJusoCompanySearchRequest request;
    request.body.page = 0;
    // Page 0 with this size is the only page requested; points beyond 9999 would not be listed.
    request.body.size = 9999;
    request.body.companyNo = func_TextToInt(edt_companyNo->text());
    request.body.regionNo = m_selectedRegion;
    request.body.groupNo = m_selectedGroup;
    proc_Request<TJusoCompanySearchResponse>(
        "proc_GetJusoCompanySearch", JusoService::proc_GetRestJusoCompanySearch, request,
        [this](const TJusoCompanySearchResponse& response) {
          if (ServiceFrame::func_IsOk(response.header))
            proc_SetUIJusoCompanySearch(response.body.list);
          else
            proc_ShowAlert(errAlert, QStringLiteral("주소상세"), func_ResultText(response.header));
        });
  });
}

void TOrderCreateF::proc_SetUIJusoCompanySearch(const TJusoCompanies& points) {
  ServiceFrame::func_Guard({formName, "proc_SetUIJusoCompanySearch"}, [&] {
    const TJusoCompanyCols& c = jusoCompanyCols();
    ColumnGrid* g = cg_jusoCompanies;
    resetRows(g, static_cast<int>(points.size()));
    g->beginUpdate();
    auto put = [&](int col, int row, const QString& text) {
      if (col >= 0) g->setCells(col, row, text);
    };
    int row = g->firstDataRow();
    for (const TJusoCompanyDto& point : points) {
      if (c.checkbox >= 0) g->addCheckBox(c.checkbox, row, false);
      put(c.bunji, row, point.bunji);
      put(c.detail, row, point.detail);
      put(c.no, row, QString::number(point.no));
      put(c.street, row, point.street);
      put(c.building, row, point.building);
      // Coordinates are stored as text and turned back into numbers when the row is clicked.
      put(c.lng, row, number(point.lng));
      put(c.lat, row, number(point.lat));
      put(c.groupNo, row, QString::number(point.groupNo));
      put(c.groupName, row, point.groupName);
      put(c.editYn, row, QStringLiteral("0"));
      ++row;
    }
    g->endUpdate();
    g->setCurrentCell(1, g->firstDataRow());
  });
}

// Searches by the stored region number and not by the grid's current row. Gives an empty text when
// no row carries that number.
QString TOrderCreateF::func_SelectedRegionText() const {
  const TJusoCompanyRegionCols& c = jusoCompanyRegionCols();
  ColumnGrid* g = cg_jusoCompanyRegions;
  auto cell = [&](int col, int row) { return col >= 0 ? g->cells(col, row) : QString(); };
  for (int row = g->firstDataRow(); row < g->rowCount(); ++row) {
    // Rows with a blank number are passed over first, so the filler row of an empty grid cannot
    // match a selection of 0.
    if (cell(c.no, row).isEmpty() || func_TextToInt(cell(c.no, row)) != m_selectedRegion) continue;
    return func_JusoRegionText(cell(c.siNm, row), cell(c.sggNm, row), cell(c.emdNm, row), cell(c.liNm, row));
  }
  return QString();
}

// Choosing a region starts a new address on the current side: its text is written, the finer parts
// are emptied and the points of the region are requested.
void TOrderCreateF::cg_jusoCompanyRegionsClickCell(int row) {
  ServiceFrame::func_Guard({formName, "cg_jusoCompanyRegionsClickCell", ServiceFrame::TErrorPolicy::Silent}, [&] {
    ColumnGrid* g = cg_jusoCompanyRegions;
    if (row < g->firstDataRow() || row >= g->rowCount()) return;
    if (!func_orderValidation()) {
      proc_ShowAlert(Alert, QStringLiteral("주문입력"), QStringLiteral("매장을 선택해 주세요."));
      return;
    }
    const TJusoCompanyRegionCols& c = jusoCompanyRegionCols();
    const qint32 no = c.no >= 0 ? func_TextToInt(g->cells(c.no, row)) : 0;
    // Stored before the test for 0, so a click on a row without a number also drops the former
    // region, and group clicks then do nothing.
    m_selectedRegion = no;
    if (no == 0) return;
    const TSide s = side(m_target);
    auto cell = [&](int col) { return col >= 0 ? g->cells(col, row) : QString(); };
    s.address->setText(func_JusoRegionText(cell(c.siNm), cell(c.sggNm), cell(c.emdNm), cell(c.liNm)));
    // These parts belonged to the former address and would be wrong beside the new region.
    for (QLineEdit* e : {s.bunji, s.detail, s.street, s.building}) e->clear();
    proc_GetJusoCompanySearch();
  });
}

void TOrderCreateF::cg_jusoGroupsClickCell(int row) {
  ServiceFrame::func_Guard({formName, "cg_jusoGroupsClickCell", ServiceFrame::TErrorPolicy::Silent}, [&] {
    ColumnGrid* g = cg_jusoGroups;
    // A group only narrows the points of a region, so the click is ignored until a region is
    // chosen.
    if (row < g->firstDataRow() || row >= g->rowCount() || m_selectedRegion == 0) return;
    const int col = jusoGroupCols().no;
    m_selectedGroup = col >= 0 ? func_TextToInt(g->cells(col, row)) : 0;
    proc_GetJusoCompanySearch();
  });
}

// Copies the clicked point into the current side, then goes on to the fee, directly or by way of a
// look-up that fills in what the point lacks.
void TOrderCreateF::cg_jusoCompaniesClickCell(int row) {
  ServiceFrame::func_Guard({formName, "cg_jusoCompaniesClickCell", ServiceFrame::TErrorPolicy::Silent}, [&] {
    ColumnGrid* g = cg_jusoCompanies;
    if (row < g->firstDataRow() || row >= g->rowCount()) return;
    const TJusoCompanyCols& c = jusoCompanyCols();
    auto cell = [&](int col) { return col >= 0 ? g->cells(col, row) : QString(); };
    const QString bunji = cell(c.bunji), detail = cell(c.detail), street = cell(c.street), building = cell(c.building);
    const double lng = func_TextToDouble(cell(c.lng), 10), lat = func_TextToDouble(cell(c.lat), 10);
    const TSide s = side(m_target);
    s.lng->setText(number(lng));
    s.lat->setText(number(lat));
    s.street->setText(street);
    s.building->setText(building);
    // The points grid has no region names to copy here, so the text comes from the region chosen
    // before.
    s.address->setText(func_SelectedRegionText());
    s.bunji->setText(bunji);
    s.detail->setText(detail);
    // The cursor goes behind the stored detail, ready for more to be typed.
    s.detail->setCursorPosition(s.detail->text().size());
    s.detail->setFocus();
    // A point needs both coordinates and both road parts to skip the look-up. With lng 127.1, lat
    // 37.5 and an empty street it is looked up, unless the company number is 0 or less; then the
    // fee is asked with what there is.
    const bool located = lng != 0 && lat != 0 && !street.isEmpty() && !building.isEmpty();
    const qint32 companyNo = func_TextToInt(edt_companyNo->text());
    if (companyNo <= 0 || located)
      proc_GetOrderPrice();
    else
      proc_GetAddressLocation(companyNo, s.address->text() + QLatin1Char(' ') + s.bunji->text());
  });
}

// ---------------------------------------------------------------------------
// The address popup and the lot-number exit

void TOrderCreateF::btn_pickupAddressClick() { proc_AddressPopup(true); }
void TOrderCreateF::btn_deliveryAddressClick() { proc_AddressPopup(false); }

// Opens the address popup for one side and waits for it. The popup's result is read from the
// side's edits and the tag on its address edit, not from a return value.
void TOrderCreateF::proc_AddressPopup(bool pickup) {
  ServiceFrame::func_Guard({formName, pickup ? "btn_pickupAddressClick" : "btn_deliveryAddressClick",
                            ServiceFrame::TErrorPolicy::Silent},
                           [&] {
                             // The pointer is on the button: the target as its hover sets it.
                             proc_SetAddressTarget(pickup ? func_KindTarget() : TAddressTarget::Delivery);
                             const qint32 code = purposeCodes._7020 + (pickup ? 1 : 2);
                             WindowFactory::func_ShowModalForm<TFindAddressF>(this, code);
                             // The modal call runs its own event loop, in which this form may go
                             // away; its members must not be touched after that.
                             if (func_Gone()) return;
                             const TSide s = side(pickup ? TAddressTarget::Pickup : TAddressTarget::Delivery);
                             // A tag of 1 is the sign to go on. It is set back to 0 at once, or
                             // the next popup closed without a choice would be taken for a new
                             // address.
                             if (func_FormTag(s.address) != 1) return;
                             proc_SetFormTag(s.address, 0);
                             // An address that came without coordinates takes the same path as a
                             // typed lot number.
                             if (boxNumber(s.lng) <= 0 || boxNumber(s.lat) <= 0)
                               edt_deliveryAddressBunjiExit();
                             else
                               proc_GetOrderPrice();
                           });
}

// Serves both sides in spite of its name, since it works on m_target. It does nothing while a
// look-up is running.
void TOrderCreateF::edt_deliveryAddressBunjiExit() {
  ServiceFrame::func_Guard({formName, "edt_deliveryAddressBunjiExit", ServiceFrame::TErrorPolicy::Silent}, [&] {
    if (lookingUp()) return;
    const qint32 companyNo = func_TextToInt(edt_companyNo->text());
    const TSide s = side(m_target);
    // The old position belongs to the former lot number. It is zeroed before asking, so if nothing
    // is found no distance can be worked out from a place the address no longer names.
    s.lng->setText(QStringLiteral("0"));
    s.lat->setText(QStringLiteral("0"));
    s.street->clear();
    s.building->clear();
    // The last argument has the distance boxes set to 0 when there is nothing to ask or nothing
    // found.
    proc_GetAddressLocation(companyNo, s.address->text() + QLatin1Char(' ') + s.bunji->text(), true);
  });
}

namespace {

// The first candidate of the three look-ups, asked in their order (the
// server's table, the geocoder, Kakao) until one has a result.
struct TLocated {
  bool found = false;
  bool failed = false;  // a look-up raised: no answer at all
  double lng = 0, lat = 0;
  QString street, building;
};

// Runs as a worker's work, so it takes plain values and touches no widget. Only the first
// candidate is used, even when a look-up returns several.
TLocated func_LocateAddress(qint32 companyNo, const QString& query) {
  TLocated located;
  try {
    JsonArray results = JsonArray::create();
    // Each later look-up is asked only while the list is still empty. An error in one of them
    // skips those after it, because the catch stands around all three.
    proc_GetRestAddressLocationSearch(results, companyNo, query);
    if (results.count() == 0) proc_NaverGeocode(results, query);
    if (results.count() == 0) proc_KakaoAddressSearch(results, query);
    if (results.count() == 0) return located;
    const JsonObject first = results.objectAt(0);
    if (!first) return located;
    located.found = true;
    located.lng = jValueToFloat(first, "lng");
    located.lat = jValueToFloat(first, "lat");
    // Without a road part the address still counts as found; street and building then stay empty.
    if (const JsonObject road = jValueToObject(first, "road")) {
      // A blank-only village road name counts as none.
      const QString riName = jValueToString(road, "roadRiNm");
      located.street = riName.trimmed().isEmpty() ? jValueToString(road, "roadEmdNm") : riName;
      located.building = jValueToString(road, "roadBunji");
    }
  } catch (...) {
    // Errors of the look-ups are not raised further: nothing found, and said.
    located = TLocated();
    // Set after the reset, which also drops a result filled only in part. The caller thus never
    // sees found and failed together.
    located.failed = true;
  }
  return located;
}

// The four coordinates of a distance and the shop's distance kind.
struct TDistanceInput {
  double pickupLng = 0, pickupLat = 0, deliveryLng = 0, deliveryLat = 0;
  QString shopKind;

  // Zero stands for a position not known, so one coordinate of 0 is enough to rule out a distance.
  bool located() const { return pickupLng > 0 && pickupLat > 0 && deliveryLng > 0 && deliveryLat > 0; }
  bool byRoute() const { return located() && shopKind == QLatin1String("C"); }
};

// The route or straight-line metres; `kind` gets the distance kind used.
// Asks the car route for kind "C" (a worker's work).
qint32 func_Distance(const TDistanceInput& in, QString& kind) {
  // Starts as the shop's kind and stays so when a coordinate is missing, with 0 metres.
  kind = in.shopKind;
  if (!in.located()) return 0;
  if (in.byRoute()) {
    try {
      TNaverDirectionsDto route;
      proc_NaverDirectionsCar({in.pickupLng, in.pickupLat, in.deliveryLng, in.deliveryLat}, route);
      if (route.routeFound) return wholeMetres(route.routeDistance);
    } catch (...) {
    }
    // An error and an answer without a route end alike: the straight line is measured instead and
    // the kind says "S", so the fee query is told which distance it really gets.
    kind = QStringLiteral("S");
  }
  return wholeMetres(func_GetDistance(in.pickupLng, in.pickupLat, in.deliveryLng, in.deliveryLat));
}

// What the fee query gives back: the distance, and the answer when one was asked.
struct TPriced {
  qint32 metres = 0;
  QString kind;
  // Tells an order without a shop, for which no fee was requested, from one whose query was
  // answered.
  bool asked = false;
  TOrderPriceResponse response;
};

}  // namespace

// Looks the text up in the background and writes position, street and building to the side that
// was current at the start. distanceWhenNone decides whether a search without result also resets
// the distance boxes.
void TOrderCreateF::proc_GetAddressLocation(qint32 companyNo, const QString& text, bool distanceWhenNone) {
  ServiceFrame::func_Guard({formName, "proc_GetAddressLocation", ServiceFrame::TErrorPolicy::Silent}, [&] {
    // With nothing found the side's coordinates stay 0: the distance is 0.
    const auto showNoDistance = [this] {
      edt_distanceKind->setText(edt_ShopDistanceKind->text());
      edt_distance->setText(number(0));
    };
    // Callers join address and lot number with a blank, so two empty edits arrive as a single
    // blank and must be trimmed before the test.
    const QString query = text.trimmed();
    if (query.isEmpty()) {
      if (distanceWhenNone) showNoDistance();
      return;
    }
    // The answer goes to the side asked for, wherever the focus went since.
    const TAddressTarget target = m_target;
    proc_Work(
        "proc_GetAddressLocation", true, [companyNo, query] { return func_LocateAddress(companyNo, query); },
        [this, target, distanceWhenNone, showNoDistance](const TLocated& located) {
          // Nothing is written to the side's edits here, so a failed search leaves the typed text
          // to be corrected.
          if (!located.found) {
            if (distanceWhenNone) showNoDistance();
            // The address stays as typed; the manager is told it was not found.
            proc_ShowAlert(errAlert, QStringLiteral("주문입력"),
                           located.failed ? func_GetResultMessage(-1) : QStringLiteral("주소를 정확히 입력하세요."));
            return;
          }
          const TSide s = side(target);
          s.lng->setText(number(located.lng));
          s.lat->setText(number(located.lat));
          s.street->setText(located.street);
          s.building->setText(located.building);
          // Must follow the four edits above, as the fee query reads its coordinates from the
          // boxes.
          proc_GetOrderPrice();
        });
  });
}

// ---------------------------------------------------------------------------
// Distance and fee

void TOrderCreateF::edt_distanceExit() {
  // Skipped during a look-up; an address look-up that finds something asks for the fee itself.
  if (!lookingUp()) proc_GetOrderPrice();
}

// Reads all boxes first and copies them into the work, which may run on a worker where widgets
// must not be touched. The answer is brought back to the boxes by the second lambda.
void TOrderCreateF::proc_GetOrderPrice() {
  ServiceFrame::func_Guard({formName, "proc_GetOrderPrice"}, [&] {
    TDistanceInput in;
    in.pickupLng = boxNumber(edt_pickupLng);
    in.pickupLat = boxNumber(edt_pickupLat);
    in.deliveryLng = boxNumber(edt_deliveryLng);
    in.deliveryLat = boxNumber(edt_deliveryLat);
    in.shopKind = edt_ShopDistanceKind->text();
    TOrderPriceRequest request;
    TOrderPriceForm& f = request.body;
    f.pickupLng = in.pickupLng;
    f.pickupLat = in.pickupLat;
    f.deliveryLng = in.deliveryLng;
    f.deliveryLat = in.deliveryLat;
    f.shopNo = func_TextToInt(edt_shopNo->text());
    f.pickupRequestDt = func_DateTimeText(QStringLiteral("-"), dtp_pickupRequestDt->dateTime());
    // The fee is asked on the whole order value, taxed and tax free together: 10000 and 5000 give
    // 15000.
    f.amount = boxNumber(edt_amount) + boxNumber(edt_taxFree);
    f.manualFee = boxNumber(edt_manualFee);
    // The distance first (the car route on the worker), then the query with it.
    auto work = [in, request]() mutable {
      // The lambda is mutable because kind and distance, known only now, are written into its own
      // copy of the request. The distance must come first, or the query would go out without it.
      TPriced priced;
      priced.metres = func_Distance(in, priced.kind);
      request.body.distanceKind = priced.kind;
      request.body.distance = priced.metres;
      if (request.body.shopNo == 0) return priced;
      priced.asked = true;
      OrderService::proc_GetRestOrderPrice(request, priced.response);
      return priced;
    };
    auto apply = [this](const TPriced& priced) {
      edt_distanceKind->setText(priced.kind);
      // Metres become kilometres for the box: 1234 is shown from the value 1.234.
      edt_distance->setText(number(priced.metres / 1000.0));
      // The distance is shown in any case. A refused query raises no alert here and leaves the fee
      // boxes as they were.
      if (priced.asked && ServiceFrame::func_IsOk(priced.response.header)) proc_SetOrderPrice(priced.response.body);
    };
    // A route or a fee query waits on the network and goes to the worker. Otherwise only the
    // straight line is left to compute, which is quick enough to do here.
    if (in.byRoute() || f.shopNo != 0) {
      proc_Work("proc_GetOrderPrice", in.byRoute(), std::move(work), std::move(apply));
    } else {
      apply(work());  // no route, no shop: nothing to ask
    }
  });
}

void TOrderCreateF::proc_SetOrderPrice(const TOrderPriceDto& price) {
  ServiceFrame::func_Guard({formName, "proc_SetOrderPrice"}, [&] {
    edt_amountFee->setText(func_FloatToMoneyText(price.amountFee));
    // What remains of the delivery fee after its basic and manual parts: 5000 less 3000 less 500
    // gives 1500. It uses the answer's manual fee, even when the box keeps a typed one.
    edt_rateSumFee->setText(func_FloatToMoneyText(price.deliveryFee - price.amountFee - price.manualFee));
    // A surcharge or discount the manager typed is his, not the answer's.
    if (!m_manualFeeTyped) edt_manualFee->setText(func_FloatToMoneyText(price.manualFee));
    edt_countFee->setText(func_FloatToMoneyText(price.countFee));
    // The count fee is not part of the answer's delivery fee and is added for the total: 5000 and
    // 200 show 5200.
    edt_deliveryFee->setText(func_FloatToMoneyText(price.deliveryFee + price.countFee));
  });
}

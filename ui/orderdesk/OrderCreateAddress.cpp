// The address side of the order entry: the company's address book, the
// address popup, the look-ups of a typed lot number, the distance and the
// fee query.
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "net/WebApi.h"
#include "services/JusoService.h"
#include "services/OrderService.h"
#include "services/ServiceWorker.h"
#include "ui/common/WindowFactory.h"
#include "ui/orderdesk/OrderCreateFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormTag.h"
#include "widgets/GridUtils.h"

#include <QDateTimeEdit>

using namespace ApiUtils;

namespace {

bool isOk(const THeader& header) { return header.resultCode == QLatin1String("0000"); }

QString number(double value) { return func_GeneralNumberText(value); }

double boxNumber(const QLineEdit* edit) { return func_TextToDouble(edit->text(), 10); }

// Whole metres, toward zero.
qint32 wholeMetres(double metres) {
  return std::isfinite(metres) && std::fabs(metres) < 2e9 ? static_cast<qint32>(metres) : 0;
}

// Empties the data rows and leaves `rows` of them (at least one).
void resetRows(ColumnGrid* grid, int rows) {
  grid->beginUpdate();
  grid->clearNormalCells();
  grid->setRowCount(grid->fixedRows() + std::max(rows, 1));
  grid->endUpdate();
}

}  // namespace

TOrderCreateF::TSide TOrderCreateF::side(TAddressTarget target) const {
  if (target == TAddressTarget::Pickup)
    return {edt_pickupAddress,       edt_pickupAddressBunji, edt_pickupAddressDetail, edt_pickupAddressStreet,
            edt_pickupAddressBuilding, edt_pickupLng,          edt_pickupLat};
  return {edt_deliveryAddress,       edt_deliveryAddressBunji, edt_deliveryAddressDetail, edt_deliveryAddressStreet,
          edt_deliveryAddressBuilding, edt_deliveryLng,          edt_deliveryLat};
}

bool TOrderCreateF::func_orderValidation() {
  bool valid = false;
  ServiceFrame::func_Guard({formName, "func_orderValidation"}, [&] {
    valid = func_TextToInt(edt_companyNo->text()) > 0 && func_TextToInt(edt_shopNo->text()) > 0;
  });
  return valid;
}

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
          if (isOk(response.header))
            proc_SetUIJusoGroupsInfo(response.body.groups);
          else
            proc_ShowAlert(errAlert, QStringLiteral("주소그룹"), response.header.resultMessage);
        });
  });
}

void TOrderCreateF::proc_SetUIJusoGroupsInfo(const TJusoGroups& groups) {
  ServiceFrame::func_Guard({formName, "proc_SetUIJusoGroupsInfo"}, [&] {
    const TJusoGroupCols& c = jusoGroupCols();
    ColumnGrid* g = cg_jusoGroups;
    resetRows(g, static_cast<int>(groups.size()) + 1);
    g->beginUpdate();
    auto put = [&](int col, int row, const QString& text) {
      if (col >= 0) g->setCells(col, row, text);
    };
    int row = g->firstDataRow();
    put(c.no, row, QStringLiteral("0"));
    put(c.name, row, QStringLiteral("전 체"));
    put(c.kakaoCode, row, QString());
    for (const TJusoGroupDto& group : groups) {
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
    if (request.body.companyNo == 0) return;
    proc_Request<TJusoCompanyRegionsInfoResponse>(
        "proc_GetJusoCompanyRegionsInfo", JusoService::proc_GetRestJusoCompanyRegionsInfo, request,
        [this](const TJusoCompanyRegionsInfoResponse& response) {
          if (isOk(response.header))
            proc_SetJusoCompanyRegionsInfo(response.body.regions);
          else
            proc_ShowAlert(errAlert, QStringLiteral("주소설정"), response.header.resultMessage);
        });
  });
}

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

void TOrderCreateF::proc_GetJusoCompanySearch() {
  ServiceFrame::func_Guard({formName, "proc_GetJusoCompanySearch"}, [&] {
    TJusoCompanySearchRequest request;
    request.body.page = 0;
    request.body.size = 9999;
    request.body.companyNo = func_TextToInt(edt_companyNo->text());
    request.body.regionNo = m_selectedRegion;
    request.body.groupNo = m_selectedGroup;
    proc_Request<TJusoCompanySearchResponse>(
        "proc_GetJusoCompanySearch", JusoService::proc_GetRestJusoCompanySearch, request,
        [this](const TJusoCompanySearchResponse& response) {
          if (isOk(response.header))
            proc_SetUIJusoCompanySearch(response.body.list);
          else
            proc_ShowAlert(errAlert, QStringLiteral("주소상세"), response.header.resultMessage);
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

QString TOrderCreateF::func_SelectedRegionText() const {
  const TJusoCompanyRegionCols& c = jusoCompanyRegionCols();
  ColumnGrid* g = cg_jusoCompanyRegions;
  auto cell = [&](int col, int row) { return col >= 0 ? g->cells(col, row) : QString(); };
  for (int row = g->firstDataRow(); row < g->rowCount(); ++row) {
    if (cell(c.no, row).isEmpty() || func_TextToInt(cell(c.no, row)) != m_selectedRegion) continue;
    return func_JusoRegionText(cell(c.siNm, row), cell(c.sggNm, row), cell(c.emdNm, row), cell(c.liNm, row));
  }
  return QString();
}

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
    m_selectedRegion = no;
    if (no == 0) return;
    const TSide s = side(m_target);
    auto cell = [&](int col) { return col >= 0 ? g->cells(col, row) : QString(); };
    s.address->setText(func_JusoRegionText(cell(c.siNm), cell(c.sggNm), cell(c.emdNm), cell(c.liNm)));
    for (QLineEdit* e : {s.bunji, s.detail, s.street, s.building}) e->clear();
    proc_GetJusoCompanySearch();
  });
}

void TOrderCreateF::cg_jusoGroupsClickCell(int row) {
  ServiceFrame::func_Guard({formName, "cg_jusoGroupsClickCell", ServiceFrame::TErrorPolicy::Silent}, [&] {
    ColumnGrid* g = cg_jusoGroups;
    if (row < g->firstDataRow() || row >= g->rowCount() || m_selectedRegion == 0) return;
    const int col = jusoGroupCols().no;
    m_selectedGroup = col >= 0 ? func_TextToInt(g->cells(col, row)) : 0;
    proc_GetJusoCompanySearch();
  });
}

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
    s.address->setText(func_SelectedRegionText());
    s.bunji->setText(bunji);
    s.detail->setText(detail);
    s.detail->setCursorPosition(s.detail->text().size());
    s.detail->setFocus();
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

void TOrderCreateF::proc_AddressPopup(bool pickup) {
  ServiceFrame::func_Guard({formName, pickup ? "btn_pickupAddressClick" : "btn_deliveryAddressClick",
                            ServiceFrame::TErrorPolicy::Silent},
                           [&] {
                             // The pointer is on the button: the target as its hover sets it.
                             proc_SetAddressTarget(pickup ? func_KindTarget() : TAddressTarget::Delivery);
                             const qint32 code = purposeCodes._7020 + (pickup ? 1 : 2);
                             WindowFactory::func_ShowModalForm(QStringLiteral("TFindAddressF"), this, code);
                             if (func_Gone()) return;
                             const TSide s = side(pickup ? TAddressTarget::Pickup : TAddressTarget::Delivery);
                             if (func_FormTag(s.address) != 1) return;
                             proc_SetFormTag(s.address, 0);
                             if (boxNumber(s.lng) <= 0 || boxNumber(s.lat) <= 0)
                               edt_deliveryAddressBunjiExit();
                             else
                               proc_GetOrderPrice();
                           });
}

void TOrderCreateF::edt_deliveryAddressBunjiExit() {
  ServiceFrame::func_Guard({formName, "edt_deliveryAddressBunjiExit", ServiceFrame::TErrorPolicy::Silent}, [&] {
    const qint32 companyNo = func_TextToInt(edt_companyNo->text());
    const TSide s = side(m_target);
    s.lng->setText(QStringLiteral("0"));
    s.lat->setText(QStringLiteral("0"));
    s.street->clear();
    s.building->clear();
    proc_GetAddressLocation(companyNo, s.address->text() + QLatin1Char(' ') + s.bunji->text());
    edt_distance->setText(number(func_MeasureDistance() / 1000.0));
  });
}

void TOrderCreateF::proc_GetAddressLocation(qint32 companyNo, const QString& text) {
  ServiceFrame::func_Guard({formName, "proc_GetAddressLocation", ServiceFrame::TErrorPolicy::Silent}, [&] {
    const QString query = text.trimmed();
    if (query.isEmpty()) return;
    JsonArray results = JsonArray::create();
    proc_GetRestAddressLocationSearch(results, companyNo, query);
    if (results.count() == 0) proc_NaverGeocode(results, query);
    if (results.count() == 0) proc_KakaoAddressSearch(results, query);
    if (results.count() == 0) return;
    const JsonObject first = results.objectAt(0);
    if (!first) return;
    const double lng = jValueToFloat(first, "lng"), lat = jValueToFloat(first, "lat");
    QString street, building;
    if (const JsonObject road = jValueToObject(first, "road")) {
      // A blank-only village road name counts as none.
      const QString riName = jValueToString(road, "roadRiNm");
      street = riName.trimmed().isEmpty() ? jValueToString(road, "roadEmdNm") : riName;
      building = jValueToString(road, "roadBunji");
    }
    const TSide s = side(m_target);
    s.lng->setText(number(lng));
    s.lat->setText(number(lat));
    s.street->setText(street);
    s.building->setText(building);
    proc_GetOrderPrice();
  });
}

// ---------------------------------------------------------------------------
// Distance and fee

qint32 TOrderCreateF::func_MeasureDistance() {
  const double pickupLng = boxNumber(edt_pickupLng), pickupLat = boxNumber(edt_pickupLat);
  const double deliveryLng = boxNumber(edt_deliveryLng), deliveryLat = boxNumber(edt_deliveryLat);
  const QString shopKind = edt_ShopDistanceKind->text();
  edt_distanceKind->setText(shopKind);
  if (pickupLng <= 0 || pickupLat <= 0 || deliveryLng <= 0 || deliveryLat <= 0) return 0;
  if (shopKind == QLatin1String("C")) {
    TNaverDirectionsDto route;
    proc_NaverDirectionsCar({pickupLng, pickupLat, deliveryLng, deliveryLat}, route);
    if (route.routeFound) return wholeMetres(route.routeDistance);
    edt_distanceKind->setText(QStringLiteral("S"));
  }
  return wholeMetres(func_GetDistance(pickupLng, pickupLat, deliveryLng, deliveryLat));
}

void TOrderCreateF::edt_distanceExit() { proc_GetOrderPrice(); }

void TOrderCreateF::proc_GetOrderPrice() {
  ServiceFrame::func_Guard({formName, "proc_GetOrderPrice"}, [&] {
    const qint32 metres = func_MeasureDistance();
    edt_distance->setText(number(metres / 1000.0));
    TOrderPriceRequest request;
    TOrderPriceForm& f = request.body;
    f.pickupLng = boxNumber(edt_pickupLng);
    f.pickupLat = boxNumber(edt_pickupLat);
    f.deliveryLng = boxNumber(edt_deliveryLng);
    f.deliveryLat = boxNumber(edt_deliveryLat);
    f.shopNo = func_TextToInt(edt_shopNo->text());
    f.pickupRequestDt = func_DateTimeText(QStringLiteral("-"), dtp_pickupRequestDt->dateTime());
    f.distanceKind = edt_distanceKind->text();
    f.distance = metres;
    f.amount = boxNumber(edt_amount) + boxNumber(edt_taxFree);
    f.manualFee = boxNumber(edt_manualFee);
    if (f.shopNo == 0) return;
    proc_Request<TOrderPriceResponse>("proc_GetOrderPrice", OrderService::proc_GetRestOrderPrice, request,
                                      [this](const TOrderPriceResponse& response) {
                                        if (isOk(response.header)) proc_SetOrderPrice(response.body);
                                      });
  });
}

void TOrderCreateF::proc_SetOrderPrice(const TOrderPriceDto& price) {
  ServiceFrame::func_Guard({formName, "proc_SetOrderPrice"}, [&] {
    edt_amountFee->setText(func_FloatToMoneyText(price.amountFee));
    edt_rateSumFee->setText(func_FloatToMoneyText(price.deliveryFee - price.amountFee - price.manualFee));
    edt_manualFee->setText(func_FloatToMoneyText(price.manualFee));
    edt_countFee->setText(func_FloatToMoneyText(price.countFee));
    edt_deliveryFee->setText(func_FloatToMoneyText(price.deliveryFee + price.countFee));
  });
}

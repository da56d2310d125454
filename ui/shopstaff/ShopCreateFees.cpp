// The shop window's basic delivery fee grid and region surcharge panel: the
// grids' columns, the amounts of the company (create mode) or of the shop,
// the shop's region overrides and the region window's door.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "services/RegionService.h"
#include "services/ServiceFrame.h"
#include "services/ServiceWorker.h"
#include "ui/common/AmountsGrid.h"
#include "ui/common/WindowFactory.h"
#include "ui/shopstaff/ShopCreateFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

namespace {

// A data cell of the money columns shown with thousands separators; the
// stored text stays the plain number.
QString moneyText(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  return ok ? func_FloatToMoneyText(value) : text;
}

}  // namespace

void TShopCreateF::proc_SetUIFeeGrids() {
  // The basic delivery fees.
  proc_SetGridColumns(cg_amountFee, {{"", "삭제", 40},
                                     {"no", "번호", 0},
                                     {"toAmount", "상품금액", 135, taRightJustify},
                                     {"fee", "대행료", 100, taRightJustify},
                                     {"countFee", "홍보비", 0},
                                     {"countFeeUnit", "정률제", 0},
                                     {"sort", "정렬필드", 0}});
  cg_amountFee->setDisplayTextHandler([this](int col, int row, const QString& text) {
    return row >= cg_amountFee->fixedRows() && (col == 2 || col == 3) ? moneyText(text) : text;
  });
  lbl_amountsToast = func_NewLabel(pg_shopSetting, "lbl_amountsToast", QString());
  lbl_amountsToast->setStyleSheet(QStringLiteral("color: red;"));
  lbl_amountsToast->hide();

  // The region overrides: read-only, first column fixed.
  proc_SetGridColumns(cg_shopRegion, {{"no", "구역번호", 0},
                                      {"companyRegion.name", "구역명", 160},
                                      {"fee", "할증", 60, taRightJustify},
                                      {"fixFeeYn", "고정요금", 35},
                                      {"reject", "거부", 35},
                                      {"orderDeliverCompanyFee", "지사", 50, taRightJustify},
                                      {"orderDeliverCompanyFeeUnit", "정률", 35}});
  cg_shopRegion->setColumnFixed(0, true);
  for (int c = 0; c < cg_shopRegion->colCount(); ++c) cg_shopRegion->setColumnReadOnly(c, true);
  // proc_SetUIGrid: the indexes by name, once.
  proc_BindShopRegionCols(*cg_shopRegion, shopRegionCols);
  cg_shopRegion->setDisplayTextHandler([this](int col, int row, const QString& text) {
    const bool money = col == shopRegionCols.fee || col == shopRegionCols.orderDeliverCompanyFee;
    return row >= cg_shopRegion->fixedRows() && money ? moneyText(text) : text;
  });
  btn_shopRegion = func_NewButton(pg_shopSetting, "btn_shopRegion", QStringLiteral("할증 거부 구역 설정"), 26);
  connect(btn_shopRegion, &QPushButton::clicked, this, [this] { btn_shopRegionClick(); });
}

// The fill keeps the wire's promotion fee; a percentage shows as its percentage.
void TShopCreateF::proc_FillAmounts(qint32 companyNo, qint32 shopNo) {
  ColumnGrid& g = *cg_amountFee;
  CompanyService::proc_SetRestAmountsGrid(&g, true, companyNo, shopNo, 0, g.fixedRows());
  for (int row = g.fixedRows(); row < g.rowCount(); ++row)
    if (g.checkBoxState(5, row)) g.setCells(4, row, func_FloatToText(func_TextToDouble(g.cells(4, row), 10) * 100));
}

void TShopCreateF::proc_SetCompanyAmounts(qint32 companyNo) { proc_FillAmounts(companyNo, 0); }

void TShopCreateF::proc_GetShopAmounts(qint32 shopNo) {
  proc_FillAmounts(0, shopNo);
  lbl_amountsToast->hide();
}

void TShopCreateF::proc_GetShopRegionsInfo() {
  if (shopNo() == 0) return;
  TShopRegionsInfoRequest request;
  request.body.shopNo = shopNo();
  TShopRegionsInfoResponse response;
  ServiceWorker::proc_RunInline(
      this, {formName, "proc_GetShopRegionsInfo"},
      [&] { RegionService::proc_GetRestShopRegionsInfo(request, response); }, [] {});
  // Any other answer leaves the grid as cleared, without a message.
  if (response.header.resultCode == QLatin1String("0000")) proc_SetUIShopRegionsInfo(response.body.regions);
}

void TShopCreateF::proc_SetUIShopRegionsInfo(const TShopRegions& regions) {
  ServiceFrame::func_Guard({formName, "proc_SetUIShopRegionsInfo"}, [&] {
    ColumnGrid& g = *cg_shopRegion;
    const TShopRegionCols& c = shopRegionCols;
    proc_ClearColumnGrid(&g);
    if (regions.isEmpty()) return;
    g.beginUpdate();
    g.setRowCount(g.fixedRows() + static_cast<int>(regions.size()));
    for (int i = 0; i < regions.size(); ++i) {
      const int row = g.fixedRows() + i;
      const TShopRegionDto& r = regions[i];
      const bool percent = r.orderDeliverCompanyFeeUnit == QLatin1String("P");
      if (c.no >= 0) g.setCells(c.no, row, QString::number(r.no));
      if (c.companyRegion.name >= 0) g.setCells(c.companyRegion.name, row, r.companyRegion.name);
      if (c.fee >= 0) g.setCells(c.fee, row, func_FloatToText(r.fee));
      if (c.fixFeeYn >= 0) g.addCheckBox(c.fixFeeYn, row, r.fixFeeYn);
      if (c.reject >= 0) g.addCheckBox(c.reject, row, r.reject);
      if (c.orderDeliverCompanyFee >= 0)
        g.setCells(c.orderDeliverCompanyFee, row,
                   func_FloatToText(percent ? r.orderDeliverCompanyFee * 100 : r.orderDeliverCompanyFee));
      if (c.orderDeliverCompanyFeeUnit >= 0) g.addCheckBox(c.orderDeliverCompanyFeeUnit, row, percent);
    }
    g.endUpdate();
  });
}

void TShopCreateF::btn_shopRegionClick() {
  ServiceFrame::func_Guard({formName, "btn_shopRegionClick"}, [&] {
    const qint32 shop = shopNo();
    const qint32 company = func_TextToInt(edt_companyNo->text());
    if (shop == 0 || company == 0)
      return proc_ShowAlert(errAlert, QStringLiteral("매장 구역 관리"), QStringLiteral("매장 정보 등록 후 설정하세요."));
    const QString address = edt_address->text().trimmed() + QLatin1Char(' ') + edt_addressBunji->text().trimmed() +
                            QLatin1Char(' ') + edt_addressDetail->text().trimmed();
    const std::pair<const char*, QString> fields[] = {{"edt_name", edt_name->text().trimmed()},
                                                      {"edt_telNo", edt_telNo->text().trimmed()},
                                                      {"edt_address", address},
                                                      {"edt_companyNo", QString::number(company)},
                                                      {"edt_shopNo", QString::number(shop)}};
    WindowFactory::func_ShowModalForm(QStringLiteral("TShopRegionF"), this, 0, [&](QWidget* form) {
      for (const auto& [name, text] : fields) WindowFactory::proc_SetFormField(form, {QString::fromLatin1(name), text});
      form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    });
  });
}

// The shop window's basic delivery fee grid and region surcharge panel: the
// grids' columns, the amounts of the company (create mode) or of the shop,
// their editing, check and save, the shop's region overrides and the region
// window's door.
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/InputCheckUtils.h"
#include "core/LogUtils.h"
#include "core/ResultMessages.h"
#include "services/ShopService.h"
#include "services/ServiceFrame.h"
#include "ui/common/controls/AmountsGrid.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/shopstaff/ShopCreateFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/ColumnGridValidate.h"
#include "widgets/FormTag.h"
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

const QString amountsTitle = QStringLiteral("기본 배달 요금");

// A number cell read with 10 decimals; 0 for a text that is no number (a lone "-").
long double cellNumber(const QString& text) {
  try {
    return func_TextToFloat(text, 10);
  } catch (const std::exception&) {
    return 0;
  }
}

// Column 4 shows a percentage fee as its percentage; the wire holds the fraction.
void showPercentages(ColumnGrid& g) {
  for (int row = g.firstDataRow(); row < g.footerStart(); ++row)
    if (g.checkBoxState(5, row)) g.setCells(4, row, func_FloatToText(static_cast<double>(cellNumber(g.cells(4, row)) * 100)));
}

// Every data row with its "삭제" box, unticked where it had none.
void boxEveryRow(ColumnGrid& g) {
  for (int row = g.firstDataRow(); row < g.footerStart(); ++row)
    if (!g.hasCheckBox(0, row)) g.addCheckBox(0, row, false);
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
  btn_amountFee = func_NewButton(pg_shopSetting, "btn_amountFee", QStringLiteral("기본 배달 요금 입력"), 26);
  btn_amountFee->setSizePolicy(QSizePolicy::Fixed, btn_amountFee->sizePolicy().verticalPolicy());
  btn_amountFee->setMinimumWidth(150);
  proc_SetUIAmountGrid();

  // The region overrides: read-only, first column fixed.
  proc_SetGridColumns(cg_shopRegion, {{"no", "구역번호", 0},
                                      {"companyRegion.name", "구역명", 95},
                                      {"fee", "할증", 50, taRightJustify},
                                      {"fixFeeYn", "고정요금", 35},
                                      {"reject", "거부", 35},
                                      {"orderDeliverCompanyFee", "지사", 45, taRightJustify},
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

// The amount grid's editing: the "삭제" box, the product amount and the fee,
// Enter past the last cell adds a row, a double click removes one.
void TShopCreateF::proc_SetUIAmountGrid() {
  ColumnGrid& g = *cg_amountFee;
  g.setEnterWalk(true);
  for (int col : {2, 3}) g.setColumnNumeric(col, true);
  proc_SetAmountsSaving(false);
  // The box column takes no text.
  proc_SetCellValidateHandler(&g, [this](int col, int row, const QString& text) {
    return col != 0 && cg_amountFeeCellValidate(col, row, text);
  });
  connect(&g, &ColumnGrid::checkBoxClick, this, [this](int col, int row, bool state) {
    if (col == 0 && !cg_amountFeeCellValidate(col, row, QString())) cg_amountFee->setCheckBoxState(col, row, !state);
  });
  // cg_amountFeeAutoAddRow.
  connect(&g, &ColumnGrid::autoAddRow, this, [this](int row) {
    cg_amountFee->addCheckBox(0, row, false);
    cg_amountFee->setCurrentCell(2, row);
  });
  connect(&g, &ColumnGrid::dblClickCell, this, [this](int row, int) { cg_amountFeeDblClickCell(row); });
  connect(btn_amountFee, &QPushButton::clicked, this, [this] { btn_amountFeeClick(); });
  connect(edt_no, &QLineEdit::textChanged, this, [this] { proc_SetAmountsSaving(m_amountsSaving); });
}

// While the save is out the grid and the button are read-only: its answer
// replaces the rows. The button needs a stored shop.
void TShopCreateF::proc_SetAmountsSaving(bool saving) {
  m_amountsSaving = saving;
  ColumnGrid& g = *cg_amountFee;
  for (int col : {0, 2, 3}) g.setColumnReadOnly(col, saving);
  g.setEditing(!saving);
  // A double click removes the row: it opens no editor.
  if (!saving)
    g.setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                      QAbstractItemView::SelectedClicked);
  btn_amountFee->setEnabled(!saving && shopNo() > 0);
}

void TShopCreateF::proc_SetAmountsChanged() {
  proc_SetFormTag(cg_amountFee, 1);
  lbl_amountsToast->setText(QStringLiteral("변경된 정보가 있습니다. 기본배달요금 저장하세요."));
  lbl_amountsToast->show();
}

bool TShopCreateF::cg_amountFeeCellValidate(int col, int row, const QString& text) {
  try {
    const ColumnGrid& g = *cg_amountFee;
    if (!g.isDataRow(row)) return true;
    const auto value = [&](int c) { return cellNumber(c == col ? text : g.cells(c, row)); };
    // The promotion fee: at most 100 percent, else at most the product amount.
    const long double promotion = value(4);
    if (g.checkBoxState(5, row) ? promotion > 100 : promotion > value(2)) {
      proc_ShowAlert(Alert, QStringLiteral("관리비 설정"), QStringLiteral("관리비가 상품금액을 초과할 수 없습니다."));
      return false;
    }
    if (func_FormTag(cg_amountFee) == 0 && (col == 0 || col == 2 || col == 3)) proc_SetAmountsChanged();
  } catch (const std::exception& e) {
    proc_CodeSiteLog(QString::fromLatin1(formName), QStringLiteral("cg_amountFeeCellValidate"), QString::fromUtf8(e.what()));
  }
  return true;
}

// A removed row is a change to save, like an edited one.
void TShopCreateF::cg_amountFeeDblClickCell(int row) {
  ColumnGrid& g = *cg_amountFee;
  if (m_amountsSaving || !g.isDataRow(row)) return;
  proc_DeleteGridRow(&g, row);
  boxEveryRow(g);
  if (func_FormTag(cg_amountFee) == 0) proc_SetAmountsChanged();
}

// The fill keeps the wire's promotion fee; a percentage shows as its percentage.
void TShopCreateF::proc_SetUIAmounts(const THeader& header, const TAmounts& amounts) {
  ColumnGrid& g = *cg_amountFee;
  CompanyService::proc_SetAmountsGridAnswer(&g, true, 0, g.fixedRows(), header, amounts);
  showPercentages(g);
  boxEveryRow(g);
}

void TShopCreateF::btn_amountFeeClick() { proc_SaveShopAmounts(shopNo()); }

void TShopCreateF::proc_SaveShopAmounts(qint32 shop) {
  if (shop == 0 || m_amountsSaving) return;
  try {
    ColumnGrid& g = *cg_amountFee;
    g.finishEditing();  // what is typed is checked and kept first
    // 1. The same product amount twice, rows marked for removal included.
    QList<long double> seen;
    for (int row = g.firstDataRow(); row < g.footerStart(); ++row) {
      const long double amount = cellNumber(g.cells(2, row));
      if (amount <= 0) continue;
      if (seen.contains(amount))
        return proc_ShowAlert(Alert, amountsTitle, QStringLiteral("상품금액에 중복된 금액이 있습니다."));
      seen << amount;
    }
    // A typed text that is no number (a lone "-") is refused, never read as 0.
    for (int row = g.firstDataRow(); row < g.footerStart(); ++row) {
      if (g.checkBoxState(0, row)) continue;
      for (const auto& [col, message] : {std::pair{2, "상품금액을 숫자로 입력하세요."},
                                         std::pair{3, "대행료를 숫자로 입력하세요."},
                                         std::pair{4, "홍보비를 숫자로 입력하세요."}})
        if (!func_IsNumberOrBlank(g.cells(col, row)))
          return proc_ShowAlert(Alert, amountsTitle, QString::fromUtf8(message));
    }
    // 2. The rows kept, in grid order; the others drop out.
    TShopAmountsEditRequest request;
    request.body.shopNo = shop;
    for (int row = g.firstDataRow(); row < g.footerStart(); ++row) {
      const long double amount = cellNumber(g.cells(2, row));
      const long double fee = cellNumber(g.cells(3, row));
      if (g.checkBoxState(0, row) || amount < 0.1L || fee < 0) continue;
      const bool percent = g.checkBoxState(5, row);
      const long double promotion = cellNumber(g.cells(4, row));
      TAmountDto a;
      a.no = func_TextToInt64(g.cells(1, row));
      a.toAmount = static_cast<double>(amount);
      a.fee = static_cast<double>(fee);
      a.countFee = static_cast<double>(percent ? promotion / 100 : promotion);
      a.countFeeUnit = percent ? QStringLiteral("P") : QStringLiteral("F");
      request.body.amounts << a;
    }
    // 3. and 4. The grid and its button are held while it is out; a window
    // gone on to another shop drops the answer.
    proc_SendTurn(this, m_amountsTurn, {formName, "proc_SaveShopAmounts"}, request,
                  &ShopService::proc_SaveRestShopAmountsEdit, [this](const TShopAmountsEditResponse& response) {
                    // A refusal keeps the rows and the change state: they are still to save.
                    if (!ServiceFrame::func_IsOk(response.header))
                      return proc_ShowAlert(Alert, amountsTitle, func_ResultText(response.header));
                    proc_SetUIShopAmounts(response.body.amounts);
                  });
  } catch (const std::exception& e) {
    proc_CodeSiteLog(QString::fromLatin1(formName), QStringLiteral("proc_SaveShopAmounts"), QString::fromUtf8(e.what()));
    m_amountsTurn.reset();
    proc_ShowAlert(Alert, QStringLiteral("매장정보"), QStringLiteral("정보 호출 중 문제가 있습니다. 잠시 후 진행하세요."));
  }
}

// The list the server kept, sorted by product amount; state 0.
void TShopCreateF::proc_SetUIShopAmounts(const TAmounts& amounts) {
  ServiceFrame::func_Guard({formName, "proc_SaveShopAmounts"}, [&] {
    ColumnGrid& g = *cg_amountFee;
    proc_ClearGridFrom(&g, 0, g.fixedRows());
    CompanyService::proc_SetAmountsGridRows(&g, true, amounts);
    showPercentages(g);
    boxEveryRow(g);
    g.setFocus();
    g.sortByKeys({{6, true, TSortStyle::ssNumeric}});
  });
  proc_SetFormTag(cg_amountFee, 0);
  lbl_amountsToast->hide();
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
    WindowFactory::func_ShowModalForm<TShopRegionF>(this, 0, [&](QWidget* form) {
      for (const auto& [name, text] : fields) WindowFactory::proc_SetFormField(form, {QString::fromLatin1(name), text});
      form->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    });
  });
}

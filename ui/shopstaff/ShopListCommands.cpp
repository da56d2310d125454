// The shop list's commands: the shop window, the deposit move, the region
// copy, the block flags of the listed shops and the workbook export.
#include <QWidget>

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "net/ApiUtils.h"
#include "net/Session.h"
#include "ui/common/fills/ShopFills.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/shopstaff/ShopListFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/GridExcelExport.h"

namespace {

using C = TShopSearchCols;

// Each button handler below ends in a catch that comes here, so a std::exception is written to the
// log under the form's name and the handler's name and goes no further. The user sees no alert
// from this path. The routine name is a hand-typed literal, so it has to be changed together with
// the handler's name.
void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TShopListF::formName), QString::fromLatin1(routine), QString::fromUtf8(e.what()));
}

void setFields(QWidget* form, const QList<WindowFactory::TFormField>& fields) {
  for (const WindowFactory::TFormField& f : fields) WindowFactory::proc_SetFormField(form, f);
}

}  // namespace

void TShopListF::btn_shopCreateClick() {
  try {
    // The number 0 stands for a shop that does not exist yet; the edit command opens the same
    // window with the row's real number.
    WindowFactory::func_ShowForm<TShopCreateF>(this, std::nullopt, {{QStringLiteral("edt_no"), QStringLiteral("0")}});
  } catch (const std::exception& e) {
    report("btn_shopCreateClick", e);
  }
}

void TShopListF::btn_shopEditClick() {
  try {
    const qint32 no = func_TextToInt(func_RowText(&C::no));
    // Without this stop a row with no number would open the window with 0, just as the create
    // command does.
    if (no == 0) return;
    WindowFactory::func_ShowForm<TShopCreateF>(this, std::nullopt,
                                 {{QStringLiteral("edt_no"), QString::number(no)},
                                  {QStringLiteral("edt_companyNo"), func_RowText(&C::companyNo)},
                                  {QStringLiteral("edt_companyName"), func_RowText(&C::companyName)}});
  } catch (const std::exception& e) {
    report("btn_shopEditClick", e);
  }
}

void TShopListF::btn_depositMoveClick() {
  try {
    const qint32 no = func_TextToInt(func_RowText(&C::no));
    if (no == 0) return;
    // The role is checked after the row, so a click without a usable shop number ends silently
    // even for staff who lack the role.
    if (!func_ArgOfStringHas(loginStaff->roles, QStringLiteral("MD")))
      return proc_ShowAlert(errAlert, QStringLiteral("예치금이동"), QStringLiteral("권한이 없습니다."));
    // The deposit leaves the company of the logged-in staff, not the company shown in the row.
    // With staff of company 7 and shop 42 selected, the form gets company/7 as the out side and
    // shop/42 as the in side.
    const qint32 own = loginStaff->company.no;
    // The lambda captures the local numbers by reference, so it must run before this handler
    // returns.
    WindowFactory::func_ShowModalForm<TDepositF>(this, 1032, [&](QWidget* form) {
      form->setWindowFlag(Qt::WindowStaysOnTopHint);
      setFields(form, {{QStringLiteral("edt_depositMoveOutKindCode"), QStringLiteral("company")},
                       {QStringLiteral("edt_depositMoveOutUserNo"), QString::number(own)},
                       {QStringLiteral("edt_depositMoveInKindCode"), QStringLiteral("shop")},
                       {QStringLiteral("edt_depositMoveInUserNo"), QString::number(no)}});
    });
  } catch (const std::exception& e) {
    report("btn_depositMoveClick", e);
  }
}

void TShopListF::btn_copyShopRegionClick() {
  try {
    const qint32 no = func_TextToInt(func_RowText(&C::no));
    if (no == 0) return;
    WindowFactory::func_ShowModalForm<TCopyRegionF>(this, 8017, [&](QWidget* form) {
      setFields(form, {{QStringLiteral("lb_fromShopCompanyNo"), func_RowText(&C::companyNo)},
                       {QStringLiteral("lb_fromShopName"), func_RowText(&C::name)},
                       {QStringLiteral("lb_fromShopTelNo"), func_RowText(&C::telNo)},
                       {QStringLiteral("lb_fromShopNo"), QString::number(no)}});
    });
  } catch (const std::exception& e) {
    report("btn_copyShopRegionClick", e);
  }
}

// Sends both block flags for every numbered shop in the list, changed or not, as one array built
// from the grid's present tick marks.
void TShopListF::btn_shopStatusEditClick() {
  try {
    const ColumnGrid& grid = *cg_shopList;
    // Without the number column no row can be tied to a shop, so nothing is sent.
    if (m_cols.no < 0) return;
    ApiUtils::JsonArray list = ApiUtils::JsonArray::create();
    // A column index below 0 never reaches the grid; its flag reads as false.
    const auto box = [&](int col, int row) { return col >= 0 && grid.checkBoxState(col, row); };
    // The end is exclusive: with data from row 1 and the footer at row 4, rows 1 to 3 are read.
    for (int row = grid.firstDataRow(); row < grid.footerStart(); ++row) {
      const qint32 no = func_TextToInt(grid.cells(m_cols.no, row));
      if (no <= 0) continue;  // the empty row of an empty list
      ApiUtils::JsonObject item = ApiUtils::JsonObject::create();
      ApiUtils::jAddInteger(item, "shopNo", no);
      ApiUtils::jAddBoolean(item, "orderBlockYn", box(m_cols.settingOrderBlockYn, row));
      ApiUtils::jAddBoolean(item, "messageBlockYn", box(m_cols.settingMessageBlockYn, row));
      list.append(std::move(item));
    }
    if (list.count() == 0) return;
    // The array is moved away here, so its count has to be tested before this call.
    ShopService::proc_SaveShopStatus(std::move(list), Alert, btn_shopStatusEdit);
  } catch (const std::exception& e) {
    report("btn_shopStatusEditClick", e);
  }
}

void TShopListF::btn_orderExcelClick() {
  try {
    const QString title = QStringLiteral("매장관리 엑셀변환");
    const QString offered = func_OfferedExcelName({QStringLiteral("매장관리"), func_ExcelDateText(Clock::today())});
    TGridExcelRule rule = TGridExcelRule::namedKeys(cg_shopList, func_ShopListExcelKeys(), 120);
    rule.firstRow = cg_shopList->firstDataRow();
    // The last row is inclusive here, unlike the loop bound in the status command, hence the minus
    // one: a footer at row 4 gives 3.
    rule.lastRow = cg_shopList->footerStart() - 1;  // the sum row stays out
    func_ExportGridExcel({Alert, errAlert, title, QString::fromLatin1(formName), QStringLiteral("btn_orderExcelClick")},
                         offered, rule);
  } catch (const std::exception& e) {
    report("btn_orderExcelClick", e);
  }
}

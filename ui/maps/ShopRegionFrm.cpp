/*
 * Edits the surcharge and blocking settings of one shop, by copying company regions into the
 * shop's grid and saving that grid as a whole. The opener has to put the company and shop numbers
 * into their hidden edits after construction and before the first show, which loads both lists in
 * one request turn. Ticked company regions are added as new shop rows, cell edits are validated as
 * they are made, and saving checks the rows again. The saved answer then replaces the shop grid
 * and is passed on to an open shop editor.
 */
#include "ui/maps/ShopRegionFrm.h"

#include "ui/common/ports/Windows.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QCloseEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>
#include <span>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "services/RegionService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/ports/MapControlPort.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridValidate.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

using RegionGrids::func_Cell;
using RegionGrids::func_CellNumber;
using RegionGrids::func_Ticked;
using RegionGrids::proc_PutBox;
using RegionGrids::proc_PutCell;
using RegionGrids::TRegionColumn;

namespace {

const QString title = QStringLiteral("매장 구역 설정");
const QString saveTitle = QStringLiteral("매장 구역");
const QString checkTitle = QStringLiteral("매장구역설정");
// Shared by the cell validation and the check before saving, so both refuse an excessive share
// with the same words.
const QString overShare = QStringLiteral("지사수익이 할증금액을 초과할 수 없습니다.");

void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TShopRegionF::formName), QString::fromLatin1(routine), QString::fromUtf8(e.what()));
}


QLineEdit* newEdit(QWidget* parent, const char* name, bool readOnly) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  if (readOnly) proc_SetReadOnlyGrey(edit, true);
  return edit;
}

}  // namespace

TShopRegionF::TShopRegionF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(title);
  setModal(true);
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  // Closing deletes the dialog, so nothing may hold a plain pointer to it afterwards.
  setAttribute(Qt::WA_DeleteOnClose, true);
  setSizeGripEnabled(true);

  auto* top = new QWidget(this);
  top->setObjectName(QStringLiteral("pnl_shop"));
  edt_name = newEdit(top, "edt_name", true);
  edt_telNo = newEdit(top, "edt_telNo", true);
  edt_address = newEdit(top, "edt_address", true);
  // These two carry the numbers the requests need. They belong to the dialog itself and to no
  // layout, and proc_ClearInput hides them.
  edt_companyNo = newEdit(this, "edt_companyNo", true);
  edt_shopNo = newEdit(this, "edt_shopNo", true);
  auto* shop = new QFormLayout(top);
  shop->setContentsMargins(0, 0, 0, 0);
  shop->addRow(QStringLiteral("상 호"), edt_name);
  shop->addRow(QStringLiteral("전화번호"), edt_telNo);
  shop->addRow(QStringLiteral("주 소"), edt_address);

  cg_companyRegion = new ColumnGrid(this);
  cg_companyRegion->setObjectName(QStringLiteral("cg_companyRegion"));
  cg_shopRegion = new ColumnGrid(this);
  cg_shopRegion->setObjectName(QStringLiteral("cg_shopRegion"));
  auto* grids = new QHBoxLayout;
  grids->addWidget(cg_companyRegion, 11);
  grids->addWidget(cg_shopRegion, 9);

  btn_regionAdd = func_NewButton(this, "btn_regionAdd", QStringLiteral("추 가"), 30);
  btn_save = func_NewButton(this, "btn_save", QStringLiteral("입 력"), 30);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 30);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(btn_regionAdd);
  buttons->addStretch(1);
  buttons->addWidget(btn_save);
  buttons->addWidget(btn_close);

  auto* layout = new QVBoxLayout(this);
  // Creates the bar and the timer through its reference arguments, so it must run before the bar
  // is laid out and the timer connected.
  proc_NewBusyIndicator(this, spb_progress, tm_progress);
  layout->addWidget(top);
  layout->addWidget(spb_progress);
  layout->addLayout(grids, 1);
  layout->addLayout(buttons);

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  // Just the select box can be edited here; the company's own values are for reading and copying.
  const TRegionColumn companyColumns[] = {{"checkbox", "선택", 35, true},
                                    {"no", "번호", 0, false},
                                    {"name", "구역명", 210, false},
                                    {"fee", "할증", 60, false},
                                    {"fixFeeYn", "고정요금", 35, false},
                                    {"reject", "차단", 35, false},
                                    {"orderDeliverCompanyFee", "업체수익", 50, false},
                                    {"orderDeliverCompanyFeeUnit", "업체정률", 35, false},
                                    {"rejectRain", "상습침수", 35, false},
                                    {"rejectSnow", "상습결빙", 35, false},
                                    {"points", "구역정보", 0, false}};
  RegionGrids::proc_SetRegionGrid(*cg_companyRegion, companyColumns, false);
  const TRegionColumn shopColumns[] = {{"checkbox", "삭제", 35, true},
                                 {"no", "번호", 0, false},
                                 {"companyRegion.name", "구역명", 170, false},
                                 {"fee", "할증", 60, true},
                                 {"fixFeeYn", "고정요금", 35, true},
                                 {"reject", "차단", 35, true},
                                 {"orderDeliverCompanyFee", "지사수익", 50, true},
                                 {"orderDeliverCompanyFeeUnit", "정률", 35, true},
                                 {"companyRegion.no", "공통할증번호", 0, false}};
  RegionGrids::proc_SetRegionGrid(*cg_shopRegion, shopColumns, false);
  cg_shopRegion->setEditing(true);
  // Binds the indices by column name, so it must follow both layouts and precede the loops below,
  // which use those indices.
  proc_SetUIGrid();
  for (int col : {m_shopCols.fee, m_shopCols.orderDeliverCompanyFee}) {
    cg_shopRegion->setColumnNumeric(col, true);
    cg_shopRegion->setColumnAlignment(col, taRightJustify);
  }
  for (int col : {m_companyCols.fee, m_companyCols.orderDeliverCompanyFee})
    cg_companyRegion->setColumnAlignment(col, taRightJustify);
  // The grid asks this before it takes an edited value; false refuses the value.
  proc_SetCellValidateHandler(cg_shopRegion,
      [this](int col, int row, const QString& value) { return cg_shopRegionCellValidate(col, row, value); });

  // proc_SetRegionGrid switched off the grid's own select-all, so the row boxes follow the header
  // box through these handlers. Header boxes of other columns are ignored.
  connect(cg_companyRegion, &ColumnGrid::headerCheckBoxClick, this,
          [this](int col, bool state) { if (col == m_companyCols.checkbox) cb_companyRegionAllClick(state); });
  connect(cg_shopRegion, &ColumnGrid::headerCheckBoxClick, this,
          [this](int col, bool state) { if (col == m_shopCols.checkbox) cb_shopRegionAllClick(state); });
  connect(cg_companyRegion, &ColumnGrid::dblClickCell, this, [this](int row, int) { cg_companyRegionDblClickCell(row); });
  connect(btn_regionAdd, &QPushButton::clicked, this, [this] { btn_regionAddClick(); });
  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { btn_closeClick(); });
  connect(tm_progress, &QTimer::timeout, this, [this] { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); });
  // Loading and saving share one bar, one timer and one FTimeOut counter.
  for (TRequestTurn* turn : {&m_loadTurn, &m_saveTurn})
    turn->setShow(this, {btn_close}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));

  // Also empties the number edits, which is why the opener can fill them only once the constructor
  // has finished.
  proc_ClearInput();
  resize(1000, 520);
}

void TShopRegionF::proc_ClearInput() {
  edt_companyNo->setVisible(false);
  edt_shopNo->setVisible(false);
  for (QLineEdit* edit : {edt_name, edt_telNo, edt_address, edt_companyNo, edt_shopNo}) edit->clear();
  proc_ClearColumnGrid(cg_companyRegion);
  proc_ClearColumnGrid(cg_shopRegion);
}

void TShopRegionF::proc_SetUIGrid() {
  proc_BindCompanyRegionCols(*cg_companyRegion, m_companyCols);
  proc_BindShopRegionCols(*cg_shopRegion, m_shopCols);
}

void TShopRegionF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Hiding and showing the dialog again must not reload it, since that would overwrite settings
  // the user has not saved yet.
  if (m_shown || event->spontaneous()) return;
  m_shown = true;
  try {
    if (QWidget* owner = parentWidget()) {
      QRect frame = frameGeometry();
      // Centres on the owner's top-level window, because the owner itself may be a small widget
      // inside it.
      frame.moveCenter(owner->window()->frameGeometry().center());
      move(frame.topLeft());
    }
    proc_SetUIGrid();
    // Both numbers come from the opener; without either nothing is asked.
    if (func_TextToInt(edt_companyNo->text()) == 0 || func_TextToInt(edt_shopNo->text()) == 0)
      return proc_MissingNumbers();
    proc_GetRegionsInfo();
  } catch (const std::exception& e) {
    report("FormShow", e);
  }
}

void TShopRegionF::closeEvent(QCloseEvent* event) {
  // Both turns are dropped before the base class handles the close, since the dialog their
  // callbacks point into is then deleted.
  m_loadTurn.reset();
  m_saveTurn.reset();
  QDialog::closeEvent(event);
}

void TShopRegionF::proc_MissingNumbers() {
  func_ShowMessageDialog(title, 1, QStringLiteral("필수 정보를 확인할 수 없습니다"));
  // This runs inside showEvent, so the close waits for the event loop; closing at once would tear
  // the dialog down while it is still being shown.
  QTimer::singleShot(0, this, [this] { close(); });
}

void TShopRegionF::proc_GetRegionsInfo() {
  struct TLists {
    THeader header;
    TCompanyRegionsInfoResponse company;
    TShopRegionsInfoResponse shop;
  };
  // The numbers are read from the edits here and captured by value, so the fetching lambda touches
  // no widget.
  TCompanyRegionsInfoRequest company;
  company.body.companyNo = func_TextToInt(edt_companyNo->text());
  TShopRegionsInfoRequest shop;
  shop.body.shopNo = func_TextToInt(edt_shopNo->text());
  RequestRunner::proc_RunTurn<TLists>(
      this, m_loadTurn, {formName, "FormShow"},
      [company, shop](TLists& lists) {
        // Each request has its own guard and its own response, so a failure of the company list
        // does not keep the shop list from being fetched.
        ServiceFrame::func_Guard({formName, "proc_GetCompanyRegionsInfo"},
                                 [&] { RegionService::proc_GetRestCompanyRegionsInfo(company, lists.company); });
        ServiceFrame::func_Guard({formName, "proc_GetShopRegionsInfo"},
                                 [&] { RegionService::proc_GetRestShopRegionsInfo(shop, lists.shop); });
      },
      [this](const TLists& lists) {
        // The two headers are judged separately: one list can be shown while the other reports its
        // error.
        if (!ServiceFrame::func_IsOk(lists.company.header))
          proc_ShowAlert(errAlert, QStringLiteral("업체 구역 목록"), func_ResultText(lists.company.header));
        else
          proc_SetUICompanyRegionsInfo(lists.company.body.regions);
        if (!ServiceFrame::func_IsOk(lists.shop.header))
          proc_ShowAlert(errAlert, QStringLiteral("매장 구역 목록"), func_ResultText(lists.shop.header));
        else
          proc_SetUIShopRegionsInfo(lists.shop.body.regions);
      });
}

void TShopRegionF::proc_SetUICompanyRegionsInfo(const TCompanyRegions& regions) {
  try {
    RegionGrids::proc_SetCompanyRegionBoxRows(*cg_companyRegion, m_companyCols, regions);
  } catch (const std::exception& e) {
    report("proc_SetUICompanyRegionsInfo", e);
  }
}

// Serves the first load and the answer to a save. Rows are replaced as a whole, so additions and
// edits not in `regions` disappear.
void TShopRegionF::proc_SetUIShopRegionsInfo(const TShopRegions& regions) {
  try {
    RegionGrids::proc_SetShopRegionRows(*cg_shopRegion, m_shopCols, regions);
  } catch (const std::exception& e) {
    report("proc_SetUIShopRegionsInfo", e);
  }
}

void TShopRegionF::cb_companyRegionAllClick(bool state) {
  RegionGrids::proc_SelectAllRows(*cg_companyRegion, m_companyCols.checkbox, m_companyCols.no, state);
}

void TShopRegionF::cb_shopRegionAllClick(bool state) {
  RegionGrids::proc_SelectAllRows(*cg_shopRegion, m_shopCols.checkbox, m_shopCols.no, state);
}

void TShopRegionF::cg_companyRegionDblClickCell(int row) {
  // The double click works as a shortcut for the add button: it adds the ticked regions, and the
  // clicked row itself only when it is ticked.
  if (cg_companyRegion->isDataRow(row)) btn_regionAddClick();
}

void TShopRegionF::btn_regionAddClick() {
  const ColumnGrid& company = *cg_companyRegion;
  ColumnGrid& shop = *cg_shopRegion;
  const TShopRegionCols& s = m_shopCols;
  try {
    for (int row = company.firstDataRow(); row < company.rowCount(); ++row) {
      if (!company.isDataRow(row) || !func_Ticked(company, m_companyCols.checkbox, row)) continue;
      const QString no = func_Cell(company, m_companyCols.no, row);
      // Skips the placeholder row of an empty list, which has no region number.
      if (func_TextToInt64(no) <= 0) continue;
      // A region already in the shop's grid is not added twice, so pressing the button again with
      // the same ticks changes nothing.
      if (shop.findRow(s.companyRegion.no, no, shop.firstDataRow()) >= shop.firstDataRow()) continue;
      // An empty grid still has one blank row, which takes the first region; a row is added only
      // once that one has a name. Two regions added to an empty grid thus fill rows 1 and 2.
      if (!func_Cell(shop, s.companyRegion.name, shop.firstDataRow()).isEmpty()) shop.addRow();
      // Footer rows come after the data, so they are subtracted: 4 rows without a footer give row
      // 3.
      const int last = shop.rowCount() - 1 - shop.fixedFooters();
      proc_PutBox(shop, s.checkbox, last, false);
      proc_PutCell(shop, s.companyRegion.no, last, no);
      proc_PutCell(shop, s.companyRegion.name, last, func_Cell(company, m_companyCols.name, row));
      // The fixed-fee flag is taken over from the company region, while blocking and percent start
      // unticked. Fee and share are not copied; until a fee is entered or the row is blocked,
      // saving leaves it out.
      proc_PutBox(shop, s.fixFeeYn, last, func_Ticked(company, m_companyCols.fixFeeYn, row));
      proc_PutBox(shop, s.reject, last, false);
      proc_PutBox(shop, s.orderDeliverCompanyFeeUnit, last, false);
    }
  } catch (const std::exception& e) {
    report("btn_regionAddClick", e);
  }
}

bool TShopRegionF::cg_shopRegionCellValidate(int col, int row, const QString& value) {
  try {
    const TShopRegionCols& s = m_shopCols;
    const ColumnGrid& grid = *cg_shopRegion;
    if (!grid.isDataRow(row)) return true;
    // The edited value is not in the grid yet, so it is taken from `value` and its partner from
    // the cell. Whichever of the two changes, the pair is checked as it would stand afterwards.
    const double fee = func_CellNumber(col == s.fee ? value : func_Cell(grid, s.fee, row));
    const double share = func_CellNumber(col == s.orderDeliverCompanyFee ? value : func_Cell(grid, s.orderDeliverCompanyFee, row));
    // A percent share may reach 100 and is not compared with the fee. An amount may equal the fee
    // but not exceed it: fee 3000 with share 3500 is refused, 3000 with 3000 passes.
    const bool refused = func_Ticked(grid, s.orderDeliverCompanyFeeUnit, row) ? share > 100 : fee < share;
    if (!refused) return true;
    proc_ShowAlert(Alert, checkTitle, overShare);
    return false;
  } catch (const std::exception& e) {
    report("cg_shopRegionCellValidate", e);
    // A failed check refuses the edit, so an unchecked value does not enter the grid.
    return false;
  }
}

void TShopRegionF::btn_saveClick() { proc_SaveShopRegions(); }

void TShopRegionF::proc_SaveShopRegions() {
  const TShopRegionCols& s = m_shopCols;
  ColumnGrid& grid = *cg_shopRegion;
  try {
    // Ends a cell edit still in progress, so the loop reads what the user typed last.
    grid.finishEditing();
    TShopRegionsEditRequest request;
    request.body.shopNo = func_TextToInt(edt_shopNo->text());
    bool anyDeleted = false;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
      if (!grid.isDataRow(row)) continue;
      const bool deleted = func_Ticked(grid, s.checkbox, row);
      anyDeleted = anyDeleted || deleted;
      const TShopRegionDto region = RegionGrids::func_ShopRegionOfRow(grid, s, row);
      const bool percent = region.orderDeliverCompanyFeeUnit == QLatin1String("P");
      // The share is a fraction by now: 100 gives 1 and passes, 101 gives 1.01 and stops the save.
      // The negated comparison also catches a NaN. This comes before the row skip below, so it
      // covers rows ticked for deletion as well.
      if (percent && !(region.orderDeliverCompanyFee <= 1)) return proc_ShowAlert(errAlert, saveTitle, overShare);
      // A deletion is expressed by leaving the row out of the request. Also left out, without a
      // message, are rows with no company region and rows that neither block nor have a fee above
      // 0.
      if (deleted || region.companyRegion.no <= 0 || !(region.reject || region.fee > 0)) continue;
      request.body.regions.append(region);
    }
    if (request.body.shopNo == 0)
      return proc_ShowAlert(errAlert, saveTitle, QStringLiteral("필수 정보(매장정보)가 없습니다."));
    // An empty list is sent only when a row was ticked for deletion, which is how the last setting
    // can be removed. With no tick and no usable row there is nothing to save.
    if (request.body.regions.isEmpty() && !anyDeleted)
      return proc_ShowAlert(errAlert, saveTitle, QStringLiteral("필수 정보(매장구역 할증/차단정보)가 없습니다."));

    proc_SendTurn(this, m_saveTurn, {formName, "proc_SaveShopRegions"}, request,
                  RegionService::proc_SaveRestShopRegionsEdit, [this](const TShopRegionsEditResponse& response) {
                    if (!ServiceFrame::func_IsOk(response.header))
                      return proc_ShowAlert(errAlert, saveTitle, func_ResultText(response.header));
                    // The grid is rebuilt from the answer, so the rows show the numbers and values
                    // the service returned, not what was typed.
                    proc_SetUIShopRegionsInfo(response.body.regions);
                    if (m_companyCols.checkbox >= 0) {
                      // Clears the ticks of the regions just handled; the header box in row 0 is
                      // reset by its own call.
                      cg_companyRegion->setAllCheckBoxes(m_companyCols.checkbox, false);
                      cg_companyRegion->setCheckBoxState(m_companyCols.checkbox, 0, false);
                    }
                    // An open shop editor receives the same list, so it does not go on showing the
                    // old settings; without one the lookup gives null and this is skipped.
                    if (auto* editor = func_FindFormAs<TShopCreateF, IShopRegionsReceiver>())
                      editor->proc_SetUIShopRegionsInfo(response.body.regions);
                    proc_ShowAlert(Alert, saveTitle, QStringLiteral("저장되었습니다."));
                  });
  } catch (const std::exception& e) {
    report("proc_SaveShopRegions", e);
  }
}

void TShopRegionF::btn_closeClick() { close(); }

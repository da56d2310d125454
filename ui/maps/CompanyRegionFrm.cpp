/*
 * Lets staff pick a company, list its map regions, and edit, add or remove them. Choosing a
 * company stores its number in the combo's tag and requests the list that fills the region grid;
 * loading a row copies it into the editor and the points grid and shows it on the map. Saving is a
 * round trip: the button asks the map for its polygon, and the polygon's text, given to
 * proc_SetPoints with type 1, refills the points grid and sends the save. Service answers then
 * update the grid first and the map after it.
 */
#include "ui/maps/CompanyRegionFrm.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QEvent>
#include <QVBoxLayout>
#include <exception>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "net/ApiUtils.h"
#include "net/Session.h"
#include "net/WebApi.h"
#include "services/RegionService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/fills/CompanyFills.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountEdit.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

using namespace ApiUtils;
using RegionGrids::func_CellNumber;

namespace {

const QString saveTitle = QStringLiteral("구역설정");
const QString listTitle = QStringLiteral("업체 구역 목록");
const QString removeTitle = QStringLiteral("구역삭제");

// The handlers catch std::exception themselves and log it here, because Qt does not support
// exceptions that leave a slot through its event loop.
void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TCompanyRegionF::formName), QString::fromLatin1(routine),
                QString::fromUtf8(e.what()));
}


QCheckBox* newBox(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// The page's region object: {"no","name","fee","fixFeeYn","regions"}.
JsonObject regionObject(qint64 no, const QString& name, double fee, bool fixFeeYn, const QString& points) {
  const JsonObject json = JsonObject::create();
  jAddInteger(json, "no", no);
  jAddString(json, "name", name);
  jAddFloat(json, "fee", fee);
  jAddBoolean(json, "fixFeeYn", fixFeeYn);
  // Text that does not parse to an array gives a null array, which is replaced by an empty one so
  // that "regions" is still written as an array.
  JsonArray array = jParse(points).toArray();
  if (!array) array = JsonArray::create();
  jAddArray(json, "regions", std::move(array));
  return json;
}

}  // namespace

// Builds the widgets and wires them, but loads no data; that waits for the first show, in event().
TCompanyRegionF::TCompanyRegionF(QWidget* owner) : QWidget(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("업체구역설정"));

  pnl_company = new QWidget(this);
  pnl_company->setObjectName(QStringLiteral("pnl_company"));
  ccbb_companies = new ColumnComboBox(pnl_company);
  ccbb_companies->setObjectName(QStringLiteral("ccbb_companies"));
  ccbb_companies->setColumnCount(4);
  // Column 0 is kept at zero width because it holds the company number, which ccbb_companiesChange
  // reads; column 1 is the text the user sees.
  ccbb_companies->setColumnWidth(0, 0);
  ccbb_companies->setColumnWidth(1, 240);
  ccbb_companies->setColumnWidth(2, 0);
  ccbb_companies->setColumnWidth(3, 0);
  ccbb_companies->setEditColumn(1);
  cb_companyRegionPolygonAll = newBox(pnl_company, "cb_companyRegionPolygonAll", QStringLiteral("구역 전체 표시"));
  cb_companyRegionEditYn = newBox(pnl_company, "cb_companyRegionEditYn", QStringLiteral("구역 그리기, 수정 적용"));
  // Drawing stays locked until proc_SetDrawingAllowed(true) enables this box, and btn_save in turn
  // waits for the box to be ticked.
  cb_companyRegionEditYn->setEnabled(false);
  auto* top = new QVBoxLayout(pnl_company);
  top->setContentsMargins(4, 4, 4, 4);
  top->addWidget(ccbb_companies);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(cb_companyRegionPolygonAll);
  boxes->addWidget(cb_companyRegionEditYn);
  boxes->addStretch(1);
  top->addLayout(boxes);

  cg_companyRegion = new ColumnGrid(this);
  cg_companyRegion->setObjectName(QStringLiteral("cg_companyRegion"));
  cg_companyRegion->setDefaultRowHeight(24);
  RegionGrids::proc_SetCompanyRegionGrid(*cg_companyRegion, m_cols);
  cg_points = new ColumnGrid(this);
  cg_points->setObjectName(QStringLiteral("cg_points"));
  cg_points->setFixedRows(1);
  cg_points->setColCount(3);
  cg_points->setRowCount(2);
  const char* pointNames[] = {"checkbox", "lng", "lat"};
  const char* pointHeaders[] = {"삭제", "경도", "위도"};
  for (int c = 0; c < 3; ++c) {
    cg_points->setColumnName(c, QString::fromLatin1(pointNames[c]));
    cg_points->setColumnHeader(c, QString::fromUtf8(pointHeaders[c]));
  }
  proc_BindPointCols(*cg_points, m_pointCols);
  // Hidden, but still the working store of the polygon: proc_SetPoints writes the corners here and
  // proc_SaveCompanyRegionEdit reads them back.
  cg_points->setVisible(false);

  edt_no = new QLineEdit(this);
  edt_no->setObjectName(QStringLiteral("edt_no"));
  // Holds the number of the loaded region, which save and remove send; proc_ClearInput empties it,
  // so a save after that is not tied to an existing region.
  edt_no->setReadOnly(true);
  edt_no->setVisible(false);
  edt_name = new QLineEdit(this);
  edt_name->setObjectName(QStringLiteral("edt_name"));
  edt_fee = new AmountEdit(this);
  edt_fee->setObjectName(QStringLiteral("edt_fee"));
  edt_fee->setMoneyInput(QStringLiteral("원"));
  edt_fee->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edt_orderDeliveryCompannyFee = new AmountEdit(this);
  edt_orderDeliveryCompannyFee->setObjectName(QStringLiteral("edt_orderDeliveryCompannyFee"));
  edt_orderDeliveryCompannyFee->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  cb_orderDeliveryCompannyFeeUnit =
      newBox(this, "cb_orderDeliveryCompannyFeeUnit", QStringLiteral("정률제(P:정률, F:정액)"));
  cb_fixFeeYn = newBox(this, "cb_fixFeeYn", QStringLiteral("고정요금"));
  cb_reject = newBox(this, "cb_reject", QStringLiteral("차단지역"));
  cb_rejectRain = newBox(this, "cb_rejectRain", QStringLiteral("상습침수 차단"));
  cb_rejectSnow = newBox(this, "cb_rejectSnow", QStringLiteral("상습결빙 차단"));
  auto* editor = new QFormLayout;
  editor->setContentsMargins(4, 0, 4, 0);
  editor->addRow(QStringLiteral("구역명"), edt_name);
  editor->addRow(QStringLiteral("할증금액"), edt_fee);
  auto* share = new QHBoxLayout;
  share->addWidget(edt_orderDeliveryCompannyFee, 1);
  share->addWidget(cb_orderDeliveryCompannyFeeUnit);
  editor->addRow(QStringLiteral("업체수익"), share);
  auto* flags = new QHBoxLayout;
  for (QCheckBox* box : {cb_fixFeeYn, cb_reject, cb_rejectRain, cb_rejectSnow}) flags->addWidget(box);
  flags->addStretch(1);
  editor->addRow(flags);

  btn_save = func_NewButton(this, "btn_save", QStringLiteral("입 력"), 28);
  btn_save->setEnabled(false);
  btn_cancel = func_NewButton(this, "btn_cancel", QStringLiteral("입력취소"), 28);
  btn_edit = func_NewButton(this, "btn_edit", QStringLiteral("수 정"), 28);
  btn_remove = func_NewButton(this, "btn_remove", QStringLiteral("삭 제"), 28);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(4, 0, 4, 0);
  for (QPushButton* b : {btn_save, btn_cancel, btn_edit, btn_remove}) buttons->addWidget(b);
  lb_note = new QLabel(QStringLiteral("구역설정을 사이드바를 고정한 상태에서 구역설정이 가능합니다."), this);
  lb_note->setObjectName(QStringLiteral("lb_note"));
  lb_note->setWordWrap(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(pnl_company);
  // Must come before the layout call and the connect to tm_progress below, since it sets both
  // pointers.
  proc_NewBusyIndicator(this, spb_progress, tm_progress);
  layout->addWidget(spb_progress);
  layout->addWidget(cg_companyRegion, 1);
  layout->addWidget(cg_points);
  layout->addLayout(editor);
  layout->addLayout(buttons);
  layout->addWidget(lb_note);

  // Alert carries this form's own checks and the success messages; errAlert carries answers the
  // service refused.
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  connect(ccbb_companies, &ColumnComboBox::itemChanged, this, [this] { ccbb_companiesChange(); });
  connect(cg_companyRegion, &ColumnGrid::clickCell, this, [this](int row, int) { cg_companyRegionClickCell(row); });
  // These use clicked, which setChecked() does not emit. Code that changes a box must therefore
  // call its handler itself, as proc_UntickBoxes and proc_ClearInput do.
  connect(cb_companyRegionPolygonAll, &QCheckBox::clicked, this, [this] { cb_companyRegionPolygonAllClick(); });
  connect(cb_companyRegionEditYn, &QCheckBox::clicked, this, [this] { cb_companyRegionEditYnClick(); });
  connect(cb_orderDeliveryCompannyFeeUnit, &QCheckBox::clicked, this,
          [this] { cb_orderDeliveryCompannyFeeUnitClick(); });
  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  connect(btn_cancel, &QPushButton::clicked, this, [this] { btn_cancelClick(); });
  connect(btn_edit, &QPushButton::clicked, this, [this] { btn_editClick(); });
  connect(btn_remove, &QPushButton::clicked, this, [this] { btn_removeClick(); });
  connect(tm_progress, &QTimer::timeout, this, [this] { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); });
  // Both turns drive the same bar, timer and FTimeOut counter, so list loads and changes show
  // their progress in one place.
  for (TRequestTurn* turn : {&m_listTurn, &m_saveTurn})
    turn->setShow(this, {}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));
  proc_ClearInput();
}

bool TCompanyRegionF::event(QEvent* event) {
  const bool done = QWidget::event(event);
  if (!m_shown && (event->type() == QEvent::ShowToParent || event->type() == QEvent::Show)) {
    // Set before proc_Init so that a show event raised during the start cannot run it a second
    // time. It is not reset, so hiding and showing the form again keeps its contents.
    m_shown = true;
    proc_Init();
  }
  return done;
}

void TCompanyRegionF::proc_Init() {
  try {
    proc_ClearColumnGrid(cg_companyRegion);
    proc_ClearPoints();
    proc_UntickBoxes();
    proc_ClearInput();

    CompanyService::proc_SetDbCompanyCombo(ccbb_companies, 0, 0, 0, false, 0, false);
    const auto staff = loginStaff.snapshot();
    int index = 0;
    // Staff for whom func_UpperLevelKind is true start on the first company in the list; the
    // others start on their own.
    if (!func_UpperLevelKind(staff->company.kindCode))
      index = ccbb_companies->findColumnText(0, QString::number(staff->company.no));
    // A company that is not found gives -1, which qMax turns into 0, the first entry. With an
    // empty combo the index is -1, and ccbb_companiesChange then sets the tag to 0.
    ccbb_companies->setItemIndex(ccbb_companies->itemCount() > 0 ? qMax(0, index) : -1);
    ccbb_companiesChange();
  } catch (const std::exception& e) {
    report("proc_Init", e);
  }
}

void TCompanyRegionF::ccbb_companiesChange() {
  try {
    const int index = ccbb_companies->itemIndex();
    // The tag is the form's record of the chosen company: the list request and the save both read
    // it, and both stop when it is 0.
    ccbb_companies->setTag(index < 0 ? 0 : func_TextToInt(ccbb_companies->columnText(index, 0)));
    proc_GetCompanyRegionsInfo();
    // The boxes go off with the company change, which also takes the former company's regions off
    // the map and ends drawing.
    proc_UntickBoxes();
  } catch (const std::exception& e) {
    report("ccbb_companiesChange", e);
  }
}

void TCompanyRegionF::proc_GetCompanyRegionsInfo() {
  try {
    if (ccbb_companies->tag() == 0) return;
    TCompanyRegionsInfoRequest request;
    request.body.companyNo = ccbb_companies->tag();
    proc_SendTurn(this, m_listTurn, {formName, "proc_GetCompanyRegionsInfo"}, request,
                  RegionService::proc_GetRestCompanyRegionsInfo, [this](const TCompanyRegionsInfoResponse& response) {
          // A refused request leaves the grid as it was; rows are replaced only by an OK answer.
          if (!ServiceFrame::func_IsOk(response.header))
            return proc_ShowAlert(errAlert, listTitle, func_ResultText(response.header));
          proc_SetUICompanyRegionsInfo(response.body.regions);
        });
  } catch (const std::exception& e) {
    report("proc_GetCompanyRegionsInfo", e);
  }
}

void TCompanyRegionF::proc_SetUICompanyRegionsInfo(const TCompanyRegions& regions) {
  ColumnGrid& grid = *cg_companyRegion;
  try {
    proc_ClearColumnGrid(&grid);
    // Header rows come on top of the regions: with firstDataRow() at 1, three regions need 4 rows.
    // An empty list skips this and keeps the cleared grid's size.
    if (!regions.isEmpty()) grid.setRowCount(grid.firstDataRow() + int(regions.size()));
    grid.beginUpdate();
    for (int i = 0; i < regions.size(); ++i)
      RegionGrids::proc_SetCompanyRegionRow(grid, m_cols, grid.firstDataRow() + i, regions[i]);
    grid.endUpdate();
    // proc_GetCompanyRegionInfo works on the current row, so a fresh list starts with its first
    // region ready for "수 정" or for the drawing box.
    grid.setCurrentRow(grid.firstDataRow());
  } catch (const std::exception& e) {
    // An exception between beginUpdate and endUpdate would leave the grid in its updating state;
    // the test avoids an unmatched endUpdate when the failure came earlier.
    if (grid.updating()) grid.endUpdate();
    report("proc_SetUICompanyRegionsInfo", e);
  }
}

void TCompanyRegionF::cg_companyRegionClickCell(int row) {
  // The row passed in only filters out header clicks. The region that gets loaded is the one at
  // the grid's currentRow().
  if (row < cg_companyRegion->firstDataRow()) return;
  btn_editClick();
}

void TCompanyRegionF::btn_editClick() { proc_GetCompanyRegionInfo(1); }

// Loads the current grid row into the editor, the points grid and the map. The values come from
// the grid's cells, with no request to the service.
void TCompanyRegionF::proc_GetCompanyRegionInfo(int) {
  try {
    const ColumnGrid& grid = *cg_companyRegion;
    const int row = grid.currentRow();
    if (row < grid.firstDataRow()) return;
    // A column the grid does not have (index -1) reads as empty text instead of reaching cells()
    // with a bad index.
    auto cell = [&](int col) { return col >= 0 ? grid.cells(col, row) : QString(); };
    const qint64 no = func_TextToInt64(cell(m_cols.no));
    // The empty row of a company without regions stops here, before proc_ClearInput, so whatever
    // is in the editor stays.
    if (no <= 0) return;
    const QString name = cell(m_cols.name);
    const double fee = func_CellNumber(cell(m_cols.fee));
    const double share = func_CellNumber(cell(m_cols.orderDeliverCompanyFee));
    const bool percent = cell(m_cols.orderDeliverCompanyFeeUnit) == QLatin1String("P");
    const bool fixFee = cell(m_cols.fixFeeYn) == QLatin1String("Y");
    const QString points = cell(m_cols.points);

    proc_ClearInput();
    edt_no->setText(QString::number(no));
    edt_name->setText(name);
    edt_fee->setValue(fee);
    cb_fixFeeYn->setChecked(fixFee);
    cb_reject->setChecked(cell(m_cols.reject) == QLatin1String("Y"));
    cb_rejectRain->setChecked(cell(m_cols.rejectRain) == QLatin1String("Y"));
    cb_rejectSnow->setChecked(cell(m_cols.rejectSnow) == QLatin1String("Y"));
    cb_orderDeliveryCompannyFeeUnit->setChecked(percent);
    // setChecked does not run the click handler, so the edit is switched to rate or money here,
    // before the share is put into it.
    cb_orderDeliveryCompannyFeeUnitClick();
    edt_orderDeliveryCompannyFee->setValue(share);
    proc_SetHints();
    // Type 0 only fills the points grid; type 1 would send a save straight away.
    proc_SetPoints(points, 0);
    btn_remove->setEnabled(true);

    if (IMapControl* map = func_MapControl()) {
      const JsonObject region = regionObject(no, name, fee, fixFee, points);
      // Ticking the drawing box reaches this line through cg_companyRegionClickCell with the box
      // already checked, so the current region opens for editing. With the box off, the same row
      // is only shown as selected.
      if (cb_companyRegionEditYn->isChecked())
        map->proc_SetRegionPolygonEdit(region);
      else
        map->proc_SetRegionPolygonSelected(region);
    }
  } catch (const std::exception& e) {
    report("proc_GetCompanyRegionInfo", e);
  }
}

// Called on load and on clear, not while typing, so during an edit the tooltips keep showing the
// values that were loaded.
void TCompanyRegionF::proc_SetHints() {
  edt_name->setToolTip(edt_name->text());
  edt_fee->setToolTip(edt_fee->valueText());
  edt_orderDeliveryCompannyFee->setToolTip(edt_orderDeliveryCompannyFee->valueText());
  for (QCheckBox* box : {cb_fixFeeYn, cb_reject, cb_rejectRain, cb_rejectSnow})
    box->setToolTip(RegionGrids::func_FlagText(box->isChecked()));
  cb_orderDeliveryCompannyFeeUnit->setToolTip(cb_orderDeliveryCompannyFeeUnit->isChecked() ? QStringLiteral("P")
                                                                                            : QStringLiteral("F"));
}

void TCompanyRegionF::cb_orderDeliveryCompannyFeeUnitClick() {
  proc_SetRateOrMoneyEdit(edt_orderDeliveryCompannyFee, cb_orderDeliveryCompannyFeeUnit);
}

void TCompanyRegionF::cb_companyRegionEditYnClick() {
  try {
    IMapControl* map = func_MapControl();
    if (cb_companyRegionEditYn->isChecked()) {
      // The map enters drawing mode before the current region is sent to it for editing.
      if (map) map->proc_SetRegionPolylineMode(QStringLiteral("1"));
      cg_companyRegionClickCell(cg_companyRegion->currentRow());
      // Enabled even when the current row holds no region, so that a polygon for a new one can be
      // saved too.
      btn_save->setEnabled(true);
    } else {
      if (map) {
        map->proc_SetRegionPolylineMode(QStringLiteral("0"));
        // Leaving drawing mode also removes the markers from the map; the editor's fields stay as
        // they are.
        map->proc_GetRegionPolygonRemoveMarker();
      }
      btn_save->setEnabled(false);
    }
  } catch (const std::exception& e) {
    report("cb_companyRegionEditYnClick", e);
  }
}

void TCompanyRegionF::cb_companyRegionPolygonAllClick() {
  try {
    IMapControl* map = func_MapControl();
    if (!map) return;
    // The map gets the grid's regions as they are at this moment; rows changed later are not sent
    // from here until the box is clicked again.
    if (cb_companyRegionPolygonAll->isChecked())
      map->proc_SetUIRegionPolygonAll(func_GetCompanyRegionAll());
    else
      map->proc_SetUIRegionPolygonAllRemove();
  } catch (const std::exception& e) {
    report("cb_companyRegionPolygonAllClick", e);
  }
}

// Turns the region grid into the array for the map, one object per region, skipping rows that are
// not data, such as footers.
JsonArray TCompanyRegionF::func_GetCompanyRegionAll() const {
  const JsonArray list = JsonArray::create();
  const ColumnGrid& grid = *cg_companyRegion;
  for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
    if (!grid.isDataRow(row)) continue;
    auto cell = [&](int col) { return col >= 0 ? grid.cells(col, row) : QString(); };
    // The empty row of a company without regions is no region.
    if (cell(m_cols.no).isEmpty()) continue;
    JsonObject item = JsonObject::create();
    // The number and the fee go out as the cells' text here, whereas regionObject writes them as
    // numbers.
    jAddString(item, "no", cell(m_cols.no));
    jAddString(item, "name", cell(m_cols.name));
    jAddString(item, "fee", cell(m_cols.fee));
    jAddBoolean(item, "fixFeeYn", cell(m_cols.fixFeeYn) == QLatin1String("Y"));
    JsonArray points = jParse(cell(m_cols.points)).toArray();
    if (!points) points = JsonArray::create();
    jAddArray(item, "regions", std::move(points));
    list.append(std::move(item));
  }
  return list;
}

void TCompanyRegionF::proc_ClearPoints() {
  proc_ClearColumnGrid(cg_points);
  // The first data row's checkbox is taken off separately, so that a cleared grid does not offer a
  // delete box without a point.
  if (m_pointCols.checkbox >= 0) cg_points->removeCheckBox(m_pointCols.checkbox, cg_points->firstDataRow());
}

// Replaces the points grid with the corners parsed from the text. Type 1 means the text is the
// polygon to be saved; type 0 only shows it.
void TCompanyRegionF::proc_SetPoints(const QString& text, int type) {
  try {
    // Empty text changes nothing, and no save follows it even with type 1.
    if (text.isEmpty()) return;
    proc_ClearPoints();
    TPoints points;
    RegionService::proc_GetPoints(text, points);
    ColumnGrid& grid = *cg_points;
    if (!points.isEmpty()) grid.setRowCount(grid.firstDataRow() + int(points.size()));
    for (int i = 0; i < points.size(); ++i) {
      const int row = grid.firstDataRow() + i;
      // Each point starts unticked; a ticked one is left out when the polygon is saved.
      grid.addCheckBox(m_pointCols.checkbox, row, false);
      grid.setCells(m_pointCols.lng, row, ApiUtils::func_GeneralNumberText(points[i].lng));
      grid.setCells(m_pointCols.lat, row, ApiUtils::func_GeneralNumberText(points[i].lat));
    }
    // Has to follow the loop, because the save takes its points from the grid and not from this
    // text.
    if (type == 1) proc_SaveCompanyRegionEdit();
  } catch (const std::exception& e) {
    report("proc_SetPoints", e);
  }
}

// Sends nothing to the service itself. It asks the map for the polygon, and the save runs once
// that text arrives in proc_SetPoints with type 1; without a map, nothing happens.
void TCompanyRegionF::btn_saveClick() {
  try {
    if (IMapControl* map = func_MapControl()) map->proc_GetRegionPolygon();
  } catch (const std::exception& e) {
    report("btn_saveClick", e);
  }
}

// Checks the input, builds the request from the editor and the points grid, and sends it. Removal
// uses the same turn, so a save is also refused while a removal is out.
void TCompanyRegionF::proc_SaveCompanyRegionEdit() {
  if (m_saveTurn.out()) return;  // the page's polygon again while the save is out
  try {
    if (ccbb_companies->tag() == 0) return proc_ShowAlert(Alert, saveTitle, QStringLiteral("필수 정보가 없습니다.[업체정보]"));
    const bool percent = cb_orderDeliveryCompannyFeeUnit->isChecked();
    const double share = edt_orderDeliveryCompannyFee->value();
    // The fraction is cut off for the comparison only; r.fee below sends the value as entered.
    const qint64 wholeFee = qint64(edt_fee->value());
    // A rate may be up to 100, so 100 passes and 101 is refused. A fixed share may equal the
    // surcharge but not exceed it: with a fee of 3000, a share of 3000 passes and 3001 is refused.
    if ((percent && share > 100) || (!percent && double(wholeFee) < share))
      return proc_ShowAlert(Alert, saveTitle, QStringLiteral("할증금액보다 업체수익이 큽니다."));

    TCompanyRegionEditRequest request;
    TCompanyRegionDto& r = request.body;
    r.companyNo = ccbb_companies->tag();
    r.no = func_TextToInt(edt_no->text());
    r.name = edt_name->text().trimmed();
    r.fee = edt_fee->value();
    r.reject = cb_reject->isChecked();
    r.rejectRain = cb_rejectRain->isChecked();
    r.rejectSnow = cb_rejectSnow->isChecked();
    r.fixFeeYn = cb_fixFeeYn->isChecked();
    r.orderDeliverCompanyFeeUnit = percent ? QStringLiteral("P") : QStringLiteral("F");
    // A rate is entered in percent but sent as a fraction: 15 goes out as 0.15. A fixed amount of
    // 500 goes out as 500.
    r.orderDeliverCompanyFee = percent ? share / 100 : share;

    const ColumnGrid& grid = *cg_points;
    for (int row = grid.firstDataRow(); row < grid.rowCount(); ++row) {
      if (!grid.isDataRow(row) || grid.cells(m_pointCols.lng, row).isEmpty()) continue;
      if (grid.checkBoxState(m_pointCols.checkbox, row)) continue;
      r.points.append({func_CellNumber(grid.cells(m_pointCols.lng, row)), func_CellNumber(grid.cells(m_pointCols.lat, row))});
    }
    // Counted after the ticked points are dropped: five points with one ticked leave 4 and pass,
    // with two ticked they leave 3 and are refused.
    if (r.points.size() < 4) return proc_ShowAlert(Alert, saveTitle, QStringLiteral("포인트 4개 이상 설정하세요."));

    proc_SendTurn(this, m_saveTurn, {formName, "proc_SaveCompanyRegionEdit"}, request,
                  RegionService::proc_GetRestCompanyRegionEdit, [this](const TCompanyRegionEditResponse& response) {
          if (!ServiceFrame::func_IsOk(response.header))
            return proc_ShowAlert(errAlert, saveTitle, func_ResultText(response.header));
          // The answer's region is used, not the editor's, so the grid and the map show what the
          // service returned, including its number.
          proc_SetUICompanyRegionInfo(response.body);
          proc_SetMapRegionPolygon(response.body);
          proc_ShowAlert(Alert, saveTitle, QStringLiteral("등록 되었습니다."));
          // Also empties edt_no, so the next polygon drawn is not saved over the region just
          // stored.
          btn_cancelClick();
        });
  } catch (const std::exception& e) {
    report("proc_SaveCompanyRegionEdit", e);
  }
}

// Updates the region's row, or adds one when its number is not in the grid yet.
void TCompanyRegionF::proc_SetUICompanyRegionInfo(const TCompanyRegionDto& region) {
  try {
    ColumnGrid& grid = *cg_companyRegion;
    int row = grid.findRow(m_cols.no, QString::number(region.no), grid.firstDataRow());
    if (row < grid.firstDataRow()) {
      // A grid without regions has one empty row, which is filled first; a new row is added only
      // when the first one is taken.
      if (!grid.cells(m_cols.no, grid.firstDataRow()).isEmpty()) grid.addRow();
      // The last row above the footers: with 6 rows and 1 footer that is 6 - 1 - 1 = 4, the footer
      // being row 5.
      row = grid.rowCount() - 1 - grid.fixedFooters();
    }
    RegionGrids::proc_SetCompanyRegionRow(grid, m_cols, row, region);
    grid.sortByKeys({{m_cols.name, true, TSortStyle::ssAlphaNoCase}});
    // Sorting by name may have moved the region, so the earlier row index no longer holds and the
    // row is looked up again by number.
    const int found = grid.findRow(m_cols.no, QString::number(region.no), grid.firstDataRow());
    if (found >= grid.firstDataRow()) grid.setCurrentRow(found);
  } catch (const std::exception& e) {
    report("proc_SetUICompanyRegionInfo", e);
  }
}

void TCompanyRegionF::proc_SetMapRegionPolygon(const TCompanyRegionDto& region) {
  try {
    if (region.no <= 0) return;
    if (IMapControl* map = func_MapControl())
      map->proc_SaveRegionPolygonEdit(regionObject(region.no, region.name, region.fee, region.fixFeeYn, region.strPoints));
  } catch (const std::exception& e) {
    report("proc_SetMapRegionPolygon", e);
  }
}

// Resets the editor's fields only. The points grid and the map markers are left alone, so callers
// that need those cleared do it themselves.
void TCompanyRegionF::proc_ClearInput() {
  edt_no->clear();
  edt_name->clear();
  edt_fee->setValue(0);
  for (QCheckBox* box : {cb_orderDeliveryCompannyFeeUnit, cb_fixFeeYn, cb_reject, cb_rejectRain, cb_rejectSnow})
    box->setChecked(false);
  cb_orderDeliveryCompannyFeeUnitClick();
  edt_orderDeliveryCompannyFee->setValue(0);
  proc_SetHints();
  edt_name->setToolTip(QString());
  // Removal needs a loaded region; proc_GetCompanyRegionInfo enables the button again.
  btn_remove->setEnabled(false);
}

// The drawing box and btn_save keep their state, so the user can go on drawing another region
// after a cancel or a save.
void TCompanyRegionF::btn_cancelClick() {
  try {
    proc_ClearInput();
    proc_ClearPoints();
    if (IMapControl* map = func_MapControl()) map->proc_GetRegionPolygonRemoveMarker();
  } catch (const std::exception& e) {
    report("btn_cancelClick", e);
  }
}

void TCompanyRegionF::btn_removeClick() {
  try {
    TCompanyRegionRemoveRequest request;
    request.body.no = func_TextToInt(edt_no->text());
    // With no region loaded it ends here, before the user is asked to confirm.
    if (request.body.no == 0) return;
    if (func_ShowTaskDialog(removeTitle, 4, QStringLiteral("삭제하시겠습니까?")) != 1) return;
    proc_SendTurn(this, m_saveTurn, {formName, "btn_removeClick"}, request, RegionService::proc_GetRestCompanyRegionRemove,
                  [this](const TCompanyRegionRemoveResponse& response) {
          if (!ServiceFrame::func_IsOk(response.header))
            return proc_ShowAlert(errAlert, removeTitle, func_ResultText(response.header));
          ColumnGrid& grid = *cg_companyRegion;
          // The number in the answer decides which row goes, since the editor may hold another
          // region by the time it arrives.
          const int row = grid.findRow(m_cols.no, QString::number(response.body.no), grid.firstDataRow());
          if (row >= grid.firstDataRow()) {
            proc_DeleteGridRow(&grid, row);
            if (IMapControl* map = func_MapControl()) {
              map->proc_GetRegionPolygonRemove(response.body.no);
              map->proc_GetRegionPolygonRemoveMarker();
            }
          }
          proc_ClearPoints();
          proc_ShowAlert(Alert, removeTitle, QStringLiteral("삭제되었습니다."));
          proc_ClearInput();
        });
  } catch (const std::exception& e) {
    report("btn_removeClick", e);
  }
}

void TCompanyRegionF::proc_MapTypeChanged() { proc_UntickBoxes(); }

// Both boxes unticked as a click unticks them: the drawing mode, the shown
// regions and "입 력" follow.
void TCompanyRegionF::proc_UntickBoxes() {
  cb_companyRegionPolygonAll->setChecked(false);
  cb_companyRegionEditYn->setChecked(false);
  // Both boxes are already off when the handlers run, so each takes its switching-off branch. They
  // are called directly because setChecked does not emit clicked.
  cb_companyRegionPolygonAllClick();
  cb_companyRegionEditYnClick();
}

void TCompanyRegionF::proc_SetDrawingAllowed(bool allowed) {
  if (allowed) {
    // This only unlocks the box; drawing and btn_save still wait for the user to tick it.
    cb_companyRegionEditYn->setEnabled(true);
    return;
  }
  // The box and btn_save go off together, which keeps saving tied to the drawing box.
  cb_companyRegionEditYn->setChecked(false);
  cb_companyRegionEditYn->setEnabled(false);
  btn_save->setEnabled(false);
}

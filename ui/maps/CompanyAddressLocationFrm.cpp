/*
 * Edits the map points of a company. Choosing a company loads its regions, clicking a region loads
 * the points at that address, and clicking a point loads it into the editor, from where it can be
 * changed or removed; without a loaded point the editor makes a new one. The hidden edt_no tells
 * the two cases apart. Each edit keeps its loaded value in its tooltip, which the save compares
 * with. The tags of the two combos hold the working company and the address group, and the numbers
 * in the requests come from those tags, not from the selected items.
 */
#include "ui/maps/CompanyAddressLocationFrm.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "services/JusoService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/fills/CompanyFills.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

namespace {

const QString listTitle = QStringLiteral("주소목록");
const QString saveTitle = QStringLiteral("위치설정");
const QString errorTitle = QStringLiteral("주소입력");
const QString removeTitle = QStringLiteral("위치삭제");

using TLocationCols = TCompanyAddressLocationF::TAddessLocationCols;

// Ties each column key to the member that holds its index. The keys must be spelled as in the
// constructor's proc_SetGridColumns call for the point grid, or the member isn't bound to its
// column.
constexpr TColumnField<TLocationCols> locationFields[] = {{"checkbox", &TLocationCols::checkbox},
                                                          {"no", &TLocationCols::no},
                                                          {"address", &TLocationCols::address},
                                                          {"addressBunji", &TLocationCols::addressBunji},
                                                          {"addressDetail", &TLocationCols::addressDetail},
                                                          {"addressStreet", &TLocationCols::addressStreet},
                                                          {"addressBuilding", &TLocationCols::addressBuilding},
                                                          {"lng", &TLocationCols::lng},
                                                          {"lat", &TLocationCols::lat}};

void report(const char* routine, const std::exception& e) {
  proc_WriteLog(QString::fromLatin1(TCompanyAddressLocationF::formName), QString::fromLatin1(routine),
                QString::fromUtf8(e.what()));
}


// A cell of a column the grid may lack.
void put(ColumnGrid* g, int col, int row, const QString& text) {
  if (col >= 0) g->setCells(col, row, text);
}
// The reading side of put: a column the grid lacks reads as empty text, which the callers take as
// no value.
QString cell(const ColumnGrid* g, int col, int row) { return col >= 0 ? g->cells(col, row) : QString(); }

double number(const QString& text) { return double(func_TextToFloat(text, 10)); }

// The text, also as the edit's hint: the value loaded, that a save compares with.
void load(QLineEdit* edit, const QString& text) {
  // Text and hint are set together so the edit counts as unchanged. Code that sets the text alone,
  // as proc_GetMapCenter does, thereby marks it as changed.
  edit->setText(text);
  edit->setToolTip(text);
}

QLineEdit* newEdit(QWidget* parent, const char* name, const QString& empty, bool readOnly = false) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  e->setPlaceholderText(empty);
  e->setReadOnly(readOnly);
  return e;
}

}  // namespace

TCompanyAddressLocationF::TCompanyAddressLocationF(QWidget* owner) : QWidget(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("위치등록"));
  setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

  pnl_company = new QWidget(this);
  pnl_company->setObjectName(QStringLiteral("pnl_company"));
  ccbb_companies = new ColumnComboBox(pnl_company);
  ccbb_companies->setObjectName(QStringLiteral("ccbb_companies"));
  ccbb_companies->setColumnCount(4);
  // Column 0 holds the company number that the code searches and reads; it has no width, so the
  // user sees just column 1.
  const int companyWidths[] = {0, 240, 0, 0};
  for (int c = 0; c < 4; ++c) ccbb_companies->setColumnWidth(c, companyWidths[c]);
  ccbb_companies->setEditColumn(1);
  auto* top = new QHBoxLayout(pnl_company);
  top->setContentsMargins(4, 4, 4, 0);
  top->addWidget(ccbb_companies, 1);
  // Stays hidden until proc_Init knows the kind of the login company.
  pnl_company->setVisible(false);

  cg_jusoCompanyRegions = func_NewColumnGrid(this, "cg_jusoCompanyRegions", 28);
  // Columns of width 0 carry data for the code: the region number is read from here on a click.
  proc_SetGridColumns(cg_jusoCompanyRegions, {{"checkbox", "선택", 0},
                                              {"viewAddress", "주 소", 380},
                                              {"no", "번호", 0},
                                              {"siNm", "권역", 0},
                                              {"sggNm", "시/구/군", 0},
                                              {"emdNm", "읍/면/동", 0},
                                              {"liNm", "리", 0}});
  cg_companyAddressLocation = func_NewColumnGrid(this, "cg_companyAddressLocation");
  // The point's number and coordinates also sit in columns of width 0, from which btn_editClick
  // loads the editor.
  proc_SetGridColumns(cg_companyAddressLocation, {{"checkbox", "선택", 0},
                                                  {"no", "번호", 0},
                                                  {"address", "주소", 0},
                                                  {"addressBunji", "번지", 60},
                                                  {"addressDetail", "상세주소", 160},
                                                  {"addressStreet", "도로명", 100},
                                                  {"addressBuilding", "건물번호", 60},
                                                  {"lng", "lng", 0},
                                                  {"lat", "lat", 0}});
  cg_companyAddressLocation->setSelectionBehavior(QAbstractItemView::SelectRows);

  edt_address = newEdit(this, "edt_address", QStringLiteral("주소를 선택"), true);
  edt_addressBunji = newEdit(this, "edt_addressBunji", QStringLiteral("번지"));
  edt_addressStreet = newEdit(this, "edt_addressStreet", QStringLiteral("도로명"));
  edt_addressBuilding = newEdit(this, "edt_addressBuilding", QStringLiteral("건물번호"));
  edt_addressDetail = newEdit(this, "edt_addressDetail", QStringLiteral("상세명칭 등록"));
  // Coordinates can't be typed; they come from a loaded point or from the map's centre.
  edt_lng = newEdit(this, "edt_lng", QString(), true);
  edt_lat = newEdit(this, "edt_lat", QString(), true);
  edt_no = newEdit(this, "edt_no", QString(), true);
  edt_no->setVisible(false);
  // Holds the number of the clicked region, which a new point needs for its address book entry.
  edt_jusoCompanyRegionNo = newEdit(this, "edt_jusoCompanyRegionNo", QString(), true);
  edt_jusoCompanyRegionNo->setVisible(false);
  ccbb_jusoGroup = new ColumnComboBox(this);
  ccbb_jusoGroup->setObjectName(QStringLiteral("ccbb_jusoGroup"));
  ccbb_jusoGroup->setColumnCount(3);
  const int groupWidths[] = {0, 300, 0};
  for (int c = 0; c < 3; ++c) ccbb_jusoGroup->setColumnWidth(c, groupWidths[c]);
  ccbb_jusoGroup->setEditColumn(1);

  auto* editor = new QFormLayout;
  editor->setContentsMargins(4, 0, 4, 0);
  auto* address = new QHBoxLayout;
  address->addWidget(edt_address, 3);
  address->addWidget(edt_addressBunji, 1);
  editor->addRow(QStringLiteral("주 소"), address);
  auto* street = new QHBoxLayout;
  street->addWidget(edt_addressStreet, 3);
  street->addWidget(edt_addressBuilding, 1);
  editor->addRow(QStringLiteral("도로명"), street);
  editor->addRow(QStringLiteral("상세주소"), edt_addressDetail);
  auto* point = new QHBoxLayout;
  point->addWidget(edt_lng);
  point->addWidget(edt_lat);
  editor->addRow(QStringLiteral("좌표"), point);
  editor->addRow(QStringLiteral("주소그룹"), ccbb_jusoGroup);

  btn_save = func_NewButton(this, "btn_save", QStringLiteral("입력"), 28);
  btn_cancel = func_NewButton(this, "btn_cancel", QStringLiteral("입력취소"), 28);
  btn_edit = func_NewButton(this, "btn_edit", QStringLiteral("수정"), 28);
  btn_remove = func_NewButton(this, "btn_remove", QStringLiteral("삭제"), 28);
  auto* buttons = new QHBoxLayout;
  buttons->setContentsMargins(4, 0, 4, 4);
  for (QPushButton* b : {btn_save, btn_cancel, btn_edit, btn_remove}) buttons->addWidget(b);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(4);
  layout->addWidget(pnl_company);
  // Supplies the bar and the timer, so it must run before the bar is placed in the layout and
  // before the timer is connected.
  proc_NewBusyIndicator(this, spb_progress, tm_progress);
  layout->addWidget(spb_progress);
  layout->addWidget(cg_jusoCompanyRegions, 1);
  layout->addWidget(cg_companyAddressLocation, 1);
  layout->addLayout(editor);
  layout->addLayout(buttons);

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  connect(ccbb_companies, &ColumnComboBox::itemChanged, this, [this] { ccbb_companiesChange(); });
  connect(ccbb_jusoGroup, &ColumnComboBox::itemChanged, this, [this] { ccbb_jusoGroupChange(); });
  connect(cg_jusoCompanyRegions, &ColumnGrid::clickCell, this, [this](int row, int) { cg_jusoCompanyRegionsClickCell(row); });
  connect(cg_companyAddressLocation, &ColumnGrid::clickCell, this,
          [this](int row, int) { cg_companyAddressLocationClickCell(row); });
  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  connect(btn_cancel, &QPushButton::clicked, this, [this] { btn_cancelClick(); });
  connect(btn_edit, &QPushButton::clicked, this, [this] { btn_editClick(); });
  connect(btn_remove, &QPushButton::clicked, this, [this] { btn_removeClick(); });
  connect(tm_progress, &QTimer::timeout, this, [this] { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); });
  // m_groupTurn is not in this list: loading the address groups in the background gets no busy
  // display here.
  for (TRequestTurn* turn : {&m_regionTurn, &m_pointTurn, &m_saveTurn})
    turn->setShow(this, {}, func_TurnBusyBar(spb_progress, tm_progress, FTimeOut));

  // FormCreate
  proc_ClearInput(false);
  // Binding looks the columns up by key, so it has to follow the proc_SetGridColumns calls above.
  proc_SetUIGrid();
}

// Loads the data once, at the first showing. Qt sends ShowToParent when a child is shown even
// while its parent is still hidden, and Show when it really appears; whichever comes first counts.
// The base class handles the event before that, and its result is returned unchanged.
bool TCompanyAddressLocationF::event(QEvent* event) {
  const bool done = QWidget::event(event);
  if (!m_shown && (event->type() == QEvent::ShowToParent || event->type() == QEvent::Show)) {
    m_shown = true;
    proc_Init();
  }
  return done;
}

void TCompanyAddressLocationF::proc_SetUIGrid() {
  proc_BindJusoCompanyRegionCols(*cg_jusoCompanyRegions, jusoCompanyRegionCols);
  proc_BindColumnIndex(*cg_companyAddressLocation, addressLocationCols, locationFields);
}

void TCompanyAddressLocationF::proc_Init() {
  try {
    // One snapshot serves both the kind and the number, so the two come from the same login state.
    const auto staff = loginStaff.snapshot();
    const bool upper = func_UpperLevelKind(staff->company.kindCode);
    // The chooser is for the kinds that work for companies under them.
    pnl_company->setVisible(upper);
    CompanyService::proc_SetDbCompanyCombo(ccbb_companies, 0, upper ? 1 : 0, 0, false, 0, false);
    if (upper) {
      ccbb_companies->setItemIndex(ccbb_companies->itemCount() > 0 ? 0 : -1);
    } else {
      // The tag is set before the index, so if itemChanged fires, its handler finds the same
      // company and asks nothing. If the login company isn't in the list, the index becomes -1,
      // ccbb_companiesChange turns the tag to 0 and no regions are requested.
      ccbb_companies->setTag(staff->company.no);
      ccbb_companies->setItemIndex(ccbb_companies->findColumnText(0, QString::number(staff->company.no)));
    }
    // Called directly, so the regions are requested whether or not setting the index raised
    // itemChanged.
    ccbb_companiesChange();
    proc_GetJusoGroupsInfo();
    proc_ClearColumnGrid(cg_jusoCompanyRegions);
    proc_ClearColumnGrid(cg_companyAddressLocation);
  } catch (const std::exception& e) {
    report("proc_Init", e);
  }
}

// Puts the combo back on the company in its tag. A tag of 0 without a match falls back to the
// first item; any other number that isn't in the list gives -1, so that no wrong company appears
// selected.
void TCompanyAddressLocationF::proc_SelectWorkingCompany() {
  const int index = ccbb_companies->findColumnText(0, QString::number(ccbb_companies->tag()));
  ccbb_companies->setItemIndex(index >= 0 ? index : (ccbb_companies->tag() == 0 ? 0 : -1));
}

void TCompanyAddressLocationF::ccbb_companiesChange() {
  try {
    // The item is the company just chosen, the tag the one still being worked on. They are
    // compared before the tag is moved on, since that is the sole record of the old company.
    const int index = ccbb_companies->itemIndex();
    const qint32 no = index < 0 ? 0 : func_TextToInt(ccbb_companies->columnText(index, 0));
    // Asks just when the company really changes and a region and its address are in the editor;
    // other input alone doesn't raise the question.
    if (no != ccbb_companies->tag() && !edt_jusoCompanyRegionNo->text().isEmpty() && !edt_address->text().isEmpty()) {
      if (func_ShowMessageDialog(QStringLiteral("업체변경"), 4,
                                 QStringLiteral("입력중인 정보가 있습니다. 변경하면 입력 중인 정보가 초기화 됩니다.")) != 1) {
        // Going back may raise itemChanged again; by then the number equals the tag, so the
        // question isn't repeated.
        proc_SelectWorkingCompany();
        return;
      }
      // False drops the address and the region number as well, because both belong to the company
      // being left.
      proc_ClearInput(false);
    }
    ccbb_companies->setTag(no);
    proc_GetJusoCompanyRegionsInfo();
  } catch (const std::exception& e) {
    report("ccbb_companiesChange", e);
  }
}

void TCompanyAddressLocationF::proc_GetJusoCompanyRegionsInfo() {
  try {
    const qint32 companyNo = ccbb_companies->tag();
    // 0 means that no company is chosen, so there is nothing to ask for.
    if (companyNo == 0) return;
    TJusoCompanyRegionsInfoRequest request;
    request.body.companyNo = companyNo;
    m_pointTurn.reset();  // the points of the other company's region are no longer asked
    proc_SendTurn(this, m_regionTurn, {formName, "proc_GetJusoCompanyRegionsInfo"}, request,
                  JusoService::proc_GetRestJusoCompanyRegionsInfo,
        [this](const TJusoCompanyRegionsInfoResponse& response) {
          if (!ServiceFrame::func_IsOk(response.header))
            return proc_ShowAlert(errAlert, listTitle, func_ResultText(response.header));
          proc_SetUIJusoCompanyRegionsInfo(response.body.regions);
        });
  } catch (const std::exception& e) {
    report("proc_GetJusoCompanyRegionsInfo", e);
  }
}

void TCompanyAddressLocationF::proc_SetUIJusoCompanyRegionsInfo(const TJusoCompanyRegions& regions) {
  ColumnGrid* g = cg_jusoCompanyRegions;
  try {
    const TJusoCompanyRegionCols& c = jusoCompanyRegionCols;
    proc_ClearColumnGrid(g);
    g->beginUpdate();
    // With 1 fixed row and 3 regions the grid gets 4 rows. An empty answer keeps the rows as
    // proc_ClearColumnGrid left them.
    if (!regions.isEmpty()) g->setRowCount(g->fixedRows() + int(regions.size()));
    for (int i = 0; i < regions.size(); ++i) {
      const int row = g->firstDataRow() + i;
      if (c.checkbox >= 0) g->addCheckBox(c.checkbox, row, false);
      proc_SetJusoCompanyRegionRow(g, c, row, regions[i]);
    }
    g->endUpdate();
    g->setCurrentRow(g->firstDataRow());
  } catch (const std::exception& e) {
    // The failure may come before beginUpdate or after endUpdate, so updating() decides whether a
    // call is still open; this keeps the pairs matched. The other fills here do the same.
    if (g->updating()) g->endUpdate();
    report("proc_SetUIJusoCompanyRegionsInfo", e);
  }
}

void TCompanyAddressLocationF::proc_GetJusoGroupsInfo() {
  try {
    proc_SendTurn(this, m_groupTurn, {formName, "proc_GetJusoGroupsInfo"}, TJusoGroupsInfoRequest(),
                  JusoService::proc_GetRestJusoGroupsInfo, [this](const TJusoGroupsInfoResponse& response) {
          // A refusal passes without a message: a point can be saved without a group, so the combo
          // just keeps the items it had.
          if (ServiceFrame::func_IsOk(response.header)) proc_SetUIJusoGroupsInfo(response.body.groups);
        });
  } catch (const std::exception& e) {
    report("proc_GetJusoGroupsInfo", e);
  }
}

void TCompanyAddressLocationF::proc_SetUIJusoGroupsInfo(const TJusoGroups& groups) {
  try {
    ccbb_jusoGroup->beginUpdate();
    ccbb_jusoGroup->clearItems();
    // The blank first item is the choice of no group. Index 0 and tag 0 therefore belong together,
    // here and in proc_ClearInput.
    ccbb_jusoGroup->addColumnItem({QString(), QString(), QString()});
    for (const TJusoGroupDto& g : groups) ccbb_jusoGroup->addColumnItem({QString::number(g.no), g.name, g.kakaoCode});
    ccbb_jusoGroup->endUpdate();
    ccbb_jusoGroup->setItemIndex(0);
    ccbb_jusoGroup->setTag(0);
  } catch (const std::exception& e) {
    report("proc_SetUIJusoGroupsInfo", e);
  }
}

// Keeps the tag in step with the selection, since func_AddressBookEntry takes the group number
// from the tag; no selection counts as 0.
void TCompanyAddressLocationF::ccbb_jusoGroupChange() {
  const int index = ccbb_jusoGroup->itemIndex();
  ccbb_jusoGroup->setTag(index < 0 ? 0 : func_TextToInt(ccbb_jusoGroup->columnText(index, 0)));
}

void TCompanyAddressLocationF::cg_jusoCompanyRegionsClickCell(int row) {
  try {
    const ColumnGrid* g = cg_jusoCompanyRegions;
    // Clicks on the header or a footer arrive here too and are ignored.
    if (!g->isDataRow(row)) return;
    // load() makes the region's address the baseline, so picking a region doesn't by itself count
    // as a change when saving.
    load(edt_jusoCompanyRegionNo, cell(g, jusoCompanyRegionCols.no, row));
    load(edt_address, cell(g, jusoCompanyRegionCols.viewAddress, row));
    proc_GetAddressLocationSearch();
  } catch (const std::exception& e) {
    report("cg_jusoCompanyRegionsClickCell", e);
  }
}

void TCompanyAddressLocationF::proc_GetAddressLocationSearch() {
  try {
    TAddressLocationSearchRequest request;
    request.body.companyNo = ccbb_companies->tag();
    request.body.address = edt_address->text().trimmed();
    // Checked before the grid is cleared, so without an address the points on show stay.
    if (request.body.address.isEmpty()) return;
    // Cleared when asking, not when answered: the points of the region clicked before don't stay
    // on show under the new address, and a refusal leaves the grid empty.
    proc_ClearColumnGrid(cg_companyAddressLocation);
    proc_SendTurn(this, m_pointTurn, {formName, "proc_GetAddressLocationSearch"}, request,
                  JusoService::proc_GetRestAddressLocation,
        [this](const TAddressLocationSearchResponse& response) {
          if (!ServiceFrame::func_IsOk(response.header))
            return proc_ShowAlert(errAlert, listTitle, func_ResultText(response.header));
          proc_SetUIAddressLocationSearch(response.body.list);
        });
  } catch (const std::exception& e) {
    report("proc_GetAddressLocationSearch", e);
  }
}

namespace {

// Used for a whole search result and for a single saved point, so both fill the same columns the
// same way. The coordinates go in as text and are read back from the editor through number().
void writeLocation(ColumnGrid* g, const TLocationCols& c, int row, const TAddressLocationDto& p) {
  if (c.checkbox >= 0) g->addCheckBox(c.checkbox, row, false);
  put(g, c.no, row, QString::number(p.no));
  put(g, c.address, row, p.address);
  put(g, c.addressBunji, row, p.addressBunji);
  put(g, c.addressDetail, row, p.addressDetail);
  put(g, c.addressStreet, row, p.addressStreet);
  put(g, c.addressBuilding, row, p.addressBuilding);
  put(g, c.lng, row, func_FloatToText(p.lng));
  put(g, c.lat, row, func_FloatToText(p.lat));
}

}  // namespace

// Relies on the grid having been cleared when the request was sent; an empty list therefore leaves
// it empty.
void TCompanyAddressLocationF::proc_SetUIAddressLocationSearch(const TAddressLocations& list) {
  ColumnGrid* g = cg_companyAddressLocation;
  try {
    g->beginUpdate();
    if (!list.isEmpty()) g->setRowCount(g->fixedRows() + int(list.size()));
    for (int i = 0; i < list.size(); ++i) writeLocation(g, addressLocationCols, g->firstDataRow() + i, list[i]);
    g->endUpdate();
    g->setCurrentRow(g->firstDataRow());
  } catch (const std::exception& e) {
    if (g->updating()) g->endUpdate();
    report("proc_SetUIAddressLocationSearch", e);
  }
}

// The row is used just for the test. btn_editClick reads the grid's current row, so the grid must
// have made the clicked row current by then.
void TCompanyAddressLocationF::cg_companyAddressLocationClickCell(int row) {
  if (cg_companyAddressLocation->isDataRow(row)) btn_editClick();
}

void TCompanyAddressLocationF::btn_editClick() {
  try {
    const ColumnGrid* g = cg_companyAddressLocation;
    const int row = g->currentRow();
    const TAddessLocationCols& c = addressLocationCols;
    // A row without a number is the blank row of an empty grid, not a point.
    if (!g->isDataRow(row) || cell(g, c.no, row).isEmpty()) return;
    // Must come before the loads and the button: it empties the editor, resets the group and hides
    // the remove button. The address is loaded again from the point anyway.
    proc_ClearInput(true);
    btn_remove->setVisible(true);
    load(edt_address, cell(g, c.address, row));
    load(edt_addressBunji, cell(g, c.addressBunji, row));
    load(edt_addressDetail, cell(g, c.addressDetail, row));
    load(edt_addressStreet, cell(g, c.addressStreet, row));
    load(edt_addressBuilding, cell(g, c.addressBuilding, row));
    load(edt_lng, cell(g, c.lng, row));
    load(edt_lat, cell(g, c.lat, row));
    load(edt_no, cell(g, c.no, row));
    // There may be no map; the editor works without one.
    if (IMapControl* map = func_MapControl()) map->proc_SetCenter({number(edt_lng->text()), number(edt_lat->text())});
  } catch (const std::exception& e) {
    report("btn_editClick", e);
  }
}

// Takes the map's centre as the coordinates of the point in the editor. The tooltips keep the
// loaded values, so moving the map counts as a change when saving.
void TCompanyAddressLocationF::proc_GetMapCenter(const TPointDto& point) {
  try {
    edt_lng->setText(func_FloatToText(point.lng));
    edt_lat->setText(func_FloatToText(point.lat));
  } catch (const std::exception& e) {
    report("proc_GetMapCenter", e);
  }
}

// Refuses in three steps, no company, a missing field, nothing changed, before anything is sent.
// The work then saves the point and, for a new one, its address book entry within the same turn,
// and the callback updates the form once for both.
void TCompanyAddressLocationF::btn_saveClick() {
  try {
    if (ccbb_companies->tag() == 0) return proc_ShowAlert(Alert, saveTitle, QStringLiteral("필수 정보가 없습니다.[업체정보]"));
    // What the edit service needs to send the point at all.
    const double lng = number(edt_lng->text());
    const double lat = number(edt_lat->text());
    // The detail text is not in this list, so it may be empty, though a change to it counts below.
    // A coordinate of exactly 0 is taken as not set.
    for (const QLineEdit* e : {edt_address, edt_addressBunji, edt_addressStreet, edt_addressBuilding})
      if (e->text().trimmed().isEmpty() || lng == 0 || lat == 0)
        return proc_ShowAlert(Alert, saveTitle, QStringLiteral("필수 정보가 없습니다.[주소, 번지, 도로명, 건물번호, 좌표]"));
    bool changed = false;
    for (const QLineEdit* e : {edt_address, edt_addressBunji, edt_addressDetail, edt_addressStreet, edt_addressBuilding})
      changed = changed || e->text() != e->toolTip();
    // Coordinates are compared by their first 8 characters, so a tiny shift of the map is no
    // change: 127.02761 and 127.02768 both give 127.0276 and count as equal, while 127.02771 gives
    // 127.0277 and counts as changed.
    for (const QLineEdit* e : {edt_lng, edt_lat}) changed = changed || e->text().left(8) != e->toolTip().left(8);
    if (!changed) return proc_ShowAlert(Alert, saveTitle, QStringLiteral("변경된 정보가 없습니다."));

    TAddressLocationEditRequest request;
    TAddressLocationDto& p = request.body;
    p.companyNo = ccbb_companies->tag();
    p.no = func_TextToInt(edt_no->text());
    p.address = edt_address->text();
    p.addressBunji = edt_addressBunji->text();
    p.addressDetail = edt_addressDetail->text();
    p.addressStreet = edt_addressStreet->text();
    p.addressBuilding = edt_addressBuilding->text();
    p.lng = lng;
    p.lat = lat;
    // A new point then goes into the company's address book of its region,
    // once the point is saved.
    struct TSaved {
      THeader header;
      TAddressLocationEditResponse point;
      TJusoCompaniesEditResponse book;
      bool booked = false;
    };
    // Number 0 marks a point that isn't stored yet; a loaded point carries its own number and
    // skips the address book.
    const bool fresh = p.no == 0;
    // Built now, while the editor still holds the region and group that go with this point; the
    // work gets a copy, and later input can't alter it.
    const TJusoCompaniesEditRequest book = func_AddressBookEntry(p);
    RequestRunner::proc_RunTurn<TSaved>(
        this, m_saveTurn, {formName, "btn_saveClick"},
        [request, fresh, book](TSaved& saved) {
          JusoService::proc_SaveRestAddressLocationEdit(request, saved.point);
          if (!fresh || !ServiceFrame::func_IsOk(saved.point.header)) return;
          // Set before the call, so the callback also notices a book save that fails. By then the
          // point itself is already stored, which is why its answer is kept apart from the book's.
          saved.booked = true;
          ServiceFrame::func_Guard({formName, "btn_saveClick"},
                                   [&] { JusoService::proc_SaveRestJusoCompaniesEdit(book, saved.book); });
        },
        [this](const TSaved& saved) {
          // A refused point leaves the editor as it is, so the input can be corrected and sent
          // again.
          if (!ServiceFrame::func_IsOk(saved.point.header))
            return proc_ShowAlert(errAlert, errorTitle, func_ResultText(saved.point.header));
          proc_SetUIAddressLocation(saved.point.body);
          // Not silent: the manager must not think the point is in the address book.
          if (saved.booked && !ServiceFrame::func_IsOk(saved.book.header))
            proc_ShowAlert(errAlert, errorTitle, func_ResultText(saved.book.header));
          // Runs even when the book entry failed, since the point is saved. The address and region
          // stay, ready for the next point in the same place.
          proc_ClearInput(true);
        });
  } catch (const std::exception& e) {
    report("btn_saveClick", e);
  }
}

// Combines the point passed in with the region and group taken from the form, so it must be called
// before the editor is cleared.
TJusoCompaniesEditRequest TCompanyAddressLocationF::func_AddressBookEntry(const TAddressLocationDto& point) const {
  TJusoCompaniesEditRequest request;
  request.body.regionNo = func_TextToInt(edt_jusoCompanyRegionNo->text());
  TJusoCompanyDto entry;
  // A new entry, following the same rule as a new point: it has no number yet.
  entry.no = 0;
  entry.bunji = point.addressBunji;
  entry.detail = point.addressDetail;
  entry.street = point.addressStreet;
  entry.building = point.addressBuilding;
  entry.lng = point.lng;
  entry.lat = point.lat;
  entry.groupNo = ccbb_jusoGroup->tag();
  // The number comes from the combo's tag and the name from its selected item; the two agree as
  // long as ccbb_jusoGroupChange keeps the tag in step.
  entry.groupName = ccbb_jusoGroup->columnText(ccbb_jusoGroup->itemIndex(), 1);
  request.body.list.append(entry);
  return request;
}

void TCompanyAddressLocationF::proc_SetUIAddressLocation(const TAddressLocationDto& point) {
  ColumnGrid* g = cg_companyAddressLocation;
  try {
    const TAddessLocationCols& c = addressLocationCols;
    g->beginUpdate();
    // Looks for the point by its number, so an edited point is rewritten in its own row.
    int row = c.no >= 0 ? g->findRow(c.no, QString::number(point.no), g->firstDataRow()) : -1;
    if (!g->isDataRow(row)) {
      // A new point goes into the last data row, and a row is added first unless the first one is
      // still blank. With a header, no footer and 3 points, the grid grows from 4 to 5 rows and
      // the point lands in row 4; an empty grid of 2 rows uses row 1.
      if (!cell(g, c.no, g->firstDataRow()).isEmpty()) g->addRow();
      row = g->footerStart() - 1;
    }
    writeLocation(g, c, row, point);
    g->endUpdate();
    g->setCurrentRow(g->firstDataRow());
  } catch (const std::exception& e) {
    if (g->updating()) g->endUpdate();
    report("proc_SetUIAddressLocation", e);
  }
}

void TCompanyAddressLocationF::btn_removeClick() {
  try {
    TAddressLocationRemoveRequest request;
    request.body.no = func_TextToInt(edt_no->text());
    // Without a number the editor holds a point that was not stored, so there is nothing to
    // remove.
    if (request.body.no == 0) return;
    if (func_ShowTaskDialog(removeTitle, 1, QStringLiteral("삭제하시겠습니까?")) != 1) return;
    proc_SendTurn(this, m_saveTurn, {formName, "btn_removeClick"}, request,
                  JusoService::proc_SaveRestAddressLocationRemove, [this](const TAddressLocationRemoveResponse& response) {
          if (!ServiceFrame::func_IsOk(response.header))
            return proc_ShowAlert(errAlert, errorTitle, func_ResultText(response.header));
          ColumnGrid* g = cg_companyAddressLocation;
          // The row is found by the number in the answer, not by the current row, which the user
          // may have moved meanwhile. If the point is no longer listed, the grid is left alone and
          // just the editor is cleared.
          const int row = addressLocationCols.no >= 0
                              ? g->findRow(addressLocationCols.no, QString::number(response.body.no), g->firstDataRow())
                              : -1;
          if (g->isDataRow(row)) proc_DeleteGridRow(g, row);
          proc_ClearInput(true);
        });
  } catch (const std::exception& e) {
    report("btn_removeClick", e);
  }
}

void TCompanyAddressLocationF::btn_cancelClick() { proc_ClearInput(true); }

// Empties the editor through load(), so the hints are blank too and the next change test starts
// from nothing. Without a number the next save makes a new point, which is why the remove button
// goes as well. AKeepAddress keeps the address and its region number together, for another point
// in the same region; false is used at creation and on a change of company.
void TCompanyAddressLocationF::proc_ClearInput(bool AKeepAddress) {
  load(edt_no, QString());
  if (!AKeepAddress) {
    load(edt_address, QString());
    load(edt_jusoCompanyRegionNo, QString());
  }
  for (QLineEdit* e : {edt_addressBunji, edt_addressStreet, edt_addressBuilding, edt_addressDetail, edt_lng, edt_lat})
    load(e, QString());
  // The first item is the blank group; -1 covers the time before the groups have been loaded, when
  // the combo has no items.
  ccbb_jusoGroup->setItemIndex(ccbb_jusoGroup->itemCount() > 0 ? 0 : -1);
  ccbb_jusoGroup->setTag(0);
  btn_remove->setVisible(false);
}

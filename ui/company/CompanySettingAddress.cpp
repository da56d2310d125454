// The address page of the company settings window: the company's served
// regions, the address points of the chosen region with their groups, and
// the region list the zone picker and the address-region copy work on.
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "core/ResultMessages.h"
#include "services/JusoService.h"
#include "services/ServiceFrame.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/company/CompanySettingFrm.h"
#include "ui/company/CompanySettingParts.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"
#include "widgets/LineEdits.h"

using namespace CompanySettingParts;

namespace {

// Caption shared by the region alerts; the point save and the point removal use titles of their
// own.
const QString addressTitle = QStringLiteral("주소설정");
const QString doneText = QStringLiteral("설정 완료되었습니다.");
const QString groupCaption = QStringLiteral("그룹선택");
// Yellow background for a point row whose editYn cell is "1". The colour handler set up in
// proc_BuildAddressPage applies it.
const QColor editedColor(255, 255, 0);

// Row writer handed to proc_FillGridRowsLogged. The group number is stored as text, and
// cg_jusoGroupsClickCell parses it back when a group is picked.
void writeGroup(ColumnGrid* g, const TJusoGroupCols& c, int row, const TJusoGroupDto& group) {
  proc_SetCell(g, c.no, row, QString::number(group.no));
  proc_SetCell(g, c.name, row, group.name);
  proc_SetCell(g, c.kakaoCode, row, group.kakaoCode);
}

// Rows removed from the point grid leave every row with its box.
void boxEveryRow(ColumnGrid& g, int col) {
  // footerStart() is the first row past the data, so the loop stops before it. A negative col
  // means the checkbox column was not bound, and then nothing is added. A row that has a box
  // already is skipped, which keeps its tick.
  for (int row = g.firstDataRow(); row < g.footerStart(); ++row)
    if (col >= 0 && !g.hasCheckBox(col, row)) proc_AddUntickedBox(&g, col, row);
}

}  // namespace

// Builds the page once from the constructor, before proc_SetGridUI has bound the column maps. The
// handlers connected here therefore read jusoCompanyCols_ through this when they run, and must not
// copy its indexes now.
void TCompanySettingF::proc_BuildAddressPage() {
  QWidget* page = pg_addressSetting;
  auto* columns = new QHBoxLayout(page);
  columns->setContentsMargins(6, 6, 6, 6);
  cg_jusoCompanyRegions = func_NewColumnGrid(page, "cg_jusoCompanyRegions", 26);
  cg_jusoCompanies = func_NewColumnGrid(page, "cg_jusoCompanies", 26);
  cg_jusoGroups = func_NewColumnGrid(page, "cg_jusoGroups", 26);
  // The columns of width 0 still carry data: the click handler reads no from here, and
  // func_JusoRegionNames reads the four name parts back. Dropping one because it takes no space
  // would break those readers.
  proc_SetGridColumns(cg_jusoCompanyRegions, {{"checkbox", "선택", 0},
                                              {"viewAddress", "주 소", 260},
                                              {"no", "번호", 0},
                                              {"siNm", "권역", 0},
                                              {"sggNm", "시/구/군", 0},
                                              {"emdNm", "읍/면/동", 0},
                                              {"liNm", "리", 0}});
  // groupNo and editYn are working cells of width 0. A click on the group name sets groupNo, and
  // editYn marks the rows that proc_SaveJusoCompaniesEdit has to send.
  proc_SetGridColumns(cg_jusoCompanies, {{"checkbox", "삭제", 40, taCenter},
                                         {"groupName", "그룹명", 130},
                                         {"bunji", "번지", 80},
                                         {"detail", "상세주소", 250},
                                         {"street", "도로명", 160},
                                         {"building", "건물번호", 80},
                                         {"lng", "LNG", 0},
                                         {"lat", "LAT", 0},
                                         {"no", "번호", 0},
                                         {"groupNo", "그룹번호", 0},
                                         {"editYn", "수정", 0}});
  proc_SetGridColumns(cg_jusoGroups, {{"no", "번호", 0}, {"name", "그룹명", 160}, {"kakaoCode", "카카오업종코드", 0}});
  // The group name is left out on purpose of use: it changes through a click in
  // cg_jusoCompaniesClickCell, which keeps groupName and groupNo in step. Typing a name would
  // leave the number behind.
  proc_SetEditableColumns(cg_jusoCompanies, {"bunji", "detail", "street", "building"});
  cg_jusoCompanies->setEnterWalk(true);
  cg_jusoCompanies->setUserRowDelete(true);

  auto* regions = new QVBoxLayout;
  regions->addWidget(cg_jusoCompanyRegions, 1);
  auto* regionButtons = new QHBoxLayout;
  btn_jusoCompanyRegionAdd = func_NewButton(page, "btn_jusoCompanyRegionAdd", QStringLiteral("지역추가"), 30);
  btn_jusoCompanyRegionRemove = func_NewButton(page, "btn_jusoCompanyRegionRemove", QStringLiteral("삭 제"), 30);
  regionButtons->addWidget(btn_jusoCompanyRegionAdd);
  regionButtons->addWidget(btn_jusoCompanyRegionRemove);
  regions->addLayout(regionButtons);
  cg_jusoCompanyRegions->setMinimumWidth(280);
  columns->addLayout(regions);

  auto* points = new QVBoxLayout;
  auto* pointBar = new QHBoxLayout;
  edt_addressInfo = func_NewReadOnlyLineEdit(page, "edt_addressInfo");
  cb_jusoCompaniesAll = new QCheckBox(QStringLiteral("전 체"), page);
  cb_jusoCompaniesAll->setObjectName(QStringLiteral("cb_jusoCompaniesAll"));
  btn_addressDetailSave = func_NewButton(page, "btn_addressDetailSave", QStringLiteral("입 력"), 30);
  btn_addressDetailRemove = func_NewButton(page, "btn_addressDetailRemove", QStringLiteral("삭 제"), 30);
  pointBar->addWidget(edt_addressInfo, 1);
  pointBar->addWidget(cb_jusoCompaniesAll);
  pointBar->addWidget(btn_addressDetailSave);
  pointBar->addWidget(btn_addressDetailRemove);
  points->addLayout(pointBar);
  points->addWidget(cg_jusoCompanies, 1);
  columns->addLayout(points, 1);

  auto* groups = new QVBoxLayout;
  cb_addressGroupUseYn = new QCheckBox(groupCaption, page);
  cb_addressGroupUseYn->setObjectName(QStringLiteral("cb_addressGroupUseYn"));
  cb_addressGroupUseYn->setMinimumHeight(30);
  groups->addWidget(cb_addressGroupUseYn);
  groups->addWidget(cg_jusoGroups, 1);
  cg_jusoGroups->setFixedWidth(180);  // its one column; the points take the rest
  columns->addLayout(groups);

  // isDataRow keeps clicks outside the data rows away from the handlers, which read cells of the
  // row without checking it again.
  connect(cg_jusoCompanyRegions, &ColumnGrid::clickCell, this, [this](int row, int) {
    if (cg_jusoCompanyRegions->isDataRow(row)) cg_jusoCompanyRegionsClickCell(row);
  });
  connect(cg_jusoGroups, &ColumnGrid::clickCell, this, [this](int row, int) {
    if (cg_jusoGroups->isDataRow(row)) cg_jusoGroupsClickCell(row);
  });
  // clickCell passes the row first and the column second, while cellEdited below passes the column
  // first. Swapping them compiles without complaint, as both are int.
  connect(cg_jusoCompanies, &ColumnGrid::clickCell, this, [this](int row, int col) {
    if (cg_jusoCompanies->isDataRow(row)) cg_jusoCompaniesClickCell(row, col);
  });
  connect(cg_jusoCompanies, &ColumnGrid::cellEdited, this, [this](int, int row) { proc_MarkPointEdited(row); });
  // A row the grid appends by itself has no box yet. Without one it could not be ticked for
  // removal, and cb_jusoCompaniesAllClick would pass over it.
  connect(cg_jusoCompanies, &ColumnGrid::autoAddRow, this,
          [this](int row) { proc_AddUntickedBox(cg_jusoCompanies, jusoCompanyCols_.checkbox, row); });
  // The handler looks at editYn each time a cell's colour is asked for, so marking a row needs no
  // colour bookkeeping, just a repaint of that row.
  cg_jusoCompanies->setCellColorHandler([this](int, int row, TCellColor& color) {
    if (cg_jusoCompanies->isDataRow(row) && func_Cell(*cg_jusoCompanies, jusoCompanyCols_.editYn, row) == QLatin1String("1"))
      color.background = editedColor;
  });
  // Uses clicked and not toggled: setChecked(false) from the removal code does not emit clicked,
  // so clearing this box there leaves the rows' own ticks alone.
  connect(cb_jusoCompaniesAll, &QCheckBox::clicked, this, [this] { cb_jusoCompaniesAllClick(); });
  connect(btn_addressDetailSave, &QPushButton::clicked, this, [this] { proc_SaveJusoCompaniesEdit(); });
  connect(btn_addressDetailRemove, &QPushButton::clicked, this, [this] { proc_SaveJusoCompaniesRemove(); });
  connect(btn_jusoCompanyRegionRemove, &QPushButton::clicked, this, [this] { proc_SaveJusoCompanyRegionRemove(); });
  connect(btn_jusoCompanyRegionAdd, &QPushButton::clicked, this,
          [this] { proc_OpenAddressWindow(true); });
}

// Puts the page into its state with nothing chosen. proc_Init calls it after clearing the grids,
// so the box added at the end lands in an already emptied point grid.
void TCompanySettingF::proc_InitAddressPage() {
  cb_addressGroupUseYn->setChecked(false);
  // The tag of this check box holds the number of the picked group and its caption the name. Tag 0
  // means no group, and cg_jusoCompaniesClickCell then does nothing.
  proc_SetFormTag(cb_addressGroupUseYn, 0);
  cb_addressGroupUseYn->setText(groupCaption);
  edt_addressInfo->clear();
  // The tag of edt_addressInfo is the number of the chosen region, which both the point save and
  // the region removal send. 0 stands for no region.
  proc_SetFormTag(edt_addressInfo, 0);
  m_pointsRegionNo = 0;
  proc_AddUntickedBox(cg_jusoCompanies, jusoCompanyCols_.checkbox, cg_jusoCompanies->firstDataRow());
}

// Opens one of two modal windows for the company shown: the zone picker for true, used by the
// region add button, or the address copy for false, used by btn_jusoCopy. An exception is logged
// and goes no further.
void TCompanySettingF::proc_OpenAddressWindow(bool zonePicker) {
  try {
    const QString no = edt_companyNo->text();
    const QString name = edt_companyName->text();
    // The target form's edits are found by object name, so the same lambda serves both windows. It
    // captures no and name by reference and is valid only while this function is running.
    const auto prepare = [&](QWidget* form) {
      func_WriteEdit(form, "edt_companyNo", no);
      func_WriteEdit(form, "edt_companyName", name);
    };
    if (zonePicker)
      WindowFactory::func_ShowModalForm<TFindZoneF>(this, 4100, prepare);
    else
      WindowFactory::func_ShowModalForm<TJusoCompanyCopyF>(this, 0, prepare);
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_OpenAddressWindow"), QString::fromUtf8(e.what()));
  }
}

// --- the region list ----------------------------------------------------------------

void TCompanySettingF::proc_SetUIJusoCompanyRegionsInfo(const TJusoCompanyRegions& regions) {
  ColumnGrid& g = *cg_jusoCompanyRegions;
  proc_FillGridRowsLogged(g, jusoCompanyRegionCols_, regions, "proc_SetUIJusoCompanyRegionsInfo",
                          proc_SetJusoCompanyRegionRow);
  // Moves to the top after filling, whatever row was current before. The chosen region's text and
  // tag are not touched here; cg_jusoCompanyRegionsClickCell sets those.
  g.setCurrentRow(g.firstDataRow());
}

// Collects the regions in grid order, read from the cells and not from the last answer, so a
// region added by proc_AddJusoCompanyRegion is included as well.
QList<TJusoRegionDto> TCompanySettingF::func_JusoRegionNames() const {
  QList<TJusoRegionDto> out;
  const ColumnGrid& g = *cg_jusoCompanyRegions;
  for (int row = g.firstDataRow(); row < g.footerStart(); ++row) {
    const TJusoRegionDto r = func_JusoRegionOfRow(g, jusoCompanyRegionCols_, row);
    // A row with all four name parts empty is a blank line, such as the one left in a grid without
    // regions. One filled part is enough to keep the row.
    if (r.siNm.isEmpty() && r.sggNm.isEmpty() && r.emdNm.isEmpty() && r.liNm.isEmpty()) continue;
    out << r;
  }
  return out;
}

void TCompanySettingF::proc_AddJusoCompanyRegion(const TJusoCompanyRegionDto& region) {
  ColumnGrid& g = *cg_jusoCompanyRegions;
  try {
    // A blank last row is reused and a new one is appended only when the last row has a number.
    // With three numbered rows a fourth is added; with one blank row the region goes into that
    // row.
    if (!func_Cell(g, jusoCompanyRegionCols_.no, g.footerStart() - 1).trimmed().isEmpty()) g.addRow();
    // Read again after the possible addRow, because the new row moves footerStart() down. An index
    // taken earlier would overwrite the last existing region.
    const int row = g.footerStart() - 1;
    proc_AddUntickedBox(&g, jusoCompanyRegionCols_.checkbox, row);
    proc_SetJusoCompanyRegionRow(&g, jusoCompanyRegionCols_, row, region);
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_AddJusoCompanyRegion"),
                  QString::fromUtf8(e.what()));
  }
}

void TCompanySettingF::proc_SetUIJusoGroupsInfo(const TJusoGroups& groups) {
  ColumnGrid& g = *cg_jusoGroups;
  // The groups are requested without a company number, so this list does not depend on which
  // company the window shows.
  proc_FillGridRowsLogged(g, jusoGroupCols_, groups, "proc_SetUIJusoGroupsInfo", writeGroup);
  g.setCurrentRow(g.firstDataRow());
}

// Makes the clicked region the chosen one, then loads its points. The text and tag are set even if
// no load follows, so clicking a blank row also clears the earlier choice.
void TCompanySettingF::cg_jusoCompanyRegionsClickCell(int row) {
  const ColumnGrid& g = *cg_jusoCompanyRegions;
  edt_addressInfo->setText(func_Cell(g, jusoCompanyRegionCols_.viewAddress, row).trimmed());
  const qint32 no = func_TextToInt(func_Cell(g, jusoCompanyRegionCols_.no, row));
  proc_SetFormTag(edt_addressInfo, no);
  // The points are asked for only with a company, a region text and a region number present.
  // Otherwise the point grid keeps what it showed.
  if (func_CompanyNo() != 0 && !edt_addressInfo->text().isEmpty() && no != 0) proc_GetJusoCompanySearch(no);
}

void TCompanySettingF::cg_jusoGroupsClickCell(int row) {
  const ColumnGrid& g = *cg_jusoGroups;
  // Picking a group unticks the box first, so a newly picked group is not applied to points until
  // the user ticks it again.
  cb_addressGroupUseYn->setChecked(false);
  proc_SetFormTag(cb_addressGroupUseYn, func_TextToInt(func_Cell(g, jusoGroupCols_.no, row)));
  cb_addressGroupUseYn->setText(func_Cell(g, jusoGroupCols_.name, row));
}

// --- the address points -----------------------------------------------------------

void TCompanySettingF::proc_GetJusoCompanySearch(qint32 regionNo) {
  TJusoCompanySearchRequest request;
  // Asks for page 0 with a size of 9999 and requests no further page, so one answer is treated as
  // the region's whole list.
  request.body.page = 0;
  request.body.size = 9999;
  request.body.regionNo = regionNo;
  // regionNo is captured with the request, so the answer is recorded under the region it was asked
  // for and not under whatever edt_addressInfo holds by then.
  proc_SendGuarded<TJusoCompanySearchResponse>(
      this, m_pointsTurn, formName, "proc_GetJusoCompanySearch",
      [request](TJusoCompanySearchResponse& r) { JusoService::proc_GetRestJusoCompanySearch(request, r); },
      [this, regionNo](TJusoCompanySearchResponse response) {
        // A failed search shows the alert and returns before the grid is touched, so the earlier
        // points and m_pointsRegionNo stay together.
        if (!ServiceFrame::func_IsOk(response.header))
          return proc_ShowAlert(errAlert, QStringLiteral("주소상세"), func_ResultText(response.header));
        proc_SetUIJusoCompanySearch(regionNo, response.body.list);
      });
}

void TCompanySettingF::proc_SetUIJusoCompanySearch(qint32 regionNo, const TJusoCompanies& points) {
  ColumnGrid& g = *cg_jusoCompanies;
  proc_FillGridRowsLogged(g, jusoCompanyCols_, points, "proc_SetUIJusoCompanySearch", proc_SetJusoCompanyRow);
  // Runs after the fill so that each data row ends up with a box, including a blank row left when
  // the region has no points.
  boxEveryRow(g, jusoCompanyCols_.checkbox);
  // Records which region the rows in the grid belong to. It is set after the fill, and goes back
  // to 0 when the region is removed or the page is initialised.
  m_pointsRegionNo = regionNo;
  g.setCurrentCell(1, g.firstDataRow());
}

// Flags a point for saving. Both ways of changing a row come through here: a typed cell by
// cellEdited, and a group click, which writes its cells in code.
void TCompanySettingF::proc_MarkPointEdited(int row) {
  ColumnGrid& g = *cg_jusoCompanies;
  if (!g.isDataRow(row)) return;
  proc_SetCell(&g, jusoCompanyCols_.editYn, row, QStringLiteral("1"));
  // The mark sits in one cell but colours the whole row, so the row is repainted and not just the
  // changed cell.
  g.repaintRow(row);
}

// Toggles the picked group on a point. With group 7 armed, a row without a group gets 7 and its
// name, and the next click clears both. A row holding group 5 is cleared by the first click and
// gets 7 on the second.
void TCompanySettingF::cg_jusoCompaniesClickCell(int row, int col) {
  const TJusoCompanyCols& c = jusoCompanyCols_;
  if (col != c.groupName || !cb_addressGroupUseYn->isChecked()) return;
  const qint32 group = func_FormTag(cb_addressGroupUseYn);
  if (group <= 0) return;
  ColumnGrid& g = *cg_jusoCompanies;
  const bool none = func_TextToInt(func_Cell(g, c.groupNo, row)) == 0;
  proc_SetCell(&g, c.groupNo, row, none ? QString::number(group) : QString());
  proc_SetCell(&g, c.groupName, row, none ? cb_addressGroupUseYn->text() : QString());
  // Clearing a group counts as an edit too, so the row is marked in both directions and the empty
  // group is sent with the next save.
  proc_MarkPointEdited(row);
}

// Copies the state of the "all" box to the row boxes. Ticking changes nothing else; the rows go
// when the remove button is pressed.
void TCompanySettingF::cb_jusoCompaniesAllClick() {
  ColumnGrid& g = *cg_jusoCompanies;
  const bool on = cb_jusoCompaniesAll->isChecked();
  for (int row = g.firstDataRow(); row < g.footerStart(); ++row)
    if (jusoCompanyCols_.checkbox >= 0 && g.hasCheckBox(jusoCompanyCols_.checkbox, row))
      g.setCheckBoxState(jusoCompanyCols_.checkbox, row, on);
}

// Sends the edited points of the chosen region in one request and reloads that region on success.
// Rows left out by the checks below stay on screen until that reload refills the grid.
void TCompanySettingF::proc_SaveJusoCompaniesEdit() {
  const QString title = QStringLiteral("주소입력");
  try {
    ColumnGrid& g = *cg_jusoCompanies;
    const TJusoCompanyCols& c = jusoCompanyCols_;
    // Closes an open cell editor before the rows are read, so the value still being typed is part
    // of what the loop sees.
    g.finishEditing();
    TJusoCompaniesEditRequest request;
    const qint32 regionNo = func_FormTag(edt_addressInfo);
    request.body.regionNo = regionNo;
    for (int row = g.firstDataRow(); row < g.footerStart(); ++row) {
      const QString bunji = func_Cell(g, c.bunji, row).trimmed();
      const QString detail = func_Cell(g, c.detail, row).trimmed();
      // A point needs both bunji and detail, and its edit mark. A row with bunji "12-3" but an
      // empty detail is skipped without a message, as is an untouched row.
      if (bunji.isEmpty() || detail.isEmpty() || func_TextToInt(func_Cell(g, c.editYn, row)) == 0) continue;
      request.body.list << func_JusoCompanyOfRow(g, c, row);
    }
    // With no row to send the button does nothing and shows no alert.
    if (request.body.list.isEmpty()) return;
    proc_SendGuarded<TJusoCompaniesEditResponse>(
        this, m_saveTurn, formName, "proc_SaveJusoCompaniesEdit",
        [request](TJusoCompaniesEditResponse& r) { JusoService::proc_SaveRestJusoCompaniesEdit(request, r); },
        [this, title, regionNo](TJusoCompaniesEditResponse response) {
          if (!ServiceFrame::func_IsOk(response.header))
            return proc_ShowAlert(errAlert, title, func_ResultText(response.header));
          // The reload uses the captured region, the one the request named. It runs before the
          // alert, so the grid is being refreshed while the message is up.
          proc_GetJusoCompanySearch(regionNo);
          proc_ShowAlert(Alert, title, doneText);
        });
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_SaveJusoCompaniesEdit"), QString::fromUtf8(e.what()));
  }
}

// Removes ticked points in two ways: rows without a number leave the grid at once, while saved
// ones are sent and leave it only when the answer names them.
void TCompanySettingF::proc_SaveJusoCompaniesRemove() {
  const QString title = QStringLiteral("주소삭제");
  try {
    ColumnGrid& g = *cg_jusoCompanies;
    const TJusoCompanyCols& c = jusoCompanyCols_;
    g.finishEditing();
    TJusoCompaniesRemoveRequest request;
    // A ticked row never saved goes from the grid only.
    for (int row = g.footerStart() - 1; row >= g.firstDataRow(); --row) {
      // The walk goes from the bottom up because rows are deleted on the way: a deletion shifts
      // only the rows below, which have been visited already.
      if (c.checkbox < 0 || !g.checkBoxState(c.checkbox, row)) continue;
      const qint32 no = func_TextToInt(func_Cell(g, c.no, row));
      if (no > 0) {
        // Prepending undoes the upward walk. Ticked rows 4, 9 and 12 are met as 12, 9, 4 and end
        // up in the request as 4, 9, 12, the grid's order.
        request.body.nos.prepend(no);
        continue;
      }
      proc_DeleteGridRow(&g, row);
    }
    // Done before the early return below, since deleting unsaved rows alone can already leave a
    // row without a box.
    boxEveryRow(g, c.checkbox);
    cb_jusoCompaniesAll->setChecked(false);
    // Nothing saved was ticked, so the work ended in the grid and no request or message follows.
    if (request.body.nos.isEmpty()) return;
    proc_SendGuarded<TJusoCompaniesRemoveResponse>(
        this, m_saveTurn, formName, "proc_SaveJusoCompaniesRemove",
        [request](TJusoCompaniesRemoveResponse& r) { JusoService::proc_SaveRestJusoCompaniesRemove(request, r); },
        [this, title](TJusoCompaniesRemoveResponse response) {
          cb_jusoCompaniesAll->setChecked(false);
          if (!ServiceFrame::func_IsOk(response.header))
            return proc_ShowAlert(errAlert, title, func_ResultText(response.header));
          ColumnGrid& points = *cg_jusoCompanies;
          // Goes by the points listed in the answer, not by the ticks, so a point the answer does
          // not name stays in the grid.
          for (const TJusoCompanyDto& p : response.body.list) {
            // Each point is looked up again by number, because every deletion in this loop shifts
            // the rows after it. An unbound number column gives -1 and skips the deletion.
            const int found = jusoCompanyCols_.no >= 0 ? points.findRow(jusoCompanyCols_.no, QString::number(p.no)) : -1;
            if (found >= 0) proc_DeleteGridRow(&points, found);
          }
          boxEveryRow(points, jusoCompanyCols_.checkbox);
          proc_ShowAlert(Alert, title, doneText);
        });
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_SaveJusoCompaniesRemove"),
                  QString::fromUtf8(e.what()));
  }
}

// Removes the chosen region, which is the one in the tag of edt_addressInfo and not the grid's
// current row. The checks stop with an alert when the company or the region is 0.
void TCompanySettingF::proc_SaveJusoCompanyRegionRemove() {
  try {
    TJusoCompanyRegionRemoveRequest request;
    request.body.companyNo = func_CompanyNo();
    request.body.no = func_FormTag(edt_addressInfo);
    if (request.body.companyNo == 0) return proc_ShowAlert(Alert, addressTitle, QStringLiteral("업체정보가 없습니다."));
    if (request.body.no == 0) return proc_ShowAlert(Alert, addressTitle, QStringLiteral("삭제할 주소를 선택하세요."));
    proc_SendGuarded<TJusoCompanyRegionRemoveResponse>(
        this, m_saveTurn, formName, "proc_SaveJusoCompanyRegionRemove",
        [request](TJusoCompanyRegionRemoveResponse& r) { JusoService::proc_SaveRestJusoCompanyRegionRemove(request, r); },
        [this](TJusoCompanyRegionRemoveResponse response) {
          if (!ServiceFrame::func_IsOk(response.header))
            return proc_ShowAlert(errAlert, addressTitle, func_ResultText(response.header));
          ColumnGrid& regions = *cg_jusoCompanyRegions;
          // The row is found by the number in the answer. If it is no longer in the grid nothing
          // is deleted, but the points and the choice are still reset.
          const int found = jusoCompanyRegionCols_.no >= 0
                                ? regions.findRow(jusoCompanyRegionCols_.no, QString::number(response.body.no))
                                : -1;
          if (found >= 0) proc_DeleteGridRow(&regions, found);
          // The points shown belonged to the removed region, so the grid is emptied and its first
          // row gets a fresh box for ticking.
          proc_ClearColumnGrid(cg_jusoCompanies);
          proc_AddUntickedBox(cg_jusoCompanies, jusoCompanyCols_.checkbox, cg_jusoCompanies->firstDataRow());
          m_pointsRegionNo = 0;
          edt_addressInfo->clear();
          // Back to no region: a second press of the remove button now ends at the alert asking
          // for a choice, instead of sending the same number again.
          proc_SetFormTag(edt_addressInfo, 0);
          proc_ShowAlert(Alert, addressTitle, doneText);
        });
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(formName), QStringLiteral("proc_SaveJusoCompanyRegionRemove"),
                  QString::fromUtf8(e.what()));
  }
}

/*
 * Looks up a partner's shops on the server and adds the chosen one as a row to the partner grid of
 * the open shop window. The choice gathers in the middle boxes: the combo sets the partner, and a
 * click in the result grid or typing sets the shop code. edt_partnerCode carries two values, the
 * partner's name as its text and the partner's code as its tool tip, and btn_selectedClick relies
 * on the latter. Nothing is saved from here; the shop window is only told that its list has
 * changed.
 */
#include "ui/shopstaff/PartnerShopSearchFrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/LogUtils.h"
#include "services/PartnerService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/shopstaff/ShopCreateFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

namespace {

// Ties each column name to the member that receives its index. The names have to match those given
// in proc_SetGridUI; the code below takes a negative index as a column that is not there and skips
// it.
const TColumnField<TPartnerShopCols> partnerShopFields[] = {
    {"checkbox", &TPartnerShopCols::checkbox},
    {"partnerShopCode", &TPartnerShopCols::partnerShopCode},
    {"name", &TPartnerShopCols::name},
    {"bossName", &TPartnerShopCols::bossName},
    {"registrationNo", &TPartnerShopCols::registrationNo},
    {"registrationSubNo", &TPartnerShopCols::registrationSubNo},
    {"telNo", &TPartnerShopCols::telNo},
    {"address", &TPartnerShopCols::address},
    {"addressBunji", &TPartnerShopCols::addressBunji},
    {"addressDetail", &TPartnerShopCols::addressDetail},
    {"addressStreet", &TPartnerShopCols::addressStreet},
    {"addressBuilding", &TPartnerShopCols::addressBuilding},
};

QLineEdit* newEdit(QWidget* parent, const char* name, const QString& emptyText, bool readOnly) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setPlaceholderText(emptyText);
  edit->setMinimumHeight(26);
  if (readOnly) proc_SetReadOnlyGrey(edit, true);
  return edit;
}

const QString addTitle = QStringLiteral("파트너 매장추가");

}  // namespace

TPartnerShopSearchF::TPartnerShopSearchF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("파트너 매장 조회"));

  auto* search = new QGroupBox(this);
  ccbb_searchPartnerCode = new ColumnComboBox(search);
  ccbb_searchPartnerCode->setObjectName(QStringLiteral("ccbb_searchPartnerCode"));
  ccbb_searchPartnerCode->setColumnCount(2);
  // Column 0 holds the partner's code at width 0, out of sight but readable through columnText;
  // column 1 holds the name the user sees.
  ccbb_searchPartnerCode->setColumnWidth(0, 0);
  ccbb_searchPartnerCode->setColumnWidth(1, 180);
  ccbb_searchPartnerCode->setEditColumn(1);
  ccbb_searchPartnerCode->setMinimumSize(180, 26);
  edt_searchName = newEdit(search, "edt_searchName", QStringLiteral("사업자번호(필수),상호"), false);
  btn_search = func_NewButton(search, "btn_search", QStringLiteral("조 회"), 26);
  btn_close = func_NewButton(search, "btn_close", QStringLiteral("닫 기"), 26);
  auto* searchNote = new QLabel(QStringLiteral("사업자번호를 입력하세요. 상호로 좁혀 찾으려면 사업자번호 뒤에 쉼표(,)와 상호를 입력하세요."),
                                search);
  {
    auto* grid = new QGridLayout(search);
    grid->addWidget(searchNote, 0, 1, 1, 3);
    grid->addWidget(ccbb_searchPartnerCode, 1, 0);
    grid->addWidget(edt_searchName, 1, 1);
    grid->addWidget(btn_search, 1, 2);
    grid->addWidget(btn_close, 1, 3);
    grid->setColumnStretch(1, 1);
  }

  auto* choice = new QGroupBox(this);
  edt_partnerCode = newEdit(choice, "edt_partnerCode", QStringLiteral("파트너 이름"), true);
  edt_name = newEdit(choice, "edt_name", QStringLiteral("매장명"), true);
  edt_partnerShopCode = newEdit(choice, "edt_partnerShopCode", QStringLiteral("매장코드"), false);
  btn_selected = func_NewButton(choice, "btn_selected", QStringLiteral("선 택"), 26);
  {
    auto* box = new QVBoxLayout(choice);
    box->addWidget(new QLabel(QStringLiteral("파트너를 선택 후 직접 매장코드를 입력해도 됩니다."), choice));
    auto* line = new QHBoxLayout;
    line->addWidget(edt_partnerCode, 1);
    line->addWidget(edt_name, 2);
    line->addWidget(edt_partnerShopCode, 2);
    line->addWidget(btn_selected);
    box->addLayout(line);
  }

  cg_partnerShops = new ColumnGrid(this);
  cg_partnerShops->setObjectName(QStringLiteral("cg_partnerShops"));
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(search);
  layout->addWidget(choice);
  layout->addWidget(cg_partnerShops, 1);
  resize(1018, 571);

  connect(btn_search, &QPushButton::clicked, this, [this] { proc_GetPartnerShopSearch(); });
  connect(edt_searchName, &QLineEdit::returnPressed, this, [this] { proc_GetPartnerShopSearch(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { close(); });
  m_searchTurn.setShow(this, {btn_close});
  connect(btn_selected, &QPushButton::clicked, this, [this] { btn_selectedClick(); });
  connect(ccbb_searchPartnerCode, &ColumnComboBox::activated, this, [this] { ccbb_searchPartnerCodeChange(); });
  connect(cg_partnerShops, &ColumnGrid::clickCell, this, [this](int row, int) { cg_partnerShopsClickCell(row); });
}

void TPartnerShopSearchF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A restore from minimised must not move the window or wipe the boxes, so only a real showing
  // goes on.
  if (event->spontaneous()) return;
  if (QWidget* owner = parentWidget()) {
    const QRect frame = owner->window()->frameGeometry();
    // Puts the middle of this window on the middle of the owner's: at a width of 1018 the left
    // edge lands 509 to the left of the centre.
    move(frame.center() - QPoint(width() / 2, height() / 2));
  }
  proc_Init();
}

// Runs at each real showing, so a reopened window starts without the earlier choice. The grid
// comes first because binding its columns is what makes the indexes usable.
void TPartnerShopSearchF::proc_Init() {
  try {
    proc_SetGridUI();
    proc_SetPartnerCodes();
    edt_searchName->clear();
    edt_partnerCode->clear();
    // The tool tip is the partner's code, so clearing the text alone would leave the old partner
    // selected for btn_selectedClick.
    edt_partnerCode->setToolTip(QString());
    edt_partnerShopCode->clear();
    edt_name->clear();
  } catch (const std::exception&) {
    // the window opens with what it has
  }
}

// The check box and the partner's shop code get width 0: they are not seen, yet the code cell is
// filled and is what a click on the row reads.
void TPartnerShopSearchF::proc_SetGridUI() {
  proc_SetGridColumns(cg_partnerShops, {{"checkbox", "선택", 0},
                                        {"partnerShopCode", "파트너매장코드", 0},
                                        {"name", "매장명", 200},
                                        {"bossName", "대표자성명", 100},
                                        {"registrationNo", "사업자번호", 105},
                                        {"registrationSubNo", "종사업자", 60, taCenter},
                                        {"telNo", "전화번호", 120, taRightJustify},
                                        {"address", "주소", 130, taRightJustify},
                                        {"addressBunji", "번지", 80},
                                        {"addressDetail", "상세주소", 200},
                                        {"addressStreet", "도로명", 130},
                                        {"addressBuilding", "건물번호", 80}});
  for (int c = 0; c < cg_partnerShops->colCount(); ++c) cg_partnerShops->setHeaderAlignment(c, taCenter);
  // Has to follow the column set-up, as the indexes are looked up by the column names.
  proc_BindColumnIndex(*cg_partnerShops, partnerShopCols, partnerShopFields);
}

// Fills the combo from the local partner list. With no partners it stays empty, without even the
// prompt entry.
void TPartnerShopSearchF::proc_SetPartnerCodes() {
  ServiceFrame::func_Guard({formName, "proc_SetPartnerCodes"}, [&] {
    ccbb_searchPartnerCode->clearItems();
    TPartners partners;
    PartnerService::proc_GetDbPartnerList(QString(), QStringLiteral("Y"), QString(), partners);
    if (partners.isEmpty()) return;
    // The prompt entry has an empty code, so searching with it selected ends in the message that
    // asks for a partner.
    ccbb_searchPartnerCode->addColumnItem({QString(), QStringLiteral("파트너선택")});
    // The entry with ownPartnerCode is left out, so it cannot be picked here.
    for (const TPartnerDto& p : partners)
      if (p.code != QLatin1String(PartnerService::ownPartnerCode)) ccbb_searchPartnerCode->addColumnItem({p.code, p.name});
    ccbb_searchPartnerCode->setItemIndex(0);
  });
}

// Takes the partner over as name in the text and code in the tool tip. The shop code and name are
// emptied because they were chosen under the previous partner. Going back to the prompt entry
// leaves an empty code, with which btn_selectedClick does nothing.
void TPartnerShopSearchF::ccbb_searchPartnerCodeChange() {
  const int index = ccbb_searchPartnerCode->itemIndex();
  edt_partnerCode->setText(ccbb_searchPartnerCode->columnText(index, 1).trimmed());
  edt_partnerCode->setToolTip(ccbb_searchPartnerCode->columnText(index, 0).trimmed());
  edt_partnerShopCode->clear();
  edt_name->clear();
  edt_searchName->setFocus();
}

void TPartnerShopSearchF::proc_GetPartnerShopSearch() {
  ServiceFrame::func_Guard({formName, "proc_GetPartnerShopSearch"}, [&] {
    // Emptied before the input is checked, so a search that is turned down or fails does not leave
    // the rows of an earlier one standing as its result.
    proc_ClearColumnGrid(cg_partnerShops);
    TPartnerShopSearchRequest request;
    request.header.serviceCode = QStringLiteral("PARTNER_SHOP_SEARCH_REQUEST");
    request.body.partnerCode =
        ccbb_searchPartnerCode->columnText(ccbb_searchPartnerCode->itemIndex(), 0).trimmed();
    // The box goes out as one string: a registration number, or the number, a comma and a shop
    // name, is not split here.
    request.body.name = edt_searchName->text().trimmed();
    // Both values are required; without either of them no request is sent.
    if (request.body.partnerCode.isEmpty() || request.body.name.isEmpty())
      return proc_ShowAlert(Alert, QStringLiteral("매장조회"), QStringLiteral("파트너명, 사업자번호를 입력하세요."));
    // Only the latest search fills the grid.
    proc_SendTurn(this, m_searchTurn, {formName, "proc_GetPartnerShopSearch"}, request,
                  &PartnerService::proc_GetRestPartnerShopSearch, [this](const TPartnerShopSearchResponse& response) {
                    // Any result but success gets the same fixed text; the server's own message is
                    // not shown.
                    if (!ServiceFrame::func_IsOk(response.header))
                      return proc_ShowAlert(errAlert, QStringLiteral("매장조회"),
                                            QStringLiteral("매장정보를 다시 확인하세요."));
                    proc_SetPartnerShopSearch(response.body.shops);
                  });
  });
}

void TPartnerShopSearchF::proc_SetPartnerShopSearch(const TPartnerShops& shops) {
  ServiceFrame::func_Guard({formName, "proc_SetPartnerShopSearch"}, [&] {
    // A successful search without hits ends here, and the grid stays empty as the search left it.
    if (shops.isEmpty()) return;
    ColumnGrid& g = *cg_partnerShops;
    const TPartnerShopCols& c = partnerShopCols;
    g.beginUpdate();
    // The fixed header rows come on top of the shops: with one fixed row, three shops make four
    // rows, and shop 0 goes to row 1.
    g.setRowCount(g.fixedRows() + static_cast<int>(shops.size()));
    for (int i = 0; i < shops.size(); ++i) {
      const int row = g.fixedRows() + i;
      const TPartnerShopSearchDto& s = shops[i];
      if (c.checkbox >= 0) g.addCheckBox(c.checkbox, row, false);
      // Pairs each column index with a pointer to its text, so no string is copied to build the
      // table. The pointers lead into `s` and are good only while `shops` lives.
      const std::pair<int, const QString*> cells[] = {
          {c.partnerShopCode, &s.partnerShopCode}, {c.name, &s.name},
          {c.bossName, &s.bossName},               {c.registrationNo, &s.registrationNo},
          {c.registrationSubNo, &s.registrationSubNo}, {c.telNo, &s.telNo},
          {c.address, &s.address},                 {c.addressBunji, &s.addressBunji},
          {c.addressDetail, &s.addressDetail},     {c.addressStreet, &s.addressStreet},
          {c.addressBuilding, &s.addressBuilding}};
      for (const auto& [col, text] : cells)
        if (col >= 0) g.setCells(col, row, *text);
    }
    g.endUpdate();
  });
}

// Copies the clicked row's shop code and name into the choice boxes; the partner is left as the
// combo set it. Nothing is added until btn_selected is pressed.
void TPartnerShopSearchF::cg_partnerShopsClickCell(int row) {
  const ColumnGrid& g = *cg_partnerShops;
  // Clicks on the header rows are ignored, and so are all clicks while the code column is not
  // bound.
  if (row < g.fixedRows() || partnerShopCols.partnerShopCode < 0) return;
  const QString code = g.cells(partnerShopCols.partnerShopCode, row);
  // A row without a code leaves the choice made before untouched.
  if (code.isEmpty()) return;
  edt_partnerShopCode->setText(code);
  if (partnerShopCols.name >= 0) edt_name->setText(g.cells(partnerShopCols.name, row));
}

// Appends the chosen partner and shop code to the shop window's grid, unless that pair is already
// in it. The dialog stays open afterwards, so several shops can be added one after another.
void TPartnerShopSearchF::btn_selectedClick() {
  ServiceFrame::func_Guard({formName, "btn_selectedClick"}, [&] {
    const QString partnerCode = edt_partnerCode->toolTip();
    const QString shopCode = edt_partnerShopCode->text().trimmed();
    // The shop code may be typed by hand without any search, but a partner must have been picked
    // in the combo.
    if (partnerCode.isEmpty() || shopCode.isEmpty()) return;
    // The target grid belongs to the shop window; if that is not open, there is nowhere to add to.
    TShopCreateF* shop = func_FindForm<TShopCreateF>();
    if (!shop) return;
    ColumnGrid& g = *shop->cg_partnerShops;
    // The shop window's grid is addressed by fixed column numbers: 2 is the partner's code, 3 its
    // name and 4 the shop code. Reordering its columns means changing them here too. Only the pair
    // counts as a duplicate; the same shop code under another partner is accepted.
    for (int row = g.fixedRows(); row < g.rowCount(); ++row)
      if (g.cells(2, row) == partnerCode && g.cells(4, row) == shopCode)
        return proc_ShowAlert(Alert, addTitle, QStringLiteral("등록된 매장입니다."));
    const int first = g.fixedRows();
    // A grid with just one blank row below the header gets that row filled instead of a new one.
    // With one fixed row and two rows in all, the first shop goes to row 1; the next finds row 1
    // taken, so the count grows to 3 and it goes to row 2.
    if (g.rowCount() <= first || !g.cells(2, first).isEmpty()) g.setRowCount(g.rowCount() + 1);
    const int row = g.rowCount() - 1;
    g.addCheckBox(0, row, false);
    g.setCells(1, row, QStringLiteral("0"));
    g.setCells(2, row, partnerCode);
    g.setCells(3, row, edt_partnerCode->text());
    g.setCells(4, row, shopCode);
    // Called once the row is complete, so the shop window finds all its cells filled when it
    // reacts.
    shop->proc_SetPartnerShopsChanged();
    proc_ShowAlert(Alert, addTitle, QStringLiteral("추가되었습니다."));
  });
}

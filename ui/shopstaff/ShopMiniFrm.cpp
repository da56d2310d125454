/*
 * Lets the user find a shop and hands it to the window that asked, as a modal picker. Unlike the
 * shop list it shows the server's answers directly, one page at a time, without the cache. A new
 * search resets the pager and goes through the permission check, while paging repeats the request
 * alone; both end in proc_SetUIShopSearch. The form's tag tells which use the picker was opened
 * for, so it has to be set before the window is shown. Columns are bound before the first request,
 * as the answer is written through them.
 */
#include "ui/shopstaff/ShopMiniFrm.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/ResultMessages.h"
#include "dto/ShopDto.h"
#include "net/Session.h"
#include "services/CompanySettingService.h"
#include "services/OrderService.h"
#include "services/ServiceFrame.h"
#include "services/ShopService.h"
#include "ui/common/fills/CompanyFills.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/common/fills/PageCombo.h"
#include "ui/common/ports/PickTargets.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/fills/ShopRows.h"
#include "ui/shopstaff/PickerParts.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

TShopMiniF::TShopMiniF(QWidget* owner) : QDialog(owner) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("매장 찾기"));
  setWindowFlags(windowFlags() | Qt::Tool | Qt::WindowStaysOnTopHint);
  setModal(true);
  resize(1018, 739);

  auto* root = new QVBoxLayout(this);
  auto* top = new QHBoxLayout();
  // Besides returning the button, this creates the company combo, the search edit and the progress
  // bar through *this, so it must run before they are added to the layout.
  btn_shopSearch = func_NewPickerSearchBar(this, *this, "btn_shopSearch");
  top->addWidget(ccbb_companies);
  top->addWidget(edt_searchValue, 1);
  top->addWidget(btn_shopSearch);
  top->addWidget(spb_progress);
  root->addLayout(top);

  cg_shopList = func_NewColumnGrid(this, "cg_shopList");
  cg_shopList->setFixedRows(1);
  cg_shopList->setSortOnHeaderClick(true);
  cg_shopList->setFirstMovableColumn(-1);
  cg_shopList->setColumnSizing(ColumnGrid::TColumnSizing::None);
  root->addWidget(cg_shopList, 1);

  auto* bottom = new QHBoxLayout();
  // The previous, select and close buttons come from this call as well, through *this; only the
  // size, page and next controls are returned.
  const TPickerPagerControls paging =
      func_NewPickerPagerBar(this, *this, "cbb_shopPagerSize", "cbb_shopPagerPage", "btn_shopPagerNext");
  cbb_shopPagerSize = paging.size;
  cbb_shopPagerPage = paging.page;
  btn_shopPagerNext = paging.next;
  bottom->addWidget(cbb_shopPagerSize);
  bottom->addWidget(btn_staffPagerPrev);
  bottom->addWidget(cbb_shopPagerPage);
  bottom->addWidget(btn_shopPagerNext);
  bottom->addStretch(1);
  bottom->addWidget(btn_selected);
  bottom->addWidget(btn_close);
  root->addLayout(bottom);

  // The three callbacks are a new search, loading a page and taking the selected row. Loading a
  // page goes straight to proc_GetShopSearch, because btn_shopSearchClick would reset the pager.
  proc_FinishPicker(this, *this, btn_shopSearch, paging, cg_shopList, m_pager, m_searchTurn, FTimeOut, 100,
                    {[this] { btn_shopSearchClick(); }, [this] { proc_GetShopSearch(); },
                     [this] { btn_selectedClick(); }});
}

void TShopMiniF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Restoring the window from outside must not clear the user's search and start over.
  if (event->spontaneous()) return;
  // Centres the picker over its owner's window. At 1018 by 739 its own centre is (508, 369), so an
  // owner centred at (960, 540) puts the top left corner at (452, 171).
  if (QWidget* owner = parentWidget()) move(owner->window()->geometry().center() - rect().center());
  // FormShow: errors ignored.
  try {
    proc_Init();
    proc_SetUIGrid();
    // Users of an upper level kind start with an empty list and search by themselves; for the
    // others the first search runs at once.
    if (!func_UpperLevelKind(loginStaff->company.kindCode)) btn_shopSearchClick();
  } catch (...) {
  }
}

void TShopMiniF::proc_Init() {
  ServiceFrame::func_Guard({formName, "proc_Init"}, [&] {
    proc_ClearGridFrom(cg_shopList, 0, 0);
    edt_searchValue->clear();
    proc_SetPickerCompanies(ccbb_companies);
    // Resetting the size must not signal a change, which could ask for a page before
    // proc_SetUIGrid has bound the columns.
    const QSignalBlocker sizeBlocker(cbb_shopPagerSize);
    cbb_shopPagerSize->setCurrentIndex(0);
    proc_SetPageCombo(cbb_shopPagerPage, 0, 1);
  });
}

void TShopMiniF::proc_SetUIGrid() {
  ServiceFrame::func_Guard({formName, "proc_SetUIGrid"}, [&] {
    // Reset first, so that after a failed layout load no field still points at an old column.
    m_cols = TShopSearchCols();
    proc_ClearGridFrom(cg_shopList, 0, 1);
    if (!CustomGridUtils::func_GetGrid(gridNo, cg_shopList, QStringLiteral("shopList"))) return;
    proc_BindShopSearchCols(*cg_shopList, m_cols);
  });
}

// Starts a search from the beginning. The old rows, pager and sorting are gone even if the
// permission check then stops the search.
void TShopMiniF::btn_shopSearchClick() {
  ServiceFrame::func_Guard({formName, "btn_shopSearchClick"}, [&] {
    // Tag 1 on the button marks a search under way; further clicks are ignored until it is back at
    // 0.
    if (func_FormTag(btn_shopSearch) == 1) return;
    proc_ClearColumnGrid(cg_shopList);
    m_pager = TPickerPager();
    cg_shopList->clearSortColumn();
    // One snapshot serves the whole check, so the kind and company number come from the same login
    // data.
    const auto staff = loginStaff.snapshot();
    const qint32 chosen = func_PickerCompanyNo(ccbb_companies);
    // Applies to tag 7020 only, when a user below the upper kinds picks a company other than their
    // own. Both the order role of that company and the sharing between the two are required; if
    // either is lacking, the alert appears and nothing is sent.
    if (tag() == 7020 && !func_UpperLevelKind(staff->company.kindCode) && chosen != staff->company.no &&
        (!OrderService::func_GetOrderShareRoleYn(chosen) ||
         !CompanySettingService::func_GetDbOrderShareCompanyYn(staff->company.no, chosen))) {
      proc_ShowAlert(errAlert, QStringLiteral("주문등록"),
                     QStringLiteral("선택한 지사와 공유하지 않았거나 주문권한을 허용하지 않았습니다."));
      return;
    }
    // Set only after the check, so a refused choice leaves the button usable, and before the call,
    // which puts it back to 0 if sending fails.
    proc_SetFormTag(btn_shopSearch, 1);
    proc_GetShopSearch();
  });
}

void TShopMiniF::proc_GetShopSearch() {
  const bool sent = ServiceFrame::func_Guard({formName, "proc_GetShopSearch"}, [&] {
    proc_ClearGridFrom(cg_shopList, 0, 1);
    TShopSearchRequest request;
    request.header.serviceCode = QStringLiteral("SHOP_SEARCH_REQUEST");
    // The pager counts from 1 and the request from 0, so page 3 is asked for as 2.
    request.body.page = m_pager.page - 1;
    request.body.size = func_TextToInt(cbb_shopPagerSize->currentText());
    request.body.searchValue = edt_searchValue->text().trimmed();
    request.body.companyNo = func_PickerCompanyNo(ccbb_companies);
    request.body.statusCodes = {QStringLiteral("Y")};
    // An older page's answer is dropped.
    proc_SendTurn(this, m_searchTurn, {formName, "proc_GetShopSearch"}, request, &ShopService::proc_GetRestShopSearch,
                  [this](const TShopSearchResponse& response) {
                    if (!ServiceFrame::func_IsOk(response.header)) {
                      proc_ShowAlert(errAlert, QStringLiteral("매장조회"), func_ResultText(response.header));
                      return;
                    }
                    proc_SetUIShopSearch(response);
                    // After a search by keyword the focus goes to the rows, ready for picking;
                    // with an empty keyword it goes to the edit, ready for typing.
                    if (!edt_searchValue->text().isEmpty())
                      cg_shopList->setFocus();
                    else
                      edt_searchValue->setFocus();
                  });
  });
  // If building or sending the request failed, no answer will come to end the search, so the mark
  // is cleared here.
  if (!sent) proc_SetFormTag(btn_shopSearch, 0);
}

void TShopMiniF::proc_SetUIShopSearch(const TShopSearchResponse& response) {
  ServiceFrame::func_Guard({formName, "proc_SetUIShopSearch"}, [&] {
    m_pager.total = response.body.total;
    m_pager.pages = response.body.pages;
    proc_SetPageCombo(cbb_shopPagerPage, m_pager.pages, m_pager.page);
    const TShopSearchs& list = response.body.list;
    if (!list.isEmpty()) {
      ColumnGrid* g = cg_shopList;
      g->beginUpdate();
      // This grid has no sum row: 20 shops and one header row make 21 rows. An empty answer skips
      // this and leaves the grid as it was cleared.
      g->setRowCount(int(list.size()) + g->fixedRows());
      int row = g->firstDataRow();
      for (const TShopSearchDto& shop : list) proc_WriteShopItemRow(*g, m_cols, row++, shop);
      g->endUpdate();
    }
    if (m_cols.telNo >= 0) cg_shopList->setCurrentCell(m_cols.telNo, cg_shopList->firstDataRow());
  });
}

void TShopMiniF::btn_selectedClick() {
  ServiceFrame::func_Guard({formName, "btn_selectedClick"}, [&] {
    const ColumnGrid* g = cg_shopList;
    TPick pick;
    // Fills the number and name of the pick from the current row; a negative result means there is
    // no row to take, and the picker stays open.
    const int row = func_PickCurrentRow(*g, m_cols.no, m_cols.name, pick);
    if (row < 0) return;
    // A column the layout lacks reads as empty text, so the lookup never uses a negative index.
    auto cell = [&](int col) { return col >= 0 ? g->cells(col, row) : QString(); };
    pick.totalPrice = func_TextToFloat(cell(m_cols.depositTotalPrice), 10);
    // The tag decides where the pick goes. The window closes only when the outcome says so;
    // otherwise it stays for another choice.
    if (func_WritePick(TPicker::Shop, tag(), pick, {Alert, errAlert}) == TPickOutcome::Close) close();
  });
}

// The eight tabs of the statistics window: their criteria rows and grids.
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "ui/statistics/TotalControls.h"
#include "ui/statistics/TotalFrm.h"
#include "widgets/CheckDropDown.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormUtils.h"

using namespace TotalControls;

namespace {

// Builds the widgets of the window's tab pages and stores the controls in the window's members; no
// request is sent and no signal is connected here. Small helpers make a page, its vertical layout
// and its criteria rows, and the build methods fill those rows from left to right and set the
// grids beneath them. The party tabs come from one table walked by a loop, while the other tabs
// are written out control by control. pgr_total must exist before a build method runs, and the
// tabs stand in the order in which their pages are made.
constexpr int buttonHeight = 26;

// The pager appends the page, so the order of the newPage calls is the order of the tabs.
// QTabWidget takes the page into its own stack, which ties the page's life to the pager.
QWidget* newPage(QTabWidget* pager, const char* name, const QString& caption) {
  auto* page = new QWidget(pager);
  page->setObjectName(QString::fromLatin1(name));
  pager->addTab(page, caption);
  return page;
}

// Constructing the layout on the page installs it as the page's one top-level layout, so this is
// called once per page; Qt refuses a second one with a warning. Rows and grids added to it lie
// from top to bottom in call order.
QVBoxLayout* pageLayout(QWidget* page) {
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(6, 6, 6, 6);
  layout->setSpacing(4);
  return layout;
}

// The row is made without a parent and gets its owner from addLayout. A layout is never the parent
// of the widgets in it, so the callers create each control with the page as parent and then add it
// to the row. A second call for the same page puts another row below the first.
QHBoxLayout* criteriaRow(QVBoxLayout* page) {
  auto* row = new QHBoxLayout;
  row->setSpacing(6);
  page->addLayout(row);
  return row;
}

// The caption is decoded as UTF-8 here, so callers can pass plain literals such as "검 색" or "◀".
// The shared height keeps the buttons of a row level with each other.
QPushButton* button(QWidget* parent, const char* name, const char* text) {
  return func_NewButton(parent, name, QString::fromUtf8(text), buttonHeight);
}

// The caption of a legend colour under a grid.
QLabel* legend(QWidget* parent, const char* name, const char* text, const char* colour) {
  auto* label = new QLabel(QString::fromUtf8(text), parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumWidth(70);
  // The colour goes into the style sheet as text, so a name such as yellow and a hex form such as
  // #80FF80 both work.
  label->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #b0b0b0; padding: 2px 6px;")
                           .arg(QString::fromLatin1(colour)));
  return label;
}

// Two grids of a party tab, the period grid above the per-day grid.
QSplitter* gridPair(QWidget* page, ColumnGrid* top, ColumnGrid* bottom) {
  // Adding a grid to the splitter makes the splitter its parent in place of the page. The order of
  // the two calls fixes the indexes used below: the top grid is 0, the bottom one 1.
  auto* split = new QSplitter(Qt::Vertical, page);
  split->addWidget(top);
  split->addWidget(bottom);
  // Without this a user could drag the handle until one of the grids is gone from view.
  split->setChildrenCollapsible(false);
  // Equal factors share out extra height evenly: 100 pixels more give each grid about 50.
  split->setStretchFactor(0, 1);
  split->setStretchFactor(1, 1);
  return split;
}

}  // namespace

namespace {

// A control member of the window and the name it is made with.
template <class T>
struct TNamed {
  // A reference to the window's pointer and not a copy of it, so assigning through control sets
  // the member itself. It is bound at initialisation and can't be pointed elsewhere later.
  T*& control;
  // Becomes the widget's object name. It is a separate literal, so renaming the member doesn't
  // change it.
  const char* name;
};

}  // namespace

// Walks a table with one entry per party tab and creates the same set of controls for each. As the
// entries refer to the window's members, those members stay set after the local table is gone. A
// change to the loop changes all three tabs; only the extra check box belongs to a single one.
void TTotalF::buildPartyPages() {
  // Entries are initialised by position, so a field added or moved here needs the same change in
  // all three of them. Neighbours of the same type, such as from and to, could be swapped without
  // a compile error.
  struct TParty {
    TNamed<QWidget> page;
    const char* caption;
    TNamed<QWidget> panel;
    TNamed<ColumnComboBox> combo;
    TNamed<QDateEdit> from, to;
    TNamed<QPushButton> search, excel, close;
    TNamed<ColumnGrid> period, days;
  };
  // The entry order is the tab order. The members are only bound here and not read, so they need
  // not point to a widget yet.
  TParty parties[] = {
      {{pg_company, "pg_company"}, "업체 통계", {pnl_companyCompanies, "pnl_companyCompanies"},
       {ccbb_companyCompanies, "ccbb_companyCompanies"}, {dtp_totalCompanyFromDate, "dtp_totalCompanyFromDate"},
       {dtp_totalCompanyToDate, "dtp_totalCompanyToDate"}, {btn_totalCompanySearch, "btn_totalCompanySearch"},
       {btn_totalCompanyExcel, "btn_totalCompanyExcel"}, {btn_closeCompany, "btn_closeCompany"},
       {cg_totalCompany, "cg_totalCompany"}, {cg_totalCompanyDays, "cg_totalCompanyDays"}},
      {{pg_staff, "pg_staff"}, "직원별 통계", {pnl_staffCompanies, "pnl_staffCompanies"},
       {ccbb_staffCompanies, "ccbb_staffCompanies"}, {dtp_totalStaffFromDate, "dtp_totalStaffFromDate"},
       {dtp_totalStaffToDate, "dtp_totalStaffToDate"}, {btn_totaStaffSearch, "btn_totaStaffSearch"},
       {btn_totalStaffExcel, "btn_totalStaffExcel"}, {btn_closeStaff, "btn_closeStaff"},
       {cg_totalStaff, "cg_totalStaff"}, {cg_totalStaffDays, "cg_totalStaffDays"}},
      {{pg_shop, "pg_shop"}, "매장별 통계", {pnl_shopCompanies, "pnl_shopCompanies"},
       {ccbb_shopCompanies, "ccbb_shopCompanies"}, {dtp_totalShopFromDate, "dtp_totalShopFromDate"},
       {dtp_totalShopToDate, "dtp_totalShopToDate"}, {btn_totaShopSearch, "btn_totaShopSearch"},
       {btn_totalShopExcel, "btn_totalShopExcel"}, {btn_closeShop, "btn_closeShop"},
       {cg_totalShop, "cg_totalShop"}, {cg_totalShopDays, "cg_totalShopDays"}},
  };
  for (TParty& p : parties) {
    // The window's page member is set before the rest of the pass, and the comparison with
    // pg_staff further down depends on that.
    QWidget* page = p.page.control = newPage(pgr_total, p.page.name, QString::fromUtf8(p.caption));
    QVBoxLayout* layout = pageLayout(page);
    QHBoxLayout* row = criteriaRow(layout);
    // The call returns just the panel, so the combo member is passed along with it; nothing else
    // in this method sets the combo.
    p.panel.control = func_NewCompanyPanel(page, p.panel.name, p.combo.name, p.combo.control);
    row->addWidget(p.panel.control);
    p.from.control = func_NewDate(page, p.from.name);
    p.to.control = func_NewDate(page, p.to.name);
    proc_AddDates(row, p.from.control, p.to.control);
    // Holds in the second pass alone, as pg_staff was set through the reference at the start of
    // that pass.
    if (page == pg_staff) {
      cb_totalStaffExcel = func_NewCheck(page, "cb_totalStaffExcel", QStringLiteral("선택직원 일별통계"));
      row->addWidget(cb_totalStaffExcel);
    }
    p.search.control = button(page, p.search.name, "검 색");
    row->addWidget(p.search.control);
    // The stretch takes up the free width, which keeps the criteria on the left and pushes the
    // export and close buttons to the right edge.
    row->addStretch(1);
    p.excel.control = button(page, p.excel.name, "엑셀변환");
    p.close.control = button(page, p.close.name, "닫 기");
    row->addWidget(p.excel.control);
    row->addWidget(p.close.control);
    p.period.control = func_NewGrid(page, p.period.name, true);
    p.days.control = func_NewGrid(page, p.days.name, true);
    // With a stretch of 1 the grids get the height that the criteria row, whose stretch is 0,
    // leaves over.
    layout->addWidget(gridPair(page, p.period.control, p.days.control), 1);
  }
}

// Stacks two criteria rows, the grid and a line of legends, in that order. The first row holds the
// fields that narrow the search, the second the switches, the paging controls and the buttons for
// change log, details and export.
void TTotalF::buildOrderPage() {
  pg_order = newPage(pgr_total, "pg_order", QStringLiteral("배달완료 현황"));
  QVBoxLayout* layout = pageLayout(pg_order);
  QHBoxLayout* first = criteriaRow(layout);
  pnl_orderCompanies = func_NewCompanyPanel(pg_order, "pnl_orderCompanies", "ccbb_orderCompanies", ccbb_orderCompanies);
  first->addWidget(pnl_orderCompanies);
  // m_orderDateGroup is handed over in the same call that returns the box, and this method sets it
  // nowhere else.
  rdg_orderDate = func_NewDateRadioGroup(pg_order, "rdg_orderDate", m_orderDateGroup);
  first->addWidget(rdg_orderDate);
  dtp_orderFromDate = func_NewDate(pg_order, "dtp_orderFromDate");
  dtp_orderToDate = func_NewDate(pg_order, "dtp_orderToDate");
  proc_AddDates(first, dtp_orderFromDate, dtp_orderToDate);
  ccbb_orderCompleteStatusCode = func_NewCodeCombo(pg_order, "ccbb_orderCompleteStatusCode", 90);
  first->addWidget(ccbb_orderCompleteStatusCode);
  edt_orderShopValue = func_NewEdit(pg_order, "edt_orderShopValue", QStringLiteral("매장명 검색"), 130);
  edt_orderStaffValue = func_NewEdit(pg_order, "edt_orderStaffValue", QStringLiteral("직원 검색"), 110);
  first->addWidget(edt_orderShopValue);
  first->addWidget(edt_orderStaffValue);
  btn_orderSearch = button(pg_order, "btn_orderSearch", "검 색");
  btn_orderSearchValueReset = button(pg_order, "btn_orderSearchValueReset", "초기화");
  first->addWidget(btn_orderSearch);
  first->addWidget(btn_orderSearchValueReset);
  // Leaves the close button alone at the right end of the row.
  first->addStretch(1);
  btn_closeOrder = button(pg_order, "btn_closeOrder", "닫 기");
  first->addWidget(btn_closeOrder);

  QHBoxLayout* second = criteriaRow(layout);
  cb_orderShareYn = func_NewCheck(pg_order, "cb_orderShareYn", QStringLiteral("자사기사 수행 완료주문"));
  cb_orderShareYn->setToolTip(QStringLiteral("자사기사가 완료한 주문을 확인할 수 있습니다."));
  cb_orderDirection = func_NewCheck(pg_order, "cb_orderDirection", QStringLiteral("오래된 순"));
  second->addWidget(cb_orderShareYn);
  second->addWidget(cb_orderDirection);
  cbb_orderSize = func_NewTextCombo(pg_order, "cbb_orderSize", 70);
  cbb_orderPage = func_NewTextCombo(pg_order, "cbb_orderPage", 60);
  // The addWidget calls below, and not the order of creation, put the page combo between the two
  // arrows.
  btn_orderPrev = button(pg_order, "btn_orderPrev", "◀");
  btn_orderNext = button(pg_order, "btn_orderNext", "▶");
  second->addWidget(cbb_orderSize);
  second->addWidget(btn_orderPrev);
  second->addWidget(cbb_orderPage);
  second->addWidget(btn_orderNext);
  second->addStretch(1);
  btn_order_tran_log = button(pg_order, "btn_order_tran_log", "변경이력");
  btn_order_detail = button(pg_order, "btn_order_detail", "상세보기");
  btn_orderExcel = button(pg_order, "btn_orderExcel", "엑셀변환");
  btn_orderExcel->setToolTip(QStringLiteral("검색된 자료만 엑셀변환 됩니다."));
  second->addWidget(btn_order_tran_log);
  second->addWidget(btn_order_detail);
  second->addWidget(btn_orderExcel);

  cg_orderList = func_NewGrid(pg_order, "cg_orderList", true);
  // The only stretch in this page's layout, so the grid takes the height left by the rows above
  // and the legends below.
  layout->addWidget(cg_orderList, 1);
  auto* legends = new QHBoxLayout;
  // A legend label only shows a colour beside its meaning. Nothing here paints grid rows, so a
  // colour changed in these calls changes the label alone.
  lb_orderPaymentChange = legend(pg_order, "lb_orderPaymentChange", "결제변경", "yellow");
  lb_orderCancel = legend(pg_order, "lb_orderCancel", "주문취소", "#EFEFEF");
  lb_orderShareStaff = legend(pg_order, "lb_orderShareStaff", "공유기사", "#80FF80");
  legends->addWidget(lb_orderPaymentChange);
  legends->addWidget(lb_orderCancel);
  legends->addWidget(lb_orderShareStaff);
  legends->addStretch(1);
  layout->addLayout(legends);
}

namespace {

// The deposit kinds of the two check lists, in drop-down order; the
// "예치금 통계" list alone has "미수관리비 정산".
struct TKindItem {
  const char* ledgerName;  // "예치금 현황"; nullptr: not on that page
  const char* totalsName;  // "예치금 통계"
  const char* caption;
  const char* totalsCaption = nullptr;  // when it differs
};
// One table serves both lists, so a new kind is added once, with its two names. The place of an
// entry here is its place in both drop-downs. The totals list takes all 28 entries; the ledger
// list takes 27, as one has no ledger name.
const TKindItem kindItems[] = {
    {"ci_depositLogAll", "ci_totalDepositLogAll", "예치금 전체"},
    {"ci_depositLogInPrice", "ci_totalDepositLogInPrice", "예치금 입금"},
    {"ci_depositLogPgPrice", "ci_totalDepositLogPgPrice", "예치금 카드결제"},
    {"ci_depositLogOutPrice", "ci_totalDepositLogOutPrice", "예치금 출금"},
    {"ci_depositLogMovePrice", "ci_totalDepositLogMovePrice", "예치금 이동"},
    {"ci_depositLogPaymentChanagePrice", "ci_totalDepositLogPaymentChanagePrice", "상품금액, 결제변경 정산"},
    {"ci_depositLogDeliveryFee", "ci_totalDepositLogDeliveryFee", "매장 배달료"},
    {"ci_depositLogDeliveryNetFee", "ci_totalDepositLogDeliveryNetFee", "기사 배달료"},
    {"ci_depositLogDeliverWithholding", "ci_totalDepositLogDeliverWithholding", "기사 원천징수"},
    {"ci_companyShareFee", "ci_totalCompanyShareFee", "공유수수료", "공유 수수료"},
    {"ci_taxFee", "ci_totalTaxFee", "세무처리비용"},
    {"ci_companyParentFee", "ci_totalCompanyParentFee", "플랫폼 사용료(업체콜비)"},
    {"ci_depositLogShopBalanceFee", "ci_totalDepositLogShopBalanceFee", "매장 관리비"},
    {"ci_depositLogCompanyDeliverBalanceFee", "ci_totalDepositLogCompanyDeliverBalanceFee", "직원 관리비"},
    {nullptr, "ci_totalDepositLogPayBackManage", "미수관리비 정산"},
    {"ci_depositLogEmploymentInsurance", "ci_totalDepositLogEmploymentInsurance", "고용보험"},
    {"ci_depositLogIndustrialInsurance", "ci_totalDepositLogIndustrialInsurance", "산재보험"},
    {"ci_depositLogEmploymentInsuranceReturn", "ci_totalDepositLogEmploymentInsuranceReturn", "고용보험 차액환급"},
    {"ci_depositLogIndustrialInsuranceReturn", "ci_totalDepositLogIndustrialInsuranceReturn", "산재보험 차액환급"},
    {"ci_depositLogTaxReturn", "ci_totalDepositLogTaxReturn", "세금 차액환급"},
    {"ci_depositLogPaybackPrice", "ci_totalDepositLogPaybackPrice", "등록 미수 입금"},
    {"ci_depositLogCostOutFee", "ci_totalDepositLogCostOutFee", "비용 출금"},
    {"ci_depositLogCostCallFee", "ci_totalDepositLogCostCallFee", "콜 수당"},
    {"ci_depositLogProductPrice", "ci_totalDepositLogProductPrice", "상품주문"},
    {"ci_depositLogEmploymentInsuranceReturnQuarter", "ci_totalDepositLogEmploymentInsuranceReturnQuarter",
     "고용보험 운영본사 이동"},
    {"ci_depositLogIndustrialInsuranceReturnQuarter", "ci_totalDepositLogIndustrialInsuranceReturnQuarter",
     "산재보험 운영본사 이동"},
    {"ci_depositLogTaxReturnQuarter", "ci_totalDepositLogTaxReturnQuarter", "부가세 운영본사 이동"},
    {"ci_depositLogDeliverWithholdingQuarter", "ci_totalDepositLogDeliverWithholdingQuarter", "원천신고 운영본사 이동"},
};

// The totals flag picks the name and the caption of each entry, so the same pass over kindItems
// yields either list. Items keep the table's order.
CheckDropDown* kindList(QWidget* parent, const char* name, bool totals) {
  auto* list = new CheckDropDown(parent);
  list->setObjectName(QString::fromLatin1(name));
  list->setText(QStringLiteral("예치금 구분"));
  list->setMinimumHeight(26);
  list->setMinimumWidth(130);
  // The control may grow with its row, but not past twice its minimum width of 130.
  list->setMaximumWidth(260);
  for (const TKindItem& k : kindItems) {
    const char* itemName = totals ? k.totalsName : k.ledgerName;
    // Met only by the "미수관리비 정산" entry, and only for the ledger list. The test must come before
    // the name is converted, or the item would be added with an empty name.
    if (!itemName) continue;
    // The condition groups as (totals && k.totalsCaption), so a second caption counts for the
    // totals list alone. The ci_companyShareFee entry reads "공유 수수료" there and "공유수수료" in the
    // ledger list; an entry without a second caption reads the same in both.
    const char* caption = totals && k.totalsCaption ? k.totalsCaption : k.caption;
    list->addItem(QString::fromLatin1(itemName), QString::fromUtf8(caption));
  }
  return list;
}

}  // namespace

// Makes two tabs in one call, the totals tab ahead of the ledger tab. They share the kindItems
// table through kindList but no widgets: each has its own company panel, dates, search fields and
// grid.
void TTotalF::buildDepositPages() {
  // "예치금 통계"
  AdvOfficePage1 = newPage(pgr_total, "AdvOfficePage1", QStringLiteral("예치금 통계"));
  QVBoxLayout* totals = pageLayout(AdvOfficePage1);
  QHBoxLayout* row = criteriaRow(totals);
  pnl_totalDepositLogCompanies = func_NewCompanyPanel(AdvOfficePage1, "pnl_totalDepositLogCompanies",
                                                      "ccbb_totalDepositLogCompanies", ccbb_totalDepositLogCompanies);
  row->addWidget(pnl_totalDepositLogCompanies);
  dtp_totalDepositLogFromDate = func_NewDate(AdvOfficePage1, "dtp_totalDepositLogFromDate");
  dtp_totalDepositLogToDate = func_NewDate(AdvOfficePage1, "dtp_totalDepositLogToDate");
  proc_AddDates(row, dtp_totalDepositLogFromDate, dtp_totalDepositLogToDate);
  ccbb_totalDepositLogSearchKey = func_NewCodeCombo(AdvOfficePage1, "ccbb_totalDepositLogSearchKey", 110);
  edt_totalDepositLogSearchValue = func_NewEdit(AdvOfficePage1, "edt_totalDepositLogSearchValue", QString(), 130);
  // Passing true selects the totals names and captions.
  ddi_totalDepositLogKindCodes = kindList(AdvOfficePage1, "ddi_totalDepositLogKindCodes", true);
  row->addWidget(ccbb_totalDepositLogSearchKey);
  row->addWidget(edt_totalDepositLogSearchValue);
  row->addWidget(ddi_totalDepositLogKindCodes);
  // Nothing here makes this check and the next exclude each other, so code that reads them must
  // expect all four combinations.
  cb_totalDepositLogSumYn = func_NewCheck(AdvOfficePage1, "cb_totalDepositLogSumYn", QStringLiteral("기간 합계"));
  cb_totalDepositLogSumKindYn =
      func_NewCheck(AdvOfficePage1, "cb_totalDepositLogSumKindYn", QStringLiteral("예치금 종류 합계"));
  row->addWidget(cb_totalDepositLogSumYn);
  row->addWidget(cb_totalDepositLogSumKindYn);
  btn_totalDepositLogSearch = button(AdvOfficePage1, "btn_totalDepositLogSearch", "검 색");
  row->addWidget(btn_totalDepositLogSearch);
  row->addStretch(1);
  btn_totalDepositLogExcel = button(AdvOfficePage1, "btn_totalDepositLogExcel", "엑셀변환");
  btn_closeTotalDepositLog = button(AdvOfficePage1, "btn_closeTotalDepositLog", "닫 기");
  row->addWidget(btn_totalDepositLogExcel);
  row->addWidget(btn_closeTotalDepositLog);
  cg_totalDepositLog = func_NewGrid(AdvOfficePage1, "cg_totalDepositLog", false);
  totals->addWidget(cg_totalDepositLog, 1);

  // "예치금 현황"
  pg_deposit = newPage(pgr_total, "pg_deposit", QStringLiteral("예치금 현황"));
  QVBoxLayout* ledger = pageLayout(pg_deposit);
  QHBoxLayout* first = criteriaRow(ledger);
  pnl_depositLogCompanies =
      func_NewCompanyPanel(pg_deposit, "pnl_depositLogCompanies", "ccbb_depositLogCompanies", ccbb_depositLogCompanies);
  first->addWidget(pnl_depositLogCompanies);
  // The group is kept apart from the one of the order tab, so a choice on one tab leaves the other
  // tab's radio buttons as they are.
  rdg_depositLogDate = func_NewDateRadioGroup(pg_deposit, "rdg_depositLogDate", m_depositLogDateGroup);
  first->addWidget(rdg_depositLogDate);
  dtp_depositLogFromDate = func_NewDate(pg_deposit, "dtp_depositLogFromDate");
  dtp_depositLogToDate = func_NewDate(pg_deposit, "dtp_depositLogToDate");
  proc_AddDates(first, dtp_depositLogFromDate, dtp_depositLogToDate);
  ccbb_depositLogSearchKey = func_NewCodeCombo(pg_deposit, "ccbb_depositLogSearchKey", 110);
  edt_depositLogSearchValue = func_NewEdit(pg_deposit, "edt_depositLogSearchValue", QString(), 130);
  first->addWidget(ccbb_depositLogSearchKey);
  first->addWidget(edt_depositLogSearchValue);
  btn_depositLogSearch = button(pg_deposit, "btn_depositLogSearch", "검 색");
  first->addWidget(btn_depositLogSearch);
  first->addStretch(1);
  btn_closeDepositLog = button(pg_deposit, "btn_closeDepositLog", "닫 기");
  first->addWidget(btn_closeDepositLog);

  // Added to the layout after the first row and before the grid, which places it between them.
  QHBoxLayout* second = criteriaRow(ledger);
  // Passing false selects the ledger names and so drops the one kind that has none.
  ddi_depositLogKindCodes = kindList(pg_deposit, "ddi_depositLogKindCodes", false);
  ccbb_depositLogDeliverWithholing = func_NewCodeCombo(pg_deposit, "ccbb_depositLogDeliverWithholing", 130);
  cb_depositLogDirection = func_NewCheck(pg_deposit, "cb_depositLogDirection", QStringLiteral("오래된 순"));
  second->addWidget(ddi_depositLogKindCodes);
  second->addWidget(ccbb_depositLogDeliverWithholing);
  second->addWidget(cb_depositLogDirection);
  cbb_depositLogSize = func_NewTextCombo(pg_deposit, "cbb_depositLogSize", 70);
  cbb_depositLogPage = func_NewTextCombo(pg_deposit, "cbb_depositLogPage", 60);
  btn_depositLogPrev = button(pg_deposit, "btn_depositLogPrev", "◀");
  btn_depositLogNext = button(pg_deposit, "btn_depositLogNext", "▶");
  second->addWidget(cbb_depositLogSize);
  second->addWidget(btn_depositLogPrev);
  second->addWidget(cbb_depositLogPage);
  second->addWidget(btn_depositLogNext);
  second->addStretch(1);
  btn_depositLogExcel = button(pg_deposit, "btn_depositLogExcel", "엑셀변환");
  second->addWidget(btn_depositLogExcel);
  cg_depositLog = func_NewGrid(pg_deposit, "cg_depositLog", true);
  ledger->addWidget(cg_depositLog, 1);
}

// The plainest of the pages: one criteria row without paging controls, then a grid that takes the
// rest of the height.
void TTotalF::buildTaxBillPage() {
  pg_taxBill = newPage(pgr_total, "pg_taxBill", QStringLiteral("세금계산서 발행내역"));
  QVBoxLayout* layout = pageLayout(pg_taxBill);
  QHBoxLayout* row = criteriaRow(layout);
  pnl_taxBillCompanies =
      func_NewCompanyPanel(pg_taxBill, "pnl_taxBillCompanies", "ccbb_taxBillCompanies", ccbb_taxBillCompanies);
  row->addWidget(pnl_taxBillCompanies);
  dtp_taxBillFromItemDate = func_NewDate(pg_taxBill, "dtp_taxBillFromItemDate");
  dtp_taxBillToItemDate = func_NewDate(pg_taxBill, "dtp_taxBillToItemDate");
  proc_AddDates(row, dtp_taxBillFromItemDate, dtp_taxBillToItemDate);
  // The text asks the user to choose a shop, where the order tab's field asks for a shop name to
  // search by.
  edt_taxBillSearchShopNo = func_NewEdit(pg_taxBill, "edt_taxBillSearchShopNo", QStringLiteral("매장 선택"), 150);
  row->addWidget(edt_taxBillSearchShopNo);
  btn_taxBillSearch = button(pg_taxBill, "btn_taxBillSearch", "검 색");
  row->addWidget(btn_taxBillSearch);
  row->addStretch(1);
  btn_closeTaxBill = button(pg_taxBill, "btn_closeTaxBill", "닫 기");
  row->addWidget(btn_closeTaxBill);
  cg_totalTaxBill = func_NewGrid(pg_taxBill, "cg_totalTaxBill", false);
  layout->addWidget(cg_totalTaxBill, 1);
}

namespace {

// A titled grid of the insurance tab.
QWidget* titledGrid(QWidget* parent, ColumnGrid* grid, const char* title) {
  // The box stands in for the grid in the panel, so title and grid move as one. Adding the grid to
  // the box's layout makes the box its parent in place of the page.
  auto* box = new QWidget(parent);
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* label = new QLabel(QString::fromUtf8(title), box);
  label->setStyleSheet(QStringLiteral("font-weight: bold;"));
  layout->addWidget(label);
  // The label keeps its natural height and the grid takes the rest.
  layout->addWidget(grid, 1);
  return box;
}

// Both widgets become children of the panel when they are added. Their equal stretch gives them
// the same share of extra height.
QGroupBox* insurancePanel(QWidget* parent, const char* title, QWidget* top, QWidget* bottom) {
  auto* panel = new QGroupBox(QString::fromUtf8(title), parent);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(top, 1);
  layout->addWidget(bottom, 1);
  return panel;
}

}  // namespace

// Lays out four grids as two panels side by side, each with two titled grids above one another.
// The parts are put together from the inside out: the grids, then their titled boxes, then the
// panels, each step taking over the widgets of the one before.
void TTotalF::buildInsurancePage() {
  pg_employmentInsurance = newPage(pgr_total, "pg_employmentInsurance", QStringLiteral("고용보험 전자신고용"));
  QVBoxLayout* layout = pageLayout(pg_employmentInsurance);
  QHBoxLayout* row = criteriaRow(layout);
  pnl_employmentInsuranceCompanies = func_NewCompanyPanel(pg_employmentInsurance, "pnl_employmentInsuranceCompanies",
                                                          "ccbb_insuranceCompanies", ccbb_insuranceCompanies);
  row->addWidget(pnl_employmentInsuranceCompanies);
  // The format shows year and month, yet a QDateEdit still holds a full date, so code that wants
  // the month has to ignore the day.
  dtp_insuranceDate = func_NewDate(pg_employmentInsurance, "dtp_insuranceDate", "yyyy-MM");
  // Both ends are included, and QDateEdit moves a date outside them to the nearer end: 2021-12-15
  // would become 2022-01-01.
  dtp_insuranceDate->setDateRange(QDate(2022, 1, 1), QDate(2100, 12, 31));
  row->addWidget(dtp_insuranceDate);
  cb_insuranceIncludeNoTaxYn =
      func_NewCheck(pg_employmentInsurance, "cb_insuranceIncludeNoTaxYn", QStringLiteral("부가세 수동처리 자료 포함"));
  row->addWidget(cb_insuranceIncludeNoTaxYn);
  btn_insuranceSearch = button(pg_employmentInsurance, "btn_insuranceSearch", "검 색");
  row->addWidget(btn_insuranceSearch);
  row->addStretch(1);
  btn_insuranceEmail = button(pg_employmentInsurance, "btn_insuranceEmail", "이메일로 받기");
  btn_insuranceClose = button(pg_employmentInsurance, "btn_insuranceClose", "닫 기");
  row->addWidget(btn_insuranceEmail);
  row->addWidget(btn_insuranceClose);

  // The four grids must exist before the panels are put together, since titledGrid adds the
  // pointer it gets straight to a layout.
  cg_InsuranceDirect = func_NewGrid(pg_employmentInsurance, "cg_InsuranceDirect", false);
  cg_InsuranceDirectShare = func_NewGrid(pg_employmentInsurance, "cg_InsuranceDirectShare", false);
  cg_InsuranceBranch = func_NewGrid(pg_employmentInsurance, "cg_InsuranceBranch", false);
  cg_InsuranceBranchShare = func_NewGrid(pg_employmentInsurance, "cg_InsuranceBranchShare", false);
  auto* panels = new QHBoxLayout;
  // Both titledGrid calls run before insurancePanel, in an order that C++ leaves open. That does
  // no harm, because the position of the argument decides which grid is on top.
  panels->addWidget(insurancePanel(pg_employmentInsurance, "본사 직영 (특수형태근로종사자)",
                                   titledGrid(pg_employmentInsurance, cg_InsuranceDirect, "고용보험 노무제공자 월보수액"),
                                   titledGrid(pg_employmentInsurance, cg_InsuranceDirectShare, "단기노무제공내용확인")),
                    1);
  // The same stretch as the first panel, so the two grow evenly in width.
  panels->addWidget(insurancePanel(pg_employmentInsurance, "가맹 지사 (플랫폼종사자)",
                                   titledGrid(pg_employmentInsurance, cg_InsuranceBranch, "플랫폼종사자 월보수액 통보"),
                                   titledGrid(pg_employmentInsurance, cg_InsuranceBranchShare, "단기노무제공내용확인")),
                    1);
  layout->addLayout(panels, 1);
}

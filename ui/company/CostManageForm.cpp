/*
 * Runs the shared management window for standing payments, with an entry list on page 0 and a
 * withdrawal log on page 1. The constructor builds the widgets and binds both grid layouts to
 * column indexes, which the row writers, sorting, colouring and editing rely on. A show by the
 * program resets the filters and sends both searches; later the search button sends that of the
 * current page. The member filter is split: the edit shows the name, its form tag holds the
 * number, and the combo decides which request field gets it.
 */
#include "ui/company/CostManageForm.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "services/CostService.h"
#include "services/ServiceFrame.h"
#include "ui/common/fills/CustomGridUtils.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/ports/WindowFactory.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormTag.h"
#include "widgets/FormBuilders.h"
#include "widgets/FormUtils.h"
#include "widgets/GridExcelExport.h"
#include "widgets/GridRows.h"

namespace {

using ServiceFrame::TRoutine;

using C = TCostCols;
// Pairs each layout field name with the index member that receives its grid column. The names must
// match the stored layout, since proc_SetUIGrid binds by them. The checkbox column is bound as
// well, though writeCostRow puts no value in it.
const TColumnField<C> costFields[] = {
    {"checkbox", &C::checkbox},
    {"no", &C::no},
    {"name", &C::name},
    {"kindCode", &C::kindCode},
    {"viewKindCode", &C::viewKindCode},
    {"price", &C::price},
    {"taxYn", &C::taxYn},
    {"readyPrice", &C::readyPrice},
    {"readyTax", &C::readyTax},
    {"statusCode", &C::statusCode},
    {"viewStatusCode", &C::viewStatusCode},
    {"createdDt", &C::createdDt},
    {"fromPartnerCode", &C::fromPartnerCode},
    {"fromCompanyNo", &C::fromCompanyNo},
    {"fromStaffNo", &C::fromStaffNo},
    {"fromShopNo", &C::fromShopNo},
    {"fromName", &C::fromName},
    {"toPartnerCode", &C::toPartnerCode},
    {"toCompanyNo", &C::toCompanyNo},
    {"toStaffNo", &C::toStaffNo},
    {"toShopNo", &C::toShopNo},
    {"toName", &C::toName},
    {"beginDate", &C::beginDate},
    {"endDate", &C::endDate},
    {"baseDates", &C::baseDates},
    {"callCompanyNo", &C::callCompanyNo},
    {"callStaffNo", &C::callStaffNo},
    {"callShopNo", &C::callShopNo},
    {"viewCallKindCode", &C::viewCallKindCode},
    {"callName", &C::callName},
};

using L = TCostLogCols;
const TColumnField<L> logFields[] = {
    {"checkbox", &L::checkbox},
    {"no", &L::no},
    {"date", &L::date},
    {"price", &L::price},
    {"tax", &L::tax},
    {"readyPrice", &L::readyPrice},
    {"readyTax", &L::readyTax},
    {"totalReadyPrice", &L::totalReadyPrice},
    {"totalReadyTax", &L::totalReadyTax},
    {"memo", &L::memo},
    {"depositTranCode", &L::depositTranCode},
    {"createdDt", &L::createdDt},
};

// The withdrawn entry's columns of the log.
using S = TCostSummaryCols;
// The "cost." prefix keeps these apart from the log's own fields in the same grid: "price" binds
// to costLogCols.price, "cost.price" to costLogCols.cost.price.
const TColumnField<S> logCostFields[] = {
    {"cost.no", &S::no},
    {"cost.name", &S::name},
    {"cost.kindCode", &S::kindCode},
    {"cost.viewKindCode", &S::viewKindCode},
    {"cost.price", &S::price},
    {"cost.taxYn", &S::taxYn},
    {"cost.readyPrice", &S::readyPrice},
    {"cost.readyTax", &S::readyTax},
    {"cost.statusCode", &S::statusCode},
    {"cost.viewStatusCode", &S::viewStatusCode},
    {"cost.createdDt", &S::createdDt},
};

const QString costTitle = QStringLiteral("비용설정");
const QString logTitle = QStringLiteral("비용로그");
// Shared by the legend label and the cell colouring, so that the two stay the same.
const QColor expiredColor(166, 202, 240);

QString number(qint64 value) { return QString::number(value); }
QString money(double value) { return func_FloatToMoneyText(value); }

// Serves both the fill after a search and the single-row update in proc_SetUICost, so both give
// the same cells. Two columns are read back later, no by btn_editClick and statusCode by the
// colouring, and must keep the plain number and code.
void writeCostRow(ColumnGrid* grid, const TCostCols& c, int row, const TCostDto& d) {
  const TRowWriter put{grid, row};
  put(c.no, number(d.no));
  put(c.name, d.name);
  put(c.kindCode, d.kindCode);
  put(c.viewKindCode, d.viewKindCode);
  put(c.price, money(d.price));
  put(c.taxYn, func_BoolToYN(d.taxYn));
  put(c.readyPrice, money(d.readyPrice));
  put(c.readyTax, money(d.readyTax));
  put(c.statusCode, d.statusCode);
  put(c.viewStatusCode, d.viewStatusCode);
  put(c.createdDt, d.createdDt);
  put(c.fromPartnerCode, d.fromPartnerCode);
  put(c.fromCompanyNo, number(d.fromCompanyNo));
  put(c.fromStaffNo, number(d.fromStaffNo));
  put(c.fromShopNo, number(d.fromShopNo));
  put(c.fromName, d.fromName);
  put(c.toPartnerCode, d.toPartnerCode);
  put(c.toCompanyNo, number(d.toCompanyNo));
  put(c.toStaffNo, number(d.toStaffNo));
  put(c.toShopNo, number(d.toShopNo));
  put(c.toName, d.toName);
  put(c.beginDate, d.beginDate);
  put(c.endDate, d.endDate);
  put(c.baseDates, func_ArgOfIntegerToText(d.baseDates));
  put(c.callCompanyNo, number(d.callCompanyNo));
  put(c.callStaffNo, number(d.callStaffNo));
  put(c.callShopNo, number(d.callShopNo));
  put(c.viewCallKindCode, d.viewCallKind);
  put(c.callName, d.callName);
}

// Writes one withdrawal and, from d.cost, the entry it was made for. Both have a number: c.no is
// that of the log record, c.cost.no that of the entry.
void writeLogRow(ColumnGrid* grid, const TCostLogCols& c, int row, const TCostLogDto& d) {
  const TRowWriter put{grid, row};
  put(c.no, number(d.no));
  put(c.date, d.date);
  put(c.price, money(d.price));
  put(c.tax, money(d.tax));
  put(c.readyPrice, money(d.readyPrice));
  put(c.readyTax, money(d.readyTax));
  put(c.totalReadyPrice, money(d.totalReadyPrice));
  put(c.totalReadyTax, money(d.totalReadyTax));
  put(c.memo, d.memo);
  put(c.depositTranCode, d.depositTranCode);
  put(c.createdDt, d.createdDt);
  const TCostSummaryDto& s = d.cost;
  put(c.cost.no, number(s.no));
  put(c.cost.name, s.name);
  put(c.cost.kindCode, s.kindCode);
  put(c.cost.viewKindCode, s.viewKindCode);
  put(c.cost.price, money(s.price));
  put(c.cost.taxYn, func_BoolToYN(s.taxYn));
  put(c.cost.readyPrice, money(s.readyPrice));
  put(c.cost.readyTax, money(s.readyTax));
  put(c.cost.statusCode, s.statusCode);
  put(c.cost.viewStatusCode, s.viewStatusCode);
  put(c.cost.createdDt, s.createdDt);
}

// Column 0 holds the code, not the caption the user reads: the status combo gives "Y" where it
// shows 정상.
QString code(const ColumnComboBox* combo) { return combo->columnText(combo->itemIndex(), 0); }

// Moves widgets made as children of the window into one borderless row, so that they can be hidden
// together. Hiding pnl_searchDate, for instance, takes both date fields and the tilde with it.
QWidget* newPanel(QWidget* parent, const char* name, std::initializer_list<QWidget*> children) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QString::fromLatin1(name));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(4);
  for (QWidget* w : children) {
    w->setParent(panel);
    row->addWidget(w);
  }
  return panel;
}


QLabel* legend(QWidget* parent, const char* name, const QString& text, const QColor& color) {
  QLabel* label = func_NewLabel(parent, name, text);
  label->setAlignment(Qt::AlignCenter);
  label->setMinimumSize(90, 24);
  // Without this the palette's Window colour would not be painted, as a child label otherwise lets
  // its parent's background show.
  label->setAutoFillBackground(true);
  label->setFrameShape(QFrame::Box);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, color);
  palette.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(palette);
  return label;
}

ColumnGrid* newGrid(QWidget* page, const char* name) {
  ColumnGrid* grid = func_NewColumnGrid(page, name, 28);
  grid->setHeaderHeight(32);
  grid->horizontalHeader()->setSectionsMovable(true);
  return grid;
}


}  // namespace

// The variant is copied into m_variant, so a caller may pass a temporary. Its formName stays a
// bare pointer, however, and must outlive the window, as the static constexpr
// TCostManageF::formName does.
TCostManageForm::TCostManageForm(const TCostManageVariant& variant, QWidget* owner)
    : QDialog(owner, Qt::Window), m_variant(variant) {
  setObjectName(QString::fromLatin1(variant.formName));
  setWindowTitle(variant.caption);
  proc_SetFormTag(this, variant.purposeCode);

  btn_add = func_NewButton(this, "btn_add", QStringLiteral("등 록"), 36);
  btn_edit = func_NewButton(this, "btn_edit", QStringLiteral("수 정"), 36);
  btn_search = func_NewButton(this, "btn_search", QStringLiteral("검 색"), 36);
  btn_excel = func_NewButton(this, "btn_excel", QStringLiteral("엑셀변환"), 36);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 36);
  for (QPushButton* b : {btn_add, btn_edit, btn_search, btn_excel, btn_close}) b->setMinimumWidth(80);
  ccbb_searchStatusCode = func_NewCodeItemsCombo(this, "ccbb_searchStatusCode",
                                   {{QStringLiteral("Y"), QStringLiteral("정상")},
                                    {QStringLiteral("C"), QStringLiteral("취소")},
                                    {QStringLiteral("N"), QStringLiteral("기간만료")}},
                                   90, 28);
  dtp_fromDate = func_NewDateEdit(this, "dtp_fromDate", 28);
  dtp_toDate = func_NewDateEdit(this, "dtp_toDate", 28);
  // The first code is a single space and matches none of C, F and S, so while it is chosen no
  // picker opens and proc_PutMember adds no filter.
  ccbb_searchUser = func_NewCodeItemsCombo(this, "ccbb_searchUser",
                             {{QStringLiteral(" "), QStringLiteral("회원구분")},
                              {QStringLiteral("C"), QStringLiteral("업체")},
                              {QStringLiteral("F"), QStringLiteral("직원")},
                              {QStringLiteral("S"), QStringLiteral("매장")}},
                             90, 28);
  edt_searchUserNo = new QLineEdit(this);
  edt_searchUserNo->setObjectName(QStringLiteral("edt_searchUserNo"));
  edt_searchUserNo->setMinimumSize(180, 28);
  edt_searchUserNo->setAttribute(Qt::WA_InputMethodEnabled, true);
  edt_searchUserNo->installEventFilter(this);
  auto* tilde = new QLabel(QStringLiteral("~"), this);

  pnl_add = newPanel(this, "pnl_add", {btn_add});
  pnl_edit = newPanel(this, "pnl_edit", {btn_edit});
  pnl_search = newPanel(this, "pnl_search", {ccbb_searchStatusCode, btn_search});
  pnl_searchDate = newPanel(this, "pnl_searchDate", {dtp_fromDate, tilde, dtp_toDate});
  pnl_searchUser = newPanel(this, "pnl_searchUser", {ccbb_searchUser, edt_searchUserNo});

  pgr_cost = new QTabWidget(this);
  pgr_cost->setObjectName(QStringLiteral("pgr_cost"));
  pg_cost = new QWidget(pgr_cost);
  pg_cost->setObjectName(QStringLiteral("pg_cost"));
  pg_costLog = new QWidget(pgr_cost);
  pg_costLog->setObjectName(QStringLiteral("pg_costLog"));
  pgr_cost->addTab(pg_cost, variant.costPage);
  pgr_cost->addTab(pg_costLog, variant.logPage);
  cg_cost = newGrid(pg_cost, "cg_cost");
  cg_costLog = newGrid(pg_costLog, "cg_costLog");
  lb_statusNormal = legend(pg_cost, "lb_statusNormal", QStringLiteral("정상상태"), Qt::white);
  lb_statusCancel = legend(pg_cost, "lb_statusCancel", QStringLiteral("취소"), Qt::red);
  lb_statusExpired = legend(pg_cost, "lb_statusExpired", QStringLiteral("기간만료"), expiredColor);
  auto* legends = new QHBoxLayout;
  legends->addStretch(1);
  for (QLabel* l : {lb_statusNormal, lb_statusCancel, lb_statusExpired}) legends->addWidget(l);
  auto* costPage = new QVBoxLayout(pg_cost);
  costPage->setContentsMargins(0, 0, 0, 0);
  costPage->addWidget(cg_cost, 1);
  costPage->addLayout(legends);
  auto* logPage = new QVBoxLayout(pg_costLog);
  logPage->setContentsMargins(0, 0, 0, 0);
  logPage->addWidget(cg_costLog, 1);

  spb_progress = new QProgressBar(this);
  spb_progress->setObjectName(QStringLiteral("spb_progress"));
  spb_progress->setTextVisible(false);
  spb_progress->setMaximumHeight(8);
  spb_progress->hide();
  tm_progress = new QTimer(this);
  tm_progress->setObjectName(QStringLiteral("tm_progress"));
  tm_progress->setInterval(100);

  auto* tools = new QHBoxLayout;
  tools->setSpacing(8);
  tools->addWidget(pnl_add);
  tools->addWidget(pnl_edit);
  tools->addSpacing(12);
  tools->addWidget(pnl_search);
  tools->addWidget(pnl_searchDate);
  tools->addWidget(pnl_searchUser);
  tools->addStretch(1);
  tools->addWidget(btn_excel);
  tools->addWidget(btn_close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addLayout(tools);
  layout->addWidget(spb_progress);
  layout->addWidget(pgr_cost, 1);

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  connect(btn_add, &QPushButton::clicked, this, [this] { btn_addClick(); });
  connect(btn_edit, &QPushButton::clicked, this, [this] { btn_editClick(); });
  connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
  connect(btn_excel, &QPushButton::clicked, this, [this] { btn_excelClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { close(); });
  // Both turns report to one proc_SetBusy, which counts them, because they share the progress bar
  // and can be out at the same time.
  for (TRequestTurn* turn : {&m_costTurn, &m_logTurn})
    turn->setShow(this, {btn_close}, [this](bool on) { proc_SetBusy(on); });
  connect(ccbb_searchUser, &ColumnComboBox::itemChanged, this, [this] { ccbb_searchUserChange(); });
  connect(edt_searchUserNo, &QLineEdit::textChanged, this, [this] { edt_searchUserNoChange(); });
  connect(pgr_cost, &QTabWidget::currentChanged, this, [this] { pgr_costChange(); });
  connect(tm_progress, &QTimer::timeout, this, [this] { tm_progressTimer(); });
  cg_cost->setCellColorHandler([this](int col, int row, TCellColor& color) { cg_costGetCellColor(col, row, color); });

  // Needs both grids to exist, and must come before the first show, whose searches write through
  // the bound column indexes.
  proc_SetUIGrid();
  resize(1264, 729);
}

// Loads each grid's stored layout and then looks up where its fields landed. Binding must come
// second, and has to be repeated if a layout is loaded again. For TCostManageF the entry grid is
// number 8131, its purpose code, and the log grid 8136.
void TCostManageForm::proc_SetUIGrid() {
  ServiceFrame::func_Guard({m_variant.formName, "proc_SetUIGrid"}, [&] {
    proc_ClearGridFrom(cg_cost, 0, 1);
    CustomGridUtils::func_GetGrid(m_variant.purposeCode, cg_cost, QStringLiteral("costList"));
    proc_BindColumnIndex(*cg_cost, costCols, costFields);
    proc_ClearGridFrom(cg_costLog, 0, 1);
    CustomGridUtils::func_GetGrid(m_variant.logGridNo, cg_costLog, QStringLiteral("costLogList"));
    proc_BindColumnIndex(*cg_costLog, costLogCols, logFields);
    proc_BindColumnIndex(*cg_costLog, costLogCols.cost, logCostFields);
  });
}

void TCostManageForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, as when a minimised window is restored.
  // Skipping them keeps the user's filters, page and rows.
  if (event->spontaneous()) return;
  ServiceFrame::func_Guard({m_variant.formName, "FormShow"}, [&] {
    proc_Init();
    proc_GetCostSearch();
    proc_GetCostLogSearch();
  });
}

void TCostManageForm::proc_Init() {
  {
    // The tab widget signals only when its index changes. With the signal held back and
    // pgr_costChange called by hand, the panels are set exactly once, whichever page was open
    // before.
    const QSignalBlocker quiet(pgr_cost);
    pgr_cost->setCurrentIndex(0);
  }
  pgr_costChange();
  ccbb_searchStatusCode->setItemIndex(ccbb_searchStatusCode->findColumnText(0, QStringLiteral("Y")));
  {
    const QSignalBlocker quiet(ccbb_searchUser);
    ccbb_searchUser->setItemIndex(0);
  }
  edt_searchUserNo->clear();
  edt_searchUserNo->setPlaceholderText(QString());
  proc_SetFormTag(edt_searchUserNo, 0);
  const QDateTime now = Clock::now();
  // Only the date parts are sent, so the default period spans two calendar days: opened at 09:00
  // on 10 May, it runs from 9 May to 10 May.
  dtp_fromDate->setDateTime(now.addSecs(-24 * 60 * 60));
  dtp_toDate->setDateTime(now);
}

// The log is searched by period and cannot be edited; the entries are searched by status. The
// status combo is hidden alone, not with its panel, because btn_search sits in pnl_search too and
// serves both pages.
void TCostManageForm::pgr_costChange() {
  const bool log = pgr_cost->currentIndex() == 1;
  pnl_searchDate->setVisible(log);
  pnl_edit->setVisible(!log);
  ccbb_searchStatusCode->setVisible(!log);
}

void TCostManageForm::ccbb_searchUserChange() {
  ServiceFrame::func_Guard({m_variant.formName, "ccbb_searchUserChange"}, [&] {
    // The old number must go with the old kind. If staff 57 stayed in the tag while the combo
    // moved to S, the next search would ask for shop 57.
    proc_SetFormTag(edt_searchUserNo, 0);
    edt_searchUserNo->clear();
    const QString kind = code(ccbb_searchUser);
    QString hint;
    if (kind == QLatin1String("S")) hint = QStringLiteral("매장 검색");
    if (kind == QLatin1String("F")) hint = QStringLiteral("직원 검색");
    if (kind == QLatin1String("C")) {
      const TCompanySummaryDto company = loginStaff->company;
      // A login whose company is of kind H or Q gets an empty field and a hint to look up a
      // company. For other kinds the login's own company is preset with name and number, ready to
      // search.
      if (company.kindCode == QLatin1String("H") || company.kindCode == QLatin1String("Q")) {
        hint = QStringLiteral("업체 검색");
      } else {
        edt_searchUserNo->setText(company.name);
        proc_SetFormTag(edt_searchUserNo, company.no);
      }
    }
    edt_searchUserNo->setPlaceholderText(hint);
  });
}

bool TCostManageForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edt_searchUserNo && event->type() == QEvent::FocusIn) {
    // Focus coming back from the closed picker or another window opens nothing.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // Only a mouse click, Tab, Shift+Tab or a shortcut counts; a closing modal picker gives focus
    // back for another reason and would otherwise open again at once. The zero timer lets the
    // focus event finish before the picker starts its own event loop.
    if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
        reason == Qt::ShortcutFocusReason)
      QTimer::singleShot(0, this, [this] { edt_searchUserNoEnter(); });
  }
  return QDialog::eventFilter(watched, event);
}

void TCostManageForm::edt_searchUserNoEnter() {
  ServiceFrame::func_Guard({m_variant.formName, "edt_searchUserNoEnter"}, [&] {
    // The pickers write the chosen member back by the window's code.
    const QString kind = code(ccbb_searchUser);
    const int purpose = m_variant.purposeCode;
    if (kind == QLatin1String("S"))
      WindowFactory::func_ShowModalForm<TShopMiniF>(this, purpose);
    else if (kind == QLatin1String("C"))
      WindowFactory::func_ShowModalForm<TCompanyMiniF>(this, purpose);
    else if (kind == QLatin1String("F"))
      WindowFactory::func_ShowModalForm<TStaffMiniF>(this, purpose);
  });
}

void TCostManageForm::edt_searchUserNoChange() {
  // An emptied name lifts the member filter: with the tag at 0, proc_PutMember adds nothing to the
  // next search.
  if (edt_searchUserNo->text().isEmpty()) proc_SetFormTag(edt_searchUserNo, 0);
}

void TCostManageForm::btn_searchClick() {
  ServiceFrame::func_Guard({m_variant.formName, "btn_searchClick"}, [&] {
    if (pgr_cost->currentIndex() == 1) return proc_GetCostLogSearch();
    proc_GetCostSearch();
  });
}

// Serves both search bodies. A tag of 0 or less leaves the body untouched; otherwise the combo
// code picks the one field to set. Number 57 gives shopNo = 57 with S, staffNo = 57 with F, and
// with C the one-element list tranCompanyNos = {57}.
template <class Params>
void TCostManageForm::proc_PutMember(Params& params) const {
  const qint32 no = func_FormTag(edt_searchUserNo);
  if (no <= 0) return;
  const QString kind = code(ccbb_searchUser);
  if (kind == QLatin1String("C")) params.tranCompanyNos = {no};
  if (kind == QLatin1String("F")) params.staffNo = no;
  if (kind == QLatin1String("S")) params.shopNo = no;
}

void TCostManageForm::tm_progressTimer() { proc_ProgressTick(FTimeOut, spb_progress, tm_progress); }

// Counts the searches that are out, so every call with true needs a later one with false. After a
// show m_pending goes to 1 and 2; the first answer brings it back to 1 and the bar keeps running,
// and the second, at 0, stops it. FTimeOut starts again from 0 at each change.
void TCostManageForm::proc_SetBusy(bool on) {
  FTimeOut = 0;
  if (on) {
    ++m_pending;
    tm_progress->start();
  } else {
    --m_pending;
  }
  if (on || m_pending == 0) proc_SetProgressBusy(spb_progress, tm_progress, on);
}

void TCostManageForm::proc_GetCostSearch() {
  const TRoutine routine{m_variant.formName, "proc_GetCostSearch"};
  ServiceFrame::func_Guard(routine, [&] {
    TCostSearchRequest request;
    request.header.serviceCode = QStringLiteral("COST_SEARCH_REQUEST");
    request.body.page = 0;
    request.body.size = 999;
    request.body.kindCodes = m_variant.kindCodes;
    request.body.statusCodes = {code(ccbb_searchStatusCode)};
    proc_PutMember(request.body);
    proc_SendTurn(this, m_costTurn, routine, request, CostService::proc_GetRestCostSearch,
                     [this](const TCostSearchResponse& response) {
                       // A refused answer ends in an alert before the fill, so the grid keeps the
                       // rows it had.
                       if (!ServiceFrame::func_IsOk(response.header))
                         return proc_ShowAlert(errAlert, costTitle, func_ResultText(response.header));
                       proc_SetUICostSearch(response.body.list);
                       proc_SortCost();
                     });
  });
}

// Sends a period instead of the status that the entry search sends. It has a turn of its own, so
// it does not supersede an entry search that is still out; showEvent relies on this when it sends
// both in a row.
void TCostManageForm::proc_GetCostLogSearch() {
  const TRoutine routine{m_variant.formName, "proc_GetCostLogSearch"};
  ServiceFrame::func_Guard(routine, [&] {
    TCostLogSearchRequest request;
    request.header.serviceCode = QStringLiteral("COST_LOG_SEARCH_REQUEST");
    request.body.page = 0;
    request.body.size = 999;
    request.body.searchFromDate = func_SafeDateText(QStringLiteral("-"), dtp_fromDate->date());
    request.body.searchToDate = func_SafeDateText(QStringLiteral("-"), dtp_toDate->date());
    proc_PutMember(request.body);
    request.body.kindCodes = m_variant.kindCodes;
    proc_SendTurn(this, m_logTurn, routine, request, CostService::proc_GetRestCostLogSearch,
                     [this](const TCostLogSearchResponse& response) {
                       if (!ServiceFrame::func_IsOk(response.header))
                         return proc_ShowAlert(errAlert, logTitle, func_ResultText(response.header));
                       proc_SetUICostLogSearch(response.body.list);
                     });
  });
}

void TCostManageForm::proc_SetUICostSearch(const TCosts& list) {
  ServiceFrame::func_Guard({m_variant.formName, "proc_SetUICostSearch"}, [&] {
    proc_FillGridRows(cg_cost, costCols, list, writeCostRow);
    // An empty result has no row to select and a layout without the name column leaves the index
    // at -1, so both are tested before the cursor is placed.
    if (!list.isEmpty() && costCols.name >= 0) cg_cost->setCurrentCell(costCols.name, cg_cost->firstDataRow());
  });
}

void TCostManageForm::proc_SetUICostLogSearch(const TCostLogs& list) {
  ServiceFrame::func_Guard({m_variant.formName, "proc_SetUICostLogSearch"}, [&] {
    proc_FillGridRows(cg_costLog, costLogCols, list, writeLogRow);
    if (!list.isEmpty() && costLogCols.date >= 0)
      cg_costLog->setCurrentCell(costLogCols.date, cg_costLog->firstDataRow());
  });
}

// The filters are not applied here: an entry saved as cancelled still appears while the combo says
// 정상, until the next search replaces the rows. Sorting again puts a new row, or one with changed
// names, in its place.
void TCostManageForm::proc_SetUICost(const TCostDto& AInDto) {
  ServiceFrame::func_Guard({m_variant.formName, "proc_SetUICost"}, [&] {
    func_UpsertGridRow(cg_cost, costCols, AInDto, writeCostRow);
    proc_SortCost();
  });
}

// The keys are taken in the order listed. Columns the layout lacks are left out: without toName
// the rows go by fromName and kindCode, and with none of the three their order is left alone.
void TCostManageForm::proc_SortCost() {
  QList<TSortKey> keys;
  for (const int col : {costCols.fromName, costCols.toName, costCols.kindCode})
    if (col >= 0) keys.append({col, true, TSortStyle::ssAlphabetic});
  if (!keys.isEmpty()) cg_cost->sortByKeys(keys);
}

// Judges by the row's statusCode cell, not by the status text the user reads. N gives the expired
// colour, C and A both give red, and any other code, an empty one included, gives white. Without a
// statusCode column the colour stays as passed in.
void TCostManageForm::cg_costGetCellColor(int col, int row, TCellColor& color) const {
  if (row < cg_cost->firstDataRow() || costCols.statusCode < 0) return;
  if (col != costCols.viewStatusCode && col != costCols.fromName && col != costCols.toName) return;
  const QString status = cg_cost->cells(costCols.statusCode, row);
  if (status == QLatin1String("N"))
    color.background = expiredColor;
  else if (status == QLatin1String("C") || status == QLatin1String("A"))
    color.background = Qt::red;
  else
    color.background = Qt::white;
}

// Opens the register window that fits the variant, with an empty no for a new entry. The number
// travels through the child widget named edt_no, so the register windows must keep that object
// name; if it is not found, nothing is handed over.
void TCostManageForm::proc_OpenRegister(const QString& no) {
  const auto prepare = [no](QWidget* form) {
    if (auto* edit = form->findChild<QLineEdit*>(QStringLiteral("edt_no"))) edit->setText(no);
  };
  if (m_variant.allowance)
    WindowFactory::func_ShowModalForm<TCostCreateF>(this, 0, prepare);
  else
    WindowFactory::func_ShowModalForm<TRentCreateF>(this, 0, prepare);
}

void TCostManageForm::btn_addClick() {
  ServiceFrame::func_Guard({m_variant.formName, "btn_addClick"}, [&] { proc_OpenRegister(QString()); });
}

void TCostManageForm::btn_editClick() {
  ServiceFrame::func_Guard({m_variant.formName, "btn_editClick"}, [&] {
    // With 0 there is no entry number to edit, and the click does nothing, since opening the
    // register would need one.
    const qint32 no = func_CurrentRowNo(cg_cost, costCols.no);
    if (no != 0) proc_OpenRegister(QString::number(no));
  });
}

void TCostManageForm::btn_excelClick() {
  ServiceFrame::func_Guard({m_variant.formName, "btn_excelClick"}, [&] {
    // Only the withdrawal log is exported; on the entry page the button has no effect.
    if (pgr_cost->currentIndex() != 1) return;
    QStringList parts{m_variant.excelWord};
    const QString member = edt_searchUserNo->text().trimmed();
    // The member joins the file name only when a number stands behind the text. Without one the
    // parts are the excel word, the from date and the to date; with one, the member's name comes
    // second.
    if (func_FormTag(edt_searchUserNo) > 0 && !member.isEmpty()) parts << member;
    parts << func_ExcelDateText(dtp_fromDate->date()) << func_ExcelDateText(dtp_toDate->date());
    TGridExcelRule rule = TGridExcelRule::shownColumns(cg_costLog);
    rule.defaultWidth = 80;
    func_ExportGridExcel({Alert, errAlert, m_variant.excelWord, QString::fromLatin1(m_variant.formName),
                          QStringLiteral("btn_excelClick")},
                         func_OfferedExcelName(parts), rule);
  });
}

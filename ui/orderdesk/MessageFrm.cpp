/*
 * Runs the message window: sending to ticked shops and riders, sending to the company's staff or
 * managers, and searching the message log. The constructor builds the three pages and ends with
 * proc_Init, which binds the column positions that the check lists need. Showing the window loads
 * the delay groups and phrases, activating it refills both check lists from the local cache, and
 * pushes refresh single rows through m_pushedShops and m_pushedRiders. Sends and searches each
 * hold a request turn, and their answers come back to the controls as callbacks. Closing only
 * hides the window, so its logs and ticks live on.
 */
#include "ui/orderdesk/MessageFrm.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/BusinessDay.h"
#include "core/CommonUtils.h"
#include "core/ResultMessages.h"
#include "core/DomainType.h"
#include "dto/ShopDto.h"
#include "net/Session.h"
#include "services/MessageService.h"
#include "services/ServiceFrame.h"
#include "services/ShopService.h"
#include "services/StaffService.h"
#include "ui/common/fills/GroupFills.h"
#include "ui/common/fills/MessageFills.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/fills/ShopFills.h"
#include "ui/orderdesk/CustomMessageFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

namespace {

const QString sendTitle = QStringLiteral("메세지전송");
// The log's sender-shop rows.
constexpr quint32 shopSenderBgr = 0xFEF4EB;

// The lists and the log show names and messages as they came: no column of
// them holds markup of ours (their colours come from the colour handler).
void proc_BuildGrid(ColumnGrid* grid, std::initializer_list<TGridColumnDef> columns) {
  proc_SetGridColumns(grid, columns);
  grid->setDefaultRowHeight(28);
  // Runs after the columns are set, since colCount depends on them.
  for (int col = 0; col < grid->colCount(); ++col) grid->setColumnPlainText(col, true);
}

QComboBox* phraseBox(QWidget* parent, const char* name) {
  auto* box = new QComboBox(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setEditable(true);
  // Return in the shop and rider boxes sends the message. Without NoInsert, Qt would also add the
  // typed text to the phrase list.
  box->setInsertPolicy(QComboBox::NoInsert);
  return box;
}

QTextEdit* receiveLog(QWidget* parent, const char* name) {
  auto* log = new QTextEdit(parent);
  log->setObjectName(QString::fromLatin1(name));
  log->setReadOnly(true);
  return log;
}

// Hands the layout back through the reference so that the caller can add its controls below the
// caption.
QWidget* panel(QWidget* parent, const char* name, const QString& caption, QVBoxLayout*& layout) {
  auto* p = new QWidget(parent);
  p->setObjectName(QString::fromLatin1(name));
  layout = new QVBoxLayout(p);
  layout->setContentsMargins(2, 2, 2, 2);
  auto* title = new QLabel(caption, p);
  title->setObjectName(QString::fromLatin1(name) + QStringLiteral("_caption"));
  title->setStyleSheet(QStringLiteral("font-weight: bold;"));
  layout->addWidget(title);
  return p;
}

// One row of a check list: the number and the texts by column index.
struct TCheckRow {
  qint32 no = 0;
  QList<QPair<int, QString>> cells;
};

// The shared fill of both check lists (see proc_GetDbShopSearch).
void proc_FillCheckList(ColumnGrid* grid, int checkCol, int noCol, int ANo, const QList<TCheckRow>& rows) {
  // A position below 0 means the column is not bound; without the tick and number columns a row
  // could be neither ticked nor found again.
  if (checkCol < 0 || noCol < 0) return;
  grid->beginUpdate();
  const auto write = [&](int row, const TCheckRow& r, bool ticked) {
    grid->addCheckBox(checkCol, row, ticked);
    grid->setCells(noCol, row, QString::number(r.no));
    for (const auto& [col, text] : r.cells)
      if (col >= 0) grid->setCells(col, row, text);
  };
  // A whole refill would lose the user's ticks, so they are kept by number over the clear. With 11
  // and 12 ticked and 12 and 15 read, 12 comes back ticked, 15 comes unticked and the tick of 11
  // is gone with its row.
  if (ANo == 0) {
    QSet<QString> ticked;
    for (int row = grid->firstDataRow(); row < grid->rowCount(); ++row)
      if (grid->checkBoxState(checkCol, row)) ticked.insert(grid->cells(noCol, row));
    proc_ClearGridFrom(grid, 0, 1);
    if (!rows.isEmpty()) {
      // The fixed rows count too: with one header row, three records need four rows.
      grid->setRowCount(int(rows.size()) + grid->fixedRows());
      for (int i = 0; i < rows.size(); ++i)
        write(grid->firstDataRow() + i, rows[i], ticked.contains(QString::number(rows[i].no)));
    }
  } else {
    // One record: no result means it no longer meets the conditions and its row goes, a known row
    // is rewritten with its tick, and a new one is added unticked.
    const int found = grid->findRow(noCol, QString::number(ANo));
    if (rows.isEmpty()) {
      if (found >= 0) proc_DeleteGridRow(grid, found);
    } else if (found >= 0) {
      write(found, rows.first(), grid->checkBoxState(checkCol, found));
    } else {
      // An empty number in the first data row marks the blank row of an empty list. It is used up
      // first, so that no gap stays above the first real entry.
      if (!grid->cells(noCol, grid->firstDataRow()).isEmpty()) grid->addRow();
      write(grid->rowCount() - 1, rows.first(), false);
    }
  }
  grid->endUpdate();
}

// The numbers above 0 of the ticked rows, in grid order.
TArgOfInteger func_TickedNos(const ColumnGrid* grid, int checkCol, int noCol) {
  TArgOfInteger nos;
  if (checkCol < 0 || noCol < 0) return nos;
  for (int row = grid->firstDataRow(); row < grid->rowCount(); ++row) {
    if (!grid->checkBoxState(checkCol, row)) continue;
    const qint32 no = func_TextToInt(grid->cells(noCol, row));
    // Keeps a ticked row without a usable number out of the send.
    if (no > 0) nos << no;
  }
  return nos;
}

// The group number of the combo's chosen item; 0 for the blank item.
qint32 func_ChosenGroup(const ColumnComboBox* combo) {
  // Index 0 is the blank item and -1 means nothing is chosen; both stand for no group. The number
  // sits in column 0 of the combo, which has no width.
  if (combo->itemIndex() <= 0) return 0;
  return func_TextToInt(combo->columnText(combo->itemIndex(), 0));
}

}  // namespace

TMessageF::TMessageF(QWidget* owner) : QWidget(owner) {
  // The widget has an owner but must still be a window of its own, not a child drawn inside it.
  setWindowFlag(Qt::Window);
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("메세지"));
  resize(1280, 760);

  auto* root = new QVBoxLayout(this);
  pgr_message = new QTabWidget(this);
  pgr_message->setObjectName(QStringLiteral("pgr_message"));
  root->addWidget(pgr_message);

  // Page 1: shops and riders.
  pg_messageSend = new QWidget(pgr_message);
  pg_messageSend->setObjectName(QStringLiteral("pg_messageSend"));
  pgr_message->addTab(pg_messageSend, QStringLiteral("메세지 송/수신"));
  auto* sendLayout = new QVBoxLayout(pg_messageSend);
  auto* lists = new QHBoxLayout();
  sendLayout->addLayout(lists, 1);
  // Builds one half of the first page and sets the member pointers through its reference
  // parameters. Shops and riders get the same controls, so a change here reaches both.
  const auto sidePanel = [&](const char* name, const QString& caption, ColumnGrid*& grid, const char* gridName,
                             QCheckBox*& all, const char* allName, QComboBox*& edit, const char* editName,
                             QPushButton*& send, const char* sendName, QTextEdit*& log, const char* logName) {
    QVBoxLayout* layout = nullptr;
    QWidget* p = panel(pg_messageSend, name, caption, layout);
    grid = new ColumnGrid(p);
    grid->setObjectName(QString::fromLatin1(gridName));
    layout->addWidget(grid, 3);
    auto* line = new QHBoxLayout();
    all = new QCheckBox(QStringLiteral("전체"), p);
    all->setObjectName(QString::fromLatin1(allName));
    edit = phraseBox(p, editName);
    send = func_NewButton(p, sendName, QStringLiteral("전송"), 26);
    line->addWidget(all);
    line->addWidget(edit, 1);
    line->addWidget(send);
    layout->addLayout(line);
    log = receiveLog(p, logName);
    layout->addWidget(log, 2);
    lists->addWidget(p);
    return p;
  };
  pnl_shopMessage = sidePanel("pnl_shopMessage", QStringLiteral("매장 메세지"), cg_shopList, "cg_shopList", cb_shopAll,
                              "cb_shopAll", edt_shopMessages, "edt_shopMessages", btn_shopSend, "btn_shopSend",
                              mm_shopMessage, "mm_shopMessage");
  pnl_deliverMessage = sidePanel("pnl_deliverMessage", QStringLiteral("기사 메세지"), cg_deliverList,
                                 "cg_deliverList", cb_deliverAll, "cb_deliverAll", edt_deliverMessages,
                                 "edt_deliverMessages", btn_deliverSend, "btn_deliverSend", mm_deliverMessage,
                                 "mm_deliverMessage");
  cg_deliverList->setToolTip(QStringLiteral("직원 목록"));
  auto* under = new QHBoxLayout();
  const auto delayCombo = [&](const char* name) {
    auto* combo = new ColumnComboBox(pg_messageSend);
    combo->setObjectName(QString::fromLatin1(name));
    combo->setColumnCount(2);
    // Column 0 carries the group number out of sight, column 1 the name that the user sees and
    // that the edit part shows.
    combo->setColumnWidth(0, 0);
    combo->setColumnWidth(1, 200);
    combo->setEditColumn(1);
    combo->setMinimumWidth(200);
    return combo;
  };
  ccbb_shopDelayGroup = delayCombo("ccbb_shopDelayGroup");
  ccbb_deliverDelayGroup = delayCombo("ccbb_deliverDelayGroup");
  btn_customMessage = func_NewButton(pg_messageSend, "btn_customMessage", QStringLiteral("상용구"), 26);
  btn_memoClear = func_NewButton(pg_messageSend, "btn_memoClear", QStringLiteral("메세지지우기"), 26);
  under->addWidget(ccbb_shopDelayGroup);
  under->addWidget(ccbb_deliverDelayGroup);
  under->addStretch(1);
  under->addWidget(btn_customMessage);
  under->addWidget(btn_memoClear);
  sendLayout->addLayout(under);

  // Page 2: the company's staff group and its managers.
  pg_messageCompany = new QWidget(pgr_message);
  pg_messageCompany->setObjectName(QStringLiteral("pg_messageCompany"));
  pgr_message->addTab(pg_messageCompany, QStringLiteral("지사 단체 메세지"));
  auto* companyLayout = new QHBoxLayout(pg_messageCompany);
  // The counterpart for the second page, without a list or tick box: the receivers follow from the
  // company, so there is nothing to choose.
  const auto groupPanel = [&](const char* name, const QString& caption, QComboBox*& edit, const char* editName,
                              QPushButton*& send, const char* sendName, QTextEdit*& log, const char* logName) {
    QVBoxLayout* layout = nullptr;
    QWidget* p = panel(pg_messageCompany, name, caption, layout);
    log = receiveLog(p, logName);
    layout->addWidget(log, 1);
    auto* line = new QHBoxLayout();
    edit = phraseBox(p, editName);
    send = func_NewButton(p, sendName, QStringLiteral("전송"), 26);
    line->addWidget(edit, 1);
    line->addWidget(send);
    layout->addLayout(line);
    companyLayout->addWidget(p);
    return p;
  };
  pnl_companyMessage = groupPanel("pnl_companyMessage", QStringLiteral("지사 단체 메세지"), edt_companyMessages,
                                  "edt_companyMessages", btn_companySend, "btn_companySend", mm_companyMessage,
                                  "mm_companyMessage");
  pnl_staffMessage = groupPanel("pnl_staffMessage", QStringLiteral("관리자 메세지"), edt_manageMessages,
                                "edt_manageMessages", btn_manageSend, "btn_manageSend", mm_manageMessage,
                                "mm_manageMessage");

  // Page 3: the message log.
  pg_messageLog = new QWidget(pgr_message);
  pg_messageLog->setObjectName(QStringLiteral("pg_messageLog"));
  pgr_message->addTab(pg_messageLog, QStringLiteral("메세지 기록보기"));
  auto* logLayout = new QVBoxLayout(pg_messageLog);
  auto* bar = new QHBoxLayout();
  // The swatches have to match the row colours that proc_LogCellColor paints.
  const auto legend = [&](const char* name, const QString& caption, const QColor& colour) {
    auto* swatch = new QLabel(pg_messageLog);
    swatch->setObjectName(QString::fromLatin1(name) + QStringLiteral("_color"));
    swatch->setFixedSize(18, 18);
    swatch->setStyleSheet(QStringLiteral("background: %1; border: 1px solid #999;").arg(colour.name()));
    bar->addWidget(swatch);
    bar->addWidget(func_NewLabel(pg_messageLog, name, caption));
  };
  legend("lb_shopSender", QStringLiteral("매장이 보낸메세지"), func_BgrColor(shopSenderBgr));
  legend("lb_staffSender", QStringLiteral("직원이 보낸메세지"), QColor(Qt::yellow));
  bar->addStretch(1);
  const auto picker = [&](const char* name) {
    auto* p = new QDateTimeEdit(pg_messageLog);
    p->setObjectName(QString::fromLatin1(name));
    p->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    p->setCalendarPopup(true);
    return p;
  };
  dtp_fromDt = picker("dtp_fromDt");
  dtp_toDt = picker("dtp_toDt");
  bar->addWidget(dtp_fromDt);
  bar->addWidget(func_NewLabel(pg_messageLog, "lb_between", QStringLiteral("~")));
  bar->addWidget(dtp_toDt);
  cbb_searchKind = new QComboBox(pg_messageLog);
  cbb_searchKind->setObjectName(QStringLiteral("cbb_searchKind"));
  // The part before the colon is the code that btn_messageSearchClick sends, "DS" for the first
  // item. The text after it can be reworded freely, the code cannot.
  cbb_searchKind->addItems({QStringLiteral("DS:매장-배달원"), QStringLiteral("DC:지사-배달원"),
                            QStringLiteral("CS:지사-매장"), QStringLiteral("FF:공용채팅방"),
                            QStringLiteral("MM:관리자채팅방")});
  cbb_searchNameKind = new QComboBox(pg_messageLog);
  cbb_searchNameKind->setObjectName(QStringLiteral("cbb_searchNameKind"));
  // The search compares the chosen text with the second item to tell receiver from sender, so a
  // new wording has to be changed there as well.
  cbb_searchNameKind->addItems({QStringLiteral("보낸사람"), QStringLiteral("받는사람")});
  edt_searchName = new QLineEdit(pg_messageLog);
  edt_searchName->setObjectName(QStringLiteral("edt_searchName"));
  edt_searchName->setPlaceholderText(QStringLiteral("이름검색"));
  btn_messageSearch = func_NewButton(pg_messageLog, "btn_messageSearch", QStringLiteral("검 색"), 26);
  for (QWidget* w : std::initializer_list<QWidget*>{cbb_searchKind, cbb_searchNameKind, edt_searchName,
                                                    btn_messageSearch})
    bar->addWidget(w);
  logLayout->addLayout(bar);
  cg_messageLogs = new ColumnGrid(pg_messageLog);
  cg_messageLogs->setObjectName(QStringLiteral("cg_messageLogs"));
  logLayout->addWidget(cg_messageLogs, 1);

  proc_BuildGrid(cg_shopList, {{"checkbox", "선택", 50, taCenter},
                               {"no", "번호", 0},
                               {"name", "상 호", 195},
                               {"telNo", "전화번호", 130},
                               {"address", "주소", 100}});
  // Column 0 holds the tick boxes, and the user must be able to change them.
  cg_shopList->setColumnReadOnly(0, false);
  // The address takes the room the list has beside the other columns.
  cg_shopList->viewport()->installEventFilter(this);
  proc_BuildGrid(cg_deliverList, {{"checkbox", "선택", 50, taCenter},
                                  {"no", "번호", 0},
                                  {"name", "이 름", 145},
                                  {"telNo", "전화번호", 140},
                                  {"cellNo", "인증전화번호", 140},
                                  {"restYn", "휴식", 0},
                                  {"juminName", "실명", 0}});
  cg_deliverList->setColumnReadOnly(0, false);
  // proc_SetMessageLogs and proc_LogCellColor address these columns by position, 0 to 10. Moving
  // or inserting one means changing both. Those of width 0 are not seen, but the colours depend on
  // two of them.
  proc_BuildGrid(cg_messageLogs, {{"fromStaffNo", "보낸관리자번호", 0},
                                  {"fromDeliverNo", "보낸직원번호", 0},
                                  {"fromShopNo", "보낸매장직원", 0},
                                  {"toCompanyNo", "받은업체번호", 0},
                                  {"toDeliverNo", "받은직원번호", 0},
                                  {"toShopNo", "받은매장번호", 0},
                                  {"createdDt", "보낸시간", 145, taCenter},
                                  {"fromName", "보낸사람", 160},
                                  {"toName", "받은사람", 160},
                                  {"message", "내 용", 510},
                                  {"blockYn", "구분", 40, taCenter}});
  cg_messageLogs->setCellColorHandler(
      [this](int col, int row, TCellColor& color) { proc_LogCellColor(col, row, color); });

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  connect(btn_shopSend, &QPushButton::clicked, this, &TMessageF::btn_shopSendClick);
  connect(btn_deliverSend, &QPushButton::clicked, this, &TMessageF::btn_deliverSendClick);
  connect(btn_companySend, &QPushButton::clicked, this, &TMessageF::btn_companySendClick);
  connect(btn_manageSend, &QPushButton::clicked, this, &TMessageF::btn_manageSendClick);
  connect(edt_shopMessages->lineEdit(), &QLineEdit::returnPressed, this, &TMessageF::btn_shopSendClick);
  connect(edt_deliverMessages->lineEdit(), &QLineEdit::returnPressed, this, &TMessageF::btn_deliverSendClick);
  connect(cb_shopAll, &QCheckBox::clicked, this, &TMessageF::cb_shopAllClick);
  connect(cb_deliverAll, &QCheckBox::clicked, this, &TMessageF::cb_deliverAllClick);
  // Qt sends activated for a choice made by the user, so picking a group reloads the list at once.
  connect(ccbb_shopDelayGroup, &QComboBox::activated, this, [this] { proc_GetDbShopSearch(0); });
  connect(ccbb_deliverDelayGroup, &QComboBox::activated, this, [this] { proc_GetDbStaffSearch(0); });
  connect(btn_customMessage, &QPushButton::clicked, this, &TMessageF::btn_customMessageClick);
  connect(btn_memoClear, &QPushButton::clicked, this, &TMessageF::btn_memoClearClick);
  connect(btn_messageSearch, &QPushButton::clicked, this, &TMessageF::btn_messageSearchClick);
  // Turns a method that shows one number into the callback for a list of numbers. The inner lambda
  // copies form and show because it outlives this call.
  auto each = [](void (TMessageF::*show)(int), TMessageF* form) {
    return [form, show](const QList<qint32>& nos) {
      for (const qint32 no : nos) (form->*show)(no);
    };
  };
  m_pushedShops.proc_Setup(this, each(&TMessageF::proc_ShowDbShop, this), [this] { proc_ShowDbShop(0); }, cg_shopList);
  m_pushedRiders.proc_Setup(this, each(&TMessageF::proc_ShowDbRider, this), [this] { proc_ShowDbRider(0); },
                            cg_deliverList);
  // A send holds its panel but the receive log; the search its page.
  sendTurn(sendShops).setShow(pnl_shopMessage, {mm_shopMessage});
  sendTurn(sendRiders).setShow(pnl_deliverMessage, {mm_deliverMessage});
  sendTurn(sendCompany).setShow(pnl_companyMessage, {mm_companyMessage});
  sendTurn(sendManagers).setShow(pnl_staffMessage, {mm_manageMessage});
  m_logTurn.setShow(pg_messageLog);

  // Comes last because it touches controls from all three pages.
  proc_Init();
}

// Puts the window in its starting state: first page, empty logs, combos and boxes, nothing ticked.
// The lists and phrases are not loaded here but when the window is shown and activated.
void TMessageF::proc_Init() {
  pgr_message->setCurrentIndex(0);
  proc_SetUIGrid();
  btn_memoClearClick();
  ccbb_shopDelayGroup->clearItems();
  ccbb_deliverDelayGroup->clearItems();
  for (QComboBox* box : {edt_shopMessages, edt_deliverMessages, edt_companyMessages, edt_manageMessages}) {
    box->clear();
    box->clearEditText();
  }
  cb_shopAll->setChecked(false);
  cb_deliverAll->setChecked(false);
  cbb_searchKind->setCurrentIndex(0);
  cbb_searchNameKind->setCurrentIndex(0);
  edt_searchName->clear();
  // Before 06:00 the first pair applies, after it the second. On the 10th at 05:00 the window runs
  // from the 9th to the 10th, at 07:00 from the 10th to the 11th. The pickers show only the date
  // part.
  const auto [from, to] = BusinessDay::func_Window({24, 0}, {0, 24});
  const QString format = QStringLiteral("yyyy-MM-dd HH:mm:ss");
  dtp_fromDt->setDateTime(QDateTime::fromString(from, format));
  dtp_toDt->setDateTime(QDateTime::fromString(to, format));
}

// Looks up the positions of the columns in both check lists. Filling, ticking and sending go by
// these positions, so it has to run again if the columns are ever rebuilt.
void TMessageF::proc_SetUIGrid() {
  proc_BindShopSearchCols(*cg_shopList, m_shopCols);
  proc_BindStaffSearchCols(*cg_deliverList, m_deliverCols);
}

void TMessageF::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A spontaneous show comes from the window system, for instance when the window is restored
  // after being minimised. The groups and phrases are loaded for a show from the program only.
  if (event->spontaneous()) return;
  FormShow();
}

// Fills the group combos from the local cache, then asks for the phrases of the four kinds, one
// request turn per kind. The order matters for the lists: FormActivate reads the chosen groups as
// conditions.
void TMessageF::FormShow() {
  ServiceFrame::func_Guard({formName, "FormShow"}, [&] {
    setTag(purposeCode);
    proc_GetShopDelayGroup();
    proc_GetStaffDelayGroup();
    for (const char* kind : {"CS", "CF", "FF", "MM"})
      proc_GetMessagesInfo(QStringLiteral("D"), QString::fromLatin1(kind));
  });
}

// Activation is caught here because it arrives as a plain event. The event still goes on to
// QWidget, which needs it for its own handling.
bool TMessageF::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QWidget::event(event);
}

// Refills both lists each time the user comes back to the window. proc_FillCheckList carries the
// ticks over, so switching windows does not undo a selection.
void TMessageF::FormActivate() {
  proc_GetDbShopSearch(0);
  proc_GetDbStaffSearch(0);
}

void TMessageF::closeEvent(QCloseEvent* event) {
  // The window lives as long as the main window: closing hides it.
  event->ignore();
  hide();
}

bool TMessageF::eventFilter(QObject* watched, QEvent* event) {
  // The address is the last column and gets what the others leave, but at least 100. With the
  // starting widths 50, 0, 195 and 130 the others use 375: a viewport of 600 gives 225, one of 400
  // would give 25 and so gets 100.
  if (watched == cg_shopList->viewport() && event->type() == QEvent::Resize) {
    ColumnGrid* g = cg_shopList;
    const int address = g->colCount() - 1;
    int used = 0;
    for (int col = 0; col < address; ++col) used += g->colWidth(col);
    g->setColWidth(address, qMax(100, g->viewport()->width() - used));
  }
  return QWidget::eventFilter(watched, event);
}

void TMessageF::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The panels of the second page take their minimum from the first page too. At a page width of
  // 1260 the half is 630 and each panel gets 618; qMax keeps a very small window from asking for a
  // negative width.
  const int half = qRound(pg_messageSend->width() / 2.0);
  for (QWidget* p : {pnl_shopMessage, pnl_deliverMessage, pnl_companyMessage, pnl_staffMessage})
    p->setMinimumWidth(qMax(0, half - 12));
}

// --- delay groups -----------------------------------------------------------

void TMessageF::proc_GetShopDelayGroup() {
  // The choice is read before the refill replaces the items, and found again by group number,
  // since its place in the combo may have changed. If the group is gone, the combo stays as the
  // refill left it.
  const QString kept = ccbb_shopDelayGroup->columnText(ccbb_shopDelayGroup->itemIndex(), 0);
  ShopService::proc_SetDbShopGroupCombo(ccbb_shopDelayGroup, loginStaff->company.no, 0, 1);
  if (func_TextToInt(kept) > 0) {
    const int index = ccbb_shopDelayGroup->findColumnText(0, kept);
    if (index >= 0) ccbb_shopDelayGroup->setItemIndex(index);
  }
}

// Does for the riders what proc_GetShopDelayGroup does for the shops, keeping the chosen group
// across the refill.
void TMessageF::proc_GetStaffDelayGroup() {
  const QString kept = ccbb_deliverDelayGroup->columnText(ccbb_deliverDelayGroup->itemIndex(), 0);
  StaffService::proc_SetDbStaffGroupCombo(ccbb_deliverDelayGroup, loginStaff->company.no, 0, 1);
  if (func_TextToInt(kept) > 0) {
    const int index = ccbb_deliverDelayGroup->findColumnText(0, kept);
    if (index >= 0) ccbb_deliverDelayGroup->setItemIndex(index);
  }
}

// --- check lists ------------------------------------------------------------

void TMessageF::proc_GetDbShopSearch(int ANo) {
  // The whole list at once while the window is seen; a shop's row at the
  // next display frame.
  if (m_pushedShops.func_Note(ANo)) proc_ShowDbShop(0);
}

// Riders take the same path as shops: true from func_Note means refill now, otherwise the
// callbacks set up in the constructor draw the rows later.
void TMessageF::proc_GetDbStaffSearch(int ANo) {
  if (m_pushedRiders.func_Note(ANo)) proc_ShowDbRider(0);
}

// Shows the company's connected shops of status "Y", in the chosen group if there is one. For a
// single shop the other conditions stay in force, so one that disconnected or left the group is
// not found, and proc_FillCheckList then removes its row.
void TMessageF::proc_ShowDbShop(int ANo) {
  // The refill reads all matching shops anew, so pushes still waiting would only repeat the work.
  if (ANo <= 0) m_pushedShops.proc_Drop();
  ServiceFrame::func_Guard({formName, "proc_GetDbShopSearch"}, [&] {
    TShopLocalSearchDto criteria;
    criteria.companyNo = loginStaff->company.no;
    criteria.statusCodes = {QStringLiteral("Y")};
    criteria.connectedYn = QStringLiteral("Y");
    if (ANo > 0) criteria.no = ANo;
    // Without a chosen group the condition is left out altogether, which keeps shops of any group
    // in the list.
    if (const qint32 group = func_ChosenGroup(ccbb_shopDelayGroup); group > 0) criteria.groupNos = {group};
    TShopSearchs shops;
    ShopService::proc_GetDbShopSearch(criteria, shops);
    QList<TCheckRow> rows;
    for (const TShopSearchDto& s : shops)
      rows << TCheckRow{s.no,
                        {{m_shopCols.name, s.name}, {m_shopCols.telNo, s.telNo}, {m_shopCols.address, s.address}}};
    proc_FillCheckList(cg_shopList, m_shopCols.checkbox, m_shopCols.no, ANo, rows);
  });
}

// Works like proc_ShowDbShop, with the role "D" as a further condition. A rider who goes offline
// therefore drops out of the list at his next push, together with his tick.
void TMessageF::proc_ShowDbRider(int ANo) {
  if (ANo <= 0) m_pushedRiders.proc_Drop();
  ServiceFrame::func_Guard({formName, "proc_GetDbStaffSearch"}, [&] {
    TStaffLocalSearchDto criteria;
    criteria.companyNo = loginStaff->company.no;
    criteria.statusCodes = {QStringLiteral("Y")};
    criteria.roles = {QStringLiteral("D")};
    criteria.connectedYn = QStringLiteral("Y");
    if (ANo > 0) criteria.no = ANo;
    if (const qint32 group = func_ChosenGroup(ccbb_deliverDelayGroup); group > 0) criteria.groupNos = {group};
    TStaffSearchs staffs;
    StaffService::proc_GetDbStaffSearch(criteria, staffs);
    QList<TCheckRow> rows;
    for (const TStaffSearchDto& s : staffs)
      rows << TCheckRow{s.no,
                        {{m_deliverCols.name, s.name},
                         {m_deliverCols.telNo, s.telNo},
                         {m_deliverCols.cellNo, s.cellNo},
                         {m_deliverCols.restYn, func_BoolToYN(s.restYn)},
                         {m_deliverCols.juminName, s.juminName}}};
    proc_FillCheckList(cg_deliverList, m_deliverCols.checkbox, m_deliverCols.no, ANo, rows);
  });
}

// Follows the state of the box in both directions: setting it ticks the whole list, clearing it
// unticks the whole list, single choices included.
void TMessageF::cb_shopAllClick() {
  if (m_shopCols.checkbox >= 0) cg_shopList->setAllCheckBoxes(m_shopCols.checkbox, cb_shopAll->isChecked());
}

void TMessageF::cb_deliverAllClick() {
  if (m_deliverCols.checkbox >= 0)
    cg_deliverList->setAllCheckBoxes(m_deliverCols.checkbox, cb_deliverAll->isChecked());
}

// --- sends ------------------------------------------------------------------

void TMessageF::proc_Alert(AlertWindow* alert, const QString& text) { proc_ShowAlert(alert, sendTitle, text); }

// Sends the text to the ticked rows of one list. The checks run from selection to text to a send
// still out, and a failed check leaves the text and ticks untouched.
void TMessageF::proc_SendTicked(ColumnGrid* grid, int checkCol, int noCol, QComboBox* edit, bool shops) {
  const TArgOfInteger nos = func_TickedNos(grid, checkCol, noCol);
  if (nos.isEmpty()) {
    proc_Alert(Alert, shops ? QStringLiteral("매장을 선택하세요.") : QStringLiteral("기사를 선택하세요."));
    return;
  }
  TMessageSendRequest request;
  request.header.serviceCode = QStringLiteral("MESSAGE_SEND_REQUEST");
  request.body.message = edit->currentText().trimmed();
  if (shops)
    request.body.shopNos = nos;
  else
    request.body.deliverNos = nos;
  if (request.body.message.isEmpty()) {
    proc_Alert(errAlert, QStringLiteral("메세지 내용을 입력하세요."));
    return;
  }
  // Each kind of receiver has its own turn, so a slow send to shops does not hold up one to
  // riders. While a turn is out, a second click or Return is ignored and the message does not go
  // twice.
  TRequestTurn& turn = sendTurn(shops ? sendShops : sendRiders);
  if (turn.out()) return;
  // The request is copied into the job, so changes to the text or ticks after this point do not
  // alter what is sent.
  RequestRunner::proc_RunTurn<TMessageSendResponse>(
      this, turn, {formName, shops ? "btn_shopSendClick" : "btn_deliverSendClick"},
      [request](TMessageSendResponse& response) { MessageService::proc_SaveRestMessageSend(request, response); },
      [this, grid, edit, checkCol](const TMessageSendResponse& response) {
        // A refused send shows the server's result and keeps the text and ticks, so the user can
        // try again without entering them anew.
        if (!ServiceFrame::func_IsOk(response.header)) {
          proc_Alert(errAlert, func_ResultText(response.header));
          return;
        }
        proc_Alert(Alert, QStringLiteral("전송되었습니다."));
        // Choosing item 0 copies its phrase into the edit line, so the line has to be cleared
        // after it, not before.
        if (edit->count() > 0) edit->setCurrentIndex(0);
        edit->clearEditText();
        grid->setAllCheckBoxes(checkCol, false);
      });
}

void TMessageF::btn_shopSendClick() {
  proc_SendTicked(cg_shopList, m_shopCols.checkbox, m_shopCols.no, edt_shopMessages, true);
}

void TMessageF::btn_deliverSendClick() {
  proc_SendTicked(cg_deliverList, m_deliverCols.checkbox, m_deliverCols.no, edt_deliverMessages, false);
}

// Sends to a group of the user's own company. The company number goes into one of two lists,
// managerCompanyNos or staffCompanyNos, and that alone tells the two kinds of receiver apart.
void TMessageF::proc_SendToCompany(QComboBox* edit, bool managers) {
  TMessageSend request;
  request.message = edit->currentText().trimmed();
  if (request.message.isEmpty()) {
    proc_Alert(errAlert, QStringLiteral("메세지 내용을 입력하세요."));
    return;
  }
  const qint32 companyNo = loginStaff->company.no;
  if (managers)
    request.managerCompanyNos.append(companyNo);
  else
    request.staffCompanyNos.append(companyNo);
  TRequestTurn& turn = sendTurn(managers ? sendManagers : sendCompany);
  // A send of the same kind still out swallows this one; the typed text stays in the box.
  if (turn.out()) return;
  RequestRunner::proc_RunTurn<TMessagePacketDto>(
      this, turn, {formName, managers ? "btn_manageSendClick" : "btn_companySendClick"},
      [request](TMessagePacketDto& response) { MessageService::proc_SaveRestMessageSend(request, response); },
      [this, edit](const TMessagePacketDto& response) {
        if (!ServiceFrame::func_IsOk(response.header)) {
          proc_Alert(errAlert, func_ResultText(response.header));
          return;
        }
        proc_Alert(Alert, QStringLiteral("전송되었습니다."));
        if (edit->count() > 0) edit->setCurrentIndex(0);
        edit->clearEditText();
      });
}

void TMessageF::btn_companySendClick() { proc_SendToCompany(edt_companyMessages, false); }
void TMessageF::btn_manageSendClick() { proc_SendToCompany(edt_manageMessages, true); }

// --- phrases ----------------------------------------------------------------

QComboBox* TMessageF::phraseCombo(const QString& kindCode) const {
  if (kindCode == QLatin1String("CS")) return edt_shopMessages;
  if (kindCode == QLatin1String("CF")) return edt_deliverMessages;
  if (kindCode == QLatin1String("FF")) return edt_companyMessages;
  if (kindCode == QLatin1String("MM")) return edt_manageMessages;
  // Null marks a kind without a box in this window; proc_GetMessagesInfo relies on it to leave
  // such kinds alone.
  return nullptr;
}

// Loads the phrases of one kind into its box. Type codes other than "D" and unknown kinds are
// ignored, so it can be called for phrases that do not concern this window.
void TMessageF::proc_GetMessagesInfo(const QString& ATypeCode, const QString& AKindCode) {
  QComboBox* combo = phraseCombo(AKindCode);
  if (ATypeCode != QLatin1String("D") || !combo) return;
  // Picks the turn by the kind's place: "CS" 0, "CF" 1, "FF" 2, "MM" 3. The null check above rules
  // out -1, as long as this list holds the same codes as phraseCombo and m_phraseTurns has a place
  // for each.
  const int kind = int(QStringList{QStringLiteral("CS"), QStringLiteral("CF"), QStringLiteral("FF"), QStringLiteral("MM")}
                           .indexOf(AKindCode));
  proc_GetPhraseCombo(this, m_phraseTurns[kind], combo, AKindCode, formName);
}

// Brings an open phrase window to the front instead of making another. A new one gets this window
// as its owner and is deleted with it.
void TMessageF::btn_customMessageClick() {
  auto* phrases = func_FindForm<TCustomMessageF>();
  if (!phrases) phrases = new TCustomMessageF(this);
  phrases->show();
  phrases->raise();
  phrases->activateWindow();
}

// --- receive logs -----------------------------------------------------------

QTextEdit* TMessageF::view(TMessageView which) const {
  switch (which) {
    case TMessageView::Shop:
      return mm_shopMessage;
    case TMessageView::Deliver:
      return mm_deliverMessage;
    case TMessageView::Company:
      return mm_companyMessage;
    case TMessageView::Manage:
      return mm_manageMessage;
  }
  // Reached only by a value outside the four cases; proc_AddMessage then adds nothing and does not
  // pop up.
  return nullptr;
}

// Appends one line to a receive log in its colour and scrolls to it. With popup set, a hidden
// window is shown, which runs FormShow as any other show does.
void TMessageF::proc_AddMessage(TMessageView which, TMessageColour colour, const QString& line, bool popup) {
  QTextEdit* log = view(which);
  if (!log) return;
  // A cursor of its own writes at the end of the document, so text the user has selected in the
  // log stays selected.
  QTextCursor cursor(log->document());
  cursor.movePosition(QTextCursor::End);
  QTextCharFormat format;
  format.setForeground(colour == TMessageColour::Blue ? QColor(Qt::blue) : QColor(Qt::black));
  // A new block starts only after existing text; otherwise the first message would stand below an
  // empty line.
  if (!log->document()->isEmpty()) cursor.insertBlock();
  cursor.insertText(line, format);
  proc_ScrollRichEditToEnd(log);
  if (popup) {
    show();
    raise();
  }
}

void TMessageF::btn_memoClearClick() {
  for (QTextEdit* log : {mm_shopMessage, mm_deliverMessage, mm_companyMessage, mm_manageMessage}) log->clear();
}

// --- message log ------------------------------------------------------------

void TMessageF::btn_messageSearchClick() {
  // The old rows go before the request is sent, so a failed or empty search leaves an empty grid
  // and not the result of the last one.
  proc_ClearColumnGrid(cg_messageLogs);
  TMessagesSearchDto request;
  request.page = 0;
  request.size = 999;
  request.direction = QStringLiteral("DESC");
  // Takes the code in front of the colon, so "CS:지사-매장" becomes "CS".
  request.searchKind = func_GetToken(cbb_searchKind->currentText(), 0, QLatin1Char(':'));
  request.companyNo = loginStaff->company.no;
  const auto [from, to] = BusinessDay::func_Window({24, 0}, {0, 24});
  request.searchFromDt = from;
  request.searchToDt = to;
  const QString name = edt_searchName->text().trimmed();
  if (cbb_searchNameKind->currentText() == QStringLiteral("받는사람"))
    request.toName = name;
  else
    request.fromName = name;
  // The turn also holds the page while the search is out, as set up in the constructor.
  proc_SendTurn(this, m_logTurn, {formName, "btn_messageSearchClick"}, request, MessageService::proc_GetRestMessageLogSearch,
      [this](const TMessageLogPacketDto& response) {
        if (ServiceFrame::func_IsOk(response.header))
          proc_SetMessageLogs(response.body.list);
      });
}

// Colours a row by its sender. Column 6 is the sending time and is empty in a blank row, which
// keeps its normal colour. Numbers are written as text, with "0" for no sender of that kind: a
// shop number of "0" and a rider number of "17" make the row yellow.
void TMessageF::proc_LogCellColor(int col, int row, TCellColor& color) const {
  const ColumnGrid* grid = cg_messageLogs;
  if (!grid->isDataRow(row)) return;
  if (!grid->cells(6, row).isEmpty()) {
    if (grid->cells(2, row) != QLatin1String("0"))
      color.background = func_BgrColor(shopSenderBgr);
    else if (grid->cells(1, row) != QLatin1String("0"))
      color.background = QColor(Qt::yellow);
    else
      color.background = QColor(Qt::white);
  }
  // Comes after the sender colour so that red wins, and only in the cell of column 10; the rest of
  // the row still shows who sent the message.
  if (col == 10 && grid->cells(10, row) == QStringLiteral("차단")) color.background = QColor(Qt::red);
}

void TMessageF::proc_SetMessageLogs(const TMessageLogList& list) {
  // The grid was cleared before the search, so an empty answer has nothing to do.
  if (list.isEmpty()) return;
  ColumnGrid* grid = cg_messageLogs;
  grid->beginUpdate();
  grid->setRowCount(int(list.size()) + grid->fixedRows());
  for (int i = 0; i < list.size(); ++i) {
    const TMessageLogDto& m = list[i];
    const int row = grid->firstDataRow() + i;
    // The texts stand in the order of the grid's eleven columns, from fromStaffNo to blockYn. The
    // loop below takes them by position, so a new column needs an entry here and a higher limit
    // there.
    const QString texts[] = {QString::number(m.fromManagerNo), QString::number(m.fromDeliverNo),
                             QString::number(m.fromShopNo),    QString::number(m.toCompanyNo),
                             QString::number(m.toDeliverNo),   QString::number(m.toShopNo),
                             m.createdDt,                      m.fromName,
                             m.toName,                         m.message,
                             m.blockYn ? QStringLiteral("차단") : QString()};
    for (int col = 0; col < 11; ++col) grid->setCells(col, row, texts[col]);
  }
  grid->endUpdate();
}

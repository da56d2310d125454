/*
 * Builds the main window from tables, prepares the session settings and carries an accepted login
 * on to the start-up load. The constructor makes the widgets first and runs FormCreate last,
 * because that step resets fields and labels the earlier ones made. After the login,
 * proc_InitLogin checks the result and either completes the start, with orders already loaded or
 * fetched on a request turn, or closes the window. These steps share localSetting, the session's
 * copy of the settings; the quick menu also stores its changes through LocalSetting. Closing
 * writes the backup copies, and destruction stops the timers and the push link.
 */
#include "app/MainFrm.h"

#include "app/LoginFrm.h"

#include "services/OrderService.h"
#include "services/PushDispatcher.h"

#include <cstdio>
#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStatusBar>
#include <QToolButton>
#include <cmath>
#include <exception>

#include "core/AppFlags.h"
#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/Constants.h"
#include "core/DeploySettings.h"
#include "core/LogUtils.h"
#include "core/MessageDialogPort.h"
#include "localdb/DmFrm.h"
#include "localdb/LocalSetting.h"
#include "net/Session.h"
#include "net/TcpLink.h"
#include "platform/WinapiUtils.h"
#include "ui/common/requests/RequestRunner.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/RibbonPager.h"
#include "widgets/ToolPanelTab.h"

namespace {

// Serves both as the window's object name and as the unit name in this window's log entries.
const QString mainFormName = QString::fromLatin1(TMainF::formName);

// Reads the exception text as UTF-8, so Korean messages reach the log intact.
QString errorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

// The ribbon: pages, their toolbars and the buttons of each toolbar.
struct TRibbonPage {
  const char* name;
  // UTF-8 text, converted with fromUtf8; the names in these tables are plain ASCII and go through
  // fromLatin1.
  const char* caption;
};
constexpr TRibbonPage ribbonPages[] = {
    {"AdvPage1", "주 문"}, {"AdvPage3", "매 장"}, {"AdvPage4", "직 원"}, {"AdvPage5", "업 체"}, {"AdvPage2", "설 정"},
};

struct TRibbonToolBar {
  const char* page;
  const char* name;
};
// `page` must repeat a name from ribbonPages. One page can hold several tool bars: AdvPage2 has
// three.
constexpr TRibbonToolBar ribbonToolBars[] = {
    {"AdvPage1", "tb_order"},           {"AdvPage3", "tb_shop"},          {"AdvPage4", "tb_staff"},
    {"AdvPage5", "tb_company_manager"}, {"AdvPage2", "tb_company_edit"},  {"AdvPage2", "tb_company_setting"},
    {"AdvPage2", "tb_support"},
};

struct TRibbonButton {
  const char* toolBar;
  const char* name;
  const char* caption;
};
// `toolBar` must repeat a name from ribbonToolBars, and the rows are added in the order given
// here.
constexpr TRibbonButton ribbonButtons[] = {
    {"tb_order", "btn_totalList", "집계조회"},
    {"tb_order", "btn_orderGroup", "주문지역그룹"},
    {"tb_order", "btn_mapView", "지도관제"},
    {"tb_order", "btn_orderCreate", "주문등록"},
    {"tb_order", "btn_message", "메세지"},
    {"tb_shop", "btn_shopCreate", "매장등록"},
    {"tb_shop", "btn_shopList", "매장관리"},
    {"tb_shop", "btn_shopGroup", "매장그룹"},
    {"tb_staff", "btn_staffCreate", "직원등록"},
    {"tb_staff", "btn_staffList", "직원관리"},
    {"tb_staff", "btn_staffGroup", "직원그룹"},
    {"tb_staff", "btn_otpReset", "OTP 설정"},
    {"tb_staff", "btn_passwordReset", "비밀번호변경"},
    {"tb_company_manager", "btn_companyList", "업체관리"},
    {"tb_company_manager", "btn_companyBank", "출금계좌관리"},
    {"tb_company_manager", "btn_companyOutPrice", "출 금"},
    {"tb_company_manager", "btn_depositPwdReset", "출금비번설정"},
    {"tb_company_manager", "btn_product", "상품주문/관리"},
    {"tb_company_manager", "btn_rentManage", "비용관리"},
    {"tb_company_manager", "btn_costManage", "수당관리"},
    {"tb_company_manager", "btn_companyTax", "인증서 등록/갱신"},
    {"tb_company_edit", "btn_companyEdit", "업체정보수정"},
    {"tb_company_setting", "btn_companySetting", "환경설정"},
    {"tb_company_setting", "btn_companyStatus", "운영설정"},
    {"tb_support", "btn_remote_center", "원격지원"},
    {"tb_support", "btn_manual", "메뉴얼보기"},
    {"tb_support", "btn_cidSetting", "CID 설정"},
};

// The status edits of the company strip and their texts.
struct TStatusEdit {
  // Points to the window's field, so that the loop in proc_CreateStatusStrip can store the edit it
  // makes without naming it.
  QLineEdit* TMainF::*edit;
  const char* name;
  // In statusEdits this is the content of the edit itself; in countEdits it is the label beside an
  // edit that holds a number.
  const char* text;
};
const TStatusEdit statusEdits[] = {
    {&TMainF::edt_deliverAssignYn, "edt_deliverAssignYn", "기사배차"},
    {&TMainF::edt_exposeShareYn, "edt_exposeShareYn", "공 유"},
    {&TMainF::edt_rainYn, "edt_rainYn", "우천할증"},
    {&TMainF::edt_snowYn, "edt_snowYn", "폭설할증"},
    {&TMainF::edt_holidayYn, "edt_holidayYn", "공휴일 할증"},
    {&TMainF::edt_rejectRainYn, "edt_rejectRainYn", "침수구역차단"},
    {&TMainF::edt_rejectSnowYn, "edt_rejectSnowYn", "결빙구역차단"},
};
// proc_CreateStatusStrip builds these edits and proc_Init sets them to "0";
// proc_ShowTodayTotalCount later writes the counted figures.
const TStatusEdit countEdits[] = {
    {&TMainF::edt_unassignCount, "edt_unassignCount", "대기"},
    {&TMainF::edt_assignCount, "edt_assignCount", "접수"},
    {&TMainF::edt_completeCount, "edt_completeCount", "완료"},
};

// The check boxes of the quick menu: the session flag each sets and the row
// each stores.
struct TQuickFlag {
  QCheckBox* TMainF::*box;
  const char* name;
  const char* caption;
  LocalSetting::TMainFlag flag;
  // The session copy of the flag in localSetting; `flag` picks the stored one. Both must mean the
  // same setting, or a click would change one thing now and another at the next read.
  bool TLocalSettingDto::*field;
};
// Row order is the order of the boxes on screen. Creating, saving and reading the boxes all loop
// over this table, but a new row still needs its own click handler, connected in
// proc_CreateQuickMenu.
const TQuickFlag quickFlags[] = {
    {&TMainF::cb_shopMessagePopupYn, "cb_shopMessagePopupYn", "매장 메세지 수신시 자동 팝업",
     LocalSetting::TMainFlag::ShopMessagePopup, &TLocalSettingDto::shopMessagePopupYn},
    {&TMainF::cb_deliverMessagePopupYn, "cb_deliverMessagePopupYn", "기사 메세지 수신시 자동 팝업",
     LocalSetting::TMainFlag::DeliverMessagePopup, &TLocalSettingDto::deliverMessagePopupYn},
    {&TMainF::cb_companyMessagePopupYn, "cb_companyMessagePopupYn", "업체단체 메세지 수신시 자동 팝업",
     LocalSetting::TMainFlag::CompanyMessagePopup, &TLocalSettingDto::companyMessagePopupYn},
    {&TMainF::cb_manageMessagePopupYn, "cb_manageMessagePopupYn", "관리자단체 메세지 수신시 자동 팝업",
     LocalSetting::TMainFlag::ManageMessagePopup, &TLocalSettingDto::manageMessagePopupYn},
    {&TMainF::cb_viewMapRiderAssignedYn, "cb_viewMapRiderAssignedYn", "기사 배차 현황 보기",
     LocalSetting::TMainFlag::ViewMapRiderAssigned, &TLocalSettingDto::viewMapRiderAssignedYn},
    {&TMainF::cb_callSoundYn, "cb_callSoundYn", "주문 알림음", LocalSetting::TMainFlag::CallSound,
     &TLocalSettingDto::callSoundYn},
    {&TMainF::cb_messageSoundYn, "cb_messageSoundYn", "메세지 알림음", LocalSetting::TMainFlag::MessageSound,
     &TLocalSettingDto::messageSoundYn},
};


// The parent owns the panel, so callers keep a plain pointer and never delete it. The object name
// lets style sheets and findChild reach it.
QWidget* namedPanel(const char* name, QWidget* parent, bool framed = false) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QString::fromLatin1(name));
  if (framed) panel->setFrameShape(QFrame::StyledPanel);
  return panel;
}

}  // namespace

// The order of the steps matters: each layout call below needs the widget its create step has just
// stored, and FormCreate uses the ribbon, the count edits and the notice label.
TMainF::TMainF(QWidget* parent) : QMainWindow(parent) {
  setObjectName(mainFormName);
  // proc_SetTodayTotalCount just notes a change on m_todayCounts; this callback then does the
  // actual count. Going through it is what keeps a burst of order changes from counting once per
  // change.
  m_todayCounts.proc_Setup(this, {}, [this] { proc_ShowTodayTotalCount(); });
  // Three figures that read every order of the day: at most twice a second.
  m_todayCounts.proc_SetLeastInterval(IMainWindowPush::todayCountsLeastMs);
  // A first title only; FormCreate replaces it once the program version is known.
  setWindowTitle(QString::fromUtf8(designCaption));
  resize(1400, 900);

  auto* central = new QWidget(this);
  central->setObjectName(QStringLiteral("pnl_main"));
  auto* layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  setCentralWidget(central);

  proc_CreateRibbon();
  layout->addWidget(tbp_menu_pager);
  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  proc_CreateOrderPanels();
  proc_CreateQuickMenu();
  // Stretch 1 gives the spare width to the orders, while the quick menu keeps the width of its
  // open panel or tabs.
  middle->addWidget(pnl_order, 1);
  middle->addWidget(tpt_fastMenu);
  layout->addLayout(middle, 1);
  proc_CreateStatusStrip();
  layout->addWidget(pnl_companyStatusInfo);
  proc_CreateStatusBar();

  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  proc_RegisterWindows();
  proc_ConnectRibbon();

  m_clockTimer.setInterval(1000);
  connect(&m_clockTimer, &QTimer::timeout, this, [this] {
    VrClock1->setText(Clock::now().toString(QStringLiteral("HH:mm:ss")));
  });
  // Sets the time at once; the timer's first tick comes a second later and the label would be
  // blank until then. VrClock1 exists since proc_CreateOrderPanels.
  VrClock1->setText(Clock::now().toString(QStringLiteral("HH:mm:ss")));
  m_clockTimer.start();
  // Creates and connects the clock without starting it; proc_StartHourMinuteClock does that, so
  // the hourly and minute work does not begin with the constructor.
  proc_CreateHourMinuteClock();

  // Last, since it reaches into widgets made above and creates the push link.
  FormCreate();
}

// FormDestroy runs while the child widgets still exist; Qt deletes them afterwards, in the base
// class destructor.
TMainF::~TMainF() { FormDestroy(); }

// ---------------------------------------------------------------------------
// Layout

void TMainF::proc_CreateRibbon() {
  tbp_menu_pager = new RibbonPager(this);
  tbp_menu_pager->setObjectName(QStringLiteral("tbp_menu_pager"));
  for (const TRibbonPage& p : ribbonPages)
    tbp_menu_pager->addPage(QString::fromLatin1(p.name), QString::fromUtf8(p.caption));
  // Pages, then tool bars, then buttons: each entry names its container by text, so the container
  // has to be added before it.
  for (const TRibbonToolBar& t : ribbonToolBars)
    tbp_menu_pager->addToolBar(QString::fromLatin1(t.page), QString::fromLatin1(t.name));
  for (const TRibbonButton& b : ribbonButtons)
    tbp_menu_pager->addButton(QString::fromLatin1(b.toolBar), QString::fromLatin1(b.name),
                              QString::fromUtf8(b.caption));
  // The host of the shop delay groups, beside the order commands.
  pnl_shopGroups = namedPanel("pnl_shopGroups", tbp_menu_pager);
  auto* shopGroupsLayout = new QHBoxLayout(pnl_shopGroups);
  shopGroupsLayout->setContentsMargins(0, 0, 0, 0);
  tbp_menu_pager->addPageWidget(QStringLiteral("AdvPage1"), pnl_shopGroups, 1);
}

void TMainF::proc_CreateQuickMenu() {
  // Fills the right-hand tab with three panels: the staff list, the quick menu and the company
  // list. The first and last get just an empty layout here, ready for content added later.
  tpt_fastMenu = new ToolPanelTab(this, ToolPanelTab::TSide::Right);
  tpt_fastMenu->setObjectName(QStringLiteral("tpt_fastMenu"));

  tp_staffList = tpt_fastMenu->addPanel(QStringLiteral("tp_staffList"), QStringLiteral(" 직원현황"));
  tp_staffList->setLockHint(QStringLiteral("창 고정"));
  tp_staffList->setUnlockHint(QStringLiteral("창고정 해제"));
  tp_staffList->setOpenWidth(300);
  auto* staffLayout = new QVBoxLayout(tp_staffList->host());
  staffLayout->setContentsMargins(0, 0, 0, 0);
  // Locking and unlocking both save the panel's size together with the lock state, so the saved
  // size is the one at the moment of that click.
  connect(tp_staffList, &ToolPanel::locked, this, &TMainF::tp_staffListLock);
  connect(tp_staffList, &ToolPanel::unlocked, this, &TMainF::tp_staffListUnlock);

  AdvToolPanel1 = tpt_fastMenu->addPanel(QStringLiteral("AdvToolPanel1"), QStringLiteral(" 빠른 메뉴"));
  AdvToolPanel1->setOpenWidth(260);
  QWidget* quick = AdvToolPanel1->host();
  auto* quickLayout = new QVBoxLayout(quick);
  quickLayout->setContentsMargins(6, 6, 6, 6);
  quickLayout->setSpacing(6);

  cg_orderGroup = new ColumnGrid(quick);
  cg_orderGroup->setObjectName(QStringLiteral("cg_orderGroup"));
  cg_orderGroup->setMinimumHeight(120);
  quickLayout->addWidget(cg_orderGroup);

  auto* countRow = new QHBoxLayout;
  edt_deliverProcessCount = new QLineEdit(quick);
  edt_deliverProcessCount->setObjectName(QStringLiteral("edt_deliverProcessCount"));
  edt_deliverProcessCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edt_deliverProcessCount->setMaximumWidth(80);
  auto* suffix = new QLabel(QStringLiteral("건"), quick);
  suffix->setObjectName(QStringLiteral("edt_deliverProcessCount_suffix"));
  btn_deliverProcessCount = new QPushButton(QStringLiteral("입 력"), quick);
  btn_deliverProcessCount->setObjectName(QStringLiteral("btn_deliverProcessCount"));
  countRow->addWidget(edt_deliverProcessCount);
  countRow->addWidget(suffix);
  countRow->addWidget(btn_deliverProcessCount);
  countRow->addStretch(1);
  quickLayout->addLayout(countRow);
  connect(btn_deliverProcessCount, &QPushButton::clicked, this, &TMainF::btn_deliverProcessCountClick);

  // Creates the boxes and stores them in their fields. This has to precede the connects below,
  // which would otherwise be given null pointers.
  for (const TQuickFlag& row : quickFlags) {
    auto* box = new QCheckBox(QString::fromUtf8(row.caption), quick);
    box->setObjectName(QString::fromLatin1(row.name));
    this->*(row.box) = box;
    quickLayout->addWidget(box);
  }
  // Connected to clicked rather than toggled: setChecked does not emit clicked, so a value put in
  // by proc_ReadMainFlags is not saved straight back.
  connect(cb_shopMessagePopupYn, &QCheckBox::clicked, this, &TMainF::cb_shopMessagePopupYnClick);
  connect(cb_deliverMessagePopupYn, &QCheckBox::clicked, this, &TMainF::cb_deliverMessagePopupYnClick);
  connect(cb_companyMessagePopupYn, &QCheckBox::clicked, this, &TMainF::cb_companyMessagePopupYnClick);
  connect(cb_manageMessagePopupYn, &QCheckBox::clicked, this, &TMainF::cb_manageMessagePopupYnClick);
  connect(cb_viewMapRiderAssignedYn, &QCheckBox::clicked, this, &TMainF::cb_viewMapRiderAssignedYnClick);
  connect(cb_callSoundYn, &QCheckBox::clicked, this, &TMainF::cb_callSoundYnClick);
  connect(cb_messageSoundYn, &QCheckBox::clicked, this, &TMainF::cb_messageSoundYnClick);

  pnl_orderGroup = namedPanel("pnl_orderGroup", quick);
  auto* orderGroupLayout = new QVBoxLayout(pnl_orderGroup);
  orderGroupLayout->setContentsMargins(0, 0, 0, 0);
  quickLayout->addWidget(pnl_orderGroup, 1);

  tp_companyList = tpt_fastMenu->addPanel(QStringLiteral("tp_companyList"), QStringLiteral("업체정보"));
  tp_companyList->setOpenWidth(300);
  auto* companyLayout = new QVBoxLayout(tp_companyList->host());
  companyLayout->setContentsMargins(0, 0, 0, 0);

  // Opened after all three panels are added, so the window starts with the staff list showing.
  tpt_fastMenu->openPanel(tp_staffList);
}

void TMainF::proc_CreateOrderPanels() {
  pnl_order = namedPanel("pnl_order", this);
  auto* orderLayout = new QVBoxLayout(pnl_order);
  orderLayout->setContentsMargins(0, 0, 0, 0);
  spl_order = new QSplitter(Qt::Vertical, pnl_order);
  spl_order->setObjectName(QStringLiteral("spl_order"));
  orderLayout->addWidget(spl_order);

  // Parented to the splitter at once; the addWidget calls further down settle its position there.
  pnl_orderList = namedPanel("pnl_orderList", spl_order, true);
  auto* listLayout = new QVBoxLayout(pnl_orderList);
  listLayout->setContentsMargins(0, 0, 0, 0);
  listLayout->setSpacing(0);
  auto* clockRow = new QHBoxLayout;
  clockRow->addStretch(1);
  VrClock1 = new QLabel(pnl_orderList);
  VrClock1->setObjectName(QStringLiteral("VrClock1"));
  QFont clockFont = VrClock1->font();
  clockFont.setBold(true);
  VrClock1->setFont(clockFont);
  clockRow->addWidget(VrClock1);
  listLayout->addLayout(clockRow);
  listLayout->addStretch(1);

  // Lower half of the splitter: a row with the drop-down button on top and a stretch that holds
  // the free space below it.
  pnl_staffOrderList = namedPanel("pnl_staffOrderList", spl_order, true);
  auto* staffOrderLayout = new QVBoxLayout(pnl_staffOrderList);
  staffOrderLayout->setContentsMargins(0, 0, 0, 0);
  staffOrderLayout->setSpacing(0);
  auto* buttonRow = new QHBoxLayout;
  btn_staffOrderViewYn = new QToolButton(pnl_staffOrderList);
  btn_staffOrderViewYn->setObjectName(QStringLiteral("btn_staffOrderViewYn"));
  btn_staffOrderViewYn->setArrowType(Qt::DownArrow);
  btn_staffOrderViewYn->setAutoRaise(true);
  connect(btn_staffOrderViewYn, &QToolButton::clicked, this, &TMainF::btn_staffOrderViewYnDropDown);
  buttonRow->addWidget(btn_staffOrderViewYn);
  buttonRow->addStretch(1);
  staffOrderLayout->addLayout(buttonRow);
  staffOrderLayout->addStretch(1);

  // Both panels are already children of the splitter. Adding them in this order makes the order
  // list index 0 and the staff order list index 1, which the stretch factors and sizes below rely
  // on.
  spl_order->addWidget(pnl_orderList);
  spl_order->addWidget(pnl_staffOrderList);
  // Extra height goes to the order list: a window made 100 pixels taller gives them to index 0,
  // and the lower panel keeps its height.
  spl_order->setStretchFactor(0, 1);
  spl_order->setStretchFactor(1, 0);
  // Relative sizes, scaled by the splitter to the height it really has: 600 to 200 is three
  // quarters to one quarter, before the handle is taken off.
  spl_order->setSizes({600, 200});
}

void TMainF::proc_CreateStatusStrip() {
  pnl_companyStatusInfo = namedPanel("pnl_companyStatusInfo", this);
  auto* strip = new QHBoxLayout(pnl_companyStatusInfo);
  strip->setContentsMargins(4, 3, 4, 3);
  strip->setSpacing(3);
  // Measured with the window's own font, so the fixed widths below follow a different font or
  // scaling set before this point.
  const QFontMetrics metrics(font());
  for (const TStatusEdit& e : statusEdits) {
    auto* edit = new QLineEdit(QString::fromUtf8(e.text), pnl_companyStatusInfo);
    edit->setObjectName(QString::fromLatin1(e.name));
    edit->setReadOnly(true);
    // Keeps the Tab key and mouse clicks from putting the cursor into an edit that is there for
    // display.
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignCenter);
    // The width comes from the text: one that measures 60 pixels gets an edit of 84, the 24
    // covering frame and margins. A text changed later does not resize it.
    edit->setFixedWidth(metrics.horizontalAdvance(edit->text()) + 24);
    this->*(e.edit) = edit;
    strip->addWidget(edit);
  }
  strip->addSpacing(10);
  for (const TStatusEdit& e : countEdits) {
    auto* label = new QLabel(QString::fromUtf8(e.text), pnl_companyStatusInfo);
    // Derives the label's name from the edit's, so edt_assignCount is accompanied by
    // edt_assignCount_label.
    label->setObjectName(QString::fromLatin1(e.name) + QStringLiteral("_label"));
    auto* edit = new QLineEdit(pnl_companyStatusInfo);
    edit->setObjectName(QString::fromLatin1(e.name));
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for five digits: at 7 pixels a digit the edit is 35 + 14 = 49 wide. Longer numbers
    // still fit in the edit but scroll out of view.
    edit->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("00000")) + 14);
    label->setBuddy(edit);
    this->*(e.edit) = edit;
    strip->addWidget(label);
    strip->addWidget(edit);
  }
  strip->addSpacing(10);
  pnl_notice = namedPanel("pnl_notice", pnl_companyStatusInfo, true);
  auto* noticeLayout = new QHBoxLayout(pnl_notice);
  noticeLayout->setContentsMargins(4, 0, 4, 0);
  txt_notice = new QLabel(pnl_notice);
  txt_notice->setObjectName(QStringLiteral("txt_notice"));
  txt_notice->setTextFormat(Qt::RichText);
  // Must stay false: with it on, the label opens links itself and does not emit linkActivated, so
  // the handler below would not run.
  txt_notice->setOpenExternalLinks(false);
  connect(txt_notice, &QLabel::linkActivated, this, [](const QString& link) { WinapiUtils::func_OpenUrl(link); });
  // Sets the pace without starting the timer. The text switches every half second, so one full
  // blink takes a second.
  m_noticeBlink.setInterval(500);
  connect(&m_noticeBlink, &QTimer::timeout, this, [this] {
    m_noticeShown = !m_noticeShown;
    // Rebuilds the whole text on every tick from the stored title and address; a new notice
    // therefore needs those members set, not just the label.
    txt_notice->setText(func_NoticeHtml(m_noticeTitle, m_noticeBlinkUrl, m_noticeShown));
  });
  noticeLayout->addWidget(txt_notice, 1);
  strip->addWidget(pnl_notice, 1);
}

// Makes one label per entry of statusPanelWidths and keeps it in m_statusPanels under the same
// index, so both need the same length. Other code reaches the labels through statusPanel.
void TMainF::proc_CreateStatusBar() {
  sb_main = new QStatusBar(this);
  sb_main->setObjectName(QStringLiteral("sb_main"));
  sb_main->setSizeGripEnabled(false);
  for (int i = 0; i < int(statusPanelWidths.size()); ++i) {
    auto* panel = new QLabel(sb_main);
    panel->setObjectName(QStringLiteral("sb_main_%1").arg(i));
    panel->setFrameShape(QFrame::StyledPanel);
    panel->setContentsMargins(4, 0, 4, 0);
    const bool last = i + 1 == int(statusPanelWidths.size());
    // The last panel takes the rest of the bar.
    if (last) panel->setMinimumWidth(statusPanelWidths[i]);
    else panel->setFixedWidth(statusPanelWidths[i]);
    sb_main->addWidget(panel, last ? 1 : 0);
    m_statusPanels[i] = panel;
  }
  setStatusBar(sb_main);
}

// Returns null for an index outside the bar, negative ones included, so callers test the result
// before writing, as proc_SetTotalPrice does.
QLabel* TMainF::statusPanel(int index) const {
  return index >= 0 && index < int(m_statusPanels.size()) ? m_statusPanels[index] : nullptr;
}

// ---------------------------------------------------------------------------
// Creation, close and destruction

TServerProfile TMainF::func_ServerProfile(double osVersion) {
  // Picks the addresses and ports for the system version. Below 6.1 (Windows 7) the two HTTP
  // services use the plain HTTP address and port, from there on HTTPS: 6.0 takes the first branch,
  // 10.0 the second. The TCP host and port are the same in both. Ports come from the deployment
  // settings, with the constant passed along as the fallback.
  const DeploySettings& settings = DeploySettings::instance();
  TServerProfile profile;
  if (osVersion < 6.1) {
    profile.deliveryHttpUrl = Constants::apiHttpUrl();
    profile.deliveryTcpUrl = Constants::apiHost();
    profile.posHttpUrl = Constants::webHttpUrl();
    profile.deliveryHttpPort = settings.integer(SettingKey::restHttpPort, Constants::restHttpPort);
    profile.deliveryTcpPort = settings.integer(SettingKey::tcpPort, Constants::tcpPort);
    profile.posHttpPort = settings.integer(SettingKey::webHttpPort, Constants::webHttpPort);
  } else {
    profile.deliveryHttpUrl = Constants::apiHttpsUrl();
    profile.deliveryTcpUrl = Constants::apiHost();
    profile.posHttpUrl = Constants::webHttpsUrl();
    profile.deliveryHttpPort = settings.integer(SettingKey::restHttpsPort, Constants::restHttpsPort);
    profile.deliveryTcpPort = settings.integer(SettingKey::tcpPort, Constants::tcpPort);
    profile.posHttpPort = settings.integer(SettingKey::webHttpsPort, Constants::webHttpsPort);
  }
  return profile;
}

// Deletes the files in `folder` that match `mask` and whose names begin with a day before
// `cutOff`, and returns how many went. The age is read from the name, not from the file's time
// stamp, so copying or touching a file does not extend its life.
int TMainF::func_PurgeOldFiles(const QString& folder, const QString& mask, const QDate& cutOff) {
  QStringList names;
  // A result other than 0 means there is no list to work on, so nothing is deleted.
  if (WinapiUtils::func_FindFiles(folder, mask, names, 0, false) != 0) return 0;
  // As yyyyMMdd numbers, days compare in calendar order: a cut-off of 8 March ends in 0308, so
  // that year's 0307 goes and 0308 stays. An invalid date gives 0, and then no file is below the
  // limit.
  const int limit = cutOff.toString(QStringLiteral("yyyyMMdd")).toInt();
  const QString base = QDir(folder).absolutePath() + QLatin1Char('/');
  int deleted = 0;
  for (const QString& name : names) {
    try {
      const QString head = name.trimmed().left(8);
      bool number = head.size() == 8;
      // Eight digits are required because toInt returns 0 for other text: without this check
      // "settings.db" would count as 0, fall below the limit and be deleted.
      for (QChar c : head) number = number && c >= QLatin1Char('0') && c <= QLatin1Char('9');
      if (!number || head.toInt() >= limit) continue;
      // Uses the name as it was listed, not the trimmed one, since the path has to match the file
      // on disk. A file that cannot be removed is just not counted.
      if (QFile::remove(base + name)) ++deleted;
    } catch (...) {
      // One file never stops the pass.
    }
  }
  return deleted;
}

// Three separate passes, each with its own try, so that a failure in one folder does not keep the
// others from being cleared or the window from opening.
void TMainF::proc_PurgeOldFiles() {
  const QDateTime now = Clock::now();
  const QString data = AppFlags::dataPath();
  const QString logs = data + QStringLiteral("LogData/");
  try {
    // 168 hours are seven days, and date() drops the time: on the 20th the cut-off is the 13th,
    // and files named for the 13th or later stay.
    func_PurgeOldFiles(logs, QStringLiteral("*.csl"), now.addSecs(-168 * 3600).date());
  } catch (...) {
  }
  try {
    // A calendar month rather than 30 days; Qt shortens a day the month lacks, so 31 March gives
    // the last day of February.
    func_PurgeOldFiles(logs, QStringLiteral("*.log"), now.date().addMonths(-1));
  } catch (...) {
  }
  try {
    func_PurgeOldFiles(data + QStringLiteral("backup/"), QStringLiteral("*.db"), now.date().addDays(-7));
  } catch (...) {
  }
}

void TMainF::proc_ApplyServerProfile() {
  try {
    // Needs osVersion in localSetting first. It is worked out before the edit, so an exception
    // here leaves the six address fields as they were.
    const TServerProfile profile = func_ServerProfile(localSetting->osVersion);
    localSetting.edit([&profile](TLocalSettingDto& s) {
      s.deliveryHttpUrl = profile.deliveryHttpUrl;
      s.deliveryTcpUrl = profile.deliveryTcpUrl;
      s.posHttpUrl = profile.posHttpUrl;
      s.deliveryHttpPort = profile.deliveryHttpPort;
      s.deliveryTcpPort = profile.deliveryTcpPort;
      s.posHttpPort = profile.posHttpPort;
    });
  } catch (const std::exception& e) {
    // Program start checks the addresses before any window; a window made
    // without them keeps an empty profile.
    proc_WriteLog(mainFormName, QStringLiteral("FormCreate"), errorText(e));
  }
}

// Sets up the session from nothing. The versions have to be stored before proc_ApplyServerProfile,
// which chooses the addresses by the system version, and the clear has to come before both.
void TMainF::FormCreate() {
  localSetting.clear();
  // The file name without its folder, as passed to the version lookup.
  const QString programFile = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  const QString version = WinapiUtils::func_GetFileVersion(programFile);
  const double osVersion = WinapiUtils::func_GetOsVersion();
  localSetting.edit([&](TLocalSettingDto& s) {
    s.version = version;
    s.osVersion = osVersion;
  });
  setWindowTitle(QStringLiteral("%1   (ver : %2)").arg(windowTitle(), version));
  proc_ApplyServerProfile();
  proc_PurgeOldFiles();

  tbp_menu_pager->setActivePage(0);
  // No login yet: proc_InitLogin closes the window unless this flag has been set in the meantime.
  AppFlags::setLoginYn(false);
  AppFlags::setCloseYn(true);
  AppFlags::setDbError(false);
  localSetting.edit([](TLocalSettingDto& s) { s.tcpError = false; });

  // The push link: settings, ping timer and both threads, paused until the
  // first connect after the login.
  m_tcpLink = new TTcpLink(this);
  // The counterpart is proc_UnregisterPushTargets in FormDestroy; a target registered here has to
  // be taken off there before the window is gone.
  proc_RegisterPushTargets();

  proc_Init();
}

// Puts the window into its state without a company: first page, zero counts, no notice and an
// empty loginCompany.
void TMainF::proc_Init() {
  tbp_menu_pager->setActivePage(0);
  tbp_menu_pager->setItemVisible(QStringLiteral("tb_company_manager"), true);
  for (const TStatusEdit& e : countEdits) (this->*(e.edit))->setText(QStringLiteral("0"));
  // Stopped before the label is cleared, as a later tick would write the old notice back.
  m_noticeBlink.stop();
  txt_notice->clear();
  loginCompany.clear();
}

void TMainF::closeEvent(QCloseEvent* event) {
  // Despite its name it has no say in the matter: it returns nothing, and the close is accepted
  // whatever happened in it.
  FormCloseQuery();
  event->accept();
  QMainWindow::closeEvent(event);
}

// A copy that could not be written at the close is said before the end: in
// the console's own dialog, and on the terminal for an end nobody watches.
void TMainF::proc_SayBackupFailed(const QString& problem) {
  proc_WriteLog(mainFormName, QStringLiteral("FormCloseQuery.backup"), problem);
  std::fprintf(stderr, "tarsel_manage: the backup copies were not written: %s\n", problem.toLocal8Bit().constData());
  // The dialog is given TDmF's own message; the particular problem goes to the log and to stderr
  // above.
  func_ShowMessageDialog(QString::fromUtf8(TDmF::kDialogTitle), 3, TDmF::dialogMessage());
}

void TMainF::FormCloseQuery() {
  AppFlags::setCloseYn(true);
  try {
    // The database is disconnected before the copies are written. An exception from either call
    // ends in the same notice as a failed copy, and the close goes on.
    TDmF::instance().proc_Disconnect();
    QString problem;
    if (!TDmF::instance().func_SaveBackupCopies(&problem)) proc_SayBackupFailed(problem);
  } catch (const std::exception& e) {
    proc_SayBackupFailed(errorText(e));
  }
  // closed() is emitted for the first close only. The mark is set before the signal, so a slot
  // that closes the window again does not set it off a second time; the disconnect and the copies
  // above do run again.
  const bool first = !m_closed;
  m_closed = true;
  if (first) emit closed();
}

void TMainF::FormDestroy() {
  // Lets the routine be called ahead of the destructor: the second call returns here and does not
  // stop or unregister anything twice.
  if (m_destroyed) return;
  m_destroyed = true;
  AppFlags::setLoginYn(false);
  m_clockTimer.stop();
  m_noticeBlink.stop();
  // The targets go before the link is stopped, so nothing it still delivers is sent to a window
  // being taken down.
  proc_UnregisterPushTargets();
  if (m_tcpLink) m_tcpLink->proc_Stop();
  proc_FreeCodeSiteLog();
}

// ---------------------------------------------------------------------------
// Login hand-over and the routines the other parts of the console fill

void TMainF::proc_InitLogin() {
  // The gate and the token once more: only an admitted manager's session goes on.
  if (AppFlags::loginYn() && TLoginF::func_Admitted(*loginStaff.snapshot()) && !localSetting->token.isEmpty()) {
    // The start completes once.
    if (m_startUpStarted) return;
    // Set before any loading begins, so a second call while the request is still out returns above
    // instead of starting another.
    m_startUpStarted = true;
    if (m_startUpLoad) {
      // Taken out and reset before completing, so the member is already empty if the completion
      // comes back to it. This path applies when the load was done ahead of this call, and it
      // finishes without another request.
      const TStartUpLoad load = *m_startUpLoad;
      m_startUpLoad.reset();
      m_loadedOrders = load.orders;
      proc_InitLoginComplete(load.notLoaded);
      return;
    }
    // With no load at hand, func_StartUpLoad fills a TStartUpLoad on this window's start-up turn,
    // and the lambda then finishes the same way as the path above.
    RequestRunner::proc_RunTurn<TStartUpLoad>(this, m_startUpTurn, {formName, "proc_InitLoginComplete"},
                                              func_StartUpLoad,
                                              [this](const TStartUpLoad& load) {
                                                m_loadedOrders = load.orders;
                                                proc_InitLoginComplete(load.notLoaded);
                                              });
    // The request may still be out at this point; the rest of the start happens in the lambda.
    return;
  }
  // Reached when one of the three conditions fails: no login, a user who is not admitted, or an
  // empty token. The flag is cleared first, so code that runs during the close sees no login.
  AppFlags::setLoginYn(false);
  close();
}

// Fills `load` in two parts: the orders inside the callback, and notLoaded from the return value
// once the whole set has been fetched. If the callback is not run, the orders stay as they were
// passed in.
void TMainF::func_StartUpLoad(TStartUpLoad& load) {
  // The board's orders, the largest answer, go out as soon as the company
  // (whose partner codes size the request) is in.
  load.notLoaded = InitService::proc_GetRestInitSetInfo(
      [&load] { load.orders = func_LoadBoardOrders(func_OrderBoardSearchRequest()); });
}

// ---------------------------------------------------------------------------
// Quick menu

void TMainF::proc_SaveStaffListPanel(const char* routine, bool locked) {
  // Saves the open width together with the current height. `routine` is just the name for the log,
  // where a failure ends without a message to the user.
  try {
    LocalSetting::func_SaveStaffListPanel(LocalSettingKey::kMainWindowCode, tp_staffList->openWidth(), tp_staffList->height(), locked);
  } catch (const std::exception& e) {
    proc_WriteLog(mainFormName, QString::fromLatin1(routine), errorText(e));
  }
}

void TMainF::tp_staffListLock() { proc_SaveStaffListPanel("tp_staffListLock", true); }
void TMainF::tp_staffListUnlock() { proc_SaveStaffListPanel("tp_staffListUnlock", false); }

void TMainF::btn_deliverProcessCountClick() {
  try {
    const int count = func_TextToInt(edt_deliverProcessCount->text());
    // The session takes the count first and the store follows; if storing throws, the new count
    // still holds for this session.
    localSetting.edit([count](TLocalSettingDto& s) { s.deliverProcessCount = count; });
    LocalSetting::proc_SaveDeliverProcessCount(count);
  } catch (const std::exception& e) {
    proc_WriteLog(mainFormName, QStringLiteral("btn_deliverProcessCountClick"), errorText(e));
  }
}

// Finds the box's row in quickFlags and writes its value to the session, then to the store. A box
// that is not in the table changes nothing. `routine` names the calling handler in the log.
void TMainF::proc_SaveMainFlag(const char* routine, QCheckBox* box) {
  for (const TQuickFlag& row : quickFlags) {
    if (this->*(row.box) != box) continue;
    try {
      // The box has already switched when clicked arrives, so this is the new value.
      const bool value = box->isChecked();
      localSetting.edit([&row, value](TLocalSettingDto& s) { s.*(row.field) = value; });
      LocalSetting::proc_SaveMainFlag(row.flag, value);
    } catch (const std::exception& e) {
      proc_WriteLog(mainFormName, QString::fromLatin1(routine), errorText(e));
    }
    return;
  }
}

// The reverse of proc_SaveMainFlag: takes each stored flag into the session and shows it in its
// box. The boxes must exist, so it can run only after proc_CreateQuickMenu.
void TMainF::proc_ReadMainFlags() {
  for (const TQuickFlag& row : quickFlags) {
    const bool value = LocalSetting::func_GetMainFlag(row.flag);
    localSetting.edit([&row, value](TLocalSettingDto& s) { s.*(row.field) = value; });
    // Holds back the box's signals until the end of this pass of the loop, so showing a stored
    // value does not look like a change made by the user.
    const QSignalBlocker blocker(this->*(row.box));
    (this->*(row.box))->setChecked(value);
  }
}

// This and the handlers below pass their own name for the log and their own box; the flag and
// field follow from the table.
void TMainF::cb_shopMessagePopupYnClick() { proc_SaveMainFlag("cb_shopMessagePopupYnClick", cb_shopMessagePopupYn); }
void TMainF::cb_deliverMessagePopupYnClick() {
  proc_SaveMainFlag("cb_deliverMessagePopupYnClick", cb_deliverMessagePopupYn);
}
void TMainF::cb_companyMessagePopupYnClick() {
  proc_SaveMainFlag("cb_companyMessagePopupYnClick", cb_companyMessagePopupYn);
}
void TMainF::cb_manageMessagePopupYnClick() {
  proc_SaveMainFlag("cb_manageMessagePopupYnClick", cb_manageMessagePopupYn);
}
void TMainF::cb_viewMapRiderAssignedYnClick() {
  proc_SaveMainFlag("cb_viewMapRiderAssignedYnClick", cb_viewMapRiderAssignedYn);
}
void TMainF::cb_callSoundYnClick() { proc_SaveMainFlag("cb_callSoundYnClick", cb_callSoundYn); }
void TMainF::cb_messageSoundYnClick() { proc_SaveMainFlag("cb_messageSoundYnClick", cb_messageSoundYn); }

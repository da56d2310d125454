#pragma once
// The main window: the ribbon of commands, the quick menu and the hosts of
// the docked panels, the company status strip with the notice line, and the
// status bar. Its creation fixes the server profile for the run, prunes old
// logs and backups and prepares the push link, without touching the cache
// (the data module comes after it). Closing it sets the closing flag, closes
// the cache and writes the two backup copies; it always closes. Its
// destruction stops the push link and closes the note log.

#include <QMainWindow>
#include <QStringList>
#include <QTimer>
#include <array>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/CustomDataTypeDto.h"
#include "services/InitService.h"
#include "services/PushTargets.h"
#include "ui/common/requests/PushedRows.h"
#include "ui/common/requests/RequestTurn.h"
#include "ui/orderdesk/MainOrderListFrm.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"

class AlertWindow;
class ColumnGrid;
class QCheckBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QToolButton;
class RibbonPager;
class THourMinuteClock;
class TPushDispatcher;
struct THeader;
class TSoundPlayer;
class TTcpLink;
class ToolPanel;
class ToolPanelTab;

// The start-up load's answer as a worker hands it over: the steps that did
// not load.
struct TStartUpLoad {
  THeader header;
  QList<InitService::TInitFailure> notLoaded;
  // The board's orders, loaded with the steps once the company is in.
  std::optional<TBoardOrdersLoad> orders;
};

// The addresses and ports of one server profile.
struct TServerProfile {
  QString deliveryHttpUrl;
  QString deliveryTcpUrl;
  QString posHttpUrl;
  int deliveryHttpPort = 0;
  int deliveryTcpPort = 0;
  int posHttpPort = 0;
};

class TMainF : public QMainWindow, public TTaggedForm<TMainF>, public IMainWindowPush {
  Q_OBJECT

  // First, so the window is listed before the rest is built.
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "MainF";
  static constexpr const char* designCaption = "배달대행 플랫폼 관제 솔루션";
  static constexpr std::array<int, 4> statusPanelWidths = {240, 160, 150, 50};

  // FormCreate.
  explicit TMainF(QWidget* parent = nullptr);
  // FormDestroy.
  ~TMainF() override;

  // Below 6.1 the plain-HTTP profile, else HTTPS. Throws TSettingMissing
  // naming the first address setting that is not configured.
  static TServerProfile func_ServerProfile(double osVersion);

  // Deletes the files of folder matching mask whose trimmed name starts with
  // eight digits reading as a number strictly smaller than cutOff as
  // "YYYYMMDD". Each file on its own; the number deleted.
  static int func_PurgeOldFiles(const QString& folder, const QString& mask, const QDate& cutOff);
  // The three passes of the start: LogData/*.csl older than now - 168 hours,
  // LogData/*.log older than now - one calendar month, backup/*.db older than
  // now - 7 days, in the data folder.
  static void proc_PurgeOldFiles();

  // Ribbon page 0, the company toolbar shown, counts "0", the notice
  // cleared, loginCompany cleared.
  void proc_Init();

  // After the login window: completes the start when a login was accepted,
  // else closes the window. The start-up load the login window ran is used;
  // without one it runs first, on a worker.
  void proc_InitLogin();
  // The start-up load's work (on a worker): the login window runs it while
  // it stays up, and hands the answer over here.
  static void func_StartUpLoad(TStartUpLoad& load);
  void proc_SetStartUpLoad(const TStartUpLoad& load) { m_startUpLoad = load; }
  // The start after an accepted login and its start-up load, in order,
  // under one guard: the identity flags, proc_InitGetUI, the push link, the
  // docked panels with the load's report, icon and caption, the company's
  // groups (on a worker) and the notice.
  void proc_InitLoginComplete(const QList<InitService::TInitFailure>& notLoaded);
  // The start has completed: the panels are docked and the company's groups
  // are in.
  bool startUpComplete() const { return m_startUpComplete; }
  // The ribbon and the company panel by company kind, the rider panel's
  // stored width and pin, the stored quick-menu options and the rider-orders
  // panel.
  void proc_InitGetUI();
  // The rider-orders panel from the stored flag: 200 high with the arrow
  // down, or 20 with the arrow up.
  void btn_staffOrderViewYnClick();
  // Stores the opposite of the panel's state, then redraws it.
  void btn_staffOrderViewYnDropDown();
  // Runs the ribbon command of a button (objectName): its checks in order,
  // where the first failure alerts on errAlert or does nothing, then the open
  // window of its class or a new one from the window factory, its Tag and
  // fields, shown (brought forward) or run modally and freed. True when a
  // window was shown.
  bool proc_RunCommand(const QString& button);
  void btn_remote_centerClick();
  void btn_manualClick();
  // manualUrl + "/?" + "actor=" + "quarter" (Q), "branch" (B, A) or nothing.
  static QString func_ManualAddress();
  // The window factory's entries of every area and of this program's own
  // windows.
  static void proc_RegisterWindows();
  // The window classes of the ribbon's command table, in its order.
  static QList<TFormKind> func_CommandWindows();
  // The modal windows of the ribbon run through the one modal runner
  // (func_RunModal); this sets it, as for every other opener.
  using TModalRunner = ::TModalRunner;
  static void proc_SetModalRunner(TModalRunner runner);

  // The notice line's rich text: the escaped title, red and linked when
  // `blink` is an absolute http or https address, else the plain title.
  static QString func_NoticeHtml(const QString& title, const QString& blink, bool shown = true);

  // Called by the push dispatcher and the clocks; the status totals, the
  // session refresh, the company strip and the order groups fill them.
  void proc_InitSessionRefresh() override;
  // The day's counts at the next display frame (a quarter of a second after
  // the last at the soonest), once for every push before it; not while the
  // window is minimised.
  void proc_SetTodayTotalCount() override;
  void proc_SetTotalPrice(double amount) override;
  void proc_InitCompanyStatus(int companyNo) override;
  void proc_InitOrderGroup() override;
  // A push's alert in Alert or errAlert, and the order and message sounds.
  void proc_ShowPushAlert(bool error, const QString& title, const QString& text) override;
  void proc_PlaySound(TSound sound) override;

  // The close query has run: the window is closed (or was never shown and
  // closed before the event loop).
  bool formClosed() const { return m_closed; }

  TTcpLink* tcpLink() const { return m_tcpLink; }
  QLabel* statusPanel(int index) const;

  // The hour and minute clock, started at the end of the login completion.
  void proc_StartHourMinuteClock();
  THourMinuteClock* hourMinuteClock() const { return m_hourMinuteClock; }
  // At 1, 7, 13 and 19 o'clock the session refresh; at every hour the orders
  // whose delayed pickup time is before the cut-off leave the cache.
  void VrClock1HoursChanged(int hours);
  // The company strip of a lower level ("B", "A").
  void VrClock1MinutesChanged(int minutes);
  // The purge cut-off: the date of now - 48 hours before 06:00, else of now -
  // 72 hours, at 06:00:00.
  static QString func_OrderPurgeCutOff();
  // The session refresh's answer, on the main thread: the expiry moved, or the
  // dialog and the close when the role "M" is gone or a failed refresh comes
  // after the expiry.
  void proc_SessionRefreshed(const THeader& header);

  // Quick-menu handlers.
  void tp_staffListLock();
  void tp_staffListUnlock();
  void btn_deliverProcessCountClick();
  void cb_shopMessagePopupYnClick();
  void cb_deliverMessagePopupYnClick();
  void cb_companyMessagePopupYnClick();
  void cb_manageMessagePopupYnClick();
  void cb_viewMapRiderAssignedYnClick();
  void cb_callSoundYnClick();
  void cb_messageSoundYnClick();

  // Controls, by their names.
  RibbonPager* tbp_menu_pager = nullptr;
  QWidget* pnl_shopGroups = nullptr;
  ToolPanelTab* tpt_fastMenu = nullptr;
  ToolPanel* tp_staffList = nullptr;
  ToolPanel* AdvToolPanel1 = nullptr;
  ToolPanel* tp_companyList = nullptr;
  ColumnGrid* cg_orderGroup = nullptr;
  QLineEdit* edt_deliverProcessCount = nullptr;
  QPushButton* btn_deliverProcessCount = nullptr;
  QCheckBox* cb_shopMessagePopupYn = nullptr;
  QCheckBox* cb_deliverMessagePopupYn = nullptr;
  QCheckBox* cb_companyMessagePopupYn = nullptr;
  QCheckBox* cb_manageMessagePopupYn = nullptr;
  QCheckBox* cb_viewMapRiderAssignedYn = nullptr;
  QCheckBox* cb_callSoundYn = nullptr;
  QCheckBox* cb_messageSoundYn = nullptr;
  QWidget* pnl_orderGroup = nullptr;
  QWidget* pnl_order = nullptr;
  QWidget* pnl_orderList = nullptr;
  QSplitter* spl_order = nullptr;
  QWidget* pnl_staffOrderList = nullptr;
  QLabel* VrClock1 = nullptr;
  QToolButton* btn_staffOrderViewYn = nullptr;
  QWidget* pnl_companyStatusInfo = nullptr;
  QLineEdit* edt_deliverAssignYn = nullptr;
  QLineEdit* edt_exposeShareYn = nullptr;
  QLineEdit* edt_rainYn = nullptr;
  QLineEdit* edt_snowYn = nullptr;
  QLineEdit* edt_holidayYn = nullptr;
  QLineEdit* edt_rejectRainYn = nullptr;
  QLineEdit* edt_rejectSnowYn = nullptr;
  QLineEdit* edt_unassignCount = nullptr;
  QLineEdit* edt_assignCount = nullptr;
  QLineEdit* edt_completeCount = nullptr;
  QWidget* pnl_notice = nullptr;
  QLabel* txt_notice = nullptr;
  QStatusBar* sb_main = nullptr;
  AlertWindow* errAlert = nullptr;
  AlertWindow* Alert = nullptr;
  // The clips of the order and message sounds.
  TSoundPlayer* sound_order_request_b = nullptr;
  TSoundPlayer* sound_order_cancel_b = nullptr;
  TSoundPlayer* sound_message_b = nullptr;

 signals:
  // The window has closed; the program ends.
  void closed();

 protected:
  // FormCloseQuery.
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormCreate();
  void FormCloseQuery();
  void proc_SayBackupFailed(const QString& problem);
  void FormDestroy();
  void proc_CreateRibbon();
  void proc_CreateQuickMenu();
  void proc_CreateOrderPanels();
  void proc_CreateStatusStrip();
  void proc_CreateStatusBar();
  void proc_ApplyServerProfile();
  void proc_CreateHourMinuteClock();
  // Registers the push dispatcher, its window lookup and this window's hook,
  // and takes them back.
  void proc_RegisterPushTargets();
  void proc_UnregisterPushTargets();
  void proc_SaveStaffListPanel(const char* routine, bool locked);
  void proc_SaveMainFlag(const char* routine, QCheckBox* box);
  // The quick-menu flags from their rows into the session and the boxes.
  void proc_ReadMainFlags();
  // The groups of the user's company, or of every company of the quarter.
  void proc_InitCompanyGroups();
  // The first notice on the notice line, asked on a worker.
  void proc_GetNoticeSearch();
  void proc_ShowNotice(const QString& title, const QString& blink);
  // The board at once, the other panels in the turns that follow.
  void proc_DockPanels();
  void proc_DockNextPanel();
  // The start is complete once the panels are docked and the groups are in.
  void proc_CheckStartUpComplete();
  // The day's counts from the cache into the status bar now.
  void proc_ShowTodayTotalCount();
  void proc_ReportStartUpLoad(const QList<InitService::TInitFailure>& notLoaded);
  void proc_ConnectRibbon();

  TTcpLink* m_tcpLink = nullptr;
  std::unique_ptr<TPushDispatcher> m_pushDispatcher;
  std::array<QLabel*, 4> m_statusPanels{};
  THourMinuteClock* m_hourMinuteClock = nullptr;
  QTimer m_clockTimer;
  QTimer m_noticeBlink;  // blinks a notice that asks for it
  QString m_noticeTitle;
  QString m_noticeBlinkUrl;
  bool m_noticeShown = true;
  bool m_closed = false;
  bool m_destroyed = false;
  TPushedRows m_todayCounts;  // asked for since the last frame
  std::optional<TStartUpLoad> m_startUpLoad;
  std::optional<TBoardOrdersLoad> m_loadedOrders;  // for the board about to be docked
  TRequestTurn m_startUpTurn;
  TRequestTurn m_refreshTurn;  // the session refresh
  bool m_startUpStarted = false;
  bool m_startUpComplete = false;
  bool m_panelsDocked = false;
  bool m_groupsLoaded = false;
  std::vector<std::function<void()>> m_dockSteps;  // the panels still to dock, in order
};

#pragma once
// The messaging window "메세지", made hidden at login and kept until the main
// window goes: closing only hides it. Page one sends to the ticked connected
// shops and riders of the company and shows the pushed messages; page two
// sends to the company's staff group and managers; page three searches the
// day's message log. The push dispatcher keeps the two check lists current
// and writes the receive logs.

#include <QList>
#include <QString>
#include <QWidget>

#include "dto/MessageDto.h"
#include "services/PushTargets.h"
#include "ui/common/requests/PushedRows.h"
#include "ui/common/requests/RequestTurn.h"
#include "ui/common/controls/ShopSearchCols.h"
#include "ui/common/controls/StaffSearchCols.h"
#include "widgets/ColumnGrid.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnComboBox;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;

class TMessageF : public QWidget, public TTaggedForm<TMessageF>, public IMessagePush,
                  public IPushedListReload {
  Q_OBJECT

 public:
  static constexpr const char* formName = "MessageF";
  static constexpr int purposeCode = 1200;
  explicit TMessageF(QWidget* owner = nullptr);

  // 0 refills the list (at once while the window is seen); a number brings
  // that one row up to date (added at the end, updated or removed) at the
  // next display frame. Ticks of rows still listed stay.
  void proc_GetDbShopSearch(int ANo) override;
  void proc_GetDbStaffSearch(int ANo) override;
  // The connected riders and shops again from the cache.
  void proc_ReloadPushedList() override {
    proc_GetDbStaffSearch(0);
    proc_GetDbShopSearch(0);
  }
  // The line in its colour at the end of one receive log, as plain text.
  void proc_AddMessage(TMessageView view, TMessageColour colour, const QString& line, bool popup) override;
  // The phrases of one kind ("CS", "CF", "FF", "MM") into that kind's combo.
  void proc_GetMessagesInfo(const QString& ATypeCode, const QString& AKindCode);

  // The log grid's cell colours: a sent row light blue for a shop sender,
  // yellow for a rider, else white; "차단" red.
  void proc_LogCellColor(int col, int row, TCellColor& color) const;

  const TShopSearchCols& shopCols() const { return m_shopCols; }
  const TStaffSearchCols& deliverCols() const { return m_deliverCols; }

  TFormRegistration m_registration{this};
  TTargets<IMessagePush, IPushedListReload> m_pushTargets{this};

  QTabWidget* pgr_message = nullptr;
  QWidget* pg_messageSend = nullptr;
  QWidget* pg_messageCompany = nullptr;
  QWidget* pg_messageLog = nullptr;

  QWidget* pnl_shopMessage = nullptr;
  ColumnGrid* cg_shopList = nullptr;
  QCheckBox* cb_shopAll = nullptr;
  QComboBox* edt_shopMessages = nullptr;
  QPushButton* btn_shopSend = nullptr;
  QTextEdit* mm_shopMessage = nullptr;

  QWidget* pnl_deliverMessage = nullptr;
  ColumnGrid* cg_deliverList = nullptr;
  QCheckBox* cb_deliverAll = nullptr;
  QComboBox* edt_deliverMessages = nullptr;
  QPushButton* btn_deliverSend = nullptr;
  QTextEdit* mm_deliverMessage = nullptr;

  ColumnComboBox* ccbb_shopDelayGroup = nullptr;
  ColumnComboBox* ccbb_deliverDelayGroup = nullptr;
  QPushButton* btn_customMessage = nullptr;
  QPushButton* btn_memoClear = nullptr;

  QWidget* pnl_companyMessage = nullptr;
  QComboBox* edt_companyMessages = nullptr;
  QPushButton* btn_companySend = nullptr;
  QTextEdit* mm_companyMessage = nullptr;
  QWidget* pnl_staffMessage = nullptr;
  QComboBox* edt_manageMessages = nullptr;
  QPushButton* btn_manageSend = nullptr;
  QTextEdit* mm_manageMessage = nullptr;

  ColumnGrid* cg_messageLogs = nullptr;
  QDateTimeEdit* dtp_fromDt = nullptr;
  QDateTimeEdit* dtp_toDt = nullptr;
  QComboBox* cbb_searchKind = nullptr;
  QComboBox* cbb_searchNameKind = nullptr;
  QLineEdit* edt_searchName = nullptr;
  QPushButton* btn_messageSearch = nullptr;

  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  // Handlers.
  void btn_shopSendClick();
  void btn_deliverSendClick();
  void btn_companySendClick();
  void btn_manageSendClick();
  void cb_shopAllClick();
  void cb_deliverAllClick();
  void btn_customMessageClick();
  void btn_memoClearClick();
  void btn_messageSearchClick();
  void FormActivate();

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void proc_Init();
  void proc_SetUIGrid();
  void FormShow();
  void proc_GetShopDelayGroup();
  void proc_GetStaffDelayGroup();
  void proc_SetMessageLogs(const TMessageLogList& list);
  void proc_SendTicked(ColumnGrid* grid, int checkCol, int noCol, QComboBox* edit, bool shops);
  void proc_SendToCompany(QComboBox* edit, bool managers);
  // The turns of the four sends (shops, riders, company group, managers:
  // each holds its panel while out), of the four phrase fetches ("CS",
  // "CF", "FF", "MM") and of the log search (its page held).
  enum TSend { sendShops, sendRiders, sendCompany, sendManagers };
  TRequestTurn& sendTurn(TSend send) { return m_sendTurns[send]; }
  void proc_Alert(AlertWindow* alert, const QString& text);
  QComboBox* phraseCombo(const QString& kindCode) const;
  QTextEdit* view(TMessageView view) const;
  // One shop's or rider's row of the check lists from the cache now; 0 the whole list.
  void proc_ShowDbShop(int ANo);
  void proc_ShowDbRider(int ANo);

  TShopSearchCols m_shopCols;
  TStaffSearchCols m_deliverCols;
  TPushedRows m_pushedShops;   // pushed since the last frame
  TPushedRows m_pushedRiders;
  TRequestTurn m_sendTurns[4];
  TRequestTurn m_phraseTurns[4];
  TRequestTurn m_logTurn;
};

#pragma once
// The dialog "메세지 보내기": one message to the shop (Tag 1241, "CS"
// phrases) or the rider (Tag 1261, "CF" phrases) of the board's order.
// Opened modally by the board's menu, which frees it when it closes.

#include <QDialog>
#include <QString>

#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class QComboBox;
class QLineEdit;
class QPushButton;

class TMessageRequestF : public QDialog, public TTaggedForm<TMessageRequestF> {
  Q_OBJECT

 public:
  static constexpr const char* formName = "MessageRequestF";
  static constexpr int shopPurpose = 1241;
  static constexpr int riderPurpose = 1261;
  explicit TMessageRequestF(QWidget* owner = nullptr);

  TFormRegistration m_registration{this};

  QLineEdit* edt_shopName = nullptr;
  QLineEdit* edt_staffName = nullptr;
  QLineEdit* edt_shopNo = nullptr;
  QLineEdit* edt_staffNo = nullptr;
  QComboBox* edt_messages = nullptr;
  QPushButton* btn_messageSend = nullptr;
  QPushButton* btn_close = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  void btn_messageSendClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void proc_Init();

  TRequestTurn m_phraseTurn;
  TRequestTurn m_sendTurn;  // the dialog held but "닫기" while the message is out
};

// What the board's menu hands the dialog: the current row's shop and rider.
struct TMessageRequestOrder {
  QString shopName;
  qint32 shopNo = 0;
  QString staffName;
  qint32 staffNo = 0;
  QString processStatusCode;
};

// The board menu's two doors: a rider message needs a rider and a status
// "DA", "DC", "DB" or "DP" (else "기사 메세지" / "전송 불가" in `alert`), a
// shop message a shop number (else "매장 메세지" / "주문을 선택하세요.").
// Then the dialog is shown modally with the board as owner, and freed.
void proc_OpenRiderMessageRequest(QWidget* board, AlertWindow* alert, const TMessageRequestOrder& order);
void proc_OpenShopMessageRequest(QWidget* board, AlertWindow* alert, const TMessageRequestOrder& order);

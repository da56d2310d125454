/*
 * Cancels the dispatch of one order and, when the message box holds text, then sends that text to
 * the rider. The save takes the order number from the read-only edits, so these must be filled
 * before it is pressed. A refused cancel shows its reason and leaves the dialog open for another
 * try. An accepted one leads to the message or straight to the closing notice, and both requests
 * use the same turn.
 */
#include "ui/orderdesk/OrderChangeFrm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/ResultMessages.h"
#include "dto/MessageDto.h"
#include "dto/OrderDto.h"
#include "services/MessageService.h"
#include "services/OrderService.h"
#include "services/ServiceFrame.h"
#include "ui/common/fills/MessageFills.h"
#include "ui/common/requests/RequestRunner.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormUtils.h"
#include "widgets/LineEdits.h"

namespace {

// Serves as the window title and as the caption of every alert raised here.
const QString title = QStringLiteral("배차취소");

}  // namespace

TOrderChangeF::TOrderChangeF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(title);
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose, false);  // the opener frees it

  auto* form = new QFormLayout;
  form->setContentsMargins(0, 0, 0, 0);
  edt_orderNo = func_NewReadOnlyLineEdit(this, "edt_orderNo");
  edt_processCode = func_NewReadOnlyLineEdit(this, "edt_processCode");
  edt_shopName = func_NewReadOnlyLineEdit(this, "edt_shopName");
  edt_deliveryAddress = func_NewReadOnlyLineEdit(this, "edt_deliveryAddress");
  edt_staffNo = func_NewReadOnlyLineEdit(this, "edt_staffNo");
  edt_staffName = func_NewReadOnlyLineEdit(this, "edt_staffName");
  edt_staffMessage = new QComboBox(this);
  edt_staffMessage->setObjectName(QStringLiteral("edt_staffMessage"));
  edt_staffMessage->setEditable(true);
  // The manager may pick a phrase or type his own; typed text is not added to the list when Enter
  // is pressed.
  edt_staffMessage->setInsertPolicy(QComboBox::NoInsert);
  edt_staffMessage->setMinimumHeight(26);
  form->addRow(QStringLiteral("배달번호"), edt_orderNo);
  form->addRow(QStringLiteral("업무구분"), edt_processCode);
  form->addRow(QStringLiteral("매장명"), edt_shopName);
  form->addRow(QStringLiteral("배달주소"), edt_deliveryAddress);
  form->addRow(QStringLiteral("직원번호"), edt_staffNo);
  form->addRow(QStringLiteral("직원이름"), edt_staffName);
  form->addRow(QStringLiteral("전달메세지"), edt_staffMessage);
  Label8 = func_NewLabel(this, "Label8", QStringLiteral("전달메세지는 입력하지 않으면 메세지 전송은 하지 않습니다."));

  btn_save = func_NewButton(this, "btn_save", QStringLiteral("입 력"), 30);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 30);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btn_save);
  buttons->addWidget(btn_close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addLayout(form);
  layout->addWidget(Label8);
  layout->addLayout(buttons);
  setMinimumWidth(460);

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { btn_closeClick(); });
  m_saveTurn.setShow(this, {btn_close});

  // FormCreate
  for (QLineEdit* edit : {edt_orderNo, edt_processCode, edt_shopName, edt_deliveryAddress, edt_staffNo, edt_staffName})
    edit->clear();
  edt_staffMessage->setEditText(QString());
  proc_SetEnterButton(this, btn_save);
  edt_staffMessage->setFocus();  // the only field the manager fills
  // Asked last, when the combo that takes the phrases is already built.
  proc_GetCustomMessage();
}

void TOrderChangeF::btn_saveClick() { proc_SaveOrderChange(); }

void TOrderChangeF::btn_closeClick() { reject(); }

void TOrderChangeF::proc_GetCustomMessage() { proc_GetPhraseCombo(this, m_phraseTurn, edt_staffMessage, QStringLiteral("CF"), formName); }

// Sends only the order number and the status "CC"; the other edits are there to be read, apart
// from the staff number, which the message needs. The close waits for the answer.
void TOrderChangeF::proc_SaveOrderChange() {
  TOrderChangeRequest request;
  request.header.serviceCode = QStringLiteral("ORDER_CHANGE_REQUEST");
  request.body.no = func_TextToInt(edt_orderNo->text());
  request.body.processStatusCode = QStringLiteral("CC");
  // Ends without an alert when no order number was filled in, or when the turn is still out, so a
  // second press or Enter cannot send the cancel twice.
  if (request.body.no == 0 || m_saveTurn.out()) return;
  proc_SendTurn(this, m_saveTurn, {formName, "proc_SaveOrderChange"}, request, OrderService::proc_SaveRestOrderChange,
      [this](const TOrderChangeResponse& response) {
        const THeader& header = response.header;
        // Returning here keeps the message from going out for a dispatch that was not cancelled.
        if (!ServiceFrame::func_IsOk(header)) {
          proc_ShowAlert(errAlert, title, func_ResultText(header));
          return;
        }
        // The box is read when the answer arrives, not when the button was pressed. Text of blanks
        // alone counts as no message and goes straight to the notice.
        if (!CommonUtils::trimText(edt_staffMessage->currentText()).isEmpty())
          proc_SaveMessage();
        else
          proc_ConfirmAndClose();
      });
}

// Called only from the accepted cancel. The request is filled from the edits before the work
// starts and captured by value, so the work itself touches no widget.
void TOrderChangeF::proc_SaveMessage() {
  TMessageSendRequest request;
  request.header.serviceCode = QStringLiteral("MESSAGE_SEND_REQUEST");
  request.body.deliverNos = func_TextToArgOfInteger(edt_staffNo->text());
  request.body.message = CommonUtils::trimText(edt_staffMessage->currentText());
  RequestRunner::proc_RunTurn<TMessageSendResponse>(
      this, m_saveTurn, {formName, "proc_SaveRestMessageSend"},
      [request](TMessageSendResponse& response) { MessageService::proc_SaveRestMessageSend(request, response); },
      [this](const TMessageSendResponse& response) {
        const THeader& header = response.header;
        // The dispatch cancel stands; a failed message is said as well.
        if (!ServiceFrame::func_IsOk(header))
          proc_ShowAlert(func_OpenerAlert(this, errAlert, QStringLiteral("errAlert")), title, func_ResultText(header));
        // Reached after a good and a failed message alike, since the order is already taken back;
        // after a failure the manager gets both alerts.
        proc_ConfirmAndClose();
      });
}

// Ends the dialog as accepted, where the close button ends it as rejected, so the result of the
// modal call tells a finished cancel from an abandoned one.
void TOrderChangeF::proc_ConfirmAndClose() {
  proc_ShowAlert(func_OpenerAlert(this, Alert, QStringLiteral("Alert")), title, QStringLiteral("취소되었습니다."));
  accept();
}

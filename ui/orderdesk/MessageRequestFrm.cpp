/*
 * Sends one short message to a single shop or a single rider of an order, from a small modal
 * dialog. The two open functions at the end check the order, then show the dialog through the
 * window factory with a purpose and the order's names and numbers filled in. That purpose, read
 * back as the tag, decides which phrases are loaded at show time and which hidden number edit
 * supplies the receiver at send time. A successful send closes the dialog and reports in the
 * opener's alert; a refused one leaves it open with its text.
 */
#include "ui/orderdesk/MessageRequestFrm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/ResultMessages.h"
#include "dto/MessageDto.h"
#include "services/MessageService.h"
#include "services/ServiceFrame.h"
#include "ui/common/fills/MessageFills.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/ports/WindowFactory.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormUtils.h"
#include "widgets/LineEdits.h"

namespace {

const QString sendTitle = QStringLiteral("메세지전송");

}  // namespace

TMessageRequestF::TMessageRequestF(QWidget* owner) : QDialog(owner) {
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("메세지 보내기"));
  setStyleSheet(QStringLiteral("TMessageRequestF { border: 1px solid #7a7a7a; }"));
  resize(480, 190);

  auto* root = new QVBoxLayout(this);
  auto* header = func_NewLabel(this, "lb_header", QStringLiteral("메세지 보내기"));
  header->setStyleSheet(QStringLiteral("font-weight: bold; font-size: 14px;"));
  // The window is frameless and has no title bar, so the header label is what the user drags it
  // by.
  proc_MoveWindowByHeader(header);
  root->addWidget(header);
  auto* form = new QGridLayout();
  edt_shopName = func_NewLineEdit(this, "edt_shopName", QStringLiteral("상 호"));
  edt_staffName = func_NewLineEdit(this, "edt_staffName", QStringLiteral("이 름"));
  edt_shopNo = func_NewLineEdit(this, "edt_shopNo");
  edt_staffNo = func_NewLineEdit(this, "edt_staffNo");
  form->addWidget(func_NewLabel(this, "lb_shop", QStringLiteral("매 장")), 0, 0);
  form->addWidget(edt_shopName, 0, 1);
  form->addWidget(func_NewLabel(this, "lb_staff", QStringLiteral("기 사")), 1, 0);
  form->addWidget(edt_staffName, 1, 1);
  QLabel* shopNoCaption = func_NewLabel(this, "lb_shopNo", QStringLiteral("매장번호"));
  QLabel* staffNoCaption = func_NewLabel(this, "lb_staffNo", QStringLiteral("기사번호"));
  // The number captions are hidden once here, while their edits are hidden by proc_Init at each
  // show. The numbers are carried for the send and not shown to the user.
  shopNoCaption->hide();
  staffNoCaption->hide();
  form->addWidget(shopNoCaption, 0, 2);
  form->addWidget(edt_shopNo, 0, 3);
  form->addWidget(staffNoCaption, 1, 2);
  form->addWidget(edt_staffNo, 1, 3);
  root->addLayout(form);
  edt_messages = new QComboBox(this);
  edt_messages->setObjectName(QStringLiteral("edt_messages"));
  edt_messages->setEditable(true);
  // The combo is editable for free text; with NoInsert, a typed message is not added to the phrase
  // list when Enter is pressed.
  edt_messages->setInsertPolicy(QComboBox::NoInsert);
  root->addWidget(edt_messages);
  auto* buttons = new QHBoxLayout();
  buttons->addStretch(1);
  btn_messageSend = func_NewButton(this, "btn_messageSend", QStringLiteral("전송"), 28);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫기"), 28);
  buttons->addWidget(btn_messageSend);
  buttons->addWidget(btn_close);
  root->addLayout(buttons);
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));

  connect(btn_messageSend, &QPushButton::clicked, this, &TMessageRequestF::btn_messageSendClick);
  connect(btn_close, &QPushButton::clicked, this, &QDialog::reject);
  m_sendTurn.setShow(this, {btn_close});
  proc_SetEnterButton(this, btn_messageSend);
  edt_messages->setFocus();  // the message is what the manager types
}

// Clears the message but not the texts of the name and number edits. Those come from the opener,
// and wiping them here would leave the send without a receiver.
void TMessageRequestF::proc_Init() {
  edt_shopNo->hide();
  edt_staffNo->hide();
  edt_messages->clear();
  edt_messages->clearEditText();
}

void TMessageRequestF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for example on restoring a minimised window.
  // Going on would wipe a half-typed message and move the dialog.
  if (event->spontaneous()) return;
  // Centres on the opener's window: one at (100, 100) sized 1000 by 800 has its centre at (599,
  // 499), and a 480 by 190 dialog has its own at (239, 94), so it moves to (360, 405).
  if (QWidget* opener = parentWidget()) move(opener->window()->geometry().center() - rect().center());
  proc_Init();
  // With neither purpose there is no receiver, so the dialog rejects itself. The call is queued so
  // that it runs after this show event has finished.
  if (tag() == shopPurpose)
    proc_GetPhraseCombo(this, m_phraseTurn, edt_messages, QStringLiteral("CS"), formName);
  else if (tag() == riderPurpose)
    proc_GetPhraseCombo(this, m_phraseTurn, edt_messages, QStringLiteral("CF"), formName);
  else
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void TMessageRequestF::btn_messageSendClick() {
  // A click or Enter while a send is still out is dropped, so the message does not go twice.
  if (m_sendTurn.out()) return;
  TMessageSendRequest request;
  request.header.serviceCode = QStringLiteral("MESSAGE_SEND_REQUEST");
  // Stays 0 when the tag is neither purpose, which the check below then refuses.
  qint32 receiver = 0;
  if (tag() == shopPurpose) {
    receiver = func_TextToInt(edt_shopNo->text());
    request.body.shopNos = {receiver};
  } else if (tag() == riderPurpose) {
    receiver = func_TextToInt(edt_staffNo->text());
    request.body.deliverNos = {receiver};
  }
  // Takes the picked or typed text alike; trimming makes a message of spaces count as empty.
  request.body.message = edt_messages->currentText().trimmed();
  // A number edit without a number is refused here rather than sent as 0.
  if (receiver <= 0 || request.body.message.isEmpty()) {
    proc_ShowAlert(errAlert, sendTitle, QStringLiteral("메세지를 보낼 수 없습니다.(매장, 회원 또는 내용 없음)"));
    return;
  }
  // The work lambda holds its own copy of the request, so later changes to the edits do not alter
  // what is sent.
  RequestRunner::proc_RunTurn<TMessageSendResponse>(
      this, m_sendTurn, {formName, "btn_messageSendClick"},
      [request](TMessageSendResponse& response) { MessageService::proc_SaveRestMessageSend(request, response); },
      [this](const TMessageSendResponse& response) {
        if (!ServiceFrame::func_IsOk(response.header)) {
          proc_ShowAlert(errAlert, sendTitle, func_ResultText(response.header));
          return;
        }
        // The dialog goes: its notice shows in the opener's alert.
        proc_ShowAlert(func_OpenerAlert(this, Alert, QStringLiteral("Alert")), sendTitle,
                       QStringLiteral("전송되었습니다."));
        accept();
      });
}

namespace {

// Through the window factory, so the one modal runner shows it.
void proc_OpenMessageRequest(QWidget* board, int purpose, const TMessageRequestOrder& order) {
  // Registers the creator on first use only; later opens find it in place.
  if (!WindowFactory::func_HasCreator<TMessageRequestF>()) WindowFactory::proc_SetCreator<TMessageRequestF>();
  WindowFactory::func_ShowModalForm<TMessageRequestF>(board, purpose, [&](QWidget* form) {
    auto* dialog = qobject_cast<TMessageRequestF*>(form);
    if (!dialog) return;
    // Both parties are filled in whatever the purpose. An order without a rider puts "0" in
    // edt_staffNo, which does no harm to a shop message because the send then reads only
    // edt_shopNo.
    dialog->edt_shopName->setText(order.shopName);
    dialog->edt_shopNo->setText(QString::number(order.shopNo));
    dialog->edt_staffName->setText(order.staffName);
    dialog->edt_staffNo->setText(QString::number(order.staffNo));
  });
}

}  // namespace

void proc_OpenRiderMessageRequest(QWidget* board, AlertWindow* alert, const TMessageRequestOrder& order) {
  const QString& s = order.processStatusCode;
  const bool assigned = s == QLatin1String("DA") || s == QLatin1String("DC") || s == QLatin1String("DB") ||
                        s == QLatin1String("DP");
  // Both conditions must hold: rider 57 with status "DA" opens the dialog, while rider 57 with a
  // status outside the four, or rider 0 with "DA", gets only the alert.
  if (order.staffNo == 0 || !assigned) {
    proc_ShowAlert(alert, QStringLiteral("기사 메세지"), QStringLiteral("전송 불가"));
    return;
  }
  proc_OpenMessageRequest(board, TMessageRequestF::riderPurpose, order);
}

// Needs only a shop number; unlike the rider path, the order's status does not matter.
void proc_OpenShopMessageRequest(QWidget* board, AlertWindow* alert, const TMessageRequestOrder& order) {
  if (order.shopNo == 0) {
    proc_ShowAlert(alert, QStringLiteral("매장 메세지"), QStringLiteral("주문을 선택하세요."));
    return;
  }
  proc_OpenMessageRequest(board, TMessageRequestF::shopPurpose, order);
}

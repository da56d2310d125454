/*
 * Moves the pickup time of one order, or of the orders a search finds, by the minutes in
 * cbb_minutes. proc_OpenPickupDelayDt checks whether the order may be shifted and stores its
 * number as the form tag of edt_pickupDelayDt. Saving sends that number or, with cb_unassignCall
 * ticked, first runs the search and sends the numbers it returned. Both requests use m_turn, and a
 * click on save is ignored while one is out. An OK answer to the shift closes the dialog as
 * accepted; a refusal shows an alert and leaves it open.
 */
#include "ui/orderdesk/PickupDelayDtFrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <memory>

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "dto/OrderDto.h"
#include "net/Session.h"
#include "services/OrderService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/orderdesk/OrderRights.h"
#include "widgets/AlertWindow.h"
#include "widgets/FormUtils.h"

namespace {

const QString title = QStringLiteral("픽업시간변경");
const QString refusedText = QStringLiteral("배차대기 주문정보를 확인할 수 없습니다.");
// Shared by the search bounds, the hidden date editor and the parsing of the order's pickup time,
// so a change here affects all three.
const QString timeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// A check box that can be made read-only: a click leaves it as it is.
class TGuardedCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;
  bool readOnly = false;

 protected:
  // Qt calls this for a user's click or key press, while setChecked() does not pass through it.
  // Code can therefore still set a read-only box, as proc_Init does when it clears it.
  void nextCheckState() override {
    if (!readOnly) QCheckBox::nextCheckState();
  }
};

}  // namespace

// Asks for one page of up to 500 orders of the logged-in company over the last four hours: at
// 15:30:00 the search runs from 11:30:00 to 15:30:00. The clock is read once, so both bounds come
// from the same moment.
TOrderSearchRequest func_UnassignedOrderSearchRequest() {
  const QDateTime now = Clock::now();
  TOrderSearchRequest request;
  request.header.serviceCode = QStringLiteral("ORDER_SEARCH_REQUEST");
  TOrderSearchParams& p = request.body;
  p.page = 0;
  p.size = 500;
  p.searchFromDt = now.addSecs(-240 * 60).toString(timeFormat);
  p.searchToDt = now.toString(timeFormat);
  p.processStatusCodes = {QStringLiteral("SO"), QStringLiteral("DT"), QStringLiteral("DR"), QStringLiteral("CC")};
  p.completeStatusCodes = {QStringLiteral("P")};
  p.companyNo = qint32(loginStaff->company.no);
  return request;
}

TPickupDelayDtF::TPickupDelayDtF(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(title);
  setModal(true);

  edt_pickupDelayDt = new QLineEdit(this);
  edt_pickupDelayDt->setObjectName(QStringLiteral("edt_pickupDelayDt"));
  edt_pickupDelayDt->setMinimumHeight(26);
  proc_SetReadOnlyGrey(edt_pickupDelayDt, true);
  dtp_pickupDelayDt = new QDateTimeEdit(this);
  dtp_pickupDelayDt->setObjectName(QStringLiteral("dtp_pickupDelayDt"));
  dtp_pickupDelayDt->setDisplayFormat(timeFormat);
  // Hidden and in no layout: it just holds the parsed time, while edt_pickupDelayDt shows the text
  // the dialog was opened with.
  dtp_pickupDelayDt->hide();
  cbb_minutes = new QComboBox(this);
  cbb_minutes->setObjectName(QStringLiteral("cbb_minutes"));
  // Other minutes than the listed ones can be typed; NoInsert keeps them from being added to the
  // list.
  cbb_minutes->setEditable(true);
  cbb_minutes->setInsertPolicy(QComboBox::NoInsert);
  cbb_minutes->setMinimumHeight(26);
  cbb_minutes->addItems({"-20", "-15", "-10", "-5", "0", "5", "10", "15", "20"});
  cb_unassignCall = new TGuardedCheckBox(QStringLiteral("배차대기상태 전체변경"), this);
  cb_unassignCall->setObjectName(QStringLiteral("cb_unassignCall"));

  auto* form = new QFormLayout;
  form->setContentsMargins(0, 0, 0, 0);
  form->addRow(QStringLiteral("도착시간"), edt_pickupDelayDt);
  form->addRow(QStringLiteral("시간수정"), cbb_minutes);
  form->addRow(QString(), cb_unassignCall);

  btn_save = func_NewButton(this, "btn_save", QStringLiteral("입 력"), 30);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 30);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btn_save);
  buttons->addWidget(btn_close);

  auto* frame = new QWidget(this);
  frame->setObjectName(QStringLiteral("pnl_frame"));
  auto* inner = new QVBoxLayout(frame);
  inner->setContentsMargins(14, 14, 14, 14);
  auto* caption = new QLabel(title, frame);
  caption->setObjectName(QStringLiteral("lb_caption"));
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  proc_MoveWindowByHeader(caption);
  inner->addWidget(caption);
  inner->addLayout(form);
  inner->addLayout(buttons);
  frame->setStyleSheet(QStringLiteral("#pnl_frame { border: 1px solid #8a8a8a; }"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(frame);
  setMinimumWidth(340);

  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { btn_closeClick(); });
  m_turn.setShow(this, {btn_close});
  proc_SetEnterButton(this, btn_save);

  proc_Init();  // FormCreate
}

void TPickupDelayDtF::proc_Init() {
  cbb_minutes->setCurrentIndex(cbb_minutes->findText(QStringLiteral("0")));
  cb_unassignCall->setChecked(false);
  // For an upper-level company the box has just been cleared and can no longer be ticked by a
  // click, so saving takes the path of the single order. The cast holds because the constructor
  // creates this box as a TGuardedCheckBox.
  if (func_UpperLevelKind(loginStaff->company.kindCode)) {
    static_cast<TGuardedCheckBox*>(cb_unassignCall)->readOnly = true;
    cb_unassignCall->setToolTip(QStringLiteral("본사는 개별 설정만 가능합니다."));
  }
}

void TPickupDelayDtF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  cbb_minutes->setFocus();
}

void TPickupDelayDtF::btn_closeClick() { reject(); }

void TPickupDelayDtF::btn_saveClick() {
  if (m_turn.out()) return;
  try {
    // A shift of 0 minutes changes nothing, so the dialog closes as rejected without a request. 0
    // is also the value proc_Init selects, so saving at once just closes it.
    if (func_TextToInt(cbb_minutes->currentText()) == 0) {
      reject();
      return;
    }
    if (cb_unassignCall->isChecked())
      proc_GetRestOrderSearch();
    else
      proc_SetRestPickupDelayEdit({func_FormTag(edt_pickupDelayDt)});
  } catch (...) {
  }
}

// First half of the change for many orders: its handler passes the numbers found to
// proc_SetRestPickupDelayEdit, which sends the second request on the same turn. If the search is
// refused, no order is shifted.
void TPickupDelayDtF::proc_GetRestOrderSearch() {
  const TOrderSearchRequest request = func_UnassignedOrderSearchRequest();
  proc_SendTurn(this, m_turn, {formName, "proc_GetRestOrderSearch"}, request, OrderService::proc_GetRestOrderSearch,
      [this](const TOrderSearchResponse& response) {
        if (!ServiceFrame::func_IsOk(response.header)) return proc_Refused();
        TArgOfInteger nos;
        for (const TOrderSummaryDto& order : response.body.list) nos << order.no;
        proc_SetRestPickupDelayEdit(nos);
      });
}

void TPickupDelayDtF::proc_SetRestPickupDelayEdit(const TArgOfInteger& orderNos) {
  // Minutes become signed seconds, so -15 gives -900 and moves the time earlier. They are read
  // here so that the sending lambda carries plain values and touches no widget.
  const qint32 delaySeconds = func_TextToInt(cbb_minutes->currentText()) * 60;
  // Carries the result from the sending lambda to the answering one. replied is kept apart from
  // the header so that a missing reply is not shown as a refusal.
  struct TShift {
    THeader header;
    bool replied = false;
  };
  RequestRunner::proc_RunTurn<TShift>(
      this, m_turn, {formName, "proc_SetRestPickupDelayEdit"},
      [orderNos, delaySeconds](TShift& answer) {
        answer.replied = OrderService::proc_SaveRestOrderDelayEdit(orderNos, delaySeconds, answer.header);
      },
      [this](const TShift& answer) {
        if (!answer.replied) return;  // no reply: nothing to say, the dialog stays
        if (ServiceFrame::func_IsOk(answer.header))
          accept();
        else
          proc_Refused();
      });
}

void TPickupDelayDtF::proc_Refused() { proc_ShowAlert(errAlert, title, refusedText); }

void proc_OpenPickupDelayDt(QWidget* owner, qint32 orderNo, const QString& status, qint32 companyNo, qint32 quarterNo,
                            const QString& pickupDelayDt) {
  // Wider than the statuses of the search: an order in CO, DO or DA can be shifted singly but is
  // not picked up by the change for many. The comparison ignores case, so "so" passes as well.
  static const QStringList shiftable{"SO", "CO", "DO", "DA", "DT", "DR", "CC"};
  if (orderNo <= 0 || !shiftable.contains(status, Qt::CaseInsensitive)) return;
  const qint32 own = qint32(loginStaff->company.no);
  // The order has to belong to the logged-in company through companyNo or quarterNo; one match is
  // enough, otherwise no dialog opens.
  if (companyNo != own && quarterNo != own) return;
  // Registered on first use; a creator that is already set is kept.
  if (!WindowFactory::func_HasCreator<TPickupDelayDtF>()) WindowFactory::proc_SetCreator<TPickupDelayDtF>();
  WindowFactory::func_ShowModalForm<TPickupDelayDtF>(owner, 0, [&](QWidget* form) {
    auto* dialog = qobject_cast<TPickupDelayDtF*>(form);
    if (!dialog) return;
    // A text not in the full format, such as one without seconds, gives an invalid time. The
    // hidden editor then keeps its own value, while the text is still shown as it came.
    const QDateTime time = QDateTime::fromString(pickupDelayDt, timeFormat);
    dialog->dtp_pickupDelayDt->setEnabled(true);
    if (time.isValid()) dialog->dtp_pickupDelayDt->setDateTime(time);
    dialog->dtp_pickupDelayDt->setEnabled(false);
    dialog->edt_pickupDelayDt->setText(pickupDelayDt);
    // btn_saveClick reads the order number back from this tag, so it has to be set before the user
    // can save.
    proc_SetFormTag(dialog->edt_pickupDelayDt, orderNo);
  });
}

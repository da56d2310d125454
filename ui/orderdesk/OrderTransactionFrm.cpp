/*
 * Shows the recorded changes of one order in a grid. The order number is kept in the text of
 * lb_orderNo: proc_SetOrder writes it there and proc_GetOrderTransaction reads it back for the
 * request. A request goes out when the window is shown, or from proc_SetOrder if it is already
 * visible, and its answer comes back through m_listTurn. An OK answer refills the grid through the
 * column indices bound in the constructor; another one is reported and closes the window.
 */
#include "ui/orderdesk/OrderTransactionFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/ResultMessages.h"
#include "dto/AbbrDto.h"
#include "services/OrderService.h"
#include "services/ServiceFrame.h"
#include "services/StaffService.h"
#include "ui/common/requests/RequestRunner.h"
#include "widgets/AlertWindow.h"
#include "widgets/ColumnGrid.h"
#include "widgets/ColumnGridLayout.h"
#include "widgets/FormUtils.h"
#include "widgets/GridUtils.h"

namespace {

using ServiceFrame::TErrorPolicy;

using T = TOrderTransactionCols;
// The keys have to match those given to proc_SetGridColumns in proc_SetGridUI. A key that differs
// between the two lists finds no column, its member stays at -1 and proc_SetOrderTransaction skips
// that cell.
const TColumnField<T> transactionFields[] = {
    {"checkbox", &T::checkbox},
    {"no", &T::no},
    {"orderNo", &T::orderNo},
    {"staffNo", &T::staffNo},
    {"processStatusCode", &T::processStatusCode},
    {"viewProcessStatusCode", &T::viewProcessStatusCode},
    {"completeStatusCode", &T::completeStatusCode},
    {"viewCompleteStatusCode", &T::viewCompleteStatusCode},
    {"createdActorType", &T::createdActorType},
    {"viewCreatedActorType", &T::viewCreatedActorType},
    {"createdTransactionType", &T::createdTransactionType},
    {"viewCreatedTransactionType", &T::viewCreatedTransactionType},
    {"createdNo", &T::createdNo},
    {"createdName", &T::createdName},
    {"createdDt", &T::createdDt},
    {"changedData", &T::changedData},
};

QLabel* headerLabel(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  // A pickup name is data, so characters such as < and & in it are shown as they are and not taken
  // for rich text, which a label would otherwise detect by itself.
  l->setTextFormat(Qt::PlainText);
  l->setMinimumHeight(24);
  return l;
}

}  // namespace

TOrderTransactionF::TOrderTransactionF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("주문수정기록"));
  setAttribute(Qt::WA_DeleteOnClose, false);  // the board's non-modal door sets it

  lb_orderNo = headerLabel(this, "lb_orderNo");
  lb_pickupName = headerLabel(this, "lb_pickupName");
  QFont bold = lb_orderNo->font();
  bold.setBold(true);
  lb_orderNo->setFont(bold);
  lb_pickupName->setFont(bold);
  cg_orderTransaction = func_NewColumnGrid(this, "cg_orderTransaction");
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 30);

  auto* header = new QHBoxLayout;
  header->addWidget(new QLabel(QStringLiteral("주문번호"), this));
  header->addWidget(lb_orderNo);
  header->addSpacing(24);
  header->addWidget(new QLabel(QStringLiteral("픽업지명"), this));
  header->addWidget(lb_pickupName, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btn_close);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(12, 12, 12, 12);
  layout->addLayout(header);
  layout->addWidget(cg_orderTransaction, 1);
  layout->addLayout(buttons);
  resize(700, 420);

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  connect(btn_close, &QPushButton::clicked, this, [this] { btn_closeClick(); });
  // Nothing here is typed: Enter closes the view.
  proc_SetEnterButton(this, btn_close);
  btn_close->setFocus();

  // FormCreate
  proc_Init();
}

// Leaves the labels empty, so the order has to be set before the first show: the request made
// there takes its number from lb_orderNo.
void TOrderTransactionF::proc_Init() {
  proc_SetGridUI();
  lb_orderNo->clear();
  lb_pickupName->clear();
}

void TOrderTransactionF::proc_SetGridUI() {
  ServiceFrame::func_Guard({formName, "proc_SetGridUI", TErrorPolicy::LogNote}, [&] {
    // The raw codes and numbers get width 0 and stand beside the view columns that have a width.
    // They are filled all the same, so a row holds both the code and its display text.
    proc_SetGridColumns(cg_orderTransaction, {{"checkbox", "", 0},
                                              {"no", "번호", 0},
                                              {"orderNo", "주문번호", 0},
                                              {"staffNo", "배정직원번호", 0},
                                              {"processStatusCode", "진행상태코드", 0},
                                              {"viewProcessStatusCode", "업무상태", 100, taCenter},
                                              {"completeStatusCode", "완료코드", 0},
                                              {"viewCompleteStatusCode", "완료상태", 100, taCenter},
                                              {"createdActorType", "처리자구분", 0},
                                              {"viewCreatedActorType", "처리자구분", 100, taCenter},
                                              {"createdTransactionType", "트랜잭션구분", 0},
                                              {"viewCreatedTransactionType", "업무구분", 100, taCenter},
                                              {"createdNo", "처리자번호", 0},
                                              {"createdName", "처리자이름", 105},
                                              {"createdDt", "처리일시", 145},
                                              {"changedData", "처리데이터", 0}});
    // Binding looks up the keys among the grid's present columns, so it has to follow
    // proc_SetGridColumns and be repeated if the columns are set anew.
    proc_BindColumnIndex(*cg_orderTransaction, orderTransactionCols, transactionFields);
  });
}

void TOrderTransactionF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A spontaneous show comes from the window system, for instance when a minimized window is
  // restored; the list is not fetched again for it.
  if (!event->spontaneous()) proc_GetOrderTransaction();
}

void TOrderTransactionF::proc_SetOrder(qint32 orderNo, const QString& pickupName) {
  // Written before the fetch below, since the request reads the number back from this label and
  // would otherwise ask for the previous order.
  lb_orderNo->setText(QString::number(orderNo));
  lb_pickupName->setText(pickupName);
  // An answer for the order shown before is dropped.
  m_listTurn.reset();
  // While the window is hidden nothing is asked for here: the coming showEvent fetches the list,
  // and doing both would send the request twice.
  if (isVisible()) proc_GetOrderTransaction();
}

void TOrderTransactionF::proc_GetOrderTransaction() {
  ServiceFrame::func_Guard({formName, "proc_GetOrderTransaction", TErrorPolicy::LogNote}, [&] {
    TSearchOrderTransactionDto request;
    request.no = func_TextToInt(lb_orderNo->text());
    proc_SendTurn(this, m_listTurn, {formName, "proc_GetOrderTransaction", TErrorPolicy::LogNote}, request,
        OrderService::proc_GetRestOrderTransaction, [this](const TOrderTransactionResponse& response) {
          // The return ends the handler after the rows are set, so the message and close() below
          // are reached just for an answer that is not OK.
          if (ServiceFrame::func_IsOk(response.header)) return proc_SetOrderTransaction(response.body.list);
          proc_ShowAlert(func_OpenerAlert(this, errAlert), QStringLiteral("수정로그"), func_ResultText(response.header));
          close();
        });
  });
}

void TOrderTransactionF::proc_SetOrderTransaction(const TOrderTransactions& list) {
  ServiceFrame::func_Guard({formName, "proc_SetOrderTransaction", TErrorPolicy::LogNote}, [&] {
    ColumnGrid* grid = cg_orderTransaction;
    const TOrderTransactionCols& c = orderTransactionCols;
    // Cleared before the check for an empty list, so an order without recorded changes does not go
    // on showing the rows of the order before it.
    proc_ClearColumnGrid(grid);
    if (list.isEmpty()) return;
    // Opened after the early return above, which therefore leaves no update without its endUpdate.
    grid->beginUpdate();
    // The fixed rows are counted on top of the records: with 1 fixed row and 3 changes the grid
    // gets 4 rows.
    grid->setRowCount(grid->fixedRows() + int(list.size()));
    int row = grid->firstDataRow();
    for (const TOrderTransactionDto& t : list) {
      // Writes into the current row and passes over a column that is not bound, so setCells is not
      // called with -1.
      auto put = [&](int col, const QString& text) {
        if (col >= 0) grid->setCells(col, row, text);
      };
      if (c.checkbox >= 0) grid->addCheckBox(c.checkbox, row, false);
      put(c.no, QString::number(t.no));
      put(c.orderNo, QString::number(t.orderNo));
      put(c.staffNo, QString::number(t.staffNo));
      put(c.processStatusCode, t.processStatusCode);
      put(c.viewProcessStatusCode, t.viewProcessStatusCode());
      put(c.completeStatusCode, t.completeStatusCode);
      put(c.viewCompleteStatusCode, t.viewCompleteStatusCode());
      put(c.createdActorType, t.createdActorType);
      put(c.viewCreatedActorType, t.viewCreatedActorType());
      put(c.createdTransactionType, t.createdTransactionType);
      put(c.viewCreatedTransactionType, t.viewCreatedTransactionType());
      put(c.createdNo, QString::number(t.createdNo));
      // Riders and company staff are in the staff cache; shops are not.
      if (t.createdActorType == QLatin1String("F") || t.createdActorType == QLatin1String("C")) {
        // A new record for each row, so a number the lookup does not find cannot show the name
        // left from an earlier row.
        TStaffAbbrDto staff;
        StaffService::proc_GetDbStaffAbbr(t.createdNo, staff);
        put(c.createdName, staff.name);
      }
      put(c.createdDt, t.createdDt);
      put(c.changedData, t.changedData);
      ++row;
    }
    grid->endUpdate();
  });
}

void TOrderTransactionF::btn_closeClick() { close(); }

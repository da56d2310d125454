/*
 * Shows one product for entry and sends it to the server as a create or an edit. The number in
 * edt_no decides which: the opener sets it before the window is shown, showEvent fills in defaults
 * and loads the record when the number is above 0, and btn_saveClick tests the same field again.
 * Requests are answered later through handlers, with one turn for loading and one for saving. Both
 * kinds of save end in proc_Saved, which reports a refusal or passes the product from the answer
 * to the open list.
 */
#include "ui/shopstaff/ProductFrm.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "core/CommonUtils.h"
#include "core/DomainType.h"
#include "core/ResultMessages.h"
#include "net/Session.h"
#include "services/ProductService.h"
#include "services/ServiceFrame.h"
#include "ui/common/requests/RequestRunner.h"
#include "ui/shopstaff/ProductListFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/AmountEdit.h"
#include "widgets/FormUtils.h"

namespace {

// Title of the alerts only; the window itself carries another caption.
const QString title = QStringLiteral("상품관리");

QLineEdit* newEdit(QWidget* parent, const char* name, bool readOnly) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setMinimumHeight(26);
  proc_SetReadOnlyGrey(edit, readOnly);
  return edit;
}

QCheckBox* newCheckBox(QWidget* parent, const char* name, const QString& text) {
  auto* box = new QCheckBox(text, parent);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// The request bodies take the check boxes as text, while a product read from the server holds them
// as bool.
QString flag(const QCheckBox* box) { return func_BoolToYN(box->isChecked()); }


// The entries a create and an edit send alike.
template <class Form>
void putEntries(const TProductF& w, Form& body) {
  // A template because the create and edit bodies are separate types that share these member
  // names. The fields that differ, the company for a create and the number for an edit, are set by
  // the callers.
  body.name = w.edt_name->text().trimmed();
  body.price = double(func_TextToFloat(w.edt_price->text(), 10));
  body.taxYn = flag(w.cb_taxYn);
  body.enabledYn = flag(w.cb_enabledYn);
}

}  // namespace

TProductF::TProductF(QWidget* owner) : QDialog(owner, Qt::Tool) {
  setObjectName(QString::fromLatin1(formName));
  setWindowTitle(QStringLiteral("상품정보"));
  setModal(true);
  setAttribute(Qt::WA_DeleteOnClose, false);  // the opener frees it

  edt_no = newEdit(this, "edt_no", true);
  edt_name = newEdit(this, "edt_name", false);
  edt_price = new AmountEdit(this);
  edt_price->setObjectName(QStringLiteral("edt_price"));
  edt_price->setMoneyInput(QString());
  edt_price->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  edt_price->setMinimumHeight(26);
  cb_taxYn = newCheckBox(this, "cb_taxYn", QStringLiteral("부가세적용"));
  cb_enabledYn = newCheckBox(this, "cb_enabledYn", QStringLiteral("판매가능"));
  edt_companyNo = newEdit(this, "edt_companyNo", true);
  edt_companyName = newEdit(this, "edt_companyName", true);

  auto* fields = new QGridLayout;
  fields->setHorizontalSpacing(12);
  // Each logical row takes two grid rows, the label above its field: row 1 puts the label in grid
  // row 2 and the field in grid row 3.
  const auto labelled = [&](int row, int col, const QString& label, QWidget* field) {
    fields->addWidget(new QLabel(label, this), row * 2, col);
    fields->addWidget(field, row * 2 + 1, col);
  };
  labelled(0, 0, QStringLiteral("상품번호"), edt_no);
  labelled(0, 1, QStringLiteral("상품명"), edt_name);
  labelled(1, 0, QStringLiteral("판매단가"), edt_price);
  auto* boxes = new QHBoxLayout;
  boxes->addWidget(cb_taxYn);
  boxes->addWidget(cb_enabledYn);
  boxes->addStretch(1);
  // Grid row 3 is the field line of logical row 1, so the boxes stand beside the price field
  // without a label of their own.
  fields->addLayout(boxes, 3, 1);
  labelled(2, 0, QStringLiteral("판매자번호"), edt_companyNo);
  labelled(2, 1, QStringLiteral("판매자명"), edt_companyName);
  fields->setColumnStretch(1, 2);
  fields->setColumnStretch(0, 1);

  pnl_save = new QWidget(this);
  pnl_save->setObjectName(QStringLiteral("pnl_save"));
  btn_save = func_NewButton(pnl_save, "btn_save", QStringLiteral("입 력"), 36);
  auto* saveRow = new QHBoxLayout(pnl_save);
  saveRow->setContentsMargins(0, 0, 0, 0);
  saveRow->addWidget(btn_save);
  btn_close = func_NewButton(this, "btn_close", QStringLiteral("닫 기"), 36);
  btn_save->setMinimumWidth(100);
  btn_close->setMinimumWidth(100);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(pnl_save);
  buttons->addWidget(btn_close);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 16, 16, 16);
  layout->addLayout(fields);
  layout->addStretch(1);
  layout->addLayout(buttons);

  Alert = new AlertWindow(this, QStringLiteral("Alert"));
  errAlert = new AlertWindow(this, QStringLiteral("errAlert"));
  connect(btn_save, &QPushButton::clicked, this, [this] { btn_saveClick(); });
  connect(btn_close, &QPushButton::clicked, this, [this] { reject(); });
  // Enter in the name moves on to the price.
  connect(edt_name, &QLineEdit::returnPressed, this, [this] { edt_price->setFocus(Qt::TabFocusReason); });
  m_loadTurn.setShow(this, {btn_close});
  m_saveTurn.setShow(this, {btn_close});
  resize(594, 371);
}

void TProductF::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example when a minimized window is
  // restored. Going on then would reset what the user has typed.
  if (event->spontaneous()) return;
  proc_Init();
  // The load comes after proc_Init so that the record replaces the defaults. An empty edt_no gives
  // 0 and keeps them for a new product.
  if (func_TextToInt(edt_no->text()) > 0) proc_GetProductInfo();
}

// Leaves edt_no alone, since that field holds the mode: after a create it is still empty, and the
// next save creates another product.
void TProductF::proc_Init() {
  ServiceFrame::func_Guard({formName, "proc_Init"}, [&] {
    // Copied once so that number and name come from the same company record.
    const TCompanySummaryDto company = loginStaff->company;
    edt_name->clear();
    edt_price->setValue(0);
    edt_companyNo->setText(QString::number(company.no));
    edt_companyName->setText(company.name);
    cb_taxYn->setChecked(true);
    cb_enabledYn->setChecked(true);
  });
}

void TProductF::proc_GetProductInfo() {
  const ServiceFrame::TRoutine routine{formName, "proc_GetProductInfo"};
  ServiceFrame::func_Guard(routine, [&] {
    TProductInfoRequest request;
    request.header.serviceCode = QStringLiteral("PRODUCT_INFO_REQUEST");
    request.body.no = func_TextToInt(edt_no->text());
    proc_SendTurn(this, m_loadTurn, routine, request, ProductService::proc_GetRestProductInfo,
                  [this](const TProductInfoResponse& response) {
                    // A refused load raises the alert and puts nothing into the fields.
                    if (!ServiceFrame::func_IsOk(response.header))
                      return proc_ShowAlert(errAlert, title, func_ResultText(response.header));
                    proc_SetUIProductInfo(response.body);
                  });
  });
}

// Shows the company of the product itself, in place of the user's company that proc_Init put
// there.
void TProductF::proc_SetUIProductInfo(const TProductDto& product) {
  ServiceFrame::func_Guard({formName, "proc_SetUIProductInfo"}, [&] {
    edt_name->setText(product.name);
    // The price passes through the money text that the product list also uses, so the editor holds
    // the amount as the list shows it.
    edt_price->setValue(func_TextToDouble(func_FloatToMoneyText(product.price), 0));
    edt_companyNo->setText(QString::number(product.company.no));
    edt_companyName->setText(product.company.name);
    cb_taxYn->setChecked(product.taxYn);
    cb_enabledYn->setChecked(product.enabledYn);
  });
}

void TProductF::btn_saveClick() {
  // This method is public and can be called without a click, so it checks for itself that the
  // button is not held by a request that is out.
  if (!btn_save->isEnabled()) return;
  ServiceFrame::func_Guard({formName, "btn_saveClick"}, [&] {
    if (func_TextToInt(edt_no->text()) < 1)
      proc_SaveProductCreate();
    else
      proc_SaveProductEdit();
  });
}

void TProductF::proc_SaveProductCreate() {
  const ServiceFrame::TRoutine routine{formName, "proc_SaveProductCreate"};
  ServiceFrame::func_Guard(routine, [&] {
    TProductCreateRequest request;
    request.header.serviceCode = QStringLiteral("PRODUCT_CREATE_REQUEST");
    // The company comes from the login and not from the read-only field on the window.
    request.body.companyNo = loginStaff->company.no;
    putEntries(*this, request.body);
    proc_SendTurn(this, m_saveTurn, routine, request, ProductService::proc_SaveRestProductCreate,
                  [this](const TProductCreateResponse& response) {
                    // After a refusal the entries stay as typed, so the user can correct them and
                    // save again. Only a successful create clears them for the next product.
                    if (!proc_Saved(response.header, response.body)) return;
                    proc_Init();
                    proc_ShowAlert(Alert, title, QStringLiteral("등록되었습니다."));
                  });
  });
}

void TProductF::proc_SaveProductEdit() {
  const ServiceFrame::TRoutine routine{formName, "proc_SaveProductEdit"};
  ServiceFrame::func_Guard(routine, [&] {
    TProductEditRequest request;
    request.header.serviceCode = QStringLiteral("PRODUCT_EDIT_REQUEST");
    request.body.no = func_TextToInt(edt_no->text());
    putEntries(*this, request.body);
    proc_SendTurn(this, m_saveTurn, routine, request, ProductService::proc_SaveRestProductEdit,
                  [this](const TProductEditResponse& response) {
                    // accept() closes the window after a successful edit; a refusal keeps it open
                    // with the entries.
                    if (proc_Saved(response.header, response.body)) accept();
                  });
  });
}

bool TProductF::proc_Saved(const THeader& header, const TProductDto& product) {
  if (!ServiceFrame::func_IsOk(header)) {
    proc_ShowAlert(errAlert, title, func_ResultText(header));
    return false;
  }
  // The list is optional: with none open the save still counts as done and true is returned. The
  // list gets the product from the answer, not the text typed here.
  if (auto* list = func_FindForm<TProductListF>()) list->proc_SetUIProductInfo(product);
  return true;
}

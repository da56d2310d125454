#pragma once
// The product order window "상품주문": a purchase order of the user's company
// paid from its deposit (empty edt_no), or an existing order (its number in
// edt_no), which its seller may change (shipping, invoice, delivery address,
// memo) or cancel, returning the deposit to the orderer. Every success goes
// into the open product list and closes the window. Save and cancel are held
// while a request is out; the password and the OTP are emptied after every
// answer.

#include <QDialog>

#include "dto/ProductDto.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class AmountEdit;
class ColumnComboBox;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

class TProductOrderF : public QDialog, public TTaggedForm<TProductOrderF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "ProductOrderF";
  static constexpr int addressCode = 8112;
  static constexpr int closePauseMs = 800;
  explicit TProductOrderF(QWidget* owner = nullptr);

  QLineEdit* edt_no = nullptr;
  QLineEdit* edt_sellKind = nullptr;
  QLineEdit* edt_sellName = nullptr;
  QLineEdit* edt_buyKind = nullptr;
  QLineEdit* edt_buyName = nullptr;
  ColumnComboBox* ccbb_product = nullptr;
  QLineEdit* edt_productNo = nullptr;
  QLineEdit* edt_productName = nullptr;
  AmountEdit* edt_price = nullptr;
  AmountEdit* edt_tax = nullptr;
  AmountEdit* edt_ea = nullptr;
  AmountEdit* edt_totalPrice = nullptr;
  AmountEdit* edt_totalTax = nullptr;
  QLineEdit* edt_payDt = nullptr;
  QLineEdit* edt_shipDt = nullptr;
  QLineEdit* edt_cancelDt = nullptr;
  QLineEdit* edt_invoiceNo = nullptr;
  QLineEdit* edt_address = nullptr;
  QLineEdit* edt_addressBunji = nullptr;
  QLineEdit* edt_addressDetail = nullptr;
  QLineEdit* edt_addressStreet = nullptr;
  QLineEdit* edt_addressBuilding = nullptr;
  QLineEdit* edt_memo = nullptr;
  QCheckBox* cb_shipYn = nullptr;
  QWidget* pnl_deposit = nullptr;
  QLineEdit* edt_depositPwd = nullptr;
  QLineEdit* edt_otpVerificationNo = nullptr;
  // Hidden.
  QLineEdit* edt_lng = nullptr;
  QLineEdit* edt_lat = nullptr;
  QLineEdit* edt_sellPartnerCode = nullptr;
  QLineEdit* edt_sellCompanyNo = nullptr;
  QLineEdit* edt_sellStaffNo = nullptr;
  QLineEdit* edt_sellShopNo = nullptr;
  QLineEdit* edt_buyPartnerCode = nullptr;
  QLineEdit* edt_buyCompanyNo = nullptr;
  QLineEdit* edt_buyStaffNo = nullptr;
  QLineEdit* edt_buyShopNo = nullptr;
  QPushButton* AdvGlowButton1 = nullptr;
  QWidget* pnl_save = nullptr;
  QPushButton* btn_save = nullptr;
  QWidget* pnl_cancel = nullptr;
  QPushButton* btn_cancel = nullptr;
  QPushButton* btn_close = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  void btn_saveClick();
  void btn_cancelClick();
  void AdvGlowButton1Click();
  // Requests sent and not answered yet.
  int pending() const { return m_pending; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void proc_Init();
  void proc_GetProductSearch();
  void proc_SetUIProductSearch(const TProducts& list);
  void ccbb_productChange(int index);
  void proc_SetUITotals();
  void proc_GetProductOrderInfo();
  void proc_SetUIProductOrderInfo(const TProductOrderDto& order);
  void proc_SaveProductOrder();
  void proc_SaveProductOrderChange();
  void proc_SaveProductOrderCancel();
  // Holds or frees save and cancel while a request is out.
  void proc_SetBusy(bool busy);
  // The answer of a save, a change or a cancel: the order into the list's
  // grid of `kind` (empty: by its seller), the confirmation and the close; or
  // the refusal.
  void proc_Saved(const THeader& header, const TProductOrderDto& order, const QString& kind, const QString& title,
                  const QString& errTitle, const QString& text);
  bool isOwnSale(qint32 sellCompanyNo) const;

  int m_pending = 0;
  QTimer* tm_close = nullptr;
};

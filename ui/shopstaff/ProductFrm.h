#pragma once
// The product editor "상품정보": creates a product of the user's company's
// catalogue (empty edt_no) or edits one (its number in edt_no). A saved
// product goes straight into the open product list; a create leaves the
// window open for the next product, an edit closes it.

#include <QDialog>

#include "dto/ProductDto.h"
#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class AmountEdit;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

class TProductF : public QDialog, public TTaggedForm<TProductF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "ProductF";
  explicit TProductF(QWidget* owner = nullptr);

  QLineEdit* edt_no = nullptr;
  QLineEdit* edt_name = nullptr;
  AmountEdit* edt_price = nullptr;
  QCheckBox* cb_taxYn = nullptr;
  QCheckBox* cb_enabledYn = nullptr;
  QLineEdit* edt_companyNo = nullptr;
  QLineEdit* edt_companyName = nullptr;
  QWidget* pnl_save = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_close = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  void btn_saveClick();
  // Requests sent and not answered yet.
  int pending() const { return int(m_loadTurn.out()) + int(m_saveTurn.out()); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void proc_Init();
  void proc_GetProductInfo();
  void proc_SetUIProductInfo(const TProductDto& product);
  void proc_SaveProductCreate();
  void proc_SaveProductEdit();
  // The saved product into the open list; false when the answer is a refusal.
  bool proc_Saved(const THeader& header, const TProductDto& product);

  // While one is out the inputs but "닫 기" are held: no typing before the
  // record has loaded, one save at a time.
  TRequestTurn m_loadTurn;
  TRequestTurn m_saveTurn;
};

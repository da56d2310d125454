#pragma once
// "파트너 매장 조회": finds a shop's counterpart at a partner (an outside
// order platform) by partner and business number, or takes a code typed by
// hand, and adds the link to the partner grid of the open shop window, which
// saves it. Opened modally by the shop window, which frees it.

#include <QDialog>

#include "dto/PartnerDto.h"
#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnComboBox;
class ColumnGrid;
class QLineEdit;
class QPushButton;

// The result grid's column indexes by name; -1 where the grid has none.
struct TPartnerShopCols {
  int checkbox = -1;
  int partnerShopCode = -1;
  int name = -1;
  int bossName = -1;
  int registrationNo = -1;
  int registrationSubNo = -1;
  int telNo = -1;
  int address = -1;
  int addressBunji = -1;
  int addressDetail = -1;
  int addressStreet = -1;
  int addressBuilding = -1;
};

class TPartnerShopSearchF : public QDialog, public TTaggedForm<TPartnerShopSearchF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "PartnerShopSearchF";
  explicit TPartnerShopSearchF(QWidget* owner = nullptr);

  ColumnComboBox* ccbb_searchPartnerCode = nullptr;
  QLineEdit* edt_searchName = nullptr;
  QPushButton* btn_search = nullptr;
  QPushButton* btn_close = nullptr;
  QLineEdit* edt_partnerCode = nullptr;  // the partner's name; its hint the code
  QLineEdit* edt_name = nullptr;
  QLineEdit* edt_partnerShopCode = nullptr;
  QPushButton* btn_selected = nullptr;
  ColumnGrid* cg_partnerShops = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  TPartnerShopCols partnerShopCols;

  void proc_GetPartnerShopSearch();
  void btn_selectedClick();
  void cg_partnerShopsClickCell(int row);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void proc_Init();
  void proc_SetGridUI();
  void proc_SetPartnerCodes();
  void ccbb_searchPartnerCodeChange();
  void proc_SetPartnerShopSearch(const TPartnerShops& shops);

  TRequestTurn m_searchTurn;  // the latest search; older answers are dropped, the inputs held while it is out
};

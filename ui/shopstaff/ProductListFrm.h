#pragma once
// Product orders and the own catalogue "상품주문 및 관리": the company's
// purchase orders, the orders others placed with it and the products it
// sells, each searched on a worker. The product editor and the product order
// window hand what they saved to the two upserts below, so no list is
// fetched again after a save.

#include <QDialog>

#include "dto/ProductDto.h"
#include "ui/common/requests/RequestTurn.h"
#include "ui/common/requests/TurnShow.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnGrid;
class QDateTimeEdit;
class QPushButton;
class QTabWidget;
class QWidget;

// Grid column of each order field; -1 when the grid has no such column.
struct TProductOrderCols {
  int checkbox = -1;
  int no = -1;
  int sellPartnerCode = -1;
  int sellCompanyNo = -1;
  int sellStaffNo = -1;
  int sellShopNo = -1;
  int sellName = -1;
  int buyPartnerCode = -1;
  int buyCompanyNo = -1;
  int buyStaffNo = -1;
  int buyShopNo = -1;
  int buyName = -1;
  int productNo = -1;
  int productName = -1;
  int ea = -1;
  int price = -1;
  int tax = -1;
  int totalPrice = -1;
  int totalTax = -1;
  int payDt = -1;
  int shipDt = -1;
  int cancelDt = -1;
  int invoiceNo = -1;
  int address = -1;
  int addressBunji = -1;
  int addressDetail = -1;
  int addressStreet = -1;
  int addressBuilding = -1;
  int lng = -1;
  int lat = -1;
  int memo = -1;
};

// Grid column of each product field; the seller pairs are named
// "partner.code", "company.no" and so on.
struct TProductCols {
  int checkbox = -1;
  int no = -1;
  int name = -1;
  int price = -1;
  int taxYn = -1;
  int enabledYn = -1;
  int partnerCode = -1;
  int partnerName = -1;
  int companyNo = -1;
  int companyName = -1;
  int staffNo = -1;
  int staffName = -1;
  int shopNo = -1;
  int shopName = -1;
};

class TProductListF : public QDialog, public TTaggedForm<TProductListF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "ProductListF";
  explicit TProductListF(QWidget* owner = nullptr);

  QDateTimeEdit* dtp_fromDt = nullptr;
  QDateTimeEdit* dtp_toDt = nullptr;
  QPushButton* btn_search = nullptr;
  QWidget* pnl_productBuy = nullptr;
  QPushButton* btn_productBuy = nullptr;
  QWidget* pnl_productSell = nullptr;
  QPushButton* btn_productSell = nullptr;
  QWidget* pnl_product = nullptr;
  QPushButton* btn_productAdd = nullptr;
  QPushButton* btn_productEdit = nullptr;
  QPushButton* btn_close = nullptr;
  QTabWidget* pgr_product = nullptr;
  QWidget* pg_productOrderBuy = nullptr;
  QWidget* pg_productOrderSell = nullptr;
  QWidget* pg_product = nullptr;
  ColumnGrid* cg_productOrderBuy = nullptr;
  ColumnGrid* cg_productOrderSell = nullptr;
  ColumnGrid* cg_product = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  // One product into the product grid: its row rewritten, or a row added.
  void proc_SetUIProductInfo(const TProductDto& AInDto);
  // One order into the purchase ("buy") or sales ("sell") grid the same way;
  // another kind, or a number of 0 or less, changes nothing.
  void proc_SetUIProductOrderInfo(const QString& AKindCode, const TProductOrderDto& AInDto);

  void btn_searchClick();
  void btn_productBuyClick();
  void btn_productSellClick();
  void btn_productAddClick();
  void btn_productEditClick();

  const TProductOrderCols& productOrderBuyCols() const { return m_buyCols; }
  const TProductOrderCols& productOrderSellCols() const { return m_sellCols; }
  const TProductCols& productCols() const { return m_productCols; }
  // Searches sent and not answered yet.
  int pending() const { return m_pending; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void proc_DesignGrids();
  void proc_SetUIGrid();
  void proc_SetUIPage();
  void proc_GetProductOrderSearch(const QString& AKindCode);
  void proc_GetProductManageSearch();

  TProductOrderCols m_buyCols;
  TProductOrderCols m_sellCols;
  TProductCols m_productCols;
  // The search of each kind; while one is out "검 색" and the dates are held.
  TRequestTurn m_buyTurn;
  TRequestTurn m_sellTurn;
  TRequestTurn m_productTurn;
  TTurnShow m_searchShow;
  int m_pending = 0;
};

#pragma once
// Order entry and edit: a manager types an order for a shop of his company,
// or corrects one from the board. edt_orderNo empty or "0" is a new order
// ("주문등록", ORDER_REQUEST_REQUEST), any other number loads that order
// ("주문수정", ORDER_INFO_REQUEST, then ORDER_EDIT_REQUEST). The right half is
// the company's address book; every address change ends in the fee query.
//
// Nothing here writes the cache: the saved order comes back by push. Every
// request runs on a worker. While an address look-up or the car route is out
// (they can take seconds), the busy bar runs and the inputs are held; the
// board, the pushes and the clocks go on. The shop picker TShopMiniF (Tag 7020) and the address popup
// TFindAddressF (7021 pickup, 7022 delivery) come through the window
// factory and write this dialog's controls by objectName.

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <type_traits>

#include "dto/JusoDto.h"
#include "dto/OrderDto.h"
#include "dto/ShopDto.h"
#include "services/ServiceWorker.h"
#include "ui/common/controls/JusoGrids.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnComboBox;
class ColumnGrid;
class QCheckBox;
class QDateTimeEdit;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

struct TOrderItemCols {
  int masterItem = -1;
  int checkbox = -1;
  int no = -1;
  int orderNo = -1;
  int itemNo = -1;
  int name = -1;
  int ea = -1;
  int price = -1;
  int totalPrice = -1;
  int options = -1;
  int optionNo = -1;
};

// The region text of an address area: "siNm sggNm" and "emdNm liNm", each
// trimmed, joined by one blank.
QString func_JusoRegionText(const QString& siNm, const QString& sggNm, const QString& emdNm, const QString& liNm);
// Metres of a distance box in km ("1.5" 1500, "1.001" 1001): rounded to the
// metre; 0 for a text that is no number.
qint32 func_OrderDistanceMetres(const QString& kmText);

class TOrderCreateF : public QDialog, public TTaggedForm<TOrderCreateF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "OrderCreateF";
  explicit TOrderCreateF(QWidget* owner = nullptr);

  // Which side the address book, the look-up and the lot-number exit fill.
  enum class TAddressTarget { Delivery, Pickup };

  // --- left half ---
  QWidget* pnl_company = nullptr;
  QLineEdit* edt_companyName = nullptr;
  QLineEdit* edt_companyNo = nullptr;
  ColumnComboBox* ccbb_companies = nullptr;
  ColumnComboBox* ccbb_kindCode = nullptr;
  QLineEdit* edt_saleNo = nullptr;
  QLineEdit* edt_pickupName = nullptr;
  QLineEdit* edt_pickupTelNo = nullptr;
  QLineEdit* edt_shopNo = nullptr;  // Tag 1: the shop picker chose a shop
  QPushButton* btn_searchShop = nullptr;
  QLineEdit* edt_pickupAddress = nullptr;  // Tag 1: the address popup wrote it
  QLineEdit* edt_pickupAddressBunji = nullptr;
  QLineEdit* edt_pickupAddressDetail = nullptr;
  QLineEdit* edt_pickupAddressStreet = nullptr;
  QLineEdit* edt_pickupAddressBuilding = nullptr;
  QLineEdit* edt_pickupLng = nullptr;
  QLineEdit* edt_pickupLat = nullptr;
  QPushButton* btn_pickupAddress = nullptr;
  QLineEdit* edt_deliveryName = nullptr;
  QLineEdit* edt_deliveryTelNo = nullptr;
  QLineEdit* edt_deliveryAnsimNo = nullptr;
  QLineEdit* edt_deliveryAddress = nullptr;
  QLineEdit* edt_deliveryAddressBunji = nullptr;
  QLineEdit* edt_deliveryAddressDetail = nullptr;
  QLineEdit* edt_deliveryAddressStreet = nullptr;
  QLineEdit* edt_deliveryAddressBuilding = nullptr;
  QLineEdit* edt_deliveryLng = nullptr;
  QLineEdit* edt_deliveryLat = nullptr;
  QPushButton* btn_deliveryAddress = nullptr;
  QDateTimeEdit* dtp_pickupRequestDt = nullptr;
  QLineEdit* edt_requestPickupSeconds = nullptr;  // minutes
  QCheckBox* cb_shareYn = nullptr;
  QLineEdit* edt_customerMemo = nullptr;
  QLineEdit* edt_shopMemo = nullptr;
  QLineEdit* edt_distance = nullptr;
  QLineEdit* edt_amountFee = nullptr;
  QLineEdit* edt_rateSumFee = nullptr;
  QLineEdit* edt_countFee = nullptr;
  QLineEdit* edt_deliveryFee = nullptr;
  QLineEdit* edt_amount = nullptr;
  QLineEdit* edt_manualFee = nullptr;
  QLineEdit* edt_taxFree = nullptr;
  QRadioButton* rb_paymentCash = nullptr;
  QRadioButton* rb_paymentAdvance = nullptr;
  QRadioButton* rb_paymentCard = nullptr;
  QCheckBox* cb_paymentCoupon = nullptr;
  QWidget* pnl_deposit = nullptr;
  QLineEdit* edt_totalPrice = nullptr;
  ColumnGrid* cg_orderItem = nullptr;
  QLineEdit* edt_distanceKind = nullptr;
  QLineEdit* edt_ShopDistanceKind = nullptr;
  QLineEdit* edt_orderNo = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_close = nullptr;
  QProgressBar* spb_progress = nullptr;  // runs while a look-up is out
  QTimer* tm_progress = nullptr;
  AlertWindow* errAlert = nullptr;
  AlertWindow* Alert = nullptr;

  // --- right half: the address book ---
  ColumnGrid* cg_jusoGroups = nullptr;
  ColumnGrid* cg_jusoCompanyRegions = nullptr;
  ColumnGrid* cg_jusoCompanies = nullptr;

  const TOrderItemCols& orderItemCols() const { return orderItemCols_; }
  const TJusoGroupCols& jusoGroupCols() const { return jusoGroupCols_; }
  const TJusoCompanyRegionCols& jusoCompanyRegionCols() const { return jusoCompanyRegionCols_; }
  const TJusoCompanyCols& jusoCompanyCols() const { return jusoCompanyCols_; }

  TAddressTarget addressTarget() const { return m_target; }
  qint32 selectedRegion() const { return m_selectedRegion; }
  qint32 selectedGroup() const { return m_selectedGroup; }
  // True while a save is out.
  bool saving() const { return m_saving; }
  // Requests of the dialog still out (loads, fee queries, saves).
  int pending() const { return m_pending; }
  // True while an address look-up or the car route is out: the inputs are
  // held until its answer.
  bool lookingUp() const { return m_held > 0; }
  // True when the screen may be saved: no save or look-up out, and in edit
  // mode the order is on the screen.
  bool func_MaySave() const;

  void done(int result) override;

  // Handlers of the screen, public for the pickers and the tests.
  void btn_saveClick();
  void btn_searchShopClick();
  void ccbb_companiesChange();
  void ccbb_kindCodeChange();
  void edt_requestPickupSecondsChange();
  void btn_pickupAddressClick();
  void btn_deliveryAddressClick();
  void edt_deliveryAddressBunjiExit();
  void edt_distanceExit();
  void cg_jusoGroupsClickCell(int row);
  void cg_jusoCompanyRegionsClickCell(int row);
  void cg_jusoCompaniesClickCell(int row);
  void proc_SetAddressTarget(TAddressTarget target);
  bool func_orderValidation();

 protected:
  void showEvent(QShowEvent* event) override;  // FormShow
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct TSide {
    QLineEdit* address;
    QLineEdit* bunji;
    QLineEdit* detail;
    QLineEdit* street;
    QLineEdit* building;
    QLineEdit* lng;
    QLineEdit* lat;
  };

  // One side's texts and position.
  struct TAddressParts {
    QString address, bunji, detail, street, building;
    double lng = 0, lat = 0;
  };
  void proc_SetSide(TAddressTarget target, const TAddressParts& parts);
  TAddressParts func_SideParts(TAddressTarget target) const;

  void FormCreate();
  void FormShow();
  void proc_SetUIGrid();
  void proc_Init(qint32 orderNo);
  void proc_GetOrderInfo(qint32 orderNo);
  void proc_SetOrderInfo(const TOrderDetailDto& order);
  void proc_GetShopInfo(qint32 shopNo);
  void proc_SetUIShopInfo(const TShopDetailDto& shop);
  void proc_SetShopPayments(const TShopDetailDto& shop);
  void proc_SaveOrderRequest();
  void proc_SaveOrderEdit();
  void proc_FillEntry(TOrderEntryParams& entry, bool editMode);
  void proc_SaveAnswered(const THeader& header, const QString& title);
  void proc_SelectKind(const QString& code);
  QString func_SelectedKind() const;

  // Address book, look-ups and the fee query.
  void proc_GetJusoGroupsInfo();
  void proc_SetUIJusoGroupsInfo(const TJusoGroups& groups);
  void proc_GetJusoCompanyRegionsInfo();
  void proc_SetJusoCompanyRegionsInfo(const TJusoCompanyRegions& regions);
  void proc_GetJusoCompanySearch();
  void proc_SetUIJusoCompanySearch(const TJusoCompanies& points);
  // `distanceWhenNone`: the lot-number exit shows the distance also when
  // nothing is found.
  void proc_GetAddressLocation(qint32 companyNo, const QString& text, bool distanceWhenNone = false);
  void proc_GetOrderPrice();
  void proc_SetOrderPrice(const TOrderPriceDto& price);
  void proc_AddressPopup(bool pickup);
  void proc_ClearAddressBook();
  QString func_SelectedRegionText() const;
  TSide side(TAddressTarget target) const;
  TAddressTarget func_KindTarget() const;

  void proc_SetPending(int delta);
  // One request of the dialog: `service(request, response)` on a worker,
  // `apply(response)` on the main thread unless the dialog was closed.
  template <class Response, class Service, class Request, class Apply>
  void proc_Request(const char* routine, Service service, Request request, Apply apply);
  // `work()` on a worker, `apply(result)` on the main thread unless the
  // dialog was closed; `hold` (a look-up) holds the inputs and runs the busy
  // bar until the answer.
  template <class Work, class Apply>
  void proc_Work(const char* routine, bool hold, Work work, Apply apply);
  void proc_SetHeld(int delta);
  void proc_UpdateSaveButton();
  bool func_Gone() const { return m_closed; }

  TOrderItemCols orderItemCols_;
  TJusoGroupCols jusoGroupCols_;
  TJusoCompanyRegionCols jusoCompanyRegionCols_;
  TJusoCompanyCols jusoCompanyCols_;
  TAddressTarget m_target = TAddressTarget::Delivery;
  qint32 m_selectedRegion = 0;
  qint32 m_selectedGroup = 0;
  QDateTime m_loadedPickupTime;  // edit mode: the order's pickupDelayDt
  bool m_saving = false;
  bool m_closed = false;
  bool m_shown = false;
  bool m_orderLoaded = true;     // edit mode: false until the order is on the screen
  bool m_manualFeeTyped = false;  // the manager typed into edt_manualFee
  int m_pending = 0;
  int m_held = 0;
  QPointer<QWidget> m_heldFocus;  // the focus when the inputs were held
};

template <class Work, class Apply>
void TOrderCreateF::proc_Work(const char* routine, bool hold, Work work, Apply apply) {
  using Result = std::invoke_result_t<Work&>;
  proc_SetPending(1);
  if (hold) proc_SetHeld(1);
  const ServiceFrame::TRoutine named{formName, routine};
  ServiceWorker::proc_Run(
      this, named,
      // A failed work still answers (an empty result), so the count and the
      // held inputs always come back.
      [work = std::move(work), named]() mutable {
        Result result{};
        ServiceFrame::func_Guard(named, [&] { result = work(); });
        return result;
      },
      [this, hold, apply = std::move(apply)](Result result) {
        proc_SetPending(-1);
        if (hold) proc_SetHeld(-1);
        if (!func_Gone()) apply(result);
      });
}

template <class Response, class Service, class Request, class Apply>
void TOrderCreateF::proc_Request(const char* routine, Service service, Request request, Apply apply) {
  proc_Work(
      routine, false,
      [service, request = std::move(request)] {
        Response response;
        service(request, response);
        return response;
      },
      std::move(apply));
}

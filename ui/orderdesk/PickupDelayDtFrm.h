#pragma once
// The pickup time shift dialog: moves the pickup time of one order, or of
// every order of the company still waiting for a rider, a few minutes
// earlier or later. The new times come back to every console by push. The
// opener puts the order's pickup time and, as the Tag of edt_pickupDelayDt,
// its number in, shows it modally and frees it afterwards.

#include <QDialog>

#include "core/CustomDataTypeDto.h"
#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLineEdit;
class QPushButton;
struct TOrderSearchRequest;

// The search for every order waiting for a rider: the last four hours up to
// now, of the logged-in company.
TOrderSearchRequest func_UnassignedOrderSearchRequest();

class TPickupDelayDtF : public QDialog, public TTaggedForm<TPickupDelayDtF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "PickupDelayDtF";
  explicit TPickupDelayDtF(QWidget* owner = nullptr);

  QLineEdit* edt_pickupDelayDt = nullptr;  // Tag: the order number
  QDateTimeEdit* dtp_pickupDelayDt = nullptr;
  QComboBox* cbb_minutes = nullptr;
  QCheckBox* cb_unassignCall = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_close = nullptr;
  AlertWindow* errAlert = nullptr;
  AlertWindow* Alert = nullptr;

  void btn_saveClick();
  void btn_closeClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void proc_Init();
  void proc_GetRestOrderSearch();
  void proc_SetRestPickupDelayEdit(const TArgOfInteger& orderNos);
  void proc_Refused();
  // The search and the shift after it: the dialog held but "닫 기" while out.
  TRequestTurn m_turn;
};

// Opens the dialog for an order from an order grid: only for a status the
// pickup time may move in and an order of the logged-in company (or its
// quarter). The dialog is made with `owner` unless one is open, and freed
// when it closes.
void proc_OpenPickupDelayDt(QWidget* owner, qint32 orderNo, const QString& status, qint32 companyNo, qint32 quarterNo,
                            const QString& pickupDelayDt);

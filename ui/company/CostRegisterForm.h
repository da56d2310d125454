#pragma once
// The register window of a standing payment between two members (a company
// "C", a rider "F" or a shop "S"): a cost paid daily or on set days
// (TRentCreateF) or an allowance settled by a base member's call count
// (TCostCreateF). One design; what differs is the variant below. An empty
// edt_no registers a new entry; a number loads that entry, whose members and
// kind are then locked. A saved entry goes to the open management window.

#include <QDialog>

#include "dto/CostDto.h"
#include "ui/common/requests/RequestTurn.h"
#include "services/ServiceFrameRoutine.h"
#include "widgets/FormRegistry.h"

class AlertWindow;
class AmountEdit;
class ColumnComboBox;
class ColumnGrid;
class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

// The points where the allowance window differs from the cost window.
struct TCostVariant {
  const char* formName;
  QString caption;
  QString title;          // of its messages
  bool allowance;         // kind "C" with a base member; no kind buttons, no set days
  int fromCode, toCode, callCode;  // picker purpose codes
  TFormKind manageWindow;  // the management window told of a save
};

// The column indexes of the set-day grid, -1 for a column that is absent.
struct TBaseDates {
  int checkbox = -1;
  int day = -1;
  int editYn = -1;
};

class TCostRegisterForm : public QDialog {
  Q_OBJECT

 public:
  TCostRegisterForm(const TCostVariant& variant, QWidget* owner);
  ~TCostRegisterForm() override;

  QLineEdit* edt_name = nullptr;
  ColumnComboBox* ccbb_fromUser = nullptr;
  QLineEdit* edt_fromName = nullptr;
  QLineEdit* edt_fromNo = nullptr;
  QPushButton* btn_fromChange = nullptr;
  ColumnComboBox* ccbb_toUser = nullptr;
  QLineEdit* edt_toName = nullptr;
  QLineEdit* edt_toNo = nullptr;
  QPushButton* btn_toChange = nullptr;
  // Allowance window only.
  ColumnComboBox* ccbb_callUser = nullptr;
  QLineEdit* edt_callName = nullptr;
  QLineEdit* edt_callNo = nullptr;
  QPushButton* btn_callChange = nullptr;
  // Cost window only.
  QGroupBox* gb_kindCode = nullptr;
  QRadioButton* rb_day = nullptr;
  QRadioButton* rb_base = nullptr;
  ColumnGrid* cg_baseDates = nullptr;
  TBaseDates baseDatesCols;

  AmountEdit* edt_price = nullptr;
  QCheckBox* cb_taxYn = nullptr;
  QDateEdit* dtp_beginDate = nullptr;
  QDateEdit* dtp_endDate = nullptr;
  ColumnComboBox* ccbb_statusCode = nullptr;
  QLineEdit* edt_no = nullptr;
  QLineEdit* edt_depositPwd = nullptr;
  QLineEdit* edt_otpVerificationNo = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_close = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;
  int FTimeOut = 0;

  void btn_saveClick();
  void btn_fromChangeClick();
  void btn_toChangeClick();
  void btn_callChangeClick();
  void rb_dayClick();
  void rb_baseClick();
  // Requests sent and not answered yet.
  int pending() const { return m_pending; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void proc_SetUIGrid();
  void proc_Init();
  void proc_GetCostInfo();
  void proc_SetUICostInfo(const TCostDto& cost);
  void proc_SaveCostCreate();
  void proc_SaveCostEdit();
  void ccbb_fromUserChange();
  void ccbb_toUserChange();
  void ccbb_callUserChange();
  void tm_progressTimer();
  void proc_AddBaseDateRow(const QString& day, const QString& editYn);
  // Opens the picker of `kind` with `code`; the paying company's number goes
  // to the shop and rider pickers' company filter when `company` is above 0.
  void proc_OpenPicker(const QString& kind, int code, qint32 company);
  void proc_SetBusy(bool on);
  // The refusal, or the request on a worker with the busy bar and the inputs held.
  template <class Request, class Response>
  void proc_Send(const ServiceFrame::TRoutine& routine, const QString& refusal, const Request& request,
                 void (*service)(const Request&, Response&), const QString& text);
  void proc_Saved(const THeader& header, const TCostDto& cost, const QString& text);
  void proc_ClearSecrets();
  bool isExisting() const;

  TCostVariant m_variant;
  int m_pending = 0;          // turns out
  TRequestTurn m_loadTurn;   // the record: the inputs held until it has loaded
  TRequestTurn m_saveTurn;
};

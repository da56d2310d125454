#pragma once
// The operation status window of one branch or agency company: rider
// dispatch, call sharing with its order channels and share companies, the
// weather and holiday surcharges, the flood and ice blocks, the order-area
// delay and block, and the notices riders and shops read. The opener writes
// the company's number and name in, shows it modally and frees it. The
// settings and the share list load at once; the share list is applied after
// the settings, since it compares quarters with theirs.

#include <QDialog>
#include <QList>
#include <QPair>
#include <optional>

#include "dto/CompanyDto.h"
#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnGrid;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTextEdit;
class QTimer;
class QWidget;

// The share grid's column indexes by name, -1 until found.
struct TShareCompanySettingCols {
  int checkbox = -1;
  int companyNo = -1;
  int name = -1;
  int viewQuarterYn = -1;
  int viewShareYn = -1;
  int exposeBeforeSeconds = -1;
  int exposeOutsideBeforeSeconds = -1;
};

// A company the share-company picker adds: its number and name.
using TShareCompanyPicks = QList<QPair<qint32, QString>>;

class TCompanyStatusF : public QDialog, public TTaggedForm<TCompanyStatusF> {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "CompanyStatusF";
  static constexpr int formTag = 8015;
  explicit TCompanyStatusF(QWidget* owner = nullptr);

  QWidget* pnl_company = nullptr;
  QLineEdit* edt_companyNo = nullptr;  // hidden
  QLineEdit* edt_companyName = nullptr;
  QLineEdit* edt_quarterNo = nullptr;  // hidden
  QLineEdit* edt_branchNo = nullptr;   // hidden
  QCheckBox* cb_deliverAssignYn = nullptr;
  QCheckBox* cb_exposeShareYn = nullptr;
  QCheckBox* cb_rainYn = nullptr;
  QCheckBox* cb_snowYn = nullptr;
  QCheckBox* cb_holidayYn = nullptr;
  QCheckBox* cb_rejectRainYn = nullptr;
  QCheckBox* cb_rejectSnowYn = nullptr;
  QCheckBox* cb_exposeOrderGroupBlockYn = nullptr;
  QLineEdit* edt_exposeOrderGroupDelaySeconds = nullptr;
  ColumnGrid* cg_sharePartnerCodes = nullptr;
  ColumnGrid* cg_shareCompanies = nullptr;
  QLabel* lb_toast = nullptr;
  QTextEdit* edt_deliverNotice = nullptr;
  QTextEdit* edt_shopNotice = nullptr;
  QWidget* pnl_button = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_shareCompanySearch = nullptr;
  QPushButton* btn_close = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  const TShareCompanySettingCols& shareCompanySettingCols() const { return m_cols; }
  // The picker's choice into the share grid: a number already in a data row
  // is skipped, an empty last row is reused, any other is appended ticked;
  // then the toast and the unsaved flag.
  void proc_AddShareCompanies(const TShareCompanyPicks& picks);
  // True while companies added by the picker are not saved.
  bool unsaved() const;

  void btn_saveClick();
  void btn_closeClick();
  void btn_shareCompanySearchClick();
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void proc_Init();
  void proc_SetUIGrid();
  void proc_GetCompanySetting(qint32 N);
  void proc_SetUICompanySetting(const TCompanySettingDto& setting);
  void proc_SetSharePartnerCodes();
  void proc_GetCompanyShareSetting(qint32 N);
  void proc_ApplyCompanyShareSetting(qint32 N, const TCompanySettingDto& cached,
                                     const TCompanySettingDetails& list);
  void proc_SetUICompanyShareSetting(qint32 N, const TCompanySettingDetails& list);
  void proc_SaveCompanyStatus(qint32 N);
  void proc_Saved(qint32 N, const TCompanyStatusEditResponse& response);
  void proc_SetUnsaved(bool unsaved);
  void proc_Close();

  TShareCompanySettingCols m_cols;
  bool m_shown = false;
  bool m_settingApplied = false;
  // A share answer that came before the settings answer, with the cached
  // settings it was asked with.
  std::optional<QPair<TCompanySettingDto, TCompanySettingDetails>> m_pendingShares;
  int FTimeOut = 0;
  TRequestTurn m_settingTurn;  // the settings: the window held until they are in
  TRequestTurn m_sharesTurn;   // the share list (the save shows with it)
  TRequestTurn m_saveTurn;
};

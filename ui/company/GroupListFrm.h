#pragma once
// The group window: the shop delay groups (minutes), the rider delay groups
// (seconds) and the order area groups of one company of kind "B" or "A",
// one page each. The opener writes the company's number, name and kind and
// the page to show first (the Tag). Showing reads the three lists from the
// server; "입 력" writes the shown page's list back whole (a group left out
// is deleted) and shows the stored list that comes back.

#include <QDialog>

#include "dto/OrderGroupDto.h"
#include "dto/ShopGroupDto.h"
#include "dto/StaffGroupDto.h"
#include "ui/common/ports/FormOpenedAgain.h"
#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class AmountEdit;
class ColumnGrid;
class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QTabWidget;
class QWidget;

class TGroupListF : public QDialog, public TTaggedForm<TGroupListF>, public IFormOpenedAgain {
  Q_OBJECT
  TFormRegistration m_registration{this};

 public:
  static constexpr const char* formName = "GroupListF";
  // The pages, in the pager's order; the Tag names one.
  enum TPage { pgShop = 0, pgStaff = 1, pgOrder = 2 };

  explicit TGroupListF(QWidget* owner = nullptr);

  QLineEdit* edt_companyNo = nullptr;        // hidden
  QLineEdit* edt_companyName = nullptr;
  QLineEdit* edt_companyKindCode = nullptr;  // hidden
  QTabWidget* pgr_groups = nullptr;
  ColumnGrid* cg_shopGroups = nullptr;
  ColumnGrid* cg_staffGroups = nullptr;
  ColumnGrid* cg_orderGroups = nullptr;
  QWidget* pnl_saveAll = nullptr;
  QCheckBox* cb_saveAll = nullptr;
  AmountEdit* edt_orderTime = nullptr;
  QPushButton* btn_save = nullptr;
  QPushButton* btn_close = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;
  AlertWindow* errAlert = nullptr;

  void btn_saveClick();
  void pgr_groupsChange(int page);
  // Found open by an opener: the page of the Tag and the company's lists again.
  void proc_FormOpenedAgain() override;

  // Column indexes of one page's grid, by column name (-1 when absent).
  struct TGroupCols {
    int checkbox = -1;
    int no = -1;
    int name = -1;
    int delay = -1;  // orderDelaySeconds or exposeDelaySeconds
    int color = -1;
  };
  const TGroupCols& groupCols(int page) const { return m_cols[page]; }
  ColumnGrid* grid(int page) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // One group as a row of a page's grid.
  struct TGroupRow {
    qint64 no = 0;
    QString name;
    QString delay;  // as the grid shows it
    QString color;
  };

  void proc_Show();
  // The three lists, one after the other on a worker.
  void proc_GetGroupsInfo(qint32 companyNo);
  void proc_SetUIGrid();
  void proc_SetUIGroups(int page, const QList<TGroupRow>& rows, const char* routine);
  static QList<TGroupRow> func_Rows(const TShopGroups& groups);
  static QList<TGroupRow> func_Rows(const TStaffGroups& groups);
  static QList<TGroupRow> func_Rows(const TOrderGroups& groups);
  template <class Response>
  void proc_Fetched(int page, const Response& response);
  template <class Response>
  void proc_Saved(int page, const Response& response);
  template <class Request, class Response>
  void proc_SendSave(int page, const char* routine, const Request& request, void (*service)(Request, Response&));
  QList<TGroupRow> func_EditedGroups(int page) const;
  bool func_DelaysAreNumbers(int page, const QList<TGroupRow>& rows);
  void proc_SaveShopGroupsEdit();
  void proc_SaveStaffGroupsEdit();
  void proc_SaveOrderGroupsEdit();
  qint32 func_CompanyNo() const;

  TGroupCols m_cols[3];
  int FTimeOut = 0;
  TRequestTurn m_loadTurn;  // the lists: the inputs held until they have loaded
  TRequestTurn m_saveTurn;
};

#pragma once
// The address search "주소찾기": a province and a place name or address,
// looked up at the geocoder and, when it finds nothing, at the address
// search; "선택" on a candidate writes its lot-number address, road address
// and coordinates into the window that opened it, told by the Tag, through
// the pickers' write-back table, and closes. Opened modally by the shop,
// rider and company editors, order entry and the product order.

#include <QDialog>

#include "ui/common/requests/RequestTurn.h"
#include "widgets/FormRegistry.h"
#include "widgets/FormTag.h"

class AlertWindow;
class ColumnGrid;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;

// One grid row of a candidate: the two display lines, then the "jibun" and
// "road" parts as one JSON object, then each part's pair text.
struct TAddressCandidateRow {
  QString view;
  QString parts;
  QString jibun;
  QString road;
};

class TFindAddressF : public QDialog, public TTaggedForm<TFindAddressF> {
  Q_OBJECT

 public:
  static constexpr const char* formName = "FindAddressF";
  explicit TFindAddressF(QWidget* owner = nullptr);

  TFormRegistration m_registration{this};

  QComboBox* cbb_siNm = nullptr;
  QLineEdit* edt_keyword = nullptr;
  QPushButton* btn_search = nullptr;
  ColumnGrid* cg_address = nullptr;
  QProgressBar* spb_progress = nullptr;
  QTimer* tm_progress = nullptr;
  AlertWindow* Alert = nullptr;

  // Searches started whose answer has not come back.
  int pending() const { return m_pending; }

  void btn_searchClick();
  void cg_addressButtonClick(int col, int row);

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void proc_SetUIAddress(const QList<TAddressCandidateRow>& rows);

  // Only the latest search fills the grid; a newer one may be started while
  // a slow one is out (the outside services answer each in its own time).
  TRequestTurn m_searchTurn;
  int m_pending = 0;
  int FTimeOut = 0;
};

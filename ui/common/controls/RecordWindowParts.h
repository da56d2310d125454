#pragma once
// The set-up the record windows (the shop's, the rider's) share: the alerts
// and the 100 ms busy timer, the command row under the pages ("삭 제"
// on the left, "입 력" and "닫 기" on the right, each 100 wide; "닫 기" closes),
// and the id edit that asks for a new "중복확인" once it is changed.
//
//   proc_NewRecordAlerts(this, Alert, errAlert, tm_progress, [this] { tm_progressTimer(); });
//   proc_LayOutRecordWindow(this, pgr_staff, {btn_remove, btn_save, btn_close, spb_progress, false});

#include <functional>

#include <QtGlobal>

class AlertWindow;
class ColumnComboBox;
class QDialog;
class QString;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTimer;
class QWidget;

// Alert, errAlert and tm_progress (100 ms, running `tick`).
void proc_NewRecordAlerts(QDialog* window, AlertWindow*& alert, AlertWindow*& errAlert, QTimer*& timer,
                          std::function<void()> tick);

// The command row and where the busy bar stands: in the row, after "삭 제",
// or above the row.
struct TRecordCommands {
  QPushButton* remove = nullptr;
  QPushButton* save = nullptr;
  QPushButton* close = nullptr;
  QProgressBar* busy = nullptr;
  bool busyInRow = false;
};

// The window's layout: `pages` over the busy bar and the command row; the
// buttons 100 wide, "닫 기" closing the window.
void proc_LayOutRecordWindow(QDialog* window, QWidget* pages, const TRecordCommands& commands);

// A change of the editable id puts its Tag back to 0 (not checked): every
// change, or only what the user types (`typedOnly`).
void proc_ConnectIdRecheck(QWidget* window, QLineEdit* id, bool typedOnly);

// A code combo of a record page: the code column `codeWidth` wide (0 hidden),
// the shown name 160, 26 high.
ColumnComboBox* func_NewRecordCombo(QWidget* parent, const char* name, int codeWidth = 0);

// The loaded record's id, number and status (its code's item, when listed).
void proc_ShowRecordHead(QLineEdit* id, QLineEdit* no, ColumnComboBox* status, const QString& idText, qint32 number,
                         const QString& statusCode);

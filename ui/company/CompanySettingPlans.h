#pragma once
// The fee plan tables of the company settings window's fee page: one
// component serves the three families (monthly accumulated management fees,
// distance surcharges, per-call management fees), each a list of plans beside
// the lines of the chosen plan. What a family does differently is data of its
// TPlanFamily record.

#include <QList>
#include <QString>
#include <functional>

#include "core/CustomDataTypeDto.h"

class ColumnComboBox;
class ColumnGrid;
class QPushButton;
class QWidget;
class TCompanySettingF;

namespace CompanySettingPlans {

// A plan and a line as the grids hold them, whatever the family.
struct TPlanLine {
  qint64 no = 0;
  qint32 first = 0;  // toDistance in metres, or toCall
  qint32 perDistance = 0;
  double fee = 0;
};
struct TPlan {
  qint64 no = 0;
  QString name;
  qint32 max = 0;  // maxDistance in metres, or maxCall
  QString viewDetails;
};
struct TPlanAnswer {
  THeader header;
  QList<TPlan> plans;  // of a load
  TPlan plan;          // of a save or a removal
};
struct TPlanEdit {
  qint32 companyNo = 0;
  qint64 no = 0;
  QString name;
  qint32 max = 0;
  QList<TPlanLine> lines;
};

struct TPlanFamily {
  const char* listName;
  const char* detailsName;
  const char* saveName;    // "입 력"
  const char* removeName;  // "삭 제"
  const char* comboName;   // the plan combo of the shop defaults page
  const char* comboFirst;  // its first item's label
  const char* title;       // of a refused save or removal, and of the company-0 refusal
  const char* saveRoutine;
  const char* removeRoutine;
  bool distance;           // kilometres on screen, metres on the wire, perDistance
  bool clearOnLoad;        // both grids emptied when the load starts
  bool listBoxes;          // an unticked box in each list row
  bool rowZeroToOne;       // a remembered row of 0 or less becomes 1
  bool lineEmptyRow;       // an empty line after the parsed ones
  bool refuseCompanyZero;  // company 0: Alert and nothing sent
  bool emptyRowAfterRemove;
  bool currentNameAfterFill;
  bool lineFeeAsMoney;     // the lines' fee shown as "#,##0"
  std::function<void(qint32 companyNo, TPlanAnswer&)> load;
  std::function<void(const TPlanEdit&, TPlanAnswer&)> save;
  std::function<void(qint64 no, TPlanAnswer&)> remove;
  std::function<QList<TPlanLine>(const QString& viewDetails)> lines;
};

const TPlanFamily& func_ManageAccFamily();
const TPlanFamily& func_DistanceFamily();
const TPlanFamily& func_ManageCallFamily();

// One family's list and lines on the form.
class TPlanTable {
 public:
  TPlanTable(TCompanySettingF* form, const TPlanFamily& family, ColumnGrid* list, ColumnGrid* details,
             QPushButton* save, QPushButton* remove, ColumnComboBox* combo);

  const TPlanFamily& family() const { return m_family; }
  ColumnGrid* list() const { return m_list; }
  ColumnGrid* details() const { return m_details; }
  ColumnComboBox* combo() const { return m_combo; }

  void proc_Init();        // both grids emptied, the list's Tag 1
  void proc_LoadStarts();  // the grids the family empties when its load starts
  void proc_SetUIList(const QList<TPlan>& plans);
  void proc_ShowLines(int row);  // a click on a list row
  void proc_SetCombo();
  void proc_Save();
  void proc_Remove();

 private:
  struct TListCols {
    int checkbox = -1, no = -1, name = -1, max = -1, viewDetails = -1;
  };
  struct TLineCols {
    int checkbox = -1, no = -1, first = -1, perDistance = -1, fee = -1;
  };
  void proc_ClearLines();
  QString func_Shown(int col, int row, const QString& text, bool lines) const;
  void proc_Report(const char* routine, const std::exception& e) const;
  int func_RememberedRow() const;

  TCompanySettingF* m_form;
  const TPlanFamily& m_family;
  ColumnGrid* m_list;
  ColumnGrid* m_details;
  QPushButton* m_save;
  QPushButton* m_remove;
  ColumnComboBox* m_combo;
  TListCols m_cols;
  TLineCols m_lineCols;
  bool m_busy = false;  // a save or removal is out
};

}  // namespace CompanySettingPlans

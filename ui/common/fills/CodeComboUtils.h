#pragma once
// Column combo boxes filled from the code tables of t_local_setting.
//
//   proc_SetManagerCodeCombo(ccbb_bankCode, QStringLiteral("bankCode"), 0, 1);
//   proc_SetStatusCodeCombo(ccbb_statusCode, QStringLiteral("\"Y\",\"N\""), 0, 0);

#include <QList>
#include <QString>
#include <QStringList>

#include "services/ServiceFrameRoutine.h"

class ColumnComboBox;
class MemTable;

// Every row of a query result as texts, its fields in column order; empty
// for no table.
QList<QStringList> func_MemTableRows(const MemTable* table);

// The codes of a filter text written as quoted codes separated by commas
// ("\"Y\",\"N\""); quotes and blanks around each code are dropped.
QStringList func_CodeFilterList(const QString& filter);

// Blank items first, then one item per ("manager", category) row: code and
// label from firstColumn on, ordered by value_01, value_03; the first item is
// selected. A failed query leaves the blank items.
void proc_SetManagerCodeCombo(ColumnComboBox* combo, const QString& category, int firstColumn, int blankRows);

// Blank items first, then the member status codes ("manager", "statusCodes"),
// only those of the filter when it is not empty, ordered by value_01,
// value_02; when the combo has no item at all it gets Y 승인완료, N 접속차단 and
// P 승인대기. The first item is selected.
void proc_SetStatusCodeCombo(ColumnComboBox* combo, const QString& codeFilter, int firstColumn, int blankRows);

// Blank items first, then `fields` of the t_local_setting rows (key01,
// key02) ordered by `orderBy`, same-index fill; the first item is selected.
// A failed query is reported by the routine's policy and leaves the blank
// items.
void proc_SetDbSettingCombo(ColumnComboBox* combo, const ServiceFrame::TRoutine& routine, const QString& key01,
                            const QString& key02, const QStringList& fields, const QString& orderBy, int firstColumn,
                            int blankRows);

#pragma once
// Group choices in column combos: a company's order groups and staff delay
// groups asked from the server, and the staff groups of the stored copy. The
// server's items are asked on a worker (they block until the answer has
// come, the sender's time-outs bound the wait) and put into the combo on the
// main thread.
//
//   const QList<QStringList> items = OrderService::func_GetRestOrderGroupItems(companyNo);  // on a worker
//   proc_SetGroupComboItems(ccbb_orderGroup, items);                                        // on the main thread

#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class ColumnComboBox;

// One blank item (two texts `blank`), then the items; item 0 selected.
void proc_SetGroupComboItems(ColumnComboBox* combo, const QList<QStringList>& items, const QString& blank = QString());

namespace OrderService {

// On a worker: for a company of 1 or more, one item per group of
// ORDER_GROUPS_INFO_REQUEST without share partners (number as text, name);
// none for a refused or failed answer. Errors under "OrderService".
QList<QStringList> func_GetRestOrderGroupItems(qint32 companyNo);

}  // namespace OrderService

namespace StaffService {

// Blank items, then key_03, value_01, value_02 of the company's "staffGroup"
// rows ordered by the delay as text, same-index fill from firstColumn; item 0
// selected. Errors under "StaffService".
void proc_SetDbStaffGroupCombo(ColumnComboBox* combo, qint32 companyNo, int firstColumn, int blankRows);
// On a worker: for a company above 0, one item per group of
// STAFF_GROUPS_INFO_REQUEST (number, name); none for a refused or failed
// answer. Errors under "StaffService".
QList<QStringList> func_GetRestGroupItems(qint32 companyNo);

}  // namespace StaffService

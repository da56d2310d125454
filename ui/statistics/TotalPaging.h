#pragma once
// The paging and period members of the paged list requests (ledger and
// completed orders): the page from 0, the size of the size combo, numbered
// order, the direction, and the business days from 06:00:00 to 06:00:00 of
// the day after the to date.

#include <QCheckBox>
#include <QComboBox>
#include <QDate>

#include "core/CommonUtils.h"
#include "ui/statistics/TotalFrm.h"

template <class TParams>
void proc_SetPageParams(TParams& body, const TTotalPager& pager, const QComboBox* size, const QCheckBox* oldestFirst,
                        const QDate& from, const QDate& to) {
  body.page = pager.page - 1;
  body.size = func_TextToInt(size->currentText());
  body.order = QStringLiteral("no");
  body.direction = oldestFirst->isChecked() ? QStringLiteral("ASC") : QStringLiteral("DESC");
  body.searchFromDt = func_DateToText(QStringLiteral("-"), from) + QStringLiteral(" 06:00:00");
  body.searchToDt = func_DateToText(QStringLiteral("-"), to.addDays(1)) + QStringLiteral(" 06:00:00");
}

// The search controls the list tabs share: the "최근 7일" / "7일 이전" limits,
// the from-date spans, the search keys with their shop and rider pickers,
// the deposit-kind check lists and the page and page-size combos.
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QStringList>
#include <functional>
#include <stdexcept>

#include "core/Clock.h"
#include "core/CommonUtils.h"
#include "core/LogUtils.h"
#include "ui/common/ports/WindowFactory.h"
#include "ui/statistics/TotalFrm.h"
#include "widgets/AlertWindow.h"
#include "widgets/CheckDropDown.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormTag.h"
#include "widgets/FormUtils.h"

namespace {

constexpr int orderCode = 7004;
constexpr int totalsCode = 7005;
constexpr int ledgerCode = 7006;
constexpr int taxBillCode = 7008;

// Runs a handler, its error reported under the label.
void guarded(const char* label, const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    proc_WriteLog(QString::fromLatin1(TTotalF::formName), QString::fromLatin1(label), QString::fromUtf8(e.what()));
  }
}

// Runs a handler whose errors are ignored.
void quiet(const std::function<void()>& handler) {
  try {
    handler();
  } catch (...) {
  }
}

// The to date pulled into [from, its maximum].
void pullToDate(QDateEdit* from, QDateEdit* to) {
  const QSignalBlocker blocker(to);
  if (to->date() > to->maximumDate()) to->setDate(to->maximumDate());
  if (to->date() < from->date()) to->setDate(from->date());
}

QString searchKey(const ColumnComboBox* combo) { return combo->columnText(combo->itemIndex(), 0).trimmed(); }

}  // namespace

void TTotalF::proc_ConnectSearchControls() {
  connect(m_orderDateGroup, &QButtonGroup::idClicked, this, [this] { rdg_orderDateClick(); });
  connect(m_depositLogDateGroup, &QButtonGroup::idClicked, this, [this] { rdg_depositLogDateClick(); });
  connect(dtp_orderFromDate, &QDateEdit::dateChanged, this, [this] { dtp_orderFromDateChange(); });
  connect(dtp_depositLogFromDate, &QDateEdit::dateChanged, this, [this] { dtp_depositLogFromDateChange(); });
  connect(dtp_totalDepositLogFromDate, &QDateEdit::dateChanged, this,
          [this] { dtp_totalDepositLogFromDateChange(); });
  connect(ccbb_depositLogSearchKey, &ColumnComboBox::itemChanged, this,
          [this] { proc_SearchKeyChange(ccbb_depositLogSearchKey, edt_depositLogSearchValue); });
  connect(ccbb_totalDepositLogSearchKey, &ColumnComboBox::itemChanged, this,
          [this] { proc_SearchKeyChange(ccbb_totalDepositLogSearchKey, edt_totalDepositLogSearchValue); });
  for (QLineEdit* edit : {edt_depositLogSearchValue, edt_totalDepositLogSearchValue, edt_orderShopValue,
                          edt_orderStaffValue, edt_taxBillSearchShopNo})
    edit->installEventFilter(this);
  for (CheckDropDown* list : {ddi_depositLogKindCodes, ddi_totalDepositLogKindCodes})
    connect(list, &CheckDropDown::itemTicked, this,
            [this, list](int index, bool checked) { proc_KindItemTicked(list, index, checked); });
  connect(cbb_orderPage, &QComboBox::activated, this, [this] { cbb_orderPageChange(); });
  connect(cbb_depositLogPage, &QComboBox::activated, this, [this] { cbb_depositLogPageChange(); });
  connect(cbb_orderSize, &QComboBox::activated, this, [this] { cbb_orderSizeChange(); });
  connect(cbb_depositLogSize, &QComboBox::activated, this, [this] { cbb_depositLogSizeChange(); });
}

// Rule 1: "최근 7일" keeps a week, "7일 이전" any day up to now. The dates
// stay as they are: a picker cannot hold a date below its minimum, so an
// older date chosen before is the minimum until it is changed.
void TTotalF::proc_SetRecentLimits(QButtonGroup* group, QDateEdit* from, QDateEdit* to) {
  quiet([&] {
    const QDateTime now = Clock::now();
    const bool older = group->checkedId() == 1;
    for (QDateEdit* picker : {from, to}) {
      const QSignalBlocker blocker(picker);
      if (older)
        picker->clearMinimumDate();
      else
        picker->setMinimumDate(qMin(now.addDays(-7).date(), picker->date()));
      picker->setMaximumDate(now.date());
    }
  });
}

void TTotalF::rdg_orderDateClick() { proc_SetRecentLimits(m_orderDateGroup, dtp_orderFromDate, dtp_orderToDate); }
void TTotalF::rdg_depositLogDateClick() {
  proc_SetRecentLimits(m_depositLogDateGroup, dtp_depositLogFromDate, dtp_depositLogToDate);
}

// Rule 2: on "7일 이전" the to date may lie a week (17 to 21 h) or a month
// after the from date, less a day, and never after now.
void TTotalF::proc_SetArchiveSpan(QButtonGroup* group, QDateEdit* from, QDateEdit* to) {
  if (group->checkedId() != 1) return;
  const QDateTime now = Clock::now();
  const int hour = now.time().hour();
  QDate end = (hour >= 17 && hour <= 21) ? from->date().addDays(7) : from->date().addMonths(1);
  end = end.addDays(-1);
  if (end > now.date()) end = now.date();
  {
    const QSignalBlocker blocker(to);
    to->setMaximumDate(end);
  }
  pullToDate(from, to);
}

void TTotalF::dtp_orderFromDateChange() {
  guarded("dtp_orderFromDateChange", [this] { proc_SetArchiveSpan(m_orderDateGroup, dtp_orderFromDate, dtp_orderToDate); });
}

void TTotalF::dtp_depositLogFromDateChange() {
  guarded("dtp_depositFromDateChange",
          [this] { proc_SetArchiveSpan(m_depositLogDateGroup, dtp_depositLogFromDate, dtp_depositLogToDate); });
}

// Rule 3: the deposit statistics span at most a month, never after now.
void TTotalF::dtp_totalDepositLogFromDateChange() {
  guarded("dtp_totalDepositLogFromDateChange", [this] {
    QDate end = dtp_totalDepositLogFromDate->date().addMonths(1);
    if (end > Clock::today()) end = Clock::today();
    {
      const QSignalBlocker blocker(dtp_totalDepositLogToDate);
      dtp_totalDepositLogToDate->setMaximumDate(end);
    }
    pullToDate(dtp_totalDepositLogFromDate, dtp_totalDepositLogToDate);
  });
}

// Rule 4: a new search key empties the choice; shops and riders are picked.
void TTotalF::proc_SearchKeyChange(ColumnComboBox* key, QLineEdit* edit) {
  quiet([&] {
    proc_ClearChoice(edit);
    const QString code = searchKey(key);
    if (code == QLatin1String("S"))
      edit->setPlaceholderText(QStringLiteral("매장 검색"));
    else if (code == QLatin1String("F"))
      edit->setPlaceholderText(QStringLiteral("직원 검색"));
    proc_SetReadOnlyGrey(edit, code != QLatin1String("S") && code != QLatin1String("F"));
  });
}

bool TTotalF::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    // The user's entry only: focus coming back from a closed picker is none.
    const bool entered = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                         reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
    if (entered) {
      QPointer<QObject> edit = watched;
      // After the focus change, so the picker's own loop does not run inside it.
      QMetaObject::invokeMethod(
          this, [this, edit] { if (edit) proc_SearchValueEnter(edit.data()); }, Qt::QueuedConnection);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TTotalF::proc_SearchValueEnter(QObject* edit) {
  if (edit == edt_depositLogSearchValue) edt_depositLogSearchValueEnter();
  else if (edit == edt_totalDepositLogSearchValue) edt_totalDepositLogSearchValueEnter();
  else if (edit == edt_orderShopValue) edt_orderShopValueEnter();
  else if (edit == edt_orderStaffValue) edt_orderStaffValueEnter();
  else if (edit == edt_taxBillSearchShopNo) edt_taxBillSearchShopNoEnter();
}

// The pickers write the chosen party back into the edit by their Tag code.
void TTotalF::proc_OpenShopPicker(qint32 code) {
  WindowFactory::func_ShowModalForm<TShopMiniF>(this, code);
}
void TTotalF::proc_OpenStaffPicker(qint32 code) {
  WindowFactory::func_ShowModalForm<TStaffMiniF>(this, code);
}

// Rule 5.
void TTotalF::edt_depositLogSearchValueEnter() {
  guarded("edt_depositSearchValueEnter", [this] {
    const QString key = searchKey(ccbb_depositLogSearchKey);
    if (key == QLatin1String("S"))
      proc_OpenShopPicker(ledgerCode);
    else if (key == QLatin1String("F"))
      proc_OpenStaffPicker(ledgerCode);
    else
      proc_ShowAlert(Alert, QStringLiteral("예치금현황"), QStringLiteral("검색대상을 선택하세요."), 1000, 2, 0, false);
  });
}

void TTotalF::edt_totalDepositLogSearchValueEnter() {
  guarded("edt_totalDepositLogSearchValueEnter", [this] {
    const QString key = searchKey(ccbb_totalDepositLogSearchKey);
    if (key == QLatin1String("S"))
      proc_OpenShopPicker(totalsCode);
    else if (key == QLatin1String("F"))
      proc_OpenStaffPicker(totalsCode);
    else if (key != QLatin1String("C"))
      proc_ShowAlert(Alert, QStringLiteral("예치금 통계"), QStringLiteral("검색대상을 선택하세요."), 1000, 2, 0, false);
  });
}

// Rule 6: entering the edit drops the earlier choice, then the picker opens.
void TTotalF::proc_ClearChoice(QLineEdit* edit) {
  edit->clear();
  proc_SetFormTag(edit, 0);
}

void TTotalF::edt_orderShopValueEnter() {
  guarded("edt_orderShopValueEnter", [this] {
    proc_ClearChoice(edt_orderShopValue);
    proc_OpenShopPicker(orderCode);
  });
}
void TTotalF::edt_orderStaffValueEnter() {
  guarded("edt_orderStaffValueEnter", [this] {
    proc_ClearChoice(edt_orderStaffValue);
    proc_OpenStaffPicker(orderCode);
  });
}
void TTotalF::edt_taxBillSearchShopNoEnter() {
  guarded("edt_taxBillSearchShopNoEnter", [this] {
    proc_ClearChoice(edt_taxBillSearchShopNo);
    proc_OpenShopPicker(taxBillCode);
  });
}

// Rules 7 and 8: "예치금 전체" stands alone; other ticks are listed by caption.
void TTotalF::proc_KindItemTicked(CheckDropDown* list, int index, bool checked) {
  quiet([&] {
    if (!checked) return;
    if (index == 0) {
      list->setText(list->itemCaption(0));
      for (int i = 1; i < list->itemCount(); ++i) list->setItemChecked(i, false);
      return;
    }
    QStringList captions;
    for (int i : list->checkedItems())
      if (i > 0) captions << list->itemCaption(i);
    list->setText(captions.join(u','));
    list->setItemChecked(0, false);
  });
}

// Rules 9 and 10: the user's page or size choice searches again.
void TTotalF::cbb_orderPageChange() {
  quiet([this] {
    orderPager.page = func_TextToInt(cbb_orderPage->currentText());
    proc_GetOrderSearch();
  });
}
void TTotalF::cbb_depositLogPageChange() {
  quiet([this] {
    depositLogPager.page = func_TextToInt(cbb_depositLogPage->currentText());
    proc_GetDepositLogSearch();
  });
}
void TTotalF::cbb_orderSizeChange() {
  quiet([this] {
    orderPager.page = 1;
    proc_GetOrderSearch();
  });
}
void TTotalF::cbb_depositLogSizeChange() {
  quiet([this] {
    depositLogPager.page = 1;
    proc_GetDepositLogSearch();
  });
}

/*
 * Equips a record window with its alerts, its busy timer, its command row and its id and status
 * controls. The functions are independent and keep no state; the caller owns the pointers they
 * fill in. The buttons and the busy bar must exist before the window is laid out.
 */
#include "ui/common/controls/RecordWindowParts.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "widgets/AlertWindow.h"
#include "widgets/ColumnComboBox.h"
#include "widgets/FormTag.h"

void proc_NewRecordAlerts(QDialog* window, AlertWindow*& alert, AlertWindow*& errAlert, QTimer*& timer,
                          std::function<void()> tick) {
  alert = new AlertWindow(window, QStringLiteral("Alert"));
  errAlert = new AlertWindow(window, QStringLiteral("errAlert"));
  timer = new QTimer(window);
  timer->setObjectName(QStringLiteral("tm_progress"));
  timer->setInterval(100);
  // The timer is set up but not started. With the window as context, no tick runs after the window
  // is destroyed.
  QObject::connect(timer, &QTimer::timeout, window, [tick] { tick(); });
}

void proc_LayOutRecordWindow(QDialog* window, QWidget* pages, const TRecordCommands& c) {
  for (QPushButton* button : {c.save, c.close, c.remove}) button->setMinimumWidth(100);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(c.remove);
  if (c.busyInRow) buttons->addWidget(c.busy, 1);
  // With the bar in the row, the bar shares the free width with this stretch; without it, the
  // stretch alone pushes save and close to the right.
  buttons->addStretch(1);
  buttons->addWidget(c.save);
  buttons->addWidget(c.close);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(pages, 1);
  if (!c.busyInRow) layout->addWidget(c.busy);
  layout->addLayout(buttons);
  QObject::connect(c.close, &QPushButton::clicked, window, [window] { window->close(); });
}

void proc_ConnectIdRecheck(QWidget* window, QLineEdit* id, bool typedOnly) {
  const auto recheck = [id] {
    // A read-only id keeps its Tag, since the user cannot change it.
    if (!id->isReadOnly()) proc_SetFormTag(id, 0);
  };
  // textEdited is silent when code calls setText, while textChanged fires then too, so loading a
  // different id into an editable edit also resets the Tag unless typedOnly is set.
  if (typedOnly)
    QObject::connect(id, &QLineEdit::textEdited, window, recheck);
  else
    QObject::connect(id, &QLineEdit::textChanged, window, recheck);
}

ColumnComboBox* func_NewRecordCombo(QWidget* parent, const char* name, int codeWidth) {
  auto* combo = new ColumnComboBox(parent);
  combo->setObjectName(QString::fromLatin1(name));
  combo->setColumnCount(2);
  combo->setColumnWidth(0, codeWidth);
  combo->setColumnWidth(1, 160);
  combo->setEditColumn(1);
  combo->setMinimumHeight(26);
  return combo;
}

void proc_ShowRecordHead(QLineEdit* id, QLineEdit* no, ColumnComboBox* status, const QString& idText, qint32 number,
                         const QString& statusCode) {
  id->setText(idText);
  no->setText(QString::number(number));
  const int index = status->findColumnText(0, statusCode);
  // A code that is not listed leaves the combo's former choice standing.
  if (index >= 0) status->setItemIndex(index);
}

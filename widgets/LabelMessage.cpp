#include "widgets/LabelMessage.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <algorithm>

#include "widgets/MainThread.h"

namespace GlobalModule {

namespace {
const QString kTimerName = QStringLiteral("tm_labelMessage");

// The label's own hiding timer: a child of the label, so it ends with it.
QTimer* hideTimer(QLabel* label) {
  if (auto* timer = label->findChild<QTimer*>(kTimerName, Qt::FindDirectChildrenOnly)) return timer;
  auto* timer = new QTimer(label);
  timer->setObjectName(kTimerName);
  timer->setSingleShot(true);
  QObject::connect(timer, &QTimer::timeout, label, [label] {
    label->hide();
    label->clear();
  });
  return timer;
}
}  // namespace

void LabelMessage(QLabel* label, const QString& text, int ms) {
  if (!label) return;
  MainThread::post([target = QPointer<QLabel>(label), text, ms] {
    if (!target) return;
    target->setText(text);
    target->setVisible(true);
    hideTimer(target)->start(std::max(0, ms));
  });
}

}  // namespace GlobalModule

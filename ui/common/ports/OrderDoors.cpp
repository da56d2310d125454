/*
 * Opens the two order windows through the window factory and hands each its order by writing text
 * into named labels of the form. The labels carry the whole request, so their names must match
 * those in the forms.
 */
#include "ui/common/ports/OrderDoors.h"

#include <QLabel>
#include <QWidget>

#include "ui/common/ports/WindowFactory.h"

namespace OrderDoors {

namespace {

void setLabel(QWidget* form, const char* name, const QString& text) {
  // A form without a label of this name is left as it is, with no error.
  if (auto* label = form->findChild<QLabel*>(QString::fromLatin1(name))) label->setText(text);
}

}  // namespace

bool func_ShowOrderDetail(QWidget* owner, qint64 no, const QString& viewYn) {
  return WindowFactory::func_ShowModalForm<TOrderDetailF>(owner, 0, [&](QWidget* form) {
    setLabel(form, "lb_no", QString::number(no));
    setLabel(form, "lb_viewYn", viewYn);
  });
}

bool func_ShowOrderTransaction(QWidget* owner, qint64 no, const QString& pickupName, const QString& shopName) {
  return WindowFactory::func_ShowModalForm<TOrderTransactionF>(owner, 0, [&](QWidget* form) {
    setLabel(form, "lb_orderNo", QString::number(no));
    setLabel(form, "lb_pickupName", func_PickupNameText(pickupName, shopName));
  });
}

QString func_PickupNameText(const QString& pickupName, const QString& shopName) {
  const QString pickup = pickupName.trimmed();
  // A pickup name of blanks only counts as empty, so "  " with shop " A " gives "A".
  return pickup.isEmpty() ? shopName.trimmed() : pickup;
}

}  // namespace OrderDoors

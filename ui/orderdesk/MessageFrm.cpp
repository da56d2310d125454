#include "ui/orderdesk/MessageFrm.h"

#include <QLayout>
#include <QTextEdit>

TMessageF::TMessageF(QWidget* owner)
    : TPlaceholderForm(owner, QStringLiteral("TMessageF"), QString::fromLatin1(formName), QStringLiteral("메세지"),
                       {}) {
  for (QTextEdit** view : {&mm_shopMessage, &mm_deliverMessage, &mm_companyMessage, &mm_manageMessage}) {
    *view = new QTextEdit(this);
    (*view)->setReadOnly(true);
    layout()->addWidget(*view);
  }
  mm_shopMessage->setObjectName(QStringLiteral("mm_shopMessage"));
  mm_deliverMessage->setObjectName(QStringLiteral("mm_deliverMessage"));
  mm_companyMessage->setObjectName(QStringLiteral("mm_companyMessage"));
  mm_manageMessage->setObjectName(QStringLiteral("mm_manageMessage"));
}

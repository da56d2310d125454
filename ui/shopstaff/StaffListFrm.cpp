#include "ui/shopstaff/StaffListFrm.h"

TStaffListF::TStaffListF(QWidget* owner)
    : TPlaceholderForm(owner, QStringLiteral("TStaffListF"), QString::fromLatin1(formName), QStringLiteral("직원관리"),
                       {}) {}

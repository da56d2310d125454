#include "ui/orderdesk/MainStaffListFrm.h"

TMainStaffListF::TMainStaffListF(QWidget* owner)
    : TPlaceholderForm(owner, QStringLiteral("TMainStaffListF"), QString::fromLatin1(formName),
                       QStringLiteral("메인 직원 목록"), {}) {}

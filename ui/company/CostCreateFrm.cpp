/*
 * Passes the shared register form the allowance captions, three numbers and the form kind of
 * TCostManageF.
 */
#include "ui/company/CostCreateFrm.h"

#include "ui/common/ports/Windows.h"

TCostCreateF::TCostCreateF(QWidget* owner)
    : TCostRegisterForm({formName, QStringLiteral("수당 등록 / 수정"), QStringLiteral("수당설정"), true, 8132, 8133, 8134,
                         func_FormKind<TCostManageF>()},
                        owner) {}

/*
 * Supplies the shared management form with the allowance captions, grid numbers, kind code "C" and
 * export word.
 */
#include "ui/company/CostManageFrm.h"

TCostManageF::TCostManageF(QWidget* owner)
    : TCostManageForm({formName, QStringLiteral("수당 관리"), QStringLiteral("수당 등록 정보"),
                       QStringLiteral("수당 출금 처리 기록"), 8131, 8136, {QStringLiteral("C")},
                       true, QStringLiteral("수당출금")},
                      owner) {}

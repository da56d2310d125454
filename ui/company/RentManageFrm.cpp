/*
 * Configures the inherited cost management form with its name, texts and the codes D and B, adding
 * no logic.
 */
#include "ui/company/RentManageFrm.h"

TRentManageF::TRentManageF(QWidget* owner)
    : TCostManageForm({formName, QStringLiteral("비용 관리 (렌트, 기타 비용)"), QStringLiteral("비용 등록 정보"),
                       QStringLiteral("비용 출금 처리 기록"), 8121, 8126, {QStringLiteral("D"), QStringLiteral("B")},
                       false, QStringLiteral("비용출금")},
                      owner) {}

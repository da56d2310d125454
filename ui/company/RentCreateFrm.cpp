/*
 * Configures the inherited cost register form with its name, texts and linked management form,
 * adding no logic.
 */
#include "ui/company/RentCreateFrm.h"

#include "ui/common/ports/Windows.h"

TRentCreateF::TRentCreateF(QWidget* owner)
    : TCostRegisterForm({formName, QStringLiteral("비용 등록 / 수정"), QStringLiteral("비용설정"), false, 8122, 8123, 0,
                         func_FormKind<TRentManageF>()},
                        owner) {}

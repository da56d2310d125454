#include "ui/company/CompanyWindows.h"

#include "ui/common/ports/WindowFactory.h"
#include "ui/company/CompanyCreateFrm.h"
#include "ui/company/CompanyListFrm.h"
#include "ui/company/CompanyMiniFrm.h"
#include "ui/company/CompanyParentChangeFrm.h"
#include "ui/company/CompanySettingFrm.h"
#include "ui/company/CompanyStatusFrm.h"
#include "ui/company/CostCreateFrm.h"
#include "ui/company/CostManageFrm.h"
#include "ui/company/DepositFrm.h"
#include "ui/company/GroupListFrm.h"
#include "ui/company/RentCreateFrm.h"
#include "ui/company/RentManageFrm.h"
#include "ui/company/ShareCompanyListFrm.h"
#include "ui/company/TaxCertFrm.h"

namespace CompanyWindows {

void proc_RegisterWindows() {
  WindowFactory::proc_SetCreator(QStringLiteral("TTaxCertF"), [](QWidget* owner) { return new TTaxCertF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TCompanyMiniF"),
                                 [](QWidget* owner) { return new TCompanyMiniF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TCompanyCreateF"),
                                 [](QWidget* owner) { return new TCompanyCreateF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TCompanyParentChangeF"),
                                 [](QWidget* owner) { return new TCompanyParentChangeF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TCompanyStatusF"),
                                 [](QWidget* owner) { return new TCompanyStatusF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TShareCompanyListF"),
                                 [](QWidget* owner) { return new TShareCompanyListF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TGroupListF"), [](QWidget* owner) { return new TGroupListF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TCompanyListF"), [](QWidget* owner) { return new TCompanyListF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TDepositF"), [](QWidget* owner) { return new TDepositF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TRentManageF"), [](QWidget* owner) { return new TRentManageF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TCostManageF"), [](QWidget* owner) { return new TCostManageF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TRentCreateF"), [](QWidget* owner) { return new TRentCreateF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TCostCreateF"), [](QWidget* owner) { return new TCostCreateF(owner); });
  WindowFactory::proc_SetCreator(QStringLiteral("TCompanySettingF"),
                                 [](QWidget* owner) { return new TCompanySettingF(owner); });
}

}  // namespace CompanyWindows

/*
 * Expands the company area's two macro lists, one for its panels and one for its windows, whose
 * creators are set when proc_RegisterWindows is called.
 */
#include "ui/company/CompanyWindows.h"

#include "ui/common/ports/WindowFactory.h"
#include "ui/company/MainCompanyListFrm.h"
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

// Stands at namespace scope, so its expansion may hold declarations but no statements.
TARSEL_COMPANY_PANELS(TARSEL_CHECK_PANEL)

void proc_RegisterWindows() {
  TARSEL_COMPANY_WINDOWS(TARSEL_SET_CREATOR)
}

}  // namespace CompanyWindows

/*
 * Looks up the company settings window by its region list interface.
 */
#include "ui/common/ports/JusoRegionListPort.h"

#include "ui/common/ports/Windows.h"
#include "widgets/FormRegistry.h"

IJusoRegionList* func_JusoRegionList() {
  return func_FindFormAs<TCompanySettingF, IJusoRegionList>();
}

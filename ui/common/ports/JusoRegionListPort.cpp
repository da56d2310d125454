#include "ui/common/ports/JusoRegionListPort.h"

#include "widgets/FormRegistry.h"

IJusoRegionList* func_JusoRegionList() {
  return dynamic_cast<IJusoRegionList*>(func_FindFormByClassName(QStringLiteral("TCompanySettingF")));
}

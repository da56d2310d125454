/*
 * Looks the open window up by class name; the cast yields nullptr for a null pointer or a form
 * without the interface.
 */
#include "ui/common/MapControlPort.h"

#include "widgets/FormRegistry.h"

IMapControl* func_MapControl() { return dynamic_cast<IMapControl*>(func_FindFormByClassName(QStringLiteral("TMapControlF"))); }

// What the push link reaches in the windows: the push dispatcher, its lookup
// of the open windows and this window's own hook, registered while the main
// window lives. Until a dispatcher is registered here, the link drops what it
// receives.
#include "app/MainFrm.h"

void TMainF::proc_RegisterPushTargets() {}

void TMainF::proc_UnregisterPushTargets() {}

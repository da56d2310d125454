#include "app/LoginStep.h"

namespace LoginStep {

void proc_ShowLogin(TMainF&) {}

}  // namespace LoginStep

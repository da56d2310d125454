/*
 * Runs the login from the stack; it is destroyed on return.
 */
#include "app/LoginStep.h"

#include "app/LoginFrm.h"
#include "widgets/FormUtils.h"

namespace LoginStep {

void proc_ShowLogin(TMainF& mainF) {
  TLoginF login(&mainF);
  func_RunModal(&login);
}

}  // namespace LoginStep

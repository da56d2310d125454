#include "app/LoginStep.h"

#include "app/LoginFrm.h"

namespace LoginStep {

void proc_ShowLogin(TMainF& mainF) {
  TLoginF login(&mainF);
  login.exec();
}

}  // namespace LoginStep

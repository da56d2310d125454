#pragma once
// The modal login of program start, shown before the event loop. When it
// returns, the main window's proc_InitLogin completes the start or closes the
// window. Until the login window is there, the step accepts no login.

class TMainF;

namespace LoginStep {

void proc_ShowLogin(TMainF& mainF);

}  // namespace LoginStep

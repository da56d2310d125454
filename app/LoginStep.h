#pragma once
// The modal login of program start, shown before the event loop. When it
// returns, the main window's proc_InitLogin completes the start or closes the
// window.

class TMainF;

namespace LoginStep {

void proc_ShowLogin(TMainF& mainF);

}  // namespace LoginStep

// The grid layouts of the statistics window.
#include "ui/statistics/TotalFrm.h"

void TTotalF::proc_SetUIGrid() {}

// Main-window operations whose subsystems come later: the light preview of
// cross-device light sync. Each is replaced when its subsystem lands.

#include "shell/main_wnd.h"

void CMainWnd::SetDevicesForeground(int) {}

// Main-window operations whose subsystems come later: cross-device light
// sync. Each is replaced when its subsystem lands.

#include "shell/main_wnd.h"

void CMainWnd::SetLightControlEnabled(int) {}

void CMainWnd::SetDevicesForeground(int) {}

// Main-window operations whose subsystems come later: the light preview of
// cross-device light sync and the focus notifications of the key
// assignment page. Each is
// replaced when its subsystem lands.

#include "shell/main_wnd.h"

void CMainWnd::SetDevicesForeground(int) {}

void CMainWnd::OnSetFocusNotify(TNotifyUI&) {}

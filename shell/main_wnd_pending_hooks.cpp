// Main-window operations whose subsystems come later: the light preview of
// cross-device light sync, the focus notifications of the key assignment
// page and its save buttons. Each is replaced when its subsystem lands.

#include "shell/main_wnd.h"

void CMainWnd::SetDevicesForeground(int) {}

void CMainWnd::OnSetFocusNotify(TNotifyUI&) {}

void CMainWnd::SetKeySaveButtonsEnabled(CHalvornUSBDevice&, bool) {}

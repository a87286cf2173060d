// Main-window operations whose subsystems come later: cross-device light
// sync, the notification tables of the device pages and the menu commands
// of the child windows. Each is replaced when its subsystem lands.

#include "shell/main_wnd.h"

void CMainWnd::SetLightControlEnabled(int) {}

void CMainWnd::SetDevicesForeground(int) {}

void CMainWnd::OnItemActivate(TNotifyUI&) {}

void CMainWnd::OnSetFocusNotify(TNotifyUI&) {}

void CMainWnd::OnMenuCommand(const CDuiString&) {}

#include "device_link/debug_log.h"
#include "shell/app_messages.h"
#include "shell/main_wnd.h"

void CMainWnd::Notify(TNotifyUI& msg)
{
    const CDuiString sender = msg.pSender != nullptr ? msg.pSender->GetName() : CDuiString();
    if (msg.sType.CompareNoCase(DUI_MSGTYPE_TIMER) != 0) {
        DebugLog(msg.sType.GetData());
        DebugLog(sender.GetData());
    }
    if (msg.sType == DUI_MSGTYPE_WINDOWINIT) {
        OnWindowInit();
    } else if (msg.sType == DUI_MSGTYPE_CLICK) {
        OnClickNotify(msg);
    }
    WindowImplBase::Notify(msg);
}

bool CMainWnd::DispatchMessageMap(TNotifyUI& msg)
{
    return m_notifyMap.Dispatch(*this, msg);
}

// The frame's own title-button handling would close the window on
// "closebtn" (which only hides it here) and repeat the system commands
// already sent: the main window does all of it itself.
void CMainWnd::OnClick(TNotifyUI&) {}

void CMainWnd::OnClickNotify(TNotifyUI& msg)
{
    const CDuiString name = msg.pSender != nullptr ? msg.pSender->GetName() : CDuiString();
    if (name == L"closebtn") {
        CloseChildWindows();
        ShowWindow(false, false);
        return;
    }
    if (name == L"nodevice_ok_btn") {
        ShowWindow(false, false);
    } else if (name == L"control_light_status") {
        ToggleLightControl();
    } else if (msg.pSender == m_pMinButton) {
        SendMessage(WM_SYSCOMMAND, SC_MINIMIZE, 0);
    } else if (msg.pSender == m_pMaxButton) {
        SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    } else if (msg.pSender == m_pRestoreButton) {
        SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    }
}

void CMainWnd::ToggleLightControl()
{
    const int enabled = m_lightControl == 0 ? 1 : 0;
    DWORD recipients = BSM_APPLICATIONS;
    ::BroadcastSystemMessageW(BSF_POSTMESSAGE, &recipients, MSG_APP_ANNOUNCE, 1, enabled);
    ApplyLightControl(enabled);
}

// The main window's notification entry: the type dispatch, then the
// platform's own handling, and the click rules.

#include "device_link/debug_log.h"
#include "shell/app_messages.h"
#include "shell/main_wnd.h"
#include "shell/main_wnd_dispatch.h"
#include "shell/skin_frame.h"

void CMainWnd::Notify(TNotifyUI& msg)
{
    if (msg.sType.CompareNoCase(DUI_MSGTYPE_TIMER) != 0) {
        DebugLog(msg.sType.GetData());
        DebugLog(SenderName(msg).GetData());
    }
    for (const NotifyTypeRow& row : NotifyTypeRows()) {
        if (msg.sType != row.type) {
            continue;
        }
        if (row.action != nullptr) {
            row.action(*this, msg);
        }
        if (!row.passToBase) {
            return;
        }
        break;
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
    static const std::vector<ExactNameRow> leadingRows = {
        {L"closebtn",
         [](CMainWnd& w, TNotifyUI&) {
             w.CloseChildWindows();
             w.ShowWindow(false, false);
         },
         false},
        {L"nodevice_ok_btn", [](CMainWnd& w, TNotifyUI&) { w.ShowWindow(false, false); }, false},
        {L"control_light_status", [](CMainWnd& w, TNotifyUI&) { w.ToggleLightControl(); }, false},
    };
    if (DispatchExact(leadingRows, *this, msg) || OnTitleButtonClick(msg.pSender)) {
        return;
    }
    DispatchByName(ClickNameTable(), *this, msg);
}

// Title buttons are known by the objects found at initialisation; the
// game-mode, cloud and light-view buttons act once their windows exist. The
// settings button has its row among the click names.
bool CMainWnd::OnTitleButtonClick(CControlUI* sender)
{
    if (sender == nullptr) {
        return false;
    }
    UINT command = 0;
    if (sender == m_pMinButton) {
        command = SC_MINIMIZE;
    } else if (sender == m_pMaxButton) {
        command = SC_MAXIMIZE;
    } else if (sender == m_pRestoreButton) {
        command = SC_RESTORE;
    } else if (sender == m_pSkinButton) {
        CSkinFrame::Open(m_hWnd, sender);
        return true;
    } else {
        return false;
    }
    SendMessage(WM_SYSCOMMAND, command, 0);
    return true;
}

void CMainWnd::ToggleLightControl()
{
    const int enabled = m_lightControl == 0 ? 1 : 0;
    DWORD recipients = BSM_APPLICATIONS;
    ::BroadcastSystemMessageW(BSF_POSTMESSAGE, &recipients, MSG_APP_ANNOUNCE, 1, enabled);
    ApplyLightControl(enabled);
}

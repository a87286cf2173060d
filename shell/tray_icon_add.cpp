/*
 * Runs one CTrayIcon::CreateTrayIcon call off the caller's thread: Begin stores the arguments in
 * the object and starts Run, which reads them back through its parameter, and Wait joins the
 * thread.
 */
#include "shell/tray_icon_add.h"

#include "shell/sent_message_wait.h"

void CTrayIconAdd::Begin(CTrayIcon& icon, HWND owner, UINT iconResourceId, const wchar_t* tip, UINT message)
{
    Wait();
    m_icon = &icon;
    m_owner = owner;
    m_iconResourceId = iconResourceId;
    // Only the pointer is kept, so the text must stay valid until Wait returns.
    m_tip = tip;
    m_message = message;
    m_thread = ::CreateThread(nullptr, 0, Run, this, 0, nullptr);
    if (m_thread == nullptr) {
        Run(this);
    }
}

void CTrayIconAdd::Wait()
{
    if (m_thread == nullptr) {
        return;
    }
    WaitAnsweringSentMessages(m_thread, INFINITE);
    ::CloseHandle(m_thread);
    m_thread = nullptr;
}

DWORD WINAPI CTrayIconAdd::Run(LPVOID param)
{
    auto* add = static_cast<CTrayIconAdd*>(param);
    add->m_icon->CreateTrayIcon(add->m_owner, add->m_iconResourceId, add->m_tip, add->m_message);
    return 0;
}

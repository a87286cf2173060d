/*
 * Sends clicks, selection changes and item clicks to one empty handler, through a map filled in
 * the constructor.
 */
#include "shell/main_page.h"

CMainPage::CMainPage(CPaintManagerUI& manager) : m_manager(manager)
{
    m_notifyMap.On(DUI_MSGTYPE_CLICK, &CMainPage::Ignore)
        .On(DUI_MSGTYPE_SELECTCHANGED, &CMainPage::Ignore)
        .On(DUI_MSGTYPE_ITEMCLICK, &CMainPage::Ignore);
}

bool CMainPage::DispatchMessageMap(TNotifyUI& msg)
{
    return m_notifyMap.Dispatch(*this, msg);
}

#pragma once
// The virtual window "mainpage": a part of the main layout marked with it
// has its clicks, selection changes and item clicks handled here, and they
// do nothing beyond the main window's own routing (so the frame's default
// button handling never sees them). Other notifications of that part go on
// to the main window's message map.

#include "platform/duilib/notify_map.h"
#include "platform/duilib/notify_pump.h"
#include "platform/duilib/paint_manager.h"

constexpr const wchar_t* MAIN_PAGE_VIRTUAL_WND = L"mainpage";

class CMainPage : public CNotifyPump {
public:
    explicit CMainPage(CPaintManagerUI& manager);

    CPaintManagerUI& GetManager() const { return m_manager; }

protected:
    bool DispatchMessageMap(TNotifyUI& msg) override;

private:
    void Ignore(TNotifyUI&) {}

    CPaintManagerUI& m_manager;
    CNotifyMap<CMainPage> m_notifyMap;
};

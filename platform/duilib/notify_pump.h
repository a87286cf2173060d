#pragma once
// Where a window's notifications go: a notification whose sender lies in a
// part of the layout marked with a virtual window ("virtualwnd") is offered
// first to the pump added under that name; what it leaves, and every other
// notification, goes to this pump's own message map.

#include <utility>
#include <vector>

#include "platform/duilib/dui_string.h"
#include "platform/duilib/ui_defs.h"

class CNotifyPump {
public:
    CNotifyPump() = default;
    virtual ~CNotifyPump() = default;
    CNotifyPump(const CNotifyPump&) = delete;
    CNotifyPump& operator=(const CNotifyPump&) = delete;

    // False when the name is taken (or the pump is null).
    bool AddVirtualWnd(const CDuiString& name, CNotifyPump* pump);
    // False when no pump has the name.
    bool RemoveVirtualWnd(const CDuiString& name);
    // True when a message map handled the notification.
    bool NotifyPump(TNotifyUI& msg);

protected:
    // This pump's message map: true when it handled the notification.
    // Pumps with a CNotifyMap answer from it here.
    virtual bool DispatchMessageMap(TNotifyUI& msg);

private:
    CNotifyPump* FindVirtualWnd(const CDuiString& name) const;

    std::vector<std::pair<CDuiString, CNotifyPump*>> m_virtualWnds;
};

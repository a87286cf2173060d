/*
 * Keeps name-to-pump pairs as plain pointers, so a pump must be removed before it is destroyed,
 * and uses them to choose whose DispatchMessageMap sees a notification ahead of this pump's own.
 */
#include "platform/duilib/notify_pump.h"

#include <algorithm>

bool CNotifyPump::AddVirtualWnd(const CDuiString& name, CNotifyPump* pump)
{
    if (pump == nullptr || FindVirtualWnd(name) != nullptr) {
        return false;
    }
    m_virtualWnds.emplace_back(name, pump);
    return true;
}

bool CNotifyPump::RemoveVirtualWnd(const CDuiString& name)
{
    auto found = std::find_if(m_virtualWnds.begin(), m_virtualWnds.end(),
                              [&](const auto& entry) { return entry.first == name; });
    if (found == m_virtualWnds.end()) {
        return false;
    }
    m_virtualWnds.erase(found);
    return true;
}

bool CNotifyPump::NotifyPump(TNotifyUI& msg)
{
    if (!msg.sVirtualWnd.IsEmpty()) {
        CNotifyPump* pump = FindVirtualWnd(msg.sVirtualWnd);
        // The named pump is asked through DispatchMessageMap, not NotifyPump, so pumps that were
        // added to it in turn are not searched.
        if (pump != nullptr && pump->DispatchMessageMap(msg)) {
            return true;
        }
    }
    return DispatchMessageMap(msg);
}

bool CNotifyPump::DispatchMessageMap(TNotifyUI&)
{
    return false;
}

CNotifyPump* CNotifyPump::FindVirtualWnd(const CDuiString& name) const
{
    for (const auto& entry : m_virtualWnds) {
        if (entry.first == name) {
            return entry.second;
        }
    }
    return nullptr;
}

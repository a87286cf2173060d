#pragma once
// A window's table from notification type and sender name to its handler.
// Entries with a sender name are tried first, then entries for the type
// alone; the first match handles the notification.

#include <vector>

#include "platform/duilib/control.h"

template <class Owner>
class CNotifyMap {
public:
    using Handler = void (Owner::*)(TNotifyUI& msg);

    CNotifyMap& On(LPCTSTR type, Handler handler) { return On(type, L"", handler); }
    CNotifyMap& On(LPCTSTR type, LPCTSTR senderName, Handler handler)
    {
        m_entries.push_back(Entry{CDuiString(type), CDuiString(senderName), handler});
        return *this;
    }

    // True when an entry handled the notification.
    bool Dispatch(Owner& owner, TNotifyUI& msg) const
    {
        CDuiString sender = msg.pSender != nullptr ? msg.pSender->GetName() : CDuiString();
        for (bool byName : {true, false}) {
            for (const Entry& entry : m_entries) {
                bool nameMatches = byName ? (!entry.senderName.IsEmpty() && entry.senderName == sender)
                                          : entry.senderName.IsEmpty();
                if (nameMatches && entry.type == msg.sType) {
                    (owner.*entry.handler)(msg);
                    return true;
                }
            }
        }
        return false;
    }

private:
    struct Entry {
        CDuiString type;
        CDuiString senderName;
        Handler handler;
    };
    std::vector<Entry> m_entries;
};

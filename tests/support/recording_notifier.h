#pragma once
// Records every notification a paint manager delivers, as "type:sender",
// so a test can compare what an operation raised with a list.

#include <string>
#include <vector>

#include "platform/duilib/duilib.h"

class RecordingNotifier : public INotifyUI {
public:
    explicit RecordingNotifier(CPaintManagerUI& manager) : m_manager(manager) { manager.AddNotifier(this); }
    ~RecordingNotifier() { m_manager.RemoveNotifier(this); }

    void Notify(TNotifyUI& msg) override
    {
        std::wstring sender = msg.pSender != nullptr ? msg.pSender->GetName().Str() : L"";
        m_seen.push_back(msg.sType.Str() + L":" + sender);
        m_last = msg;
    }

    const std::vector<std::wstring>& Seen() const { return m_seen; }
    const TNotifyUI& Last() const { return m_last; }
    void Clear() { m_seen.clear(); }

private:
    CPaintManagerUI& m_manager;
    std::vector<std::wstring> m_seen;
    TNotifyUI m_last;
};

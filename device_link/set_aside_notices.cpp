/*
 * Queues notices in one process-wide list and wakes a listener after a report adds one. The list
 * and the listener are function-local statics, built on first use, and no lock guards them.
 */
#include "device_link/set_aside_notices.h"

#include <algorithm>
#include <utility>

namespace {

std::vector<SetAsideNotice>& PendingNotices()
{
    static std::vector<SetAsideNotice> notices;
    return notices;
}

std::function<void()>& Listener()
{
    static std::function<void()> listener;
    return listener;
}

}  // namespace

void ReportSetAside(const SetAsideNotice& notice)
{
    // Stored before the listener runs, so a listener that takes the notices at once finds this one
    // too.
    PendingNotices().push_back(notice);
    if (Listener()) {
        Listener()();
    }
}

void ReportNotSaved(const CDuiString& path)
{
    // A save before the document was named has no file to tell of.
    if (path.IsEmpty()) {
        return;
    }
    const std::vector<SetAsideNotice>& pending = PendingNotices();
    const bool waiting = std::any_of(pending.begin(), pending.end(), [&](const SetAsideNotice& notice) {
        return notice.kind == FileNoticeKind::NotSaved && notice.original == path;
    });
    if (!waiting) {
        ReportSetAside(SetAsideNotice{path, CDuiString(), FileNoticeKind::NotSaved});
    }
}

std::vector<SetAsideNotice> TakeSetAsideNotices()
{
    std::vector<SetAsideNotice> taken;
    // The swap empties the list, so a document that fails to save again later gets a new notice.
    taken.swap(PendingNotices());
    return taken;
}

void SetSetAsideListener(std::function<void()> listener)
{
    Listener() = std::move(listener);
}

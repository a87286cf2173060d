#include "device_link/set_aside_notices.h"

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
    PendingNotices().push_back(notice);
    if (Listener()) {
        Listener()();
    }
}

std::vector<SetAsideNotice> TakeSetAsideNotices()
{
    std::vector<SetAsideNotice> taken;
    taken.swap(PendingNotices());
    return taken;
}

void SetSetAsideListener(std::function<void()> listener)
{
    Listener() = std::move(listener);
}

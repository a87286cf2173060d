#pragma once
// Damaged documents that were set aside, waiting to be told to the user.
// The data layer cannot show anything; the shell listens and shows each
// notice once. Used on the UI thread only, as the documents are.

#include <functional>
#include <vector>

#include "platform/duilib/dui_string.h"

struct SetAsideNotice {
    CDuiString original;  // the document's own path
    CDuiString keptAs;    // where the damaged file now is
};

void ReportSetAside(const SetAsideNotice& notice);
// Every notice not yet taken, oldest first; the list is emptied.
std::vector<SetAsideNotice> TakeSetAsideNotices();
// Called after each report (from inside the reading code: it should only
// arrange for the notices to be taken later). An empty function stops it.
void SetSetAsideListener(std::function<void()> listener);

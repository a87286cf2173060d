#pragma once
// What happened to the user's documents that the user must be told: a
// damaged one set aside, or one whose changes could not be written. The
// data layer cannot show anything; the shell listens and shows each notice
// once. Used on the UI thread only, as the documents are.

#include <functional>
#include <vector>

#include "platform/duilib/dui_string.h"

enum class FileNoticeKind { SetAside, NotSaved };

struct SetAsideNotice {
    CDuiString original;  // the document's own path
    CDuiString keptAs;    // where the damaged file now is; empty when not saved
    FileNoticeKind kind = FileNoticeKind::SetAside;
};

void ReportSetAside(const SetAsideNotice& notice);
// A document that could not be written. One notice per document waits,
// however many saves failed before the user was told; a save to no path
// at all is no document of the user's and waits as none.
void ReportNotSaved(const CDuiString& path);
// Every notice not yet taken, oldest first; the list is emptied.
std::vector<SetAsideNotice> TakeSetAsideNotices();
// Called after each report (from inside the reading code: it should only
// arrange for the notices to be taken later). An empty function stops it.
void SetSetAsideListener(std::function<void()> listener);

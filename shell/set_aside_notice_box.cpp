#include "shell/set_aside_notice_box.h"

#include "platform/duilib/resource_manager.h"
#include "shell/msg_wnd.h"

CDuiString SetAsideNoticeText(const SetAsideNotice& notice)
{
    const CResourceManager* texts = CResourceManager::GetInstance();
    if (notice.kind == FileNoticeKind::NotSaved) {
        return texts->GetText(L"file_not_saved_text") + L"\n" + notice.original;
    }
    return texts->GetText(L"file_set_aside_text") + L"\n" + notice.original + L"\n" +
           texts->GetText(L"file_kept_as_text") + L"\n" + notice.keptAs;
}

void ShowSetAsideNotices(HWND owner, int dpi)
{
    // A box's modal loop runs timers that may load more documents: their
    // notices join the loop below rather than opening boxes over this one.
    static bool showing = false;
    if (showing) {
        return;
    }
    showing = true;
    for (auto notices = TakeSetAsideNotices(); !notices.empty(); notices = TakeSetAsideNotices()) {
        for (const SetAsideNotice& notice : notices) {
            ShowMessageBox(owner, nullptr, SetAsideNoticeText(notice), dpi, 0, MSG_CONFIRM_ONLY);
        }
    }
    showing = false;
}

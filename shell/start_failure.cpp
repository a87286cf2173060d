#include "shell/start_failure.h"

#include <windows.h>

#include "device_link/debug_log.h"
#include "platform/duilib/paint_manager.h"
#include "platform/duilib/resource_manager.h"
#include "shell/app_messages.h"

CDuiString SkinFilePath(const CDuiString& fileOrLayoutName)
{
    const CDuiString listed = CResourceManager::GetInstance()->GetXmlPath(fileOrLayoutName);
    return CPaintManagerUI::ResolveResourcePath(listed.IsEmpty() ? fileOrLayoutName : listed);
}

void ReportStartFileUnreadable(const CDuiString& path)
{
    DebugLogFormat(L"start-up: %s cannot be read\n", path.GetData());
    // Without the skin there are no language files either: the text is the
    // one every installation can show.
    const CDuiString text = CDuiString(L"QORANT cannot start because a file it needs cannot be read:\n\n") +
                            path + L"\n\nInstalling the program again restores it.";
    ::MessageBoxW(nullptr, text, INSTANCE_NAME, MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

#pragma once
// Tells the user, in the program's own message box and once per file, which
// damaged document was set aside and where the kept copy now is, or which
// document could not be written.

#include <windows.h>

#include "device_link/set_aside_notices.h"
#include "platform/duilib/dui_string.h"

// The box's text in the current language. The paths are put between the
// texts rather than into them: a language file is no format string.
CDuiString SetAsideNoticeText(const SetAsideNotice& notice);

// Shows one box per notice waiting, owned by the window.
void ShowSetAsideNotices(HWND owner, int dpi);

/*
 * Registers the messages shared with other programs and keeps the numbers Windows assigns to them
 * in globals, which window procedures can compare against only after registration.
 */
#include "shell/app_messages.h"

#include "device_link/debug_log.h"

UINT MSG_INSTANCE = 0;
UINT MSG_UPDATE_PROGRESS = 0;
UINT MSG_APP_ANNOUNCE = 0;
UINT MSG_LIGHT_CONTROL = 0;
UINT MSG_BENCHAPP_QUERY = 0;

void RegisterInstanceMessage()
{
    MSG_INSTANCE = ::RegisterWindowMessageW(INSTANCE_NAME);
    DebugLogFormat(L"软件标示：%d", static_cast<int>(MSG_INSTANCE));
}

void RegisterAppMessages()
{
    // Windows gives the same number only to programs that register the same text, so changing a
    // string cuts the link to its partners.
    MSG_UPDATE_PROGRESS = ::RegisterWindowMessageW(L"{4695579F-999A-41d4-9FAF-EFFCE93EBF15}");
    MSG_APP_ANNOUNCE = ::RegisterWindowMessageW(L"{4695579F-999A-41d4-9FAF-EFFCE93EBF16}");
    MSG_LIGHT_CONTROL = ::RegisterWindowMessageW(L"{4695579F-999A-41d4-9FAF-EFFCE93EBF17}");
    MSG_BENCHAPP_QUERY = ::RegisterWindowMessageW(L"{4695579F-999A-41d4-9FAF-EFFCE93EBF18}");
}

/*
 * Opens the settings window from the main window in the ways a user or another part of the program
 * can, and checks that there is one such window and what it lists. The fixture points the update
 * service at an address where nothing answers and writes a known version to the registry. The
 * settings window runs its own modal loop, so OpenAndLook inspects it from a driver inside that
 * loop, then closes it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/duilib/duilib.h"
#include "platform/duilib/menu_cmd.h"
#include "shell/app_messages.h"
#include "shell/app_setup.h"
#include "shell/main_wnd.h"
#include "shell/update_client.h"
#include "tests/shell_windows/modal_driver.h"

namespace {

// The key lies under the current user, where the tests can write it; TearDown deletes it again.
constexpr const wchar_t UNINSTALL_KEY[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\QORANT";

void SetDisplayVersion(const wchar_t* text)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, UNINSTALL_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, L"DisplayVersion", 0, REG_SZ, reinterpret_cast<const BYTE*>(text),
                   static_cast<DWORD>((wcslen(text) + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

struct ClassSearch {
    const wchar_t* name;
    int count;
};

// Returning TRUE keeps the enumeration going, so all matching windows are counted and not just the
// first.
BOOL CALLBACK CountIfOfClass(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<ClassSearch*>(parameter);
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, 64);
    search->count += wcscmp(name, search->name) == 0 ? 1 : 0;
    return TRUE;
}

// Only the calling thread's windows are looked at, so a settings window of another running program
// can't change the count.
int CountWindowsOfClass(const wchar_t* className)
{
    ClassSearch search{className, 0};
    ::EnumThreadWindows(::GetCurrentThreadId(), CountIfOfClass, reinterpret_cast<LPARAM>(&search));
    return search.count;
}

// The main window without its workers; the settings window it opens asks a
// service that is not there.
class SettingsOpening : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(SetupResourcesAndControls());
        RegisterAppMessages();
        UpdateServiceConfig unreachable;
        unreachable.apiBaseUrl = L"http://127.0.0.1:9/api/";
        // A short limit keeps the wait for the failed check brief.
        unreachable.connectTimeoutMs = 1000;
        ConfigureUpdateService(unreachable);
        SetDisplayVersion(L"1.0.0.0");
        window = std::make_unique<CMainWnd>();
        ASSERT_NE(window->Create(nullptr, L"QORANT test", WS_POPUP, 0, 0, 0, 1000, 640), nullptr);
    }
    void TearDown() override
    {
        ::DestroyWindow(window->GetHWND());
        // The main window's end posts the quit message: it must not end the
        // next test's modal loop.
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message != WM_QUIT) {
                ::DispatchMessageW(&message);
            }
        }
        window.reset();
        RegDeleteKeyW(HKEY_CURRENT_USER, UNINSTALL_KEY);
        // The service settings outlast the window, so they are put back for later tests.
        ConfigureUpdateService(DeployedUpdateService());
        CResourceManager::GetInstance()->Release();
    }

    // Runs `open` and, inside the settings window's loop once its check has
    // failed against the absent service, `look` before the window is closed
    // by its system close.
    void OpenAndLook(const std::function<void()>& open, const std::function<void(HWND)>& look)
    {
        // Stays false if `open` returns without a settings window, or if the check's text never
        // came; otherwise a `look` that never ran would pass unnoticed.
        bool looked = false;
        CModalDriver driver(L"SetWnd", [&](HWND settings) {
            if (ManagerOf(settings)->FindControl(L"Update_Status_text")->GetRawText() != L"NoUpdateInfoText") {
                return false;
            }
            look(settings);
            looked = true;
            ::PostMessageW(settings, WM_SYSCOMMAND, SC_CLOSE, 0);
            return true;
        });
        // This returns once the settings window has closed, so the checks below see the state
        // after its end: no pointer kept and no window left.
        open();
        EXPECT_TRUE(looked);
        EXPECT_FALSE(driver.TimedOut());
        EXPECT_EQ(window->GetSettingsWindow(), nullptr);
        EXPECT_EQ(CountWindowsOfClass(L"SetWnd"), 0);
    }

    std::unique_ptr<CMainWnd> window;
};

TEST_F(SettingsOpening, TheTrayItemTheTitleButtonAndMessage3093OpenOneSettingsWindow)
{
    const struct {
        const char* what;
        std::function<void()> open;
    } ways[] = {
        {"tray menu", [&] {
             MenuCmd* item = IssueMenuCmd();
             item->name = L"setwnd_menu";
             ::SendMessageW(window->GetHWND(), WM_MENUCLICK, reinterpret_cast<WPARAM>(item), 0);
         }},
        {"title button", [&] { window->GetPaintManager().SendNotify(window->GetPaintManager().FindControl(L"setbtn"),
                                                                    DUI_MSGTYPE_CLICK); }},
        {"message 3093", [&] { ::SendMessageW(window->GetHWND(), MSG_SHOW_SETTINGS, 0, 0); }},
    };
    // Each way runs a full open and close, so the later ones also show that the window can be
    // opened again.
    for (const auto& way : ways) {
        OpenAndLook(way.open, [&](HWND settings) {
            EXPECT_EQ(window->GetSettingsWindow(), settings) << way.what;
            // A second request while it is open opens nothing.
            ::SendMessageW(window->GetHWND(), MSG_SHOW_SETTINGS, 0, 0);
            // Both requests are made from inside the first window's loop, the moment when a second
            // window could appear.
            window->ShowSettingsWindow(0);
            EXPECT_EQ(CountWindowsOfClass(L"SetWnd"), 1) << way.what;
        });
    }
}

TEST_F(SettingsOpening, OnlyItemsWithAKnownVersionAreListed)
{
    const UpdateDescriptor last = window->BuildUpdateDescriptorList();
    EXPECT_EQ(last.ModelName, L"AP");
    EXPECT_EQ(last.Version, 1000);
    const std::vector<UpdateDescriptor>& rows = window->GetUpdateDescriptors();
    ASSERT_EQ(rows.size(), std::size(UpdateDescriptorTable));
    // The bound leaves out the last row. Those before it have version 0, which is why one item is
    // listed below although the table has more rows.
    for (size_t row = 0; row + 1 < rows.size(); ++row) {
        EXPECT_EQ(rows[row].Version, 0) << row;
        EXPECT_EQ(rows[row].FirmwareCode, UpdateDescriptorTable[row].FirmwareCode) << row;
    }
    // No list has -1 items, so the final check also fails if the count was never taken.
    int listed = -1;
    OpenAndLook([&] { window->ShowSettingsWindow(1); },
                [&](HWND settings) {
                    // The count is taken while the window is open, since the list goes away with
                    // it.
                    auto* list = static_cast<CListUI*>(ManagerOf(settings)->FindControl(L"device_update_list_info"));
                    listed = list->GetCount();
                });
    EXPECT_EQ(listed, 1);
}

}  // namespace

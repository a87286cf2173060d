// The program as a new user meets it, against an update service of the
// test's own (serve_over_tls.py, whose certificate the test makes trusted in
// its prefix): the settings window opened from the tray menu shows the
// check's answer, English chosen in its language combo reaches the main
// window at once, and the next run starts in English.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/app_messages.h"
#include "shell/deployment_update_url.h"
#include "shell/language_list.h"
#include "tests/end_to_end/program_driver.h"
#include "tests/end_to_end/screen_pixels.h"
#include "tests/support/trusted_test_certificate.h"
#include "tests/support/wait_for.h"

namespace {

using std::chrono::seconds;

constexpr DWORD ENGLISH_ID = 1033;

// Places from the layouts at 96 DPI, in client coordinates: the tray menu's
// second item ("setwnd_menu", menu.xml), the settings window's language
// combo, its close button and its "update_fw_and_ap" button (setwnd.xml),
// and the drop-down list's second row (22 pixels a row).
constexpr POINT SETTINGS_MENU_ITEM = {70, 46};
constexpr POINT LANGUAGE_COMBO = {256, 68};
constexpr POINT SECOND_LANGUAGE_ROW = {50, 33};
constexpr POINT SETTINGS_CLOSE_BUTTON = {610, 20};
constexpr RECT UPDATE_BUTTON = {466, 452, 606, 484};
constexpr uint32_t BUTTON_RED = 0xD2232A;

// The keyboard the emulator presents is at 0x0105 and the service answers
// 0106: the device row is the one key of the shipped tables it serves.
constexpr char KEYBOARD_CHECK[] = "app_key=VOMEL_1_QK75F1_QK75_1&version=105";

std::wstring Environment(const wchar_t* name)
{
    wchar_t value[512] = {};
    const DWORD length = ::GetEnvironmentVariableW(name, value, 512);
    return std::wstring(value, length < 512 ? length : 0);
}

std::string FileText(const std::wstring& path)
{
    std::ifstream file(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The emulated keyboard for the programs this test starts.
class EmulatedKeyboard {
public:
    EmulatedKeyboard() { ::SetEnvironmentVariableW(L"QORANT_EMULATE", L"keyboard"); }
    ~EmulatedKeyboard() { ::SetEnvironmentVariableW(L"QORANT_EMULATE", nullptr); }
};

bool ShowsUpdateButton(HWND settings)
{
    const std::vector<uint32_t> pixels = WindowPixels(settings, UPDATE_BUTTON);
    const auto red = static_cast<size_t>(std::count(pixels.begin(), pixels.end(), BUTTON_RED));
    return red * 2 > pixels.size();
}

HWND WaitForWindowOf(const CProgramProcess& program, const wchar_t* className)
{
    HWND found = nullptr;
    WaitFor([&] {
        PumpMessages();
        return (found = FindShownWindowOf(program.ProcessId(), className)) != nullptr;
    }, seconds(30));
    return found;
}

TEST(NewUserRun, SettingsFromTheTrayCheckTheServiceAndTheirLanguageLastsIntoTheNextRun)
{
    const std::wstring serviceUrl = Environment(L"QORANT_TEST_HTTPS_URL");
    ASSERT_EQ(serviceUrl.rfind(L"https://localhost:", 0), 0u) << "run through serve_over_tls.py";
    const TrustedTestCertificate trusted(Environment(L"QORANT_TEST_HTTPS_CERT").c_str());
    ASSERT_TRUE(trusted.IsTrusted());
    CInstalledSettingsKey key;
    ASSERT_TRUE(key.SetText(UPDATE_API_URL_VALUE_NAME, serviceUrl));
    const EmulatedKeyboard keyboard;

    CProgramProcess first;
    HWND mainWindow = StartAndWaitUntilShown(first);
    ASSERT_NE(mainWindow, nullptr);
    const auto chinese = SettledTitle(mainWindow);
    ASSERT_TRUE(chinese);

    // The tray icon's right click opens its menu; "setwnd_menu" opens the
    // settings window, whose check asks the service at once.
    ::PostMessageW(mainWindow, MSG_TRAY_ICON, 0, WM_RBUTTONUP);
    HWND menu = WaitForWindowOf(first, L"QorantMenuWnd");
    ASSERT_NE(menu, nullptr);
    ClickAt(menu, SETTINGS_MENU_ITEM);
    HWND settings = WaitForWindowOf(first, L"SetWnd");
    ASSERT_NE(settings, nullptr);
    const std::wstring requestLog = Environment(L"QORANT_TEST_HTTPS_LOG");
    EXPECT_TRUE(WaitFor([&] { return FileText(requestLog).find(KEYBOARD_CHECK) != std::string::npos; }, seconds(30)))
        << FileText(requestLog);
    EXPECT_TRUE(WaitFor([&] {
        PumpMessages();
        return ShowsUpdateButton(settings);
    }, seconds(30))) << "the newer firmware the service named is offered";

    // English from the language combo: the main window follows at once.
    ClickAt(settings, LANGUAGE_COMBO);
    HWND dropDown = WaitForWindowOf(first, L"QorantComboDropWnd");
    ASSERT_NE(dropDown, nullptr);
    ClickAt(dropDown, SECOND_LANGUAGE_ROW);
    const auto english = SettledTitle(mainWindow, *chinese);
    ASSERT_TRUE(english) << "the title follows the language";
    DWORD saved = 0;
    EXPECT_TRUE(ReadSavedLanguageId(saved));
    EXPECT_EQ(saved, ENGLISH_ID);

    ClickAt(settings, SETTINGS_CLOSE_BUTTON);
    EXPECT_TRUE(WaitFor([&] {
        PumpMessages();
        return !::IsWindow(settings);
    }));
    ASSERT_TRUE(CloseAndWaitForEnd(first, mainWindow));

    CProgramProcess second;
    mainWindow = StartAndWaitUntilShown(second);
    ASSERT_NE(mainWindow, nullptr);
    const auto again = SettledTitle(mainWindow);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *english) << "the next run starts in English";
    ASSERT_TRUE(CloseAndWaitForEnd(second, mainWindow));
}

}  // namespace

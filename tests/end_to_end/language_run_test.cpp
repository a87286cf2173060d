// The language as a user meets it: chosen in one run (the settings window
// sends the change), shown at once, and the same again in the next run.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include "shell/about_wnd.h"
#include "shell/app_messages.h"
#include "shell/language_list.h"
#include "tests/end_to_end/program_driver.h"
#include "tests/support/wait_for.h"

namespace {

using std::chrono::seconds;

constexpr DWORD kEnglishId = 1033;

// The title bar's text, as the screen shows it: the first 320 by 50
// pixels of the window.
std::vector<uint32_t> TitlePixels(HWND window)
{
    // Above the system's tray window, which may cover it on a bare display.
    ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RECT area = {};
    ::GetWindowRect(window, &area);
    constexpr int kWidth = 320;
    constexpr int kHeight = 50;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kWidth;
    info.bmiHeader.biHeight = -kHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, kWidth, kHeight, screen, area.left, area.top, SRCCOPY);
    const auto* pixels = static_cast<const uint32_t*>(bits);
    std::vector<uint32_t> copy(pixels, pixels + kWidth * kHeight);
    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return copy;
}

// Text on the title bar: more than its background and border.
bool ShowsText(const std::vector<uint32_t>& pixels)
{
    std::vector<uint32_t> colours;
    for (uint32_t pixel : pixels) {
        if (std::find(colours.begin(), colours.end(), pixel) == colours.end()) {
            colours.push_back(pixel);
        }
        if (colours.size() > 4) {
            return true;
        }
    }
    return false;
}

// The title once it shows text, stays the same for half a second and
// differs from `other`.
std::optional<std::vector<uint32_t>> SettledTitle(HWND window, const std::vector<uint32_t>& other = {})
{
    std::vector<uint32_t> last;
    std::vector<uint32_t> settled;
    const bool done = WaitFor([&] {
        PumpMessages();
        std::vector<uint32_t> now = TitlePixels(window);
        if (now == last && now != other && ShowsText(now)) {
            settled = now;
            return true;
        }
        last = now;
        ::Sleep(500);
        return false;
    }, seconds(30));
    return done ? std::optional<std::vector<uint32_t>>(settled) : std::nullopt;
}

HWND StartAndWaitUntilShown(CProgramProcess& program)
{
    HWND window = nullptr;
    const bool shown = program.Start() && WaitFor([&] {
        PumpMessages();
        window = FindMainWindow();
        return window != nullptr && ::IsWindowVisible(window) && !::IsIconic(window);
    }, seconds(30));
    return shown ? window : nullptr;
}

bool Close(CProgramProcess& program, HWND window)
{
    ::PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    return program.WaitForEnd(20000, exitCode) && exitCode == 0;
}

// The key an installer creates, with no language saved yet; put back as it
// was afterwards.
class InstalledKey {
public:
    InstalledKey()
    {
        m_existed = ::RegOpenKeyExW(HKEY_CURRENT_USER, kLanguageKeyPath, 0, KEY_READ, &m_key) == ERROR_SUCCESS;
        if (!m_existed) {
            ::RegCreateKeyExW(HKEY_CURRENT_USER, kLanguageKeyPath, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &m_key,
                              nullptr);
        } else {
            ReadSavedLanguageId(m_saved);
            ::RegCloseKey(m_key);
            ::RegOpenKeyExW(HKEY_CURRENT_USER, kLanguageKeyPath, 0, KEY_ALL_ACCESS, &m_key);
        }
        ::RegDeleteValueW(m_key, kLanguageValueName);
    }
    ~InstalledKey()
    {
        if (m_existed && m_saved != 0) {
            ::RegSetValueExW(m_key, kLanguageValueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&m_saved),
                             sizeof(m_saved));
        }
        ::RegCloseKey(m_key);
        if (!m_existed) {
            ::RegDeleteKeyW(HKEY_CURRENT_USER, kLanguageKeyPath);
        }
    }

private:
    HKEY m_key = nullptr;
    bool m_existed = false;
    DWORD m_saved = 0;
};

}  // namespace

TEST(LanguageRun, EnglishChosenInOneRunShowsAtOnceAndAgainInTheNext)
{
    InstalledKey key;
    CProgramProcess first;
    HWND window = StartAndWaitUntilShown(first);
    ASSERT_NE(window, nullptr);
    const auto chinese = SettledTitle(window);
    ASSERT_TRUE(chinese);

    ::PostMessageW(window, MSG_LANGUAGE_CHANGED, 1, 0);
    const auto english = SettledTitle(window, *chinese);
    ASSERT_TRUE(english) << "the title follows the language";
    DWORD saved = 0;
    EXPECT_TRUE(ReadSavedLanguageId(saved));
    EXPECT_EQ(saved, kEnglishId);
    ASSERT_TRUE(Close(first, window));

    CProgramProcess second;
    window = StartAndWaitUntilShown(second);
    ASSERT_NE(window, nullptr);
    const auto again = SettledTitle(window);
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *english) << "the next run starts in English";
    ASSERT_TRUE(Close(second, window));
}

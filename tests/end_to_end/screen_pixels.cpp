/*
 * Reads a window's pixels off the screen and waits for its title bar to settle. SettledTitle polls
 * on the caller's thread: each try pumps the queue, copies the title area through WindowPixels and
 * checks the copy with ShowsText. It ends when two captures in a row agree, or gives up after its
 * time limit.
 */
#include "tests/end_to_end/screen_pixels.h"

#include <algorithm>
#include <chrono>

#include "tests/end_to_end/program_driver.h"
#include "tests/support/wait_for.h"

namespace {

// The first 320 by 50 pixels of the main window hold the start of its title.
constexpr RECT TITLE_AREA = {0, 0, 320, 50};

// Text on the title bar: more than its background and border.
bool ShowsText(const std::vector<uint32_t>& pixels)
{
    std::vector<uint32_t> colours;
    for (uint32_t pixel : pixels) {
        if (std::find(colours.begin(), colours.end(), pixel) == colours.end()) {
            colours.push_back(pixel);
        }
        // The fifth distinct colour decides and ends the scan; four colours still count as a bare
        // title bar.
        if (colours.size() > 4) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<uint32_t> WindowPixels(HWND window, const RECT& area)
{
    // Above the system's tray window, which may cover it on a bare display.
    ::SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RECT placed = {};
    ::GetWindowRect(window, &placed);
    const int width = area.right - area.left;
    const int height = area.bottom - area.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height makes the bitmap top-down, so the first pixel in memory is the top left
    // one.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ::BitBlt(memory, 0, 0, width, height, screen, placed.left + area.left, placed.top + area.top, SRCCOPY);
    const auto* pixels = static_cast<const uint32_t*>(bits);
    // Rows of 32-bit pixels have no padding, so width * height covers the bitmap. The copy must be
    // made before DeleteObject, which frees the bits.
    std::vector<uint32_t> copy(pixels, pixels + width * height);
    for (uint32_t& pixel : copy) {
        // The top byte is no part of the colour and would disturb comparisons between captures.
        pixel &= 0x00FFFFFF;
    }
    ::SelectObject(memory, previous);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return copy;
}

std::optional<std::vector<uint32_t>> SettledTitle(HWND window, const std::vector<uint32_t>& other)
{
    std::vector<uint32_t> last;
    std::vector<uint32_t> settled;
    const bool done = WaitFor([&] {
        PumpMessages();
        std::vector<uint32_t> now = WindowPixels(window, TITLE_AREA);
        // The first try cannot succeed, because `last` is still empty and an empty capture shows
        // no text.
        if (now == last && now != other && ShowsText(now)) {
            settled = now;
            return true;
        }
        last = now;
        ::Sleep(500);
        return false;
    }, std::chrono::seconds(30));
    return done ? std::optional<std::vector<uint32_t>>(settled) : std::nullopt;
}

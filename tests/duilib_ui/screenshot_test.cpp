#include <gtest/gtest.h>

#include <cstdint>

#include "tests/duilib_ui/skin_window.h"

namespace {

// The window as it shows on the screen, read back pixel by pixel.
class Screenshot {
public:
    explicit Screenshot(HWND window)
    {
        RECT client = {};
        ::GetClientRect(window, &client);
        m_width = client.right;
        m_height = client.bottom;
        HDC screen = ::GetDC(window);
        m_dc = ::CreateCompatibleDC(screen);
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = m_width;
        info.bmiHeader.biHeight = -m_height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_bits = static_cast<const uint32_t*>(bits);
        m_old = ::SelectObject(m_dc, m_bitmap);
        ::BitBlt(m_dc, 0, 0, m_width, m_height, screen, 0, 0, SRCCOPY);
        ::GdiFlush();
        ::ReleaseDC(window, screen);
    }
    ~Screenshot()
    {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    Screenshot(const Screenshot&) = delete;
    Screenshot& operator=(const Screenshot&) = delete;

    // 0x00RRGGBB at (x, y).
    uint32_t Rgb(int x, int y) const { return m_bits[y * m_width + x] & 0x00FFFFFF; }

private:
    int m_width = 0;
    int m_height = 0;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    const uint32_t* m_bits = nullptr;
};

TEST(ScreenshotTest, TheWindowShowsItsControlsColoursWhereTheLayoutPutsThem)
{
    SkinWindow window(kMainLayout);
    ASSERT_TRUE(window.CreateAt());
    window.ShowAndPaint();
    auto* combo = static_cast<CComboUI*>(window.Find(L"combo"));
    combo->SelectItem(-1);
    ::UpdateWindow(window);
    {
        Screenshot shot(window);
        const struct {
            int x, y;
            uint32_t rgb;
            const char* what;
        } expected[] = {
            {150, 5, 0x0000FF, "caption band"},
            {5, 35, 0xFF0000, "button"},
            {105, 35, 0xFFFFFF, "edit"},
            {295, 65, 0xC0C0C0, "combo"},
            {150, 150, 0x00FF00, "plain area"},
        };
        for (const auto& place : expected) {
            EXPECT_EQ(shot.Rgb(place.x, place.y), place.rgb) << place.what;
        }
    }
    // Hovering the button paints its hot colour.
    window.MouseMove(50, 50);
    ::UpdateWindow(window);
    {
        Screenshot shot(window);
        EXPECT_EQ(shot.Rgb(5, 35), 0xFFFF00u) << "hot button";
        int textPixels = 0;
        for (int y = 30; y < 70; ++y) {
            for (int x = 0; x < 100; ++x) {
                textPixels += shot.Rgb(x, y) == 0x000000 ? 1 : 0;
            }
        }
        EXPECT_GT(textPixels, 0) << "the button's black text";
        EXPECT_EQ(shot.Rgb(150, 150), 0x00FF00u);
    }
    window.HideAndDestroy();
}

}  // namespace

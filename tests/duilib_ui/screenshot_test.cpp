#include <gtest/gtest.h>

#include <cstdint>

#include "platform/duilib/image_bits.h"
#include "tests/duilib_ui/skin_window.h"

namespace {

// The window as it shows on the screen, read back pixel by pixel.
class Screenshot {
public:
    explicit Screenshot(HWND window)
    {
        RECT client = {};
        ::GetClientRect(window, &client);
        m_bits.Create(client.right, client.bottom);
        CImageBitsDC copy(m_bits);
        HDC screen = ::GetDC(window);
        ::BitBlt(copy.GetDC(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
        ::ReleaseDC(window, screen);
        ::GdiFlush();
    }

    // 0x00RRGGBB at (x, y).
    uint32_t Rgb(int x, int y) const { return m_bits.GetPixel(x, y) & 0x00FFFFFF; }

private:
    CImageBits m_bits;
};

TEST(ScreenshotTest, TheWindowShowsItsControlsColoursWhereTheLayoutPutsThem)
{
    SkinWindow window(MAIN_LAYOUT);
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

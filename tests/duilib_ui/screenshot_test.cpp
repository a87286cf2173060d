/*
 * Paints a whole window and compares single pixels of a screenshot with the colours its layout
 * asks for, before and after the mouse hovers over the button. Each screenshot is taken after a
 * forced repaint, as it shows only what has been painted.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "tests/duilib_ui/skin_window.h"
#include "tests/support/test_images.h"

namespace {

TEST(ScreenshotTest, TheWindowShowsItsControlsColoursWhereTheLayoutPutsThem)
{
    SkinWindow window(MAIN_LAYOUT);
    ASSERT_TRUE(window.CreateAt());
    window.ShowAndPaint();
    auto* combo = static_cast<CComboUI*>(window.Find(L"combo"));
    // With no row selected, the combo shows no item text over its background.
    combo->SelectItem(-1);
    ::UpdateWindow(window);
    {
        WindowScreenshot shot(window);
        // The points on the controls lie close to an edge, away from the text.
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
        WindowScreenshot shot(window);
        EXPECT_EQ(shot.Rgb(5, 35), 0xFFFF00u) << "hot button";
        // Counts black over the button's whole area, as the exact glyph pixels depend on the font.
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

/*
 * Renders a rich edit straight into an off-screen canvas, with no window, and counts pixels by
 * colour to tell the hint from typed text.
 */
#include <gtest/gtest.h>

#include "platform/duilib/duilib.h"
#include "tests/duilib_scroll/canvas.h"

namespace {

// Paints a rich edit with a red hint and white text of its own.
void PaintRichEdit(const wchar_t* text, Canvas& canvas)
{
    CPaintManagerUI manager;
    CDialogBuilder builder;
    CControlUI* root = builder.Create(
        LR"(<RichEdit tipvalue="hint" tipvaluecolor="#FFFF0000" textcolor="#FFFFFFFF"/>)", nullptr, nullptr,
        &manager);
    ASSERT_NE(root, nullptr);
    root->SetText(text);
    manager.AttachDialog(root);
    // No window is there to size the control, so the rectangle is given by hand and matches the
    // 200 x 40 canvas.
    manager.UpdateLayout(RECT{0, 0, 200, 40});
    root->DoPaint(canvas.DC(), RECT{0, 0, 200, 40}, nullptr);
}

TEST(RichEditHintTest, TheHintShowsOnlyWhileTheFieldIsEmpty)
{
    Canvas empty(200, 40);
    PaintRichEdit(L"", empty);
    EXPECT_GT(empty.Count(IsReddish), 0);
    Canvas typed(200, 40);
    PaintRichEdit(L"abc", typed);
    EXPECT_EQ(typed.Count(IsReddish), 0);
    EXPECT_GT(typed.Count([](uint32_t rgb) { return rgb == 0xFFFFFF; }), 0);
}

}  // namespace

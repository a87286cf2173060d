#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "panels/controls/device_key_button.h"
#include "tests/controls/controls_window.h"

namespace {

const DWORD RED_WORD = 0x0000FF;    // red | blue << 8 | green << 16
const DWORD BLUE_WORD = 0x00FF00;
const DWORD WHITE_WORD = 0xFFFFFF;

// Three lit keys on a dark case, in a real window away from the screen's corner.
const wchar_t KEYS_LAYOUT[] = LR"(<Window size="160,40">
  <HorizontalLayout name="case" bkcolor="#FF202020">
    <CDeviceKeyButtonUI name="key_0" float="true" pos="5,5,35,35" normalimage="file='face.png' corner='3,3,3,3'"
                        lightimage="file='glow.png' corner='3,3,3,3'"/>
    <CDeviceKeyButtonUI name="key_1" float="true" pos="50,5,80,35" normalimage="file='face.png' corner='3,3,3,3'"
                        lightimage="file='glow.png' corner='3,3,3,3'" text="K" textcolor="#FFFFFFFF"/>
    <CDeviceKeyButtonUI name="key_2" float="true" pos="125,5,155,35" normalimage="file='face.png' corner='3,3,3,3'"
                        lightimage="file='glow.png' corner='3,3,3,3'"/>
  </HorizontalLayout>
</Window>)";

class KeyPictureWindow : public WindowImplBase {
public:
    CDeviceKeyButtonUI* Key(int index)
    {
        return static_cast<CDeviceKeyButtonUI*>(m_pm.FindControl((L"key_" + std::to_wstring(index)).c_str()));
    }
    // What a light frame does: the keys set, then one repaint of those that changed.
    void RepaintChangedKeys()
    {
        m_pm.InvalidateChanged(m_pm.GetRoot());
        ::UpdateWindow(m_hWnd);
    }
    unsigned DrawingGeneration() const { return m_pm.GetDrawingGeneration(); }
    // The window's pending update after the changed keys asked for theirs.
    int PendingUpdate(RECT& bounds)
    {
        m_pm.InvalidateChanged(m_pm.GetRoot());
        HRGN update = ::CreateRectRgn(0, 0, 0, 0);
        const int kind = ::GetUpdateRgn(m_hWnd, update, FALSE);
        ::GetRgnBox(update, &bounds);
        ::DeleteObject(update);
        ::ValidateRect(m_hWnd, nullptr);
        return kind;
    }

protected:
    const wchar_t* GetWindowClassName() const override { return L"QorantKeyPictureWindow"; }
    CDuiString GetSkinFile() override { return CDuiString(KEYS_LAYOUT); }
};

class KeyPictureWindowTest : public ControlsWindow {
protected:
    void SetUp() override
    {
        // A grey face with soft corners; a light solid within its rim.
        MakeImage(L"face.png", 9, 9, [](int x, int y) {
            const bool corner = (x < 3 || x >= 6) && (y < 3 || y >= 6);
            return corner ? 0x80808080u : 0xFF808080u;
        });
        MakeImage(L"glow.png", 9, 9, [](int x, int y) {
            const bool rim = x == 0 || y == 0 || x == 8 || y == 8;
            return rim ? 0x40FFFFFFu : 0xFFFFFFFFu;
        });
        ASSERT_NE(window.Create(nullptr, L"keys", WS_POPUP, WS_EX_TOOLWINDOW, 200, 150, 10, 10), nullptr);
        ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
        ::UpdateWindow(window);
    }
    void TearDown() override
    {
        // Hidden first: destroying a shown window is slow on a bare X server.
        ::ShowWindow(window, SW_HIDE);
        ::DestroyWindow(window);
    }

    KeyPictureWindow window;
};

TEST_F(KeyPictureWindowTest, TwoPaintsAFrameApartDifferWhereTheEffectMovedAndNowhereElse)
{
    for (int index = 0; index < 3; ++index) {
        window.Key(index)->SetLedState(WHITE_WORD, 255, true);
    }
    window.RepaintChangedKeys();
    const WindowScreenshot before(window);
    ASSERT_EQ(before.Width(), 160);
    EXPECT_EQ(before.Rgb(20, 20), 0xFFFFFFu);
    EXPECT_EQ(before.Rgb(140, 20), 0xFFFFFFu);
    EXPECT_EQ(before.Rgb(42, 20), 0x202020u);

    // The next frame moves keys 0 and 2, which lie apart: one update of both.
    window.Key(0)->SetLedState(RED_WORD, 255, true);
    window.Key(1)->SetLedState(WHITE_WORD, 255, true);
    window.Key(2)->SetLedState(BLUE_WORD, 255, true);
    window.RepaintChangedKeys();
    const WindowScreenshot after(window);
    EXPECT_EQ(after.Rgb(20, 20), 0xFF0000u);
    EXPECT_EQ(after.Rgb(140, 20), 0x0000FFu);
    const RECT unchanged[] = {{35, 0, 125, 40}, {0, 0, 160, 5}, {0, 35, 160, 40}};
    for (const RECT& area : unchanged) {
        for (int y = area.top; y < area.bottom; ++y) {
            for (int x = area.left; x < area.right; ++x) {
                ASSERT_EQ(after.Rgb(x, y), before.Rgb(x, y)) << "at " << x << "," << y;
            }
        }
    }
}

TEST_F(KeyPictureWindowTest, KeysCoveringMostOfTheirBoundsRepaintAsOneRectangleSparseOnesAsTheirOwnAreas)
{
    RECT bounds = {};
    // Keys 0 and 2 cover two fifths of the rectangle round them: each goes on its own.
    window.Key(0)->SetLedState(RED_WORD, 255, true);
    window.Key(2)->SetLedState(RED_WORD, 255, true);
    EXPECT_EQ(window.PendingUpdate(bounds), COMPLEXREGION);
    // All three cover three fifths of it: the rectangle goes.
    for (int index = 0; index < 3; ++index) {
        window.Key(index)->SetLedState(BLUE_WORD, 255, true);
    }
    EXPECT_EQ(window.PendingUpdate(bounds), SIMPLEREGION);
    EXPECT_EQ(bounds.left, 5);
    EXPECT_EQ(bounds.top, 5);
    EXPECT_EQ(bounds.right, 155);
    EXPECT_EQ(bounds.bottom, 35);
    // Nothing changed: nothing to repaint.
    EXPECT_EQ(window.PendingUpdate(bounds), NULLREGION);
}

// The keys' kept pictures trust what lies under them while the window's
// drawing generation stays.
TEST_F(KeyPictureWindowTest, ChangedLedsLeaveTheDrawingGenerationAndAnyOtherRepaintMovesIt)
{
    window.Key(0)->SetLedState(RED_WORD, 255, true);
    window.RepaintChangedKeys();
    const unsigned generation = window.DrawingGeneration();
    window.Key(0)->SetLedState(BLUE_WORD, 255, true);
    window.Key(1)->SetLedState(RED_WORD, 255, true);
    window.RepaintChangedKeys();
    EXPECT_EQ(window.DrawingGeneration(), generation);
    window.Key(1)->SetText(L"A");
    EXPECT_NE(window.DrawingGeneration(), generation);
}

}  // namespace

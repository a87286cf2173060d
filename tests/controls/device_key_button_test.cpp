#include <string>
#include <vector>

#include "panels/controls/device_key_button.h"
#include "tests/controls/controls_window.h"

namespace {

using Seen = std::vector<std::wstring>;

const uint32_t GREY = 0x404040;
const uint32_t WHITE = 0xFFFFFFFF;
const uint32_t CLEAR = 0x00000000;
const uint32_t OPAQUE_RED = 0xFFFF0000;

class DeviceKeyButtonTest : public ControlsWindow {
protected:
    void SetUp() override
    {
        Build(L"<VerticalLayout><CDeviceKeyButtonUI name=\"key\" float=\"true\" pos=\"10,10,50,50\""
              L" LightImage=\"light.png\" KEYSETIMAGE=\"mark.png\"/></VerticalLayout>",
              RECT{0, 0, 60, 60});
        key = Find<CDeviceKeyButtonUI>(L"key");
        ASSERT_NE(key, nullptr);
    }

    CDeviceKeyButtonUI* key = nullptr;
};

TEST_F(DeviceKeyButtonTest, StartsWithTheDefaultMarkAndAnUnlitLedOfColour255AtLevel200)
{
    EXPECT_EQ(key->GetDefaultMark(), 1);
    EXPECT_FALSE(key->IsLedOn());
    EXPECT_EQ(key->GetLedColor(), 255u);
    EXPECT_EQ(key->GetLedLevel(), 200);
    EXPECT_EQ(key->GetSelectFlag(), 0);
    EXPECT_EQ(key->GetLightImage(), L"light.png");
    EXPECT_EQ(key->GetKeySetImage(), L"mark.png");
}

// A key the picture hides has no row in a list of keys, whatever its
// container shows.
TEST_F(DeviceKeyButtonTest, TheStateFlagFollowsTheKeysOwnVisibility)
{
    EXPECT_EQ(key->GetStateFlag(), 1);
    key->SetVisible(false);
    EXPECT_EQ(key->GetStateFlag(), 0);
    key->SetVisible(true);
    key->GetParent()->SetVisible(false);
    EXPECT_EQ(key->GetStateFlag(), 1);
}

TEST_F(DeviceKeyButtonTest, DoubleClickRaisesDbclickAndTheReleaseThatFollowsStillClicks)
{
    Send(L"key", UIEVENT_DBLCLICK, 20, 20);
    EXPECT_EQ(m_recorder.Seen(), Seen{L"dbclick:key"});
    EXPECT_TRUE(key->GetButtonState() & UISTATE_PUSHED);
    Send(L"key", UIEVENT_BUTTONUP, 20, 20);
    EXPECT_EQ(m_recorder.Seen(), (Seen{L"dbclick:key", L"click:key"}));
}

TEST_F(DeviceKeyButtonTest, DoubleClickOnADisabledKeyOrOutsideItDoesNothing)
{
    Send(L"key", UIEVENT_DBLCLICK, 55, 20);
    Send(L"key", UIEVENT_BUTTONUP, 55, 20);
    key->SetEnabled(false);
    Send(L"key", UIEVENT_DBLCLICK, 20, 20);
    Send(L"key", UIEVENT_BUTTONUP, 20, 20);
    EXPECT_TRUE(m_recorder.Seen().empty());
    EXPECT_EQ(key->GetButtonState(), 0u);
}

TEST_F(DeviceKeyButtonTest, ModifiedMarkRepaintsOnlyWhenItChangesAndLedStateNever)
{
    m_manager.ValidateAll();
    key->SetModified(1);
    key->SetLedState(0x0000FF00, 255, true);
    key->SetBandSelected(1);
    EXPECT_TRUE(IsRectEmptyUI(m_manager.GetInvalidRect()));
    EXPECT_EQ(key->GetSelectFlag(), 1);
    key->SetModified(0);
    const RECT invalid = m_manager.GetInvalidRect();
    EXPECT_EQ(invalid.left, 10);
    EXPECT_EQ(invalid.bottom, 50);
}

// Light image: opaque in the key's left half, clear in the right.
// Key-set image: a red mark in the bottom-right quarter.
class DeviceKeyButtonPaintTest : public DeviceKeyButtonTest {
protected:
    void SetUp() override
    {
        MakeImage(L"light.png", 40, 40, [](int x, int) { return x < 20 ? WHITE : CLEAR; });
        MakeImage(L"mark.png", 40, 40, [](int x, int y) { return x >= 20 && y >= 20 ? OPAQUE_RED : CLEAR; });
        DeviceKeyButtonTest::SetUp();
    }

    void PaintKey() { Paint(canvas, RECT{0, 0, 60, 60}); }

    TestCanvas canvas{60, 60, GREY};
};

TEST_F(DeviceKeyButtonPaintTest, LitKeyShowsTheLedColourWhereTheLightImageIsOpaque)
{
    key->SetLedState(0x0000FF00, 255, true);  // blue in the colour word's middle byte
    PaintKey();
    EXPECT_EQ(canvas.Rgb(15, 15), 0x0000FFu);
    EXPECT_EQ(canvas.Rgb(45, 15), GREY);
    EXPECT_EQ(canvas.Rgb(5, 5), GREY);
}

TEST_F(DeviceKeyButtonPaintTest, UnlitKeyWithItsDefaultFunctionShowsNeitherOverlay)
{
    key->SetLedState(0x0000FF00, 255, false);
    PaintKey();
    EXPECT_EQ(canvas.Rgb(15, 15), GREY);
    EXPECT_EQ(canvas.Rgb(45, 45), GREY);
}

TEST_F(DeviceKeyButtonPaintTest, KeySetMarkShowsOnceTheFunctionDiffersFromTheDefault)
{
    key->SetModified(0);
    PaintKey();
    EXPECT_EQ(canvas.Rgb(45, 45), 0xFF0000u);
    EXPECT_EQ(canvas.Rgb(15, 15), GREY);
}

}  // namespace

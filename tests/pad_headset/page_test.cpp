// Page building of the two devices: the picture's light buttons, the
// headset's audio work buffers whatever the page holds, and its sound panels,
// shown once when the headset comes online.

#include <gtest/gtest.h>

#include "devices/headset/halvorn_hs6533_device.h"
#include "devices/pad/halvorn_mouse_pad_device.h"
#include "panels/controls/device_key_button.h"
#include "panels/controls/select_panel.h"
#include "panels/headset/magic_control.h"
#include "panels/headset/voice6533_control.h"
#include "platform/duilib/option.h"
#include "platform/duilib/progress.h"
#include "tests/pad_headset/light_device_fixture.h"

namespace {

// Builds a button with the two strings that page building looks at. The tests add it to a panel
// and do not delete it themselves.
CDeviceKeyButtonUI* Button(const wchar_t* name, const wchar_t* userData)
{
    auto* button = new CDeviceKeyButtonUI;
    button->SetName(name);
    button->SetUserData(userData);
    return button;
}

// A headset that counts how often its page is shown.
class CountingHeadset : public CHalvornHS6533Device {
public:
    void UpdatePage() override
    {
        ++pageUpdates;
        // The base method still runs, so the controls are filled as on a real page while the calls
        // are counted.
        CHalvornHS6533Device::UpdatePage();
    }
    int pageUpdates = 0;
};

class CountingHeadsetTest : public LightDeviceTest<CountingHeadset, EmulatedHeadset> {
protected:
    CountingHeadsetTest() : LightDeviceTest(FAKE_HEADSET_PRODUCT_ID, L"HD", 13) {}
};

}  // namespace

// The button called both is found twice: its name makes it key 0 and its user data makes it LED
// 14. The button first becomes LED 0 by its name alone. With 15 LEDs the valid indexes are 0 to
// 14, so light_15 must be left out.
TEST(LightOnlyPageTest, PictureButtonsBecomeLedsByNameOrUserDataAndTheKeyByName)
{
    CHalvornMousePadDevice pad;
    auto* picture = new CSelectPanelUI;
    picture->SetName(L"mousepad_device_key_light");
    CDeviceKeyButtonUI* first = Button(L"light_0", L"");
    CDeviceKeyButtonUI* both = Button(L"key_0", L"light_14");
    CDeviceKeyButtonUI* outside = Button(L"light_15", L"");
    picture->Add(first);
    picture->Add(both);
    picture->Add(outside);
    pad.Add(picture);
    pad.SetKeyCount(1);
    pad.SetLedCount(15);
    pad.SetPageLayout(L"XML\\DeviceXml\\mousepaddevice.xml");
    pad.InitDevicePage();
    EXPECT_EQ(pad.GetLedButtons()[0], first);
    EXPECT_EQ(pad.GetLedButtons()[14], both);
    EXPECT_EQ(pad.GetKeyButtons()[0], both);
    // The LEDs without a button stay null, which also shows that the button outside the range was
    // not put in one of these places.
    for (size_t led = 1; led < 14; ++led) {
        EXPECT_EQ(pad.GetLedButtons()[led], nullptr) << led;
    }
    EXPECT_EQ(static_cast<CControlUI*>(pad.GetSelectPanel()), picture);
}

TEST(LightOnlyPageTest, TheHeadsetHasItsAudioBuffersOnEveryPathOfPageBuilding)
{
    // An empty layout and a real one take page building down different paths, and the buffers must
    // exist after both. Before InitDevicePage the first one is null.
    for (const wchar_t* layout : {L"", L"XML\\DeviceXml\\hs6533device.xml"}) {
        CHalvornHS6533Device headset;
        headset.SetLedCount(13);
        headset.SetPageLayout(layout);
        EXPECT_EQ(headset.AudioWorkBuffer(0), nullptr);
        headset.InitDevicePage();
        for (size_t index = 0; index < HEADSET_AUDIO_BUFFER_COUNT; ++index) {
            ASSERT_NE(headset.AudioWorkBuffer(index), nullptr) << index;
            // Writes the last element, so that a buffer shorter than the stated size would be
            // touched beyond its end.
            headset.AudioWorkBuffer(index)[HEADSET_AUDIO_BUFFER_SIZE - 1] = 1;
        }
        EXPECT_EQ(headset.GetSelectPanel(), nullptr) << "no picture on this page";
    }
}

TEST(LightOnlyPageTest, TheHeadsetShowsItsSoundSettingsOnTheTwoPanelsOfItsPage)
{
    CHalvornHS6533Device headset;
    auto* voice = new CVoice6533ControlUI;
    voice->SetName(L"Voice6533ControlItem");
    auto* micIn = new CSliderUI;
    micIn->SetName(L"6533_MicIn_slider");
    // The slider starts at 37 and the option below starts selected, both unlike the empty
    // settings. The 0 and the cleared option at the end therefore prove that UpdatePage wrote to
    // the controls.
    micIn->SetValue(37);
    voice->Add(micIn);
    auto* magic = new CMagicControlUI;
    magic->SetName(L"MagicControlItem");
    auto* enable = new COptionUI;
    enable->SetName(L"magic_enable_option");
    enable->Selected(true);
    magic->Add(enable);
    // The panels must be in the page before InitDevicePage runs, since they are looked up by name
    // there.
    headset.Add(voice);
    headset.Add(magic);
    headset.SetLedCount(13);
    headset.SetPageLayout(L"XML\\DeviceXml\\hs6533device.xml");
    headset.InitDevicePage();
    // The interface comes back as an untyped pointer, so it is compared by address with the
    // headset's own audio object.
    EXPECT_EQ(headset.GetInterface(HEADSET_AUDIO_INTERFACE), static_cast<void*>(&headset.Audio()));

    // Nothing loaded: the settings are all off and zero.
    headset.UpdatePage();
    EXPECT_EQ(micIn->GetValue(), 0);
    EXPECT_FALSE(enable->IsSelected());
}

TEST_F(CountingHeadsetTest, ComingOnlineShowsThePageOnceWithTheLoadedSoundSettings)
{
    auto* voice = new CVoice6533ControlUI;
    voice->SetName(L"Voice6533ControlItem");
    auto* micIn = new CSliderUI;
    micIn->SetName(L"6533_MicIn_slider");
    voice->Add(micIn);
    device.Add(voice);
    device.SetPageLayout(L"XML\\DeviceXml\\hs6533device.xml");
    device.InitDevicePage();
    // Page building may have shown the page already; starting again from zero leaves the count to
    // the attach alone.
    device.pageUpdates = 0;

    device.OnDeviceAttached();
    EXPECT_EQ(device.pageUpdates, 1);
    // The shipped headset profile's microphone level; no audio library here
    // to read the chip's over it.
    EXPECT_EQ(micIn->GetValue(), 80);
    // Attaching also starts the light thread, which the fixture's TearDown stops again.
    EXPECT_TRUE(device.IsLightThreadRunning());
}

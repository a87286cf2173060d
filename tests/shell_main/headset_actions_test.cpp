// The headset rows of the main window's dispatch reach the sound settings of
// the current device only when it is the headset. The headset here is
// scripted: a page with the shipped sound and voice changer panels whose
// sound settings have no audio library, so every write to the chip fails
// and what the rows do shows on the panels, the profile and the messages.

#include <memory>
#include <string>
#include <vector>

#include "device_link/device_identity.h"
#include "device_link/hs6533_profile_data.h"
#include "devices/audio/headset_audio.h"
#include "panels/headset/magic_control.h"
#include "panels/headset/voice6533_control.h"
#include "tests/shell_main/device_page_window.h"
#include "tests/support/temp_folder.h"

namespace {

const int PRESET_1_BANDS[EQ_BAND_COUNT] = {7, 11, 2, -3, -1, 4, 9, 12, 9, 5};

class ScriptedHeadset : public CHalvornUSBDevice {
public:
    explicit ScriptedHeadset(const TempFolder& folder)
    {
        const std::wstring path = folder.File(L"headset.Json");
        WriteBytes(path, R"({"Device": [{"SystemSetStages": {"MagicEnable": 0, "MagicType": 1, "EqType": 5,
            "CustomEqSeletIndex": 0, "MicInSelect": 1, "MicInValue": 40, "MicMoniterSelect": 1,
            "MicMoniterValue": 30}}]})");
        profile.SetProfilePath(path.c_str());
        profile.SetDefaultProfilePath(folder.File(L"template.Json").c_str());
        profile.LoadDevice(path.c_str());
        audio = std::make_unique<CHeadsetAudio>(profile, [this] { return profile.Save(); }, system);
    }
    LPVOID GetInterface(LPCTSTR name) override
    {
        return CDuiString(name) == HEADSET_AUDIO_INTERFACE ? audio.get() : CHalvornUSBDevice::GetInterface(name);
    }

    AudioSystem system;
    CHs6533Profiledata profile;
    std::unique_ptr<CHeadsetAudio> audio;
};

class HeadsetActions : public DevicePageWindow {
protected:
    void SetUp() override
    {
        DevicePageWindow::SetUp();
        window->SetMessageBoxSeam([this](HWND owner, const CDuiString& text, int isKey, int mode) {
            shown.push_back({text.Str(), isKey, mode, owner != nullptr});
            return 1;
        });
        headset = new ScriptedHeadset(folder);
        headset->SetDeviceType(DEVICE_TYPE_HEADSET, 0);
        voice = AddPanel<CVoice6533ControlUI>(L"XML\\CustomControlXML\\Voice6533Control.xml", L"Voice6533Control");
        magic = AddPanel<CMagicControlUI>(L"XML\\CustomControlXML\\MagicControl.xml", L"MagicControl");
        ASSERT_TRUE(voice != nullptr && magic != nullptr);
        headset->audio->SetPanels(voice, magic);
        headset->audio->LoadFromProfile();
        headset->audio->ShowOnPanels();
        panelRoot = headset;
    }

    template <class Panel>
    Panel* AddPanel(const wchar_t* layout, const wchar_t* interfaceName)
    {
        CControlUI* built = CDialogBuilder().Create(layout, nullptr, window.get(), &window->GetPaintManager());
        if (built == nullptr) {
            return nullptr;
        }
        headset->Add(built);
        return static_cast<Panel*>(built->GetInterface(interfaceName));
    }

    // The user's click on an option: it changes, then tells the window.
    void Click(const wchar_t* option)
    {
        auto* control = Child<COptionUI>(option);
        ASSERT_NE(control, nullptr) << option;
        control->Selected(control->GetGroup().IsEmpty() ? !control->IsSelected() : true);
        Send(DUI_MSGTYPE_SELECTCHANGED, option);
    }

    void SendEveryKindOfRow();
    void ExpectNothingReachedTheHeadset();

    std::vector<int> Bands()
    {
        std::vector<int> bands;
        for (int band = 0; band < EQ_BAND_COUNT; ++band) {
            bands.push_back(voice->GetEqBandValue(band));
        }
        return bands;
    }

    TempFolder folder;
    ScriptedHeadset* headset = nullptr;  // owned by the page switch
    CVoice6533ControlUI* voice = nullptr;
    CMagicControlUI* magic = nullptr;
    std::vector<ShownMessage> shown;
};

}  // namespace

TEST_F(HeadsetActions, PresetAndBandRowsReachTheHeadsetsSoundSettings)
{
    ShowAsCurrentDevice(headset, DEVICE_TYPE_HEADSET);
    Click(L"6533_eq_option_1");
    EXPECT_EQ(voice->GetEqPreset(), 1);
    EXPECT_EQ(Bands(), std::vector<int>(std::begin(PRESET_1_BANDS), std::end(PRESET_1_BANDS)));
    EXPECT_EQ(headset->audio->Settings().eqType, 1);

    // One band moved by hand turns the custom preset on.
    voice->SetEqBandValue(3, 6);
    Send(DUI_MSGTYPE_VALUECHANGED, L"6533_eq_hz_slider_3");
    EXPECT_EQ(voice->GetEqPreset(), CUSTOM_EQ_TYPE);
    EXPECT_TRUE(Child<CControlUI>(L"custom_eq_option_layout")->IsEnabled());
    EXPECT_TRUE(shown.empty());
}

TEST_F(HeadsetActions, CustomPresetRowsSaveSelectAndDeleteAndATakenNameIsTold)
{
    ShowAsCurrentDevice(headset, DEVICE_TYPE_HEADSET);
    voice->SetCustomEqNameText(L"Mine");
    SendAs(DUI_MSGTYPE_CLICK, L"hs_EQ_btn_save");
    ASSERT_EQ(voice->GetCustomEqCount(), 1);
    EXPECT_EQ(voice->GetCustomEqNameAt(0), L"Mine");
    EXPECT_TRUE(shown.empty());

    voice->SetCustomEqNameText(L"mINE");
    SendAs(DUI_MSGTYPE_CLICK, L"hs_EQ_btn_save");
    EXPECT_EQ(voice->GetCustomEqCount(), 1);
    EXPECT_EQ(shown, (std::vector<ShownMessage>{{L"message_text_5", 1, 0, false}}));

    // Choosing the preset in the list plays its bands again.
    const std::vector<int> saved = Bands();
    for (int band = 0; band < EQ_BAND_COUNT; ++band) {
        voice->SetEqBandValue(band, 1);
    }
    voice->SelectCustomEq(0);
    Send(DUI_MSGTYPE_ITEMSELECT, L"custom_eq_name_combo");
    EXPECT_EQ(Bands(), saved);

    SendAs(DUI_MSGTYPE_CLICK, L"hs_EQ_btn_delete");
    EXPECT_EQ(voice->GetCustomEqCount(), 0);
}

TEST_F(HeadsetActions, VoiceChangerRowsReachTheHeadset)
{
    ShowAsCurrentDevice(headset, DEVICE_TYPE_HEADSET);
    Click(L"magic_enable_option");
    EXPECT_TRUE(Child<CControlUI>(L"magic_option_layout")->IsEnabled());
    EXPECT_EQ(headset->audio->Settings().magicEnable, 1);
    Click(L"magic_option_3");
    EXPECT_EQ(headset->audio->Settings().magicType, 3);
}

TEST_F(HeadsetActions, MicrophoneRowsReachTheHeadsetWhoseFailedWritesChangeNothing)
{
    ShowAsCurrentDevice(headset, DEVICE_TYPE_HEADSET);
    const HsSystemSettings before = headset->audio->Settings();
    const bool micInOn = Child<COptionUI>(L"6533_MicIn_option")->IsSelected();
    Click(L"6533_MicIn_option");
    // Without the library the chip kept its state, and so does the option.
    EXPECT_EQ(Child<COptionUI>(L"6533_MicIn_option")->IsSelected(), micInOn);
    voice->SetMicInLevel(90);
    Send(DUI_MSGTYPE_VALUECHANGED, L"6533_MicIn_slider");
    voice->SetMicMonitorLevel(90);
    Send(DUI_MSGTYPE_VALUECHANGED, L"6533_MicMoniter_slider");
    EXPECT_EQ(headset->audio->Settings().micInValue, before.micInValue);
    EXPECT_EQ(headset->audio->Settings().micMonitorValue, before.micMonitorValue);
}

// The rows leave the headset's panels and settings as they were when the
// current device is not a headset, when a headset hands out no sound
// settings, and when there is no current device.
void HeadsetActions::SendEveryKindOfRow()
{
    Click(L"6533_eq_option_1");
    Click(L"magic_enable_option");
    voice->SetCustomEqNameText(L"Mine");
    SendAs(DUI_MSGTYPE_CLICK, L"hs_EQ_btn_save");
    voice->SetEqBandValue(2, 9);
    Send(DUI_MSGTYPE_VALUECHANGED, L"6533_eq_hz_slider_2");
}

void HeadsetActions::ExpectNothingReachedTheHeadset()
{
    EXPECT_EQ(headset->audio->Settings().eqType, 5);
    EXPECT_EQ(headset->audio->Settings().magicEnable, 0);
    EXPECT_EQ(voice->GetEqPreset(), 5);
    EXPECT_EQ(voice->GetCustomEqCount(), 0);
    EXPECT_FALSE(Child<CControlUI>(L"magic_option_layout")->IsEnabled());
    EXPECT_TRUE(shown.empty());
}

TEST_F(HeadsetActions, RowsDoNothingWhenTheCurrentDeviceIsOfAnotherType)
{
    ShowAsCurrentDevice(headset, DEVICE_TYPE_HEADSET);
    for (int type : {DEVICE_TYPE_KEYBOARD, DEVICE_TYPE_MOUSE, DEVICE_TYPE_MOUSE_PAD, DEVICE_TYPE_MOUSE_RECEIVER}) {
        headset->SetDeviceType(type, 0);
        SendEveryKindOfRow();
        ExpectNothingReachedTheHeadset();
    }
}

TEST_F(HeadsetActions, RowsDoNothingWhenNoDeviceIsCurrent)
{
    ShowAsCurrentDevice(headset, DEVICE_TYPE_HEADSET);
    window->RemoveDeviceOption(0);
    ASSERT_EQ(window->GetCurrentDevice(), nullptr);
    SendEveryKindOfRow();
    ExpectNothingReachedTheHeadset();
}

TEST_F(HeadsetActions, RowsDoNothingForAHeadsetWithoutSoundSettings)
{
    auto* bare = new CHalvornUSBDevice;
    bare->SetDeviceType(DEVICE_TYPE_HEADSET, 0);
    ShowAsCurrentDevice(bare, DEVICE_TYPE_HEADSET);
    // The scripted headset's panels stand in a page of their own.
    static_cast<CContainerUI*>(window->GetPaintManager().FindControl(L"device_switch"))->Add(headset);
    SendEveryKindOfRow();
    ExpectNothingReachedTheHeadset();
}

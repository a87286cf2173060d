// The mouse's settings-page rows of the main window: which device each row
// acts on, the DPI stage rows over a stage list shorter than the page, and
// the settings that are only stored.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "device_link/device_identity.h"
#include "devices/data_folders.h"
#include "panels/controls/device_key_button.h"
#include "panels/controls/select_panel.h"
#include "devices/mouse/mouse_system_values.h"
#include "tests/shell_main/device_page_window.h"
#include "tests/shell_main/light_page_window.h"
#include "tests/support/temp_folder.h"

namespace {

// A device as the mouse rows see it: its settings page's controls, its
// settings and DPI stages in memory, and the calls that reach it.
class ScriptedSettingsMouse : public CHalvornUSBDevice {
public:
    // The cabled mouse, the receiver mouse and the headset are all built from this class, so a row
    // that treats them differently does so by their type.
    explicit ScriptedSettingsMouse(int type) { SetDeviceType(type, 0); }

    // Puts the range where the device info keeps it: DPI per step in byte 11, the number of steps
    // in bytes 12 and 13, low byte first. With 100 and 160 the bytes are 100, 160 and 0.
    void SetDpiRange(uint8_t dpiPerStep, uint16_t steps)
    {
        DeviceInfo info;
        info.Bytes[11] = dpiPerStep;
        info.Bytes[12] = static_cast<uint8_t>(steps);
        info.Bytes[13] = static_cast<uint8_t>(steps >> 8);
        SetDeviceInfo(info);
    }

    // Hands out a copy, so a row's change lands in stages only when it calls SetDpiStages, and
    // that call is recorded.
    std::vector<DpiStageRecord> GetDpiStages() const override { return stages; }
    void SetDpiStages(const std::vector<DpiStageRecord>& changed) override
    {
        Record(L"SetDpiStages");
        stages = changed;
    }
    SystemWords GetSystemSettings() const override { return words; }
    void SetSystemSettings(const SystemWords& changed) override
    {
        Record(L"SetSystemSettings");
        words = changed;
    }
    // Reports success without storing a thing; the tests look only at whether and when it was
    // called.
    bool SaveProfile() override
    {
        Record(L"SaveProfile");
        return true;
    }
    int WriteProfileSettings(int, int, int, int, int) override
    {
        Record(L"WriteProfileSettings");
        return 1;
    }
    // Only records the call. The checks array keeps the test's value, so what the control seems to
    // hold never depends on earlier calls; the sliders work the same way.
    void SetDpiStageEnables(int stage, int flag) override
    {
        Record(L"SetDpiStageEnables " + std::to_wstring(stage) + L" " + std::to_wstring(flag));
    }
    // The stage index must be 0 to 7: at() throws for another one instead of reading past the
    // array.
    bool GetDpiStageEnables(int stage) override { return checks.at(static_cast<size_t>(stage)); }
    void SetDpiSliders(int stage, int steps) override
    {
        Record(L"SetDpiSliders " + std::to_wstring(stage) + L" " + std::to_wstring(steps));
    }
    int GetDpiSliders(int stage) override { return sliders.at(static_cast<size_t>(stage)); }
    int GetDpiEdits(int stage) override { return edits.at(static_cast<size_t>(stage)); }
    void SetPollingRate(int index) override { Record(L"SetPollingRate " + std::to_wstring(index)); }
    int GetPointerSpeed() override { return pointerSpeed; }
    bool GetPointerPrecision() override { return pointerPrecision; }
    // The parameter hides the field of the same name. The field is not changed, so GetScrollsPage
    // goes on giving what the test scripted.
    void SetScrollSettings(int scrollsPage, int lines) override
    {
        Record(L"SetScrollSettings " + std::to_wstring(scrollsPage) + L" " + std::to_wstring(lines));
    }
    bool GetScrollsPage() override { return scrollsPage; }
    int GetScrollSpeed() override { return scrollSpeed; }
    int GetDoubleClickSpeed() override { return doubleClick; }
    void BuildSettingTabs(int tab) override { Record(L"BuildSettingTabs " + std::to_wstring(tab)); }
    int LoadProfile() override
    {
        Record(L"LoadProfile");
        return 1;
    }
    void UpdatePage() override { Record(L"UpdatePage"); }
    int ApplyLightSettings() override
    {
        Record(L"ApplyLightSettings");
        return 1;
    }

    // Holds the recorded calls in order, arguments included. The getters do not record, so reading
    // a value leaves no trace; several tests compare the whole list, so a new Record call in this
    // class would change what they expect.
    std::vector<std::wstring> calls;
    std::vector<DpiStageRecord> stages;
    SystemWords words = {};
    std::array<bool, 8> checks = {};
    std::array<int, 8> sliders = {};
    std::array<int, 8> edits = {};
    int pointerSpeed = 0;
    bool pointerPrecision = false;
    bool scrollsPage = false;
    int scrollSpeed = 0;
    int doubleClick = 0;

private:
    void Record(const std::wstring& call) { calls.push_back(call); }
};

// Builds a stage with its value split low byte first; 300 would become 0x2C and 0x01. In these
// tests the value counts slider steps, not DPI: 8 stands for 800 DPI at 100 DPI a step.
DpiStageRecord Stage(uint8_t enabled, uint16_t dpiX)
{
    DpiStageRecord stage = {};
    stage.enabled = enabled;
    stage.dpiXLow = static_cast<uint8_t>(dpiX);
    stage.dpiXHigh = static_cast<uint8_t>(dpiX >> 8);
    return stage;
}

// The reverse of Stage. The bytes are widened to int before the shift, so the high byte is not
// lost, and the cast brings the result back to 16 bits.
uint16_t DpiX(const DpiStageRecord& stage)
{
    return static_cast<uint16_t>(stage.dpiXLow | stage.dpiXHigh << 8);
}

// Positions in the selector, in the order the devices are added.
enum Column { KEYBOARD, CABLED_MOUSE, RECEIVER_MOUSE, HEADSET, NO_DEVICE, COLUMN_COUNT };

// Puts a keyboard, two mice and a headset into one selector. A test scripts what the controls
// hold, sends a control's message with SendAs, then reads the device's calls, stages or words to
// see what the row did.
class MouseSettingRows : public DevicePageWindow {
protected:
    void SetUp() override
    {
        // Has to come first, because Add already works on the window.
        DevicePageWindow::SetUp();
        // The devices must be added in the order of Column: MakeCurrent selects by position and
        // Acted looks up the device by the same number, so a swap would check the wrong device.
        keyboard = new RecordingKeyboard;
        Add(keyboard, DEVICE_TYPE_KEYBOARD);
        cabled = new ScriptedSettingsMouse(DEVICE_TYPE_MOUSE);
        Add(cabled, DEVICE_TYPE_MOUSE);
        receiver = new ScriptedSettingsMouse(DEVICE_TYPE_MOUSE_RECEIVER);
        Add(receiver, DEVICE_TYPE_MOUSE_RECEIVER);
        headset = new ScriptedSettingsMouse(DEVICE_TYPE_HEADSET);
        Add(headset, DEVICE_TYPE_HEADSET);
        // The headset gets the same range and values as the mice, so when it stays silent the
        // reason is its kind and not a lack of data. 160 steps of 100 DPI end at 16000 DPI.
        for (ScriptedSettingsMouse* device : {cabled, receiver, headset}) {
            device->SetDpiRange(100, 160);
            device->checks[1] = true;
            device->sliders[1] = 12;
            device->edits[1] = 800;
        }
        // The headset was added last and is the current device until here; the tests expect to
        // start on the cabled mouse.
        MakeCurrent(CABLED_MOUSE);
    }

    // Deselects the entries added so far before the new device is shown as the current one, so
    // that two are not selected together. For the first device the loop does not run.
    void Add(CHalvornUSBDevice* device, int type)
    {
        for (int position = 0; position < added; ++position) {
            window->ShowDeviceOption(position, true, false);
        }
        ShowAsCurrentDevice(device, type);
        ++added;
    }

    // NO_DEVICE leaves every entry shown and none selected.
    void MakeCurrent(int column)
    {
        for (int position = 0; position < added; ++position) {
            window->ShowDeviceOption(position, true, position == column);
        }
    }

    // A device counts as having acted once its calls list holds an entry, so ClearCalls must come
    // before the message under test. NO_DEVICE falls to the default and gives false.
    bool Acted(int column) const
    {
        switch (column) {
        case KEYBOARD: return !keyboard->calls.empty();
        case CABLED_MOUSE: return !cabled->calls.empty();
        case RECEIVER_MOUSE: return !receiver->calls.empty();
        case HEADSET: return !headset->calls.empty();
        default: return false;
        }
    }
    bool AnyActed() const
    {
        return Acted(KEYBOARD) || Acted(CABLED_MOUSE) || Acted(RECEIVER_MOUSE) || Acted(HEADSET);
    }
    void ClearCalls()
    {
        keyboard->calls.clear();
        cabled->calls.clear();
        receiver->calls.clear();
        headset->calls.clear();
    }

    // Also the selector position the next device will take.
    int added = 0;
    RecordingKeyboard* keyboard = nullptr;  // each owned by the page switch
    ScriptedSettingsMouse* cabled = nullptr;
    ScriptedSettingsMouse* receiver = nullptr;
    ScriptedSettingsMouse* headset = nullptr;
};

// The acts array has no entry for NO_DEVICE, whose column number 4 would lie past its end.
struct GatingRow {
    const wchar_t* type;
    const wchar_t* name;
    // By column: keyboard, mouse by cable (type 2), mouse through its
    // receiver (type 6), headset.
    bool acts[4];
};

// Sends each message with each of the five selections. The polling rate row is the odd one: it
// also serves the keyboard, and it leaves out the mouse on its receiver.
TEST_F(MouseSettingRows, EachRowActsOnlyOnTheDeviceKindAndTypeItNames)
{
    const GatingRow rows[] = {
        {DUI_MSGTYPE_SELECTCHANGED, L"DPI_enable_check_1", {false, true, true, false}},
        {DUI_MSGTYPE_SELECTCHANGED, L"polling_rate_option_2", {true, true, false, false}},
        {DUI_MSGTYPE_SELECTCHANGED, L"pointer_precision_check", {false, true, true, false}},
        {DUI_MSGTYPE_SELECTCHANGED, L"scrolls_page_check", {false, true, true, false}},
        {DUI_MSGTYPE_SELECTCHANGED, L"mouse_device_seting_option_1", {false, true, true, false}},
        {DUI_MSGTYPE_VALUECHANGED, L"DPI_slider_1", {false, true, true, false}},
        {DUI_MSGTYPE_VALUECHANGED, L"pointer_speed_slider", {false, true, true, false}},
        {DUI_MSGTYPE_VALUECHANGED, L"scroll_speed_slider", {false, true, true, false}},
        {DUI_MSGTYPE_VALUECHANGED, L"double_click_slider", {false, true, true, false}},
        {DUI_MSGTYPE_MOVEVALUECHANGED, L"DPI_slider_1", {false, true, true, false}},
        {DUI_MSGTYPE_KILLFOCUS, L"DPI_edit_1", {false, true, true, false}},
    };
    for (const GatingRow& row : rows) {
        for (int column = 0; column < COLUMN_COUNT; ++column) {
            // Selecting comes before clearing, so calls made by the switch itself are not taken
            // for the row's.
            MakeCurrent(column);
            ClearCalls();
            SendAs(row.type, row.name);
            // NO_DEVICE is tested first so that acts is not read past its end.
            const bool expected = column != NO_DEVICE && row.acts[column];
            EXPECT_EQ(Acted(column), expected) << std::wstring(row.name).c_str() << " column " << column;
            // With NO_DEVICE selected Acted is false, so here a call on whichever device fails the
            // test.
            const bool othersActed = AnyActed() && !Acted(column);
            EXPECT_FALSE(othersActed) << std::wstring(row.name).c_str() << " column " << column;
        }
    }
}

// Row 3 on a list of two stages must grow it to four: stage 2 fills the gap with value 0, stage 3
// takes the new value, and stage 1 keeps its 8.
TEST_F(MouseSettingRows, EveryDpiStageRowGrowsATwoStageListToHoldItsStage)
{
    // The enabled flag and value expected in stage 3, and the call that shows the change on the
    // page.
    struct Row {
        const wchar_t* type;
        const wchar_t* name;
        uint8_t enabled;
        uint16_t dpiX;
        std::wstring shown;
    };
    cabled->checks[3] = true;
    cabled->sliders[3] = 40;
    // Deliberately no multiple of 100: 2560 / 100 gives 25 whole steps and the remaining 60 DPI
    // are dropped.
    cabled->edits[3] = 2560;
    const Row rows[] = {
        {DUI_MSGTYPE_VALUECHANGED, L"DPI_slider_3", 0, 40, L"SetDpiSliders 3 40"},
        {DUI_MSGTYPE_SELECTCHANGED, L"DPI_enable_check_3", 1, 0, L"SetDpiStageEnables 3 1"},
        // 2560 DPI at 100 DPI a step.
        {DUI_MSGTYPE_KILLFOCUS, L"DPI_edit_3", 0, 25, L"SetDpiSliders 3 25"},
    };
    for (const Row& row : rows) {
        // Each row starts again from two stages, since the row before it left four.
        cabled->stages = {Stage(1, 4), Stage(1, 8)};
        ClearCalls();
        SendAs(row.type, row.name);
        ASSERT_EQ(cabled->stages.size(), 4u) << std::wstring(row.name).c_str();
        EXPECT_EQ(cabled->stages[3].enabled, row.enabled) << std::wstring(row.name).c_str();
        EXPECT_EQ(DpiX(cabled->stages[3]), row.dpiX) << std::wstring(row.name).c_str();
        EXPECT_EQ(DpiX(cabled->stages[2]), 0) << std::wstring(row.name).c_str();
        EXPECT_EQ(DpiX(cabled->stages[1]), 8) << std::wstring(row.name).c_str();
        // The order matters: the page is updated, then the new list is set, and only after that is
        // the profile saved and written, so both follow the change.
        const std::vector<std::wstring> expected = {row.shown, L"SetDpiStages", L"SaveProfile",
                                                    L"WriteProfileSettings"};
        EXPECT_EQ(cabled->calls, expected) << std::wstring(row.name).c_str();
    }
}

// At 100 DPI a step, 99999999 would be 999999 steps, more than a stage's two bytes can hold; the
// row must stop at the range's 160. The second half uses a range of 0 DPI a step.
TEST_F(MouseSettingRows, ATypedDpiStopsAtTheSlidersEndAndAZeroStepChangesNothing)
{
    cabled->stages = {Stage(1, 4), Stage(1, 8)};
    cabled->edits[1] = 99999999;
    SendAs(DUI_MSGTYPE_KILLFOCUS, L"DPI_edit_1");
    EXPECT_EQ(DpiX(cabled->stages[1]), 160);

    // The typed DPI is divided by this value, so a zero has to be caught before the division. The
    // row then makes no recorded call and the stage keeps the 160 from above.
    cabled->SetDpiRange(0, 160);
    ClearCalls();
    SendAs(DUI_MSGTYPE_KILLFOCUS, L"DPI_edit_1");
    EXPECT_TRUE(cabled->calls.empty());
    EXPECT_EQ(DpiX(cabled->stages[1]), 160);
}

// The scripted device can answer for index 5, so the refusal has to come from the row. The list
// must not grow and no write may go out; other calls are not checked.
TEST_F(MouseSettingRows, AStageThePageDoesNotHaveChangesNoStage)
{
    cabled->stages = {Stage(1, 4)};
    SendAs(DUI_MSGTYPE_VALUECHANGED, L"DPI_slider_5");
    EXPECT_EQ(cabled->stages.size(), 1u);
    EXPECT_EQ(std::count(cabled->calls.begin(), cabled->calls.end(), L"WriteProfileSettings"), 0);
}

// While the slider is being dragged the row only repeats its position, the 12 scripted in SetUp.
// The stage keeps 8, and there is no save or write until DUI_MSGTYPE_VALUECHANGED comes.
TEST_F(MouseSettingRows, AMovedSliderIsOnlyShown)
{
    cabled->stages = {Stage(1, 4), Stage(1, 8)};
    SendAs(DUI_MSGTYPE_MOVEVALUECHANGED, L"DPI_slider_1");
    EXPECT_EQ(cabled->calls, std::vector<std::wstring>{L"SetDpiSliders 1 12"});
    EXPECT_EQ(DpiX(cabled->stages[1]), 8);
}

// The value is what must be found in the settings words afterwards; written tells whether
// WriteProfileSettings must follow the save.
struct StoredRow {
    const wchar_t* type;
    const wchar_t* name;
    MouseSetting setting;
    int value;
    bool written;
};

// Each row must save the profile exactly once, but only the polling rate may go on to
// WriteProfileSettings. Its expected 3 matches the number in the option's name, while the other
// values come from the fields scripted here; a flag that is on is stored as 1.
TEST_F(MouseSettingRows, PointerScrollAndDoubleClickAreOnlyStoredAndTheReportRateIsWritten)
{
    cabled->pointerSpeed = 11;
    cabled->pointerPrecision = true;
    cabled->scrollsPage = true;
    cabled->scrollSpeed = 7;
    cabled->doubleClick = 500;
    const StoredRow rows[] = {
        {DUI_MSGTYPE_VALUECHANGED, L"pointer_speed_slider", MouseSetting::PointerSpeed, 11, false},
        {DUI_MSGTYPE_SELECTCHANGED, L"pointer_precision_check", MouseSetting::PointerPrecision, 1, false},
        {DUI_MSGTYPE_SELECTCHANGED, L"scrolls_page_check", MouseSetting::ScrollsPage, 1, false},
        {DUI_MSGTYPE_VALUECHANGED, L"double_click_slider", MouseSetting::DoubleClick, 500, false},
        {DUI_MSGTYPE_SELECTCHANGED, L"polling_rate_option_3", MouseSetting::PollingRate, 3, true},
    };
    for (const StoredRow& row : rows) {
        // Cleared for each row, so the value found below was stored by this message and not by an
        // earlier one.
        cabled->words = {};
        ClearCalls();
        SendAs(row.type, row.name);
        EXPECT_EQ(MouseSettingValue(cabled->words, row.setting), row.value) << std::wstring(row.name).c_str();
        EXPECT_EQ(std::count(cabled->calls.begin(), cabled->calls.end(), L"SaveProfile"), 1)
            << std::wstring(row.name).c_str();
        EXPECT_EQ(std::count(cabled->calls.begin(), cabled->calls.end(), L"WriteProfileSettings"),
                  row.written ? 1 : 0)
            << std::wstring(row.name).c_str();
    }
}

// Starts with paging on both in the stored words and in the control, so the 0 found afterwards
// must come from the speed slider's row. The row shows the new pair first, then stores and saves
// it, without writing the profile.
TEST_F(MouseSettingRows, AScrollSpeedEndsScrollingByThePage)
{
    cabled->words = WithMouseSetting({}, MouseSetting::ScrollsPage, 1);
    cabled->scrollsPage = true;
    cabled->scrollSpeed = 9;
    SendAs(DUI_MSGTYPE_VALUECHANGED, L"scroll_speed_slider");
    EXPECT_EQ(MouseSettingValue(cabled->words, MouseSetting::ScrollsPage), 0);
    EXPECT_EQ(MouseSettingValue(cabled->words, MouseSetting::ScrollSpeed), 9);
    const std::vector<std::wstring> expected = {L"SetScrollSettings 0 9", L"SetSystemSettings", L"SaveProfile"};
    EXPECT_EQ(cabled->calls, expected);
}

// The number at the end of the option's name is passed on as the tab. Comparing the whole list
// also proves that changing tabs stores and saves nothing.
TEST_F(MouseSettingRows, ATabOptionShowsItsTab)
{
    SendAs(DUI_MSGTYPE_SELECTCHANGED, L"mouse_device_seting_option_2");
    EXPECT_EQ(cabled->calls, std::vector<std::wstring>{L"BuildSettingTabs 2"});
}

// The mouse picture's LEDs: buttons named "light_" + N, band-selected or
// not, shown or hidden, and one that is no LED.
class MouseKeyLightSelect : public MouseSettingRows {
protected:
    void SetUp() override
    {
        // Set before the base SetUp, so that the window and the devices already find the temporary
        // folder as the user's data root when they are made.
        SetDataFolderRoots((userData.Path() + L"\\").c_str(), L"");
        MouseSettingRows::SetUp();
        // Matches the three light_ buttons made below; the picture and the device should agree on
        // the number of LEDs.
        cabled->SetLedCount(3);
        picture.SetName(L"mouse_device_key_light");
        for (int led = 0; led < 3; ++led) {
            auto* button = new CDeviceKeyButtonUI;
            button->SetName((L"light_" + std::to_wstring(led)).c_str());
            // Selected from the start, so the first SelectEnd already finds a band over the three
            // LEDs.
            button->SetBandSelected(1);
            picture.Add(button);
            leds.push_back(button);
        }
        // Left outside the band on purpose: a button that is no LED must not keep the band from
        // counting as complete.
        auto* key = new CDeviceKeyButtonUI;
        key->SetName(L"key_0");
        picture.Add(key);
        // The file's whole name is .json, directly after the user data folder's path. The reload
        // is expected only while it exists.
        WriteBytes(UserDataFolder().GetData() + std::wstring(L".json"), "{}");
    }
    void TearDown() override
    {
        // The window is taken down first, while the data folder still points to the temporary one;
        // only then are the roots cleared.
        MouseSettingRows::TearDown();
        SetDataFolderRoots(L"", L"");
    }
    // Clears the calls and then sends the end of a band selection with the picture itself as
    // sender, so each check sees the result of one selection alone.
    void SelectEnd()
    {
        ClearCalls();
        TNotifyUI msg;
        msg.sType = L"click_select_end";
        msg.pSender = &picture;
        window->Notify(msg);
    }

    TempFolder userData;
    CSelectPanelUI picture;
    std::vector<CDeviceKeyButtonUI*> leds;  // owned by the picture
};

// Goes through four cases: the band over each LED, a hidden LED outside the band, the same LED
// shown again, and a full band without the file. Only the first two reload, in the order listed.
TEST_F(MouseKeyLightSelect, ABandOverEveryLedReloadsTheProfileWhenTheUserFolderHoldsDotJson)
{
    const std::vector<std::wstring> reload = {L"LoadProfile", L"UpdatePage", L"WriteProfileSettings",
                                              L"ApplyLightSettings"};
    SelectEnd();
    EXPECT_EQ(cabled->calls, reload);

    // A hidden LED counts as covered; a shown one outside the band does not.
    leds[1]->SetBandSelected(0);
    leds[1]->SetVisible(false);
    SelectEnd();
    EXPECT_EQ(cabled->calls, reload);
    // Only the visibility changes here, so the missing reload is due to the shown LED that the
    // band does not cover.
    leds[1]->SetVisible(true);
    SelectEnd();
    EXPECT_TRUE(cabled->calls.empty());

    // Completes the band again, so in the last case only the deleted file can stop the reload.
    leds[1]->SetBandSelected(1);
    ::DeleteFileW((UserDataFolder().GetData() + std::wstring(L".json")).c_str());
    SelectEnd();
    EXPECT_TRUE(cabled->calls.empty());
}

}  // namespace

// The main window's key handlers on a device with the shipped key panel:
// what reaches the device, which message the user sees, and the save
// buttons that show whether a change still waits for the device.

#include <gtest/gtest.h>

#include <algorithm>

#include "device_link/device_identity.h"
#include "platform/duilib/progress.h"
#include "shell/app_messages.h"
#include "shell/device_write_check.h"
#include "shell/main_wnd_dispatch.h"
#include "tests/shell_main/key_page_window.h"

namespace {

const std::wstring KEY_TABLE_WRITE_CALL = L"WriteCurrentKeyAssignments 0";
const std::wstring NOT_WRITTEN = L"message_text_7";
// The Chinese text of "message_text_16" with 6 in place of its number.
const std::wstring SIX_TOO_MANY = L"宏超出设备存储空间 6。";

// The tests act by sending notifications to the window and set the device's answers through
// script, whose calls list then shows what reached the device. Messages to the user are collected
// in messages instead of being shown.
class KeyActions : public KeyPageWindow {
protected:
    // Compares the whole text including arguments, so a call with another argument does not count.
    bool Called(const std::wstring& call) const
    {
        return std::find(script.calls.begin(), script.calls.end(), call) != script.calls.end();
    }
    // A key picked and a function applied: the change waits for the device.
    void ApplyAChange()
    {
        SendAs(DUI_MSGTYPE_CLICK, L"key_1");
        Child<CComboUI>(L"keyset_function_combo")->SelectItem(panel->FindFunctionItem(KeyGroupMedia));
        Child<CComboUI>(L"keyset_media_combo")->SelectItem(1);
        Send(DUI_MSGTYPE_ITEMSELECT, L"keyset_media_combo");
        // What the preparation itself caused is dropped, so the tests see only the effects of
        // their own next step.
        script.calls.clear();
        messages.clear();
    }
};

// The two results are what the scripted device will answer; the fields after them are what the
// user and the device must then see.
struct UploadRow {
    const char* what;
    int upload;
    int keyWrite;
    std::vector<std::wstring> shown;
    int shownAsKey;
    bool keyTableWritten;
    bool saved;
    bool buttonsEnabled;
};

// An upload result of 0 is success, a negative one is a failure and a positive one is the excess;
// a key write succeeds only with 1. A failed upload does not stop the key table write or the
// profile save, but an excess stops both. So -102 gives the general message, while 6 puts that
// number in the text and leaves the key table unwritten.
TEST_F(KeyActions, TheKeyProfileSaveTellsWhatDidNotReachTheDeviceAndKeepsTheButtonsOn)
{
    const UploadRow rows[] = {
        {"both written", 0, 1, {}, 0, true, true, false},
        {"closed channel", 0, 0, {NOT_WRITTEN}, 1, true, true, true},
        {"key table write failed", 0, -1, {NOT_WRITTEN}, 1, true, true, true},
        {"macros not written", -1, 1, {NOT_WRITTEN}, 1, true, true, true},
        {"both failed: one message", -1, 0, {NOT_WRITTEN}, 1, true, true, true},
        {"another failure is no excess", -102, 1, {NOT_WRITTEN}, 1, true, true, true},
        {"macros too big", 6, 1, {SIX_TOO_MANY}, 0, false, false, true},
    };
    ASSERT_NE(AddKeyboard(), nullptr);
    for (const UploadRow& row : rows) {
        // Every row starts from a waiting change, because a successful row switches the save
        // buttons off and would leave the next one nothing to show.
        ApplyAChange();
        script.uploadResult = row.upload;
        script.keyWriteResult = row.keyWrite;
        Send(DUI_MSGTYPE_CLICK, L"key_butt_prosave");
        std::vector<std::wstring> shown;
        for (const ShownMessage& message : messages) {
            shown.push_back(message.text);
            EXPECT_EQ(message.isKey, row.shownAsKey) << row.what;
            EXPECT_TRUE(message.owned) << row.what;
            EXPECT_EQ(message.mode, 0) << row.what;
        }
        EXPECT_EQ(shown, row.shown) << row.what;
        EXPECT_TRUE(Called(L"UploadMacros")) << row.what;
        EXPECT_EQ(Called(KEY_TABLE_WRITE_CALL), row.keyTableWritten) << row.what;
        EXPECT_EQ(Called(L"SaveProfile"), row.saved) << row.what;
        EXPECT_EQ(SaveButtonsEnabled(), row.buttonsEnabled) << row.what;
        // IsRecordingMacro is true here exactly while a change still waits, as with the buttons,
        // although no macro is being recorded.
        EXPECT_EQ(window->IsRecordingMacro(), row.buttonsEnabled) << row.what;
    }
}

// Looks at the check by itself, without the save button. In the last row both things go wrong, yet
// the excess decides the outcome and there is still only one message.
TEST_F(KeyActions, TheDeviceWriteCheckGivesItsOutcomeForEveryCaller)
{
    struct Row {
        int upload;
        int keyWrite;
        DeviceWriteOutcome outcome;
        size_t messages;
    };
    const Row rows[] = {
        {0, 1, DeviceWriteOutcome::Written, 0},      {-1, 1, DeviceWriteOutcome::NotWritten, 1},
        {0, 0, DeviceWriteOutcome::NotWritten, 1},   {6, 1, DeviceWriteOutcome::MacrosTooBig, 1},
        {1, 0, DeviceWriteOutcome::MacrosTooBig, 1},
    };
    ScriptedKeyboard* keyboard = AddKeyboard();
    ASSERT_NE(keyboard, nullptr);
    for (const Row& row : rows) {
        // The list is emptied for each row, so the count is that row's own.
        messages.clear();
        script.uploadResult = row.upload;
        script.keyWriteResult = row.keyWrite;
        EXPECT_EQ(window->WriteMacrosAndKeys(*keyboard), row.outcome) << row.upload << " " << row.keyWrite;
        EXPECT_EQ(messages.size(), row.messages) << row.upload << " " << row.keyWrite;
    }
    // A device without a key table has nothing to write and nothing to say.
    CHalvornUSBDevice headset;
    messages.clear();
    EXPECT_EQ(window->WriteMacrosAndKeys(headset), DeviceWriteOutcome::Written);
    EXPECT_TRUE(messages.empty());
}

// The values on both sides of zero fix the border: 1 is already an excess, and -1 is a failure.
TEST(DeviceWriteCheck, OnlyAPositiveUploadResultIsAnExcess)
{
    EXPECT_EQ(ClassifyMacroUpload(0), DeviceWriteOutcome::Written);
    EXPECT_EQ(ClassifyMacroUpload(1), DeviceWriteOutcome::MacrosTooBig);
    EXPECT_EQ(ClassifyMacroUpload(-1), DeviceWriteOutcome::NotWritten);
    EXPECT_EQ(ClassifyMacroUpload(-103), DeviceWriteOutcome::NotWritten);
}

// Applying or restoring the default leaves a change waiting and turns the buttons on; cancelling
// or a successful write turns them off. The steps run on one window in this order, so each starts
// from the state the last one left, and the final apply shows that the buttons come on again after
// a write.
TEST_F(KeyActions, TheSaveButtonsFollowApplyDefaultCancelAndTheWrite)
{
    ASSERT_NE(AddKeyboard(), nullptr);
    EXPECT_FALSE(SaveButtonsEnabled());
    EXPECT_FALSE(window->IsRecordingMacro());
    const std::pair<const wchar_t*, bool> steps[] = {
        {L"key_butt_keysave", true}, {L"key_butt_keycancel", false}, {L"key_butt_keydefalut", true},
        {L"key_butt_prosave", false}, {L"key_butt_keysave", true},
    };
    // A key has to be picked before the buttons below have anything to act on.
    SendAs(DUI_MSGTYPE_CLICK, L"key_0");
    for (const auto& step : steps) {
        Send(DUI_MSGTYPE_CLICK, step.first);
        EXPECT_EQ(SaveButtonsEnabled(), step.second) << step.first;
        // This flag runs opposite to the buttons: 0 while a change waits, 1 when none does.
        EXPECT_EQ(window->GetDeviceUiFlag(), step.second ? 0 : 1) << step.first;
    }
    EXPECT_TRUE(messages.empty());
}

// The upper-case name still picks key 1. Choosing the group is enough to change that key at once,
// without the apply button, and the later modifier choice builds on it.
TEST_F(KeyActions, AKeyPickedOnTheKeysTabIsShownAndAFunctionChoiceReachesItsKeyAtOnce)
{
    ScriptedKeyboard* keyboard = AddKeyboard();
    ASSERT_NE(keyboard, nullptr);
    SendAs(DUI_MSGTYPE_CLICK, L"KEY_1");
    EXPECT_EQ(script.selectedKeys, std::vector<int>{1});
    EXPECT_TRUE(Child<CControlUI>(L"keyset_layout")->IsVisible());
    // The key group chosen with no key captured applies a key with no code.
    Child<CComboUI>(L"keyset_function_combo")->SelectItem(panel->FindFunctionItem(KeyGroupKey));
    Send(DUI_MSGTYPE_ITEMSELECT, L"keyset_function_combo");
    const KeyCode applied = keyboard->GetKeyAssignments()[1].current;
    // The three bytes are packed with the first one highest, so 0x200000 is group byte 0x20
    // followed by two zeros.
    EXPECT_EQ(PackKeyCode(applied), 0x200000u);
    // The neighbouring key keeps its code, so the change went to the picked key alone.
    EXPECT_EQ(keyboard->GetKeyAssignments()[0].current.code, 0x04);
    EXPECT_EQ(panel->GetModifierCheck(), -1);
    EXPECT_TRUE(SaveButtonsEnabled());
    // Then a modifier check: applied with the key group's other fields.
    Child<COptionUI>(L"key_ComBox_check_3")->Selected(true);
    Send(DUI_MSGTYPE_SELECTCHANGED, L"key_ComBox_check_3");
    // Only the middle byte changes, from 0x00 to 0x04; the group byte and the still empty key code
    // stay.
    EXPECT_EQ(PackKeyCode(keyboard->GetKeyAssignments()[1].current), 0x200400u);
    EXPECT_EQ(panel->GetModifierCheck(), 3);
}

TEST_F(KeyActions, APlayModeShowsTheRepeatCountOnlyForCountedRepeats)
{
    ASSERT_NE(AddKeyboard(), nullptr);
    SendAs(DUI_MSGTYPE_CLICK, L"key_0");
    Child<CComboUI>(L"keyset_function_combo")->SelectItem(panel->FindFunctionItem(KeyGroupMacro));
    Send(DUI_MSGTYPE_ITEMSELECT, L"keyset_function_combo");
    // Mode 4 comes twice, so the count must also reappear after it has been hidden, not just start
    // out visible.
    for (const int mode : {4, 1, 4, 0}) {
        Child<CComboUI>(L"keyset_macro_over_combo")->SelectItem(mode);
        Send(DUI_MSGTYPE_ITEMSELECT, L"keyset_macro_over_combo");
        EXPECT_EQ(Child<CControlUI>(L"keyset_macro_cycle_layout")->IsVisible(), mode == 4) << mode;
    }
}

// The two refusals are tried one at a time: first the wrong tab with a good profile, then the
// right tab, 2, with a path to a file that does not exist.
TEST_F(KeyActions, AKeyOutsideTheKeysTabOrWithoutAProfileDocumentIsNotPicked)
{
    ASSERT_NE(AddKeyboard(), nullptr);
    window->GetCurrentDevice()->SetFunctionType(3);
    SendAs(DUI_MSGTYPE_CLICK, L"key_1");
    window->GetCurrentDevice()->SetFunctionType(2);
    script.profilePath = folder.Path() + L"\\missing.Json";
    SendAs(DUI_MSGTYPE_CLICK, L"key_1");
    EXPECT_TRUE(script.selectedKeys.empty());
    EXPECT_FALSE(Child<CControlUI>(L"keyset_layout")->IsVisible());
}

// Key 0 is the only one that holds the left button, so picking it is refused with a message and
// never reaches the device. Key 1 holds the right button and can be picked straight afterwards.
TEST_F(KeyActions, AMouseKeepsAtLeastOneKeyWithTheLeftButton)
{
    const KeyCode left = {0x10, 0x01, 0x00};
    const KeyCode right = {0x10, 0x02, 0x00};
    auto* mouse = new ScriptedMouse(script, {{0, left, 0, left}, {1, right, 1, right}, {2, right, 2, right}});
    mouse->SetFunctionType(2);
    ASSERT_NE(AddCurrentDevice(mouse, DEVICE_TYPE_MOUSE), nullptr);
    SendAs(DUI_MSGTYPE_CLICK, L"key_0");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, L"message_text_6");
    EXPECT_EQ(messages[0].isKey, 1);
    EXPECT_TRUE(script.selectedKeys.empty());
    SendAs(DUI_MSGTYPE_CLICK, L"key_1");
    EXPECT_EQ(script.selectedKeys, std::vector<int>{1});
}

// With the left button on both keys, whichever is picked leaves the other one holding it, so
// neither click brings a message.
TEST_F(KeyActions, ASecondLeftButtonKeyLetsEitherBePicked)
{
    const KeyCode left = {0x10, 0x01, 0x00};
    auto* mouse = new ScriptedMouse(script, {{0, left, 0, left}, {1, left, 1, left}});
    mouse->SetFunctionType(2);
    ASSERT_NE(AddCurrentDevice(mouse, DEVICE_TYPE_MOUSE), nullptr);
    SendAs(DUI_MSGTYPE_CLICK, L"key_0");
    SendAs(DUI_MSGTYPE_CLICK, L"key_1");
    EXPECT_EQ(script.selectedKeys, (std::vector<int>{0, 1}));
    EXPECT_TRUE(messages.empty());
}

}  // namespace

namespace {

TEST_F(KeyActions, AProfileLoadedWhileAKeyIsEditedShowsWhatThatProfileHoldsForIt)
{
    ScriptedKeyboard* keyboard = AddKeyboard();
    ASSERT_NE(keyboard, nullptr);
    // With no key picked yet, refreshing the page must not open the key settings.
    keyboard->UpdatePage();
    EXPECT_FALSE(Child<CControlUI>(L"keyset_layout")->IsVisible());
    SendAs(DUI_MSGTYPE_CLICK, L"key_1");
    ASSERT_EQ(panel->GetFunctionItemTag(panel->GetFunctionIndex()), KeyGroupDefault);
    const KeyCode b = {0x20, 0x00, 0x05};
    const KeyCode mute = {0x30, 0xE2, 0x00};
    // Works on a copy in which only the edited key's entry is replaced, so what the panel shows
    // next can come from that entry alone.
    std::vector<KeyAssignment> loaded = keyboard->GetKeyAssignments();
    loaded[1] = {1, mute, 1, b};
    keyboard->SetKeyAssignments(loaded);
    // Key 1 is still the picked one, so the refresh must move the panel from the default group to
    // the media group and select item 7, the entry for mute.
    keyboard->UpdatePage();
    EXPECT_EQ(panel->GetFunctionItemTag(panel->GetFunctionIndex()), KeyGroupMedia);
    EXPECT_EQ(Child<CComboUI>(L"keyset_media_combo")->GetCurSel(), 7);
    EXPECT_EQ(PackKeyCode(panel->GetShownAssignment().current), PackKeyCode(mute));
}

}  // namespace

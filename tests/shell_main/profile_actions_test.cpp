/*
 * Drives the profile page's handlers, directly or through control notifications, and checks what
 * they did from the outside. The evidence is the device's recorded calls in their order, the
 * recorded messages and file dialogs, the combo's texts, the device UI flag and the files in the
 * profile folder. The fixture starts with profiles A, B and C, ids id0 to id2, and B selected.
 * Recordings pile up within a test, so loops clear them before a row whose calls or messages are
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_link/json_file_helper.h"
#include "shell/app_messages.h"
#include "shell/number_in_text.h"
#include "tests/shell_main/profile_page_window.h"

namespace {

using Calls = std::vector<std::wstring>;
using Messages = std::vector<ShownMessage>;

// The fields after the text are whether it is a language key, the box's mode, and whether it had
// an owner window.
const ShownMessage NOT_WRITTEN = {L"message_text_7", 1, 0, true};
const ShownMessage CONFIRM_RESET = {L"message_text_22", 1, 1, true};
// "message_text_16" of the Chinese file, with the number in.
const ShownMessage TOO_BIG_BY_6 = {L"宏超出设备存储空间 6。", 0, 0, true};

class ProfileActions : public ProfilePageWindow {};

// The first two numbers are what the device is told to return; the messages and keysWritten are
// what must follow from them.
struct UploadRow {
    const char* what;
    int upload;
    int keyWrite;
    Messages messages;
    bool keysWritten;
};

// An upload result of 0 is success. A negative one is reported, yet the keys are still written; a
// positive one is the excess named in the message, here 6, and stops the key write. For the key
// write 1 is success, while 0 and -1 give the same message.
const UploadRow UPLOAD_ROWS[] = {
    {"all written", 0, 1, {}, true},
    {"macros not written", -1, 1, {NOT_WRITTEN}, true},
    {"other macro failure", -102, 1, {NOT_WRITTEN}, true},
    {"macros too big", 6, 1, {TOO_BIG_BY_6}, false},
    {"key table not written", 0, 0, {NOT_WRITTEN}, true},
    {"key table write failed", 0, -1, {NOT_WRITTEN}, true},
};

bool Contains(const Calls& calls, const std::wstring& call)
{
    for (const std::wstring& made : calls) {
        if (made == call) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST_F(ProfileActions, ProfileSelectedLoadsWritesAndTellsWhatDidNotReachTheDevice)
{
    for (const UploadRow& row : UPLOAD_ROWS) {
        // The flag starts at 1, so a failed row passes only if the handler lowers it to 0.
        window->EnableDeviceUi(0, 1);
        device->calls.clear();
        messages.clear();
        device->uploadResult = row.upload;
        device->keyWriteResult = row.keyWrite;
        static_cast<CComboUI*>(Find(L"device_profile_combo"))->SelectItem(2);

        window->OnProfileSelected();

        // The id is recorded as LoadProfile runs, so this also proves that the device got its new
        // profile name before the load.
        Calls expected = {L"LoadProfile id2", L"ValidateMacroKeys", L"UpdatePage", L"WriteProfileSettings 0 0 1",
                          L"UploadMacros"};
        if (row.keysWritten) {
            expected.push_back(L"WriteCurrentKeyAssignments 0");
        }
        EXPECT_EQ(device->calls, expected) << row.what;
        EXPECT_EQ(messages, row.messages) << row.what;
        const bool done = row.messages.empty();
        EXPECT_EQ(window->GetDeviceUiFlag(), done ? 1 : 0) << row.what << ": a failed write is not shown as done";
        EXPECT_EQ(device->GetProfileName().Str(), L"id2");
    }
}

TEST_F(ProfileActions, DeviceResetWritesInTheKeyboardsAndTheMousesOrder)
{
    for (const int deviceType : {DEVICE_TYPE_KEYBOARD, DEVICE_TYPE_MOUSE}) {
        MakeDevice(deviceType);
        for (const UploadRow& row : UPLOAD_ROWS) {
            // The flag starts at 0 here, so a successful row passes only if the handler raises it.
            window->EnableDeviceUi(0, 0);
            // Each reset leaves the layout hidden, so it is shown again for the next row.
            Find(L"keyset_layout")->SetVisible(true);
            device->calls.clear();
            messages.clear();
            device->uploadResult = row.upload;
            device->keyWriteResult = row.keyWrite;

            window->OnDeviceReset();

            // Unlike a profile switch, a reset makes no ValidateMacroKeys call.
            Calls expected = {L"LoadProfile id1", L"UpdatePage", L"WriteProfileSettings 0 0 1", L"UploadMacros"};
            if (row.keysWritten) {
                expected.push_back(L"WriteCurrentKeyAssignments 0");
            }
            EXPECT_EQ(device->calls, expected) << deviceType << " " << row.what;
            // The question comes first, and any failure message follows it.
            Messages shown = {CONFIRM_RESET};
            shown.insert(shown.end(), row.messages.begin(), row.messages.end());
            EXPECT_EQ(messages, shown) << deviceType << " " << row.what;
            // The order differs by kind: a keyboard's key layout is hidden before the macros are
            // uploaded, a mouse's only afterwards. Both end with it hidden.
            EXPECT_EQ(device->keysetShownAtUpload, deviceType == DEVICE_TYPE_MOUSE) << deviceType;
            EXPECT_FALSE(Find(L"keyset_layout")->IsOwnVisible()) << deviceType;
            EXPECT_EQ(window->GetDeviceUiFlag(), row.messages.empty() ? 1 : 0) << deviceType << " " << row.what;
        }
    }
}

TEST_F(ProfileActions, DeviceResetOfAnotherKindWritesNoKeysAndACancelledResetDoesNothing)
{
    // A type that is neither keyboard nor mouse uploads no macros and writes no keys, but the
    // reset still ends with the flag at 1.
    MakeDevice(7);
    window->EnableDeviceUi(0, 0);
    window->OnDeviceReset();
    EXPECT_EQ(device->calls, (Calls{L"LoadProfile id1", L"UpdatePage", L"WriteProfileSettings 0 0 1"}));
    EXPECT_EQ(window->GetDeviceUiFlag(), 1);

    const std::string before = ReadBytes(folder + L"id1.Json");
    device->calls.clear();
    // The message box now answers 0, which both the reset and the default button must take as a
    // refusal. Comparing the file's bytes shows that nothing was rewritten before the answer.
    confirm = 0;
    window->OnDeviceReset();
    window->OnDefaultButton();
    EXPECT_TRUE(device->calls.empty());
    EXPECT_EQ(ReadBytes(folder + L"id1.Json"), before);
}

TEST_F(ProfileActions, ResetReturnsTheSelectedDocumentToTheTemplate)
{
    window->OnDeviceReset();
    const Json::Value document = CJsonFileHelper().ReadJsonFile((folder + L"id1.Json").c_str());
    const Json::Value shipped = CJsonFileHelper().ReadJsonFile(
        (CPaintManagerUI::GetInstancePath() + L"DefaultData\\keyboard.Json").GetData());
    // Only the device part is compared with the template; the profile must keep its own name, B.
    EXPECT_EQ(document["Device"], shipped["Device"]);
    EXPECT_EQ(document["profilename"].asString(), "B");
}

TEST_F(ProfileActions, DefaultButtonAsksThenResetsAndWrites)
{
    window->OnDefaultButton();
    EXPECT_EQ(messages, Messages{CONFIRM_RESET});
    // The keys are written before the settings here, the reverse of the order in a device reset.
    EXPECT_EQ(device->calls, (Calls{L"ResetProfile", L"WriteCurrentKeyAssignments 0", L"WriteProfileSettings 0 0 1"}));
}

TEST_F(ProfileActions, ThreeChoicesWithinTheDelayLoadOneProfile)
{
    auto* combo = static_cast<CComboUI*>(Find(L"device_profile_combo"));
    // The last index is 1, so the one load must be of id1; loading the first or second choice
    // would name id0 or id2.
    for (int index : {0, 2, 1}) {
        combo->SelectItem(index);
        Send(DUI_MSGTYPE_ITEMSELECT, L"device_profile_combo");
    }
    EXPECT_TRUE(device->calls.empty()) << "nothing loads while the combo changes";
    // One timer, armed again by each choice: killing it finds it once.
    EXPECT_TRUE(::KillTimer(window->GetHWND(), TIMER_PROFILE_SWITCH));
    EXPECT_FALSE(::KillTimer(window->GetHWND(), TIMER_PROFILE_SWITCH));

    // The real timer was killed above, so its handler is called by hand.
    window->OnTimer(TIMER_PROFILE_SWITCH);
    int loads = 0;
    for (const std::wstring& call : device->calls) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        loads += call.rfind(L"LoadProfile", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(loads, 1);
    EXPECT_TRUE(Contains(device->calls, L"LoadProfile id1")) << "the last choice";
}

TEST_F(ProfileActions, ImportTakesOnlyAProfileDocument)
{
    const struct {
        const char* what;
        std::string text;
        bool imported;
    } rows[] = {
        {"not json", "{", false},
        {"null", "null", false},
        {"no name", R"({"profileUUID": "x", "Device": [{}]})", false},
        {"no id", R"({"profilename": "N", "Device": [{}]})", false},
        {"no device part", R"({"profilename": "N", "profileUUID": "x"})", false},
        {"complete", R"({"profilename": "N", "profileUUID": "x", "Device": [{}]})", true},
    };
    const std::wstring path = root.File(L"import.json");
    chosenPath = path.c_str();
    for (const auto& row : rows) {
        ASSERT_TRUE(WriteBytes(path, row.text));
        // The count is taken anew for each row, since an import adds to the same combo.
        const size_t before = ComboTexts().size();
        window->OnProfileImport();
        EXPECT_EQ(ComboTexts().size(), before + (row.imported ? 1 : 0)) << row.what;
        EXPECT_TRUE(messages.empty()) << row.what;
    }
    EXPECT_EQ(ComboTexts().back(), L"N");
    // Refused documents also went through the dialog, one for each of the six rows.
    EXPECT_EQ(dialogs, std::vector<FileDialogKind>(6, FileDialogKind::Open));

    // An empty path makes the dialog report a cancel. The combo keeps its three first profiles and
    // the one import.
    chosenPath = L"";
    window->OnProfileImport();
    EXPECT_EQ(ComboTexts().size(), 4u) << "cancelled";
}

TEST_F(ProfileActions, ExportAsksForATargetAndWritesTheSelectedProfile)
{
    const std::wstring target = root.File(L"export.json");
    chosenPath = target.c_str();
    window->OnProfileExport();
    EXPECT_EQ(dialogs, std::vector<FileDialogKind>{FileDialogKind::Save});
    EXPECT_EQ(CJsonFileHelper().ReadJsonFile(target.c_str())["profilename"].asString(), "B");
}

TEST_F(ProfileActions, RenameTellsWhyItWasRefused)
{
    const struct {
        const wchar_t* name;
        Messages messages;
        std::wstring selectedText;
    } rows[] = {
        {L"", {}, L"B"},
        {L"   ", {{L"message_text_25", 1, 0, false}}, L"B"},
        {L"a", {{L"message_text_5", 1, 0, false}}, L"B"},
        {L"b", {}, L"b"},
        {L"Z", {}, L"Z"},
    };
    for (const auto& row : rows) {
        messages.clear();
        panel->SetProfileNameText(row.name);
        Send(DUI_MSGTYPE_CLICK, L"device_profile_edit_save_btn");
        EXPECT_EQ(messages, row.messages) << row.name;
        EXPECT_EQ(ComboTexts()[1], row.selectedText) << row.name;
    }
}

TEST_F(ProfileActions, ClicksAndSelectionsReachTheirHandlers)
{
    Send(DUI_MSGTYPE_CLICK, L"device_add_btn");
    EXPECT_EQ(ComboTexts(), (std::vector<std::wstring>{L"A", L"B", L"C", L"profile1"}));
    Send(DUI_MSGTYPE_CLICK, L"device_copy_btn");
    // The copy is of B, so adding profile1 did not move the selection; the delete below then
    // removes B as well.
    EXPECT_EQ(ComboTexts().back(), L"B copy");
    Send(DUI_MSGTYPE_CLICK, L"device_sub_btn");
    EXPECT_EQ(ComboTexts(), (std::vector<std::wstring>{L"A", L"C", L"profile1", L"B copy"}));

    SendAs(DUI_MSGTYPE_CLICK, L"PROFILE_FUN_SPREAD_BTN");
    EXPECT_FALSE(panel->IsProfileMenuVisible()) << "that name is compared in its case";
    Send(DUI_MSGTYPE_CLICK, L"profile_fun_spread_btn");
    EXPECT_TRUE(panel->IsProfileMenuVisible());
    Send(DUI_MSGTYPE_CLICK, L"profile_fun_spread_btn");
    EXPECT_FALSE(panel->IsProfileMenuVisible());

    // These two names are matched whatever their case, unlike the menu button's.
    SendAs(DUI_MSGTYPE_CLICK, L"DEFAULT_BTN");
    SendAs(DUI_MSGTYPE_CLICK, L"Device_Reset_Btn");
    EXPECT_EQ(messages, (Messages{CONFIRM_RESET, CONFIRM_RESET}));

    const wchar_t* const tabs[] = {L"deng_Op_tab",   L"key_Op_tab",        L"macro_Op_tab", L"system_Op_tab",
                                   L"cursor_Op_tab", L"6533_voice_Op_tab", L"magic_Op_tab", L"Virtual7.1_Op_tab"};
    // Function types count from 1 and the array from 0, so type 1 belongs to tabs[0].
    for (int tab = 1; tab <= 8; ++tab) {
        device->calls.clear();
        Send(DUI_MSGTYPE_SELECTCHANGED, tabs[tab - 1]);
        EXPECT_EQ(device->calls, Calls{L"SetFunctionType " + std::to_wstring(tab)});
        EXPECT_EQ(device->GetFunctionType(), tab);
        // Selecting one tab must clear the other seven.
        for (int other = 1; other <= 8; ++other) {
            EXPECT_EQ(static_cast<COptionUI*>(Find(tabs[other - 1]))->IsSelected(), other == tab) << tab;
        }
    }
    device->calls.clear();
    // A selection change from a control that is not a function tab must not reach the device.
    SendAs(DUI_MSGTYPE_SELECTCHANGED, L"synchro_device_select");
    EXPECT_TRUE(device->calls.empty());
}

TEST_F(ProfileActions, WithoutACurrentDeviceNothingHappens)
{
    HideDevice();
    // The list's bytes show that no click added, copied, removed or renamed a profile.
    const std::string before = ReadBytes(folder + L"ProfileList.ini");
    for (const wchar_t* name : {L"device_add_btn", L"device_sub_btn", L"device_copy_btn", L"device_import_btn",
                                L"device_export_btn", L"device_reset_btn", L"default_btn",
                                L"device_profile_edit_save_btn"}) {
        SendAs(DUI_MSGTYPE_CLICK, name);
    }
    window->OnProfileSelected();
    window->OnFunctionTabChanged(2);
    EXPECT_TRUE(device->calls.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(ReadBytes(folder + L"ProfileList.ini"), before);
}

TEST_F(ProfileActions, EnableDeviceUiLocksTheSelectorAndTheProfileBar)
{
    CControlUI* selector = window->GetPaintManager().FindControl(L"device_select_layout");
    // The first argument says whether the controls are touched, the second gives both their
    // enabled state and the flag. So (1, 0) disables them, (0, 1) leaves them disabled and sets
    // the flag, and (1, 1) enables them again.
    window->EnableDeviceUi(1, 0);
    EXPECT_FALSE(selector->IsEnabled());
    EXPECT_FALSE(panel->IsEnabled());
    EXPECT_EQ(window->GetDeviceUiFlag(), 0);
    window->EnableDeviceUi(0, 1);
    EXPECT_FALSE(panel->IsEnabled()) << "without lock only the flag and the save buttons follow";
    EXPECT_EQ(window->GetDeviceUiFlag(), 1);
    window->EnableDeviceUi(1, 1);
    EXPECT_TRUE(selector->IsEnabled());
    EXPECT_TRUE(panel->IsEnabled());
}

TEST(NumberInText, TheFirstPlaceholderTakesTheNumberAndNothingElseIsAFormat)
{
    // Only the first "%d" is replaced. "%s" and a bare percent sign come through unchanged, which
    // would fail if the text were used as a printf format.
    const struct {
        const wchar_t* text;
        const wchar_t* shown;
    } rows[] = {
        {L"over by %d.", L"over by 6."},  {L"%d and %d", L"6 and %d"}, {L"%s then %d", L"%s then 6"},
        {L"100% full", L"100% full"},     {L"no number", L"no number"}, {L"%d", L"6"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(PutNumberInText(row.text, 6).Str(), row.shown) << row.text;
    }
}

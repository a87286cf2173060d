// The main window's macro actions on a keyboard with the shipped macro and
// key panels: a deleted macro keeps every profile's keys right, the key
// panel follows the macro list, and step edits are saved at once.

#include <gmock/gmock.h>

#include <cstring>
#include <deque>

#include "device_link/json_file_helper.h"
#include "devices/data_folders.h"
#include "panels/macro/macro_control.h"
#include "platform/duilib/edit.h"
#include "tests/shell_main/key_page_window.h"

using ::testing::ElementsAre;

namespace {

constexpr std::uint8_t MACRO_KEY = 0x70;

KeyCode MacroKey(int index)
{
    return {MACRO_KEY, static_cast<std::uint8_t>(index), 0};
}

// Usages count up from 4 for A, so 7 is D.
KeyCode Letter(int usage)
{
    return {0x20, 0, static_cast<std::uint8_t>(usage)};
}

// Keys 0-2 hold the macros given (or their letter), key 3 the letter D.
std::vector<KeyAssignment> Keys(const std::vector<int>& macros)
{
    std::vector<KeyAssignment> keys;
    for (std::uint16_t index = 0; index < 4; ++index) {
        const KeyCode letter = Letter(4 + index);
        // An entry that is missing or negative means the key keeps its letter. Keys({0, -1, 1})
        // gives macro 0 on key 0, the letter B on key 1, macro 1 on key 2 and D on key 3.
        const bool macro = index < macros.size() && macros[index] >= 0;
        // The default code is the letter even for a key that holds a macro, which is what a key
        // falls back to when its macro is deleted.
        keys.push_back({index, macro ? MacroKey(macros[index]) : letter, index, letter});
    }
    return keys;
}

class MacroActions : public KeyPageWindow {
protected:
    void SetUp() override
    {
        KeyPageWindow::SetUp();
        SetDataFolderRoots((data.Path() + L"\\").c_str(), L"");
        // Replaces the real message box, which would block the test. Each box is recorded with its
        // text, flags and whether the main window owns it, and is then answered from the script.
        window->SetMessageBoxSeam([this](HWND owner, const CDuiString& text, int isKey, int mode) {
            messages.push_back({text.Str(), isKey, mode, owner == window->GetHWND()});
            // With no scripted answer left, each box is confirmed, so only the tests that cancel
            // need to fill the queue.
            if (answers.empty()) {
                return 1;
            }
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        });
    }
    void TearDown() override
    {
        // The window is torn down before the data folder roots are cleared, so it never outlives
        // the folder setting it was used with.
        KeyPageWindow::TearDown();
        SetDataFolderRoots(L"", L"");
    }

    // A keyboard with three macros whose live keys and two profile
    // documents hold the macros given.
    void MakeKeyboard(const std::vector<int>& liveMacros, const std::vector<int>& profileMacros)
    {
        keyboard = new ScriptedKeyboard(script);
        keyboard->SetModelFolder(L"kb");
        keyboard->SetKeyAssignments(Keys(liveMacros));
        ASSERT_NE(AddCurrentDevice(keyboard, DEVICE_TYPE_KEYBOARD), nullptr);
        folder = keyboard->GetUserDataFolder().Str();
        // The profiles and the macro list must be on disk before the editor loads its list further
        // down. The macros are named m0 to m2, with the ids g0 to g2 that also name their step
        // files.
        WriteProfiles(profileMacros);
        Json::Value list;
        for (int index = 0; index < 3; ++index) {
            Json::Value entry;
            entry["MacroName"] = "m" + std::to_string(index);
            entry["Guid"] = "g" + std::to_string(index);
            list["MacroInfo"].append(entry);
        }
        ASSERT_TRUE(files.WriteJsonFileChecked((folder + L"macro.config").c_str(), list));

        CControlUI* built = CDialogBuilder().Create(L"XML\\CustomControlXML\\MacroControl.xml", nullptr,
                                                    window.get(), &window->GetPaintManager());
        editor = built != nullptr ? static_cast<CMacroControlUI*>(built->GetInterface(L"MacroControl")) : nullptr;
        ASSERT_NE(editor, nullptr);
        keyboard->Add(built);
        keyboard->SetMacroPanel(editor);
        editor->SetMacroFolder(folder.c_str());
        editor->LoadMacroList();
        // The key panel gets its macro names from the editor's freshly loaded list, so both start
        // with the same three entries.
        panel->SetMacroList(editor->GetMacroNames());
        panelRoot = editor;
    }

    // Both profiles get the same keys. The id serves as name and as UUID, and the document is
    // saved under it, which is how ProfileKeys finds it again.
    void WriteProfiles(const std::vector<int>& macros)
    {
        Json::Value list;
        for (const char* id : {"p0", "p1"}) {
            Json::Value entry;
            entry["profilename"] = id;
            entry["profileUUID"] = id;
            list["profilelist"].append(entry);
            Json::Value device;
            for (const KeyAssignment& key : Keys(macros)) {
                Json::Value stored;
                stored["Assignment"] = PackKeyCode(key.current);
                stored["DefaultAssignment"] = PackKeyCode(key.defaultCode);
                device["KeyList"].append(stored);
            }
            Json::Value document;
            document["Device"].append(device);
            ASSERT_TRUE(files.WriteJsonFileChecked((folder + Wide(id) + L".Json").c_str(), document));
        }
        ASSERT_TRUE(files.WriteJsonFileChecked((folder + L"ProfileList.ini").c_str(), list));
    }

    // Widens character by character, which is enough for the plain ASCII ids used here.
    static std::wstring Wide(const char* text) { return std::wstring(text, text + strlen(text)); }

    // The key codes a profile document holds, as packed numbers.
    std::vector<unsigned> ProfileKeys(const char* id)
    {
        std::vector<unsigned> keys;
        // Read from disk on each call, so the result is what was saved and not what the window
        // holds in memory.
        const Json::Value document = files.ReadJsonFile((folder + Wide(id) + L".Json").c_str());
        for (const Json::Value& key : document["Device"][0]["KeyList"]) {
            keys.push_back(key["Assignment"].asUInt());
        }
        return keys;
    }
    // Builds the expected keys through the same Keys function that fills the keyboard and the
    // profiles, so an expectation is written as a short list of macro numbers.
    static std::vector<unsigned> Packed(const std::vector<int>& macros)
    {
        std::vector<unsigned> keys;
        for (const KeyAssignment& key : Keys(macros)) {
            keys.push_back(PackKeyCode(key.current));
        }
        return keys;
    }
    // The keyboard's own table in memory, to be compared with the saved profiles, since a deletion
    // has to correct both.
    std::vector<unsigned> LiveKeys()
    {
        std::vector<unsigned> keys;
        for (const KeyAssignment& key : keyboard->GetKeyAssignments()) {
            keys.push_back(PackKeyCode(key.current));
        }
        return keys;
    }
    std::vector<std::string> MacroNames()
    {
        std::vector<std::string> names;
        const Json::Value list = files.ReadJsonFile((folder + L"macro.config").c_str());
        for (const Json::Value& entry : list["MacroInfo"]) {
            names.push_back(entry["MacroName"].asString());
        }
        return names;
    }
    int KeyPanelMacroCount()
    {
        return static_cast<CComboUI*>(window->GetPaintManager().FindSubControlByName(panel, L"keyset_macro_combo"))
            ->GetCount();
    }
    // The button acts on the selected row, so the row is selected first. Any message boxes are
    // answered from the script while the click is handled.
    void DeleteMacro(int index)
    {
        static_cast<CListUI*>(window->GetPaintManager().FindSubControlByName(editor, L"macro_name_list"))
            ->SelectItem(index, false, false);
        Send(DUI_MSGTYPE_CLICK, L"macro_btn_name_sub");
    }

    void ExpectCancelChangesNothing(const std::deque<int>& scripted)
    {
        MakeKeyboard({0, 1, 2}, {0, 1, 2});
        answers = scripted;
        DeleteMacro(1);
        // The number of boxes shows where the deletion stopped: {0} cancels at the first, {1, 0}
        // confirms the first and cancels at the second. Every store is then checked, because a
        // cancel must come before the first change to any of them.
        EXPECT_EQ(messages.size(), scripted.size());
        EXPECT_THAT(MacroNames(), ElementsAre("m0", "m1", "m2"));
        EXPECT_EQ(KeyPanelMacroCount(), 3);
        EXPECT_EQ(LiveKeys(), Packed({0, 1, 2}));
        EXPECT_EQ(ProfileKeys("p1"), Packed({0, 1, 2}));
        EXPECT_TRUE(script.calls.empty());
    }

    // The last field tells the two boxes apart beyond their text: the first is owned by the main
    // window, the second is not.
    const ShownMessage CONFIRM_DELETE = {L"message_text_4", 1, 1, true};
    const ShownMessage MACRO_IN_USE = {L"message_text_2", 1, 1, false};
    TempFolder data;
    CJsonFileHelper files;
    std::wstring folder;
    std::deque<int> answers;
    ScriptedKeyboard* keyboard = nullptr;
    CMacroControlUI* editor = nullptr;
};

}  // namespace

TEST_F(MacroActions, DeletingAMacroRenumbersTheKeysOfEveryProfile)
{
    MakeKeyboard({0, 1, 2}, {0, 1, 2});
    DeleteMacro(1);
    EXPECT_THAT(messages, ElementsAre(CONFIRM_DELETE, MACRO_IN_USE));
    EXPECT_THAT(MacroNames(), ElementsAre("m0", "m2"));
    EXPECT_EQ(KeyPanelMacroCount(), 2);
    // The key on macro 1 has its letter back; the key on macro 2 holds macro 1.
    EXPECT_EQ(LiveKeys(), Packed({0, -1, 1}));
    // Both profile files must change, not just the one behind the live keys. A key still holding 2
    // would point past the end of the list, which now has only the indexes 0 and 1.
    EXPECT_EQ(ProfileKeys("p0"), Packed({0, -1, 1}));
    EXPECT_EQ(ProfileKeys("p1"), Packed({0, -1, 1}));
    // The order counts: the macros are uploaded before the key table that refers to them by
    // number, and the profile is saved last.
    EXPECT_THAT(script.calls, ElementsAre(L"UploadMacros", L"WriteCurrentKeyAssignments 0", L"SaveProfile"));
}

TEST_F(MacroActions, ACancelAtTheFirstBoxChangesNothing)
{
    ExpectCancelChangesNothing({0});
}

TEST_F(MacroActions, ACancelAtTheSecondBoxChangesNothing)
{
    ExpectCancelChangesNothing({1, 0});
}

TEST_F(MacroActions, AnUnusedMacroAsksOnceAndWritesNothingToTheDevice)
{
    // No key holds macro 1, neither live nor in a profile, so the second question is not asked.
    // The profiles do hold macro 2, which must become 1, while the live keys need no change and
    // the device therefore gets no call.
    MakeKeyboard({0, -1, -1}, {0, -1, 2});
    DeleteMacro(1);
    EXPECT_THAT(messages, ElementsAre(CONFIRM_DELETE));
    EXPECT_THAT(MacroNames(), ElementsAre("m0", "m2"));
    EXPECT_EQ(LiveKeys(), Packed({0, -1, -1}));
    // Another profile's key on a later macro still follows it.
    EXPECT_EQ(ProfileKeys("p0"), Packed({0, -1, 1}));
    EXPECT_TRUE(script.calls.empty());
}

TEST_F(MacroActions, TheKeyPanelFollowsAddsAndRenames)
{
    MakeKeyboard({}, {});
    Send(DUI_MSGTYPE_CLICK, L"macro_btn_name_add");
    // The three macros from the fixture and the new one make four, in the key panel's list and in
    // the keyboard's names alike.
    EXPECT_EQ(KeyPanelMacroCount(), 4);
    EXPECT_EQ(keyboard->GetMacroNames().size(), 4u);
    // "M0" differs from the existing "m0" only in case. It counts as taken: a message appears and
    // the list stays as it was.
    static_cast<CEditUI*>(window->GetPaintManager().FindSubControlByName(editor, L"macro_edit_macroname"))
        ->SetText(L"M0");
    Send(DUI_MSGTYPE_CLICK, L"macro_btn_name_edit");
    EXPECT_THAT(messages, ElementsAre(ShownMessage{L"message_text_5", 1, 0, false}));
    EXPECT_THAT(MacroNames(), ElementsAre("m0", "m1", "m2", "macro_1"));
}

TEST_F(MacroActions, StepEditsAreSavedAtOnce)
{
    MakeKeyboard({}, {});
    static_cast<CListUI*>(window->GetPaintManager().FindSubControlByName(editor, L"macro_name_list"))
        ->SelectItem(0, false, false);
    Send(DUI_MSGTYPE_ITEMSELECT, L"macro_name_list");
    // The item name is given in capitals here and in small letters in the recording tests; both
    // insert a click, made of a press and a release.
    window->OnMenuCommand(L"LEFT_CLICK");
    const Json::Value steps = files.ReadJsonFile((folder + L"g0.mac").c_str())["Events"];
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0]["Action"].asString(), "down");
    EXPECT_EQ(steps[1]["Action"].asString(), "up");

    auto* actions = static_cast<CListUI*>(window->GetPaintManager().FindSubControlByName(editor, L"macro_action_list"));
    actions->SelectItem(0, false, false);
    // Moving the first step down swaps the two, so the file must now begin with the release. It is
    // read again at once, without any separate save.
    Send(DUI_MSGTYPE_CLICK, L"macro_btn_down");
    EXPECT_EQ(files.ReadJsonFile((folder + L"g0.mac").c_str())["Events"][0]["Action"].asString(), "up");

    MacroRowDelayEdit(actions->GetItemAt(0))->SetText(L"321");
    // The new delay is saved when its field loses the focus. The notification is built by hand
    // because the sender has to be the edit field of that very row.
    TNotifyUI left;
    left.sType = DUI_MSGTYPE_KILLFOCUS;
    left.pSender = MacroRowDelayEdit(actions->GetItemAt(0));
    window->Notify(left);
    EXPECT_EQ(files.ReadJsonFile((folder + L"g0.mac").c_str())["Events"][0]["Delay"].asString(), "321");
}

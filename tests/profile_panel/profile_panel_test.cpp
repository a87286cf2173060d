/*
 * Drives the profile panel's operations and checks their effect in the list file, the profile
 * documents, the combo and the tabs. A typical test writes a list through the fixture, loads a
 * panel on it, calls an operation and reads the files back from disk. Tests with a table of file
 * states repeat this with a fresh panel for each row and stream the row's text or number into the
 * failure message. Notifications are observed through a recorder on the fixture's paint manager.
 */
#include <string>
#include <vector>

#include "device_link/json_file_helper.h"
#include "device_link/text_utils.h"
#include "panels/profile/profile_ids.h"
#include "tests/profile_panel/profile_panel_fixture.h"
#include "tests/support/recording_notifier.h"

namespace {

using Names = std::vector<std::string>;
using Texts = std::vector<std::wstring>;

// The item selections among what a recorder saw (the combo takes the focus
// as it selects, which raises focus notifications too).
Texts ItemSelections(const RecordingNotifier& notifications)
{
    Texts selections;
    for (const std::wstring& seen : notifications.Seen()) {
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test; the sender's name follows the colon.
        if (seen.rfind(L"itemselect:", 0) == 0) {
            selections.push_back(seen);
        }
    }
    return selections;
}

// The order matters: SelectTab(n) is expected to select the entry at n - 1, and the visibility
// strings further down use the same positions.
const wchar_t* const TABS[] = {L"deng_Op_tab",   L"key_Op_tab",        L"macro_Op_tab", L"system_Op_tab",
                               L"cursor_Op_tab", L"6533_voice_Op_tab", L"magic_Op_tab", L"Virtual7.1_Op_tab"};

}  // namespace

TEST_F(ProfilePanelTest, MissingEmptyDamagedOrEmptyListBecomesOneProfileFromTheTemplate)
{
    struct Row {
        const char* what;
        bool write;
        std::string text;
    };
    const Row rows[] = {
        {"missing", false, ""},
        {"empty", true, ""},
        {"malformed", true, "{\"profilelist\": [ {"},
        {"empty array", true, "{\"profilelist\": [], \"profileselect\": 3}"},
        {"not a list", true, "{\"profilelist\": 5, \"profileselect\": 0}"},
        {"not an object", true, "[1, 2]"},
    };
    for (const Row& row : rows) {
        // The row before leaves a repaired list behind. Deleting it keeps the rows independent of
        // their order, so that a missing file really is missing.
        DeleteFileW((folder + L"ProfileList.ini").c_str());
        if (row.write) {
            WriteList(row.text);
        }
        Load();
        EXPECT_EQ(ListNames(), Names{"profile1"}) << row.what;
        EXPECT_EQ(ListSelect(), 0) << row.what;
        // The id is generated and cannot be known beforehand, so it is read from the list; the
        // document and the panel must then agree with it.
        const std::string id = ListId(0);
        // Whole values are compared because asInt would turn a missing key into 0 too and hide its
        // absence.
        EXPECT_EQ(ReadList()["profilelist"][0]["profileislink"], Json::Value(0)) << row.what;
        EXPECT_EQ(ReadList()["profilelist"][0]["profilelinkmame"], Json::Value("")) << row.what;
        const Json::Value document = ReadDocument(id);
        EXPECT_EQ(document["profilename"].asString(), "profile1") << row.what;
        EXPECT_EQ(document["profileUUID"].asString(), id) << row.what;
        EXPECT_EQ(document["Device"], templateDocument["Device"]) << row.what;
        EXPECT_EQ(ComboTexts(), Texts{L"profile1"}) << row.what;
        EXPECT_EQ(Combo()->GetItemAt(0)->GetFixedHeight(), 30) << row.what;
        EXPECT_EQ(Combo()->GetCurSel(), 0) << row.what;
        EXPECT_EQ(panel->GetCurrentProfileId().Str(), std::wstring(id.begin(), id.end())) << row.what;
        EXPECT_EQ(panel->GetProfileNameText().Str(), L"profile1") << row.what;
    }
}

TEST_F(ProfilePanelTest, RememberedProfileIsSelectedWithoutANotification)
{
    WriteProfiles({"A", "B", "C"}, 2);
    // The recorder is in place before Load, so a selection announced during loading would be
    // caught.
    RecordingNotifier notifications(manager);
    Load();
    EXPECT_EQ(ComboTexts(), (Texts{L"A", L"B", L"C"}));
    EXPECT_EQ(Combo()->GetCurSel(), 2);
    EXPECT_EQ(panel->GetCurrentProfileId().Str(), L"id2");
    EXPECT_TRUE(ItemSelections(notifications).empty());

    notifications.Clear();
    // Here the second argument asks for the notification; the selection is also stored and becomes
    // the current profile.
    panel->SelectProfile(1, true);
    EXPECT_EQ(ItemSelections(notifications), Texts{L"itemselect:device_profile_combo"});
    EXPECT_EQ(ListSelect(), 1);
    EXPECT_EQ(panel->GetCurrentProfileId().Str(), L"id1");
}

TEST_F(ProfilePanelTest, TheListFileIsReadAgainBeforeEachOperation)
{
    WriteProfiles({"A", "B"}, 0);
    Load();
    // Another writer gives entry 1 another id between two operations.
    Json::Value list = ReadList();
    list["profilelist"][1]["profileUUID"] = "other";
    WriteDocumentFile(folder + L"ProfileList.ini", list);

    // The panel loaded entry 1 as "id1", so getting "other" shows that the id comes from the file
    // as it is now.
    panel->SelectProfile(1, false);
    EXPECT_EQ(panel->GetCurrentProfileId().Str(), L"other");
    list["profilelist"][1]["profileUUID"] = "another";
    WriteDocumentFile(folder + L"ProfileList.ini", list);
    // Nothing is selected again before this call. The selection is held as position 1, whose id is
    // now "another", so the template's settings go into that document and id1's keeps its mark 1.
    panel->ResetProfile();
    EXPECT_EQ(ReadDocument("another")["Device"], templateDocument["Device"]);
    EXPECT_EQ(ReadDocument("id1")["Device"][0]["Mark"], Json::Value(1));

    // A list damaged meanwhile ends nothing: the new entry still goes in.
    WriteList("{\"profilelist\": 5}");
    // The new entry is expected at index 2, so the two entries the panel already held survive the
    // damaged file. Neither is called profile1, which leaves number 1 free.
    panel->NewProfile();
    EXPECT_EQ(ReadList()["profilelist"][2]["profilename"].asString(), "profile1");
}

// The list is written in the program's own layout, so a list file in another
// layout shows whether it was written again.
TEST_F(ProfilePanelTest, TheListFileIsWrittenOnlyWhenItsContentChanges)
{
    WriteProfiles({"A", "B"}, 0);
    const std::string entries =
        "[{\"profilename\":\"A\",\"profileUUID\":\"id0\",\"profileislink\":0,\"profilelinkmame\":\"\"},"
        "{\"profilename\":\"B\",\"profileUUID\":\"id1\",\"profileislink\":0,\"profilelinkmame\":\"\"}]";
    struct Row {
        const char* what;
        std::string text;
        std::vector<int> selectedAfterLoad;
        bool rewritten;
        int stored;
    };
    // Without a remembered selection the load falls back to entry 0 and stores it, which changes
    // the content and causes a write. In the last row the selection goes from 1 to 0 and back to
    // 1: the content ends as it began, but the write in between has already replaced the layout.
    const Row rows[] = {
        {"load with the remembered selection", "{\"profilelist\":" + entries + ",\"profileselect\":1}", {}, false, 1},
        {"load without a remembered selection", "{\"profilelist\":" + entries + "}", {}, true, 0},
        {"the same profile selected again", "{\"profilelist\":" + entries + ",\"profileselect\":1}", {1}, false, 1},
        {"another profile selected", "{\"profilelist\":" + entries + ",\"profileselect\":1}", {0}, true, 0},
        {"another profile selected, then the first again",
         "{\"profilelist\":" + entries + ",\"profileselect\":1}", {0, 1}, true, 1},
    };
    const std::wstring listPath = folder + L"ProfileList.ini";
    for (const Row& row : rows) {
        WriteList(row.text);
        Load();
        for (int selected : row.selectedAfterLoad) {
            panel->SelectProfile(selected, false);
        }
        // The raw text is compared, since parsed values would be equal after a rewrite of the same
        // content.
        const bool rewritten = CJsonFileHelper().ReadWholeFile(listPath.c_str()) != row.text;
        EXPECT_EQ(rewritten, row.rewritten) << row.what;
        EXPECT_EQ(ListSelect(), row.stored) << row.what;
        EXPECT_EQ(ListNames(), (Names{"A", "B"})) << row.what;
    }
}

TEST_F(ProfilePanelTest, NewProfileTakesTheFirstFreeNumberWithoutRegardToCase)
{
    const struct {
        Names existing;
        std::string made;
    } rows[] = {
        {{"profile1", "Profile3"}, "profile2"},
        {{"profile1", "profile2"}, "profile3"},
        {{"PROFILE1"}, "profile2"},
    };
    for (const auto& row : rows) {
        WriteProfiles(row.existing, 0);
        Load();
        panel->NewProfile();
        Names expected = row.existing;
        expected.push_back(row.made);
        EXPECT_EQ(ListNames(), expected) << row.made;
        // A new entry goes to the end, so its index equals the former count: with two existing
        // names it is 2.
        const int made = static_cast<int>(row.existing.size());
        // File and combo differ on purpose here. The stored index points at the new profile while
        // the combo stays on 0, so the next load would start on the new one.
        EXPECT_EQ(ListSelect(), made) << "the file remembers the new profile";
        EXPECT_EQ(Combo()->GetCurSel(), 0) << "the combo keeps its selection";
        const Json::Value document = ReadDocument(ListId(made));
        EXPECT_EQ(document["profilename"].asString(), row.made);
        EXPECT_EQ(document["Device"], templateDocument["Device"]);
    }
}

TEST_F(ProfilePanelTest, CopyAddsCopyUntilTheNameIsFreeAndCopiesTheSettings)
{
    WriteProfiles({"A", "a copy"}, 0);
    Load();
    // "A copy" clashes with "a copy" because case is ignored, so the suffix is added a second time
    // and gives "A copy copy".
    panel->CopyProfile();
    EXPECT_EQ(ListNames(), (Names{"A", "a copy", "A copy copy"}));
    // Unlike a new profile, a copy leaves the remembered selection where it was.
    EXPECT_EQ(ListSelect(), 0);
    const Json::Value copy = ReadDocument(ListId(2));
    EXPECT_EQ(copy["Device"][0]["Mark"], Json::Value(0)) << "the settings of A";
    EXPECT_EQ(copy["profileUUID"].asString(), ListId(2));
}

TEST_F(ProfilePanelTest, ImportOfATakenNameAppendsNumbers)
{
    WriteProfiles({"A"}, 0);
    Load();
    const std::wstring imported = root.File(L"import.json");
    WriteDocumentFile(imported, ProfileDocument("A", "theirs", 7));
    // The first import finds "A" taken and becomes "A(1)". The second finds both taken and appends
    // the next number to the name already extended, giving "A(1)(2)" and not "A(2)".
    EXPECT_TRUE(panel->ImportProfile(imported.c_str()));
    EXPECT_TRUE(panel->ImportProfile(imported.c_str()));
    EXPECT_EQ(ListNames(), (Names{"A", "A(1)", "A(1)(2)"}));
    const Json::Value document = ReadDocument(ListId(2));
    EXPECT_EQ(document["Device"][0]["Mark"], Json::Value(7));
    EXPECT_EQ(document["profileUUID"].asString(), ListId(2)) << "a fresh id, not the file's";
    EXPECT_EQ(document["profilename"].asString(), "A(1)(2)");
}

TEST_F(ProfilePanelTest, ImportRefusesWhatIsNoProfileDocument)
{
    WriteProfiles({"A"}, 0);
    Load();
    const struct {
        const char* what;
        std::string text;
    } rows[] = {
        {"unreadable", "{ not json"},
        {"null", "null"},
        {"not an object", "[1, 2]"},
        {"no device part", "{\"profilename\": \"B\", \"profileUUID\": \"x\"}"},
        {"device part not a list", "{\"profilename\": \"B\", \"profileUUID\": \"x\", \"Device\": 3}"},
    };
    const std::wstring path = root.File(L"import.json");
    for (const auto& row : rows) {
        ASSERT_TRUE(WriteBytes(path, row.text));
        EXPECT_FALSE(panel->ImportProfile(path.c_str())) << row.what;
        EXPECT_EQ(ListNames(), Names{"A"}) << row.what;
        EXPECT_EQ(ComboTexts(), Texts{L"A"}) << row.what;
    }
    // The last row's file is still there and has to go before the missing case can be tried.
    DeleteFileW(path.c_str());
    EXPECT_FALSE(panel->ImportProfile(path.c_str())) << "missing";
}

TEST_F(ProfilePanelTest, FiftyProfilesStopNewButNotCopyOrImport)
{
    Names names;
    for (int index = 0; index < 50; ++index) {
        names.push_back("P" + std::to_string(index));
    }
    WriteProfiles(names, 0);
    Load();
    panel->NewProfile();
    EXPECT_EQ(ListNames().size(), 50u);
    // The limit of 50 holds back NewProfile alone: the copy makes 51 and the import 52, in the
    // file and in the combo.
    panel->CopyProfile();
    const std::wstring imported = root.File(L"import.json");
    WriteDocumentFile(imported, ProfileDocument("Z", "z", 1));
    EXPECT_TRUE(panel->ImportProfile(imported.c_str()));
    EXPECT_EQ(ListNames().size(), 52u);
    EXPECT_EQ(Combo()->GetCount(), 52);
}

TEST_F(ProfilePanelTest, DeleteRemembersThePreviousProfileAndRemovesOnlyItsDocument)
{
    const struct {
        int count;
        int selected;
        int remembered;
    } rows[] = {{3, 0, 0}, {3, 2, 1}, {3, 1, 0}};
    for (const auto& row : rows) {
        Names names;
        for (int index = 0; index < row.count; ++index) {
            names.push_back("P" + std::to_string(index));
        }
        // This also writes back the document that the previous row deleted.
        WriteProfiles(names, row.selected);
        Load();
        panel->DeleteProfile();
        Names expected = names;
        expected.erase(expected.begin() + row.selected);
        EXPECT_EQ(ListNames(), expected) << row.selected;
        EXPECT_EQ(ListSelect(), row.remembered) << row.selected;
        EXPECT_EQ(Combo()->GetCount(), row.count - 1);
        // Ids keep the numbers they were written with, whatever position an entry moves to. With 2
        // deleted, id0 and id1 must exist and id2 must not.
        for (int index = 0; index < row.count; ++index) {
            EXPECT_EQ(DocumentExists("id" + std::to_string(index)), index != row.selected) << index;
        }
    }
}

TEST_F(ProfilePanelTest, TheLastProfileIsNotDeleted)
{
    WriteProfiles({"only"}, 0);
    Load();
    // With one entry in the list the call changes nothing, neither the entry nor its document.
    panel->DeleteProfile();
    EXPECT_EQ(ListNames(), Names{"only"});
    EXPECT_TRUE(DocumentExists("id0"));
}

TEST_F(ProfilePanelTest, RenameResults)
{
    WriteProfiles({"A", "B"}, 0);
    Load();
    // A name of spaces and tabs has its own result, apart from the refusal for a clash; neither
    // changes the list.
    EXPECT_EQ(panel->RenameProfile(L"  \t"), RENAME_BLANK);
    EXPECT_EQ(panel->RenameProfile(L"b"), RENAME_REFUSED) << "another profile's name in another case";
    EXPECT_EQ(ListNames(), (Names{"A", "B"}));
    // The profile's own entry does not count as a clash, otherwise changing only the case of a
    // name would be refused.
    EXPECT_EQ(panel->RenameProfile(L"a"), RENAME_DONE) << "its own name in another case";
    EXPECT_EQ(ListNames(), (Names{"a", "B"}));
    EXPECT_EQ(ComboTexts(), (Texts{L"a", L"B"}));
    // The combo item carries the name twice, as text and as user data, and a rename has to update
    // both.
    EXPECT_EQ(Combo()->GetItemAt(0)->GetUserData().Str(), L"a");
    EXPECT_EQ(panel->GetProfileNameText().Str(), L"a");
    EXPECT_EQ(ReadDocument("id0")["profilename"].asString(), "a");
    EXPECT_EQ(ReadDocument("id0")["Device"][0]["Mark"], Json::Value(0)) << "only the name changes";
}

TEST_F(ProfilePanelTest, ResetReturnsToTheTemplateAndTheSixFiveThreeThreeHeadsetKeepsItsEqualiser)
{
    const struct {
        int deviceType;
        bool keepsEqualiser;
    } rows[] = {{1, false}, {2, false}, {7, true}};
    for (const auto& row : rows) {
        WriteProfiles({"A", "B"}, 1);
        Load(row.deviceType);
        panel->ResetProfile();
        const Json::Value document = ReadDocument("id1");
        EXPECT_EQ(document["profilename"].asString(), "B");
        EXPECT_EQ(document["profileUUID"].asString(), "id1");
        const Json::Value& device = document["Device"][0];
        EXPECT_EQ(device["Mark"], Json::Value(-1)) << row.deviceType;
        EXPECT_EQ(device["CustomEQNameInfo"].asString(), row.keepsEqualiser ? "eq of 1" : "eq of -1")
            << row.deviceType;
        EXPECT_EQ(device["CustomEQHzValueInfo"].asInt(), row.keepsEqualiser ? 10 : -10) << row.deviceType;
        EXPECT_EQ(ReadDocument("id0")["Device"][0]["Mark"], Json::Value(0)) << "the other profile stays";
    }
}

TEST_F(ProfilePanelTest, WithNothingSelectedTheOperationsOnTheSelectionDoNothing)
{
    // Only the indexes 0 and 1 exist, so the remembered 5 matches nothing and the panel starts
    // with -1.
    WriteProfiles({"A", "B"}, 5);
    // The bytes are taken before Load so that a write during loading would show as well.
    const std::string listBefore = ReadBytes(folder + L"ProfileList.ini");
    Load();
    // This stops the test on failure, since with a selected profile the calls below would really
    // change files.
    ASSERT_EQ(panel->GetSelectedProfileIndex(), -1);
    EXPECT_EQ(ReadBytes(folder + L"ProfileList.ini"), listBefore) << "an out-of-range choice keeps the file";
    const std::string documentBefore = ReadBytes(DocumentPath("id0"));
    const std::wstring target = root.File(L"export.json");

    panel->ResetProfile();
    EXPECT_EQ(panel->RenameProfile(L"C"), RENAME_REFUSED);
    EXPECT_FALSE(panel->ExportProfile(target.c_str()));
    panel->CopyProfile();
    panel->DeleteProfile();

    EXPECT_EQ(ReadBytes(folder + L"ProfileList.ini"), listBefore);
    EXPECT_EQ(ReadBytes(DocumentPath("id0")), documentBefore);
    EXPECT_EQ(ComboTexts(), (Texts{L"A", L"B"}));
    EXPECT_EQ(GetFileAttributesW(target.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(ProfilePanelTest, ExportWritesTheSelectedDocumentAndNothingWhenItIsMissing)
{
    WriteProfiles({"A", "B"}, 1);
    Load();
    const std::wstring target = root.File(L"export.json");
    EXPECT_TRUE(panel->ExportProfile(target.c_str()));
    // Parsed values are compared, so the test makes no demand on the exported file's layout.
    EXPECT_EQ(CJsonFileHelper().ReadJsonFile(target.c_str()), ReadDocument("id1"));

    // The old content reveals whether a failed export touches an existing target. Only id1's
    // document is deleted; the list still names it and it stays selected.
    ASSERT_TRUE(WriteBytes(target, "keep"));
    DeleteFileW(DocumentPath("id1").c_str());
    EXPECT_FALSE(panel->ExportProfile(target.c_str()));
    EXPECT_EQ(ReadBytes(target), "keep");
}

TEST_F(ProfilePanelTest, ProfilesMadeWithinOneTickGetTheirOwnIdsAndDocuments)
{
    WriteProfiles({"A"}, 0);
    Load();
    // The source returns the same stamp for each call, so the panel has to tell the ids apart
    // itself: the last number counts up from 005 to 006 and 007, keeping its three digits.
    panel->SetTimeStampSource([] { return std::string("2026_12_17_11_00_00_005"); });
    panel->NewProfile();
    panel->NewProfile();
    panel->CopyProfile();
    const std::string first = ListId(1);
    const std::string second = ListId(2);
    const std::string third = ListId(3);
    EXPECT_EQ(first, "2026_12_17_11_00_00_005");
    EXPECT_EQ(second, "2026_12_17_11_00_00_006");
    EXPECT_EQ(third, "2026_12_17_11_00_00_007");
    EXPECT_EQ(ReadDocument(first)["profilename"].asString(), "profile1");
    EXPECT_EQ(ReadDocument(second)["profilename"].asString(), "profile2");

    // New and copied profiles do not become the combo's selection, so the one to delete is
    // selected explicitly.
    panel->SelectProfile(1, false);
    panel->DeleteProfile();
    EXPECT_FALSE(DocumentExists(first));
    EXPECT_TRUE(DocumentExists(second)) << "a delete removes one profile's document";
}

TEST_F(ProfilePanelTest, AnIdThatCouldLeaveTheFolderIsReplaced)
{
    // After the C++ and JSON escapes are resolved the first id reads ..\..\outside, and the second
    // is empty. Loading keeps both names and replaces only the ids.
    WriteList("{\"profilelist\": [{\"profilename\": \"A\", \"profileUUID\": \"..\\\\..\\\\outside\"},"
              " {\"profilename\": \"B\", \"profileUUID\": \"\"}], \"profileselect\": 0}");
    Load();
    EXPECT_EQ(ListNames(), (Names{"A", "B"}));
    for (int index = 0; index < 2; ++index) {
        const std::string id = ListId(index);
        EXPECT_TRUE(IsUsableProfileId(Utf8ToDuiString(id))) << id;
    }
    // The document's path is built from the id, so two equal replacements would make both profiles
    // share one file.
    EXPECT_NE(ListId(0), ListId(1));
    EXPECT_EQ(panel->GetCurrentProfileId().Str(), Utf8ToDuiString(ListId(0)).Str());
}

TEST_F(ProfilePanelTest, UsableIds)
{
    const struct {
        const wchar_t* id;
        bool usable;
    } rows[] = {{L"2026_12_17_11_00_00_005", true}, {L"", false},      {L"  ", false},
                {L"..", false},                     {L"a\\b", false},  {L"a/b", false},
                {L"C:x", false},                    {L"x..y", false}};
    for (const auto& row : rows) {
        EXPECT_EQ(IsUsableProfileId(row.id), row.usable) << row.id;
    }
}

TEST_F(ProfilePanelTest, SelectTabSelectsOneAndNineClearsAll)
{
    WriteProfiles({"A"}, 0);
    Load();
    RecordingNotifier notifications(manager);
    // For tab 9 the comparison asks for index 8, which the loop never reaches, so all eight tabs
    // are expected to be unselected.
    for (int tab = 1; tab <= 9; ++tab) {
        panel->SelectTab(tab);
        for (int index = 0; index < 8; ++index) {
            EXPECT_EQ(Tab(TABS[index])->IsSelected(), index == tab - 1) << tab << " " << index;
        }
    }
    // The recorder was attached after Load, so this covers the nine SelectTab calls alone: they
    // raise no notification.
    EXPECT_TRUE(notifications.Seen().empty());
}

TEST_F(ProfilePanelTest, TabsHiddenByDeviceType)
{
    // Visible tabs in tab order: lighting, keys, macros, system, pointer,
    // sound, voice, surround.
    const struct {
        int deviceType;
        const char* visible;
    } rows[] = {
        {1, "11110000"}, {2, "11111000"}, {3, "10000000"}, {4, "10010000"},
        {5, "10000000"}, {6, "11111000"}, {7, "10000111"}, {9, "11111000"},
    };
    for (const auto& row : rows) {
        WriteProfiles({"A"}, 0);
        Load(row.deviceType);
        for (int index = 0; index < 8; ++index) {
            EXPECT_EQ(Tab(TABS[index])->IsOwnVisible(), row.visible[index] == '1')
                << row.deviceType << " " << index;
        }
    }
}

TEST_F(ProfilePanelTest, ProfileMenuShowsAndHidesAndTheBarMakesRoomForIt)
{
    WriteProfiles({"A"}, 0);
    Load();
    EXPECT_FALSE(panel->IsProfileMenuVisible());
    EXPECT_EQ(panel->GetFixedHeight(), 30);
    // Two rounds show that the extra 34 is taken back on hiding: the height goes 30, 64, 30, 64,
    // 30. A second show while the menu is open must not add it again, which would give 98.
    for (int round = 0; round < 2; ++round) {
        panel->ShowProfileMenu(true);
        EXPECT_TRUE(manager.FindControl(L"profile_menu_layout")->IsOwnVisible());
        EXPECT_TRUE(panel->IsProfileMenuVisible());
        EXPECT_EQ(panel->GetFixedHeight(), 64);
        panel->ShowProfileMenu(true);
        EXPECT_EQ(panel->GetFixedHeight(), 64) << "shown once";
        panel->ShowProfileMenu(false);
        EXPECT_FALSE(panel->IsProfileMenuVisible());
        EXPECT_EQ(panel->GetFixedHeight(), 30);
    }
}

// The macro list: names and limits, renames, deletes, ids, import and
// export, with "macro.config" checked after each.

#include <gmock/gmock.h>

#include "platform/duilib/edit.h"
#include "tests/macro_panel/macro_panel_fixture.h"

using ::testing::ElementsAre;

namespace {

using Names = std::vector<std::string>;
using RowTexts = std::vector<std::wstring>;

}  // namespace

// The new macro is appended, selected and written to the list file, with the time stamp as its id.
// In the second part MACRO_2 takes the number 2 despite its case, so the next free name is
// macro_3.
TEST_F(MacroPanelTest, AddNamesTheLowestFreeNumberWithoutRegardToCase)
{
    Load();
    EXPECT_EQ(panel->AddMacro(), L"macro_1");
    EXPECT_THAT(ListNames(), ElementsAre("macro_1"));
    EXPECT_EQ(ReadList()["MacroInfo"][0]["Guid"].asString(), stamp);
    EXPECT_EQ(panel->GetSelectedMacroIndex(), 0);

    WriteList({"macro_1", "MACRO_2"});
    Load();
    EXPECT_EQ(panel->AddMacro(), L"macro_3");
    EXPECT_THAT(ListNames(), ElementsAre("macro_1", "MACRO_2", "macro_3"));
}

// The freed number is used again, but the row goes to the end: order follows the time of adding,
// not the number. File and screen must agree on it.
TEST_F(MacroPanelTest, ADeletedNameIsTakenAgainAtTheEnd)
{
    WriteList({"macro_1", "macro_2"});
    Load();
    SelectMacro(0);
    EXPECT_EQ(panel->DeleteSelectedMacro(), 0);
    EXPECT_THAT(ListNames(), ElementsAre("macro_2"));
    EXPECT_EQ(panel->AddMacro(), L"macro_1");
    EXPECT_THAT(ListNames(), ElementsAre("macro_2", "macro_1"));
    EXPECT_EQ(RowNames(), (RowTexts{L"macro_2", L"macro_1"}));
}

TEST_F(MacroPanelTest, FiftyMacrosRefuseAnAddAndAnImport)
{
    Names names;
    // None of these names has the form macro_N, so the fiftieth macro is still called macro_1.
    for (int index = 0; index < 49; ++index) {
        names.push_back("m" + std::to_string(index));
    }
    WriteList(names);
    // The file to import exists, so the refusal below comes from the limit and not from a missing
    // file.
    WriteMacro("source", Json::Value(Json::arrayValue));
    Load();
    EXPECT_EQ(panel->AddMacro(), L"macro_1");
    EXPECT_EQ(ListNames().size(), 50u);
    EXPECT_EQ(panel->AddMacro(), L"");
    EXPECT_EQ(panel->ImportMacro(MacroPath("source").c_str()), L"");
    EXPECT_EQ(ListNames().size(), 50u);
    EXPECT_EQ(NameList()->GetCount(), 50);
}

// The clock gives both adds the same stamp, so the second id moves on by one millisecond, from 000
// to 001. Ids name the macro files; with equal ids two macros would share one file.
TEST_F(MacroPanelTest, TwoAddsWithinOneTickGetTwoIds)
{
    Load();
    panel->AddMacro();
    panel->AddMacro();
    const Json::Value infos = ReadList()["MacroInfo"];
    ASSERT_EQ(infos.size(), 2u);
    EXPECT_EQ(infos[0]["Guid"].asString(), "2026_12_17_10_00_00_000");
    EXPECT_EQ(infos[1]["Guid"].asString(), "2026_12_17_10_00_00_001");
}

TEST_F(MacroPanelTest, RenameRefusesATakenOrBlankName)
{
    const struct {
        const wchar_t* typed;
        int index;
        const wchar_t* result;
        const char* stored;
    } cases[] = {
        {L"Macro_1", 0, L"", "macro_1"},      // the selected row takes part
        {L"MACRO_2", 0, L"", "macro_1"},
        {L"   ", -1, L"IsEmpty", "macro_1"},
        {L"fire", 0, L"fire", "fire"},
    };
    // The list is written and loaded anew for each case, so a rename can't affect the next one.
    for (const auto& row : cases) {
        WriteList({"macro_1", "macro_2"});
        Load();
        SelectMacro(0);
        Child<CEditUI>(L"macro_edit_macroname")->SetText(row.typed);
        // A value that no case expects, so the check shows that the call did write the index.
        int index = 7;
        EXPECT_EQ(panel->RenameSelectedMacro(index), row.result) << row.stored;
        EXPECT_EQ(index, row.index);
        EXPECT_EQ(ListNames()[0], row.stored);
    }
    EXPECT_EQ(Child<CEditUI>(L"macro_edit_macroname")->GetText(), L"");
}

// The empty result is the same as for a taken name; the index tells them apart, -1 here and 0
// there.
TEST_F(MacroPanelTest, RenameWithoutSelectionDoesNothing)
{
    WriteList({"macro_1"});
    Load();
    Child<CEditUI>(L"macro_edit_macroname")->SetText(L"x");
    int index = 7;
    EXPECT_EQ(panel->RenameSelectedMacro(index), L"");
    EXPECT_EQ(index, -1);
    EXPECT_THAT(ListNames(), ElementsAre("macro_1"));
}

TEST_F(MacroPanelTest, DeleteShowsTheFirstMacroAndRemovesTheFile)
{
    WriteList({"a", "b", "c"});
    Json::Value steps(Json::arrayValue);
    // Gives the first macro one step with button 4. Seeing that button after the delete shows that
    // the step rows were loaded again for the macro now selected.
    steps.append(KeyStep(4, "down", "5"));
    WriteMacro("id0", steps);
    WriteMacro("id1", Json::Value(Json::arrayValue));
    Load();
    SelectMacro(1);
    // Returns the index of the deleted row, while the selection goes to row 0 and not to the
    // neighbour that moved up.
    EXPECT_EQ(panel->DeleteSelectedMacro(), 1);
    EXPECT_THAT(ListNames(), ElementsAre("a", "c"));
    EXPECT_EQ(panel->GetSelectedMacroIndex(), 0);
    EXPECT_EQ(RowButtons(), std::vector<int>{4});
    EXPECT_EQ(GetFileAttributesW(MacroPath("id1").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(GetFileAttributesW(MacroPath("id0").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(MacroPanelTest, DeletingTheOnlyMacroDisablesTheEditingControls)
{
    Load();
    panel->AddMacro();
    // Checked as enabled first, so that the disabled state below is the work of the delete.
    for (const wchar_t* name : {L"macro_action_layout", L"mouse_move_layout", L"macro_btn_export",
                                L"macro_btn_name_sub", L"macro_btn_name_edit"}) {
        EXPECT_TRUE(Child<CControlUI>(name)->IsEnabled()) << name;
    }
    EXPECT_EQ(panel->DeleteSelectedMacro(), 0);
    EXPECT_TRUE(ListNames().empty());
    EXPECT_EQ(ActionList()->GetCount(), 0);
    for (const wchar_t* name : {L"macro_action_layout", L"mouse_move_layout", L"macro_btn_export",
                                L"macro_btn_name_sub", L"macro_btn_name_edit"}) {
        EXPECT_FALSE(Child<CControlUI>(name)->IsEnabled()) << name;
    }
    // With nothing left to select, the delete reports -1.
    EXPECT_EQ(panel->DeleteSelectedMacro(), -1);
}

// Ids are read from a file anyone may edit: one that steps out of the
// folder names no file to delete or write.
TEST_F(MacroPanelTest, AnIdOutsideTheFolderNamesNoFile)
{
    ASSERT_TRUE(WriteBytes(root.File(L"victim.mac"), "keep"));
    // In JSON the doubled backslash stands for one, so the id read is ..\victim, a path that leads
    // up out of the macro folder.
    ASSERT_TRUE(WriteBytes(folder + L"macro.config",
                           R"({"MacroInfo": [{"MacroName": "m", "Guid": "..\\victim"}]})"));
    Load();
    SelectMacro(0);
    panel->SaveMacro();
    // The row itself is still deleted, as the 0 shows; just the file is left alone.
    EXPECT_EQ(panel->DeleteSelectedMacro(), 0);
    EXPECT_EQ(ReadBytes(root.File(L"victim.mac")), "keep");
}

TEST_F(MacroPanelTest, ImportAndExportCopyTheBytes)
{
    // Line ends, uneven spacing and non-ASCII bytes that parsing and writing again could change,
    // so the comparison shows a plain copy. The name inside the file isn't used: the import is
    // called macro_1.
    const std::string bytes = "{\r\n   \"Events\" : [],\r\n   \"MacroName\" : \"\xE5\xAE\x8F\",\r\n   \"Version\" : 64\r\n}\r\n";
    ASSERT_TRUE(WriteBytes(root.File(L"in.mac"), bytes));
    Load();
    EXPECT_EQ(panel->ImportMacro(root.File(L"in.mac").c_str()), L"macro_1");
    EXPECT_EQ(ReadBytes(MacroPath(stamp)), bytes);
    EXPECT_TRUE(panel->ExportMacro(root.File(L"out.mac").c_str()));
    EXPECT_EQ(ReadBytes(root.File(L"out.mac")), bytes);
}

TEST_F(MacroPanelTest, AFileThatCannotBeOpenedImportsNothing)
{
    Load();
    EXPECT_EQ(panel->ImportMacro(root.File(L"missing.mac").c_str()), L"");
    EXPECT_EQ(panel->ImportMacro(L""), L"");
    EXPECT_EQ(NameList()->GetCount(), 0);
    // A failed import must not create the list file either.
    EXPECT_EQ(GetFileAttributesW((folder + L"macro.config").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(MacroPanelTest, ExportingAMacroNeverSavedGivesAnEmptyFile)
{
    ASSERT_TRUE(WriteBytes(root.File(L"out.mac"), "old"));
    Load();
    // With no macro selected the export fails and leaves the existing target untouched.
    EXPECT_FALSE(panel->ExportMacro(root.File(L"out.mac").c_str()));
    EXPECT_EQ(ReadBytes(root.File(L"out.mac")), "old");
    panel->AddMacro();
    // Adding a macro saves no steps, so there are no bytes to copy. The export still succeeds and
    // replaces the old content with an empty file.
    EXPECT_TRUE(panel->ExportMacro(root.File(L"out.mac").c_str()));
    EXPECT_NE(GetFileAttributesW(root.File(L"out.mac").c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(ReadBytes(root.File(L"out.mac")), "");
}

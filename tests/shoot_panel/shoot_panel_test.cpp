// The shooting-pattern editor on a temporary folder: a bullet saved from
// its controls and shown again, the selection clamps, the default copies
// that seed the gun files, and resets, imports and exports that never
// leave a gun file half written.

#include <gtest/gtest.h>

#include "device_link/json_file_helper.h"
#include "platform/duilib/edit.h"
#include "tests/shoot_panel/shoot_panel_fixture.h"

namespace {

// Cannot be parsed, and its line end of two characters lets a byte comparison notice a copy made
// in text mode.
const char NOT_JSON[] = "recoil: up, up, left\r\n";

}  // namespace

TEST_F(ShootPanelTest, ASavedBulletIsSixIntegerStepsAndShowsAgainAsTyped)
{
    Load();
    // Read before the save as the reference for the entries that must stay as they were.
    const Json::Value defaults = CJsonFileHelper().ReadJsonFile(DefaultPath(0).c_str());
    panel->SelectBullet(3);
    Type(true, L"12", false, L"34", L"56");
    panel->SaveCurrentBullet();

    const Json::Value events = ReadGun(0)["Events"];
    // Thirty bullets of six steps each.
    ASSERT_EQ(events.size(), 180u);
    const char* actions[] = {"down", "up", "down", "up", "down", "up"};
    const int buttons[] = {1, 1, 12, 34, 0, 0};
    const int delays[] = {10, 0, 5, 56, 0, 0};
    const int types[] = {1, 1, 4, 5, 4, 5};
    for (int entry = 0; entry < 6; ++entry) {
        // Bullet 3 starts at 3 * 6 = 18.
        const Json::Value& step = events[18 + entry];
        EXPECT_EQ(step["Action"].asString(), actions[entry]) << entry;
        EXPECT_TRUE(step["Button"].isInt() && step["Delay"].isInt() && step["Type"].isInt()) << entry;
        EXPECT_EQ(step["Button"].asInt(), buttons[entry]) << entry;
        EXPECT_EQ(step["Delay"].asInt(), delays[entry]) << entry;
        EXPECT_EQ(step["Type"].asInt(), types[entry]) << entry;
    }
    // Entries 17 and 24 border the saved bullet's 18 to 23; 0 and 179 are the ends of the list.
    for (int index : {0, 17, 24, 179}) {
        EXPECT_EQ(events[index], defaults["Events"][index]) << index;
    }

    // Overwrites the controls without saving. After going to bullet 4 and back, the earlier values
    // can only have come from the file.
    Type(false, L"0", true, L"0", L"0");
    panel->SelectBullet(4);
    panel->SelectBullet(3);
    const Shown shown = ShownBullet();
    EXPECT_TRUE(shown.left);
    EXPECT_EQ(shown.xText, L"mouse_move_to_left_text");
    EXPECT_FALSE(shown.up);
    EXPECT_EQ(shown.yText, L"mouse_move_to_down_text");
    EXPECT_EQ(shown.horizontal, L"12");
    EXPECT_EQ(shown.vertical, L"34");
    EXPECT_EQ(shown.delay, L"56");
}

TEST_F(ShootPanelTest, AmountsAndDelaysAreStoredAsTheIntegersTyped)
{
    Load();
    // A negative amount and one beyond 16 bits must be stored without clamping, and a delay that
    // is no number becomes 0.
    Type(false, L"-7", true, L"70000", L"abc");
    panel->SaveCurrentBullet();
    const Json::Value events = ReadGun(0)["Events"];
    // Entries 2 and 3 are the horizontal and vertical moves of bullet 0, which Load selected. Up
    // is stored as "down".
    EXPECT_EQ(events[2]["Button"], -7);
    EXPECT_EQ(events[3]["Button"], 70000);
    EXPECT_EQ(events[3]["Delay"], 0);
    EXPECT_EQ(events[3]["Action"], "down");
}

TEST_F(ShootPanelTest, AGunFileDeletedMeanwhileHoldsOnlyTheSavedBulletAfterTheNextSave)
{
    Load();
    panel->SelectGun(2);
    panel->SelectBullet(1);
    // The file goes away after the panel has selected the gun, so a save that used remembered
    // content would bring the other bullets back.
    ASSERT_TRUE(::DeleteFileW(GunPath(2).c_str()));
    Type(false, L"1", false, L"2", L"3");
    panel->SaveCurrentBullet();
    const Json::Value events = ReadGun(2)["Events"];
    // Bullet 1 ends at entry 11, so the list has 12 entries and those of bullet 0 are null. Its
    // delay is in entry 6 + 3 = 9.
    ASSERT_EQ(events.size(), 12u);
    EXPECT_TRUE(events[0].isNull());
    EXPECT_TRUE(events[5].isNull());
    EXPECT_EQ(events[9]["Delay"], 3);
}

TEST_F(ShootPanelTest, SelectionsStayWithinTheGunsAndBullets)
{
    Load();
    // Too large a number is held at 29 and a negative one at 0. The label counts from one, so
    // bullet 12 shows as 13.
    const struct {
        int asked;
        int bullet;
        const wchar_t* number;
    } bullets[] = {{35, 29, L"30"}, {-3, 0, L"1"}, {12, 12, L"13"}};
    for (const auto& c : bullets) {
        panel->SelectBullet(c.asked);
        EXPECT_EQ(panel->GetCurrentBullet(), c.bullet) << c.asked;
        EXPECT_EQ(Child<CControlUI>(L"bullet_select_index")->GetText(), c.number) << c.asked;
        // Looks at all thirty options, because the earlier choice must be cleared as well as the
        // new one set.
        for (int option = 0; option < 30; ++option) {
            const CDuiString name = CDuiString(L"bullet_op_") + std::to_wstring(option).c_str();
            EXPECT_EQ(Child<COptionUI>(name.GetData())->IsSelected(), option == c.bullet) << c.asked << " " << option;
        }
    }
    // Stepping stops at both ends and does not wrap round from 0 to 29 or back.
    panel->SelectBullet(0);
    panel->SelectPreviousBullet();
    EXPECT_EQ(panel->GetCurrentBullet(), 0);
    panel->SelectBullet(29);
    panel->SelectNextBullet();
    EXPECT_EQ(panel->GetCurrentBullet(), 29);
    panel->SelectPreviousBullet();
    EXPECT_EQ(panel->GetCurrentBullet(), 28);

    auto* pictures = Child<CTabLayoutUI>(L"shoot_image_display_switch");
    // Guns are clamped in the same way, 7 to 3 and -1 to 0, and the picture tab has to follow the
    // clamped number, not the one asked for.
    for (const auto& c : {std::pair<int, int>{7, 3}, {-1, 0}, {2, 2}}) {
        panel->SelectGun(c.first);
        EXPECT_EQ(panel->GetCurrentGun(), c.second) << c.first;
        EXPECT_EQ(pictures->GetCurSel(), c.second) << c.first;
        for (int gun = 0; gun < 4; ++gun) {
            const CDuiString name = CDuiString(L"shoot_gun_op_") + std::to_wstring(gun).c_str();
            EXPECT_EQ(Child<COptionUI>(name.GetData())->IsSelected(), gun == c.second) << c.first << " " << gun;
        }
    }
    EXPECT_EQ(panel->GetCurrentBullet(), 28) << "a gun choice loads no other bullet";
}

TEST_F(ShootPanelTest, InitReplacesMissingEmptyAndMalformedGunFilesByTheirDefaults)
{
    // Valid JSON, though it holds no bullets: such a file is the user's and must survive Init
    // unchanged.
    const std::string kept = "{\"Events\": []}\n";
    // The files are prepared before Load, since Init runs inside it. Gun 0 is left out on purpose
    // as the missing file.
    ASSERT_TRUE(WriteBytes(GunPath(1), ""));
    ASSERT_TRUE(WriteBytes(GunPath(2), NOT_JSON));
    ASSERT_TRUE(WriteBytes(GunPath(3), kept));
    Load();
    EXPECT_EQ(ReadBytes(GunPath(0)), ReadBytes(DefaultPath(0)));
    EXPECT_EQ(ReadBytes(GunPath(1)), ReadBytes(DefaultPath(1)));
    EXPECT_EQ(ReadBytes(GunPath(2)), ReadBytes(DefaultPath(2)));
    EXPECT_EQ(ReadBytes(GunPath(3)), kept);
    // Rules out that the comparisons above held merely because both sides were empty.
    EXPECT_FALSE(ReadBytes(DefaultPath(0)).empty());
}

TEST_F(ShootPanelTest, AResetTakesTheDefaultAndWithoutOneKeepsTheGunFileByteForByte)
{
    Load();
    panel->SelectGun(1);
    Type(true, L"9", true, L"9", L"9");
    panel->SaveCurrentBullet();
    // The edited bytes are kept so that the failed reset can be compared exactly, not just by its
    // parsed values.
    const std::string edited = ReadBytes(GunPath(1));

    // Points the panel at a folder that doesn't exist, so there is no default to copy.
    defaultFolder = root.File(L"nothing_here\\");
    panel->SetDefaultFolder(defaultFolder.c_str());
    EXPECT_FALSE(panel->ResetCurrentGun());
    EXPECT_EQ(ReadBytes(GunPath(1)), edited);
    // After a failed reset the controls must also still show the edited bullet.
    EXPECT_EQ(ShownBullet().delay, L"9");

    defaultFolder = (CPaintManagerUI::GetInstancePath() + L"DefaultData\\").Str();
    panel->SetDefaultFolder(defaultFolder.c_str());
    EXPECT_TRUE(panel->ResetCurrentGun());
    EXPECT_EQ(ReadBytes(GunPath(1)), ReadBytes(DefaultPath(1)));
    const Json::Value shipped = CJsonFileHelper().ReadJsonFile(DefaultPath(1).c_str());
    // Load selected bullet 0, whose delay is in its vertical step, entry 3. The controls must show
    // it without a new selection.
    EXPECT_EQ(ShownBullet().delay, std::to_wstring(shipped["Events"][3]["Delay"].asInt()));
    EXPECT_EQ(UserFiles().size(), 4u) << "no temporary file is left behind";
}

TEST_F(ShootPanelTest, AnImportThatCannotBeReadKeepsTheGunFileAndAnyReadableFileIsTaken)
{
    Load();
    panel->SelectGun(2);
    const std::string before = ReadBytes(GunPath(2));
    // A missing file, a folder and an empty path each have to be refused without touching the gun
    // file or leaving another file in the user folder.
    EXPECT_FALSE(panel->ImportGunFile(root.File(L"missing.shoot").c_str()));
    EXPECT_FALSE(panel->ImportGunFile(root.Path().c_str()));
    EXPECT_FALSE(panel->ImportGunFile(L""));
    EXPECT_EQ(ReadBytes(GunPath(2)), before);
    EXPECT_EQ(UserFiles().size(), 4u);

    const std::wstring imported = root.File(L"spray.shoot");
    // The import copies bytes and does not judge them, so content that can't be parsed is
    // accepted.
    ASSERT_TRUE(WriteBytes(imported, NOT_JSON));
    // The source is made read-only to see that the copy doesn't keep that attribute, which would
    // block the save at the end of this test.
    ASSERT_TRUE(::SetFileAttributesW(imported.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_TRUE(panel->ImportGunFile(imported.c_str()));
    ::SetFileAttributesW(imported.c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadBytes(GunPath(2)), NOT_JSON);
    const Shown shown = ShownBullet();
    EXPECT_FALSE(shown.left || shown.up);
    // The three fields are joined, so "000" means that each shows a single 0.
    EXPECT_EQ(shown.horizontal + shown.vertical + shown.delay, L"000");
    EXPECT_EQ(ReadBytes(GunPath(0)), ReadBytes(DefaultPath(0))) << "only the current gun takes the file";

    // The imported copy is the user's own: a later save replaces it.
    Type(false, L"4", false, L"5", L"6");
    panel->SaveCurrentBullet();
    // The saved delay reads back although the file held no JSON before: the save starts a new
    // document in that case.
    EXPECT_EQ(ReadGun(2)["Events"][3]["Delay"], 6);
}

TEST_F(ShootPanelTest, AnExportCopiesTheCurrentGunFileAndNeverTouchesATargetWithoutOne)
{
    Load();
    // The saved edit makes gun 3's file differ from its default, so the export must have copied
    // the current file.
    panel->SelectGun(3);
    Type(false, L"1", false, L"1", L"1");
    panel->SaveCurrentBullet();
    const std::wstring target = root.File(L"out.shoot");
    EXPECT_TRUE(panel->ExportGunFile(target.c_str()));
    EXPECT_EQ(ReadBytes(target), ReadBytes(GunPath(3)));
    // The target's folder doesn't exist and isn't created; the export just reports failure.
    EXPECT_FALSE(panel->ExportGunFile(root.File(L"no_folder\\out.shoot").c_str()));
    EXPECT_FALSE(panel->ExportGunFile(L""));

    // The target already has content while the source is gone. The export must fail before it
    // opens or empties the target.
    ASSERT_TRUE(WriteBytes(target, "earlier"));
    ASSERT_TRUE(::DeleteFileW(GunPath(3).c_str()));
    EXPECT_FALSE(panel->ExportGunFile(target.c_str()));
    EXPECT_EQ(ReadBytes(target), "earlier");
}

TEST_F(ShootPanelTest, TheDirectionCaptionsFollowTheirOptions)
{
    Load();
    auto* x = Child<COptionUI>(L"bullet_x_check");
    auto* y = Child<COptionUI>(L"bullet_y_check");
    const struct {
        bool selected;
        const wchar_t* xText;
        const wchar_t* yText;
    } cases[] = {{true, L"mouse_move_to_left_text", L"mouse_move_to_up_text"},
                 {false, L"mouse_move_to_right_text", L"mouse_move_to_down_text"}};
    for (const auto& c : cases) {
        // The options are set first and the captions updated afterwards by separate calls, so each
        // update method can be checked alone.
        x->Selected(c.selected, false);
        y->Selected(c.selected, false);
        // A text that neither method writes, used to show that the horizontal update leaves the
        // vertical caption alone.
        y->SetText(L"untouched");
        panel->UpdateXDirectionText();
        EXPECT_EQ(x->GetRawText(), c.xText);
        EXPECT_EQ(y->GetRawText(), L"untouched");
        panel->UpdateYDirectionText();
        EXPECT_EQ(y->GetRawText(), c.yText);
    }
}

TEST_F(ShootPanelTest, WithoutItsControlsThePanelStillSeedsItsFilesAndWritesNothingElse)
{
    // Made directly and not from a layout, so it has no child controls and each lookup inside its
    // methods finds nothing.
    CShootControlUI bare;
    bare.SetUserFolder(userFolder.c_str());
    bare.SetDefaultFolder(defaultFolder.c_str());
    bare.Init();
    bare.SelectGun(1);
    bare.SelectBullet(4);
    bare.UpdateXDirectionText();
    bare.UpdateYDirectionText();
    const std::string seeded = ReadBytes(GunPath(1));
    EXPECT_EQ(seeded, ReadBytes(DefaultPath(1)));
    // With no controls to read there are no values to store, and the file must stay as seeded
    // instead of receiving zeros.
    bare.SaveCurrentBullet();
    EXPECT_EQ(ReadBytes(GunPath(1)), seeded);
    // The selection is remembered by the panel itself and doesn't depend on the option controls.
    EXPECT_EQ(bare.GetCurrentBullet(), 4);

    // A layout lacking one edit shows what it can but saves nothing.
    Load();
    CControlUI* delay = Child<CControlUI>(L"bullet_delay_eidt");
    // Taken out of the tree after Init, so the panel has to cope with a control that was there
    // earlier and is gone.
    ASSERT_TRUE(static_cast<CContainerUI*>(delay->GetParent())->Remove(delay));
    Child<CEditUI>(L"bullet_x_eidt")->SetText(L"3");
    Child<CEditUI>(L"bullet_y_eidt")->SetText(L"3");
    panel->SaveCurrentBullet();
    // The two remaining edits hold 3, so a partial save would show as a difference from the
    // default file.
    EXPECT_EQ(ReadBytes(GunPath(0)), ReadBytes(DefaultPath(0)));
    panel->SelectBullet(1);
    // The shipped bullet 1 has the amount 1, which differs from the 3 typed above and so proves
    // that the field was filled again.
    EXPECT_EQ(Child<CEditUI>(L"bullet_x_eidt")->GetText(), L"1") << "the other controls still show the bullet";
}

TEST_F(ShootPanelTest, TheShippedLayoutHoldsEveryControlThePanelAndTheMainWindowName)
{
    Load();
    std::vector<std::wstring> names = {L"shootdate_import_btn", L"shootdate_export_btn", L"shootdate_save_btn",
                                       L"shootdate_reset_btn",  L"shoot_image_display_switch",
                                       L"bullet_edit_layout",   L"bullet_select_index",
                                       L"bullet_selected_prev", L"bullet_selected_next",
                                       L"bullet_x_check",       L"bullet_y_check",
                                       L"bullet_x_eidt",        L"bullet_y_eidt",
                                       L"bullet_delay_eidt"};
    // The numbered controls are looked up by a prefix and an index from zero, so the layout must
    // use the same spelling and leave no gap.
    for (int gun = 0; gun < 4; ++gun) {
        names.push_back(L"shoot_gun_op_" + std::to_wstring(gun));
    }
    for (int bullet = 0; bullet < 30; ++bullet) {
        names.push_back(L"bullet_op_" + std::to_wstring(bullet));
    }
    for (const std::wstring& name : names) {
        // The names are plain ASCII, which is why copying them character by character into a
        // narrow string is enough for the message.
        EXPECT_NE(Child<CControlUI>(name.c_str()), nullptr) << std::string(name.begin(), name.end());
    }
    EXPECT_EQ(Child<CTabLayoutUI>(L"shoot_image_display_switch")->GetCount(), 4) << "one picture per gun";
    // The panel sets language keys as captions, so both options must be marked as resource text
    // for the translation to be shown.
    EXPECT_TRUE(Child<COptionUI>(L"bullet_x_check")->IsResourceText());
    EXPECT_TRUE(Child<COptionUI>(L"bullet_y_check")->IsResourceText());
}

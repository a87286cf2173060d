// The mouse page's key-information list and tool tips, and the logo's tool
// tip with the light mode.

#include <vector>

#include "tests/key_captions/mouse_page_fixture.h"

namespace {

// Logical buttons 0-9: left, right, middle, forward, back, the three DPI
// keys, then a key made a macro and one made a media key.
std::vector<KeyAssignment> MouseKeys()
{
    const KeyCode functions[] = {{0x10, 0x01, 0}, {0x10, 0x02, 0}, {0x10, 0x04, 0}, {0x10, 0x10, 0},
                                 {0x10, 0x08, 0}, {0x13, 0x01, 0}, {0x13, 0x02, 0}, {0x13, 0x03, 0},
                                 {0x70, 0x00, 0}, {0x30, 0xCD, 0}};
    std::vector<KeyAssignment> keys;
    for (uint16_t index = 0; index < 10; ++index) {
        // Both index and function pairs are filled alike, so no key differs between them.
        keys.push_back(KeyAssignment{index, functions[index], index, functions[index]});
    }
    return keys;
}

CDuiString RowText(CListUI* list, int row, int label)
{
    // Label 0 is the key's name and label 1 its function. Neither lookup is checked, so the row
    // and label must exist; callers assert the row count first.
    auto* element = static_cast<CContainerUI*>(list->GetItemAt(row)->GetInterface(L"Container"));
    return element->GetItemAt(label)->GetText();
}

// A light mode indexes MODE_NAMES from 0, while the custom lights start at 9: mode 10 gives
// CUSTOM_NAMES[1], "Yours".
const std::vector<CDuiString> MODE_NAMES = {L"Static", L"Breath", L"Wave", L"Neon", L"Flash"};
const std::vector<CDuiString> CUSTOM_NAMES = {L"Mine", L"Yours"};

}  // namespace

TEST_F(MousePageTest, EveryKeyHasARowThatIsShownWhileThePictureShowsTheKey)
{
    const std::vector<CDuiString> macros = {L"Reload"};
    CListUI* list = KeyInfoList();
    ASSERT_NE(list, nullptr);
    // The layout starts with this button hidden, which is what makes row 8 a hidden row below.
    ASSERT_FALSE(keyButtons[8]->IsOwnVisible());
    // Filling twice shows that the list is rebuilt and not appended to: the second run must still
    // give 10 rows, not 20.
    for (int run = 0; run < 2; ++run) {
        keyInfo.FillKeyInfoList(MouseKeys(), macros, MouseLightNames{0, MODE_NAMES, CUSTOM_NAMES});
        ASSERT_EQ(list->GetCount(), 10) << "run " << run;
        EXPECT_TRUE(list->IsOwnVisible());
    }
    for (int row = 0; row < 10; ++row) {
        // Hidden keys keep their rows, so a row's position stays equal to the key's index.
        EXPECT_EQ(list->GetItemAt(row)->IsOwnVisible(), row < 8) << row;
        EXPECT_EQ(list->GetItemAt(row)->GetFixedHeight(), 25) << row;
    }
    EXPECT_EQ(RowText(list, 0, 0), L"[mouse_key_left]");
    EXPECT_EQ(RowText(list, 0, 1), L"[mouse_key_left]");
    EXPECT_EQ(RowText(list, 7, 0), L"[mouse_key_DPI_loop]");
    EXPECT_EQ(RowText(list, 8, 0), L"[keyboard_key_GM]");
    // The function {0x70, 0x00, 0} is macro 0, the first entry of the list passed in.
    EXPECT_EQ(RowText(list, 8, 1), L"Reload");
    // The button gets its tool tip even though its row is hidden.
    EXPECT_EQ(keyButtons[9]->GetUserToolTitle(), L"[mouse_key_M8_key]");
    EXPECT_EQ(keyButtons[9]->GetUserToolText(), L"[media_play]");

    // Shown once the picture shows the key.
    keyButtons[8]->SetVisible(true);
    // The list is filled again after the button changes, and the check is made on the refreshed
    // row.
    keyInfo.FillKeyInfoList(MouseKeys(), macros, MouseLightNames{0, MODE_NAMES, CUSTOM_NAMES});
    EXPECT_TRUE(list->GetItemAt(8)->IsOwnVisible());
}

TEST_F(MousePageTest, RowsShowTheNameWhiteAndTheFunctionBlueWithAnEllipsis)
{
    keyInfo.FillKeyInfoList(MouseKeys(), {L"Reload"}, MouseLightNames{0, MODE_NAMES, CUSTOM_NAMES});
    auto* row = static_cast<CContainerUI*>(KeyInfoList()->GetItemAt(3)->GetInterface(L"Container"));
    ASSERT_EQ(row->GetCount(), 2);
    auto* name = static_cast<CLabelUI*>(row->GetItemAt(0)->GetInterface(L"Label"));
    auto* function = static_cast<CLabelUI*>(row->GetItemAt(1)->GetInterface(L"Label"));
    EXPECT_EQ(name->GetFixedWidth(), 200);
    // Colours are ARGB with a full alpha byte: 0xFF0099FF is opaque with red 0, green 0x99 and
    // blue 0xFF.
    EXPECT_EQ(name->GetTextColor(), 0xFFFFFFFFu);
    EXPECT_EQ(function->GetFixedWidth(), 180);
    EXPECT_EQ(function->GetTextColor(), 0xFF0099FFu);
    // Tested as a bit, since the style may hold other alignment flags.
    EXPECT_NE(function->GetTextStyle() & DT_END_ELLIPSIS, 0u);
}

TEST_F(MousePageTest, AMacroPastTheListKeepsWhatTheKeyShowed)
{
    keyInfo.FillKeyInfoList(MouseKeys(), {L"Reload"}, MouseLightNames{0, MODE_NAMES, CUSTOM_NAMES});
    // The second fill has no macros, so macro 0 has no name and key 8 keeps the "Reload" of the
    // first fill. Key 7 needs no macro and still reads as its function.
    keyInfo.FillKeyInfoList(MouseKeys(), {}, MouseLightNames{0, MODE_NAMES, CUSTOM_NAMES});
    EXPECT_EQ(keyButtons[8]->GetUserToolText(), L"Reload");
    EXPECT_EQ(keyButtons[7]->GetUserToolText(), L"[mouse_key_DPI_loop]");
}

TEST_F(MousePageTest, TheLogoNamesTheLightModeOrTheCustomLight)
{
    struct Case {
        int mode;
        const wchar_t* name;
    };
    // Five modes and two custom names leave gaps: 5 is past the modes but below the custom lights,
    // 11 would be the third custom name, and -1 is below both. Each of these gives an empty name.
    const Case cases[] = {{3, L"Neon"}, {10, L"Yours"}, {0, L"Static"}, {5, L""}, {11, L""}, {-1, L""}};
    for (const Case& test : cases) {
        keyInfo.UpdateLightInfoText(MouseLightNames{test.mode, MODE_NAMES, CUSTOM_NAMES});
        EXPECT_EQ(logo->GetUserToolTitle(), L"Logo");
        // The two heading lines stay even when the mode has no name.
        EXPECT_EQ(logo->GetUserToolText(), CDuiString(L"[Light_Set]\n[Overall_Light_Set]") + test.name)
            << test.mode;
    }
}

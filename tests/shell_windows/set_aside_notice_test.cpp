/*
 * Checks the notices about settings files that were damaged or could not be saved, first their
 * wording in two languages and then their display. ReportSetAside adds to a list that outlives a
 * single test, TakeSetAsideNotices empties it, and ShowSetAsideNotices shows what it holds in
 * modal message boxes. That is why the fixture drains the list before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "device_link/set_aside_notices.h"
#include "platform/duilib/duilib.h"
#include "shell/set_aside_notice_box.h"
#include "tests/shell_windows/modal_driver.h"
#include "tests/shell_windows/shipped_skin.h"

namespace {

const SetAsideNotice NOTICE = {L"C:\\data\\QORANT\\keyboard\\p.Json",
                                L"C:\\data\\QORANT\\keyboard\\p.Json.bak-20261217-083000"};

class SetAsideNoticeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UseShippedSkin());
        // The result is dropped on purpose: the call only clears notices that earlier code may
        // have reported.
        TakeSetAsideNotices();
    }
    void TearDown() override { CResourceManager::GetInstance()->Release(); }
};

TEST_F(SetAsideNoticeTest, TheTextNamesTheFileAndItsCopyInTheCurrentLanguage)
{
    const struct {
        const wchar_t* language;
        const wchar_t* setAside;
        const wchar_t* keptAs;
    } languages[] = {
        {L"lan_en.xml", L"This settings file was damaged and could not be read; default settings replace it:",
         L"The damaged file was kept as:"},
        {L"lan_cn.xml", L"此设置文件已损坏，无法读取，已换为默认设置：", L"损坏的文件已另存为："},
    };
    for (const auto& language : languages) {
        ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(language.language));
        // Four lines are expected: a heading, the original path, a second heading and the path of
        // the copy.
        const std::wstring expected = std::wstring(language.setAside) + L"\n" + NOTICE.original.GetData() +
                                      L"\n" + language.keptAs + L"\n" + NOTICE.keptAs.GetData();
        EXPECT_EQ(std::wstring(SetAsideNoticeText(NOTICE).GetData()), expected) << language.language;
    }
}

TEST_F(SetAsideNoticeTest, ANotSavedTextNamesTheFileInTheCurrentLanguage)
{
    // There is no copy in this case, so keptAs is empty and the text has two lines instead of
    // four.
    const SetAsideNotice notSaved = {NOTICE.original, CDuiString(), FileNoticeKind::NotSaved};
    const struct {
        const wchar_t* language;
        const wchar_t* text;
    } languages[] = {
        {L"lan_en.xml", L"The changes could not be saved to this settings file:"},
        {L"lan_cn.xml", L"更改未能保存到此设置文件："},
    };
    for (const auto& language : languages) {
        ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(language.language));
        EXPECT_EQ(std::wstring(SetAsideNoticeText(notSaved).GetData()),
                  std::wstring(language.text) + L"\n" + NOTICE.original.GetData())
            << language.language;
    }
}

TEST_F(SetAsideNoticeTest, EachNoticeIsShownOnceInTheMessageBox)
{
    ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(L"lan_en.xml"));
    // Both notices are queued before anything is shown, so one ShowSetAsideNotices call has to
    // open two boxes in turn.
    ReportSetAside(NOTICE);
    ReportSetAside(SetAsideNotice{L"C:\\a\\macro.config", L"C:\\a\\macro.config.bak-20261217-083000"});
    std::vector<std::wstring> shown;
    HWND confirmed = nullptr;
    CModalDriver driver(L"MsgWnd", [&](HWND box) {
        CPaintManagerUI* manager = ManagerOf(box);
        CControlUI* text = manager == nullptr ? nullptr : manager->FindControl(L"MessageText");
        // A click is only posted, so the next tick may still find the box just confirmed;
        // remembering its handle keeps it from being counted twice.
        if (box == confirmed || text == nullptr) {
            return false;
        }
        // The text is copied before the click, while the control is sure to exist.
        const std::wstring shownText = text->GetText().GetData();
        if (!ClickControl(box, L"confirm_btn")) {
            return false;
        }
        confirmed = box;
        shown.push_back(shownText);
        // Done once the second box is confirmed.
        return shown.size() == 2;
    });

    ShowSetAsideNotices(nullptr, 96);

    ASSERT_EQ(shown.size(), 2u);
    EXPECT_NE(shown[0].find(NOTICE.keptAs.GetData()), std::wstring::npos);
    EXPECT_NE(shown[1].find(L"macro.config.bak-20261217-083000"), std::wstring::npos);
    EXPECT_TRUE(TakeSetAsideNotices().empty());
    // The list is empty now, so no box may open; the driver stopped its timer after the second one
    // and would not close a third.
    ShowSetAsideNotices(nullptr, 96);
    EXPECT_EQ(shown.size(), 2u) << "told once";
}

}  // namespace

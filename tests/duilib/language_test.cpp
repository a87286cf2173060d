/*
 * Checks how controls turn text keys into words of the loaded language. The texts live in one
 * shared CResourceManager, and a control marked with SetResourceText resolves its key there when
 * it is read, so a text set earlier follows a later load. The fixture loads a small English table
 * before each test and releases it afterwards, because the manager and the static resource path
 * outlive a test.
 */
#include <gtest/gtest.h>

#include "platform/duilib/duilib.h"
#include "tests/support/temp_folder.h"

namespace {

const wchar_t* const ENGLISH =
    L"<Language name=\"English\">"
    L"<Text key=\"Profile_1\" value=\"Profile one\"/>"
    L"<Text key=\"Phone_type_1\" value=\"Android\"/>"
    L"<Text key=\"mode_0\" value=\"Static\"/>"
    L"</Language>";

class LanguageTest : public ::testing::Test {
protected:
    // LoadLanguage takes XML text, as here, or a file path under the resource path, as in the
    // switching test.
    void SetUp() override { ASSERT_TRUE(Resources()->LoadLanguage(ENGLISH)); }
    void TearDown() override
    {
        Resources()->Release();
        CPaintManagerUI::SetResourcePath(L"");
    }
    static CResourceManager* Resources() { return CResourceManager::GetInstance(); }
};

TEST_F(LanguageTest, TheFlagDecidesWhetherTextIsAKey)
{
    struct Case {
        bool flag;
        const wchar_t* text;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {true, L"Profile_1", L"Profile one"},
        {false, L"Profile_1", L"Profile_1"},
        {true, L"no_such_key", L"no_such_key"},
        {true, L"", L""},
    };
    for (const Case& test : cases) {
        CLabelUI label;
        label.SetResourceText(test.flag);
        label.SetText(test.text);
        EXPECT_EQ(label.GetText(), test.expected) << test.text << " flag " << test.flag;
        // The raw text stays the key as it was set, whatever the flag says.
        EXPECT_EQ(label.GetRawText(), test.text);
    }
}

TEST_F(LanguageTest, ToolTipsCaptionsItemsAndColumnsFollowTheFlag)
{
    CControlUI status;
    status.SetResourceText(true);
    status.SetToolTip(L"Phone_type_1");
    EXPECT_EQ(status.GetToolTip(), L"Android");

    COptionUI caption;
    caption.SetAttribute(L"resourcetext", L"true");
    caption.SetText(L"mode_0");
    EXPECT_EQ(caption.GetText(), L"Static");

    CComboUI combo;
    auto* item = new CListLabelElementUI;
    item->SetResourceText(true);
    item->SetText(L"mode_0");
    combo.Add(item);
    combo.SelectItem(0);
    // The flag is set on the item, not on the combo, which shows the resolved text of its selected
    // item.
    EXPECT_EQ(combo.GetText(), L"Static");

    CListTextElementUI row;
    row.SetText(1, L"mode_0");
    EXPECT_EQ(row.GetText(1), L"mode_0");
    // Setting the flag after the text still works, because the lookup happens on reading.
    row.SetResourceText(true);
    EXPECT_EQ(row.GetText(1), L"Static");
    EXPECT_EQ(row.GetText(5), L"");
}

TEST_F(LanguageTest, SwitchingLanguageChangesResolvedTexts)
{
    TempFolder skin;
    CreateDirectoryW(skin.File(L"lang").c_str(), nullptr);
    // The file opens with a UTF-8 byte order mark, and the value's six bytes must decode to the
    // two characters expected below.
    ASSERT_TRUE(WriteBytes(skin.File(L"lang\\lan_cn.xml"),
                           "\xEF\xBB\xBF<Language name=\"Chinese\"><Text key=\"Profile_1\" value=\"\xE9\x85\x8D\xE7\xBD\xAE\"/>"
                           "</Language>"));
    CPaintManagerUI::SetResourcePath(skin.Path().c_str());

    CPaintManagerUI manager;
    auto* label = new CLabelUI;
    label->SetName(L"text_test");
    label->SetResourceText(true);
    manager.AttachDialog(label);
    manager.UpdateLayout(RECT{0, 0, 100, 20});
    label->SetText(L"Profile_1");
    EXPECT_EQ(label->GetText(), L"Profile one");

    Resources()->SetLanguage(L"Chinese");
    ASSERT_TRUE(Resources()->LoadLanguage(L"lang\\lan_cn.xml"));
    // Drops the areas invalidated so far, so that the rectangle checked below comes from
    // ReloadText.
    manager.ValidateAll();
    Resources()->ReloadText();
    EXPECT_EQ(Resources()->GetLanguage(), L"Chinese");
    EXPECT_EQ(label->GetText(), L"\u914D\u7F6E");
    // Every window is asked to lay out and paint again.
    EXPECT_TRUE(manager.IsUpdateNeeded());
    EXPECT_EQ(manager.GetInvalidRect().right, 100);
    // Keys the new language lacks show as themselves.
    label->SetText(L"mode_0");
    // The English table had this key, so seeing the key itself shows that a load replaces the
    // table rather than adding to it.
    EXPECT_EQ(label->GetText(), L"mode_0");
}

TEST_F(LanguageTest, AFileThatCannotBeReadKeepsTheTextsBefore)
{
    // A missing file, XML cut short and a wrong root element each fail, and none may disturb the
    // table already loaded.
    EXPECT_FALSE(Resources()->LoadLanguage(L"missing\\lan_xx.xml"));
    EXPECT_FALSE(Resources()->LoadLanguage(L"<Language><Text key=\"a\""));
    EXPECT_FALSE(Resources()->LoadLanguage(L"<Res/>"));
    EXPECT_EQ(Resources()->GetText(L"Profile_1"), L"Profile one");
}

class FixedAnswer : public IQueryControlText {
public:
    // Null means no answer and sends the lookup on to the language table.
    LPCTSTR QueryControlText(LPCTSTR key, LPCTSTR) override
    {
        return CDuiString(key) == L"mode_0" ? L"asked" : nullptr;
    }
};

TEST_F(LanguageTest, AWindowMayAnswerTextsBeforeTheLanguageFile)
{
    FixedAnswer answer;
    Resources()->SetTextQueryInterface(&answer);
    EXPECT_EQ(Resources()->GetText(L"mode_0"), L"asked");
    EXPECT_EQ(Resources()->GetText(L"Profile_1"), L"Profile one");
    // The answering object is local while the manager is shared, so the pointer must be taken back
    // before the test returns.
    Resources()->SetTextQueryInterface(nullptr);
}

}  // namespace

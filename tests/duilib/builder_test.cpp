/*
 * Builds control trees from layout XML and checks the result through the paint manager. The tests
 * follow the path from a tag to a control: tag lookup, attributes, styles and defaults, files
 * found through the resource path, log lines for what cannot be built, and the DoInit call when a
 * control joins a manager. Build attaches the new root to the fixture's manager, which then finds
 * controls by name. The factory, resource manager, shared styles and resource path are shared
 * across the process, so TearDown resets them after each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/duilib/duilib.h"
#include "platform/duilib/ui_log.h"
#include "tests/support/temp_folder.h"

namespace {

// A null parentName skips the parent check; the root uses it.
struct LayoutCase {
    const wchar_t* name;
    const wchar_t* expectedClass;
    const wchar_t* parentName;
};

// Notes each tag name it is asked for and makes labels for two of them. Their user data says where
// they came from, which matters for Shared: the factory knows that name too. Null for other names
// passes the tag on to the factory.
class TagCounter : public IDialogBuilderCallback {
public:
    CControlUI* CreateControl(LPCTSTR className) override
    {
        asked.push_back(className);
        if (CDuiString(className) == L"Custom" || CDuiString(className) == L"Shared") {
            auto* label = new CLabelUI;
            label->SetUserData(L"from callback");
            return label;
        }
        return nullptr;
    }
    std::vector<std::wstring> asked;
};

// Makes a button, not a label, and marks it, so a control from here can be told from one the
// callback made.
CControlUI* CreateFactoryButton()
{
    auto* button = new CButtonUI;
    button->SetUserData(L"from factory");
    return button;
}

class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CControlFactory::GetInstance()->RegistControl(L"Shared", &CreateFactoryButton);
        CControlFactory::GetInstance()->RegistControl(L"FactoryOnly", &CreateFactoryButton);
    }
    void TearDown() override
    {
        CControlFactory::GetInstance()->UnregistAll();
        CResourceManager::GetInstance()->Release();
        CPaintManagerUI::RemoveAllSharedStyles();
        CPaintManagerUI::SetResourcePath(L"");
    }

    // Takes XML text, a layout name or a file path. On failure it returns null and attaches
    // nothing, so FindControl would have no new tree to search.
    CControlUI* Build(LPCTSTR xml, IDialogBuilderCallback* callback = nullptr)
    {
        CDialogBuilder builder;
        CControlUI* root = builder.Create(xml, nullptr, callback, &m_manager);
        if (root != nullptr) {
            m_manager.AttachDialog(root);
        }
        return root;
    }

    CPaintManagerUI m_manager;
};

TEST_F(BuilderTest, LayoutsBuildTheExpectedTree)
{
    const wchar_t* layout =
        L"<Window size=\"800,572\">"
        L" <VerticalLayout name=\"root\">"
        L"  <HorizontalLayout name=\"row\" height=\"30\">"
        L"   <Label name=\"title\" text=\"Hello\"/>"
        L"   <Button name=\"ok\"/>"
        L"   <Option name=\"pick\" group=\"g\"/>"
        L"  </HorizontalLayout>"
        L"  <TabLayout name=\"pages\"><Control name=\"page0\"/><Container name=\"page1\"/></TabLayout>"
        L"  <Combo name=\"combo\"><ListLabelElement name=\"item0\" text=\"a\"/></Combo>"
        L"  <List name=\"list\"><ListContainerElement name=\"row0\"><Edit name=\"edit\"/></ListContainerElement>"
        L"   <ListTextElement name=\"row1\"/></List>"
        L"  <ListEx name=\"listex\"/><Progress name=\"progress\"/><Slider name=\"slider\"/>"
        L"  <Text name=\"text\"/><ColorPalette name=\"palette\"/><RichEdit name=\"rich\" tipvalue=\"hint\"/>"
        L" </VerticalLayout>"
        L"</Window>";
    ASSERT_NE(Build(layout), nullptr);

    const LayoutCase cases[] = {
        {L"root", L"VerticalLayout", nullptr},
        {L"row", L"HorizontalLayout", L"root"},
        {L"title", L"Label", L"row"},
        {L"ok", L"Button", L"row"},
        {L"pick", L"Option", L"row"},
        {L"pages", L"TabLayout", L"root"},
        {L"page0", L"Control", L"pages"},
        {L"page1", L"Container", L"pages"},
        {L"combo", L"Combo", L"root"},
        {L"item0", L"ListLabelElement", L"combo"},
        {L"list", L"List", L"root"},
        {L"row0", L"ListContainerElement", L"list"},
        {L"edit", L"Edit", L"row0"},
        {L"row1", L"ListTextElement", L"list"},
        {L"listex", L"ListEx", L"root"},
        {L"progress", L"Progress", L"root"},
        {L"slider", L"Slider", L"root"},
        {L"text", L"Text", L"root"},
        {L"palette", L"ColorPalette", L"root"},
        {L"rich", L"RichEdit", L"root"},
    };
    for (const LayoutCase& expected : cases) {
        CControlUI* control = m_manager.FindControl(expected.name);
        ASSERT_NE(control, nullptr) << expected.name;
        EXPECT_STREQ(control->GetClass(), expected.expectedClass) << expected.name;
        EXPECT_EQ(control->GetManager(), &m_manager) << expected.name;
        if (expected.parentName != nullptr) {
            EXPECT_EQ(control->GetParent(), m_manager.FindControl(expected.parentName)) << expected.name;
        }
    }
    EXPECT_EQ(m_manager.FindControl(L"title")->GetText(), L"Hello");
    EXPECT_EQ(m_manager.FindControl(L"row")->GetFixedHeight(), 30);
    EXPECT_EQ(static_cast<CRichEditUI*>(m_manager.FindControl(L"rich"))->GetTipValue(), L"hint");
    // The size sits on the Window tag, which makes no control; the manager keeps it as text.
    EXPECT_EQ(m_manager.GetWindowAttributes().at(0).second, L"800,572");
    EXPECT_EQ(m_manager.FindControl(L"missing"), nullptr);
}

TEST_F(BuilderTest, AttributesReachTheControls)
{
    Build(L"<VerticalLayout name=\"root\" inset=\"1,2,3,4\" childpadding=\"5\">"
          L"<Label name=\"l\" textcolor=\"#FF102030\" bkcolor=\"#405060\" visible=\"false\" userdata=\"7\""
          L" tooltip=\"tip\" padding=\"1,1,1,1\" width=\"40\" align=\"center\"/>"
          L"<Edit name=\"e\" maxchar=\"4\" numberonly=\"true\"/>"
          L"<Slider name=\"s\" min=\"10\" max=\"20\" value=\"15\"/>"
          L"<Button name=\"b\" float=\"true\" pos=\"10,20,60,45\" enabled=\"false\"/>"
          L"</VerticalLayout>");
    auto* root = static_cast<CContainerUI*>(m_manager.FindControl(L"root"));
    EXPECT_EQ(root->GetInset().bottom, 4);
    EXPECT_EQ(root->GetChildPadding(), 5);
    auto* label = static_cast<CLabelUI*>(m_manager.FindControl(L"l"));
    EXPECT_EQ(label->GetTextColor(), 0xFF102030u);
    // Six digits carry no alpha, so #405060 becomes 0xFF405060, fully opaque.
    EXPECT_EQ(label->GetBkColor(), 0xFF405060u);
    EXPECT_FALSE(label->IsVisible());
    EXPECT_EQ(label->GetUserData(), L"7");
    EXPECT_EQ(label->GetToolTip(), L"tip");
    EXPECT_EQ(label->GetFixedWidth(), 40);
    EXPECT_TRUE(label->GetTextStyle() & DT_CENTER);
    auto* edit = static_cast<CEditUI*>(m_manager.FindControl(L"e"));
    EXPECT_EQ(edit->GetMaxChar(), 4u);
    EXPECT_TRUE(edit->IsNumberOnly());
    auto* slider = static_cast<CSliderUI*>(m_manager.FindControl(L"s"));
    EXPECT_EQ(slider->GetValue(), 15);
    CControlUI* button = m_manager.FindControl(L"b");
    EXPECT_TRUE(button->IsFloat());
    EXPECT_FALSE(button->IsEnabled());
    // The width comes from pos, given as left, top, right, bottom: 60 - 10 = 50.
    EXPECT_EQ(button->GetFixedWidth(), 50);
}

TEST_F(BuilderTest, TagsResolveBuiltInThenCallbackThenFactoryByExactName)
{
    TagCounter callback;
    Build(L"<VerticalLayout name=\"root\">"
          L"<Button name=\"builtin\"/><Custom name=\"custom\"/><Shared name=\"shared\"/>"
          L"<FactoryOnly name=\"factory\"/><factoryonly name=\"wrongcase\"><Label name=\"inner\"/></factoryonly>"
          L"</VerticalLayout>",
          &callback);
    // Built-in tags never reach the callback; every other tag does, in order.
    EXPECT_EQ(callback.asked, (std::vector<std::wstring>{L"Custom", L"Shared", L"FactoryOnly", L"factoryonly"}));
    EXPECT_STREQ(m_manager.FindControl(L"builtin")->GetClass(), L"Button");
    EXPECT_EQ(m_manager.FindControl(L"custom")->GetUserData(), L"from callback");
    EXPECT_EQ(m_manager.FindControl(L"shared")->GetUserData(), L"from callback");
    EXPECT_EQ(m_manager.FindControl(L"factory")->GetUserData(), L"from factory");
    // A tag nobody knows is skipped with everything inside it.
    EXPECT_EQ(m_manager.FindControl(L"wrongcase"), nullptr);
    EXPECT_EQ(m_manager.FindControl(L"inner"), nullptr);
    // Five tags are written under the root but four controls exist: factoryonly differs in case
    // from the registered name and so matches nothing.
    EXPECT_EQ(static_cast<CContainerUI*>(m_manager.GetRoot())->GetCount(), 4);
}

TEST_F(BuilderTest, StylesAndDefaultsExpandBeforeLaterAttributes)
{
    // The style sets width 60 and the width written after it replaces that with 70. An Edit takes
    // maxchar 9 from the default unless its own tag gives a value, as edit2 does with 3.
    Build(L"<Window>"
          L"<Style name=\"macro_label_keyboard_style\" textcolor=\"#FF00FF00\" align=\"right\" width=\"60\"/>"
          L"<Style name=\"shared_style\" shared=\"true\" height=\"12\"/>"
          L"<Default class=\"Edit\" maxchar=\"9\"/>"
          L"<VerticalLayout name=\"root\">"
          L"<Label name=\"styled\" style=\"macro_label_keyboard_style\" width=\"70\"/>"
          L"<Edit name=\"edit\"/><Edit name=\"edit2\" maxchar=\"3\"/>"
          L"</VerticalLayout></Window>");
    auto* styled = static_cast<CLabelUI*>(m_manager.FindControl(L"styled"));
    EXPECT_EQ(styled->GetTextColor(), 0xFF00FF00u);
    EXPECT_TRUE(styled->GetTextStyle() & DT_RIGHT);
    EXPECT_EQ(styled->GetFixedWidth(), 70);
    EXPECT_EQ(static_cast<CEditUI*>(m_manager.FindControl(L"edit"))->GetMaxChar(), 9u);
    EXPECT_EQ(static_cast<CEditUI*>(m_manager.FindControl(L"edit2"))->GetMaxChar(), 3u);

    // A control made in code and joined later takes the style by name, and
    // a shared style serves a control of another window.
    auto* label = new CLabelUI;
    // Added before the style is set: this style is not shared, so the label finds it through the
    // window it has joined.
    static_cast<CContainerUI*>(m_manager.GetRoot())->Add(label);
    label->SetAttribute(L"style", L"macro_label_keyboard_style");
    EXPECT_EQ(label->GetFixedWidth(), 60);
    // Has no manager, so only a shared style can reach it.
    CLabelUI alone;
    alone.SetAttribute(L"style", L"shared_style");
    EXPECT_EQ(alone.GetFixedHeight(), 12);
    alone.SetAttribute(L"style", L"no_such_style");
    EXPECT_EQ(alone.GetFixedHeight(), 12);
}

TEST_F(BuilderTest, IncludesAndLayoutNamesResolveAgainstTheResourcePath)
{
    TempFolder skin;
    CreateDirectoryW(skin.File(L"XML").c_str(), nullptr);
    CreateDirectoryW(skin.File(L"XML\\CustomControlXML").c_str(), nullptr);
    // Maps the name XML_MAIN to a file, which lets Build below take the name in place of a path.
    ASSERT_TRUE(WriteBytes(skin.File(L"res.xml"), "<Res><Layout name=\"XML_MAIN\" file=\"XML\\main.xml\"/></Res>"));
    // Starts with the UTF-8 byte order mark EF BB BF, which must not stop the parser.
    ASSERT_TRUE(WriteBytes(skin.File(L"XML\\main.xml"),
                           "\xEF\xBB\xBF<Window><VerticalLayout name=\"root\">"
                           "<Include source=\"XML\\CustomControlXML\\part.xml\"/>"
                           "<Label name=\"after\"/></VerticalLayout></Window>"));
    // The bytes E6 B5 8B are one character in UTF-8, U+6D4B, so the text check below shows that
    // the file is decoded as UTF-8.
    ASSERT_TRUE(WriteBytes(skin.File(L"XML\\CustomControlXML\\part.xml"),
                           "<Window><Label name=\"included\" text=\"\xE6\xB5\x8B\"/></Window>"));
    ASSERT_TRUE(WriteBytes(skin.File(L"XML\\loop.xml"),
                           "<VerticalLayout name=\"loop\"><Include source=\"XML\\loop.xml\"/></VerticalLayout>"));
    // Set before LoadResource, since res.xml and the paths inside it are relative to this folder.
    CPaintManagerUI::SetResourcePath(skin.Path().c_str());
    ASSERT_TRUE(CResourceManager::GetInstance()->LoadResource(L"res.xml"));

    ASSERT_NE(Build(L"XML_MAIN"), nullptr);
    auto* root = static_cast<CContainerUI*>(m_manager.GetRoot());
    // The include is replaced by the label from part.xml, without that file's Window tag: two
    // children, in document order.
    ASSERT_EQ(root->GetCount(), 2);
    EXPECT_EQ(root->GetItemAt(0)->GetName(), L"included");
    EXPECT_EQ(root->GetItemAt(0)->GetText(), L"\u6D4B");
    EXPECT_EQ(root->GetItemAt(1)->GetName(), L"after");

    // A layout that includes itself stops at a bounded depth.
    CDialogBuilder builder;
    // Built without a manager and attached to none, so the test owns this tree and deletes it.
    CControlUI* loop = builder.Create(L"XML\\loop.xml");
    ASSERT_NE(loop, nullptr);
    delete loop;
    EXPECT_EQ(builder.Create(L"XML\\absent.xml"), nullptr);
    EXPECT_EQ(builder.Create(L"<Window><Broken"), nullptr);
}

// KeepLine is a plain function with no object to write to, so the lines live in a static that it
// and the test both reach.
std::vector<std::wstring>& LoggedLines()
{
    static std::vector<std::wstring> lines;
    return lines;
}

void KeepLine(const wchar_t* text)
{
    LoggedLines().push_back(text);
}

bool AnyLineHolds(const std::wstring& first, const std::wstring& second)
{
    for (const std::wstring& line : LoggedLines()) {
        if (line.find(first) != std::wstring::npos && line.find(second) != std::wstring::npos) {
            return true;
        }
    }
    return false;
}

TEST_F(BuilderTest, UnknownTagsAndUnreadableLayoutsAreLoggedWithTheirFile)
{
    TempFolder skin;
    // Two of the four expected lines come from here: the unknown Mystery tag and the include of
    // gone.xml, which is never written. The include of part.xml works and brings in Riddle.
    ASSERT_TRUE(WriteBytes(skin.File(L"main.xml"),
                           "<Window><VerticalLayout><Mystery/><Include source=\"part.xml\"/>"
                           "<Include source=\"gone.xml\"/></VerticalLayout></Window>"));
    ASSERT_TRUE(WriteBytes(skin.File(L"part.xml"), "<Window><Label/><Riddle/></Window>"));
    // Cut off inside a tag, so it cannot be parsed and Create returns null.
    ASSERT_TRUE(WriteBytes(skin.File(L"cut.xml"), "<Window><VerticalLayout><Lab"));
    CPaintManagerUI::SetResourcePath(skin.Path().c_str());
    // The list is static and outlives a test, so it is emptied before the sink is set.
    LoggedLines().clear();
    SetUiLogSink(KeepLine);

    ASSERT_NE(Build(L"main.xml"), nullptr);
    EXPECT_EQ(CDialogBuilder().Create(L"cut.xml"), nullptr);
    // Without this, later tests would go on adding lines to the list.
    SetUiLogSink(nullptr);

    EXPECT_TRUE(AnyLineHolds(L"main.xml", L"<Mystery>"));
    EXPECT_TRUE(AnyLineHolds(L"part.xml", L"<Riddle>"));
    EXPECT_TRUE(AnyLineHolds(L"main.xml", L"gone.xml"));
    EXPECT_TRUE(AnyLineHolds(skin.File(L"cut.xml"), L"cannot be read"));
    // Exactly four: Mystery, Riddle, gone.xml and cut.xml. The known tags and the include that
    // worked add no line.
    EXPECT_EQ(LoggedLines().size(), 4u);
}

// A row that builds its content from a sub-layout when it joins a window,
// as the program's list rows do.
class SubLayoutRow : public CListContainerElementUI {
public:
    void DoInit() override
    {
        // Clears earlier content first, so a second call would replace the sub-layout and not
        // double it.
        RemoveAll();
        CDialogBuilder builder;
        // Passes the manager the row has joined, so the sub-layout is built for the same window.
        CControlUI* content = builder.Create(L"<HorizontalLayout name=\"content\"><Label name=\"text1\"/></HorizontalLayout>",
                                             nullptr, nullptr, m_pManager);
        if (content != nullptr) {
            Add(content);
        }
        ++initCount;
    }
    // Counts the calls, since the content alone would look the same after one call or several.
    int initCount = 0;
};

class RowCallback : public IDialogBuilderCallback {
public:
    CControlUI* CreateControl(LPCTSTR className) override
    {
        return CDuiString(className) == L"SubLayoutRow" ? new SubLayoutRow : nullptr;
    }
};

TEST_F(BuilderTest, ControlsOfALayoutInitialiseOnceWithTheirManager)
{
    RowCallback callback;
    Build(L"<List name=\"list\"><SubLayoutRow name=\"row\"/></List>", &callback);
    auto* row = static_cast<SubLayoutRow*>(m_manager.FindControl(L"row"));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->initCount, 1);
    EXPECT_NE(m_manager.FindControl(L"text1"), nullptr);
}

TEST_F(BuilderTest, DoInitRunsWhenAControlJoinsAManager)
{
    Build(L"<List name=\"list\"/>");
    auto* row = new SubLayoutRow;
    // The row is empty until it has a manager; adding it to an attached list is what triggers
    // DoInit.
    EXPECT_EQ(row->GetCount(), 0);
    auto* list = static_cast<CListUI*>(m_manager.FindControl(L"list"));
    list->Add(row);
    EXPECT_EQ(row->initCount, 1);
    ASSERT_EQ(row->GetCount(), 1);
    EXPECT_EQ(m_manager.FindSubControlByName(row, L"text1")->GetManager(), &m_manager);
    // The search goes down through the levels: from the list it passes the row and the content
    // layout to reach the same label as from the row.
    EXPECT_EQ(m_manager.FindSubControlByName(list, L"text1"), m_manager.FindSubControlByName(row, L"text1"));
    EXPECT_EQ(m_manager.FindSubControlByName(row, L"absent"), nullptr);
}

}  // namespace

// The language: which changes remake the shared font table, the faces that
// draw each shipped language, the saved choice in the registry, and the
// change itself, from the settings window's message too.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "devices/data_folders.h"
#include "platform/duilib/duilib.h"
#include "platform/duilib/xml_source.h"
#include "shell/about_wnd.h"
#include "shell/app_messages.h"
#include "shell/app_setup.h"
#include "shell/font_loader.h"
#include "shell/language_fonts.h"
#include "shell/language_list.h"
#include "shell/main_wnd.h"
#include "tests/shell_windows/modal_driver.h"
#include "tests/support/registry_sandbox.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wait_for.h"

namespace {

// Ids as the registry keeps them. In the shipped list the Chinese one stands at position 0 and the
// English one at 1, so a test passes a position in and reads an id back.
constexpr DWORD CHINESE_ID = 2052;
constexpr DWORD ENGLISH_ID = 1033;

// Takes what is already in the thread's queue, for whichever of its windows, and returns as soon
// as the queue is empty instead of waiting for more.
void PumpMessages()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// An empty result means the read failed, which keeps a missing id apart from every number that can
// be stored, 0 included.
std::optional<DWORD> StoredLanguageId()
{
    DWORD id = 0;
    return ReadSavedLanguageId(id) ? std::optional<DWORD>(id) : std::nullopt;
}

// Writes past CMainWnd so that a test can plant an id the program would not choose itself. The key
// is opened, not created: without a CreateKey before it the call returns false.
bool StoreLanguageId(DWORD id)
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, LANGUAGE_KEY_PATH, 0, KEY_SET_VALUE, &key) != ERROR_SUCCESS) {
        return false;
    }
    const bool stored = ::RegSetValueExW(key, LANGUAGE_VALUE_NAME, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&id),
                                         sizeof(id)) == ERROR_SUCCESS;
    ::RegCloseKey(key);
    return stored;
}

BOOL CALLBACK CountAboutWindows(HWND each, LPARAM count)
{
    // A class name longer than 31 characters is cut to fit and so cannot equal the eight letters
    // looked for.
    wchar_t name[32] = {};
    ::GetClassNameW(each, name, 32);
    *reinterpret_cast<int*>(count) += std::wstring(name) == L"AboutWnd" ? 1 : 0;
    // TRUE keeps the enumeration going after a match; stopping there would hide a second about
    // window.
    return TRUE;
}

// The face another window of the program draws its texts in by default.
CDuiString SharedDefaultFace()
{
    // This manager is made after the language change and sets no font of its own, so the face it
    // reports comes from the shared table.
    CPaintManagerUI other;
    return other.GetFontTable().GetFontInfo(CFontTable::DEFAULT_FONT_ID).face;
}

}  // namespace

// Indexes 0, 2 and 15 have faces of their own; every other language shares one.
TEST(LanguageFontRule, OnlyChangesToOrFromALanguageWithItsOwnFaceRemakeTheTable)
{
    // A current index of -1 means no language is in force yet, and then even language 1, which
    // uses the common face, needs the table made. After that 1 to 3 keeps it, while 1 to 2 and 2
    // to 1 both remake it.
    const struct {
        int current;
        int next;
        bool rebuilds;
    } cases[] = {{-1, 1, true}, {-1, 0, true}, {1, 3, false}, {3, 1, false}, {1, 2, true},
                 {2, 1, true},  {0, 5, true},  {5, 15, true}, {15, 4, true}, {0, 1, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageChangeRebuildsFonts(c.current, c.next), c.rebuilds) << c.current << " -> " << c.next;
    }
    // Ties the rule to the faces: 1 and 3 name the same face, which is why the change between them
    // may keep the table.
    EXPECT_STRNE(LanguageFontFace(0), LanguageFontFace(1));
    EXPECT_STREQ(LanguageFontFace(1), LanguageFontFace(3));
}

// Every text of a shipped language file has a glyph in the face of that
// language, loaded from the font files the program ships: no text shows
// as squares.
TEST(LanguageFonts, EachShippedLanguagesFaceHasAGlyphForEveryTextOfItsFile)
{
    CFontLoader chinese;
    CFontLoader latin;
    // The fonts are loaded before one is created by name, because GDI quietly substitutes another
    // face for a name it does not know.
    ASSERT_TRUE(chinese.Load(L"Font\\Simplified_Chinese.ttf"));
    ASSERT_TRUE(latin.Load(L"Font\\Marlix-Regular.otf"));
    const std::vector<LanguageEntry> languages = ReadLanguageList();
    // The position in this list is what picks the face below, so the count is checked first.
    ASSERT_EQ(languages.size(), 2u);
    // A memory DC is enough: glyphs are looked up in the selected font and nothing is drawn.
    HDC dc = ::CreateCompatibleDC(nullptr);
    for (size_t index = 0; index < languages.size(); ++index) {
        const wchar_t* face = LanguageFontFace(static_cast<int>(index));
        HFONT font = ::CreateFontW(-14, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, 0, 0, 0, 0, face);
        // The former font is kept to be selected again at the end of the pass, since a font has to
        // be out of the DC before it is deleted.
        HGDIOBJ previous = ::SelectObject(dc, font);
        // CreateFontW succeeds for a missing face too. Only the name read back from the DC shows
        // that the glyphs checked below belong to the shipped font and not to a substitute.
        wchar_t chosen[LF_FACESIZE] = {};
        ::GetTextFaceW(dc, LF_FACESIZE, chosen);
        EXPECT_STREQ(chosen, face) << "the face is one of the shipped fonts";
        pugi::xml_document document;
        const std::wstring file = CPaintManagerUI::GetInstancePath().Str() + L"skin\\" + languages[index].file.Str();
        ASSERT_TRUE(LoadXmlDocument(file.c_str(), document));
        int texts = 0;
        for (const pugi::xml_node& text : document.document_element().children("Text")) {
            const CDuiString value = XmlText(text.attribute("value").value());
            // One element more than the text has, so that an empty value still gives a buffer to
            // point at.
            std::vector<WORD> glyphs(static_cast<size_t>(value.GetLength()) + 1);
            ::GetGlyphIndicesW(dc, value.GetData(), value.GetLength(), glyphs.data(), GGI_MARK_NONEXISTING_GLYPHS);
            for (int at = 0; at < value.GetLength(); ++at) {
                // The flag makes a missing glyph come back as 0xFFFF. The lookup goes by UTF-16
                // unit, so a character stored as a surrogate pair would be looked up as two
                // halves.
                EXPECT_NE(glyphs[static_cast<size_t>(at)], 0xFFFF)
                    << "U+" << std::hex << static_cast<int>(value[at]) << " in " << face;
            }
            ++texts;
        }
        // Guards against a pass that proves nothing: with no Text elements found, the loop above
        // would succeed without looking up a glyph.
        EXPECT_GT(texts, 300);
        ::SelectObject(dc, previous);
        ::DeleteObject(font);
    }
    ::DeleteDC(dc);
}

// The language file's name comes from a data file: only a plain name of a
// file in the skin folder is taken.
TEST(LanguageList, LeavesOutEntriesWhoseFileIsNotAPlainNameInTheSkinFolder)
{
    TempFolder program;
    ::CreateDirectoryW(program.File(L"DefaultData").c_str(), nullptr);
    // The first four names lead to the parent folder, to a subfolder, to a drive and to no file at
    // all. The raw string keeps both backslashes, which JSON then reads as one.
    ASSERT_TRUE(WriteBytes(program.File(L"DefaultData\\Language.config"),
                           R"({"Language": [
                               {"Language_ID": 1, "Language_name": "A", "Language_file": "..\\a.xml"},
                               {"Language_ID": 2, "Language_name": "B", "Language_file": "sub/b.xml"},
                               {"Language_ID": 3, "Language_name": "C", "Language_file": "C:c.xml"},
                               {"Language_ID": 4, "Language_name": "D", "Language_file": ""},
                               {"Language_ID": 5, "Language_name": "E", "Language_file": "lan_e.xml",
                                "Language_text": "Eee"}]})"));
    SetDataFolderRoots(program.Path().c_str(), program.Path().c_str());
    const std::vector<LanguageEntry> languages = ReadLanguageList();
    // Put back before the first assertion, because a failing ASSERT leaves the test at once and
    // the next tests would read this folder.
    SetDataFolderRoots(L"", L"");
    ASSERT_EQ(languages.size(), 1u);
    // The entry left keeps its id 5 although it now stands at position 0: positions count the
    // accepted entries only.
    EXPECT_EQ(languages[0].id, 5);
    EXPECT_EQ(languages[0].name, L"E");
    EXPECT_EQ(languages[0].file, L"lan_e.xml");
    EXPECT_EQ(languages[0].text, L"Eee");
}

TEST(SavedLanguage, IsThePositionOfTheStoredIdAndTheFirstLanguageWithoutAUsableOne)
{
    // Position 0 is both the Chinese entry and the fallback, so the English row is the one that
    // proves the stored id is looked up: 1033 gives 1, while 4242 matches no entry and gives 0.
    const struct {
        const char* what;
        bool key;
        std::optional<DWORD> id;
        bool listReadable;
        int index;
    } cases[] = {
        {"no key", false, std::nullopt, true, 0},
        {"no value", true, std::nullopt, true, 0},
        {"English", true, ENGLISH_ID, true, 1},
        {"Chinese", true, CHINESE_ID, true, 0},
        {"an id the list lacks", true, 4242, true, 0},
        {"an unreadable list", true, ENGLISH_ID, false, 0},
    };
    TempFolder elsewhere;
    for (const auto& c : cases) {
        // A sandbox for each row, so that no row finds the key or the id an earlier one stored.
        RegistrySandbox registry;
        ASSERT_TRUE(registry.IsActive());
        if (c.key) {
            ASSERT_TRUE(registry.CreateKey(LANGUAGE_KEY_PATH));
        }
        if (c.id) {
            ASSERT_TRUE(StoreLanguageId(*c.id));
        }
        // The folder is empty, so there is no list to find the id in, even though the id itself is
        // a good one.
        if (!c.listReadable) {
            SetDataFolderRoots(elsewhere.Path().c_str(), elsewhere.Path().c_str());
        }
        CMainWnd window;
        EXPECT_EQ(window.GetSavedLanguageIndex(), c.index) << c.what;
        SetDataFolderRoots(L"", L"");
    }
}

TEST(SavedLanguage, IsNotStoredWithoutTheInstallersKey)
{
    RegistrySandbox registry;
    CMainWnd window;
    // The same call is made twice with only the key created in between, so the missing key is what
    // held back the first write.
    window.SaveLanguageId(ENGLISH_ID);
    EXPECT_EQ(StoredLanguageId(), std::nullopt);
    ASSERT_TRUE(registry.CreateKey(LANGUAGE_KEY_PATH));
    window.SaveLanguageId(ENGLISH_ID);
    EXPECT_EQ(StoredLanguageId(), ENGLISH_ID);
}

class LanguageWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_registry.IsActive());
        ASSERT_TRUE(m_registry.CreateKey(LANGUAGE_KEY_PATH));
        SetDataFolderRoots(m_userData.Path().c_str(), L"");
        // Resources and controls are set up before Create, which builds the window's page from
        // them.
        ASSERT_TRUE(SetupResourcesAndControls());
        RegisterAppMessages();
        window = std::make_unique<CMainWnd>();
        ASSERT_NE(window->Create(nullptr, L"QORANT test", WS_POPUP, 0, 0, 0, 800, 572), nullptr);
    }

    void TearDown() override
    {
        if (::IsWindow(window->GetHWND())) {
            ::DestroyWindow(window->GetHWND());
        }
        // Messages left by the destroyed window are dispatched while its object still exists; only
        // then is the object deleted.
        PumpMessages();
        window.reset();
        // The resource manager is shared by the whole process and holds the language, so it is
        // released for the next test to start afresh.
        CResourceManager::GetInstance()->Release();
        SetDataFolderRoots(L"", L"");
    }

    CDuiString Title() { return window->GetPaintManager().FindControl(L"title_text")->GetText(); }
    // SendMessageW returns once the handler is done, so a test can check the outcome on the next
    // line.
    LRESULT Send(UINT message, WPARAM wParam) { return ::SendMessageW(window->GetHWND(), message, wParam, 0); }

    RegistrySandbox m_registry;
    TempFolder m_userData;
    std::unique_ptr<CMainWnd> window;
};

TEST_F(LanguageWindow, TheSettingsWindowsChoiceChangesTheTextsTheFontsAndTheSavedId)
{
    Send(MSG_LANGUAGE_CHANGED, 1);
    EXPECT_EQ(window->GetLanguageIndex(), 1);
    EXPECT_EQ(Title(), L"QORANT Device Center");
    EXPECT_EQ(CResourceManager::GetInstance()->GetLanguage(), L"English");
    EXPECT_EQ(StoredLanguageId(), ENGLISH_ID);
    EXPECT_EQ(SharedDefaultFace(), LanguageFontFace(1));
    // Font 50 belongs to the window's own table. Its face has to follow the language while its
    // bold style survives the change.
    EXPECT_EQ(window->GetPaintManager().GetFontTable().GetFontInfo(50).face, LanguageFontFace(1));
    EXPECT_TRUE(window->GetPaintManager().GetFontTable().GetFontInfo(50).bold);

    // Going from 1 back to 0 reaches a language with its own face, so this change remakes the
    // shared table as well.
    Send(MSG_LANGUAGE_CHANGED, 0);
    EXPECT_EQ(Title(), L"QORANT 外设驱动");
    EXPECT_EQ(StoredLanguageId(), CHINESE_ID);
    EXPECT_EQ(SharedDefaultFace(), LanguageFontFace(0));
}

// Any program can post the message: a position the list does not have,
// like a list that cannot be read, keeps the language and the saved id.
TEST_F(LanguageWindow, APositionOutsideTheListOrAnUnreadableListChangesNothing)
{
    // Starts from position 1, so that a wrong fall back to the first language would show.
    Send(MSG_LANGUAGE_CHANGED, 1);
    Send(MSG_LANGUAGE_CHANGED, 99);
    // Arrives as the largest WPARAM and reads as -1 when taken for an int; with 99 it covers both
    // sides of the list.
    Send(MSG_LANGUAGE_CHANGED, static_cast<WPARAM>(-1));
    EXPECT_EQ(window->GetLanguageIndex(), 1);
    EXPECT_EQ(StoredLanguageId(), ENGLISH_ID);
    TempFolder elsewhere;
    // Position 0 is valid, but the second root now leads to an empty folder, so the list is what
    // fails here.
    SetDataFolderRoots(m_userData.Path().c_str(), elsewhere.Path().c_str());
    Send(MSG_LANGUAGE_CHANGED, 0);
    EXPECT_EQ(window->GetLanguageIndex(), 1);
    EXPECT_EQ(Title(), L"QORANT Device Center");
    EXPECT_EQ(StoredLanguageId(), ENGLISH_ID);
    EXPECT_EQ(SharedDefaultFace(), LanguageFontFace(1));
}

TEST_F(LanguageWindow, ChoosingTheCurrentLanguageAgainWritesNothing)
{
    window->ChangeLanguage(1);
    // A marker planted behind the window's back: had the second ChangeLanguage saved again, 1033
    // would have replaced it.
    ASSERT_TRUE(StoreLanguageId(4242));
    window->ChangeLanguage(1);
    EXPECT_EQ(StoredLanguageId(), 4242u);
}

TEST_F(LanguageWindow, TheSavedLanguageIsAppliedAtStart)
{
    ASSERT_TRUE(StoreLanguageId(ENGLISH_ID));
    // Called by hand because SetUp created the window before this id was stored.
    window->OnWindowInit();
    EXPECT_EQ(window->GetLanguageIndex(), 1);
    EXPECT_EQ(Title(), L"QORANT Device Center");
}

TEST_F(LanguageWindow, TheAboutMenuOpensOneAboutWindowWhichFollowsTheLanguage)
{
    window->ChangeLanguage(0);
    int aboutWindows = 0;
    CDuiString chinese;
    CDuiString version;
    // OnMenuCommand does not return until the about window closes, so the steps inside run from
    // the driver while that window is open.
    CModalDriver driver(L"AboutWnd", [&](HWND about) {
        chinese = ManagerOf(about)->FindControl(L"software_ver_label")->GetText();
        Send(MSG_LANGUAGE_CHANGED, 1);
        // With an about window already open this call has to come back without making a second
        // one, which the count then confirms.
        window->ShowAboutWindow();
        ::EnumThreadWindows(::GetCurrentThreadId(), CountAboutWindows, reinterpret_cast<LPARAM>(&aboutWindows));
        version = ManagerOf(about)->FindControl(L"software_ver_label")->GetText();
        ::PostMessageW(about, WM_CLOSE, 0, 0);
        // The close is only posted, so the about window goes after these steps have ended and not
        // under them.
        return true;
    });
    window->OnMenuCommand(L"about_menu");
    EXPECT_TRUE(driver.Acted());
    EXPECT_EQ(aboutWindows, 1);
    EXPECT_EQ(chinese, L"软件版本：1.0.0.0");
    EXPECT_EQ(version, L"Software version: 1.0.0.0");
}

// Every text the panels and the indicator show is in each shipped language:
// no control shows a language key in place of its text.

#include <memory>
#include <string>
#include <vector>

#include "tests/headset_panel/panel_fixture.h"

namespace {

const wchar_t* const LANGUAGE_FILES[] = {L"lan_cn.xml", L"lan_en.xml"};

// The keys the indicator sets from its code.
const wchar_t* const CODE_KEYS[] = {L"Phone_type_iphone", L"Phone_type_samsung", L"Phone_type_other",
                                    L"Phone_type_no_device"};

class PanelTexts : public ShippedPanelTest {
protected:
    ~PanelTexts() override { CResourceManager::GetInstance()->Release(); }

    // Each control whose text or tool tip is a key without a text.
    static std::vector<std::wstring> UnresolvedKeys(CControlUI& root)
    {
        std::vector<std::wstring> unresolved;
        root.FindFirst([&unresolved](CControlUI* control) {
            if (!control->IsResourceText()) {
                return false;
            }
            if (!control->GetRawText().IsEmpty() && control->GetText() == control->GetRawText()) {
                unresolved.push_back(control->GetRawText().Str());
            }
            return false;
        });
        return unresolved;
    }
};

}  // namespace

TEST_F(PanelTexts, EveryKeyOfTheLayoutsAndTheCodeHasATextInEachLanguage)
{
    std::vector<std::unique_ptr<CPaintManagerUI>> managers;
    std::vector<CControlUI*> roots;
    for (const wchar_t* layout : {VOICE_PANEL_LAYOUT, MAGIC_PANEL_LAYOUT, POWER_LAYOUT}) {
        managers.push_back(std::make_unique<CPaintManagerUI>());
        CControlUI* root = CDialogBuilder().Create(layout, nullptr, nullptr, managers.back().get());
        ASSERT_NE(root, nullptr) << layout;
        ASSERT_TRUE(managers.back()->AttachDialog(root));
        roots.push_back(root);
    }
    for (const wchar_t* file : LANGUAGE_FILES) {
        ASSERT_TRUE(CResourceManager::GetInstance()->LoadLanguage(file)) << file;
        for (CControlUI* root : roots) {
            EXPECT_EQ(UnresolvedKeys(*root), std::vector<std::wstring>{}) << file;
        }
        for (const wchar_t* key : CODE_KEYS) {
            EXPECT_NE(CResourceManager::GetInstance()->GetText(key), CDuiString(key)) << file << ": " << key;
        }
    }
}

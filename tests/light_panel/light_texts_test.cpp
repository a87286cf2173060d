#include <set>
#include <string>

#include "device_link/json_file_helper.h"
#include "device_link/json_read.h"
#include "device_link/text_utils.h"
#include "platform/duilib/xml_source.h"
#include "tests/light_panel/light_panel_fixture.h"

namespace {

const wchar_t* const LANGUAGE_FILES[] = {L"lan_cn.xml", L"lan_en.xml"};

// The light-mode names of every device kind in the shipped default light
// document: the keys the mode combos show.
std::set<std::wstring> ModeNameKeys()
{
    std::set<std::wstring> keys;
    const CDuiString path = CPaintManagerUI::GetInstancePath() + L"DefaultData\\default_light.json";
    const Json::Value document = CJsonFileHelper().ReadJsonFile(path.GetData());
    const Json::Value& devices = JsonMember(document, "DefaultLightName");
    for (int device = 0; device < JsonSize(devices); ++device) {
        const Json::Value& modes = JsonElement(devices, device);
        for (int mode = 0; mode < JsonSize(modes); ++mode) {
            keys.insert(Utf8ToDuiString(JsonString(JsonElement(modes, mode), "LightName")).Str());
        }
    }
    return keys;
}

std::set<std::wstring> LanguageKeys(const wchar_t* file)
{
    std::set<std::wstring> keys;
    pugi::xml_document document;
    if (LoadXmlDocument(file, document)) {
        for (const pugi::xml_node& text : document.document_element().children("Text")) {
            keys.insert(XmlText(text.attribute("key").value()).Str());
        }
    }
    return keys;
}

}  // namespace

// Every key the panel shows: its layout's texts, each direction caption a
// mode sets and every mode name; each needs a text in both languages.
TEST_F(LightPanelTest, EveryTextThePanelShowsHasBothLanguages)
{
    std::set<std::wstring> used = ModeNameKeys();
    EXPECT_EQ(used.size(), 29u + 3 * 9u);
    for (int mode : {1, 3, 12, 18}) {
        panel->UpdateLayout(LightLayoutRuleId::Keyboard, mode);
        panel->FindFirst([&used](CControlUI* control) {
            if (control->IsResourceText()) {
                used.insert(control->GetRawText().Str());
            }
            return false;
        });
    }
    EXPECT_EQ(used.count(L"light_set_outside_to_inside_text"), 1u);
    for (const wchar_t* file : LANGUAGE_FILES) {
        const std::set<std::wstring> keys = LanguageKeys(file);
        for (const std::wstring& key : used) {
            EXPECT_EQ(keys.count(key), 1u) << "no text in the language file for " << WideToUtf8(key.c_str());
        }
    }
}

/*
 * Turns key assignments and the light mode into text on the bound page. FillKeyInfoList empties
 * the list, asks KeyFunctionText for each assignment's text and passes it to AddKeyInfoRow, which
 * sets the button's tool tip and then the list row. Rows are addressed by key index, so the list
 * may hold hidden filler rows. Bind has to come first, since the lookups go through the page,
 * button and logo pointers it stores.
 */
#include "devices/mouse/mouse_key_info_list.h"

#include "devices/key_function_text.h"
#include "devices/page_controls.h"
#include "panels/controls/device_key_button.h"
#include "panels/key_tables/caption_tables.h"
#include "platform/duilib/label.h"
#include "platform/duilib/list.h"
#include "platform/duilib/list_elements.h"

namespace {

const wchar_t KEY_INFO_LIST[] = L"device_setkeyinfo_list";
constexpr int ROW_HEIGHT = 25;
constexpr int NAME_WIDTH = 200;
constexpr int FUNCTION_WIDTH = 180;
constexpr DWORD NAME_COLOR = 0xFFFFFFFF;
constexpr DWORD FUNCTION_COLOR = 0xFF0099FF;
constexpr int FIRST_CUSTOM_LIGHT_MODE = 9;

CLabelUI* NewRowLabel(int width, DWORD color)
{
    auto* label = new CLabelUI;
    label->SetFixedWidth(width);
    label->SetTextColor(color);
    return label;
}

// Hidden and disabled until a key fills it.
CListContainerElementUI* NewKeyInfoRow()
{
    auto* row = new CListContainerElementUI;
    row->SetFixedHeight(ROW_HEIGHT);
    row->Add(NewRowLabel(NAME_WIDTH, NAME_COLOR));
    CLabelUI* function = NewRowLabel(FUNCTION_WIDTH, FUNCTION_COLOR);
    // A long function (a macro's name) ends in an ellipsis.
    function->SetTextStyle(function->GetTextStyle() | DT_END_ELLIPSIS);
    row->Add(function);
    row->SetVisible(false);
    row->SetEnabled(false);
    return row;
}

// The mode's name, or nothing for a mode no list names.
CDuiString LightModeName(const MouseLightNames& light)
{
    // Custom names count from zero again: mode 10 reads entry 1 of customLightNames, while mode 8
    // reads entry 8 of modeNames.
    const bool custom = light.mode >= FIRST_CUSTOM_LIGHT_MODE;
    const std::vector<CDuiString>& names = custom ? light.customLightNames : light.modeNames;
    const int entry = custom ? light.mode - FIRST_CUSTOM_LIGHT_MODE : light.mode;
    return entry >= 0 && static_cast<size_t>(entry) < names.size() ? names[static_cast<size_t>(entry)] : CDuiString();
}

}  // namespace

void CMouseKeyInfoList::Bind(CControlUI* page, const std::vector<CDeviceKeyButtonUI*>* keyButtons, CControlUI* logo)
{
    // Just the pointers are kept, so the page, the button vector and the logo must outlive their
    // use here.
    m_page = page;
    m_keyButtons = keyButtons;
    m_logo = logo;
}

CDuiString CMouseKeyInfoList::LanguageTextOf(const wchar_t* key) const
{
    return PageLanguageText(m_page, key);
}

// Null for an index outside the key positions or the vector; callers rely on this as their range
// check.
CDeviceKeyButtonUI* CMouseKeyInfoList::KeyButton(int keyIndex) const
{
    if (m_keyButtons == nullptr || keyIndex < 0 || keyIndex >= MouseKeyPositionCount ||
        static_cast<size_t>(keyIndex) >= m_keyButtons->size()) {
        return nullptr;
    }
    return (*m_keyButtons)[static_cast<size_t>(keyIndex)];
}

void CMouseKeyInfoList::FillKeyInfoList(const std::vector<KeyAssignment>& keys,
                                        const std::vector<CDuiString>& macroNames, const MouseLightNames& light)
{
    auto* list = FindPageControlAs<CListUI>(m_page, KEY_INFO_LIST, L"List");
    if (list != nullptr) {
        // Rows are reused by index, so without this a key that now has no text would keep its old
        // row.
        list->RemoveAll();
    }
    const LanguageText language = [this](const wchar_t* key) { return LanguageTextOf(key); };
    for (const KeyAssignment& key : keys) {
        CDuiString text;
        if (KeyFunctionText(key.current, KeyCaptionDevice::Mouse, macroNames, language, text)) {
            AddKeyInfoRow(key.keyIndex, text);
        }
    }
    // Runs even when the page has no list, because the logo's tool tip does not depend on it.
    UpdateLightInfoText(light);
    if (list != nullptr) {
        list->SetVisible(true);
        list->Invalidate();
    }
}

void CMouseKeyInfoList::AddKeyInfoRow(int keyIndex, const CDuiString& functionText)
{
    // A button found also proves keyIndex valid for MouseKeyPositionNames below.
    CDeviceKeyButtonUI* button = KeyButton(keyIndex);
    if (button == nullptr) {
        return;
    }
    const CDuiString name = LanguageTextOf(MouseKeyPositionNames[keyIndex]);
    button->SetUserToolTitle(name);
    button->SetUserToolText(functionText);
    // The tool tip is already set by now, so a page without the list still gets it.
    auto* list = FindPageControlAs<CListUI>(m_page, KEY_INFO_LIST, L"List");
    if (list == nullptr) {
        return;
    }
    // Keeps row number equal to key index: key 4 in an empty list adds rows 0 to 4, and rows 0 to
    // 3 stay hidden until their own keys arrive.
    while (list->GetCount() < keyIndex + 1) {
        list->Add(NewKeyInfoRow());
    }
    auto* row = static_cast<CContainerUI*>(list->GetItemAt(keyIndex)->GetInterface(L"Container"));
    if (row == nullptr || row->GetCount() < 2) {
        return;
    }
    // Child 0 is the name and child 1 the function, in the order NewKeyInfoRow adds them.
    row->GetItemAt(0)->SetText(name);
    row->GetItemAt(1)->SetText(functionText);
    // A button whose state flag is 0 gets its texts but no visible row.
    row->SetVisible(button->GetStateFlag() != 0);
}

void CMouseKeyInfoList::UpdateLightInfoText(const MouseLightNames& light)
{
    if (m_logo == nullptr) {
        return;
    }
    m_logo->SetUserToolTitle(L"Logo");
    m_logo->SetUserToolText(LanguageTextOf(L"Light_Set") + L"\n" + LanguageTextOf(L"Overall_Light_Set") +
                            LightModeName(light));
}

/*
 * Maps a row's update state to what its child controls show. SetState looks the state up in a
 * table and drives the other setters, which can also be called on their own. They find their
 * controls by name through Child, which keeps the pointer for later calls, and leave the display
 * alone when the layout lacks the control. The tick and the name's text and colours share one
 * option control.
 */
#include "panels/controls/update_info_list_item.h"

#include <iterator>
#include <new>

#include "platform/duilib/option.h"
#include "platform/duilib/render_engine.h"

namespace {

const wchar_t UPDATE_INFO_LIST_ITEM_CLASS[] = L"UpdateInfoListItemUI";

constexpr DWORD PLAIN_NAME = 0xFFFFFFFF;
constexpr DWORD PLAIN_NAME_DISABLED = 0xFF666666;
constexpr DWORD ACTION_NAME = 0xFF0099FF;
constexpr DWORD ACTION_NAME_DISABLED = 0xFF0078C8;

struct StateLook {
    const wchar_t* statusKey;
    bool progress;
    bool done;
    bool checkEnabled;
    DWORD name;  // also the selected colour
    DWORD disabledName;
};

// Indexed by the state, so the order of the rows matters and a new state needs its row at the
// matching place. State 4, for one, shows "DownloadIngText" and the progress, hides the done mark
// and disables the tick; state 8 enables the tick again.
const StateLook STATE_LOOKS[] = {
    {L"LessUpdateText", false, false, false, PLAIN_NAME, PLAIN_NAME_DISABLED},
    {L"NeedUpdateText", false, false, true, ACTION_NAME, ACTION_NAME_DISABLED},
    {L"NeedUpdateText", false, false, true, ACTION_NAME, ACTION_NAME_DISABLED},
    {L"DownloadWaitText", false, false, false, ACTION_NAME, ACTION_NAME_DISABLED},
    {L"DownloadIngText", true, false, false, ACTION_NAME, ACTION_NAME_DISABLED},
    {L"DownloadOkText", false, true, false, ACTION_NAME, ACTION_NAME_DISABLED},
    {L"UpdateIngText", true, false, false, ACTION_NAME, ACTION_NAME_DISABLED},
    {L"UpdateOkText", false, false, false, PLAIN_NAME, PLAIN_NAME_DISABLED},
    {L"UpdateFailText", false, false, true, ACTION_NAME, ACTION_NAME_DISABLED},
};

}  // namespace

CControlUI* CreateUpdateInfoListItemUI()
{
    return new (std::nothrow) CUpdateInfoListItemUI;
}

LPCTSTR CUpdateInfoListItemUI::GetClass() const
{
    return UPDATE_INFO_LIST_ITEM_CLASS;
}

LPVOID CUpdateInfoListItemUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == UPDATE_INFO_LIST_ITEM_CLASS ? this : CListContainerElementUI::GetInterface(name);
}

CControlUI* CUpdateInfoListItemUI::Child(CControlUI*& cached, LPCTSTR name)
{
    // Only a hit is kept: a name not found is searched for again on the next call. A kept pointer
    // is never looked up anew, so the child must not be removed or replaced while the row is in
    // use.
    if (cached == nullptr) {
        cached = FindFirst([name](CControlUI* control) { return control->GetName() == name; });
    }
    return cached;
}

COptionUI* CUpdateInfoListItemUI::Check()
{
    CControlUI* check = Child(m_pCheck, L"check_name_select");
    // The interface is asked for before the cast, since the name alone does not prove that the
    // control is an option.
    return check != nullptr ? static_cast<COptionUI*>(check->GetInterface(L"Option")) : nullptr;
}

void CUpdateInfoListItemUI::SetItemName(LPCTSTR text)
{
    if (CControlUI* check = Child(m_pCheck, L"check_name_select")) {
        check->SetText(text);
    }
}

void CUpdateInfoListItemUI::SetOldVersionText(LPCTSTR text)
{
    if (CControlUI* old = Child(m_pOldVersion, L"OldRev")) {
        old->SetText(text);
    }
}

void CUpdateInfoListItemUI::SetNewVersionText(LPCTSTR text)
{
    if (CControlUI* fresh = Child(m_pNewVersion, L"updateRev")) {
        fresh->SetVisible(text != nullptr && *text != L'\0');
        fresh->SetText(text);
    }
}

CDuiString CUpdateInfoListItemUI::GetNewVersionText()
{
    CControlUI* fresh = Child(m_pNewVersion, L"updateRev");
    return fresh != nullptr ? fresh->GetText() : CDuiString();
}

void CUpdateInfoListItemUI::SetStatusText(LPCTSTR key)
{
    if (CControlUI* status = Child(m_pStatusText, L"update_status_text")) {
        status->SetText(key);
    }
}

void CUpdateInfoListItemUI::ShowProgress(bool show)
{
    CControlUI* image = Child(m_pProgressImage, L"update_status_ing");
    if (image == nullptr) {
        return;
    }
    image->SetVisible(show);
    if (CControlUI* value = Child(m_pProgressValue, L"update_progress_value")) {
        value->SetVisible(show);
        // Runs on hiding as well as on showing, so a percentage must be set after the state:
        // entering state 4 and then calling SetProgress(42) shows 42%, the other order 0%.
        SetProgress(0);
    }
}

void CUpdateInfoListItemUI::ShowDone(bool show)
{
    if (CControlUI* done = Child(m_pDone, L"update_status_ok")) {
        done->SetVisible(show);
    }
}

void CUpdateInfoListItemUI::SetProgress(int percent)
{
    // Kept even when the layout has no control to show it, so GetProgress still answers. The value
    // is not limited to 0 to 100.
    m_progress = percent;
    if (CControlUI* value = Child(m_pProgressValue, L"update_progress_value")) {
        CDuiString text;
        text.SmallFormat(L"%d%s", percent, L"%");
        value->SetText(text);
    }
}

void CUpdateInfoListItemUI::SetState(int state)
{
    // A new row already counts as state 0, so SetState(0) on it returns here and the layout's own
    // texts and colours stay.
    if (state == m_state) {
        return;
    }
    m_state = state;
    if (state < 0 || state >= static_cast<int>(std::size(STATE_LOOKS))) {
        return;
    }
    const StateLook& look = STATE_LOOKS[state];
    SetStatusText(look.statusKey);
    ShowProgress(look.progress);
    ShowDone(look.done);
    SetCheckEnabled(look.checkEnabled);
    SetNameTextColor(look.name);
    if (state == 0) {
        SetNameDisabledTextColor(look.disabledName);
        SetNameSelectedTextColor(look.name);
    } else {
        SetNameSelectedTextColor(look.name);
        SetNameDisabledTextColor(look.disabledName);
    }
}

bool CUpdateInfoListItemUI::IsChecked()
{
    COptionUI* check = Check();
    return check != nullptr && check->IsSelected();
}

void CUpdateInfoListItemUI::SetChecked(bool checked)
{
    if (COptionUI* check = Check()) {
        check->Selected(checked, true);
    }
}

void CUpdateInfoListItemUI::SetCheckEnabled(bool enabled)
{
    if (CControlUI* check = Child(m_pCheck, L"check_name_select")) {
        check->SetEnabled(enabled);
    }
}

void CUpdateInfoListItemUI::SetNameTextColor(DWORD argb)
{
    if (COptionUI* check = Check()) {
        check->SetTextColor(argb);
    }
}

void CUpdateInfoListItemUI::SetNameDisabledTextColor(DWORD argb)
{
    if (COptionUI* check = Check()) {
        check->SetDisabledTextColor(argb);
    }
}

void CUpdateInfoListItemUI::SetNameSelectedTextColor(DWORD argb)
{
    if (COptionUI* check = Check()) {
        check->SetSelectedTextColor(argb);
    }
}

void CUpdateInfoListItemUI::DrawItemBk(HDC hdc, const RECT& item)
{
    CListContainerElementUI::DrawItemBk(hdc, item);
    // The base has drawn by now, so the frame lies over its background. Without an owner there is
    // no list to take the colour from.
    if (!m_bHot || m_pOwner == nullptr || IsChecked()) {
        return;
    }
    const TListInfoUI& info = *m_pOwner->GetListInfo();
    // The hot image serves only as a switch here: the frame is drawn when the list has one, in the
    // list's hot text colour.
    if (!info.sHotImage.IsEmpty()) {
        CRenderEngine::DrawRect(hdc, item, 1, info.dwHotTextColor);
    }
}

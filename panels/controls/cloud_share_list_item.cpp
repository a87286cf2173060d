/*
 * Adds two things to the list container row: a context-menu request ends here as a "menu"
 * notification instead of reaching the base, and the background gains a one-pixel frame while the
 * row is hot. The frame's colour and whether it is drawn at all come from the owning list's shared
 * info.
 */
#include "panels/controls/cloud_share_list_item.h"

#include <new>

#include "platform/duilib/render_engine.h"

namespace {

const wchar_t CLOUD_SHARE_LIST_ITEM_CLASS[] = L"CloudShareListItemUI";

}  // namespace

CControlUI* CreateCloudShareListItemUI()
{
    return new (std::nothrow) CCloudShareListItemUI;
}

void DrawHotRowFrame(HDC hdc, const RECT& item, const IListOwnerUI* owner)
{
    if (owner == nullptr) {
        return;
    }
    const TListInfoUI* info = const_cast<IListOwnerUI*>(owner)->GetListInfo();
    if (info != nullptr && !info->sHotImage.IsEmpty()) {
        CRenderEngine::DrawRect(hdc, item, 1, info->dwHotTextColor);
    }
}

LPCTSTR CCloudShareListItemUI::GetClass() const
{
    return CLOUD_SHARE_LIST_ITEM_CLASS;
}

LPVOID CCloudShareListItemUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == CLOUD_SHARE_LIST_ITEM_CLASS ? this : CListContainerElementUI::GetInterface(name);
}

void CCloudShareListItemUI::DoEvent(TEventUI& event)
{
    if (event.Type == UIEVENT_CONTEXTMENU) {
        if (IsContextMenuUsed()) {
            Notify(DUI_MSGTYPE_MENU, event.wParam, event.lParam);
        }
        // The request ends here even when the menu is disabled, so the base row does not see it.
        return;
    }
    CListContainerElementUI::DoEvent(event);
}

void CCloudShareListItemUI::DrawItemBk(HDC hdc, const RECT& item)
{
    // The base background goes first; painted later, it could cover the frame.
    CListContainerElementUI::DrawItemBk(hdc, item);
    if (m_bHot && !m_bSelected) {
        DrawHotRowFrame(hdc, item, m_pOwner);
    }
}

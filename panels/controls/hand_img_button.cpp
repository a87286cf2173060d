/*
 * Draws one more image over a button's own and turns mouse enter and leave into notifications.
 * DoEvent asks HandHoverNotification for the name to raise, and that call also flips the hot bit
 * in the state word it is given; the base button then handles the same event.
 */
#include "panels/controls/hand_img_button.h"

#include <new>

#include "platform/duilib/render_engine.h"

namespace {

const wchar_t HAND_IMG_BUTTON_CLASS[] = L"HandImgButton";

}  // namespace

CControlUI* CreateHandImgButtonUI()
{
    return new (std::nothrow) CHandImgButtonUI;
}

LPCTSTR HandHoverNotification(const TEventUI& event, bool enabled, UINT& buttonState)
{
    // A disabled button keeps the hot bit it had, as the state changes only when a name is
    // returned.
    if (!enabled) {
        return nullptr;
    }
    if (event.Type == UIEVENT_MOUSEENTER) {
        buttonState |= UISTATE_HOT;
        return L"msenter";
    }
    if (event.Type == UIEVENT_MOUSELEAVE) {
        buttonState &= ~UISTATE_HOT;
        return L"msleave";
    }
    return nullptr;
}

LPCTSTR CHandImgButtonUI::GetClass() const
{
    return HAND_IMG_BUTTON_CLASS;
}

LPVOID CHandImgButtonUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == HAND_IMG_BUTTON_CLASS ? this : CButtonUI::GetInterface(name);
}

void CHandImgButtonUI::DoEvent(TEventUI& event)
{
    if (LPCTSTR hover = HandHoverNotification(event, IsEnabled(), m_uButtonState)) {
        // The hot bit is already updated when the window hears of the change.
        Notify(hover);
        Invalidate();
    }
    CButtonUI::DoEvent(event);
}

void CHandImgButtonUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    if (CDuiString(name).CompareNoCase(L"handimage") == 0) {
        SetHandImage(value);
    } else {
        CButtonUI::SetAttribute(name, value);
    }
}

void CHandImgButtonUI::PaintStatusImage(HDC hdc)
{
    CButtonUI::PaintStatusImage(hdc);
    CRenderEngine::DrawImageString(hdc, m_pManager, m_rcItem, m_rcItem, m_sHandImage);
}

void CHandImgButtonUI::SetHandImage(LPCTSTR image)
{
    m_sHandImage = image;
    Invalidate();
}

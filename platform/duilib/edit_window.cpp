/*
 * Places a real EDIT child window over a CEditUI while its text is being edited and keeps the two
 * texts in step. Open creates and fills the box; a change made in it comes back as a reflected
 * EN_CHANGE, goes through the control's ApplyTypedText, and is overwritten with the control's text
 * if refused. Box and control point at each other, so whichever goes first clears the other's
 * pointer: Abandon from the control's side, OnFinalMessage from the window's.
 */
#include "platform/duilib/edit_window.h"

#include <vector>

#include "platform/duilib/edit.h"
#include "platform/duilib/paint_manager.h"
#include "platform/duilib/reflected_messages.h"

CEditWnd* CEditWnd::Open(CEditUI& owner)
{
    CPaintManagerUI* manager = owner.GetManager();
    if (manager == nullptr || manager->GetPaintWindow() == nullptr) {
        return nullptr;
    }
    auto* window = new CEditWnd(owner);
    const RECT area = window->OwnerTextArea();
    // Without WS_VISIBLE the box stays hidden until its font, limit, text and selection are in
    // place.
    DWORD style = WS_CHILD | ES_AUTOHSCROLL | ES_LEFT;
    if (owner.IsPasswordMode()) {
        style |= ES_PASSWORD;
    }
    if (owner.IsReadOnly()) {
        style |= ES_READONLY;
    }
    if (window->Create(manager->GetPaintWindow(), nullptr, style, 0, area) == nullptr) {
        // Creation failed before the window existed: nothing else owns it.
        delete window;
        return nullptr;
    }
    window->m_font = manager->GetFont(owner.GetFont());
    window->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window->m_font), FALSE);
    window->SendMessage(EM_LIMITTEXT, owner.GetMaxChar());
    // Setting the text of an edit box raises EN_CHANGE too; the flag keeps HandleMessage from
    // passing it on as typing.
    window->m_bSettingText = true;
    ::SetWindowTextW(*window, owner.GetText());
    window->m_bSettingText = false;
    window->SendMessage(EM_SETSEL, static_cast<WPARAM>(owner.GetSelStart()), owner.GetSelEnd());
    ::ShowWindow(*window, SW_SHOWNOACTIVATE);
    ::SetFocus(*window);
    return window;
}

RECT CEditWnd::OwnerTextArea() const
{
    const RECT& area = m_pOwner->GetPos();
    const RECT padding = m_pOwner->ScaleForDpi(m_pOwner->GetTextPadding());
    // The extra pixel insets each side: a left edge at 10 with a scaled padding of 4 puts the box
    // at 15.
    return RECT{area.left + padding.left + 1, area.top + padding.top + 1, area.right - padding.right - 1,
                area.bottom - padding.bottom - 1};
}

void CEditWnd::PlaceOverOwner()
{
    if (m_pOwner == nullptr || !::IsWindow(m_hWnd)) {
        return;
    }
    const RECT area = OwnerTextArea();
    ::MoveWindow(m_hWnd, area.left, area.top, RectWidth(area), RectHeight(area), TRUE);
}

void CEditWnd::Abandon()
{
    // Both links are cut before the window is destroyed, so OnFinalMessage finds no owner and only
    // deletes this object. Don't use the box after this call.
    if (m_pOwner != nullptr) {
        m_pOwner->m_pWindow = nullptr;
    }
    m_pOwner = nullptr;
    if (::IsWindow(m_hWnd)) {
        ::DestroyWindow(m_hWnd);
    }
}

LRESULT CEditWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == REFLECTED_COMMAND) {
        if (HIWORD(wParam) == EN_CHANGE && !m_bSettingText) {
            OnTextChanged();
        }
        return 0;
    }
    if (message == WM_KEYDOWN && wParam == VK_RETURN && m_pOwner != nullptr && m_pOwner->GetManager() != nullptr) {
        TEventUI event = m_pOwner->GetManager()->MakeEvent(m_pOwner, UIEVENT_KEYDOWN);
        event.chKey = VK_RETURN;
        event.wParam = wParam;
        m_pOwner->Event(event);
        return 0;
    }
    if (message == WM_KEYDOWN && wParam == VK_TAB && m_pOwner != nullptr && m_pOwner->GetManager() != nullptr) {
        // The window moves the focus on; moving it from here would close this
        // box while it is still handling the key.
        ::PostMessageW(m_pOwner->GetManager()->GetPaintWindow(), message, wParam, lParam);
        return 0;
    }
    // The key press and its character arrive as separate messages; a single-line edit box would
    // beep at these two.
    if (message == WM_CHAR && (wParam == VK_RETURN || wParam == VK_TAB)) {
        return 0;
    }
    return CWindowWnd::HandleMessage(message, wParam, lParam);
}

// The control decides what the text may be; the box shows what it kept.
void CEditWnd::OnTextChanged()
{
    if (m_pOwner == nullptr) {
        return;
    }
    const int length = ::GetWindowTextLengthW(m_hWnd);
    std::vector<wchar_t> typed(static_cast<size_t>(length) + 1, L'\0');
    ::GetWindowTextW(m_hWnd, typed.data(), length + 1);
    if (!m_pOwner->ApplyTypedText(typed.data())) {
        m_bSettingText = true;
        ::SetWindowTextW(m_hWnd, m_pOwner->GetText());
        m_bSettingText = false;
        // Replacing the text moves the caret to the start, so it is put back at the end.
        const LPARAM end = ::GetWindowTextLengthW(m_hWnd);
        SendMessage(EM_SETSEL, static_cast<WPARAM>(end), end);
    }
}

void CEditWnd::OnFinalMessage(HWND)
{
    if (m_pOwner != nullptr) {
        m_pOwner->m_pWindow = nullptr;
    }
    delete this;
}

#pragma once
// The native edit box over a CEditUI while it has the focus: typing goes
// into it and each change is handed to the control, which keeps the rules
// (number only, length) and raises "textchanged".

#include "platform/duilib/window_wnd.h"

class CEditUI;

class CEditWnd : public CWindowWnd {
public:
    // Creates the box over the control and gives it the keyboard; null on failure.
    static CEditWnd* Open(CEditUI& owner);
    // The control is going: the box closes without touching it again.
    void Abandon();
    // Puts the box over the control's text area where the control is now.
    void PlaceOverOwner();

protected:
    const wchar_t* GetWindowClassName() const override { return L"QorantEditWnd"; }
    const wchar_t* GetSuperClassName() const override { return L"EDIT"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND window) override;

private:
    explicit CEditWnd(CEditUI& owner) : m_pOwner(&owner) {}
    void OnTextChanged();
    RECT OwnerTextArea() const;

    CEditUI* m_pOwner;
    HFONT m_font = nullptr;
    bool m_bSettingText = false;
};

#pragma once
// A label that the user presses: hot while the mouse is over it, pushed and
// captured while the button is held, "click" when released inside.

#include "platform/duilib/label.h"

class CButtonUI : public CLabelUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    UINT GetControlFlags() const override;
    bool Activate() override;
    void SetEnabled(bool enabled = true) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;

    UINT GetButtonState() const { return m_uButtonState; }
    void SetButtonState(UINT state) { m_uButtonState = state; }

    // Status images by state (image descriptions).
    CDuiString GetNormalImage() const { return m_sNormalImage; }
    void SetNormalImage(LPCTSTR image);
    CDuiString GetHotImage() const { return m_sHotImage; }
    void SetHotImage(LPCTSTR image);
    CDuiString GetPushedImage() const { return m_sPushedImage; }
    void SetPushedImage(LPCTSTR image);
    CDuiString GetFocusedImage() const { return m_sFocusedImage; }
    void SetFocusedImage(LPCTSTR image);
    CDuiString GetDisabledImage() const { return m_sDisabledImage; }
    void SetDisabledImage(LPCTSTR image);
    DWORD GetHotTextColor() const { return m_dwHotTextColor; }
    void SetHotTextColor(DWORD color);
    DWORD GetPushedTextColor() const { return m_dwPushedTextColor; }
    void SetPushedTextColor(DWORD color);
    DWORD GetHotBkColor() const { return m_dwHotBkColor; }
    void SetHotBkColor(DWORD color);

    void PaintText(HDC hdc) override;
    void PaintStatusImage(HDC hdc) override;

protected:
    // The image of the button's state; the normal one stands in where that
    // one is empty or cannot be read.
    const CDuiString& StatusImage() const;
    // Hot and enabled with a hot background colour, which goes under the image.
    bool ShowsHotBkColor() const;

    UINT m_uButtonState = 0;
    CDuiString m_sNormalImage;
    CDuiString m_sHotImage;
    CDuiString m_sPushedImage;
    CDuiString m_sFocusedImage;
    CDuiString m_sDisabledImage;
    DWORD m_dwHotTextColor = 0;
    DWORD m_dwPushedTextColor = 0;
    DWORD m_dwHotBkColor = 0;
};

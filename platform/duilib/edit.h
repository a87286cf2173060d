#pragma once
// A one-line text field. The window half shows a native edit box while the
// field has the focus and hands each change to ApplyTypedText; the rules
// for what may be typed and the notifications live here.

#include <climits>

#include "platform/duilib/label.h"

class CEditUI : public CLabelUI {
public:
    CEditUI() = default;
    ~CEditUI() override;
    CEditUI(const CEditUI&) = delete;
    CEditUI& operator=(const CEditUI&) = delete;
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    UINT GetControlFlags() const override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void DoEvent(TEventUI& event) override;
    // Text set by code is cut to the maximum length and raises nothing.
    void SetText(LPCTSTR text) override;

    // What the user typed: filtered and cut as the field's rules say, then
    // "textchanged" when the text differs. Returns whether it was taken.
    bool ApplyTypedText(LPCTSTR text);

    UINT GetMaxChar() const { return m_uMaxChar; }
    void SetMaxChar(UINT maxChar);
    bool IsNumberOnly() const { return m_bNumberOnly; }
    void SetNumberOnly(bool numberOnly) { m_bNumberOnly = numberOnly; }
    bool IsReadOnly() const { return m_bReadOnly; }
    void SetReadOnly(bool readOnly) { m_bReadOnly = readOnly; }
    bool IsPasswordMode() const { return m_bPasswordMode; }
    void SetPasswordMode(bool passwordMode) { m_bPasswordMode = passwordMode; }
    // A number-only field holds its value within these bounds when it loses the focus.
    int GetMinValue() const { return m_iMinValue; }
    void SetMinValue(int minimum) { m_iMinValue = minimum; }
    int GetMaxValue() const { return m_iMaxValue; }
    void SetMaxValue(int maximum) { m_iMaxValue = maximum; }
    // Selection in characters; -1 as the end means the end of the text.
    void SetSel(long start, long end);
    void SetSelAll() { SetSel(0, -1); }
    long GetSelStart() const { return m_selStart; }
    long GetSelEnd() const { return m_selEnd; }

    void PaintText(HDC hdc) override;
    // An open native edit box moves and sizes with the control.
    void SetPos(RECT rect, bool needInvalidate = true) override;
    // The native edit box shown while the control has the focus in a window.
    HWND GetNativeWindow() const;

private:
    friend class CEditWnd;
    void OpenNativeEdit();
    void CloseNativeEdit();
    void ClampNumber();

    UINT m_uMaxChar = 255;
    bool m_bNumberOnly = false;
    bool m_bReadOnly = false;
    bool m_bPasswordMode = false;
    int m_iMinValue = INT_MIN;
    int m_iMaxValue = INT_MAX;
    long m_selStart = 0;
    long m_selEnd = 0;
    class CEditWnd* m_pWindow = nullptr;
};

// A text field of several lines, with a hint shown while it is empty.
class CRichEditUI : public CEditUI {
public:
    CRichEditUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;

    CDuiString GetTipValue() const { return m_sTipValue; }
    void SetTipValue(LPCTSTR tip);
    DWORD GetTipValueColor() const { return m_dwTipValueColor; }
    void SetTipValueColor(DWORD color);
    // The hint while the field is empty and nobody types in it.
    void PaintText(HDC hdc) override;

private:
    CDuiString m_sTipValue;
    DWORD m_dwTipValueColor = 0xFFBAC0C5;
};

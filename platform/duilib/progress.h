#pragma once
// A value within a range, shown as a bar; the slider lets the user move it.

#include "platform/duilib/label.h"

class CProgressUI : public CLabelUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;

    bool IsHorizontal() const { return m_bHorizontal; }
    void SetHorizontal(bool horizontal = true);
    int GetMinValue() const { return m_nMin; }
    void SetMinValue(int minimum);
    int GetMaxValue() const { return m_nMax; }
    void SetMaxValue(int maximum);
    int GetValue() const { return m_nValue; }
    // Held within the range as it stands when the value is set.
    virtual void SetValue(int value);
    DWORD GetForeColor() const { return m_dwForeColor; }
    void SetForeColor(DWORD color);
    CDuiString GetForeImage() const { return m_sForeImage; }
    void SetForeImage(LPCTSTR image);

    virtual void PaintForeColor(HDC hdc);
    virtual void PaintForeImage(HDC hdc);
    void PaintStatusImage(HDC hdc) override;

protected:
    bool m_bHorizontal = true;
    int m_nMin = 0;
    int m_nMax = 100;
    int m_nValue = 0;
    DWORD m_dwForeColor = 0;
    CDuiString m_sForeImage;
};

// The user drags the thumb or clicks the bar: "movevaluechanged" while the
// button is held and the value moves, "valuechanged" when it is released
// (and on each wheel step). Values set by code raise nothing.
class CSliderUI : public CProgressUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    UINT GetControlFlags() const override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void DoEvent(TEventUI& event) override;

    int GetChangeStep() const { return m_nStep; }
    void SetChangeStep(int step) { m_nStep = step > 0 ? step : 1; }
    SIZE GetThumbSize() const { return m_szThumb; }
    void SetThumbSize(SIZE size) { m_szThumb = size; }
    CDuiString GetThumbImage() const { return m_sThumbImage; }
    void SetThumbImage(LPCTSTR image);
    // Shown instead of the thumb image while the pointer is over the slider
    // (hot) or the user drags it (pushed); empty keeps the thumb image.
    CDuiString GetThumbHotImage() const { return m_sThumbHotImage; }
    void SetThumbHotImage(LPCTSTR image);
    CDuiString GetThumbPushedImage() const { return m_sThumbPushedImage; }
    void SetThumbPushedImage(LPCTSTR image);
    // The thumb image for the slider's state as it stands.
    CDuiString GetShownThumbImage() const;
    // The thumb's rectangle for the current value.
    RECT GetThumbRect() const;

    void PaintStatusImage(HDC hdc) override;

private:
    int ValueAt(POINT point) const;

    int m_nStep = 1;
    SIZE m_szThumb = {10, 10};
    UINT m_uButtonState = 0;
    CDuiString m_sThumbImage;
    CDuiString m_sThumbHotImage;
    CDuiString m_sThumbPushedImage;
};

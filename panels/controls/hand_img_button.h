#pragma once
// A button with a picture drawn over its own images (a hand pointing at a
// spot of the device). It tells the window when the mouse enters and leaves
// it ("msenter", "msleave") so the window can show help for that spot.

#include "platform/duilib/button.h"

class CHandImgButtonUI : public CButtonUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintStatusImage(HDC hdc) override;

    void SetHandImage(LPCTSTR image);
    CDuiString GetHandImage() const { return m_sHandImage; }

private:
    CDuiString m_sHandImage;
};

CControlUI* CreateHandImgButtonUI();

// The hot state and notification of a mouse enter or leave on an enabled
// hand-image button: "msenter", "msleave", or null for any other event.
LPCTSTR HandHoverNotification(const TEventUI& event, bool enabled, UINT& buttonState);

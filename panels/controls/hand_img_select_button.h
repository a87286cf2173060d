#pragma once
// A window onto a picture larger than the button: the user drags the
// picture with the mouse to see the rest of it. The window never leaves the
// picture. Like the hand-image button it reports "msenter" and "msleave";
// it raises no "click".

#include "platform/duilib/button.h"

class CHandImgSelectButtonUI : public CButtonUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintStatusImage(HDC hdc) override;

    // Takes a bare image name of the skin; nothing changes when it cannot be read.
    void SetHandImage(LPCTSTR image);
    CDuiString GetHandImage() const { return m_sHandImage; }
    // The image description drawn over the button.
    CDuiString GetDrawnImage() const { return m_sDrawnImage; }
    // The part of the picture shown, in image pixels.
    RECT GetSourceWindow() const { return m_rcSource; }

private:
    void OnPress(const TEventUI& event);
    void OnRelease();
    void OnDrag(const TEventUI& event);
    void DescribeSourceWindow();

    CDuiString m_sHandImage;
    CDuiString m_sDrawnImage;
    RECT m_rcSource = {0, 0, 0, 0};
    int m_nImageHeight = 0;
    int m_nImageWidth = 0;
    bool m_bDragging = false;
    POINT m_ptLastMouse = {0, 0};
};

CControlUI* CreateHandImgSelectButtonUI();

// The system cursor of a "cursor" attribute value, compared without case;
// null when the name is not one of the fourteen known.
LPCTSTR CursorByName(LPCTSTR name);

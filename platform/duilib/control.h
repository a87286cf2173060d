#pragma once
// The base of every control: its place in the tree, name, text (plain or a
// language key), user data, visibility, enabled state, geometry requests,
// colours and image descriptions, attributes and event handling. Drawing is
// only a chain of overridable steps here; the window half fills them in.

#include <windows.h>

#include <functional>
#include <vector>

#include "platform/duilib/dui_string.h"
#include "platform/duilib/ui_defs.h"
#include "platform/duilib/ui_values.h"

class CPaintManagerUI;

class CControlUI {
public:
    CControlUI();
    virtual ~CControlUI();
    CControlUI(const CControlUI&) = delete;
    CControlUI& operator=(const CControlUI&) = delete;

    virtual CDuiString GetName() const;
    virtual void SetName(LPCTSTR name);
    virtual LPCTSTR GetClass() const;
    virtual LPVOID GetInterface(LPCTSTR name);
    virtual UINT GetControlFlags() const;

    // Acts as a user's activation would; false when the control is hidden or disabled.
    virtual bool Activate();
    virtual CControlUI* GetParent() const;
    CPaintManagerUI* GetManager() const;
    // Joins the control (and, for containers, its subtree) to a manager;
    // with init the control's DoInit follows, once in its life.
    virtual void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true);
    void Init();
    virtual void DoInit();

    // Text. With the resource-text flag set the stored text is a language key
    // and GetText returns the current language's text for it.
    virtual CDuiString GetText() const;
    virtual void SetText(LPCTSTR text);
    CDuiString GetRawText() const { return m_sText; }
    bool IsResourceText() const { return m_bResourceText; }
    void SetResourceText(bool resourceText);
    CDuiString GetToolTip() const;
    void SetToolTip(LPCTSTR toolTip);
    // A tool tip in two parts, a title over a text, as the key buttons show.
    CDuiString GetUserToolTitle() const { return m_sToolTitle; }
    void SetUserToolTitle(LPCTSTR title) { m_sToolTitle = title; }
    CDuiString GetUserToolText() const { return m_sToolText; }
    void SetUserToolText(LPCTSTR text) { m_sToolText = text; }
    int GetToolTipWidth() const { return m_nTooltipWidth; }
    void SetToolTipWidth(int width) { m_nTooltipWidth = width; }

    CDuiString GetUserData() const { return m_sUserData; }
    void SetUserData(LPCTSTR data) { m_sUserData = data; }
    // The virtual window whose message map hears this control's
    // notifications: its own, or else the nearest ancestor's.
    CDuiString GetVirtualWnd() const;
    void SetVirtualWnd(LPCTSTR name) { m_sVirtualWnd = name; }
    UINT_PTR GetTag() const { return m_pTag; }
    void SetTag(UINT_PTR tag) { m_pTag = tag; }

    // Visibility: own flag and the flag the parent passes down.
    virtual bool IsVisible() const;
    virtual void SetVisible(bool visible = true);
    virtual void SetInternVisible(bool visible = true);
    bool IsOwnVisible() const { return m_bVisible; }
    // Enabled means the own flag and that of every ancestor, so disabling a
    // layout makes everything inside it inert without touching their flags.
    virtual bool IsEnabled() const;
    virtual void SetEnabled(bool enabled = true);
    bool IsOwnEnabled() const { return m_bEnabled; }
    virtual bool IsMouseEnabled() const;
    virtual void SetMouseEnabled(bool enabled = true);
    virtual bool IsKeyboardEnabled() const { return m_bKeyboardEnabled; }
    virtual void SetKeyboardEnabled(bool enabled = true) { m_bKeyboardEnabled = enabled; }
    virtual bool IsFocused() const { return m_bFocused; }
    virtual void SetFocus();
    bool IsContextMenuUsed() const { return m_bMenuUsed; }
    void SetContextMenuUsed(bool used) { m_bMenuUsed = used; }

    // Geometry: what the control asks of the layout and what it was given.
    virtual const RECT& GetPos() const;
    virtual void SetPos(RECT rect, bool needInvalidate = true);
    int GetWidth() const { return RectWidth(m_rcItem); }
    int GetHeight() const { return RectHeight(m_rcItem); }
    int GetX() const { return m_rcItem.left; }
    int GetY() const { return m_rcItem.top; }
    RECT GetPadding() const { return m_rcPadding; }
    // Layout sizes are given at 96 DPI; these give them at the window's DPI.
    int ScaleForDpi(int value) const;
    RECT ScaleForDpi(const RECT& area) const;
    void SetPadding(RECT padding);
    int GetFixedWidth() const { return m_cxyFixed.cx; }
    void SetFixedWidth(int width);
    int GetFixedHeight() const { return m_cxyFixed.cy; }
    void SetFixedHeight(int height);
    bool IsFloat() const { return m_bFloat; }
    void SetFloat(bool isFloat = true);
    // Position of a floating control, relative to its parent's inner top-left.
    RECT GetFloatPos() const { return m_rcFloat; }
    void SetFloatPos(RECT pos);

    // Colours are 0xAARRGGBB.
    DWORD GetBkColor() const { return m_dwBackColor; }
    void SetBkColor(DWORD color);
    DWORD GetBorderColor() const { return m_dwBorderColor; }
    void SetBorderColor(DWORD color);
    int GetBorderSize() const { return m_nBorderSize; }
    void SetBorderSize(int size);
    CDuiString GetBkImage() const { return m_sBkImage; }
    void SetBkImage(LPCTSTR image);
    // A cursor id (IDC_ value as an integer) shown on set-cursor while hovering; 0 = default.
    ULONG_PTR GetCursor() const { return m_cursor; }
    void SetCursor(ULONG_PTR cursor) { m_cursor = cursor; }

    virtual void SetAttribute(LPCTSTR name, LPCTSTR value);
    void SetAttributeList(const AttributeList& attributes);
    // Applies a style: the named attribute list of the manager's skin.
    void ApplyStyle(LPCTSTR styleName);

    virtual void Invalidate();
    // Repaints what changed in the control since it was last repainted; a
    // control that keeps no track of its changes repaints whole.
    virtual void InvalidateChanged();
    bool IsUpdateNeeded() const { return m_bUpdateNeeded; }
    virtual void NeedUpdate();
    virtual void NeedParentUpdate();

    void Event(TEventUI& event);
    virtual void DoEvent(TEventUI& event);

    // Visits this control and its subtree in tree order until the visitor returns true.
    virtual CControlUI* FindFirst(const std::function<bool(CControlUI*)>& visitor);
    // Deepest control under the point that takes the mouse, later siblings on top.
    virtual CControlUI* FindControlAt(POINT point);

    // Drawing chain; the bodies belong to the rendering half.
    virtual bool DoPaint(HDC hdc, const RECT& paint, CControlUI* stopControl);
    virtual void PaintBkColor(HDC hdc);
    virtual void PaintBkImage(HDC hdc);
    virtual void PaintStatusImage(HDC hdc);
    virtual void PaintText(HDC hdc);
    virtual void PaintBorder(HDC hdc);
    // A paint of `area` need not draw what lies under a control whose own
    // background (an opaque colour, or an image opaque there) fills all of
    // it. Containers look for the last-painted such control in their
    // subtree and append the way down to it (themselves first) to `path`;
    // false, with `path` as it was, when there is none.
    virtual bool FindPaintCover(const RECT& area, std::vector<const CControlUI*>& path) const;
    // Whether the control's own background fills all of `area` opaquely.
    bool BackgroundHides(const RECT& area) const;

protected:
    // Raises a notification from this control through its manager.
    void Notify(LPCTSTR type, WPARAM wParam = 0, LPARAM lParam = 0);
    bool IsInside(POINT point) const { return IsPointInRectUI(m_rcItem, point); }
    // Whether any of the control is inside the paint rectangle and the DC's clip.
    bool IsInPaint(HDC hdc, const RECT& paint) const;

    CPaintManagerUI* m_pManager = nullptr;
    CControlUI* m_pParent = nullptr;
    CDuiString m_sName;
    CDuiString m_sText;
    CDuiString m_sToolTip;
    CDuiString m_sToolTitle;
    CDuiString m_sToolText;
    CDuiString m_sUserData;
    CDuiString m_sVirtualWnd;
    CDuiString m_sBkImage;
    UINT_PTR m_pTag = 0;
    bool m_bResourceText = false;
    bool m_bVisible = true;
    bool m_bInternVisible = true;
    bool m_bEnabled = true;
    bool m_bMouseEnabled = true;
    bool m_bKeyboardEnabled = true;
    bool m_bFocused = false;
    bool m_bFloat = false;
    bool m_bMenuUsed = false;
    bool m_bUpdateNeeded = true;
    bool m_bInited = false;
    RECT m_rcItem = {0, 0, 0, 0};
    RECT m_rcPadding = {0, 0, 0, 0};
    RECT m_rcFloat = {0, 0, 0, 0};
    SIZE m_cxyFixed = {0, 0};
    int m_nTooltipWidth = 300;
    DWORD m_dwBackColor = 0;
    DWORD m_dwBorderColor = 0;
    int m_nBorderSize = 0;
    ULONG_PTR m_cursor = 0;
};

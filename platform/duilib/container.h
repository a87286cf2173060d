#pragma once
// A control that owns children: adding, inserting and removing them, the
// inner margins and spacing the layouts use, child alignment, whether the
// mouse reaches the children, and a vertical scroll position.

#include <vector>

#include "platform/duilib/control.h"
#include "platform/duilib/scroll_bar.h"

class CContainerUI : public CControlUI {
public:
    CContainerUI() = default;
    ~CContainerUI() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;

    CControlUI* GetItemAt(int index) const;
    int GetItemIndex(CControlUI* control) const;
    bool SetItemIndex(CControlUI* control, int index);
    int GetCount() const;
    virtual bool Add(CControlUI* control);
    virtual bool AddAt(CControlUI* control, int index);
    // Removes and deletes the child, or only detaches it with doNotDestroy.
    virtual bool Remove(CControlUI* control, bool doNotDestroy = false);
    virtual bool RemoveAt(int index, bool doNotDestroy = false);
    virtual void RemoveAll();

    RECT GetInset() const { return m_rcInset; }
    void SetInset(RECT inset);
    int GetChildPadding() const { return m_iChildPadding; }
    void SetChildPadding(int padding);
    UINT GetChildAlign() const { return m_iChildAlign; }
    void SetChildAlign(UINT align);
    UINT GetChildVAlign() const { return m_iChildVAlign; }
    void SetChildVAlign(UINT align);
    bool IsMouseChildEnabled() const { return m_bMouseChildEnabled; }
    void SetMouseChildEnabled(bool enabled = true) { m_bMouseChildEnabled = enabled; }

    // Vertical scrolling of content taller than the container; the range is
    // known once the layout has run.
    SIZE GetScrollPos() const { return m_szScrollPos; }
    SIZE GetScrollRange() const { return m_szScrollRange; }
    virtual void SetScrollPos(SIZE pos);
    int GetScrollStepSize() const { return m_nScrollStepSize; }
    void SetScrollStepSize(int size) { m_nScrollStepSize = size > 0 ? size : 1; }
    virtual void LineUp();
    virtual void LineDown();
    virtual void PageUp();
    virtual void PageDown();
    virtual void HomeUp();
    virtual void EndDown();
    // A vertical scroll bar along the right edge while the content is taller
    // than the container (attribute "vscrollbar"); layouts that scroll make
    // room for it.
    void EnableScrollBar(bool enableVertical = true);
    bool IsScrollBarEnabled() const { return m_bVScrollBar; }
    const CVerticalScrollBar& GetVerticalScrollBar() const { return m_vScrollBar; }

    void SetVisible(bool visible = true) override;
    void SetInternVisible(bool visible = true) override;
    void SetManager(CPaintManagerUI* manager, CControlUI* parent, bool init = true) override;
    void SetPos(RECT rect, bool needInvalidate = true) override;
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void DoEvent(TEventUI& event) override;
    CControlUI* FindFirst(const std::function<bool(CControlUI*)>& visitor) override;
    CControlUI* FindControlAt(POINT point) override;
    bool DoPaint(HDC hdc, const RECT& paint, CControlUI* stopControl) override;
    bool FindPaintCover(const RECT& area, std::vector<const CControlUI*>& path) const override;
    // A container is what its children show.
    void InvalidateChanged() override;

protected:
    // The rectangle inside the inset, where children go.
    RECT InnerRect(const RECT& rect) const;
    // Places a floating child at its position relative to the inner top-left.
    void PlaceFloatChild(CControlUI* child, const RECT& inner) const;
    void PlaceFloatChildren(const RECT& inner) const;
    // The inner rectangle less the scroll bar's width when the content of
    // the given height needs the bar.
    RECT RoomForScrollBar(const RECT& inner, int content) const;
    // Puts the bar beside the children's rectangle, after the range is known.
    void PlaceScrollBar(const RECT& inner);
    // Presses, drags and releases on the scroll bar; true when used.
    bool HandleScrollBarEvent(const TEventUI& event);
    // Called after a child joined or left, with its index.
    virtual void OnChildAdded(int index);
    virtual void OnChildRemoved(int index);

    std::vector<CControlUI*> m_items;
    RECT m_rcInset = {0, 0, 0, 0};
    int m_iChildPadding = 0;
    UINT m_iChildAlign = DT_LEFT;
    UINT m_iChildVAlign = DT_TOP;
    bool m_bMouseChildEnabled = true;
    SIZE m_szScrollPos = {0, 0};
    SIZE m_szScrollRange = {0, 0};
    int m_nScrollStepSize = 8;
    bool m_bVScrollBar = false;
    CVerticalScrollBar m_vScrollBar;
};

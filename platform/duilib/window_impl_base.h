#pragma once
// The base of the program's skinned windows: a caption-less frame whose
// content is a layout, dragged by its caption area and sized by its border,
// with the notifications of its controls, a message map, the default keys
// (Esc closes) and a hook for every message the frame leaves alone.

#include <windows.h>

#include "platform/duilib/dui_string.h"
#include "platform/duilib/notify_pump.h"
#include "platform/duilib/paint_manager.h"
#include "platform/duilib/ui_defs.h"
#include "platform/duilib/window_wnd.h"

class WindowImplBase : public CWindowWnd,
                       public CNotifyPump,
                       public INotifyUI,
                       public IMessageFilterUI,
                       public IDialogBuilderCallback,
                       public IQueryControlText,
                       public IToolTipCallBack {
public:
    WindowImplBase() = default;
    ~WindowImplBase() override = default;

    CPaintManagerUI& GetPaintManager() { return m_pm; }

    // Runs when the layout is built and attached, before the first paint.
    virtual void InitWindow() {}
    // Every notification of the window's controls; the message maps first
    // (a virtual window's, then the window's own), then the frame's own
    // buttons ("closebtn", "minbtn", "maxbtn", "restorebtn").
    void Notify(TNotifyUI& msg) override;
    virtual void OnClick(TNotifyUI& msg);
    // Pre-filter of the window's messages: default keys.
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    // Builds the custom tags of the layout; null leaves a tag to the factory.
    CControlUI* CreateControl(LPCTSTR className) override;
    LPCTSTR QueryControlText(LPCTSTR key, LPCTSTR controlClass) override;
    // The control's own tool tip.
    CDuiString GetToolTip(CControlUI* control) override;

protected:
    // The layout: a file below the skin folder, a layout name of the
    // resource list, or XML text.
    virtual CDuiString GetSkinFile() = 0;
    // Folder the skin is read from; empty keeps the program's resource path.
    virtual CDuiString GetSkinFolder() { return CDuiString(); }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    // Enter and Esc while the window has the keyboard: Esc closes with
    // IDCANCEL; true when the key was used.
    virtual LRESULT ResponseDefaultKeyEvent(WPARAM wParam);

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Every message the frame does not consume, before the controls see it.
    virtual LRESULT HandleCustomMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    void OnFinalMessage(HWND window) override;

    // The frame's handlers; those it leaves to the default say so.
    static LRESULT Unhandled(BOOL& handled)
    {
        handled = FALSE;
        return 0;
    }
    virtual LRESULT OnCreate(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    virtual LRESULT OnClose(UINT, WPARAM, LPARAM, BOOL& handled) { return Unhandled(handled); }
    virtual LRESULT OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled) { return Unhandled(handled); }
    virtual LRESULT OnNcActivate(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    virtual LRESULT OnNcCalcSize(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    virtual LRESULT OnNcPaint(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    virtual LRESULT OnNcHitTest(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    virtual LRESULT OnGetMinMaxInfo(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    virtual LRESULT OnSize(UINT, WPARAM, LPARAM, BOOL& handled) { return Unhandled(handled); }
    virtual LRESULT OnSysCommand(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    virtual LRESULT OnKeyDown(UINT, WPARAM, LPARAM, BOOL& handled) { return Unhandled(handled); }
    virtual LRESULT OnChar(UINT, WPARAM, LPARAM, BOOL& handled) { return Unhandled(handled); }
    virtual LRESULT OnKillFocus(UINT, WPARAM, LPARAM, BOOL& handled) { return Unhandled(handled); }
    virtual LRESULT OnSetFocus(UINT, WPARAM, LPARAM, BOOL& handled) { return Unhandled(handled); }
    virtual LRESULT OnMouseWheel(UINT, WPARAM, LPARAM, BOOL& handled) { return Unhandled(handled); }
    virtual LRESULT OnMouseHover(UINT, WPARAM, LPARAM, BOOL& handled) { return Unhandled(handled); }
    virtual LRESULT OnLButtonDown(UINT, WPARAM, LPARAM, BOOL& handled) { return Unhandled(handled); }
    virtual LRESULT OnLButtonUp(UINT, WPARAM, LPARAM, BOOL& handled) { return Unhandled(handled); }
    virtual LRESULT OnMouseMove(UINT, WPARAM, LPARAM, BOOL& handled) { return Unhandled(handled); }

    CPaintManagerUI m_pm;

private:
    LRESULT RouteFrameMessage(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
    void ApplyWindowAttributes();
    // Whether a point over this control drags the window (it takes no input itself).
    static bool IsInStaticControl(CControlUI* control);

    RECT m_rcCaption = {0, 0, 0, 0};
    RECT m_rcSizeBox = {0, 0, 0, 0};
    SIZE m_szMin = {0, 0};
    SIZE m_szMax = {0, 0};
};

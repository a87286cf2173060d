#pragma once
// The manager of one window's control tree, in its platform-neutral half:
// the root, lookups by name and by point, notification delivery, focus,
// control timers, styles and default attributes, layout and invalidation
// requests, and the process-wide instance and resource paths. The window
// half binds it to a window handle: it runs the layout when asked, paints
// the invalid area and turns window messages into control events.

#include <windows.h>

#include <algorithm>
#include <map>
#include <vector>

#include "platform/duilib/dpi_scale.h"
#include "platform/duilib/dui_string.h"
#include "platform/duilib/font_table.h"
#include "platform/duilib/image_cache.h"
#include "platform/duilib/timer_driver.h"
#include "platform/duilib/ui_defs.h"
#include "platform/duilib/ui_values.h"
#include "platform/duilib/window_timer_driver.h"

class CControlUI;
struct MenuCmd;

class CPaintManagerUI : public ITimerTarget {
public:
    CPaintManagerUI();
    virtual ~CPaintManagerUI();
    CPaintManagerUI(const CPaintManagerUI&) = delete;
    CPaintManagerUI& operator=(const CPaintManagerUI&) = delete;

    // Program instance and the skin folder that relative resource paths start from.
    static void SetInstance(HINSTANCE instance);
    static HINSTANCE GetInstance();
    // The program folder, with its trailing separator.
    static CDuiString GetInstancePath();
    static void SetResourcePath(LPCTSTR path);
    static const CDuiString& GetResourcePath();
    // A resource-relative path ("XML\a.xml") made absolute; absolute paths stay.
    static CDuiString ResolveResourcePath(LPCTSTR path);
    // Every manager alive, so a language change can refresh each window.
    static const std::vector<CPaintManagerUI*>& GetAllManagers();

    // Takes ownership of the tree and initialises it.
    bool AttachDialog(CControlUI* root);
    CControlUI* GetRoot() const { return m_pRoot; }
    // Joins a subtree to this manager under the parent and runs DoInit.
    bool InitControls(CControlUI* control, CControlUI* parent = nullptr);
    // Forgets a control that is going away: focus, hover, capture and timers.
    void ReapObjects(CControlUI* control);

    CControlUI* FindControl(LPCTSTR name) const;
    CControlUI* FindControl(POINT point) const;
    CControlUI* FindSubControlByName(CControlUI* parent, LPCTSTR name) const;
    bool IsInTree(const CControlUI* control) const;

    bool AddNotifier(INotifyUI* notifier);
    bool RemoveNotifier(INotifyUI* notifier);
    // Delivers at once, to every notifier, before returning.
    void SendNotify(TNotifyUI& msg);
    void SendNotify(CControlUI* control, LPCTSTR type, WPARAM wParam = 0, LPARAM lParam = 0);

    CControlUI* GetFocus() const { return m_pFocus; }
    // The control losing the focus gets a kill-focus event and raises
    // "killfocus", then the new one a set-focus event and "setfocus".
    void SetFocus(CControlUI* control);
    // Moves the focus to the next (or previous) enabled, visible control
    // that takes the focus with Tab, in layout order and round from the end;
    // false when there is none.
    bool SetNextTabControl(bool forward = true);
    CControlUI* GetHoverControl() const { return m_pEventHover; }
    void SetHoverControl(CControlUI* control) { m_pEventHover = control; }
    CControlUI* GetCaptureControl() const { return m_pEventCapture; }
    void SetCaptureControl(CControlUI* control) { m_pEventCapture = control; }

    // Timers repeat until killed; each tick is a UIEVENT_TIMER with the id in
    // wParam. The driver must outlive the manager.
    void SetTimerDriver(ITimerDriver* driver);
    bool SetTimer(CControlUI* control, UINT timerId, UINT elapseMs);
    bool KillTimer(CControlUI* control, UINT timerId);
    void KillTimer(CControlUI* control);
    void RemoveAllTimers();
    void OnTimerTick(UINT_PTR token) override;

    // Styles: named attribute lists of the skin. Shared ones serve every manager.
    void AddStyle(LPCTSTR name, const AttributeList& attributes, bool shared = false);
    const AttributeList* GetStyle(LPCTSTR name) const;
    static const AttributeList* GetSharedStyle(LPCTSTR name);
    static void AddSharedStyle(LPCTSTR name, const AttributeList& attributes);
    static void RemoveAllSharedStyles();
    // Attributes applied to every control of a class before its own.
    void AddDefaultAttributeList(LPCTSTR controlClass, const AttributeList& attributes);
    const AttributeList* GetDefaultAttributeList(LPCTSTR controlClass) const;
    // Font declarations of the layout (id, name, size, bold, ...), for the window half.
    void AddFontDefinition(const AttributeList& font) { m_fontDefinitions.push_back(font); }
    const std::vector<AttributeList>& GetFontDefinitions() const { return m_fontDefinitions; }
    // Attributes of the layout's window element, for the window half.
    void SetWindowAttributes(const AttributeList& attributes) { m_windowAttributes = attributes; }
    const AttributeList& GetWindowAttributes() const { return m_windowAttributes; }

    // Layout and repaint requests; the window half acts on them.
    void NeedUpdate();
    bool IsUpdateNeeded() const { return m_bUpdateNeeded; }
    // Lays the tree out in the client rectangle when an update is pending.
    void UpdateLayout(const RECT& client);
    void Invalidate(const RECT& rect);
    // Repaints what changed below the control since its last repaint, as one
    // update of the window; a hidden window is painted whole when it is
    // shown, so it is left alone.
    void InvalidateChanged(CControlUI* control);
    // Moves with every repaint asked for outside InvalidateChanged: while it
    // stays, nothing in the window was drawn differently but what that pass
    // repaints (the changed LEDs).
    unsigned GetDrawingGeneration() const { return m_drawingGeneration; }
    // The changed areas that cover at least this share of the rectangle
    // round them are repainted as that rectangle.
    static constexpr int DENSE_CHANGE_NUMERATOR = 1;
    static constexpr int DENSE_CHANGE_DENOMINATOR = 2;
    const RECT& GetInvalidRect() const { return m_rcInvalid; }
    // While the window paints: the child of `control` on the way down to the
    // control whose background hides the whole paint area (see
    // CControlUI::FindPaintCover), or null when `control` is not above it.
    const CControlUI* PaintCoverChildOf(const CControlUI* control) const;
    void ValidateAll() { m_rcInvalid = RECT{0, 0, 0, 0}; }
    void SendEvent(CControlUI* control, int type, WPARAM wParam = 0, LPARAM lParam = 0);
    // An event for the control, stamped now at the last mouse position.
    TEventUI MakeEvent(CControlUI* control, int type) const;

    // What this window draws with: its images (read below the resource
    // path), its DPI and its fonts.
    // The buffer the window's controls paint into; its DC is the one they
    // are given while the window paints.
    CImageBits& GetPaintBuffer() { return m_offscreen; }
    CImageCache& GetImageCache();
    const CDpiScale& GetDpiScale() const { return m_dpi; }
    CFontTable& GetFontTable();
    // The image with its size, loaded on first use; null when it cannot be read.
    const TImageInfo* GetImageEx(LPCTSTR name, LPCTSTR resourceType = nullptr, DWORD mask = 0);

    // ---- Window half ----
    // Binds the manager to its window: control timers become window timers
    // and the layout's fonts are made.
    void Init(HWND window);
    HWND GetPaintWindow() const { return m_hWndPaint; }
    // False while the window is hidden; a manager without a window counts as shown.
    bool IsPaintWindowShown() const;
    // The window's messages turned into control events; true when the
    // message is consumed, with its result in `result`.
    bool MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // Runs the pre-message filters; true when one consumed the message.
    bool PreMessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    bool AddPreMessageFilter(IMessageFilterUI* filter);
    bool RemovePreMessageFilter(IMessageFilterUI* filter);
    bool AddMessageFilter(IMessageFilterUI* filter);
    bool RemoveMessageFilter(IMessageFilterUI* filter);
    // Who answers the tool tip texts; null shows each control's own.
    void SetToolTipCallBack(IToolTipCallBack* callback) { m_pToolTipCallBack = callback; }
    // The program's message loop; returns at the quit message.
    static void MessageLoop();
    // Offers a queued message to the pre-filters of the window it is for
    // (or of the window that contains it); true when one consumed it.
    static bool TranslateMessage(const MSG* message);

    // DPI of this window; layout sizes are given at 96 DPI.
    int GetDPI() const { return m_dpi.GetDPI(); }
    int Scale(int value) const { return m_dpi.Scale(value); }
    // Takes the new DPI and remakes what depends on it.
    void SetDPI(int dpi);
    static void SetAllDPI(int dpi);
    // Fonts remade and images reloaded at the current DPI, layout redone.
    void ResetDPIAssets();

    // A shared font serves every window (made at each window's DPI) where
    // the window has no font of its own for that id; a shared default
    // font serves the windows whose layout sets none. Windows already
    // shown pick a change up at their next layout and paint.
    HFONT AddFont(int id, LPCTSTR face, int size, bool bold, bool underline, bool italic, bool shared = false);
    bool SetDefaultFont(LPCTSTR face, int size, bool bold, bool underline, bool italic, bool shared = false);
    HFONT GetFont(int id) const;
    // The window's own fonts; its default font stays.
    void RemoveAllFonts() { m_fonts.RemoveAllFonts(); }
    // Every shared font, the shared default font too.
    static void RemoveAllSharedFonts();

    // How the skin's resources are stored; only plain files
    // (UILIB_FILE) are read by this layer, so another type is refused.
    static bool SetResourceType(int type);
    static int GetResourceType();

    // A menu click's record (posted with the menu-click message) freed by
    // the window that takes it.
    static void DeleteMenuCmd(MenuCmd* record);

private:
    // Registration lists: an entry is added once; false when it was there
    // already (or is null), or when removing one that was not.
    template <class T>
    static bool AddOnce(std::vector<T*>& list, T* entry)
    {
        if (entry == nullptr || std::find(list.begin(), list.end(), entry) != list.end()) {
            return false;
        }
        list.push_back(entry);
        return true;
    }
    template <class T>
    static bool RemoveIfPresent(std::vector<T*>& list, T* entry)
    {
        auto found = std::find(list.begin(), list.end(), entry);
        if (found == list.end()) {
            return false;
        }
        list.erase(found);
        return true;
    }

    void ReleaseWindow();
    void OnPaint();
    // update: the window's update region, or null to paint the whole rectangle.
    void PaintInto(HDC dc, const RECT& paint, HRGN update);
    void OnMouseMove(POINT point);
    void OnMouseLeave();
    void OnButtonDown(UINT message, POINT point, WPARAM keys);
    void OnButtonUp(POINT point, WPARAM keys);
    void OnMouseWheel(WPARAM wParam, LPARAM lParam);
    bool OnSetCursor();
    void OnContextMenu(LPARAM lParam);
    bool OnKey(int type, WPARAM wParam, LPARAM lParam);
    void SendMouseEvent(CControlUI* control, int type, POINT point, WPARAM keys, WPARAM wParam = 0);
    void ShowToolTip();
    void HideToolTip();
    void ApplyFontDefinitions();
    // Remakes this window's copies of the shared fonts when they changed.
    void SyncSharedFonts() const;
    bool RunFilters(std::vector<IMessageFilterUI*>& filters, UINT message, WPARAM wParam, LPARAM lParam,
                    LRESULT& result);

    HWND m_hWndPaint = nullptr;
    HWND m_hwndTooltip = nullptr;
    IToolTipCallBack* m_pToolTipCallBack = nullptr;
    CWindowTimerDriver m_windowTimers;
    std::vector<IMessageFilterUI*> m_preMessageFilters;
    std::vector<IMessageFilterUI*> m_messageFilters;
    CControlUI* m_pEventClick = nullptr;
    bool m_bFirstLayout = true;
    bool m_bMouseTracking = false;
    bool m_bFontsMade = false;
    // Controls paint here, on pixels the drawing code can also write itself.
    CImageBits m_offscreen;
    HGDIOBJ m_hfontOffscreenOld = nullptr;
    // While a paint runs: the way down from the root to its cover.
    std::vector<const CControlUI*> m_paintCover;

private:
    struct TimerEntry {
        CControlUI* control;
        UINT id;
        UINT_PTR token;
    };

    CControlUI* m_pRoot = nullptr;
    CControlUI* m_pFocus = nullptr;
    CControlUI* m_pEventHover = nullptr;
    CControlUI* m_pEventCapture = nullptr;
    std::vector<INotifyUI*> m_notifiers;
    ITimerDriver* m_pTimerDriver = nullptr;
    std::vector<TimerEntry> m_timers;
    UINT_PTR m_nextTimerToken = 1;
    std::map<CDuiString, AttributeList> m_styles;
    std::map<CDuiString, AttributeList> m_defaultAttributes;
    AttributeList m_windowAttributes;
    std::vector<AttributeList> m_fontDefinitions;
    bool m_bUpdateNeeded = true;
    RECT m_rcInvalid = {0, 0, 0, 0};
    // While InvalidateChanged runs: the areas gathered for one update.
    HRGN m_changedRegion = nullptr;
    unsigned m_drawingGeneration = 0;
    POINT m_ptLastMouse = {0, 0};
    CImageCache m_imageCache;
    CDpiScale m_dpi;
    CFontTable m_fonts;
    // This window's copies of the shared fonts, at its DPI.
    mutable CFontTable m_sharedFonts;
    mutable unsigned m_sharedFontsVersion = 0;
};

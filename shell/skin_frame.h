#pragma once
// The skin chooser: a small pop-up under the skin title button with image
// and colour swatches, a reset and a custom image. A choice is broadcast
// to the skin observer; image choices of the swatches and the reset are
// written to "main.ini". At most one frame exists; it deletes itself when
// its window is gone.

#include "platform/duilib/control.h"
#include "platform/duilib/paint_manager.h"
#include "platform/duilib/window_wnd.h"
#include "shell/skin_changed.h"

constexpr const wchar_t* SKIN_SETTINGS_FILE = L"main.ini";
constexpr const wchar_t* DEFAULT_SKIN_IMAGE = L"common/background.png";

class CSkinFrame : public CWindowWnd, public INotifyUI {
public:
    // Closes the open frame, if any, and opens a new one below the anchor
    // (a control of the owner window); null when it cannot be created.
    static CSkinFrame* Open(HWND owner, CControlUI* anchor);
    // The frame that is open; null when none is.
    static CSkinFrame* GetOpen();
    // Asks the open frame, if any, to close.
    static void CloseOpen();

    // Closes the frame once the message being handled is done; while its
    // file dialog is open, once the dialog is closed.
    void RequestClose();
    // True once a close was asked for: the window itself goes later.
    bool IsClosing() const { return m_closing; }
    CPaintManagerUI& GetPaintManager() { return m_pm; }

    void Notify(TNotifyUI& msg) override;

protected:
    const wchar_t* GetWindowClassName() const override { return L"UISkinFrame"; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND window) override;

private:
    CSkinFrame(HWND owner, CControlUI* anchor);
    ~CSkinFrame() override = default;

    LRESULT OnCreate();
    void AdjustPos();
    void OnClick(CControlUI* sender);
    void SelectTab(int page);
    // Runs the custom image dialog; true with the path when one is chosen.
    bool ChooseCustomImage(CDuiString& path);

    CPaintManagerUI m_pm;
    HWND m_owner;
    CControlUI* m_anchor;
    bool m_dialogOpen = false;
    bool m_closeAfterDialog = false;
    bool m_closing = false;
};

// Writes the image choice to "main.ini" in the user data folder (section
// "SKINIMAGE", keys "FLAGS" and "IMAGE"); a failure is ignored.
void WriteSkinSettings(const wchar_t* flags, const wchar_t* image);

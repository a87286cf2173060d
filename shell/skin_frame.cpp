/*
 * Runs a pop-up that manages its own lifetime: opening records the new frame in one shared slot,
 * and the final window message clears that slot and deletes the object. Window creation builds the
 * layout, then sizes, places and shows the window below its anchor. Clicks come in through the
 * paint manager's notifications and become skin broadcasts, settings writes or page switches.
 * Every close request travels as a posted WM_CLOSE, which is held back while the file dialog runs.
 */
#include "shell/skin_frame.h"

#include <commdlg.h>

#include "devices/data_folders.h"
#include "platform/duilib/dialog_builder.h"
#include "platform/duilib/layouts.h"
#include "platform/duilib/ui_values.h"
#include "resources/resource_ids.h"
#include "shell/open_file_filter.h"

namespace {

constexpr const wchar_t* SKIN_LAYOUT = L"skin.xml";
constexpr const wchar_t* CUSTOM_IMAGE_FILTER = L"(*.png) | *.png |(*.*)|*.*||";
constexpr const wchar_t* SKIN_SECTION = L"SKINIMAGE";

// Returned by reference so callers can replace the pointer as well as read it. The slot does not
// own the frame.
CSkinFrame*& OpenFrame()
{
    static CSkinFrame* frame = nullptr;
    return frame;
}

void BroadcastImage(const CDuiString& image)
{
    SkinChangedParam param;
    param.flag = SKIN_IMAGE;
    param.image = image;
    CSkinChangedObserver::Broadcast(param);
}

void BroadcastColour(DWORD colour)
{
    SkinChangedParam param;
    param.flag = SKIN_COLOUR;
    param.color = colour;
    CSkinChangedObserver::Broadcast(param);
}

}  // namespace

void WriteSkinSettings(const wchar_t* flags, const wchar_t* image)
{
    const CDuiString path = UserDataFolder() + SKIN_SETTINGS_FILE;
    ::WritePrivateProfileStringW(SKIN_SECTION, L"FLAGS", flags, path.GetData());
    ::WritePrivateProfileStringW(SKIN_SECTION, L"IMAGE", image, path.GetData());
}

CSkinFrame* CSkinFrame::Open(HWND owner, CControlUI* anchor)
{
    // This only posts a close, so the old frame can still exist when the new one takes the slot.
    CloseOpen();
    auto* frame = new CSkinFrame(owner, anchor);
    // Recorded before Create because the failure path below depends on it: a frame that already
    // deleted itself has cleared the slot, so a slot still holding this pointer means the object
    // must be deleted here.
    OpenFrame() = frame;
    // Created hidden and shown once placed: a window created visible takes
    // the activation under some systems despite its no-activate style, and
    // the main window losing it would close the frame at once.
    const DWORD exStyle = WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    if (frame->Create(nullptr, L"skinframe", WS_POPUP, exStyle) == nullptr) {
        // A window that was made and failed deleted its frame already.
        if (OpenFrame() == frame) {
            OpenFrame() = nullptr;
            delete frame;
        }
        return nullptr;
    }
    return frame;
}

CSkinFrame* CSkinFrame::GetOpen()
{
    return OpenFrame();
}

void CSkinFrame::CloseOpen()
{
    if (OpenFrame() != nullptr) {
        OpenFrame()->RequestClose();
    }
}

CSkinFrame::CSkinFrame(HWND owner, CControlUI* anchor) : m_owner(owner), m_anchor(anchor) {}

// Closing is always posted: a request comes from inside the frame's own
// handlers (a focus loss, a click), which must not return into a deleted
// object.
void CSkinFrame::RequestClose()
{
    if (m_hWnd != nullptr) {
        m_closing = true;
        PostMessage(WM_CLOSE);
    }
}

LRESULT CSkinFrame::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CREATE: return OnCreate();
    case WM_KILLFOCUS: RequestClose(); return 0;
    // A click on the frame leaves the activation with the main window.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_CLOSE:
        // The file dialog runs inside the frame's click handler: the frame
        // goes once the handler is done.
        if (m_dialogOpen) {
            // The request is swallowed but remembered; ChooseCustomImage posts it again after the
            // dialog returns.
            m_closeAfterDialog = true;
            return 0;
        }
        break;
    // Leaving the proposed rectangle untouched makes the client area fill the whole window, so
    // there is no border to paint.
    case WM_NCCALCSIZE:
    case WM_NCPAINT: return 0;
    case WM_NCACTIVATE:
        // Answered here so the default handler does not draw a title bar. Deactivation (wParam 0)
        // needs TRUE to go ahead; a minimised window takes the normal path.
        if (!::IsIconic(m_hWnd)) {
            return wParam == 0 ? TRUE : FALSE;
        }
        break;
    default: break;
    }
    LRESULT result = 0;
    if (m_pm.MessageHandler(message, wParam, lParam, result)) {
        return result;
    }
    return CWindowWnd::HandleMessage(message, wParam, lParam);
}

void CSkinFrame::OnFinalMessage(HWND)
{
    // A frame that was replaced finds its successor in the slot and must leave it there.
    if (OpenFrame() == this) {
        OpenFrame() = nullptr;
    }
    m_pm.RemoveNotifier(this);
    // Has to stay last: no member may be touched after it.
    delete this;
}

LRESULT CSkinFrame::OnCreate()
{
    SetIcon(IDI_PROGRAM_ICON);
    const LONG_PTR style = ::GetWindowLongPtrW(m_hWnd, GWL_STYLE);
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE,
                        (style & ~static_cast<LONG_PTR>(WS_CAPTION)) | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    m_pm.Init(m_hWnd);
    // The DPI is set before the layout is built, and AdjustPos scales the window size by it.
    if (m_anchor != nullptr && m_anchor->GetManager() != nullptr) {
        m_pm.SetDPI(m_anchor->GetManager()->GetDPI());
    }
    CControlUI* root = CDialogBuilder().Create(SKIN_LAYOUT, nullptr, nullptr, &m_pm);
    if (root == nullptr || !m_pm.AttachDialog(root)) {
        delete root;
        // A result of -1 from WM_CREATE makes the window creation fail and destroys the window, so
        // Create returns null to Open.
        return -1;
    }
    m_pm.AddNotifier(this);
    AdjustPos();
    return 0;
}

// The frame's right edge meets the anchor's, just below it.
void CSkinFrame::AdjustPos()
{
    // Stays 0 by 0 when the layout has no "size" attribute.
    SIZE size = {0, 0};
    for (const auto& attribute : m_pm.GetWindowAttributes()) {
        if (attribute.first.CompareNoCase(L"size") == 0) {
            size = m_pm.GetDpiScale().Scale(ParseSize(attribute.second));
        }
    }
    POINT corner = {0, 0};
    if (m_anchor != nullptr) {
        const RECT anchor = m_anchor->GetPos();
        // In the owner's client coordinates: an anchor ending at x 800, y 30 and a scaled width of
        // 300 give (500, 30), which is then converted to screen coordinates.
        corner = POINT{anchor.right - size.cx, anchor.bottom};
    }
    if (m_owner != nullptr) {
        ::ClientToScreen(m_owner, &corner);
    }
    ::SetWindowPos(m_hWnd, nullptr, corner.x, corner.y, size.cx, size.cy,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CSkinFrame::Notify(TNotifyUI& msg)
{
    if (msg.sType == DUI_MSGTYPE_CLICK && msg.pSender != nullptr) {
        OnClick(msg.pSender);
    }
}

void CSkinFrame::OnClick(CControlUI* sender)
{
    // A swatch carries its choice in its own background, which is read back below, so another
    // swatch in the layout needs only the matching name and no code here.
    const CDuiString name = sender->GetName();
    if (name.CompareNoCase(L"skin_image_btn") == 0) {
        const CDuiString image = sender->GetBkImage();
        BroadcastImage(image);
        WriteSkinSettings(L"1", image);
    } else if (name.CompareNoCase(L"skin_color_btn") == 0) {
        BroadcastColour(sender->GetBkColor());
    } else if (name.CompareNoCase(L"skin_color") == 0) {
        SelectTab(1);
    } else if (name.CompareNoCase(L"skin_image") == 0) {
        SelectTab(0);
    } else if (name.CompareNoCase(L"skin_reset") == 0) {
        BroadcastImage(DEFAULT_SKIN_IMAGE);
        // "FLAGS" tells the two writers apart: "0" for the reset, "1" for a picked swatch.
        WriteSkinSettings(L"0", DEFAULT_SKIN_IMAGE);
    } else if (name.CompareNoCase(L"skin_Custom") == 0) {
        CDuiString path;
        if (ChooseCustomImage(path)) {
            BroadcastImage(path);
        }
    }
}

void CSkinFrame::SelectTab(int page)
{
    if (auto* tabs = dynamic_cast<CTabLayoutUI*>(m_pm.FindControl(L"skin_tab"))) {
        tabs->SelectItem(page);
    }
}

bool CSkinFrame::ChooseCustomImage(CDuiString& path)
{
    // The dialog structure keeps only a pointer to this text, so the string has to live until the
    // call returns.
    const std::wstring filter = BuildOpenFileFilter(CUSTOM_IMAGE_FILTER);
    // Serves as the initial file name and receives the chosen path.
    wchar_t file[MAX_PATH] = L"*.png";
    OPENFILENAMEW dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = m_owner;
    dialog.lpstrFilter = filter.c_str();
    dialog.lpstrFile = file;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrDefExt = L"png";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // The dialog pumps messages while it is open, so a focus loss can deliver WM_CLOSE to this
    // frame in the middle of the call. The flag keeps the object alive until the click handler has
    // finished with it.
    m_dialogOpen = true;
    const bool chosen = ::GetOpenFileNameW(&dialog) != FALSE;
    m_dialogOpen = false;
    // The close is posted again, not carried out, so the path can still be returned and broadcast
    // first. A cancelled dialog leaves the path unchanged.
    if (m_closeAfterDialog) {
        RequestClose();
    }
    if (chosen) {
        path = file;
    }
    return chosen;
}

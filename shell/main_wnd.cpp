/*
 * Runs the main window's life from creation to teardown, together with its worker threads and the
 * controls it builds for layout tags. InitWindow connects the window to the resource manager, the
 * skin broadcast and the tray; OnWindowInit later sets up language, devices and worker slots, and
 * starts the threads last. Each worker shares a stop event and a flag with its slot, and
 * StopWorkerThreads signals them, waits, and only then frees what they use. The destructor repeats
 * that stop before it clears the device lists.
 */
#include "shell/main_wnd.h"

#include "device_link/debug_log.h"
#include "device_link/set_aside_notices.h"
#include "devices/headset/halvorn_hs6533_device.h"
#include "devices/keyboard/halvorn_keyboard_device.h"
#include "devices/mouse/halvorn_mouse_device.h"
#include "devices/pad/halvorn_mouse_pad_device.h"
#include "panels/controls/circle_progress.h"
#include "panels/controls/combo_edit_container_element.h"
#include "panels/controls/device_key_button.h"
#include "panels/controls/hand_img_button.h"
#include "panels/controls/hand_img_select_button.h"
#include "panels/controls/redio_macro_button.h"
#include "panels/controls/select_panel.h"
#include "panels/light_control.h"
#include "panels/profile/device_profile.h"
#include "panels/shoot/shoot_control.h"
#include "platform/duilib/dialog_builder.h"
#include "platform/duilib/resource_manager.h"
#include "resources/resource_ids.h"
#include "shell/app_messages.h"
#include "shell/sent_message_wait.h"
#include "shell/skin_frame.h"
#include "shell/worker_threads.h"

namespace {

constexpr UINT PROGRAM_ICON_ID = IDI_PROGRAM_ICON;
// The bound holds for each thread separately, so two workers that do not end can take two seconds
// together.
constexpr DWORD WORKER_STOP_BOUND_MS = 1000;

// A layout tag the main window builds itself: a control of the program's
// own, or a sub-layout file built without this callback. Tags compare
// without regard to case, in table order. Devices and panels join the table
// as their classes are written.
struct ControlTagRow {
    const wchar_t* tag;
    CControlUI* (*create)();
    const wchar_t* subLayout;
};

// Each row fills either create or subLayout, and CreateControl relies on that: a row with neither
// would hand the builder a null file name.
const ControlTagRow CONTROL_TAGS[] = {
    {L"CircleProgress", CreateCircleProgressUI, nullptr},
    {L"SelectPanel", CreateSelectPanelUI, nullptr},
    {L"DeviceKeyButton", CreateDeviceKeyButtonUI, nullptr},
    {L"HandImgButton", CreateHandImgButtonUI, nullptr},
    {L"HandImgSelectButton", CreateHandImgSelectButtonUI, nullptr},
    {L"RedioMacroButton", CreateRedioMacroButtonUI, nullptr},
    {L"HalvornKeyboardDevice", [] { return static_cast<CControlUI*>(new CHalvornKeyboardDevice); }, nullptr},
    {L"HalvornMouseDevice", [] { return static_cast<CControlUI*>(new CHalvornMouseDevice); }, nullptr},
    {L"HalvornMousePadDevice", CreateHalvornMousePadDevice, nullptr},
    {L"HalvornHS6533Device", CreateHalvornHS6533Device, nullptr},
    {L"LightControl", CreateLightControlUI, nullptr},
    {L"DeviceProfile", CreateDeviceProfileUI, nullptr},
    {L"ShootControl", CreateShootControlUI, nullptr},
    {L"ComboEditContainerElement", CreateComboEditContainerElementUI, nullptr},
    {L"DeviceProfileUI", nullptr, L"XML\\CustomControlXML\\DeviceProfile.xml"},
    {L"LightSetControlUI", nullptr, L"XML\\CustomControlXML\\LightControl.xml"},
    {L"Voice6533SetControlUI", nullptr, L"XML\\CustomControlXML\\Voice6533Control.xml"},
    {L"MagicSetControlUI", nullptr, L"XML\\CustomControlXML\\MagicControl.xml"},
    {L"KeySetControlUI", nullptr, L"XML\\CustomControlXML\\KeySetControl.xml"},
    {L"MacroSetControlUI", nullptr, L"XML\\CustomControlXML\\MacroControl.xml"},
    {L"ShootKeySetControlUI", nullptr, L"XML\\CustomControlXML\\ShootControl.xml"},
    {L"VirtualSetControlUI", nullptr, L"XML\\CustomControlXML\\VirtualSet.xml"},
};

}  // namespace

CMainWnd::CMainWnd()
{
    m_notifyMap.On(DUI_MSGTYPE_ITEMACTIVATE, &CMainWnd::OnItemActivate)
        .On(DUI_MSGTYPE_SETFOCUS, &CMainWnd::OnSetFocusNotify);
    AddVirtualWnd(MAIN_PAGE_VIRTUAL_WND, &m_mainPage);
}

CMainWnd::~CMainWnd()
{
    // The add works on m_trayIcon, a member of this object, so it has to be over before the
    // members go.
    m_trayIconAdd.Wait();
    // A skin frame may outlive the window and still broadcast.
    RemoveObserver();
    CMenuWnd::DestroyMenu();
    delete m_pTrayMenu;
    delete m_pMacroActionMenu;
    // Undoes the constructor's AddVirtualWnd while m_mainPage still exists.
    RemoveVirtualWnd(MAIN_PAGE_VIRTUAL_WND);
    // A window that never reached its destruction still owns running workers.
    StopWorkerThreads();
    // These lists hold pointers they do not own, and the light-sync thread walks m_devices, so
    // they are emptied only after the workers have ended.
    m_devices = DeviceLists();
    m_powerControls.clear();
    // InitWindow pointed the resource manager and the listener at this window; neither may go on
    // using it once it is gone.
    CResourceManager::GetInstance()->SetTextQueryInterface(nullptr);
    SetSetAsideListener(nullptr);
}

void CMainWnd::InitWindow()
{
    DebugLog(L"InitWindow");
    CResourceManager::GetInstance()->SetTextQueryInterface(this);
    CResourceManager::GetInstance()->LoadLanguage(L"lan_cn.xml");
    CSkinChangedObserver::AddReceiver(this);
    HWND window = m_hWnd;
    // The listener just starts a timer, so the notice is dealt with from the message loop and not
    // inside the call that raised it. It captures the window handle, not this object.
    SetSetAsideListener([window] { ::SetTimer(window, TIMER_SET_ASIDE_NOTICE, 0, nullptr); });
    FindTitleButtons();
    SetIcon(PROGRAM_ICON_ID);
    // The add is only begun here; code that needs m_trayIcon waits for it first, as GetTrayIcon
    // and OnDestroy do.
    m_trayIconAdd.Begin(m_trayIcon, m_hWnd, PROGRAM_ICON_ID, INSTANCE_NAME, MSG_TRAY_ICON);
}

void CMainWnd::FindTitleButtons()
{
    m_pCloseButton = m_pm.FindControl(L"closebtn");
    m_pMaxButton = m_pm.FindControl(L"maxbtn");
    m_pRestoreButton = m_pm.FindControl(L"restorebtn");
    m_pMinButton = m_pm.FindControl(L"minbtn");
    m_pSkinButton = m_pm.FindControl(L"skinbtn");
    m_pGameModeButton = m_pm.FindControl(L"gamemodebtn");
    m_pCloudButton = m_pm.FindControl(L"cloudbtn");
    m_pGlintViewButton = m_pm.FindControl(L"glintviewbtn");
    m_pSetButton = m_pm.FindControl(L"setbtn");
}

void CMainWnd::OnWindowInit()
{
    if (m_windowInitDone) {
        return;
    }
    // Set before the work starts, so a further "windowinit" raised during start-up returns at
    // once.
    m_windowInitDone = true;
    AdmitOutsideMessages();
    DWORD recipients = BSM_APPLICATIONS;
    ::BroadcastSystemMessageW(BSF_POSTMESSAGE, &recipients, MSG_APP_ANNOUNCE, 1, 1);
    // m_languageIndex starts at -1, a value for which LanguageChangeRebuildsFonts answers true
    // whatever the next language is.
    ChangeLanguage(GetSavedLanguageIndex());
    InitDeviceSlots();
    CreateAllDevicePages();
    m_screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    m_screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    ShowWindow(false, false);
    // The slots must exist first, since StartWorkerThread does nothing for a slot without a stop
    // event. The device set-up also stays ahead of the threads: CLightSync needs its lists filled
    // before its thread runs.
    CreateWorkerSlots();
    StartWorkerThread(SCAN_THREAD_SLOT, DeviceScanThread);
    StartWorkerThread(LIGHT_SYNC_THREAD_SLOT, LightSyncThreadProc);
    ::SetTimer(m_hWnd, TIMER_DPI_CHECK, 100, nullptr);
}

std::vector<UINT> CMainWnd::AdmittedOutsideMessages()
{
    std::vector<UINT> admitted = {MSG_INSTANCE, MSG_UPDATE_PROGRESS, MSG_APP_ANNOUNCE, MSG_BENCHAPP_QUERY};
    const auto hookMessages = HookMessagesForMessageFilter();
    admitted.insert(admitted.end(), hookMessages.begin(), hookMessages.end());
    return admitted;
}

void CMainWnd::AdmitOutsideMessages()
{
    // This filter applies to the whole process, not to this window alone.
    for (UINT message : AdmittedOutsideMessages()) {
        ::ChangeWindowMessageFilter(message, MSGFLT_ADD);
    }
}

void CMainWnd::CreateWorkerSlots()
{
    for (WorkerSlot& slot : m_workers) {
        // A slot that already has its event is kept, because a running thread may hold its param.
        if (slot.stopEvent != nullptr) {
            continue;
        }
        // Manual reset, so once set the event stays set and every later wait on it returns at
        // once.
        slot.stopEvent = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
        slot.param = new WorkerThreadParam{this, slot.stopEvent};
    }
}

void CMainWnd::StartWorkerThread(int slot, LPTHREAD_START_ROUTINE procedure)
{
    WorkerSlot& worker = m_workers[static_cast<size_t>(slot)];
    // A thread that has ended still leaves its handle here, so its slot cannot be started again
    // until StopWorkerThreads has cleared it.
    if (worker.stopEvent == nullptr || worker.thread != nullptr) {
        return;
    }
    worker.thread = ::CreateThread(nullptr, 0, procedure, worker.param, 0, nullptr);
}

bool CMainWnd::IsWorkerRunning(int slot) const
{
    const WorkerSlot& worker = m_workers[static_cast<size_t>(slot)];
    // A thread handle is signalled when the thread ends, so a wait of 0 ms that times out means it
    // is still running.
    return worker.thread != nullptr && ::WaitForSingleObject(worker.thread, 0) == WAIT_TIMEOUT;
}

void CMainWnd::StopWorkerThreads()
{
    // Goes up first, so that device arrivals and removals answered during the waits below are
    // dropped.
    m_stopping = true;
    if (m_hWnd != nullptr) {
        ShowWindow(false, false);
    }
    // All workers are signalled before the first wait, so they wind down side by side and not one
    // after another.
    for (WorkerSlot& slot : m_workers) {
        if (slot.stopEvent != nullptr) {
            slot.param->stopFlag.store(true);
            ::SetEvent(slot.stopEvent);
        }
    }
    for (int slot = 0; slot < WORKER_SLOT_COUNT; ++slot) {
        if (m_workers[static_cast<size_t>(slot)].thread != nullptr) {
            WaitForWorker(slot);
        }
    }
    // Handles and params are freed in a pass of their own, after all waits, because a worker reads
    // its event and flag until it ends. The cleared slots let a second call, such as the
    // destructor's, pass over them.
    for (WorkerSlot& slot : m_workers) {
        if (slot.thread != nullptr) {
            ::CloseHandle(slot.thread);
        }
        if (slot.stopEvent != nullptr) {
            ::CloseHandle(slot.stopEvent);
        }
        delete slot.param;
        slot = WorkerSlot{};
    }
}

// A worker may be inside a synchronous send to this window: the wait answers
// sent messages so it can finish, and only a thread that still has not ended
// after the bound is ended by force.
void CMainWnd::WaitForWorker(int slot)
{
    HANDLE thread = m_workers[static_cast<size_t>(slot)].thread;
    const DWORD result = WaitAnsweringSentMessages(thread, WORKER_STOP_BOUND_MS);
    if (result == WAIT_OBJECT_0) {
        DebugLog(L"所有对象处于激发状态");
    } else if (result == WAIT_ABANDONED_0) {
        DebugLog(L"所有对象处于激发状态，但其中有未释放的Mutex 对象");
    } else if (result == WAIT_TIMEOUT) {
        DebugLog(L"所有对象处于非激发状态，超时");
        ::TerminateThread(thread, 1);
    } else {
        DebugLogFormat(L"错误%d", slot);
        ::TerminateThread(thread, 1);
    }
}

void CMainWnd::BringToFront()
{
    ShowNoDeviceHint();
    // The restore command shows a minimised window only; a window hidden
    // into the tray is shown first.
    if (!::IsWindowVisible(m_hWnd)) {
        ShowWindow(true);
    }
    SendMessage(WM_SYSCOMMAND, SC_RESTORE, 0);
    RaiseWithoutStayingOnTop();
}

void CMainWnd::ShowNoDeviceHint()
{
    CControlUI* hint = m_pm.FindControl(L"No_device_Link");
    if (hint != nullptr) {
        hint->SetVisible(FindFirstConnectedDevice() == 0);
    }
}

// Becoming topmost lifts the window above the others; giving that up again leaves it in front of
// the ordinary windows without pinning it there.
void CMainWnd::RaiseWithoutStayingOnTop()
{
    constexpr UINT KEEP_PLACE = SWP_NOMOVE | SWP_NOSIZE;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, KEEP_PLACE);
    ::Sleep(10);
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, KEEP_PLACE);
}

LRESULT CMainWnd::OnDestroy(UINT, WPARAM, LPARAM, BOOL& handled)
{
    // The icon can only be removed once its add is over; otherwise a late add could leave one
    // behind for a closed window.
    m_trayIconAdd.Wait();
    m_trayIcon.DeleteTrayIcon();
    ::PostQuitMessage(0);
    handled = FALSE;
    return 0;
}

LRESULT CMainWnd::OnGetMinMaxInfo(UINT, WPARAM, LPARAM, BOOL& handled)
{
    // The message is claimed without touching the MINMAXINFO, so the sizes the system filled in
    // stand.
    handled = TRUE;
    return 0;
}

LRESULT CMainWnd::OnLButtonDown(UINT, WPARAM, LPARAM, BOOL& handled)
{
    CSkinFrame::CloseOpen();
    // The press still goes on to normal handling, so the click reaches the controls as well.
    handled = FALSE;
    return 0;
}

LRESULT CMainWnd::OnLButtonUp(UINT, WPARAM, LPARAM, BOOL& handled)
{
    handled = FALSE;
    return 0;
}

LRESULT CMainWnd::OnMouseMove(UINT, WPARAM, LPARAM, BOOL& handled)
{
    handled = FALSE;
    return 0;
}

CControlUI* CMainWnd::CreateControl(LPCTSTR className)
{
    // A null class name becomes an empty tag, which matches no row and so gives null.
    const CDuiString tag = className != nullptr ? className : L"";
    for (const ControlTagRow& row : CONTROL_TAGS) {
        if (tag.CompareNoCase(row.tag) != 0) {
            continue;
        }
        if (row.create != nullptr) {
            return row.create();
        }
        CDialogBuilder builder;
        // The null callback means that the table's own tags inside the sub-layout are not resolved
        // through this method. Passing m_pm ties the new controls to this window's manager.
        return builder.Create(row.subLayout, nullptr, nullptr, &m_pm, nullptr);
    }
    return nullptr;
}

LPCTSTR CMainWnd::QueryControlText(LPCTSTR, LPCTSTR)
{
    return nullptr;
}

int CMainWnd::OnSkinChanged(const SkinChangedParam& param)
{
    CControlUI* root = m_pm.FindControl(L"root");
    if (root == nullptr) {
        return 1;
    }
    // Each branch also resets what the other one sets; without that, an earlier image would stay
    // on the root after a change to a plain colour.
    if (param.flag == SKIN_COLOUR) {
        root->SetBkColor(param.color);
        root->SetBkImage(L"");
    } else {
        root->SetBkColor(0);
        root->SetBkImage(param.image);
    }
    return 1;
}

// Device discovery in the main window: the scan thread, the slot table and
// the handlers of the scanner's arrival and removal messages.

#include "device_link/debug_log.h"
#include "device_link/thread_name.h"
#include "shell/app_messages.h"
#include "shell/device_scanner.h"
#include "shell/main_wnd.h"
#include "shell/worker_threads.h"

DWORD WINAPI DeviceScanThread(LPVOID param)
{
    auto* worker = static_cast<WorkerThreadParam*>(param);
    NameCurrentThread(L"device scan");
    CWindowScanEvents events(worker->owner->GetHWND(), MSG_INSTANCE);
    CDeviceScanner scanner(worker->owner->GetDeviceSlots(), events);
    scanner.Run(worker->Stop());
    return 0;
}

void CMainWnd::InitDeviceSlots()
{
    m_deviceSlots.Assign(m_tables->Interfaces, m_tables->InterfaceCount);
    m_attacher.SetBringToFront([this] { BringToFront(); });
    m_selector.SetBeforeSelectedRemoved([this] {
        CloseChildWindows();
        // The recording's stop button goes with the device's page.
        if (IsRecordingMacro()) {
            OnMacroRecordStop();
            EnableDeviceUi(1, 1);
        }
    });
}

void CMainWnd::OnDeviceArrived(WPARAM wParam, LPARAM)
{
    m_attacher.OnDeviceArrived(static_cast<int>(wParam));
}

void CMainWnd::OnDeviceRemoved(WPARAM wParam, LPARAM)
{
    m_attacher.OnDeviceRemoved(static_cast<int>(wParam));
}

// What the main window needs of device discovery and of the device pages
// while neither is built: no interface is served, no page exists, and the
// scanner's first pass is empty. Device discovery replaces this file.

#include "shell/app_messages.h"
#include "shell/main_wnd.h"
#include "shell/worker_threads.h"

DWORD WINAPI DeviceScanThread(LPVOID param)
{
    auto* worker = static_cast<WorkerThreadParam*>(param);
    ::PostMessageW(worker->owner->GetHWND(), MSG_INSTANCE, 0, 0);
    ::WaitForSingleObject(worker->stopEvent, INFINITE);
    return 0;
}

void CMainWnd::InitDeviceSlots()
{
    m_deviceSlots.clear();
}

void CMainWnd::CreateAllDevicePages() {}

int CMainWnd::FindFirstConnectedDevice()
{
    return 0;
}

void CMainWnd::OnDeviceArrived(WPARAM, LPARAM) {}

void CMainWnd::OnDeviceRemoved(WPARAM, LPARAM) {}

void CMainWnd::OnDeviceOptionCommand(WPARAM, LPARAM) {}

std::vector<BenchAppDeviceRow> CMainWnd::GetDeviceKindRows() const
{
    return {};
}

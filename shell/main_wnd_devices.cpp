// The main window's device pages and selector, and its reading of the static
// device tables.

#include "devices/halvorn_usb_device.h"
#include "platform/duilib/dialog_builder.h"
#include "shell/device_page_builder.h"
#include "shell/main_wnd.h"

// Most device calls on the main window are passed on from here: the two row lookups go to free
// functions of the same name with the window's static tables, page creation goes out through a
// setup struct, and selection goes to m_selector. m_tables is dereferenced without a test, so it
// must be set before a lookup or GetDeviceKindRows runs. The slots, devices and power controls
// stay members of the window, and page creation gets pointers to them.
int CMainWnd::FindDeviceOptionRow(int vendorId, int productId, int deviceType, int subType) const
{
    // The leading :: picks the free function; without it the name finds this member, which does
    // not take the tables, and the call would not compile.
    return ::FindDeviceOptionRow(*m_tables, vendorId, productId, deviceType, subType);
}

int CMainWnd::FindSupportedDeviceRow(int vendorId, int productId, int deviceType,
                                     int subType) const
{
    return ::FindSupportedDeviceRow(*m_tables, vendorId, productId, deviceType, subType);
}

void CMainWnd::CreateAllDevicePages()
{
    DevicePageSetup setup;
    setup.Tables = m_tables;
    setup.Slots = &m_deviceSlots;
    setup.Devices = &m_devices;
    setup.PowerControls = &m_powerControls;
    setup.Manager = &m_pm;
    setup.MainWindow = m_hWnd;
    setup.ProfileBaseName = m_profileBaseName;
    // The callback captures this and uses the window's own paint manager, so it must not be called
    // after the window is gone.
    setup.BuildLayout = [this](const CDuiString& layout) {
        CDialogBuilder builder;
        return builder.Create(layout.GetData(), nullptr, this, &m_pm, nullptr);
    };
    ::CreateAllDevicePages(setup);
}

int CMainWnd::FindFirstConnectedDevice()
{
    int first = -1;
    int count = 0;
    // The position is dropped and the count returned, so zero means that nothing was found.
    m_selector.FindFirstConnectedDevice(first, count);
    return count;
}

void CMainWnd::OnDeviceOptionCommand(WPARAM wParam, LPARAM lParam)
{
    // The headset's device index is -1.
    m_selector.OnDeviceOptionCommand(static_cast<int>(wParam), static_cast<int>(lParam));
}

void CMainWnd::ShowDeviceOption(int position, bool show, bool select)
{
    m_selector.ShowDeviceOption(position, show, select);
}

void CMainWnd::RemoveDeviceOption(int position)
{
    m_selector.RemoveDeviceOption(position);
}

void CMainWnd::SelectPrevDevice()
{
    m_selector.SelectPrevDevice();
}

void CMainWnd::SelectNextDevice()
{
    m_selector.SelectNextDevice();
}

void CMainWnd::SyncSelectedDeviceOption()
{
    m_selector.SyncSelectedDeviceOption();
}

CHalvornUSBDevice* CMainWnd::GetCurrentDevice() const
{
    return m_selector.GetCurrentDevice();
}

void CMainWnd::SetMultiDeviceLightOption(bool allowed)
{
    m_selector.SetMultiDeviceLightOption(allowed);
}

std::vector<BenchAppDeviceRow> CMainWnd::GetDeviceKindRows() const
{
    std::vector<BenchAppDeviceRow> rows;
    for (size_t row = 0; row < m_tables->KindCount; ++row) {
        const DeviceKindEntry& kind = m_tables->Kinds[row];
        rows.push_back(BenchAppDeviceRow{kind.VendorId, kind.ProductId, kind.DeviceType});
    }
    return rows;
}

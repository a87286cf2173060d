// The main window's settings window: the list of updatable items handed to
// it and its one modal showing.

#include "devices/halvorn_usb_device.h"
#include "shell/main_wnd.h"
#include "shell/set_wnd.h"
#include "shell/update_client.h"

namespace {

// Distances from the main window's top right corner, at 96 DPI.
constexpr int SETTINGS_RIGHT_MARGIN = 30;
constexpr int SETTINGS_TOP_MARGIN = 60;

// Answers 0 both for a missing device and for one whose channel is not open, so the caller needs
// no separate error value.
int DeviceVersion(CHalvornUSBDevice* device)
{
    if (device == nullptr || !device->MainChannel().IsOpen()) {
        return 0;
    }
    return device->MainChannel().MainLink().Attributes.VersionNumber;
}

}  // namespace

// Rows and selector entries pair by position, as the shipped tables line
// them up.
UpdateDescriptor CMainWnd::BuildUpdateDescriptorList()
{
    // Starts again from the shipped table on each call, so a version read at an earlier showing
    // does not linger after its device has gone.
    m_updateDescriptors.assign(m_tables->Updates, m_tables->Updates + m_tables->UpdateCount);
    if (m_updateDescriptors.empty()) {
        return UpdateDescriptor();
    }
    const int rows = static_cast<int>(m_updateDescriptors.size());
    // Stops at the shorter of the two lists: with 3 entries and 5 rows, rows 0 to 2 get a device's
    // version.
    for (int entry = 0; entry < m_selector.EntryCount() && entry < rows; ++entry) {
        CDeviceOptionUI* option = m_selector.EntryAt(entry);
        m_updateDescriptors[static_cast<size_t>(entry)].Version =
            DeviceVersion(option != nullptr ? option->GetDevice() : nullptr);
    }
    // Written after the loop on purpose: the last row carries the installed version, replacing
    // whatever a selector entry at that position gave.
    m_updateDescriptors.back().Version = GetInstalledVersion();
    return m_updateDescriptors.back();
}

void CMainWnd::ShowSettingsWindow(int centred)
{
    // The modal loop below goes on dispatching messages, so this can be called again while the
    // window is up; the handle is the guard and is cleared once the loop ends.
    if (m_hSettingsWnd != nullptr) {
        return;
    }
    CSetWnd settings;
    if (settings.Create(m_hWnd, L"SetWnd", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, 0, 0, SET_WND_WIDTH,
                        SET_WND_HEIGHT) == nullptr) {
        return;
    }
    settings.SetDPI(m_dpi);
    int width = 0;
    int height = 0;
    settings.GetWindowSize(width, height);
    m_hSettingsWnd = settings.GetHWND();
    RECT main = {};
    ::GetWindowRect(m_hWnd, &main);
    // Screen coordinates, margins scaled by DPI: at 144 the 30 becomes 45, so a right edge of 1500
    // and a width of 400 give x = 1055.
    const int x = main.right - width - ::MulDiv(SETTINGS_RIGHT_MARGIN, m_dpi, 96);
    const int y = main.top + ::MulDiv(SETTINGS_TOP_MARGIN, m_dpi, 96);
    settings.SetOwner(m_hWnd, m_languageIndex);
    BuildUpdateDescriptorList();
    std::vector<UpdateDescriptor> known;
    for (const UpdateDescriptor& row : m_updateDescriptors) {
        // Version 0 means nothing was read for the row, so it is left out of the check.
        if (row.Version != 0) {
            known.push_back(row);
        }
    }
    // The settings window hands these rows to its worker in OnWindowInit, so they are set before
    // the modal loop runs.
    settings.SetUpdateDescriptors(known);
    if (centred != 0) {
        settings.CenterWindow();
    } else {
        ::MoveWindow(settings.GetHWND(), x, y, width, height, FALSE);
    }
    settings.ShowModal();
    m_hSettingsWnd = nullptr;
}

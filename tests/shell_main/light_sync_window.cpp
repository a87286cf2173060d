/*
 * Builds a window with three devices at fixed selector positions: the keyboard at 0, the mouse at
 * 1 and the mouse pad at 2. The recording devices note each call by name; the light state still
 * goes to the base class so that tests can read it back, while saving and writing just report
 * success. SetUp adds the devices one after the other and ends with the keyboard current. Tests
 * then switch with MakeCurrent and empty all three records with ClearCalls.
 */
#include "tests/shell_main/light_sync_window.h"

#include "device_link/device_identity.h"
#include "devices/data_folders.h"
#include "devices/device_option.h"

RecordingLightDevice::RecordingLightDevice(int type, int defaultLightIndex)
{
    SetDeviceType(type, 0);
    SetDefaultLightIndex(defaultLightIndex);
}

void RecordingLightDevice::SetLightState(const LightInfoRecord& light)
{
    calls.push_back(L"SetLightState");
    CHalvornUSBDevice::SetLightState(light);
}

bool RecordingLightDevice::SaveProfile()
{
    calls.push_back(L"SaveProfile");
    return true;
}

int RecordingLightDevice::ApplyLightSettings()
{
    calls.push_back(L"ApplyLightSettings");
    return 1;
}

int RecordingLightDevice::WriteProfileSettings(int, int, int, int, int)
{
    calls.push_back(L"WriteProfileSettings");
    return 1;
}

void LightSyncWindow::SetUp()
{
    // The data folder is redirected before the base class builds the window, so that anything read
    // or saved from then on uses the temporary folder.
    SetDataFolderRoots((userData.Path() + L"\\").c_str(), L"");
    LightPageWindow::SetUp();
    // The page builder fills the lists before any worker starts.
    auto& lists = const_cast<DeviceLists&>(window->GetDevices());
    keyboard->LoadNameLists();
    keyboard->MainChannel().SetOpen(true);
    lists.ListOfType(DEVICE_TYPE_KEYBOARD)->push_back(keyboard);

    mouse = new RecordingLightDevice(DEVICE_TYPE_MOUSE, 1);
    mouse->SetLedCount(6);
    mouse->LoadModeNames();
    mouse->MainChannel().SetOpen(true);
    // The previous device is hidden before the next one is shown, so that two devices are never
    // current together.
    window->ShowDeviceOption(0, true, false);
    ShowAsCurrentDevice(mouse, DEVICE_TYPE_MOUSE);
    lists.ListOfType(DEVICE_TYPE_MOUSE)->push_back(mouse);

    pad = new RecordingLightDevice(DEVICE_TYPE_MOUSE_PAD, 2);
    pad->SetLedCount(15);
    pad->LoadModeNames();
    window->ShowDeviceOption(1, true, false);
    ShowAsCurrentDevice(pad, DEVICE_TYPE_MOUSE_PAD);
    lists.ListOfType(DEVICE_TYPE_MOUSE_PAD)->push_back(pad);
    MakeCurrent(0);
    ASSERT_EQ(window->GetCurrentDevice(), keyboard);
    // The mode tests depend on this count: 29 serves them as the first invalid mode.
    ASSERT_EQ(keyboard->GetLightModeNames().size(), 29u);
    ASSERT_EQ(mouse->GetLightModeNames().size(), 9u);
}

void LightSyncWindow::TearDown()
{
    // The window goes first, while the data folder still points to the temporary one.
    LightPageWindow::TearDown();
    SetDataFolderRoots(L"", L"");
}

void LightSyncWindow::MakeCurrent(int position)
{
    // The other two are hidden before the chosen one is shown, which leaves exactly one current
    // device whatever was selected before.
    for (int other = 0; other < 3; ++other) {
        if (other != position) {
            window->ShowDeviceOption(other, true, false);
        }
    }
    window->ShowDeviceOption(position, true, true);
}

void LightSyncWindow::ClearCalls()
{
    keyboard->calls.clear();
    mouse->calls.clear();
    pad->calls.clear();
}

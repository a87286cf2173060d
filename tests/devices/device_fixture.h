#pragma once
// A test device on the emulated keyboard, its selector entry in a control
// tree driven by a manual timer clock, and a main window that records the
// wireless link messages the entry sends.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "devices/device_option.h"
#include "emulator/emulated_keyboard.h"
#include "emulator/emulator_seam.h"
#include "panels/controls/device_key_button.h"
#include "platform/duilib/duilib.h"
#include "platform/duilib/manual_timer_driver.h"
#include "tests/devices/test_device.h"

// A control that counts its repaints.
class RepaintCounter : public CControlUI {
public:
    void Invalidate() override { ++repaints; }
    int repaints = 0;
};

// An LED button that counts its repaints.
class CountingKeyButton : public CDeviceKeyButtonUI {
public:
    void Invalidate() override { ++repaints; }
    int repaints = 0;
};

// A message-only window that keeps every MSG_WIRELESS_LINK it gets.
class LinkMessageWindow {
public:
    LinkMessageWindow();
    ~LinkMessageWindow();
    LinkMessageWindow(const LinkMessageWindow&) = delete;
    LinkMessageWindow& operator=(const LinkMessageWindow&) = delete;

    HWND Handle() const { return m_window; }
    // (wParam, lParam) of each message, in order.
    std::vector<std::pair<WPARAM, LPARAM>> messages;

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    HWND m_window = nullptr;
};

enum class Via { Cable, Receiver };

class EmulatedDeviceTest : public ::testing::Test {
protected:
    // Opens the device's command channel as the attach handler does.
    void OpenMainChannel(Via via)
    {
        CHidProtocol& channel = device.MainChannel();
        const std::wstring& path =
            via == Via::Cable ? keyboard.CommandPath() : keyboard.ReceiverCommandPath();
        const ChannelLink link = via == Via::Cable ? ChannelLink::Cable : ChannelLink::Receiver;
        ASSERT_TRUE(channel.OpenLink(link, path.c_str()));
        channel.SetConnectionType(via == Via::Cable ? CONNECTION_TYPE_CABLE
                                                    : CONNECTION_TYPE_RECEIVER);
        channel.SetOpen(true);
    }

    DeviceEmulator bus;
    EmulatedKeyboard keyboard{bus};
    EmulatorSeamScope seam{bus};
    TestDevice device;
};

class SelectorEntryTest : public EmulatedDeviceTest {
protected:
    void SetUp() override
    {
        manager.SetTimerDriver(&clock);
        root = new CContainerUI;
        manager.AttachDialog(root);
        entry = new CDeviceOptionUI;
        deviceOption = new COptionUI;
        deviceOption->SetName(L"device_select");
        synchroCheck = new COptionUI;
        synchroCheck->SetName(L"synchro_device_select");
        nameLabel = new CLabelUI;
        nameLabel->SetName(L"device_select_name");
        entry->Add(deviceOption);
        entry->Add(synchroCheck);
        entry->Add(nameLabel);
        root->Add(entry);
        root->Add(picture);
        entry->SetDevice(&device);
        entry->SetLinkedControl(picture);
        device.SetMainWindow(mainWindow.Handle());
        device.SetDeviceIndex(4);
    }

    ManualTimerDriver clock;
    CPaintManagerUI manager;
    LinkMessageWindow mainWindow;
    CContainerUI* root = nullptr;
    CDeviceOptionUI* entry = nullptr;
    COptionUI* deviceOption = nullptr;
    COptionUI* synchroCheck = nullptr;
    CLabelUI* nameLabel = nullptr;
    RepaintCounter* picture = new RepaintCounter;
};

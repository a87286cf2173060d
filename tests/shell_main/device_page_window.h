#pragma once
// A main window (hidden, never activated) with one device page made
// current in the window's device selector, as the page builder and the
// attach code would leave it; notifications come from the page's panel or
// from stray controls of a given name.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "devices/halvorn_usb_device.h"
#include "platform/duilib/duilib.h"
#include "shell/main_wnd.h"

// A message box as a handler asked for it.
struct ShownMessage {
    std::wstring text;
    int isKey;
    int mode;
    bool owned;

    bool operator==(const ShownMessage& other) const
    {
        return text == other.text && isKey == other.isKey && mode == other.mode && owned == other.owned;
    }
};
void PrintTo(const ShownMessage& message, std::ostream* out);

class DevicePageWindow : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The device joins a page of the window's device switch with its own
    // selector entry and becomes the current device.
    void ShowAsCurrentDevice(CHalvornUSBDevice* device, int type);
    // A notification of the type from the panel's control of that name, as
    // the platform raises it.
    void Send(const wchar_t* type, const wchar_t* control);
    // The same from a control of this name outside the panel.
    void SendAs(const wchar_t* type, const wchar_t* name);
    template <class T>
    T* Child(const wchar_t* name)
    {
        return static_cast<T*>(window->GetPaintManager().FindSubControlByName(panelRoot, name));
    }

    std::unique_ptr<CMainWnd> window;
    // The panel whose controls Send and Child name; owned by the page.
    CControlUI* panelRoot = nullptr;
    std::vector<std::unique_ptr<CControlUI>> strays;
};

// The device's page: wiring its picture's key and light buttons, and showing
// the LED colours on them and on the device.

#include "device_link/text_utils.h"
#include "devices/halvorn_usb_device.h"
#include "panels/controls/device_key_button.h"
#include "panels/controls/select_panel.h"

namespace {

const wchar_t SELECT_PANEL_CLASS[] = L"SelectPanel";
const wchar_t KEY_BUTTON_CLASS[] = L"DeviceKeyButton";
const wchar_t KEY_PREFIX[] = L"key_";
const wchar_t LIGHT_PREFIX[] = L"light_";
constexpr DWORD WHITE_LED = 0xFFFFFF;
constexpr int FULL_LED_LEVEL = 255;

constexpr size_t FRAME_BUFFER_SIZE = 512;
constexpr size_t BYTES_PER_LED = 3;
// The firmware keeps position 126 of the frame for itself.
constexpr size_t RESERVED_FRAME_LED = 126;
constexpr DWORD FAILED_FRAME_PAUSE_MS = 200;

// The index of a numbered name with the given prefix (case ignored) that
// is below the count, or -1.
int NumberedIndex(const CDuiString& name, const wchar_t* wantedPrefix, size_t count)
{
    CDuiString prefix;
    int index = 0;
    if (!SplitNameIndex(name, prefix, index) || prefix.CompareNoCase(wantedPrefix) != 0) {
        return -1;
    }
    return index >= 0 && static_cast<size_t>(index) < count ? index : -1;
}

}  // namespace

void CHalvornUSBDevice::InitDevicePage()
{
    if (m_pageLayout.IsEmpty()) {
        m_keyCount = 0;
        m_ledCount = 0;
        m_ledColors.Reset(0);
        m_ledButtons.clear();
        m_keyButtons.clear();
        return;
    }
    m_selectPanel = nullptr;
    for (int index = 0; index < GetCount() && m_selectPanel == nullptr; ++index) {
        CControlUI* child = GetItemAt(index);
        if (CDuiString(child->GetClass()) == SELECT_PANEL_CLASS) {
            m_selectPanel = static_cast<CSelectPanelUI*>(child->GetInterface(SELECT_PANEL_CLASS));
        }
    }
    if (m_selectPanel == nullptr) {
        return;
    }
    for (int index = 0; index < m_selectPanel->GetCount(); ++index) {
        CControlUI* child = m_selectPanel->GetItemAt(index);
        if (CDuiString(child->GetClass()) != KEY_BUTTON_CLASS) {
            continue;
        }
        auto* button = static_cast<CDeviceKeyButtonUI*>(child->GetInterface(KEY_BUTTON_CLASS));
        const int keyIndex = NumberedIndex(button->GetName(), KEY_PREFIX, m_keyButtons.size());
        if (keyIndex >= 0) {
            m_keyButtons[static_cast<size_t>(keyIndex)] = button;
        }
        const int ledIndex = NumberedIndex(button->GetUserData(), LIGHT_PREFIX, m_ledButtons.size());
        if (ledIndex >= 0) {
            m_ledButtons[static_cast<size_t>(ledIndex)] = button;
            button->SetLedState(WHITE_LED, FULL_LED_LEVEL, true);
        }
    }
}

void CHalvornUSBDevice::SendLightFrame()
{
    if (!IsLightOutput()) {
        return;
    }
    const size_t ledCount = m_ledColors.Count();
    for (size_t index = 0; index < ledCount && index < m_ledButtons.size(); ++index) {
        CDeviceKeyButtonUI* button = m_ledButtons[index];
        if (button != nullptr && button->IsVisible()) {
            const LedColor color = m_ledColors.Get(index);
            button->SetLedState(color.ButtonColorWord(), color.brightness, true);
        }
    }
    BYTE frame[FRAME_BUFFER_SIZE] = {};
    const size_t frameLeds = ledCount < FRAME_BUFFER_SIZE / BYTES_PER_LED
                                 ? ledCount
                                 : FRAME_BUFFER_SIZE / BYTES_PER_LED;
    for (size_t index = 0; index < frameLeds; ++index) {
        if (index == RESERVED_FRAME_LED) {
            continue;
        }
        const LedColor color = m_ledColors.Get(index);
        frame[index * BYTES_PER_LED] = color.DeviceRed();
        frame[index * BYTES_PER_LED + 1] = color.DeviceGreen();
        frame[index * BYTES_PER_LED + 2] = color.DeviceBlue();
    }
    if (m_mainChannel.IsWireless()) {
        return;
    }
    if (m_mainChannel.WriteLightFrame(frame, static_cast<int>(frameLeds * BYTES_PER_LED)) !=
        CMD_RESULT_OK) {
        Sleep(FAILED_FRAME_PAUSE_MS);
    }
}

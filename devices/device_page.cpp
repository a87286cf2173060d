// The device's page: wiring its picture's key and light buttons, and showing
// the LED colours on them and on the device.

#include "device_link/text_utils.h"
#include "devices/halvorn_usb_device.h"
#include "devices/light/light_steps.h"
#include "panels/controls/device_key_button.h"
#include "panels/controls/select_panel.h"

namespace {

const wchar_t SELECT_PANEL_CLASS[] = L"SelectPanel";
const wchar_t KEY_BUTTON_CLASS[] = L"DeviceKeyButton";
const wchar_t KEY_PREFIX[] = L"key_";
const wchar_t LIGHT_PREFIX[] = L"light_";
// The state a light button shows from wiring until the first repaint: white at level 255.
constexpr DWORD WHITE_LED = 0xFFFFFF;
constexpr int FULL_LED_LEVEL = 255;

// The index of a numbered name with the given prefix (case ignored) that
// is below the count, or -1.
int NumberedIndex(const CDuiString& name, const wchar_t* wantedPrefix, size_t count)
{
    // With a count of 104, "key_12" gives 12; with a count of 12 it gives -1, since valid indexes
    // end at 11.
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
    // A device without a page layout drops its counts, colours and button pointers, so later loops
    // over them find nothing.
    if (m_pageLayout.IsEmpty()) {
        m_keyCount = 0;
        m_ledCount = 0;
        m_ledColors.Reset(0);
        m_ledButtons.clear();
        m_keyButtons.clear();
        return;
    }
    m_selectPanel = nullptr;
    // Looks at direct children only and stops at the first select panel.
    for (int index = 0; index < GetCount() && m_selectPanel == nullptr; ++index) {
        CControlUI* child = GetItemAt(index);
        if (CDuiString(child->GetClass()) == SELECT_PANEL_CLASS) {
            m_selectPanel = static_cast<CSelectPanelUI*>(child->GetInterface(SELECT_PANEL_CLASS));
        }
    }
    if (m_selectPanel == nullptr) {
        return;
    }
    // The button tables must already have their sizes, because WirePageButtons ignores any number
    // beyond them.
    WirePageButtons(m_selectPanel, false);
}

void CHalvornUSBDevice::WirePageButtons(CContainerUI* picture, bool lightsByName)
{
    for (int index = 0; index < picture->GetCount(); ++index) {
        CControlUI* child = picture->GetItemAt(index);
        if (CDuiString(child->GetClass()) != KEY_BUTTON_CLASS) {
            continue;
        }
        auto* button = static_cast<CDeviceKeyButtonUI*>(child->GetInterface(KEY_BUTTON_CLASS));
        // One button can serve as both key and light: name "key_5" with user data "light_17" fills
        // key slot 5 and LED slot 17. If two buttons carry the same number, the later one takes
        // the slot.
        const int keyIndex = NumberedIndex(button->GetName(), KEY_PREFIX, m_keyButtons.size());
        if (keyIndex >= 0) {
            m_keyButtons[static_cast<size_t>(keyIndex)] = button;
        } else if (lightsByName) {
            WireLedButton(button, NumberedIndex(button->GetName(), LIGHT_PREFIX, m_ledButtons.size()));
        }
        WireLedButton(button, NumberedIndex(button->GetUserData(), LIGHT_PREFIX, m_ledButtons.size()));
    }
}

void CHalvornUSBDevice::WireLedButton(CDeviceKeyButtonUI* button, int ledIndex)
{
    // Only the missing index, -1, is caught here; the caller has already checked the upper bound.
    if (ledIndex >= 0) {
        m_ledButtons[static_cast<size_t>(ledIndex)] = button;
        StartLightButton(button);
    }
}

void CHalvornUSBDevice::StartLightButton(CDeviceKeyButtonUI* button)
{
    button->SetLedState(WHITE_LED, FULL_LED_LEVEL, true);
}

void CHalvornUSBDevice::RepaintLedButtons()
{
    if (!m_pictureShown) {
        return;
    }
    const size_t ledCount = m_ledColors.Count();
    // The colour table and the button table may differ in length, so the shorter one sets the end.
    // A null slot is an LED with no button on the page.
    for (size_t index = 0; index < ledCount && index < m_ledButtons.size(); ++index) {
        CDeviceKeyButtonUI* button = m_ledButtons[index];
        if (button != nullptr && button->IsVisible()) {
            const LedColor color = m_ledColors.Get(index);
            button->SetLedState(color.ButtonColorWord(), color.brightness, true);
        }
    }
}

void CHalvornUSBDevice::SendLightFrame()
{
    if (!IsLightOutput()) {
        return;
    }
    // Comes before the wireless and back-off exits, so the picture keeps following the colours
    // when no frame is written.
    RepaintLedButtons();
    if (m_mainChannel.IsWireless()) {
        return;
    }
    const DWORD now = m_clock->Now();
    if (!m_frameBackoff.FrameDue(now)) {
        return;
    }
    uint8_t frame[DEVICE_FRAME_SIZE];
    const size_t length = BuildDeviceFrame(m_ledColors, frame);
    // Success and failure are both reported, as m_frameBackoff decides through FrameDue whether a
    // later turn may write.
    m_frameBackoff.FrameSent(
        m_mainChannel.WriteLightFrame(frame, static_cast<int>(length)) == CMD_RESULT_OK, now);
}

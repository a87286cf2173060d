// The status read every device class shares: the device's battery, charge
// and phone bytes, with the wireless byte taken from the host's own link.

#include "devices/halvorn_usb_device.h"
#include "panels/power/device_power_view.h"

void CHalvornUSBDevice::RequestDeviceStatus()
{
    if (!m_mainChannel.IsOpen()) {
        return;
    }
    uint8_t report[POWER_STATUS_REPORT_SIZE] = {};
    if (m_mainChannel.ReadStatus(report, POWER_STATUS_REPORT_SIZE, 0) != CMD_RESULT_OK) {
        return;
    }
    report[POWER_REPORT_BYTE_WIRELESS] = m_mainChannel.IsWireless() ? 1 : 0;
    if (m_powerControl != nullptr) {
        m_powerControl->ShowPowerReport(report, POWER_STATUS_REPORT_SIZE);
    }
}

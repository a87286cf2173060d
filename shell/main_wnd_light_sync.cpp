// The main window's cross-device light sync and the short lights other
// programs ask for with the game messages.

#include <utility>

#include "devices/device_kind.h"
#include "devices/halvorn_usb_device.h"
#include "panels/light_control.h"
#include "shell/app_messages.h"
#include "shell/main_wnd.h"
#include "shell/worker_threads.h"

namespace {

constexpr UINT GAME_LIGHT_MS = 5000;
constexpr WPARAM LAST_GAME_LIGHT_EVENT = 2;

void SelectPanelMode(CHalvornUSBDevice& device, int mode)
{
    if (CLightControlUI* panel = device.GetLightPanel()) {
        panel->SelectMode(mode);
    }
}

}  // namespace

DWORD WINAPI LightSyncThreadProc(LPVOID param)
{
    auto* worker = static_cast<WorkerThreadParam*>(param);
    worker->owner->GetLightSync().Run(worker->Stop());
    return 0;
}

// A kind that lights itself (the headset) has no picture that follows the
// host's light.
void CMainWnd::SetDevicesForeground(int foreground)
{
    m_devices.ForEach([foreground](CHalvornUSBDevice& device) {
        if (DeviceKindOrDefault(device.GetDeviceType()).FollowsLightControl) {
            device.SetLightPreview(foreground);
        }
    });
}

// A current mode with no shared effect changes nothing at all.
void CMainWnd::OnLightSameMode()
{
    CHalvornUSBDevice* current = GetCurrentDevice();
    if (current == nullptr) {
        return;
    }
    const LightInfoRecord light = current->GetLightState();
    const std::optional<SyncEffect> effect = SyncEffectOfMode(current->GetDeviceType(), light.mode);
    if (!effect) {
        return;
    }
    m_lightSync.SetParams(SyncParamsOf(*effect, light));
    m_devices.ForEach([&](CHalvornUSBDevice& device) {
        const std::optional<uint8_t> mode = ModeOfSyncEffect(device.GetDeviceType(), *effect);
        if (!device.MainChannel().IsOpen() || !mode) {
            return;
        }
        LightInfoRecord shared = light;
        shared.mode = *mode;
        device.MainChannel().SetLightSync(true);
        if (CLightControlUI* panel = device.GetLightPanel()) {
            panel->ShowLightRecord(shared);
        }
        ApplyLight(device, shared);
    });
}

void CMainWnd::SendSyncColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t brightness)
{
    m_lightSync.SendSyncColor({red, green, blue, brightness});
}

// Any program may send these: only a mode the device has is shown, and the
// light is never saved to the profile (whatever saves it meanwhile, the
// device's profile holds the user's own mode), so that mode survives even a
// program that ends before the lights come back.
void CMainWnd::OnGameEvent(WPARAM wParam, LPARAM lParam)
{
    CHalvornUSBDevice* device = GetCurrentDevice();
    const bool known = device != nullptr && lParam >= 0 &&
                       static_cast<size_t>(lParam) < device->GetLightModeNames().size();
    if (wParam <= LAST_GAME_LIGHT_EVENT && known) {
        const auto gameMode = static_cast<uint8_t>(lParam);
        LightInfoRecord light = device->GetLightState();
        RememberGameLight(*device, light.mode, gameMode);
        device->MainChannel().SetLightSync(false);
        SelectPanelMode(*device, gameMode);
        light.mode = gameMode;
        device->SetLightState(light);
        device->ApplyLightSettings();
        WriteLightSettings(*device);
    }
    ::SetTimer(m_hWnd, TIMER_GAME_LIGHT_END, GAME_LIGHT_MS, nullptr);
}

// The first change of a device in the run holds the mode to come back to.
void CMainWnd::RememberGameLight(CHalvornUSBDevice& device, uint8_t shownMode, uint8_t gameMode)
{
    for (GameLightChange& change : m_gameLightChanges) {
        if (change.device == &device) {
            change.gameMode = gameMode;
            device.HoldOwnLightMode(gameMode, change.ownMode);
            return;
        }
    }
    m_gameLightChanges.push_back({&device, shownMode, gameMode});
    device.HoldOwnLightMode(gameMode, shownMode);
}

// A mode the user chose meanwhile is the user's and stays.
void CMainWnd::RestoreLightAfterGameEvent()
{
    for (const GameLightChange& change : std::exchange(m_gameLightChanges, {})) {
        CHalvornUSBDevice& device = *change.device;
        device.ReleaseOwnLightMode();
        LightInfoRecord light = device.GetLightState();
        if (light.mode != change.gameMode) {
            continue;
        }
        device.MainChannel().SetLightSync(false);
        SelectPanelMode(device, change.ownMode);
        light.mode = change.ownMode;
        ApplyLight(device, light);
    }
}

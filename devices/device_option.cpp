/*
 * Looks after one device's selector entry and drives that device by timers. The child controls are
 * found by name on first use and cached, and a setter whose child is missing leaves that child
 * alone. SetDeviceType picks an icon set, and the synchro methods then switch the option between
 * its plain and synchro images. Every timer event goes through OnTimer, which kills the timer
 * before acting, so a timer repeats only when its handler arms it again. The attach step has to
 * succeed first: it calls OnDeviceAttached and then starts the frame, status and link timers.
 */
#include "devices/device_option.h"

#include "devices/device_kind.h"
#include "devices/halvorn_usb_device.h"
#include "devices/ui_thread_message.h"
#include "platform/duilib/paint_manager.h"

namespace {

const wchar_t SYNCHRO_CHECK_NAME[] = L"synchro_device_select";
const wchar_t DEVICE_OPTION_NAME[] = L"device_select";
const wchar_t NAME_LABEL_NAME[] = L"device_select_name";
const wchar_t ICON_FOLDER[] = L"common/device_ico/";
// The spelling is part of the icon paths and of the tool tip text built from it, so changing it
// here changes both.
const wchar_t UNKNOWN_PREFIX[] = L"unknow";

// Each value is the delay to a single firing. By cable, the attach step runs 500 ms after
// StartSyncTimer, the first frame follows 5 ms later and the first status request after 50 ms,
// then one every 20000 ms. Through the receiver, the link watch also starts after 2000 ms and then
// repeats every 3000 ms.
constexpr UINT WIRED_FRAME_MS = 5;
constexpr UINT WIRELESS_FRAME_MS = 500;
constexpr UINT ATTACH_STEP_MS = 500;
constexpr UINT UNREACHABLE_RETRY_MS = 3000;
constexpr UINT FIRST_FRAME_MS = 5;
constexpr UINT FIRST_STATUS_MS = 50;
constexpr UINT STATUS_PERIOD_MS = 20000;
constexpr UINT FIRST_LINK_WATCH_MS = 2000;
constexpr UINT LINK_WATCH_MS = 3000;

// Types with icons that are no kind of ours.
constexpr int EARLIER_HEADSET_TYPE = 4;
constexpr int HUB_TYPE = 5;

// The sub-kind is checked before it indexes the two-entry array. With IconPrefix null, sub-kind 1
// takes the second entry, while sub-kind 2 gives null and SetDeviceType leaves the images as they
// are.
const wchar_t* IconPrefixOfKind(const DeviceKind& kind, int subKind)
{
    if (kind.IconPrefix != nullptr) {
        return kind.IconPrefix;
    }
    return subKind == 0 || subKind == 1 ? kind.IconPrefixBySubKind[subKind] : nullptr;
}

// Null where the entry keeps the icons it has (a mouse pad of an unknown
// sub-kind).
const wchar_t* IconPrefixOf(int type, int subKind)
{
    // Only a kind's own cable type is found here. A receiver type gives null and goes on to the
    // switch.
    if (const DeviceKind* kind = FindDeviceKind(type)) {
        return IconPrefixOfKind(*kind, subKind);
    }
    switch (type) {
    case EARLIER_HEADSET_TYPE:
        return L"hd";
    case HUB_TYPE:
        return L"hub";
    default:
        return UNKNOWN_PREFIX;
    }
}

CDuiString IconPath(const wchar_t* prefix, const wchar_t* suffix)
{
    // The folder is wrapped in a CDuiString first because two plain wide strings cannot be added.
    // Prefix "hub" with "_device_normal.png" gives "common/device_ico/hub_device_normal.png".
    return CDuiString(ICON_FOLDER) + prefix + suffix;
}

}  // namespace

CDeviceOptionUI::CDeviceOptionUI()
{
    // No child has been added yet, so this only fills the stored image paths. The failed option
    // lookup is not remembered, and later calls look again.
    SetIconSet(UNKNOWN_PREFIX);
}

LPCTSTR CDeviceOptionUI::GetClass() const
{
    return L"DeviceOption";
}

bool CDeviceOptionUI::Activate()
{
    if (!CHorizontalLayoutUI::Activate()) {
        return false;
    }
    if (m_pManager != nullptr) {
        m_pManager->SendNotify(this, DUI_MSGTYPE_SELECTCHANGED);
    }
    return true;
}

void CDeviceOptionUI::SetVisible(bool visible)
{
    // Keeps what was last asked of this entry. The attach step and the link watch compare it with
    // the device's reachability to decide whether to send a link message.
    m_shown = visible;
    CHorizontalLayoutUI::SetVisible(visible);
}

void CDeviceOptionUI::DoEvent(TEventUI& event)
{
    if (event.Type == UIEVENT_TIMER) {
        OnTimer(static_cast<UINT>(event.wParam), event.dwTimestamp);
    }
    CHorizontalLayoutUI::DoEvent(event);
}

// Links both ways: the device gets this entry so that it can arm timers on it. Null clears only
// this side, after which a timer that fires is killed and not armed again.
void CDeviceOptionUI::SetDevice(CHalvornUSBDevice* device)
{
    m_device = device;
    if (device != nullptr) {
        device->SetOptionControl(this);
    }
}

CControlUI* CDeviceOptionUI::FindChild(const wchar_t* name)
{
    return FindFirst([name](CControlUI* control) { return control->GetName() == name; });
}

// The cache is passed by reference, so a hit is stored in the caller's member and never looked up
// again; the child must therefore live as long as this entry uses it. A child that offers no
// Option interface counts as missing.
COptionUI* CDeviceOptionUI::FindOption(COptionUI*& cached, const wchar_t* name)
{
    if (cached == nullptr) {
        CControlUI* found = FindChild(name);
        cached = found != nullptr ? static_cast<COptionUI*>(found->GetInterface(L"Option")) : nullptr;
    }
    return cached;
}

COptionUI* CDeviceOptionUI::SynchroCheck()
{
    return FindOption(m_synchroCheck, SYNCHRO_CHECK_NAME);
}

COptionUI* CDeviceOptionUI::DeviceOption()
{
    return FindOption(m_deviceOption, DEVICE_OPTION_NAME);
}

CControlUI* CDeviceOptionUI::NameLabel()
{
    if (m_nameLabel == nullptr) {
        m_nameLabel = FindChild(NAME_LABEL_NAME);
    }
    return m_nameLabel;
}

void CDeviceOptionUI::SetIconSet(const wchar_t* prefix)
{
    m_normalImage = IconPath(prefix, L"_device_normal.png");
    m_selectedImage = IconPath(prefix, L"_device_selected.png");
    m_synchroNormalImage = IconPath(prefix, L"_device_synchro_normal.png");
    m_synchroSelectedImage = IconPath(prefix, L"_device_synchro_selected.png");
    // The paths above are stored even without an option, since ApplySynchroImages reads them
    // later. The disabled state shares the normal image.
    COptionUI* option = DeviceOption();
    if (option != nullptr) {
        option->SetNormalImage(m_normalImage.GetData());
        option->SetSelectedImage(m_selectedImage.GetData());
        option->SetDisabledImage(m_normalImage.GetData());
        option->SetToolTip((CDuiString(prefix) + L"_device_name_text").GetData());
    }
}

void CDeviceOptionUI::SetDeviceType(int kind, int subKind)
{
    m_kind = kind;
    m_subKind = subKind;
    // The type and sub-type are recorded even when the prefix is null and the icons stay
    // unchanged.
    const wchar_t* prefix = IconPrefixOf(kind, subKind);
    if (prefix != nullptr) {
        SetIconSet(prefix);
    }
}

void CDeviceOptionUI::SetDeviceName(LPCTSTR text)
{
    if (NameLabel() != nullptr) {
        NameLabel()->SetText(text);
    }
}

void CDeviceOptionUI::SetGroup(LPCTSTR group)
{
    if (DeviceOption() != nullptr) {
        DeviceOption()->SetGroup(group);
    }
}

void CDeviceOptionUI::BindTab(LPCTSTR layoutName, int index)
{
    if (DeviceOption() != nullptr) {
        DeviceOption()->BindTabLayoutName(layoutName);
        DeviceOption()->BindTabIndex(index);
    }
}

int CDeviceOptionUI::GetBindTabIndex()
{
    return DeviceOption() != nullptr ? DeviceOption()->GetBindTabLayoutIndex() : -1;
}

CDuiString CDeviceOptionUI::GetBindTabName()
{
    return DeviceOption() != nullptr ? DeviceOption()->GetBindTabLayoutName() : CDuiString();
}

void CDeviceOptionUI::SetDeviceKey(LPCTSTR text, int index)
{
    if (text != nullptr) {
        m_deviceKey = text;
    }
    if (index >= 0) {
        m_deviceKeyIndex = index;
    }
}

void CDeviceOptionUI::SetDeviceSelected(bool selected)
{
    if (DeviceOption() != nullptr) {
        DeviceOption()->Selected(selected, true);
    }
}

bool CDeviceOptionUI::IsDeviceSelected()
{
    return DeviceOption() != nullptr && DeviceOption()->IsSelected();
}

void CDeviceOptionUI::ShowSynchro(bool show)
{
    if (SynchroCheck() == nullptr) {
        return;
    }
    SynchroCheck()->SetVisible(show);
    // The images follow whether the box is ticked, not whether it is visible.
    ApplySynchroImages(SynchroCheck()->IsSelected());
}

void CDeviceOptionUI::SetSynchroChecked(bool checked)
{
    if (SynchroCheck() != nullptr) {
        SynchroCheck()->Selected(checked, true);
    }
    // Uses the argument rather than the box's state, so the images change even in an entry that
    // has no check box.
    ApplySynchroImages(checked);
}

bool CDeviceOptionUI::IsSynchroChecked()
{
    return SynchroCheck() != nullptr && SynchroCheck()->IsSelected();
}

// Only the normal and selected images change; the disabled image stays the plain one that
// SetIconSet gave it.
void CDeviceOptionUI::ApplySynchroImages(bool synchro)
{
    if (DeviceOption() == nullptr) {
        return;
    }
    DeviceOption()->SetNormalImage((synchro ? m_synchroNormalImage : m_normalImage).GetData());
    DeviceOption()->SetSelectedImage((synchro ? m_synchroSelectedImage : m_selectedImage).GetData());
}

void CDeviceOptionUI::StartSyncTimer()
{
    ArmTimer(TIMER_DEVICE_SYNC, ATTACH_STEP_MS);
}

void CDeviceOptionUI::StartLinkWatch(UINT periodMs)
{
    if (m_device != nullptr && m_device->MainChannel().IsOpen()) {
        ArmTimer(TIMER_WIRELESS_WATCH, periodMs);
    }
}

void CDeviceOptionUI::ArmTimer(UINT timerId, UINT elapseMs)
{
    // Without a manager the request is dropped, not kept for later.
    if (m_pManager != nullptr) {
        m_pManager->SetTimer(this, timerId, elapseMs);
    }
}

void CDeviceOptionUI::SendLinkMessage(bool linkUp)
{
    // Needs a device; the timer handlers that call this run only after OnTimer has checked for
    // one.
    const HWND mainWindow = m_device->GetMainWindow();
    if (mainWindow != nullptr) {
        SendUiThreadMessage(mainWindow, MSG_WIRELESS_LINK, static_cast<WPARAM>(m_device->GetDeviceIndex()),
                            linkUp ? 1 : 0);
    }
}

void CDeviceOptionUI::OnTimer(UINT timerId, DWORD nowMs)
{
    if (m_pManager != nullptr) {
        // The kill must come before the switch. Done afterwards, it would also remove the timer a
        // handler has just armed again under the same id.
        m_pManager->KillTimer(this, timerId);
    }
    if (m_device == nullptr) {
        return;
    }
    switch (timerId) {
    case TIMER_LIGHT_FRAME:
        OnLightFrameTimer(nowMs);
        break;
    case TIMER_DEVICE_SYNC:
        OnDeviceSyncTimer();
        break;
    case TIMER_READ_ACTIVE_PROFILE:
        m_device->SyncFromDevice();
        break;
    case TIMER_DEVICE_STATUS:
        OnDeviceStatusTimer();
        break;
    case TIMER_WIRELESS_WATCH:
        OnWirelessWatchTimer();
        break;
    default:
        break;
    }
}

// The frame goes out also while the page is hidden; only the picture waits
// for the entry to be the one shown. The picture repaints the keys whose
// colour changed, at most once per frame of the display, and those that
// changed while it could not be seen as soon as it can.
void CDeviceOptionUI::OnLightFrameTimer(DWORD nowMs)
{
    const bool pictureShown = IsPictureShown();
    // Compared with the device's stored state, so it must be worked out before SetPictureShown
    // overwrites that state.
    const bool cameIntoView = pictureShown && !m_device->IsPictureShown();
    const bool pictureOnView = pictureShown && m_device->IsLightPreview();
    // Set before the frame is sent, because SendLightFrame repaints the LED buttons only while the
    // picture counts as shown.
    m_device->SetPictureShown(pictureShown);
    m_device->SendLightFrame();
    // The tick came through the manager, which gathers the changed keys.
    if (cameIntoView || (pictureOnView && m_pictureRepaints.RepaintDue(nowMs))) {
        // Both ways into this branch require pictureShown, which already proved the manager and
        // the linked control non-null.
        m_pManager->InvalidateChanged(m_linkedControl);
    }
    m_device->SetLightWatched(pictureOnView || m_device->StreamsLightFrames());
    // A closed channel ends the frame timer without marking it as resting, so ResumeLightFrames
    // will not restart it; the next attach step does.
    if (!m_device->MainChannel().IsOpen()) {
        m_lightFramesResting = false;
        return;
    }
    // With light output off a turn neither sends a frame nor changes the
    // picture: the timer rests until output is switched on again.
    m_lightFramesResting = !m_device->IsLightOutput();
    if (!m_lightFramesResting) {
        ArmLightFrameTimer();
    }
}

// Nothing of a hidden window or of another device's page can be seen.
bool CDeviceOptionUI::IsPictureShown()
{
    return m_linkedControl != nullptr && IsDeviceSelected() && m_pManager != nullptr &&
           m_pManager->IsPaintWindowShown();
}

void CDeviceOptionUI::ArmLightFrameTimer()
{
    // The link is asked on every arming, so a change of link alters the pace from the next turn. A
    // wireless turn writes no frame to the device and only serves the picture, hence the slower
    // period.
    ArmTimer(TIMER_LIGHT_FRAME, m_device->MainChannel().IsWireless() ? WIRELESS_FRAME_MS : WIRED_FRAME_MS);
}

void CDeviceOptionUI::ResumeLightFrames()
{
    // The flag is set only when the timer stopped for light output being off, so a timer already
    // running is not armed again and its turn is not pushed back.
    if (m_lightFramesResting && m_device != nullptr && m_device->MainChannel().IsOpen()) {
        m_lightFramesResting = false;
        ArmLightFrameTimer();
    }
}

// Through the receiver the device may be switched off or out of range: it
// is brought online only once the receiver reaches it.
void CDeviceOptionUI::OnDeviceSyncTimer()
{
    const bool wireless = m_device->MainChannel().IsWireless();
    if (wireless && m_device->MainChannel().IsOpen()) {
        if (!m_device->IsDeviceReachable()) {
            // Hides the entry and reports the loss only on the first failed try; later retries
            // find it hidden and just wait another 3000 ms.
            if (m_shown) {
                SetVisible(false);
                SendLinkMessage(false);
            }
            ArmTimer(TIMER_DEVICE_SYNC, UNREACHABLE_RETRY_MS);
            return;
        }
        SendLinkMessage(true);
    }
    m_device->OnDeviceAttached();
    // The frame timer is armed right below, so a resting mark from before the attach no longer
    // holds.
    m_lightFramesResting = false;
    ArmTimer(TIMER_LIGHT_FRAME, FIRST_FRAME_MS);
    if (m_device->GetPowerState() != 0 && m_device->MainChannel().IsOpen()) {
        ArmTimer(TIMER_DEVICE_STATUS, FIRST_STATUS_MS);
    }
    if (wireless) {
        StartLinkWatch(FIRST_LINK_WATCH_MS);
    }
}

void CDeviceOptionUI::OnDeviceStatusTimer()
{
    m_device->RequestDeviceStatus();
    // A power state of 0 ends the polling until something arms this timer again.
    if (m_device->GetPowerState() != 0) {
        ArmTimer(TIMER_DEVICE_STATUS, STATUS_PERIOD_MS);
    }
}

void CDeviceOptionUI::OnWirelessWatchTimer()
{
    // On a cable link the watch ends here, as it is not armed again.
    if (!m_device->MainChannel().IsWireless()) {
        return;
    }
    const bool reachable = m_device->IsDeviceReachable();
    // This method does not change m_shown itself, so the message is repeated on each turn until
    // SetVisible brings the entry in line with the link.
    if (reachable && !m_shown) {
        SendLinkMessage(true);
        if (m_device->GetPowerState() != 0) {
            m_device->RequestDeviceStatus();
        }
    } else if (!reachable && m_shown) {
        SendLinkMessage(false);
    }
    StartLinkWatch(LINK_WATCH_MS);
}

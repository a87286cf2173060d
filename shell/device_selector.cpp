/*
 * Drives a row of device entries found by name in a DuiLib window: which are shown, which one is
 * selected, and which page and power control stand in front for it. ShowDeviceOption is the
 * central step; removal, previous, next and link events all go through it. It ends in
 * RefreshNoDeviceState, which recounts the shown entries and derives the no-device state and light
 * sync from them. No list of entries is kept here: the container is looked up again for each
 * query.
 */
#include "shell/device_selector.h"

#include "devices/halvorn_usb_device.h"
#include "panels/light_control.h"

namespace {

const wchar_t* const ENTRY_LAYOUT = L"device_select_layout";
const wchar_t* const PAGE_SWITCH = L"device_switch";
const wchar_t* const POWER_SWITCH = L"device_power_switch";
const wchar_t* const NO_DEVICE = L"No_device_Link";

}  // namespace

CDeviceSelector::CDeviceSelector(CPaintManagerUI& manager, DeviceLists& devices)
    : m_manager(manager), m_devices(devices)
{
}

CContainerUI* CDeviceSelector::Entries() const
{
    // A window without this layout gives null, which EntryCount turns into 0, so the loops below
    // simply do not run.
    CControlUI* control = m_manager.FindControl(ENTRY_LAYOUT);
    return control == nullptr ? nullptr
                              : static_cast<CContainerUI*>(control->GetInterface(DUI_CTR_CONTAINER));
}

// An empty name, a missing control and a control of another type all end as null, so callers need
// just one test.
CTabLayoutUI* CDeviceSelector::TabLayout(const CDuiString& name) const
{
    CControlUI* control = name.IsEmpty() ? nullptr : m_manager.FindControl(name.GetData());
    return control == nullptr ? nullptr
                              : static_cast<CTabLayoutUI*>(control->GetInterface(L"TabLayout"));
}

int CDeviceSelector::EntryCount() const
{
    CContainerUI* entries = Entries();
    return entries == nullptr ? 0 : entries->GetCount();
}

// The bounds test lets callers pass a failed search's -1 straight in and get null. The cast relies
// on the container holding nothing but CDeviceOptionUI items.
CDeviceOptionUI* CDeviceSelector::EntryAt(int position) const
{
    CContainerUI* entries = Entries();
    if (entries == nullptr || position < 0 || position >= entries->GetCount()) {
        return nullptr;
    }
    return static_cast<CDeviceOptionUI*>(entries->GetItemAt(position));
}

int CDeviceSelector::FindEntryOfDevice(const CHalvornUSBDevice* device) const
{
    for (int position = 0; position < EntryCount(); ++position) {
        if (device != nullptr && EntryAt(position)->GetDevice() == device) {
            return position;
        }
    }
    return -1;
}

int CDeviceSelector::FindEntryOfDeviceIndex(int deviceIndex) const
{
    for (int position = 0; position < EntryCount(); ++position) {
        const CHalvornUSBDevice* device = EntryAt(position)->GetDevice();
        if (device != nullptr && device->GetDeviceIndex() == deviceIndex) {
            return position;
        }
    }
    return -1;
}

bool CDeviceSelector::AnyEntryShown() const
{
    int first = -1;
    int count = 0;
    return FindFirstConnectedDevice(first, count);
}

// A negative key index means no power control for this entry: the layout is hidden and the call
// still succeeds. Only a missing layout gives false.
bool CDeviceSelector::ShowPowerControl(CDeviceOptionUI& entry)
{
    CTabLayoutUI* power = TabLayout(entry.GetDeviceKey());
    if (power == nullptr) {
        return false;
    }
    const int index = entry.GetDeviceKeyIndex();
    power->SetVisible(index >= 0);
    if (index >= 0) {
        power->SelectItem(index);
    }
    return true;
}

bool CDeviceSelector::SelectEntryPages(CDeviceOptionUI& entry)
{
    CTabLayoutUI* pages = TabLayout(entry.GetBindTabName());
    const int page = entry.GetBindTabIndex();
    // Both tests come before any switch, so a failure here leaves the page in front as it was.
    if (pages == nullptr || page < 0) {
        return false;
    }
    pages->SelectItem(page);
    return ShowPowerControl(entry);
}

void CDeviceSelector::ShowDeviceOption(int position, bool show, bool select)
{
    if (CDeviceOptionUI* entry = EntryAt(position)) {
        entry->SetVisible(show);
        // An entry whose page cannot come to the front is not selected; the
        // no-device state below is refreshed all the same.
        if (!select || SelectEntryPages(*entry)) {
            entry->SetDeviceSelected(select);
        }
    }
    RefreshNoDeviceState();
}

void CDeviceSelector::RefreshNoDeviceState()
{
    int shown = 0;
    int synchro = 0;
    for (int position = 0; position < EntryCount(); ++position) {
        CDeviceOptionUI* entry = EntryAt(position);
        if (entry->IsShown()) {
            ++shown;
            synchro += entry->IsSynchroChecked() ? 1 : 0;
        }
    }
    if (CControlUI* noDevice = m_manager.FindControl(NO_DEVICE)) {
        noDevice->SetVisible(shown == 0);
    }
    if (shown == 0) {
        for (const wchar_t* name : {POWER_SWITCH, PAGE_SWITCH}) {
            if (CTabLayoutUI* layout = TabLayout(name)) {
                layout->SelectItem(0);
            }
        }
    }
    SetMultiDeviceLightOption(shown > 1);
    // Light sync needs two devices in it.
    if (synchro < 2) {
        // Clears hidden entries too: with two checked and one of them hidden, synchro is 1 and
        // both lose the check.
        for (int position = 0; position < EntryCount(); ++position) {
            EntryAt(position)->SetSynchroChecked(false);
        }
    }
}

// Hides the entry but leaves its control in place, so positions do not shift. If it was the
// current one, the lowest other shown position takes over: with 0, 1 and 2 shown and 2 selected,
// removing 2 selects 0. Otherwise other stays -1 and no other entry is selected.
void CDeviceSelector::RemoveDeviceOption(int position)
{
    CDeviceOptionUI* entry = EntryAt(position);
    if (entry == nullptr) {
        return;
    }
    int other = -1;
    if (entry->IsShown() && entry->IsDeviceSelected()) {
        // The hook has to run before anything is hidden, while this entry still counts as shown
        // and selected for GetCurrentDevice.
        if (m_beforeSelectedRemoved) {
            m_beforeSelectedRemoved();
        }
        for (int candidate = 0; candidate < EntryCount() && other < 0; ++candidate) {
            if (candidate != position && EntryAt(candidate)->IsShown()) {
                other = candidate;
            }
        }
    }
    ShowDeviceOption(position, false, false);
    if (other >= 0) {
        ShowDeviceOption(other, true, true);
    }
}

// Remembers the last visible entry met before the first selected one. With 0 visible, 1 hidden and
// 2 selected, previous is 0. With nothing visible before it the selection stays, as there is no
// wrap to the end.
void CDeviceSelector::SelectPrevDevice()
{
    int previous = -1;
    for (int position = 0; position < EntryCount(); ++position) {
        CDeviceOptionUI* entry = EntryAt(position);
        if (entry->IsDeviceSelected()) {
            if (previous >= 0) {
                ShowDeviceOption(previous, true, true);
            }
            return;
        }
        if (entry->IsVisible()) {
            previous = position;
        }
    }
}

void CDeviceSelector::SelectNextDevice()
{
    bool passed = false;
    for (int position = 0; position < EntryCount(); ++position) {
        CDeviceOptionUI* entry = EntryAt(position);
        if (passed && entry->IsVisible()) {
            ShowDeviceOption(position, true, true);
            return;
        }
        // Set after the test above, so the selected entry itself is not taken as the next one.
        passed = passed || entry->IsDeviceSelected();
    }
}

// With no selected entry the remembered position and kinds keep their earlier values.
void CDeviceSelector::SyncSelectedDeviceOption()
{
    for (int position = 0; position < EntryCount(); ++position) {
        CDeviceOptionUI* entry = EntryAt(position);
        if (entry->IsDeviceSelected()) {
            m_lastSelectedPosition = position;
            m_lastSelectedKind = entry->GetDeviceType();
            m_lastSelectedSubKind = entry->GetDeviceSubType();
            ShowPowerControl(*entry);
            return;
        }
    }
}

bool CDeviceSelector::FindFirstConnectedDevice(int& first, int& count) const
{
    // Both outputs are reset first, so none shown gives -1 and 0; entries 1 and 3 shown give 1 and
    // 2.
    first = -1;
    count = 0;
    for (int position = 0; position < EntryCount(); ++position) {
        if (EntryAt(position)->IsShown()) {
            first = first < 0 ? position : first;
            ++count;
        }
    }
    return count > 0;
}

CHalvornUSBDevice* CDeviceSelector::GetCurrentDevice() const
{
    for (int position = 0; position < EntryCount(); ++position) {
        CDeviceOptionUI* entry = EntryAt(position);
        if (entry->IsShown() && entry->IsDeviceSelected()) {
            return entry->GetDevice();
        }
    }
    return nullptr;
}

// The lighting panel's one-mode-for-all choice is offered by the panel once it
// exists; a device left alone must not stay in light sync either way.
// Every light panel offers one light for all devices while more than one
// is shown; a single device never stays in light sync.
void CDeviceSelector::SetMultiDeviceLightOption(bool allowed)
{
    m_devices.ForEach([allowed](CHalvornUSBDevice& device) {
        if (CLightControlUI* panel = device.GetLightPanel()) {
            panel->SetSameModeAllowed(allowed ? 1 : 0);
        }
        // Also reached for devices without a panel, so ending sync does not depend on one.
        if (!allowed) {
            device.MainChannel().SetLightSync(false);
        }
    });
}

void CDeviceSelector::OnDeviceOptionCommand(int deviceIndex, int state)
{
    const int position = FindEntryOfDeviceIndex(deviceIndex);
    CDeviceOptionUI* entry = EntryAt(position);
    if (entry == nullptr) {
        return;
    }
    if (state == 0) {
        RemoveDeviceOption(position);
    } else if (state == 1 && !entry->IsShown()) {
        // An entry already shown is skipped, since select would then be false and deselect it if
        // it were current. The argument is worked out before the entry appears: the first device
        // to arrive is selected, later ones are only shown.
        ShowDeviceOption(position, true, !AnyEntryShown());
    }
}

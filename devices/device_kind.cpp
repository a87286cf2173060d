/*
 * Answers which behaviour belongs to a device type, from a fixed table plus kinds registered at
 * run time. The lookups walk the list AllDeviceKinds builds, shipped kinds first, and take the
 * first match, so a registered kind cannot replace a shipped one of the same type. They hand out
 * pointers to the entries: those into the table stay valid throughout, those to a registered kind
 * only while its registration lives.
 */
#include "devices/device_kind.h"

#include <algorithm>

#include "device_link/device_identity.h"

namespace {

constexpr UINT KEYBOARD_MOUSE_READ_BACK_MS = 50;
constexpr UINT PAD_HEADSET_READ_BACK_MS = 500;
constexpr DWORD KEYBOARD_MOUSE_SYNC_STOP_WAIT_MS = 500;
constexpr DWORD PAD_HEADSET_SYNC_STOP_WAIT_MS = 1000;

// The values are matched to the fields of DeviceKind by position. Neighbouring flags have the same
// type, so a swapped pair would still compile; a new field needs its value at the same place in
// every row. Kinds without a receiver have 0 as their second value.
const DeviceKind SHIPPED_KINDS[] = {
    {DEVICE_TYPE_KEYBOARD, DEVICE_TYPE_KEYBOARD_RECEIVER,
     L"添加一个键盘设备", L"删除一个键盘设备", L"键盘设备丢失",
     false, true, true,
     true, LightTickRule::Elapsed2Ms, L"KB灯光线程设定退出",
     KEYBOARD_MOUSE_READ_BACK_MS, true, SyncActionKind::ProfileSwitched,
     KEYBOARD_MOUSE_SYNC_STOP_WAIT_MS, L"MS 设备同步线程设定退出",
     L"kb", {},
     true, true, ResetKeyWrite::HidePanelThenWrite, LightLayoutRuleId::Keyboard, false},
    {DEVICE_TYPE_MOUSE, DEVICE_TYPE_MOUSE_RECEIVER,
     L"添加一个鼠标设备", L"删除一个鼠标设备", L"鼠标设备丢失",
     true, true, true,
     false, LightTickRule::Elapsed2Ms, L"MS灯光线程设定退出",
     KEYBOARD_MOUSE_READ_BACK_MS, false, SyncActionKind::DeviceNotify,
     KEYBOARD_MOUSE_SYNC_STOP_WAIT_MS, L"MS 设备同步线程设定退出",
     L"ms", {},
     true, false, ResetKeyWrite::WriteThenHidePanel, LightLayoutRuleId::Mouse, true},
    {DEVICE_TYPE_MOUSE_PAD, 0,
     L"添加一个鼠标垫设备", L"删除一个鼠标垫设备", nullptr,
     false, true, false,
     false, LightTickRule::EveryPass, L"MS灯光线程设定退出",
     PAD_HEADSET_READ_BACK_MS, false, SyncActionKind::None,
     PAD_HEADSET_SYNC_STOP_WAIT_MS, L"MS设备同步线程设定退出",
     nullptr, {L"hard_mp", L"soft_mp"},
     true, false, ResetKeyWrite::None, LightLayoutRuleId::MousePad, false},
    {DEVICE_TYPE_HEADSET, 0,
     nullptr, nullptr, nullptr,
     false, false, false,
     false, LightTickRule::EveryPass, L"MS灯光线程设定退出",
     PAD_HEADSET_READ_BACK_MS, false, SyncActionKind::None,
     PAD_HEADSET_SYNC_STOP_WAIT_MS, L"MS设备同步线程设定退出",
     L"hd", {},
     false, false, ResetKeyWrite::None, LightLayoutRuleId::MousePad, false},
};

// Created on first use, so a registration made during static initialisation finds the list ready
// whatever the order of the source files. A static registration is also destroyed before the list,
// which its destructor still needs.
std::vector<const DeviceKind*>& RegisteredKinds()
{
    static std::vector<const DeviceKind*> registered;
    return registered;
}

template <typename Matches>
const DeviceKind* FindKind(Matches matches)
{
    // The vector walked here is temporary, but its elements point to the kinds themselves, so the
    // returned pointer outlives the loop.
    for (const DeviceKind* kind : AllDeviceKinds()) {
        if (matches(*kind)) {
            return kind;
        }
    }
    return nullptr;
}

}  // namespace

// Returns a snapshot: kinds registered or removed later do not change a list already handed out.
std::vector<const DeviceKind*> AllDeviceKinds()
{
    std::vector<const DeviceKind*> kinds;
    for (const DeviceKind& kind : SHIPPED_KINDS) {
        kinds.push_back(&kind);
    }
    const std::vector<const DeviceKind*>& registered = RegisteredKinds();
    kinds.insert(kinds.end(), registered.begin(), registered.end());
    return kinds;
}

const DeviceKind* FindDeviceKind(int deviceType)
{
    return FindKind([deviceType](const DeviceKind& kind) { return kind.DeviceType == deviceType; });
}

// Also accepts a receiver's type, so a keyboard's receiver leads to the keyboard kind, whereas
// FindDeviceKind compares with DeviceType alone.
const DeviceKind* FindDeviceKindOfSlot(int slotType)
{
    return FindKind([slotType](const DeviceKind& kind) {
        return kind.DeviceType == slotType || kind.IsReceiverType(slotType);
    });
}

const DeviceKind& DeviceKindOrDefault(int deviceType)
{
    const DeviceKind* kind = FindDeviceKind(deviceType);
    // The fallback is dereferenced without a check, which relies on the mouse pad row staying in
    // SHIPPED_KINDS.
    return kind != nullptr ? *kind : *FindDeviceKind(DEVICE_TYPE_MOUSE_PAD);
}

DeviceKindRegistration::DeviceKindRegistration(const DeviceKind& kind) : m_kind(kind)
{
    // The list stores the address of m_kind, and the destructor looks for that same address.
    RegisteredKinds().push_back(&m_kind);
}

DeviceKindRegistration::~DeviceKindRegistration()
{
    std::vector<const DeviceKind*>& registered = RegisteredKinds();
    // Compares addresses and not device types, so another registered kind of the same type stays
    // in the list.
    registered.erase(std::remove(registered.begin(), registered.end(), &m_kind), registered.end());
}

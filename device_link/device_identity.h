#pragma once
// One HID interface as the program knows it: the rows of the served-interface
// table, the main window's device slots and each device's own identity.

#include <cstdint>

#include "platform/duilib/dui_string.h"

enum DeviceType : uint16_t {
    DEVICE_TYPE_KEYBOARD = 1,
    DEVICE_TYPE_MOUSE = 2,
    DEVICE_TYPE_MOUSE_PAD = 3,
    // Kinds the panels know by number but no device class serves.
    DEVICE_TYPE_OTHER_HEADSET = 4,
    DEVICE_TYPE_HUB = 5,
    DEVICE_TYPE_MOUSE_RECEIVER = 6,
    DEVICE_TYPE_HEADSET = 7,
    DEVICE_TYPE_KEYBOARD_RECEIVER = 9,
};

enum DeviceSubType : uint16_t {
    DEVICE_SUBTYPE_COMMAND = 0,
    DEVICE_SUBTYPE_NOTIFICATION = 255,
};

struct DeviceIdentity {
    uint16_t VendorId = 0;
    uint16_t ProductId = 0;
    uint16_t InterfaceNumber = 0;
    uint16_t CollectionNumber = 0;
    uint16_t DeviceType = 0;
    uint16_t SubType = 0;
    uint16_t Connected = 0;
    uint16_t UsagePage = 0;
    uint16_t Usage = 0;
    uint16_t HasPartner = 0;
    uint16_t PartnerIndex = 0;
    CDuiString Path;

    // The interface itself decides equality: connection state, partner words
    // and the path (which changes with the USB port) take no part.
    bool operator==(const DeviceIdentity& other) const;
    bool operator!=(const DeviceIdentity& other) const { return !(*this == other); }
};

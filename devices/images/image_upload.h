#pragma once
// Writing the macro and shooting-pattern images to a device: the documents
// of its data folder read once, the image built, then begin (0x01), the image
// (0x15 macros, 0x17 shooting patterns), end (0x02) on its main channel. The
// keyboard and the mouse call these from their own upload operations; UI
// thread only, like every command.

#include "device_link/hid_protocol.h"
#include "platform/duilib/dui_string.h"

// Results of both uploads; a macro upload gives a positive excess too.
constexpr int IMAGE_UPLOAD_DONE = 0;
constexpr int IMAGE_UPLOAD_FAILED = -1;

// Whether the receiver is asked (0xAA) before each command whether the
// device is in reach. The mouse asks; on its cable the channel answers yes
// without a report. The keyboard never asks.
enum class ReachGuard { None, AskReceiver };

// The macros of dataFolder's "macro.config" to the device. deviceInfo is the
// device's last device information: read again first while the channel is
// open (a failed read keeps it), its macro memory decides whether the image
// fits. Results:
//   0   written, or nothing to write (no macros), or the channel is closed;
//   -1  not written: a guarded device out of reach, a begin or image write
//       that failed (the end is still sent), or no memory for the image;
//   > 0 the image does not fit: the number of events too many plus one;
//       nothing is sent.
int UploadMacroImage(CHidProtocol& channel, const CDuiString& dataFolder, DeviceInfo& deviceInfo,
                     ReachGuard guard);

// The four guns' patterns ("ShootData_0.Shoot" to "ShootData_3.Shoot" in
// dataFolder) to the device, in 56-byte chunks on either link. 0 written (or
// the channel is closed), -1 not written: out of reach, a failed begin or
// write (the end is still sent), an image past 65535 bytes (nothing is sent),
// or no memory for it.
int UploadShootImage(CHidProtocol& channel, const CDuiString& dataFolder, ReachGuard guard);

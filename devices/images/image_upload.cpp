/*
 * Carries a data folder's events to the device in one session of commands. Macros are first
 * measured against the device's memory, which may end the upload with a positive count; shooting
 * patterns go straight to sending. Both then share one routine for the begin, image and end
 * sequence, and both run inside a wrapper that turns a failed allocation into the ordinary failure
 * result.
 */
#include "devices/images/image_upload.h"

#include <new>
#include <vector>

#include "device_link/debug_log.h"
#include "devices/images/image_documents.h"
#include "devices/images/macro_image.h"

namespace {

using ImageWrite = int (CHidProtocol::*)(const BYTE* image, int length);

bool InReach(CHidProtocol& channel, ReachGuard guard)
{
    // Without a guard the channel is not queried at all.
    return guard == ReachGuard::None || channel.QueryWirelessOnline();
}

int OutOfReach(const wchar_t* step)
{
    DebugLogFormat(L"device image not written: the device is out of reach before %s\n", step);
    return IMAGE_UPLOAD_FAILED;
}

// Begin, image, end, each behind the guard. A failed begin skips the image
// but not the end, so the device is not left in a session.
int SendImage(CHidProtocol& channel, const std::vector<uint8_t>& image, ImageWrite write, ReachGuard guard)
{
    // Tested before the channel, so an oversized image fails even when the channel is closed.
    if (image.empty()) {
        DebugLog(L"device image refused: larger than its 16-bit fields can say, nothing sent\n");
        return IMAGE_UPLOAD_FAILED;
    }
    if (!channel.IsOpen()) {
        return IMAGE_UPLOAD_DONE;
    }
    if (!InReach(channel, guard)) {
        return OutOfReach(L"the begin");
    }
    int sent = channel.BeginSession();
    if (sent == CMD_RESULT_OK) {
        // Reach is asked again because it can change between commands; once it is lost nothing
        // more goes out, the end included.
        if (!InReach(channel, guard)) {
            return OutOfReach(L"the image");
        }
        sent = (channel.*write)(image.data(), static_cast<int>(image.size()));
    }
    if (!InReach(channel, guard)) {
        return OutOfReach(L"the end");
    }
    // The result of the end is not looked at; only the begin and the image write decide success.
    channel.EndSession();
    if (sent != CMD_RESULT_OK) {
        DebugLogFormat(L"device image not written (%d)\n", sent);
        return IMAGE_UPLOAD_FAILED;
    }
    return IMAGE_UPLOAD_DONE;
}

int SendMacros(CHidProtocol& channel, const CDuiString& dataFolder, DeviceInfo& deviceInfo, ReachGuard guard)
{
    // Read before any command: with nothing to write, nothing is sent.
    const std::vector<MacroImageEntry> macros = ReadMacroEntries(dataFolder);
    if (macros.empty()) {
        return IMAGE_UPLOAD_DONE;
    }
    // With a closed channel the size check below uses the information the caller passed in.
    if (channel.IsOpen()) {
        if (!InReach(channel, guard)) {
            return OutOfReach(L"the device information");
        }
        channel.ReadDeviceInfo(deviceInfo);
    }
    // At most 255 units count, or 32640 bytes, so an image that passes here is also below the
    // 65535-byte limit of BuildMacroImage.
    const int excess = MacroMemoryExcess(MacroImageSize(macros), deviceInfo.MacroUnits());
    if (excess > 0) {
        return excess;
    }
    return SendImage(channel, BuildMacroImage(macros), &CHidProtocol::WriteMacros, guard);
}

// A template because each caller passes a lambda of its own type; exceptions other than bad_alloc
// pass through.
template <typename Upload>
int FailedWithoutMemory(Upload upload)
{
    try {
        return upload();
    } catch (const std::bad_alloc&) {
        DebugLog(L"device image not written: no memory for it\n");
        return IMAGE_UPLOAD_FAILED;
    }
}

}  // namespace

int UploadMacroImage(CHidProtocol& channel, const CDuiString& dataFolder, DeviceInfo& deviceInfo,
                     ReachGuard guard)
{
    return FailedWithoutMemory([&] { return SendMacros(channel, dataFolder, deviceInfo, guard); });
}

int UploadShootImage(CHidProtocol& channel, const CDuiString& dataFolder, ReachGuard guard)
{
    return FailedWithoutMemory([&] {
        // There are four entries even when no file could be read, so the smallest image is 16 + 4
        // x 6 = 40 bytes and an empty one can only mean too large.
        return SendImage(channel, BuildMacroImage(ReadShootEntries(dataFolder)),
                         &CHidProtocol::WriteShootData, guard);
    });
}

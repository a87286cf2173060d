/*
 * Carries commands to the device and brings back data or a result code. Public commands check
 * their arguments, then go through SendSingleReport or, for data that may need several reports,
 * SendChunks; both use Exchange and TransferOnActiveLink, which match the reply to the command.
 * Light frames take a shorter way, from WriteLightFrame to ExchangeQuiet, and yield to an exchange
 * in flight. Where a command takes the command or light lock, it does so before the io lock.
 * SetConnectionType and SetConfigSize choose the link, chunk size and table size that later
 * commands use, and no exchange starts while the open flag is clear.
 */
#include "device_link/hid_protocol.h"

#include <cstring>
#include <string>

#include "device_link/debug_log.h"

namespace {

constexpr uint32_t OFFSET_LIMIT = 0x10000;  // bytes 5-6 carry 16 bits

void CopyIntoReport(BYTE* report, const BYTE* source, int length)
{
    // Clearing first pads a short request with zeros, so no stack bytes reach the device; a null
    // source gives an all-zero report.
    std::memset(report, 0, COMMAND_REPORT_SIZE);
    if (source != nullptr && length > 0) {
        const size_t copied = static_cast<size_t>(length) < COMMAND_REPORT_SIZE
                                  ? static_cast<size_t>(length)
                                  : COMMAND_REPORT_SIZE;
        std::memcpy(report, source, copied);
    }
}

void CopyOutOfReport(BYTE* destination, int length, const BYTE* report)
{
    if (destination != nullptr && length > 0) {
        // A caller's buffer longer than the report is filled only up to the report size; the rest
        // keeps its old content.
        const size_t copied = static_cast<size_t>(length) < COMMAND_REPORT_SIZE
                                  ? static_cast<size_t>(length)
                                  : COMMAND_REPORT_SIZE;
        std::memcpy(destination, report, copied);
    }
}

// Two lines of 32 bytes, grouped four by four as the firmware team reads them.
void LogReport(const wchar_t* title, const BYTE* report)
{
    DebugLog(title);
    for (size_t line = 0; line < 2; ++line) {
        std::wstring text;
        for (size_t column = 0; column < 32; ++column) {
            wchar_t hex[4];
            swprintf(hex, 4, L"%02x", report[line * 32 + column]);
            text += hex;
            if (column == 31) {
                break;
            }
            // Single spaces separate the bytes of a group. The gap after bytes 3, 7 and 11 is
            // three spaces, and after bytes 15, 19, 23 and 27 it is two.
            text += column % 4 != 3 ? L" " : (column < 15 ? L"   " : L"  ");
        }
        DebugLog(text.c_str());
    }
}

// One line per failed command, with the step of the link that failed and the
// system's error, so a field report says why and not only that.
void LogFailedCommand(BYTE command, int result, const HidLinkFailure& failure)
{
    DebugLogFormat(L"命令 %02X 失败 (%d): %s, error %lu\n", command, result, HidLinkStepName(failure.Step),
                   static_cast<unsigned long>(failure.Code));
}

// Turns the device's own verdict into a result code. Any status byte other than the two failure
// values counts as success, so callers ask only after the exchange itself returned CMD_RESULT_OK.
int ResultOfStatus(const BYTE* reply)
{
    switch (reply[REPORT_BYTE_STATUS]) {
    case REPLY_STATUS_FAILED:
        return CMD_RESULT_STATUS_FF;
    case REPLY_STATUS_REFUSED:
        return CMD_RESULT_STATUS_FE;
    default:
        return CMD_RESULT_OK;
    }
}

// Needs done below total, or the subtraction would wrap. With 512 bytes in chunks of 56, nine
// chunks are full and the one at 504 is 8 bytes long.
size_t ChunkLength(size_t done, size_t chunkSize, size_t total)
{
    return done + chunkSize < total ? chunkSize : total - done;
}

}  // namespace

CHidProtocol::CHidProtocol()
{
    HidLinkInit(m_mainLink);
    HidLinkInit(m_secondLink);
}

// Takes no lock, so no other thread may still be using the channel.
CHidProtocol::~CHidProtocol()
{
    HidLinkRelease(m_mainLink);
    HidLinkRelease(m_secondLink);
}

bool CHidProtocol::OpenLink(ChannelLink which, const wchar_t* path)
{
    CCriticalSectionGuard guard(m_ioLock);
    return HidLinkOpen(Link(which), path, HID_OPEN_DEVICE_LINK);
}

// Waits for a transfer step that holds the io lock. The open flag is left as it is; Close clears
// it.
void CHidProtocol::CloseLink(ChannelLink which)
{
    CCriticalSectionGuard guard(m_ioLock);
    HidLinkClose(Link(which));
}

bool CHidProtocol::Open(ChannelLink which, const wchar_t* path)
{
    // A failed open leaves the open flag unchanged, so a channel already running on the other link
    // goes on.
    if (!OpenLink(which, path)) {
        return false;
    }
    SetOpen(true);
    return true;
}

void CHidProtocol::Close()
{
    // The flag goes down before the links do, so exchanges that start from here on return
    // CMD_RESULT_NO_REPLY instead of reaching a closed link.
    SetOpen(false);
    CloseLink(ChannelLink::Cable);
    CloseLink(ChannelLink::Receiver);
}

bool CHidProtocol::SwitchLink(ChannelLink which, const wchar_t* path)
{
    // If the reopen fails, the channel remains closed until a later Open succeeds.
    SetOpen(false);
    return Open(which, path);
}

int CHidProtocol::Exchange(const BYTE* request, int requestLength, BYTE* reply, int replyLength,
                           int* bytesOut)
{
    // Raised before the open check and lowered on the single way out below. An early return in
    // between would leave it set, and WriteLightFrame would then drop every chunk.
    m_exchangeInFlight.store(1);
    if (bytesOut != nullptr) {
        *bytesOut = 0;
    }
    int result = CMD_RESULT_NO_REPLY;
    if (IsOpen()) {
        BYTE report[COMMAND_REPORT_SIZE];
        CopyIntoReport(report, request, requestLength);
        LogReport(L"命令", report);
        BYTE answer[COMMAND_REPORT_SIZE] = {};
        DWORD bytesRead = 0;
        result = TransferOnActiveLink(report, answer, &bytesRead);
        // These are the results a failing link can give, so the link's last failure is logged with
        // them. CMD_RESULT_UNREACHABLE arrives in a proper reply and is left out.
        if (result == CMD_RESULT_WRITE_FAILED || result == CMD_RESULT_NO_REPLY) {
            LogFailedCommand(report[REPORT_BYTE_COMMAND], result, ActiveLink().LastFailure);
        }
        // Copied whatever the result, so the caller must test the result before using the reply.
        // On a closed channel the reply buffer is not touched.
        CopyOutOfReport(reply, replyLength, answer);
        if (bytesOut != nullptr) {
            *bytesOut = static_cast<int>(bytesRead);
        }
        LogReport(L"返回", answer);
    }
    m_exchangeInFlight.store(0);
    return result;
}

// Writes the report and reads up to two replies, the second only when the
// first answers another command (a late reply to an earlier, timed-out one).
// When neither answers this command nothing is accepted: a stale reply must
// not pass for this command's data or acknowledgement.
int CHidProtocol::TransferOnActiveLink(const BYTE* report, BYTE* reply, DWORD* bytesRead)
{
    // Link and timeout are chosen once, so the write and the reads stay on the same link even if
    // SetConnectionType runs meanwhile. Each step is given the full timeout again: 5000 ms on the
    // receiver, 1000 ms on the cable.
    const bool wireless = IsWireless();
    HidLink& link = ActiveLink();
    const DWORD timeoutMs = wireless ? RECEIVER_TIMEOUT_MS : CABLE_TIMEOUT_MS;
    {
        CCriticalSectionGuard io(m_ioLock);
        DWORD written = 0;
        if (!HidLinkWriteReport(link, report, COMMAND_REPORT_SIZE, timeoutMs, &written)) {
            return CMD_RESULT_WRITE_FAILED;
        }
    }
    CCriticalSectionGuard io(m_ioLock);
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Cleared for each attempt, so a short second reply cannot keep bytes of the first.
        std::memset(reply, 0, COMMAND_REPORT_SIZE);
        if (!HidLinkReadReport(link, reply, COMMAND_REPORT_SIZE, timeoutMs, bytesRead)) {
            return CMD_RESULT_NO_REPLY;
        }
        if (reply[REPORT_BYTE_COMMAND] == report[REPORT_BYTE_COMMAND]) {
            return CMD_RESULT_OK;
        }
        // This command byte ends the exchange only on the receiver link; on the cable it is
        // treated like any other reply that does not match.
        if (wireless && reply[REPORT_BYTE_COMMAND] == REPLY_UNREACHABLE) {
            return CMD_RESULT_UNREACHABLE;
        }
    }
    *bytesRead = 0;
    return CMD_RESULT_NO_REPLY;
}

// Uses the main link whatever the connection type, so WriteLightFrame checks IsWireless before
// calling it. The request is padded or cut to one report, as in Exchange.
int CHidProtocol::ExchangeQuiet(const BYTE* request, int requestLength, BYTE* reply,
                                int replyLength, int* bytesOut)
{
    if (bytesOut != nullptr) {
        *bytesOut = 0;
    }
    if (!IsOpen()) {
        return CMD_RESULT_NO_REPLY;
    }
    BYTE report[COMMAND_REPORT_SIZE];
    CopyIntoReport(report, request, requestLength);
    {
        CCriticalSectionGuard io(m_ioLock);
        DWORD written = 0;
        if (!HidLinkWriteReport(m_mainLink, report, COMMAND_REPORT_SIZE, CABLE_TIMEOUT_MS,
                                &written)) {
            return CMD_RESULT_WRITE_FAILED;
        }
    }
    BYTE answer[COMMAND_REPORT_SIZE] = {};
    DWORD bytesRead = 0;
    bool answered = false;
    {
        CCriticalSectionGuard io(m_ioLock);
        answered = HidLinkReadReport(m_mainLink, answer, COMMAND_REPORT_SIZE, CABLE_TIMEOUT_MS,
                                     &bytesRead);
    }
    CopyOutOfReport(reply, replyLength, answer);
    if (bytesOut != nullptr) {
        *bytesOut = static_cast<int>(bytesRead);
    }
    // On a failed read the reply buffer has been written as well, so only the result tells whether
    // its content counts.
    return answered ? CMD_RESULT_OK : CMD_RESULT_NO_REPLY;
}

// A size above 512 is refused and the old one stays. Zero is accepted; the key table and LED map
// commands then send nothing and return CMD_RESULT_OK.
bool CHidProtocol::SetConfigSize(uint16_t size)
{
    if (size > MAX_CONFIG_SIZE) {
        return false;
    }
    m_configSize.store(size);
    return true;
}

// Link choice and chunk size have to change together, since the receiver's reports carry 24 data
// bytes and the cable's 56. Before the first call the channel uses the cable with the receiver's
// smaller chunks.
void CHidProtocol::SetConnectionType(int type)
{
    const bool receiver = type == CONNECTION_TYPE_RECEIVER;
    m_wireless.store(receiver ? 1 : 0);
    m_chunkSize.store(receiver ? RECEIVER_CHUNK_SIZE : CABLE_CHUNK_SIZE);
}

// The reply must be a full report buffer and not null, because its status byte is read after a
// successful exchange. A refusal by the device thus reaches the caller as an ordinary result code.
int CHidProtocol::SendSingleReport(uint8_t command, uint8_t length, uint16_t offset, BYTE* reply)
{
    BYTE report[COMMAND_REPORT_SIZE];
    BuildCommandReport(report, command, length, offset, nullptr, 0);
    int result;
    {
        CCriticalSectionGuard guard(m_commandLock);
        result = Exchange(report, COMMAND_REPORT_SIZE, reply, COMMAND_REPORT_SIZE, nullptr);
    }
    return result == CMD_RESULT_OK ? ResultOfStatus(reply) : result;
}

// Cuts a read (destination) or a write (source) into reports of at most the
// chunk size; stops at the first report that fails, leaving what was sent.
int CHidProtocol::SendChunks(uint8_t command, CCriticalSection* lock, size_t chunkSize,
                             uint32_t startOffset, const BYTE* source, BYTE* destination,
                             size_t total)
{
    // An offset past 16 bits would wrap onto another region of device memory.
    if (startOffset + total > OFFSET_LIMIT) {
        return CMD_RESULT_WRITE_FAILED;
    }
    // A total of zero sends nothing and succeeds. The chunk size must not be zero, or the loop
    // would never advance.
    for (size_t done = 0; done < total; done += chunkSize) {
        const size_t length = ChunkLength(done, chunkSize, total);
        BYTE report[COMMAND_REPORT_SIZE];
        // A read passes the length it wants but no payload; a write passes both.
        BuildCommandReport(report, command, static_cast<uint8_t>(length),
                           static_cast<uint16_t>(startOffset + done),
                           source != nullptr ? source + done : nullptr, source != nullptr ? length : 0);
        BYTE reply[COMMAND_REPORT_SIZE] = {};
        int result;
        // The lock is held for one chunk at a time, so another command can run between two chunks
        // of a long transfer.
        if (lock != nullptr) {
            CCriticalSectionGuard guard(*lock);
            result = Exchange(report, COMMAND_REPORT_SIZE, reply, COMMAND_REPORT_SIZE, nullptr);
        } else {
            result = Exchange(report, COMMAND_REPORT_SIZE, reply, COMMAND_REPORT_SIZE, nullptr);
        }
        if (result == CMD_RESULT_OK) {
            result = ResultOfStatus(reply);
        }
        if (result != CMD_RESULT_OK) {
            return result;
        }
        // Copied only after the status check. When a later chunk fails, the earlier ones are
        // already in the destination.
        if (destination != nullptr) {
            std::memcpy(destination + done, reply + REPORT_BYTE_DATA, length);
        }
    }
    return CMD_RESULT_OK;
}

int CHidProtocol::BeginSession()
{
    BYTE reply[COMMAND_REPORT_SIZE] = {};
    return SendSingleReport(CMD_BEGIN_SESSION, 0, 0, reply);
}

int CHidProtocol::EndSession()
{
    // The firmware needs a moment after the last report of a session.
    Sleep(10);
    BYTE reply[COMMAND_REPORT_SIZE] = {};
    return SendSingleReport(CMD_END_SESSION, 0, 0, reply);
}

int CHidProtocol::ReadDeviceInfo(DeviceInfo& info)
{
    // The caller's record changes only when every chunk arrived.
    DeviceInfo read;
    const int result = SendChunks(CMD_READ_DEVICE_INFO, &m_commandLock, ChunkSize(), 0, nullptr,
                                  read.Bytes, DeviceInfo::SIZE);
    if (result == CMD_RESULT_OK) {
        info = read;
    }
    return result;
}

// Bad arguments return CMD_RESULT_NO_REPLY without any traffic. After a failure the buffer may
// hold the first chunks, unlike ReadDeviceInfo, which leaves its record alone.
int CHidProtocol::ReadSettings(BYTE* buffer, int length, int startOffset)
{
    if (buffer == nullptr || length < 0 || startOffset < 0) {
        return CMD_RESULT_NO_REPLY;
    }
    return SendChunks(CMD_READ_SETTINGS, &m_commandLock, ChunkSize(),
                      static_cast<uint32_t>(startOffset), nullptr, buffer,
                      static_cast<size_t>(length));
}

// A range that passes the 16-bit limit is refused whole: 56 bytes at 65500 would end at 65556, so
// nothing is sent.
int CHidProtocol::WriteSettings(const BYTE* bytes, int length, int startOffset)
{
    if (bytes == nullptr || length < 0 || startOffset < 0) {
        return CMD_RESULT_NO_REPLY;
    }
    return SendChunks(CMD_WRITE_SETTINGS, &m_commandLock, ChunkSize(),
                      static_cast<uint32_t>(startOffset), bytes, nullptr,
                      static_cast<size_t>(length));
}

// The buffer must hold ConfigSize() bytes, 512 unless SetConfigSize changed it.
int CHidProtocol::ReadKeyTable(BYTE* buffer)
{
    if (buffer == nullptr) {
        return CMD_RESULT_NO_REPLY;
    }
    return SendChunks(CMD_READ_KEY_TABLE, &m_commandLock, ChunkSize(), 0, nullptr, buffer,
                      ConfigSize());
}

int CHidProtocol::WriteKeyTable(const BYTE* table, int page)
{
    // The page is tested before the table, so a wrong page is reported even when the table is
    // null.
    if (page != 0) {
        return CMD_RESULT_BAD_PAGE;
    }
    if (table == nullptr) {
        return CMD_RESULT_NO_REPLY;
    }
    return SendChunks(CMD_WRITE_KEY_TABLE, &m_commandLock, ChunkSize(), 0, table, nullptr,
                      ConfigSize());
}

int CHidProtocol::WriteColorTable(const BYTE* bytes, int length, int group, int stride)
{
    if (bytes == nullptr || length < 0 || group < 0 || stride < 0) {
        return CMD_RESULT_NO_REPLY;
    }
    // Multiplied in 64 bits because a 32-bit product could wrap: 65536 times 65536 would become 0
    // and write over the first group. Group 2 with a stride of 512 starts at 1024.
    const uint64_t startOffset = static_cast<uint64_t>(group) * static_cast<uint64_t>(stride);
    if (startOffset >= OFFSET_LIMIT) {
        return CMD_RESULT_WRITE_FAILED;
    }
    // Runs under the light lock, so its chunks take turns with light frames and not with the
    // commands under the command lock.
    return SendChunks(CMD_WRITE_COLOR_TABLE, &m_lightLock, ChunkSize(),
                      static_cast<uint32_t>(startOffset), bytes, nullptr,
                      static_cast<size_t>(length));
}

// Frames leave every few milliseconds and never wait for a command: a chunk
// that meets an exchange in flight is dropped and the frame goes on.
int CHidProtocol::WriteLightFrame(const BYTE* frame, int length)
{
    if (frame == nullptr || length < 0) {
        return CMD_RESULT_NO_REPLY;
    }
    const size_t total = static_cast<size_t>(length);
    // Read once for the whole frame, so a change of connection type cannot shift the chunk
    // boundaries halfway.
    const size_t chunkSize = ChunkSize();
    if (total > OFFSET_LIMIT) {
        return CMD_RESULT_WRITE_FAILED;
    }
    for (size_t done = 0; done < total; done += chunkSize) {
        if (IsExchangeInFlight()) {
            DebugLog(L"放弃灯光数据");
            continue;
        }
        // While wireless, each chunk is skipped and the frame still returns CMD_RESULT_OK, so that
        // result does not prove that anything was sent.
        if (IsWireless()) {
            continue;
        }
        const size_t chunkLength = ChunkLength(done, chunkSize, total);
        BYTE report[COMMAND_REPORT_SIZE];
        BuildCommandReport(report, CMD_WRITE_LIGHT_FRAME, static_cast<uint8_t>(chunkLength),
                           static_cast<uint16_t>(done), frame + done, chunkLength);
        BYTE reply[COMMAND_REPORT_SIZE] = {};
        int result;
        {
            CCriticalSectionGuard guard(m_lightLock);
            result = ExchangeQuiet(report, COMMAND_REPORT_SIZE, reply, COMMAND_REPORT_SIZE, nullptr);
        }
        if (result == CMD_RESULT_OK) {
            result = ResultOfStatus(reply);
        }
        // Unlike a dropped chunk, a failed one ends the frame.
        if (result != CMD_RESULT_OK) {
            return result;
        }
    }
    return CMD_RESULT_OK;
}

// The image is written from offset 0, and one longer than 65536 bytes is refused before the first
// report.
int CHidProtocol::WriteMacros(const BYTE* image, int length)
{
    if (image == nullptr || length < 0) {
        return CMD_RESULT_NO_REPLY;
    }
    return SendChunks(CMD_WRITE_MACROS, &m_commandLock, ChunkSize(), 0, image, nullptr,
                      static_cast<size_t>(length));
}

int CHidProtocol::WriteShootData(const BYTE* image, int length)
{
    if (image == nullptr || length < 0) {
        return CMD_RESULT_NO_REPLY;
    }
    // The firmware takes shooting patterns in full-size chunks on either link.
    return SendChunks(CMD_WRITE_SHOOT_DATA, nullptr, CABLE_CHUNK_SIZE, 0, image, nullptr,
                      static_cast<size_t>(length));
}

int CHidProtocol::ReadStatus(BYTE* buffer, int length, int offset)
{
    // The offset is checked here because SendSingleReport takes 16 bits and the cast below would
    // silently cut a larger one.
    if (buffer == nullptr || length < 0 || offset < 0 || offset >= static_cast<int>(OFFSET_LIMIT)) {
        return CMD_RESULT_NO_REPLY;
    }
    // One report carries at most 56 data bytes.
    const size_t wanted = static_cast<size_t>(length) < COMMAND_PAYLOAD_SIZE
                              ? static_cast<size_t>(length)
                              : COMMAND_PAYLOAD_SIZE;
    BYTE reply[COMMAND_REPORT_SIZE] = {};
    // A request for 100 bytes returns 56 and still succeeds, so the caller has to ask again at a
    // higher offset for the rest. A length of zero still sends the report.
    const int result = SendSingleReport(CMD_READ_STATUS, static_cast<uint8_t>(wanted),
                                        static_cast<uint16_t>(offset), reply);
    if (result == CMD_RESULT_OK) {
        std::memcpy(buffer, reply + REPORT_BYTE_DATA, wanted);
    }
    return result;
}

int CHidProtocol::ReadLedMap(BYTE* buffer)
{
    if (buffer == nullptr) {
        return CMD_RESULT_NO_REPLY;
    }
    // With a config size of 512 this is 170 bytes, rounded down: on the cable three chunks of 56
    // and one of 2.
    return SendChunks(CMD_READ_LED_MAP, &m_commandLock, ChunkSize(), 0, nullptr, buffer,
                      ConfigSize() / 3u);
}

int CHidProtocol::EnableDirectLighting()
{
    BYTE reply[COMMAND_REPORT_SIZE] = {};
    return SendSingleReport(CMD_ENABLE_DIRECT_LIGHTING, 0, 0, reply);
}

// On the cable the answer is true without asking, even when the channel is closed. On the receiver
// any failure, from a timeout to a refusal, reads as offline.
bool CHidProtocol::QueryWirelessOnline()
{
    if (!IsWireless()) {
        return true;
    }
    BYTE reply[COMMAND_REPORT_SIZE] = {};
    return SendSingleReport(CMD_QUERY_WIRELESS_ONLINE, 0, 0, reply) == CMD_RESULT_OK &&
           reply[REPORT_BYTE_DATA] == REPLY_ONLINE;
}

#pragma once
// The command channel to a device's firmware: every read or write of device
// state is a command cut into 64-byte output reports, each answered by one
// 64-byte input report. The channel owns two links, the device's own
// interface on the cable and the 2.4 GHz receiver's; the connection type picks
// the one that carries the traffic. Results are the CommandResult codes.

#include <atomic>
#include <cstdint>

#include "device_link/command_report.h"
#include "device_link/critical_section.h"
#include "device_link/hid_link.h"

constexpr uint16_t MAX_CONFIG_SIZE = 512;
constexpr uint8_t CABLE_CHUNK_SIZE = 56;
constexpr uint8_t RECEIVER_CHUNK_SIZE = 24;
constexpr DWORD CABLE_TIMEOUT_MS = 1000;
constexpr DWORD RECEIVER_TIMEOUT_MS = 5000;
constexpr int CONNECTION_TYPE_CABLE = 1;
constexpr int CONNECTION_TYPE_RECEIVER = 2;

// The channel's two links: the device's own interface on the cable and the
// interface of the 2.4 GHz receiver.
enum class ChannelLink { Cable, Receiver };

class CHidProtocol {
public:
    CHidProtocol();
    ~CHidProtocol();
    CHidProtocol(const CHidProtocol&) = delete;
    CHidProtocol& operator=(const CHidProtocol&) = delete;

    // One report out and its reply back, logged; marks an exchange in flight.
    int Exchange(const BYTE* request, int requestLength, BYTE* reply, int replyLength,
                 int* bytesOut);
    // The light-frame exchange: main link only, one reply, no log, no flag.
    int ExchangeQuiet(const BYTE* request, int requestLength, BYTE* reply, int replyLength,
                      int* bytesOut);

    bool SetConfigSize(uint16_t size);
    // 2 selects the receiver link, anything else the cable.
    void SetConnectionType(int type);

    int BeginSession();
    int EndSession();
    int ReadDeviceInfo(DeviceInfo& info);
    int ReadSettings(BYTE* buffer, int length, int startOffset);
    int WriteSettings(const BYTE* bytes, int length, int startOffset);
    int ReadKeyTable(BYTE* buffer);  // config size bytes
    int WriteKeyTable(const BYTE* table, int page);
    int WriteColorTable(const BYTE* bytes, int length, int group, int stride);
    int WriteLightFrame(const BYTE* frame, int length);
    int WriteMacros(const BYTE* image, int length);
    int WriteShootData(const BYTE* image, int length);
    int ReadStatus(BYTE* buffer, int length, int offset);  // one report, at most 56 bytes
    int ReadLedMap(BYTE* buffer);  // config size / 3 bytes
    int EnableDirectLighting();
    bool QueryWirelessOnline();

    // The links open as device links, under the io lock, so no report is
    // half-way on a link while it opens or closes.
    bool OpenLink(ChannelLink which, const wchar_t* path);
    void CloseLink(ChannelLink which);
    // Attach: opens the link and, when it opened, the channel.
    bool Open(ChannelLink which, const wchar_t* path);
    // Removal: the channel closes, then both links.
    void Close();
    // Moves the traffic's link to another interface: the channel stays closed
    // while the link reopens; the other link is not touched.
    bool SwitchLink(ChannelLink which, const wchar_t* path);

    HidLink& Link(ChannelLink which)
    {
        return which == ChannelLink::Cable ? m_mainLink : m_secondLink;
    }
    HidLink& MainLink() { return m_mainLink; }
    HidLink& SecondLink() { return m_secondLink; }

    bool IsOpen() const { return m_open.load() != 0; }
    void SetOpen(bool open) { m_open.store(open ? 1 : 0); }
    bool IsWireless() const { return m_wireless.load() != 0; }
    void SetWireless(bool wireless) { m_wireless.store(wireless ? 1 : 0); }
    bool IsLightSync() const { return m_lightSync.load() != 0; }
    void SetLightSync(bool lightSync) { m_lightSync.store(lightSync ? 1 : 0); }
    bool IsExchangeInFlight() const { return m_exchangeInFlight.load() != 0; }
    uint16_t ConfigSize() const { return m_configSize.load(); }
    uint8_t ChunkSize() const { return m_chunkSize.load(); }

private:
    // The receiver's link while wireless, else the cable's.
    HidLink& ActiveLink() { return IsWireless() ? m_secondLink : m_mainLink; }
    int TransferOnActiveLink(const BYTE* report, BYTE* reply, DWORD* bytesRead);
    int SendSingleReport(uint8_t command, uint8_t length, uint16_t offset, BYTE* reply);
    int SendChunks(uint8_t command, CCriticalSection* lock, size_t chunkSize,
                   uint32_t startOffset, const BYTE* source, BYTE* destination, size_t total);

    std::atomic<uint16_t> m_configSize{MAX_CONFIG_SIZE};
    std::atomic<uint8_t> m_exchangeInFlight{0};
    std::atomic<uint8_t> m_open{0};
    std::atomic<uint8_t> m_lightSync{0};
    std::atomic<uint8_t> m_wireless{0};
    std::atomic<uint8_t> m_chunkSize{RECEIVER_CHUNK_SIZE};
    HidLink m_mainLink;
    HidLink m_secondLink;
    // Lock order: command then io; light then io.
    CCriticalSection m_ioLock;
    CCriticalSection m_commandLock;
    CCriticalSection m_lightLock;
};

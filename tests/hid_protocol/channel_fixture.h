/*
 * Gives protocol tests an open command channel and a view of what it sends. A test calls Open
 * first, which connects the channel and empties the bus's command log, then issues commands and
 * picks the resulting records out with Reports. Pattern supplies payload bytes to send or compare.
 */
#pragma once
// A command channel on the emulated keyboard, opened on its cable or on its
// receiver the way the attach handler opens it.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "device_link/hid_protocol.h"
#include "emulator/emulated_keyboard.h"
#include "emulator/emulator_seam.h"

enum class Link { Cable, Receiver };

class ChannelTest : public ::testing::Test {
protected:
    void Open(Link via)
    {
        const std::wstring& path =
            via == Link::Cable ? keyboard.CommandPath() : keyboard.ReceiverCommandPath();
        const ChannelLink link = via == Link::Cable ? ChannelLink::Cable : ChannelLink::Receiver;
        // A failed assertion leaves only Open, not the test that called it.
        ASSERT_TRUE(channel.OpenLink(link, path.c_str()));
        channel.SetOpen(true);
        channel.SetConnectionType(via == Link::Cable ? CONNECTION_TYPE_CABLE
                                                     : CONNECTION_TYPE_RECEIVER);
        // Drops whatever the opening sent, so a test counts only its own reports.
        bus.ClearCommandLog();
    }

    std::vector<WireRecord> Reports(uint8_t command) const
    {
        std::vector<WireRecord> matching;
        for (const WireRecord& record : bus.CommandLog()) {
            if (record.Command == command) {
                matching.push_back(record);
            }
        }
        return matching;
    }

    static std::vector<uint8_t> Pattern(size_t length, uint8_t seed)
    {
        std::vector<uint8_t> bytes(length);
        for (size_t index = 0; index < length; ++index) {
            // Steps of 7 wrap at 256: seed 250 gives 250, 1, 8. No value repeats within 256 bytes,
            // so shifted data shows.
            bytes[index] = static_cast<uint8_t>(seed + index * 7);
        }
        return bytes;
    }

    DeviceEmulator bus;
    EmulatedKeyboard keyboard{bus};
    EmulatorSeamScope seam{bus};
    CHidProtocol channel;
};

#include "tests/images/image_upload_fixture.h"

#include "device_link/text_utils.h"

std::string PressEvents(size_t count)
{
    std::string events;
    for (size_t index = 0; index < count; ++index) {
        events += std::string(index == 0 ? "" : ",") +
                  R"({"Action": "down", "Button": 4, "Type": 1, "Delay": "10"})";
    }
    return events;
}

void ImageUploadTest::SetUp()
{
    SetDataFolderRoots(userRoot.Path().c_str(), L"");
    keyboard.SetModelFolder(L"keyboard");
    folder = keyboard.GetUserDataFolder();
    mouse.folder = folder;
}

void ImageUploadTest::Open(CHidProtocol& channel, ChannelLink link)
{
    const std::wstring& path = link == ChannelLink::Cable ? emulated.CommandPath() : emulated.ReceiverCommandPath();
    ASSERT_TRUE(channel.OpenLink(link, path.c_str()));
    channel.SetConnectionType(link == ChannelLink::Cable ? CONNECTION_TYPE_CABLE : CONNECTION_TYPE_RECEIVER);
    channel.SetOpen(true);
    bus.ClearCommandLog();
}

void ImageUploadTest::WriteMacroList(const std::vector<std::string>& ids)
{
    std::string list = R"({"MacroInfo": [)";
    for (size_t index = 0; index < ids.size(); ++index) {
        list += std::string(index == 0 ? "" : ",") + R"({"MacroName": "m", "Guid": ")" + ids[index] + "\"}";
    }
    ASSERT_TRUE(WriteBytes((folder + L"macro.config").GetData(), list + "]}"));
}

void ImageUploadTest::WriteMacro(const std::string& id, const std::string& events)
{
    const CDuiString path = folder + Utf8ToDuiString(id) + L".mac";
    ASSERT_TRUE(WriteBytes(path.GetData(), R"({"Events": [)" + events + "]}"));
}

void ImageUploadTest::WriteGuns(size_t events)
{
    for (int gun = 0; gun < 4; ++gun) {
        CDuiString name;
        name.Format(L"ShootData_%d.Shoot", gun);
        ASSERT_TRUE(WriteBytes((folder + name).GetData(), R"({"Events": [)" + PressEvents(events) + "]}"));
    }
}

std::vector<int> ImageUploadTest::CommandSequence() const
{
    std::vector<int> sequence;
    for (const WireRecord& record : bus.CommandLog()) {
        if (sequence.empty() || sequence.back() != record.Command) {
            sequence.push_back(record.Command);
        }
    }
    return sequence;
}

std::vector<int> ImageUploadTest::ChunkLengths(uint8_t command) const
{
    std::vector<int> lengths;
    for (const WireRecord& record : bus.CommandLog()) {
        if (record.Command == command) {
            lengths.push_back(record.Length);
        }
    }
    return lengths;
}

std::vector<uint8_t> ImageUploadTest::Memory(const char* region, size_t size) const
{
    std::vector<uint8_t> memory = emulated.Memory(region);
    memory.resize(size);
    return memory;
}

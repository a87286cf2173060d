/*
 * Turns a comma-separated list of device kinds into emulated keyboards on one shared bus, then
 * installs the seam for that bus. The whole list is checked before anything is created.
 */
#include "emulator/emulation_setup.h"

#include <memory>
#include <sstream>
#include <vector>

#include "emulator/emulated_keyboard.h"
#include "emulator/emulator_seam.h"

namespace {

// Lives for the rest of the run; takes the seam back before the devices go.
struct EmulatedMachine {
    // Declared before Keyboards so that it is destroyed after them; their destructors still use
    // the bus.
    DeviceEmulator Bus;
    std::vector<std::unique_ptr<EmulatedKeyboard>> Keyboards;

    ~EmulatedMachine() { RemoveEmulatorSeam(); }
};

std::vector<std::wstring> SplitKinds(const std::wstring& kinds)
{
    std::vector<std::wstring> words;
    std::wstringstream stream(kinds);
    std::wstring word;
    while (std::getline(stream, word, L',')) {
        const size_t first = word.find_first_not_of(L" \t");
        const size_t last = word.find_last_not_of(L" \t");
        // Drops blank entries, so " keyboard, ," gives one word.
        if (first != std::wstring::npos) {
            words.push_back(word.substr(first, last - first + 1));
        }
    }
    return words;
}

}  // namespace

bool InstallEmulatedDevices(const std::wstring& kinds)
{
    const std::vector<std::wstring> words = SplitKinds(kinds);
    if (words.empty()) {
        return false;
    }
    // One unknown kind rejects the whole list, even if others are valid.
    for (const std::wstring& kind : words) {
        if (kind != L"keyboard") {
            return false;
        }
    }
    static std::unique_ptr<EmulatedMachine> machine;
    if (machine == nullptr) {
        machine = std::make_unique<EmulatedMachine>();
    }
    for (size_t index = 0; index < words.size(); ++index) {
        KeyboardConfig config;
        // Numbering by the keyboards already present keeps paths distinct across repeated calls:
        // after two keyboards, the next is 7&emu&2.
        config.Instance = L"7&emu&" + std::to_wstring(machine->Keyboards.size());
        machine->Keyboards.push_back(std::make_unique<EmulatedKeyboard>(machine->Bus, config));
    }
    InstallEmulatorSeam(machine->Bus);
    return true;
}

/*
 * Copies the keyboard's settings words and custom light colours between the profile's JSON entry,
 * m_Device, and plain records. Getters read the entry again on each call and refresh a cached
 * member, while setters update the cache and the entry together. Colour access goes through one
 * helper that finds the group's slot array, after the callers have checked the group number.
 * Reading colours can also change the entry, because missing slots are filled in.
 */
#include "device_link/keyboard_profile_data.h"

#include <algorithm>

#include "device_link/json_edit.h"
#include "device_link/json_read.h"

namespace {

// Both SystemStages methods index this table by word number, so the row order is the word order
// and each word needs a row.
const SystemWordKeys KEYBOARD_WORD_KEYS[] = {
    {"RepeatDelay", "Repeat"},
    {"PollingRate", "Key6Flag"},
    {"WinFlag", "WFlag"},
};

// The device's settings record carries the group number in one byte, so no
// other group can be shown or played; a larger index from a document would
// only grow the file.
const int CUSTOM_LIGHT_GROUP_LIMIT = 256;

bool IsCustomLightGroup(int group)
{
    return group >= 0 && group < CUSTOM_LIGHT_GROUP_LIMIT;
}

CustomLightColor ReadColor(const Json::Value& slot)
{
    // Each cast keeps only the low byte, so a stored 300 becomes 44. A missing channel reads as 0.
    return CustomLightColor{static_cast<std::uint8_t>(JsonInt(slot, "Red")),
                            static_cast<std::uint8_t>(JsonInt(slot, "Green")),
                            static_cast<std::uint8_t>(JsonInt(slot, "Blue")),
                            static_cast<std::uint8_t>(JsonInt(slot, "Alpha"))};
}

void WriteColor(Json::Value& slot, const CustomLightColor& color)
{
    EditMember(slot, "Red") = color.red;
    EditMember(slot, "Green") = color.green;
    EditMember(slot, "Blue") = color.blue;
    EditMember(slot, "Alpha") = color.alpha;
}

}  // namespace

CKeyboardProfiledata::CKeyboardProfiledata() : m_SystemWords(), m_CustomLightGroupIndex(0) {}

SystemWords CKeyboardProfiledata::GetSystemStages()
{
    const Json::Value& stages = JsonMember(m_Device, "SystemStages");
    for (std::size_t word = 0; word < m_SystemWords.size(); ++word) {
        m_SystemWords[word] = ReadSystemWord(stages, KEYBOARD_WORD_KEYS[word]);
    }
    return m_SystemWords;
}

void CKeyboardProfiledata::SetSystemStages(const SystemWords& words)
{
    m_SystemWords = words;
    Json::Value& stages = EditMember(m_Device, "SystemStages");
    for (std::size_t word = 0; word < words.size(); ++word) {
        WriteSystemWord(stages, KEYBOARD_WORD_KEYS[word], words[word]);
    }
}

// Does no range check: callers must pass the group through IsCustomLightGroup first, since a
// negative number would become a huge array index in the cast.
Json::Value& CKeyboardProfiledata::EditColorGroup(int group)
{
    Json::Value& groups = EditMember(EditMember(m_Device, "CustomLightMode"), "LightColorInfo");
    return EditElement(groups, static_cast<Json::ArrayIndex>(group));
}

std::vector<CustomLightColor> CKeyboardProfiledata::GetCustomLightColors(int group, int count)
{
    // Sized before the group is checked, so even a rejected group returns count zeroed colours. A
    // negative count gives an empty list.
    m_CustomLightColors.assign(static_cast<std::size_t>(std::max(count, 0)), CustomLightColor{});
    if (!IsCustomLightGroup(group)) {
        return m_CustomLightColors;
    }
    Json::Value& slots = EditColorGroup(group);
    for (int slot = 0; slot < count; ++slot) {
        const Json::Value& stored = JsonElement(slots, slot);
        // With count 3 and one stored slot, slot 0 is read and slots 1 and 2 are written to the
        // entry as zeros. Their places in the returned list are already zero.
        if (stored.isNull()) {
            WriteColor(EditElement(slots, static_cast<Json::ArrayIndex>(slot)), CustomLightColor{});
        } else {
            m_CustomLightColors[static_cast<std::size_t>(slot)] = ReadColor(stored);
        }
    }
    return m_CustomLightColors;
}

void CKeyboardProfiledata::SetCustomLightColors(const std::vector<CustomLightColor>& colors, int group)
{
    // The cache takes the colours even when the group is rejected; only the write to the entry is
    // skipped.
    m_CustomLightColors = colors;
    if (!IsCustomLightGroup(group)) {
        return;
    }
    Json::Value& slots = EditColorGroup(group);
    // Only the given positions are written, so slots beyond the end of the list keep their stored
    // colours.
    for (std::size_t slot = 0; slot < colors.size(); ++slot) {
        WriteColor(EditElement(slots, static_cast<Json::ArrayIndex>(slot)), colors[slot]);
    }
}

int CKeyboardProfiledata::GetCustomLightGroupIndex()
{
    // A missing or wrong-typed index reads as 0, the first group.
    m_CustomLightGroupIndex = JsonInt(JsonMember(m_Device, "CustomLightMode"), "CustomLightModeGroupIndex");
    return m_CustomLightGroupIndex;
}

void CKeyboardProfiledata::SetCustomLightGroupIndex(int index)
{
    m_CustomLightGroupIndex = index;
    EditMember(EditMember(m_Device, "CustomLightMode"), "CustomLightModeGroupIndex") = index;
}

#pragma once
// The key assignments of a device with a key table (keyboard, mouse): one
// entry per key index, kept in step with the profile data's "KeyList".

#include <cstddef>
#include <vector>

#include "device_link/basic_profile_data.h"
#include "device_link/key_code.h"

class CKeyAssignmentList {
public:
    explicit CKeyAssignmentList(CBasicProfiledata& profile) : m_profile(profile) {}

    const std::vector<KeyAssignment>& Keys() const { return m_keys; }
    bool Has(int index) const { return index >= 0 && static_cast<size_t>(index) < m_keys.size(); }
    // Only for an index the list has.
    const KeyAssignment& At(int index) const { return m_keys[static_cast<size_t>(index)]; }

    // The profile's list, as loaded.
    void LoadFromProfile() { m_keys = m_profile.GetKeyList(); }
    // Replaces the list and writes it into the profile data.
    void Set(const std::vector<KeyAssignment>& keys);
    // Replaces one entry and writes the list into the profile data; an
    // index the list does not have changes nothing.
    void SetAt(int index, const KeyAssignment& key);
    // A macro key whose macro no longer exists (its index at or above the
    // number of macros) gets its default function back; when any did, the
    // list goes into the profile data and the answer is true.
    bool RestoreMissingMacroKeys(size_t macroCount);

private:
    CBasicProfiledata& m_profile;
    std::vector<KeyAssignment> m_keys;
};

/*
 * Keeps a local key list and hands the whole list to the profile after each change that took
 * effect, so the two do not drift apart.
 */
#include "devices/key_assignment_list.h"

namespace {

constexpr uint8_t MACRO_KEY_TYPE = 0x70;
constexpr uint8_t MACRO_KEY_TYPE_ALT = 0x71;

}  // namespace

void CKeyAssignmentList::Set(const std::vector<KeyAssignment>& keys)
{
    m_keys = keys;
    m_profile.SetKeyList(m_keys);
}

void CKeyAssignmentList::SetAt(int index, const KeyAssignment& key)
{
    if (!Has(index)) {
        return;
    }
    m_keys[static_cast<size_t>(index)] = key;
    m_profile.SetKeyList(m_keys);
}

bool CKeyAssignmentList::RestoreMissingMacroKeys(size_t macroCount)
{
    bool changed = false;
    for (KeyAssignment& key : m_keys) {
        const bool macroKey = key.current.type == MACRO_KEY_TYPE || key.current.type == MACRO_KEY_TYPE_ALT;
        // Macro indexes start at 0: with three macros, parameters 0 to 2 stay and 3 is reset.
        if (macroKey && key.current.parameter >= macroCount) {
            key.current = key.defaultCode;
            changed = true;
        }
    }
    if (changed) {
        m_profile.SetKeyList(m_keys);
    }
    return changed;
}

#pragma once
// The usages by which a keyboard or mouse reports a profile switched on the
// device itself: high byte 0x10 (profile in the low nibble) or 0x11 (also
// the mouse's DPI stage in the next nibble).

bool IsProfileSwitchUsage(int usage);
bool ProfileSwitchCarriesStage(int usage);

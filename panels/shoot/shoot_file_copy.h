#pragma once
// A byte-for-byte copy that never leaves the target half written: the
// source goes to a new file in the target's folder, which then replaces the
// target. A source that cannot be read, or a copy that fails on the way,
// leaves the target as it was.

// True when the target now holds the source's bytes.
bool CopyFileThroughTemporary(const wchar_t* source, const wchar_t* target);

#pragma once
// Numbers carried in a HID device path, e.g.
// "\\?\hid#vid_3151&pid_4015&mi_01&col04#...": the text after each marker is
// read as hexadecimal, markers are found without regard to case, only the
// low 16 bits are kept, and a missing marker reads as 0.

#include <cstdint>

uint16_t ParseVidFromPath(const wchar_t* path);
uint16_t ParsePidFromPath(const wchar_t* path);
uint16_t ParseMiFromPath(const wchar_t* path);
uint16_t ParseColFromPath(const wchar_t* path);

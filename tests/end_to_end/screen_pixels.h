#pragma once
// What the screen shows of the program's windows, read off the screen as a
// user sees them: the program draws its texts itself, so no other program
// can ask a window for them.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

// The pixels (0x00RRGGBB, row by row) of an area given in window
// coordinates; the window is raised above every other first.
std::vector<uint32_t> WindowPixels(HWND window, const RECT& area);

// The main window's title bar once it shows text, stays the same for half
// a second and differs from `other`; none within 30 s.
std::optional<std::vector<uint32_t>> SettledTitle(HWND window, const std::vector<uint32_t>& other = {});

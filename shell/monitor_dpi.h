#pragma once
// The main window's DPI rule: large screens get 1.5 times the layout size.

// 144 when the monitor is wider than 1500 and higher than 960 pixels, else 96.
int ChooseDpi(int monitorWidth, int monitorHeight);
// The DPI values the windows accept: 48 to 192 in steps of 24.
bool IsAcceptedDpi(int dpi);

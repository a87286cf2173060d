/*
 * Picks a layout DPI from the monitor's size and tests whether a DPI value is usable.
 */
#include "shell/monitor_dpi.h"

int ChooseDpi(int monitorWidth, int monitorHeight)
{
    // Both limits are exclusive: 1920 x 1080 gives 144, 1500 x 1080 gives 96.
    return monitorWidth > 1500 && monitorHeight > 960 ? 144 : 96;
}

bool IsAcceptedDpi(int dpi)
{
    return dpi >= 48 && dpi <= 192 && dpi % 24 == 0;
}

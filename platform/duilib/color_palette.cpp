/*
 * Maps points of the palette to colours and lets the user pick one by pressing and dragging. A
 * press inside starts a capture, each move then updates the selected colour, and the release ends
 * the capture and notifies the owner once. Drawing and hit testing aside, the colour depends only
 * on the point and the control's size.
 */
#include "platform/duilib/color_palette.h"

#include <algorithm>

namespace {

// Hue 0..1535 around the six edges of the colour cube, at full saturation.
void HueToRgb(int hue, int& red, int& green, int& blue)
{
    // Each edge has 256 steps in which one channel rises or falls. Hue 300 is edge 1, step 44,
    // giving red 211, green 255, blue 0. Hue 1535 ends at pure red, where hue 0 began.
    int edge = hue / 256;
    int step = hue % 256;
    switch (edge) {
    case 0: red = 255; green = step; blue = 0; break;
    case 1: red = 255 - step; green = 255; blue = 0; break;
    case 2: red = 0; green = 255; blue = step; break;
    case 3: red = 0; green = 255 - step; blue = 255; break;
    case 4: red = step; green = 0; blue = 255; break;
    default: red = 255; green = 0; blue = 255 - step; break;
    }
}

}  // namespace

LPCTSTR CColorPaletteUI::GetClass() const
{
    return L"ColorPalette";
}

LPVOID CColorPaletteUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == L"ColorPalette" ? this : CControlUI::GetInterface(name);
}

UINT CColorPaletteUI::GetControlFlags() const
{
    return IsEnabled() ? UIFLAG_SETCURSOR : 0;
}

void CColorPaletteUI::SetSelectColor(DWORD color)
{
    m_dwSelectColor = color;
    Invalidate();
}

DWORD CColorPaletteUI::ColorAt(POINT point) const
{
    // One less than the size, so the last pixel reaches the full range; at least 1, so an empty
    // control does not divide by zero.
    int width = std::max(1, GetWidth() - 1);
    int height = std::max(1, GetHeight() - 1);
    // A drag may leave the palette while captured; the point is then held at the nearest edge.
    int x = std::max(0, std::min<int>(point.x - m_rcItem.left, width));
    int y = std::max(0, std::min<int>(point.y - m_rcItem.top, height));
    int red = 0;
    int green = 0;
    int blue = 0;
    HueToRgb(x * 1535 / width, red, green, blue);
    // With a height of 100, y = 50 gives 255 - 127 = 128, about half brightness; the bottom row
    // gives 0, black.
    int brightness = 255 - y * 255 / height;
    red = red * brightness / 255;
    green = green * brightness / 255;
    blue = blue * brightness / 255;
    return 0xFF000000u | (static_cast<DWORD>(red) << 16) | (static_cast<DWORD>(green) << 8) | static_cast<DWORD>(blue);
}

void CColorPaletteUI::DoEvent(TEventUI& event)
{
    if (!IsEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
        return;
    }
    switch (event.Type) {
    case UIEVENT_BUTTONDOWN:
        if (IsInside(event.ptMouse)) {
            m_bCaptured = true;
            SetSelectColor(ColorAt(event.ptMouse));
        }
        return;
    case UIEVENT_MOUSEMOVE:
        if (m_bCaptured) {
            SetSelectColor(ColorAt(event.ptMouse));
        }
        return;
    case UIEVENT_BUTTONUP:
        if (m_bCaptured) {
            m_bCaptured = false;
            SetSelectColor(ColorAt(event.ptMouse));
            // The colour is stored before the notification, so a handler reads the final pick from
            // GetSelectColor.
            Notify(DUI_MSGTYPE_COLORCHANGED);
        }
        return;
    default:
        CControlUI::DoEvent(event);
    }
}

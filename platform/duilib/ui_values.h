#pragma once
// Reading attribute values as layouts write them, and the few rectangle
// tests the controls need without calling into the window system.

#include <windows.h>

#include <utility>
#include <vector>

#include "platform/duilib/dui_string.h"

using AttributeList = std::vector<std::pair<CDuiString, CDuiString>>;

// "true" (any case) is true; everything else is false.
bool ParseBool(LPCTSTR value);
// Decimal with an optional sign; stops at the first other character, 0 when none.
int ParseInt(LPCTSTR value);
// "#AARRGGBB", "#RRGGBB" (opaque), or "0x" followed by hex digits.
DWORD ParseColor(LPCTSTR value);
// "left,top,right,bottom"; missing numbers are 0.
RECT ParseRect(LPCTSTR value);
// "cx,cy"; missing numbers are 0.
SIZE ParseSize(LPCTSTR value);
// Text alignment words ("left", "center", "right", "top", "vcenter",
// "bottom"; several may be joined by spaces or commas) as DT_ flags.
UINT ParseTextAlign(LPCTSTR value, UINT current);

// Parses name="value" pairs in order, as a style or a default list holds them.
AttributeList ParseAttributeList(LPCTSTR text);

inline int RectWidth(const RECT& rect) { return rect.right - rect.left; }
inline int RectHeight(const RECT& rect) { return rect.bottom - rect.top; }
inline bool IsRectEmptyUI(const RECT& rect) { return rect.right <= rect.left || rect.bottom <= rect.top; }
inline bool IsPointInRectUI(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}
// True only when the overlap has an area: touching edges do not count.
inline bool RectsOverlap(const RECT& first, const RECT& second)
{
    return (first.left > second.left ? first.left : second.left) < (first.right < second.right ? first.right : second.right) &&
           (first.top > second.top ? first.top : second.top) < (first.bottom < second.bottom ? first.bottom : second.bottom);
}
// True when every pixel of `inner` lies in `outer`.
inline bool RectContains(const RECT& outer, const RECT& inner)
{
    return outer.left <= inner.left && outer.top <= inner.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}
inline RECT OffsetRectBy(RECT rect, int dx, int dy)
{
    return RECT{rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

#include "platform/duilib/image_description.h"

#include <algorithm>

#include "platform/duilib/ui_values.h"

namespace {

void ApplyKey(TDrawInfo& info, const CDuiString& key, const CDuiString& value)
{
    if (key == L"file" || key == L"res") {
        info.sImageName = value;
    } else if (key == L"restype") {
        info.sResType = value;
    } else if (key == L"dest") {
        info.rcDest = ParseRect(value);
        info.bHasDest = true;
    } else if (key == L"source") {
        info.rcSource = ParseRect(value);
        info.bHasSource = true;
    } else if (key == L"corner") {
        info.rcCorner = ParseRect(value);
    } else if (key == L"mask") {
        info.dwMask = ParseColor(value);
    } else if (key == L"fade") {
        info.uFade = static_cast<BYTE>(std::max(0, std::min(ParseInt(value), 255)));
    } else if (key == L"hole") {
        info.bHole = ParseBool(value);
    } else if (key == L"xtiled") {
        info.bTiledX = ParseBool(value);
    } else if (key == L"ytiled") {
        info.bTiledY = ParseBool(value);
    } else if (key == L"hsl") {
        info.bHSL = ParseBool(value);
    }
}

}  // namespace

TDrawInfo ParseImageDescription(LPCTSTR description)
{
    TDrawInfo info;
    info.sDrawString = description;
    if (info.sDrawString.Find(L'=') < 0) {
        info.sImageName = CDuiString(description).Trim();
        return info;
    }
    for (const auto& pair : ParseAttributeList(description)) {
        ApplyKey(info, pair.first, pair.second);
    }
    return info;
}

RECT ResolveDestRect(const TDrawInfo& info, const RECT& control)
{
    if (!info.bHasDest) {
        return control;
    }
    RECT dest = OffsetRectBy(info.rcDest, control.left, control.top);
    dest.right = std::min(dest.right, control.right);
    dest.bottom = std::min(dest.bottom, control.bottom);
    return dest;
}

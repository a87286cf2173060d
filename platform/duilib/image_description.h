#pragma once
// Image descriptions as layouts and code write them: a bare file name, or
// name='value' pairs (file, res, restype, dest, source, corner, mask, fade,
// hole, xtiled, ytiled, hsl). Parsing only; drawing is the render half's.

#include <windows.h>

#include "platform/duilib/dui_string.h"

struct TDrawInfo {
    CDuiString sDrawString;
    CDuiString sImageName;
    CDuiString sResType;
    RECT rcDest = {0, 0, 0, 0};
    RECT rcSource = {0, 0, 0, 0};
    RECT rcCorner = {0, 0, 0, 0};
    bool bHasDest = false;
    bool bHasSource = false;
    DWORD dwMask = 0;
    BYTE uFade = 255;
    bool bHole = false;
    bool bTiledX = false;
    bool bTiledY = false;
    bool bHSL = false;
};

TDrawInfo ParseImageDescription(LPCTSTR description);

// Where the image goes in a control: a "dest" is taken relative to the
// control's top-left and limited to the control; without one, the control.
RECT ResolveDestRect(const TDrawInfo& info, const RECT& control);

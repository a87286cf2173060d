#pragma once
// Text with inline markup, as labels with "showhtml" and the charts write
// it: <b>bold</b>, <i>italic</i>, <u>underlined</u>, <c #AARRGGBB>coloured</c>
// (or #RRGGBB), <f id>in the window's font of that id</f>, and <n> for a
// line break. Tags nest; a closing tag ends the innermost open tag of its
// kind and what was opened inside it. Unknown tags are dropped; a '<'
// without a closing '>' is text.

#include <windows.h>

#include <string>
#include <vector>

#include "platform/duilib/font_table.h"

// A stretch of text drawn in one style, or a line break.
struct THtmlRun {
    std::wstring text;
    bool lineBreak = false;
    DWORD argb = 0;
    int font = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// The runs of `text`, starting in the colour and font given.
std::vector<THtmlRun> ParseHtmlText(const wchar_t* text, DWORD argb, int font);

// Draws the runs in `area` with DT_LEFT/DT_CENTER/DT_RIGHT per line and
// DT_TOP/DT_VCENTER/DT_BOTTOM for the block; with DT_SINGLELINE line breaks
// are ignored. Fonts come from `fonts` (without one, the system's GUI
// font). With DT_CALCRECT nothing is drawn and `area` receives the size the
// text needs.
void DrawHtmlRuns(HDC dc, RECT& area, const std::vector<THtmlRun>& runs, UINT style, const CFontTable* fonts);

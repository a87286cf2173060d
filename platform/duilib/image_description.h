#pragma once
// What a skin or a control says about one image to draw: either a bare file
// name, or name='value' pairs naming the file and how it is placed.

#include <windows.h>

#include <string>
#include <unordered_map>

#include "platform/duilib/dui_string.h"

struct TImageDescription {
    CDuiString file;          // "file", or the whole text when it is a bare name
    CDuiString resource;      // "res": a resource of the module instead of a file
    CDuiString resourceType;  // "restype"
    bool hasDest = false;
    RECT dest = {};           // "dest": relative to the control's top-left corner
    bool hasSource = false;
    RECT source = {};         // "source": the part of the image that is drawn
    RECT corner = {};         // "corner": unstretched border widths, left/top/right/bottom
    DWORD mask = 0;           // "mask": 0xAARRGGBB; pixels of this RGB turn transparent; 0 = none
    BYTE fade = 255;          // "fade": constant opacity 0-255
    bool hole = false;        // "hole": with corners, the middle is left undrawn
    bool xTiled = false;      // "xtiled": repeat instead of stretch across
    bool yTiled = false;      // "ytiled": repeat instead of stretch down
    bool hsl = false;         // "hsl": follow the window's hue/saturation/lightness shift

    // The name the image is loaded and cached under.
    const CDuiString& ImageName() const { return resource.IsEmpty() ? file : resource; }
};

// Parses a description; the pairs of `modify`, when given, are applied after
// it and win. Unknown names are skipped; parsing stops at the first malformed
// pair and keeps what came before it.
TImageDescription ParseImageDescription(const wchar_t* description, const wchar_t* modify = nullptr);

// Descriptions parsed once per text. The same few texts are drawn on every
// repaint, and parsing one costs more than copying the image it names.
class CImageDescriptionCache {
public:
    // What ParseImageDescription gives for the texts, kept until the cache
    // fills up (texts made at run time could otherwise pile up).
    const TImageDescription& Parse(const wchar_t* description, const wchar_t* modify = nullptr);
    size_t Count() const { return m_parsed.size(); }

    static constexpr size_t MAX_DESCRIPTIONS = 512;

private:
    std::unordered_map<std::wstring, TImageDescription> m_parsed;
};

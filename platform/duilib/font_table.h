#pragma once
// The fonts of a window by id, made at the window's DPI, and its default
// font. Sizes are pixel heights at 96 DPI.

#include <windows.h>

#include <map>
#include <set>

#include "platform/duilib/dpi_scale.h"
#include "platform/duilib/dui_string.h"

struct TFontInfo {
    HFONT font = nullptr;
    CDuiString face;
    int size = 0;  // at 96 DPI
    bool bold = false;
    bool underline = false;
    bool italic = false;
    int height = 0;  // the character height it was made at, in pixels
    TEXTMETRICW metrics = {};
};

class CFontTable {
public:
    static constexpr int DEFAULT_FONT_ID = -1;

    CFontTable();
    ~CFontTable();
    CFontTable(const CFontTable&) = delete;
    CFontTable& operator=(const CFontTable&) = delete;

    // Makes the font of `id`, replacing one of the same id; null (and the
    // old font kept) when it cannot be made. A font of the id made from the
    // same description at the same DPI is kept as it is.
    HFONT AddFont(int id, const wchar_t* face, int size, bool bold, bool underline, bool italic,
                  const CDpiScale& dpi);
    // Until one is set the default font is the system's GUI font; one
    // made from the same description at the same DPI is kept.
    bool SetDefaultFont(const wchar_t* face, int size, bool bold, bool underline, bool italic,
                        const CDpiScale& dpi);

    // The font of `id`: this table's, else the fallback table's; for
    // DEFAULT_FONT_ID or an id neither has, the default font: this table's
    // own, else the fallback's own, else the system's GUI font.
    HFONT GetFont(int id) const;
    const TFontInfo& GetFontInfo(int id) const;
    HFONT GetDefaultFont() const { return GetFontInfo(DEFAULT_FONT_ID).font; }
    // The table asked for what this one has not (the fonts every window
    // shares); null for none. It must outlive this table's lookups.
    void SetFallback(const CFontTable* fallback) { m_fallback = fallback; }
    bool HasFont(int id) const { return m_fonts.count(id) != 0; }
    int GetFontCount() const { return static_cast<int>(m_fonts.size()); }

    // Removes every font added by id; the default font stays.
    void RemoveAllFonts();
    // Removes the fonts of the ids `kept` does not name.
    void RemoveFontsOtherThan(const std::set<int>& kept);
    // The default font becomes the system's GUI font again.
    void ResetDefaultFont();
    // Remakes every font, the default one too, for a new DPI.
    void ResetDPI(const CDpiScale& dpi);

private:
    static bool MakeFont(const TFontInfo& wanted, const CDpiScale& dpi, TFontInfo& made);
    static bool IsMadeAs(const TFontInfo& font, const TFontInfo& wanted, const CDpiScale& dpi);
    static void Destroy(TFontInfo& info);

    std::map<int, TFontInfo> m_fonts;
    TFontInfo m_default;
    bool m_ownsDefault = false;
    const CFontTable* m_fallback = nullptr;
};

// Font files loaded for this process only (the skin's own faces); each is
// unloaded when the object goes.
class CPrivateFontFiles {
public:
    CPrivateFontFiles() = default;
    ~CPrivateFontFiles();
    CPrivateFontFiles(const CPrivateFontFiles&) = delete;
    CPrivateFontFiles& operator=(const CPrivateFontFiles&) = delete;

    // False when the file holds no font the system can load.
    bool AddFontFile(const wchar_t* path);
    int GetCount() const { return static_cast<int>(m_paths.size()); }

private:
    std::map<std::wstring, int> m_paths;  // path -> times added
};

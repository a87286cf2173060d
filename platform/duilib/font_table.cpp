/*
 * Keeps GDI fonts by id, together with the description each was made from, so that they can be
 * compared, reused or remade at another DPI. New fonts go through MakeFont, and an old handle is
 * destroyed only once its replacement exists, so a failure leaves the table usable. The default
 * font starts as a stock object that must not be deleted; m_ownsDefault records when it has been
 * replaced by one made here. A second class loads private font files and unloads them at the end.
 */
#include "platform/duilib/font_table.h"

#include <cwchar>

namespace {

TFontInfo SystemGuiFont()
{
    TFontInfo info;
    info.font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    LOGFONTW logFont = {};
    if (::GetObjectW(info.font, sizeof(logFont), &logFont) != 0) {
        info.face = logFont.lfFaceName;
        // The height is negative for a character height and positive for a cell height; the size
        // keeps only the amount, so -12 and 12 both give 12.
        info.size = logFont.lfHeight < 0 ? -logFont.lfHeight : logFont.lfHeight;
        info.bold = logFont.lfWeight >= FW_BOLD;
        info.underline = logFont.lfUnderline != 0;
        info.italic = logFont.lfItalic != 0;
    }
    return info;
}

TFontInfo Describe(const wchar_t* face, int size, bool bold, bool underline, bool italic)
{
    TFontInfo wanted;
    wanted.face = face != nullptr ? face : L"";
    wanted.size = size;
    wanted.bold = bold;
    wanted.underline = underline;
    wanted.italic = italic;
    return wanted;
}

bool ReadMetrics(HFONT font, TEXTMETRICW& metrics)
{
    HDC dc = ::CreateCompatibleDC(nullptr);
    if (dc == nullptr) {
        return false;
    }
    // Metrics can be read only for a font selected into a device context. The previous object goes
    // back before the context is deleted.
    HGDIOBJ previous = ::SelectObject(dc, font);
    const bool read = ::GetTextMetricsW(dc, &metrics) != FALSE;
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    return read;
}

}  // namespace

CFontTable::CFontTable() : m_default(SystemGuiFont())
{
    ReadMetrics(m_default.font, m_default.metrics);
}

CFontTable::~CFontTable()
{
    RemoveAllFonts();
    if (m_ownsDefault) {
        Destroy(m_default);
    }
}

HFONT CFontTable::AddFont(int id, const wchar_t* face, int size, bool bold, bool underline, bool italic,
                          const CDpiScale& dpi)
{
    const TFontInfo wanted = Describe(face, size, bold, underline, italic);
    const auto existing = m_fonts.find(id);
    if (existing != m_fonts.end() && IsMadeAs(existing->second, wanted, dpi)) {
        return existing->second.font;
    }
    TFontInfo made;
    if (!MakeFont(wanted, dpi, made)) {
        return nullptr;
    }
    // Handles returned earlier for this id become invalid here, so callers must fetch the font
    // again.
    if (existing != m_fonts.end()) {
        Destroy(existing->second);
    }
    m_fonts[id] = made;
    return made.font;
}

bool CFontTable::SetDefaultFont(const wchar_t* face, int size, bool bold, bool underline, bool italic,
                                const CDpiScale& dpi)
{
    const TFontInfo wanted = Describe(face, size, bold, underline, italic);
    // The stock font has no recorded height from MakeFont, so only a default made here is
    // compared.
    if (m_ownsDefault && IsMadeAs(m_default, wanted, dpi)) {
        return true;
    }
    TFontInfo made;
    if (!MakeFont(wanted, dpi, made)) {
        return false;
    }
    if (m_ownsDefault) {
        Destroy(m_default);
    }
    m_default = made;
    m_ownsDefault = true;
    return true;
}

HFONT CFontTable::GetFont(int id) const
{
    return GetFontInfo(id).font;
}

// The fallback's map is read directly, so a fallback of the fallback is not asked. The reference
// points into a table and must not be kept across changes to it.
const TFontInfo& CFontTable::GetFontInfo(int id) const
{
    const auto found = m_fonts.find(id);
    if (found != m_fonts.end()) {
        return found->second;
    }
    if (m_fallback != nullptr) {
        const auto shared = m_fallback->m_fonts.find(id);
        if (shared != m_fallback->m_fonts.end()) {
            return shared->second;
        }
        if (!m_ownsDefault && m_fallback->m_ownsDefault) {
            return m_fallback->m_default;
        }
    }
    return m_default;
}

void CFontTable::RemoveAllFonts()
{
    for (auto& entry : m_fonts) {
        Destroy(entry.second);
    }
    m_fonts.clear();
}

void CFontTable::RemoveFontsOtherThan(const std::set<int>& kept)
{
    for (auto entry = m_fonts.begin(); entry != m_fonts.end();) {
        if (kept.count(entry->first) != 0) {
            ++entry;
            continue;
        }
        // TFontInfo does not free its handle, so the font is destroyed before its entry is erased.
        Destroy(entry->second);
        entry = m_fonts.erase(entry);
    }
}

void CFontTable::ResetDefaultFont()
{
    if (m_ownsDefault) {
        Destroy(m_default);
    }
    m_default = SystemGuiFont();
    ReadMetrics(m_default.font, m_default.metrics);
    m_ownsDefault = false;
}

void CFontTable::ResetDPI(const CDpiScale& dpi)
{
    for (auto& entry : m_fonts) {
        TFontInfo made;
        // The stored size stays at 96 DPI and only the height is scaled, so rounding does not
        // build up over repeated changes. An entry that cannot be remade keeps its old font.
        if (MakeFont(entry.second, dpi, made)) {
            Destroy(entry.second);
            entry.second = made;
        }
    }
    TFontInfo madeDefault;
    if (m_ownsDefault && MakeFont(m_default, dpi, madeDefault)) {
        Destroy(m_default);
        m_default = madeDefault;
    }
}

bool CFontTable::MakeFont(const TFontInfo& wanted, const CDpiScale& dpi, TFontInfo& made)
{
    LOGFONTW logFont = {};
    // Copying at most LF_FACESIZE - 1 characters leaves the zeroed last one as the terminator; a
    // longer name is cut.
    std::wcsncpy(logFont.lfFaceName, wanted.face.GetData(), LF_FACESIZE - 1);
    logFont.lfCharSet = DEFAULT_CHARSET;
    // A negative height asks for the character height, not the cell height.
    logFont.lfHeight = -dpi.Scale(wanted.size);
    logFont.lfWeight = wanted.bold ? FW_BOLD : FW_NORMAL;
    logFont.lfUnderline = wanted.underline ? TRUE : FALSE;
    logFont.lfItalic = wanted.italic ? TRUE : FALSE;
    logFont.lfQuality = CLEARTYPE_QUALITY;
    HFONT font = ::CreateFontIndirectW(&logFont);
    if (font == nullptr) {
        return false;
    }
    made = wanted;
    made.font = font;
    made.height = logFont.lfHeight;
    ReadMetrics(font, made.metrics);
    return true;
}

// Making a font costs its realisation by the font system (a language
// change reapplies a whole table, mostly of the fonts already there).
bool CFontTable::IsMadeAs(const TFontInfo& font, const TFontInfo& wanted, const CDpiScale& dpi)
{
    // Comparing the height catches a DPI change: size 12 made at 96 DPI has height -12, but at 144
    // DPI -18 is wanted, so the font is remade.
    return font.font != nullptr && font.face == wanted.face && font.size == wanted.size && font.bold == wanted.bold &&
           font.underline == wanted.underline && font.italic == wanted.italic && font.height == -dpi.Scale(wanted.size);
}

void CFontTable::Destroy(TFontInfo& info)
{
    if (info.font != nullptr) {
        ::DeleteObject(info.font);
    }
    info.font = nullptr;
}

CPrivateFontFiles::~CPrivateFontFiles()
{
    for (const auto& entry : m_paths) {
        // Windows counts the loads of a font file, so a path added three times is removed three
        // times, with the same flag it was added with.
        for (int times = 0; times < entry.second; ++times) {
            ::RemoveFontResourceExW(entry.first.c_str(), FR_PRIVATE, nullptr);
        }
    }
}

bool CPrivateFontFiles::AddFontFile(const wchar_t* path)
{
    if (path == nullptr || ::AddFontResourceExW(path, FR_PRIVATE, nullptr) == 0) {
        return false;
    }
    ++m_paths[path];
    return true;
}

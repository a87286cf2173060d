#include "shell/language_fonts.h"

#include "platform/duilib/paint_manager.h"

namespace {

struct ScriptFace {
    int languageIndex;
    const wchar_t* face;
};

// The faces of Debian's font packages that "Font\" ships under the file
// names the program loads (WenQuanYi Micro Hei, Droid Sans Fallback,
// Loma, DejaVu Sans).
const ScriptFace SCRIPT_FACES[] = {
    {0, L"WenQuanYi Micro Hei"},
    {2, L"Droid Sans Fallback"},
    {15, L"Loma"},
};
constexpr const wchar_t* SHARED_FACE = L"DejaVu Sans";

struct FontRow {
    int id;
    int size;
    bool bold;
    bool underline;
};

const FontRow FONT_TABLE[] = {
    {0, 15, false, false}, {1, 14, false, true}, {2, 18, false, false}, {3, 30, false, false},
    {4, 16, false, false}, {5, 20, false, false}, {6, 22, false, false}, {7, 14, false, false},
    {8, 12, false, false}, {9, 11, false, false}, {10, 10, false, false}, {11, 28, false, false},
    {50, 18, true, false},
};
constexpr int DEFAULT_FONT_SIZE = 14;

bool HasOwnFace(int languageIndex)
{
    for (const ScriptFace& script : SCRIPT_FACES) {
        if (script.languageIndex == languageIndex) {
            return true;
        }
    }
    return false;
}

}  // namespace

const wchar_t* LanguageFontFace(int languageIndex)
{
    for (const ScriptFace& script : SCRIPT_FACES) {
        if (script.languageIndex == languageIndex) {
            return script.face;
        }
    }
    return SHARED_FACE;
}

bool LanguageChangeRebuildsFonts(int current, int next)
{
    return current == -1 || HasOwnFace(current) || HasOwnFace(next);
}

void ApplySharedFontTable(CPaintManagerUI& manager, const wchar_t* face)
{
    manager.RemoveAllFonts();
    manager.GetFontTable().ResetDefaultFont();
    // The shared set is replaced after the window's own table is looked at:
    // a look-up between the two would unmake the shared fonts that the new
    // set mostly makes again.
    CPaintManagerUI::RemoveAllSharedFonts();
    for (const FontRow& row : FONT_TABLE) {
        manager.AddFont(row.id, face, row.size, row.bold, row.underline, false, true);
    }
    manager.SetDefaultFont(face, DEFAULT_FONT_SIZE, false, false, false, true);
}

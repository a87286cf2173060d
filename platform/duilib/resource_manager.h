#pragma once
// The skin's resource list (layout and image names to files) and the
// language texts that language keys resolve to. One per process, used on
// the UI thread only.

#include <windows.h>

#include <map>

#include "platform/duilib/dui_string.h"
#include "platform/duilib/ui_defs.h"

class CResourceManager {
public:
    static CResourceManager* GetInstance();
    // Forgets every resource and text (at the end of the program or a test).
    void Release();

    // Reads the resource list ("res.xml", resource-relative, or XML text).
    bool LoadResource(LPCTSTR fileOrXml);
    // File of a layout or image name, empty when the list has none.
    CDuiString GetXmlPath(LPCTSTR name) const;
    CDuiString GetImagePath(LPCTSTR name) const;

    // The current language's name, as the program calls it.
    void SetLanguage(LPCTSTR language) { m_language = language; }
    CDuiString GetLanguage() const { return m_language; }
    // Replaces the texts with those of a language file; a file that cannot
    // be read keeps the texts loaded before.
    bool LoadLanguage(LPCTSTR fileOrXml);
    // Refreshes every window after the texts changed.
    void ReloadText();
    // The text of a key; a key without a text is its own text.
    CDuiString GetText(LPCTSTR key, LPCTSTR controlClass = nullptr) const;
    void SetTextQueryInterface(IQueryControlText* query) { m_pQuery = query; }

private:
    CResourceManager() = default;

    std::map<CDuiString, CDuiString> m_layouts;
    std::map<CDuiString, CDuiString> m_images;
    std::map<CDuiString, CDuiString> m_texts;
    CDuiString m_language;
    IQueryControlText* m_pQuery = nullptr;
};

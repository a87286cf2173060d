/*
 * Keeps the process's name tables, filled from XML and read by lookup. Loading a resource list
 * adds to the layout and image tables, while loading a language replaces the text table whole.
 * Open windows are told of new texts only by ReloadText, so call it after LoadLanguage succeeds.
 */
#include "platform/duilib/resource_manager.h"

#include "platform/duilib/control.h"
#include "platform/duilib/paint_manager.h"
#include "platform/duilib/xml_source.h"

namespace {

// Uses find because operator[] would need a mutable table and add an empty entry for each miss.
CDuiString Lookup(const std::map<CDuiString, CDuiString>& table, LPCTSTR key)
{
    auto found = table.find(CDuiString(key));
    return found != table.end() ? found->second : CDuiString();
}

}  // namespace

CResourceManager* CResourceManager::GetInstance()
{
    static CResourceManager manager;
    return &manager;
}

void CResourceManager::Release()
{
    m_layouts.clear();
    m_images.clear();
    m_texts.clear();
    m_language.Empty();
    // Only the pointer is dropped; the query object is not deleted here.
    m_pQuery = nullptr;
}

bool CResourceManager::LoadResource(LPCTSTR fileOrXml)
{
    pugi::xml_document document;
    if (!LoadXmlDocument(fileOrXml, document)) {
        return false;
    }
    for (const pugi::xml_node& entry : document.document_element().children()) {
        CDuiString kind = XmlText(entry.name());
        CDuiString name = XmlText(entry.attribute("name").value());
        CDuiString file = XmlText(entry.attribute("file").value());
        if (name.IsEmpty() || file.IsEmpty()) {
            continue;
        }
        if (kind == L"Layout") {
            // A name listed twice keeps its last file, and names from earlier lists stay unless
            // repeated.
            m_layouts[name] = file;
        } else if (kind == L"Image") {
            m_images[name] = file;
        }
    }
    return true;
}

CDuiString CResourceManager::GetXmlPath(LPCTSTR name) const
{
    return Lookup(m_layouts, name);
}

CDuiString CResourceManager::GetImagePath(LPCTSTR name) const
{
    return Lookup(m_images, name);
}

bool CResourceManager::LoadLanguage(LPCTSTR fileOrXml)
{
    pugi::xml_document document;
    if (!LoadXmlDocument(fileOrXml, document) || XmlText(document.document_element().name()) != L"Language") {
        return false;
    }
    // Filled aside and swapped in at the end, so a failed load leaves the old texts whole and a
    // good one leaves no keys of the previous language.
    std::map<CDuiString, CDuiString> texts;
    for (const pugi::xml_node& entry : document.document_element().children("Text")) {
        CDuiString key = XmlText(entry.attribute("key").value());
        if (!key.IsEmpty()) {
            texts[key] = XmlText(entry.attribute("value").value());
        }
    }
    m_texts.swap(texts);
    return true;
}

void CResourceManager::ReloadText()
{
    // Texts resolve when they are read, so each window only needs to lay
    // out and paint again.
    for (CPaintManagerUI* manager : CPaintManagerUI::GetAllManagers()) {
        if (CControlUI* root = manager->GetRoot()) {
            root->NeedUpdate();
            manager->Invalidate(root->GetPos());
        }
    }
}

CDuiString CResourceManager::GetText(LPCTSTR key, LPCTSTR controlClass) const
{
    if (key == nullptr || *key == L'\0') {
        return CDuiString();
    }
    // The query object comes before the table; a null answer falls through to it.
    if (m_pQuery != nullptr) {
        if (LPCTSTR answered = m_pQuery->QueryControlText(key, controlClass)) {
            return CDuiString(answered);
        }
    }
    auto found = m_texts.find(CDuiString(key));
    // With no entry for "ok" the result is "ok" itself.
    return found != m_texts.end() ? found->second : CDuiString(key);
}

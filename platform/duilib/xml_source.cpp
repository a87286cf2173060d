/*
 * Reads XML through pugixml and converts its UTF-8 text to the wide strings of the interface.
 * LoadXmlDocument fills the caller's document, from whose elements XmlAttributes then builds name
 * and value lists by way of XmlText.
 */
#include "platform/duilib/xml_source.h"

#include <cstring>
#include <string>

#include "platform/duilib/paint_manager.h"

bool LoadXmlDocument(LPCTSTR fileOrXml, pugi::xml_document& document)
{
    if (fileOrXml == nullptr || *fileOrXml == L'\0') {
        return false;
    }
    const wchar_t* start = fileOrXml;
    // Leading blanks and a byte order mark are skipped just for the test and the XML branch; a
    // file name is resolved as it was given.
    while (*start == L' ' || *start == L'\r' || *start == L'\n' || *start == L'\t' || *start == 0xFEFF) {
        ++start;
    }
    if (*start == L'<') {
        std::string utf8 = pugi::as_utf8(start);
        return static_cast<bool>(document.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8));
    }
    CDuiString path = CPaintManagerUI::ResolveResourcePath(fileOrXml);
    return static_cast<bool>(document.load_file(path.GetData(), pugi::parse_default, pugi::encoding_auto));
}

// Null gives an empty string.
CDuiString XmlText(const char* utf8)
{
    return CDuiString(pugi::as_wide(utf8 != nullptr ? utf8 : ""));
}

AttributeList XmlAttributes(const pugi::xml_node& element, std::initializer_list<const char*> skip)
{
    AttributeList attributes;
    for (const pugi::xml_attribute& attribute : element.attributes()) {
        bool skipped = false;
        for (const char* name : skip) {
            skipped = skipped || std::strcmp(attribute.name(), name) == 0;
        }
        if (!skipped) {
            attributes.emplace_back(XmlText(attribute.name()), XmlText(attribute.value()));
        }
    }
    return attributes;
}

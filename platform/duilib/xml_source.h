#pragma once
// Loads the XML files of the skin (layouts, the resource list, language
// files) with pugixml. Text that starts with '<' is taken as the XML itself;
// anything else names a file, resolved against the resource path.

#include <pugixml.hpp>

#include "platform/duilib/dui_string.h"
#include "platform/duilib/ui_values.h"

bool LoadXmlDocument(LPCTSTR fileOrXml, pugi::xml_document& document);
CDuiString XmlText(const char* utf8);
// Every attribute of the element in order, except those named in skip.
AttributeList XmlAttributes(const pugi::xml_node& element, std::initializer_list<const char*> skip = {});

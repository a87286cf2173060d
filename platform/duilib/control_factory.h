#pragma once
// Creates the program's own controls by class name, so layouts can name
// them. Names are compared exactly.

#include <windows.h>

#include <map>

#include "platform/duilib/dui_string.h"

class CControlUI;

using CreateClass = CControlUI* (*)();

class CControlFactory {
public:
    static CControlFactory* GetInstance();

    // A later registration under the same name replaces the earlier one.
    void RegistControl(LPCTSTR className, CreateClass creator);
    // A new control, or null when the name is unknown or the creator fails.
    CControlUI* CreateControl(LPCTSTR className) const;
    bool IsRegistered(LPCTSTR className) const;
    void UnregistAll() { m_creators.clear(); }

private:
    CControlFactory() = default;
    std::map<CDuiString, CreateClass> m_creators;
};

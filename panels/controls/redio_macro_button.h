#pragma once
// A plain button under its own class name, so that layouts and the window's
// handlers can tell the macro panel's option buttons from other buttons.

#include "platform/duilib/button.h"

class CRedioMacroButtonUI : public CButtonUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR name) override;
};

CControlUI* CreateRedioMacroButtonUI();

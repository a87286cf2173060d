#pragma once
// What a menu click carries to its window: the record is posted with the
// menu-click message and freed by the receiver (CPaintManagerUI::DeleteMenuCmd).

#include <windows.h>

#include "platform/duilib/dui_string.h"

// The menu-click message; wParam is a MenuCmd*.
constexpr UINT WM_MENUCLICK = WM_USER + 121;

struct MenuCmd {
    CDuiString name;
    CDuiString userData;
    CDuiString text;
    bool checked = false;
};

// Records are made only here, so a receiver can tell a record of ours from
// a value another process sent with the menu-click message.
MenuCmd* IssueMenuCmd();
bool IsIssuedMenuCmd(const MenuCmd* record);
// Forgets and frees an issued record; anything else is left alone.
void ReleaseMenuCmd(MenuCmd* record);

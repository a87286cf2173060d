#pragma once
// The macro panel built from the shipped sub-layout on a paint manager
// without a window, its folder in a temporary folder and its ids from a
// clock the test sets.

#include <gtest/gtest.h>

#include <json/json.h>

#include <string>
#include <vector>

#include "panels/macro/macro_control.h"
#include "platform/duilib/duilib.h"
#include "tests/support/temp_folder.h"

class MacroPanelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh panel on the folder as it stands, its list loaded.
    void Load();
    // "macro.config" naming these macros (ids "id0", "id1", ...).
    void WriteList(const std::vector<std::string>& names);
    // A ".mac" file of the id holding these steps.
    void WriteMacro(const std::string& id, const Json::Value& steps);
    Json::Value ReadList() const;
    Json::Value ReadMacro(const std::string& id) const;
    std::wstring MacroPath(const std::string& id) const;
    // The names "macro.config" holds, in order.
    std::vector<std::string> ListNames() const;
    std::vector<std::wstring> RowNames();
    void SelectMacro(int index);
    // n key steps (A, B, C, ...) of the given delay, shown for macro 0.
    void ShowSteps(int count);

    CListUI* NameList() { return Child<CListUI>(L"macro_name_list"); }
    CListUI* ActionList() { return Child<CListUI>(L"macro_action_list"); }
    // The "Button" of each shown row, in order.
    std::vector<int> RowButtons();
    template <class T>
    T* Child(const wchar_t* name)
    {
        return static_cast<T*>(manager.FindSubControlByName(panel, name));
    }

    TempFolder root;
    std::wstring folder;  // ends with a separator
    std::string stamp = "2026_12_17_10_00_00_000";
    CPaintManagerUI manager;
    CMacroControlUI* panel = nullptr;

private:
    CDuiString m_previousResources;
};

// A key step of the letter's HID usage (A = 4).
Json::Value KeyStep(int usage, const char* action, const Json::Value& delay);

#pragma once
// The shooting-pattern editor built from the shipped sub-layout on a paint
// manager without a window, its gun files in a temporary folder and its
// default files those shipped beside the test.

#include <gtest/gtest.h>

#include <json/json.h>

#include <string>

#include "panels/shoot/shoot_control.h"
#include "platform/duilib/duilib.h"
#include "tests/support/temp_folder.h"

class ShootPanelTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The panel as the mouse's page sets it up: folders, Init, gun 0, bullet 0.
    void Load();
    std::wstring GunPath(int gun) const;
    std::wstring DefaultPath(int gun) const;
    Json::Value ReadGun(int gun) const;
    // Every file name in the user folder, sorted.
    std::vector<std::wstring> UserFiles() const;

    // What the bullet's controls show.
    struct Shown {
        bool left;
        std::wstring xText;
        bool up;
        std::wstring yText;
        std::wstring horizontal;
        std::wstring vertical;
        std::wstring delay;
    };
    Shown ShownBullet();
    void Type(bool left, const wchar_t* horizontal, bool up, const wchar_t* vertical, const wchar_t* delay);

    template <class T>
    T* Child(const wchar_t* name)
    {
        return static_cast<T*>(manager.FindSubControlByName(panel, name));
    }

    TempFolder root;
    std::wstring userFolder;     // ends with a separator
    std::wstring defaultFolder;  // ends with a separator
    CPaintManagerUI manager;
    CShootControlUI* panel = nullptr;

private:
    CDuiString m_previousResources;
};

#pragma once
// A skinned test window built from one of the test skin's layouts, which
// records every notification as "type:sender" and serves the tests'
// synthetic input.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/duilib/duilib.h"

class SkinWindow : public WindowImplBase {
public:
    explicit SkinWindow(const wchar_t* layout) : m_layout(layout) {}

    // Creates the window hidden at the screen's top-left; false on failure.
    bool CreateAt(HWND owner = nullptr);
    // Shows it, then lays out and paints it at once.
    void ShowAndPaint();
    void HideAndDestroy();

    void Notify(TNotifyUI& msg) override;
    const std::vector<std::wstring>& Seen() const { return m_seen; }
    bool Saw(const std::wstring& entry) const;
    void Clear() { m_seen.clear(); }

    // Synthetic input at client coordinates, delivered at once.
    void MouseMove(int x, int y);
    void Click(int x, int y);
    void DoubleClick(int x, int y);
    CControlUI* Find(const wchar_t* name) { return m_pm.FindControl(name); }
    // Centre of a control in client coordinates.
    POINT CentreOf(const wchar_t* name);

    // Answers every tool tip with this text while it is not empty.
    CDuiString GetToolTip(CControlUI* control) override
    {
        return toolTipText.empty() ? WindowImplBase::GetToolTip(control) : CDuiString(toolTipText.c_str());
    }
    std::wstring toolTipText;

    int initWindowCalls = 0;
    int finalMessages = 0;

protected:
    const wchar_t* GetWindowClassName() const override { return L"QorantSkinWindow"; }
    CDuiString GetSkinFile() override { return CDuiString(m_layout.c_str()); }
    void InitWindow() override { ++initWindowCalls; }
    void OnFinalMessage(HWND window) override
    {
        WindowImplBase::OnFinalMessage(window);
        ++finalMessages;
    }

private:
    std::wstring m_layout;
    std::vector<std::wstring> m_seen;
};

// The test skin's layouts.
extern const wchar_t MAIN_LAYOUT[];
extern const wchar_t DIALOG_LAYOUT[];

// One main-layout window for a whole test suite: windows are slow to
// destroy on a bare X server.
class SharedWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    SkinWindow& Window() { return *s_window; }

    static SkinWindow* s_window;
};

// Delivers every queued message of the thread, through the pre-filters.
void PumpMessages();

/*
 * Checks the answers a browser host gives through its event handler: first those of the base
 * class, then those of a derived class that overrides two of them. No browser is created; the
 * tests call the handler directly and look at the result codes and the host information.
 */
#include <gtest/gtest.h>

#include <ole2.h>

#include <mshtmhst.h>

#include "platform/duilib/web_browser_event_handler.h"

namespace {

// The main window's way: borderless, no scroll bars, the browser's own menu.
class FramelessHost : public CWebBrowserEventHandler {
public:
    HRESULT GetHostInfo(DOCHOSTUIINFO* info) override
    {
        // Adds its flags to those already set, so whatever the caller passed in stays.
        info->dwFlags |= DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO | DOCHOSTUIFLAG_NO3DOUTERBORDER;
        return S_OK;
    }
    HRESULT ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) override { return E_NOTIMPL; }
};

TEST(WebBrowserEventHandlerTest, TheDefaultsKeepTheHostInformationAndShowNoMenu)
{
    CWebBrowserEventHandler handler;
    DOCHOSTUIINFO info = {};
    info.cbSize = sizeof(info);
    info.dwFlags = DOCHOSTUIFLAG_DIALOG;
    EXPECT_EQ(handler.GetHostInfo(&info), S_OK);
    EXPECT_EQ(info.dwFlags, static_cast<DWORD>(DOCHOSTUIFLAG_DIALOG));
    POINT at = {0, 0};
    EXPECT_EQ(handler.ShowContextMenu(0, &at, nullptr, nullptr), S_OK) << "S_OK: the host handled the menu";
    // S_FALSE says the host did not take the key, which leaves it to the browser.
    EXPECT_EQ(handler.TranslateAccelerator(nullptr, nullptr, 0), S_FALSE);
}

TEST(WebBrowserEventHandlerTest, AWindowChangesTheAnswersItOverrides)
{
    FramelessHost host;
    // Calling through the base class proves that the overrides are reached by virtual dispatch,
    // the way a caller knowing only the base would reach them.
    CWebBrowserEventHandler& handler = host;
    DOCHOSTUIINFO info = {};
    info.cbSize = sizeof(info);
    EXPECT_EQ(handler.GetHostInfo(&info), S_OK);
    EXPECT_EQ(info.dwFlags, static_cast<DWORD>(DOCHOSTUIFLAG_NO3DBORDER | DOCHOSTUIFLAG_SCROLL_NO |
                                               DOCHOSTUIFLAG_NO3DOUTERBORDER));
    POINT at = {0, 0};
    EXPECT_EQ(handler.ShowContextMenu(0, &at, nullptr, nullptr), E_NOTIMPL);
    EXPECT_EQ(handler.HideUI(), S_OK) << "the rest keeps the defaults";
}

}  // namespace

/*
 * Provides the window, layouts and message pump that the tests of this folder work with. A test
 * creates the window hidden, shows and paints it, sends it input and then asks which notifications
 * came. Input goes through SendMessage, so its direct effects are complete when the call returns;
 * posted messages wait for PumpMessages.
 */
#include "tests/duilib_ui/skin_window.h"

#include <algorithm>

// 300 x 200: a blue caption band (y 0-30), a row (y 30-70) of a red button,
// an edit and a combo (100 px each), and a green area below.
const wchar_t MAIN_LAYOUT[] = LR"(<Window size="300,200" caption="0,0,0,30">
  <Font id="0" name="Arial" size="14" default="true"/>
  <VerticalLayout name="root" bkcolor="#FF202020">
    <HorizontalLayout name="caption" height="30" bkcolor="#FF0000FF"/>
    <HorizontalLayout name="row" height="40">
      <Button name="btn" width="100" bkcolor="#FFFF0000" hotbkcolor="#FFFFFF00" text="Go" textcolor="#FF000000"/>
      <Edit name="edit" width="100" bkcolor="#FFFFFFFF" textcolor="#FF000000"/>
      <Combo name="combo" width="100" bkcolor="#FFC0C0C0" itemselectedbkcolor="#FF0000FF">
        <ListLabelElement name="zero" text="zero" height="20"/>
        <ListLabelElement name="one" text="one" height="20"/>
        <ListLabelElement name="two" text="two" height="20"/>
      </Combo>
    </HorizontalLayout>
    <Control name="plain" bkcolor="#FF00FF00" tooltip="plain area"/>
  </VerticalLayout>
</Window>)";

// The first button takes 50 of the 100 px of height and the second fills the rest.
const wchar_t DIALOG_LAYOUT[] = LR"(<Window size="200,100">
  <VerticalLayout name="root" bkcolor="#FF808080">
    <Button name="okbtn" height="50" bkcolor="#FF00FF00" text="OK"/>
    <Button name="closebtn" bkcolor="#FFFF0000" text="X"/>
  </VerticalLayout>
</Window>)";

// The 10 x 10 size is only a start, as the layout brings its own. WS_CLIPCHILDREN keeps the window
// from painting over the edit's native child.
bool SkinWindow::CreateAt(HWND owner)
{
    return Create(owner, L"skin test", WS_POPUP | WS_CLIPCHILDREN, WS_EX_TOOLWINDOW, 0, 0, 10, 10) != nullptr;
}

void SkinWindow::ShowAndPaint()
{
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOACTIVATE);
    ::UpdateWindow(m_hWnd);
}

void SkinWindow::HideAndDestroy()
{
    // Hidden first: destroying a shown window is slow on a bare X server.
    if (::IsWindow(m_hWnd)) {
        ::ShowWindow(m_hWnd, SW_HIDE);
        ::DestroyWindow(m_hWnd);
    }
}

// Records the entry before the base class handles it, so entries stand in order of arrival even if
// handling raises more. Without a sender the entry ends at the colon.
void SkinWindow::Notify(TNotifyUI& msg)
{
    std::wstring sender = msg.pSender != nullptr ? msg.pSender->GetName().Str() : L"";
    m_seen.push_back(msg.sType.Str() + L":" + sender);
    WindowImplBase::Notify(msg);
}

bool SkinWindow::Saw(const std::wstring& entry) const
{
    return std::find(m_seen.begin(), m_seen.end(), entry) != m_seen.end();
}

void SkinWindow::MouseMove(int x, int y)
{
    SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(x, y));
}

// Moves first, as a real mouse would, so the control under the point is hovered before the press.
void SkinWindow::Click(int x, int y)
{
    MouseMove(x, y);
    SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Follows the order Windows uses: press, release, double-click message, release.
void SkinWindow::DoubleClick(int x, int y)
{
    Click(x, y);
    SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// For the combo at 200 to 300 by 30 to 70 this gives (250, 50). An unknown name gives (-1, -1), a
// point outside the client area.
POINT SkinWindow::CentreOf(const wchar_t* name)
{
    CControlUI* control = Find(name);
    if (control == nullptr) {
        return POINT{-1, -1};
    }
    const RECT& pos = control->GetPos();
    return POINT{(pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2};
}

SkinWindow* SharedWindowTest::s_window = nullptr;

// GoogleTest runs this once before a suite's first test, so each derived fixture's suite gets its
// own window.
void SharedWindowTest::SetUpTestSuite()
{
    s_window = new SkinWindow(MAIN_LAYOUT);
    ASSERT_TRUE(s_window->CreateAt());
    s_window->ShowAndPaint();
}

void SharedWindowTest::TearDownTestSuite()
{
    s_window->HideAndDestroy();
    delete s_window;
    s_window = nullptr;
}

void PumpMessages()
{
    MSG message;
    // Returns once the queue is empty and does not wait for more. A message that the pre-filter
    // takes is not dispatched again.
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (!CPaintManagerUI::TranslateMessage(&message)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

#pragma once
// A plain Win32 window owned by a C++ object: class registration (own class
// or a superclass of a system class), creation or subclassing, modal showing
// with a result, and one virtual message handler.

#include <windows.h>

class CWindowWnd {
public:
    CWindowWnd() = default;
    virtual ~CWindowWnd() = default;
    CWindowWnd(const CWindowWnd&) = delete;
    CWindowWnd& operator=(const CWindowWnd&) = delete;

    HWND GetHWND() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // Registers the window class once per process; true when it is
    // registered (now or before).
    bool RegisterWindowClass();
    bool RegisterSuperclass();

    // Creates the window (a superclass when GetSuperClassName names one);
    // null on failure.
    HWND Create(HWND parent, const wchar_t* name, DWORD style, DWORD exStyle, const RECT& area,
                HMENU menu = nullptr);
    HWND Create(HWND parent, const wchar_t* name, DWORD style, DWORD exStyle, int x = CW_USEDEFAULT,
                int y = CW_USEDEFAULT, int cx = CW_USEDEFAULT, int cy = CW_USEDEFAULT, HMENU menu = nullptr);
    // Takes over the messages of an existing window until Unsubclass or its
    // destruction; null when the window is not one or is taken already.
    HWND Subclass(HWND window);
    void Unsubclass();

    void ShowWindow(bool show = true, bool takeFocus = true);
    // Shows the window and runs its own message loop, the owner disabled
    // meanwhile (one disabled already stays so), until the window is
    // destroyed; returns what Close was given, 0 when it closed another way.
    // Does not touch the object after the window is gone, so OnFinalMessage
    // may delete it.
    UINT ShowModal();
    // Asks the window to close (WM_CLOSE is posted) with a modal result.
    void Close(UINT result = IDOK);
    // Centres over the owner when it is shown and not minimised, else over
    // the work area of the window's monitor; always kept inside that area.
    void CenterWindow();
    void SetIcon(UINT resourceId);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void ResizeClient(int cx = -1, int cy = -1);

protected:
    virtual const wchar_t* GetWindowClassName() const = 0;
    virtual const wchar_t* GetSuperClassName() const { return nullptr; }
    virtual UINT GetClassStyle() const { return 0; }

    // Every message of the window; the default passes it to the class's or
    // the subclassed window's own procedure.
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Runs after the window's last message; GetHWND is already null.
    virtual void OnFinalMessage(HWND window);

    static LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK ControlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND m_hWnd = nullptr;
    WNDPROC m_oldWndProc = ::DefWindowProcW;
    bool m_subclassed = false;

private:
    static LRESULT Route(CWindowWnd* self, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Dispatch(UINT message, WPARAM wParam, LPARAM lParam);
    void Detach(HWND window);

    // Set while ShowModal runs: where Close stores the result, and the owner
    // that is disabled meanwhile.
    UINT* m_modalResult = nullptr;
    HWND m_modalOwner = nullptr;
};

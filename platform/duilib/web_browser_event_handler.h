#pragma once
// Answers a hosted web browser's document-host questions (in the order of
// the system's document-host interface). Every answer here is the host's
// default; a window overrides the ones it wants to change. No control of ours hosts a browser yet, so nothing calls it.

#include <windows.h>

// The system's COM headers define "interface" as a macro, which collides
// with ordinary names in the code that includes this, so their types are
// only declared here; the hosting code includes the headers itself.
struct IUnknown;
struct IDispatch;
struct IDataObject;
struct IDropTarget;
struct IOleCommandTarget;
struct IOleInPlaceActiveObject;
struct IOleInPlaceFrame;
struct IOleInPlaceUIWindow;
struct _DOCHOSTUIINFO;

class CWebBrowserEventHandler {
public:
    CWebBrowserEventHandler() = default;
    virtual ~CWebBrowserEventHandler() = default;
    CWebBrowserEventHandler(const CWebBrowserEventHandler&) = delete;
    CWebBrowserEventHandler& operator=(const CWebBrowserEventHandler&) = delete;

    // Document-host questions. The host draws the context menu itself (so
    // the browser shows none) and keeps the browser's host information.
    virtual HRESULT ShowContextMenu(DWORD, POINT*, IUnknown*, IDispatch*) { return S_OK; }
    virtual HRESULT GetHostInfo(_DOCHOSTUIINFO*) { return S_OK; }
    virtual HRESULT ShowUI(DWORD, IOleInPlaceActiveObject*, IOleCommandTarget*, IOleInPlaceFrame*,
                           IOleInPlaceUIWindow*)
    {
        return S_FALSE;
    }
    virtual HRESULT HideUI() { return S_OK; }
    virtual HRESULT UpdateUI() { return S_OK; }
    virtual HRESULT EnableModeless(BOOL) { return S_OK; }
    virtual HRESULT OnDocWindowActivate(BOOL) { return S_OK; }
    virtual HRESULT OnFrameWindowActivate(BOOL) { return S_OK; }
    virtual HRESULT ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_OK; }
    virtual HRESULT TranslateAccelerator(LPMSG, const GUID*, DWORD) { return S_FALSE; }
    virtual HRESULT GetOptionKeyPath(wchar_t**, DWORD) { return E_NOTIMPL; }
    virtual HRESULT GetDropTarget(IDropTarget*, IDropTarget**) { return E_NOTIMPL; }
    virtual HRESULT GetExternal(IDispatch**) { return E_NOTIMPL; }
    virtual HRESULT TranslateUrl(DWORD, wchar_t*, wchar_t**) { return S_FALSE; }
    virtual HRESULT FilterDataObject(IDataObject*, IDataObject**) { return S_FALSE; }
};

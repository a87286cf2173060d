/*
 * Starts GDI+ when constructed and shuts it down when destroyed, but only if the start succeeded.
 */
#include "platform/duilib/gdiplus_session.h"

#include <objidl.h>
#include <gdiplus.h>

CGdiplusSession::CGdiplusSession()
{
    Gdiplus::GdiplusStartupInput input;
    m_started = Gdiplus::GdiplusStartup(&m_token, &input, nullptr) == Gdiplus::Ok;
}

CGdiplusSession::~CGdiplusSession()
{
    if (m_started) {
        Gdiplus::GdiplusShutdown(m_token);
    }
}

/*
 * Saves the DC's clip, narrows it, and selects the copy back on destruction.
 */
#include "platform/duilib/scoped_clip.h"

CScopedClip::CScopedClip(HDC hdc, const RECT& area) : m_hdc(hdc), m_saved(::CreateRectRgn(0, 0, 0, 0))
{
    // GetClipRgn gives 1 for an existing clip; without one the destructor selects null.
    m_hadClip = m_saved != nullptr && ::GetClipRgn(hdc, m_saved) == 1;
    ::IntersectClipRect(hdc, area.left, area.top, area.right, area.bottom);
}

CScopedClip::~CScopedClip()
{
    ::SelectClipRgn(m_hdc, m_hadClip ? m_saved : nullptr);
    if (m_saved != nullptr) {
        ::DeleteObject(m_saved);
    }
}

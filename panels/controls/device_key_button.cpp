/*
 * Paints a key as layers (state image, tinted LED image, mark) and keeps the picture of a lit key
 * for reuse. DoPaint takes the kept picture when the LED is on and the whole key lands in the
 * window's paint buffer, else the ordinary button paint. The two are tied by m_lookGeneration:
 * Invalidate raises it, while InvalidateChanged leaves it as it was. An animation therefore calls
 * SetLedState and then InvalidateChanged.
 */
#include "panels/controls/device_key_button.h"

#include <iterator>
#include <new>

#include "platform/duilib/paint_manager.h"
#include "platform/duilib/render_engine.h"
#include "platform/duilib/ui_values.h"

namespace {

const wchar_t DEVICE_KEY_BUTTON_CLASS[] = L"DeviceKeyButton";

}  // namespace

CControlUI* CreateDeviceKeyButtonUI()
{
    return new (std::nothrow) CDeviceKeyButtonUI;
}

LPCTSTR CDeviceKeyButtonUI::GetClass() const
{
    return DEVICE_KEY_BUTTON_CLASS;
}

LPVOID CDeviceKeyButtonUI::GetInterface(LPCTSTR name)
{
    return CDuiString(name) == DEVICE_KEY_BUTTON_CLASS ? this : CButtonUI::GetInterface(name);
}

void CDeviceKeyButtonUI::DoEvent(TEventUI& event)
{
    // The double click is the key's own: the button only sees the release
    // that follows, which still raises "click".
    if (event.Type == UIEVENT_DBLCLICK && IsEnabled() && IsInside(event.ptMouse)) {
        m_uButtonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
        Notify(L"dbclick");
        Invalidate();
        return;
    }
    CButtonUI::DoEvent(event);
}

void CDeviceKeyButtonUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    CDuiString attribute(name);
    if (attribute.CompareNoCase(L"lightimage") == 0) {
        SetLightImage(value);
    } else if (attribute.CompareNoCase(L"keysetimage") == 0) {
        SetKeySetImage(value);
    } else {
        CButtonUI::SetAttribute(name, value);
    }
}

bool CDeviceKeyButtonUI::DoPaint(HDC hdc, const RECT& paint, CControlUI* stopControl)
{
    TDcPixels target;
    // The LED is tested first, so an unlit key skips the buffer lookup. Past this test target is
    // filled and m_pManager is not null, which the next call relies on.
    if (!m_bLedOn || !PaintsWholeInto(hdc, paint, target)) {
        return CButtonUI::DoPaint(hdc, paint, stopControl);
    }
    m_litPicture.Paint(target, CurrentLook(), m_pManager->GetDrawingGeneration(), m_dwLedColor,
                       [&](DWORD colour) { PaintAtLedColour(hdc, paint, stopControl, colour); });
    return true;
}

bool CDeviceKeyButtonUI::PaintsWholeInto(HDC hdc, const RECT& paint, TDcPixels& target)
{
    // The manager is tested first because later terms use it. The clip must hold the whole key:
    // one spanning 10 to 50 under a clip ending at 40 takes the ordinary path, as the picture
    // would be incomplete.
    return m_pManager != nullptr && IsInPaint(hdc, paint) && m_pManager->PaintCoverChildOf(this) == nullptr &&
           DirectPixelsOf(hdc, m_pManager->GetPaintBuffer(), m_rcItem, target) &&
           RectContains(target.clip, m_rcItem);
}

TLitKeyLook CDeviceKeyButtonUI::CurrentLook() const
{
    TLitKeyLook look;
    look.item = m_rcItem;
    // Stands for whatever is not listed here, such as the images and the mark, since their setters
    // go through Invalidate. The LED colour is left out on purpose of the look and handed to the
    // picture separately.
    look.generation = m_lookGeneration;
    look.level = m_nLedLevel;
    look.buttonState = m_uButtonState | (IsEnabled() ? 0 : UISTATE_DISABLED);
    return look;
}

void CDeviceKeyButtonUI::PaintAtLedColour(HDC hdc, const RECT& paint, CControlUI* stopControl, DWORD colour)
{
    // The colour is swapped directly, not through SetLedState, so the key is not marked as
    // changed, and it is put back afterwards because SetLedState compares with it. The base
    // DoPaint is called since the key's own would come back here.
    const DWORD ledColour = m_dwLedColor;
    m_dwLedColor = colour;
    CButtonUI::DoPaint(hdc, paint, stopControl);
    m_dwLedColor = ledColour;
}

void CDeviceKeyButtonUI::PaintStatusImage(HDC hdc)
{
    // A light effect repaints its keys at the display's rate: the key's
    // image, its LED and its mark are blended together and reach the DC in
    // one copy.
    if (!ShowsHotBkColor()) {
        const CDuiString& image = StatusImage();
        const TLedTint tint = {m_dwLedColor, m_nLedLevel};
        // A layer that does not apply gets a null image, so there are three entries in every
        // state. Whether the state image is the normal image is decided by address, not by text.
        const TImageLayer layers[] = {
            {image.GetData(), &image != &m_sNormalImage ? m_sNormalImage.GetData() : nullptr, nullptr},
            {m_bLedOn ? m_sLightImage.GetData() : nullptr, nullptr, &tint},
            {m_nDefaultMark == 0 ? m_sKeySetImage.GetData() : nullptr, nullptr, nullptr},
        };
        // On false the layers are drawn one by one below, in the same order, so the mark still
        // ends up on top.
        if (CRenderEngine::DrawImageLayers(hdc, m_pManager, m_rcItem, layers, std::size(layers))) {
            return;
        }
    }
    CButtonUI::PaintStatusImage(hdc);
    if (m_bLedOn) {
        CRenderEngine::DrawImageString(hdc, m_pManager, m_rcItem, m_rcItem, m_sLightImage, nullptr, nullptr,
                                       m_dwLedColor, m_nLedLevel, true);
    }
    if (m_nDefaultMark == 0) {
        CRenderEngine::DrawImageString(hdc, m_pManager, m_rcItem, m_rcItem, m_sKeySetImage);
    }
}

void CDeviceKeyButtonUI::SetLedState(DWORD colour, int level, bool on)
{
    // Set for every key on every frame; most frames change few of them.
    if (colour == m_dwLedColor && level == m_nLedLevel && on == m_bLedOn) {
        return;
    }
    m_dwLedColor = colour;
    m_nLedLevel = level;
    m_bLedOn = on;
    // Stays set until InvalidateChanged takes it, so several changes in between cost one repaint.
    m_bLedChanged = true;
}

void CDeviceKeyButtonUI::Invalidate()
{
    ++m_lookGeneration;
    CButtonUI::Invalidate();
}

void CDeviceKeyButtonUI::InvalidateChanged()
{
    if (m_bLedChanged) {
        m_bLedChanged = false;
        // The LED alone changed: the key's kept picture still holds.
        const unsigned generation = m_lookGeneration;
        Invalidate();
        // With generation 7, Invalidate makes it 8 and this line sets it back to 7, so the look
        // still matches.
        m_lookGeneration = generation;
    }
}

void CDeviceKeyButtonUI::SetModified(int defaultMark)
{
    if (m_nDefaultMark != defaultMark) {
        m_nDefaultMark = defaultMark;
        Invalidate();
    }
}

BYTE CDeviceKeyButtonUI::GetStateFlag() const
{
    return IsOwnVisible() ? 1 : 0;
}

void CDeviceKeyButtonUI::SetBandSelected(int flag)
{
    // Only stored: nothing painted here depends on it, so no repaint is asked for.
    m_nBandSelected = flag;
}

void CDeviceKeyButtonUI::SetLightImage(LPCTSTR image)
{
    m_sLightImage = image;
    Invalidate();
}

void CDeviceKeyButtonUI::SetKeySetImage(LPCTSTR image)
{
    m_sKeySetImage = image;
    Invalidate();
}

// How the standard controls draw themselves: background colour and image,
// state images, text and border, the fore part of progress bars and
// sliders, and list item backgrounds from their owner's settings.

#include <algorithm>

#include "platform/duilib/button.h"
#include "platform/duilib/color_palette.h"
#include "platform/duilib/combo.h"
#include "platform/duilib/edit.h"
#include "platform/duilib/image_bits.h"
#include "platform/duilib/label.h"
#include "platform/duilib/scoped_clip.h"
#include "platform/duilib/list_elements.h"
#include "platform/duilib/option.h"
#include "platform/duilib/paint_manager.h"
#include "platform/duilib/progress.h"
#include "platform/duilib/render_engine.h"

namespace {

bool IsVisibleColour(DWORD argb)
{
    // Tests the alpha byte alone: 0x00FF0000 counts as no colour, while 0x01000000 counts as one.
    // The default of 0 in colour fields therefore means that nothing is drawn.
    return (argb & 0xFF000000) != 0;
}

HFONT FontOf(CPaintManagerUI* manager, int index)
{
    return manager != nullptr ? manager->GetFont(index) : nullptr;
}

bool DrawImage(HDC hdc, CPaintManagerUI* manager, const RECT& item, const CDuiString& image)
{
    // False covers both nothing to draw and a failed draw, so callers can use it to fall back to
    // another image.
    if (image.IsEmpty() || manager == nullptr) {
        return false;
    }
    return CRenderEngine::DrawImageString(hdc, manager, item, item, image);
}

RECT Deflate(const RECT& area, const RECT& padding)
{
    // With padding {4, 2, 4, 2}, the area {0, 0, 100, 20} becomes {4, 2, 96, 18}.
    return RECT{area.left + padding.left, area.top + padding.top, area.right - padding.right,
                area.bottom - padding.bottom};
}

// The text padding at the window's DPI (paddings are given at 96 DPI).
RECT ScaledPadding(CPaintManagerUI* manager, const RECT& padding)
{
    return manager != nullptr ? manager->GetDpiScale().Scale(padding) : padding;
}

// Draws `text` inside `area` less `padding`, unless there is no text or
// colour; with `html` the text's markup sets its styles.
void DrawLabelText(HDC hdc, CPaintManagerUI* manager, const RECT& area, const RECT& padding, const CDuiString& text,
                   DWORD argb, int font, UINT style, bool html = false)
{
    if (text.IsEmpty() || !IsVisibleColour(argb)) {
        return;
    }
    RECT inner = Deflate(area, ScaledPadding(manager, padding));
    // The markup path is handed the font index and the manager, while the plain path needs the
    // font handle looked up first.
    if (html) {
        CRenderEngine::DrawHtmlText(hdc, manager, inner, text, argb, font, style);
    } else {
        CRenderEngine::DrawText(hdc, inner, text, argb, FontOf(manager, font), style);
    }
}

}  // namespace

void CControlUI::PaintBkColor(HDC hdc)
{
    if (IsVisibleColour(m_dwBackColor)) {
        CRenderEngine::DrawColor(hdc, m_rcItem, m_dwBackColor);
    }
}

bool CControlUI::FindPaintCover(const RECT&, std::vector<const CControlUI*>&) const
{
    // The base offers no cover from its subtree; whether its own background could serve as one is
    // answered by BackgroundHides.
    return false;
}

bool CControlUI::BackgroundHides(const RECT& area) const
{
    // A control that fills just part of the area cannot hide what lies under the rest, however
    // opaque it is.
    if (!RectContains(m_rcItem, area)) {
        return false;
    }
    // Stricter than IsVisibleColour: an alpha of 0xFE is drawn but lets the ground through, so it
    // hides nothing. The image is examined when the colour alone does not settle the answer.
    if ((m_dwBackColor >> 24) == 0xFF) {
        return true;
    }
    return m_pManager != nullptr && !m_sBkImage.IsEmpty() &&
           CRenderEngine::ImageHides(m_pManager, m_rcItem, m_sBkImage, area);
}

void CControlUI::PaintBkImage(HDC hdc)
{
    DrawImage(hdc, m_pManager, m_rcItem, m_sBkImage);
}

void CControlUI::PaintStatusImage(HDC) {}

void CControlUI::PaintText(HDC) {}

void CControlUI::PaintBorder(HDC hdc)
{
    // Both a width and a colour are needed, so setting one of them alone draws no border.
    if (m_nBorderSize > 0 && IsVisibleColour(m_dwBorderColor)) {
        const int size = m_pManager != nullptr ? m_pManager->Scale(m_nBorderSize) : m_nBorderSize;
        CRenderEngine::DrawRect(hdc, m_rcItem, size, m_dwBorderColor);
    }
}

void CLabelUI::PaintText(HDC hdc)
{
    // There is no fallback between the two: a disabled colour with zero alpha makes the text
    // vanish while the label is disabled.
    const DWORD colour = IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
    DrawLabelText(hdc, m_pManager, m_rcItem, m_rcTextPadding, GetText(), colour, m_iFont, m_uTextStyle,
                  m_bShowHtml);
}

void CButtonUI::PaintText(HDC hdc)
{
    DWORD colour = m_dwTextColor;
    // Disabled comes first, then pushed, then hot. A pushed or hot colour that is not set is
    // passed over, so a button both pushed and hot without a pushed colour takes the hot one, and
    // failing that the normal one. The disabled colour has no such fallback.
    if (!IsEnabled()) {
        colour = m_dwDisabledTextColor;
    } else if ((m_uButtonState & UISTATE_PUSHED) != 0 && IsVisibleColour(m_dwPushedTextColor)) {
        colour = m_dwPushedTextColor;
    } else if ((m_uButtonState & UISTATE_HOT) != 0 && IsVisibleColour(m_dwHotTextColor)) {
        colour = m_dwHotTextColor;
    }
    DrawLabelText(hdc, m_pManager, m_rcItem, m_rcTextPadding, GetText(), colour, m_iFont, m_uTextStyle,
                  m_bShowHtml);
}

const CDuiString& CButtonUI::StatusImage() const
{
    // Returns a reference to the member itself, possibly an empty string, and PaintStatusImage
    // relies on its address. States are tried in the order disabled, pushed, hot, focused.
    if (!IsEnabled()) {
        return m_sDisabledImage;
    }
    if ((m_uButtonState & UISTATE_PUSHED) != 0) {
        return m_sPushedImage;
    }
    if ((m_uButtonState & UISTATE_HOT) != 0) {
        return m_sHotImage;
    }
    return IsFocused() ? m_sFocusedImage : m_sNormalImage;
}

bool CButtonUI::ShowsHotBkColor() const
{
    return (m_uButtonState & UISTATE_HOT) != 0 && IsEnabled() && IsVisibleColour(m_dwHotBkColor);
}

// The image of the button's state, the normal one where a state has none.
void CButtonUI::PaintStatusImage(HDC hdc)
{
    // Drawn before the image, so the colour shows through where the image is transparent.
    if (ShowsHotBkColor()) {
        CRenderEngine::DrawColor(hdc, m_rcItem, m_dwHotBkColor);
    }
    const CDuiString& image = StatusImage();
    // The addresses are compared to avoid trying the normal image twice when it was the one that
    // failed. A StatusImage that returned a copy would break this test.
    if (!DrawImage(hdc, m_pManager, m_rcItem, image) && &image != &m_sNormalImage) {
        DrawImage(hdc, m_pManager, m_rcItem, m_sNormalImage);
    }
}

void COptionUI::PaintText(HDC hdc)
{
    // The selected colour applies when it is set and the option is enabled; otherwise the button's
    // own choice by state is used.
    if (!m_bSelected || !IsVisibleColour(m_dwSelectedTextColor) || !IsEnabled()) {
        CButtonUI::PaintText(hdc);
        return;
    }
    DrawLabelText(hdc, m_pManager, m_rcItem, m_rcTextPadding, GetText(), m_dwSelectedTextColor, m_iFont,
                  m_uTextStyle, m_bShowHtml);
}

void COptionUI::PaintStatusImage(HDC hdc)
{
    if (!m_bSelected) {
        CButtonUI::PaintStatusImage(hdc);
    } else {
        if (IsVisibleColour(m_dwSelectedBkColor)) {
            CRenderEngine::DrawColor(hdc, m_rcItem, m_dwSelectedBkColor);
        }
        // Without a selected-hot image, hovering keeps the plain selected image.
        const bool hot = (m_uButtonState & UISTATE_HOT) != 0 && !m_sSelectedHotImage.IsEmpty();
        // A selected option whose image is missing or fails to draw looks like a button in the
        // same state, over the selected colour if there is one.
        if (!DrawImage(hdc, m_pManager, m_rcItem, hot ? m_sSelectedHotImage : m_sSelectedImage)) {
            CButtonUI::PaintStatusImage(hdc);
        }
    }
    // Drawn last in both cases, so it lies over the state images whether the option is selected or
    // not.
    DrawImage(hdc, m_pManager, m_rcItem, m_sForeImage);
}

// The part of the bar that the value fills.
static RECT FilledPart(const RECT& item, bool horizontal, int minimum, int maximum, int value)
{
    // At least 1, because it is the divisor below and the two limits may be equal.
    const int range = std::max(1, maximum - minimum);
    // Clamped so that a value outside the limits gives an empty or a full bar, not one that runs
    // past the item.
    const int done = std::max(0, std::min(range, value - minimum));
    RECT filled = item;
    if (horizontal) {
        // Multiplied before dividing, as integer division would lose the fraction: a width of 200
        // with 25 of 100 done gives 200 * 25 / 100 = 50, while 25 / 100 first would give 0.
        filled.right = item.left + (item.right - item.left) * done / range;
    } else {
        // A vertical bar fills upwards: the bottom edge stays and the top edge moves.
        filled.top = item.bottom - (item.bottom - item.top) * done / range;
    }
    return filled;
}

void CProgressUI::PaintForeColor(HDC hdc)
{
    if (IsVisibleColour(m_dwForeColor)) {
        CRenderEngine::DrawColor(hdc, FilledPart(m_rcItem, m_bHorizontal, m_nMin, m_nMax, m_nValue), m_dwForeColor);
    }
}

// The fore image spans the whole bar and shows only where the value reaches.
void CProgressUI::PaintForeImage(HDC hdc)
{
    if (m_sForeImage.IsEmpty()) {
        return;
    }
    // Has to be a named local, so that the clip is still in force during the draw below. Drawing
    // into the filled part instead would squeeze the image as the value falls.
    CScopedClip clip(hdc, FilledPart(m_rcItem, m_bHorizontal, m_nMin, m_nMax, m_nValue));
    DrawImage(hdc, m_pManager, m_rcItem, m_sForeImage);
}

void CSliderUI::PaintStatusImage(HDC hdc)
{
    CProgressUI::PaintStatusImage(hdc);
    // Drawn after the bar's own state image, so the thumb lies on top of it.
    DrawImage(hdc, m_pManager, GetThumbRect(), GetShownThumbImage());
}

void CEditUI::PaintText(HDC hdc)
{
    CDuiString shown = GetText();
    // One star for each character of the string, so "abc" is drawn as "***" and the real text does
    // not reach the drawing call.
    if (m_bPasswordMode) {
        CDuiString masked;
        for (int i = 0; i < shown.GetLength(); ++i) {
            masked += L"*";
        }
        shown = masked;
    }
    const DWORD colour = IsEnabled() ? m_dwTextColor : m_dwDisabledTextColor;
    DrawLabelText(hdc, m_pManager, m_rcItem, m_rcTextPadding, shown, colour, m_iFont, DT_SINGLELINE | DT_VCENTER);
}

void CRichEditUI::PaintText(HDC hdc)
{
    // The tip stands in for missing text while no native window exists. In the other cases the
    // edit's own drawing runs, which puts out nothing for an empty text.
    if (!GetText().IsEmpty() || m_sTipValue.IsEmpty() || GetNativeWindow() != nullptr) {
        CEditUI::PaintText(hdc);
        return;
    }
    DrawLabelText(hdc, m_pManager, m_rcItem, m_rcTextPadding, m_sTipValue, m_dwTipValueColor, m_iFont,
                  DT_SINGLELINE | DT_VCENTER);
}

bool CComboUI::DoPaint(HDC hdc, const RECT& paint, CControlUI* stopControl)
{
    // Names the base version outright, so an override in a class between the two does not run and
    // the combo draws just its own steps.
    return CControlUI::DoPaint(hdc, paint, stopControl);
}

bool CComboUI::FindPaintCover(const RECT& area, std::vector<const CControlUI*>& path) const
{
    // Has to agree with DoPaint: a child that the combo does not draw must not be reported as
    // covering the area.
    return CControlUI::FindPaintCover(area, path);
}

void CComboUI::PaintText(HDC hdc)
{
    RECT inner = Deflate(m_rcItem, ScaledPadding(m_pManager, m_listInfo.rcTextPadding));
    inner.left += 4;
    // The padding has been taken off already, so zeros are passed to keep it from being applied
    // twice.
    DrawLabelText(hdc, m_pManager, inner, RECT{0, 0, 0, 0}, GetText(), m_listInfo.dwTextColor, m_listInfo.nFont,
                  DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
}

// Background of a row by its state, from the settings of the list that owns it.
void CListItemCore::DrawItemBk(HDC hdc, const RECT& item)
{
    // CListItemCore is not a control by itself; the cast reaches the control side of the object
    // that combines both, and gives null if there is none.
    auto* self = dynamic_cast<CControlUI*>(this);
    if (m_pOwner == nullptr || self == nullptr) {
        return;
    }
    const TListInfoUI& info = *m_pOwner->GetListInfo();
    DWORD colour = info.dwBkColor;
    const CDuiString* image = &info.sBkImage;
    // Disabled wins over selected, and selected over hot. Colour and image are switched together,
    // so a state without an image shows its colour alone and does not borrow the normal image.
    if (!self->IsEnabled()) {
        colour = info.dwDisabledBkColor;
        image = &info.sDisabledImage;
    } else if (m_bSelected) {
        colour = info.dwSelectedBkColor;
        image = &info.sSelectedImage;
    } else if (m_bHot) {
        colour = info.dwHotBkColor;
        image = &info.sHotImage;
    }
    if (IsVisibleColour(colour)) {
        CRenderEngine::DrawColor(hdc, item, colour);
    }
    DrawImage(hdc, self->GetManager(), item, *image);
    if (IsVisibleColour(info.dwLineColor)) {
        // A strip one pixel high inside the row's bottom edge: a bottom of 40 gives 39 to 40. It
        // comes last so that the background does not cover it.
        CRenderEngine::DrawColor(hdc, RECT{item.left, item.bottom - 1, item.right, item.bottom}, info.dwLineColor);
    }
}

void CListItemCore::DrawItemText(HDC hdc, const RECT& item)
{
    auto* self = dynamic_cast<CControlUI*>(this);
    if (m_pOwner == nullptr || self == nullptr) {
        return;
    }
    const TListInfoUI& info = *m_pOwner->GetListInfo();
    DWORD colour = info.dwTextColor;
    // Tests the states in the same order as DrawItemBk, so the text colour belongs to the
    // background it stands on.
    if (!self->IsEnabled()) {
        colour = info.dwDisabledTextColor;
    } else if (m_bSelected) {
        colour = info.dwSelectedTextColor;
    } else if (m_bHot) {
        colour = info.dwHotTextColor;
    }
    DrawLabelText(hdc, self->GetManager(), item, info.rcTextPadding, self->GetText(), colour, info.nFont,
                  info.uTextStyle, info.bShowHtml);
}

// Without header columns the first column spans the row.
void CListTextElementUI::DrawItemText(HDC hdc, const RECT& item)
{
    if (m_pOwner == nullptr) {
        return;
    }
    const TListInfoUI& info = *m_pOwner->GetListInfo();
    const DWORD colour = m_bSelected ? info.dwSelectedTextColor : m_bHot ? info.dwHotTextColor : info.dwTextColor;
    DrawLabelText(hdc, m_pManager, item, info.rcTextPadding, GetText(0), colour, info.nFont, info.uTextStyle,
                  info.bShowHtml);
}

bool CListElementUI::DoPaint(HDC hdc, const RECT& paint, CControlUI*)
{
    if (!RectsOverlap(paint, m_rcItem)) {
        return true;
    }
    // The row's ground comes from the owner's settings in place of PaintBkColor, and the element's
    // own image goes over it but under the text.
    DrawItemBk(hdc, m_rcItem);
    PaintBkImage(hdc);
    DrawItemText(hdc, m_rcItem);
    PaintBorder(hdc);
    return true;
}

bool CListContainerElementUI::DoPaint(HDC hdc, const RECT& paint, CControlUI* stopControl)
{
    if (!RectsOverlap(paint, m_rcItem)) {
        return true;
    }
    // Drawn before the layout's chain, so the container's own background and its children appear
    // over the row's state colour.
    DrawItemBk(hdc, m_rcItem);
    return CHorizontalLayoutUI::DoPaint(hdc, paint, stopControl);
}

// The palette's colours, with a ring around the picked one where it shows.
void CColorPaletteUI::PaintStatusImage(HDC hdc)
{
    const int width = GetWidth();
    const int height = GetHeight();
    if (width <= 0 || height <= 0) {
        return;
    }
    CImageBits bits;
    if (!bits.Create(width, height)) {
        return;
    }
    // A negative x means that no pixel has matched yet.
    POINT marker = {-1, -1};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // ColorAt is given a point offset by the item's corner, while the bitmap counts from
            // 0, hence the two sets of coordinates.
            const DWORD colour = ColorAt(POINT{m_rcItem.left + x, m_rcItem.top + y});
            // The alpha byte is forced to opaque in the bitmap; the comparison below uses the
            // colour as ColorAt returned it.
            bits.SetPixel(x, y, 0xFF000000 | colour);
            // The first match in row order is kept, so a colour that fills several pixels gets one
            // ring, at its topmost row.
            if (marker.x < 0 && colour == m_dwSelectColor) {
                marker = POINT{m_rcItem.left + x, m_rcItem.top + y};
            }
        }
    }
    CImageBitsDC source(bits);
    ::BitBlt(hdc, m_rcItem.left, m_rcItem.top, width, height, source.GetDC(), 0, 0, SRCCOPY);
    if (marker.x >= 0) {
        // The far edges are exclusive, so +4 balances -3: a marker at x = 50 gives 47 to 54, seven
        // pixels with the picked one in the middle.
        CRenderEngine::DrawRect(hdc, RECT{marker.x - 3, marker.y - 3, marker.x + 4, marker.y + 4}, 1, 0xFFFFFFFF);
    }
}

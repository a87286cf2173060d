/*
 * Draws a list of labelled values as a pie or a histogram over the base control's own painting.
 * Attributes choose the view, the images and the label style, and AddItem appends a value and asks
 * for a repaint. DoPaint lets the base class paint first and then runs the painter of the chosen
 * view. The pie scales its slices to the sum of the values, the histogram its pillars to the
 * largest, and both write their text through DrawLabel.
 */
#include "panels/controls/chart_view.h"

#include <objidl.h>
#include <gdiplus.h>

#include <algorithm>
#include <new>

#include "platform/duilib/paint_manager.h"
#include "platform/duilib/render_engine.h"
#include "platform/duilib/ui_values.h"

namespace {

constexpr int LEGEND_WIDTH = 100;
constexpr int SQUARE_SIZE = 18;
constexpr int LEGEND_ROW_STEP = 22;
// Measured from the row's left edge, which leaves 5 pixels between the 18-pixel square and its
// text.
constexpr int LEGEND_TEXT_OFFSET = 23;
constexpr int LABEL_HEIGHT = 25;

const BYTE PALETTE[CChartViewUI::PALETTE_SIZE][3] = {
    {63, 150, 245},  {255, 90, 1},   {106, 244, 192}, {245, 234, 106}, {252, 123, 151}, {162, 245, 63},
    {157, 144, 252}, {210, 144, 252}, {127, 176, 203}, {244, 196, 113}, {162, 194, 133}, {189, 23, 23},
    {189, 23, 179},  {97, 23, 189},  {23, 43, 189},   {18, 136, 76},   {136, 121, 18},  {136, 38, 18},
};

void FillEllipse(Gdiplus::Graphics& graphics, const Gdiplus::Color& colour, int x, int y, int size)
{
    Gdiplus::SolidBrush brush(colour);
    graphics.FillEllipse(&brush, x, y, size, size);
}

}  // namespace

CControlUI* CreateChartViewUI()
{
    // Running out of memory gives the caller null instead of an exception.
    return new (std::nothrow) CChartViewUI;
}

// Packs an opaque colour as 0xAARRGGBB: the first entry, 63, 150, 245, becomes 0xFF3F96F5. Items
// beyond the palette start again from its first colour.
DWORD CChartViewUI::ItemColour(size_t index)
{
    const BYTE* rgb = PALETTE[index % PALETTE_SIZE];
    return 0xFF000000 | (static_cast<DWORD>(rgb[0]) << 16) | (static_cast<DWORD>(rgb[1]) << 8) | rgb[2];
}

void CChartViewUI::AddItem(LPCTSTR label, double value)
{
    m_items.push_back(ChartItem{label, value});
    Invalidate();
}

void CChartViewUI::SetAttribute(LPCTSTR name, LPCTSTR value)
{
    CControlUI::SetAttribute(name, value);
    const CDuiString attribute(name);
    const CDuiString text(value);
    if (attribute == L"view") {
        // Values are matched exactly as spelt here; any other text leaves the view as it was.
        if (text == L"pie") {
            m_view = PIE_VIEW;
        } else if (text == L"histpgram") {
            m_view = HISTOGRAM_VIEW;
        }
    } else if (attribute == L"shadowimage") {
        m_shadowImage = text;
    } else if (attribute == L"shadowimageheight") {
        m_shadowHeight = ParseInt(text);
    } else if (attribute == L"pillarimage") {
        m_pillarImage = text;
    } else if (attribute == L"pillarimagewidth") {
        m_pillarWidth = ParseInt(text);
    } else if (attribute == L"showhtml") {
        m_showHtml = text == L"true";
    } else if (attribute == L"showtext") {
        m_showText = text == L"true";
    } else if (attribute == L"font") {
        m_font = ParseInt(text);
    }
}

bool CChartViewUI::DoPaint(HDC hdc, const RECT& paint, CControlUI* stopControl)
{
    if (!RectsOverlap(paint, m_rcItem)) {
        // Nothing to draw is not a reason to stop, so the caller is told to go on painting.
        return true;
    }
    const bool goOn = CControlUI::DoPaint(hdc, paint, stopControl);
    if (m_view == PIE_VIEW) {
        DoPaintPie(hdc, paint);
    } else if (m_view == HISTOGRAM_VIEW) {
        DoPaintHistogram(hdc, paint);
    }
    return goOn;
}

double CChartViewUI::Total() const
{
    double total = 0.0;
    for (const ChartItem& item : m_items) {
        total += item.value;
    }
    return total;
}

double CChartViewUI::Largest() const
{
    // Starting at 0 means that values which are all negative give 0, and DoPaintHistogram then
    // draws no pillars.
    double largest = 0.0;
    for (const ChartItem& item : m_items) {
        largest = std::max(largest, item.value);
    }
    return largest;
}

void CChartViewUI::DrawLabel(HDC hdc, RECT area, const ChartItem& item, UINT style)
{
    const DWORD colour = IsEnabled() ? m_textColor : m_disabledTextColor;
    // The HTML renderer takes the font's number and the manager, while plain text needs the font
    // handle looked up first; without a manager that handle is null.
    if (m_showHtml) {
        CRenderEngine::DrawHtmlText(hdc, m_pManager, area, item.label, colour, m_font, style);
    } else {
        HFONT font = m_pManager != nullptr ? m_pManager->GetFont(m_font) : nullptr;
        CRenderEngine::DrawText(hdc, area, item.label, colour, font, style);
    }
}

// A total of 0 would sweep by a division by zero; a negative total has
// no meaningful slices.
void CChartViewUI::DoPaintPie(HDC hdc, const RECT&)
{
    const double total = Total();
    if (m_items.empty() || total <= 0.0) {
        return;
    }
    const int legendWidth = m_showText ? LEGEND_WIDTH : 0;
    // Leaves a margin of 5 on each side, and the legend's width when text is shown. A control of
    // 320 by 200 with text gives w = 210 and h = 190, so d = 190 and the pie starts 5 + 10 from
    // the left.
    const int w = GetWidth() - legendWidth - 10;
    const int h = GetHeight() - 10;
    const int d = std::min(w, h);
    if (d <= 0) {
        return;
    }
    const int x = m_rcItem.left + 5 + (w - d) / 2;
    const int y = m_rcItem.top + 5 + (h - d) / 2;
    // Centres the legend's rows on the pie's height. With h = 190, four rows start 51 below the
    // top; ten rows would start at -15 and are moved to 5.
    int legendTop = m_rcItem.top + (h - LEGEND_ROW_STEP * static_cast<int>(m_items.size())) / 2;
    if (legendTop <= m_rcItem.top + 5) {
        legendTop = m_rcItem.top + 5;
    }
    Gdiplus::Graphics graphics(hdc);
    graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
    // Two translucent discs, 4 pixels and 1 pixel larger than the pie all round, drawn first so
    // that only their rims show as a soft edge.
    FillEllipse(graphics, Gdiplus::Color(30, 30, 30, 30), x - 4, y - 4, d + 8);
    FillEllipse(graphics, Gdiplus::Color(100, 100, 100, 100), x - 1, y - 1, d + 2);
    float start = 0.0f;
    for (size_t index = 0; index < m_items.size(); ++index) {
        const DWORD colour = ItemColour(index);
        // Values 1 and 3 sweep 90 and 270 degrees; each slice starts where the one before it
        // ended.
        const float sweep = static_cast<float>(m_items[index].value / total * 360.0);
        Gdiplus::SolidBrush brush{Gdiplus::Color(colour)};
        graphics.FillPie(&brush, x, y, d, d, start, sweep);
        start += sweep;
        if (m_showText) {
            const RECT row = {x + d + 10, legendTop, x + d + 10 + legendWidth + SQUARE_SIZE, legendTop + SQUARE_SIZE};
            if (RectsOverlap(row, m_rcItem)) {
                CRenderEngine::DrawColor(hdc, RECT{row.left, row.top, row.left + SQUARE_SIZE, row.bottom}, colour);
                DrawLabel(hdc, RECT{row.left + LEGEND_TEXT_OFFSET, row.top, row.right, row.bottom}, m_items[index],
                          DT_SINGLELINE | DT_VCENTER);
            }
        }
        legendTop += LEGEND_ROW_STEP;
    }
}

// Pillars are as high as their share of the largest value, spaced by twice
// the number of pillar widths that fit: both need positive divisors.
void CChartViewUI::DoPaintHistogram(HDC hdc, const RECT& paint)
{
    const int textHeight = m_showText ? LABEL_HEIGHT : 0;
    if (!m_shadowImage.IsEmpty()) {
        // The strip stands on top of the label band, or on the control's bottom edge when no text
        // is shown.
        const RECT shadow = {m_rcItem.left, m_rcItem.bottom - m_shadowHeight - textHeight, m_rcItem.right,
                             m_rcItem.bottom - textHeight};
        if (!CRenderEngine::DrawImageString(hdc, m_pManager, shadow, paint, m_shadowImage)) {
            // An image that fails to draw is forgotten, so later paints do not try it again until
            // the attribute is set anew.
            m_shadowImage.Empty();
        }
    }
    const double largest = Largest();
    if (m_items.empty() || m_pillarWidth <= 0 || largest <= 0.0) {
        return;
    }
    const int plotHeight = GetHeight() - textHeight;
    const int gap = (GetWidth() / m_pillarWidth) * 2;
    int x = gap;
    for (const ChartItem& item : m_items) {
        if (!m_pillarImage.IsEmpty()) {
            // With a plot height of 100 and a largest value of 60, a value of 30 gives a pillar 50
            // high.
            const int height = static_cast<int>(plotHeight * item.value / largest);
            const RECT pillar = {m_rcItem.left + x, m_rcItem.bottom - textHeight - height,
                                 m_rcItem.left + x + m_pillarWidth, m_rcItem.bottom - textHeight};
            if (!CRenderEngine::DrawImageString(hdc, m_pManager, pillar, paint, m_pillarImage)) {
                // The remaining pillars are skipped from here on, but their labels are still
                // drawn.
                m_pillarImage.Empty();
            }
        }
        if (m_showText) {
            // The label reaches one gap past the pillar on both sides, which keeps it centred
            // under the pillar and gives longer text some room.
            DrawLabel(hdc,
                      RECT{m_rcItem.left + x - gap, m_rcItem.bottom - textHeight,
                           m_rcItem.left + x + m_pillarWidth + gap, m_rcItem.bottom},
                      item, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        }
        x += gap + m_pillarWidth;
    }
}

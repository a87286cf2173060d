#pragma once
// Labelled values drawn as a pie with a legend ("view" "pie") or as a
// histogram of image pillars with their labels below ("view" "histpgram",
// spelt as the skin spells it). Nothing of the program fills it yet; a
// pie needs a positive total, a histogram a positive pillar width and a
// positive largest value, else only the base control is drawn.

#include <vector>

#include "platform/duilib/control.h"
#include "platform/duilib/gdiplus_session.h"

struct ChartItem {
    CDuiString label;
    double value = 0.0;
};

class CChartViewUI : public CControlUI {
public:
    static constexpr int PIE_VIEW = 0;
    static constexpr int HISTOGRAM_VIEW = 1;
    static constexpr int PALETTE_SIZE = 18;

    void AddItem(LPCTSTR label, double value);
    int GetView() const { return m_view; }

    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    bool DoPaint(HDC hdc, const RECT& paint, CControlUI* stopControl) override;

    // The colour of item i: the palette, from its start again after 18.
    static DWORD ItemColour(size_t index);

protected:
    virtual void DoPaintPie(HDC hdc, const RECT& paint);
    virtual void DoPaintHistogram(HDC hdc, const RECT& paint);

private:
    void DrawLabel(HDC hdc, RECT area, const ChartItem& item, UINT style);
    double Total() const;
    double Largest() const;

    std::vector<ChartItem> m_items;
    int m_view = PIE_VIEW;
    CDuiString m_shadowImage;
    int m_shadowHeight = 0;
    CDuiString m_pillarImage;
    int m_pillarWidth = 0;
    // No attribute sets the label colours.
    DWORD m_textColor = 0;
    DWORD m_disabledTextColor = 0;
    bool m_showHtml = false;
    bool m_showText = true;
    int m_font = -1;
    CGdiplusSession m_gdiplus;
};

CControlUI* CreateChartViewUI();

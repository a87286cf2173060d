/*
 * Draws the chart control into a memory canvas and checks single pixels of its pie, legend and
 * pillar views. Each drawing test builds a layout with one chart, adds items, paints it and then
 * probes points chosen to lie well inside or outside a shape, so that soft edges don't matter. The
 * canvas starts in a colour of its own, which makes untouched pixels recognisable. The view
 * attribute is tested on a chart without a window.
 */
#include "panels/controls/chart_view.h"
#include "tests/controls/controls_window.h"

namespace {

const uint32_t CANVAS = 0x202020;
const uint32_t FIRST_COLOUR = 0x3F96F5;   // palette entry 0: 63, 150, 245
const uint32_t SECOND_COLOUR = 0xFF5A01;  // palette entry 1: 255, 90, 1
const uint32_t PILLAR = 0x00C000;

class ChartViewTest : public ControlsWindow {
protected:
    // A 210 x 110 chart at the window's top-left.
    CChartViewUI* BuildChart(const wchar_t* attributes)
    {
        // The attributes go into the tag as they are, so they must be complete name="value" pairs,
        // or empty for the defaults.
        const std::wstring xml = std::wstring(L"<VerticalLayout><CChartViewUI name=\"chart\" float=\"true\""
                                              L" pos=\"0,0,210,110\" ") +
                                 attributes + L"/></VerticalLayout>";
        // The window is 10 pixels larger than the chart in both directions and must match the
        // rectangle used in PaintChart.
        Build(xml.c_str(), RECT{0, 0, 220, 120});
        return Find<CChartViewUI>(L"chart");
    }

    void PaintChart(TestCanvas& canvas) { Paint(canvas, RECT{0, 0, 220, 120}); }
};

TEST_F(ChartViewTest, ViewTakesExactlyPieAndTheSkinsSpellingOfHistogram)
{
    const struct {
        const wchar_t* value;
        int view;
    } cases[] = {{L"histpgram", CChartViewUI::HISTOGRAM_VIEW},
                 {L"histogram", CChartViewUI::HISTOGRAM_VIEW},
                 {L"pie", CChartViewUI::PIE_VIEW},
                 {L"Histpgram", CChartViewUI::PIE_VIEW}};
    // One chart takes the values in turn, so their order matters. "histogram" is set while the
    // histogram view is already on and "Histpgram" while the pie is on; both checks expect the
    // view to stay as it was.
    CChartViewUI chart;
    for (const auto& c : cases) {
        chart.SetAttribute(L"view", c.value);
        EXPECT_EQ(chart.GetView(), c.view) << c.value;
    }
}

// The pie box is 100 pixels square from (5, 5) beside a 100-pixel legend;
// slices sweep clockwise from the right: 1 of 4 is 0-90 degrees, 3 of 4
// the rest.
TEST_F(ChartViewTest, APieOfOneAndThreeSweepsAQuarterAndThreeQuartersWithTheirLegend)
{
    CChartViewUI* chart = BuildChart(L"");
    ASSERT_NE(chart, nullptr);
    chart->AddItem(L"one", 1);
    chart->AddItem(L"three", 3);
    TestCanvas canvas(220, 120, CANVAS);
    PaintChart(canvas);
    // The centre is (55, 55), so this point is 21 right and 21 down: 45 degrees, inside the first
    // slice, which covers 1 / 4 of 360 = 90 degrees.
    EXPECT_EQ(canvas.Rgb(76, 76), FIRST_COLOUR) << "45 degrees";
    EXPECT_EQ(canvas.Rgb(27, 45), SECOND_COLOUR) << "200 degrees";
    EXPECT_EQ(canvas.Rgb(76, 34), SECOND_COLOUR) << "315 degrees";
    // The legend's squares: rows 22 apart from (115, 28).
    EXPECT_EQ(canvas.Rgb(124, 37), FIRST_COLOUR);
    // One row lower than the first square's probe: 37 + 22 = 59.
    EXPECT_EQ(canvas.Rgb(124, 59), SECOND_COLOUR);
    EXPECT_EQ(canvas.Rgb(2, 2), CANVAS);
}

TEST_F(ChartViewTest, WithoutTextThePieIsCentredInTheWholeControlAndHasNoLegend)
{
    CChartViewUI* chart = BuildChart(L"showtext=\"false\"");
    chart->AddItem(L"one", 1);
    chart->AddItem(L"three", 3);
    TestCanvas canvas(220, 120, CANVAS);
    PaintChart(canvas);
    EXPECT_EQ(canvas.Rgb(126, 76), FIRST_COLOUR) << "45 degrees around (105, 55)";
    // The pie reaches 50 pixels from x = 105, so from 55 to 155. This point lies to its right, and
    // the next one, which was in the second slice with the legend shown, now lies to its left.
    EXPECT_EQ(canvas.Rgb(174, 37), CANVAS);
    EXPECT_EQ(canvas.Rgb(27, 45), CANVAS);
}

TEST_F(ChartViewTest, AZeroTotalDrawsNeitherShadowNorSlicesNorLegend)
{
    CChartViewUI* chart = BuildChart(L"");
    chart->AddItem(L"none", 0);
    chart->AddItem(L"nothing", 0);
    TestCanvas canvas(220, 120, CANVAS);
    PaintChart(canvas);
    // The three points are the pie's centre, a spot just left of its box where a shadow would
    // show, and the first legend square.
    for (POINT at : {POINT{55, 55}, POINT{3, 55}, POINT{124, 37}}) {
        EXPECT_EQ(canvas.Rgb(at.x, at.y), CANVAS) << at.x << "," << at.y;
    }
}

// Pillars 10 wide in 210 pixels stand 42 apart (twice the 21 widths that
// fit), from x = 42; their height is their share of the largest value.
TEST_F(ChartViewTest, PillarsNeedAPositiveWidthAndAPositiveLargestValue)
{
    // The image is one opaque colour, so a pixel looks the same wherever the image is stretched.
    MakeImage(L"pillar.png", 10, 10, [](int, int) { return 0xFF000000 | PILLAR; });
    const struct {
        const wchar_t* width;
        double first;
        double second;
        bool drawn;
    } cases[] = {{L"10", 5, 10, true}, {L"0", 5, 10, false}, {L"10", 0, 0, false}};
    // The second case has no width to divide the control by, and the third no largest value to
    // take a share of. Both must leave the canvas untouched.
    for (const auto& c : cases) {
        const std::wstring attributes = std::wstring(L"view=\"histpgram\" showtext=\"false\" pillarimage=\"pillar.png\""
                                                     L" pillarimagewidth=\"") + c.width + L"\"";
        // A new chart each round, so the items of the previous case are not counted in.
        CChartViewUI* chart = BuildChart(attributes.c_str());
        chart->AddItem(L"half", c.first);
        chart->AddItem(L"all", c.second);
        TestCanvas canvas(220, 120, CANVAS);
        PaintChart(canvas);
        // x = 47 is the middle of the first pillar, 42 to 52. Its height is 5 / 10 of 110 = 55, so
        // it covers y = 80 but not y = 30.
        EXPECT_EQ(canvas.Rgb(47, 80), c.drawn ? PILLAR : CANVAS) << c.width << " " << c.first;
        EXPECT_EQ(canvas.Rgb(47, 30), CANVAS) << "the half pillar is 55 high";
        // The second pillar starts after the first one's width and another gap: 42 + 10 + 42 = 94.
        // It has the full height, so y = 30 is inside.
        EXPECT_EQ(canvas.Rgb(99, 30), c.drawn ? PILLAR : CANVAS) << "the whole pillar from x = 94";
    }
}

}  // namespace

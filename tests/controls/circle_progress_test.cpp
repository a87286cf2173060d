/*
 * Checks the ring-shaped progress control by its computed sweep and by pixels on the painted ring.
 * The fixture builds one ring, SetRange() gives it a range and value, and RingPoint() turns an
 * angle into a pixel in the middle of the band. Probes on both sides of the sweep's ends show
 * where it starts and which way it runs. The last test changes the range around a value already
 * set.
 */
#include <cmath>
#include <vector>

#include "panels/controls/circle_progress.h"
#include "tests/controls/controls_window.h"

namespace {

const uint32_t CANVAS = 0x202020;
const uint32_t BACK = 0x808080;
const uint32_t FORE = 0x00FF00;
const uint32_t HOLE = 0xFFFFFF;

// The ring of a 100 x 100 control is 10 pixels wide; its middle runs at
// radius 45 around (50, 50). Angles count clockwise from the right, as on
// screen: 90 is the bottom, 180 the left.
POINT RingPoint(double degrees)
{
    // Screen y grows downwards, so the usual cosine and sine run clockwise here: 90 degrees gives
    // (50, 95), the bottom.
    const double radians = degrees * 3.14159265358979 / 180.0;
    return POINT{static_cast<LONG>(std::lround(50 + 45 * std::cos(radians))),
                 static_cast<LONG>(std::lround(50 + 45 * std::sin(radians)))};
}

class CircleProgressTest : public ControlsWindow {
protected:
    void SetUp() override
    {
        Build(L"<VerticalLayout><CCircleProgressUI name=\"ring\" float=\"true\" pos=\"0,0,100,100\""
              L" bkcolor=\"#FF808080\" forecolor=\"#FF00FF00\"/></VerticalLayout>",
              RECT{0, 0, 110, 110});
        ring = Find<CCircleProgressUI>(L"ring");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use ring
        // without checking it.
        ASSERT_NE(ring, nullptr);
    }

    // The value goes last: changing a limit can move the value already held, and the new value has
    // to be judged against the new range.
    void SetRange(int minimum, int maximum, int value)
    {
        ring->SetMinValue(minimum);
        ring->SetMaxValue(maximum);
        ring->SetValue(value);
    }

    CCircleProgressUI* ring = nullptr;
};

struct RingCase {
    int minimum;
    int maximum;
    int value;
    int sweep;
    // Angles that must show the fore or back colour; an empty list means there is nothing of that
    // colour to probe.
    std::vector<double> foreAngles;
    std::vector<double> backAngles;
};

TEST_F(CircleProgressTest, RingSweepsTheReachedPartOfTheRangeClockwiseFromTheBottom)
{
    // The sweep is (value - minimum) / (maximum - minimum) * 360, starting at 90 degrees. For 50
    // to 150 at 100 that is 50 / 100 * 360 = 180, so the fore colour runs from 90 to 270: 100 and
    // 260 are inside, 280 and 80 outside. An empty or reversed range gives 0, with no division by
    // zero.
    const RingCase cases[] = {
        {0, 100, 25, 90, {100, 170}, {190, 80}},
        {0, 100, 100, 360, {10, 260}, {}},
        {0, 100, 0, 0, {}, {100, 300}},
        {50, 150, 100, 180, {100, 260}, {280, 80}},
        {100, 100, 100, 0, {}, {10, 190}},
        {100, 50, 70, 0, {}, {10, 190}},
    };
    for (const RingCase& c : cases) {
        SetRange(c.minimum, c.maximum, c.value);
        EXPECT_EQ(ring->SweepDegrees(), c.sweep) << c.minimum << ".." << c.maximum << " at " << c.value;
        TestCanvas canvas(110, 110, CANVAS);
        Paint(canvas, RECT{0, 0, 110, 110});
        for (double angle : c.foreAngles) {
            const POINT at = RingPoint(angle);
            EXPECT_EQ(canvas.Rgb(at.x, at.y), FORE) << "fore at " << angle << " for value " << c.value;
        }
        for (double angle : c.backAngles) {
            const POINT at = RingPoint(angle);
            EXPECT_EQ(canvas.Rgb(at.x, at.y), BACK) << "back at " << angle << " for value " << c.value;
        }
        EXPECT_EQ(canvas.Rgb(50, 50), HOLE);
        EXPECT_EQ(canvas.Rgb(30, 50), HOLE) << "the hole starts 10 pixels in";
        EXPECT_EQ(canvas.Rgb(2, 2), CANVAS) << "the corners outside the ring stay";
        // Inside the window but right of the 100-pixel control, so nothing may be painted there.
        EXPECT_EQ(canvas.Rgb(105, 50), CANVAS);
    }
}

TEST_F(CircleProgressTest, ValueOutsideTheRangeIsHeldAtItsEnds)
{
    SetRange(0, 100, 0);
    // The value 0 is now below the minimum and is held at 50. Unheld, it would give (0 - 50) / 50
    // * 360 = -360 degrees.
    ring->SetMinValue(50);
    EXPECT_EQ(ring->SweepDegrees(), 0);
    SetRange(0, 100, 100);
    // Here 100 is above the new maximum; unheld it would sweep 720 degrees, twice round.
    ring->SetMaxValue(50);
    EXPECT_EQ(ring->SweepDegrees(), 360);
}

}  // namespace

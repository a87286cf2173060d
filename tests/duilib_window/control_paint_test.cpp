/*
 * Paints single controls into a memory canvas and compares sampled pixels with the expected
 * colours, without any window. The fixture writes small one-coloured images, points the resource
 * path at them, builds a control from XML and lays it out in 100 x 40. Each sample paints the
 * control again on fresh black, so a test can change the state between samples. The resource path
 * is shared by all managers, which is why it is saved and restored around each test.
 */
#include <gtest/gtest.h>

#include "platform/duilib/duilib.h"
#include "tests/support/test_images.h"
#include "tests/support/temp_folder.h"

namespace {

// Colours are 0xRRGGBB without alpha, the form in which samples are compared; the XML and the
// images put an alpha byte in front.
const uint32_t BLACK = 0x000000;
const uint32_t RED = 0xFF0000;
const uint32_t GREEN = 0x00FF00;
const uint32_t BLUE = 0x0000FF;
const uint32_t YELLOW = 0xFFFF00;
const uint32_t GREY = 0x808080;

// Controls laid out by a window-less manager and painted into a canvas.
class ControlPaintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousPath = CPaintManagerUI::GetResourcePath();
        // The path is static, not part of this manager, so the value saved above has to come back
        // in TearDown.
        CPaintManagerUI::SetResourcePath((folder.Path() + L"\\").c_str());
        for (const auto& image : {std::make_pair(L"normal.png", RED), std::make_pair(L"hot.png", GREEN),
                                  std::make_pair(L"pushed.png", BLUE), std::make_pair(L"disabled.png", GREY),
                                  std::make_pair(L"selected.png", YELLOW)}) {
            const uint32_t rgb = image.second;
            // The alpha byte is set to FF so the image is opaque; otherwise the black canvas would
            // show through and change the sample.
            ASSERT_TRUE(WritePng(folder.File(image.first), 4, 4, [rgb](int, int) { return 0xFF000000 | rgb; }));
        }
    }

    void TearDown() override { CPaintManagerUI::SetResourcePath(previousPath); }

    // Builds the layout, lays it out in 100 x 40 and paints it on black.
    template <class Control>
    Control* Build(const wchar_t* xml)
    {
        CDialogBuilder builder;
        CControlUI* root = builder.Create(xml, nullptr, nullptr, &manager);
        // ASSERT returns without a value and cannot be used in a function that returns a pointer,
        // so the failure is recorded here and the caller asserts on the null result.
        EXPECT_NE(root, nullptr);
        if (root == nullptr) {
            return nullptr;
        }
        manager.AttachDialog(root);
        manager.UpdateLayout(RECT{0, 0, 100, 40});
        // An unchecked cast: the type a test asks for has to match the root tag of its XML.
        return static_cast<Control*>(root);
    }

    // The canvas is new for each call, so nothing from an earlier state remains, and a point the
    // control leaves unpainted reads as BLACK.
    uint32_t PaintAndSample(CControlUI* control, int x = 50, int y = 20)
    {
        TestCanvas canvas(100, 40, BLACK);
        control->DoPaint(canvas.DC(), RECT{0, 0, 100, 40}, nullptr);
        return canvas.Rgb(x, y);
    }

    TempFolder folder;
    CDuiString previousPath;
    CPaintManagerUI manager;
};

TEST_F(ControlPaintTest, AButtonShowsTheImageOfItsState)
{
    auto* button = Build<CButtonUI>(
        LR"(<Button normalimage="normal.png" hotimage="hot.png" pushedimage="pushed.png" disabledimage="disabled.png"/>)");
    ASSERT_NE(button, nullptr);
    // The third case sets hot and pushed together, as under a real press, and expects the pushed
    // image to win.
    const struct {
        UINT state;
        bool enabled;
        uint32_t rgb;
    } cases[] = {
        {0, true, RED},
        {UISTATE_HOT, true, GREEN},
        {UISTATE_HOT | UISTATE_PUSHED, true, BLUE},
        {0, false, GREY},
    };
    for (const auto& c : cases) {
        button->SetButtonState(c.state);
        button->SetEnabled(c.enabled);
        EXPECT_EQ(PaintAndSample(button), c.rgb) << "state " << c.state << " enabled " << c.enabled;
    }
}

TEST_F(ControlPaintTest, AStateWithoutItsImageShowsTheNormalOne)
{
    auto* button = Build<CButtonUI>(LR"(<Button normalimage="normal.png"/>)");
    ASSERT_NE(button, nullptr);
    // Hot has no image of its own here, so the red normal image must be used rather than nothing,
    // which would sample as black.
    button->SetButtonState(UISTATE_HOT);
    EXPECT_EQ(PaintAndSample(button), RED);
}

TEST_F(ControlPaintTest, ASelectedOptionShowsItsSelectedImage)
{
    auto* option = Build<COptionUI>(LR"(<Option normalimage="normal.png" selectedimage="selected.png"/>)");
    ASSERT_NE(option, nullptr);
    EXPECT_EQ(PaintAndSample(option), RED);
    option->Selected(true);
    EXPECT_EQ(PaintAndSample(option), YELLOW);
}

TEST_F(ControlPaintTest, AProgressFillsItsValueWithTheForeColour)
{
    auto* progress = Build<CProgressUI>(LR"(<Progress bkcolor="#FF0000FF" forecolor="#FF00FF00" min="0" max="100" value="30"/>)");
    ASSERT_NE(progress, nullptr);
    // The value 30 of 0 to 100 over a width of 100 fills 30 pixels, x 0 to 29. So 29 is still the
    // fore colour and 31 is background.
    EXPECT_EQ(PaintAndSample(progress, 10), GREEN);
    EXPECT_EQ(PaintAndSample(progress, 29), GREEN);
    EXPECT_EQ(PaintAndSample(progress, 31), BLUE);
    progress->SetValue(100);
    EXPECT_EQ(PaintAndSample(progress, 99), GREEN);
}

TEST_F(ControlPaintTest, BorderAndBackgroundColours)
{
    auto* control = Build<CControlUI>(LR"(<Control bkcolor="#FF0000FF" bordercolor="#FFFF0000" bordersize="2"/>)");
    ASSERT_NE(control, nullptr);
    // A border of 2 covers x 0 and 1, so the sample at 1 hits its inner column.
    EXPECT_EQ(PaintAndSample(control, 1, 20), RED);
    EXPECT_EQ(PaintAndSample(control, 50, 20), BLUE);
}

TEST_F(ControlPaintTest, ListRowsTakeTheOwnersColoursByState)
{
    auto* list = Build<CListUI>(LR"(<List itembkcolor="#FF0000FF" itemselectedbkcolor="#FF00FF00" itemhotbkcolor="#FFFF0000">
      <ListLabelElement name="first" height="20"/>
      <ListLabelElement name="second" height="20"/>
    </List>)");
    ASSERT_NE(list, nullptr);
    list->SelectItem(1);
    manager.UpdateLayout(RECT{0, 0, 100, 40});
    // With rows 20 high, y 5 falls in the first row and y 35 in the second, which is the selected
    // one.
    EXPECT_EQ(PaintAndSample(list, 50, 5), BLUE);
    EXPECT_EQ(PaintAndSample(list, 50, 35), GREEN);
}

TEST_F(ControlPaintTest, APaletteShowsTheColourItPicksAtEachPoint)
{
    auto* palette = Build<CColorPaletteUI>(LR"(<ColorPalette/>)");
    ASSERT_NE(palette, nullptr);
    palette->SetSelectColor(0xFF123456);  // a colour the palette does not show: no ring
    for (POINT point : {POINT{5, 5}, POINT{50, 20}, POINT{90, 35}}) {
        // ColorAt includes an alpha byte that the sampled pixel lacks, so it is masked off before
        // comparing.
        EXPECT_EQ(PaintAndSample(palette, point.x, point.y), palette->ColorAt(point) & 0x00FFFFFF)
            << point.x << "," << point.y;
    }
}

TEST_F(ControlPaintTest, AContainerKeepsItsChildrenInsideIt)
{
    // The box is 50 wide but its floating child is 80 wide. At x 40 the child shows, while x 70 is
    // inside the child's rectangle yet outside the box, so it must stay black.
    auto* outer = Build<CHorizontalLayoutUI>(LR"(<HorizontalLayout>
      <VerticalLayout name="box" width="50">
        <Control name="tall" float="true" pos="0,0,80,40" bkcolor="#FF00FF00"/>
      </VerticalLayout>
    </HorizontalLayout>)");
    ASSERT_NE(outer, nullptr);
    EXPECT_EQ(PaintAndSample(outer, 40, 20), GREEN);
    EXPECT_EQ(PaintAndSample(outer, 70, 20), BLACK) << "the child's part past its container";
}

}  // namespace

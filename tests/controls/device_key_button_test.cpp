/*
 * Drives one key button, built from layout text, through setters and mouse events, then checks its
 * state, its notifications, the area it invalidates and the pixels it paints. One family of
 * fixtures paints onto a grey canvas and reads single points. The other paints the whole tree
 * twice, into the window's own buffer and onto a new canvas, and compares every pixel. That buffer
 * lives on through a test, so a change the key fails to notice shows up as a difference. Pictures
 * are written to the skin folder before the layout that names them is built.
 */
#include <functional>
#include <string>
#include <vector>

#include "panels/controls/device_key_button.h"
#include "tests/controls/controls_window.h"

namespace {

using Seen = std::vector<std::wstring>;

// The canvas background has no alpha byte, so it compares directly with what Rgb returns. The
// three constants below are image pixels and carry their alpha in the top byte.
const uint32_t GREY = 0x404040;
const uint32_t WHITE = 0xFFFFFFFF;
const uint32_t CLEAR = 0x00000000;
const uint32_t OPAQUE_RED = 0xFFFF0000;

class DeviceKeyButtonTest : public ControlsWindow {
protected:
    // Writes no picture files: the tests run directly on this fixture compare image names, never
    // pixels.
    void SetUp() override
    {
        // The key covers 10 to 49 on both axes of a 60 x 60 client, which leaves a margin of 10
        // where points such as (55, 20) and (5, 5) miss it.
        Build(L"<VerticalLayout><CDeviceKeyButtonUI name=\"key\" float=\"true\" pos=\"10,10,50,50\""
              L" LightImage=\"light.png\" KEYSETIMAGE=\"mark.png\"/></VerticalLayout>",
              RECT{0, 0, 60, 60});
        // Find casts without checking, so the type here must match the class named in the layout.
        // The assertion catches only a missing name; its failure in SetUp keeps the test body from
        // running.
        key = Find<CDeviceKeyButtonUI>(L"key");
        ASSERT_NE(key, nullptr);
    }

    CDeviceKeyButtonUI* key = nullptr;
};

// A mark of 1 stands for the default function, the value at which no key-set overlay is drawn. The
// colour 255 fills the lowest byte of the colour word, which is red.
TEST_F(DeviceKeyButtonTest, StartsWithTheDefaultMarkAndAnUnlitLedOfColour255AtLevel200)
{
    EXPECT_EQ(key->GetDefaultMark(), 1);
    EXPECT_FALSE(key->IsLedOn());
    EXPECT_EQ(key->GetLedColor(), 255u);
    EXPECT_EQ(key->GetLedLevel(), 200);
    EXPECT_EQ(key->GetSelectFlag(), 0);
    EXPECT_EQ(key->GetLightImage(), L"light.png");
    EXPECT_EQ(key->GetKeySetImage(), L"mark.png");
}

// A key the picture hides has no row in a list of keys, whatever its
// container shows.
TEST_F(DeviceKeyButtonTest, TheStateFlagFollowsTheKeysOwnVisibility)
{
    EXPECT_EQ(key->GetStateFlag(), 1);
    key->SetVisible(false);
    EXPECT_EQ(key->GetStateFlag(), 0);
    key->SetVisible(true);
    // The key is made visible again before its container is hidden, so the 1 that follows can come
    // only from the key's own visibility.
    key->GetParent()->SetVisible(false);
    EXPECT_EQ(key->GetStateFlag(), 1);
}

// In a double click the second press arrives as UIEVENT_DBLCLICK in place of a button-down. The
// key therefore has to enter the pushed state on that event itself, or the release after it would
// find nothing to click.
TEST_F(DeviceKeyButtonTest, DoubleClickRaisesDbclickAndTheReleaseThatFollowsStillClicks)
{
    Send(L"key", UIEVENT_DBLCLICK, 20, 20);
    EXPECT_EQ(m_recorder.Seen(), Seen{L"dbclick:key"});
    EXPECT_TRUE(key->GetButtonState() & UISTATE_PUSHED);
    Send(L"key", UIEVENT_BUTTONUP, 20, 20);
    EXPECT_EQ(m_recorder.Seen(), (Seen{L"dbclick:key", L"click:key"}));
}

// Send hands the event straight to the named control without a hit test, so the key itself must
// turn away x 55, which lies past its right edge at 50. The releases are sent too, because a press
// that was wrongly accepted would show as a click.
TEST_F(DeviceKeyButtonTest, DoubleClickOnADisabledKeyOrOutsideItDoesNothing)
{
    Send(L"key", UIEVENT_DBLCLICK, 55, 20);
    Send(L"key", UIEVENT_BUTTONUP, 55, 20);
    key->SetEnabled(false);
    Send(L"key", UIEVENT_DBLCLICK, 20, 20);
    Send(L"key", UIEVENT_BUTTONUP, 20, 20);
    EXPECT_TRUE(m_recorder.Seen().empty());
    EXPECT_EQ(key->GetButtonState(), 0u);
}

TEST_F(DeviceKeyButtonTest, ModifiedMarkRepaintsOnlyWhenItChangesAndLedStateNever)
{
    // Building the layout leaves an invalid area behind; clearing it makes the rectangle read
    // below the result of the calls in between.
    m_manager.ValidateAll();
    // The mark is 1 already, so this call changes nothing. The LED and band setters do change the
    // key but leave the repaint to the caller.
    key->SetModified(1);
    key->SetLedState(0x0000FF00, 255, true);
    key->SetBandSelected(1);
    EXPECT_TRUE(IsRectEmptyUI(m_manager.GetInvalidRect()));
    EXPECT_EQ(key->GetSelectFlag(), 1);
    key->SetModified(0);
    // The invalid area is the key's own rectangle, 10,10,50,50, and not the whole client.
    const RECT invalid = m_manager.GetInvalidRect();
    EXPECT_EQ(invalid.left, 10);
    EXPECT_EQ(invalid.bottom, 50);
}

// Light image: opaque in the key's left half, clear in the right.
// Key-set image: a red mark in the bottom-right quarter.
class DeviceKeyButtonPaintTest : public DeviceKeyButtonTest {
protected:
    void SetUp() override
    {
        // Pictures and key are both 40 x 40, so a picture pixel lands 10 further right and down on
        // the canvas. The light is opaque at canvas x 10 to 29, and the mark is red from 30 to 49
        // on both axes.
        MakeImage(L"light.png", 40, 40, [](int x, int) { return x < 20 ? WHITE : CLEAR; });
        MakeImage(L"mark.png", 40, 40, [](int x, int y) { return x >= 20 && y >= 20 ? OPAQUE_RED : CLEAR; });
        DeviceKeyButtonTest::SetUp();
    }

    void PaintKey() { Paint(canvas, RECT{0, 0, 60, 60}); }

    TestCanvas canvas{60, 60, GREY};
};

// Canvas (15, 15) is picture pixel (5, 5), where the light is opaque and level 255 gives the full
// colour. (45, 15) is pixel (35, 5), where the light is clear and the mark does not reach. (5, 5)
// lies outside the key.
TEST_F(DeviceKeyButtonPaintTest, LitKeyShowsTheLedColourWhereTheLightImageIsOpaque)
{
    key->SetLedState(0x0000FF00, 255, true);  // blue in the colour word's middle byte
    PaintKey();
    EXPECT_EQ(canvas.Rgb(15, 15), 0x0000FFu);
    EXPECT_EQ(canvas.Rgb(45, 15), GREY);
    EXPECT_EQ(canvas.Rgb(5, 5), GREY);
}

// Colour and full level are set while the LED is off, so the off flag alone must suppress the
// light.
TEST_F(DeviceKeyButtonPaintTest, UnlitKeyWithItsDefaultFunctionShowsNeitherOverlay)
{
    key->SetLedState(0x0000FF00, 255, false);
    PaintKey();
    EXPECT_EQ(canvas.Rgb(15, 15), GREY);
    EXPECT_EQ(canvas.Rgb(45, 45), GREY);
}

TEST_F(DeviceKeyButtonPaintTest, KeySetMarkShowsOnceTheFunctionDiffersFromTheDefault)
{
    key->SetModified(0);
    PaintKey();
    EXPECT_EQ(canvas.Rgb(45, 45), 0xFF0000u);
    EXPECT_EQ(canvas.Rgb(15, 15), GREY);
}

// A key painted as the window paints it, into the window's own buffer whose
// pixels its layers are blended into, looks as a key painted on a canvas
// through copies to and from the DC, whatever changed since the last paint:
// face, background, state, LED, mark, legend or DPI.
class DeviceKeyButtonBufferTest : public ControlsWindow {
protected:
    void SetUp() override
    {
        // Soft-cornered faces, a light of many alphas and a mark.
        const auto face = [](uint32_t rgb) {
            return [rgb](int x, int y) {
                // The soft corners are 3 pixels wide and fit in the 6-pixel corners the layout
                // declares. Masking with 0x606060 holds each channel at or below the alpha 0x60:
                // 0x506070 becomes 0x406060.
                const bool corner = (x < 3 || x >= 37) && (y < 3 || y >= 37);
                return corner ? 0x60000000u | (rgb & 0x606060u) : 0xFF000000u | rgb;
            };
        };
        MakeImage(L"face.png", 40, 40, face(0x2A2C33));
        MakeImage(L"other.png", 40, 40, face(0x506070));
        MakeImage(L"hot.png", 40, 40, face(0x3A3D47));
        MakeImage(L"pushed.png", 40, 40, face(0x1E1F25));
        MakeImage(L"light.png", 40, 40, [](int x, int y) {
            return static_cast<uint32_t>((x * 7 + y * 13) % 256) << 24 | 0x00FFFFFFu;
        });
        MakeImage(L"mark.png", 40, 40, [](int x, int y) { return x >= 30 && y < 10 ? OPAQUE_RED : CLEAR; });
        // The opaque ground covers the whole client, so each paint replaces all earlier pixels and
        // neither old buffer content nor the canvas's grey can reach the comparison.
        Build(L"<VerticalLayout name=\"ground\" bkcolor=\"#FF203040\">"
              L"<CDeviceKeyButtonUI name=\"key\" float=\"true\" pos=\"10,10,50,50\" text=\"Esc\""
              L" textcolor=\"#FFD8DAE0\" disabledtextcolor=\"#FF707070\" normalimage=\"file='face.png' corner='6,6,6,6'\""
              L" hotimage=\"file='hot.png' corner='6,6,6,6'\" pushedimage=\"file='pushed.png' corner='6,6,6,6'\""
              L" LightImage=\"file='light.png' corner='6,6,6,6'\" KEYSETIMAGE=\"mark.png\"/></VerticalLayout>",
              CLIENT);
        key = Find<CDeviceKeyButtonUI>(L"key");
        ASSERT_NE(key, nullptr);
        ASSERT_TRUE(m_manager.GetPaintBuffer().Create(CLIENT.right, CLIENT.bottom));
    }

    // Paints the window's buffer as a repaint of the window does, and a
    // canvas, and compares them, each channel within `slack`.
    void ExpectBufferShowsTheKey(int slack = 0)
    {
        CImageBits& buffer = m_manager.GetPaintBuffer();
        // The whole client is painted whether or not anything was invalidated, so the key has to
        // find out for itself that its look has changed.
        m_manager.GetRoot()->DoPaint(buffer.GetDC(), CLIENT, nullptr);
        TestCanvas canvas(CLIENT.right, CLIENT.bottom, GREY);
        Paint(canvas, CLIENT);
        for (int y = 0; y < CLIENT.bottom; ++y) {
            for (int x = 0; x < CLIENT.right; ++x) {
                // The buffer's pixels carry a top byte that Rgb does not return, hence the mask. A
                // failed assertion leaves only this helper, so callers that go on to further steps
                // must test HasFatalFailure.
                ASSERT_TRUE(NearRgb(buffer.GetPixel(x, y) & 0x00FFFFFF, canvas.Rgb(x, y), slack))
                    << std::hex << buffer.GetPixel(x, y) << " for " << canvas.Rgb(x, y) << std::dec << " at " << x
                    << "," << y;
            }
        }
    }

    static constexpr RECT CLIENT = {0, 0, 100, 100};
    CDeviceKeyButtonUI* key = nullptr;
};

TEST_F(DeviceKeyButtonBufferTest, EveryRepaintShowsWhatACanvasPaintShowsWhateverChanged)
{
    struct TChange {
        const char* what;
        std::function<void()> apply;
    };
    // The changes add up: each is applied to the key as the earlier ones left it, so their order
    // is part of the test. The default slack of 0 demands exact equality after every one.
    const TChange changes[] = {
        {"first paint", [] {}},
        {"LED lit", [this] { key->SetLedState(0x00C08020, 255, true); }},
        {"LED colour and level", [this] { key->SetLedState(0x0010F0A0, 90, true); }},
        {"same LED again", [] {}},
        {"mark", [this] { key->SetModified(0); }},
        {"legend", [this] { key->SetText(L"F12"); }},
        {"no legend", [this] { key->SetText(L""); }},
        {"hot", [this] { Send(L"key", UIEVENT_MOUSEENTER, 20, 20); }},
        {"pushed", [this] { Send(L"key", UIEVENT_BUTTONDOWN, 20, 20); }},
        {"released and left", [this] {
             Send(L"key", UIEVENT_BUTTONUP, 20, 20);
             Send(L"key", UIEVENT_MOUSELEAVE, 70, 70);
         }},
        {"face", [this] { key->SetNormalImage(L"file='other.png' corner='6,6,6,6'"); }},
        {"ground under the key", [this] { Find<CControlUI>(L"ground")->SetBkColor(0xFF605040); }},
        {"LED off", [this] { key->SetLedState(0x0010F0A0, 90, false); }},
        {"no mark", [this] { key->SetModified(1); }},
        {"LED on at a higher DPI", [this] {
             key->SetLedState(0x00FFFFFF, 200, true);
             // The new DPI needs a new layout pass before the paint, so that the controls'
             // rectangles follow it.
             m_manager.SetDPI(144);
             m_manager.UpdateLayout(CLIENT);
         }},
    };
    for (const TChange& change : changes) {
        SCOPED_TRACE(change.what);
        change.apply();
        ExpectBufferShowsTheKey();
        if (HasFatalFailure()) {
            return;
        }
    }
}

// Counts the paints that draw the key's images, which a key drawn from its
// kept picture does not.
class ImagePaintCountingKey : public CDeviceKeyButtonUI {
public:
    void PaintStatusImage(HDC hdc) override
    {
        ++imagePaints;
        CDeviceKeyButtonUI::PaintStatusImage(hdc);
    }
    int imagePaints = 0;
};

TEST_F(DeviceKeyButtonBufferTest, AnLedRepaintDrawsFromTheKeptPictureAndAnyOtherChangePaintsTheKey)
{
    // Built in code because the layout names only the ordinary key class. Once added, it belongs
    // to the container, so the test does not delete it. Its place at 55 to 95 stays clear of the
    // first key.
    auto* counted = new ImagePaintCountingKey;
    counted->SetAttribute(L"float", L"true");
    counted->SetAttribute(L"pos", L"55,55,95,95");
    counted->SetAttribute(L"normalimage", L"file='face.png' corner='6,6,6,6'");
    counted->SetAttribute(L"LightImage", L"file='light.png' corner='6,6,6,6'");
    counted->SetText(L"Esc");
    ASSERT_TRUE(Find<CContainerUI>(L"ground")->Add(counted));
    m_manager.UpdateLayout(CLIENT);
    CImageBits& buffer = m_manager.GetPaintBuffer();
    const auto repaint = [&] { m_manager.GetRoot()->DoPaint(buffer.GetDC(), CLIENT, nullptr); };
    // SetLedState asks for no repaint, so InvalidateChanged has to follow it, as it does when an
    // effect changes a lit key.
    const auto ledRepaint = [&](DWORD colour) {
        counted->SetLedState(colour, 230, true);
        counted->InvalidateChanged();
        repaint();
    };

    // The first repaint draws the images once. The second finds the same look and makes the kept
    // picture with three more draws, hence 4. Four further colours add none, and the new legend
    // adds one, giving 5.
    ledRepaint(0x00C08020);
    repaint();
    EXPECT_EQ(counted->imagePaints, 4);  // once, then at black, at white and at its colour
    for (DWORD colour : {0x000000FFu, 0x0000FF00u, 0x00FF0000u, 0x00808080u}) {
        ledRepaint(colour);
    }
    EXPECT_EQ(counted->imagePaints, 4);
    counted->SetText(L"F1");
    repaint();
    EXPECT_EQ(counted->imagePaints, 5);
}

// The key painted at one look on two repaints running is kept as a
// picture, and a light effect's later colours are drawn from it: they show
// as a paint shows them (the picture rounds once, where GDI rounds each
// blend, and smoothed text bends a little), and so does whatever else
// changes after it.
TEST_F(DeviceKeyButtonBufferTest, ColoursDrawnFromTheKeptPictureShowWhatACanvasPaintShows)
{
    const auto lit = [this](DWORD colour) { return [this, colour] { key->SetLedState(colour, 230, true); }; };
    struct TStep {
        const char* what;
        std::function<void()> apply;
    };
    // The steps named "kept" repaint the previous look with at most another LED colour or level,
    // which gives the key its second repaint at that look. The colours after them are then drawn
    // from the picture, and the other changes must make the key drop it.
    const TStep steps[] = {
        {"lit", lit(0x00C08020)},
        {"kept", [] {}},
        {"red", lit(0x000000FF)},
        {"blue", lit(0x0000FF00)},
        {"green", lit(0x00FF0000)},
        {"white", lit(0x00FFFFFF)},
        {"black", lit(0x00000000)},
        {"legend", [this] { key->SetText(L"F12"); }},
        {"legend kept", lit(0x0010F0A0)},
        {"grey", lit(0x00808080)},
        {"ground under the key", [this] { Find<CControlUI>(L"ground")->SetBkColor(0xFF605040); }},
        {"violet", lit(0x00F000A0)},
        {"hot", [this] { Send(L"key", UIEVENT_MOUSEENTER, 20, 20); }},
        {"hot kept", lit(0x00306090)},
        {"orange", lit(0x002000FF)},
        {"left", [this] { Send(L"key", UIEVENT_MOUSELEAVE, 70, 70); }},
        {"level", [this] { key->SetLedState(0x002000FF, 120, true); }},
        {"mark", [this] { key->SetModified(0); }},
        {"mark kept", lit(0x00FF00FF)},
        {"cyan", lit(0x00FFFF00)},
        {"hot set without a repaint asked", [this] { key->SetButtonState(UISTATE_HOT); }},
        {"hot set kept", lit(0x00402010)},
        {"disabled with the ground", [this] { Find<CControlUI>(L"ground")->SetEnabled(false); }},
    };
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.what);
        step.apply();
        ExpectBufferShowsTheKey(4);
        if (HasFatalFailure()) {
            return;
        }
    }
}

}  // namespace

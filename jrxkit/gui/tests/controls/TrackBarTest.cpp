// The track bar: its layout and ticks, the value under keys, setters and
// the pointer, degenerate ranges, and its window-file form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/gui/controls/GUITrackBar.h"
#include "jrxkit/gui/tests/controls/ControlFileFixture.h"
#include "jrxkit/gui/tests/controls/ControlFixture.h"

namespace {

// At (10, 10) in the window: absolute x 110 to 310, y 110 to 130.
std::string Bar(const std::string& properties)
{
    // The text starts at the name, without a keyword: Load hands it to a bar that already exists,
    // while the file test puts TRACKBAR in front so that the window creates the bar itself.
    return "\"Track\" PROPERTIES POSX 10 POSY 10 WIDTH 200 HEIGHT 20 " + properties +
           " END_OF_PROPERTIES END_OF_GUI_COMPONENT \"Track\"";
}

class TrackBarTest : public guitest::ControlFixture {
protected:
    CGUITrackBar& Load(const std::string& properties)
    {
        bar = new CGUITrackBar(window);
        EXPECT_EQ(bar->LoadFromString(Bar(properties).c_str()), 0);
        window->AddChild(bar, true);
        return *bar;
    }
    // Counts over all the notes the window has collected. Nothing in these tests clears them, so
    // the result adds up across several bars loaded in one test.
    int Changes() const
    {
        int count = 0;
        for (const guitest::STimedNote& note : window->notes) count += note.code == gnPositionChanged ? 1 : 0;
        return count;
    }

    CGUITrackBar* bar = nullptr;
};

// The x of each tick of a horizontal bar (first vertex of each quad of the
// black list; an inactive bar has no frame).
std::vector<int> TickPlaces(const CGUITrackBar& bar)
{
    // List 1 holds the ticks, so with fewer than two lists there are none to report. Each tick is
    // one quad of four vertices, hence the step of 4, and the cast cuts fractions off.
    jrx::Canvas canvas;
    bar.BuildFallbackLook(canvas);
    std::vector<int> places;
    if (canvas.GetListCount() < 2) return places;
    const jrx::Canvas::SList& ticks = canvas.GetList(1);
    for (int v = 0; v < ticks.vertexCount; v += 4) places.push_back(int(ticks.vertices[v].x));
    return places;
}

TEST_F(TrackBarTest, DefaultLayoutAndTicks)
{
    CGUITrackBar& track = Load("HORIZONTAL");
    EXPECT_EQ(track.GetScrollAreaLength(), 200);
    EXPECT_EQ(track.GetSliderWidth(), 6);
    EXPECT_TRUE(track.GetScrollButton(0)->IsHidden()) << "no SCROLL_BUTTONS line: no arrows";
    for (const CGUIButton* part :
         {static_cast<const CGUIButton*>(track.GetSlider()), static_cast<const CGUIButton*>(track.GetPageButton(1))}) {
        EXPECT_EQ(part->GetHeight(), 15);
        EXPECT_EQ(part->GetPosY(), 5);
    }
    // Ticks mark where the slider's middle stands: half its width (3) plus a share of the travel,
    // 200 - 6 = 194. Eleven ticks lie 19.4 apart, so the second is 3 + 19.4 = 22.4, cut to 22, and
    // the last 3 + 194 = 197.
    EXPECT_EQ(TickPlaces(track), (std::vector<int>{3, 22, 41, 61, 80, 100, 119, 138, 158, 177, 197}));
}

TEST_F(TrackBarTest, ValueFromSettersAndKeys)
{
    struct SCase {
        const char* name;
        bool vertical;
        std::function<int(CGUITrackBar&)> act;  // answers OnKeyDown's answer, or 0
        // A wantOffset of -1 leaves the slider offset unchecked. For the key cases wantAnswer is 0
        // when the bar handles the key and 1 when it does not.
        int wantValue, wantMinimal, wantOffset, wantAnswer;
    };
    // Offsets are value times travel over range, rounded down: value 20 of 0 to 100 gives 20 * 194
    // / 100 = 38.8, so 38. A minimum set to the maximum of 100 ends one below it, at 99, and takes
    // the value along. An arrow key across the bar's direction changes nothing but still counts as
    // handled.
    const SCase cases[] = {
        {"above the track", false, [](CGUITrackBar& t) { return t.SetValue(150), 0; }, 100, 0, 194, 0},
        {"below the track", false, [](CGUITrackBar& t) { return t.SetValue(-5), 0; }, 0, 0, 0, 0},
        {"Home stops at the minimal track value", false,
         [](CGUITrackBar& t) {
             t.SetValue(70);
             t.SetMinimalTrackValue(20);
             return t.OnKeyDown(plat::VK_HOME, 1, 0);
         },
         20, 0, 38, 0},
        {"End", false, [](CGUITrackBar& t) { return t.OnKeyDown(plat::VK_END, 1, 0); }, 100, 0, 194, 0},
        {"minimal value at the maximal", false, [](CGUITrackBar& t) { return t.SetMinimalValue(100), 0; }, 99, 99, 0,
         0},
        {"left on a vertical bar", true,
         [](CGUITrackBar& t) {
             t.SetValue(5);
             return t.OnKeyDown(plat::VK_LEFT, 1, 0);
         },
         5, 0, -1, 0},
        {"up on a vertical bar", true,
         [](CGUITrackBar& t) {
             t.SetValue(5);
             return t.OnKeyDown(plat::VK_UP, 1, 0);
         },
         4, 0, -1, 0},
        {"page down steps", false,
         [](CGUITrackBar& t) {
             t.SetStep(10);
             return t.OnKeyDown(plat::VK_NEXT, 1, 0);
         },
         10, 0, -1, 0},
        {"other keys are not handled", false, [](CGUITrackBar& t) { return t.OnKeyDown('A', 1, 0); }, 0, 0, -1, 1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGUITrackBar& track = Load(c.vertical ? "VERTICAL" : "HORIZONTAL");
        EXPECT_EQ(c.act(track), c.wantAnswer);
        EXPECT_EQ(track.GetValue(), c.wantValue);
        EXPECT_EQ(track.GetMinimalValue(), c.wantMinimal);
        // Raising the minimal value must also pull up the minimal track value, otherwise the track
        // would reach below the range.
        if (c.wantMinimal != 0) {
            EXPECT_EQ(track.GetMinimalTrackValue(), c.wantMinimal);
        }
        if (c.wantOffset >= 0) {
            EXPECT_EQ(track.GetSliderOffset(), c.wantOffset);
        }
        // The bar is taken out of the window before it is deleted, and the next case loads a new
        // one, so no value, step or limit carries over. The reference is dead from here on.
        delete track.RemoveFromParent();
    }
    EXPECT_EQ(Changes(), 0) << "keys and setters send nothing";
}

TEST_F(TrackBarTest, PointerSetsTheSlidersLeadingEdge)
{
    CGUITrackBar& track = Load("HORIZONTAL");
    // The pointer is 100 pixels into the bar: 100 * 100 / 194 = 51.5, so the value is 51. Placing
    // the slider from that value gives 51 * 194 / 100 = 98.9, so it stands at 98 and not exactly
    // under the pointer.
    PressAt(110 + 100, 120);
    Release();
    EXPECT_EQ(track.GetValue(), 51);
    EXPECT_EQ(Changes(), 1);
    EXPECT_EQ(track.GetSlider()->GetPosX(), 98);

    // The slider now covers 98 to 103, so this press starts a drag. The value still follows the
    // pointer itself, not the point where the slider was gripped: 150 * 100 / 194 = 77.3 gives 77.
    PressAt(110 + 100, 120);  // on the slider now
    MouseTo(110 + 150, 120, true);
    EXPECT_EQ(track.GetValue(), 77);
    Release();
    EXPECT_EQ(track.GetValue(), 77) << "the drop takes the pointer again";
    // After the drop the slider must again be a child of the bar, not of whatever held it during
    // the drag.
    EXPECT_EQ(track.GetSlider()->GetParent(), &track);
}

TEST_F(TrackBarTest, ArrowsStepAndRepeat)
{
    CGUITrackBar& track = Load("HORIZONTAL SCROLL_BUTTONS TRUE");
    EXPECT_FALSE(track.GetScrollButton(1)->IsHidden());
    EXPECT_EQ(track.GetScrollButton(1)->GetWidth(), 11);
    // Each arrow takes 11 pixels from an end of the bar: the second starts at 200 - 11 = 189, and
    // 200 - 22 = 178 remain for the scroll area.
    EXPECT_EQ(track.GetScrollButton(1)->GetPosX(), 189);
    EXPECT_EQ(track.GetScrollAreaLength(), 178);
    PressAt(110 + 195, 120);
    // The press steps once at once, and the repeats at 100 and 200 ms fall within the 210 ms,
    // which makes three steps and one notification for each.
    Wait(210);
    Release();
    EXPECT_EQ(track.GetValue(), 3) << "at once, then every 100 ms";
    EXPECT_EQ(Changes(), 3);
    track.SetLocked(true);
    // This press is on the first arrow, which would lower the value if the lock did not stop it.
    PressAt(110 + 5, 120);
    Release();
    EXPECT_EQ(track.GetValue(), 3);
}

TEST_F(TrackBarTest, EqualValuesAndNoTravelGiveTheStart)
{
    // With both limits at 50 the range is zero and cannot be divided by. Offset and value fall
    // back to the start, while the last tick keeps its place at the far end.
    CGUITrackBar& equal = Load("HORIZONTAL MINIMAL_VALUE 50 MAXIMAL_VALUE 50 MINIMAL_TRACK_VALUE 0");
    equal.SetValue(50);
    EXPECT_EQ(equal.GetSliderOffset(), 0);
    PressAt(110 + 150, 120);
    Release();
    EXPECT_EQ(equal.GetValue(), 50);
    EXPECT_EQ(TickPlaces(equal).back(), 197);
    delete equal.RemoveFromParent();

    CGUITrackBar& full = Load("HORIZONTAL MINIMAL_TRACK_VALUE -10");
    // A slider wider than the bar is cut to the bar's 200 pixels, which leaves no travel. Paging
    // then ends at the minimal value 0, not at the lower track minimum of -10.
    full.SetSliderWidth(500);
    EXPECT_EQ(full.GetSliderWidth(), 200);
    full.SetValue(60);
    full.OnPageDown();
    EXPECT_EQ(full.GetValue(), 0);
    EXPECT_EQ(full.GetSliderOffset(), 0);
}

TEST_F(TrackBarTest, BadRangesStayOnTheTrack)
{
    // The limits are reversed and at the ends of the int range, where a plain subtraction
    // overflows, and a frequency of 0 would never advance a tick loop.
    CGUITrackBar& track = Load(
        "HORIZONTAL FREQUENCY 0 MINIMAL_VALUE 2147483647 MAXIMAL_VALUE -2147483648 MINIMAL_TRACK_VALUE "
        "-2147483648 MAXIMAL_TRACK_VALUE 2147483647");
    track.SetValue(12345);
    EXPECT_GE(track.GetSliderOffset(), 0);
    EXPECT_LE(track.GetSliderOffset(), 194);
    EXPECT_EQ(TickPlaces(track), (std::vector<int>{197})) << "no tick walk that never ends";
    EXPECT_EQ(track.OnKeyDown(plat::VK_NEXT, 1, 0), 0);
    track.SetFrequency(1);
    track.SetMaximalValue(2147483647);
    // The lowest int is written as a subtraction because 2147483648 does not fit an int before the
    // minus applies. Ticks can stand at 3 to 197, which is 195 places, so that is the count for
    // some four billion values.
    track.SetMinimalValue(-2147483647 - 1);
    EXPECT_EQ(TickPlaces(track).size(), 195u) << "one tick a place however many values";
}

TEST(TrackBarFile, WrittenBackTheSame)
{
    guitest::SLoaded loaded(std::string("TRACKBAR ") +
                            Bar("VERTICAL SCROLL_BUTTONS TRUE FREQUENCY 5 MINIMAL_VALUE 10 "
                                "MAXIMAL_VALUE 60 MINIMAL_TRACK_VALUE 15 MAXIMAL_TRACK_VALUE "
                                "55 SLIDER_WIDTH 9 INVERTION TRUE VISIBLE_TICKS FALSE"));
    ASSERT_EQ(loaded.result, 0);
    const auto* track = loaded.Get<CGUITrackBar>("Track");
    ASSERT_NE(track, nullptr);
    EXPECT_TRUE(track->IsVertical());
    EXPECT_EQ(track->GetFrequency(), 5);
    EXPECT_EQ(track->GetMaximalTrackValue(), 55);
    EXPECT_EQ(track->GetSliderWidth(), 6) << "the loaded width is replaced";
    // The second window is built only from the first one's output, so equal texts show that what
    // is written can be read and is written the same again.
    const tvk::CString written = loaded.window->WriteToString();
    guitest::SLoaded again("");
    ASSERT_EQ(again.window->LoadFromString(written), 0);
    EXPECT_STREQ(again.window->WriteToString().CStr(), written.CStr());
    // The length of the scroll area follows from the bar's size and arrows; a text that tries to
    // set it fails to load.
    EXPECT_EQ(guitest::SLoaded("TRACKBAR " + Bar("SCROLL_AREA_LENGTH 10")).result, -1);
}

}  // namespace

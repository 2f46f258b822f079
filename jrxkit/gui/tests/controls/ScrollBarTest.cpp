// The scroll bar: its position and layout, the parts under scripted pointer
// input on a hand-stepped clock, locking, resizing and its window-file form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jrxkit/gui/controls/GUIScrollBar.h"
#include "jrxkit/gui/tests/controls/ControlFileFixture.h"
#include "jrxkit/gui/tests/controls/ControlFixture.h"

namespace {

// A vertical bar at (10, 10) in the window, 20 x 140: arrows of 20 at both
// ends, a track of 100 between them (absolute y 130 to 230).
const char kBar[] =
    R"("Bar" PROPERTIES VERTICAL POSX 10 POSY 10 WIDTH 20 HEIGHT 140 SCROLL_AREA_LENGTH 100 END_OF_PROPERTIES
CONTROLS
  SCROLL_BUTTON0 "Up" PROPERTIES WIDTH 20 HEIGHT 20 END_OF_PROPERTIES END_OF_GUI_COMPONENT "Up"
  PAGE_BUTTON0 "P0" PROPERTIES POSY 20 WIDTH 20 END_OF_PROPERTIES END_OF_GUI_COMPONENT "P0"
  SLIDER "S" PROPERTIES POSY 20 WIDTH 20 END_OF_PROPERTIES END_OF_GUI_COMPONENT "S"
  PAGE_BUTTON1 "P1" PROPERTIES POSY 20 WIDTH 20 END_OF_PROPERTIES END_OF_GUI_COMPONENT "P1"
  SCROLL_BUTTON1 "Down" PROPERTIES POSY 120 WIDTH 20 HEIGHT 20 END_OF_PROPERTIES END_OF_GUI_COMPONENT "Down"
END_OF_CONTROLS
END_OF_GUI_COMPONENT "Bar")";

// An offset added to kTrackTop is a distance along the track: 0 to 99 lands on the track, -10 in
// the middle of the upper arrow, 110 in the middle of the lower one.
constexpr int kTrackTop = 130, kBarX = 120;

// Loads the bar on its own and then hands it to the window. Nothing here deletes it, so `bar` is
// only a borrowed pointer.
class ScrollBarTest : public guitest::ControlFixture {
protected:
    ScrollBarTest()
    {
        bar = new CGUIScrollBar(window);
        // The text starts at the name because the object already exists. A window that reads the
        // same bar as a child needs the type word first, which is why the file test puts SCROLLBAR
        // in front of kBar.
        EXPECT_EQ(bar->LoadFromString(kBar), 0);
        window->AddChild(bar, true);
    }
    // The codes 3 the window heard, with their times.
    std::vector<uint32_t> ChangeTimes() const
    {
        std::vector<uint32_t> times;
        // Notes with other codes are left out, so a count taken from this list speaks only of
        // position changes.
        for (const guitest::STimedNote& note : window->notes)
            if (note.code == gnPositionChanged) times.push_back(note.time);
        return times;
    }

    CGUIScrollBar* bar = nullptr;
};

TEST_F(ScrollBarTest, LoadedPartsTakeTheirFixedNames)
{
    // A fatal check, since the next line goes through the pointer.
    ASSERT_NE(bar->GetSlider(), nullptr);
    EXPECT_STREQ(bar->GetSlider()->GetName().CStr(), "_Slider");
    EXPECT_STREQ(bar->GetScrollButton(1)->GetName().CStr(), "_ScrollButton1");
    EXPECT_STREQ(bar->GetPageButton(0)->GetName().CStr(), "_PageButton0");
    EXPECT_EQ(bar->GetChildCount(), 5);
    EXPECT_EQ(bar->GetPosition(), 0.0f);
    EXPECT_EQ(bar->GetSliderLength(), 100) << "a loaded bar's slider covers the track";
}

TEST_F(ScrollBarTest, PositionPlacesSliderAndPageAreas)
{
    struct SCase {
        const char* name;
        float sliderSize, position;
        float wantPosition;
        int wantSlider, wantOffset;
    };
    // The slider length is the size times the track of 100, but at least 5: 0.2 gives 20, while
    // 0.01 would give 1 and is raised to 5. The offset is the position times what the slider
    // leaves free: 0.5 * (100 - 20) = 40. A full slider leaves nothing free, so its offset is 0
    // even though the position stays 1.
    const SCase cases[] = {
        {"below 0", 0.2f, -0.5f, 0, 20, 0}, {"above 1", 0.2f, 2, 1, 20, 80},       {"middle", 0.2f, 0.5f, 0.5f, 20, 40},
        {"tiny slider", 0.01f, 0, 0, 5, 0}, {"full slider at 1", 1, 1, 1, 100, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The same bar serves all the cases, so both values are set on each pass and nothing
        // carries over from the case before.
        bar->SetSliderSize(c.sliderSize);
        bar->SetPosition(c.position);
        EXPECT_EQ(bar->GetPosition(), c.wantPosition);
        EXPECT_EQ(bar->GetSliderLength(), c.wantSlider);
        EXPECT_EQ(bar->GetSliderOffset(), c.wantOffset);
        const CGUISBButton& page0 = *bar->GetPageButton(0);
        const CGUISBButton& page1 = *bar->GetPageButton(1);
        // The three parts must cover the track without a gap or overlap, starting below the
        // 20-pixel arrow. For "middle", page area 0 runs from 20 to 60, the slider from 60 to 80
        // and page area 1 from 80 to 120.
        EXPECT_EQ(page0.GetPosY(), 20);
        EXPECT_EQ(page0.GetHeight(), c.wantOffset);
        EXPECT_EQ(bar->GetSlider()->GetPosY(), 20 + c.wantOffset);
        EXPECT_EQ(bar->GetSlider()->GetHeight(), c.wantSlider);
        EXPECT_EQ(page1.GetPosY(), 20 + c.wantOffset + c.wantSlider);
        EXPECT_EQ(page1.GetHeight(), 100 - c.wantOffset - c.wantSlider);
    }
    EXPECT_TRUE(window->notes.empty()) << "changes through the interface send nothing";
}

TEST_F(ScrollBarTest, HeldPageAreaPagesEvery100Ms)
{
    bar->SetSliderSize(0.2f);
    // The slider covers 0 to 20 of the track, so 98 is in the second page area. It stays there
    // while the bar pages: at position 0.9 the slider ends at 72 + 20 = 92.
    PressAt(kBarX, kTrackTop + 98);
    EXPECT_NEAR(bar->GetPosition(), 0.1f, 1e-5f);
    // A tick runs in the frame after its time.
    Wait(410);
    // One step of 0.1 at the press and four ticks, at 100 to 400 ms, make 0.5. The tolerance
    // absorbs the rounding of repeated additions of 0.1.
    EXPECT_NEAR(bar->GetPosition(), 0.5f, 1e-5f);
    Wait(800);
    // An exact comparison works here because the end of the range clamps the sum.
    EXPECT_EQ(bar->GetPosition(), 1.0f);
    Release();
    Wait(300);
    const std::vector<uint32_t> times = ChangeTimes();
    // One change at the press, four in the first wait and eight in the second (500 to 1200 ms)
    // make 13. The 300 ms after the release must add none.
    ASSERT_EQ(times.size(), 13u) << "at once, then every 100 ms; ticks at the end still notify";
    for (size_t i = 0; i < times.size(); ++i) EXPECT_EQ(times[i], 100 * i);
    // The window hears the bar as sender, not the page button that was pressed.
    EXPECT_EQ(window->notes.front().sender, bar);
}

TEST_F(ScrollBarTest, ArrowsStepByTheLineStep)
{
    bar->SetSliderSize(0.2f);
    // 0.25 has an exact binary form, so the positions below can be compared without a tolerance.
    bar->SetLineStep(0.25f);
    PressAt(kBarX, kTrackTop + 110);
    Release();
    EXPECT_EQ(bar->GetPosition(), 0.25f);
    // The drag origin has to follow an arrow step, or the next drag would start from an outdated
    // position.
    EXPECT_EQ(bar->GetDragOrigin(), 0.25f);
    PressAt(kBarX, kTrackTop - 10);
    Release();
    EXPECT_EQ(bar->GetPosition(), 0.0f);
    EXPECT_EQ(ChangeTimes().size(), 2u);
}

TEST_F(ScrollBarTest, LockedBarIgnoresArrowsAndPagesButNotTheSlider)
{
    bar->SetSliderSize(0.4f);
    bar->SetLocked(true);
    // Upper arrow, lower arrow and page area in turn; with a slider of 40 at the top, 90 is beyond
    // it. The 300 ms hold would let repeat ticks show as well.
    for (const int y : {kTrackTop - 10, kTrackTop + 110, kTrackTop + 90}) {
        PressAt(kBarX, y);
        Wait(300);
        Release();
    }
    EXPECT_EQ(bar->GetPosition(), 0.0f);
    EXPECT_TRUE(ChangeTimes().empty());
    PressAt(kBarX, kTrackTop + 10);
    // The pointer moves 30 pixels over a free range of 100 - 40 = 60, which gives 0.5.
    MouseTo(kBarX, kTrackTop + 40, true);
    Release();
    EXPECT_EQ(bar->GetPosition(), 0.5f);
    EXPECT_FALSE(ChangeTimes().empty());
}

TEST_F(ScrollBarTest, SliderDragFollowsThePointerAndClamps)
{
    bar->SetSliderSize(0.4f);  // a range of 60
    bar->SetPosition(0.25f);
    // A drag is measured from this origin, so it is set to match the position before the slider is
    // taken.
    bar->SetDragOrigin(0.25f);
    CGUISlider* slider = bar->GetSlider();
    // 20 for the arrow plus 0.25 * 60 = 15.
    ASSERT_EQ(slider->GetPosY(), 35);
    PressAt(kBarX, kTrackTop + 30);
    // 30 pixels of 60 add 0.5 to the origin of 0.25. The slider's offset is then 0.75 * 60 = 45.
    MouseTo(kBarX, kTrackTop + 60, true);
    EXPECT_EQ(bar->GetPosition(), 0.75f);
    EXPECT_EQ(slider->GetAbsoluteY(), kTrackTop + 45) << "shown where the track puts it while moved";
    // 170 pixels from the press would give a position above 3, so it is clamped to 1.
    MouseTo(kBarX, kTrackTop + 200, true);
    EXPECT_EQ(bar->GetPosition(), 1.0f);
    Release();
    EXPECT_EQ(bar->GetPosition(), 1.0f);
    EXPECT_EQ(bar->GetDragOrigin(), 1.0f) << "the drop takes the position as the next origin";
    // The drop must leave the slider a child of the bar, and the bar's pointer to it unchanged.
    EXPECT_EQ(slider->GetParent(), bar);
    EXPECT_EQ(bar->GetSlider(), slider);
    EXPECT_EQ(slider->GetPosY(), 80);
    EXPECT_FALSE(slider->IsPressed());
    EXPECT_EQ(ChangeTimes().size(), 3u) << "two moves and the drop";
}

TEST_F(ScrollBarTest, FullLengthSliderCannotMove)
{
    // A slider as long as the track has a free range of 0, so a drag has no distance to turn into
    // a position. Even the drop stays silent here, unlike the drop of a slider that can move.
    PressAt(kBarX, kTrackTop + 50);
    MouseTo(kBarX, kTrackTop + 80, true);
    Release();
    EXPECT_EQ(bar->GetPosition(), 0.0f);
    EXPECT_TRUE(ChangeTimes().empty());
}

TEST_F(ScrollBarTest, ResizeLengthensTrackAndResetsSlider)
{
    bar->SetSliderSize(0.2f);
    // The height grows by 20 and the bar is vertical, so the track goes from 100 to 120 and the
    // lower arrow from 120 to 140. The parts take the extra width of 4.
    bar->ResizeBy(0, 0, 4, 20, true);
    EXPECT_EQ(bar->GetScrollAreaLength(), 120);
    EXPECT_EQ(bar->GetScrollButton(1)->GetPosY(), 140);
    // The size of 0.2 set above does not survive the resize: it would give 24, but the slider
    // covers the whole track again.
    EXPECT_EQ(bar->GetSliderLength(), 120);
    EXPECT_EQ(bar->GetSlider()->GetWidth(), 24);
    EXPECT_EQ(bar->GetScrollButton(0)->GetPosY(), 0);
}

TEST(ScrollBarMade, DefaultPartsAreCompleteAndTheSliderMoves)
{
    // Two sliders and no other part: the load has to settle the duplicate and make the two arrows
    // and two page areas itself.
    guitest::SLoaded loaded(R"(SCROLLBAR "Bar" PROPERTIES WIDTH 20 HEIGHT 50 END_OF_PROPERTIES
CONTROLS SLIDER "A" PROPERTIES HEIGHT 3 END_OF_PROPERTIES END_OF_GUI_COMPONENT "A"
         SLIDER "B" PROPERTIES HEIGHT 4 END_OF_PROPERTIES END_OF_GUI_COMPONENT "B" END_OF_CONTROLS
END_OF_GUI_COMPONENT "Bar")");
    ASSERT_EQ(loaded.result, 0);
    const auto* bar = loaded.Get<CGUIScrollBar>("Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetChildCount(), 5) << "a repeated part replaces the first";
    ASSERT_NE(bar->GetSlider(), nullptr);
    // Height 4 belongs to "B", so the later slider is the one kept.
    EXPECT_EQ(bar->GetSlider()->GetHeight(), 4);
    EXPECT_TRUE(bar->GetSlider()->IsMovable());
    ASSERT_NE(bar->GetPageButton(1), nullptr);

    CGUIScrollBar made(nullptr);
    // Without a file, PostLoad is the step that creates the parts.
    made.PostLoad();
    ASSERT_NE(made.GetSlider(), nullptr);
    EXPECT_TRUE(made.GetSlider()->IsMovable()) << "a made slider moves like a read one";
    EXPECT_EQ(made.GetSlider()->GetDragThreshold(), 0);
}

TEST(ScrollBarFile, WrittenBackTheSameAndBadBlocksFail)
{
    guitest::SLoaded loaded(std::string("SCROLLBAR ") + kBar);
    ASSERT_EQ(loaded.result, 0);
    const tvk::CString written = loaded.window->WriteToString();
    guitest::SLoaded again("");
    ASSERT_EQ(again.window->LoadFromString(written), 0);
    // Compares two written texts rather than the result with kBar, because loading replaces the
    // part names and the written text therefore differs from the source.
    EXPECT_STREQ(again.window->WriteToString().CStr(), written.CStr());
    const auto* bar = again.Get<CGUIScrollBar>("Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->IsVertical());
    EXPECT_EQ(bar->GetScrollAreaLength(), 100);

    // In order: a property without its value, an unknown property, a child type the bar does not
    // accept, and a closing name that differs from the opening one.
    for (const char* bad : {
             R"(SCROLLBAR "B" PROPERTIES SCROLL_AREA_LENGTH END_OF_PROPERTIES END_OF_GUI_COMPONENT "B")",
             R"(SCROLLBAR "B" PROPERTIES FREQUENCY 3 END_OF_PROPERTIES END_OF_GUI_COMPONENT "B")",
             R"(SCROLLBAR "B" CONTROLS BUTTON "X" END_OF_GUI_COMPONENT "X" END_OF_CONTROLS END_OF_GUI_COMPONENT "B")",
             R"(SCROLLBAR "B" CONTROLS SLIDER "X" PROPERTIES END_OF_PROPERTIES END_OF_GUI_COMPONENT "Y")",
         }) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(guitest::SLoaded(bad).result, -1);
    }
}

}  // namespace

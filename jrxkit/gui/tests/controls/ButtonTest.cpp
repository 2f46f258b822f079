// The push button: what its parent hears under scripted pointer input and
// a hand-stepped clock, its look as canvas lists, and its window-file form.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "jrxkit/core/draw/Canvas.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/tests/controls/ControlFixture.h"

namespace {

using guitest::STimedNote;

// The button lies at (110, 110)-(210, 140) on the screen.
constexpr int kInX = 150, kInY = 125, kOutX = 300, kOutY = 250;
// Recorded times may differ from the expected ones by up to this many milliseconds, because a
// timer fires in the first frame after its period has passed.
constexpr double kFrameMs = 10;

// stMoveOut and stMoveIn move the pointer with the mouse button held down. stSlipOut makes the
// same move as stMoveOut but with the button already up.
enum EStep { stPress, stMoveOut, stMoveIn, stRelease, stSlipOut, stHide, stHideWindow, stWait };
struct SStep {
    EStep kind;
    // Read for stWait alone. The other steps take no time of their own, so a press and a release
    // in a row are both expected at the same moment.
    int ms = 0;
};

// The expected times count from the start of the case. In the codes, 4 comes with a press, 5 with
// a click or a repeat, and 6 when the held pointer leaves the button.
struct SScriptCase {
    const char* name;
    std::function<void(CGUIButton&)> setUp;
    std::vector<SStep> script;
    std::vector<std::pair<int, uint32_t>> expected;  // code, time
};

class ButtonTest : public guitest::ControlFixture {
protected:
    // The window holds the button after AddChild, so a test that wants it gone must take it out
    // before deleting it.
    CGUIButton* AddButton()
    {
        auto* button = new CGUIButton(window);
        button->SetName("Button");
        window->AddChild(button, true);
        button->SetRect(10, 10, 100, 30);
        return button;
    }
    // Pointer steps go through the fixture, so the button hears of them by way of its window. The
    // two hide steps are direct calls made while the mouse button may still be down.
    void Run(CGUIButton& button, const std::vector<SStep>& script)
    {
        for (const SStep& step : script) {
            switch (step.kind) {
            case stPress: PressAt(kInX, kInY); break;
            case stMoveOut: MouseTo(kOutX, kOutY, true); break;
            case stMoveIn: MouseTo(kInX, kInY, true); break;
            case stRelease: Release(); break;
            // The button comes up outside the window: the next move reports
            // it without a release event.
            case stSlipOut: MouseTo(kOutX, kOutY, false); break;
            case stHide: button.Hide(); break;
            case stHideWindow: window->Hide(); break;
            case stWait: Wait(step.ms); break;
            }
        }
    }
};

TEST_F(ButtonTest, NotificationsOfScriptedPointerInput)
{
    const auto none = [](CGUIButton&) {};
    // With these settings a held button clicks after 500 ms and then every 200 ms, at 500, 700 and
    // 900. Letting go inside at 1000 adds one more click.
    const auto autoRepeat = [](CGUIButton& b) { b.SetAutoRepeat(500, 200); };
    // Coming back onto the button starts the first delay again. Dragged off at 100 and back at
    // 1100, it repeats at 1100 + 500 = 1600, and the release at 1700 clicks before the next repeat
    // is due. With a first delay of 0 the first repeat waits for one period, so it comes at 100
    // and not together with the press.
    const std::vector<SScriptCase> cases = {
        {"click", none, {{stPress}, {stWait, 50}, {stRelease}}, {{4, 0}, {5, 50}}},
        {"two quick clicks click twice",
         none,
         {{stPress}, {stRelease}, {stWait, 100}, {stPress}, {stRelease}},
         {{4, 0}, {5, 0}, {4, 100}, {5, 100}}},
        {"press, drag off, release outside",
         none,
         {{stPress}, {stMoveOut}, {stRelease}, {stWait, 100}},
         {{4, 0}, {6, 0}}},
        {"press, drag off, back on, release",
         none,
         {{stPress}, {stMoveOut}, {stMoveIn}, {stRelease}},
         {{4, 0}, {6, 0}, {5, 0}}},
        {"back on with notify on re-enter",
         [](CGUIButton& b) { b.SetNotifyOnReenter(true); },
         {{stPress}, {stMoveOut}, {stMoveIn}, {stRelease}},
         {{4, 0}, {6, 0}, {4, 0}, {5, 0}}},
        {"leaving without notify on leave",
         [](CGUIButton& b) { b.SetNotifyOnLeave(false); },
         {{stPress}, {stMoveOut}, {stRelease}},
         {{4, 0}}},
        {"AUTO_REPEAT held 1 s",
         autoRepeat,
         {{stPress}, {stWait, 1000}, {stRelease}},
         {{4, 0}, {5, 500}, {5, 700}, {5, 900}, {5, 1000}}},
        {"first delay 0, period 100",
         [](CGUIButton& b) { b.SetAutoRepeat(0, 100); },
         {{stPress}, {stWait, 250}, {stRelease}},
         {{4, 0}, {5, 100}, {5, 200}, {5, 250}}},
        {"repeat stops while dragged off and restarts on return",
         autoRepeat,
         {{stPress}, {stWait, 100}, {stMoveOut}, {stWait, 1000}, {stMoveIn}, {stWait, 600}, {stRelease}},
         {{4, 0}, {6, 100}, {5, 1600}, {5, 1700}}},
        {"released outside unseen: the repeat stops",
         autoRepeat,
         {{stPress}, {stWait, 100}, {stSlipOut}, {stWait, 1000}},
         {{4, 0}}},
        {"hidden while held: silent, the repeat stops",
         autoRepeat,
         {{stPress}, {stWait, 100}, {stHide}, {stWait, 1000}, {stRelease}},
         {{4, 0}}},
        {"window hidden while held: the repeat stops",
         autoRepeat,
         {{stPress}, {stWait, 100}, {stHideWindow}, {stWait, 1000}},
         {{4, 0}}},
    };
    for (const SScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGUIButton* button = AddButton();
        c.setUp(*button);
        // The clock runs on from case to case, so each one measures from its own start.
        const uint32_t start = gui.GetGuiTime();
        Run(*button, c.script);
        // Timers fire in the frame that takes them past their period.
        ASSERT_EQ(window->notes.size(), c.expected.size()) << testing::PrintToString(window->notes);
        for (size_t i = 0; i < c.expected.size(); ++i) {
            const STimedNote& note = window->notes[i];
            EXPECT_EQ(note.code, c.expected[i].first) << i;
            EXPECT_NEAR(double(note.time - start), double(c.expected[i].second), kFrameMs) << i;
            EXPECT_EQ(note.sender, button) << i;
        }
        // This must hold even for the scripts without a release step, where slipping out or hiding
        // the window has to end the press.
        EXPECT_FALSE(button->IsPressed());
        // The notes keep the button as a bare sender pointer, so they go before it is deleted.
        // Show undoes the case that hid the window. RemoveChild comes before delete so that the
        // window does not keep a child that no longer exists. The last move reports the mouse
        // button as up, since the case with the hidden window ends with it still held.
        window->notes.clear();
        window->Show();
        window->RemoveChild(button);
        delete button;
        MouseTo(0, 0, false);
    }
}

// A panel that deletes the button that clicked.
class CDeletingPanel : public CGUIControl {
public:
    using CGUIControl::CGUIControl;
    bool OnNotify(const tvk::CString&, int code, CGUICmdTarget* sender) override
    {
        // The sender is deleted while its own notification is still running, so the button may not
        // touch its members once this call has returned. Other codes, such as the one for the
        // press, leave it alone.
        if (code == gnButtonClicked) delete RemoveChild(sender);
        return true;
    }
};

TEST_F(ButtonTest, ARepeatedClickMayDeleteTheButton)
{
    // The panel starts at the window's corner, so the button lies at the same screen position as
    // in the other tests and kInX and kInY still hit it.
    auto* panel = new CDeletingPanel(window);
    window->AddChild(panel, true);
    panel->SetRect(0, 0, 300, 200);
    auto* button = new CGUIButton(panel);
    panel->AddChild(button, true);
    button->SetRect(10, 10, 100, 30);
    button->SetAutoRepeat(500, 200);
    PressAt(kInX, kInY);
    // The first repeat at 500 ms deletes the button. The wait goes on past 700 and 900, when a
    // timer left behind would call a button that is gone, and the release afterwards finds no
    // button to go to.
    Wait(1000);
    EXPECT_EQ(panel->GetChildCount(), 0);
    Release();
}

TEST_F(ButtonTest, VisualStateFollowsPressAndDisabling)
{
    CGUIButton* button = AddButton();
    PressAt(kInX, kInY);
    EXPECT_EQ(button->GetVisualState(), vsPressed);
    MouseTo(kOutX, kOutY, true);
    EXPECT_EQ(button->GetVisualState(), vsActive) << "released, still the active child";
    Release();
    // Press is called directly, so the button cannot avoid the pressed state merely by ignoring
    // the pointer. Being disabled has to win in the visual state.
    button->Disable(false);
    button->Press();
    EXPECT_EQ(button->GetVisualState(), vsDisabled);
}

// Drawing ---------------------------------------------------------------------

struct SLookCase {
    const char* name;
    bool flat, pressed, bevelWhenPressed, active;
    // In the cases below, 7 draws the fill and the frames, 3 does so with the window colour as
    // fill, 1 draws the frames alone and 8 draws nothing.
    int style;
    // It is handed the button so that the expected lists can be built from the colours that button
    // really has.
    std::function<void(jrx::Canvas&, const CGUIButton&)> expected;
};

// Reading the colours back from the button keeps the expected lists right for the slots that the
// test leaves at their defaults.
jrx::Canvas::SColor SlotButton(const CGUIButton& button, int slot)
{
    float rgb[3];
    button.GetSystemColor(slot, rgb);
    return {rgb[0], rgb[1], rgb[2]};
}

void Fill(jrx::Canvas& c, const jrx::Canvas::SColor& colour, float inset)
{
    // These must match the 60 x 20 that the test gives its buttons. An inset of 2 leaves room for
    // the two frames of the bevel, so the fill then runs from (2, 2) to (58, 18).
    const float w = 60, h = 20;
    c.SetColor(colour);
    c.AddQuad({inset, inset, 0}, {w - inset, inset, 0}, {w - inset, h - inset, 0}, {inset, h - inset, 0});
}

// The frames name their last unit, so the outer one on a 60 x 20 button ends at 59 and 19. The
// inner one lies one unit further in on each side.
void Raised(jrx::Canvas& c, const CGUIButton& b)
{
    c.AddFrame(1, 58, 1, 18, 0, SlotButton(b, scButtonHighlight), SlotButton(b, scButtonShadow));
    c.AddFrame(0, 59, 0, 19, 0, SlotButton(b, sc3DLight), SlotButton(b, sc3DDarkShadow));
}

// The frames lie where the raised ones do, with the two colours of each pair swapped.
void Sunken(jrx::Canvas& c, const CGUIButton& b)
{
    c.AddFrame(1, 58, 1, 18, 0, SlotButton(b, scButtonShadow), SlotButton(b, scButtonHighlight));
    c.AddFrame(0, 59, 0, 19, 0, SlotButton(b, sc3DDarkShadow), SlotButton(b, sc3DLight));
}

TEST(ButtonLook, CanvasListsByFlatnessPressAndStyle)
{
    const auto face = [](jrx::Canvas& c, const CGUIButton& b, float inset) {
        Fill(c, SlotButton(b, scButtonFace), inset);
    };
    // The fill reaches the edge, at inset 0, when there is no bevel: on a flat button that is not
    // pressed, and on a pressed one with the bevel switched off. The focus frame goes inside the
    // bevel at 2, in front of the fill at depth 0.5, and a flat released button has none even when
    // active.
    const std::vector<SLookCase> cases = {
        {"raised", false, false, true, false, 7,
         [&](jrx::Canvas& c, const CGUIButton& b) {
             face(c, b, 2);
             Raised(c, b);
         }},
        {"raised, active: focus frame", false, false, true, true, 7,
         [&](jrx::Canvas& c, const CGUIButton& b) {
             face(c, b, 2);
             Raised(c, b);
             c.AddFrame(2, 57, 2, 17, 0.5f, {0, 0, 0}, {0, 0, 0});
         }},
        {"flat released: the fill only", true, false, true, true, 7,
         [&](jrx::Canvas& c, const CGUIButton& b) { face(c, b, 0); }},
        {"flat pressed: sunken", true, true, true, false, 7,
         [&](jrx::Canvas& c, const CGUIButton& b) {
             face(c, b, 2);
             Sunken(c, b);
         }},
        {"pressed without bevel", false, true, false, false, 7,
         [&](jrx::Canvas& c, const CGUIButton& b) { face(c, b, 0); }},
        {"caption style: window colour", false, false, true, false, 3,
         [&](jrx::Canvas& c, const CGUIButton& b) {
             Fill(c, SlotButton(b, scWindow), 2);
             Raised(c, b);
         }},
        {"border only", false, false, true, false, 1, [&](jrx::Canvas& c, const CGUIButton& b) { Raised(c, b); }},
        {"no dummy", false, false, true, false, 8, [](jrx::Canvas&, const CGUIButton&) {}},
    };
    for (const SLookCase& c : cases) {
        SCOPED_TRACE(c.name);
        CGUIButton button(nullptr);
        button.SetRect(0, 0, 60, 20);
        // The face and window colours differ, so a fill taken from the wrong slot does not match.
        button.SetSystemColor(scButtonFace, 10, 20, 30);
        button.SetSystemColor(scWindow, 40, 50, 60);
        button.SetFlat(c.flat);
        button.SetBevelWhenPressed(c.bevelWhenPressed);
        button.SetDummyStyle(c.style);
        if (c.active) button.Activate(false);
        if (c.pressed) button.Press();
        jrx::Canvas actual, expected;
        button.BuildFallbackLook(actual);
        c.expected(expected, button);
        guitest::ExpectSameCanvas(actual, expected);
    }
}

TEST(ButtonLook, ContainersAndLabelsDrawNothing)
{
    // These buttons have the same size as the drawn ones, so the empty canvas comes from the
    // control type alone.
    for (const int type : {CGUIControl::ctContainer, CGUIControl::ctLabel, CGUIControl::ctCustomLabel}) {
        CGUIButton button(nullptr);
        button.SetRect(0, 0, 60, 20);
        button.SetControlType(type);
        jrx::Canvas canvas;
        button.BuildFallbackLook(canvas);
        EXPECT_EQ(canvas.GetListCount(), 0) << type;
    }
}

TEST(ButtonLook, FlatChangeRebuildsTheLook)
{
    CGUIButton button(nullptr);
    button.SetRect(0, 0, 60, 20);
    button.UpdateGraphics();
    // UpdateGraphics must have cleared the flag first. Otherwise the later check would pass
    // without SetFlat having done anything.
    ASSERT_FALSE(button.NeedsRebuild());
    button.SetFlat(true);
    EXPECT_TRUE(button.NeedsRebuild());
    button.UpdateGraphics();
    EXPECT_EQ(button.GetCanvas()->GetListCount(), 1) << "the fill alone";
}

}  // namespace

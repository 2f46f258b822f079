// Moving and dragging drawables through the window manager's event entry:
// the move threshold, moving a window by its caption, dragging a control
// into another window and back to its source.
#include <gtest/gtest.h>

#include <vector>

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIWnd.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"

namespace {

// A window that records the notifications it receives and may keep a
// dropped control.
struct SPanel : CGUIWnd {
    explicit SPanel(DesktopWnd* desktop) : CGUIWnd(desktop) {}
    bool OnNotify(const tvk::CString&, int code, CGUICmdTarget* sender) override
    {
        if (code == gnMoveStarted || code == gnDropped) codes.push_back({code, sender});
        return false;
    }
    int OnDrop(CGUICmdTarget* control) override
    {
        ++drops;
        if (!adopts) return 1;
        CGUICmdTarget* dropped = DropDraggedControl(false);
        AddChild(dropped, false);
        (void)control;
        return 1;
    }
    struct SCode {
        int code;
        CGUICmdTarget* sender;
    };
    std::vector<SCode> codes;
    int drops = 0;
    bool adopts = false;
};

class DragTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plat::ClearMessageQueue();
        plat::ClearKeyStates();
        gui.Init(&desktop, &config);
        // Window at (100, 100); source panel at (20, 30) in it, the target
        // panel at (200, 30); the control at (10, 10) in the source.
        top = Make(nullptr, 100, 100, 400, 300);
        source = Make(top, 20, 30, 150, 150);
        target = Make(top, 200, 30, 150, 150);
        control = Make(source, 10, 10, 40, 40);
        gui.RegisterWindow(top);
        gui.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
    }
    void TearDown() override { plat::ClearMessageQueue(); }

    SPanel* Make(SPanel* parent, int x, int y, int w, int h)
    {
        auto* panel = new SPanel(&desktop);
        if (parent) parent->AddChild(panel, false);
        panel->SetRect(x, y, w, h);
        return panel;
    }
    // Absolute GUI position; `held` keeps the left button down. Input goes
    // through the desktop window, which tracks the button state.
    void MouseTo(int x, int y, bool held)
    {
        desktop.OnMouseMove(x - gui.GetCursorX(), y - gui.GetCursorY(), held ? plat::MK_LBUTTON : 0);
    }
    void Press(int x, int y)
    {
        MouseTo(x, y, false);
        desktop.OnLButtonDown(plat::MK_LBUTTON);
    }
    void Release() { desktop.OnLButtonUp(0); }

    ConfigFile config;
    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, 640, 480};
    CGUIWndManager& gui = *desktop.GetGUI();
    SPanel* top = nullptr;
    SPanel* source = nullptr;
    SPanel* target = nullptr;
    SPanel* control = nullptr;
};

}  // namespace

TEST_F(DragTest, AMoveStartsAtTheThresholdAndTheControlReturns)
{
    control->SetMovable(true);
    control->SetDepthOffset(2);
    target->SetDepthOffset(5);
    Press(135, 145);  // inside the control at absolute (130, 140)
    MouseTo(139, 149, true);
    EXPECT_FALSE(control->IsMoving()) << "4 units are not enough";
    EXPECT_EQ(control->GetParent(), source);
    MouseTo(140, 145, true);
    ASSERT_TRUE(control->IsMoving()) << "5 units in x start the move";
    ASSERT_EQ(source->codes.size(), 1u);
    EXPECT_EQ(source->codes[0].code, gnMoveStarted);
    // Lifted: a child of the window at the same place, above everything.
    EXPECT_EQ(top->GetDraggedControl(), control);
    EXPECT_EQ(control->GetParent(), top);
    EXPECT_TRUE(control->IsGraphicsRoot());
    EXPECT_GE(control->GetZ(), target->GetZ());
    MouseTo(160, 165, true);
    EXPECT_EQ(control->GetAbsoluteX(), 130 + 160 - 135) << "the control follows from the press place";
    EXPECT_EQ(control->GetAbsoluteY(), 140 + 165 - 145);
    Release();
    EXPECT_FALSE(control->IsMoving());
    EXPECT_EQ(top->GetDraggedControl(), nullptr);
    EXPECT_EQ(control->GetParent(), source) << "back into its source";
    EXPECT_EQ(control->GetPosX(), 10);
    EXPECT_EQ(control->GetPosY(), 10);
    EXPECT_EQ(control->GetDepthOffset(), 2);
    EXPECT_FALSE(control->IsGraphicsRoot());
}

TEST_F(DragTest, AWindowMovesOnlyByItsCaption)
{
    top->SetMovable(true);
    Press(150, 150);
    MouseTo(170, 170, true);
    EXPECT_FALSE(top->IsMoving()) << "no caption: no move";
    Release();
    SPanel* caption = Make(top, 0, 0, 400, 20);
    caption->SetName("_Caption");
    Press(300, 110);
    MouseTo(304, 110, true);
    EXPECT_FALSE(top->IsMoving());
    MouseTo(310, 115, true);
    ASSERT_TRUE(top->IsMoving());
    EXPECT_EQ(top->GetPosX(), 110);
    EXPECT_EQ(top->GetPosY(), 105);
    Release();
    EXPECT_FALSE(top->IsMoving());
    EXPECT_EQ(top->GetPosX(), 110) << "a window stays where it was moved";
}

TEST_F(DragTest, ADraggedControlDropsIntoAnotherWindowOrGoesBack)
{
    struct SCase {
        bool adopts;
        bool returns;
    };
    for (const SCase c : {SCase{true, false}, SCase{false, true}}) {
        SCOPED_TRACE(c.adopts);
        TearDown();
        SetUp();
        control->SetDragEnabled(true);
        control->SetReturnAfterDrop(c.returns);
        target->adopts = c.adopts;
        Press(135, 145);
        ASSERT_EQ(control->BeginDrag(true), control);
        EXPECT_TRUE(control->IsDragging());
        ASSERT_EQ(source->codes.size(), 1u);
        EXPECT_EQ(source->codes[0].code, gnMoveStarted);
        desktop.OnRButtonDown(plat::MK_RBUTTON | plat::MK_LBUTTON);
        EXPECT_TRUE(control->IsDragging()) << "a press during the drag is dropped";
        MouseTo(350, 200, true);  // over the target panel at absolute (300, 130)
        EXPECT_EQ(control->GetAbsoluteX(), 130 + 350 - 135);
        Release();
        EXPECT_EQ(target->drops, 1);
        ASSERT_EQ(top->codes.size(), 1u) << "the target's parent hears of the drop";
        EXPECT_EQ(top->codes[0].code, gnDropped);
        EXPECT_EQ(top->codes[0].sender, target);
        EXPECT_EQ(top->GetDraggedControl(), nullptr);
        EXPECT_FALSE(control->IsDragging());
        EXPECT_EQ(control->GetParent(), c.adopts ? target : source);
        if (c.returns) {
            EXPECT_EQ(control->GetPosX(), 10) << "back at its old place in its source";
            EXPECT_EQ(control->GetPosY(), 10);
        }
    }
}

TEST_F(DragTest, AReleaseOnADragEnabledControlPicksItUp)
{
    control->SetDragEnabled(true);
    Press(135, 145);
    Release();
    EXPECT_TRUE(control->IsDragging());
    EXPECT_EQ(top->GetDraggedControl(), control);
    control->MoveTo(0, 0);
    control->StopMoving();
    top->SetDraggedControl(nullptr, true);
    EXPECT_EQ(control->GetParent(), source);
    EXPECT_EQ(control->GetPosX(), 10);
}

TEST_F(DragTest, CanDropNeedsEveryAncestorAndCenterOnMouseCentres)
{
    // The control reaches outside its source: a point there is not a drop.
    control->SetRect(140, 10, 40, 40);
    EXPECT_TRUE(control->CanDrop(nullptr, 265, 145));
    EXPECT_FALSE(control->CanDrop(nullptr, 275, 145));
    EXPECT_TRUE(top->CanDrop(nullptr, 110, 110));
    MouseTo(300, 300, false);
    control->CenterOnMouse();
    EXPECT_EQ(control->GetAbsoluteX() + 20, 300);
    EXPECT_EQ(control->GetAbsoluteY() + 20, 300);
}

// A click picks a control up, moves without a button carry it and the next
// click drops it where the cursor is; neither the source on the way nor the
// control itself takes the drop.
TEST_F(DragTest, AControlPickedUpByAClickIsCarriedToTheNextClick)
{
    control->SetMovable(true);
    control->SetDragEnabled(true);
    Press(135, 145);
    Release();
    ASSERT_EQ(top->GetDraggedControl(), control);
    MouseTo(160, 160, false);  // still over the source
    EXPECT_EQ(top->GetDraggedControl(), control) << "a move without a button does not drop";
    EXPECT_EQ(control->GetAbsoluteX(), 130 + 160 - 135) << "the control follows the cursor";
    MouseTo(350, 200, false);  // over the target
    Press(350, 200);
    Release();
    EXPECT_EQ(top->GetDraggedControl(), nullptr);
    EXPECT_EQ(source->drops, 0);
    EXPECT_EQ(control->drops, 0);
    EXPECT_EQ(target->drops, 1);
    ASSERT_EQ(top->codes.size(), 1u);
    EXPECT_EQ(top->codes[0].sender, target);
    EXPECT_EQ(control->GetParent(), source) << "back in its source, as nobody adopted it";
}

// A held drag whose button went up outside every window ends on the next
// move; a drop where the control started reaches the source beneath it,
// not the control.
TEST_F(DragTest, AHeldDragEndsOnTheNextMoveWithoutTheButton)
{
    control->SetMovable(true);
    Press(135, 145);
    MouseTo(160, 160, true);
    ASSERT_TRUE(control->IsMoving());
    MouseTo(140, 150, false);
    EXPECT_EQ(top->GetDraggedControl(), nullptr);
    EXPECT_EQ(source->drops, 1);
    EXPECT_EQ(control->drops, 0) << "not dropped on itself";
    ASSERT_EQ(top->codes.size(), 1u);
    EXPECT_EQ(top->codes[0].sender, source);
}

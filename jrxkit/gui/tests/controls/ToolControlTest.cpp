// Tool windows in a main window 500 x 626: the strip of minimized windows,
// sliding, edge sides, auto-hide, maximizing, the caption buttons and
// reading one through a game window's own keyword.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUIToolControl.h"
#include "jrxkit/gui/tests/GUITestTree.h"
#include "platform/window/Messages.h"
#include "platform/window/VirtualKeys.h"
#include "jrxkit/gui/tests/WindowFileText.h"

namespace {

// Minimized windows are 200 wide, so two fit side by side in 500 and a third needs a new row.
constexpr int kClientWidth = 500;
// A strip row takes 26 pixels, so the bottom row starts at 626 - 26 = 600, which gives the slide
// test a round distance.
constexpr int kClientHeight = 626;
constexpr int kCaptionHeight = 20;

// The order is that of the caption layout from right to left, with the close button outermost.
const char* const kToolButtonNames[] = {"_ButtonClose", "_ButtonPin", "_ButtonMaximize", "_ButtonMinimize"};

struct SRect {
    int x, y, w, h;
};

class ToolControlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Messages and key states are reached through free functions, not through the desktop, so
        // they are cleared here lest an earlier test's leftovers reach this one.
        plat::ClearMessageQueue();
        plat::ClearKeyStates();
        gui.Init(&desktop, &config);
        main = new guitest::CTestWnd(&desktop);
        main->SetName("Main");
        main->SetRect(0, 0, kClientWidth, kClientHeight);
        gui.RegisterWindow(main);
        gui.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
        // Its own activation is not what the tests look for.
        main->log.notes.clear();
    }
    void TearDown() override { plat::ClearMessageQueue(); }

    // A tool window with a caption holding the four caption buttons, at
    // (x, y) in the main window.
    CGUIToolControl* MakeTool(const SRect& rect)
    {
        auto* tool = new CGUIToolControl(main);
        tool->SetName("Tool");
        auto* caption = new CGUIControl(tool);
        caption->SetName("_Caption");
        tool->AddChild(caption, false);
        caption->SetRect(0, 0, rect.w, kCaptionHeight);
        for (const char* name : kToolButtonNames) {
            auto* button = new CGUIButton(caption);
            button->SetName(name);
            caption->AddChild(button, false);
            // All four buttons start at the same spot. Placing them is left to the tool's caption
            // layout, so the positions tested later cannot come from here.
            button->SetRect(0, 0, 16, 14);
        }
        main->AddChild(tool, false);
        tool->SetRect(rect.x, rect.y, rect.w, rect.h);
        // PostLoad comes last, when the caption, the buttons, their names and the final rectangle
        // are all in place.
        tool->PostLoad();
        return tool;
    }

    static CGUIControl* Part(CGUIToolControl* tool, const char* name)
    {
        // The search goes through all depths because the buttons are children of the caption, not
        // of the tool. Callers use the result unchecked, so the name must exist.
        return static_cast<CGUIControl*>(tool->FindChildRecursive(name));
    }
    // The button reports a click to its parent, as a pressed button does.
    static void Click(CGUIToolControl* tool, const char* name)
    {
        CGUIControl* button = Part(tool, name);
        // The button's parent is the caption, so the click has to climb one level further before
        // the tool hears it. No cursor is involved, so this works wherever the button lies.
        button->NotifyParent(button->GetName(), gnButtonClicked, button);
    }
    // A press and a release over the middle of the part `name`.
    void ClickWithMouse(CGUIToolControl* tool, const char* name)
    {
        const CGUIControl* part = Part(tool, name);
        const int x = part->GetAbsoluteX() + part->GetWidth() / 2, y = part->GetAbsoluteY() + part->GetHeight() / 2;
        // OnMouseMove takes a movement, not a position, so the current cursor position is
        // subtracted from the target.
        desktop.OnMouseMove(x - gui.GetCursorX(), y - gui.GetCursorY(), 0);
        desktop.OnLButtonDown(plat::MK_LBUTTON);
        desktop.OnLButtonUp(0);
    }
    // One frame of `ms` milliseconds.
    void Frame(int ms)
    {
        // The clock moves first, so the idle pass already sees the new time when it advances
        // slides and puts windows back on their edges.
        gui.AdvanceGuiTime(uint32_t(ms));
        gui.IdlePass();
    }

    // Declared before the desktop and so destroyed after it, because the GUI is handed its address
    // in SetUp.
    ConfigFile config;
    DesktopWnd desktop{new CGUIWndManager, nullptr, nullptr, 0, 0, kClientWidth, kClientHeight};
    // Bound to the manager the desktop holds, so this member must stay below the desktop: members
    // are initialized in the order of their declaration.
    CGUIWndManager& gui = *desktop.GetGUI();
    guitest::CTestWnd* main = nullptr;
};

void ExpectRect(const CGUIToolControl* tool, const SRect& rect, const std::string& what)
{
    EXPECT_EQ(tool->GetPosX(), rect.x) << what;
    EXPECT_EQ(tool->GetPosY(), rect.y) << what;
    EXPECT_EQ(tool->GetWidth(), rect.w) << what;
    EXPECT_EQ(tool->GetHeight(), rect.h) << what;
}

// Moves the window off its edge along the axis the edge holds.
void Disturb(CGUIToolControl* tool, int side)
{
    // The left and right sides fix x and get the 7 pixels there; the other sides fix y.
    const bool horizontal = side == CGUIToolControl::sdLeft || side == CGUIToolControl::sdRight;
    tool->MoveBy(horizontal ? 7 : 0, horizontal ? 0 : 7, 0);
}

}  // namespace

TEST_F(ToolControlTest, TheStripFillsRowsFromTheBottomAndClosesGaps)
{
    // The three rectangles differ in place and size, so a window restored to another one's
    // rectangle would be noticed.
    const SRect open[] = {{10, 10, 300, 200}, {20, 30, 250, 150}, {40, 50, 120, 100}};
    CGUIToolControl* tools[3] = {};
    for (int i = 0; i < 3; ++i) tools[i] = MakeTool(open[i]);
    for (CGUIToolControl* tool : tools) tool->ToggleMinimize();
    const int c = kClientHeight;
    // Slots fill from the left: x 0 to 200, then 200 to 400. A third would end at 600, beyond the
    // 500 of the client area, so it starts a row above at 626 - 52 = 574. Each window is 20 high
    // within its row of 26.
    ExpectRect(tools[0], {0, c - 26, 200, kCaptionHeight}, "first");
    ExpectRect(tools[1], {200, c - 26, 200, kCaptionHeight}, "second");
    ExpectRect(tools[2], {0, c - 52, 200, kCaptionHeight}, "third: no room left in the bottom row");

    // The first window frees slot 0. The other two keep their order and are laid out afresh, which
    // brings the third from the upper row down to the second slot.
    tools[0]->ToggleMinimize();
    ExpectRect(tools[0], open[0], "restored");
    ExpectRect(tools[1], {0, c - 26, 200, kCaptionHeight}, "second moves into the gap");
    ExpectRect(tools[2], {200, c - 26, 200, kCaptionHeight}, "third moves down");

    // Leaving the strip by another side re-lays it out as well.
    tools[1]->SetSlideSide(CGUIToolControl::sdInPlace);
    ExpectRect(tools[2], {0, c - 26, 200, kCaptionHeight}, "after the second left by a new side");
}

TEST_F(ToolControlTest, ASlideLandsExactlyOnItsTarget)
{
    // 600 pixels from the strip slot (0, 600) back to (0, 0) at 6000 pixels
    // per second.
    const struct {
        int frameMs;
        // The count is 600 pixels divided by the step and rounded up. 10 ms moves 60 pixels,
        // giving 10 frames; 16 ms moves 96, giving 6.25 and so 7; 7 ms moves 42, giving about 14.3
        // and so 15.
        int frames;
    } cases[] = {{10, 10}, {16, 7}, {7, 15}};
    for (const auto& test : cases) {
        const std::string what = std::to_string(test.frameMs) + " ms frames";
        CGUIToolControl* tool = MakeTool({0, 0, 300, 200});
        // Minimized before sliding is switched on, so the window jumps to its slot at once and the
        // measured slide starts from y = 600.
        tool->Minimize(true, false);
        ASSERT_EQ(tool->GetPosY(), 600);
        tool->SetSlideEnabled(1);
        Frame(test.frameMs);
        tool->ToggleMinimize();
        int lastY = tool->GetPosY();
        // All frames but the last must still be under way, each one higher than the one before and
        // none at the target yet.
        for (int frame = 1; frame < test.frames; ++frame) {
            Frame(test.frameMs);
            ASSERT_TRUE(tool->IsSliding()) << what << ", frame " << frame;
            EXPECT_LT(tool->GetPosY(), lastY) << what;
            EXPECT_GT(tool->GetPosY(), 0) << what;
            lastY = tool->GetPosY();
        }
        // The last step may be longer than the way left: seven frames of 96 make 672, and the
        // window must still stop at 0 instead of overshooting by 72.
        Frame(test.frameMs);
        EXPECT_FALSE(tool->IsSliding()) << what;
        ExpectRect(tool, {0, 0, 300, 200}, what);
        // RemoveChild hands the tool back and the test deletes it, so the next case starts with an
        // empty main window and a free strip.
        delete main->RemoveChild(tool);
    }
}

TEST_F(ToolControlTest, EdgeSidesHideAllButTheVisiblePartAndStayOnTheirEdge)
{
    const int c = kClientHeight;
    const struct {
        int side;
        // Left and right keep 200 pixels in view, top and bottom 26. For a window of 300 x 200
        // this gives x = -100 or 300 and y = -174 or 600. Docked, the whole window lies against
        // the edge, as at x = 500 - 300 = 200. The other coordinate stays as it was, 100 or 50.
        int hiddenX, hiddenY, dockedX, dockedY;
    } cases[] = {
        {CGUIToolControl::sdLeft, 200 - 300, 50, 0, 50},
        {CGUIToolControl::sdRight, kClientWidth - 200, 50, kClientWidth - 300, 50},
        {CGUIToolControl::sdTop, 100, 26 - 200, 100, 0},
        {CGUIToolControl::sdBottom, 100, c - 26, 100, c - 200},
    };
    for (const auto& test : cases) {
        const std::string what = "side " + std::to_string(test.side);
        // The window starts at (100, 50), touching no edge, so both minimizing and restoring have
        // to bring it to its side.
        CGUIToolControl* tool = MakeTool({100, 50, 300, 200});
        tool->SetSlideSide(test.side);
        tool->Minimize(false, false);
        ExpectRect(tool, {test.hiddenX, test.hiddenY, 300, 200}, what + " minimized keeps its size");
        // A window on an edge side is checked every frame: the shift is undone by the next idle
        // pass, whether the window is hidden or docked.
        Disturb(tool, test.side);
        Frame(10);
        ExpectRect(tool, {test.hiddenX, test.hiddenY, 300, 200}, what + " put back hidden by the frame");
        // Unlike a window from the strip, this one does not go back to its open position: with the
        // left side it ends at x = 0, not at 100.
        tool->Restore(false, false);
        ExpectRect(tool, {test.dockedX, test.dockedY, 300, 200}, what + " restored against its edge");
        Disturb(tool, test.side);
        Frame(10);
        ExpectRect(tool, {test.dockedX, test.dockedY, 300, 200}, what + " put back docked by the frame");
        delete main->RemoveChild(tool);
    }
}

TEST_F(ToolControlTest, AutoHideAndRestoreOnActivation)
{
    const struct {
        bool pinned;
        bool minimizedAfterDeactivation;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& test : cases) {
        CGUIToolControl* tool = MakeTool({10, 10, 300, 200});
        tool->SetMinimizeOnDeactivation(true);
        tool->SetRestoreOnActivation(true);
        // One toggle pins a new tool, and a pinned tool ignores the loss of activation.
        if (test.pinned) tool->TogglePin();
        tool->Activate(false);
        tool->Deactivate(false);
        EXPECT_EQ(tool->IsMinimized(), test.minimizedAfterDeactivation) << "pinned " << test.pinned;
        // This restores the unpinned tool. The pinned one was never minimized, so for it the
        // second activation must change nothing.
        tool->Activate(false);
        EXPECT_FALSE(tool->IsMinimized()) << "activation restores";
        ExpectRect(tool, {10, 10, 300, 200}, "after activation");
        delete main->RemoveChild(tool);
    }
}

TEST_F(ToolControlTest, MaximizeMinimizeRestoreReturnsToTheSizeBeforeMaximizing)
{
    CGUIToolControl* tool = MakeTool({50, 60, 300, 200});
    // The rectangle (50, 60, 300, 200) has to be remembered here and survive the next two steps.
    // If minimizing or maximizing again stored the current rectangle, the final restore would give
    // the client area or the strip slot.
    tool->ToggleMaximize();
    ExpectRect(tool, {0, 0, kClientWidth, kClientHeight}, "maximized");
    tool->ToggleMinimize();
    EXPECT_FALSE(tool->IsMaximized());
    ExpectRect(tool, {0, kClientHeight - 26, 200, kCaptionHeight}, "minimized");
    tool->ToggleMaximize();
    ExpectRect(tool, {0, 0, kClientWidth, kClientHeight}, "maximized from the strip");
    tool->Restore(false, false);
    ExpectRect(tool, {50, 60, 300, 200}, "restored");
}

TEST_F(ToolControlTest, CaptionButtonClicksAreConsumedOthersGoUp)
{
    CGUIToolControl* tool = MakeTool({10, 10, 300, 200});
    // A direct child of the tool that is none of its caption buttons, used to show what passes
    // through.
    auto* other = new CGUIControl(tool);
    other->SetName("Other");
    tool->AddChild(other, false);

    // The clicks build on each other: each acts on the state the last one left, and closing comes
    // last because it hides the tool.
    Click(tool, "_ButtonPin");
    EXPECT_TRUE(tool->IsPinned());
    Click(tool, "_ButtonMaximize");
    EXPECT_TRUE(tool->IsMaximized());
    Click(tool, "_ButtonMinimize");
    EXPECT_TRUE(tool->IsMinimized());
    Click(tool, "_ButtonClose");
    EXPECT_TRUE(tool->IsHidden());
    other->NotifyParent("Other", gnButtonClicked, other);
    // This too must stop at the tool; the single note counted below is the click of "Other".
    Part(tool, "_Caption")->NotifyParent("_Caption", gnMouseEntered, nullptr);
    ASSERT_EQ(main->log.notes.size(), 1u) << "only the click of another control reaches the parent";
    EXPECT_EQ(main->log.notes[0].name, "Other");
}

TEST_F(ToolControlTest, TheCloseClickOfTheMouseIsConsumed)
{
    CGUIToolControl* tool = MakeTool({10, 10, 300, 200});
    // A real click yields two notifications where the Click helper sends one: pressed on the way
    // down and clicked on release. Just the second closes the tool.
    ClickWithMouse(tool, "_ButtonClose");
    EXPECT_TRUE(tool->IsHidden());
    const std::vector<int> codes = main->log.Codes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), gnButtonPressed), codes.end()) << "the press goes up";
    EXPECT_EQ(std::find(codes.begin(), codes.end(), gnButtonClicked), codes.end()) << "the click does not";
}

TEST_F(ToolControlTest, AHookDecidesWhatTheHandlerListLeaves)
{
    CGUIToolControl* tool = MakeTool({10, 10, 300, 200});
    auto* other = new CGUIControl(tool);
    other->SetName("Other");
    tool->AddChild(other, false);
    int calls = 0;
    // The hook is a plain function pointer with a data pointer, so the lambda captures nothing and
    // counts through the address of calls. That variable must live as long as the hook can run.
    tool->SetNotifyHook(
        [](void* data, const tvk::CString& name, int, CGUICmdTarget*) {
            ++*static_cast<int*>(data);
            // True means the hook has dealt with the notification and it stops here; false lets it
            // go on to the parent.
            return name == "Other";
        },
        &calls);
    other->NotifyParent("Other", gnButtonClicked, other);
    EXPECT_EQ(calls, 1);
    Click(tool, "_ButtonMaximize");
    EXPECT_EQ(calls, 1) << "a caption button's entry runs without the hook";
    EXPECT_TRUE(tool->IsMaximized());
    // The hook goes by the name, not by the sender: the same control under another name is
    // counted, refused and passed up.
    other->NotifyParent("Another", 3, other);
    EXPECT_EQ(calls, 2);
    ASSERT_EQ(main->log.notes.size(), 1u) << "what the hook refuses goes up";
    EXPECT_EQ(main->log.notes[0].code, 3);
}

TEST_F(ToolControlTest, TheCaptionLayoutPlacesMarkedButtonsFromTheRight)
{
    CGUIToolControl* tool = MakeTool({10, 10, 200, 150});
    const struct {
        const char* name;
        // The first button starts 25 pixels from the right, at 200 - 25 = 175. Each next one is 19
        // further left, its width of 16 and a gap of 3: 156, 137, 118.
        int x;
        const char* text;
    } open[] = {{"_ButtonClose", 175, ""},
                {"_ButtonPin", 156, "/"},
                {"_ButtonMaximize", 137, "#"},
                {"_ButtonMinimize", 118, "_"}};
    for (const auto& button : open) {
        CGUIControl* part = Part(tool, button.name);
        EXPECT_EQ(part->GetPosX(), button.x) << button.name;
        EXPECT_EQ(part->GetPosY(), 6) << button.name;
        EXPECT_EQ(part->GetToolWindowInt(0), 1) << button.name;
        EXPECT_STREQ(part->GetCaption().CStr(), button.text) << button.name;
    }
    EXPECT_STREQ(Part(tool, "_ButtonMaximize")->GetTooltip()->CStr(), "Maximize");
    EXPECT_STREQ(Part(tool, "_ButtonPin")->GetTooltip()->CStr(), "Autohide");

    // Both states change the look of their buttons: the pin goes from "/" to "!", and minimize
    // turns into a restore button with "^".
    tool->TogglePin();
    tool->ToggleMinimize();
    EXPECT_STREQ(Part(tool, "_ButtonPin")->GetCaption().CStr(), "!");
    CGUIControl* minimize = Part(tool, "_ButtonMinimize");
    EXPECT_STREQ(minimize->GetCaption().CStr(), "^");
    EXPECT_STREQ(minimize->GetTooltip()->CStr(), "Restore");
    EXPECT_EQ(minimize->GetTextY(), 2);
    // 175 - 57 = 118, the same place as in the open window, since this tool was already 200 wide.
    EXPECT_EQ(minimize->GetPosX(), 175 - 3 * 19) << "placed within the minimized width of 200";

    // A hidden button leaves its place to the next.
    Part(tool, "_ButtonPin")->Hide();
    // With the pin out of the row, the maximize button moves up from the third place at 137 to the
    // second at 156.
    tool->LayoutCaption();
    EXPECT_EQ(Part(tool, "_ButtonMaximize")->GetPosX(), 156);
}

TEST_F(ToolControlTest, ASlideHandleTogglesMinimizing)
{
    CGUIToolControl* tool = MakeTool({10, 10, 300, 200});
    tool->SetSlideSide(CGUIToolControl::sdLeft);
    auto* handle = new CGUIControl(tool);
    handle->SetName("Handle");
    tool->AddChild(handle, false);
    // Hidden beforehand, so that its being visible below can be put down to SetSlideHandle.
    handle->Hide();
    tool->SetSlideHandle(handle);
    // The handle takes over from the minimize button, which is hidden so that the two do not stand
    // side by side.
    EXPECT_TRUE(Part(tool, "_ButtonMinimize")->IsHidden());
    EXPECT_FALSE(handle->IsHidden());
    handle->NotifyParent("Handle", gnButtonClicked, handle);
    EXPECT_TRUE(tool->IsMinimized());
    handle->NotifyParent("Handle", gnButtonClicked, handle);
    EXPECT_FALSE(tool->IsMinimized());
    // Both clicks on the handle were used up by the tool and none reached the main window.
    EXPECT_TRUE(main->log.notes.empty());
}

namespace {

// A game window that makes tool controls from its own keyword.
class CToolHost : public CGUIWnd {
public:
    using CGUIWnd::CGUIWnd;
    // Returns 0 when the keyword is not its own, 1 when it has added a control and -1 when reading
    // that control failed.
    int ReadCustomControl(jrx::CLoadStream& stream) override
    {
        const char* keyword = stream.ReadString();
        if (!keyword || std::strcmp(keyword, "TOOL_WND") != 0) return 0;
        // The unique_ptr deletes the half-read tool when Read fails. Ownership passes to the
        // window through release only after a successful read.
        std::unique_ptr<CGUIToolControl> tool(new CGUIToolControl(this));
        if (tool->Read(stream) != 0) return -1;
        AddChild(tool.release(), true);
        return 1;
    }
};

using guitest::Component;

}  // namespace

TEST_F(ToolControlTest, AGameWindowReadsAToolControlFromItsOwnKeyword)
{
    std::string buttons;
    // The buttons are given a size but no position, so where they end up is the work of the
    // caption layout.
    for (const char* name : kToolButtonNames) buttons += Component("CONTROL", name, "WIDTH 16 HEIGHT 14");
    const std::string caption = Component("CAPTION", "_Caption", "WIDTH 240 HEIGHT 20", buttons);
    const std::string text = Component("WINDOW", "Host", "WIDTH 500 HEIGHT 626",
                                       Component("TOOL_WND", "Tools", "POSX 30 POSY 40 WIDTH 240 HEIGHT 160", caption));
    CToolHost host(&desktop);
    ASSERT_EQ(host.LoadFromString(text.c_str()), 0);
    ASSERT_EQ(host.GetChildCount(), 1);
    auto* tool = static_cast<CGUIToolControl*>(host.GetChild(0));
    // The cast above is unchecked; this assertion stops the test before the pointer is used if the
    // child is of another class.
    ASSERT_TRUE(tool->IsClass("CGUIToolControl"));
    EXPECT_EQ(tool->GetDummyStyle() & 2, 2) << "the caption bit";
    // The same 25 pixels from the right as for a tool built in code, here 240 - 25 = 215.
    EXPECT_EQ(Part(tool, "_ButtonClose")->GetPosX(), 240 - 25);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(tool->WasButtonVisible(i));
    Click(tool, "_ButtonMinimize");
    EXPECT_TRUE(tool->IsMinimized());
    EXPECT_EQ(tool->GetHeight(), 20) << "the caption's height";
    tool->ToggleMinimize();
}

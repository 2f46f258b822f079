// The shared game windows as a player meets them in the running program:
// over the first screen a tutorial hint pointing at a place with its arrow,
// a tooltip by the pointer and a warning whose dialog grows with its text,
// all in one drawn frame; Enter answers the warning and the next frame shows
// the screen beneath. The frames are kept as "shared_windows_*.tga" in the
// tests' output folder.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/TutorialWindowList.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/TooltipWndVYX.h"
#include "VyxLib/windows/TutorialWnd.h"
#include "VyxLib/windows/VYXDialogWnd.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/ShippedLooks.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/console/GUIConsoleWnd.h"
#include "jrxkit/gui/controls/GUIEdit.h"
#include "jrxkit/gui/controls/GUITerminal.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::kButtonFace;
using gametest::SPixel;
using gametest::SScreenshot;

constexpr SPixel kAlertIcon = {230, 180, 40};
// The exclamation mark on the alert's plate.
constexpr SPixel kAlertSign = {38, 26, 8};
using gametest::kDialogFace;
constexpr SPixel kTooltipFrame = {200, 176, 96};
constexpr SPixel kTooltipFace = {24, 28, 36};
constexpr SPixel kTooltipText = {240, 242, 246};
constexpr SPixel kTutorialArrow = {240, 200, 40};
// The file's height of the dialog, which a long text exceeds.
constexpr int kDialogFileHeight = 200;

constexpr int kPointerX = 300, kPointerY = 400;
// A place in the lower right quarter: the hint's fourth arrow points at it.
constexpr int kHintX = 1000, kHintY = 800;

const char16_t kLongWarning[] =
    u"The squad you are about to leave behind still carries the only field radio of the team, two medical kits "
    u"and most of the spare ammunition. Once the transport lifts off nobody can reach them again before the next "
    u"mission, and whatever they carry stays on the battlefield for good. Consider whether a soldier of the "
    u"landing party should take the radio first, or whether the whole squad should board the transport now. "
    u"This choice cannot be taken back afterwards.";

// A bottom-right arrow is drawn as the triangle that points at its
// corner: a good part of its square in the arrow's colour, and the middle of
// that colour in the quarter next to the corner.
testing::AssertionResult PointsToTheBottomRight(const gametest::CGameScreen& screen, const SScreenshot& shot,
                                                const CGUIWnd& arrow)
{
    const double share = screen.ShareNear(shot, arrow, kTutorialArrow);
    const std::array<int, 3> centre = screen.CentreNear(shot, arrow, kTutorialArrow);
    const int middleX = arrow.GetAbsoluteX() + arrow.GetWidth() / 2;
    const int middleY = arrow.GetAbsoluteY() + arrow.GetHeight() / 2;
    if (share > 0.15 && centre[2] > 0 && centre[0] > middleX && centre[1] > middleY) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the arrow's colour covers " << share << " of it, centred at (" << centre[0]
                                       << ", " << centre[1] << "), the arrow's middle is (" << middleX << ", "
                                       << middleY << ")";
}

class SharedWindowsScreenTest : public gametest::CGameRunTest {};

TEST_F(SharedWindowsScreenTest, AHintATooltipAndAGrowingWarningOverTheFirstScreenThenTheScreenBeneath)
{
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CTooltipWndVYX* tooltip = nullptr;
    CTutorialWnd* tutorial = nullptr;
    CVYXDialogWnd* dialog = nullptr;
    int answer = -1;
    bool ownDatabase = false;
    const auto control = [&](const char* name) -> const CGUIWnd& { return *FindControl(dialog, name); };

    screen.Then([&] { tutorial->ShowTutorial(0, false, true, kHintX, kHintY); });
    screen.Then([&] {
        tvk::CMLString caption("WARNING"), body;
        body.SetWide(tvk::CWString(kLongWarning));
        answer = manager->ShowDialog(0x4006, 3, caption, body, manager->GetMainMenuWindow(), nullptr);
    });
    // The pointer rests while the warning is up; activating a window would hide the tooltip.
    screen.Then([&] { screen.PostMouseTo(kPointerX, kPointerY); });
    // The move starts the hint delay; its expiry finds no hint under the pointer and hides the tooltip, so
    // the tooltip is shown only once that delay has run out (a slow frame rate would otherwise race it).
    // The cursor can reach the place a frame before its move message starts the delay: the quiet state
    // must hold for a few frames in a row.
    auto quietFrames = std::make_shared<int>(0);
    screen.WaitFor(
        [&, quietFrames] {
            const bool quiet =
                std::abs(manager->GetCursorX() - kPointerX) <= 1 && !manager->HasTimerEntry(tooltip->GetTimerId());
            *quietFrames = quiet ? *quietFrames + 1 : 0;
            return *quietFrames >= 3;
        },
        [&] {
            tvk::CMLString hint;
            hint.SetWide(tvk::CWString(u"A hint by the pointer"));
            tooltip->SetCaption(hint, false);
            tooltip->PlaceAtCursor();
            tooltip->Show();
        });
    screen.Shoot("shared_windows_dialog");
    screen.Check("shared_windows_dialog", [&](const SScreenshot& shot) {
        EXPECT_FALSE(dialog->IsHidden());
        EXPECT_GT(dialog->GetHeight(), kDialogFileHeight) << "the long text grows the dialog";
        EXPECT_GT(screen.ShareNear(shot, control("ButtonOk"), kButtonFace, 3), 0.5) << "the face of the moved button";
        // The warning's icon: the alert's plate with its exclamation mark.
        EXPECT_GT(screen.ShareNear(shot, control("IconAlert"), kAlertIcon, 2), 0.6);
        EXPECT_GT(screen.CountNear(shot, control("IconAlert"), kAlertSign, 4), 40) << "the alert's sign";
        EXPECT_GT(screen.CountApart(shot, control("LabelBodyText"), kDialogFace), 200) << "the body text is drawn";
        const CGUIWnd& frameLeft = *FindControl(tooltip, "Left");
        EXPECT_FALSE(tooltip->IsHidden());
        EXPECT_GT(tooltip->GetWidth(), 3 * tooltip->GetHeight()) << "a short hint stays on one line";
        EXPECT_NEAR(frameLeft.GetAbsoluteX(), kPointerX, 1) << "the tooltip starts at the pointer";
        EXPECT_LE(tooltip->GetAbsoluteY() + tooltip->GetHeight(), manager->GetCursorY()) << "and ends above it";
        EXPECT_GT(screen.ShareNear(shot, frameLeft, kTooltipFrame), 0.5);
        // The hint is light on a dark face of its own, whatever lies below.
        const CGUIWnd& text = *FindControl(tooltip, "Text");
        EXPECT_GT(screen.ShareNear(shot, text, kTooltipFace), 0.5) << "the tooltip's face";
        EXPECT_GT(screen.CountNear(shot, text, kTooltipText, 3), 10) << "the hint's letters on it";
        const CGUIControl* arrow = tutorial->GetArrow(4);
        ASSERT_TRUE(arrow && !arrow->IsHidden());
        EXPECT_NEAR(arrow->GetAbsoluteX() + arrow->GetWidth(), kHintX, 1) << "the arrow's corner is on the place";
        EXPECT_NEAR(arrow->GetAbsoluteY() + arrow->GetHeight(), kHintY, 1);
        EXPECT_TRUE(PointsToTheBottomRight(screen, shot, *arrow));
        screen.PostKey(plat::VK_RETURN);
    });
    screen.WaitFor([&] { return answer != -1; });
    screen.Shoot("shared_windows_beneath");
    screen.Check("shared_windows_beneath", [&](const SScreenshot& shot) {
        EXPECT_TRUE(dialog->IsHidden());
        EXPECT_LT(screen.ShareNear(shot, control("ButtonOk"), kButtonFace, 3), 0.1) << "no button where it was";
        EXPECT_LT(screen.ShareNear(shot, control("IconAlert"), kAlertIcon, 2), 0.1);
        EXPECT_TRUE(PointsToTheBottomRight(screen, shot, *tutorial->GetArrow(4))) << "the hint stays";
        screen.PostKey(plat::VK_ESCAPE);
    });
    screen.WaitFor([&] { return tutorial->IsHidden(); });
    screen.Quit();

    const int code = Run(run, [&](CGameWndManager& game) {
        manager = &game;
        tooltip = dynamic_cast<CTooltipWndVYX*>(game.GetToolTip());
        tutorial = game.TutorialWindow();
        dialog = dynamic_cast<CVYXDialogWnd*>(game.GetDialog(3));
        // The first screen has no game database yet; the hint's row shows its arrow.
        ownDatabase = !GSharedData();
        if (ownDatabase) CreateSharedData(&game)->LoadAll();
        CTutorialWindowList* hints = GetTutorialWindowList();
        if (!tooltip || !tutorial || !dialog || !hints || hints->list.empty()) {
            ADD_FAILURE() << "the shared windows or the hints are missing";
            game.GetDesktop()->PostCommand(1, nullptr);
            return;
        }
        hints->list[0].isarrowvisible = true;
        screen.Start(game);
    });
    if (ownDatabase) DestroySharedData();
    EXPECT_EQ(code, 0);
    EXPECT_EQ(answer, 4) << "Enter answers OK";
}

// A hint holds the keyboard while it is up: letters typed then go to it,
// not to the console's line behind it, and its Escape closes it. The
// console key is the program's own, read before any window: with the
// console allowed it opens the console even while a hint is up, and once
// the hint is closed the console's line takes the typing.
TEST_F(SharedWindowsScreenTest, AHintHoldsTheKeyboardButTheConsoleKeyStillOpensTheConsole)
{
    constexpr int kConsoleKey = 192;  // the key left of 1 on a US keyboard
    arguments += " --option enable_system_console=true";
    gametest::CGameScreen screen;
    CGameWndManager* manager = nullptr;
    CTutorialWnd* tutorial = nullptr;
    bool ownDatabase = false;
    const auto console = [&] { return manager->GetConsoleWindow(); };
    const auto typed = [&] {
        const CGUITerminal* terminal = console() ? console()->GetTerminal() : nullptr;
        return terminal && terminal->GetEditLine() ? terminal->GetEditLine()->GetWideText() : std::u16string(u"?");
    };
    const auto frames = [&screen](int count) {
        auto seen = std::make_shared<int>(0);
        screen.WaitFor([seen, count] { return ++*seen > count; });
    };

    screen.Then([&] { tutorial->ShowTutorial(0, false, true, kHintX, kHintY); });
    screen.WaitFor([&] { return !tutorial->IsHidden(); });
    screen.Then([&] { screen.PostKey(kConsoleKey); });
    screen.WaitFor([&] { return console() && !console()->IsHidden(); });
    for (const char c : std::string("help")) screen.Then([&screen, c] { screen.PostCharacter(c); });
    frames(5);
    screen.Then([&] {
        EXPECT_FALSE(tutorial->IsHidden()) << "the letters do not close the hint";
        EXPECT_FALSE(console()->IsHidden()) << "the console stays open";
        EXPECT_TRUE(typed().empty()) << "the hint holds the keyboard";
        screen.PostKey(plat::VK_ESCAPE);
    });
    screen.WaitFor([&] { return tutorial->IsHidden(); });
    for (const char c : std::string("help")) screen.Then([&screen, c] { screen.PostCharacter(c); });
    frames(5);
    screen.Then([&] { EXPECT_EQ(typed(), u"help") << "the console's line takes the typing once the hint is closed"; });
    screen.Quit();

    const int code = Run(run, [&](CGameWndManager& game) {
        manager = &game;
        tutorial = game.TutorialWindow();
        ownDatabase = !GSharedData();
        if (ownDatabase) CreateSharedData(&game)->LoadAll();
        CTutorialWindowList* hints = GetTutorialWindowList();
        if (!tutorial || !hints || hints->list.empty()) {
            ADD_FAILURE() << "the hint window or the hints are missing";
            game.GetDesktop()->PostCommand(1, nullptr);
            return;
        }
        hints->list[0].isarrowvisible = true;
        screen.Start(game);
    });
    if (ownDatabase) DestroySharedData();
    EXPECT_EQ(code, 0);
}

}  // namespace

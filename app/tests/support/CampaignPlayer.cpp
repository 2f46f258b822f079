/*
 * Turns a player's acts into steps of the screen script and strings them into the way from the
 * logos to the globe. The closures are polled frame by frame after the functions that queued them
 * have returned, so their counters live in shared pointers and windows are looked up afresh
 * through the manager reference. Play fills that reference before the script starts. Waits read
 * the game's state, while changes go in only as posted clicks, keys and characters.
 */
#include "app/tests/support/CampaignPlayer.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "VyxLib/windows/ControlLookup.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/BattleByOrders.h"
#include "app/tests/support/NewGameScript.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/VirtualKeys.h"

namespace gametest {

namespace fs = std::filesystem;

// The game's message dialog, which the strategic boxes and the end use.
constexpr int kGameBoxDialog = 3;

void CCampaignRunTest::SetUp()
{
    CGameRunTest::SetUp();
    // Windowed, at the size the screens are checked at, with the intro.
    arguments = "--option fullscreen=false --option resolution=1024";
    // The folder has to exist before Play hands it to Run as the place to start from.
    fs::create_directories(dir / "elsewhere");
}

int CCampaignRunTest::Play(CGameScreen& screen, CGameWndManager*& manager)
{
    return Run(dir / "elsewhere", [&](CGameWndManager& game) {
        // Set before the script starts, because the queued closures dereference this pointer as
        // soon as they are polled.
        manager = &game;
        screen.Start(game);
    });
}

int32_t CPlayer::State() const { return manager->GetStateMachine().GetState(); }

void CPlayer::WaitForState(int32_t state)
{
    screen.WaitFor([this, state] { return State() == state; });
}

void CPlayer::Click(std::function<CGUIWnd*()> window, const char* name)
{
    // Holds the last x, the last y and the count of frames spent there; the -1 pair makes the
    // first sighting count as a move.
    auto rest = std::make_shared<std::array<int, 3>>(std::array<int, 3>{-1, -1, 0});
    screen.WaitFor([window, name, rest] {
        const CGUIWnd* control = window() ? FindControl(window(), name) : nullptr;
        if (!control || window()->IsHidden() || control->IsHidden() || control->IsDisabled()) return false;
        const std::array<int, 2> at = {control->GetAbsoluteX(), control->GetAbsoluteY()};
        // A move sets the count to 0 and the next line makes it 1, so the wait passes on the sixth
        // frame in one place. A control that shifts on frame 4 is clicked no sooner than frame 9.
        // Frames in which it is hidden or disabled leave the count as it was.
        if (at[0] != (*rest)[0] || at[1] != (*rest)[1]) *rest = {at[0], at[1], 0};
        return ++(*rest)[2] > kRestFrames;
    });
    screen.Click([window, name] { return FindControl(window(), name); });
}

void CPlayer::ClickUntil(std::function<CGUIWnd*()> window, const char* name, std::function<bool()> done)
{
    auto frames = std::make_shared<int>(0);
    screen.WaitFor([this, window, name, done, frames] {
        // Asked before any click, so a condition that already holds costs none. That matters for a
        // checkbox, where a needless click would turn the setting round.
        if (done()) return true;
        const CGUIWnd* control = window() ? FindControl(window(), name) : nullptr;
        // Only frames in which the control is found are counted, so clicks fall on the 20th, 40th
        // and so on. The gap gives the game time to act on one click before the next is sent.
        if (control && ++*frames % kRetryFrames == 0)
            screen.PostClick(control->GetAbsoluteX() + control->GetWidth() / 2,
                             control->GetAbsoluteY() + control->GetHeight() / 2);
        return false;
    });
}

void CPlayer::RunTheGlobeUntil(std::function<bool()> done)
{
    auto frames = std::make_shared<int>(0);
    auto told = std::make_shared<std::string>();
    screen.WaitFor([this, done, frames, told] {
        if (done()) return true;
        if (++*frames % kRetryFrames != 0) return false;
        // A running dialog takes the whole turn: the globe is not clicked until it has gone, even
        // when the box offers no button to press yet.
        if (manager->IsDialogRunning()) {
            const CGUIWnd* box = GameBox(*manager);
            const CGUIWnd* caption = box ? FindControl(box, "_Caption") : nullptr;
            const CGUIWnd* body = box ? FindControl(box, "LabelBodyText") : nullptr;
            const std::string texts = caption && body ? DrawnText(caption) + ": " + DrawnText(body) : std::string();
            // The same box may be met on several turns before it closes, so its texts are logged
            // only when they differ from the last ones seen.
            if (!texts.empty() && texts != *told)
                std::fprintf(stderr, "campaign: the box \"%s\" answered on the way to a battle\n", texts.c_str());
            *told = texts;
            if (const CGUIWnd* answer = GameBoxAnswer(*manager))
                screen.PostClick(answer->GetAbsoluteX() + answer->GetWidth() / 2,
                                 answer->GetAbsoluteY() + answer->GetHeight() / 2);
            return false;
        }
        const CGUIWnd* globe = manager->GetGeosphereWnd();
        const CGUIWnd* speed = globe ? FindControl(globe, "CheckboxSpeed3") : nullptr;
        if (speed && !globe->IsHidden())
            screen.PostClick(speed->GetAbsoluteX() + speed->GetWidth() / 2,
                             speed->GetAbsoluteY() + speed->GetHeight() / 2);
        return false;
    });
}

void CPlayer::Type(const std::string& text)
{
    // One step per char, so "Ann" goes in as three steps in order. The character is captured by
    // value because the text may be gone when the step runs.
    for (const char c : text) screen.Then([this, c] { screen.PostCharacter(c); });
}

void CPlayer::Frames(int count)
{
    auto frames = std::make_shared<int>(0);
    // The count must be exceeded: Frames(5) turns down five polls and passes on the sixth.
    screen.WaitFor([frames, count] { return ++*frames > count; });
}

void CPlayer::KeepTheGlobeAtTheFastestSpeed()
{
    // The dialog comes first and ends the look; the speed is seen to on a later look, once the box
    // is closed.
    if (manager->IsDialogRunning()) {
        screen.PostKey(plat::VK_RETURN);
        return;
    }
    const CGUIWnd* globe = manager->GetGeosphereWnd();
    const CGUIWnd* speed = globe ? FindControl(globe, "CheckboxSpeed3") : nullptr;
    // A campaign must be loaded here, as the model is dereferenced without a test.
    const CStratGame& game = *GStratGame();
    // Unlike RunTheGlobeUntil, this reads the speed and the pause from the model, and clicks only
    // when the globe is not already running at its fastest.
    if (speed && !globe->IsHidden() && (game.GetSpeed() != sHigh || game.IsPaused()))
        screen.PostClick(speed->GetAbsoluteX() + speed->GetWidth() / 2, speed->GetAbsoluteY() + speed->GetHeight() / 2);
}

void CPlayer::Keep(const std::string& name, std::function<CGUIWnd*()> window, const char* control)
{
    screen.Audit("e2e_" + name);
    // The closure keeps the bare pointer `control`, so the name must outlive the script, as a
    // string literal does.
    screen.Check("e2e_" + name, [this, window, control](const SScreenshot& shot) {
        const CGUIWnd* drawn = control ? FindControl(window(), control) : window();
        ASSERT_NE(drawn, nullptr) << (control ? control : "the window");
        EXPECT_FALSE(window()->IsHidden());
        // A single pixel that is not black is enough, so this tells a drawn control from a blank
        // one and says nothing of its looks.
        EXPECT_GT(screen.CountApart(shot, *drawn, {0, 0, 0}), 0) << (control ? control : "the window") << " is drawn";
    });
}

CGUIWnd* GameBox(CGameWndManager& manager)
{
    CGUIWnd* box = manager.GetDialog(kGameBoxDialog);
    return box && !box->IsHidden() ? box : nullptr;
}

const CGUIWnd* GameBoxAnswer(CGameWndManager& manager)
{
    const CGUIWnd* box = GameBox(manager);
    // Yes goes before OK, and a disabled button is passed over, so the caller gets one that can
    // take a click.
    for (const char* name : {"ButtonYes", "ButtonOk"})
        if (const CGUIWnd* button = box ? FindControl(box, name) : nullptr;
            button && !button->IsHidden() && !button->IsDisabled())
            return button;
    return nullptr;
}

CGUIWnd* LoadWindowRow(const CGUIWnd* window, const char* name)
{
    const auto* list = window ? dynamic_cast<const CGUIListBox*>(FindControl(window, "ListboxLoad")) : nullptr;
    // Widened char by char, which suits plain ASCII names only.
    const std::u16string wanted(name, name + std::char_traits<char>::length(name));
    for (int i = 0; list && i < list->GetItemCount(); ++i) {
        CGUIControl* row = list->GetItem(i);
        const CGUIWnd* label = row ? FindControl(row, "LabelName") : nullptr;
        // The label need only begin with the name: "Ann" also finds "Ann 2", and the first such
        // row in the list wins.
        if (label && std::u16string(label->GetCaption().GetWide().CStr()).find(wanted) == 0) return row;
    }
    return nullptr;
}

// Needs a running campaign, since the clock belongs to it.
int32_t Now() { return GStratGame()->GetTime().GetTime(); }

void ScriptTheWayIntoTheOpeningBattle(CPlayer& player, bool tutorials)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto menu = [&manager]() -> CGUIWnd* { return manager->GetMainMenuWindow(); };
    const auto newGame = [&manager]() -> CGUIWnd* { return manager->GetNewGameWindow(); };

    screen.Step("logos pass");
    player.WaitForState(asIntro);
    player.Frames(30);
    screen.Step("the intro skipped by Escape");
    screen.Then([&screen] { screen.PostKey(plat::VK_ESCAPE); });
    player.WaitForState(asMainMenu);
    player.Keep("main_menu", menu, "ButtonNewGame");
    screen.Step("main menu: ButtonNewGame");
    player.Click(menu, "ButtonNewGame");
    player.WaitForState(asNewGame);
    screen.Step("new game: the name typed");
    player.Click(newGame, "EditboxName");
    player.Type(kPlayer);
    screen.Step(tutorials ? "new game: tutorials on" : "new game: tutorials off");
    const auto tutorialsAsAsked = [newGame, tutorials] {
        const auto* box = dynamic_cast<const CGUICheckBox*>(FindControl(newGame(), "CheckboxTutorial"));
        return box && box->IsChecked() == tutorials;
    };
    // The box is clicked only while it differs from what was asked, so the script does not depend
    // on the setting the window opens with.
    player.ClickUntil(newGame, "CheckboxTutorial", tutorialsAsAsked);
    player.Keep("new_game", newGame, "ButtonStartGame");
    screen.Step("new game: ButtonStartGame", 3000);
    player.Click(newGame, "ButtonStartGame");
    player.WaitForState(asTacticalGame);
    // The battle opens with its objectives; Enter closes them.
    screen.Step("opening battle: its objectives closed");
    screen.WaitFor([&manager] { return manager->IsDialogRunning(); }, [&screen] { screen.PostKey(plat::VK_RETURN); });
    // The objectives must be gone before the next steps, or later input would land on their dialog
    // instead of the battle.
    screen.WaitFor([&manager] { return !manager->IsDialogRunning(); });
    if (tutorials) {
        screen.Step("opening battle: its first tutorial pages closed");
        CloseTutorialPages(screen, manager);
    }
    // The pointer rests over the view, away from the edges that scroll it.
    screen.Then([&screen] { screen.PostMouseTo(640, 400); });
}

void ScriptTheNewCampaign(CPlayer& player)
{
    CGameScreen& screen = player.screen;
    CGameWndManager*& manager = player.manager;
    const auto battle = [&manager]() -> CGUIWnd* { return manager->GetTactGameWnd(); };
    ScriptTheWayIntoTheOpeningBattle(player, false);
    player.Frames(20);
    // With no control named, the whole battle window is checked for being drawn.
    player.Keep("opening_battle", battle, nullptr);
    ScriptTheBattleWonByOrders(player, "opening battle: won by orders");
    screen.Step("opening battle over: the globe", 3000);
    player.WaitForState(asGeosphere);
}

void ScriptTheOpeningMeetingEnded(CPlayer& player)
{
    player.screen.Step("the opening meeting ends", 6000);
    // Both must hold in the same frame, as a message can still be playing when the meeting itself
    // is over.
    player.screen.WaitFor(
        [] { return !GMeetingManager()->IsMeetingRunning() && !GStratGame()->GetMsgList().IsAnyDialogPlaying(false); });
}

}  // namespace gametest

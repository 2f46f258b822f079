// The captions and the log of the way into the first battle as a player
// reads them, with the program started at the sizes players' displays
// have: the new game window's, the objectives dialog's, a tutorial page's
// and the battle window's captions stand in the middle of their buttons,
// the log's last line stands off the panel's bottom, and the battle does
// not open with reports of orders nobody gave. Frames are kept as
// "battle_texts_<size>_*.tga" in the tests' output folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/game/TactGame.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/LogConsole.h"
#include "app/flow/AppStateMachine.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/support/CaptionPlace.h"
#include "app/tests/support/GameRunFixture.h"
#include "app/tests/support/GameScreen.h"
#include "app/tests/support/NewGameScript.h"
#include "app/windows/NewGameWnd.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/text/GUIText.h"
#include "platform/window/VirtualKeys.h"

namespace {

using gametest::CGameScreen;
using gametest::SScreenshot;

class BattleTextsScreenTest : public gametest::CGameRunAtSizeTest {
protected:
    std::string Frame(const std::string& what) const
    {
        return std::string("battle_texts_") + GetParam().name + "_" + what;
    }
    // The frame `what` of `window()` is kept, and every caption of its
    // buttons must stand in its button.
    void ExpectCaptionsPlaced(const std::string& what, std::function<const CGUIWnd*()> window)
    {
        screen.Shoot(Frame(what));
        screen.Check(Frame(what), [this, window, what](const SScreenshot& shot) {
            const CGUIWnd* shown = window();
            ASSERT_NE(shown, nullptr) << what;
            const std::vector<const CGUIWnd*> buttons = gametest::CaptionedButtons(*shown);
            EXPECT_FALSE(buttons.empty()) << what << ": buttons with captions";
            for (const CGUIWnd* button : buttons)
                EXPECT_EQ(gametest::CaptionPlaceFault(screen, shot, *button), "")
                    << what << ": " << button->GetName().CStr();
        });
    }
    int Play()
    {
        screen.Quit();
        return PlayOnANewProfile(screen, manager);
    }

    CGameScreen screen;
    CGameWndManager* manager = nullptr;
};

constexpr int kObjectiveDialogKind = 3;
// GUI units the log's letters keep at least from the bottom of its list's
// frame, which takes the band along its edges.
constexpr int kLogBottomGap = 4;
constexpr int kLogFrameBand = 2;
// A letter's pixel differs from the face by more than this in a channel.
constexpr int kLogLetterContrast = 24;
// Frames between presses of the pause key while the battle stands paused.
constexpr int kUnpauseFrames = 10;
// Ticks of the battle's opening in which the soldiers stand where they
// were placed, and the log's lines read then.
constexpr int kOpeningTicks = 40;
constexpr int kLinesToRead = 6;

// The captions of the new game window, of the battle's objectives, of a
// tutorial page and of the battle window stand in the middle of their
// buttons.
TEST_P(BattleTextsScreenTest, TheCaptionsOnTheWayIntoTheFirstBattleStandInTheirButtons)
{
    const auto state = [this] { return manager->GetStateMachine().GetState(); };
    auto frames = std::make_shared<int>(0);
    screen.WaitFor([this, frames] { return manager->GetMainMenuWindow()->IsActive() && ++*frames > 10; },
                   [this] { screen.PostKey('N'); });
    screen.WaitFor([state] { return state() == asNewGame; });
    gametest::Frames(screen, 10);
    ExpectCaptionsPlaced("new_game", [this]() -> const CGUIWnd* { return manager->GetNewGameWindow(); });
    screen.Then([this] {
        CNewGameWnd* window = manager->GetNewGameWindow();
        window->GetDesktop()->PostCommand(CNewGameWnd::kStartCommand, window);
    });
    screen.WaitFor([state] { return state() == asTacticalGame; });
    screen.WaitFor([this] { return manager->IsDialogRunning(); });
    gametest::Frames(screen, 10);
    ExpectCaptionsPlaced("objective", [this]() -> const CGUIWnd* { return manager->GetDialog(kObjectiveDialogKind); });
    screen.Then([this] { screen.PostKey(plat::VK_RETURN); });
    screen.WaitFor([this] { return !manager->IsDialogRunning(); });
    // A soldier chosen raises the page on stances.
    screen.Then([this] { screen.PostKey('1'); });
    screen.WaitFor([this] { return !manager->GetTutorialWindow()->IsHidden(); });
    gametest::Frames(screen, 30);
    ExpectCaptionsPlaced("tutorial", [this]() -> const CGUIWnd* { return manager->GetTutorialWindow(); });
    gametest::CloseTutorialPages(screen, manager);
    gametest::Frames(screen, 10);
    ExpectCaptionsPlaced("battle", [this]() -> const CGUIWnd* { return manager->GetTactGameWnd(); });
    EXPECT_EQ(Play(), 0);
}

// The rows of the battle's log that a player reads: their drawn texts.
std::vector<std::string> LogLines(const CGUIListBox& list)
{
    std::vector<std::string> lines;
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (!list.GetItem(i)->IsHidden()) lines.push_back(gametest::DrawnText(list.GetItem(i)));
    return lines;
}

// A log of a few lines.
bool HoldsAFewLines(const CGUIListBox& list) { return int(LogLines(list).size()) >= kLinesToRead; }

// A log of more lines than its window shows: it is scrolled to its end.
bool ScrollsToItsEnd(const CGUIListBox& list) { return list.GetContentSize() > list.GetVisibleSize(); }

// The battle's log as the ferals open fire while the squad stands where it
// was placed, until `full` holds of it; its frame kept.
void ScriptTheLogOfTheOpening(CGameScreen& screen, CGameWndManager*& manager, const std::string& frame,
                              std::function<const CGUIListBox*()> list,
                              std::function<bool(const CGUIListBox&)> full = HoldsAFewLines)
{
    gametest::ScriptTheWayIntoTheFirstBattle(screen, manager);
    // The battle runs on, its pauses lifted by their key, until the log
    // holds a few lines.
    auto frames = std::make_shared<int>(0);
    auto opening = std::make_shared<int32_t>(-1);
    screen.WaitFor([&screen, list, full, frames, opening] {
        const TactGame* game = TactGame::GetTactGame();
        if (!game->running && ++*frames % kUnpauseFrames == 0) screen.PostKey(plat::VK_SPACE);
        if (*opening < 0) *opening = game->gameTick;
        return game->gameTick > *opening + kOpeningTicks && list() && full(*list());
    });
    gametest::Frames(screen, 5);
    screen.Shoot(frame);
}

// The battle's log writes no report of finished orders while the player
// gave none (the soldiers stand where they were placed while the ferals
// open fire).
TEST_P(BattleTextsScreenTest, TheLogReportsNoOrdersNobodyGave)
{
    const auto list = [this]() -> const CGUIListBox* {
        const CLogConsole* console = manager->GetTactGameWnd()->GetLogConsole();
        return console ? console->GetListBox() : nullptr;
    };
    tutorials = false;
    ScriptTheLogOfTheOpening(screen, manager, Frame("log"), list);
    screen.Check(Frame("log"), [list](const SScreenshot&) {
        const std::vector<std::string> lines = LogLines(*list());
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [](const std::string& line) {
                                    return line.find("has finished the orders") != std::string::npos;
                                }),
                  0)
            << "no order was given";
    });
    EXPECT_EQ(Play(), 0);
}

// The log's last line stands off the bottom of its frame when the log is
// scrolled to its end.
TEST_P(BattleTextsScreenTest, TheLogsLastLineStandsOffItsFramesBottom)
{
    const auto list = [this]() -> const CGUIListBox* {
        const CLogConsole* console = manager->GetTactGameWnd()->GetLogConsole();
        return console ? console->GetListBox() : nullptr;
    };
    tutorials = false;
    ScriptTheLogOfTheOpening(screen, manager, Frame("log_bottom"), list, ScrollsToItsEnd);
    screen.Check(Frame("log_bottom"), [this, list](const SScreenshot& shot) {
        const std::vector<std::string> lines = LogLines(*list());
        // The frame is drawn around the rows' panel. Letters are drawn
        // smoothed: every pixel plainly off the face inside the frame's lines.
        const CGUIListBox& shown = *list();
        const gametest::SPixel face = gametest::CommonestColour(screen, shot, shown);
        const CGUIWnd* rows = FindControl(&shown, "_ScrollPanel");
        ASSERT_NE(rows, nullptr);
        const int left = rows->GetAbsoluteX() + kLogFrameBand, right = rows->GetAbsoluteX() + rows->GetWidth();
        const int top = rows->GetAbsoluteY() + kLogFrameBand;
        const int frameBottom = rows->GetAbsoluteY() + rows->GetHeight() - 1;
        int bottom = -(1 << 20);
        for (const auto& point : screen.PointsOf(shot, shown, [&face](const gametest::SPixel& pixel) {
                 return gametest::ColourDistance(pixel, face) > kLogLetterContrast;
             }))
            if (point[0] > left && point[0] < right - kLogFrameBand && point[1] > top &&
                point[1] < frameBottom - kLogFrameBand)
                bottom = std::max(bottom, point[1]);
        ASSERT_GT(bottom, top) << "the lines are drawn";
        EXPECT_GE(frameBottom - bottom, kLogBottomGap) << "the log's last line, \"" << lines.back() << "\"";
    });
    EXPECT_EQ(Play(), 0);
}

// A list whose window file gives it no scroll bar of its own draws no dot
// beside its top left corner, where the bar it makes for itself stands
// without a size: the main menu's profile list and the battle's log once
// it scrolls.
TEST_P(BattleTextsScreenTest, ListsWithoutAScrollBarOfTheirOwnDrawNoDotBesideThem)
{
    tutorials = false;
    auto frames = std::make_shared<int>(0);
    screen.WaitFor([this, frames] { return manager->GetMainMenuWindow()->IsActive() && ++*frames > 10; });
    screen.Shoot(Frame("profiles"));
    screen.Check(Frame("profiles"), [this](const SScreenshot& shot) {
        const CGUIWnd* profiles = FindControl(manager->GetMainMenuWindow(), "ListboxGames");
        ASSERT_NE(profiles, nullptr);
        EXPECT_EQ(gametest::LightMarksBesideTheCorner(screen, shot, *profiles), 0) << "the profile list";
    });
    const auto list = [this]() -> const CGUIListBox* {
        const CLogConsole* console = manager->GetTactGameWnd()->GetLogConsole();
        return console ? console->GetListBox() : nullptr;
    };
    ScriptTheLogOfTheOpening(screen, manager, Frame("log_scrolled"), list, ScrollsToItsEnd);
    screen.Check(Frame("log_scrolled"), [this, list](const SScreenshot& shot) {
        EXPECT_EQ(gametest::LightMarksBesideTheCorner(screen, shot, *list()), 0) << "the battle's log";
    });
    EXPECT_EQ(Play(), 0);
}

INSTANTIATE_TEST_SUITE_P(Displays, BattleTextsScreenTest, testing::ValuesIn(gametest::kPlayersDisplaySizes),
                         gametest::DisplaySizeName);

}  // namespace

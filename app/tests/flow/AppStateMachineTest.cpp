// The application state machine: every command's handler over the stand-in
// windows and a recording game flow, the handlers that need a game without
// one, the game handlers' flows over the real jobs, and random commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <tuple>
#include <map>
#include <string>
#include <vector>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "app/flow/GameContext.h"
#include "app/flow/GameFlowJobs.h"
#include "app/save/SaveArchive.h"
#include "app/save/VyxLoadSave.h"
#include "app/tests/flow/FlowTestSupport.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/manager/GUICommandQueue.h"
#include "tvk/object/RandomLcg.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

using flowtest::TakeCalls;
using Calls = std::vector<std::string>;

namespace {

// A state no handler answers, so a kept state shows.
constexpr int32_t kUntouchedState = asBriefing;

class AppStateMachineTest : public flowtest::CFlowTest {
protected:
    // The base set-up must come first, since it provides the machine. With `flow` installed, the
    // jobs and music changes a handler asks for end up as lines of text that a test can compare in
    // order.
    void SetUp() override
    {
        flowtest::CFlowTest::SetUp();
        Machine().SetGameFlow(&flow);
    }

    // The commands the loading screen posted since the last call; every
    // posted command is then dropped.
    std::vector<int> TakePosted()
    {
        std::vector<int> posted;
        CGUICommandQueue& queue = manager->GetCommandQueue();
        // The condition fetches the front entry anew on each round and ends the loop on null.
        // Entries for other windows are popped too but not returned, so the quit request that
        // command 32 sends to the main menu does not show in the `posted` column of the table.
        for (; const SGUICommand* front = queue.Front(); queue.PopFront())
            if (front->target == manager->GetLoadingScreenWindow()) posted.push_back(front->command);
        return posted;
    }

    flowtest::CRecordingFlow flow;
};

// The loads' recurring lines.
const Calls kLoadStrategic = {"job LoadStrategicGame"};
const Calls kLoadTactical = {"job LoadTacticalGame"};

// Commands that share a row must agree in everything the row states. `calls` is compared with its
// order, so {24} and {31} differ: one starts the menu music before it destroys the context, the
// other after.
struct SHandlerCase {
    std::vector<int> commands;
    Calls calls;
    int32_t state;            // kUntouchedState: kept
    std::vector<int> posted;  // the commands the handler's loading screen posts
};

// Every command with a game running, a quick save of neither layer, no
// active mission, squad or first battle. The geosphere window is the real
// one: what the handlers do to it is kGlobeHandlers'.
const std::vector<SHandlerCase> kHandlers = {
    {{0, 1, 2, 3, 4, 79}, {}, kUntouchedState, {}},
    {{5}, {}, asDistributorLogo, {}},
    {{6, 9}, {}, asProducerLogo, {}},
    {{7}, {"music Menu/MainMenu"}, asMainMenu, {}},
    {{8}, {"job StartCampaign"}, asStrategicGameCreate, {21}},
    {{10}, {}, asIntro, {}},
    {{11}, {"music Menu/MainMenu"}, asMainMenu, {}},
    {{12}, {}, asIntro, {}},
    {{13}, {"music Menu/Credits"}, asCredits, {}},
    {{14}, {}, asOptions, {}},
    {{15}, {"music Menu/MainMenu"}, asMainMenu, {}},
    {{16}, {}, asMainMenu, {}},
    {{17}, {}, asNewGame, {}},
    {{18}, {}, asMainMenu, {}},
    // The recorded database is empty: the first map is missing.
    {{19}, {"job TearDownGame", "job CreateGameDatabase"}, asNewGame, {}},
    {{20}, {"job StartCampaign"}, asStrategicGameCreate, {21}},
    {{21}, {"music Strategic/Globe"}, asGeosphere, {}},
    {{22}, {}, asStrategicSystemMenu, {}},
    {{23}, {}, asStrategicSystemMenu, {}},
    {{24}, {"music Menu/MainMenu", "job DestroyGameContext"}, asMainMenu, {}},
    {{25}, {}, asOptions, {}},
    {{26}, {}, asGeosphere, {}},
    {{27}, {}, asBaseManagement, {}},
    {{28}, {}, asGeosphere, {}},
    {{29}, {}, asTacticalSystemMenu, {}},
    {{30}, {}, asTacticalGame, {}},
    {{31}, {"job DestroyGameContext", "music Menu/MainMenu"}, asMainMenu, {}},
    {{32}, {}, asTacticalSystemMenu, {}},
    {{33}, {}, asOptions, {}},
    {{34}, {"music Tactical/TacticalBgMusic"}, asTacticalSystemMenu, {}},
    {{35}, {}, asLibrary, {}},
    {{36}, {}, asTacticalGame, {}},
    {{37}, {}, asMainLoad, {}},
    {{38}, kLoadStrategic, asStrategicLoading, {}},
    {{39}, {}, asMainMenu, {}},
    {{40, 50}, kLoadStrategic, asStrategicLoading, {}},
    {{41, 51}, kLoadTactical, asTacticalLoading, {}},
    {{42}, kLoadTactical, asTacticalLoading, {}},
    {{43}, {"job QuickSaveStrategic"}, asGeosphere, {}},
    {{44}, {"job IsQuickSaveStrategic", "job IsQuickSaveTactical"}, asGeosphere, {}},
    {{45}, {}, asStrategicLoad, {}},
    {{46}, {}, asStrategicSave, {}},
    {{47}, {}, asStrategicSystemMenu, {}},
    {{48, 49}, {}, asStrategicSystemMenu, {}},
    {{52}, {"job EnterBattle"}, asUnsuspendTacticalGame, {53}},
    {{53, 67}, {}, asTacticalGame, {}},
    {{54}, {}, asTacticalLoad, {}},
    {{55}, {}, asTacticalSave, {}},
    {{56}, {"music Tactical/TacticalBgMusic"}, asTacticalSystemMenu, {}},
    {{57}, {"music Tactical/TacticalBgMusic"}, asTacticalSystemMenu, {}},
    {{58}, {}, asTacticalSystemMenu, {}},
    {{59}, {"music stop", "job LoadStrategicGame"}, asStrategicLoading, {}},
    {{60}, {"music stop", "job LoadTacticalGame"}, asTacticalLoading, {}},
    {{61}, {"job QuickSaveTactical"}, asTacticalGame, {}},
    {{62}, {"job IsQuickSaveStrategic", "job IsQuickSaveTactical"}, asTacticalGame, {}},
    {{63}, {"job ReturnFromBattle"}, asUnsuspendStrategicGame, {72}},
    {{64}, {"job StartCampaign"}, asUnsuspendStrategicGame, {72}},
    {{65}, {"music Strategic/Globe"}, asGeosphere, {}},
    {{66}, {"job LoadTacticalGame"}, asTacticalLoading, {}},
    {{68}, {}, asTacticalEquipment, {}},
    {{69}, {}, asTacticalGame, {}},
    {{70}, {"music Strategic/Globe"}, asGeosphere, {}},
    {{71}, {"job EnterBattle"}, asUnsuspendTacticalGame, {53}},
    {{72}, {}, asGeosphere, {}},
    {{73}, {}, asOutroWin, {}},
    {{74}, {}, asOutroLose, {}},
    {{75}, {}, asOutroWeird, {}},
    {{76, 77, 78}, {"job DestroyGameContext", "music Menu/MainMenu"}, asMainMenu, {}},
};

// The geosphere window before and after a command: shown, its clock
// running, its system menu open.
struct SGlobeState {
    // All three are kept apart because they vary independently: under the options window the globe
    // is hidden while its system menu stays open.
    bool shown, clockRunning, menuOpen;
    bool operator==(const SGlobeState&) const = default;
};

// Lets a failed comparison print the three flags by name instead of raw bytes. It stands in the
// namespace of SGlobeState so that the test library finds it through its argument.
std::ostream& operator<<(std::ostream& out, const SGlobeState& s)
{
    return out << "shown " << s.shown << " clock " << s.clockRunning << " menu " << s.menuOpen;
}

struct SGlobeCase {
    std::vector<int> commands;
    SGlobeState before, after;
};

constexpr SGlobeState kGlobeRunning{true, true, false};
constexpr SGlobeState kGlobeAway{false, false, false};
constexpr SGlobeState kGlobeMenu{true, false, true};
// The menu stays open behind the hidden window, so the commands that close the options, load or
// save window (23, 47 and 48) get back to kGlobeMenu by showing the globe.
constexpr SGlobeState kGlobeOptions{false, false, true};

// The handlers that show, hide, pause, resume or open the menu of the
// globe; the other commands leave it alone.
const std::vector<SGlobeCase> kGlobeHandlers = {
    {{21, 65, 70, 72}, kGlobeOptions, kGlobeRunning}, {{22}, kGlobeRunning, kGlobeMenu},
    {{23, 47, 48, 49}, kGlobeOptions, kGlobeMenu},    {{24}, kGlobeMenu, kGlobeAway},
    {{25, 45, 46}, kGlobeMenu, kGlobeOptions},        {{26}, kGlobeMenu, kGlobeRunning},
    {{27}, kGlobeRunning, {true, false, false}},      {{28}, {true, false, false}, kGlobeRunning},
    {{52, 73, 74, 75}, kGlobeRunning, kGlobeAway},    {{43, 44, 53, 64, 76}, kGlobeRunning, kGlobeRunning},
};

}  // namespace

// Runs the whole table in one game. Each row is checked three ways: the state after the command,
// the recorded calls and what the loading screen posted. The state is set to kUntouchedState
// before each command, so a handler that sets nothing can be told from one that sets the state it
// happened to find.
TEST_F(AppStateMachineTest, EveryCommandRunsItsHandlerAndSetsItsState)
{
    MakeGame();
    // Clears the active mission, which the rows assume. With one present, 63 and 72 would have a
    // mission to settle, and their results would depend on it.
    Missions().activeIndex = -1;
    std::vector<bool> covered(81, false);
    for (const SHandlerCase& c : kHandlers) {
        for (const int command : c.commands) {
            covered[size_t(command)] = true;
            Machine().SetState(kUntouchedState);
            // Both logs are emptied before the command, so that what an earlier row left, such as
            // the 21 posted after command 8, is not counted for this one.
            TakeCalls();
            TakePosted();
            EXPECT_EQ(Run(command), c.state) << command;
            EXPECT_EQ(TakeCalls(), c.calls) << command;
            EXPECT_EQ(TakePosted(), c.posted) << command;
            // The pause of the strategic game on entering a battle appears neither in the state
            // nor in the calls, so it is checked on the game itself.
            if (command == 52) {
                EXPECT_TRUE(GetGameContext()->stratGame->IsPaused());
            }
        }
    }
    // Guards the table rather than the handlers: a command from 0 to 79 that no row lists fails
    // here with its number.
    for (int command = 0; command <= 79; ++command) EXPECT_TRUE(covered[size_t(command)]) << command;
}

TEST_F(AppStateMachineTest, TheGlobeCommandsShowPauseAndOpenTheMenuOfTheGeosphereWindow)
{
    CGeosphereWnd& globe = *manager->GetGeosphereWnd();
    const auto state = [&] { return SGlobeState{!globe.IsHidden(), globe.IsClockRunning(), globe.IsSystemMenuOpen()}; };
    for (const SGlobeCase& c : kGlobeHandlers) {
        for (const int command : c.commands) {
            // A new game for each command keeps the rows independent; the window itself is the
            // same object throughout, so its three flags are set again below.
            MakeGame();
            Missions().activeIndex = -1;
            Machine().SetState(kUntouchedState);
            // The menu is set first, then the clock, then the visibility. The ASSERT_EQ after them
            // confirms that no later call undid an earlier one; without it a wrong starting point
            // could look like the handler's work.
            globe.ShowSystemMenu(c.before.menuOpen, true);
            if (c.before.clockRunning)
                globe.ResumeClock();
            else
                globe.PauseClock();
            if (c.before.shown)
                globe.Show();
            else
                globe.Hide();
            ASSERT_EQ(state(), c.before) << command;
            Run(command);
            EXPECT_EQ(state(), c.after) << command;
            // Commands such as 52 leave a posted follow-up (53) behind; it is dropped so that the
            // next round starts with an empty queue.
            manager->GetCommandQueue().Clear();
        }
    }
}

// The battle window before and after a command: shown, its system menu open.
TEST_F(AppStateMachineTest, TheBattleCommandsShowHideAndOpenTheMenuOfTheBattleWindow)
{
    CTactGameWnd& battle = *manager->GetTactGameWnd();
    // The menu flag outlives the hiding of the window. Command 33 hides the battle for the options
    // with the menu open, and 34 shows it again with the menu still open. Commands 30, 53 and 67
    // close the menu and leave the battle shown, while 68 hides a battle whose menu was closed.
    const struct {
        std::vector<int> commands;
        bool shownBefore, menuBefore, shownAfter, menuAfter;
    } cases[] = {
        {{29}, true, false, true, true},         {{30}, true, true, true, false},
        {{31, 33, 35}, true, true, false, true}, {{34, 56, 57}, false, true, true, true},
        {{36, 69}, false, false, true, false},   {{53, 67}, false, true, true, false},
        {{68}, true, false, false, false},
    };
    for (const auto& c : cases) {
        for (const int command : c.commands) {
            MakeGame();
            Missions().activeIndex = -1;
            Machine().SetState(kUntouchedState);
            battle.SetSystemMenuOpen(c.menuBefore);
            if (c.shownBefore)
                battle.Show();
            else
                battle.Hide();
            Run(command);
            EXPECT_EQ(!battle.IsHidden(), c.shownAfter) << command;
            EXPECT_EQ(battle.IsSystemMenuOpen(), c.menuAfter) << command;
            manager->GetCommandQueue().Clear();
        }
    }
}

TEST_F(AppStateMachineTest, TheOptionsWindowOpensForItsOpenerAndCloses)
{
    MakeGame();
    // One options window serves three openers. The opening command decides both the mode and the
    // first tab: 0 from the main menu, 2 from the strategic menu, 3 from the battle's. Each opener
    // has a closing command of its own, since the player must return to a different menu.
    const struct {
        int open, opener, shownTab, close;
    } cases[] = {{14, COptionsWnd::omMainMenu, 0, 16},
                 {25, COptionsWnd::omStrategicMenu, 2, 23},
                 {33, COptionsWnd::omTacticalMenu, 3, 34}};
    COptionsWnd* options = manager->GetOptionsWindow();
    for (const auto& c : cases) {
        Run(c.open);
        EXPECT_FALSE(options->IsHidden()) << c.open;
        EXPECT_EQ(options->GetOpenerMode(), c.opener);
        EXPECT_EQ(GetTabSheet(options, "TabSheetMain")->GetActiveTab(), c.shownTab) << c.open;
        Run(c.close);
        EXPECT_TRUE(options->IsHidden()) << c.close;
    }
}

// The front-end windows the handlers show and hide, the load and save
// windows with the opener mode each command gives them.
TEST_F(AppStateMachineTest, TheFrontEndCommandsMoveBetweenTheirWindows)
{
    MakeGame();
    const auto mainMenu = manager->GetMainMenuWindow();
    const auto newGame = manager->GetNewGameWindow();
    const auto load = manager->GetLoadWindow();
    const auto save = manager->GetSaveWindow();
    // The rows are steps of one walk and depend on their order, because the windows are not reset
    // in between: 17 hides the main menu that 7 showed, and 47 hides the load window that 45
    // opened. A row moved elsewhere could pass without its command doing anything.
    const struct {
        int command;
        std::vector<CGUIWnd*> shown, hidden;
        // `opener` is compared only when `opened` is set. The modes are 0 for the strategic menu,
        // 1 for the battle's and 2 for the main menu, the same for the load and the save window.
        CSaveListWnd* opened;
        int opener;
    } cases[] = {
        {7, {mainMenu}, {}, nullptr, 0},
        {17, {newGame}, {mainMenu}, nullptr, 0},
        {18, {mainMenu}, {newGame}, nullptr, 0},
        {37, {load}, {mainMenu}, load, 2},
        {39, {mainMenu}, {load}, nullptr, 0},
        {45, {load}, {}, load, 0},
        {47, {}, {load}, nullptr, 0},
        {46, {save}, {}, save, 0},
        {48, {}, {save}, nullptr, 0},
        {54, {load}, {}, load, 1},
        {56, {}, {load}, nullptr, 0},
        {55, {save}, {}, save, 1},
        {58, {}, {save}, nullptr, 0},
    };
    for (const auto& c : cases) {
        Run(c.command);
        for (const CGUIWnd* window : c.shown) EXPECT_FALSE(window->IsHidden()) << c.command;
        for (const CGUIWnd* window : c.hidden) EXPECT_TRUE(window->IsHidden()) << c.command;
        if (c.opened) {
            EXPECT_EQ(c.opened->GetOpenerMode(), c.opener) << c.command;
        }
    }
}

// The commands that leave and enter the globe begin the switch the window
// being left prepared; the next update completes it.
TEST_F(AppStateMachineTest, TheGlobeCommandsContinueAPreparedSwitch)
{
    CStratWindowSwitch& windows = CStratWindowSwitch::Get();
    CGUIWnd* globe = manager->GetGeosphereWnd();
    CGUIWnd* overview = manager->GetWindowByKind(mwsOverview, true);
    windows.SetCurrentWindow(globe);
    globe->Show();
    // A recognisable selection, so that its reset to -1 shows that the switch has begun.
    windows.selection[0] = 5;
    windows.PrepareSwitch(mwsOverview, false);
    // Preparing changes nothing in the window being left. Only command 27 disables it and clears
    // the selection, and it stays visible until CompleteSwitch hides it and shows the overview.
    // The test calls CompleteSwitch itself, in place of the update.
    EXPECT_FALSE(globe->IsDisabled());
    EXPECT_EQ(Run(27), asBaseManagement);
    EXPECT_TRUE(globe->IsDisabled());
    EXPECT_EQ(windows.selection[0], -1);
    ASSERT_TRUE(windows.CompleteSwitch());
    EXPECT_TRUE(globe->IsHidden());
    EXPECT_FALSE(overview->IsHidden());
    EXPECT_FALSE(windows.IsGeosphereWndShown());

    // The way back takes the same steps with the roles exchanged: the overview is the window
    // disabled by the command, and it is remembered as the previous kind once the switch is
    // complete.
    windows.PrepareSwitch(mwsGlobe, false);
    EXPECT_EQ(Run(28), asGeosphere);
    EXPECT_TRUE(overview->IsDisabled());
    ASSERT_TRUE(windows.CompleteSwitch());
    EXPECT_TRUE(windows.IsGeosphereWndShown());
    EXPECT_EQ(windows.GetPreviousKind(), mwsOverview);
}

// What the battle's commands do to the battle object itself.
TEST_F(AppStateMachineTest, TheBattleCommandsPauseEndAndSuspendTheBattle)
{
    MakeGame();
    TactGame& battle = *GetGameContext()->tactGame;
    // The mission is assigned before UnSuspend, so that the battle has it when it starts up. The
    // same pair of steps is repeated below after command 63 has cleared the mission.
    battle.mission = &ActiveMission();
    battle.UnSuspend();
    for (const int command : {29, 35, 68}) {
        // Each command must do the pausing itself: without this call the pause left by 29 would
        // let 35 and 68 pass unnoticed.
        battle.Unpause();
        Run(command);
        EXPECT_FALSE(battle.running) << command;
    }
    // No count of fallen soldiers can be -1, so the 0 found afterwards must have been written by
    // command 63.
    ActiveMission().soldiersKilled = -1;
    Run(63);
    EXPECT_EQ(ActiveMission().soldiersKilled, 0) << "the battle's results were written";
    battle.mission = &ActiveMission();  // the return from the battle forgot it
    battle.UnSuspend();
    // The unit manager serves as the sign of a live battle: present after UnSuspend, null once the
    // battle is suspended. Checking it first gives the null after command 31 its meaning.
    ASSERT_NE(TactGame::GetUnitMng(), nullptr);
    Run(31);
    EXPECT_EQ(TactGame::GetUnitMng(), nullptr) << "the battle was suspended";
}

TEST_F(AppStateMachineTest, Command32PostsTheQuitRequestForTheMainMenu)
{
    Run(32);
    // The queue is read directly, because TakePosted returns only what was addressed to the
    // loading screen and would drop this entry.
    const SGUICommand* quit = manager->GetCommandQueue().Front();
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->command, 1);
    EXPECT_EQ(quit->target, manager->GetMainMenuWindow());
}

TEST_F(AppStateMachineTest, LoadsShowTheirScreenWhichContinuesOnTheFirstFrameByTheLoadsLayer)
{
    MakeGame();
    // The layer decides the last two columns: a strategic load has job 0 and continues with 65, a
    // tactical one has job 1 and continues with 67. The command that asked for the load makes no
    // difference, so 38, 40 and 59 end alike.
    const struct {
        int command;
        int jobId;
        int continueCommand;
    } cases[] = {{38, 0, 65}, {40, 0, 65}, {41, 1, 67}, {42, 1, 67}, {59, 0, 65}, {60, 1, 67}, {66, 1, 67}};
    CLoadingScreenWnd& screen = *manager->GetLoadingScreenWindow();
    for (const auto& c : cases) {
        // Hidden again for each case, or the screen left by the previous load would satisfy the
        // check that this one showed it.
        screen.Hide();
        Run(c.command);
        EXPECT_FALSE(screen.IsHidden()) << c.command;
        EXPECT_EQ(screen.GetJobId(), c.jobId) << c.command;
        EXPECT_EQ(TakePosted(), std::vector<int>{}) << "the job ran without the screen: " << c.command;
        // Two updates, one expected command: the first lets the screen continue, and the second
        // shows that it does not post the same command again.
        manager->UpdateWindows();
        manager->UpdateWindows();
        EXPECT_EQ(TakePosted(), std::vector<int>{c.continueCommand}) << "once: " << c.command;
    }
}

TEST_F(AppStateMachineTest, CinematicCommandsPlayTheirKind)
{
    MakeGame();
    // Commands may share a kind: 6 and 9 both play 0, 10 and 12 both play 2. The three outros, 73
    // to 75, have one each, 4 to 6.
    const std::vector<std::pair<int, int>> cases = {{5, 1},  {6, 0},  {9, 0},  {10, 2},
                                                    {12, 2}, {73, 4}, {74, 5}, {75, 6}};
    CCinematicsWnd& cinematics = *manager->GetCinematicsWindow();
    for (const auto& [command, kind] : cases) {
        cinematics.Hide();
        Run(command);
        EXPECT_FALSE(cinematics.IsHidden()) << command;
        EXPECT_EQ(cinematics.GetKind(), kind) << command;
    }
}

TEST_F(AppStateMachineTest, HandlersThatNeedAGameKeepTheStateWithoutOne)
{
    // MakeGame is not called in this test, so there is no game context. Each of these handlers
    // must give up before it sets a state or asks for a job, hence the empty call list beside the
    // kept state.
    for (const int command : {29, 31, 35, 43, 52, 61, 63, 64, 68, 71, 72}) {
        Machine().SetState(kUntouchedState);
        EXPECT_EQ(Run(command), kUntouchedState) << command;
        EXPECT_EQ(TakeCalls(), Calls{}) << command;
    }
}

TEST_F(AppStateMachineTest, TheStartsChainIntoTheMainMenu)
{
    const std::vector<std::vector<int>> starts = {{6, 10, 11}, {5, 9, 10, 11}};
    for (const std::vector<int>& commands : starts) {
        std::vector<int32_t> states;
        for (const int command : commands) states.push_back(Run(command));
        EXPECT_EQ(states.back(), asMainMenu);
        // The longer chain begins with the distributor's logo. Its first state is cut off so that
        // both can be compared with the same three: {5, 9, 10, 11} yields four states, of which
        // the last three remain.
        EXPECT_EQ(states.size() == 3 ? states : std::vector<int32_t>(states.begin() + 1, states.end()),
                  (std::vector<int32_t>{asProducerLogo, asIntro, asMainMenu}));
        EXPECT_TRUE(manager->GetCinematicsWindow()->IsHidden());
        EXPECT_FALSE(manager->GetMainMenuWindow()->IsHidden());
    }
}

TEST_F(AppStateMachineTest, WithoutVideosTheLogosAndTheIntroEndInTheMainMenu)
{
    CGUICommandQueue& queue = manager->GetCommandQueue();
    // Starts with the answer to command 6; every later state comes from a command that the windows
    // posted themselves, not from the test.
    std::vector<int32_t> states = {Run(6)};
    // Each frame: the shown cinematic updates, then the posted commands run.
    for (int frame = 0; frame < 10 && states.back() != asMainMenu; ++frame) {
        manager->UpdateWindows();
        while (const SGUICommand* front = queue.Front()) {
            // The number is copied before the pop, since `front` points into the queue. The entry
            // is popped before the command runs, because a handler may post new commands, which
            // this same loop then takes.
            const int command = front->command;
            queue.PopFront();
            states.push_back(Run(command));
        }
    }
    // The exact list also rules out repeats: a logo that posted its follow-up twice would add a
    // state. The bound of ten frames turns a chain that gets stuck into a failure here instead of
    // an endless loop.
    EXPECT_EQ(states, (std::vector<int32_t>{asProducerLogo, asIntro, asMainMenu}));
    EXPECT_TRUE(manager->GetCinematicsWindow()->IsHidden());
    manager->UpdateWindows();
    EXPECT_TRUE(queue.Empty()) << "a hidden cinematic posts nothing";
}

TEST_F(AppStateMachineTest, RandomCommandsLeaveTheLastHandlersAnswer)
{
    // The answers that hold from any earlier state, taken from the table. Rows that keep the state
    // have no fixed answer, and command 19 is left out as well, so both get only the range check
    // below.
    std::map<int, int32_t> fixedAnswers;
    for (const SHandlerCase& c : kHandlers)
        for (const int command : c.commands)
            if (c.state != kUntouchedState && command != 19) fixedAnswers[command] = c.state;
    // The round without a game has to come first, because the game made for the second one stays.
    for (const bool withGame : {false, true}) {
        if (withGame) MakeGame();
        // Fixed seeds make both walks repeatable, so a failure comes back at the same step.
        tvk::CRandomLcg random(withGame ? 7 : 3);
        // Every showing of the loading screen decodes its next picture and
        // draws a frame (about a tenth of the commands load), so the walk is
        // kept to a few thousand steps: each command is still met dozens of
        // times from many states, and the test stays well inside the
        // sanitizer build's time limit.
        for (int i = 0; i < 3000; ++i) {
            // Gives 0 to 80, so the walk also meets the numbers at the ends that have no handler,
            // such as 0 to 4 and 79.
            const int command = static_cast<int>(random.Next() % 81);
            const int32_t before = Machine().GetState();
            const int32_t after = Run(command);
            // Three levels of strictness: a command outside the handled range must keep the state;
            // with a game, a command with a fixed answer must give it; anything else, including
            // every handled command without a game, need only leave a state that lies between the
            // first and the last one.
            if (command < CAppStateMachine::kFirstCommand || command > CAppStateMachine::kLastCommand)
                ASSERT_EQ(after, before) << command;
            else if (withGame && fixedAnswers.count(command))
                ASSERT_EQ(after, fixedAnswers[command]) << command;
            else
                ASSERT_TRUE(after >= asApplicationStart && after <= asOutroWeird) << command;
            // Nothing posted is run here, so the queue and the call log would grow through all
            // 3000 steps. The function is written with its namespace because plain `Calls` names
            // the vector type in this file.
            manager->GetCommandQueue().Clear();
            flowtest::Calls().clear();
        }
    }
}

namespace {

// The state machine over the real jobs and real strategic games.
class GameFlowTest : public flowtest::CFlowTest {};

// A map table of the first map and an objective-type table whose second
// type is "tutorial".
void WriteFirstMapTables(vfstest::CMemoryFileSystem& files)
{
    // The tables are filled as objects and turned into text by SaveText, so no table format is
    // written out by hand. "kill_all" takes index 0 and puts "tutorial" at 1, which lets the test
    // tell a type that was looked up from an index left at 0.
    CSharedData written(nullptr);
    written.map.list.emplace_back().name = CAppStateMachine::kFirstMap;
    written.objectivetype.list.emplace_back().name = "kill_all";
    written.objectivetype.list.emplace_back().name = "tutorial";
    for (const auto& [path, text] :
         {std::pair{"Game/Configs/Strategic/Maps/Map.txt", dbtest::SaveText(written.map)},
          std::pair{"Game/Configs/Strategic/Maps/ObjectiveType.txt", dbtest::SaveText(written.objectivetype)}})
        files.files[path].assign(text.begin(), text.end());
}

}  // namespace

TEST_F(GameFlowTest, ANewGameStartsTheFirstBattleOnItsMapOrReturnsWithoutIt)
{
    // The failing start runs first, while no context exists, so HasGameContext can show that it
    // made none.
    for (const bool withMap : {false, true}) {
        vfstest::CMemoryFileSystem tables;
        // The empty tables are written first and the two filled ones replace their entries; the
        // other order would wipe the map again. `global` is built last, from the finished files,
        // and is destroyed before them.
        flowtest::WriteEmptyTables(tables);
        if (withMap) WriteFirstMapTables(tables);
        const dbtest::CGlobalFiles global(tables);
        EXPECT_EQ(Run(19), withMap ? asTacticalLoading : asNewGame) << withMap;
        EXPECT_EQ(manager->GetNewGameWindow()->IsHidden(), withMap);
        if (!withMap) {
            EXPECT_FALSE(HasGameContext());
            EXPECT_NE(GSharedData(), nullptr) << "kept until a context goes";
            continue;
        }
        ASSERT_TRUE(HasGameContext());
        // The strategic game's active mission, the battle's mission and the loading screen's item
        // must be one object, hence the comparisons by pointer below. A copy would leave the
        // result of the battle in the wrong place.
        const CMission* mission = GetGameContext()->stratGame->GetMissionList().GetActiveItem();
        ASSERT_NE(mission, nullptr);
        EXPECT_TRUE(mission->isTutorial);
        EXPECT_EQ(mission->GetMapIndex(), 0);
        EXPECT_EQ(mission->GetMapObjectiveIndex(), 5);
        EXPECT_EQ(mission->GetObjectiveTypeIndex(), 1);
        EXPECT_EQ(GetGameContext()->tactGame->mission, mission);
        EXPECT_FALSE(GetGameContext()->tactGame->IsSuspended());
        EXPECT_EQ(manager->GetLoadingScreenWindow()->GetMissionItem(), mission);
        const SGUICommand* posted = manager->GetCommandQueue().Front();
        ASSERT_NE(posted, nullptr);
        EXPECT_EQ(posted->command, 67);
    }
}

TEST_F(GameFlowTest, AQuickLoadPicksTheLayerOfTheQuickSave)
{
    MakeProfile();
    // The command only says where the player was, and the quick save says what is loaded: 44 from
    // the globe with a tactical save ends in asTacticalLoading. The two rows without a save must
    // stay first, because the saves made by later rows remain in the profile's folder.
    struct Case {
        int command;
        bool (*quickSave)();  // null: no quick save
        int32_t state;
        const char* hidden;  // the window hidden, null for none
    } cases[] = {
        {44, nullptr, asGeosphere, nullptr},
        {62, nullptr, asTacticalGame, nullptr},
        {44, QuickSaveStrategicJob, asStrategicLoading, "Hide CGeosphereWnd"},
        {44, QuickSaveTacticalJob, asTacticalLoading, "Hide CGeosphereWnd"},
        {62, QuickSaveStrategicJob, asStrategicLoading, "Hide CTactGameWnd"},
        {62, QuickSaveTacticalJob, asTacticalLoading, "Hide CTactGameWnd"},
    };
    for (const Case& c : cases) {
        // Kept for comparison only: after a successful load the context is another one, so this
        // pointer must not be followed then.
        CGameContext* before = &MakeGame();
        // A tactical quick save needs a battle to write, which a new game alone does not have.
        if (c.quickSave == QuickSaveTacticalJob) SetUpBattle();
        if (c.quickSave) {
            ASSERT_TRUE(c.quickSave());
        }
        // The globe must be visible beforehand, or finding it hidden after the load would prove
        // nothing.
        manager->GetGeosphereWnd()->Show();
        TakeCalls();
        EXPECT_EQ(Run(c.command), c.state) << c.command;
        const Calls calls = TakeCalls();
        if (!c.hidden) {
            EXPECT_EQ(calls, Calls{}) << c.command;
            continue;
        }
        // The geosphere and battle windows record nothing: they are the real ones.
        if (std::string(c.hidden) == "Hide CGeosphereWnd")
            EXPECT_TRUE(manager->GetGeosphereWnd()->IsHidden()) << c.command;
        else
            EXPECT_TRUE(manager->GetTactGameWnd()->IsHidden()) << c.command;
        EXPECT_NE(GetGameContext(), before) << "a new game was loaded";
        // The cast gives both branches the common base CMDSObject, without which the conditional
        // has no single type. The layer that was loaded must be the one running.
        EXPECT_FALSE((c.state == asStrategicLoading ? static_cast<CMDSObject&>(*GetGameContext()->stratGame)
                                                    : *GetGameContext()->tactGame)
                         .IsSuspended());
    }
}

TEST_F(GameFlowTest, AChangedOrDamagedQuickSaveLoadsNothingAndTheRunningGameGoesOn)
{
    MakeProfile();
    CVyxLoadSave& saves = manager->GetProfileManager().GetLoadSave();
    std::vector<std::string> asked;
    // Takes the place of the message box: it notes the text identifier and returns an answer at
    // once, so the test can count the messages and does not wait for a player.
    saves.SetDialog([&](int, const tvk::CMLString&, const tvk::CMLString& text, CGUIWnd*) {
        asked.push_back(text.CStr());
        return 4;
    });
    // A byte of the game's entry changed under an intact archive breaks the
    // seal; a byte of the archive itself changed breaks its checksum: the
    // player is told of both.
    for (const bool sealBroken : {true, false}) {
        for (const auto& [command, state] : {std::pair{44, asGeosphere}, std::pair{62, asTacticalGame}}) {
            SCOPED_TRACE(testing::Message() << command << (sealBroken ? " seal" : " archive"));
            CGameContext* before = &MakeGame();
            ASSERT_TRUE(command == 44 ? QuickSaveStrategicJob() : QuickSaveTacticalJob());
            const std::string archive = std::string(saves.GetSavesFolder().CStr()) + "quicksave.vfs";
            if (sealBroken) {
                // Unpacks the save, flips one bit in the middle of the game's entry and packs it
                // again. The archive is then consistent in itself, and only the seal over the
                // content can reveal the change.
                SaveEntries entries;
                ASSERT_EQ(ReadSaveArchive(archive.c_str(), true, entries), 0);
                entries["strat_game"][entries["strat_game"].size() / 2] ^= 1;
                ASSERT_EQ(WriteSaveArchiveFile(archive.c_str(), {entries.begin(), entries.end()}), 0);
            } else {
                // Opening for both reading and writing keeps the existing content; output alone
                // would empty the file. The stream closes at the end of this block, so the changed
                // byte is on disk before the command runs.
                std::fstream file(archive, std::ios::in | std::ios::out | std::ios::binary);
                file.seekg(0, std::ios::end);
                const std::streamoff middle = file.tellg() / 2;
                char byte = 0;
                file.seekg(middle);
                file.get(byte);
                // Reading moved the position one past the byte, so it is set back before writing:
                // in a file of 1000 bytes, byte 500 is read, the position becomes 501, and without
                // this seek the wrong byte would be replaced.
                file.seekp(middle);
                // Flipping a bit changes the byte whatever its value was, which writing a constant
                // would not guarantee.
                file.put(char(byte ^ 0x20));
            }
            CGUIWnd& left =
                command == 44 ? static_cast<CGUIWnd&>(*manager->GetGeosphereWnd()) : *manager->GetTactGameWnd();
            left.Show();
            asked.clear();
            // A refused load must look as if nothing had been asked: the state is that of the
            // layer the player was in, the same context goes on, its window stays visible, and the
            // loading screen does not appear. One message is the only trace.
            EXPECT_EQ(Run(command), state);
            EXPECT_EQ(asked, std::vector<std::string>{"ID_MSG_SAVE_REFUSED"});
            EXPECT_EQ(GetGameContext(), before) << "the running game is kept";
            EXPECT_FALSE(left.IsHidden());
            EXPECT_TRUE(manager->GetLoadingScreenWindow()->IsHidden());
        }
    }
}

TEST_F(GameFlowTest, ABattleOverShowsTheDebriefingOfTheActiveMissionAndLosesIt)
{
    for (const bool active : {true, false}) {
        CGameContext& game = MakeGame();
        // Without an active mission command 63 still returns to the strategic layer, but there is
        // nothing to debrief: the loading screen gets no item and the listed mission keeps
        // msActive.
        if (!active) Missions().activeIndex = -1;
        EXPECT_EQ(Run(63), asUnsuspendStrategicGame);
        TakeCalls();
        EXPECT_EQ(manager->GetLoadingScreenWindow()->GetMissionItem(),
                  active ? Missions().missionList[0].get() : nullptr);
        // The mission entry's victory flag stayed clear: the attack was lost.
        EXPECT_EQ(Missions().missionList[0]->GetState(), active ? msLost : msActive);
        EXPECT_TRUE(game.tactGame->IsSuspended());
        EXPECT_FALSE(game.stratGame->IsSuspended());
        EXPECT_EQ(manager->GetCommandQueue().Front()->command, 72);
        // Emptied for the second round, whose look at the front would otherwise find the 72 of the
        // first.
        manager->GetCommandQueue().Clear();
    }
}

TEST_F(GameFlowTest, AVictoryWithAFurtherBattleRunsItOnceAndTheLastBattleEndsOnTheGlobe)
{
    CGameContext& game = MakeGame();
    SubMap& map = GSharedData()->map.list.emplace_back();
    map.hasprevious = true;
    // The added map names map 0 as the one before it, and the mission is set on map 0. That link
    // is what gives a victory there a further battle to go to.
    map.previousmapIndex = 0;
    CMissionListItem& mission = ActiveMission();
    mission.SetMapIndex(0);
    mission.victory = true;
    CGUICommandQueue& queue = manager->GetCommandQueue();
    // The posted commands, each run in turn as the frame would.
    const auto runPosted = [&] {
        std::vector<int> posted;
        while (const SGUICommand* front = queue.Front()) {
            const int command = front->command;
            queue.PopFront();
            posted.push_back(command);
            Run(command);
        }
        return posted;
    };

    // The first phase won: 71 starts the further battle inside 63's job.
    EXPECT_EQ(Run(63), asUnsuspendTacticalGame);
    // Set by the first victory. The map data stay the same, so this mark is what distinguishes the
    // second victory, which ends in the debriefing instead of another battle.
    EXPECT_TRUE(mission.firstPhasePassed);
    EXPECT_FALSE(game.tactGame->IsSuspended());
    EXPECT_EQ(game.tactGame->mission, &mission);
    EXPECT_EQ(runPosted(), std::vector<int>{53});
    EXPECT_EQ(Machine().GetState(), asTacticalGame);
    EXPECT_FALSE(manager->GetTactGameWnd()->IsHidden());

    // The further battle won (its start cleared the flag; its script sets
    // it): the debriefing, then the globe.
    EXPECT_FALSE(mission.victory);
    mission.victory = true;
    EXPECT_EQ(Run(63), asUnsuspendStrategicGame);
    EXPECT_EQ(mission.GetState(), msWin);
    EXPECT_EQ(runPosted(), std::vector<int>{72});
    EXPECT_EQ(Machine().GetState(), asGeosphere);
    EXPECT_FALSE(manager->GetGeosphereWnd()->IsHidden());
}

TEST_F(GameFlowTest, TheFirstBattlesEndStartsTheCampaignInItsGameAndTheGlobeFollows)
{
    CGameContext& game = MakeGame();
    CMission first;
    // The battle refers to a mission that is not in the strategic list, as the first battle is
    // fought before the campaign has one. `first` lives on the stack, so the battle must only
    // point to it, not own it.
    game.tactGame->mission = &first;
    // The squad is there to be removed: an empty barracks after command 64 shows that the campaign
    // began afresh within the same context.
    game.vyxGame.barracks->CreateNewSquad("ID_TEAM_NAME1", "SquadsWnd");
    game.vyxGame.barracks->SetActiveSquadIndex(0, false);
    TakeCalls();

    EXPECT_EQ(Run(64), asUnsuspendStrategicGame);
    EXPECT_EQ(GetGameContext(), &game) << "the battle's context stays";
    EXPECT_TRUE(Machine().IsFirstBattleOver());
    EXPECT_EQ(game.vyxGame.barracks->GetSize(), 0);
    EXPECT_EQ(Missions().Size(), 0u);
    EXPECT_TRUE(game.tactGame->IsSuspended());
    EXPECT_FALSE(game.stratGame->IsSuspended());
    // A new campaign started; the empty planet has no first station, so its tick waits.
    EXPECT_EQ(game.stratGame->GetTick(), ~0u);
    EXPECT_EQ(manager->GetCommandQueue().Front()->command, 72);

    // Set once more so that the null found after command 72 is that command's doing. The same
    // command also takes back the first-battle mark that 64 had set.
    game.tactGame->mission = &first;
    EXPECT_EQ(Run(72), asGeosphere);
    EXPECT_FALSE(Machine().IsFirstBattleOver());
    EXPECT_EQ(game.tactGame->mission, nullptr);
    EXPECT_TRUE(manager->GetGeosphereWnd()->IsClockRunning());
    EXPECT_EQ(CStratWindowSwitch::Get().GetCurrentWindow(), manager->GetGeosphereWnd());
}

TEST_F(GameFlowTest, BackOnTheGlobeTheSquadTakesTheLootOrTheItemsGo)
{
    CGeosphereWnd& globe = *manager->GetGeosphereWnd();
    // With loot the globe keeps its clock stopped and asks for panel 9, and the two items remain
    // because the squad has nobody to carry them. Without loot the items are discarded, no panel
    // is requested (-1) and the clock runs on.
    struct Case {
        bool loot;
        bool clockRunning;
        int requestedPanel;
        size_t itemsKept;
    } cases[] = {
        {true, false, 9, 2},
        {false, true, -1, 0},
    };
    for (const Case& c : cases) {
        CGameContext& game = MakeGame();
        game.vyxGame.barracks->CreateNewSquad("ID_TEAM_NAME1", "SquadsWnd");
        game.vyxGame.barracks->SetActiveSquadIndex(0, false);
        ActiveMission().loot = c.loot;
        ActiveMission().GetItems() = {11, 12};  // the squad has no member to take them
        // The globe starts out hidden, with its menu open and no panel requested, so command 72
        // has to change the first two in both cases and the panel in the case with loot.
        globe.ShowSystemMenu(true, true);
        globe.Hide();
        globe.RequestPanel(-1);
        EXPECT_EQ(Run(72), asGeosphere);
        EXPECT_FALSE(globe.IsHidden()) << c.loot;
        EXPECT_FALSE(globe.IsSystemMenuOpen()) << c.loot;
        EXPECT_EQ(globe.IsClockRunning(), c.clockRunning) << c.loot;
        EXPECT_EQ(globe.GetRequestedPanel(), c.requestedPanel) << c.loot;
        EXPECT_TRUE(Missions().battleResultPending);
        EXPECT_EQ(ActiveMission().GetItems().size(), c.itemsKept) << c.loot;
    }
}

// The application state machine: every command's handler over the stand-in
// windows and a recording game flow, the handlers that need a game without
// one, the game handlers' flows over the real jobs, and random commands.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "app/flow/GameContext.h"
#include "app/flow/GameFlowJobs.h"
#include "app/tests/flow/FlowTestSupport.h"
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
    void SetUp() override
    {
        flowtest::CFlowTest::SetUp();
        Machine().SetGameFlow(&flow);
    }

    flowtest::CRecordingFlow flow;
};

// The loading screen's and the globe's recurring lines.
const std::string kLoading = "CLoadingScreenWnd ";
const Calls kLoadStrategic = {kLoading + "mode 1", kLoading + "channel 0", "Show CLoadingScreenWnd",
                              "job LoadStrategicGame"};
const Calls kLoadTactical = {kLoading + "mode 2", kLoading + "channel 1", kLoading + "mission none",
                             "Show CLoadingScreenWnd", "job LoadTacticalGame"};

Calls Join(Calls first, const Calls& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

struct SHandlerCase {
    std::vector<int> commands;
    Calls calls;
    int32_t state;  // kUntouchedState: kept
};

// Every command with a game running, a quick save of neither layer, no
// active mission, squad or first battle.
const std::vector<SHandlerCase> kHandlers = {
    {{0, 1, 2, 3, 4, 79}, {}, kUntouchedState},
    {{5}, {"CCinematicsWnd mode 1", "Show CCinematicsWnd"}, asDistributorLogo},
    {{6, 9}, {"CCinematicsWnd mode 0", "Show CCinematicsWnd"}, asProducerLogo},
    {{7}, {"music Menu/MainMenu", "Show CMainMenuWnd"}, asMainMenu},
    {{8},
     {kLoading + "mode 0", "Show CLoadingScreenWnd", kLoading + "RunJob 0", "job StartCampaign", kLoading + "post 21"},
     asStrategicGameCreate},
    {{10}, {"CCinematicsWnd mode 2", "Show CCinematicsWnd"}, asIntro},
    {{11}, {"Hide CCinematicsWnd", "CMainMenuWnd Refresh", "music Menu/MainMenu", "Show CMainMenuWnd"}, asMainMenu},
    {{12}, {"Hide CMainMenuWnd", "CCinematicsWnd mode 2", "Show CCinematicsWnd"}, asIntro},
    {{13}, {"Hide CMainMenuWnd", "Show CCreditsWnd", "music Menu/Credits"}, asCredits},
    {{14}, {"Hide CMainMenuWnd", "COptionsWnd caller 0", "COptionsWnd page 1", "Show COptionsWnd"}, asOptions},
    {{15}, {"Hide CCreditsWnd", "Show CMainMenuWnd", "music Menu/MainMenu"}, asMainMenu},
    {{16}, {"Hide COptionsWnd", "Show CMainMenuWnd"}, asMainMenu},
    {{17}, {"Hide CMainMenuWnd", "Show CNewGameWnd"}, asNewGame},
    {{18}, {"Hide CNewGameWnd", "Show CMainMenuWnd"}, asMainMenu},
    // The recorded database is empty: the first map is missing.
    {{19},
     {"Hide CNewGameWnd", "Show CLoadingScreenWnd", "job TearDownGame", "job CreateGameDatabase",
      "Hide CLoadingScreenWnd", "Show CNewGameWnd"},
     asNewGame},
    {{20},
     {"Hide CNewGameWnd", kLoading + "mode 0", "Show CLoadingScreenWnd", kLoading + "RunJob 0", "job StartCampaign",
      kLoading + "post 21"},
     asStrategicGameCreate},
    {{21},
     {"Hide CLoadingScreenWnd", "CGeosphereWnd system menu off restoring", "CGeosphereWnd ResumeClock",
      "Show CGeosphereWnd", "music Strategic/Globe"},
     asGeosphere},
    {{22}, {"CGeosphereWnd PauseClock", "CGeosphereWnd system menu on"}, asStrategicSystemMenu},
    {{23}, {"Hide COptionsWnd", "Show CGeosphereWnd"}, asStrategicSystemMenu},
    {{24},
     {"CGeosphereWnd system menu off restoring", "Hide CGeosphereWnd", "music Menu/MainMenu", "job DestroyGameContext",
      "Show CMainMenuWnd"},
     asMainMenu},
    {{25}, {"Hide CGeosphereWnd", "COptionsWnd caller 1", "COptionsWnd page 2", "Show COptionsWnd"}, asOptions},
    {{26}, {"CGeosphereWnd ResumeClock", "CGeosphereWnd system menu off"}, asGeosphere},
    {{27}, {"CGeosphereWnd PauseClock", "strategic window switch"}, asBaseManagement},
    {{28}, {"CGeosphereWnd ResumeClock", "strategic window switch"}, asGeosphere},
    {{29}, {"tact game Pause", "CTactGameWnd system menu on"}, asTacticalSystemMenu},
    {{30}, {"CTactGameWnd system menu off"}, asTacticalGame},
    {{31},
     {"tact game Suspend", "job DestroyGameContext", "Hide CTactGameWnd", "music Menu/MainMenu", "Show CMainMenuWnd"},
     asMainMenu},
    {{32}, {}, asTacticalSystemMenu},
    {{33}, {"Hide CTactGameWnd", "COptionsWnd caller 2", "COptionsWnd page 3", "Show COptionsWnd"}, asOptions},
    {{34},
     {"Hide COptionsWnd", "tact game RefreshEventTypes", "Show CTactGameWnd", "music Tactical/TacticalBgMusic"},
     asTacticalSystemMenu},
    {{35}, {"tact game Pause", "Hide CTactGameWnd", "CLibraryWnd OpenFromTactical", "Show CLibraryWnd"}, asLibrary},
    {{36}, {"Hide CLibraryWnd", "Show CTactGameWnd"}, asTacticalGame},
    {{37}, {"Hide CMainMenuWnd", "CLoadWnd caller 2", "Show CLoadWnd"}, asMainLoad},
    {{38}, Join({"Hide CMainMenuWnd"}, kLoadStrategic), asStrategicLoading},
    {{39}, {"Hide CLoadWnd", "Show CMainMenuWnd"}, asMainMenu},
    {{40, 50}, Join({"Hide CLoadWnd"}, kLoadStrategic), asStrategicLoading},
    {{41, 51}, Join({"Hide CLoadWnd"}, kLoadTactical), asTacticalLoading},
    {{42}, Join({"Hide CMainMenuWnd"}, kLoadTactical), asTacticalLoading},
    {{43}, {"job QuickSaveStrategic"}, asGeosphere},
    {{44}, {"job IsQuickSaveStrategic", "job IsQuickSaveTactical"}, asGeosphere},
    {{45}, {"Hide CGeosphereWnd", "CLoadWnd caller 0", "Show CLoadWnd"}, asStrategicLoad},
    {{46}, {"Hide CGeosphereWnd", "CSaveWnd caller 0", "Show CSaveWnd"}, asStrategicSave},
    {{47}, {"Hide CLoadWnd", "Show CGeosphereWnd"}, asStrategicSystemMenu},
    {{48, 49}, {"Hide CSaveWnd", "Show CGeosphereWnd"}, asStrategicSystemMenu},
    {{52},
     {"CGeosphereWnd PauseClock", "Hide CGeosphereWnd", kLoading + "mode 5", kLoading + "mission none",
      "Show CLoadingScreenWnd", kLoading + "RunJob 1", "job EnterBattle", kLoading + "post 53"},
     asUnsuspendTacticalGame},
    {{53, 67}, {"Hide CLoadingScreenWnd", "CTactGameWnd system menu off", "Show CTactGameWnd"}, asTacticalGame},
    {{54}, {"Hide CTactGameWnd", "CLoadWnd caller 1", "Show CLoadWnd"}, asTacticalLoad},
    {{55}, {"Hide CTactGameWnd", "CSaveWnd caller 1", "Show CSaveWnd"}, asTacticalSave},
    {{56}, {"Hide CLoadWnd", "Show CTactGameWnd", "music Tactical/TacticalBgMusic"}, asTacticalSystemMenu},
    {{57}, {"Hide CSaveWnd", "Show CTactGameWnd", "music Tactical/TacticalBgMusic"}, asTacticalSystemMenu},
    {{58}, {"Hide CSaveWnd", "Show CTactGameWnd"}, asTacticalSystemMenu},
    {{59},
     {"Hide CLoadWnd", kLoading + "mode 1", kLoading + "channel 0", "Show CLoadingScreenWnd", "music stop",
      "job LoadStrategicGame"},
     asStrategicLoading},
    {{60},
     {"Hide CLoadWnd", kLoading + "mode 2", kLoading + "channel 1", kLoading + "mission none", "Show CLoadingScreenWnd",
      "music stop", "job LoadTacticalGame"},
     asTacticalLoading},
    {{61}, {"job QuickSaveTactical"}, asTacticalGame},
    {{62}, {"job IsQuickSaveStrategic", "job IsQuickSaveTactical"}, asTacticalGame},
    {{63},
     {"Hide CTactGameWnd", kLoading + "mode 4", "tact game ConcludeMission", kLoading + "mission none",
      kLoading + "debriefing", "Show CLoadingScreenWnd", kLoading + "RunJob 0", "job ReturnFromBattle",
      kLoading + "post 72"},
     asUnsuspendStrategicGame},
    {{64},
     {"Hide CTactGameWnd", kLoading + "mode 4", kLoading + "mission none", "Show CLoadingScreenWnd",
      kLoading + "RunJob 0", "job StartCampaign", kLoading + "post 72"},
     asUnsuspendStrategicGame},
    {{65},
     {"Hide CLoadingScreenWnd", "CGeosphereWnd ResumeClock", "current strategic window CGeosphereWnd",
      "Show CGeosphereWnd", "CGeosphereWnd system menu off restoring", "music Strategic/Globe"},
     asGeosphere},
    {{66},
     {kLoading + "mode 2", kLoading + "channel 1", "Show CLoadingScreenWnd", "job LoadTacticalGame"},
     asTacticalLoading},
    {{68}, {"Hide CTactGameWnd", "tact game Pause", "Show CTactEquipmentWnd"}, asTacticalEquipment},
    {{69}, {"Hide CTactEquipmentWnd", "Show CTactGameWnd"}, asTacticalGame},
    {{70},
     {"Hide CLoadingScreenWnd", "CGeosphereWnd system menu off restoring", "CGeosphereWnd ResumeClock",
      "current strategic window CGeosphereWnd", "Show CGeosphereWnd", "music Strategic/Globe"},
     asGeosphere},
    {{71},
     {kLoading + "mode 5", kLoading + "mission none", kLoading + "RunJob 1", "job EnterBattle", kLoading + "post 53"},
     asUnsuspendTacticalGame},
    {{72},
     {"Hide CLoadingScreenWnd", "CGeosphereWnd system menu off restoring", "current strategic window CGeosphereWnd",
      "Show CGeosphereWnd", "CGeosphereWnd ResumeClock"},
     asGeosphere},
    {{73},
     {"CGeosphereWnd PauseClock", "Hide CGeosphereWnd", "CCinematicsWnd mode 4", "Show CCinematicsWnd"},
     asOutroWin},
    {{74},
     {"CGeosphereWnd PauseClock", "Hide CGeosphereWnd", "CCinematicsWnd mode 5", "Show CCinematicsWnd"},
     asOutroLose},
    {{75},
     {"CGeosphereWnd PauseClock", "Hide CGeosphereWnd", "CCinematicsWnd mode 6", "Show CCinematicsWnd"},
     asOutroWeird},
    {{76, 77, 78},
     {"Hide CCinematicsWnd", "job DestroyGameContext", "music Menu/MainMenu", "Show CMainMenuWnd"},
     asMainMenu},
};

}  // namespace

TEST_F(AppStateMachineTest, EveryCommandRunsItsHandlerAndSetsItsState)
{
    MakeGame();
    Missions().activeIndex = -1;
    std::vector<bool> covered(81, false);
    for (const SHandlerCase& c : kHandlers) {
        for (const int command : c.commands) {
            covered[size_t(command)] = true;
            Machine().SetState(kUntouchedState);
            TakeCalls();
            EXPECT_EQ(Run(command), c.state) << command;
            EXPECT_EQ(TakeCalls(), c.calls) << command;
            if (command == 52) {
                EXPECT_TRUE(GetGameContext()->stratGame->IsPaused());
            }
        }
    }
    for (int command = 0; command <= 79; ++command) EXPECT_TRUE(covered[size_t(command)]) << command;
}

TEST_F(AppStateMachineTest, Command32PostsTheQuitRequestForTheMainMenu)
{
    Run(32);
    const SGUICommand* quit = manager->GetCommandQueue().Front();
    ASSERT_NE(quit, nullptr);
    EXPECT_EQ(quit->command, 1);
    EXPECT_EQ(quit->target, manager->GetMainMenuWindow());
}

TEST_F(AppStateMachineTest, HandlersThatNeedAGameKeepTheStateWithoutOne)
{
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
        EXPECT_EQ(states.size() == 3 ? states : std::vector<int32_t>(states.begin() + 1, states.end()),
                  (std::vector<int32_t>{asProducerLogo, asIntro, asMainMenu}));
        EXPECT_TRUE(manager->GetCinematicsWindow()->IsHidden());
        EXPECT_FALSE(manager->GetMainMenuWindow()->IsHidden());
    }
}

TEST_F(AppStateMachineTest, WithoutVideosTheLogosAndTheIntroEndInTheMainMenu)
{
    CGUICommandQueue& queue = manager->GetCommandQueue();
    std::vector<int32_t> states = {Run(6)};
    // Each frame: the shown cinematic updates, then the posted commands run.
    for (int frame = 0; frame < 10 && states.back() != asMainMenu; ++frame) {
        manager->GetCinematicsWindow()->Update();
        while (const SGUICommand* front = queue.Front()) {
            const int command = front->command;
            queue.PopFront();
            states.push_back(Run(command));
        }
    }
    EXPECT_EQ(states, (std::vector<int32_t>{asProducerLogo, asIntro, asMainMenu}));
    EXPECT_TRUE(manager->GetCinematicsWindow()->IsHidden());
    manager->GetCinematicsWindow()->Update();
    EXPECT_TRUE(queue.Empty()) << "a hidden cinematic posts nothing";
}

TEST_F(AppStateMachineTest, RandomCommandsLeaveTheLastHandlersAnswer)
{
    std::map<int, int32_t> fixedAnswers;
    for (const SHandlerCase& c : kHandlers)
        for (const int command : c.commands)
            if (c.state != kUntouchedState && command != 19) fixedAnswers[command] = c.state;
    for (const bool withGame : {false, true}) {
        if (withGame) MakeGame();
        tvk::CRandomLcg random(withGame ? 7 : 3);
        for (int i = 0; i < 100000; ++i) {
            const int command = static_cast<int>(random.Next() % 81);
            const int32_t before = Machine().GetState();
            const int32_t after = Run(command);
            if (command < CAppStateMachine::kFirstCommand || command > CAppStateMachine::kLastCommand)
                ASSERT_EQ(after, before) << command;
            else if (withGame && fixedAnswers.count(command))
                ASSERT_EQ(after, fixedAnswers[command]) << command;
            else
                ASSERT_TRUE(after >= asApplicationStart && after <= asOutroWeird) << command;
            manager->GetCommandQueue().Clear();
            standin::Calls().clear();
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
    for (const bool withMap : {false, true}) {
        vfstest::CMemoryFileSystem tables;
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
        const CMission* mission = GetGameContext()->stratGame->GetMissionList().GetActiveItem();
        ASSERT_NE(mission, nullptr);
        EXPECT_TRUE(mission->isTutorial);
        EXPECT_EQ(mission->GetMapIndex(), 0);
        EXPECT_EQ(mission->GetMapObjectiveIndex(), 5);
        EXPECT_EQ(mission->GetObjectiveTypeIndex(), 1);
        EXPECT_EQ(GetGameContext()->tactGame->mission, mission);
        EXPECT_FALSE(GetGameContext()->tactGame->IsSuspended());
        EXPECT_EQ(manager->GetLoadingScreenWindow()->GetMission(), mission);
        const SGUICommand* posted = manager->GetCommandQueue().Front();
        ASSERT_NE(posted, nullptr);
        EXPECT_EQ(posted->command, 67);
    }
}

TEST_F(GameFlowTest, AQuickLoadPicksTheLayerOfTheQuickSave)
{
    struct Case {
        int command;
        int quickSaveType;  // -1: none
        int32_t state;
        const char* hidden;  // the window hidden, null for none
        const char* load;    // the save manager's load, null for none
    } cases[] = {
        {44, 0, asStrategicLoading, "Hide CGeosphereWnd", "save manager LoadQuickStrategicGame"},
        {44, 1, asTacticalLoading, "Hide CGeosphereWnd", "save manager LoadQuickTacticalGame"},
        {44, -1, asGeosphere, nullptr, nullptr},
        {62, 0, asStrategicLoading, "Hide CTactGameWnd", "save manager LoadQuickStrategicGame"},
        {62, 1, asTacticalLoading, "Hide CTactGameWnd", "save manager LoadQuickTacticalGame"},
        {62, -1, asTacticalGame, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        MakeGame();
        Saves().quickSaveType = c.quickSaveType;
        EXPECT_EQ(Run(c.command), c.state) << c.command << " " << c.quickSaveType;
        const Calls calls = TakeCalls();
        if (!c.hidden) {
            EXPECT_EQ(calls, Calls{}) << c.command;
            continue;
        }
        EXPECT_EQ(calls.front(), c.hidden);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), c.load), 1) << c.command << " " << c.quickSaveType;
        EXPECT_FALSE((c.quickSaveType == 0 ? static_cast<CMDSObject&>(*GetGameContext()->stratGame)
                                           : *GetGameContext()->tactGame)
                         .IsSuspended());
    }
}

TEST_F(GameFlowTest, ABattleOverShowsTheDebriefingOfTheActiveMissionAndLosesIt)
{
    for (const bool active : {true, false}) {
        CGameContext& game = MakeGame();
        if (!active) Missions().activeIndex = -1;
        EXPECT_EQ(Run(63), asUnsuspendStrategicGame);
        TakeCalls();
        EXPECT_EQ(manager->GetLoadingScreenWindow()->GetMission(), active ? Missions().missionList[0].get() : nullptr);
        // The mission entry's victory flag stayed clear: the attack was lost.
        EXPECT_EQ(Missions().missionList[0]->GetState(), active ? msLost : msActive);
        EXPECT_TRUE(game.tactGame->IsSuspended());
        EXPECT_FALSE(game.stratGame->IsSuspended());
        EXPECT_EQ(manager->GetCommandQueue().Front()->command, 72);
        manager->GetCommandQueue().Clear();
    }
}

TEST_F(GameFlowTest, AVictoryWithAFurtherBattleRunsItOnceAndTheLastBattleEndsOnTheGlobe)
{
    CGameContext& game = MakeGame();
    SubMap& map = GSharedData()->map.list.emplace_back();
    map.hasprevious = true;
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
    EXPECT_TRUE(mission.firstPhasePassed);
    EXPECT_FALSE(game.tactGame->IsSuspended());
    EXPECT_EQ(game.tactGame->mission, &mission);
    EXPECT_EQ(runPosted(), std::vector<int>{53});
    EXPECT_EQ(Machine().GetState(), asTacticalGame);
    EXPECT_FALSE(manager->GetTactGameWnd()->IsHidden());

    // The further battle won: the debriefing, then the globe.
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
    game.tactGame->mission = &first;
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

    game.tactGame->mission = &first;
    EXPECT_EQ(Run(72), asGeosphere);
    EXPECT_FALSE(Machine().IsFirstBattleOver());
    EXPECT_EQ(game.tactGame->mission, nullptr);
    EXPECT_TRUE(manager->GetGeosphereWnd()->IsClockRunning());
    EXPECT_EQ(standin::CurrentStrategicWindow(), manager->GetGeosphereWnd());
}

TEST_F(GameFlowTest, BackOnTheGlobeTheSquadTakesTheLootOrTheItemsGo)
{
    const std::string globe = "CGeosphereWnd ";
    const Calls opening = {"Hide CLoadingScreenWnd", globe + "system menu off restoring",
                           "current strategic window CGeosphereWnd", "Show CGeosphereWnd"};
    struct Case {
        bool loot;
        Calls then;
        size_t itemsKept;
    } cases[] = {
        {true, {globe + "PauseClock", globe + "RequestPanel 9"}, 2},
        {false, {globe + "ResumeClock"}, 0},
    };
    for (const Case& c : cases) {
        CGameContext& game = MakeGame();
        game.vyxGame.barracks->CreateNewSquad("ID_TEAM_NAME1", "SquadsWnd");
        game.vyxGame.barracks->SetActiveSquadIndex(0, false);
        ActiveMission().loot = c.loot;
        ActiveMission().GetItems() = {11, 12};  // the squad has no member to take them
        TakeCalls();
        EXPECT_EQ(Run(72), asGeosphere);
        Calls expected = opening;
        expected.insert(expected.end(), c.then.begin(), c.then.end());
        EXPECT_EQ(TakeCalls(), expected) << c.loot;
        EXPECT_TRUE(Missions().battleResultPending);
        EXPECT_EQ(ActiveMission().GetItems().size(), c.itemsKept) << c.loot;
    }
}

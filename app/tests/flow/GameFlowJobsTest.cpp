// The game-flow jobs over the stand-ins of the running game and the save
// manager: loads that replace a running game, the saves' names and files,
// the steps of starting a mission, entering and leaving a battle, and a
// load that fails.
#include <gtest/gtest.h>

#include <algorithm>

#include "VyxLib/database/SharedData.h"
#include "app/flow/GameContext.h"
#include "app/flow/GameFlowJobs.h"
#include "app/tests/flow/FlowTestSupport.h"

using flowtest::TakeCalls;
using Calls = std::vector<std::string>;

namespace {

class GameFlowJobsTest : public flowtest::CFlowTest {
protected:
    // Whether `expected` occur in `calls` in this order (others between).
    static bool InOrder(const Calls& calls, const Calls& expected)
    {
        auto at = calls.begin();
        for (const std::string& call : expected) {
            at = std::find(at, calls.end(), call);
            if (at == calls.end()) return false;
            ++at;
        }
        return true;
    }
};

}  // namespace

TEST_F(GameFlowJobsTest, AStrategicLoadDuringABattleRebuildsTheGameAndTheWindowsState)
{
    CGameContext& battle = MakeGame();
    battle.stratGame->suspended = true;
    CStandInGameWnd& globe = *manager->GetGeosphereWnd();
    globe.windowState = 7;
    int storedBeforeLoad = -1;
    Saves().mergeOptions = [&] {
        storedBeforeLoad = Config().GetIntDefault("GUI/CGeosphereWnd/state", -1);
        Config().AddOrSetInt("GUI/CGeosphereWnd/state", 42);
    };
    manager->GetLoadingScreenWindow()->SetChannel(0);
    manager->GetLoadingScreenWindow()->Show();
    TakeCalls();

    EXPECT_EQ(LoadStrategicGameJob(false), 0);
    const Calls calls = TakeCalls();
    EXPECT_TRUE(InOrder(calls, {"tact game Suspend", "tact game delete", "strat game delete", "strat game create",
                                "CLoadingScreenWnd progress 0 50 ID_LOAD_LOADING_STRATEGIC_GAME",
                                "save manager LoadSelectedStrategicGame", "strat game UnSuspend",
                                "CLoadingScreenWnd progress 0 100 ID_LOAD_LOADING_ALL_DONE"}));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "strat game Suspend"), 0) << "it was suspended";
    ASSERT_TRUE(HasGameContext());
    EXPECT_FALSE(GetGameContext()->stratGame->suspended);
    EXPECT_FALSE(GSharedData()->constants.list.empty()) << "the database is read again";
    EXPECT_EQ(storedBeforeLoad, 7);
    EXPECT_EQ(globe.windowState, 42);
}

TEST_F(GameFlowJobsTest, TheSavesNameTheirTypeAndFile)
{
    MakeGame();
    struct Case {
        bool (*job)();
        const char* call;
    } cases[] = {{AutoSaveStrategicJob, "save manager SaveGame ID_AUTOSAVE 0 "},
                 {AutoSaveTacticalJob, "save manager SaveGame ID_AUTOSAVE 1 "},
                 {QuickSaveStrategicJob, "save manager SaveGame ID_QUICKSAVE 0 quicksave"},
                 {QuickSaveTacticalJob, "save manager SaveGame ID_QUICKSAVE 1 quicksave"}};
    for (const Case& c : cases) {
        EXPECT_TRUE(c.job());
        EXPECT_EQ(TakeCalls(), Calls{c.call});
    }
}

TEST_F(GameFlowJobsTest, StartMissionMakesTheSquadAndTheMissionsEntryBeforeTheBattleLoads)
{
    CStandInMission mission;
    EXPECT_EQ(StartMissionJob(&mission), 0);
    EXPECT_TRUE(InOrder(TakeCalls(),
                        {"barracks CreateNewSquad ID_TEAM_NAME1 SquadsWnd", "barracks SetActiveSquad 0",
                         "mission list AddMission", "tact game UnSuspend", "save manager SaveGame ID_AUTOSAVE 1 "}));
    CGameContext& game = *GetGameContext();
    EXPECT_EQ(mission.squad, 0);
    ASSERT_EQ(game.stratGame->missionList.items.size(), 1u);
    EXPECT_EQ(game.stratGame->missionList.items[0].mission.squad, 0);
    EXPECT_EQ(game.stratGame->missionList.activeIndex, 0);
    EXPECT_EQ(game.tactGame->mission, &mission);
    EXPECT_EQ(StartMissionJob(nullptr), -1);
}

TEST_F(GameFlowJobsTest, EnteringABattleSuspendsTheGlobeAndLeavesTheSaveToTheFirstFrame)
{
    CGameContext& game = MakeGame();
    EXPECT_EQ(EnterBattleJob(), 0);
    EXPECT_TRUE(game.stratGame->suspended);
    EXPECT_FALSE(game.tactGame->suspended);
    EXPECT_EQ(game.tactGame->mission, &game.stratGame->missionList.items[0].mission);
    EXPECT_TRUE(game.tactGame->pendingAutosave);
    EXPECT_EQ(std::count(standin::Calls().begin(), standin::Calls().end(), "save manager SaveGame ID_AUTOSAVE 1 "), 0);
}

TEST_F(GameFlowJobsTest, AVictoryWithAFurtherBattleStartsItAtOnce)
{
    CGameContext& game = MakeGame();
    CStandInMissionListItem& entry = game.stratGame->missionList.items[0];
    struct Case {
        bool achieved, furtherBattle;
        const char* handling;
        int32_t state;
    } cases[] = {{true, true, "mission entry OnVictory", asUnsuspendTacticalGame},
                 {true, false, "mission entry OnVictory", asApplicationStart},
                 {false, true, "mission entry OnDefeat", asApplicationStart}};
    for (const Case& c : cases) {
        Machine().SetState(asApplicationStart);
        entry.mission.objectiveAchieved = c.achieved;
        entry.furtherBattle = c.furtherBattle;
        EXPECT_EQ(ReturnFromBattleJob(), 0);
        EXPECT_TRUE(InOrder(
            TakeCalls(), {"tact game Suspend", "strat game UnSuspend", "strat game ApplyMissionOutcome", c.handling}));
        EXPECT_EQ(Machine().GetState(), c.state) << "71 ran inside the job";
        EXPECT_EQ(game.tactGame->pendingAutosave, c.achieved && c.furtherBattle);
        game.tactGame->pendingAutosave = false;
    }
}

TEST_F(GameFlowJobsTest, AFailedLoadEndsInTheMainMenuWithoutAGame)
{
    MakeGame();
    Saves().loadAnswer = false;
    manager->RunCommand(40, nullptr, 0);
    EXPECT_EQ(Machine().GetState(), asMainMenu);
    EXPECT_FALSE(HasGameContext());
    EXPECT_TRUE(manager->GetLoadingScreenWindow()->IsHidden());
    EXPECT_FALSE(manager->GetMainMenuWindow()->IsHidden());
    EXPECT_EQ(LoadTacticalGameJob(false), -1);
    EXPECT_FALSE(HasGameContext());
}

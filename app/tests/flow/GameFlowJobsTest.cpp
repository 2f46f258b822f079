// The game-flow jobs over real strategic games, the stand-ins of the battle
// and the save manager: loads that replace a running game, the saves' names
// and files, the steps of starting a mission, entering and leaving a battle,
// and a load that fails.
#include <gtest/gtest.h>

#include <algorithm>

#include "StratGameLib/game/StratAccessors.h"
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
    battle.tactGame->UnSuspend();  // the battle runs, the strategic game sleeps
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
    EXPECT_TRUE(InOrder(calls, {"tact game Suspend", "tact game delete", "tact game create",
                                "CLoadingScreenWnd progress 0 50 ID_LOAD_LOADING_STRATEGIC_GAME",
                                "save manager LoadSelectedStrategicGame",
                                "CLoadingScreenWnd progress 0 100 ID_LOAD_LOADING_ALL_DONE"}));
    ASSERT_TRUE(HasGameContext());
    EXPECT_EQ(GStratGame(), GetGameContext()->stratGame.get());
    EXPECT_FALSE(GetGameContext()->stratGame->IsSuspended());
    EXPECT_TRUE(GetGameContext()->tactGame->IsSuspended());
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
    CMission mission;
    EXPECT_EQ(StartMissionJob(&mission), 0);
    EXPECT_TRUE(
        InOrder(TakeCalls(), {"tact game create", "tact game UnSuspend", "save manager SaveGame ID_AUTOSAVE 1 "}));
    CGameContext& game = *GetGameContext();
    ASSERT_EQ(game.vyxGame.barracks->GetSize(), 1);
    EXPECT_EQ(game.vyxGame.barracks->GetActiveSquadIndex(), 0);
    EXPECT_TRUE(mission.squadIdValid);
    EXPECT_EQ(mission.squadId, 0);
    ASSERT_EQ(Missions().Size(), 1u);
    EXPECT_EQ(Missions().At(0).squadId, 0);
    EXPECT_EQ(Missions().At(0).GetState(), msActive);
    EXPECT_EQ(Missions().GetActiveItem(), &Missions().At(0));
    EXPECT_EQ(game.tactGame->mission, Missions().GetActiveItem()) << "the battle plays the list's entry";
    EXPECT_TRUE(game.stratGame->IsSuspended()) << "the first battle runs without the globe";
    EXPECT_EQ(StartMissionJob(nullptr), -1);
}

TEST_F(GameFlowJobsTest, EnteringABattleSuspendsTheGlobeAndLeavesTheSaveToTheFirstFrame)
{
    CGameContext& game = MakeGame();
    game.stratGame->UnSuspend();
    EXPECT_EQ(EnterBattleJob(), 0);
    EXPECT_TRUE(game.stratGame->IsSuspended());
    EXPECT_FALSE(game.tactGame->IsSuspended());
    EXPECT_EQ(game.tactGame->mission, &ActiveMission());
    EXPECT_TRUE(game.tactGame->pendingAutosave);
    EXPECT_EQ(std::count(standin::Calls().begin(), standin::Calls().end(), "save manager SaveGame ID_AUTOSAVE 1 "), 0);
}

TEST_F(GameFlowJobsTest, TheFirstWinOfATwoPhaseMissionStartsItsSecondBattleAtOnce)
{
    struct Case {
        bool victory, twoPhase;
        EMissionState entryState;
        int32_t machineState;
    } cases[] = {{true, true, msActive, asUnsuspendTacticalGame},
                 {true, false, msWin, asApplicationStart},
                 {false, true, msLost, asApplicationStart}};
    for (const Case& c : cases) {
        CGameContext& game = MakeGame();
        GSharedData()->map.list.emplace_back().hasprevious = c.twoPhase;
        ActiveMission().SetMapIndex(0);
        ActiveMission().victory = c.victory;
        game.tactGame->UnSuspend();
        Machine().SetState(asApplicationStart);
        TakeCalls();
        EXPECT_EQ(ReturnFromBattleJob(), 0);
        EXPECT_EQ(ActiveMission().GetState(), c.entryState) << c.victory << c.twoPhase;
        EXPECT_EQ(ActiveMission().firstPhasePassed, c.victory && c.twoPhase);
        EXPECT_EQ(Machine().GetState(), c.machineState) << "71 ran inside the job";
        // The second battle entered at once: the globe sleeps again.
        EXPECT_EQ(game.tactGame->pendingAutosave, c.victory && c.twoPhase);
        EXPECT_EQ(game.stratGame->IsSuspended(), c.victory && c.twoPhase);
        EXPECT_EQ(TakeCalls().front(), "tact game Suspend");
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

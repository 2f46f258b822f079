// The game-flow jobs over real strategic games, the stand-in of the battle
// and the save manager: loads that replace a running game, the saves' names
// and types, the steps of starting a mission, entering and leaving a battle,
// and a load without a save.
#include <gtest/gtest.h>

#include <algorithm>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/economy/Research.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "app/flow/GameContext.h"
#include "app/flow/GameFlowJobs.h"
#include "app/tests/flow/FlowTestSupport.h"
#include "jrxkit/core/app/BasicApp.h"

using flowtest::TakeCalls;
using Calls = std::vector<std::string>;

namespace {

// Runs the job functions against one current game context and checks what they leave behind: which
// of the two games is suspended, the state machine's state, the list of saves and the calls
// recorded on the way. A test either puts a context in place with MakeGame or lets StartMissionJob
// create it. Tests that write saves call MakeProfile first. TakeCalls empties the record as it
// returns it, so calling it just before a step limits the next result to that step. A load
// replaces the context, so references taken before it must not be used afterwards; the tests fetch
// the context again.
class GameFlowJobsTest : public flowtest::CFlowTest {
protected:
    // Whether `expected` occur in `calls` in this order (others between).
    static bool InOrder(const Calls& calls, const Calls& expected)
    {
        auto at = calls.begin();
        for (const std::string& call : expected) {
            at = std::find(at, calls.end(), call);
            if (at == calls.end()) return false;
            // Stepping past the match makes a repeated expectation need its own occurrence: {a, b}
            // does not satisfy {a, a}, while {a, b, a} does. An empty expectation is met by any
            // record.
            ++at;
        }
        return true;
    }
};

}  // namespace

TEST_F(GameFlowJobsTest, AStrategicLoadDuringABattleRebuildsTheGame)
{
    MakeProfile();
    CGameContext& battle = MakeGame();
    ASSERT_TRUE(AutoSaveStrategicJob());
    // The load below is called with false and reads the selected entry, so the save just written
    // has to be selected first.
    Saves().SelectSave(0);
    CMission fought;
    battle.tactGame->mission = &fought;
    battle.tactGame->UnSuspend();  // the battle runs, the strategic game sleeps
    manager->GetLoadingScreenWindow()->SetJobId(0);
    manager->GetLoadingScreenWindow()->Show();
    // Drops what the setup recorded, so that the progress lines checked below can only come from
    // the load.
    TakeCalls();

    EXPECT_EQ(LoadStrategicGameJob(false), 0);
    const Calls calls = TakeCalls();
    EXPECT_TRUE(
        InOrder(calls, {"progress 0 50 ID_LOAD_LOADING_STRATEGIC_GAME", "progress 0 100 ID_LOAD_LOADING_ALL_DONE"}));
    ASSERT_TRUE(HasGameContext());
    // From here on `battle` refers to the replaced context, so each check goes through
    // GetGameContext. The global accessors must have moved to the new objects too.
    EXPECT_EQ(GStratGame(), GetGameContext()->stratGame.get());
    EXPECT_FALSE(GetGameContext()->stratGame->IsSuspended());
    EXPECT_TRUE(GetGameContext()->tactGame->IsSuspended());
    EXPECT_EQ(TactGame::GetTactGame(), GetGameContext()->tactGame.get()) << "the new game's battle object";
    EXPECT_FALSE(GSharedData()->constants.list.empty()) << "the database is read again";
}

TEST_F(GameFlowJobsTest, TheSavesNameTheirTypeAndFile)
{
    MakeProfile();
    MakeGame();
    struct Case {
        bool (*job)();
        int saveType;
        bool quick;
    } cases[] = {{AutoSaveStrategicJob, 0, false},
                 {AutoSaveTacticalJob, 1, false},
                 {QuickSaveStrategicJob, 0, true},
                 {QuickSaveTacticalJob, 1, true}};
    // The order matters for the final count: the tactical autosave takes the place of the
    // strategic one, and the quick saves do the same, so four jobs leave two entries, both of type
    // 1.
    for (const Case& c : cases) {
        EXPECT_TRUE(c.job());
        const std::vector<SSaveInfo>& saves = Saves().GetSaveInfos();
        // With quick false this accepts any entry not called "quicksave". That is unambiguous only
        // because the autosave is the one other entry.
        const auto saved = std::find_if(saves.begin(), saves.end(), [&](const SSaveInfo& info) {
            return info.fileName.Equals("quicksave") == c.quick;
        });
        ASSERT_NE(saved, saves.end());
        EXPECT_EQ(saved->saveType, c.saveType);
        // The expected name is localized here from the same key instead of being written out, so
        // the check holds whatever language pack is loaded.
        tvk::CMLString name(c.quick ? "ID_QUICKSAVE" : "ID_AUTOSAVE");
        name.Localize("Save", jrx::GetLocalizationPack(), false);
        EXPECT_EQ(saved->name.GetWide(), name.GetWide());
    }
    EXPECT_EQ(Saves().GetSaveInfos().size(), 2u) << "each kind keeps one entry";
}

TEST_F(GameFlowJobsTest, StartMissionMakesTheSquadAndTheMissionsEntryBeforeTheBattleLoads)
{
    MakeProfile();
    CMission mission;
    EXPECT_EQ(StartMissionJob(&mission), 0);
    // No MakeGame came before: the job itself created the context, so the reference can be taken
    // only now.
    CGameContext& game = *GetGameContext();
    EXPECT_FALSE(game.tactGame->IsSuspended());
    EXPECT_NE(TactGame::GetUnitMng(), nullptr) << "a new battle was set up";
    ASSERT_EQ(game.vyxGame.barracks->GetSize(), 1);
    EXPECT_EQ(game.vyxGame.barracks->GetActiveSquadIndex(), 0);
    // The job writes the squad's index back into the caller's mission as well as into the list's
    // entry, so both are checked.
    EXPECT_TRUE(mission.squadIdValid);
    EXPECT_EQ(mission.squadId, 0);
    ASSERT_EQ(Missions().Size(), 1u);
    EXPECT_EQ(Missions().At(0).squadId, 0);
    EXPECT_EQ(Missions().At(0).GetState(), msActive);
    EXPECT_EQ(Missions().GetActiveItem(), &Missions().At(0));
    EXPECT_EQ(game.tactGame->mission, Missions().GetActiveItem()) << "the battle plays the list's entry";
    EXPECT_TRUE(game.stratGame->IsSuspended()) << "the first battle runs without the globe";
    ASSERT_EQ(Saves().GetSaveInfos().size(), 1u) << "saved automatically";
    EXPECT_EQ(Saves().GetSaveInfo(0).saveType, 1);
    EXPECT_EQ(StartMissionJob(nullptr), -1);
}

// The campaign's research entries exist from its start, so the battle's
// automatic save holds them and loading it fits nothing.
TEST_F(GameFlowJobsTest, TheFirstBattlesSaveHoldsTheResearchOfEveryTechnologyAndItsLoadKeepsIt)
{
    MakeProfile();
    CMission mission;
    ASSERT_EQ(StartMissionJob(&mission), 0);
    const size_t technologies = GetTechnologyList()->list.size();
    ASSERT_GT(technologies, 0u);
    // This reference points into the current context and is not used after the load; the count was
    // copied to `technologies` so that it can be compared there.
    const std::vector<CResearch>& started = GetGameContext()->stratGame->GetResearchManager().researches;
    ASSERT_EQ(started.size(), technologies) << "one entry per technology from the start";
    for (size_t i = 0; i < started.size(); ++i) {
        // An entry's position equals its technology's offset, so entry 3 must carry offset 3.
        EXPECT_EQ(started[i].technologyOffs, static_cast<int32_t>(i));
        EXPECT_FALSE(started[i].IsCompleted()) << "nothing is known before the campaign's globe";
    }
    Saves().SelectSave(0);
    ASSERT_EQ(LoadTacticalGameJob(false), 0);
    EXPECT_EQ(GetGameContext()->stratGame->GetResearchManager().researches.size(), technologies);
}

TEST_F(GameFlowJobsTest, EnteringABattleSuspendsTheGlobeAndLeavesTheSaveToTheFirstFrame)
{
    MakeProfile();
    CGameContext& game = MakeGame();
    // The globe is set running first, so that the suspension checked below is the job's own doing.
    game.stratGame->UnSuspend();
    EXPECT_EQ(EnterBattleJob(), 0);
    EXPECT_TRUE(game.stratGame->IsSuspended());
    EXPECT_FALSE(game.tactGame->IsSuspended());
    EXPECT_EQ(game.tactGame->mission, &ActiveMission());
    EXPECT_TRUE(game.tactGame->autosaveRequested);
    EXPECT_NE(TactGame::GetUnitMng(), nullptr) << "the battle has its managers";
    // The job only raises the autosave request; the list stays empty because no frame runs in this
    // test.
    EXPECT_TRUE(Saves().GetSaveInfos().empty());
}

TEST_F(GameFlowJobsTest, TheFirstWinOfATwoPhaseMissionStartsItsSecondBattleAtOnce)
{
    // Only a victory on a two-phase mission keeps the entry active and moves the machine on. A
    // defeat with twoPhase set still ends as msLost, so the second phase has to be earned.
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
        game.tactGame->mission = &ActiveMission();
        game.tactGame->UnSuspend();
        ActiveMission().victory = c.victory;  // set by the battle's script
        // A known starting state makes the last column readable: the rows that expect
        // asApplicationStart claim that the job left the machine alone.
        Machine().SetState(asApplicationStart);
        TakeCalls();
        game.tactGame->dragActive = true;  // a drag in the battle window
        EXPECT_EQ(ReturnFromBattleJob(), 0);
        EXPECT_EQ(ActiveMission().GetState(), c.entryState) << c.victory << c.twoPhase;
        // True for the first row alone: the second has no further phase, and the third has one but
        // no victory.
        EXPECT_EQ(ActiveMission().firstPhasePassed, c.victory && c.twoPhase);
        EXPECT_EQ(Machine().GetState(), c.machineState) << "71 ran inside the job";
        // The second battle entered at once: the globe sleeps again.
        EXPECT_EQ(game.tactGame->autosaveRequested, c.victory && c.twoPhase);
        EXPECT_EQ(game.stratGame->IsSuspended(), c.victory && c.twoPhase);
        EXPECT_FALSE(game.tactGame->dragActive) << "the battle was suspended first";
    }
}

TEST_F(GameFlowJobsTest, ALoadWithoutASaveEndsInTheMainMenuAndLeavesTheGame)
{
    CGameContext& game = MakeGame();
    // This takes the path through the window manager, which also has to hide the loading screen
    // and show the main menu. The direct call further down checks the job's own result, -1.
    manager->RunCommand(40, nullptr, 0);
    EXPECT_EQ(Machine().GetState(), asMainMenu);
    // Compares addresses, so a context rebuilt with equal contents would fail as well.
    EXPECT_EQ(GetGameContext(), &game) << "nothing was torn down for a save that cannot be read";
    EXPECT_TRUE(manager->GetLoadingScreenWindow()->IsHidden());
    EXPECT_FALSE(manager->GetMainMenuWindow()->IsHidden());
    EXPECT_EQ(LoadTacticalGameJob(false), -1);
    EXPECT_EQ(GetGameContext(), &game);
}

TEST_F(GameFlowJobsTest, TheBattleIsShownOnceAtEachStartAndEachLoad)
{
    // Counts exact matches in the record, so a battle shown twice by one step fails just as one
    // not shown at all.
    const auto shown = [](const Calls& calls) { return std::count(calls.begin(), calls.end(), "battle shown"); };
    MakeProfile();
    CMission mission;
    TakeCalls();
    // The steps from here on build on each other: the load needs the quick save, the return needs
    // a running battle, and the last entry needs the globe. Every TakeCalls also clears the record
    // for the next step.
    ASSERT_EQ(StartMissionJob(&mission), 0);
    EXPECT_EQ(shown(TakeCalls()), 1) << "the new game's first battle, saved at once";
    ASSERT_TRUE(QuickSaveTacticalJob());
    EXPECT_EQ(shown(TakeCalls()), 0) << "a save shows nothing";
    // With true the load takes the quick save, so no entry is selected beforehand.
    ASSERT_EQ(LoadTacticalGameJob(true), 0);
    EXPECT_EQ(shown(TakeCalls()), 1) << "the battle loaded";
    EXPECT_FALSE(GetGameContext()->tactGame->IsSuspended());
    EXPECT_EQ(ReturnFromBattleJob(), 0);
    EXPECT_EQ(shown(TakeCalls()), 0) << "the return to the globe";
    EXPECT_EQ(EnterBattleJob(), 0);
    EXPECT_EQ(shown(TakeCalls()), 1) << "the battle of a mission from the globe";
}

// A battle saved midway through its save root, read into the battle set up
// again and run on: the 200 ticks after the load give the positions, plans
// and sight of the same 200 ticks of the battle that was never saved (both
// drawing from the same seed from the save on).
#include <memory>
#include <string>
#include <tuple>

#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/support/RecordText.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/Target.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace battletest {
namespace {

constexpr int kBefore = 12;
constexpr int kAfter = 200;
constexpr uint32_t kSeed = 4711;

class BattleGoesOn : public Battle {
protected:
    // Two soldiers of the player's squad (one walking across the grid, one
    // turning) and an enemy of another side under its squad's AI, each of a
    // campaign unit the load finds again in the barracks.
    void Start()
    {
        for (const SFieldId& field : {SFieldId{1, 1, 0}, SFieldId{6, 1, 0}}) {
            TactUnit& unit = AddKeptUnit();
            PlayerSquad().AddUnit(unit.id, -1);
            unit.Place(field, 2, false, false);
            WaitEndlessly(unit);
        }
        CTactGameSide& enemies = game->GetTactGameSideMng()->CreateSide("enemies");
        TactSquad& squad = game->GetSquadMng()->CreateSquad(&enemies, false, "enemy");
        TactUnit& enemy = AddKeptUnit();
        squad.AddUnit(enemy.id, -1);
        enemy.Place(SFieldId{1, 6, 0}, 4, false, false);
        WaitEndlessly(enemy);
        UnitMng& units = *game->GetUnitMng();
        for (const auto& [unit, x, y] : {std::tuple{0, 6, 6}, std::tuple{2, 6, 5}}) {
            Target goal;
            goal.centerFieldId = {x, y, 0};
            EXPECT_EQ(units.PlanMove(unit, goal, 0), UnitMng::kPlanOk) << unit;
        }
        EXPECT_EQ(units.PlanTurn(1, 5), UnitMng::kPlanOk);
    }
    // The turner is sent to where the walker's walk ends: the walker's
    // claims, made again after a load, keep it off that field.
    void OrderAfterTheSave()
    {
        TactGame::GetRandom().Seed(kSeed);
        Target goal;
        goal.centerFieldId = {6, 6, 0};
        EXPECT_EQ(game->GetUnitMng()->PlanMove(1, goal, 0), UnitMng::kPlanOk);
    }
    TactUnit& AddKeptUnit()
    {
        barracks.AddUnit(unittest::MakeBareUnit().release());
        return *game->GetUnitMng()->CreateUnit(barracks.Get(barracks.Size() - 1), "", -1);
    }
    // The battle's own step, one frame per tick; the player's pauses (at
    // the end of orders) are resumed at once.
    void Run(int ticks)
    {
        const int32_t end = game->gameTick + ticks;
        for (int frames = 0; game->gameTick < end && frames < 4 * ticks; ++frames) {
            if (!game->running) game->Unpause();
            game->FrameUpdate(game->lastFrameTime + game->tickLength);
        }
        EXPECT_EQ(game->gameTick, end);
    }
    // The step before a load: a fresh battle of the mission with its grid.
    void SetUpAgain()
    {
        game.reset();
        game = std::make_unique<TactGame>();
        game->mission = &mission;
        game->SetUpSavedBattle();
        maptest::BuildFlat(*game->GetFieldMng(), kGridSide, kGridSide);
        game->GetShapeMng()->ComputePassWords();
        game->GetUnitMng()->SetClock(&clock);
    }
    // Where each unit stands and faces, its plan from the current step on
    // and which squads see it.
    std::string State() const
    {
        std::string state = "tick " + std::to_string(game->gameTick) + "\n";
        for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits()) {
            const SFieldId field = unit->GetFieldId();
            const TactUnitPlanner& planner = *unit->planner;
            state += std::to_string(field.x) + "," + std::to_string(field.y) + " facing " +
                     std::to_string(unit->GetDirection()) + " step " + std::to_string(planner.current.planIndex) + ":";
            for (int i = planner.current.planIndex; const CAtomicPlan* step = planner.GetPlan(i); ++i)
                state += " " + std::to_string(step->action) + "@" + std::to_string(step->timeStart);
            state += " seen by";
            for (const SVisibilityTypeSeenTable& table : unit->GetVisMng()->visibilityTables)
                for (const SSeenByGroup& squad : table.seenBySquads) state += squad.visible ? " 1" : " 0";
            state += "\n";
        }
        return state;
    }

    CBarracks barracks;
};

TEST_F(BattleGoesOn, TwoHundredTicksAfterALoadMatchTheBattleNeverSaved)
{
    Start();
    Run(kBefore);
    recordtest::SaveText(*game);
    OrderAfterTheSave();
    Run(kAfter);
    const std::string never = State();

    barracks.Clear();
    NewBattle();
    Start();
    Run(kBefore);
    const std::string halfway = State();
    const std::string text = recordtest::SaveText(*game);
    SetUpAgain();
    ASSERT_EQ(recordtest::LoadText(*game, text), 0);
    game->UnSuspend();  // as the save manager resumes a loaded battle
    EXPECT_EQ(State(), halfway);
    EXPECT_TRUE(
        game->GetFieldMng()->GetField(SFieldId{6, 6, 0})->HasReservationOfKindAt(100, SReservation::kPlayerUnit))
        << "the walker's plan claims the end of its walk again";
    OrderAfterTheSave();
    Run(kAfter);
    EXPECT_EQ(State(), never);
    EXPECT_NE(State(), halfway) << "the battle went on";
}

}  // namespace
}  // namespace battletest

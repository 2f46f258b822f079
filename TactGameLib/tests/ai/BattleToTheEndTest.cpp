// Two computer squads of four fight on a flat field through the battle's
// own tick until one of them is down: the squads see each other through
// walls all round, each unit carries a loaded rifle that shoots through
// walls and does not stop its target, and nobody gives an order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TactGameLib/ai/SquadAI.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/tests/combat/ResolutionFixture.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"

namespace combattest {
namespace {

constexpr int kFieldLength = 32;
constexpr int kFieldWidth = 8;
constexpr int kSquadSize = 4;
constexpr int kWestColumn = 4;
constexpr int kEastColumn = kWestColumn + 20;
constexpr int32_t kSeeing = 1;
// 20 minutes of game time at the test battle's 10 ticks a second.
constexpr int32_t kTickBound = 20 * 60 * 10;

// How a battle ended: its last tick and every unit's health, by unit id.
struct SOutcome {
    int32_t tick = -1;
    bool westDown = false;
    bool eastDown = false;
    std::vector<int> health;
};

class BattleToTheEnd : public ResolutionBattle {
protected:
    void SetUp() override
    {
        ResolutionBattle::SetUp();
        data->dmgtype.list[kProjectile].stoppingpower = 0.0f;
        // Every soldier handles the rifle.
        data->itemTemplate.list[itemtest::kRifle].equiphandlinggroupIndex = itemtest::kCommonGroup;
        SubVisibilitytype& seeing = data->visibilitytype.list[kSeeing];
        seeing.isthroughwall = true;
        seeing.angle = 360;
        seeing.rangeday = seeing.rangenight = 40.0f;
        for (Race& race : data->race.list) race.ListOfDetection = {Seeing()};
        Mode(itemtest::kRifle).strength = 40;  // three hits fell a soldier
        AverageAttackPreDelay = 10.0f;         // a second's aim before the shot
        LooseDetectionTreshold = 0.5f;
        SizeDowngraderInDetection = 0.0f;
    }

    static SubDetection Seeing()
    {
        SubDetection seeing;
        seeing.visibilitytypeIndex = kSeeing;
        seeing.shiningmod = seeing.deadbodyshiningmod = 1.0f;
        seeing.activeDetection = std::make_shared<Activedetection>();
        seeing.activeDetection->rangemod = seeing.activeDetection->anglemod = 1.0f;
        return seeing;
    }

    // A new battle on the long field with the two squads in their columns,
    // its generator seeded with `seed`.
    void Deploy(uint32_t seed)
    {
        NewBattle();
        maptest::BuildFlat(*game->GetFieldMng(), kFieldLength, kFieldWidth);
        game->GetShapeMng()->ComputePassWords();
        west = &Squad(kSideVeskarans, "west", kWestColumn);
        east = &Squad(kSideRebels, "east", kEastColumn);
        game->GetVisibilityMng()->ResetAll();
        game->GetVisibilityMng()->RebuildAll();
        TactGame::GetRandom().Seed(seed);
        RunAt(2);
    }

    TactSquad& Squad(EDefaultSide side, const std::string& name, int column)
    {
        CTactGameSideMng& sides = *game->GetTactGameSideMng();
        TactSquad& squad =
            game->GetSquadMng()->CreateSquad(sides.GetSide(CTactGameSideMng::GetDefaultSideId(side)), false, name);
        for (int row = 0; row < kSquadSize; ++row) {
            TactUnit& unit = AddUnit();
            squad.AddUnit(unit.id, -1);
            unit.Place(SFieldId{column, 2 + row, 0}, 0, false, false);
            Unarmoured(unit);
            ArmLoaded(unit);
        }
        return squad;
    }

    bool IsDown(const TactSquad& squad) const
    {
        for (const int32_t id : squad.unitIds) {
            const TactUnit* unit = game->GetUnitMng()->GetUnit(id);
            if (unit && unit->IsConscious()) return false;
        }
        return true;
    }

    // Ticks the battle until a squad is down or the bound is reached.
    SOutcome Fight(uint32_t seed)
    {
        Deploy(seed);
        while (game->gameTick < kTickBound && !IsDown(*west) && !IsDown(*east))
            game->FrameUpdate(game->lastFrameTime + 100);
        SOutcome outcome;
        outcome.tick = game->gameTick;
        outcome.westDown = IsDown(*west);
        outcome.eastDown = IsDown(*east);
        for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits())
            outcome.health.push_back(unit->GetVYXUnit()->GetHealth().GetCurrent());
        return outcome;
    }

    TactSquad* west = nullptr;
    TactSquad* east = nullptr;
};

TEST_F(BattleToTheEnd, OneSquadFallsWithinTwentyMinutesTheSameWayForTheSameSeed)
{
    const SOutcome first = Fight(1);
    EXPECT_TRUE(first.westDown || first.eastDown) << "still standing at tick " << first.tick;
    EXPECT_LT(first.tick, kTickBound);
    const SOutcome again = Fight(1);
    EXPECT_EQ(again.tick, first.tick);
    EXPECT_EQ(again.health, first.health);
    const SOutcome other = Fight(7);
    EXPECT_TRUE(other.westDown || other.eastDown) << "still standing at tick " << other.tick;
}

}  // namespace
}  // namespace combattest

// The hover preview of an attack: the selection's lines of fire and the
// forecast in the threat slots, on the attack resolution's test battle.
#include <gtest/gtest.h>

#include <string>

#include "TactGameLib/combat/ThreatSlot.h"
#include "TactGameLib/tests/combat/ResolutionFixture.h"
#include "TactGameLib/units/Selection.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"

namespace {

constexpr int32_t kKindField = 1, kKindPoint = 2, kKindUnit = 3;

class Preview : public combattest::ResolutionBattle {
protected:
    CSelection& Sel() { return *game->GetSelection(); }
    // A soldier in `slot` on (x, y) holding a loaded rifle, selected.
    TactUnit& Rifleman(int x, int y, int32_t slot)
    {
        TactUnit& unit = Soldier(x, y);
        unit.slot = slot;
        Inventory& inventory = *inventories.emplace_back(std::make_unique<Inventory>());
        inventory.AddSlotByName("DoubleHand");
        inventory.ResolveHandSlots();
        int displaced = -1;
        CItem& rifle = LoadedRifle();
        rifle.weapon.GetAmmoItem()->ammo.roundCount = 30;
        inventory.GetDoubleHandSlot()->PutItem(rifle.id, 0, 0, displaced);
        unit.planner->current.SetLiveObjects(&inventory, nullptr, nullptr);
        Sel().AddUnit(unit.id);
        return unit;
    }
    // A foe on (x, y) that the player's squad sees, so attacks on it pass
    // the check.
    TactUnit& SeenFoe(int x, int y)
    {
        TactUnit& foe = Foe(x, y);
        SetSeenBySquad(foe, game->GetSquadMng()->playerSquadIndex, true);
        return foe;
    }
};

TEST_F(Preview, LinesOfFireMarkTheUnitsThatCanFire)
{
    TactUnit& first = Rifleman(1, 1, 0);
    TactUnit& second = Rifleman(2, 1, 1);
    TactUnit& foe = SeenFoe(1, 5);
    const jrx::SVec3 point{300.0f, 300.0f, 0.0f};

    EXPECT_TRUE(Sel().ComputeLinesOfFire(kKindUnit, kUnsetPoint, SFieldId{}, foe.id, true, true));
    EXPECT_TRUE(first.canFire && second.canFire);

    first.canFire = second.canFire = false;
    EXPECT_TRUE(Sel().ComputeLinesOfFire(kKindPoint, point, SFieldId{}, -1, true, false));
    EXPECT_FALSE(first.canFire || second.canFire) << "without storing, nothing is marked";

    struct SCase {
        const char* what;
        int32_t kind;
        SFieldId field;
        int32_t target;
    };
    const SCase nothing[] = {
        {"a unit kind without a target unit", kKindUnit, SFieldId{}, -1},
        {"a field kind on no cell", kKindField, SFieldId{40, 40, 0}, foe.id},
        {"a kind that aims at nothing", 6, SFieldId{2, 2, 0}, foe.id},
    };
    for (const SCase& c : nothing) {
        EXPECT_FALSE(Sel().ComputeLinesOfFire(c.kind, point, c.field, c.target, true, true)) << c.what;
        EXPECT_FALSE(first.canFire || second.canFire) << c.what;
    }

    EXPECT_TRUE(Sel().ComputeLinesOfFire(kKindUnit, kUnsetPoint, SFieldId{}, foe.id, true, true));
    SetSeenBySquad(foe, game->GetSquadMng()->playerSquadIndex, false);
    EXPECT_FALSE(Sel().ComputeLinesOfFire(kKindUnit, kUnsetPoint, SFieldId{}, foe.id, true, true));
    EXPECT_FALSE(first.canFire || second.canFire) << "a failed check (an unseen foe) clears the flag";
}

TEST_F(Preview, TheForecastFillsTheThreatSlotOfEachFiringUnit)
{
    TactUnit& main = Rifleman(1, 1, 2);
    main.commanderTime = 5;
    TactUnit& idle = Rifleman(2, 1, 4);
    TactUnit& foe = SeenFoe(1, 5);
    ASSERT_TRUE(Sel().ComputeLinesOfFire(kKindUnit, kUnsetPoint, SFieldId{}, foe.id, true, true));
    idle.canFire = false;  // a unit without a line of fire forecasts nothing
    foe.threatSlots[0].hasDirect = true;

    // The forecast is drawn with every frame: the battle's draws stay as
    // they were, so the pointer resting on an enemy changes no later shot.
    const uint32_t draws = TactGame::GetRandom().GetState();
    Sel().ComputeAttackForecast(kKindUnit, kUnsetPoint, SFieldId{}, foe.id, -1, -1);
    EXPECT_EQ(TactGame::GetRandom().GetState(), draws) << "the battle's generator";
    const SThreatSlot& slot = foe.threatSlots[2];
    ASSERT_TRUE(slot.hasDirect);
    EXPECT_TRUE(slot.firstTarget);
    CAttackResolution expected;
    SAttackSource source = RifleSource(main);
    source.itemId = main.GetHandItem(TactUnit::kWeaponHand)->id;
    source.tick = 0;
    source.standStance = main.planingStandStanceMode;
    source.sourceKind = SAttackSource::kCurrentHead;
    PrepareAttackOnUnit(expected, source, {foe.id, -1, -1}, false);
    ASSERT_EQ(expected.outcomes.size(), 1u);
    EXPECT_FLOAT_EQ(slot.directChance, expected.outcomes[0].chance * 100.0f + 0.5f);
    EXPECT_FLOAT_EQ(slot.directCriticalChance, expected.outcomes[0].criticalChance * 100.0f + 0.5f);
    EXPECT_FALSE(foe.threatSlots[0].hasDirect) << "cleared first";
    EXPECT_FALSE(foe.threatSlots[4].hasDirect);

    // Kinds without a forecast, and a unit kind without its target, only clear.
    for (const int32_t kind : {kKindField, 6, kKindUnit}) {
        Sel().ComputeAttackForecast(kind, kUnsetPoint, SFieldId{1, 5, 0}, kind == kKindUnit ? -1 : foe.id, -1, -1);
        EXPECT_FALSE(foe.threatSlots[2].hasDirect) << kind;
    }
}

}  // namespace

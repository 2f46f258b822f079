// The hover preview of an attack: the selection's lines of fire and the
// forecast in the threat slots, on the attack resolution's test battle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/combat/ThreatSlot.h"
#include "TactGameLib/tests/combat/ResolutionFixture.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/UnitMng.h"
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

// The views every unit's params cache of the others, unit by unit.
std::vector<std::vector<SObserverView>> CachedViews(const UnitMng& units)
{
    std::vector<std::vector<SObserverView>> views;
    for (const std::unique_ptr<TactUnit>& unit : units.GetUnits()) views.push_back(unit->GetParams()->observerViews);
    return views;
}

// The hover is asked with every frame the pointer rests on an enemy: a view
// it cached, or one it evicted from a full cache, would make the battle's
// later shots depend on where the pointer rested.
TEST_F(Preview, TheHoverReadsTheViewCachesAndNeverWritesThem)
{
    // A rifle that needs the sight of its target, so that the views decide.
    Mode(itemtest::kRifle).ranged->isthroughwall = false;
    TactUnit& rifleman = Rifleman(1, 1, 0);
    TactUnit& foe = SeenFoe(1, 5);
    const UnitMng& units = *game->GetUnitMng();
    const auto hover = [&] {
        const bool canFire = Sel().ComputeLinesOfFire(kKindUnit, kUnsetPoint, SFieldId{}, foe.id, true, true);
        Sel().ComputeAttackForecast(kKindUnit, kUnsetPoint, SFieldId{}, foe.id, -1, -1);
        return canFire;
    };

    const std::vector<std::vector<SObserverView>> empty = CachedViews(units);
    hover();
    EXPECT_EQ(CachedViews(units), empty) << "no view kept, no cache grown";

    // Caches as the battle's own checks leave them: the rifleman's eyes
    // view of the foe, and a full set of point views under keys above the
    // hover's (the tick of the shot now), which the hover's would evict.
    std::vector<SObserverView>& foeViews = foe.GetParams()->observerViews;
    foeViews.resize(static_cast<size_t>(units.GetUnitCount()));
    SObserverView& seen = foeViews[static_cast<size_t>(rifleman.id)];
    seen = SObserverView{};
    seen.visibleParts = TactUnitParams::kAllParts;
    seen.tick = 0;
    seen.eyesPos = rifleman.GetEyesPosition();
    seen.unitField = foe.GetFieldId();
    seen.unitStance = foe.GetStandStance();
    for (int32_t key = 100; key < 100 + static_cast<int32_t>(SObserverView::kMaxPointViews); ++key) {
        SPointView point;
        point.key = key;
        point.visibleParts = TactUnitParams::kAllParts;
        point.point = rifleman.GetEyesPosition();
        point.unitField = foe.GetFieldId();
        point.unitStance = foe.GetStandStance();
        seen.pointViews.push_back(point);
    }
    const std::vector<std::vector<SObserverView>> full = CachedViews(units);
    hover();
    EXPECT_EQ(CachedViews(units), full) << "a full cache loses no view to the hover";

    // A view the cache holds for the shot now is what the hover reads: the
    // test battle's units have no body models, so a view tested afresh
    // shows no part and the rifle has no line of fire, while the view the
    // battle's own check of the shot kept (made to show the whole foe)
    // gives it one.
    EXPECT_FALSE(hover()) << "tested afresh";
    std::vector<jrx::SVec3> path;
    const SubWAM* mode = nullptr;
    rifleman.CheckAttackNow(&foe, kUnsetPoint, 0, path, true, mode);
    SetCachedViews(foe, TactUnitParams::kAllParts);
    const std::vector<std::vector<SObserverView>> kept = CachedViews(units);
    EXPECT_TRUE(hover()) << "read from the cache";
    EXPECT_TRUE(foe.threatSlots[0].hasDirect);
    EXPECT_EQ(CachedViews(units), kept);
}

}  // namespace

// The squad AI's combat re-evaluation at red alert: ten rifle-armed units
// against twenty enemies they all see, on a flat 16 x 16 grid of the test
// battle's database, against preparing the forecasts the evaluation makes
// (one per unit and enemy) directly, in the same run. Goal: the evaluation
// within 1.5 times its forecasts.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "TactGameLib/ai/SquadAI.h"
#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/combat/AttackResolution.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/perception/VisibilityMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/VYXUnit.h"
#include "bench/tactgame/BenchDatabase.h"

namespace {

// Both benchmarks run on one battle that is built on first use and kept until the program ends, so
// its setup stays outside the timed loops. The constructor fills the shared database first, then
// places the units, arms the first ten, marks the enemies as seen and lets the squad AI think
// once. One benchmark then repeats that AI's combat allocation; the other prepares 10 x 20 = 200
// forecasts per iteration with the same units and rifles. The unit numbers 0 to 29 tie this
// together: they pick the squad, the field, the weapon and the target.
constexpr int kGridSide = 16;
constexpr int kOwn = 10;
constexpr int kEnemies = 20;
constexpr size_t kSeeingTable = 1;

struct SBattle {
    SBattle()
    {
        data = benchtact::CreateBenchDatabase();
        // Entry 0 is the damage type the rifle below refers to through dmgtypeindex = 0, so the
        // two have to change together.
        SubDmgtype& projectile = data->dmgtype.list[0];
        projectile.kind = 1;
        projectile.dmgtemp = 1.0f;
        SubWAM& rifle = data->itemTemplate.list[itemtest::kRifle].weapon->ListOfWeaponAmmo[0].ListOfWAM[0];
        rifle.attackSkillIndex = rifle.defenseSkillIndex = rifle.damageSkillIndex = -1;
        rifle.strength = 10;
        rifle.dmgtypeindex = 0;
        rifle.ranged->accuracy = 1.0f;
        rifle.ranged->range = 100.0f;
        rifle.ranged->isthroughwall = true;
        for (float* one : {&GunSkillContestExp, &GunDistanceAndSizeExp, &GunTargetMovingExp, &GunChanceToHitExp,
                           &GunSizeAndDistanceNormalizer, &RangePenaltyTreshold})
            *one = 1.0f;
        DEFAULT_GAME_SPEED = 10.0f;
        items = std::make_unique<CItemManager>();
        game.CreateManagers(0);
        maptest::BuildFlat(*game.GetFieldMng(), kGridSide, kGridSide);
        game.GetShapeMng()->ComputePassWords();
        CTactGameSideMng& sides = *game.GetTactGameSideMng();
        TactSquad& own = game.GetSquadMng()->CreateSquad(sides.GetSide(kSideVeskarans), false, "guards");
        TactSquad& enemies = game.GetSquadMng()->CreateSquad(sides.GetSide(kSideRebels), false, "raiders");
        // Later code uses this loop index as the unit id: 0 to 9 are the guards, 10 to 29 the
        // raiders. Creating another unit earlier, or mixing the two groups, would upset the
        // visibility loop and the forecasts.
        for (int i = 0; i < kOwn + kEnemies; ++i) {
            records.push_back(unittest::MakeBareUnit());
            records.back()->RecomputeDerived();
            TactUnit& unit = *game.GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            (i < kOwn ? own : enemies).AddUnit(unit.id, -1);
            // The guards stand on row 1 at x = 1 to 10, the raiders in two ranks of ten at x = 3
            // to 12. Unit 25, for example, gets x = 25 - 10 - 10 + 3 = 8 on row 14, while unit 15
            // gets x = 8 on row 12. All of them fit the 16 x 16 grid without sharing a field.
            const int x = i < kOwn ? 1 + i : i - kOwn - (i >= kOwn + 10 ? 10 : 0) + 3;
            unit.Place(SFieldId{x, i < kOwn ? 1 : (i >= kOwn + 10 ? 14 : 12), 0}, 0, false, false);
            if (i < kOwn) Arm(unit);
        }
        game.GetUnitMng()->ComputeDistances();
        game.GetVisibilityMng()->SyncSizes();
        // Sight is written straight into each raider's table instead of being computed. The at()
        // call throws if the table has no entry for the guards' squad, which is why the sizes are
        // synced first.
        for (int i = kOwn; i < kOwn + kEnemies; ++i)
            game.GetUnitMng()
                ->GetUnit(i)
                ->GetVisMng()
                ->visibilityTables[kSeeingTable]
                .seenBySquads.at(static_cast<size_t>(own.id))
                .visible = true;
        game.gameTick = 100;
        ai = own.AI.get();
        ai->Think();  // red: enemies known
    }
    // This body runs before any member is destroyed, so the game object still exists when the
    // shared data goes. The battle is therefore suspended first, and the inventories, records and
    // items are released while the database is still there.
    ~SBattle()
    {
        game.Suspend();
        inventories.clear();
        records.clear();
        items.reset();
        DestroySharedData();
    }
    // Puts a loaded rifle into a new inventory that the planner is given only by pointer;
    // `inventories` keeps it alive. The steps build on one another: the slot is added before the
    // hand slots are resolved, the magazine is filled before it is loaded, and the modes are
    // rebuilt before mode 0 is chosen.
    void Arm(TactUnit& unit)
    {
        Inventory& inventory = *inventories.emplace_back(std::make_unique<Inventory>());
        inventory.AddSlotByName("DoubleHand");
        inventory.ResolveHandSlots();
        CItem* weapon = items->CreateItem(&data->itemTemplate.list[itemtest::kRifle]);
        CItem* magazine = items->CreateItem(&data->itemTemplate.list[itemtest::kRifleClip]);
        magazine->ammo.Refill();
        int previous = -1;
        weapon->weapon.LoadAmmo(magazine->id, previous);
        weapon->weapon.RebuildModes();
        weapon->weapon.SetCurrentMode(0);
        int displaced = -1;
        inventory.GetDoubleHandSlot()->PutItem(weapon->id, 0, 0, displaced);
        unit.planner->current.SetLiveObjects(&inventory, nullptr, nullptr);
        // Arm runs for units 0 to 9 in turn, so weapons[u] is the rifle of unit u.
        weapons.push_back(weapon->id);
    }

    CSharedData* data = nullptr;
    std::unique_ptr<CItemManager> items;
    std::vector<std::unique_ptr<CVYXUnit>> records;
    std::vector<std::unique_ptr<Inventory>> inventories;
    std::vector<int> weapons;
    TactGame game;
    SquadAI* ai = nullptr;
};

SBattle& Battle()
{
    static SBattle battle;
    return battle;
}

void BM_RedAlertEvaluation(benchmark::State& state)
{
    SBattle& battle = Battle();
    for (auto _ : state) {
        battle.ai->AllocateCombat();
        benchmark::ClobberMemory();
    }
    state.counters["enemies"] = static_cast<double>(battle.ai->Enemies().size());
    state.counters["active"] = static_cast<double>(battle.ai->ActiveUnits().size());
}
BENCHMARK(BM_RedAlertEvaluation)->Unit(benchmark::kMillisecond);

// The floor: one forecast per unit and enemy, prepared directly.
void BM_ForecastsAlone(benchmark::State& state)
{
    SBattle& battle = Battle();
    for (auto _ : state) {
        for (int u = 0; u < kOwn; ++u)
            for (int e = kOwn; e < kOwn + kEnemies; ++e) {
                // The source and the forecast are made anew for each pair, so their construction
                // is part of the measured floor.
                SAttackSource source;
                source.attackerId = u;
                source.itemId = battle.weapons[static_cast<size_t>(u)];
                source.standStance = 0;
                source.moveStance = 0;
                source.sourceKind = SAttackSource::kCurrentHead;
                CAttackResolution forecast;
                PrepareAttackOnUnit(forecast, source, SUnitTarget{e, -1, -1}, false);
                benchmark::DoNotOptimize(forecast.outcomes.data());
            }
    }
}
BENCHMARK(BM_ForecastsAlone)->Unit(benchmark::kMillisecond);

}  // namespace

// One rifle attack among 60 units of the test battle's database, prepared
// and executed with its effects on the units, the statistics and the log
// step (no particle manager exists, so no particles), against BuildShotList
// of the same attack alone, in the same run. The attacker stands at one end
// of a zig-zag column of units on a 16 x 16 grid, its target at the other,
// the rest beside the line of fire as bystanders. Goal: the whole attack within twice
// the shot list.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "TactGameLib/combat/AttackMath.h"
#include "TactGameLib/combat/AttackResolution.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/VYXUnit.h"
#include "bench/tactgame/BenchDatabase.h"

namespace {

constexpr int kGridSide = 16;
constexpr int kUnits = 60;
constexpr int kRows = 15;

struct SBattle {
    SBattle()
    {
        data = benchtact::CreateBenchDatabase();
        SubDmgtype& projectile = data->dmgtype.list[0];
        projectile.kind = 1;
        projectile.dmgtemp = 1.0f;
        projectile.stoppingpower = 1.0f;
        projectile.objectdamaging = 1.0f;
        for (auto& armour : data->itemTemplate.list)
            if (armour.armour) armour.armour->ListOfProtection.assign(data->dmgtype.list.size(), 0.0f);
        SubWAM& rifle = data->itemTemplate.list[itemtest::kRifle].weapon->ListOfWeaponAmmo[0].ListOfWAM[0];
        rifle.attackSkillIndex = rifle.defenseSkillIndex = rifle.damageSkillIndex = -1;
        rifle.strength = 10;
        rifle.dmgtypeindex = 0;
        rifle.ranged->accuracy = 1.0f;
        rifle.ranged->range = 100.0f;
        // Not through walls: only then do bystanders share the shot.
        rifle.ranged->isthroughwall = false;
        for (float* one : {&GunSkillContestExp, &GunDistanceAndSizeExp, &GunTargetMovingExp, &GunChanceToHitExp,
                           &GunSizeAndDistanceNormalizer, &RangePenaltyTreshold})
            *one = 1.0f;
        GunCriticalHit = 0.5f;
        FriendlyFireAngle = 30.0f;
        FriendlyFireWeight = 1.0f;
        DEFAULT_GAME_SPEED = 10.0f;
        items = std::make_unique<CItemManager>();
        game.CreateManagers(0);
        maptest::BuildFlat(*game.GetFieldMng(), kGridSide, kGridSide);
        game.GetShapeMng()->ComputePassWords();
        CTactGameSide* beasts = game.GetTactGameSideMng()->GetSide(kSideBeasts);
        TactSquad& enemies = game.GetSquadMng()->CreateSquad(beasts, false, "beasts");
        for (int i = 0; i < kUnits; ++i) {
            records.push_back(unittest::MakeBareUnit());
            records.back()->EquipArmour(unittest::kArmour);
            records.back()->RecomputeDerived();
            records.back()->GetHealth().SetMaximum(1000000000);
            TactUnit& unit = *game.GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            if (i > 0) enemies.AddUnit(unit.id, -1);
            // The attacker's column zig-zags, so that its units stand beside the line of fire.
            const int row = i % kRows;
            unit.Place(SFieldId{1 + (i / kRows) * 4 + (row % 2), row, 0}, 0, false, false);
        }
        game.GetUnitMng()->ComputeDistances();
        CItem* weapon = items->CreateItem(&data->itemTemplate.list[itemtest::kRifle]);
        CItem* magazine = items->CreateItem(&data->itemTemplate.list[itemtest::kRifleClip]);
        int previous = -1;
        weapon->weapon.LoadAmmo(magazine->id, previous);
        source.attackerId = 0;
        source.itemId = weapon->id;
        origin = source.GetPoint();
    }
    ~SBattle()
    {
        game.Suspend();
        records.clear();
        items.reset();
        DestroySharedData();
    }

    CSharedData* data = nullptr;
    std::unique_ptr<CItemManager> items;
    std::vector<std::unique_ptr<CVYXUnit>> records;
    TactGame game;
    SAttackSource source;
    jrx::SVec3 origin;
    // The far end of the attacker's column.
    static constexpr int32_t kTarget = kRows - 1;
};

SBattle& Battle()
{
    static SBattle battle;
    return battle;
}

void BM_ResolveRifleAttack(benchmark::State& state)
{
    SBattle& battle = Battle();
    size_t outcomes = 0;
    for (auto _ : state) {
        CAttackResolution attack;
        PrepareAttackOnUnit(attack, battle.source, SUnitTarget{SBattle::kTarget, -1, -1}, true);
        ExecuteAttack(attack, true, true);
        outcomes = attack.outcomes.size();
        benchmark::DoNotOptimize(attack.outcomes.data());
    }
    state.counters["outcomes"] = static_cast<double>(outcomes);
}
BENCHMARK(BM_ResolveRifleAttack);

// The floor: the shot list of the same attack alone.
void BM_ShotListAlone(benchmark::State& state)
{
    SBattle& battle = Battle();
    SShotRequest request;
    request.itemId = battle.source.itemId;
    request.attackerId = battle.source.attackerId;
    request.targetUnitId = SBattle::kTarget;
    request.origin = &battle.origin;
    request.movementType = battle.source.GetMovementType();
    ShotList shots;
    for (auto _ : state) {
        BuildShotList(request, shots, true);
        benchmark::DoNotOptimize(shots.data());
    }
    state.counters["shots"] = static_cast<double>(shots.size());
}
BENCHMARK(BM_ShotListAlone);

}  // namespace

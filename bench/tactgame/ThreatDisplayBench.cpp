// One tick of the threat display: seven units of the player's squad with
// five planned rifle shots each at as many enemies, 60 units on the map,
// against preparing the same 35 forecasts directly, in the same run.
// Goal: the display within 1.2 times the forecasts.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "TactGameLib/combat/AttackResolution.h"
#include "TactGameLib/combat/RegisteredAttackMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/units/AttackParam.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/VYXUnit.h"
#include "bench/tactgame/BenchDatabase.h"

namespace {

constexpr int kGridSide = 16;
// The shot loop needs at least 7 + 7 * 5 = 42 units. Ids 0 to 6 shoot, 7 to 41 are targets, and
// the remaining 18 just stand on the map.
constexpr int kUnits = 60;
constexpr int kShooters = 7;
constexpr int kShots = 5;

struct SBattle {
    SBattle()
    {
        data = benchtact::CreateBenchDatabase();
        data->dmgtype.list[0].kind = 1;
        data->dmgtype.list[0].dmgtemp = 1.0f;
        // A reference into the shared database, so the edits below change the rifle entry itself.
        // They come before the weapon is created from that template.
        SubWAM& rifle = data->itemTemplate.list[itemtest::kRifle].weapon->ListOfWeaponAmmo[0].ListOfWAM[0];
        rifle.attackSkillIndex = rifle.defenseSkillIndex = rifle.damageSkillIndex = -1;
        rifle.strength = 10;
        // Selects entry 0 of the damage type list, the one filled in above.
        rifle.dmgtypeindex = 0;
        rifle.ranged->accuracy = 1.0f;
        rifle.ranged->range = 100.0f;
        // These are globals, so the loop goes through their addresses to set each to 1.
        for (float* one : {&GunSkillContestExp, &GunDistanceAndSizeExp, &GunTargetMovingExp, &GunChanceToHitExp,
                           &GunSizeAndDistanceNormalizer, &RangePenaltyTreshold})
            *one = 1.0f;
        GunCriticalHit = 0.5f;
        DEFAULT_GAME_SPEED = 10.0f;
        items = std::make_unique<CItemManager>();
        game.CreateManagers(0);
        maptest::BuildFlat(*game.GetFieldMng(), kGridSide, kGridSide);
        // Runs after the flat grid is built and before any unit is placed on it.
        game.GetShapeMng()->ComputePassWords();
        TactSquad& player =
            game.GetSquadMng()->CreateSquad(game.GetTactGameSideMng()->GetSide(kSidePlayer), true, "player");
        TactSquad& enemies =
            game.GetSquadMng()->CreateSquad(game.GetTactGameSideMng()->GetSide(kSideBeasts), false, "beasts");
        for (int i = 0; i < kUnits; ++i) {
            records.push_back(unittest::MakeBareUnit());
            records.back()->RecomputeDerived();
            TactUnit& unit = *game.GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            (i < kShooters ? player : enemies).AddUnit(unit.id, -1);
            // Fills rows of 16, four fields apart: unit 17 lands at x = 1, y = 4, and unit 59 at x
            // = 11, y = 12, still inside the 16 x 16 grid.
            unit.Place(SFieldId{i % kGridSide, (i / kGridSide) * 4, 0}, 0, false, false);
        }
        CItem* weapon = items->CreateItem(&data->itemTemplate.list[itemtest::kRifle]);
        CItem* magazine = items->CreateItem(&data->itemTemplate.list[itemtest::kRifleClip]);
        int previous = -1;
        // `previous` is only there to satisfy the call; its value is not read afterwards. This one
        // loaded rifle serves all 35 shots through `rifleId`.
        weapon->weapon.LoadAmmo(magazine->id, previous);
        rifleId = weapon->id;
        UnitMng& units = *game.GetUnitMng();
        for (int s = 0; s < kShooters; ++s)
            for (int k = 0; k < kShots; ++k) {
                TactUnit* shooter = units.GetUnit(s);
                // Gives each shot its own target: shooter 2 with shot 3 takes unit 7 + 2 * 5 + 3 =
                // 20, and the last pair takes unit 41.
                TactUnit* target = units.GetUnit(kShooters + s * kShots + k);
                // `Register` gets a raw pointer to the parameters, and the direct benchmark reads
                // the target through it later, so `params` has to keep them alive as long as the
                // records are used.
                params.push_back(std::make_unique<CAttackParam>(shooter, target, -1, -1));
                const jrx::SVec3 from = shooter->GetEyesPosition();
                game.GetRegisteredAttackMng()->Register(params.back()->id, params.back().get(), s, from, {}, 0, 2,
                                                        rifleId, 0, 0);
            }
    }
    // `game` is a plain member, so its own destructor runs after this body. `Suspend` is therefore
    // called here, while the unit records and items still exist.
    ~SBattle()
    {
        params.clear();
        game.Suspend();
        records.clear();
        items.reset();
        DestroySharedData();
    }

    CSharedData* data = nullptr;
    std::unique_ptr<CItemManager> items;
    std::vector<std::unique_ptr<CVYXUnit>> records;
    std::vector<std::unique_ptr<CAttackParam>> params;
    TactGame game;
    int32_t rifleId = -1;
};

SBattle& Battle()
{
    // One battle serves both benchmarks, so they work on the same registered attacks.
    static SBattle battle;
    return battle;
}

void BM_ThreatDisplayTick(benchmark::State& state)
{
    CRegisteredAttackMng& attacks = *Battle().game.GetRegisteredAttackMng();
    for (auto _ : state) attacks.Update();
    // Read after the loop to show how many attacks the display still holds; with one record per
    // `Register` call and none dropped, that is 35.
    state.counters["records"] = static_cast<double>(attacks.registeredAttacks.size());
}
BENCHMARK(BM_ThreatDisplayTick);

// The floor: the same forecasts prepared directly.
void BM_ForecastsDirect(benchmark::State& state)
{
    SBattle& battle = Battle();
    // Taken from the manager's own list, not rebuilt, so the floor covers the attacks the display
    // handles.
    const auto& records = battle.game.GetRegisteredAttackMng()->registeredAttacks;
    // Reused for every forecast, which keeps its construction out of the timing.
    CAttackResolution attack;
    for (auto _ : state)
        for (const auto& record : records) {
            SAttackSource source;
            source.attackerId = record->fromUnitId;
            source.itemId = record->itemId;
            // The shot starts from the position and tick stored at registration, so the shooter's
            // eye position is not computed again here.
            source.sourceKind = SAttackSource::kPoint;
            source.point = record->fromPos;
            source.tick = record->fromTick;
            source.moveStance = source.standStance = 0;
            PrepareAttackOnUnit(attack, source, {record->attackParam->targetUnitId, -1, -1}, false);
            benchmark::DoNotOptimize(attack.outcomes.data());
        }
}
BENCHMARK(BM_ForecastsDirect);

}  // namespace

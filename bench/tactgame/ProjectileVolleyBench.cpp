// A volley of ten grenades launched on a map of 500 collision boxes, each
// searching its arc and testing it against the scene, against the scene
// tests of the same arcs made directly, in the same run. Goal: the volley
// within 1.5 times the tests.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "TactGameLib/combat/ProjectileFlight.h"
#include "TactGameLib/combat/SlowProjectileMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/map/CollisionWorld.h"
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

// With 25 boxes to a row, 500 boxes make 20 rows.
constexpr int kBoxes = 500;
// One iteration of either benchmark covers all ten arcs, so their times compare directly without
// dividing by the volley size.
constexpr int kVolley = 10;

struct SBattle {
    SBattle()
    {
        data = benchtact::CreateBenchDatabase();
        // These edits go into the shared template, so they are made before the grenade item is
        // created from it further down.
        SubWAM& grenade = data->itemTemplate.list[itemtest::kGrenade].weapon->ListOfWeaponAmmo[0].ListOfWAM[0];
        grenade.ranged->slowProjectile = std::make_shared<Slowprojectileweapon>();
        grenade.ranged->slowProjectile->isbalistic = true;
        grenade.ranged->isthroughwall = false;
        grenadeDeviation = 0.0f;
        DEFAULT_GAME_SPEED = 10.0f;
        items = std::make_unique<CItemManager>();
        game.CreateManagers(0);
        maptest::BuildFlat(*game.GetFieldMng(), 8, 8);
        game.GetShapeMng()->ComputePassWords();
        records.push_back(unittest::MakeBareUnit());
        thrower = game.GetUnitMng()->CreateUnit(records.back().get(), "", -1);
        thrower->Place(SFieldId{1, 1, 0}, 0, false, false);
        // Small boxes scattered beside the flights, 40 by 40 by 40, in rows.
        for (int i = 0; i < kBoxes; ++i) {
            // Columns run from x = -2500 to 2300 and rows from y = 300 to 4100. Box 30, for
            // example, is column 5 of row 1, with its low corner at (-1500, 500, 0).
            const float x = static_cast<float>(i % 25) * 200.0f - 2500.0f;
            const float y = static_cast<float>(i / 25) * 200.0f + 300.0f;
            world.boxes.push_back({{x + 40.0f, y + 40.0f, 40.0f}, {x, y, 0.0f}});
        }
        game.GetSlowProjectileMng()->collisionScene = &world;
        grenadeId = items->CreateItem(&data->itemTemplate.list[itemtest::kGrenade])->id;
        for (int i = 0; i < kVolley; ++i) {
            // Targets spread from (-700, 150) to (650, 240). With the start at y = 75, the way to
            // each target stays short of the first boxes at y = 300.
            const jrx::SVec3 target{static_cast<float>(i) * 150.0f - 700.0f, 150.0f + static_cast<float>(i) * 10, 0};
            params.push_back(std::make_unique<CAttackParam>(thrower, target));
        }
    }
    ~SBattle()
    {
        // The attack parameters go first because they were built from the thrower. The records
        // outlive Suspend because the units were created on raw pointers to them, and the shared
        // data goes last because the item came from its template.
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
    // Declared before the game so that it is destroyed after it: the projectile manager keeps a
    // pointer to this scene.
    maptest::CollisionWorld world;
    TactGame game;
    TactUnit* thrower = nullptr;
    int32_t grenadeId = -1;
    const jrx::SVec3 start{75.0f, 75.0f, 150.0f};
};

SBattle& Battle()
{
    // Built on the first call and shared by both benchmarks; each calls this before its loop, so
    // the setup is never timed.
    static SBattle battle;
    return battle;
}

void BM_LaunchVolley(benchmark::State& state)
{
    SBattle& battle = Battle();
    CSlowProjectileMng& projectiles = *battle.game.GetSlowProjectileMng();
    const CItem& grenade = *battle.items->GetItem(battle.grenadeId);
    for (auto _ : state) {
        for (const auto& param : battle.params)
            benchmark::DoNotOptimize(projectiles.LaunchFrom(*param, grenade, battle.start));
        // Emptying the list off the clock lets every volley start with no projectiles left from
        // the one before.
        state.PauseTiming();
        projectiles.slowProjectileList.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LaunchVolley);

// The floor: the segments the launches test (the chosen arc's path and its
// flight test), tested directly.
void BM_PathTestsDirect(benchmark::State& state)
{
    SBattle& battle = Battle();
    std::vector<std::vector<jrx::SVec3>> paths;
    for (const auto& param : battle.params) {
        jrx::SVec3 to = param->targetPoint;
        float elevation = 0.0f, velocity = 0.0f;
        bool hit = false;
        std::vector<jrx::SVec3> arc;
        // The search runs before the timed loop, so the floor excludes its cost. The elevation and
        // velocity it finds feed the flight time and the sampled positions below.
        flight::FindBallisticTrajectory(nullptr, battle.start, to, 100000.0f, true, false, elevation, velocity, hit,
                                        arc);
        paths.push_back(arc);
        std::vector<jrx::SVec3> test{battle.start};
        const float time = flight::BallisticFlightTime(velocity, elevation, battle.start, to) + 5.0f;
        // The extra half step keeps rounding in the summed t from dropping the last sample. A
        // flight time of 2.0 gives time = 7.0, hence 70 samples and, with the start, 70 segments.
        for (float t = 0.1f; t <= time + 0.05f; t += 0.1f)
            test.push_back(flight::BallisticPosition(battle.start, to, velocity, elevation, t));
        paths.push_back(test);
    }
    for (auto _ : state)
        for (const auto& path : paths)
            for (size_t i = 1; i < path.size(); ++i) {
                // Each segment gets a fresh hit, and a hit does not end the path, so the work per
                // iteration is the same.
                SCollisionHit hit;
                benchmark::DoNotOptimize(battle.world.SegmentTest(path[i - 1], path[i], hit, 1));
            }
}
BENCHMARK(BM_PathTestsDirect);

}  // namespace

// The flight of slow projectiles: the arc and straight formulas with their
// exact numbers, the trajectory search, and projectiles launched in the
// test battle against a box world, flying tick by tick until they explode.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "TactGameLib/combat/ProjectileFlight.h"
#include "TactGameLib/combat/SlowProjectileMng.h"
#include "TactGameLib/tests/combat/ResolutionFixture.h"
#include "TactGameLib/tests/map/CollisionWorld.h"
#include "TactGameLib/tests/combat/CombatHolders.h"
#include "TactGameLib/units/AttackParam.h"

namespace combattest {
namespace {

// In radians, a little below pi / 6 = 0.5235988. The check of launchElevation allows only four
// float steps, about 2.4e-7, so the rounder value could fail there.
constexpr float kThirtyDegrees = 0.5235984f;

TEST(ProjectileFlight, TheArcOverOneThousandUnitsAtThirtyDegrees)
{
    const jrx::SVec3 from{0.0f, 0.0f, 0.0f}, to{1000.0f, 0.0f, 0.0f};
    float velocity = 0.0f;
    ASSERT_TRUE(flight::BallisticVelocity(kThirtyDegrees, from, to, velocity));
    // From v^2 = g d^2 / (d sin 2a) with g = 371, d = 1000 and a = 30 degrees: 1000 x sin 60 is
    // 866.03, which gives 654.52. The horizontal speed is then 654.52 x cos 30 = 566.8, so the
    // flight takes 1000 / 566.8 = 1.7642 s.
    EXPECT_NEAR(velocity, std::sqrt(371.0f) / std::sqrt(866.03f) * 1000.0f, 0.01f);
    EXPECT_NEAR(velocity, 654.52f, 0.01f);
    const float time = flight::BallisticFlightTime(velocity, kThirtyDegrees, from, to);
    EXPECT_NEAR(time, 1.7642f, 1e-4f);
    const jrx::SVec3 landing = flight::BallisticPosition(from, to, velocity, kThirtyDegrees, time);
    EXPECT_NEAR(landing.x, 1000.0f, 0.05f);
    EXPECT_NEAR(landing.y, 0.0f, 1e-3f);
    EXPECT_NEAR(landing.z, 0.0f, 0.05f);
    EXPECT_FALSE(flight::BallisticVelocity(kThirtyDegrees, from, {0.0f, 0.0f, 10.0f}, velocity))
        << "a target straight above has no arc";
}

TEST(ProjectileFlight, TheSearchAnswersStraightDropsAndTheRange)
{
    struct SCase {
        jrx::SVec3 to;
        int32_t result;
        float elevation, velocity;
    };
    // A target straight below gets the fixed answer of minus 90 degrees at velocity 10, since no
    // arc leads there. The second target lies one unit beyond the range of 100000 and leaves both
    // results at 0.
    const SCase cases[] = {
        {{0.0f, 0.0f, -300.0f}, flight::kPathFound, -1.5708f, 10.0f},
        {{100001.0f, 0.0f, 0.0f}, flight::kPathOutOfRange, 0.0f, 0.0f},
        {{1000.0f, 0.0f, 0.0f}, flight::kPathFound, kThirtyDegrees, 654.52f},
    };
    for (const SCase& c : cases) {
        jrx::SVec3 to = c.to;
        float elevation = 0.0f, velocity = 0.0f;
        bool hit = true;
        std::vector<jrx::SVec3> points;
        // Without a scene nothing can block the arc, so the level target is reached with the
        // thirty degree arc computed above.
        EXPECT_EQ(flight::FindBallisticTrajectory(nullptr, {0.0f, 0.0f, 0.0f}, to, 100000.0f, true, true, elevation,
                                                  velocity, hit, points),
                  c.result)
            << c.to.x;
        EXPECT_NEAR(elevation, c.elevation, 1e-5f) << c.to.x;
        EXPECT_NEAR(velocity, c.velocity, 0.01f) << c.to.x;
    }
}

// A battle whose grenade is a ballistic projectile tested against a box
// world, without dispersion, and a rocket mode to switch to.
class Flights : public ResolutionBattle {
protected:
    void SetUp() override
    {
        ResolutionBattle::SetUp();
        // Without scatter a projectile aims exactly at the given point, which the position checks
        // below rely on.
        grenadeDeviation = 0.0f;
        SubWAM& grenade = Mode(itemtest::kGrenade);
        // The flight is tested against the boxes only when the mode does not shoot through walls.
        grenade.ranged->isthroughwall = false;
        grenade.dmgtypeindex = kProjectile;
        grenade.damageSkillIndex = -1;
        grenade.strength = 10;
        // The manager is only given the address of the world, so a newly created manager has to be
        // given it again.
        projectiles().collisionScene = &world;
        thrower = &Soldier(1, 1);
    }
    CSlowProjectileMng& projectiles() { return *game->GetSlowProjectileMng(); }
    // Switches the grenade to straight flight. An animation speed of 1 means 1000 units per
    // second, so 490 units take 0.49 s.
    void MakeRocket(float animationSpeed, bool throughWalls)
    {
        SubWAM& mode = Mode(itemtest::kGrenade);
        mode.ranged->slowProjectile->isbalistic = false;
        mode.ranged->slowProjectile->animationspeed = animationSpeed;
        mode.ranged->isthroughwall = throughWalls;
    }
    // A wall across the x axis at x = 500, 20 thick, up to `height`.
    void AddWall(float height) { world.boxes.push_back({{510.0f, 1000.0f, height}, {490.0f, -1000.0f, -1000.0f}}); }
    // Uses up a new grenade per launch and notes its id for the holder check in TearDown. The
    // attack parameter of the previous launch is destroyed here, so projectiles already in flight
    // must do without it. The result is null when the launch is refused.
    CSlowProjectile* Launch(const jrx::SVec3& target)
    {
        CItem& grenade = NewItem(itemtest::kGrenade);
        held.push_back(grenade.id);
        param = std::make_unique<CAttackParam>(thrower, target);
        return projectiles().LaunchFrom(*param, grenade, start);
    }
    // Ticks the manager until the projectile list is empty (at most `ticks`);
    // the number of ticks run.
    int32_t FlyOut(int32_t ticks)
    {
        int32_t run = 0;
        // The tick is advanced after the update, so the update in which the last projectile
        // explodes is counted too. A result equal to `ticks` can mean that something is still
        // flying.
        for (; run < ticks && !projectiles().slowProjectileList.empty(); ++run) {
            projectiles().Update();
            ++game->gameTick;
        }
        return run;
    }
    void TearDown() override
    {
        // The holders are counted while the battle still exists, before the base class takes it
        // down.
        ExpectOneHolderPerUseInCombat(held);
        ResolutionBattle::TearDown();
    }

    maptest::CollisionWorld world;
    TactUnit* thrower = nullptr;
    std::unique_ptr<CAttackParam> param;
    std::vector<int> held;
    const jrx::SVec3 start{0.0f, 0.0f, 100.0f};
};

TEST_F(Flights, ABlockedThrowTakesTheLowestArcAndMeetsTheWall)
{
    // The wall is far too high for an arc to clear, so the search in the scene reports a blocked
    // path. The launch still succeeds, with the thirty degree arc and a target moved to the near
    // face of the wall.
    AddWall(100000.0f);
    jrx::SVec3 to{1000.0f, 0.0f, 100.0f};
    float elevation = 0.0f, velocity = 0.0f;
    bool hit = false;
    std::vector<jrx::SVec3> points;
    EXPECT_EQ(
        flight::FindBallisticTrajectory(&world, start, to, 100000.0f, true, true, elevation, velocity, hit, points),
        flight::kPathBlocked);
    const CSlowProjectile* projectile = Launch({1000.0f, 0.0f, 100.0f});
    ASSERT_NE(projectile, nullptr) << "searched again without the scene";
    EXPECT_FLOAT_EQ(projectile->launchElevation, kThirtyDegrees);
    EXPECT_NEAR(projectile->targetPos.x, 490.0f, 0.5f) << "the wall found at launch";
    EXPECT_EQ(projectile->id, 2);
    const int32_t ticks = FlyOut(100);
    EXPECT_LT(ticks, 100);
    EXPECT_TRUE(projectiles().slowProjectileList.empty()) << "exploded at the wall";
}

TEST_F(Flights, TheDispersionIsCappedAtEightyPercentOfTheThrow)
{
    MakeRocket(1.0f, true);
    // The deviation is made so large that a limit must decide the miss: 0.8 x 1000 = 800 units.
    // The rocket passes through walls, so no collision changes its target.
    grenadeDeviation = 1.0e6f;
    GrenadeDeviationTreshold = 2.0f;
    const jrx::SVec3 target{1000.0f, 0.0f, 100.0f};
    const CSlowProjectile* projectile = Launch(target);
    ASSERT_NE(projectile, nullptr);
    const jrx::SVec3 miss = projectile->targetPos - target;
    EXPECT_NEAR(std::sqrt(miss.x * miss.x + miss.y * miss.y + miss.z * miss.z), 800.0f, 0.1f);
}

TEST_F(Flights, ARocketAimedThroughAWallExplodesThere)
{
    MakeRocket(1.0f, false);
    AddWall(100000.0f);
    const CSlowProjectile* projectile = Launch({1000.0f, 0.0f, 100.0f});
    ASSERT_NE(projectile, nullptr);
    EXPECT_EQ(projectile->flightType, CSlowProjectile::kStraight);
    EXPECT_FLOAT_EQ(projectile->launchVelocity, 1000.0f);
    EXPECT_NEAR(projectile->targetPos.x, 490.0f, 0.01f);
    // Only the 490 units to the near face of the wall count for the flight time, not the 1000 up
    // to the aimed point.
    EXPECT_NEAR(projectile->lifeTime, 0.49f, 1e-4f);
    projectiles().Update();
    ASSERT_EQ(projectiles().slowProjectileList.size(), 1u) << "200 units out after the first tick";
    EXPECT_NEAR(projectile->actPos.x, 200.0f, 0.01f);
    // The update above was called directly, so the tick is advanced by hand. The next three
    // updates reach 300, 400 and 500 units, and the third crosses the wall at 490.
    ++game->gameTick;
    EXPECT_EQ(FlyOut(10), 3) << "it met the wall at 490 in the flight to 500";
}

TEST_F(Flights, AProjectileMeetingNothingFallsFiveSecondsPastItsFlight)
{
    const CSlowProjectile* projectile = Launch({1000.0f, 0.0f, 100.0f});
    ASSERT_NE(projectile, nullptr);
    // Copied now, because the projectile is gone once FlyOut has returned. For this level throw it
    // is 1.7642 s, so the limit is 6.7642 s; tick 65 flies to 6.7 s and tick 66 to 6.8 s, which
    // makes 67 updates.
    const float lifeTime = projectile->lifeTime;
    const int32_t ticks = FlyOut(1000);
    // Tick g flies to (g + 2) / 10 s; the first beyond lifeTime + 5 explodes.
    EXPECT_EQ(ticks, static_cast<int32_t>(std::floor((lifeTime + 5.0f) * 10.0f)));
    EXPECT_TRUE(projectiles().slowProjectileList.empty());
}

TEST_F(Flights, IdsGrowWithinAManagerAndStartAgainWithANewOne)
{
    EXPECT_EQ(Launch({1000.0f, 0.0f, 100.0f})->id, 2);
    EXPECT_EQ(Launch({900.0f, 0.0f, 100.0f})->id, 3);
    EXPECT_EQ(projectiles().Find(3)->targetPos.x, 900.0f);
    EXPECT_EQ(projectiles().Find(4), nullptr);
    // New managers start with an empty list and count ids from 2 again. The thrower and the
    // collision scene are set once more below, before the next launch.
    game->CreateManagers(0);
    EXPECT_TRUE(held.size() == 2u);
    thrower = &Soldier(1, 1);
    projectiles().collisionScene = &world;
    EXPECT_EQ(Launch({1000.0f, 0.0f, 100.0f})->id, 2);
}

TEST_F(Flights, ALaunchWithoutAWayOrAWeaponFails)
{
    CItem& rifle = LoadedRifle();
    held.push_back(rifle.id);
    // The loaded ammunition is an item of its own and needs its own entry in the holder check.
    held.push_back(rifle.weapon.ammoItemId);
    param = std::make_unique<CAttackParam>(thrower, jrx::SVec3{1000.0f, 0.0f, 100.0f});
    EXPECT_EQ(projectiles().LaunchFrom(*param, rifle, start), nullptr) << "no slow projectile";
    EXPECT_EQ(Launch({100001.0f, 0.0f, 100.0f}), nullptr) << "beyond the range";
    // Built from the thrower alone, the parameter names neither a unit nor a point.
    param = std::make_unique<CAttackParam>(thrower);
    CItem& grenade = NewItem(itemtest::kGrenade);
    held.push_back(grenade.id);
    EXPECT_EQ(projectiles().LaunchFrom(*param, grenade, start), nullptr) << "nothing aimed at";
    EXPECT_TRUE(projectiles().slowProjectileList.empty());
}

TEST_F(Flights, ALoadedProjectileNamingNothingExpiresWithoutExploding)
{
    CSlowProjectile* gone = Launch({1000.0f, 0.0f, 100.0f});
    CSlowProjectile* kept = Launch({900.0f, 0.0f, 100.0f});
    CSlowProjectile* endless = Launch({800.0f, 0.0f, 100.0f});
    ASSERT_TRUE(gone && kept && endless);
    // No unit has the id 999, so PostLoad cannot find the thrower and marks the projectile
    // expired.
    gone->fromUnitId = 999;
    // Comparisons with NaN are false, so the test for a time beyond lifeTime + 5 would not come
    // true.
    endless->lifeTime = std::numeric_limits<float>::quiet_NaN();
    projectiles().PostLoad();
    EXPECT_TRUE(gone->expired);
    EXPECT_TRUE(endless->expired) << "a flight time that is no number would never end";
    EXPECT_FALSE(kept->expired);
    EXPECT_EQ(kept->fromUnit, thrower);
    // PostLoad only marks the projectiles; the next update takes the expired ones out of the list.
    projectiles().Update();
    ASSERT_EQ(projectiles().slowProjectileList.size(), 1u);
    EXPECT_EQ(projectiles().slowProjectileList[0].get(), kept);
}

}  // namespace
}  // namespace combattest

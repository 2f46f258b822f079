/*
 * Checks the list of hit chances built for an attack with a gun, a cone, an explosion or in close
 * combat. A test places units, changes the global constants or the weapon mode, builds the list
 * and reads who is on it, with what chance and whether as the target. Constants and modes must be
 * set before the build that should use them. The flag given to the builder tells a real attack
 * from a forecast, and a build replaces the old content of the list, so one list can serve several
 * builds.
 */
#include <gtest/gtest.h>

#include "TactGameLib/combat/AttackMath.h"
#include "TactGameLib/tests/combat/CombatFixture.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"

namespace combattest {
namespace {

using AttackMath = CombatBattle;

TEST_F(AttackMath, RangedChanceFollowsTheSkillContestAndTheRangePenalty)
{
    struct Case {
        float rangeMetres, penaltyThreshold, handLength, distance, chance, critical;
    };
    // The chance is V / (1 + V) with V = 0.5 x 100 / distance: at 1000 units V is 0.05, and a
    // critical hit uses half of it. In the second row the loss starts at 750 and is total at 1500;
    // 1000 is a third of the way, so 0.047619 x 2 / 3 = 0.031746 is left. In the last row 30 units
    // are less than the hand's 50 and count as 1, which makes V 50.
    const Case cases[] = {
        {100.0f, 1.0f, 0.0f, 1000.0f, 0.047619f, 0.024390f},        // no penalty: 0.05 / 1.05, 0.025 / 1.025
        {15.0f, 0.5f, 0.0f, 1000.0f, 0.031746f, 0.016260f},         // two thirds left at 1000 of 750..1500
        {10.0f, 0.5f, 0.0f, 1000.0f, 0.0f, 0.0f},                   // at the full range
        {5.0f, 0.5f, 0.0f, 1000.0f, 0.0f, 0.0f},                    // beyond it (clamped)
        {100.0f, 1.0f, 0.5f, 30.0f, 50.0f / 51.0f, 25.0f / 26.0f},  // within the hand: 1 unit away
    };
    TactUnit& shooter = AddPlayerUnit(1, 1);
    TactUnit& target = AddEnemy(4, 4);
    const CItem& rifle = LoadedRifle();
    // The expected numbers all rest on this size, so the test stops here if the fixture's units
    // have another one.
    ASSERT_FLOAT_EQ(target.GetParams()->GetTargetSize(-1, -1), 0.5f);
    for (const Case& c : cases) {
        Mode(itemtest::kRifle).ranged->range = c.rangeMetres;
        RangePenaltyTreshold = c.penaltyThreshold;
        GunmanHandLength = c.handLength;
        // The origin is set off from the target and given in the request, so the distance is exact
        // and the shooter's own field does not enter.
        const jrx::SVec3 origin = target.GetPosition() + jrx::SVec3{0.0f, c.distance, 0.0f};
        ShotList shots;
        BuildShotList(Request(shooter, rifle, &target, &origin), shots, true);
        // A target out of range stays on the list with a chance of 0 instead of being left out.
        ASSERT_EQ(shots.size(), 1u) << c.rangeMetres;
        EXPECT_NEAR(shots[0].chance, c.chance, 1e-6) << c.rangeMetres << " " << c.distance;
        EXPECT_NEAR(shots[0].criticalChance, c.critical, 1e-6) << c.rangeMetres << " " << c.distance;
        EXPECT_TRUE(shots[0].isTarget);
        EXPECT_EQ(shots[0].unitId, target.id);
    }
}

TEST_F(AttackMath, ChancesStayFiniteWithinZeroAndOneForModdedExponents)
{
    TactUnit& shooter = AddPlayerUnit(1, 1);
    TactUnit& target = AddEnemy(4, 4);
    const CItem& rifle = LoadedRifle();
    const jrx::SVec3 origin = target.GetPosition() + jrx::SVec3{0.0f, 1000.0f, 0.0f};
    // Huge exponents drive the powers to zero or infinity, and the normalizer of 0 adds a zero
    // factor or divisor. A result that is not a number fails the checks below as well, since each
    // comparison with it is false.
    for (const float exponent : {-1.0f, 0.0f, -1e30f, 1e30f}) {
        GunDistanceAndSizeExp = exponent;
        GunChanceToHitExp = exponent;
        GunSizeAndDistanceNormalizer = 0.0f;
        ShotList shots;
        BuildShotList(Request(shooter, rifle, &target, &origin), shots, true);
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_GE(shots[0].chance, 0.0f) << exponent;
        EXPECT_LE(shots[0].chance, 1.0f) << exponent;
        EXPECT_LE(shots[0].criticalChance, shots[0].chance) << exponent;
    }
}

TEST_F(AttackMath, BuilderEdgeCases)
{
    TactUnit& shooter = AddPlayerUnit(1, 1);
    TactUnit& target = AddEnemy(1, 5);
    const jrx::SVec3 origin = shooter.GetPosition();
    const jrx::SVec3 onTarget = target.GetPosition();
    // Without a clip this rifle has no mode to attack with, unlike the loaded one.
    CItem& emptyRifle = NewItem(itemtest::kRifle);
    CItem& clip = NewItem(itemtest::kRifleClip);
    CItem& rifle = LoadedRifle();
    CItem& grenade = NewItem(itemtest::kGrenade);
    CItem& cone = NewItem(itemtest::kPistol, itemtest::kPistolClip);
    // An empty list is a valid answer: a request that cannot be worked out gives no entries and no
    // error.
    struct Case {
        const char* what;
        SShotRequest request;
        bool actual;
        std::vector<int32_t> hit;  // the units listed, in order
        float targetChance;        // the target's chance, -1 when not checked
    };
    const Case cases[] = {
        {"a weapon without a mode", Request(shooter, emptyRifle, &target, &origin), true, {}, -1.0f},
        {"an item that is no weapon", Request(shooter, clip, &target, &origin), true, {}, -1.0f},
        {"a ranged shot without a target unit", Request(shooter, rifle, nullptr, &origin, &onTarget), true, {}, -1.0f},
        {"an explosion right on a unit (fragments reach the thrower)",
         Request(shooter, grenade, nullptr, &origin, &onTarget),
         true,
         {shooter.id, target.id},
         1.0f},
        {"a forecast of a throw of no distance",
         Request(shooter, grenade, nullptr, &onTarget, &onTarget),
         false,
         {},
         -1.0f},
        {"a cone attacker in its cone", Request(shooter, cone, &target, &origin), true, {target.id}, 1.0f},
    };
    for (const Case& c : cases) {
        ShotList shots;
        BuildShotList(c.request, shots, c.actual);
        std::vector<int32_t> hit;
        for (const SShotChance& shot : shots) hit.push_back(shot.unitId);
        // The order counts too: for the explosion the thrower comes before the target.
        EXPECT_EQ(hit, c.hit) << c.what;
        for (const SShotChance& shot : shots) {
            if (shot.unitId == target.id && c.targetChance >= 0.0f) {
                EXPECT_FLOAT_EQ(shot.chance, c.targetChance) << c.what;
            }
        }
    }
    // The mode is shared data, so it is changed only after the table, whose cone case expects the
    // attacker to be left out.
    Mode(itemtest::kPistol).radius->isepicenterhit = true;
    ShotList shots;
    BuildShotList(Request(shooter, cone, &target, &origin), shots, true);
    ASSERT_EQ(shots.size(), 2u) << "the attacker stands in its own cone";
    EXPECT_EQ(shots[0].unitId, shooter.id);
    EXPECT_FALSE(shots[0].isTarget);
}

TEST_F(AttackMath, BystandersInTheLineOfFireShareTheMiss)
{
    // Lets units in the way matter for this rifle.
    Mode(itemtest::kRifle).ranged->isthroughwall = false;
    TactUnit& shooter = AddPlayerUnit(1, 1);
    TactUnit& target = AddEnemy(1, 7);
    TactUnit& onLine = AddEnemy(1, 4);
    const CItem& rifle = LoadedRifle();
    const jrx::SVec3 origin = shooter.GetPosition();
    ShotList shots;
    // The test battle's units have no body models: after a first pass the
    // cached views show each whole unit, as in the open.
    const auto seenShotList = [&](std::initializer_list<TactUnit*> seen) {
        BuildShotList(Request(shooter, rifle, &target, &origin), shots, true);
        for (TactUnit* unit : seen) SetCachedViews(*unit, TactUnitParams::kAllParts);
        // The second build works with the views just set; the first was needed so that there were
        // cached views to replace.
        BuildShotList(Request(shooter, rifle, &target, &origin), shots, true);
    };
    seenShotList({&target, &onLine});
    ASSERT_EQ(shots.size(), 1u) << "a bystander right on the aim line would need a miss of 0";

    // Taken off the field, so that the next list shows only what the unit at the side adds.
    onLine.Unplace();
    // The target is 6 fields of 50 = 300 units away, so the angle's tangent is 50 / 300.
    TactUnit& aside = AddEnemy(2, 7);  // 50 units beside the target, 9.5 degrees off the line
    seenShotList({&target, &aside});
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[1].unitId, aside.id);
    EXPECT_FALSE(shots[1].isTarget);
    EXPECT_GT(shots[1].chance, 0.01f);
    // The bystander can be hit only by a shot that misses the target, so its chance stays below
    // what the target's chance leaves over, and it is never critical.
    EXPECT_LT(shots[1].chance, 1.0f - shots[0].chance);
    EXPECT_EQ(shots[1].criticalChance, 0.0f);

    // The unit at 9.5 degrees now lies outside the limit of 5 and drops off the list; the target
    // remains.
    FriendlyFireAngle = 5.0f;
    BuildShotList(Request(shooter, rifle, &target, &origin), shots, true);
    EXPECT_EQ(shots.size(), 1u) << "outside the friendly-fire angle";
}

TEST_F(AttackMath, CloseCombatContestsSizeAgainstDodge)
{
    SubWAM& sword = Mode(itemtest::kRifle);
    // Turns the rifle's mode into a close-combat one: the ranged data goes, so the loaded rifle
    // below acts as the blade.
    sword.ranged.reset();
    sword.closeCombat = std::make_shared<Closecombatweapon>();
    sword.closeCombat->accuracy = 2.0f;
    sword.attackKind = kAttackCloseCombat;
    TactUnit& fighter = AddPlayerUnit(1, 1);
    TactUnit& target = AddEnemy(1, 2);
    const CItem& blade = LoadedRifle();
    const jrx::SVec3 origin = fighter.GetPosition();
    ShotList shots;
    BuildShotList(Request(fighter, blade, &target, &origin), shots, false);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0].chance, 0.5f, 1e-6);                 // V = 0.5 x 2 = 1
    EXPECT_NEAR(shots[0].criticalChance, 1.0f / 3.0f, 1e-6);  // 0.5 x 1 = 0.5
    // Death does not take the target off its field, and its place there is what the list goes by.
    Kill(target);
    BuildShotList(Request(fighter, blade, &target, &origin), shots, false);
    EXPECT_EQ(shots.size(), 1u) << "a close attack reaches a placed target dead or alive";
}

TEST_F(AttackMath, ExplosionForecastIntegratesTheDispersion)
{
    // A radius of 1 is 100 units, of which the target's size of 0.5 leaves the reach of 50 used
    // below.
    Mode(itemtest::kGrenade).radius->radius = 1.0f;
    TactUnit& thrower = AddPlayerUnit(1, 1);
    TactUnit& target = AddEnemy(1, 6);
    const CItem& grenade = NewItem(itemtest::kGrenade);
    const jrx::SVec3 origin = thrower.GetPosition();
    ShotList shots;
    // A forecast does not say who stands in the blast but how likely the scattered throw is to
    // land close enough to the unit, so the chance lies far below 1 even for a good aim.
    BuildShotList(Request(thrower, grenade, &target, &origin), shots, false);
    ASSERT_EQ(shots.size(), 1u);
    // Aimed 20 above the target (no ground under it): sigma = |(0, 250, 20)|
    // = 250.8 and the reach 0.5 x 100 = 50 around the unit 20 away.
    EXPECT_NEAR(shots[0].chance, 0.1567f, 1e-3);
    // The critical chance of a blast is a fixed half of the chance here, not a contest of its own
    // as with guns.
    EXPECT_NEAR(shots[0].criticalChance, shots[0].chance * 0.5f, 1e-6);
    EXPECT_TRUE(shots[0].isTarget);
}

}  // namespace
}  // namespace combattest

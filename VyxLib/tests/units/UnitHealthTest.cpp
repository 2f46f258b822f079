/*
 * Checks how permanent, temporary and stun damage combine into a unit's current health and state.
 * Most checks use a health on its own, with damages set directly or added, and the last one uses a
 * unit to tie the maximum to its sub-race. Reading the damages back matters as much as the state,
 * since working out the state may move damage from one kind to another.
 */
#include <gtest/gtest.h>

#include "VyxLib/tests/units/UnitFixture.h"
#include "VyxLib/units/UnitHealth.h"

namespace {

// A health of maximum `m` with the three damages set unchecked, then recomputed.
CUnitHealth MakeHealth(int m, int p, int t, int s)
{
    CUnitHealth health;
    health.SetMaximum(m);
    health.SetDamage(CUnitHealth::kStun, s);
    health.SetDamage(CUnitHealth::kTemporary, t);
    health.SetDamage(CUnitHealth::kPermanent, p);
    return health;
}

TEST(UnitHealth, RecomputeConvertsOverflowAndKills)
{
    // In the first row 20 + 90 passes 100 by 10, so the wound grows to 30 and temporary damage
    // shrinks to 70. In the second the excess of 40 would lift the wound to 100, which is death
    // and clears the temporary damage. Excess stun is not converted. In the last row 100 +
    // 2147483647 must be held at the int limit.
    const struct {
        int m, p, t, s;
        int state, current, permanent, temporary, stun;
    } cases[] = {
        {100, 20, 90, 0, CUnitHealth::kDown, 0, 30, 70, 0},     // overflow 10 becomes a wound
        {100, 60, 80, 0, CUnitHealth::kDead, 0, 100, 0, 0},     // the wound would reach the maximum
        {100, 0, 30, 80, CUnitHealth::kStunned, 0, 0, 30, 80},  // stun uses up the rest, values kept
        {100, 10, 20, 30, CUnitHealth::kStanding, 40, 10, 20, 30}, {100, 100, 0, 0, CUnitHealth::kDead, 0, 100, 0, 0},
        // Values from a damaged save, past the int range once summed.
        {100, -2147483647, 0, 0, CUnitHealth::kStanding, 2147483647, -2147483647, 0, 0},
    };
    for (const auto& c : cases) {
        const CUnitHealth health = MakeHealth(c.m, c.p, c.t, c.s);
        EXPECT_EQ(health.GetState(), c.state) << c.p << " " << c.t << " " << c.s;
        EXPECT_EQ(health.GetCurrent(), c.current) << c.p << " " << c.t << " " << c.s;
        EXPECT_EQ(health.GetDamage(CUnitHealth::kPermanent), c.permanent) << c.p << " " << c.t;
        EXPECT_EQ(health.GetDamage(CUnitHealth::kTemporary), c.temporary) << c.p << " " << c.t;
        EXPECT_EQ(health.GetDamage(CUnitHealth::kStun), c.stun) << c.p << " " << c.t;
    }
}

TEST(UnitHealth, FractionsCarryAndDamageStaysPositive)
{
    // A fresh health has a maximum of 1000. Two additions of 0.4 stay below one point; the third
    // makes 1.2, so one point is taken and 999 remain.
    CUnitHealth health;
    health.AddFractionalDamage(0.4f, 0.0f, 0.0f);
    health.AddFractionalDamage(0.4f, 0.0f, 0.0f);
    EXPECT_EQ(health.GetDamage(CUnitHealth::kPermanent), 0);
    health.AddFractionalDamage(0.4f, 0.0f, 0.0f);
    EXPECT_EQ(health.GetDamage(CUnitHealth::kPermanent), 1);
    EXPECT_EQ(health.GetCurrent(), 999);

    // Taking 50 from 10 stops at 0 instead of leaving -40, which would act as extra health.
    health.AddDamage(0, 10, 0);
    health.AddDamage(0, -50, 0);
    EXPECT_EQ(health.GetDamage(CUnitHealth::kTemporary), 0);
    health.Heal(5, 0, 0);
    EXPECT_EQ(health.GetDamage(CUnitHealth::kPermanent), 0);
}

TEST(UnitHealth, EffectiveDamageAndKinds)
{
    // Wounds and temporary damage use 90 of 100, so just 10 of the 30 stun points count. Kinds 0
    // and 4 lie outside the three kinds and read as 0.
    const CUnitHealth health = MakeHealth(100, 50, 40, 30);
    EXPECT_EQ(health.GetState(), CUnitHealth::kStunned);
    EXPECT_EQ(health.GetEffectiveDamage(CUnitHealth::kStun), 10);
    EXPECT_EQ(health.GetEffectiveDamage(CUnitHealth::kPermanent), 50);
    EXPECT_EQ(health.GetEffectiveDamage(0), 0);
    EXPECT_EQ(health.GetDamage(4), 0);
}

TEST(UnitHealth, KillStaysDeadUntilHealed)
{
    CUnitHealth health;
    // Recomputing must not revive the dead. Healing 500 then leaves 500 of 1000, so death stands
    // as permanent damage of the full maximum.
    health.Kill();
    health.Recompute();
    EXPECT_TRUE(health.IsDead());
    health.Heal(500, 0, 0);
    EXPECT_EQ(health.GetState(), CUnitHealth::kStanding);
    EXPECT_EQ(health.GetCurrent(), 500);
}

using UnitHealthOfUnit = unittest::UnitFixture;

TEST_F(UnitHealthOfUnit, MaximumFollowsSubRaceAndNeverFallsBelowOne)
{
    auto unit = MakeUnit();
    // HitPoints is fed by no skill: base 2 to the power 0 (implicit level 0, average 0).
    EXPECT_EQ(unit->GetHealth().GetMaximum(), 100);
    // The changed record does not reach the unit's maximum until it is recomputed; a result of 0
    // is raised to 1.
    data->subrace.list[unittest::kMan].basehp = 0;
    unit->GetHealth().RecomputeMaximum();
    EXPECT_EQ(unit->GetHealth().GetMaximum(), 1);

    // The database sets the limit to 50 percent: 60 damage leaves 40, below it, and healing 20
    // brings 60, above it.
    unit->GetHealth().SetMaximum(100);
    unit->GetHealth().AddDamage(0, 60, 0);
    EXPECT_TRUE(unit->GetHealth().IsBadlyWounded());
    unit->GetHealth().Heal(0, 20, 0);
    EXPECT_FALSE(unit->GetHealth().IsBadlyWounded());
}

}  // namespace

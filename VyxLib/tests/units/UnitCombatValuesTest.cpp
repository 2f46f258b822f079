/*
 * Checks the combat figures a unit derives from its armour, sub-race, skills, effects and fire
 * mode. Units come from the fixture's database, while the fire modes are built by hand with only
 * the fields a calculation needs. Several checks pin down the neutral result for a missing or
 * unknown input.
 */
#include <gtest/gtest.h>

#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/tests/units/UnitFixture.h"

namespace {

using unittest::UnitFixture;

TEST_F(UnitFixture, ProtectionFollowsArmourAndProtectionMod)
{
    const int protectionMod = AddEffect(kEffectProtectionMod, 2.0f);
    Effect(protectionMod).atomic->dmgtypeIndex = 0;
    // A modifier for a second damage type, to show that each one acts on its own type only and
    // that a protection of 1.0 stays as it is.
    const int otherMod = AddEffect(kEffectProtectionMod, 2.0f);
    Effect(otherMod).atomic->dmgtypeIndex = 1;
    auto unit = MakeUnit();
    CUnitCombatValues& values = unit->GetCombatValues();
    // Without armour the (empty) values stay: 1.0 everywhere.
    EXPECT_FLOAT_EQ(values.GetProtection(0), 1.0f);

    unit->enemyArmourIndex = unittest::kArmour;
    unit->GetEffectMng().AddEffectByIndex(protectionMod, -1);
    unit->GetEffectMng().AddEffectByIndex(otherMod, -1);
    EXPECT_FLOAT_EQ(values.GetProtection(0), 0.65f);
    EXPECT_FLOAT_EQ(values.GetProtection(1), 1.0f);  // 1.0 is not modified
    EXPECT_FLOAT_EQ(values.GetProtection(2), 1.0f);
    EXPECT_FLOAT_EQ(values.GetProtection(-1), 1.0f);
}

TEST_F(UnitFixture, StrideByKindAndCapacity)
{
    // The order of these calls matters: the cases below refer to the new rows as 3, 4 and 5.
    AddSubRace("FeralSoldier", 4, unittest::kHuman);
    AddSubRace("RobotMech", 11, unittest::kRobot);
    AddSubRace("VeskaranSub", 12, unittest::kHuman);
    const struct {
        int subRace;
        float stride;
    } cases[] = {{unittest::kMan, 75.0f}, {unittest::kRobotWalking, 75.0f}, {3, 100.0f}, {4, 130.0f}, {5, 70.0f}};
    for (const auto& c : cases) {
        auto unit = MakeUnit(c.subRace);
        EXPECT_FLOAT_EQ(unit->GetCombatValues().GetBaseStride(), c.stride) << c.subRace;
        EXPECT_FLOAT_EQ(unit->GetCombatValues().GetCarryCapacity(), 10.0f) << c.subRace;
    }
}

TEST_F(UnitFixture, FireModeValues)
{
    auto unit = MakeUnit();
    const CUnitCombatValues& values = unit->GetCombatValues();
    SubWAM ranged;
    ranged.attackKind = kAttackRanged;
    ranged.ranged = std::make_shared<Rangedweapon>();
    ranged.ranged->range = 0.04f;  // 4 after the skill value 1 and the factor 100
    ranged.ranged->aimingtime = 200;
    // Standing 3 higher extends the range from 4 to 5, but standing 3 lower does not shorten it.
    EXPECT_FLOAT_EQ(values.GetRangeFromHeight(&ranged, {0, 0, 3}, {0, 0, 0}), 5.0f);
    EXPECT_FLOAT_EQ(values.GetRangeFromHeight(&ranged, {0, 0, 0}, {0, 0, 3}), 4.0f);

    // The AttackPreDelay skill of the fixture is 1: the pre-delay adds 100.
    EXPECT_FLOAT_EQ(values.GetAttackTime(&ranged), 300.0f);
    // An AttackPreDelay value of 0 (base 0 to the power 1) adds no pre-delay.
    DefaultSkillWeightBase = 0.0f;
    data->atomicskill.list[CAtomicSkillList::kAttackPreDelay].implicitifnotdefined = 1;
    // A new unit is needed, because the first one may still hold the skill value it has already
    // computed.
    EXPECT_FLOAT_EQ(MakeUnit()->GetCombatValues().GetAttackTime(&ranged), 200.0f);

    SubWAM close;
    close.attackKind = kAttackCloseCombat;
    close.timetofire = 40;
    EXPECT_FLOAT_EQ(values.GetRange(&close), 150.0f);
    EXPECT_FLOAT_EQ(values.GetTimeToFire(&close), 40.0f);
    EXPECT_EQ(values.GetConsumption(nullptr), 0);
    // The attack kind is left unset, so the same 40 that counts for close combat is not used and
    // the result is 0.
    SubWAM unknown;
    unknown.timetofire = 40;
    EXPECT_FLOAT_EQ(values.GetTimeToFire(&unknown), 0.0f);
}

}  // namespace

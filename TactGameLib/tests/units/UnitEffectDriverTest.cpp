/*
 * Checks how a unit's effect driver applies, steps and removes effects in a small test battle.
 * Each test adds its own effect records to the database, places units and gives them effects,
 * either through the driver or straight through the unit's effect manager. Effects do not advance
 * by themselves here: a test sets the tick rate or the game tick where it matters and calls
 * StepEffects for the units it wants stepped. Results are read from health, statistics, mind
 * control links, effect entries and the battle's log.
 */
#include <gtest/gtest.h>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "TactGameLib/units/UnitEffectDriver.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/EffectRecords.h"
#include "VyxLib/units/UnitHealth.h"
#include "VyxLib/tests/units/UnitDatabase.h"
#include "VyxLib/units/VYXUnit.h"

namespace battletest {
namespace {

class Effects : public Battle {
protected:
    // An effect of `kind` and `strength`, timed with `duration` tenths (0: permanent).
    int Effect(int kind, float strength, int duration = 0)
    {
        // The last argument decides which part of the record is there to edit: `temporary` for a
        // timed effect, `permanent` for a duration of 0, which the aura test relies on.
        const int index = unittest::AddEffect(*data, kind, strength, duration > 0);
        if (duration > 0) data->effect.list[static_cast<size_t>(index)].temporary->duration = duration;
        return index;
    }
    TactUnit& Enemy(int x, int y, int subRace = unittest::kMan)
    {
        TactUnit& unit = AddUnit(subRace);
        // Made on the first call and shared afterwards, so two enemies of one test belong to the
        // same squad and side.
        if (!beasts)
            beasts =
                &game->GetSquadMng()->CreateSquad(game->GetTactGameSideMng()->GetSide(kSideBeasts), false, "beasts");
        beasts->AddUnit(unit.id, -1);
        unit.Place(SFieldId{x, y, 0}, 0, false, false);
        WaitEndlessly(unit);
        return unit;
    }
    static bool Has(const TactUnit& unit, int effect)
    {
        const CEffectManager& manager = unit.GetVYXUnit()->GetEffectMng();
        // Asks for both values of the entry flag, so a caller need not know under which one the
        // effect was stored.
        return manager.HasEffectEntry(effect, false) || manager.HasEffectEntry(effect, true);
    }
    // Null until the first Enemy call. gtest builds a new fixture object for each test, so the
    // pointer is not carried into another test's battle.
    TactSquad* beasts = nullptr;
};

// Strength is the damage for each tenth of a second. At 20 ticks a second a tenth lasts 2 ticks,
// so 3.0 becomes 1.5 a tick and 3 after two steps. The id given to ApplyEffect credits the damage,
// and later the kill, to the fireman.
TEST_F(Effects, BurningDealsItsTotalPerTenthAndCreditsTheKill)
{
    const int burning = Effect(kEffectBurning, 3.0f, 1000);
    game->baseTickRate = 20.0f;
    TactUnit& fireman = AddPlayerUnit(1, 1);
    TactUnit& victim = Enemy(4, 4);
    victim.GetEffectDriver()->ApplyEffect(burning, fireman.id, 1.0f);
    CUnitHealth& health = victim.GetVYXUnit()->GetHealth();
    for (int tick = 0; tick < 2; ++tick) victim.GetEffectDriver()->StepEffects();
    EXPECT_EQ(health.GetDamage(CUnitHealth::kTemporary), 3) << "1.5 a tick";
    EXPECT_FLOAT_EQ(fireman.GetStats()->enemiesInfo.damageDone, 3.0f);
    EXPECT_FLOAT_EQ(victim.GetStats()->enemiesInfo.damageTaken, 3.0f);
    // The 3 points must go first: together with maximum - 1 they would pass the maximum, and the
    // victim would not be alive for the steps below.
    health.ClearDamage();
    health.AddDamage(health.GetMaximum() - 1, 0, 0);
    ASSERT_TRUE(victim.IsAlive());
    for (int tick = 0; tick < 4 && victim.IsAlive(); ++tick) victim.GetEffectDriver()->StepEffects();
    ASSERT_FALSE(victim.IsAlive());
    EXPECT_EQ(fireman.GetStats()->unitsKilled, std::vector<int32_t>{victim.id});
    ASSERT_FALSE(LoggedTypes().empty());
    EXPECT_EQ(LoggedTypes().back(), "UNIT_ENEMY_KILLED");
}

// The share of one tick depends on the tick rate (3.0 * 10 / 20 = 1.5 above), which gives no
// usable number at rate 0, so such a step must leave the health alone.
TEST_F(Effects, DamageOverTimeWaitsForATickRate)
{
    const int burning = Effect(kEffectBurning, 3.0f, 1000);
    TactUnit& victim = AddPlayerUnit(1, 1);
    victim.GetEffectDriver()->ApplyEffect(burning, -1, 1.0f);
    game->baseTickRate = 0.0f;
    victim.GetEffectDriver()->StepEffects();
    EXPECT_EQ(victim.GetVYXUnit()->GetHealth().GetDamage(CUnitHealth::kTemporary), 0);
}

TEST_F(Effects, AnAuraSparesFriendsWhenItMust)
{
    const int aura = Effect(kEffectAttributeMod, 1.0f);
    SubEffect& record = data->effect.list[static_cast<size_t>(aura)];
    record.permanent->aura = std::make_shared<Aura>();
    record.permanent->aura->radius = 10.0f;
    record.permanent->aura->areenemieseffected = true;
    TactUnit& leader = AddPlayerUnit(1, 1);
    TactUnit& friendUnit = AddPlayerUnit(2, 2);
    TactUnit& foe = Enemy(3, 3);
    // The leader carries the aura with source -1, while what the aura hands to others is entered
    // under the leader's id. That is why the checks below ask for leader.id.
    leader.GetVYXUnit()->GetEffectMng().AddEffectByIndex(aura, -1);
    friendUnit.GetVYXUnit()->GetEffectMng().AddEffectByIndex(aura, leader.id);  // had it before
    // The aura's reach is judged by the stored distances, so they have to be computed after
    // placing the units and again after a move.
    game->GetUnitMng()->ComputeDistances();
    for (TactUnit* unit : {&leader, &friendUnit, &foe}) unit->GetEffectDriver()->StepEffects();
    EXPECT_TRUE(foe.GetVYXUnit()->GetEffectMng().HasEffect(aura, leader.id));
    EXPECT_FALSE(friendUnit.GetVYXUnit()->GetEffectMng().HasEffect(aura, leader.id));
    // Out of reach the enemy loses it too.
    foe.Unplace();
    foe.Place(SFieldId{7, 7, 0}, 0, false, false);
    record.permanent->aura->radius = 1.0f;
    game->GetUnitMng()->ComputeDistances();
    // Only the foe is stepped: an effect received from an aura is dropped in the step of the unit
    // that carries it.
    foe.GetEffectDriver()->StepEffects();
    EXPECT_FALSE(foe.GetVYXUnit()->GetEffectMng().HasEffect(aura, leader.id));
}

// 50 tenths at 20 ticks a second are 100 ticks, so an effect applied at tick 300 ends at 400. It
// is still there in the step at 398 and gone in the one at 399.
TEST_F(Effects, ATimedEffectEndsInTheStepBeforeItsEndTickAndStartsItsFollowUp)
{
    const int after = Effect(kEffectAttributeMod, 1.0f, 10);
    const int confusion = Effect(kEffectConfused, 1.0f, 50);
    data->effect.list[static_cast<size_t>(confusion)].temporary->drawbackeffectIndex = after;
    game->baseTickRate = 20.0f;
    game->gameTick = 300;
    TactUnit& unit = AddPlayerUnit(1, 1);
    unit.GetEffectDriver()->ApplyEffect(confusion, -1, 1.0f);
    // The reference is read only before the steps below, since the step that ends the effect takes
    // this entry away.
    const CEffect& entry = unit.GetVYXUnit()->GetEffectMng().GetEffects().back();
    EXPECT_EQ(entry.startTick, 300);
    EXPECT_EQ(entry.endTick, 400);
    unit.GetEffectDriver()->StepEffects();
    EXPECT_TRUE(unit.isConfused);
    game->gameTick = 398;
    unit.GetEffectDriver()->StepEffects();
    EXPECT_TRUE(Has(unit, confusion));
    game->gameTick = 399;
    // One step does all three things: it removes the confusion, clears the unit's flag and adds
    // the follow-up effect.
    unit.GetEffectDriver()->StepEffects();
    EXPECT_FALSE(Has(unit, confusion));
    EXPECT_TRUE(Has(unit, after));
    EXPECT_FALSE(unit.isConfused);
}

// The two refusals differ. Poison leaves no entry on a robot, whereas mind control leaves the
// entry but sets no controller, so an entry alone does not prove that a unit is controlled.
TEST_F(Effects, PoisonAndMindControlRefuseTheWrongKindOfTarget)
{
    const int poison = Effect(kEffectPoisoned, 1.0f, 100);
    const int control = Effect(kEffectControlled, 1.0f, 100);
    TactUnit& caster = AddPlayerUnit(1, 1);
    TactUnit& robot = Enemy(4, 4, unittest::kRobotWalking);
    TactUnit& man = Enemy(5, 5);
    robot.GetEffectDriver()->ApplyEffect(poison, caster.id, 1.0f);
    EXPECT_FALSE(Has(robot, poison));
    robot.GetEffectDriver()->ApplyEffect(control, caster.id, 1.0f);
    EXPECT_TRUE(Has(robot, control)) << "carried without a controller";
    EXPECT_EQ(robot.mindControllInfo.isMindControlledByUnit, -1);
    EXPECT_EQ(LoggedTypes(), (std::vector<std::string>{"UNIT_POISON_IMMUNE", "UNIT_MIND_CONTROLL_FAIL_INORGANIC"}));
    man.GetEffectDriver()->ApplyEffect(control, caster.id, 1.0f);
    EXPECT_EQ(man.mindControllInfo.isMindControlledByUnit, caster.id);
    // The end of the effect lets the victim go.
    game->gameTick = 1000;
    // Both ends of the link must be cleared, the victim's and the caster's, or one unit would
    // still name the other.
    man.GetEffectDriver()->StepEffects();
    EXPECT_FALSE(Has(man, control));
    EXPECT_EQ(man.mindControllInfo.isMindControlledByUnit, -1);
    EXPECT_EQ(caster.mindControllInfo.mindControllsUnit, -1);
}

TEST_F(Effects, TheBattlesEffectsLeaveWithTheUnitPermanentOnesStay)
{
    const int timed = Effect(kEffectAttributeMod, 1.0f, 100);
    const int permanent = Effect(kEffectAttributeMod, 1.0f);
    TactUnit& unit = AddPlayerUnit(1, 1);
    TactUnit& other = AddPlayerUnit(2, 2);
    CEffectManager& manager = unit.GetVYXUnit()->GetEffectMng();
    unit.GetEffectDriver()->ApplyEffect(timed, -1, 1.0f);
    manager.AddEffectByIndex(permanent, -1);
    // The same effect is entered twice, once without a source and once from another unit. Only the
    // entry from the other unit may leave with the battle, so the two must be told apart by more
    // than their index.
    manager.AddEffectByIndex(permanent, other.id);
    unit.GetEffectDriver()->RemoveBattleEffects();
    EXPECT_FALSE(manager.HasEffectEntry(timed, false));
    EXPECT_FALSE(manager.HasEffectEntry(permanent, true));
    EXPECT_TRUE(manager.HasEffectEntry(permanent, false));
}

}  // namespace
}  // namespace battletest

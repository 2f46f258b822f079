// Combat evaluation on the test battle: what a forecast attack is worth
// to the unit, the weapon choices with and without permission to change,
// and the spacing of squad mates' footprints.
#include <gtest/gtest.h>

#include "TactGameLib/combat/AttackResolution.h"
#include "TactGameLib/map/Field.h"
#include "TactGameLib/tests/ai/AIBattle.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/UnitModifiers.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/items/ItemWorld.h"

namespace battletest {
namespace {

// Feeds hand-made attack forecasts to a unit's AI and compares the worth it gives them, then runs
// the unit's own evaluation and advance on the battle map. A guard judges the attacks, a mate in
// its squad stands for friendly losses and a raider is the enemy. The tests that run the unit's
// evaluation first let the squad see the raider, set the clock and let the squad think, and only
// then ask the unit.
class CombatEvaluation : public AIBattle {
protected:
    void SetUp() override
    {
        AIBattle::SetUp();
        guard = &AddMember(*guards, 1, 1);
        mate = &AddMember(*guards, 3, 1);
        raider = &AddMember(*raiders, 6, 6);
    }
    static SUnitOutcome Outcome(const TactUnit& unit, float chance, float damage)
    {
        SUnitOutcome outcome;
        outcome.unitId = unit.id;
        outcome.chance = chance;
        outcome.damage = damage;
        // The damage is entered a second time as the amount of a health effect. A positive amount
        // is a loss and a negative one is healing.
        outcome.effects.push_back(SAttackEffect{SAttackEffect::kHealthSummary, 1.0f, damage, -1, false});
        return outcome;
    }
    float Value(const CAttackResolution& forecast, float& chance) const
    {
        // `chance` is written only when the raider is among the outcomes. Otherwise the caller's
        // value stays, which is why the tests start it at -1.
        return guard->GetAI()->EvaluateAttack(forecast, raider->id, chance);
    }

    TactUnit* guard = nullptr;
    TactUnit* mate = nullptr;
    TactUnit* raider = nullptr;
};

TEST_F(CombatEvaluation, EnemiesCountAndFriendlyLossesWeighOneAndAHalf)
{
    struct Case {
        const char* what;
        float enemyChance, enemyDamage, mateDamage;
        bool pellets;
        float value;
    };
    // A friend's loss counts one and a half times: 10 - 1.5 x 4 = 4, and 5 - 1.5 x 4 = -1. The hit
    // chance scales the worth only for pellets, 0.5 x 10 = 5. A chance of 0.09 makes the hit worth
    // 0 but is still reported to the caller.
    const Case cases[] = {
        {"an enemy hit", 0.5f, 10.0f, 0.0f, false, 10.0f},
        {"a friend hurt as well", 0.5f, 10.0f, 4.0f, false, 4.0f},
        {"losses outweigh the gain", 0.5f, 5.0f, 4.0f, false, -1.0f},
        {"a hit chance below 0.1 adds nothing", 0.09f, 10.0f, 0.0f, false, 0.0f},
        {"pellets weigh by the chance", 0.5f, 10.0f, 0.0f, true, 5.0f},
    };
    for (const Case& c : cases) {
        CAttackResolution forecast;
        forecast.pellets = c.pellets;
        forecast.outcomes.push_back(Outcome(*raider, c.enemyChance, c.enemyDamage));
        if (c.mateDamage > 0.0f) forecast.outcomes.push_back(Outcome(*mate, 1.0f, c.mateDamage));
        float chance = -1.0f;
        EXPECT_FLOAT_EQ(Value(forecast, chance), c.value) << c.what;
        EXPECT_FLOAT_EQ(chance, c.enemyChance) << c.what;
    }
    CAttackResolution heal;
    SUnitOutcome healed = Outcome(*mate, 1.0f, 0.0f);
    healed.effects[0].amount = -6.0f;
    heal.outcomes.push_back(healed);
    float chance = -1.0f;
    EXPECT_FLOAT_EQ(Value(heal, chance), 0.0f) << "healing a friend costs nothing";
    EXPECT_FLOAT_EQ(chance, -1.0f) << "the asked unit was not reached";
}

TEST_F(CombatEvaluation, TimedEffectsWeighByTheirRecords)
{
    // The record's strength is the factor, its duration the value.
    const int burning = unittest::AddEffect(*data, kEffectBurning, 2.0f, true);
    // Only an effect added with the last argument true has a temporary record to hold a duration;
    // `lasting` below has none.
    data->effect.list[static_cast<size_t>(burning)].temporary->duration = 30;
    const int lasting = unittest::AddEffect(*data, kEffectBurning, 2.0f);
    const int confusing = unittest::AddEffect(*data, kEffectConfused, 1.0f, true);
    data->effect.list[static_cast<size_t>(confusing)].temporary->duration = 40;
    struct Case {
        int effect;
        bool petrified;
        float value;
    };
    // The chance 0.5 halves each worth once, though it stands in both the outcome and its effect:
    // 2 x 30 x 0.5 = 30 for burning, 2 x 0.5 = 1 without a duration and 40 x 0.5 = 20 for
    // confusion. The effect -1 names no record and is worth 0.
    const Case cases[] = {{burning, false, 30.0f},
                          {lasting, false, 1.0f},
                          {confusing, false, 20.0f},
                          {confusing, true, 0.0f},
                          {-1, false, 0.0f}};
    for (const Case& c : cases) {
        // Set for each case, so the petrified one does not carry over to the next.
        raider->petrified = c.petrified;
        CAttackResolution forecast;
        SUnitOutcome outcome;
        outcome.unitId = raider->id;
        outcome.chance = 0.5f;
        outcome.effects.push_back(SAttackEffect{SAttackEffect::kTimedEffect, 0.5f, 0.0f, c.effect, false});
        forecast.outcomes.push_back(outcome);
        float chance = -1.0f;
        EXPECT_FLOAT_EQ(Value(forecast, chance), c.value) << "effect " << c.effect;
    }
}

TEST_F(CombatEvaluation, NoWeaponChangeWithoutPermission)
{
    AI(*guards).canChangeWeapons = false;
    Sees(*guards, *raider, true);
    game->gameTick = 60;
    AI(*guards).Think();
    UnitAI& ai = *guard->GetAI();
    // Evaluated repeatedly, so that a weapon change turning up only on a later call would show as
    // well.
    for (int i = 0; i < 10; ++i) {
        ai.EvaluateCombat();
        EXPECT_TRUE(ai.consideredWeapon.IsNone());
        EXPECT_FALSE(ai.combatData.weaponChangeRecomended);
    }
    EXPECT_FALSE(ai.combatData.combatAvailable) << "an unarmed unit has nothing to fight with";
}

TEST_F(CombatEvaluation, AnEnemyCloseByMakesRiflesStepBackAndPelletsCloseIn)
{
    // The test rifle does no damage, so no field is worth a shot and the
    // unit either flees its nearest enemy, two fields away, or closes in.
    raider->Place(SFieldId{3, 3, 0}, 0, false, false);
    ArmLoaded(*guard);
    Sees(*guards, *raider, true);
    game->gameTick = 60;
    AI(*guards).Think();
    UnitAI& ai = *guard->GetAI();
    // A reference into the shared item template: changing its pellets flag changes the rifle the
    // guard already carries, without arming it again.
    SubWAM& mode = data->itemTemplate.list[itemtest::kRifle].weapon->ListOfWeaponAmmo[0].ListOfWAM[0];
    for (const bool pellets : {false, true}) {
        mode.pellets = pellets;
        // Has to run after each change of the flag and before Advance, so that the advance follows
        // an evaluation of the new mode.
        ai.EvaluateCombat();
        ASSERT_EQ(ai.combatData.myNearestEnemyId, raider->id);
        ai.squadTask.Set(kUnitAdvance);
        ai.Advance();
        ASSERT_EQ(ai.task.type, kTaskGoToField) << "pellets " << pellets;
        // One check for both passes: with pellets the goal is the raider's own field, without them
        // it must be some other field.
        EXPECT_EQ(ai.task.targetField == raider->GetFieldId(), pellets) << "pellets " << pellets;
    }
}

TEST_F(CombatEvaluation, SquadMatesNeverOverlap)
{
    // The mate's plan ends on (3, 1): its footprint and the fields beside it are taken.
    UnitAI& ai = *guard->GetAI();
    Field* own = game->GetFieldMng()->GetField(SFieldId{3, 1, 0});
    Field* beside = game->GetFieldMng()->GetField(SFieldId{5, 1, 0});
    ASSERT_TRUE(own && beside);
    EXPECT_FALSE(ai.IsFieldFreeOfMates(*own));
    // (5, 1) is two fields from the mate, just beyond the fields it takes up.
    EXPECT_TRUE(ai.IsFieldFreeOfMates(*beside));
    // The mate has not moved, so the changed answer for the same field comes only from the guard
    // having left the squad.
    guards->RemoveUnit(guard->id);
    EXPECT_FALSE(ai.IsFieldFreeOfMates(*beside)) << "a unit without squad has no free field";
}

}  // namespace
}  // namespace battletest

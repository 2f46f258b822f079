/*
 * Checks how an attack is resolved, from hit chances down to the damage that reaches a unit's
 * health. The tests enter that chain at different stages: some fill a CAttackResolution by hand
 * and roll it, others compute the outcome for one unit or apply a single effect entry. Where a
 * result hangs on chance, the draws are fixed first, by seeding the shared generator or through
 * NextDraws, so the order and number of draws are part of what is tested. Weapon modes are edited
 * in the battle's table data, so an edit must come before the call that reads it.
 */
#include <gtest/gtest.h>

#include "TactGameLib/combat/AttackResolution.h"
#include "TactGameLib/combat/TactRandom.h"
#include "TactGameLib/tests/combat/ResolutionFixture.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "VyxLib/units/UnitHealth.h"

namespace combattest {
namespace {

using Resolution = ResolutionBattle;

// Reduces effects to (type, amount) pairs so that a whole list compares with one ==. Order counts
// and the floats must match exactly; probability and effect index are dropped and need their own
// checks.
std::vector<std::pair<int32_t, float>> Entries(const std::vector<SAttackEffect>& list)
{
    std::vector<std::pair<int32_t, float>> entries;
    for (const SAttackEffect& entry : list) entries.emplace_back(entry.type, entry.amount);
    return entries;
}

TEST_F(Resolution, DamageDrawsAreExactFromSeedOne)
{
    SubDmgtype type;
    type.dmgtemp = 1.0f;
    type.dmgperm = 0.5f;
    type.strengthdispersion = 0.1f;
    const CUnitHealth health;
    // With a dispersion of 0.1 a draw r scales the damage by 0.9 + 0.2 * r / 32767. For 41 that is
    // 0.90025, so 100 * 1.0 gives 90.025; for 18467 it is 1.01272, so 100 * 0.5 gives 50.636.
    TactGame::GetRandom().Seed(1);  // values 41, 18467, 6334
    std::vector<SAttackEffect> list;
    const float total = AddHealthEffects(type, health, list, 100.0f, 0.0f, false);
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0].type, SAttackEffect::kTemporary);
    EXPECT_NEAR(list[0].amount, 90.025f, 5e-4);
    EXPECT_EQ(list[1].type, SAttackEffect::kPermanent);
    EXPECT_NEAR(list[1].amount, 50.636f, 5e-4);
    EXPECT_EQ(list[2].type, SAttackEffect::kStun);
    EXPECT_EQ(list[2].amount, 0.0f);
    EXPECT_EQ(list[3].type, SAttackEffect::kHealthSummary);
    EXPECT_NEAR(list[3].amount, total, 1e-4);
    // The stun part is 0 but still takes its draw. Skipping it would leave 6334 as the next value
    // here and shift the later rolls of a seeded battle.
    EXPECT_EQ(TactGame::GetRandom().Next(), 26500u) << "three draws taken";
}

TEST_F(Resolution, AnExclusiveRollHitsTheTargetTheBystanderOrNobody)
{
    TactUnit& shooter = Soldier(1, 1);
    TactUnit& target = Foe(4, 4);
    TactUnit& bystander = Foe(5, 5);
    struct Case {
        float u;
        bool targetHit, bystanderHit;
    };
    for (const Case c : {Case{0.5f, true, false}, Case{0.75f, false, true}, Case{0.9f, false, false}}) {
        CAttackResolution attack;
        attack.source = RifleSource(shooter);
        attack.outcomes.resize(2);
        attack.outcomes[0].unitId = target.id;
        attack.outcomes[0].chance = 0.7f;
        attack.outcomes[0].isTarget = true;
        attack.outcomes[1].unitId = bystander.id;
        attack.outcomes[1].chance = 0.1f;
        // The shooter's statistics run on through the three cases, so a miss is counted as a
        // difference. Hitting the bystander is no miss.
        const int32_t missesBefore = shooter.GetStats()->missesDone;
        NextDraws({Draw(c.u)});
        EXPECT_EQ(RollHits(attack), c.targetHit || c.bystanderHit) << c.u;
        EXPECT_EQ(attack.outcomes[0].isHit, c.targetHit) << c.u;
        EXPECT_EQ(attack.outcomes[1].isHit, c.bystanderHit) << c.u;
        EXPECT_EQ(shooter.GetStats()->missesDone - missesBefore, c.targetHit || c.bystanderHit ? 0 : 1) << c.u;
    }
    // The bystander's hit counts for the shooter too, while the target has taken only its own.
    EXPECT_EQ(shooter.GetStats()->normalHitsDone, 2);
    EXPECT_EQ(target.GetStats()->normalHitsTaken, 1);
}

TEST_F(Resolution, TheCriticalDrawIsConditionalOnTheHit)
{
    TactUnit& shooter = Soldier(1, 1);
    TactUnit& target = Foe(4, 4);
    // Given a hit of chance 0.5, a critical of 0.25 comes with v below 0.5.
    for (const auto& [v, critical] : {std::pair{0.4f, true}, std::pair{0.6f, false}}) {
        CAttackResolution attack;
        attack.source = RifleSource(shooter);
        attack.outcomes.resize(1);
        attack.outcomes[0].unitId = target.id;
        attack.outcomes[0].chance = 0.5f;
        attack.outcomes[0].criticalChance = 0.25f;
        // The first draw, 0.1, is below the chance 0.5 and hits. The second is compared with 0.25
        // / 0.5 = 0.5, not with 0.25: 0.4 would fail against the plain critical chance.
        NextDraws({Draw(0.1f), Draw(v)});
        ASSERT_TRUE(RollHits(attack));
        EXPECT_EQ(attack.outcomes[0].isCritical, critical) << v;
    }
    EXPECT_EQ(shooter.GetStats()->criticalHitsDone, 1);
    EXPECT_EQ(target.GetStats()->criticalHitsTaken, 1);
}

TEST_F(Resolution, PelletsHitEveryUnitReachingTheMinimumNeverCritically)
{
    TactUnit& shooter = Soldier(1, 1);
    TactUnit& near = Foe(4, 4);
    TactUnit& far = Foe(6, 6);
    Mode(itemtest::kRifle).pellets = true;
    CAttackResolution attack;
    attack.source = RifleSource(shooter);
    attack.pellets = true;
    ASSERT_FALSE(IsExclusiveAttack(attack));
    attack.outcomes.resize(2);
    // The two chances lie on either side of the minimum. The critical chance equals the hit
    // chance, which would make a hit critical in an exclusive attack, so the false below shows
    // that pellets ignore it.
    attack.outcomes[0].chance = attack.outcomes[0].criticalChance = 0.06f;
    attack.outcomes[0].unitId = near.id;
    attack.outcomes[1].chance = attack.outcomes[1].criticalChance = 0.04f;
    attack.outcomes[1].unitId = far.id;
    TactGame::GetRandom().Seed(7);
    EXPECT_TRUE(RollHits(attack));
    EXPECT_TRUE(attack.outcomes[0].isHit);
    EXPECT_FALSE(attack.outcomes[0].isCritical);
    EXPECT_FALSE(attack.outcomes[1].isHit);
}

TEST_F(Resolution, AnEntryWithoutChanceIsNeverApplied)
{
    TactUnit& shooter = Soldier(1, 1);
    TactUnit& target = Foe(4, 4);
    for (const float probability : {0.0f, -1.0f}) {
        SAttackEffect entry{SAttackEffect::kTemporary, probability, 10.0f, -1, true};
        // A draw of 0 is the edge case: a test for draw <= probability would let an entry of
        // probability 0 through.
        NextDraws({0});  // a draw of exactly 0
        // Starts at 1 so that the 0 below proves that the call writes the amount even when it
        // refuses the entry.
        float amount = 1.0f;
        EXPECT_FALSE(ApplyEffect(target.id, entry, shooter.id, false, amount));
        EXPECT_FALSE(entry.applied);
        EXPECT_EQ(amount, 0.0f);
    }
    EXPECT_EQ(target.GetVYXUnit()->GetHealth().GetDamage(CUnitHealth::kTemporary), 0);
}

// A mod's groups may name themselves or each other: every group is expanded
// once on its way down, its other members still listed.
TEST_F(Resolution, GroupsThatContainThemselvesAreExpandedOnce)
{
    const int outer = unittest::AddEffect(*data, kEffectGroup, 1.0f);
    const int inner = unittest::AddEffect(*data, kEffectGroup, 1.0f);
    // From outer, both mentions of itself are skipped. Inner is expanded and adds its timed
    // effect, skipping outer and itself, and then outer's own timed effect follows: two entries.
    // Without the guard the two groups would recurse without end.
    data->effect.list[static_cast<size_t>(outer)].ListOfChildEffect = {outer, inner, timedEffect, outer};
    data->effect.list[static_cast<size_t>(inner)].ListOfChildEffect = {outer, timedEffect, inner};
    std::vector<SAttackEffect> list;
    AddTimedEffect(list, outer, 0.5f);
    ASSERT_EQ(list.size(), 2u) << "the inner group's member and the outer one's";
    for (const SAttackEffect& entry : list) {
        EXPECT_EQ(entry.type, SAttackEffect::kTimedEffect);
        EXPECT_EQ(entry.effectIndex, timedEffect);
        EXPECT_EQ(entry.probability, 0.5f);
    }
    list.clear();
    AddTimedEffect(list, inner, 1.0f);
    EXPECT_EQ(list.size(), 2u) << "entered from the other group";
}

TEST_F(Resolution, OutcomesFollowTheDamageTypeTheSideAndTheResistance)
{
    TactUnit& shooter = Soldier(1, 1);
    TactUnit& foe = Foe(4, 4);
    TactUnit& robot = Foe(5, 5, unittest::kRobotWalking);
    TactUnit& comrade = Soldier(2, 2);
    TactUnit& bare = Foe(6, 6);
    bare.GetVYXUnit()->EquipArmour(unittest::kSecondArmour);
    data->itemTemplate.list[unittest::kSecondArmour].armour->ListOfProtection.assign(2, 1.0f);
    // The protection was changed after the armour was put on, so the unit's derived values are
    // computed again before the outcomes read them.
    bare.GetVYXUnit()->RecomputeDerived();
    foe.GetVYXUnit()->GetHealth().AddDamage(0, 10, 0);
    // With 100 temporary damage the comrade has room for the doubled healing of 60, so the cap
    // seen on foe, where 30 shrinks to 10, does not hide the factor.
    comrade.GetVYXUnit()->GetHealth().AddDamage(0, 100, 0);
    // One attack and what it must yield. Damage is the value before resistance and before the cap
    // on healing, while effects holds what is left after them, in the order temporary, permanent,
    // stun, summary.
    struct Case {
        const char* what;
        TactUnit* unit;
        int strength, damageType;
        float fromEnemy;
        float damage;
        std::vector<std::pair<int32_t, float>> effects;  // type, amount
        float timedProbability;                          // -1: no timed entry
    };
    const Case cases[] = {
        {"healing 30 on 10 temporary damage",
         &foe,
         -30,
         kProjectile,
         1.0f,
         -30.0f,
         {{2, -10.0f}, {1, 0.0f}, {3, 0.0f}, {4, -10.0f}},
         -1.0f},
        {"organic heal on a robot", &robot, -30, kOrganicHeal, 1.0f, -30.0f, {}, 0.3f},
        {"resistance 1.0", &bare, 100, kProjectile, 1.0f, 100.0f, {{2, 0.0f}, {1, 0.0f}, {3, 0.0f}, {4, 0.0f}}, 0.0f},
        {"the enemy's factor 0.5 halves damage",
         &comrade,
         100,
         kProjectile,
         0.5f,
         50.0f,
         {{2, 50.0f}, {1, 0.0f}, {3, 0.0f}, {4, 50.0f}},
         -1.0f},
        {"and doubles healing",
         &comrade,
         -30,
         kProjectile,
         0.5f,
         -60.0f,
         {{2, -60.0f}, {1, 0.0f}, {3, 0.0f}, {4, -60.0f}},
         -1.0f},
    };
    for (const Case& c : cases) {
        // The mode is shared table data that the previous case has changed, so each field that
        // varies is written again before RifleSource builds the source.
        SubWAM& mode = Mode(itemtest::kRifle);
        mode.strength = c.strength;
        mode.dmgtypeindex = c.damageType;
        mode.timeeffectIndex = c.timedProbability >= 0.0f ? timedEffect : -1;
        mode.effectprobability = 0.3f;
        DmgModFromEnemy = c.fromEnemy;
        SUnitOutcome outcome;
        outcome.unitId = c.unit->id;
        outcome.chance = 1.0f;
        ComputeUnitOutcome(RifleSource(shooter), outcome);
        EXPECT_FLOAT_EQ(outcome.damage, c.damage) << c.what;
        std::vector<std::pair<int32_t, float>> expected = c.effects;
        // The timed entry comes last and has amount 0, because its strength lies in its
        // probability: 0.3 on the robot, 0 against full resistance, where it is still listed.
        if (c.timedProbability >= 0.0f) expected.emplace_back(SAttackEffect::kTimedEffect, 0.0f);
        EXPECT_EQ(Entries(outcome.effects), expected) << c.what;
        if (c.timedProbability >= 0.0f && !outcome.effects.empty()) {
            EXPECT_FLOAT_EQ(outcome.effects.back().probability, c.timedProbability) << c.what;
            EXPECT_EQ(outcome.effects.back().effectIndex, timedEffect) << c.what;
        }
    }
}

TEST_F(Resolution, AnAutoCriticalBodyPartMakesEveryHitCritical)
{
    SubSnipertarget& group = unittest::AddRecord(data->snipertarget.list, "body");
    SubItem& head = group.ListOfItem.emplace_back();
    head.relativesize = 1.0f;
    head.kind = kHitAutoCritical;
    TactUnit& shooter = Soldier(1, 1);
    TactUnit& foe = Foe(1, 5);
    CAttackResolution attack;
    PrepareAttackOnUnit(attack, RifleSource(shooter), SUnitTarget{foe.id, group.index, 0}, true);
    ASSERT_EQ(attack.outcomes.size(), 1u);
    EXPECT_GT(attack.outcomes[0].chance, 0.0f);
    // Equal chances make the conditional critical chance 1, so no hit can stay a normal one.
    EXPECT_EQ(attack.outcomes[0].criticalChance, attack.outcomes[0].chance);
    EXPECT_EQ(attack.outcomes[0].hitEffectType, kHitAutoCritical);
    EXPECT_EQ(attack.aimedTarget.unitId, foe.id);
}

TEST_F(Resolution, TheUntouchableSwitchSparesOwnSoldiersButStillHealsThem)
{
    TactUnit& shooter = Foe(1, 1);
    TactUnit& soldier = Soldier(4, 4);
    soldier.GetVYXUnit()->activeUnitSquadId = 0;
    soldier.GetVYXUnit()->GetHealth().AddDamage(0, 20, 0);
    game->debugInfo.untouchable = true;
    // Starting from 20, the damage of 30 must add nothing and the healing of 5 must count, which
    // leaves 15. ApplyEffect returns true for both, so the return value does not tell that damage
    // was withheld.
    for (const float amount : {30.0f, -5.0f}) {
        SAttackEffect entry{SAttackEffect::kTemporary, 1.0f, amount, -1, false};
        float taken = 0.0f;
        EXPECT_TRUE(ApplyEffect(soldier.id, entry, shooter.id, false, taken));
    }
    EXPECT_EQ(soldier.GetVYXUnit()->GetHealth().GetDamage(CUnitHealth::kTemporary), 15);
    game->debugInfo.untouchable = false;
}

}  // namespace
}  // namespace combattest

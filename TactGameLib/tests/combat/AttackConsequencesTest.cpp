/*
 * Checks what follows from an attack: falls, flinches and cries, the notice to the player, the
 * flight of a miss, mines, log entries, torn suits, and the particles and sounds of a shot.
 * Several tests build a finished hit by hand and give it to a single step, such as the reactions
 * or the log. The others that need a whole shot prepare the attack, overwrite its chances and then
 * execute it, in that order. Clock, game tick and sight belong to the battle and carry over
 * between the hits of one test, so the order of those hits matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "TactGameLib/combat/AttackConsequences.h"
#include "TactGameLib/tests/combat/ResolutionFixture.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/TactUnitSounds.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/units/UnitEffectDriver.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/ParticleEffectKind.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/effects/GameParticleManager.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"
#include "VyxLib/tests/sound/RecordingSoundEngine.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/scene/UScene.h"

namespace combattest {
namespace {

// The helpers skip the rolling of chances and damage, so a test sets the outcome itself and sees
// only the step it calls.
class Consequences : public ResolutionBattle {
protected:
    // An attack by `shooter` in which `unit` was hit with the rolled total `total`.
    CAttackResolution HitWith(const TactUnit& shooter, const TactUnit& unit, float total, int32_t hitEffectType = 0)
    {
        CAttackResolution attack;
        attack.source = RifleSource(shooter);
        SUnitOutcome& outcome = attack.outcomes.emplace_back();
        outcome.unitId = unit.id;
        outcome.isHit = true;
        outcome.hitEffectType = hitEffectType;
        // The reactions and the log take the damage from this summary entry. The critical effects
        // stay empty; a test that wants a critical hit fills them itself.
        outcome.effects.push_back({SAttackEffect::kHealthSummary, 1.0f, total, -1, true});
        return attack;
    }
    // "fall" or nothing, and the speech kind said (a flinch says 18 or 3), of `unit`.
    static std::string Reaction(const TactUnit& unit)
    {
        // Both parts are joined when both happened, so an expected "fall" also proves that the
        // unit said nothing, and "says 18" that it did not fall.
        std::string what;
        if (unit.GetFallMng()->fallRequested) what += "fall";
        if (unit.lastSpeechKind != 0) what += (what.empty() ? "says " : " says ") + std::to_string(unit.lastSpeechKind);
        return what.empty() ? "none" : what;
    }
};

TEST_F(Consequences, HitUnitsFlinchOrFallByDamageBodyPartAndStoppingPower)
{
    struct Case {
        const char* what;
        float total;
        int32_t hitEffectType;
        bool stunned;
        float stoppingPower, fallResistance;
        const char* reaction;
    };
    // A fall resistance of 1e9 is out of reach for 10 points of damage, so the falls in those rows
    // have another cause. The last two rows differ only in the stopping power: without it the unit
    // flinches even though its resistance is 0.
    const Case cases[] = {
        {"no damage", 0.0f, kHitCommon, false, 1.0f, 1e9f, "none"},
        {"healing", -5.0f, kHitCommon, false, 1.0f, 1e9f, "none"},
        {"a small hit", 10.0f, kHitCommon, false, 1.0f, 1e9f, "says 18"},
        {"a broken fall resistance", 10.0f, kHitFallBroken, false, 1.0f, 1e9f, "fall"},
        {"an unconscious unit", 10.0f, kHitCommon, true, 1.0f, 1e9f, "fall"},
        {"damage above the fall resistance", 10.0f, kHitCommon, false, 1.0f, 0.0f, "fall"},
        {"no stopping power", 10.0f, kHitCommon, false, 0.0f, 0.0f, "says 18"},
    };
    TactUnit& shooter = Soldier(1, 1);
    for (const Case& c : cases) {
        // Each case gets a new foe on its own field, from (4, 1) to (4, 7), because a requested
        // fall and the last speech stay with the unit.
        TactUnit& foe = Foe(4, 1 + static_cast<int>(&c - cases));
        // An enemy the player does not see would not show the flinch.
        SetSeenBySquad(foe, -1, true);
        clock.Advance(1000);  // past the last foe's speech
        if (c.stunned) Stun(foe);
        foe.GetParams()->fallResistance = c.fallResistance;
        // The stopping power belongs to the damage type and not to the unit, so it is set anew for
        // each case and never left over from the one before.
        data->dmgtype.list[kProjectile].stoppingpower = c.stoppingPower;
        CAttackResolution attack = HitWith(shooter, foe, c.total, c.hitEffectType);
        ApplyHitReactions(attack);
        EXPECT_EQ(Reaction(foe), c.reaction) << c.what;
    }
}

TEST_F(Consequences, AFlinchShowsOnUnitsThePlayerSeesExceptWalkingMechs)
{
    TactUnit& soldier = Soldier(1, 1);
    TactUnit& unseen = Foe(4, 1);
    TactUnit& seen = Foe(4, 2);
    SetSeenBySquad(seen, -1, true);
    const jrx::SVec3 origin{0.0f, 0.0f, 0.0f};
    // The player's own soldier flinches without having been marked as seen; for enemies the mark
    // decides.
    EXPECT_TRUE(soldier.PlayHitFlinch(origin, 0.6f));
    EXPECT_FALSE(unseen.PlayHitFlinch(origin, 0.6f));
    EXPECT_TRUE(seen.PlayHitFlinch(origin, 0.6f));
    SubSubrace& subRace = const_cast<SubSubrace&>(*seen.GetVYXUnit()->GetSubRace());
    // Only the kind changes between the two calls on this unit, which is still seen, so the
    // refusal comes from the kind and not from the sight.
    subRace.kind = 11;
    EXPECT_FALSE(seen.PlayHitFlinch(origin, 0.6f));
}

TEST_F(Consequences, ASecondHitWithinTenSecondsSaysKindThreeWithChanceFourTenths)
{
    TactUnit& shooter = Soldier(1, 1);
    TactUnit& foe = Foe(4, 4);
    SetSeenBySquad(foe, -1, true);
    // Keeps the foe from falling, since a falling unit does not cry out and the test counts cries.
    foe.GetParams()->fallResistance = 1e9f;
    const TactUnitSounds& voice = *foe.GetSounds();
    const auto hit = [&](int64_t wait) {
        clock.Advance(wait);
        // Cleared before each hit, so that 0 afterwards means this hit drew no cry and not that an
        // old one is still stored.
        foe.lastSpeechKind = 0;
        CAttackResolution attack = HitWith(shooter, foe, 10.0f);
        ApplyHitReactions(attack);
        return foe.lastSpeechKind;
    };
    EXPECT_EQ(hit(0), kSpeechHit);
    // The ten seconds are counted from this time.
    const int32_t first = voice.GetLastTime(kSpeechHit);
    // Hits 600 ms apart (past the group's throttle) for nine seconds.
    int again = 0;
    // The hits end 15 x 600 = 9000 ms after the first cry, so kind 18 stays barred throughout. At
    // a chance of 0.4 about 6 of the 15 say kind 3, and the bounds below are wide enough for an
    // unlucky run of draws.
    for (int i = 0; i < 15; ++i) {
        const int32_t said = hit(600);
        EXPECT_NE(said, kSpeechHit) << "within ten seconds";
        again += said == kSpeechHitAgain;
    }
    // Cries of kind 3 do not restart the ten seconds; otherwise a unit under steady fire would
    // never say kind 18 again.
    EXPECT_EQ(voice.GetLastTime(kSpeechHit), first);
    EXPECT_GT(again, 1) << "kind 3 is drawn";
    EXPECT_LT(again, 14) << "with a chance below one";
    EXPECT_EQ(hit(10001), kSpeechHit) << "ten seconds after the last kind 18";
}

TEST_F(Consequences, APlayerUnitHitIsNotifiedOnceInTenGameSeconds)
{
    TactUnit& shooter = Foe(1, 1);
    TactUnit& soldier = Soldier(4, 4);
    // Rules out the fall, so each hit reaches the soldier the same way and only the tick differs.
    soldier.GetParams()->fallResistance = 1e9f;
    ConfigFile tree;
    // The options are given the tree's address, so the tree is declared first and is destroyed
    // after them. Both have to live until the last hit.
    CGameOptions options(nullptr, &tree);
    // With the pause set for this event, a notified hit leaves 1 in the unit's pending reaction,
    // which makes the notice visible to the test.
    options.game->tact->events[teUnitAttacked].pause = true;
    // Ten game seconds are 100 ticks, counted from the last notice and not from the last hit: 50
    // is 45 ticks after the notice at 5 and stays silent, while 106 is 101 ticks after it and is
    // notified although only 56 have passed since the hit at 50.
    const struct {
        int32_t tick;
        int32_t pending;
    } hits[] = {{5, 1}, {50, 0}, {106, 1}};
    for (const auto& hit : hits) {
        game->gameTick = hit.tick;
        // Cleared for each hit, or the notice at tick 5 would still show at tick 50.
        soldier.pendingReaction = 0;
        CAttackResolution attack = HitWith(shooter, soldier, 10.0f);
        ApplyHitReactions(attack);
        EXPECT_EQ(soldier.pendingReaction, hit.pending) << hit.tick;
    }
    EXPECT_EQ(soldier.lastAttackNotificationTick, 106);
}

TEST_F(Consequences, AMissedShotFliesOnFifteenThousandUnits)
{
    TactUnit& shooter = Soldier(1, 1);
    ArmWithRifle(shooter);
    TactUnit& foe = Foe(1, 6);
    // At a unit: the miss is logged with the target's chance.
    CAttackResolution attack;
    PrepareAttackOnUnit(attack, RifleSource(shooter), SUnitTarget{foe.id, -1, -1}, true);
    ASSERT_FALSE(attack.outcomes.empty());
    // The preparation works out real chances, so they can be set to zero only after it and before
    // the execution.
    for (SUnitOutcome& outcome : attack.outcomes) outcome.chance = outcome.criticalChance = 0.0f;
    NextDraws({1000});
    ExecuteAttack(attack, true, true);
    // The attack was aimed at a unit, but a miss turns the actual target into a point in space.
    EXPECT_EQ(attack.actualTarget.kind, SAttackTarget::kPoint);
    EXPECT_EQ(shooter.GetStats()->missesDone, 1);
    EXPECT_EQ(LoggedTypes(), (std::vector<std::string>{"UNIT_MISS", "UNIT_MISS_BASIC"}));
    // At a point level with the weapon: nothing stops the shot, which
    // passes the aim within five degrees.
    const jrx::SVec3 origin = AttackOrigin(attack);
    // The aim has the same height as the origin, so the flight should stay level and keep z at 0.
    const jrx::SVec3 aim = origin + jrx::SVec3{0.0f, 500.0f, 0.0f};
    SImpactPoint impact;
    impact.point = aim;
    CAttackResolution level;
    PrepareAttackAtPoint(level, RifleSource(shooter), impact, true);
    ExecuteAttack(level, true, true);
    ASSERT_EQ(level.actualTarget.kind, SAttackTarget::kPoint);
    const jrx::SVec3 flight = level.actualTarget.point - origin;
    // The shot does not end at the aim, 500 away, but flies on for the full distance of a miss.
    EXPECT_NEAR(std::sqrt(flight.x * flight.x + flight.y * flight.y + flight.z * flight.z), kMissFlight, 1.0f);
    EXPECT_NEAR(flight.z, 0.0f, 1e-3f);
    // The y share of the flight is the cosine of its angle to the aim. 0.0873 radians are five
    // degrees, so at least about 14943 of the 15000 units must go along +y.
    EXPECT_GT(flight.y / kMissFlight, std::cos(0.0873f));
}

TEST_F(Consequences, ExplosionsDamageGroundAndMinesOnlyWithDamage)
{
    TactUnit& shooter = Soldier(1, 1);
    // Turns the grenade into a mine; the same mode data serves the mine that is placed and the
    // grenade that explodes beside it.
    SubWAM& grenade = Mode(itemtest::kGrenade);
    grenade.dmgtypeindex = kProjectile;
    grenade.damageSkillIndex = -1;
    grenade.autonom = std::make_shared<Autonomweapon>();
    grenade.autonom->ismine = true;
    CAutonomWeaponMng& mines = *game->GetAutonomWeaponMng();
    // Strength 0 comes first and must leave its mine alone. That mine stays on the field, so each
    // round looks at the one placed last.
    for (const int strength : {0, 40}) {
        grenade.strength = strength;
        ASSERT_TRUE(mines.Place(shooter.id, NewItem(itemtest::kGrenade).id, SFieldId{4, 4, 0}));
        const CAutonomWeaponInfo& mine = *mines.autonomWeapons.back();
        CAttackResolution attack;
        attack.source.attackerId = shooter.id;
        attack.source.itemId = NewItem(itemtest::kGrenade).id;
        attack.aimedTarget.kind = SAttackTarget::kPoint;
        // Aimed exactly at the mine, so distance plays no part and only the strength decides. The
        // attack has no outcomes, which leaves just the effects on the surroundings.
        attack.aimedTarget.point = mine.position;
        ApplyEnvironmentEffects(attack, false);
        EXPECT_EQ(mine.triggered, strength > 0) << strength;
    }
}

TEST_F(Consequences, AHitOnASeenEnemyIsLoggedWithTheDamage)
{
    TactUnit& shooter = Soldier(1, 1);
    TactUnit& foe = Foe(4, 4);
    // The fraction is cut off and not rounded: 12.7 is logged as 12, not 13.
    CAttackResolution attack = HitWith(shooter, foe, 12.7f);
    LogAttack(attack, true);
    EXPECT_TRUE(LoggedTypes().empty()) << "the player does not see the enemy";
    SetSeenBySquad(foe, -1, true);
    LogAttack(attack, true);
    // The same hit is logged again as a critical one. Its critical effects are copied from the
    // plain ones so that it has a damage total too.
    attack.outcomes[0].isCritical = true;
    attack.outcomes[0].criticalEffects = attack.outcomes[0].effects;
    LogAttack(attack, true);
    EXPECT_EQ(LoggedTypes(),
              (std::vector<std::string>{"UNIT_HIT", "UNIT_HIT_BASIC", "UNIT_HIT_CRITICAL", "UNIT_HIT_CRITICAL_BASIC"}));
    // The first call logged nothing, so the front event is the plain hit.
    EXPECT_EQ(game->logger.GetEvents().front()->params.at(2).intValue, 12);
}

TEST_F(Consequences, SuitsTearLessOftenAsTheirHostilityRisesAboveTheMissions)
{
    HostilitySuitBase = 10.0f;
    AverageStrength = 100.0f;
    StrDowngraderForHostilityhost = 0.5f;
    mission.hostility = 2.0f;
    TactUnit& shooter = Foe(1, 1);
    TactUnit& soldier = Soldier(4, 4);
    // The fixture's list owns the inventory and keeps it alive for the battle, while the planner
    // below gets only its address.
    Inventory& worn = *inventories.emplace_back(std::make_unique<Inventory>());
    worn.SetArmour(&data->itemTemplate.list[unittest::kArmour]);
    soldier.planner->current.SetLiveObjects(&worn, nullptr, nullptr);
    Armour& armour = *data->itemTemplate.list[unittest::kArmour].armour;
    armour.selfrepaircoef = 2;
    constexpr int kTries = 2000;
    int torn[2] = {0, 0};
    // A fixed seed gives the same number of tears on each run.
    TactGame::GetRandom().Seed(3);
    for (int level = 0; level < 2; ++level) {
        // Against a mission hostility of 2 the armour has 1 in the first round, below it, and 3 in
        // the second, above it. Over 2000 tries the first chance tears the suit each time and the
        // second about 20 times, well inside the bounds checked at the end.
        armour.maxhostility = 1 + 2 * level;  // chance 1, then 1 / 100
        for (int i = 0; i < kTries; ++i) {
            CAttackResolution attack;
            attack.source = RifleSource(shooter);
            DamageSuit(attack, soldier);
            if (soldier.GetEffectDriver()->HasEffect("DamagedSuit")) ++torn[level];
            // Without this the effect of one tear would be found again in each later try and be
            // counted there too.
            soldier.GetEffectDriver()->RemoveEffects(data->effect.damagedSuitIndex);
        }
    }
    EXPECT_EQ(torn[0], kTries);
    EXPECT_GT(torn[1], 5);
    EXPECT_LT(torn[1], 50);
    EXPECT_EQ(LoggedTypes().back(), "UNIT_SUIT_DAMAGED");
}

// A battle that records the shots' particles and sounds: a particle manager
// over a plain scene and a sound engine that opens no device, with a rifle
// whose shot has a particle effect and a sound played at full volume.
class ShotEffects : public Consequences {
protected:
    // The base set-up comes first, since it provides the weapon data changed here.
    void SetUp() override
    {
        Consequences::SetUp();
        Rangedweapon& rifle = *Mode(itemtest::kRifle).ranged;
        rifle.useFxKind = GetEffectKindByName("fxShot_Rifle");
        rifle.useSound.fileName = "Sounds/rifle.wav";
        SFXVolumeShoot = 1.0f;
    }
    // `shooter` hits `target` with the rifle: the particle effects and
    // sounds the shot started (the units' voices aside: the target's cry, the
    // shooter's call of a kill).
    std::string Shot(const TactUnit& shooter, const TactUnit& target)
    {
        // Particles of an earlier shot may still be active and the engine keeps all its plays, so
        // only the difference counts for this shot.
        const int effectsBefore = particles.GetActiveCount();
        const size_t soundsBefore = ShotSounds(shooter, target);
        CAttackResolution attack;
        PrepareAttackOnUnit(attack, RifleSource(shooter), SUnitTarget{target.id, -1, -1}, true);
        for (SUnitOutcome& outcome : attack.outcomes) {
            // A certain hit that is never critical, so two shots in one test differ only in what
            // the test changed.
            outcome.chance = 1.0f;
            outcome.criticalChance = 0.0f;
        }
        ExecuteAttack(attack, true, true);
        // The attack has to keep a handle exactly when an effect was started, and -1 when none
        // was.
        EXPECT_EQ(attack.effectHandle != -1, particles.GetActiveCount() > effectsBefore) << "the handle is kept";
        return std::to_string(particles.GetActiveCount() - effectsBefore) + " effects, " +
               std::to_string(ShotSounds(shooter, target) - soundsBefore) + " sounds";
    }
    size_t ShotSounds(const TactUnit& shooter, const TactUnit& target) const
    {
        // Voices are told from the shot by the source they play on, so a cry or a call cannot
        // change the count.
        const int voices[] = {shooter.GetSounds()->GetVoiceSource(), target.GetSounds()->GetVoiceSource()};
        const std::vector<std::pair<int, int>>& plays = sound.Engine().plays;
        return static_cast<size_t>(
            std::count_if(plays.begin(), plays.end(), [&voices](const std::pair<int, int>& play) {
                return std::find(std::begin(voices), std::end(voices), play.first) == std::end(voices);
            }));
    }

    soundtest::CMainRecordingEngine sound;
    // The particle manager takes the scene's address, so the scene is declared before it and
    // destroyed after it.
    jrx::UScene scene;
    CGameParticleManager particles{&scene};
};

TEST_F(ShotEffects, AnEnemyShootingOutOfThePlayersSightShowsAndSoundsNothing)
{
    TactUnit& foe = Foe(1, 1);
    TactUnit& soldier = Soldier(1, 5);
    SetSeenBySquad(foe, -1, false);
    EXPECT_EQ(Shot(foe, soldier), "0 effects, 0 sounds");
    // Nothing but the sight changes between the two shots, so the effect and the sound depend on
    // it alone.
    SetSeenBySquad(foe, -1, true);
    EXPECT_EQ(Shot(foe, soldier), "1 effects, 1 sounds");
}

TEST_F(ShotEffects, ThePlayersOwnShotsShowAndSoundWhoeverSeesThem)
{
    TactUnit& soldier = Soldier(1, 1);
    TactUnit& foe = Foe(1, 5);
    // The soldier is marked as unseen like the foe in the test before, but that mark does not
    // silence the player's own units.
    SetSeenBySquad(soldier, -1, false);
    EXPECT_EQ(Shot(soldier, foe), "1 effects, 1 sounds");
}

}  // namespace
}  // namespace combattest

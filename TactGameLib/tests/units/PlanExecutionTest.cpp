// Carrying plans out: the phases of a step by tick, the rounds a use fires,
// the delayed attack's shot, a homing missile's launch, the landing's sound,
// and a duel fought to the end twice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>

#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "TactGameLib/tests/units/ExecutionFixture.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactUnitSounds.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/EnemyUnitRecords.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/tests/sound/RecordingSoundEngine.h"
#include "VyxLib/units/UnitHealth.h"

namespace exectest {
namespace {

using Execution = ExecutionBattle;

constexpr int32_t kHomingLauncherClass = 15;

TEST_F(Execution, PhasesFallOnTheirTicks)
{
    // The use step is observable: phase 0 moves the data into it, phase 2
    // refreshes the model, phase 3 takes it out of the plan.
    struct SCase {
        const char* what;
        TTick length;
        std::vector<int32_t> ticks;  // the battle ticks updated (the next tick is one more)
        int32_t action;              // the data's action afterwards
        int modelUpdates;
        bool useLeft;  // the use step left the plan
    };
    const SCase cases[] = {
        {"phase 0 when the wait before ends at 100", 10, {99}, kActionItemUse, 0, false},
        {"phase 1 at 101 changes nothing", 10, {99, 100}, kActionItemUse, 0, false},
        {"phase 2 at 105", 10, {99, 100, 104}, kActionItemUse, 1, false},
        {"phase 3 at 110 with the next step's phase 0", 10, {99, 100, 104, 109}, kActionWaitForOrders, 1, true},
        {"length 1: phases 0 to 2 at 100", 1, {99}, kActionItemUse, 1, false},
        {"length 1: phase 3 at 101", 1, {99, 100}, kActionWaitForOrders, 1, true},
        {"an open end never reaches phases 2 and 3", kTickNever, {99, 100, 104, 109, 5000}, kActionItemUse, 0, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        TactUnit& unit = AddPlayerUnit(1, 1);
        const CAttackParam attack(&unit, jrx::SVec3{500.0f, 500.0f, 0.0f});
        SetPlan(unit, {{kActionWait, 90, 10}, {kActionItemUse, 100, c.length}, {kActionWaitForOrders, 110, kTickNever}},
                &attack);
        unit.planner->modelUpdates = 0;
        for (const int32_t tick : c.ticks) {
            game->gameTick = tick;
            unit.planner->Update(0);
        }
        EXPECT_EQ(unit.planner->current.action, c.action);
        EXPECT_EQ(unit.planner->modelUpdates, c.modelUpdates);
        EXPECT_EQ(Count(unit, kActionItemUse) == 0, c.useLeft);
        EXPECT_EQ(unit.planner->current.tick, static_cast<TTick>(c.ticks.back() + 1));
    }
}

TEST_F(Execution, ADeployFacesItsTargetOnlyInTheRealState)
{
    for (const int32_t mode : {0, 1}) {
        TactUnit& unit = AddPlayerUnit(1, 1);
        Face(unit, 0);
        const jrx::SVec3 east = unit.GetPosition() + jrx::SVec3{300.0f, 0.0f, 0.0f};
        const CAttackParam attack(&unit, east);
        SetPlan(unit, {{kActionWait, 0, 1}, {kActionDeploy, 1, 5}, {kActionWaitForOrders, 6, kTickNever}}, &attack);
        unit.planner->planned = unit.planner->current;
        game->gameTick = 0;
        unit.planner->Update(mode);
        EXPECT_EQ(unit.planner->GetPlan(unit.planner->plan.beginIndex + (mode == 0 ? 0 : 1))->stance.dir,
                  mode == 0 ? 2 : 0)
            << "mode " << mode;
    }
}

// The squad's planned state is what a load predicts from the saved plan:
// an aim that turns its steps towards the target leaves no facing behind.
TEST_F(Execution, AnAimTurnedTowardsItsTargetIsPredictedAgain)
{
    TactUnit& unit = Soldier(1, 1);
    Face(unit, 0);
    const jrx::SVec3 east = unit.GetPosition() + jrx::SVec3{300.0f, 0.0f, 0.0f};
    const CAttackParam attack(&unit, east);
    SetPlan(unit,
            {{kActionWait, 0, 1}, {kActionAim, 1, 5}, {kActionItemUseEnd, 6, 1}, {kActionWaitForOrders, 7, kTickNever}},
            &attack);
    game->gameTick = 0;
    Units().RepredictPlayerUnits();
    ASSERT_EQ(unit.planner->planned.stance.dir, 0) << "predicted facing north";
    Tick();
    ASSERT_EQ(unit.planner->GetPlan(unit.planner->current.planIndex)->action, kActionAim);
    const UnitPredictData& planned = unit.planner->planned;
    const std::pair<int32_t, TTick> live{planned.stance.dir, planned.tick};
    Units().RepredictPlayerUnits();
    EXPECT_EQ(live, std::make_pair(planned.stance.dir, planned.tick)) << "the prediction of the turned plan";
    EXPECT_EQ(planned.stance.dir, 2) << "facing the target in the east";
}

TEST_F(Execution, FacingsKeepTheirDirectionForAPointStraightAbove)
{
    const jrx::SVec3 from{100.0f, 100.0f, 0.0f};
    EXPECT_EQ(FacingTowards(3, from, {100.0f, 100.0f, 500.0f}), 3);
    EXPECT_EQ(FacingTowards(0, from, {100.0f, 400.0f, 0.0f}), 0);
    EXPECT_EQ(FacingTowards(0, from, {400.0f, 100.0f, 0.0f}), 2);
    EXPECT_EQ(FacingTowards(5, from, {-200.0f, 100.0f, 0.0f}), 6);
}

TEST_F(Execution, AUseFiresOnlyAFullUse)
{
    struct SCase {
        const char* what;
        int consumption, rounds, left;
        float usedAmmo;
    };
    for (const SCase c : {SCase{"a short magazine fires nothing", 3, 2, 2, 0.0f},
                          SCase{"a full use takes its rounds", 3, 3, 0, 0.1f}}) {
        SCOPED_TRACE(c.what);
        Mode(itemtest::kRifle).consumption = c.consumption;
        TactUnit& shooter = Soldier(1, 1);
        TactUnit& target = Foe(4, 4);
        CItem& rifle = ArmLoaded(shooter, c.rounds);
        const CAttackParam attack(&shooter, &target, -1, -1);
        SetPlan(shooter, {{kActionWait, 0, 1}, {kActionItemUse, 1, 4}, {kActionWaitForOrders, 5, kTickNever}}, &attack);
        for (TTick tick = 0; tick < 5; ++tick) {
            game->gameTick = tick;
            shooter.planner->Update(0);
        }
        EXPECT_EQ(rifle.weapon.GetAmmoItem()->ammo.roundCount, c.left);
        EXPECT_NEAR(shooter.GetStats()->usedAmmo, c.usedAmmo, 1e-6);
    }
}

TEST_F(Execution, ADelayedAimPlansItsShotOnlyWhenNothingFollows)
{
    for (const bool usesFollow : {false, true}) {
        SCOPED_TRACE(usesFollow ? "uses follow" : "the aim ends the plan");
        TactUnit& shooter = Soldier(1, 1);
        TactUnit& target = Foe(4, 4);
        ArmLoaded(shooter, 30);
        SetSeenBySquad(target, -1, true);
        CAttackParam attack(&shooter, &target, -1, -1);
        attack.isDelayedAttack = true;
        if (usesFollow)
            SetPlan(shooter, {{kActionAim, 0, 3}, {kActionItemUse, 3, 4}, {kActionWaitForOrders, 7, kTickNever}},
                    &attack);
        else
            SetPlan(shooter, {{kActionAim, 0, 3}, {kActionWaitForOrders, 3, kTickNever}}, &attack);
        for (TTick tick = 0; tick < 3; ++tick) {
            game->gameTick = tick;
            shooter.planner->Update(0);
        }
        const int aims = Count(shooter, kActionAim), uses = Count(shooter, kActionItemUse);
        if (usesFollow) {
            EXPECT_EQ(aims + uses, 1) << "only the planned use is left";
        } else {
            EXPECT_GE(aims + uses, 1) << "the shot is planned, or the unit keeps aiming";
        }
    }
}

// A homing launcher fires no shot: it places a missile unit of the
// template "Fireball" next to the shooter, which then steers it; without
// the template nothing is launched.
TEST_F(Execution, AHomingLauncherPlacesAMissileItsShooterSteers)
{
    CBarracks barracks;  // the records of the battle's new units
    data->itemTemplate.list[itemtest::kRifle].typeIndex = kHomingLauncherClass;
    TactUnit& shooter = Soldier(1, 1);
    TactUnit& target = Foe(5, 1);
    ArmLoaded(shooter, 6);
    const CAttackParam attack(&shooter, &target, -1, -1);
    const auto fire = [&] {
        SetPlan(shooter, {{kActionWait, 0, 1}, {kActionItemUse, 1, 4}, {kActionWaitForOrders, 5, kTickNever}}, &attack);
        for (TTick tick = 0; tick < 5; ++tick) {
            game->gameTick = tick;
            shooter.planner->Update(0);
        }
    };
    const int32_t before = game->GetUnitMng()->GetUnitCount();
    fire();
    EXPECT_EQ(game->GetUnitMng()->GetUnitCount(), before) << "no missile template";

    unittest::AddRecord(data->enemyunit.list, "Fireball").subraceIndex = battletest::kMissileSubRace;
    fire();
    ASSERT_EQ(game->GetUnitMng()->GetUnitCount(), before + 1);
    const TactUnit& missile = *game->GetUnitMng()->GetUnits().back();
    EXPECT_EQ(missile.stringId, "homing_missile_" + std::to_string(before));
    EXPECT_TRUE(missile.placed);
    EXPECT_TRUE(missile.IsHomingMissile());
    EXPECT_EQ(missile.GetFieldId().y, 1) << "launched towards the target";
    EXPECT_GT(missile.GetFieldId().x, 1);
    EXPECT_EQ(shooter.mindControllInfo.mindControllsUnit, missile.id) << "the shooter steers it";
    EXPECT_EQ(missile.mindControllInfo.squadIdBeforeMC, game->GetSquadMng()->homingMissilesSquadIndex);
    game.reset();  // its units go while the barracks hold their records
}

// One second into a fall the player hears the body land, when the unit is
// seen and its field's ground has a material.
TEST_F(Execution, ALandingIsHeardWhenSeenOnAKnownGround)
{
    struct SCase {
        const char* what;
        bool seen;
        uint16_t material;
        bool heard;
    };
    const SCase cases[] = {
        {"seen on a known ground", true, 3, true},
        {"unseen", false, 3, false},
        {"a ground without material", true, 0, false},
    };
    for (const int kind : {0, 3}) data->material.list.emplace_back().kind = kind;
    soundtest::CMainRecordingEngine sound;
    AddArmourSound(1);  // code 3
    const float collision = SFXVolumeCollision;
    SFXVolumeCollision = 1.0f;
    int x = 1;
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        TactUnit& unit = Foe(x, 2);
        maptest::At(*game->GetFieldMng(), x++, 2).mat = c.material;
        SetSeenBySquad(unit, -1, c.seen);
        SetPlan(unit, {{kActionFall, 0, 30}, {kActionWaitForOrders, 30, kTickNever}});
        for (TTick tick = 0; tick < 12; ++tick) {
            game->gameTick = tick;
            unit.planner->Update(0);
        }
        const int body = unit.GetSounds()->GetBodySource();
        const auto landings = std::count_if(sound.Engine().plays.begin(), sound.Engine().plays.end(),
                                            [body](const std::pair<int, int>& play) { return play.first == body; });
        EXPECT_EQ(landings, c.heard ? 1 : 0);
    }
    SFXVolumeCollision = collision;
}

// A unit ordered to shoot an enemy with the through-wall rifle, ordered
// again whenever its plan has run out, until the enemy is dead; the tick
// and both health values at the end.
constexpr int32_t kLongestDuel = 20000;

struct SDuelEnd {
    int32_t tick = -1;
    int shooterDamage = -1;
    int targetDamage = -1;
};

class Duel : public ExecutionBattle {
protected:
    SDuelEnd Fight()
    {
        TactGame::GetRandom().Seed(5);
        Mode(itemtest::kRifle).strength = 60;
        // The shots wound for good, so that they kill.
        data->dmgtype.list[kProjectile].dmgtemp = 0.0f;
        data->dmgtype.list[kProjectile].dmgperm = 1.0f;
        TactUnit& shooter = Soldier(1, 1);
        TactUnit& target = Foe(5, 5);
        SetSeenBySquad(target, -1, true);  // a player's unit fires only at what its squad sees
        ArmLoaded(shooter, 30);
        SDuelEnd end;
        for (int32_t tick = 0; tick < kLongestDuel && target.IsAlive(); ++tick) {
            // The unit idles (short waits before its wait for orders) once its attack is over.
            const bool idle = Count(shooter, kActionAim) + Count(shooter, kActionItemUse) +
                                  Count(shooter, kActionItemUseEnd) + Count(shooter, kActionDeploy) ==
                              0;
            if (idle) {
                EXPECT_EQ(Units().PlanAttack(shooter.id, 0, target.id, nullptr, nullptr, -1, -1, false, false), 0);
            }
            Tick();
            end.tick = game->gameTick;
        }
        end.shooterDamage = shooter.GetVYXUnit()->GetHealth().GetDamage(CUnitHealth::kPermanent);
        end.targetDamage = target.GetVYXUnit()->GetHealth().GetDamage(CUnitHealth::kPermanent);
        EXPECT_FALSE(target.IsAlive()) << end.targetDamage << " of " << target.GetVYXUnit()->GetHealth().GetMaximum();
        EXPECT_GT(shooter.GetStats()->usedAmmo, 0.0f);
        return end;
    }
};

TEST_F(Duel, AnOrderedShooterFiresUntilTheEnemyIsDeadTheSameWayTwice)
{
    const SDuelEnd first = Fight();
    NewBattle();
    enemies = nullptr;  // the squad went with the first battle
    const SDuelEnd second = Fight();
    EXPECT_LT(first.tick, kLongestDuel);
    EXPECT_EQ(first.tick, second.tick);
    EXPECT_EQ(first.shooterDamage, second.shooterDamage);
    EXPECT_EQ(first.targetDamage, second.targetDamage);
}

}  // namespace
}  // namespace exectest

// The attack checks on the real units of the test battle: refusals of the
// target, the weapon and its kind, the sight from the firing position, a
// slow projectile's way, the homing missile's field, the cone's reach and
// the shot that would only strike others; and the orders that ask them.
#include <gtest/gtest.h>

#include <vector>

#include "TactGameLib/combat/SlowProjectileMng.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/tests/map/CollisionWorld.h"
#include "TactGameLib/tests/units/ExecutionFixture.h"
#include "TactGameLib/units/AttackCheckCodes.h"
#include "TactGameLib/units/Relation.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/units/UnitModifiers.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// Poses CheckAttack and the aiming helpers around it to live units of a test battle, and expects
// one exact answer code for each state. Check makes the plain call, while Arm, Seen and Hidden
// shape the weapon, the target's visibility and the views of its body. Changes within a test add
// up, so the order of its lines decides which refusal answers. Edits made through Mode go to the
// weapon's database record, not to one item, and so stay in force for the later checks of that
// test.
class AttackChecks : public exectest::ExecutionBattle {
protected:
    void SetUp() override
    {
        // The base builds the battle, so it must run before game is used. The projectile manager
        // then keeps a pointer to world, which is why a box that a test adds later stops
        // projectiles without further setup.
        ExecutionBattle::SetUp();
        game->GetSlowProjectileMng()->collisionScene = &world;
    }

    // The check of `unit` at `target` (or the point) in the current state.
    static int32_t Check(const TactUnit& unit, const TactUnit* target, bool lenient = false, bool sight = false,
                         int32_t orderedSquad = -1, const jrx::SVec3& point = kUnsetPoint)
    {
        // The path is thrown away and the fifth argument, which asks for enough rounds, stays
        // false. Tests that need either one call CheckAttack themselves.
        std::vector<jrx::SVec3> path;
        return unit.CheckAttack(target, point, 0, path, false, lenient, sight, orderedSquad);
    }

    // The unit holds a loaded weapon of `weaponTemplate` in its current mode.
    CItem& Arm(TactUnit& unit, int weaponTemplate)
    {
        // The loaded rifle is put in hand first for each weapon, and another weapon then takes its
        // place. For the rifle itself the work is done here.
        CItem& rifle = ArmLoaded(unit, 5);
        if (weaponTemplate == itemtest::kRifle) return rifle;
        data->itemTemplate.list[static_cast<size_t>(weaponTemplate)].equiphandlinggroupIndex = itemtest::kCommonGroup;
        // Only the pistol gets a clip. The grenade is its own ammunition, which is set up on the
        // next line before its fire mode is chosen.
        CItem& other = NewItem(weaponTemplate, weaponTemplate == itemtest::kPistol ? itemtest::kPistolClip : -1);
        if (weaponTemplate == itemtest::kGrenade) other.weapon.SetupSelfAmmo();
        other.weapon.SetCurrentMode(0);
        InventorySlot& hand = *unit.GetInventory(0)->GetDoubleHandSlot();
        // The rifle has to leave the hand before the other weapon goes in. The displaced id is an
        // output that PutItem demands and nobody reads here.
        hand.RemoveItemById(rifle.id);
        int displaced = -1;
        hand.PutItem(other.id, 0, 0, displaced);
        // The hand was changed directly in the current inventory, so the planned state must be
        // copied from it or the two would disagree about the weapon.
        unit.planner->CopyCurrentToPlanned();
        return other;
    }

    // An enemy on (x, y) that the player's squad sees.
    TactUnit& Seen(int x, int y)
    {
        // A foe starts without being marked as seen, and an unseen target is refused before the
        // weapon or the sight matters, so the mark is needed for the other answers to show.
        TactUnit& unit = Foe(x, y);
        SetSeenBySquad(unit, -1, true);
        return unit;
    }

    // No body part of the target shows to anyone (as behind a wall): its
    // views are tested again, and the test battle's models show no part.
    static void Hidden(TactUnit& target) { target.GetParams()->observerViews.clear(); }

    maptest::CollisionWorld world;
};

TEST_F(AttackChecks, TheTargetRefusesWhenDeadUnseenOrNotPlaced)
{
    TactUnit& shooter = Soldier(1, 1);
    TactUnit& target = Seen(5, 1);
    ArmLoaded(shooter, 5);
    EXPECT_EQ(Check(shooter, &target), kCheckPossible);
    SetSeenBySquad(target, -1, false);
    EXPECT_EQ(Check(shooter, &target), kCheckNotTargetable) << "the player's squad does not see it";
    // Seen again before the kill, so that the refusal for an unseen target cannot stand in for the
    // one for a dead target.
    SetSeenBySquad(target, -1, true);
    Kill(target);
    EXPECT_EQ(Check(shooter, &target), kCheckTargetDead);
    // The lenient flag does not turn the refusal into a pass: it gives a code of its own, which
    // callers can tell from kCheckPossible.
    EXPECT_EQ(Check(shooter, &target, true), kCheckLenient);

    TactUnit& gone = Seen(6, 6);
    gone.Unplace();
    EXPECT_EQ(Check(shooter, &gone), kCheckNotTargetable) << "the player sees no unit that is not placed";
    // The same unplaced target gets a different code from an attacker of the other side, because
    // the answer above comes from what the player sees.
    TactUnit& beast = Foe(1, 6);
    ArmLoaded(beast, 5);
    EXPECT_EQ(Check(beast, &gone), kCheckCannotAttack);
}

TEST_F(AttackChecks, TheWeaponRefusesWithoutToolAmmunitionOrModes)
{
    TactUnit& shooter = Soldier(1, 1);
    TactUnit& target = Seen(5, 1);
    EXPECT_EQ(Check(shooter, &target), kCheckNoTool);
    // A shot must cost a round, otherwise an empty clip would be enough for it. The clip of zero
    // rounds is still in the rifle, which is a different case from no clip at all.
    Mode(itemtest::kRifle).consumption = 1;
    CItem& rifle = ArmLoaded(shooter, 0);
    std::vector<jrx::SVec3> path;
    EXPECT_EQ(shooter.CheckAttack(&target, kUnsetPoint, 0, path, false, false, false, -1), kCheckPossible)
        << "an empty clip passes unless the rounds are asked for";
    EXPECT_EQ(shooter.CheckAttack(&target, kUnsetPoint, 0, path, true, false, false, -1), kCheckNotEnoughRounds);
    Mode(itemtest::kRifle).dmgtypeindex = 99;
    EXPECT_EQ(Check(shooter, &target), kCheckNotUsable) << "no damage type: no shot kind";
    // The valid damage type is put back so that the last refusal comes from the missing ammunition
    // and not from the unusable mode.
    Mode(itemtest::kRifle).dmgtypeindex = kProjectile;
    rifle.weapon.UnloadAmmo();
    EXPECT_EQ(Check(shooter, &target), kCheckNoAmmo);
}

TEST_F(AttackChecks, HealingNeedsAUnitThatItHelps)
{
    TactUnit& medic = Soldier(1, 1);
    TactUnit& patient = Soldier(2, 1);
    SetSeenBySquad(patient, -1, true);
    ArmLoaded(medic, 5);
    // The rifle's mode becomes a healing one: negative strength restores health, and without a
    // time effect nothing but damage on the patient can make the treatment worthwhile.
    SubWAM& mode = Mode(itemtest::kRifle);
    mode.dmgtypeindex = kOrganicHeal;
    mode.strength = -10;
    mode.timeeffectIndex = data->effect.noneIndex;
    EXPECT_EQ(Check(medic, nullptr, false, false, -1, patient.GetPosition()), kCheckTargetUnitRequired)
        << "a medkit at a point";
    EXPECT_EQ(Check(medic, &patient), kCheckHealNoEffect) << "nothing to heal";
    EXPECT_EQ(Check(medic, &patient, true), kCheckLenient);
    // With damage to take away, the very call that was refused two checks earlier now passes.
    patient.GetVYXUnit()->GetHealth().AddDamage(0, 50, 0);
    EXPECT_EQ(Check(medic, &patient), kCheckPossible);
}

TEST_F(AttackChecks, AGunRefusesATargetThatTurnedFriendlySinceTheOrder)
{
    TactUnit& shooter = Soldier(1, 1);
    TactUnit& target = Seen(5, 1);
    ArmLoaded(shooter, 5);
    // The squad id is noted while the target still belongs to the enemy. Handing it to the check
    // stands for an attack ordered before the target changed hands.
    const int32_t ordered = enemies->id;
    EXPECT_EQ(Check(shooter, &target, false, false, ordered), kCheckPossible);
    enemies->RemoveUnit(target.id);
    ASSERT_TRUE(PlayerSquad().AddUnit(target.id, -1)) << "mind control took it over";
    EXPECT_EQ(Check(shooter, &target, false, false, ordered), kCheckCannotAttack);
    EXPECT_EQ(Check(shooter, &target), kCheckPossible) << "without the ordered squad no side test";
}

TEST_F(AttackChecks, SightFromTheFiringPositionDecidesByAttackKind)
{
    TactUnit& shooter = Soldier(1, 1);
    TactUnit& target = Seen(3, 1);
    Arm(shooter, itemtest::kRifle);
    Hidden(target);
    EXPECT_EQ(Check(shooter, &target), kCheckPossible) << "the rifle shoots through walls";
    // From here on the rifle needs a view of the target. A shot at a point has no body parts to
    // look for, so it passes from the same place where the shot at the unit is refused.
    Mode(itemtest::kRifle).ranged->isthroughwall = false;
    EXPECT_EQ(Check(shooter, &target), kCheckCannotSee) << "behind a wall";
    EXPECT_EQ(Check(shooter, nullptr, false, false, -1, target.GetPosition()), kCheckPossible) << "at a point";
    // The cached views now say that the shooter sees each part, which gives a clear line without
    // moving anyone.
    SetCachedViews(target, TactUnitParams::kAllParts);
    EXPECT_EQ(Check(shooter, &target), kCheckPossible) << "a clear line";

    // The flamethrower: only the planned shot's check looks.
    TactUnit& burner = Soldier(1, 3);
    TactUnit& victim = Seen(3, 3);
    // This weapon has a radius record, and its own wall switch there must be cleared; the rifle's
    // switch above sits in the ranged record. The two checks below differ in the sight flag alone.
    Arm(burner, itemtest::kPistol);
    Mode(itemtest::kPistol).radius->isthroughwall = false;
    Hidden(victim);
    EXPECT_EQ(Check(burner, &victim), kCheckPossible) << "without the sight flag";
    EXPECT_EQ(Check(burner, &victim, false, true), kCheckCannotSee) << "with the sight flag";
}

TEST_F(AttackChecks, AThrownGrenadeNeedsAnArcPastTheWalls)
{
    TactUnit& thrower = Soldier(1, 1);
    TactUnit& target = Seen(5, 1);
    Arm(thrower, itemtest::kGrenade);
    Mode(itemtest::kGrenade).ranged->isthroughwall = false;
    std::vector<jrx::SVec3> path;
    EXPECT_EQ(thrower.CheckAttack(&target, kUnsetPoint, 0, path, false, false, false, -1), kCheckPossible);
    // More than two points means a curve, not just a start and an end.
    EXPECT_GT(path.size(), 2u) << "the arc for the preview";
    // A high wall between them stops every arc.
    const jrx::SVec3 at = thrower.GetPosition();
    // The box is given by its upper and then its lower corner: a slab 20 thick, from 90 to 110
    // along x from the thrower, reaching 400 to both sides and from 10 below its position to 2000
    // above.
    world.boxes.push_back({at + jrx::SVec3{110.0f, 400.0f, 2000.0f}, at + jrx::SVec3{90.0f, -400.0f, -10.0f}});
    EXPECT_EQ(thrower.CheckAttack(&target, kUnsetPoint, 0, path, false, false, false, -1), kCheckCannotAttack);
}

TEST_F(AttackChecks, AHomingMissileNeedsAFreeFieldTowardsTheTarget)
{
    TactUnit& launcher = Soldier(1, 3);
    TactUnit& target = Seen(6, 3);
    CItem& rifle = ArmLoaded(launcher, 5);
    // The kind belongs to the weapon mode table, so the row that the rifle's mode refers to is
    // changed, not the rifle.
    data->weaponmode.list[static_cast<size_t>(Mode(itemtest::kRifle).weaponmodeindex)].kind = 15;
    ASSERT_EQ(rifle.weapon.GetCurrentWeaponModeKind(), 15) << "a homing mode";
    EXPECT_EQ(Check(launcher, &target), kCheckPossible);
    SFieldId field;
    ASSERT_TRUE(launcher.FindMissileField(launcher.GetFieldId(), 0, game->gameTick, target.GetPosition(), field));
    // The launcher stands at x 1 and the target at x 6, so a larger x lies on the target's side.
    EXPECT_GT(field.x, 1);
    EXPECT_EQ(field.y, 3) << "straight towards the target";
    // No field towards the target holds a missile.
    FieldMng& grid = *TactGame::GetFieldMng();
    // Columns 0 and 1 keep their stand bit. Free fields thus remain beside and behind the
    // launcher, and the refusal shows that they are not accepted.
    for (int x = 2; x < kGridSide; ++x)
        for (int y = 0; y < kGridSide; ++y) grid.GetField(SFieldId{x, y, 0})->passWord[0] &= ~Field::kStandBit;
    EXPECT_EQ(Check(launcher, &target), kCheckCannotPlaceMissile);
    launcher.mindControllInfo.mindControllsUnit = target.id;
    EXPECT_EQ(Check(launcher, &target), kCheckCannotPlaceMissile) << "a controller launches nothing";
}

TEST_F(AttackChecks, AConeReachesOnlyWithinItsRadiusAndAngle)
{
    TactUnit& burner = Soldier(1, 1);
    TactUnit& victim = Seen(5, 1);
    CItem& cone = Arm(burner, itemtest::kPistol);
    CItem& rifle = LoadedRifle();
    // CanHitFrom takes the firing field as an argument, so the burner is judged from fields it
    // does not stand on.
    EXPECT_TRUE(burner.CanHitFrom(&victim, &cone, SFieldId{2, 1, 0}, 0));
    EXPECT_FALSE(burner.CanHitFrom(&victim, &rifle, SFieldId{2, 1, 0}, 0)) << "no radius record";
    // With a radius of 2, field 0 is 5 fields from the victim at x 5 and fails, while field 3 is 2
    // away and passes.
    Mode(itemtest::kPistol).radius->radius = 2.0f;
    EXPECT_FALSE(burner.CanHitFrom(&victim, &cone, SFieldId{0, 1, 0}, 0)) << "farther than the radius";
    EXPECT_TRUE(burner.CanHitFrom(&victim, &cone, SFieldId{3, 1, 0}, 0));
    EXPECT_FALSE(burner.CanHitFrom(nullptr, &cone, SFieldId{3, 1, 0}, 0));
}

TEST_F(AttackChecks, AShotMustStrikeSomeoneWhoIsAnEnemy)
{
    TactUnit& shooter = Soldier(1, 1);
    TactUnit& target = Seen(5, 1);
    TactUnit& mate = Soldier(2, 2);
    ArmLoaded(shooter, 5);
    const UnitMng& units = Units();
    EXPECT_TRUE(units.CanHitAnEnemy(shooter, &mate, -1, -1, 0)) << "no enemy: nothing to test";
    EXPECT_TRUE(units.CanHitAnEnemy(shooter, &target, -1, -1, 0));
    // The beasts stop regarding the player as an enemy: the shot strikes only others.
    target.GetSide()->SetRelation(shooter.GetSide(), kRelationNeutral);
    // A neutral target is not waved through like the squad mate above: it is tested, and no enemy
    // is found to be struck.
    EXPECT_FALSE(units.CanHitAnEnemy(shooter, &target, -1, -1, 0));
}

TEST_F(AttackChecks, TheAimPointIsTheGroundUnderTheTargetForLaunchers)
{
    TactUnit& thrower = Soldier(1, 1);
    TactUnit& target = Seen(5, 1);
    // Without a target the answer is the unset point, which callers have to tell from a real
    // position.
    EXPECT_EQ(thrower.GetAimPoint(nullptr, 0, -1, -1), kUnsetPoint);
    Arm(thrower, itemtest::kGrenade);
    const jrx::SVec3 feet = target.GetPosition();
    const jrx::SVec3 aim = thrower.GetAimPoint(&target, 0, -1, -1);
    EXPECT_FLOAT_EQ(aim.x, feet.x);
    EXPECT_FLOAT_EQ(aim.z, feet.z + 20.0f) << "without a battle scene the probe's start";
    Arm(thrower, itemtest::kRifle);
    const jrx::SVec3 body = thrower.GetAimPoint(&target, 0, -1, -1);
    // The expected point comes from the same query a gun's aim rests on, the body part as seen
    // from the shooter's head, so the test does not depend on the model's measurements.
    const jrx::SVec3 part = target.GetBodyPartPoint(thrower.id, thrower.GetHeadPosition(0, 3), 0, -1, -1);
    EXPECT_FLOAT_EQ(body.x, part.x);
    EXPECT_FLOAT_EQ(body.z, part.z);
}

TEST_F(AttackChecks, AnAttackStepAimsAtItsFieldPointOrTargetUnit)
{
    TactUnit& shooter = Soldier(1, 1);
    TactUnit& target = Seen(5, 1);
    ArmLoaded(shooter, 5);
    const SFieldId field{3, 4, 0};
    const jrx::SVec3 point{120.0f, 80.0f, 30.0f};
    const jrx::SVec3 part = target.GetBodyPartPoint(shooter.id, shooter.GetHeadPosition(0, 3), 0, -1, -1);
    // One row for each way to build an attack parameter. The aim column counts only where answered
    // is true; a lost target and a free choice leave it empty.
    const struct {
        const char* what;
        CAttackParam attack;
        bool answered;
        jrx::SVec3 aim;
    } cases[] = {
        {"a field", CAttackParam(&shooter, field, point), true, TactUnit::GetFieldPositionForShape(field)},
        {"a point", CAttackParam(&shooter, point), true, point},
        {"a unit", CAttackParam(&shooter, &target, -1, -1), true, part},
        {"itself", CAttackParam(&shooter, &shooter, -1, -1), true, shooter.GetPosition()},
        {"a unit gone", CAttackParam(&shooter, nullptr, -1, -1), false, {}},
        {"its own choice", CAttackParam(&shooter), false, {}},
    };
    for (const auto& c : cases) {
        SetPlan(shooter, {{kActionItemUse, 0, 5}}, &c.attack);
        // The start value matches none of the expected points, so an answer of true that leaves
        // aim unwritten is noticed.
        jrx::SVec3 aim{-1.0f, -1.0f, -1.0f};
        ASSERT_EQ(shooter.GetAtomicPlanTargetPoint(*shooter.planner->plan.GetAt(shooter.planner->plan.beginIndex), aim),
                  c.answered)
            << c.what;
        if (!c.answered) continue;
        EXPECT_FLOAT_EQ(aim.x, c.aim.x) << c.what;
        EXPECT_FLOAT_EQ(aim.y, c.aim.y) << c.what;
        EXPECT_FLOAT_EQ(aim.z, c.aim.z) << c.what;
    }
    SetPlan(shooter, {{kActionWait, 0, 5}});
    jrx::SVec3 aim;
    EXPECT_FALSE(shooter.GetAtomicPlanTargetPoint(*shooter.planner->plan.GetAt(shooter.planner->plan.beginIndex), aim))
        << "no attack step";
}

TEST_F(AttackChecks, TheSniperTableNeedsATrainedModeAndATargetSubRaceWithOne)
{
    TactUnit& shooter = Soldier(1, 1);
    TactUnit& target = Seen(5, 1);
    CItem& rifle = ArmLoaded(shooter, 5);
    SubSubrace& race = data->subrace.list[unittest::kMan];
    // The record changed below must be the one the target really uses, or the sniper table would
    // never be found.
    ASSERT_EQ(target.GetVYXUnit()->GetSubRace(), &race);
    race.snipertargetIndex = 2;
    EXPECT_EQ(shooter.GetSniperTargetIndex(&rifle, &target), -1) << "not trained in the mode";
    const int training = unittest::AddEffect(*data, kEffectWeaponModeTraining, 1.0f);
    // The training counts for one weapon mode, so it is tied to the rifle's current one before the
    // shooter receives the effect.
    data->effect.list[static_cast<size_t>(training)].atomic->weaponmodeIndex =
        rifle.weapon.GetCurrentMode()->weaponmodeindex;
    shooter.GetVYXUnit()->GetEffectMng().AddEffectByIndex(training, -1);
    EXPECT_EQ(shooter.GetSniperTargetIndex(&rifle, &target), 2);
    EXPECT_EQ(shooter.GetSniperTargetIndex(nullptr, &target), -1) << "no item";
    EXPECT_EQ(shooter.GetSniperTargetIndex(&rifle, nullptr), -1) << "no target";
    // The shooter is still trained here, so the -1 can come only from the index 0 in the target's
    // record.
    race.snipertargetIndex = 0;
    EXPECT_EQ(shooter.GetSniperTargetIndex(&rifle, &target), -1) << "table 0 is none";
}

}  // namespace

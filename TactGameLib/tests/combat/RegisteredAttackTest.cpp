// The threat display of the player's planned shots: which numbers each
// attacking slot shows on the units it endangers, the hand-over to a slow
// projectile, and the records after a load.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/combat/RegisteredAttackMng.h"
#include "TactGameLib/combat/SlowProjectileMng.h"
#include "TactGameLib/combat/ThreatSlot.h"
#include "TactGameLib/tests/combat/CombatHolders.h"
#include "TactGameLib/tests/combat/ResolutionFixture.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "VyxLib/database/RecordArchiveText.h"

namespace combattest {
namespace {

// One shooter of the player with a loaded rifle and one enemy four cells away. The tests register
// shots and then read the threat slot that belongs to the shooter on the endangered unit.
class Threats : public ResolutionBattle {
protected:
    void SetUp() override
    {
        ResolutionBattle::SetUp();
        shooter = &Soldier(1, 1);
        foe = &Foe(5, 1);
        rifle = &LoadedRifle();
        held = {rifle->id, rifle->weapon.ammoItemId};
    }
    void TearDown() override
    {
        // The order matters: the holders are counted while records and projectiles still exist,
        // then the parameters go while their battle is alive, then the battle itself. After that
        // only the items in `held` may be left, so a weapon copy kept by a forgotten record shows
        // up as a surplus.
        ExpectOneHolderPerUseInCombat(held);
        params.clear();
        game.reset();
        EXPECT_EQ(battletest::LiveItems(), static_cast<int>(held.size())) << "no copy outlives the battle";
        ResolutionBattle::TearDown();
    }
    CRegisteredAttackMng& attacks() { return *game->GetRegisteredAttackMng(); }
    // A registered shot of `attacker` with `item` from `from` at the unit or the point.
    CAttackParam& Plan(TactUnit& attacker, const CItem& item, const jrx::SVec3& from, TactUnit* target,
                       const jrx::SVec3& point = {})
    {
        // The fixture owns the parameter and registers its plain address. Held by unique_ptr, it
        // stays at that address while the vector grows, so earlier registrations remain valid.
        params.push_back(target ? std::make_unique<CAttackParam>(&attacker, target, -1, -1)
                                : std::make_unique<CAttackParam>(&attacker, point));
        CAttackParam& param = *params.back();
        attacks().Register(param.id, &param, attacker.id, from, {}, 0, 2, item.id, 0, 0);
        return param;
    }
    // The chance the display shows for a forecast of the rifle from `from`.
    float ExpectedChance(const jrx::SVec3& from, const TactUnit& target)
    {
        // Repeats the forecast by hand. Point, tick and stances must match what Plan passes to
        // Register, or the two chances differ for reasons that have nothing to do with the
        // display.
        SAttackSource source;
        source.attackerId = shooter->id;
        source.itemId = rifle->id;
        source.sourceKind = SAttackSource::kPoint;
        source.point = from;
        source.tick = 0;
        source.standStance = source.moveStance = 0;
        CAttackResolution attack;
        // The chance is scaled to percent with 0.5 added for rounding: 0.62 becomes 62.5, which
        // shows as 62 once the fraction is cut. The -1 for a target without an outcome cannot be
        // mistaken for such a value.
        PrepareAttackOnUnit(attack, source, {target.id, -1, -1}, false);
        for (const SUnitOutcome& outcome : attack.outcomes)
            if (outcome.unitId == target.id) return outcome.chance * 100.0f + 0.5f;
        return -1.0f;
    }
    // The shooter's slot is the index, so it must not be negative when this is called. Tests that
    // take the slot away from the shooter fetch the reference first and keep it.
    const SThreatSlot& SlotOf(const TactUnit& unit) const
    {
        return unit.threatSlots[static_cast<size_t>(shooter->slot)];
    }

    TactUnit* shooter = nullptr;
    TactUnit* foe = nullptr;
    CItem* rifle = nullptr;
    std::vector<int> held;
    std::vector<std::unique_ptr<CAttackParam>> params;
};

TEST_F(Threats, TwoShotsOfOneSlotShowTheFirstChancesAndACountOfTwo)
{
    const jrx::SVec3 near = shooter->GetEyesPosition();
    const jrx::SVec3 far = near + jrx::SVec3{-3000.0f, 0.0f, 0.0f};
    Plan(*shooter, *rifle, near, foe);
    Plan(*shooter, *rifle, far, foe);
    // If both distances gave the same chance, the check of directChance could not tell the first
    // shot from the second.
    ASSERT_NE(ExpectedChance(near, *foe), ExpectedChance(far, *foe)) << "the two shots differ";
    const SThreatSlot& slot = SlotOf(*foe);
    EXPECT_EQ(slot.count, 2);
    EXPECT_TRUE(slot.hasDirect);
    EXPECT_TRUE(slot.firstTarget);
    EXPECT_FLOAT_EQ(slot.directChance, ExpectedChance(near, *foe));
    // An update clears the slot and forecasts the registered shots again, so repeated updates must
    // not raise the count.
    attacks().Update();
    EXPECT_EQ(slot.count, 2) << "counted again, not added";
    // The records stay registered, but with a negative slot the shooter has no place in the
    // display; `slot` was fetched above while the index was still valid.
    shooter->slot = -1;
    attacks().Update();
    EXPECT_EQ(slot.count, 0) << "a computer unit's attacks are never forecast";
    EXPECT_FALSE(slot.hasDirect);
}

// The display is worked out again at every tick and after a load, which
// the saved battle does not: a view its forecasts cached or evicted would
// make the loaded battle go on differently.
TEST_F(Threats, TheDisplayKeepsNoViewOfTheUnitsItForecasts)
{
    // With walls in the way the forecast has to test how much of the foe is exposed, and that test
    // is where views could be cached.
    Mode(itemtest::kRifle).ranged->isthroughwall = false;
    const jrx::SVec3 near = shooter->GetEyesPosition();
    Plan(*shooter, *rifle, near, foe);
    ASSERT_TRUE(SlotOf(*foe).hasDirect) << "forecast";
    // Returns a full copy of the cached views of each unit, so that a later comparison notices an
    // added, a dropped and a changed view alike.
    const auto views = [this] {
        std::vector<std::vector<SObserverView>> all;
        for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits())
            all.push_back(unit->GetParams()->observerViews);
        return all;
    };
    for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits())
        EXPECT_TRUE(unit->GetParams()->observerViews.empty()) << "unit " << unit->id << ": no view kept";
    // A view of the foe the shooter's own shot from elsewhere left under the
    // forecast's key: the display's shot from `near` tests afresh and keeps
    // it as it was.
    foe->GetParams()->GetExposureFromPoint(shooter->id, 0, near + jrx::SVec3{100.0f, 0.0f, 0.0f}, -1, -1);
    const std::vector<std::vector<SObserverView>> cached = views();
    attacks().Update();
    EXPECT_EQ(views(), cached);
}

TEST_F(Threats, AShotAtAPointShowsOnlyCollateralAndOnlyAsTheSlotsFirstForecast)
{
    SubWAM& grenade = Mode(itemtest::kGrenade);
    grenade.dmgtypeindex = kProjectile;
    grenade.damageSkillIndex = -1;
    grenade.strength = 10;
    // The blast has to reach the foe at the aimed point but not `other`, which stands at (1, 7),
    // far from (5, 1).
    grenade.radius->radius = 1.0f;
    CItem& bomb = NewItem(itemtest::kGrenade);
    held.push_back(bomb.id);
    TactUnit& other = Foe(1, 7);
    // Aimed at the field the foe stands on, not at the foe itself. The shot has no target unit, so
    // it neither counts nor shows a direct chance.
    Plan(*shooter, bomb, shooter->GetEyesPosition(), nullptr, foe->GetFieldPosition());
    const SThreatSlot& slot = SlotOf(*foe);
    EXPECT_TRUE(slot.hasCollateral);
    EXPECT_FALSE(slot.hasDirect);
    EXPECT_EQ(slot.count, 0);
    // With the rounding used in ExpectedChance a chance of zero would show as 0.5, so only a value
    // above it proves a real chance.
    EXPECT_GT(slot.collateralChance, 0.5f);
    Plan(*shooter, bomb, shooter->GetEyesPosition(), nullptr, other.GetFieldPosition());
    EXPECT_FALSE(SlotOf(other).hasCollateral) << "the slot's second forecast shows nothing";
    // Removing a record refreshes the display at once; no Update is needed before the second shot
    // moves up to be the first.
    attacks().UnregisterByAttackParam(params[0]->id);
    EXPECT_TRUE(SlotOf(other).hasCollateral) << "now the first";
    EXPECT_FALSE(slot.hasCollateral);
}

TEST_F(Threats, AProjectileTakesTheShotOverAndEndsIt)
{
    SubWAM& grenade = Mode(itemtest::kGrenade);
    // The throw must not be stopped by the scene, since the test is about the hand-over and not
    // about the path.
    grenade.ranged->isthroughwall = true;
    CItem& bomb = NewItem(itemtest::kGrenade);
    held.push_back(bomb.id);
    CAttackParam& param = Plan(*shooter, bomb, shooter->GetEyesPosition(), foe);
    ASSERT_EQ(SlotOf(*foe).count, 1);
    // Taken before the launch, because afterwards the record can no longer be found by the
    // parameter's id. It remains the same object in the list and only changes what it follows.
    CRegisteredAttack& record = *attacks().FindByAttackParam(param.id);
    const CSlowProjectile* projectile =
        game->GetSlowProjectileMng()->LaunchFrom(param, bomb, shooter->GetEyesPosition());
    ASSERT_NE(projectile, nullptr);
    EXPECT_EQ(attacks().FindByAttackParam(param.id), nullptr);
    EXPECT_EQ(record.fromAttackParamId, 0);
    EXPECT_EQ(record.attackParam, nullptr);
    EXPECT_EQ(record.fromSlowProjId, projectile->id);
    ASSERT_NE(record.privateParam, nullptr);
    // The copy has an id of its own, so removing the attack of the original parameter cannot touch
    // the record that now belongs to the projectile.
    EXPECT_NE(record.privateParam->id, param.id);
    EXPECT_EQ(record.privateParam->targetUnit, foe);
    EXPECT_FALSE(param.registered);
    EXPECT_TRUE(projectile->registeredAttack);
    attacks().Update();
    EXPECT_EQ(SlotOf(*foe).count, 1) << "still shown from the private copy";
    ExpectOneHolderPerUseInCombat(held);
    // Destroys the original parameter, as happens when the step of the plan is over. The record
    // survives because it reads its private copy.
    params.clear();
    EXPECT_EQ(attacks().registeredAttacks.size(), 1u) << "the step going does not remove it";
    // The bound of 200 ticks keeps the test from hanging should the projectile not explode; the
    // check after the loop would then report it.
    for (int tick = 0; tick < 200 && !game->GetSlowProjectileMng()->slowProjectileList.empty(); ++tick) {
        game->GetSlowProjectileMng()->Update();
        ++game->gameTick;
    }
    EXPECT_TRUE(attacks().registeredAttacks.empty()) << "it went with the projectile";
}

TEST_F(Threats, AfterALoadRecordsFindTheirStepsOrFallBack)
{
    // A step of the shooter's plan carries an attack parameter.
    CAtomicPlan step;
    step.param = std::make_unique<CAttackParam>(shooter, foe, -1, -1);
    // Read before the step is moved into the plan, because `step` no longer owns the parameter
    // afterwards.
    const int32_t stepParamId = step.param->id;
    shooter->planner->plan.Append(std::move(step));
    struct SCase {
        int32_t paramId;
        bool privateCopy;
        int32_t unitId;
        bool kept, linked;
    };
    // The id 12345 belongs to no step, so only the first case gets a link. The others are kept as
    // well: with a private copy the shot can still be forecast, without one it shows nothing, and
    // with the unknown attacker 999 there is no slot to show it in.
    const SCase cases[] = {
        {stepParamId, false, shooter->id, true, true},
        {12345, true, shooter->id, true, false},
        {12345, false, shooter->id, true, false},
        {12345, true, 999, true, false},
    };
    for (const SCase& c : cases) {
        auto record = std::make_unique<CRegisteredAttack>();
        record->fromAttackParamId = c.paramId;
        record->fromUnitId = c.unitId;
        record->fromPos = shooter->GetEyesPosition();
        // Each record gets a weapon copy of its own, as the records own what they name and the
        // item check in TearDown expects the copies to go with them.
        record->itemId = GetItemManager()->CloneItem(rifle)->id;
        if (c.privateCopy) {
            record->privateParam = std::make_unique<CAttackParam>();
            record->privateParam->toDo = CAttackParam::kUnit;
            record->privateParam->targetUnitId = foe->id;
            // No unit has the id 777, so PostLoad has to replace it by -1, while the valid target
            // id next to it is turned into a pointer.
            record->privateParam->hitTargetUnitId = 777;
        }
        attacks().registeredAttacks.push_back(std::move(record));
        attacks().PostLoad();
        ASSERT_EQ(attacks().registeredAttacks.size(), c.kept ? 1u : 0u) << c.unitId;
        if (!c.kept) continue;
        const CRegisteredAttack& loaded = *attacks().registeredAttacks[0];
        EXPECT_EQ(loaded.attackParam != nullptr, c.linked) << c.paramId;
        if (c.privateCopy) {
            EXPECT_EQ(loaded.privateParam->owner, c.unitId == shooter->id ? shooter : nullptr);
            EXPECT_EQ(loaded.privateParam->targetUnit, foe);
            EXPECT_EQ(loaded.privateParam->hitTargetUnitId, -1) << "a unit that is gone";
        }
        // A forecast needs a parameter, linked or private, and a known attacker. PostLoad
        // refreshes the display itself, so no Update comes before the check.
        const bool shown = (c.linked || c.privateCopy) && c.unitId == shooter->id;
        EXPECT_EQ(SlotOf(*foe).count, shown ? 1 : 0) << c.paramId << c.privateCopy;
        // Takes the record out again, so that the next case starts with an empty list and a count
        // of 0 on the foe.
        attacks().UnregisterByAttackParam(c.paramId);
    }
}

TEST_F(Threats, SavedAttacksComeBackAndLinkToTheirStepAndProjectileAgain)
{
    std::string text;
    // An empty list is saved first, as an array of length 0 and not left out.
    ASSERT_EQ(db::SaveRecordText(attacks(), text, jrx::kMDSGroup), 0);
    EXPECT_NE(text.find("registeredAttacks PARRAY 0"), std::string::npos) << text;

    // One attack follows a step of the shooter's plan, one a projectile.
    CAtomicPlan step;
    step.param = std::make_unique<CAttackParam>(shooter, foe, -1, -1);
    // The plain pointer stays valid after the move below: the step hands over ownership, but the
    // parameter itself stays where it is.
    auto* stepParam = static_cast<CAttackParam*>(step.param.get());
    shooter->planner->plan.Append(std::move(step));
    attacks().Register(stepParam->id, stepParam, shooter->id, shooter->GetEyesPosition(), {1, 1, 0}, 0, 2, rifle->id, 0,
                       0);
    Mode(itemtest::kGrenade).ranged->isthroughwall = true;
    CItem& bomb = NewItem(itemtest::kGrenade);
    held.push_back(bomb.id);
    CAttackParam& thrown = Plan(*shooter, bomb, shooter->GetEyesPosition(), foe);
    // The launch turns the second attack into one that follows a projectile, so the text contains
    // both kinds: one without a private parameter, saved as a null pointer, and one with it.
    const CSlowProjectile* projectile =
        game->GetSlowProjectileMng()->LaunchFrom(thrown, bomb, shooter->GetEyesPosition());
    ASSERT_NE(projectile, nullptr);
    ASSERT_EQ(db::SaveRecordText(attacks(), text, jrx::kMDSGroup), 0);
    EXPECT_NE(text.find("PTR 0"), std::string::npos) << text;
    EXPECT_NE(text.find("privateParam CAttackParam RECORD"), std::string::npos) << text;

    // The weapon copies outlive the records the load replaces, as the
    // loaded item registry holds them in a saved game.
    for (const auto& record : attacks().registeredAttacks) GetItemManager()->AcquireItem(record->itemId);
    ASSERT_EQ(db::LoadRecordText(attacks(), text, jrx::kMDSGroup), 0);
    ASSERT_EQ(attacks().registeredAttacks.size(), 2u);
    const CRegisteredAttack& followsStep = *attacks().registeredAttacks[0];
    const CRegisteredAttack& followsProjectile = *attacks().registeredAttacks[1];
    EXPECT_EQ(followsStep.attackParam, nullptr) << "links are not saved";
    EXPECT_EQ(followsStep.fromFieldId, (SFieldId{1, 1, 0}));
    // Finds the step's parameter and the projectile again by the saved ids; both still exist, as
    // only the attack records were loaded anew.
    attacks().PostLoad();
    EXPECT_EQ(followsStep.attackParam, stepParam);
    EXPECT_EQ(followsProjectile.slowProjectile, projectile);
    ASSERT_NE(followsProjectile.privateParam, nullptr);
    EXPECT_EQ(followsProjectile.privateParam->owner, shooter);
    EXPECT_EQ(followsProjectile.privateParam->targetUnit, foe);
    std::string again;
    // Saving after the links are restored must give the same text, which shows that no field was
    // lost and that the pointers do not leak into the file.
    ASSERT_EQ(db::SaveRecordText(attacks(), again, jrx::kMDSGroup), 0);
    EXPECT_EQ(again, text);
}

}  // namespace
}  // namespace combattest

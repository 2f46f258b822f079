// Attacks a unit makes again on its own: which of the tactical options'
// switches govern a fire mode, and a unit ordered to attack that goes on
// attacking until its target falls or its order is changed.
#include <gtest/gtest.h>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/tests/units/ExecutionFixture.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace exectest {
namespace {

// Asks GetWeaponAutomation which reload and repeat switches apply to a fire mode, then runs the
// battle tick by tick and counts the attack steps a unit begins. The fixture gives the weapon
// groups different switch pairs, so a pair in the answer points to its group. In the second test a
// single attack is ordered for each case; further shots have to come from the game itself.
constexpr int kThrowKind = 7;

class AttackRepeat : public ExecutionBattle {
protected:
    void SetUp() override
    {
        ExecutionBattle::SetUp();
        // A mode counts as a throw through the kind of its row in the weapon mode table, so this
        // row must carry it for the throwing case below.
        data->weaponmode.list[itemtest::kModeThrow].kind = kThrowKind;
        // Each pair differs from the others, so the answer names its pair.
        CTactOptions& tact = *options.game->tact;
        // As reload and repeat, firearms have false and true, launchers true and false, throwing
        // weapons true and true. False and false is left for modes whose repeat is suppressed.
        tact.firearmsAutoReload = false;
        tact.firearmsAutoRepeat = true;
        tact.launchersAutoReload = true;
        tact.launchersAutoRepeat = false;
        tact.throwWeaponsAutoReload = true;
        tact.throwWeaponsAutoRepeat = true;
    }

    // The ItemUse steps the unit begins within `ticks` ticks.
    int ShotsWithin(TactUnit& unit, int ticks)
    {
        int shots = 0;
        // A step lasts for several ticks, so it is known by its plan index and counted when that
        // index first appears. The memory starts anew with each call: a step still running then
        // would be counted again.
        int32_t counted = -1;
        for (int i = 0; i < ticks; ++i) {
            Tick();
            const CAtomicPlan* step = unit.planner->GetCurrentStep(0);
            const int32_t index = unit.planner->current.planIndex;
            if (step && step->action == kActionItemUse && index != counted) {
                ++shots;
                counted = index;
            }
        }
        return shots;
    }

    // The tree is declared before the options that take its address, so it is built first and
    // destroyed last.
    ConfigFile tree;
    CGameOptions options{nullptr, &tree};
};

TEST_F(AttackRepeat, TheFireModeChoosesTheOptionsThatGovernIt)
{
    CItem& rifle = LoadedRifle();
    CItem* grenade = items->CreateItem(&data->itemTemplate.list[itemtest::kGrenade]);
    struct SCase {
        const char* what;
        void (*shape)(SubWAM&);
        const CItem* weapon;
        bool reload, repeat;
    };
    // The last two rows shape the same area shot and differ only in the weapon: the rifle falls
    // under the launchers, the grenade under the throwing weapons.
    const SCase cases[] = {
        {"a bullet: the firearms pair", [](SubWAM&) {}, &rifle, false, true},
        {"a scan is never repeated",
         [](SubWAM& m) {
             m.radius = std::make_shared<Radiusweapon>();
             m.radius->isscanner = true;
         },
         &rifle, false, false},
        {"nor is a placed mine", [](SubWAM& m) { m.autonom = std::make_shared<Autonomweapon>(); }, &rifle, false,
         false},
        {"a plain blast is no scan", [](SubWAM& m) { m.radius = std::make_shared<Radiusweapon>(); }, &rifle, false,
         true},
        {"a throw: the throwing pair", [](SubWAM& m) { m.weaponmodeindex = itemtest::kModeThrow; }, &rifle, true, true},
        {"a launched area shot: the launcher pair", [](SubWAM& m) { m.attackKind = kAttackRangedArea; }, &rifle, true,
         false},
        {"an area shot of its own ammunition: the throwing pair", [](SubWAM& m) { m.attackKind = kAttackRangedArea; },
         grenade, true, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh single ranged shot, so its shape function alone accounts
        // for the result.
        SubWAM mode;
        mode.weaponmodeindex = itemtest::kModeSingle;
        mode.attackKind = kAttackRanged;
        c.shape(mode);
        // Both outputs start as the opposite of what is expected, so a value that is left
        // unwritten fails.
        bool reload = !c.reload, repeat = !c.repeat;
        TactGame::GetWeaponAutomation(c.weapon, &mode, reload, repeat);
        EXPECT_EQ(reload, c.reload);
        EXPECT_EQ(repeat, c.repeat);
    }
    bool reload = false, repeat = false;
    TactGame::GetWeaponAutomation(&rifle, nullptr, reload, repeat);
    EXPECT_TRUE(reload && repeat) << "without a fire mode";
    items->ReleaseItem(grenade->id);
}

// The first attack ends with the plan's open wait, where the same attack
// is planned again for as long as nothing else is ordered.
TEST_F(AttackRepeat, AnOrderedAttackGoesOnUntilTheTargetFallsOrTheOrderChanges)
{
    // The value also picks the row: 0 to 3 give y 1, 3, 5 and 7. The pairs share one battle, but
    // ShotsWithin watches only the unit it is given.
    enum EEnd { kStands, kOptionOff, kFalls, kNewOrder };
    for (const EEnd end : {kStands, kOptionOff, kFalls, kNewOrder}) {
        SCOPED_TRACE(end);
        TactUnit& shooter = Soldier(1, 1 + 2 * end);
        TactUnit& target = Foe(6, 1 + 2 * end);
        SetSeenBySquad(target, -1, true);
        ArmLoaded(shooter, 30);
        Mode(itemtest::kRifle).strength = 0;  // the shots leave the target standing
        options.game->tact->firearmsAutoRepeat = end != kOptionOff;
        ASSERT_EQ(Units().PlanAttackUnit(shooter.id, 0, target.id), UnitMng::kPlanOk);
        const int first = ShotsWithin(shooter, 150);
        EXPECT_EQ(first, 1) << "one shot an attack";
        if (end == kFalls) {
            CUnitHealth& health = target.GetVYXUnit()->GetHealth();
            // Since the shots do no harm, the target has to be felled by hand, with twice its
            // maximum health in each kind of damage.
            const int twice = 2 * health.GetMaximum();
            health.AddDamage(twice, twice, twice);
        }
        if (end == kNewOrder) {
            Target elsewhere;
            elsewhere.centerFieldId = SFieldId{2, 2 * end, 0};
            ASSERT_EQ(Units().PlanMove(shooter.id, elsewhere, 0), UnitMng::kPlanOk);
        }
        const int later = ShotsWithin(shooter, 1000);
        if (end == kStands)
            EXPECT_GE(later, 5) << "attack after attack";
        else
            EXPECT_EQ(later, 0);
        // Only the felled target may be dead; otherwise the silence after a new order or a cleared
        // option could have a different cause.
        EXPECT_EQ(target.IsAlive(), end != kFalls);
    }
}

}  // namespace
}  // namespace exectest

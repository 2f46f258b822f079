// Both panels over units as damaged saves and tables leave them: squad
// slots outside the squad, weapons without fire modes, empty inventories,
// magazines without capacity and units without maximum health. Nothing may
// crash, divide by zero or reach the battle window.
#include <gtest/gtest.h>

#include <cmath>

#include "TactGameLib/tests/gui/PanelFixture.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"

namespace paneltest {
namespace {

class PanelRobustnessTest : public PanelTest {};

TEST_F(PanelRobustnessTest, DamagedUnitsAreShownWithoutHarm)
{
    // Set before any clip is handed out, so the rifles of both weapon cases below hold a magazine
    // with 5 rounds and a capacity of 0.
    battle.Data().itemTemplate.list[itemtest::kRifleClip].ammo->capacity = 0;
    struct SCase {
        const char* what;
        int32_t slot;
        void (*damage)(CPanelBattle&, TactUnit&);
    } cases[] = {
        {"slot past the squad", 9, [](CPanelBattle&, TactUnit&) {}},
        {"negative slot", -4, [](CPanelBattle&, TactUnit&) {}},
        {"weapon without modes", 0,
         [](CPanelBattle& battle, TactUnit& unit) {
             CItem& rifle = battle.Hold(unit, itemtest::kRifle, CPanelBattle::kDoubleHand, itemtest::kRifleClip, 5);
             // No mode is left and the current one is -1, so neither the first mode nor the
             // current one can be used as an index.
             rifle.weapon.availableModes.clear();
             rifle.weapon.currentMode = -1;
         }},
        {"magazine without capacity", 1,
         [](CPanelBattle& battle, TactUnit& unit) {
             battle.Hold(unit, itemtest::kRifle, CPanelBattle::kDoubleHand, itemtest::kRifleClip, 5);
         }},
        {"empty inventory", 2,
         [](CPanelBattle&, TactUnit& unit) { unit.planner->current.SetLiveObjects(nullptr, nullptr, nullptr); }},
        {"no maximum health", 3, [](CPanelBattle&, TactUnit& unit) { unit.GetVYXUnit()->GetHealth().SetMaximum(0); }},
    };
    // The units of earlier cases stay in the battle; each round selects its own unit and hands it
    // to the panel.
    for (const SCase& c : cases) {
        TactUnit& unit = battle.AddSoldier(c.slot);
        c.damage(battle, unit);
        battle.Select({&unit});
        panel->SetUnit(&unit);
        panel->SetRequestedModes(kAllPanelGroups);
        panel->ApplyRequestedModes();
        Frames(15);
        // Which buttons can be pressed depends on the damage, so missing or disabled ones are
        // passed over.
        for (const char* button : {"ButtonAliens", "ButtonEquip", "ButtonWatch", "ButtonDel", "ButtonPlan"})
            if (harness.Find(button) && !harness.Find(button)->IsDisabled()) harness.Click(button);
        Frames(2);
        // Slots 9 and -4 name no squad member, so their clicks must not post a single command. For
        // the valid slots commands are allowed and are not compared.
        const bool squadSlot = c.slot >= 0 && c.slot < CUnitPanel::kPlayerSlots;
        if (!squadSlot) {
            EXPECT_TRUE(harness.TakeCommands().empty()) << c.what;
        }
        auto* bar = ControlAs<CGUIStackedBar>("HealthBar");
        // With a maximum of 0 a plain division would give infinity or, for 0 / 0, not-a-number;
        // neither may end up in a segment.
        for (int s = 0; bar && s < bar->GetSegmentCount(); ++s)
            EXPECT_TRUE(std::isfinite(bar->GetSegment(s).percent)) << c.what;
        const auto* ammo = dynamic_cast<const CGUIDrawable*>(Control("AmmobarRight"));
        EXPECT_GE(ammo->GetHeight(), 0) << c.what;
        // Drops what a valid slot posted, so that the next case starts with no commands waiting.
        harness.TakeCommands();
    }
}

}  // namespace
}  // namespace paneltest

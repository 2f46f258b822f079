// The battle window file, its code and its texts agree: both panels and the
// log console built from the packed content and driven through every
// branch look up no missing control, text or format.
#include <gtest/gtest.h>

#include "TactGameLib/tests/gui/PanelFixture.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/support/WindowContentCheck.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace paneltest {
namespace {

using Reports = std::vector<std::string>;

TEST(PanelContentTest, PanelsAndConsoleFindEverythingTheyLookUp)
{
    wndtest::CWindowHarness harness;
    CPanelBattle battle;
    TutorialManager tutorials;
    wndtest::CWindowContentCheck check;
    auto* window = new CPanelTestWnd(&harness.GetDesktop());
    ASSERT_NE(window->GetPanel(), nullptr);
    ASSERT_NE(window->GetConsole(), nullptr);
    ASSERT_NE(window->GetPanel()->GetInfoPanel(), nullptr);
    TactUnit& soldier = battle.AddSoldier(0);
    TactUnit& victim = battle.AddSoldier(1);
    CItem& rifle = battle.Hold(soldier, itemtest::kRifle, 2, itemtest::kRifleClip, 4);
    rifle.weapon.availableModes.push_back(rifle.weapon.availableModes.front());
    battle.SetPlan(soldier, {6, 8, 11, 24, 27, 33, 34, 35});
    soldier.mindControllInfo.mindControllsUnit = victim.id;
    battle.Select({&soldier});
    window->GetConsole()->SetLogger(&battle.Game().logger);
    CUnitPanel& panel = *window->GetPanel();
    panel.SetUnit(&soldier);
    panel.SetRequestedModes(0x3F);
    panel.ApplyRequestedModes();
    harness.StepFrames(30);
    for (const char* control : {"ButtonPlan", "CheckRun", "CheckGroundAttack", "CheckAttack2", "ButtonUnrollConsole"})
        EXPECT_TRUE(harness.Click(control)) << control;
    harness.StepFrames(2);
    check.CheckTexts(*window, *harness.GetDesktop().GetLocalizationPack());
    EXPECT_EQ(check.Reports(), Reports{});
    panel.ClearUnit();
}

}  // namespace
}  // namespace paneltest

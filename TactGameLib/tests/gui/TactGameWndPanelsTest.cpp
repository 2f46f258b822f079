// The battle window's row of unit command panels on the battle double:
// which units get panels in which order, the enemy panel, the modes asked
// for, the layout table and the slide.
#include <vector>

#include "TactGameLib/tests/gui/BattleWindowFixture.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"

namespace paneltest {
namespace {

// The groups asked for on the panel of the main selected unit. The tests compare the whole value,
// so an extra group fails them just as a missing one does.
constexpr int32_t kCurrentModes =
    CUnitPanel::kModePlanButtons | CUnitPanel::kModeLeftButtons | CUnitPanel::kModeRightButtons;

// Fixture for the row of unit panels, which the window rebuilds from slots and selection during a
// frame. A change of layout starts a slide, and the requested modes are applied only when it ends,
// so tests of final positions or applied modes call Settle first. Its two extra frames more than
// make up for the remainder that the integer division drops.
class TactGameWndPanelsTest : public BattleWindowTest {
protected:
    // Frames until the slide is over.
    void Settle() { Frames(CTactGameWnd::kSlideMs / wndtest::CWindowHarness::kFrameMs + 2); }
};

TEST_F(TactGameWndPanelsTest, SoldiersGetPanelsInSlotOrderAndALeavingOneFreesTheLast)
{
    TactUnit& five = battle.AddSoldier(5);
    TactUnit& zero = battle.AddSoldier(0);
    TactUnit& two = battle.AddSoldier(2);
    Frames(1);
    EXPECT_EQ(RowUnits(), (std::vector<TactUnit*>{&zero, &two, &five}));
    // A copy, because the window's own list changes with the next frame and the test compares
    // panels from before and after.
    const std::vector<CUnitPanel*> before = window->GetUnitPanels();
    two.slot = -1;
    Frames(1);
    EXPECT_EQ(RowUnits(), (std::vector<TactUnit*>{&zero, &five}));
    // Panel 1 showed the soldier of slot 2 and now shows that of slot 5. Units move up through the
    // panels, so a panel pointer does not identify a unit.
    EXPECT_EQ(window->GetUnitPanels()[1], before[1]) << "reassigned by position";
    EXPECT_TRUE(before[2]->IsHidden()) << "the last panel leaves";
    two.slot = 2;
    Frames(1);
    EXPECT_EQ(window->GetUnitPanels()[2], before[2]) << "taken back from the pool";
}

TEST_F(TactGameWndPanelsTest, AMindControlledSoldierKeepsItsPlace)
{
    TactUnit& zero = battle.AddSoldier(0);
    TactUnit& one = battle.AddSoldier(1);
    TactUnit& four = battle.AddSoldier(4);
    one.slot = -1;
    // The slot is -1, as for a soldier who has left, but the slot remembered from before the mind
    // control keeps the place. The soldier in slot 4 controls another unit and gets no panel.
    one.mindControllInfo.isMindControlledByUnit = 9;
    one.mindControllInfo.slotIdBeforeMC = 1;
    four.mindControllInfo.mindControllsUnit = zero.id;
    Frames(1);
    EXPECT_EQ(RowUnits(), (std::vector<TactUnit*>{&zero, &one}));
}

TEST_F(TactGameWndPanelsTest, TheEnemyPanelJoinsWhileNothingIsSelected)
{
    TactUnit& soldier = battle.AddSoldier(0);
    TactUnit& enemy = battle.AddEnemy();
    TactGame::GetUnitMng()->selectedEnemyId = enemy.id;
    Frames(1);
    ASSERT_NE(window->GetEnemyPanelInUse(), nullptr);
    EXPECT_EQ(RowUnits(), (std::vector<TactUnit*>{&soldier, &enemy}));
    EXPECT_EQ(window->GetLayoutMode(), 4);
    EXPECT_EQ(window->GetLayoutRow(), 1) << "the enemy panel does not count";

    // The test leaves selectedEnemyId alone: selecting a soldier is enough to take the enemy panel
    // out.
    battle.Select({&soldier});
    Frames(1);
    EXPECT_EQ(window->GetEnemyPanelInUse(), nullptr);
    EXPECT_EQ(RowUnits(), std::vector<TactUnit*>{&soldier});
}

TEST_F(TactGameWndPanelsTest, TheLayoutRowAndModeFollowTheCountAndTheCurrentPanel)
{
    TactUnit& first = battle.AddSoldier(0);
    battle.Select({&first});
    Frames(1);
    EXPECT_EQ(window->GetCurrentPanel(), window->GetUnitPanels()[0]);
    // A single panel is both the first and the last of the row, and being first decides: mode 1,
    // not the 3 of a current last panel.
    EXPECT_EQ(window->GetLayoutMode(), 1) << "the first-panel test comes first";
    EXPECT_EQ(window->GetCurrentPanel()->GetRequestedModes(), kCurrentModes);

    for (int32_t slot = 1; slot < 7; ++slot) battle.AddSoldier(slot);
    TactUnit& eighth = battle.AddSoldier(7);
    // The first unit given to Select is the main one, so the eighth soldier's panel becomes
    // current and the first soldier is merely selected too.
    battle.Select({&eighth, &first});
    Frames(2);
    EXPECT_EQ(window->GetUnitPanels().size(), 8u);
    // Eight panels use row 7, so the row is not simply the count.
    EXPECT_EQ(window->GetLayoutRow(), 7);
    EXPECT_EQ(window->GetLayoutMode(), 3);
    EXPECT_EQ(window->GetUnitPanels()[0]->GetRequestedModes(), CUnitPanel::kModeMultiselection)
        << "still selected, no longer current";
    EXPECT_EQ(window->GetUnitPanels()[1]->GetRequestedModes(), 0);
}

TEST_F(TactGameWndPanelsTest, ASlideTakesItsTimeAndAppliesTheModesAtItsEnd)
{
    TactUnit& soldier = battle.AddSoldier(0);
    // Ends the slide that adding the soldier started, so the clock read below belongs to the
    // selection.
    Settle();
    battle.Select({&soldier});
    Frames(1);
    CUnitPanel& panel = *window->GetUnitPanels()[0];
    EXPECT_GE(window->GetSlideClock(), 0);
    EXPECT_EQ(panel.GetAppliedModes(), 0) << "not before the slide ends";
    Frames(4);
    EXPECT_GE(window->GetSlideClock(), 0);
    // The clock is back at 0 straight after the call, without a frame in between.
    window->LayoutUnitPanels(true);
    EXPECT_EQ(window->GetSlideClock(), 0) << "a relayout restarts the slide";
    Settle();
    // -1 means that no slide is running; 0 and above is time into one.
    EXPECT_EQ(window->GetSlideClock(), -1);
    EXPECT_EQ(panel.GetAppliedModes(), kCurrentModes);
    EXPECT_EQ(panel.GetInfoAbsoluteX(), 530) << "one panel, first and current";
}

// The table lays six panels out for a window wider than the GUI's 4:3
// width: there the row keeps inside the window, its panels in their order
// and apart, whichever panel is the current one.
TEST_F(TactGameWndPanelsTest, SixPanelsEndInsideTheWindow)
{
    std::vector<TactUnit*> soldiers;
    for (int32_t slot = 0; slot < 6; ++slot) soldiers.push_back(&battle.AddSoldier(slot));
    // No selection, then the first, a middle and the last panel as the current one. The empty case
    // must come first, since the loop never deselects. The cast gives the list one element type; a
    // bare nullptr would not compile here.
    for (TactUnit* selected : {static_cast<TactUnit*>(nullptr), soldiers[0], soldiers[2], soldiers[5]}) {
        if (selected) battle.Select({selected});
        // Positions are still changing during a slide, so they are measured after it.
        Settle();
        const std::vector<CUnitPanel*>& row = window->GetUnitPanels();
        ASSERT_EQ(row.size(), 6u);
        const int layout = window->GetLayoutMode();
        EXPECT_GE(row.front()->GetInfoAbsoluteX(), window->GetAbsoluteX()) << "mode " << layout;
        EXPECT_LE(row.back()->GetInfoAbsoluteX() + row.back()->GetInfoWidth(),
                  window->GetAbsoluteX() + window->GetWidth())
            << "mode " << layout;
        for (size_t i = 1; i < row.size(); ++i)
            EXPECT_GE(row[i]->GetInfoAbsoluteX(), row[i - 1]->GetInfoAbsoluteX() + row[i - 1]->GetInfoWidth())
                << "mode " << layout << ", panel " << i;
    }
}

}  // namespace
}  // namespace paneltest

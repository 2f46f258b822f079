// The unit command panel of the battle window file on the battle double:
// the actions its controls send, its groups and rectangle, the plan list
// and its step removal, the fire-mode boxes, the per-frame read-back and
// the mind-control group.
#include <gtest/gtest.h>

#include "TactGameLib/Gui/TactGameWnd.h"
#include "TactGameLib/tests/gui/PanelFixture.h"
#include "TactGameLib/tests/support/BattleWindowDouble.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/controls/GUIStackedBar.h"

namespace paneltest {
namespace {

// Fixture for the command panel, with one selected soldier and the panel's groups showing. Tests
// click controls by name and read the started actions back from the recorder, or change the unit
// and let a frame carry the change into the controls. That read-back can start actions too, so
// tests empty the recorder before the step they examine. Requested and applied modes are separate
// sets: SetRequestedModes changes the first, and ApplyRequestedModes carries it over to the
// second.
class UnitPanelTest : public PanelTest {
protected:
    UnitPanelTest()
    {
        soldier = &battle.AddSoldier(0);
        battle.Select({soldier});
        ShowAllGroups(*soldier);
    }
    // Requests the groups and applies them at once instead of waiting for a slide. The frame then
    // fills the controls from the unit, and the last call throws away the actions this started.
    void ShowAllGroups(TactUnit& unit)
    {
        panel->SetUnit(&unit);
        panel->SetRequestedModes(kAllPanelGroups);
        panel->ApplyRequestedModes();
        Frames(1);
        Actions();
    }
    // The actions the panel started since the last call.
    std::vector<std::string> Actions() { return input.Take(); }
    // A missing list gives no rows rather than a crash, so the comparison with the expected rows
    // reports it.
    std::vector<std::string> PlanRows() const
    {
        std::vector<std::string> rows;
        const auto* list = ControlAs<CGUIListBox>("ListboxPlan");
        for (int i = 0; list && i < list->GetItemCount(); ++i) rows.push_back(wndtest::ShownText(list->GetItem(i)));
        return rows;
    }

    // Taking the entries also empties the recorder, so every call to Actions starts a new stretch.
    CRecordingInput input;
    TactUnit* soldier = nullptr;
};

// The text under which the recorder notes a started action, for example "start 125".
std::string Action(int code) { return "start " + std::to_string(code); }

TEST_F(UnitPanelTest, ControlsSendTheirActions)
{
    CItem& rifle = battle.Hold(*soldier, itemtest::kRifle, CPanelBattle::kDoubleHand, itemtest::kRifleClip, 10);
    // A second fire mode for the box to choose.
    rifle.weapon.availableModes.push_back(rifle.weapon.availableModes.front());
    // The boxes follow the weapon's modes in a frame, so the second box cannot be clicked before
    // this.
    Frames(1);
    const struct {
        const char* control;
        int code;
    } cases[] = {
        {"CheckAttack2", 112},     {"CheckCrouch", 125}, {"CheckRun", 122},  {"CheckGroundAttack", 128},
        {"CheckDelayAttack", 129}, {"CheckMove", 118},   {"CheckMove", 120},  // unticked again
        {"CheckUse", 119},         {"ButtonClear", 115},
    };
    // The order of the cases matters for CheckMove: its first click ticks the box and sends 118,
    // the second unticks it and sends 120.
    for (const auto& c : cases) {
        Actions();
        ASSERT_TRUE(harness.Click(c.control)) << c.control;
        const std::vector<std::string> sent = Actions();
        // An ASSERT, because front() on an empty list is undefined.
        ASSERT_FALSE(sent.empty()) << c.control;
        // Only the first action is compared; a click may start others after it.
        EXPECT_EQ(sent.front(), Action(c.code)) << c.control;
        // Lets the panel read the unit back before the next click.
        Frames(1);
    }
}

TEST_F(UnitPanelTest, GroupsFollowTheModeSets)
{
    using P = CUnitPanel;
    const char* groups[] = {"ControlMindControl",   "ControlMultiselection", "ControlPlanButtons",
                            "ControlBottomButtons", "ControlLeftButtons",    "ControlRightButtons"};
    const struct {
        int32_t requested, applied;
        bool shown[6];
    } cases[] = {
        {0, 0, {false, false, false, false, false, false}},
        {P::kModeMindControl, 0, {true, false, false, false, false, false}},
        {0, P::kModeMultiselection | P::kModePlanButtons, {false, true, true, false, false, false}},
        {P::kModePlanMode, 0, {false, false, false, true, false, false}},
        {P::kModeLeftButtons, P::kModeRightButtons, {false, false, false, false, false, false}},
        {kAllPanelGroups, kAllPanelGroups, {false, true, true, true, true, true}},
    };
    for (const auto& c : cases) {
        panel->SetUnit(soldier);
        panel->SetRequestedModes(c.applied);
        // The applied set is filled through a first request, and then the request is replaced.
        // This is how the two sets come to differ.
        panel->ApplyRequestedModes();
        panel->SetRequestedModes(c.requested);
        for (int g = 0; g < 6; ++g)
            EXPECT_EQ(IsShown(groups[g]), c.shown[g]) << groups[g] << " " << c.requested << "/" << c.applied;
    }
}

TEST_F(UnitPanelTest, OccupiedRectangleCoversTheRequestedGroups)
{
    const auto edges = [this](const char* name) {
        const CGUIDrawable* control = dynamic_cast<const CGUIDrawable*>(Control(name));
        // Gives left, top, right and bottom, whereas GetOccupiedRect fills in position and size.
        // The comparisons therefore add the size to the position.
        return std::array<int, 4>{control->GetAbsoluteX(), control->GetAbsoluteY(),
                                  control->GetAbsoluteX() + control->GetWidth(),
                                  control->GetAbsoluteY() + control->GetHeight()};
    };
    int rect[4];
    // With no group requested, the rectangle is exactly that of the information panel.
    panel->SetRequestedModes(0);
    panel->GetOccupiedRect(rect);
    const auto own = edges("UnitInfoPanel");
    EXPECT_EQ((std::array<int, 4>{rect[0], rect[1], rect[0] + rect[2], rect[1] + rect[3]}), own);
    panel->SetRequestedModes(CUnitPanel::kModeMindControl | CUnitPanel::kModePlanButtons | CUnitPanel::kModePlanMode |
                             CUnitPanel::kModeLeftButtons | CUnitPanel::kModeRightButtons);
    // No apply and no frame come in between: the rectangle goes by the requested groups, shown or
    // not.
    panel->GetOccupiedRect(rect);
    // Each edge comes from a different group, so a group left out of the calculation shows up in
    // its own edge.
    EXPECT_EQ(rect[0], edges("ControlLeftButtons")[0]);
    EXPECT_EQ(rect[1], edges("ControlMindControl")[1]);
    EXPECT_EQ(rect[0] + rect[2], edges("ControlRightButtons")[2]);
    EXPECT_EQ(rect[1] + rect[3], edges("ControlBottomButtons")[3]) << "the last group that applies wins";
}

TEST_F(UnitPanelTest, DeleteTakesBackTheChosenOrTheLastTask)
{
    // Three turn tasks over the three steps; the row chooses the first task taken back.
    const auto plan = [this] {
        battle.SetPlan(*soldier, {6, 8, 11});
        TaskList& tasks = soldier->planner->taskList;
        // Leaves exactly the three tasks added below, whatever SetPlan put there.
        tasks.Clear();
        for (int32_t i = 0; i < 3; ++i) {
            UnitTask task;
            task.action = 33;
            // Each task covers a single step, so list row i belongs to task i.
            task.firstPlanIndex = task.lastPlanIndex = soldier->planner->plan.beginIndex + i;
            tasks.Add(task);
        }
        Frames(1);
    };
    auto* list = ControlAs<CGUIListBox>("ListboxPlan");
    const struct {
        int row;
        int32_t tasksLeft;
    } cases[] = {{1, 1}, {2, 2}, {-1, 2}};
    // Row 1 takes back the second and third task and leaves 1, row 2 takes back the third and
    // leaves 2, and without a chosen row only the last task goes. The plan is rebuilt each time
    // because the click before has shortened it.
    for (const auto& c : cases) {
        plan();
        ASSERT_EQ(list->GetItemCount(), 3);
        list->SelectItem(c.row, false);
        ASSERT_TRUE(harness.Click("ButtonDel"));
        EXPECT_EQ(soldier->planner->taskList.Count(), c.tasksLeft) << c.row;
    }
    plan();
    TactUnit& other = battle.AddSoldier(1);
    // With two units selected the row no longer counts. Row 0 would otherwise take back all three
    // tasks, but only the last goes and 2 are left.
    battle.Select({soldier, &other});
    list->SelectItem(0, false);
    ASSERT_TRUE(harness.Click("ButtonDel"));
    EXPECT_EQ(soldier->planner->taskList.Count(), 2) << "several units: the last task";
}

TEST_F(UnitPanelTest, PlanListNamesTheActionOfEachStep)
{
    // The names follow the codes in order, from 6 for "Move" to 35 for "Swap hands". The unknown
    // 99 still gets a row, though an empty one, so that rows and steps stay in line.
    battle.SetPlan(*soldier, {6, 8, 11, 24, 27, 33, 34, 35, 99});
    Frames(1);
    EXPECT_EQ(PlanRows(), (std::vector<std::string>{"Move", "Equip", "Use door", "Use item", "Change fire mode", "Turn",
                                                    "Reload", "Swap hands", ""}));
}

TEST_F(UnitPanelTest, AtMostFourFireModeBoxes)
{
    const auto shownBoxes = [this] {
        int shown = 0;
        for (const char* box : {"CheckAttack1", "CheckAttack2", "CheckAttack3", "CheckAttack4"})
            shown += IsShown(box) ? 1 : 0;
        return shown;
    };
    Frames(1);
    // The soldier starts with empty hands, so no box has a mode to stand for.
    EXPECT_EQ(shownBoxes(), 0) << "no weapon";
    CItem& rifle = battle.Hold(*soldier, itemtest::kRifle, CPanelBattle::kDoubleHand, itemtest::kRifleClip, 10);
    Frames(1);
    EXPECT_EQ(shownBoxes(), int(rifle.weapon.availableModes.size()));
    // A reference to the weapon's own list: the modes added to it are what the panel reads in the
    // next frame.
    std::vector<int>& modes = rifle.weapon.availableModes;
    ASSERT_FALSE(modes.empty());
    while (modes.size() < 6) modes.push_back(modes.front());
    Frames(1);
    // Six modes share four boxes; those beyond the fourth have none.
    EXPECT_EQ(shownBoxes(), 4);
}

TEST_F(UnitPanelTest, TheReadBackSendsActionsButRaisesNoTutorial)
{
    EnableTutorials();
    // A second soldier becomes the main unit, and the frame after the selection uses up the
    // actions of the change before the real check.
    TactUnit& main = battle.AddSoldier(1);
    battle.Select({&main});
    Frames(1);
    Actions();
    // The stance is set on the unit and not by a click, so the crouch box is ticked by the
    // read-back.
    main.planingStandStanceMode = 1;
    Frames(1);
    const std::vector<std::string> sent = Actions();
    // Searched for rather than compared with the whole list, since the read-back may start other
    // actions as well.
    EXPECT_NE(std::find(sent.begin(), sent.end(), Action(125)), sent.end());
    EXPECT_TRUE(QueuedTutorials().empty());
}

TEST_F(UnitPanelTest, TheCampaignsSecondBattleRaisesTheAttackTypeHint)
{
    EnableTutorials();
    // One hint of the panel's group waits at a time: each frame starts with
    // the queue emptied (shown).
    const auto raisedWithin = [this](int frames) {
        // The hint may take several frames to have its turn, so it passes if it turns up in any of
        // them.
        for (int f = 0; f < frames; ++f) {
            tutorials.Clear(false);
            Frames(1);
            const std::vector<int> queued = QueuedTutorials();
            if (std::find(queued.begin(), queued.end(), 28) != queued.end()) return true;
        }
        return false;
    };
    // The same eight frames are tried for both battles, so the mission count is the only
    // difference between them.
    battle.Game().missionCount = 1;
    EXPECT_FALSE(raisedWithin(8)) << "the first battle";
    battle.Game().missionCount = 2;
    EXPECT_TRUE(raisedWithin(8)) << "the second battle";
}

TEST_F(UnitPanelTest, PlanModeEndsWhenSeveralUnitsAreSelected)
{
    panel->SetRequestedModes(0);
    // Plan mode starts from an empty request, so its bit can only come from the toggle.
    panel->TogglePlanMode();
    EXPECT_TRUE(panel->GetRequestedModes() & CUnitPanel::kModePlanMode);
    TactUnit& other = battle.AddSoldier(1);
    battle.Select({soldier, &other});
    // Nothing is toggled back by hand: the frame finds two selected units and withdraws the
    // request itself.
    Frames(1);
    EXPECT_FALSE(panel->GetRequestedModes() & CUnitPanel::kModePlanMode);
}

TEST_F(UnitPanelTest, MindControlShowsTheControlledUnit)
{
    TactUnit& victim = battle.AddSoldier(1);
    CUnitHealth& health = victim.GetVYXUnit()->GetHealth();
    // Takes the victim's bar below full. With a maximum of 50, for example, segment 0 would be 47
    // / 50, or 94 percent.
    health.AddDamage(3, 0, 0);
    // The controller points to its victim by unit id, and -1 means none. The panel requests the
    // group itself on finding the id in a frame and drops it when the id is gone.
    soldier->mindControllInfo.mindControllsUnit = victim.id;
    Frames(1);
    EXPECT_TRUE(panel->GetRequestedModes() & CUnitPanel::kModeMindControl);
    EXPECT_EQ(Shown("LabelControledName"), "Hawk");
    auto* bar = ControlAs<CGUIStackedBar>("HealthBarControled");
    ASSERT_NE(bar, nullptr);
    EXPECT_NEAR(bar->GetSegment(0).percent, float(health.GetCurrent()) * 100.0f / float(health.GetMaximum()), 0.01f);
    soldier->mindControllInfo.mindControllsUnit = -1;
    Frames(1);
    EXPECT_FALSE(panel->GetRequestedModes() & CUnitPanel::kModeMindControl);
}

TEST_F(UnitPanelTest, SquadSlotButtonsActOnlyForSquadSlots)
{
    // Hides the fixture's member of the same name, so the calls to input below read this recorder,
    // while Actions still reads the member.
    CRecordingInput input;
    CGUIWnd* battleWindow = new CTactGameWnd(CTactGameWnd::kWindowFile, &harness.GetDesktop());  // the manager's
    ASSERT_EQ(CTactGameWnd::Get(), battleWindow);
    // The new battle window would otherwise lie over the panel's window and take the clicks.
    harness.GetManager().RaiseAndActivate(window);  // the panel's window on top again
    // Drops whatever creating and raising the windows started, so the next list holds the click
    // alone.
    input.Take();
    ASSERT_TRUE(harness.Click("ButtonAliens"));
    EXPECT_EQ(input.TakeActions("dispatch"), std::vector<int32_t>{CTactGameWnd::kActionActivateSlot});
    // Slot 9 lies outside the squad, so the same button starts no action and sends no command.
    TactUnit& stray = battle.AddSoldier(9);
    battle.Select({&stray});
    ShowAllGroups(stray);
    ASSERT_TRUE(harness.Click("ButtonAliens"));
    EXPECT_TRUE(input.Take().empty());
    EXPECT_TRUE(harness.TakeCommands().empty());
}

TEST_F(UnitPanelTest, OrderBoxShowsTheToolOfTheHandItem)
{
    // The fixture selected the soldier, so the selection is cleared first to reach the state
    // without a main unit.
    battle.Select({});
    Frames(1);
    EXPECT_TRUE(Control("CheckAttack")->IsDisabled()) << "no main unit";
    battle.Select({soldier});
    // The tool comes from the item in hand, and the box takes its text and its enabled state from
    // it in the next frame.
    battle.Hold(*soldier, itemtest::kRifle, CPanelBattle::kDoubleHand, itemtest::kRifleClip, 10);
    Frames(1);
    EXPECT_FALSE(Control("CheckAttack")->IsDisabled());
    EXPECT_EQ(Shown("CheckAttack"), "Attack");
    EXPECT_EQ(Tooltip("CheckAttack"), "Attack with the weapon in hand");
}

// The tool kind comes from the rifle's fire mode, a row of the tests'
// tables that each case rewrites: its damage type's kind, its scanner area
// and its autonomous part.
TEST_F(UnitPanelTest, OrderBoxNamesEachToolKind)
{
    battle.Select({soldier});
    CItem& rifle = battle.Hold(*soldier, itemtest::kRifle, CPanelBattle::kDoubleHand, itemtest::kRifleClip, 10);
    // The mode is a table row that the weapon reads through a const pointer. The cast lets the
    // test change the row itself, so the weapon sees each case without being given a new item.
    auto& mode = const_cast<SubWAM&>(*rifle.weapon.GetCurrentMode());
    // Looked up through the mode's own index, so it is the row that decides the tool kind; at()
    // stops the test if the index is out of range.
    SubDmgtype& damage = battle.Data().dmgtype.list.at(size_t(mode.dmgtypeindex));
    const struct {
        int damageKind;
        bool scanner, autonomous;
        const char *text, *tooltip;
    } cases[] = {
        {8, false, false, "Heal", "Heal with the item in hand"},        // tool kind 2
        {9, false, false, "Repair", "Repair with the item in hand"},    // 3
        {10, false, false, "Repair", "Repair with the item in hand"},   // 4
        {0, true, false, "Scan", "Scan with the item in hand"},         // 5
        {0, false, true, "Place", "Place the item in hand"},            // 6
        {0, false, false, "Attack", "Attack with the weapon in hand"},  // 1
    };
    // Every case sets all three properties, taking away the scanner and autonomous parts it does
    // not use. Otherwise the scanner of the fourth case would still be there in the fifth, and the
    // plain attack at the end would not be reached.
    for (const auto& c : cases) {
        damage.kind = c.damageKind;
        mode.radius = c.scanner ? std::make_shared<Radiusweapon>() : nullptr;
        if (mode.radius) mode.radius->isscanner = true;
        mode.autonom = c.autonomous ? std::make_shared<Autonomweapon>() : nullptr;
        Frames(1);
        EXPECT_FALSE(Control("CheckAttack")->IsDisabled()) << c.text;
        EXPECT_EQ(Shown("CheckAttack"), c.text);
        EXPECT_EQ(Tooltip("CheckAttack"), c.tooltip);
    }
}

}  // namespace
}  // namespace paneltest

// The battle equipment window of the packed content on the battle double,
// through the window harness: double-clicks sending items to the ground or
// into the craft by the active tab, a held item let go outside the grids,
// the two reset buttons, the unit row with a mind-controlled member, the
// ground lists, OK handing each unit its moves and Cancel dropping them;
// and the window file, its code and its texts agree.
#include "TactGameLib/Gui/TactEquipmentWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/Gui/UnitInfoPanel.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/tests/support/EquipmentBattle.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/TactEquipSlots.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/support/WindowContentCheck.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/Messages.h"
#include "VyxLib/shell/VyxBasicWndManager.h"

namespace paneltest {
namespace {

using namespace itemtest;

// Shared by the fixture's window and by the second window of the last test, so both are built from
// the same window file.
constexpr const char* kWindowFile = "Interface/Configs/Tactical/TactEquipmentWnd_opt.txt";

// Joins a real equipment window to the battle double. A test puts live items on soldiers or on the
// ground, calls Open, and then acts through mouse input on the item controls. The results are read
// from TactEquipSlots: the working inventory, ground and craft storage of a unit's slot, and the
// list of moves recorded there. A live item and its working copy are matched by tag, because the
// controls carry the id of the copy.
class TactEquipmentTest : public testing::Test {
protected:
    // The window is built and registered hidden, so a test can still add units and items before
    // Open shows it.
    TactEquipmentTest()
    {
        window = new CTactEquipmentWnd(kWindowFile, &harness.GetDesktop());
        harness.GetManager().RegisterWindow(window);
        window->Hide();
    }
    // This body runs before the members are destroyed, and they go in reverse order: the battle
    // first, the harness with its window manager after it. Hiding the window and resetting the
    // slots here ends their use of the units while these still exist.
    ~TactEquipmentTest() override
    {
        window->Hide();
        if (TactEquipSlots* slots = TactGame::GetEquipSlots()) slots->ResetAll();
    }

    TactUnit& Soldier(int32_t slot, bool craft = false) { return battle.AddOutfittedSoldier(slot, craft); }
    int Put(TactUnit& unit, int itemTemplate, const char* slot, int column, int row)
    {
        return battle.PutItem(unit, itemTemplate, slot, column, row);
    }
    int OnGround(TactUnit& unit, int itemTemplate, int rounds = 0)
    {
        return battle.PutOnGround(unit, itemTemplate, rounds);
    }
    // Units and items have to be in place before this call. The slot is selected ahead of Show so
    // that the window comes up on that unit, and the frame after it gives the window one update
    // before a test looks for its controls.
    void Open(TactUnit& selected)
    {
        Slots().SelectSlot(selected.slot);
        window->Show();
        harness.StepFrames(1);
    }
    TactEquipSlots& Slots() { return *TactGame::GetEquipSlots(); }
    const SEquipSlotState& State(const TactUnit& unit) { return Slots().GetSlot(unit.slot); }
    // The moves stand in the order they were made, and tests index them by it. This is a reference
    // into the slot's state, so each call shows the list as it is now, also after a reset.
    const std::vector<SSimpleTransaction>& Moves(const TactUnit& unit) { return State(unit).transaction.transactions; }
    // The working copy's item of the tag of the live item `itemId`, -1 when none.
    static int CopyIn(const Inventory* inventory, int tag)
    {
        // A null inventory ends the loop before its first pass and so gives -1 too, the same
        // answer as for a tag that is not there.
        for (int i = 0; inventory && i < inventory->GetSlotCount(); ++i) {
            const InventorySlot* slot = inventory->GetSlot(i);
            const int entry = slot ? slot->FindEntryIndexByTag(tag) : -1;
            // The id returned is that of the copy, which is what ItemControl compares with; the
            // live id would not serve there.
            if (entry >= 0) return slot->GetEntry(entry)->itemId;
        }
        return -1;
    }
    // Takes the id of a live item. The tag is the link from it to the working copy, wherever that
    // copy has been moved. The item must exist, as the result of the lookup is used unchecked.
    int Tag(int itemId) { return battle.Items().GetItem(itemId)->tagId; }
    bool OnWorkGround(const TactUnit& unit, int tag)
    {
        // A unit without a working ground gives false, like a ground that lacks the tag.
        const Ground* ground = State(unit).workGround.get();
        for (int s = 0; ground && s < ground->GetSlotCount(); ++s)
            if (ground->GetSlotAt(s)->ContainsTag(tag)) return true;
        return false;
    }
    // The shown item control of the item, or null.
    static CGUIWnd* ItemControl(const CGUIWnd* node, int itemId)
    {
        // Searches depth first. A hidden child is passed over together with everything below it,
        // so an item whose page or parent is hidden counts as not shown.
        for (int i = 0; node && i < node->GetChildCount(); ++i) {
            auto* child = dynamic_cast<CGUIWnd*>(node->GetChild(i));
            if (!child || child->IsHidden()) continue;
            const auto* control = dynamic_cast<const CGUIControl*>(child);
            // The id is kept as the control's row value. The name is tested as well, since other
            // controls may carry a row value that happens to equal an item id.
            if (control && child->GetName().Equals("ControlInventoryItem") && GetListRowValue(*control) == itemId)
                return child;
            if (CGUIWnd* found = ItemControl(child, itemId)) return found;
        }
        return nullptr;
    }
    void Press(int x, int y, int presses, bool right = false)
    {
        harness.MouseTo(x, y);
        // All presses are sent before a frame is stepped, so with `presses` at 2 the second
        // follows the first at once and counts as a double click. The marker event goes to the
        // manager ahead of each press.
        for (int i = 0; i < presses; ++i) {
            harness.GetManager().OnEvent(geInputMarker, 0, 0, 0, 0, 1);
            if (right) {
                harness.GetDesktop().OnRButtonDown(plat::MK_RBUTTON);
                harness.GetDesktop().OnRButtonUp(0);
            } else {
                harness.GetDesktop().OnLButtonDown(plat::MK_LBUTTON);
                harness.GetDesktop().OnLButtonUp(0);
            }
        }
        harness.StepFrames(1);
    }
    void DoubleClickItem(int itemId)
    {
        const CGUIWnd* control = ItemControl(window, itemId);
        // A failed ASSERT leaves only this helper. The calling test runs on, and its later checks
        // may then fail as a consequence.
        ASSERT_NE(control, nullptr) << itemId;
        int x = 0, y = 0;
        wndtest::CWindowHarness::CentreOf(*control, x, y);
        Press(x, y, 2);
    }
    // Holds the left button from the centre of the item to the centre of the target and lets go
    // there. Both points are worked out before the press, because the controls may change once the
    // drag has begun.
    void DragItemOnto(int itemId, const CGUIWnd* target)
    {
        const CGUIWnd* control = ItemControl(window, itemId);
        ASSERT_NE(control, nullptr) << itemId;
        ASSERT_NE(target, nullptr);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        wndtest::CWindowHarness::CentreOf(*control, x0, y0);
        wndtest::CWindowHarness::CentreOf(*target, x1, y1);
        harness.MouseTo(x0, y0);
        harness.GetManager().OnEvent(geInputMarker, 0, 0, 0, 0, 1);
        harness.GetDesktop().OnLButtonDown(plat::MK_LBUTTON);
        // The harness's moves are made with the buttons up.
        CVyxBasicWndManager& manager = harness.GetManager();
        for (int step = 1; step <= 8; ++step) {
            // Multiplying before dividing makes the last step land exactly on the target. From x0
            // = 100 to x1 = 205 the first step gives 100 + 105 / 8 = 113 and the eighth gives 205.
            const int x = x0 + (x1 - x0) * step / 8, y = y0 + (y1 - y0) * step / 8;
            manager.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
            // The desktop takes a movement, not a position. Measuring it from the manager's
            // present cursor each time keeps rounding from adding up over the eight steps.
            harness.GetDesktop().OnMouseMove(x - manager.GetCursorX(), y - manager.GetCursorY(), plat::MK_LBUTTON);
        }
        harness.GetDesktop().OnLButtonUp(0);
        harness.StepFrames(1);
    }
    // ItemControl skips hidden controls, so the tab has to be shown, and a frame stepped, before
    // an item on it can be clicked.
    void ShowTab(int tab)
    {
        window->GetItemsTabSheet()->SelectTab(tab, true);
        harness.StepFrames(1);
    }
    CGUIWnd* Find(const char* name) const { return FindControl(window, name); }

    wndtest::CWindowHarness harness;
    CEquipmentBattle battle;
    CTactEquipmentWnd* window = nullptr;  // the manager's
};

TEST_F(TactEquipmentTest, ADoubleClickSendsAnItemToTheGroundOrIntoTheCraftByTheActiveTab)
{
    // The same gesture is made three times: with the ground tab shown, with the craft tab shown,
    // and on an item already in the craft. Only the tab and the place of the item decide where it
    // goes.
    TactUnit& soldier = Soldier(0, true);
    const int pistol = Put(soldier, kPistol, "Bag", 0, 0);
    const int clip = Put(soldier, kPistolClip, "Bag", 3, 0);
    Open(soldier);
    // The soldier was made with a craft, and the later steps need its storage as a target, so the
    // test stops here when there is none.
    ASSERT_NE(State(soldier).workCraftStorage, nullptr);
    DoubleClickItem(CopyIn(State(soldier).workInventory.get(), Tag(pistol)));
    EXPECT_EQ(CopyIn(State(soldier).workInventory.get(), Tag(pistol)), -1);
    EXPECT_TRUE(OnWorkGround(soldier, Tag(pistol))) << "the ground tab is shown";
    ShowTab(CTactEquipmentWnd::kCraftTab);
    DoubleClickItem(CopyIn(State(soldier).workInventory.get(), Tag(clip)));
    EXPECT_NE(CopyIn(State(soldier).workCraftStorage.get(), Tag(clip)), -1) << "the craft tab is shown";
    // Two moves are expected, in the order of the clicks: entry 0 is the pistol to the ground,
    // entry 1 the clip into the craft.
    ASSERT_EQ(Moves(soldier).size(), 2u);
    EXPECT_TRUE(Moves(soldier)[0].IsTargetGround());
    EXPECT_TRUE(Moves(soldier)[1].isTargetVYX);
    // A move names its source by the template of the slot, not by the slot's index, so the Bag is
    // looked up by name and its template compared.
    EXPECT_EQ(
        Moves(soldier)[1].sourceSlot,
        State(soldier).workInventory->GetSlot(State(soldier).workInventory->FindSlotByName("Bag"))->GetTemplate());
    // Back from the craft into the unit's equipment.
    DoubleClickItem(CopyIn(State(soldier).workCraftStorage.get(), Tag(clip)));
    // CopyIn looks through all slots of the unit, so the test does not fix which of them receives
    // the clip.
    EXPECT_NE(CopyIn(State(soldier).workInventory.get(), Tag(clip)), -1);
    ASSERT_EQ(Moves(soldier).size(), 3u);
    EXPECT_TRUE(Moves(soldier)[2].isSourceVYX);
}

TEST_F(TactEquipmentTest, AHeldItemLetGoOutsideTheGridsLandsOnTheGroundOrInTheCraft)
{
    // Dropping an item on an occupied place leaves the covered item held by the cursor. Each round
    // makes such a swap and then clicks outside the grids, which lets the held item go to the
    // place the active tab stands for.
    TactUnit& soldier = Soldier(0, true);
    const int pistol = Put(soldier, kPistol, "Bag", 0, 0);
    const int grenade = Put(soldier, kGrenade, "Belt", 0, 0);
    const int second = Put(soldier, kPistol, "Bag", 2, 1);
    Open(soldier);
    // This pointer is kept over both rounds, which holds only as long as nothing rebuilds the
    // working copies; the test makes no reset.
    const Inventory* work = State(soldier).workInventory.get();
    for (const int tab : {CTactEquipmentWnd::kGroundTab, CTactEquipmentWnd::kCraftTab}) {
        ShowTab(tab);
        // Round one drops the grenade on the pistol, and the pistol leaves for the ground. Round
        // two drops the second pistol on the grenade, which now lies where the first pistol was,
        // and the grenade leaves for the craft.
        const int dropped = tab == CTactEquipmentWnd::kGroundTab ? grenade : second;
        const int covered = tab == CTactEquipmentWnd::kGroundTab ? pistol : grenade;
        // Read before the drag, as it is needed twice: to find the control to drop on, and to
        // recognise the item held afterwards.
        const int coveredCopy = CopyIn(work, Tag(covered));
        DragItemOnto(CopyIn(work, Tag(dropped)), ItemControl(window, coveredCopy));
        const auto* held = dynamic_cast<const CGUIControl*>(window->GetDraggedControl());
        ASSERT_NE(held, nullptr) << "the covered item is held";
        ASSERT_EQ(GetListRowValue(*held), coveredCopy);
        const CGUIWnd* outside = Find("ButtonReset");
        int x = 0, y = 0;
        wndtest::CWindowHarness::CentreOf(*outside, x, y);
        // Aims 40 pixels below the centre of the button, so that the click is meant for a spot
        // outside the grids and not for the button itself.
        Press(x, y + 40, 1);
        EXPECT_EQ(window->GetDraggedControl(), nullptr);
        if (tab == CTactEquipmentWnd::kGroundTab)
            EXPECT_TRUE(OnWorkGround(soldier, Tag(covered)));
        else
            EXPECT_NE(CopyIn(State(soldier).workCraftStorage.get(), Tag(covered)), -1);
    }
}

TEST_F(TactEquipmentTest, ResetRestoresTheSelectedUnitAndResetAllEveryUnit)
{
    TactUnit& first = Soldier(0);
    TactUnit& second = Soldier(1);
    // Index 0 belongs to the first soldier and index 1 to the second; the loop and the checks
    // below rely on this order.
    const int pistols[] = {Put(first, kPistol, "Bag", 0, 0), Put(second, kPistol, "Bag", 0, 0)};
    Open(first);
    // The second unit is handled before the first, so the first is still the selected one when
    // ButtonReset is clicked.
    for (TactUnit* unit : {&second, &first}) {
        window->SelectUnitSlot(unit->slot);
        harness.StepFrames(1);
        // The comparison serves as the index: false, or 0, for the first unit and true, or 1, for
        // the second.
        DoubleClickItem(CopyIn(State(*unit).workInventory.get(), Tag(pistols[unit == &second])));
        EXPECT_EQ(Moves(*unit).size(), 1u);
    }
    ASSERT_TRUE(harness.Click("ButtonReset"));
    harness.StepFrames(1);
    EXPECT_TRUE(Moves(first).empty());
    EXPECT_NE(CopyIn(State(first).workInventory.get(), Tag(pistols[0])), -1);
    EXPECT_EQ(Moves(second).size(), 1u) << "the other unit keeps its moves";
    // The first unit is still selected and already restored, so the second losing its moves shows
    // that this button reaches beyond the selection.
    ASSERT_TRUE(harness.Click("ButtonResetAll"));
    harness.StepFrames(1);
    EXPECT_TRUE(Moves(second).empty());
    EXPECT_NE(CopyIn(State(second).workInventory.get(), Tag(pistols[1])), -1);
}

TEST_F(TactEquipmentTest, AMindControlledMemberKeepsItsPlaceButCannotBeSelected)
{
    TactUnit& first = Soldier(0);
    TactUnit& controlled = Soldier(1);
    TactUnit& third = Soldier(2);
    TactUnit& enemy = battle.AddEnemy();
    // The controlled soldier has no slot of its own any more; the slot from before the control, 1,
    // is what keeps its place between slots 0 and 2. All of it is set before Open, so the window
    // first shows the row in this state.
    controlled.slot = -1;
    controlled.mindControllInfo.isMindControlledByUnit = enemy.id;
    controlled.mindControllInfo.slotIdBeforeMC = 1;
    Open(first);
    const std::vector<CUnitInfoPanel*>& panels = window->GetActiveUnitPanels();
    ASSERT_EQ(panels.size(), 3u);
    const TactUnit* expected[] = {&first, &controlled, &third};
    for (size_t i = 0; i < panels.size(); ++i) {
        EXPECT_EQ(panels[i]->GetUnit(), expected[i]) << i;
        EXPECT_FALSE(panels[i]->IsHidden()) << i;
    }
    // The row value of a panel is the slot it selects; -1 stands for a panel with nothing to
    // select.
    EXPECT_EQ(GetListRowValue(*panels[1]), -1);
    EXPECT_LT(panels[0]->GetAbsoluteX(), panels[1]->GetAbsoluteX()) << "a row";
    EXPECT_LT(panels[1]->GetAbsoluteX(), panels[2]->GetAbsoluteX());
    // The controlled unit is clicked first, while slot 0 is still selected, so a wrong selection
    // would show. The click on the third panel then proves that the row does react: the selection
    // goes from 0 to 2.
    for (const size_t i : {size_t(1), size_t(2)}) {
        int x = 0, y = 0;
        wndtest::CWindowHarness::CentreOf(*panels[i], x, y);
        Press(x, y, 1);
        EXPECT_EQ(Slots().GetSelectedSlot(), i == 1 ? 0 : 2) << i;
    }
}

TEST_F(TactEquipmentTest, PureAmmunitionIsListedApartWithItsRounds)
{
    TactUnit& soldier = Soldier(0);
    OnGround(soldier, kPistol);
    // The grenade is given a round as well, yet it is expected among the items and without a
    // number: having rounds does not make a thing pure ammunition.
    OnGround(soldier, kGrenade, 1);
    OnGround(soldier, kRifleClip, 12);
    Open(soldier);
    // Gives one string for each visible row, and an empty one where the label is missing or
    // hidden. Two empty strings thus mean two rows without a number, while a list that is not
    // found gives no strings at all.
    auto rows = [&](const char* list, const char* label) {
        std::vector<std::string> shown;
        auto* box = dynamic_cast<CGUIListBox*>(Find(list));
        for (int i = 0; box && i < box->GetItemCount(); ++i) {
            CGUIControl* row = box->GetItem(i);
            if (row->IsHidden()) continue;
            const CGUIWnd* text = FindControl(row, label);
            shown.push_back(text && !text->IsHidden() ? wndtest::ShownText(text) : "");
        }
        return shown;
    };
    EXPECT_EQ(rows("ListboxItems", "LabelItemNumber"), (std::vector<std::string>{"", ""}));
    EXPECT_EQ(rows("ListboxAddons", "LabelAddonNumber"), (std::vector<std::string>{"12/30"}));
}

TEST_F(TactEquipmentTest, OkHandsEachUnitItsMovesAndLeaves)
{
    TactUnit& first = Soldier(0);
    TactUnit& second = Soldier(1);
    const int pistol = Put(first, kPistol, "Bag", 0, 0);
    Put(second, kPistol, "Bag", 0, 0);
    Open(first);
    DoubleClickItem(CopyIn(State(first).workInventory.get(), Tag(pistol)));
    // Drops the commands posted so far, so that the count after the click covers only what OK
    // posts.
    harness.TakeCommands();
    ASSERT_TRUE(harness.Click("ButtonOk"));
    const auto equipSteps = [](const TactUnit& unit) {
        const UnitPlan& plan = unit.planner->plan;
        int count = 0;
        // The steps are addressed from beginIndex, not from zero: with beginIndex 3 and a size of
        // 2 the loop reads 3 and 4.
        for (int32_t i = 0; i < plan.Size(); ++i) count += plan.GetAt(plan.beginIndex + i)->action == kActionEquip;
        return count;
    };
    EXPECT_EQ(equipSteps(first), 1);
    // The second soldier carries a pistol too but had none moved, so no equip step is planned for
    // it.
    EXPECT_EQ(equipSteps(second), 0);
    const std::vector<SGUICommand> commands = harness.TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].command, CTactEquipmentWnd::kLeaveCommand);
}

TEST_F(TactEquipmentTest, CancelDropsEveryMoveAndLeaves)
{
    TactUnit& first = Soldier(0);
    const int pistol = Put(first, kPistol, "Bag", 0, 0);
    Open(first);
    DoubleClickItem(CopyIn(State(first).workInventory.get(), Tag(pistol)));
    ASSERT_FALSE(Moves(first).empty());
    harness.TakeCommands();
    ASSERT_TRUE(harness.Click("ButtonCancel"));
    const UnitPlan& plan = first.planner->plan;
    for (int32_t i = 0; i < plan.Size(); ++i)
        EXPECT_NE(plan.GetAt(plan.beginIndex + i)->action, kActionEquip) << "a cancelled move is planned";
    // Cancel does more than empty the list of moves: the slot lets go of its working inventory
    // altogether.
    EXPECT_EQ(State(first).workInventory, nullptr) << "the working copies are kept";
    // The live inventory is asked here, so the live id is the right one and no tag is needed.
    EXPECT_TRUE(first.GetInventory(0)->ContainsItem(pistol)) << "the pistol left the soldier";
    const std::vector<SGUICommand> commands = harness.TakeCommands();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].command, CTactEquipmentWnd::kLeaveCommand);
}

TEST_F(TactEquipmentTest, TheWindowFindsEverythingItLooksUp)
{
    // The check has to exist before the window it listens to is built. The fixture's window was
    // made earlier, in the constructor, which is why this test makes another.
    wndtest::CWindowContentCheck check;
    TactUnit& soldier = Soldier(0, true);
    // Items in the bag, in the hands and on the ground, and a soldier with a craft, give the
    // window something to show in its different parts, so their controls and texts are used too.
    Put(soldier, kPistol, "Bag", 0, 0);
    Put(soldier, kRifle, "DoubleHand", 0, 0);
    OnGround(soldier, kRifleClip, 3);
    OnGround(soldier, kPistol);
    // A window made while the check listens.
    auto* checked = new CTactEquipmentWnd(kWindowFile, &harness.GetDesktop());
    harness.GetManager().RegisterWindow(checked);
    Slots().SelectSlot(soldier.slot);
    checked->Show();
    harness.StepFrames(2);
    // The craft page is shown as well, so that what is looked up only there falls under the check.
    checked->GetItemsTabSheet()->SelectTab(CTactEquipmentWnd::kCraftTab, true);
    harness.StepFrames(2);
    check.CheckTexts(*checked, *harness.GetDesktop().GetLocalizationPack());
    // Comparing with an empty list, instead of asking for its size, makes a failure print the
    // reports themselves.
    EXPECT_EQ(check.Reports(), std::vector<std::string>{});
    // The fixture's destructor hides only its own window, so this one is hidden here.
    checked->Hide();
}

}  // namespace
}  // namespace paneltest

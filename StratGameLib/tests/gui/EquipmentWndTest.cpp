// The equipment window: the squad and member it opens on, its three modes,
// the store lists by category, the transfers between store, members, cargo
// and ground, and its window file's content check.
#include <gtest/gtest.h>

#include <string>

#include "StratGameLib/missions/MissionList.h"
#include "StratGameLib/store/Store.h"
#include "StratGameLib/tests/gui/EquipmentWndFixture.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/tests/support/WindowContentCheck.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "VyxLib/windows/ScenePanel.h"
#include "VyxLib/windows/UnitModelCache.h"
#include "jrxkit/gui/controls/GUIButton.h"
#include "jrxkit/gui/controls/GUICheckBox.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUIRadioButton.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/VirtualKeys.h"

namespace equipment_test {
namespace {

// The child index is the member's slot in the squad, and 7 is the craft's button, so the callers
// depend on the order of the children in ContainerUnits.
CGUIControl* StripButton(CEquipmentWnd& window, int child)
{
    CGUIControl* strip = GetControl(&window, "ContainerUnits");
    return dynamic_cast<CGUIControl*>(strip->GetChild(child));
}

TEST_F(EquipmentWndTest, ItOpensOnTheSquadAndMemberAskedForElseOnTheActiveSquad)
{
    // The second argument is a slot, not a position in the list of members: slot 3 holds
    // soldiers[1], the squad's second member.
    Enter(0, 3);
    EXPECT_EQ(window->GetCurrentSquadIndex(), 0);
    EXPECT_EQ(window->GetUnit(), barracks->Get(soldiers[1]));
    Enter(1, 0);
    EXPECT_EQ(window->GetCurrentSquadIndex(), 1);
    EXPECT_EQ(Squads().GetActiveSquadIndex(), 1) << "the squad shown becomes the active one";
    EXPECT_EQ(window->GetUnit(), barracks->Get(soldiers[2]));
    // From the navigation bar: the active squad, its first member.
    Enter();
    // Squad 1 is expected because Enter(1, 0) made it the active one; a window that fell back to
    // squad 0 would fail here.
    EXPECT_EQ(window->GetCurrentSquadIndex(), 1);
    EXPECT_EQ(window->GetUnit(), barracks->Get(soldiers[2]));
    // The member buttons follow the slots: slots 0 and 3 of squad 0.
    Enter(0);
    EXPECT_FALSE(StripButton(*window, 0)->IsHidden());
    EXPECT_TRUE(StripButton(*window, 1)->IsHidden());
    EXPECT_FALSE(StripButton(*window, 3)->IsHidden());
    EXPECT_FALSE(StripButton(*window, 7)->IsHidden()) << "the craft at the base";
}

TEST_F(EquipmentWndTest, AtTheBaseTheShownSquadsEquipmentIsReservedFromTheStore)
{
    const int stored = Stored("Rifle");
    // No squad is shown while the rifles are handed out, so the reservation falls to
    // SetCurrentSquad(0) below. Two rifles are given, yet the store drops by one, as squad 1's
    // rifle is not counted before that squad is shown.
    window->SetCurrentSquad(-1);
    Give(0, 0, "Rifle");
    Give(1, 0, "Rifle");
    window->SetCurrentSquad(0);
    EXPECT_EQ(Stored("Rifle"), stored - 1);
    // Another squad: the first one's rifle comes back, the second's goes.
    window->SetCurrentSquad(1);
    // The return and the new reservation cancel out: a switch that reserved without returning
    // would give stored - 2, and one that only returned would give stored.
    EXPECT_EQ(Stored("Rifle"), stored - 1);
    window->Hide();
    EXPECT_EQ(Stored("Rifle"), stored);
    // A squad whose rifle the store no longer covers loses it.
    for (int i = 0; i < Stock().Size(); ++i)
        if (Stock().GetItem(i)->GetTemplate()->name == "Rifle") Stock().GetStoreItem(i)->count = 0;
    // The count was set to zero while the window was hidden and held nothing, so reserving squad
    // 1's rifle again finds no piece to cover it and the soldier ends up unarmed.
    window->SetCurrentSquad(1);
    EXPECT_FALSE(Squad(1).GetSquadUnit(0)->HasWeapon());
}

TEST_F(EquipmentWndTest, TheModesDecideWhatTheWindowOffers)
{
    // The pointer is kept across the mode changes below, so the strip's buttons have to be shown
    // and hidden in place, not made again.
    CGUIControl* craft = StripButton(*window, 7);
    EXPECT_FALSE(window->itemsPanel->IsHidden());
    EXPECT_TRUE(window->groundPanel->IsHidden());
    EXPECT_FALSE(window->buttonUnloadAll->IsHidden());

    SendCraftAway();
    Enter(0);
    EXPECT_EQ(window->GetMode(), CEquipmentWnd::emAway);
    EXPECT_TRUE(craft->IsHidden());
    EXPECT_TRUE(window->itemsPanel->IsHidden());
    // Away from the base neither the store nor Unload all is offered, and rightCraft is shown
    // instead.
    EXPECT_FALSE(window->rightCraft->IsHidden());
    EXPECT_TRUE(window->buttonUnloadAll->IsHidden());

    ReturnFromBattle();
    Enter(0);
    EXPECT_EQ(window->GetMode(), CEquipmentWnd::emAfterBattle);
    // Entering without a slot after a battle opens on the craft, not on the first member as it
    // does at the base.
    EXPECT_EQ(window->GetCurrentMemberIndex(), CEquipmentWnd::kCraftShown);
    EXPECT_FALSE(window->buttonGetAll->IsHidden());
    EXPECT_FALSE(window->groundPanel->IsHidden());
}

TEST_F(EquipmentWndTest, MemberKeysSelectOnlyShownButtons)
{
    // The shortcuts are bound here so that the test does not depend on the keys the mapping table
    // holds. VK_F1 + 2 is F3 and VK_F1 + 3 is F4, so the number added to VK_F1 is also the slot
    // each key should select.
    BindKey(211, "F3");
    BindKey(212, "F4");
    Enter(0, 0);
    harness.Key(plat::VK_F1 + 2);
    // A key for a hidden button must leave the selection where it was, at slot 0.
    EXPECT_EQ(window->GetCurrentMemberIndex(), 0) << "slot 2 is empty";
    harness.Key(plat::VK_F1 + 3);
    EXPECT_EQ(window->GetUnit(), barracks->Get(soldiers[1]));
}

TEST_F(EquipmentWndTest, AfterABattleTheCargoTakesWhatFitsFromTheGroundInOrder)
{
    ReturnFromBattle();
    Enter(0);
    // The reference is to the window's own list, so it shows what GetAll takes away, while
    // `dropped` keeps all the ids in their first order.
    std::vector<int>& ground = *CEquipmentWnd::GetGroundItems();
    std::vector<int> dropped;
    for (int i = 0; i < 40; ++i) {
        // Even steps make magazines and odd ones rifles, 20 of each, so both kinds are spread over
        // the whole order in which the cargo is filled.
        dropped.push_back(NewItem(i % 2 ? "Rifle" : "RifleMagazine"));
        ground.push_back(dropped.back());
    }
    window->GetAll();
    const Inventory& cargo = Squad(0).GetTransport().inventory;
    const InventorySlot& hold = *cargo.GetSlot(0);
    ASSERT_GT(hold.GetItemCount(), 0);
    // Loaded in ground order; what stayed keeps its order.
    std::vector<int> loaded, left = ground;
    for (const int id : dropped)
        if (hold.ContainsItem(id)) loaded.push_back(id);
    // Together with the next check this finds an item that was lost, or that went into the hold
    // and also stayed on the ground.
    EXPECT_EQ(loaded.size() + left.size(), dropped.size());
    for (const int id : left) EXPECT_FALSE(hold.ContainsItem(id));
    // Sorted ids stand for "order kept" on the premise that NewItem hands out rising ids.
    EXPECT_TRUE(std::is_sorted(left.begin(), left.end()));
    // Moving between ground and hold must leave one use of each item, wherever it ended up.
    for (const int id : dropped) EXPECT_EQ(items->GetItem(id)->usage, 1) << id;

    // A double click puts an item of the cargo back on the ground, last.
    ASSERT_TRUE(window->MoveOutOfInventory(loaded.front()));
    EXPECT_EQ(ground.back(), loaded.front());
    // Without the mission entry nothing leaves an inventory.
    game->GetMissionList().SetActiveIndex(game->GetMissionList().Size() + 5);
    // The active index now lies five past the end of the list, so it names no mission. The refusal
    // has to come before the item is taken out, which the next check confirms by finding it still
    // in the hold.
    EXPECT_FALSE(window->MoveOutOfInventory(loaded.back()));
    EXPECT_TRUE(hold.ContainsItem(loaded.back()));
}

TEST_F(EquipmentWndTest, AnOverloadedCraftKeepsThePlayerHereAfterABattle)
{
    // A small craft, which a few rifles in the cargo overload.
    struct SSmallCraft {
        // VYXcapacity is shared by the whole program. The initializer saves it before the
        // constructor's body lowers it, and the destructor puts it back even when a failed ASSERT
        // leaves the test early, so later tests see the old capacity.
        float saved = VYXcapacity;
        SSmallCraft() { VYXcapacity = 40.0f; }
        ~SSmallCraft() { VYXcapacity = saved; }
    } smallCraft;
    ReturnFromBattle();
    Enter(0);
    int id = 0;
    // Slot -1 puts the rifle into the cargo, and a negative id means that it was not placed. The
    // overload is tested first, so no rifle is added once the craft is too heavy. The loop can
    // also end because the cargo is full, which is why the ASSERT below tells the two ends apart.
    while (!window->IsVehicleOverloaded() && (id = Give(0, -1, "Rifle")) >= 0) {
    }
    ASSERT_TRUE(window->IsVehicleOverloaded()) << "the cargo holds too little to overload the craft";
    // The answer is queued before the switch, which asks its question while it runs. An answer
    // still pending afterwards would mean that no question was asked.
    harness.AnswerWithKey(plat::VK_RETURN);
    window->SwitchToWindow(mwsGlobe);
    EXPECT_FALSE(harness.HasPendingAnswers());
    EXPECT_FALSE(CStratWindowSwitch::Get().IsSwitchPending());
}

TEST_F(EquipmentWndTest, UnloadAllEmptiesTheShownInventoryIntoTheStore)
{
    window->SetCurrentSquad(-1);
    Give(0, 0, "Rifle");
    Give(0, 0, "RifleMagazine");
    window->SetCurrentSquad(0);
    Enter(0, 0);
    // The count is read after squad 0 was shown and its rifle reserved, so giving that rifle back
    // must bring the store to exactly one more.
    const int rifles = Stored("Rifle");
    window->UnloadAll();
    EXPECT_EQ(Stored("Rifle"), rifles + 1);
    EXPECT_FALSE(Squad(0).GetSquadUnit(0)->HasWeapon());
    // Away from the base the command does nothing.
    Give(0, 0, "Rifle");
    SendCraftAway();
    window->UnloadAll();
    // The first UnloadAll left this soldier unarmed, so the weapon found here is the one given
    // since, which the second call must not touch.
    EXPECT_TRUE(Squad(0).GetSquadUnit(0)->HasWeapon());
}

TEST_F(EquipmentWndTest, TheStoreListsFollowTheCategoryRadios)
{
    Enter(0, 0);
    CGUIRadioButton& first = *window->radioFirstSort;
    CGUIRadioButton& second = *window->radioSecondSort;
    // The second radio's boxes are sub-categories of the box checked in the first, so the main
    // category is chosen before the sub-category.
    first.SetChecked(0, true);
    second.SetChecked(1, true);  // rifles
    const std::vector<int> rifles = RowItems(window->listItems);
    ASSERT_FALSE(rifles.empty());
    EXPECT_EQ(items->GetItem(rifles.front())->GetTemplate()->name, "Rifle");
    // Ammunition shows pieces and rounds.
    const std::vector<int> addons = RowItems(window->listAddons);
    ASSERT_FALSE(addons.empty());
    const CGUIControl* magazine = window->listAddons->GetItem(0);
    const CItem& ammo = *items->GetItem(addons.front());
    // The label holds the stored pieces and then the rounds of one piece in brackets: 12 magazines
    // of 30 rounds would read "12 (30)". Row 0 and addons.front() are taken to be the same item.
    EXPECT_EQ(
        TextOf(GetControl(const_cast<CGUIControl*>(magazine), "LabelAddonNumber")),
        std::to_string(Stored(ammo.GetTemplate()->name.CStr())) + " (" + std::to_string(ammo.ammo.roundCount) + ")");

    // A main category with nothing available is disabled and keeps its
    // name, greyed, and with nothing available at all the lists stay empty.
    const std::string name = TextOf(first.GetItem(3));
    // Without this check, a box that never had a name would pass the comparison with `name`
    // further down.
    ASSERT_NE(name, "");
    // Box 3 stands for main category 5, not 3. The integer division drops the sub-category, so ids
    // 500 to 599 all match: 512 / 100 is 5.
    for (int i = 0; i < Stock().Size(); ++i)
        if (Stock().GetItem(i)->GetTemplate()->equipifacecategoryid / 100 == 5)
            Stock().GetStoreItem(i)->isAvailable = false;
    // The flags are written straight into the stock, so the test runs the update itself: first the
    // category lists, then the radios that show which categories are empty.
    window->RebuildCategoryLists(false);
    window->UpdateSortRadios();
    EXPECT_TRUE(first.GetItem(3)->IsDisabled());
    EXPECT_EQ(TextOf(first.GetItem(3)), name);
    for (int i = 0; i < Stock().Size(); ++i) Stock().GetStoreItem(i)->isAvailable = false;
    window->RebuildCategoryLists(false);
    window->UpdateSortRadios();
    window->RefreshItemLists();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(first.GetItem(i)->IsDisabled()) << i;
        EXPECT_NE(TextOf(first.GetItem(i)), "") << "an empty category's box keeps its name " << i;
    }
    for (int i = 0; i < 4; ++i) {
        const auto* sub = second.GetItem(i);
        // A main category may fill fewer than four boxes, so missing and hidden ones are passed
        // over.
        if (sub && !sub->IsHidden()) {
            EXPECT_NE(TextOf(sub), "") << "an empty sub-category's box keeps its name " << i;
        }
    }
    EXPECT_TRUE(RowItems(window->listItems).empty());
    EXPECT_TRUE(RowItems(window->listAddons).empty());
}

TEST_F(EquipmentWndTest, ARobotHasCategoriesOfItsOwn)
{
    CStratUnit* robot = game->GetStratBarracks().AddNewCharacter("Robot");
    ASSERT_NE(robot, nullptr);
    // Slot 5 is free, as the squad's soldiers stand in slots 0 and 3.
    Squad(0).AddUnit(robot->GetUnit()->GetId(), 5);
    Enter(0, 5);
    ASSERT_TRUE(window->GetUnit()->IsRobot());
    EXPECT_FALSE(window->radioFirstSort->GetItem(0)->IsHidden());
    EXPECT_TRUE(window->radioFirstSort->GetItem(1)->IsHidden());
    EXPECT_TRUE(window->radioSecondSort->GetItem(2)->IsHidden());
    // Leaving the robot for the craft must bring back the boxes that were hidden for the robot.
    window->SelectCraft(nullptr);
    EXPECT_FALSE(window->radioFirstSort->GetItem(1)->IsHidden());
}

// A row shows its look by the one of its three look containers shown.
TEST_F(EquipmentWndTest, ChoosingAnItemMarksWhatFitsIt)
{
    Enter(0, 0);
    window->radioFirstSort->SetChecked(0, true);
    window->radioSecondSort->SetChecked(1, true);  // rifles and their magazines
    // The look of the first row of the template in the list.
    const auto lookOf = [&](CGUIListBox* list, const char* templateName) -> std::string {
        for (int i = 0; i < list->GetItemCount(); ++i) {
            CGUIControl* row = list->GetItem(i);
            const CItem* item = items->GetItem(GetListRowValue(*row));
            if (!item || item->GetTemplate()->name != templateName) continue;
            // The names of all the containers shown are joined, so a row that shows two looks
            // gives "ContainerNormalContainerMarked" and one that shows none gives an empty
            // string. Both fail the comparisons below, which a search that stopped at the first
            // match would not ensure.
            std::string shown;
            for (const char* look : {"ContainerNormal", "ContainerMarked", "ContainerUnavail"})
                if (!GetControl(row, look)->IsHidden()) shown += look;
            return shown;
        }
        // A text that is no container's name lets a failure tell a missing row from a wrong look.
        return "<no row>";
    };
    const auto idOf = [&](CGUIListBox* list, const char* templateName) {
        for (const int id : RowItems(list))
            if (items->GetItem(id)->GetTemplate()->name == templateName) return id;
        return -1;
    };
    const int magazine = idOf(window->listAddons, "RifleMagazine");
    const int rifle = idOf(window->listItems, "Rifle");
    ASSERT_GE(magazine, 0);
    ASSERT_GE(rifle, 0);

    window->ShowItemInfo(magazine, false);
    EXPECT_EQ(lookOf(window->listItems, "Rifle"), "ContainerMarked") << "the weapon taking the clip";
    EXPECT_EQ(lookOf(window->listAddons, "RifleMagazine"), "ContainerNormal") << "ammunition marks no ammunition";

    // This choice also has to clear the marks of the one before: the rifle's row was marked for
    // the magazine and must be normal again.
    window->ShowItemInfo(rifle, false);
    EXPECT_EQ(lookOf(window->listItems, "Rifle"), "ContainerNormal");
    EXPECT_EQ(lookOf(window->listAddons, "RifleMagazine"), "ContainerMarked") << "the clip the weapon takes";
    // The scope is checked only if the list has a row for it, so its absence does not fail the
    // test.
    if (idOf(window->listAddons, "Scope") >= 0) {
        EXPECT_EQ(lookOf(window->listAddons, "Scope"), "ContainerNormal") << "an add-on is no ammunition";
    }

    // An id of -1 chooses no item, and no row may keep a mark from the previous choice.
    window->ShowItemInfo(-1, false);
    EXPECT_EQ(lookOf(window->listItems, "Rifle"), "ContainerNormal");
    EXPECT_EQ(lookOf(window->listAddons, "RifleMagazine"), "ContainerNormal");
}

// The robot's plating mounts two weapons in its hand: one placed there
// stands for two pieces of the store, and goes back as two.
TEST_F(EquipmentWndTest, ARobotHandTakesAndReturnsTwoPieces)
{
    CStratUnit* robot = game->GetStratBarracks().AddNewCharacter("Robot");
    ASSERT_NE(robot, nullptr);
    Squad(0).AddUnit(robot->GetUnit()->GetId(), 5);
    Enter(0, 5);
    const CItemTemplateList* templates = GetItemTemplateList();
    // A member's index differs from its slot, so the robot is found by slot 5 before its armour is
    // changed.
    for (int m = 0; m < Squad(0).GetSize(); ++m)
        if (Squad(0).GetSquadUnit(m)->GetSlotIndex() == 5)
            Squad(0).GetSquadUnit(m)->SetArmourId(templates->FindIndex("RobotPlating"));
    // The plating was set directly on the unit, behind the window's back, so the window is entered
    // again before its inventory and the hand slot are read.
    Enter(0, 5);
    Inventory* inventory = window->GetUnitInventory();
    ASSERT_NE(inventory, nullptr);
    ASSERT_NE(inventory->GetRobotHandSlot(), nullptr);
    ASSERT_EQ(inventory->GetRobotHandSlot()->GetCount(), 2) << "the content's robot plating";
    int storeRifle = -1;
    // MoveItem is given the id the store keeps for its entry. Entries flagged as waste share the
    // template's name and are passed over.
    for (int i = 0; i < Stock().Size(); ++i)
        if (Stock().GetItem(i)->GetTemplate()->name == "Rifle" && !Stock().GetStoreItem(i)->isWaste)
            storeRifle = Stock().GetStoreItem(i)->itemId;
    ASSERT_GE(storeRifle, 0);
    CGUIControl* grid = GetControl(window, "RobotHand");
    CGUIControl* cell = CBasicEquipmentWnd::FindCell(grid, 0, 0);
    ASSERT_NE(cell, nullptr) << "the robot hand's grid";

    const int rifles = Stored("Rifle");
    // One piece is asked for, but the hand's count of two decides what leaves the store: of 10
    // rifles 8 remain, and moving the mounted one out makes them 10 again.
    ASSERT_TRUE(window->MoveItem(storeRifle, cell, 1, nullptr));
    EXPECT_EQ(Stored("Rifle"), rifles - 2);
    const CItem* mounted = inventory->GetRobotHandItem();
    ASSERT_NE(mounted, nullptr);
    ASSERT_TRUE(window->MoveOutOfInventory(mounted->id));
    EXPECT_EQ(Stored("Rifle"), rifles);
    EXPECT_EQ(inventory->GetRobotHandItem(), nullptr);

    // With one piece left the hand takes none.
    for (int i = 0; i < Stock().Size(); ++i)
        if (Stock().GetItem(i)->GetTemplate()->name == "Rifle") Stock().GetStoreItem(i)->count = 1;
    // The move is all or nothing: one piece cannot fill a count of two, so the store must keep it
    // and the hand must stay empty.
    EXPECT_FALSE(window->MoveItem(storeRifle, cell, 1, nullptr));
    EXPECT_EQ(Stored("Rifle"), 1);
    EXPECT_EQ(inventory->GetRobotHandItem(), nullptr);
}

// The game keeps the units' models while windows are made again: none
// may stay in the scenes of a deleted window.
TEST_F(EquipmentWndTest, AWindowMadeAgainShowsTheUnitInItsOwnScene)
{
    Enter(0, 0);
    // The cache belongs to the game, so this reference stays valid after the window is deleted.
    const CUnitModelCache& cache = game->GetUnitModelCache();
    ASSERT_NE(cache.GetCurrent(), nullptr) << "the member's model is built";
    window->SetCurrentSquad(-1);
    CStratWindowSwitch::Get().Reset();
    // Unregistering hands the window back for deletion. The manager's own pointer is cleared next,
    // or the request below would be answered with the deleted window.
    delete manager->UnregisterWindow(window);
    manager->equipment = nullptr;
    EXPECT_TRUE(cache.GetModels().empty());
    EXPECT_EQ(cache.GetCurrent(), nullptr);

    // The fixture's pointer is replaced as well, since Enter and the other helpers work through
    // it.
    window = static_cast<CEquipmentWnd*>(manager->GetWindowByKind(mwsEquipment, false));
    window->Show();
    harness.StepFrames(1);
    Enter(0, 0);
    ASSERT_NE(cache.GetCurrent(), nullptr);
    // The addresses are compared, so a model left in another scene fails even if that scene looks
    // the same.
    EXPECT_EQ(cache.GetCurrent()->GetSceneObject(), &window->GetUnitScenePanel()->GetSceneObject());
}

TEST_F(EquipmentWndTest, TheWindowFileHoldsEveryNamedControl)
{
    wndtest::CWindowContentCheck check;
    // The steps take the window through several states before the check: an armed member, the
    // craft at the base, and the ground with an item on it after a battle.
    Give(0, 0, "Rifle");
    Enter(0, 0);
    window->SelectCraft(nullptr);
    ReturnFromBattle();
    CEquipmentWnd::GetGroundItems()->push_back(NewItem("Pistol"));
    Enter(0);
    harness.StepFrames(1);
    check.CheckTexts(*window, *harness.GetDesktop().GetLocalizationPack());
    // Comparing with an empty vector makes a failure print the reports themselves.
    EXPECT_EQ(check.Reports(), std::vector<std::string>{});
}

}  // namespace
}  // namespace equipment_test

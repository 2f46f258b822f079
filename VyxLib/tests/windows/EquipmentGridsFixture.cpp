/*
 * Builds the world of the equipment grid tests and turns gestures on named controls into mouse
 * events. The window is made on first use and borrows the fixture's unit and inventories, so the
 * destructor has to untie them again. Drags look up the shown controls, work out pixel positions
 * and end in one routine that presses, moves, releases, collects the window's error flags and runs
 * a frame. Helpers that create items either pass the creation use on to a holder or release it,
 * which lets the final check compare every use count with the holders found.
 */
#include "VyxLib/tests/windows/EquipmentGridsFixture.h"

#include <map>

#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "platform/window/Messages.h"
#include "VyxLib/shell/VyxBasicWndManager.h"

namespace wndtest {

using namespace itemtest;

namespace {

// The last step lands exactly on the target, because the division by this number then leaves no
// remainder.
constexpr int kDragSteps = 8;

// Searches depth first and skips a hidden control with everything below it, so an item in a hidden
// grid counts as not shown. A null node gives null, and the starting node itself is not tested.
const CGUIWnd* ItemControlOf(const CGUIWnd* node, int itemId)
{
    for (int i = 0; node && i < node->GetChildCount(); ++i) {
        const auto* child = dynamic_cast<const CGUIWnd*>(node->GetChild(i));
        if (!child || child->IsHidden()) continue;
        const auto* control = dynamic_cast<const CGUIControl*>(child);
        if (control && child->GetName().Equals("ControlInventoryItem") && GetListRowValue(*control) == itemId)
            return child;
        if (const CGUIWnd* found = ItemControlOf(child, itemId)) return found;
    }
    return nullptr;
}

}  // namespace

EquipmentGridsTest::EquipmentGridsTest()
{
    data = CreateSharedData(nullptr);
    unittest::BuildUnitDatabase(*data);
    BuildItemWorld(*data);
    // This must directly follow BuildItemWorld: kCorpseTemplate is defined as the index after the
    // last template added there.
    AddTemplate(*data, "Corpse", 30.0f).corpse = std::make_shared<Corpse>();
    unit = unittest::MakeBareUnit(unittest::kMan);
    unitInventory.SetArmourByIndex(kCombatArmour);
    vehicleInventory.AddSlotByName("Vyx12x16");
}

EquipmentGridsTest::~EquipmentGridsTest()
{
    // The harness is the first member and is destroyed last, so the window outlives the unit and
    // the inventories. Its pointers are therefore cleared here. The drag is ended first, so that
    // an item on the cursor is back among the held ids before those are released.
    if (window) {
        window->EndDrag(true);
        for (const int id : window->HeldIds()) items.ReleaseItem(id);
        window->store.clear();
        window->ground.clear();
        window->unit = nullptr;
        window->unitInventory = window->vehicleInventory = nullptr;
    }
    unitInventory.Clear();
    vehicleInventory.Clear();
    unit.reset();
    DestroySharedData();
}

CTestEquipmentWnd& EquipmentGridsTest::Window()
{
    // Made late, so a test that needs the window gets it already tied to the unit and the
    // inventories. The refreshes come after the pointers are set, because they show what those
    // inventories hold.
    if (window) return *window;
    window = new CTestEquipmentWnd(&harness.GetDesktop());
    window->unit = unit.get();
    window->unitInventory = &unitInventory;
    window->vehicleInventory = &vehicleInventory;
    window->RefreshUnitInventory();
    window->RefreshVehiclePanel1(false);
    return *window;
}

InventorySlot& EquipmentGridsTest::Slot(const char* name)
{
    Inventory& inventory = std::string(name) == "Vyx12x16" ? vehicleInventory : unitInventory;
    InventorySlot* slot = inventory.GetSlot(inventory.FindSlotByName(name));
    EXPECT_NE(slot, nullptr) << name;
    // A wrong name fails the expectation above, and the caller still gets a slot to work with
    // instead of a null reference. The stand-by slot is shared by all such calls.
    static InventorySlot none;
    return slot ? *slot : none;
}

int EquipmentGridsTest::Place(int itemTemplate, const char* slot, int column, int row)
{
    Window();
    CItem* item = items.CreateItem(&data->itemTemplate.list[size_t(itemTemplate)]);
    Inventory& inventory = std::string(slot) == "Vyx12x16" ? vehicleInventory : unitInventory;
    int displaced = -1;
    EXPECT_TRUE(inventory.PlaceItemByName(item->id, column, row, slot, displaced)) << slot;
    // The id is copied before the release, since the item may be gone afterwards if the placing
    // failed. Releasing gives up the use from creation; the inventory keeps its own. The displaced
    // id is not looked at, so callers should choose free cells.
    const int id = item->id;
    items.ReleaseItem(id);
    Window().RefreshUnitInventory();
    Window().RefreshVehiclePanel1(false);
    return id;
}

void EquipmentGridsTest::Load(int weapon, int ammoTemplate, int rounds)
{
    CItem* ammo = items.CreateItem(&data->itemTemplate.list[size_t(ammoTemplate)]);
    ammo->ammo.roundCount = rounds;
    int previous = -1;
    EXPECT_TRUE(items.GetItem(weapon)->weapon.LoadAmmo(ammo->id, previous));
    items.ReleaseItem(ammo->id);
    // A magazine pushed out by the new one comes back with its use, which has to be given up here
    // or the item would stay registered without a holder.
    if (previous >= 0) items.ReleaseItem(previous);
}

int EquipmentGridsTest::Stock(int itemTemplate, int count)
{
    CItem* item = items.CreateItem(&data->itemTemplate.list[size_t(itemTemplate)]);
    // One item stands for all pieces: a stock of 4 is one id with the count 4. There is no release
    // as in Place(), because the store entry takes over the use from creation.
    Window().store[item->id] = count;
    return item->id;
}

int EquipmentGridsTest::StoreCountOf(int itemTemplate)
{
    int count = 0;
    // The same template can have several entries, one for each call of Stock(), so their counts
    // are added up.
    for (const auto& [id, stock] : Window().store)
        if (items.GetItem(id) && items.GetItem(id)->GetTemplateIndex() == itemTemplate) count += stock;
    return count;
}

void EquipmentGridsTest::MakeRobot()
{
    unit = unittest::MakeBareUnit(unittest::kRobotWalking);
    unitInventory = Inventory();
    unitInventory.SetArmourByIndex(kRobotArmour);
    // The old unit was destroyed by the assignment above, so an existing window points at nothing
    // valid until this line. The inventory was replaced in place, and the window's pointer to it
    // stays good.
    Window().unit = unit.get();
    Window().RefreshUnitInventory();
}

CGUIControl* EquipmentGridsTest::StorePicture(int representative)
{
    // The container is looked up first because both lists have a picture of this name. If the
    // container is missing, the outer search gets null and returns null, which the check below
    // catches.
    auto* picture = dynamic_cast<CGUIControl*>(FindControl(FindControl(&Window(), "ControlItems"), "ControlItemPic"));
    EXPECT_NE(picture, nullptr);
    if (!picture) return nullptr;
    SetListRowValue(*picture, representative);
    picture->SetMovable(true);
    return picture;
}

bool EquipmentGridsTest::IsShown(const char* name)
{
    const CGUIWnd* control = FindControl(&Window(), name);
    return control && !control->IsHidden();
}

bool EquipmentGridsTest::IsItemShown(int itemId) { return ItemControlOf(&Window(), itemId) != nullptr; }

void EquipmentGridsTest::DragPixels(int x0, int y0, int x1, int y1)
{
    harness.MouseTo(x0, y0);
    harness.GetManager().OnEvent(geInputMarker, 0, 0, 0, 0, 1);
    harness.GetDesktop().OnLButtonDown(plat::MK_LBUTTON);
    // The harness's moves are made with the buttons up.
    CVyxBasicWndManager& manager = harness.GetManager();
    for (int step = 1; step <= kDragSteps; ++step) {
        // Multiplying before dividing keeps the steps even: from 100 to 180 they are 110, 120 and
        // so on up to 180.
        const int x = x0 + (x1 - x0) * step / kDragSteps, y = y0 + (y1 - y0) * step / kDragSteps;
        manager.OnEvent(geInputMarker, 0, 0, 0, 0, 1);
        // The move is relative, so it is worked out from the manager's present cursor position at
        // each step. Rounding in one step is made good by the next and does not add up.
        harness.GetDesktop().OnMouseMove(x - manager.GetCursorX(), y - manager.GetCursorY(), plat::MK_LBUTTON);
    }
    harness.GetDesktop().OnLButtonUp(0);
    TakeErrorsAndStep();
}

void EquipmentGridsTest::TakeErrorsAndStep()
{
    // The window would show them as message dialogs in the next frame.
    CTestEquipmentWnd& shown = Window();
    // The flags are overwritten at each call, so they tell about the last move only. A test has to
    // look at them before its next drag.
    refused = shown.itemUseError;
    withoutAmmo = shown.ammoNumberError;
    withoutModes = shown.noItemModesError;
    shown.itemUseError = shown.ammoNumberError = shown.noItemModesError = false;
    harness.StepFrames(1);
}

void EquipmentGridsTest::DragItemTo(int itemId, const char* grid, int x, int y)
{
    const CGUIWnd* control = ItemControlOf(&Window(), itemId);
    const CGUIWnd* target = FindControl(&Window(), grid);
    // A failed ASSERT leaves only this helper, not the test that called it. The test goes on with
    // nothing dragged and fails on its own checks as well.
    ASSERT_NE(control, nullptr) << itemId;
    ASSERT_NE(target, nullptr) << grid;
    int x0 = 0, y0 = 0;
    CWindowHarness::CentreOf(*control, x0, y0);
    DragPixels(x0, y0, target->GetAbsoluteX() + x + control->GetWidth() / 2,
               target->GetAbsoluteY() + y + control->GetHeight() / 2);
}

void EquipmentGridsTest::DragStoreItemTo(int representative, const char* grid, int x, int y)
{
    const CGUIControl* picture = StorePicture(representative);
    const CGUIWnd* target = FindControl(&Window(), grid);
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(target, nullptr) << grid;
    int x0 = 0, y0 = 0;
    CWindowHarness::CentreOf(*picture, x0, y0);
    DragPixels(x0, y0, target->GetAbsoluteX() + x + picture->GetWidth() / 2,
               target->GetAbsoluteY() + y + picture->GetHeight() / 2);
}

void EquipmentGridsTest::DragStoreItemOnto(int representative, const char* target)
{
    DragControlOnto(StorePicture(representative), target);
}

void EquipmentGridsTest::DragControlOnto(const CGUIWnd* control, const char* target)
{
    const CGUIWnd* onto = FindControl(&Window(), target);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(onto, nullptr) << target;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    CWindowHarness::CentreOf(*control, x0, y0);
    CWindowHarness::CentreOf(*onto, x1, y1);
    DragPixels(x0, y0, x1, y1);
}

void EquipmentGridsTest::DragItemToList(int itemId, const char* list)
{
    const CGUIWnd* control = ItemControlOf(&Window(), itemId);
    const CGUIWnd* picture = FindControl(FindControl(&Window(), list), "ControlItemPic");
    ASSERT_NE(control, nullptr) << itemId;
    ASSERT_NE(picture, nullptr) << list;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    CWindowHarness::CentreOf(*control, x0, y0);
    CWindowHarness::CentreOf(*picture, x1, y1);
    DragPixels(x0, y0, x1, y1);
}

void EquipmentGridsTest::MoveTo(const char* grid, int x, int y)
{
    const CGUIWnd* target = FindControl(&Window(), grid);
    ASSERT_NE(target, nullptr) << grid;
    harness.MouseTo(target->GetAbsoluteX() + x, target->GetAbsoluteY() + y);
}

// Neither takes the errors nor runs a frame, so callers follow it with TakeErrorsAndStep() to see
// the result.
void EquipmentGridsTest::ClickAt(const char* grid, int x, int y)
{
    MoveTo(grid, x, y);
    harness.GetManager().OnEvent(geInputMarker, 0, 0, 0, 0, 1);
    harness.GetDesktop().OnLButtonDown(plat::MK_LBUTTON);
    harness.GetDesktop().OnLButtonUp(0);
}

int EquipmentGridsTest::HeldItem()
{
    const auto* dragged = dynamic_cast<const CGUIControl*>(Window().GetDraggedControl());
    // An item left over from a swap has the window itself as its drag source. A drag that began in
    // a grid or a list has another source and does not count as held.
    if (!dragged || Window().GetDragSourceParent() != &Window()) return -1;
    return GetListRowValue(*dragged);
}

void EquipmentGridsTest::DropHeldIntoStore()
{
    if (HeldItem() >= 0) Window().EndDrag(true);
}

void EquipmentGridsTest::ExpectUsesMatchHolders(const std::vector<int>& extra)
{
    std::vector<int> held = Window().HeldIds();
    held.insert(held.end(), extra.begin(), extra.end());
    std::map<int, int> holders = CountHolders({&unitInventory, &vehicleInventory}, held);
    for (int id = 0; id < items.Size(); ++id) {
        const CItem* item = items.GetItem(id);
        if (!item) continue;
        // Looking up an id without a holder yields 0, so an item that kept a use after its last
        // holder let go fails here. Ids seen are erased; what remains afterwards is held somewhere
        // but no longer registered.
        EXPECT_EQ(item->usage, holders[id]) << "item " << id << " of template " << item->GetTemplateIndex();
        holders.erase(id);
    }
    for (const auto& [id, count] : holders) EXPECT_EQ(count, 0) << "a holder of the missing item " << id;
}

}  // namespace wndtest

#pragma once
// The equipment grid tests' fixture: the item world, a soldier in combat
// armour (hands, bags, a belt, one add-on position) and a craft cargo shown
// in the test equipment window, with the mouse driven through the harness.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/EquipmentTestWnd.h"
#include "VyxLib/units/VYXUnit.h"

namespace wndtest {

class EquipmentGridsTest : public ::testing::Test {
protected:
    // A template with corpse data, after the item world's.
    static constexpr int kCorpseTemplate = itemtest::kHelmetLamp + 1;

    EquipmentGridsTest();
    ~EquipmentGridsTest() override;

    CTestEquipmentWnd& Window();
    CItemManager& Items() { return items; }
    // The slot of the unit (or "Vyx12x16": of the cargo) named `name`.
    InventorySlot& Slot(const char* name);
    // A new item of the template put into the slot at (column, row), shown.
    int Place(int itemTemplate, const char* slot, int column, int row);
    // A new magazine with `rounds` loaded into the weapon.
    void Load(int weapon, int ammoTemplate, int rounds);
    // A store representative of the template with `count` pieces.
    int Stock(int itemTemplate, int count);
    int StoreCountOf(int itemTemplate);
    // The unit becomes a walking robot in robot armour.
    void MakeRobot();
    // The store's picture shows the representative and can be dragged.
    CGUIControl* StorePicture(int representative);
    bool IsShown(const char* name);
    // Whether a shown item control shows the item.
    bool IsItemShown(int itemId);

    // Mouse drags with the left button held; each ends with a frame. The
    // dragged control is centred on the cursor, so the item's top-left
    // corner ends at (x, y) pixels from the grid's corner.
    void DragItemTo(int itemId, const char* grid, int x, int y);
    void DragStoreItemTo(int representative, const char* grid, int x, int y);
    void DragStoreItemOnto(int representative, const char* target);
    void DragControlOnto(const CGUIWnd* control, const char* target);
    // Onto the picture of the list container "ControlItems" or "ControlGroundItems".
    void DragItemToList(int itemId, const char* list);
    void DragPixels(int x0, int y0, int x1, int y1);
    // The errors the last move raised, cleared before the next frame.
    void TakeErrorsAndStep();
    void MoveTo(const char* grid, int x, int y);
    void ClickAt(const char* grid, int x, int y);

    // The item on the cursor, -1 for none.
    int HeldItem();
    // The held item goes back into the store.
    void DropHeldIntoStore();
    // Every item's use count equals its holders: the inventories, the
    // weapons, the window's store and ground, and `extra` (once per use).
    void ExpectUsesMatchHolders(const std::vector<int>& extra = {});

    CWindowHarness harness;
    CSharedData* data = nullptr;
    CItemManager items;
    std::unique_ptr<CVYXUnit> unit;
    Inventory unitInventory;
    Inventory vehicleInventory;
    CTestEquipmentWnd* window = nullptr;  // the desktop's
    bool refused = false;
    bool withoutAmmo = false;
    bool withoutModes = false;
};

}  // namespace wndtest

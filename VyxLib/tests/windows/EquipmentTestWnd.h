#pragma once
// The equipment window the tests drive: the common equipment base read from
// the test window file, with the unit, its inventories, a store and a ground
// that the test sets, counting the rebuilds the base asks of it.
//
// The store holds one representative item per kind with a count, and one
// use of each representative: taking hands out a new copy, putting back
// adds to the count of the item's kind (the item's use is released) or
// makes the item the representative of a new kind. The ground holds one use
// of each item on it; a discarded item goes back into the store. The
// vehicle panel is "ContainerVyxEquip".
#include <functional>
#include <map>
#include <vector>

#include "VyxLib/windows/BasicEquipmentWnd.h"

namespace wndtest {

inline constexpr const char* kEquipmentTestFile = "Interface/Configs/Equipment/EquipmentTestWnd.txt";

class CTestEquipmentWnd : public CBasicEquipmentWnd {
public:
    // Loaded from `fileName`, registered with the GUI manager, shown.
    explicit CTestEquipmentWnd(DesktopWnd* desktop, const char* fileName = kEquipmentTestFile);
    // The store's and the ground's uses are released.
    ~CTestEquipmentWnd() override;

    CVYXUnit* GetUnit() override { return unit; }
    Inventory* GetUnitInventory() override { return unitInventory; }
    Inventory* GetVehicleInventory() override { return vehicleInventory; }
    void RefreshUnitList(bool rebuild) override { ++(rebuild ? unitListRebuilds : unitListRefreshes); }
    void RefreshItemLists() override { ++itemListRefreshes; }
    void RefreshUnitModel() override { ++unitModelRefreshes; }
    int GetStoreCount(int itemId) override;
    CItem* TakeFromStore(int itemId, int count) override;
    bool ReturnToStore(int itemId, int count) override;
    CItem* TakeFromGround(int itemId) override;
    bool DropToGround(int itemId) override;
    bool DiscardItem(int itemId) override { return ReturnToStore(itemId, 1); }
    // Fails without doing anything while `failMoves` answers true.
    bool MoveItem(int itemId, CGUIControl* cell, int sourceKind, int* displacedOut) override;

    // The ids the window holds for the store and the ground, once per use.
    std::vector<int> HeldIds() const;

    CVYXUnit* unit = nullptr;
    Inventory* unitInventory = nullptr;
    Inventory* vehicleInventory = nullptr;
    std::map<int, int> store;  // representative item id to count
    std::vector<int> ground;
    std::function<bool()> failMoves;
    int unitListRebuilds = 0;
    int unitListRefreshes = 0;
    int itemListRefreshes = 0;
    int unitModelRefreshes = 0;
};

}  // namespace wndtest

#pragma once
// The equipment window the tests drive: the common equipment base read from
// the test window file, with the unit, its inventories and a store of item
// counts that the test sets, counting the rebuilds the base asks of it.
#include <map>

#include "VyxLib/windows/BasicEquipmentWnd.h"

namespace wndtest {

inline constexpr const char* kEquipmentTestFile = "Interface/Configs/Equipment/EquipmentTestWnd.txt";

class CTestEquipmentWnd : public CBasicEquipmentWnd {
public:
    // Loaded from `fileName`, registered with the GUI manager, shown.
    explicit CTestEquipmentWnd(DesktopWnd* desktop, const char* fileName = kEquipmentTestFile);

    CVYXUnit* GetUnit() override { return unit; }
    Inventory* GetUnitInventory() override { return unitInventory; }
    Inventory* GetVehicleInventory() override { return vehicleInventory; }
    void RefreshUnitList(bool rebuild) override { ++(rebuild ? unitListRebuilds : unitListRefreshes); }
    void RefreshItemLists() override { ++itemListRefreshes; }
    void RefreshUnitModel() override { ++unitModelRefreshes; }
    int GetStoreCount(int itemId) override;
    bool ReturnToStore(int itemId, int count) override;

    CVYXUnit* unit = nullptr;
    Inventory* unitInventory = nullptr;
    Inventory* vehicleInventory = nullptr;
    std::map<int, int> store;  // item id to count
    int unitListRebuilds = 0;
    int unitListRefreshes = 0;
    int itemListRefreshes = 0;
    int unitModelRefreshes = 0;
};

}  // namespace wndtest

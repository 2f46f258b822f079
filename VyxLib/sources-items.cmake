# Items and their registry, weapons, inventories; barracks and squads.
target_sources(vyxlib PRIVATE
  items/Inventory.cpp
  items/InventorySlot.cpp
  items/Item.cpp
  items/ItemManager.cpp
  items/ItemWeapon.cpp
  squads/Barracks.cpp
  squads/UnitSquad.cpp
)

vyx_add_test(vyxlib_items_tests
  SOURCES
    tests/items/ItemRegistryTest.cpp
    tests/items/InventoryTest.cpp
    tests/items/WeaponTest.cpp
    tests/items/SquadTest.cpp
    tests/items/UnitEquipmentTest.cpp
  LIBS vyxlib)

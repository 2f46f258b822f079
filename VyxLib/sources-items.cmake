# Items and their registry, weapons, inventories; barracks and squads.
target_sources(vyxlib PRIVATE
  items/Inventory.cpp
  items/InventoryModels.cpp
  items/ItemDescription.cpp
  items/InventorySlot.cpp
  items/Item.cpp
  items/ItemManager.cpp
  items/ItemModel.cpp
  items/ItemWeapon.cpp
  squads/Barracks.cpp
  squads/UnitSquad.cpp
  squads/SquadRefill.cpp
)

vyx_add_test(vyxlib_items_tests
  SOURCES
    tests/items/ItemRegistryTest.cpp
    tests/items/InventoryTest.cpp
    tests/items/ItemModelTest.cpp
    tests/items/WeaponTest.cpp
    tests/items/SquadTest.cpp
    tests/items/SquadRefillTest.cpp
    tests/items/ItemDescriptionTest.cpp
    tests/items/UnitEquipmentTest.cpp
  LIBS vyxlib)

vyx_add_test(vyxlib_item_content_tests
  SOURCES tests/items/ItemContentTest.cpp
  LIBS vyxlib
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)

# The item registry's id reuse under churn, and the free-position search of inventory slots.
vyx_add_bench(item_registry_bench SOURCES items/ItemRegistryBench.cpp LIBS vyxlib)
vyx_add_bench(inventory_search_bench SOURCES items/InventorySearchBench.cpp LIBS vyxlib)
# The descriptions of a store's items for a unit against swprintf of the same values.
vyx_add_bench(item_description_bench SOURCES items/ItemDescriptionBench.cpp LIBS vyxlib)

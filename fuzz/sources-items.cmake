# An item registry and inventories loaded from damaged saved fields, then used.
vyx_add_fuzzer(item_fuzz SOURCES items/ItemFuzz.cpp LIBS vyxlib)

# MATERIAL lists read by the dummy models' material manager and by the full
# material manager, through text, wide and binary load streams.
vyx_add_fuzzer(material_list_fuzz SOURCES materials/MaterialListFuzzer.cpp LIBS jrxcore)

# Components and scene configurations, light data and variant choice of the
# map generator.
vyx_add_fuzzer(generator_fuzz SOURCES generator/GeneratorFuzz.cpp LIBS vyxlib)
vyx_add_fuzzer(collision_text_fuzz SOURCES generator/CollisionTextFuzz.cpp LIBS vyxlib)
# A map and a file it may include packed into a mod's archive, read as the
# mission load reads a battle's map: taken, or refused with its reason.
vyx_add_fuzzer(packed_map_fuzz SOURCES generator/PackedMapFuzz.cpp LIBS vyxlib)

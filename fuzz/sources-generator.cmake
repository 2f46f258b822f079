# Components and scene configurations, light data and variant choice of the
# map generator.
vyx_add_fuzzer(generator_fuzz SOURCES generator/GeneratorFuzz.cpp LIBS vyxlib)
vyx_add_fuzzer(collision_text_fuzz SOURCES generator/CollisionTextFuzz.cpp LIBS vyxlib)

# Components and scene configurations, light data and variant choice of the
# map generator.
vyx_add_fuzzer(generator_fuzz SOURCES generator/GeneratorFuzz.cpp LIBS vyxlib)

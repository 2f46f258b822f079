# The map generator's configuration reader and variant walks.
vyx_add_bench(generator_bench SOURCES generator/GeneratorBench.cpp LIBS vyxlib)

# Culling and render queues of 10,000 leaves against a naive test-and-sort.
vyx_add_bench(scene_bench SOURCES scene/CullBench.cpp LIBS jrxcore)
# BSP trees: rays, merging and surface collection against brute-force forms.
vyx_add_bench(bsp_bench SOURCES scene/BSPBench.cpp LIBS jrxcore)

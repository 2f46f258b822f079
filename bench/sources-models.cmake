# Reading MESH text and casting rays at meshes.
vyx_add_bench(models_bench SOURCES models/MeshBench.cpp LIBS jrxcore)

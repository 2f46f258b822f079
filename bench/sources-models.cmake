# Reading MESH text and casting rays at meshes.
vyx_add_bench(models_bench SOURCES models/MeshBench.cpp LIBS jrxcore)
# Shared model lookups by file name against a hash map.
vyx_add_bench(model_manager_bench SOURCES models/ModelManagerBench.cpp LIBS jrxcore)
# Skinning a 10,000-vertex mesh against a naive per-vertex blend and memcpy.
vyx_add_bench(skin_bench SOURCES models/SkinBench.cpp LIBS jrxcore)

# Reading MESH text and casting rays at meshes.
vyx_add_bench(models_bench SOURCES models/MeshBench.cpp LIBS jrxcore)
# Shared model lookups by file name against a hash map.
vyx_add_bench(model_manager_bench SOURCES models/ModelManagerBench.cpp LIBS jrxcore)
# Skinning a 10,000-vertex mesh against a naive per-vertex blend and memcpy.
vyx_add_bench(skin_bench SOURCES models/SkinBench.cpp LIBS jrxcore)
# 10,000 particles through Advance against a minimal Euler loop over the same
# records; building and uploading their sprites against memcpy (needs a
# display: tools/with-display).
vyx_add_bench(particle_bench SOURCES models/ParticleBench.cpp LIBS jrxcore)

# MESH blocks read and then picked, tangented and written back.
vyx_add_fuzzer(mesh_fuzz SOURCES models/MeshFuzzer.cpp LIBS jrxcore)
# SKELETON files read through the skeleton manager, posed and written back.
vyx_add_fuzzer(skeleton_fuzz SOURCES models/SkeletonFuzzer.cpp LIBS jrxcore)
# MODEL files read through the model manager, posed by a SKELETON read from
# the same input, skinned, written back and released.
vyx_add_fuzzer(model_fuzz SOURCES models/ModelFuzzer.cpp LIBS jrxcore)
# Skinned MESH blocks read, bound to a rig, skinned, copied and written back.
vyx_add_fuzzer(skinned_mesh_fuzz SOURCES models/SkinnedMeshFuzzer.cpp LIBS jrxcore)

# MESH blocks read and then picked, tangented and written back.
vyx_add_fuzzer(mesh_fuzz SOURCES models/MeshFuzzer.cpp LIBS jrxcore)
# SKELETON files read through the skeleton manager, posed and written back.
vyx_add_fuzzer(skeleton_fuzz SOURCES models/SkeletonFuzzer.cpp LIBS jrxcore)
# Skinned MESH blocks read, bound to a rig, skinned, copied and written back.
vyx_add_fuzzer(skinned_mesh_fuzz SOURCES models/SkinnedMeshFuzzer.cpp LIBS jrxcore)

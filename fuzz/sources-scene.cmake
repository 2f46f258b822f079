# Camera files, CAMERA_CURRENT and FPF_CAMERA_CURRENT blocks and ANIMATION
# blocks read by the scene cameras and keyframe animations.
vyx_add_fuzzer(camera_fuzz SOURCES scene/CameraFuzzer.cpp LIBS jrxcore)
# BSPTREE blocks (text and binary) read by the BSP collision trees.
vyx_add_fuzzer(bsp_tree_fuzz SOURCES scene/BSPTreeFuzzer.cpp LIBS jrxcore)
# LIGHT blocks (text and binary, written back and read again) and 3DLMAPINFO
# light-map blocks with their lookups.
vyx_add_fuzzer(light_fuzz SOURCES scene/LightFuzzer.cpp LIBS jrxcore)
# NODE, MODEL_NODE and leaf blocks (text and binary) with BSP side files
# served from a memory file system.
vyx_add_fuzzer(node_fuzz SOURCES scene/NodeFuzzer.cpp LIBS jrxcore)
# LIGHTDATA blocks (text and binary) read into a scene's light data and
# applied: lit materials, the basic-lights switch and the omni lights.
vyx_add_fuzzer(light_data_fuzz SOURCES scene/LightDataFuzzer.cpp LIBS jrxcore)
# SCENE files (text and binary) of a physics scene with their material
# list, optimized meshes, light parameters and BSP side files served from a
# memory file system; node octrees and their render query.
vyx_add_fuzzer(scene_fuzz SOURCES scene/SceneFuzzer.cpp LIBS anim)

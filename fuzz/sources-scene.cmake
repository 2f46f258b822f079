# Camera files, CAMERA_CURRENT and FPF_CAMERA_CURRENT blocks and ANIMATION
# blocks read by the scene cameras and keyframe animations.
vyx_add_fuzzer(camera_fuzz SOURCES scene/CameraFuzzer.cpp LIBS jrxcore)
# BSPTREE blocks (text and binary) read by the BSP collision trees.
vyx_add_fuzzer(bsp_tree_fuzz SOURCES scene/BSPTreeFuzzer.cpp LIBS jrxcore)
# NODE, MODEL_NODE and leaf blocks (text and binary) with BSP side files
# served from a memory file system.
vyx_add_fuzzer(node_fuzz SOURCES scene/NodeFuzzer.cpp LIBS jrxcore)

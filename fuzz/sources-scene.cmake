# Camera files, CAMERA_CURRENT and FPF_CAMERA_CURRENT blocks and ANIMATION
# blocks read by the scene cameras and keyframe animations.
vyx_add_fuzzer(camera_fuzz SOURCES scene/CameraFuzzer.cpp LIBS jrxcore)

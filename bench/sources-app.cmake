vyx_add_bench(app_frame_bench SOURCES app/FrameBench.cpp LIBS jrxcore)
vyx_add_bench(profile_scan_bench SOURCES app/ProfileScanBench.cpp LIBS app)
target_compile_definitions(profile_scan_bench PRIVATE
  VYX_KEYMAPPING_TABLE="${CMAKE_SOURCE_DIR}/content/Game/Configs/KeyMapping.txt")

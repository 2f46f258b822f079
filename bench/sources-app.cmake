vyx_add_bench(app_frame_bench SOURCES app/FrameBench.cpp LIBS jrxcore)
target_compile_definitions(app_frame_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(app_frame_bench content)

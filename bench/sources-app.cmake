vyx_add_bench(app_frame_bench SOURCES app/FrameBench.cpp LIBS jrxcore)
vyx_add_bench(profile_scan_bench SOURCES app/ProfileScanBench.cpp LIBS app)
target_compile_definitions(profile_scan_bench PRIVATE
  VYX_KEYMAPPING_TABLE="${CMAKE_SOURCE_DIR}/content/Game/Configs/KeyMapping.txt")
vyx_add_bench(app_startup_bench SOURCES app/StartupBench.cpp LIBS app)
target_compile_definitions(app_startup_bench PRIVATE VYX_RUN_FOLDER="${CMAKE_BINARY_DIR}")
add_dependencies(app_startup_bench content localization_pack)
target_compile_definitions(app_frame_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(app_frame_bench content)
vyx_add_bench(game_context_bench SOURCES app/GameContextBench.cpp LIBS app database_bench_content)
# The save entry "shared" of a campaign written and read against a tokenizer pass.
vyx_add_bench(shared_entry_bench SOURCES app/SharedEntryBench.cpp LIBS app)
# Opening the options window against as many plain list rows.
vyx_add_bench(options_window_bench SOURCES app/OptionsWndBench.cpp LIBS app vyx_window_harness)
# The save manager's SaveGame against zlib and a file write, and its list
# over 200 archives against listing the folder.
vyx_add_bench(save_game_bench SOURCES app/SaveGameBench.cpp LIBS app)
target_compile_definitions(save_game_bench PRIVATE
  VYX_KEYMAPPING_TABLE="${CMAKE_SOURCE_DIR}/content/Game/Configs/KeyMapping.txt")
# Show and Hide of the load window against reading and writing its save list.
vyx_add_bench(load_window_bench SOURCES app/LoadWndBench.cpp LIBS app vyx_window_harness)
# A job's 1,000 progress reports on the loading screen of the running game
# against as many frames of the same screen alone.
vyx_add_bench(loading_screen_bench SOURCES app/LoadingScreenBench.cpp LIBS app)
target_compile_definitions(loading_screen_bench PRIVATE VYX_RUN_FOLDER="${CMAKE_BINARY_DIR}")
add_dependencies(loading_screen_bench content localization_pack)

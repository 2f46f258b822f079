# The program entry and the game's executable, which the build puts in the
# run folder beside GameData.vfs, the localisation pack and config.cfg.
target_sources(app PRIVATE
  startup/GameFolders.cpp
  startup/GameIcon.cpp
  startup/StartupRules.cpp
  startup/VyxAppMain.cpp
)

add_executable(vyx main.cpp)
target_link_libraries(vyx PRIVATE app)
vyx_warnings(vyx)
set_target_properties(vyx PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
add_dependencies(vyx content localization_pack)

vyx_add_test(app_entry_tests
  SOURCES tests/startup/StartupRulesTest.cpp tests/startup/GameFoldersTest.cpp
  LIBS app)
target_compile_definitions(app_entry_tests PRIVATE VYX_SHIPPED_CONFIG="${PROJECT_SOURCE_DIR}/content/config.cfg")

# The whole program under a display, from the run folder and from elsewhere.
vyx_add_test(app_game_tests
  SOURCES tests/startup/GameRunTest.cpp
  LIBS app
  LABELS gl)
target_compile_definitions(app_game_tests PRIVATE VYX_RUN_FOLDER="${CMAKE_BINARY_DIR}")
add_dependencies(app_game_tests content localization_pack)

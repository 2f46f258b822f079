# The window program that `make run` starts until the game exists.
add_executable(vyx_window window/WindowMain.cpp window/RichTextPanel.cpp window/ControlGallery.cpp
  window/DeveloperConsole.cpp window/SceneViewWnd.cpp window/DemoSceneView.cpp)
target_link_libraries(vyx_window PRIVATE jrxcore app)
vyx_warnings(vyx_window)

vyx_add_test(window_program_tests
  SOURCES tests/window/WindowProgramTest.cpp
  LIBS tvk)
target_compile_definitions(window_program_tests PRIVATE WINDOW_PROGRAM="$<TARGET_FILE:vyx_window>")
add_dependencies(window_program_tests vyx_window)

# The control gallery's window file, read and driven by mouse scripts.
vyx_add_test(window_gallery_tests
  SOURCES tests/window/ControlGalleryTest.cpp window/ControlGallery.cpp
  LIBS jrxgui)
target_compile_definitions(window_gallery_tests PRIVATE
  VYX_GALLERY_FILE="${PROJECT_SOURCE_DIR}/content/Interface/Configs/Tools/ControlGalleryWnd.txt")

# The scene view draws the packed content scene.
vyx_add_test(window_scene_tests
  SOURCES tests/window/SceneViewTest.cpp window/DemoSceneView.cpp window/SceneViewWnd.cpp
  LIBS jrxgui
  LABELS gl)
target_compile_definitions(window_scene_tests PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(window_scene_tests content)

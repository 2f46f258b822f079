# The window program that `make run` starts until the game exists. Its main
# window with the scene view and the 2D demo is a library of its own, which
# the tests build the same desktop from.
add_library(vyx_window_demo STATIC window/DemoWindow.cpp window/CanvasDemoWnd.cpp window/RichTextPanel.cpp
  window/ControlGallery.cpp window/SceneViewWnd.cpp window/DemoSceneView.cpp window/WindowOrtho.cpp)
target_link_libraries(vyx_window_demo PUBLIC jrxcore jrxgui)
vyx_warnings(vyx_window_demo)
vyx_unity_batches(vyx_window_demo)
add_executable(vyx_window window/WindowMain.cpp window/DeveloperConsole.cpp)
target_link_libraries(vyx_window PRIVATE vyx_window_demo jrxcore app)
vyx_warnings(vyx_window)

vyx_add_test(window_program_tests
  SOURCES tests/window/WindowProgramTest.cpp
  LIBS tvk
  DEFINITIONS WINDOW_PROGRAM="$<TARGET_FILE:vyx_window>"
  DEPENDS vyx_window)

# The control gallery's window file, read and driven by mouse scripts.
vyx_add_test(window_gallery_tests
  SOURCES tests/window/ControlGalleryTest.cpp
  LIBS vyx_window_demo
  DEFINITIONS VYX_GALLERY_FILE="${PROJECT_SOURCE_DIR}/content/Interface/Configs/Tools/ControlGalleryWnd.txt")

# The scene view draws the packed content scene.
vyx_add_test(window_scene_tests
  SOURCES tests/window/SceneViewTest.cpp
  LIBS vyx_window_demo
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)

# The program's main window, switched to its 2D demo, shows every look.
vyx_add_test(window_demo_tests
  SOURCES tests/window/DemoWindowTest.cpp
  LIBS vyx_window_demo
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
    VYX_LOCALIZATION_PACK="${CMAKE_BINARY_DIR}/Localization/LocalizationPack.vfs"
    VYX_TEST_OUTPUT="${CMAKE_CURRENT_BINARY_DIR}/test-output"
  DEPENDS content localization_pack)

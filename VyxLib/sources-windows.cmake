# The shared game windows and their helpers: control lookup, command-target
# and scrollable windows, the message dialog, the tooltip and the tutorial
# window.
target_sources(vyxlib PRIVATE
  windows/ControlLookup.cpp
  windows/WindowContentObserver.cpp
  windows/CmdTargetWnd.cpp
  windows/ScrollableWnd.cpp
  windows/ResizableDlgWnd.cpp
  windows/VYXDialogWnd.cpp
  windows/TooltipWndVYX.cpp
  windows/TutorialWnd.cpp
)

vyx_add_test(vyxlib_windows_tests
  SOURCES
    tests/windows/ControlLookupTest.cpp
    tests/windows/CmdTargetWndTest.cpp
  LIBS vyxlib)

# The harness the game-window tests drive their windows with (the app and
# tactical tests link it too).
add_library(vyx_window_harness STATIC
  tests/support/WindowHarness.cpp
  tests/support/WindowContentCheck.cpp)
target_link_libraries(vyx_window_harness PUBLIC vyxlib GTest::gtest)
target_compile_definitions(vyx_window_harness PUBLIC
  VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  VYX_LOCALIZATION_PACK="${CMAKE_BINARY_DIR}/Localization/LocalizationPack.vfs")
vyx_warnings(vyx_window_harness)
add_dependencies(vyx_window_harness content localization_pack)

vyx_add_test(vyxlib_window_content_tests
  SOURCES
    tests/windows/VYXDialogWndTest.cpp
    tests/windows/TooltipWndVYXTest.cpp
    tests/windows/TutorialWndTest.cpp
    tests/windows/WindowContentTest.cpp
  LIBS vyx_window_harness)

# The shared game windows and their helpers: control lookup, command-target
# and scrollable windows, the message dialog, the tooltip, the tutorial
# window, the loading screen with the debriefing, the cinematics, the
# credits, the base of the strategic windows with their switch and list
# helpers, and the rich-text style of the strategic texts.
target_sources(vyxlib PRIVATE
  windows/ControlLookup.cpp
  windows/ControlState.cpp
  windows/WindowContentObserver.cpp
  windows/CmdTargetWnd.cpp
  windows/ScrollableWnd.cpp
  windows/FullWidthView.cpp
  windows/ResizableDlgWnd.cpp
  windows/VYXDialogWnd.cpp
  windows/KeycodeScanDlgWnd.cpp
  windows/TooltipWndVYX.cpp
  windows/TutorialWnd.cpp
  windows/AbstractLoadingWnd.cpp
  windows/LoadingScreenWnd.cpp
  windows/LoadingScreenDebriefing.cpp
  windows/CinematicsWnd.cpp
  windows/CreditsWnd.cpp
  windows/StratWindowSwitch.cpp
  windows/ListFill.cpp
  windows/LogConsole.cpp
  windows/AdvisorBar.cpp
  windows/BasicGeosphereWnd.cpp
  windows/UnitModelCache.cpp
  windows/ScenePanel.cpp
  windows/BasicEquipmentWnd.cpp
  windows/EquipmentInfo.cpp
  windows/EquipmentGrids.cpp
  windows/EquipmentMoves.cpp
  texts/RichTextStyle.cpp
)

vyx_add_test(vyxlib_windows_tests
  SOURCES
    tests/windows/ControlLookupTest.cpp
    tests/windows/CmdTargetWndTest.cpp
    tests/texts/RichTextStyleTest.cpp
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
vyx_test_code(vyx_window_harness)
add_dependencies(vyx_window_harness content localization_pack)

# The screen audit the tests of the running program check their frames with.
add_library(vyx_screen_audit STATIC
  tests/support/ScreenFrame.cpp
  tests/support/DrawnGlyphs.cpp
  tests/support/ScreenAudit.cpp)
target_link_libraries(vyx_screen_audit PUBLIC vyxlib)
vyx_warnings(vyx_screen_audit)

vyx_add_test(vyxlib_window_content_tests
  SOURCES
    tests/windows/VYXDialogWndTest.cpp
    tests/windows/KeycodeScanDlgWndTest.cpp
    tests/windows/TooltipWndVYXTest.cpp
    tests/windows/TutorialWndTest.cpp
    tests/windows/WindowContentTest.cpp
  LIBS vyx_window_harness)

vyx_add_test(vyxlib_loading_screen_tests
  SOURCES
    tests/windows/LoadingScreenWndTest.cpp
    tests/windows/LoadingScreenDebriefingTest.cpp
    tests/windows/CinematicsWndTest.cpp
    tests/windows/CreditsWndTest.cpp
  LIBS vyx_window_harness)

vyx_add_test(vyxlib_strat_window_tests
  SOURCES
    tests/windows/StratTestWindows.cpp
    tests/windows/BasicGeosphereWndTest.cpp
    tests/windows/AdvisorBarTest.cpp
    tests/windows/ListFillTest.cpp
    tests/windows/StratWindowContentTest.cpp
  LIBS vyx_window_harness)

# The equipment windows' common base, its grids and item moves, and the scene
# panel through the harness.
vyx_add_test(vyxlib_equipment_window_tests
  SOURCES
    tests/windows/EquipmentTestWnd.cpp
    tests/windows/EquipmentGridsFixture.cpp
    tests/windows/BasicEquipmentWndTest.cpp
    tests/windows/EquipmentGridsTest.cpp
    tests/windows/ScenePanelTest.cpp
  LIBS vyx_window_harness)

# The advisor bar over OpenAL's null back-end.
vyx_add_test(vyxlib_advisor_sound_tests
  SOURCES
    tests/windows/StratTestWindows.cpp
    tests/windows/AdvisorSoundTest.cpp
  LIBS vyx_window_harness
  LABELS audio)

# The unit model cache with the packed game data's models.
vyx_add_test(vyxlib_unit_model_cache_gl_tests
  SOURCES tests/windows/UnitModelCacheTest.cpp
  LIBS vyxlib
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)

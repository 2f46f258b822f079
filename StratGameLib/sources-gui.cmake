# The strategic windows (subsystem 29): the geosphere window with its
# clock, globe mouse, per-frame update and system menu.
target_sources(stratgame PRIVATE
  Gui/GeosphereClock.cpp
  Gui/GeosphereGlobeMouse.cpp
  Gui/GeosphereUpdate.cpp
  Gui/GeosphereWnd.cpp
)

# The geosphere window on a game over the packed content, through the
# window harness, and its window file's content check.
vyx_add_test(stratgame_gui_tests
  SOURCES
    tests/game/StratContentFixture.cpp
    tests/gui/GeosphereWndFixture.cpp
    tests/gui/GeosphereWndTest.cpp
    ${PROJECT_SOURCE_DIR}/VyxLib/tests/windows/StratTestWindows.cpp
  LIBS stratgame vyx_window_harness)

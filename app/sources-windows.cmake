# The front-end windows of the game: the main menu, the new game window,
# the load and save windows over their shared save list, and the options
# window with its pages.
target_sources(app PRIVATE
  windows/FrontEndControls.cpp
  windows/MainMenuWnd.cpp
  windows/NewGameWnd.cpp
  windows/SaveListWnd.cpp
  windows/LoadWnd.cpp
  windows/SaveWnd.cpp
  windows/DisplayModeList.cpp
  windows/OptionsControls.cpp
  windows/OptionsVideoPage.cpp
  windows/OptionsSwitchPages.cpp
  windows/OptionsKeyList.cpp
  windows/OptionsWnd.cpp
)

vyx_add_test(app_windows_tests
  SOURCES
    tests/windows/DisplayModeListTest.cpp
  LIBS app)

vyx_add_test(app_options_window_tests
  SOURCES
    tests/windows/OptionsWndTest.cpp
    tests/windows/OptionsPagesTest.cpp
  LIBS app vyx_window_harness)

vyx_add_test(app_options_sound_tests
  SOURCES tests/windows/OptionsSoundTest.cpp
  LIBS app vyx_window_harness
  LABELS audio)

# The strategic windows drawn by the running program.
vyx_add_test(app_strategic_windows_tests
  SOURCES
    tests/windows/BaseScreenTest.cpp
    tests/windows/DiplomacyScreenTest.cpp
    tests/windows/GeosphereScreenTest.cpp
    tests/windows/OverviewLibraryScreenTest.cpp
    tests/windows/PeopleScreenTest.cpp
    tests/windows/ScienceScreenTest.cpp
    tests/windows/SquadsScreenTest.cpp
    tests/windows/StorageScreenTest.cpp
    tests/windows/StratConsoleScreenTest.cpp
  LIBS app_game_run vyx_window_harness
  LABELS gl)

vyx_add_test(app_front_end_window_tests
  SOURCES
    tests/windows/MainMenuWndTest.cpp
    tests/windows/NewGameWndTest.cpp
    tests/windows/SaveListWndTest.cpp
    tests/windows/FrontEndContentTest.cpp
  LIBS app vyx_window_harness)

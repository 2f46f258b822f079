# The battle's windows: the unit information panel, the unit command
# panel built around it and the battle equipment window.
target_sources(tactgame PRIVATE
  Gui/TactEquipmentLists.cpp
  Gui/TactEquipmentWnd.cpp
  Gui/UnitInfoPanel.cpp
  Gui/UnitPanel.cpp
  Gui/UnitPanelSync.cpp
  Gui/BattleInput.cpp
  Gui/TactGameWnd.cpp
  Gui/TactGameWndFrame.cpp
  Gui/TactGameWndInput.cpp
  Gui/TactGameWndPanels.cpp
  Gui/TactGameWndOverlays.cpp
  Gui/BattleProjection.cpp
  Gui/RadialInfo.cpp
  Gui/MiniMapPanel.cpp
  Gui/MiniMapMarks.cpp
)

# Both panels and the log console of the battle window file, and the battle
# equipment window, on the battle double through the window harness.
vyx_add_test(tactgame_panel_tests
  SOURCES
    tests/support/PanelBattle.cpp
    tests/support/EquipmentBattle.cpp
    tests/support/PanelTestWnd.cpp
    tests/support/BattleWindowDouble.cpp
    tests/gui/PanelFixture.cpp
    tests/gui/UnitInfoPanelTest.cpp
    tests/gui/UnitPanelTest.cpp
    tests/gui/LogConsoleTest.cpp
    tests/gui/PanelRobustnessTest.cpp
    tests/gui/PanelContentTest.cpp
    tests/gui/TactEquipmentWndTest.cpp
  LIBS tactgame vyx_window_harness)

# The battle window of the battle window file on the battle double, through
# the window harness, with its input recorded.
vyx_add_test(tactgame_window_tests
  SOURCES
    tests/support/PanelBattle.cpp
    tests/support/BattleWindowDouble.cpp
    tests/gui/BattleWindowFixture.cpp
    tests/gui/TactGameWndFrameTest.cpp
    tests/gui/TactGameWndInputTest.cpp
    tests/gui/TactGameWndControllerTest.cpp
    tests/gui/TactGameWndPanelsTest.cpp
    tests/gui/TactGameWndOverlaysTest.cpp
    tests/gui/RadialInfoTest.cpp
    tests/gui/MiniMapPanelTest.cpp
  LIBS tactgame vyx_window_harness)

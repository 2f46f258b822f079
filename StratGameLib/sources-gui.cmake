# The strategic windows (subsystem 29): the geosphere window with its
# clock, globe mouse, per-frame update, system menu, report panels, the
# panels that follow the globe selection and the tutorial hints; the base
# management window with its slot panels, reports, new-building and building
# info panels; the people window with the person rows every strategic
# window shows; the squads window with its squad list, unit and armour lists
# and slots; the equipment window with its modes, squad and member choice,
# store lists and transfers; the research and manufacture windows with their
# shared panels and staffing; the storage window with its category lists,
# waste, statistics and weapon composing; the diplomacy window with its
# faction panels.
target_sources(stratgame PRIVATE
  Gui/BaseAdvisor.cpp
  Gui/BaseCamera.cpp
  Gui/BaseDrops.cpp
  Gui/BaseManagementWnd.cpp
  Gui/BasePanel.cpp
  Gui/BaseReports.cpp
  Gui/BaseSlotPanels.cpp
  Gui/BuildingInfoPanel.cpp
  Gui/CameraFovOverride.cpp
  Gui/CategoryEntryList.cpp
  Gui/ControlDrag.cpp
  Gui/DefaultReports.cpp
  Gui/DialogVideo.cpp
  Gui/DiplomacyPanels.cpp
  Gui/DiplomacySpecialPanels.cpp
  Gui/DiplomacyWnd.cpp
  Gui/EquipmentSquad.cpp
  Gui/EquipmentStock.cpp
  Gui/EquipmentTransfers.cpp
  Gui/EquipmentWnd.cpp
  Gui/GeosphereClock.cpp
  Gui/GeosphereCmdTerminal.cpp
  Gui/GeosphereGlobeMouse.cpp
  Gui/GeospherePanels.cpp
  Gui/GeosphereReports.cpp
  Gui/GeosphereTutorial.cpp
  Gui/GeosphereUpdate.cpp
  Gui/GeosphereWnd.cpp
  Gui/GlobalInfoPanel.cpp
  Gui/GlobeText.cpp
  Gui/InfoPanels.cpp
  Gui/LibraryFacilities.cpp
  Gui/LibraryItems.cpp
  Gui/LibraryStories.cpp
  Gui/LibraryTree.cpp
  Gui/LibraryUnits.cpp
  Gui/LibraryWnd.cpp
  Gui/ManufactureCatalogue.cpp
  Gui/ManufactureOrders.cpp
  Gui/ManufacturePanels.cpp
  Gui/ManufactureWnd.cpp
  Gui/ManufactureWorkshops.cpp
  Gui/MissionPanel.cpp
  Gui/NoticeLabel.cpp
  Gui/NewBuildingPanel.cpp
  Gui/OverviewMaterials.cpp
  Gui/OverviewStatistics.cpp
  Gui/OverviewTerritories.cpp
  Gui/OverviewWnd.cpp
  Gui/PanelClose.cpp
  Gui/PanelPicture.cpp
  Gui/PeopleActions.cpp
  Gui/PeopleBuildings.cpp
  Gui/PeopleHealing.cpp
  Gui/PeopleLeveling.cpp
  Gui/PeopleLists.cpp
  Gui/PeopleTraining.cpp
  Gui/PeopleWnd.cpp
  Gui/PersonBusy.cpp
  Gui/PersonRow.cpp
  Gui/ResearchLabs.cpp
  Gui/ResearchPanels.cpp
  Gui/ResearchProjects.cpp
  Gui/ResearchTexts.cpp
  Gui/ResearchWnd.cpp
  Gui/RowLookup.cpp
  Gui/SquadList.cpp
  Gui/SquadRows.cpp
  Gui/SquadSlots.cpp
  Gui/SquadUnitLists.cpp
  Gui/SquadsWnd.cpp
  Gui/StratCmdTerminal.cpp
  Gui/StratConsoles.cpp
  Gui/StratDebugMenuWnd.cpp
  Gui/StaffDrop.cpp
  Gui/StorageCompose.cpp
  Gui/StorageSheet.cpp
  Gui/StorageStatistics.cpp
  Gui/StorageWnd.cpp
  Gui/StrategicShow.cpp
  Gui/TerritoryPanel.cpp
  Gui/VehiclePanel.cpp
)

# The geosphere window on a game over the packed content, through the
# window harness: its frame, report panels, selection panels and tutorial
# hints, a long random run of its panels, and its window file's content check.
vyx_add_test(stratgame_gui_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/game/StratContentFixture.cpp
    tests/gui/GeosphereHintsTest.cpp
    tests/gui/GeospherePanelFixture.cpp
    tests/gui/GeospherePanelsSoakTest.cpp
    tests/gui/GeosphereWndFixture.cpp
    tests/gui/SeededGame.cpp
    tests/gui/GeosphereWndTest.cpp
    tests/gui/ReportPanelsTest.cpp
    tests/gui/SelectionPanelsTest.cpp
    ${PROJECT_SOURCE_DIR}/VyxLib/tests/windows/StratTestWindows.cpp
  LIBS stratgame vyx_window_harness)

# The report panels' speech over OpenAL's null back-end.
vyx_add_test(stratgame_report_sound_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/game/StratContentFixture.cpp
    tests/gui/GeospherePanelFixture.cpp
    tests/gui/GeosphereWndFixture.cpp
    tests/gui/SeededGame.cpp
    tests/gui/ReportSoundTest.cpp
    ${PROJECT_SOURCE_DIR}/VyxLib/tests/windows/StratTestWindows.cpp
  LIBS stratgame vyx_window_harness
  LABELS audio)

# The report panels' default reports on a base of the tests.
vyx_add_test(stratgame_default_reports_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/EconomyFixture.cpp
    tests/messages/QueuedMessages.cpp
    tests/gui/DefaultReportsTest.cpp
  LIBS stratgame)

# The people window on a new campaign over the packed content, through the
# window harness: its lists and rows, action sheets, leveling, training,
# healing and repair, and the building lists with their drag and drop.
vyx_add_test(stratgame_people_wnd_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/game/StratContentFixture.cpp
    tests/gui/PeopleActionsTest.cpp
    tests/gui/PeopleBuildingsTest.cpp
    tests/gui/PeopleListsTest.cpp
    tests/gui/PeopleSoakTest.cpp
    tests/gui/PeopleTrainingTest.cpp
    tests/gui/PeopleWndFixture.cpp
    ${PROJECT_SOURCE_DIR}/VyxLib/tests/windows/StratTestWindows.cpp
  LIBS stratgame vyx_window_harness)

# The base management window on a new campaign over the packed content,
# through the window harness: camera and clicks, slot panels and drops,
# reports, the new-building and building info panels, the advisor, and its
# window file's content check.
vyx_add_test(stratgame_base_wnd_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/game/StratContentFixture.cpp
    tests/gui/BaseWndFixture.cpp
    tests/gui/BaseWndTest.cpp
    tests/gui/BasePanelsTest.cpp
    ${PROJECT_SOURCE_DIR}/VyxLib/tests/windows/StratTestWindows.cpp
  LIBS stratgame vyx_window_harness)

# The squads window on a new campaign over the packed content, through the
# window harness: the squad list and new-team panel, the unit and armour
# lists, the slots filled by drag and drop, and its window file's content check.
vyx_add_test(stratgame_squads_wnd_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/game/StratContentFixture.cpp
    tests/gui/SquadListTest.cpp
    tests/gui/SquadSlotsTest.cpp
    tests/gui/SquadsWndFixture.cpp
    ${PROJECT_SOURCE_DIR}/VyxLib/tests/windows/StratTestWindows.cpp
  LIBS stratgame vyx_window_harness)

# The equipment window on a new campaign over the packed content, through
# the window harness: its squad and member choice, modes, store lists,
# transfers with the ground, and its window file's content check.
vyx_add_test(stratgame_equipment_wnd_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/game/StratContentFixture.cpp
    tests/gui/EquipmentConservationTest.cpp
    tests/gui/EquipmentWndFixture.cpp
    tests/gui/EquipmentWndTest.cpp
    ${PROJECT_SOURCE_DIR}/VyxLib/tests/windows/StratTestWindows.cpp
  LIBS stratgame vyx_window_harness)

# The research and manufacture windows on a new campaign over the packed
# content, through the window harness: their lists, queues and filters, the
# duration texts, the information panels, staffing by drag and drop, long
# random runs of both windows, and their window files' content check.
vyx_add_test(stratgame_science_wnd_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/game/StratContentFixture.cpp
    tests/gui/ManufactureWndTest.cpp
    tests/gui/ResearchWndTest.cpp
    tests/gui/ScienceWndFixture.cpp
    tests/gui/SciencePanelsTest.cpp
    tests/gui/ScienceSoakTest.cpp
    tests/gui/RowLookupTest.cpp
    tests/gui/StaffDropTest.cpp
    ${PROJECT_SOURCE_DIR}/VyxLib/tests/windows/StratTestWindows.cpp
  LIBS stratgame vyx_window_harness)

# The storage window on a new campaign over the packed content, through the
# window harness: its sheets, category lists, waste, statistics, composing
# and its window file's content check.
vyx_add_test(stratgame_storage_wnd_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/game/StratContentFixture.cpp
    tests/gui/StorageWndTest.cpp
    ${PROJECT_SOURCE_DIR}/VyxLib/tests/windows/StratTestWindows.cpp
  LIBS stratgame vyx_window_harness)

# The diplomacy window on a new campaign over the packed content, through
# the window harness: its background, dates, panels, offers and its window
# file's content check.
vyx_add_test(stratgame_diplomacy_wnd_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/game/StratContentFixture.cpp
    tests/gui/DiplomacyWndTest.cpp
    ${PROJECT_SOURCE_DIR}/VyxLib/tests/windows/StratTestWindows.cpp
  LIBS stratgame vyx_window_harness)

# The overview window on a new campaign over the packed content, through
# the window harness: its refreshes, advisor comments and tutorial pages,
# materials, territory list and statistics, and its window file's content
# check.
vyx_add_test(stratgame_overview_wnd_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/game/StratContentFixture.cpp
    tests/gui/OverviewWndTest.cpp
    ${PROJECT_SOURCE_DIR}/VyxLib/tests/windows/StratTestWindows.cpp
  LIBS stratgame vyx_window_harness)

# The library window on a new campaign over the packed content, through the
# window harness: the numbering of its five tabs, cyclic trainings, the
# advisor's flags, expanding and collapsing, growing rows, the back button,
# and its window file's content check.
vyx_add_test(stratgame_library_wnd_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/game/StratContentFixture.cpp
    tests/gui/LibraryWndTest.cpp
    ${PROJECT_SOURCE_DIR}/VyxLib/tests/windows/StratTestWindows.cpp
  LIBS stratgame vyx_window_harness)

# The developers' consoles of the strategic windows typed into the system
# console on a new campaign over the packed content, through the window
# harness: their grammar, matching across the shown windows and handlers,
# and the strategic debug menu's items.
vyx_add_test(stratgame_console_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/game/StratContentFixture.cpp
    tests/gui/StratConsoleFixture.cpp
    tests/gui/StratConsoleTest.cpp
    tests/gui/StratDebugMenuTest.cpp
    ${PROJECT_SOURCE_DIR}/VyxLib/tests/windows/StratTestWindows.cpp
  LIBS stratgame vyx_window_harness)

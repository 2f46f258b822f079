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
  LIBS app
  DEFINITIONS VYX_SHIPPED_CONFIG="${PROJECT_SOURCE_DIR}/content/config.cfg")

# What the tests of the whole program under a display share: the run of the
# game from a run folder of the build's packed content, and the hold on its
# screen (a script of frames, posted input, screenshots read back).
add_library(app_game_run STATIC
  tests/support/GameRunFixture.cpp
  tests/support/GameScreen.cpp
  tests/support/ExpectedFindings.cpp
  tests/support/NewGameScript.cpp
  tests/support/CaptionPlace.cpp
  tests/support/CampaignPlayer.cpp
  tests/support/BattleByOrders.cpp
  tests/support/RunningAttack.cpp
  tests/support/GameStateText.cpp
  tests/support/GlobePoints.cpp
  tests/support/NoticeCheck.cpp
  tests/support/GameProcess.cpp
  tests/support/InputScript.cpp
  tests/support/SaveCapture.cpp
  tests/support/SavedRecords.cpp
  tests/support/MissionFromTheGlobe.cpp
  tests/support/ShownControls.cpp
  tests/support/StrategicActs.cpp
  tests/support/CampaignOutro.cpp)
target_link_libraries(app_game_run PUBLIC app vyx_screen_audit GTest::gtest)
target_compile_definitions(app_game_run PRIVATE
  VYX_RUN_FOLDER="${CMAKE_BINARY_DIR}"
  VYX_TEST_OUTPUT="${CMAKE_CURRENT_BINARY_DIR}/test-output")
vyx_test_code(app_game_run)
add_dependencies(app_game_run content localization_pack)

# The whole program under a display, from the run folder and from elsewhere.
vyx_add_test(app_game_tests
  SOURCES
    tests/startup/GameRunTest.cpp
    tests/startup/LostDisplayTest.cpp
    tests/startup/TerminationRunTest.cpp
  LIBS app_game_run
  LABELS gl)

# The game's screens drawn by the running program.
vyx_add_test(app_screen_tests
  SOURCES
    tests/screens/SharedWindowsScreenTest.cpp
    tests/screens/FrontEndScreenTest.cpp
    tests/screens/StrategicWindowScreenTest.cpp
    tests/screens/ShowingsScreenTest.cpp
    tests/screens/CampaignStartScreenTest.cpp
    tests/screens/BattleScreenTest.cpp
    tests/screens/BattleOverlaysScreenTest.cpp
    tests/screens/UnitDisplaysScreenTest.cpp
    tests/screens/BattleOrdersScreenTest.cpp
    tests/screens/BattleReactionsScreenTest.cpp
    tests/screens/BattleSaveScreenTest.cpp
    tests/screens/SaveFailureScreenTest.cpp
    tests/screens/TactEquipmentScreenTest.cpp
    tests/screens/BattlePanelsScreenTest.cpp
    tests/screens/OptionsScreenTest.cpp
    tests/screens/ScreenAuditScreenTest.cpp
    tests/screens/BattleCameraLoadScreenTest.cpp
  LIBS app_game_run
  LABELS gl)

# A door of the first battle and one of a mission's map opened by the
# player's right click, and the soldier going through it, in the running
# program.
vyx_add_test(app_battle_door_tests
  SOURCES tests/screens/BattleDoorScreenTest.cpp
  LIBS app_game_run
  LABELS gl)

# The scene panel of the test equipment window drawn by the running program.
vyx_add_test(app_equipment_screen_tests
  SOURCES
    tests/screens/EquipmentScreenTest.cpp
    ../VyxLib/tests/windows/EquipmentTestWnd.cpp
  LIBS app_game_run
  LABELS gl)

# The whole game played end to end through the running program.
vyx_add_test(app_end_to_end_tests
  SOURCES tests/game/EndToEndTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# The opening battle's tutorial pages, each drawn once, through the running
# program.
vyx_add_test(app_tutorial_battle_tests
  SOURCES tests/game/TutorialBattleTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# The same game played twice from the same seed by the same input on the
# fixed frame clock, through the running program.
vyx_add_test(app_same_game_tests
  SOURCES tests/game/SameGameTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# Every window a player meets, audited on the drawn frame with the program
# started at each shape of display (16:9, 16:10, 5:4, 4:3), with the
# tutorials on and off, through the running program.
vyx_add_test(app_screen_walk_tests
  SOURCES tests/game/ScreenWalkTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# Saves that load the same game: the opening battle and thirty days on the
# globe, saved and loaded by the player's keys and compared by their
# digests, through the running program.
vyx_add_test(app_save_load_same_game_tests
  SOURCES tests/game/SaveLoadSameGameTest.cpp tests/save/RecordFieldList.cpp
  LIBS app_game_run
  DEFINITIONS VYX_RECORD_FIELD_LIST="${CMAKE_CURRENT_SOURCE_DIR}/tests/save/SaveRecordFields.txt"
  LABELS gl
  TIMEOUT 900)

# Faults of the strategic screens a player meets, on the drawn frame with
# the program started at the sizes of players' displays.
vyx_add_test(app_strategic_screen_tests
  SOURCES tests/screens/StrategicScreensScreenTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# The texts of the strategic windows as a player reads them: gaps inside
# framed lists, counts in their number, names a player reads, the library's
# facilities and the storage's soldiers, on the drawn frame with the
# program started at the sizes of players' displays.
vyx_add_test(app_strategic_text_tests
  SOURCES tests/screens/StrategicTextsScreenTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# The strategic windows' frames as a player sees them: frame edges, bands
# and dots, the globe's date and the territory panel, on the drawn frame
# with the program started at the sizes of players' displays.
vyx_add_test(app_strategic_frame_tests
  SOURCES tests/screens/StrategicFramesScreenTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# The captions on the way into the first battle and the battle's log as a
# player reads them, on the drawn frame with the program started at the
# sizes of players' displays.
vyx_add_test(app_battle_text_tests
  SOURCES tests/screens/BattleTextsScreenTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# The research advisor following the player's queue, on the drawn frame of
# a new campaign, through the running program.
vyx_add_test(app_research_advice_tests
  SOURCES tests/game/ResearchAdviceTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# A fuel well ordered on the base's land and built, through the running
# program.
vyx_add_test(app_fuel_well_tests
  SOURCES tests/game/FuelWellTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# The campaign's first mission from the globe, through the running program.
vyx_add_test(app_campaign_mission_tests
  SOURCES tests/game/CampaignMissionTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# A save gives back the same game in a new process: the program itself
# started twice, played by its input replay, its saves compared record by
# record.
vyx_add_test(app_saved_game_new_process_tests
  SOURCES tests/game/SavedGameInANewProcessTest.cpp
  LIBS app_game_run
  DEFINITIONS VYX_PROGRAM="${CMAKE_BINARY_DIR}/vyx"
  DEPENDS vyx
  LABELS gl
  TIMEOUT 900)

# The reading and comparison of saves as records, and the input scripts,
# which the check across processes stands on.
vyx_add_test(app_saved_records_tests
  SOURCES tests/support/SavedRecordsTest.cpp tests/support/SavedRecords.cpp tests/support/InputScript.cpp
  LIBS app)

# Saves and maps the program refuses, through the running program: what the
# refusal tears down, what the player is told, and that the process goes on.
vyx_add_test(app_refusal_screen_tests
  SOURCES tests/screens/RefusedLoadScreenTest.cpp tests/screens/RefusedMapScreenTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# A campaign's end from the globe, through the running program.
vyx_add_test(app_campaign_end_tests
  SOURCES tests/game/CampaignEndTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# The ways to lose a campaign short of its water, the base and the time,
# from the globe through the running program in one start of it.
vyx_add_test(app_campaign_losses_tests
  SOURCES tests/game/CampaignLossesTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# Each kind of mission the strategic game creates, fought on its own map
# through the running program.
vyx_add_test(app_mission_kinds_tests
  SOURCES tests/game/MissionKindsTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# Every battle order answers: moves over the whole map, attacks at every
# range the hit chances promise, refusals told on the screen, the camera
# kept, through the running program.
vyx_add_test(app_battle_answer_tests
  SOURCES tests/screens/BattleOrderAnswersScreenTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# The debriefing after a battle left, drawn by the running program at the
# sizes of players' displays.
vyx_add_test(app_debriefing_screen_tests
  SOURCES tests/screens/DebriefingScreenTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# The story's battles, each won on its own map through the running program,
# a line of the story to a program start.
vyx_add_test(app_story_battles_tests
  SOURCES tests/game/StoryBattlesTest.cpp
  LIBS app_game_run
  LABELS gl
  TIMEOUT 900)

# A campaign played through the running program and its input alone; a
# label of its own ("campaign", which stands for "gl" too: the discovered
# tests keep only the first of several labels), as it plays for long.
vyx_add_test(app_campaign_won_tests
  SOURCES tests/game/CampaignWonTest.cpp
  LIBS app_game_run
  LABELS campaign
  TIMEOUT 1800)

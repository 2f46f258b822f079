# The game flow: the state machine, the game-flow jobs and the game context
# over the strategic game, the tactical game and the shared game objects.
target_link_libraries(app PUBLIC stratgame tactgame)
target_sources(app PRIVATE
  flow/AppStateMachine.cpp
  flow/AppStateMachineGame.cpp
  flow/GameContext.cpp
  flow/GameFlow.cpp
  flow/GameFlowJobs.cpp
  flow/GameRandom.cpp
)

vyx_add_test(app_flow_tests
  SOURCES
    tests/flow/AppStateMachineTest.cpp
    tests/flow/GameContextTest.cpp
    tests/flow/GameFlowJobsTest.cpp
    tests/flow/NewCampaignTest.cpp
  LIBS app
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)

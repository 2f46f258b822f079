# The game flow: the state machine, the game-flow jobs and the game context,
# with the stand-ins of the running game they drive until those exist
# (services/: the animation system, the shared game objects, the strategic
# and the tactical game; each header names its replacement).
target_sources(app PRIVATE
  flow/AppStateMachine.cpp
  flow/AppStateMachineGame.cpp
  flow/GameContext.cpp
  flow/GameFlow.cpp
  flow/GameFlowJobs.cpp
  services/AnimationSystem.cpp
  services/SharedGameObjects.cpp
  services/StandInCalls.cpp
  services/StandInGameScene.cpp
  services/StandInStratGame.cpp
  services/StandInTactGame.cpp
)

vyx_add_test(app_flow_tests
  SOURCES
    tests/flow/AppStateMachineTest.cpp
    tests/flow/GameContextTest.cpp
    tests/flow/GameFlowJobsTest.cpp
  LIBS app)
target_compile_definitions(app_flow_tests PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(app_flow_tests content)

# The developers' console of a battle: its 108 commands in one table and
# their handlers by family.
target_sources(tactgame PRIVATE
  console/MapCommands.cpp
  console/RenderCommands.cpp
  console/TactCmdTerminal.cpp
  console/UnitCommands.cpp
)

vyx_add_test(tactgame_console_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/console/ConsoleTest.cpp
    tests/console/ConsoleCommandsTest.cpp
  LIBS tactgame)

vyx_add_test(tactgame_console_gl_tests
  SOURCES tests/console/ConsoleRenderGLTest.cpp
  LIBS tactgame
  LABELS gl
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)

# The strategic clock: four ticks of a game on stand-in members against the
# four script calls those ticks make.
vyx_add_bench(stratgame_clock_bench SOURCES stratgame/ClockBench.cpp LIBS stratgame)
# Searches of a full base against linear scans of a flat vector of its records.
vyx_add_bench(stratgame_base_bench SOURCES stratgame/BaseSearchBench.cpp LIBS stratgame)

# The point-in-territory test over the one-degree grid of a generated
# 60-territory planet against a plain even-odd polygon test.
vyx_add_bench(stratgame_point_inside_bench SOURCES stratgame/PointInsideBench.cpp LIBS stratgame)
# The base scene of the content on a full base: Pick against a plain loop
# over every platform's pick parts, and a frame of the full base against the
# ground and sky box alone.
vyx_add_bench(stratgame_base_scene_bench SOURCES stratgame/BaseSceneBench.cpp gamescene/GameSceneWorld.cpp
  LIBS stratgame)
target_compile_definitions(stratgame_base_scene_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(stratgame_base_scene_bench content)

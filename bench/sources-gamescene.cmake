# The game scene: the GL calls of a plain frame of 2,000 leaves against the
# engine scene's own pass and of the post-processed, vision and shadowed
# frames against the plain one, and switching 10,000 leaves to infra vision
# and back.
vyx_add_bench(game_frame_bench
  SOURCES gamescene/GameFrameBench.cpp gamescene/GameSceneWorld.cpp scene/GLCallCounter.cpp
  LIBS vyxlib)
target_link_libraries(game_frame_bench PRIVATE ${CMAKE_DL_LIBS})
vyx_add_bench(game_remap_bench SOURCES gamescene/RemapBench.cpp gamescene/GameSceneWorld.cpp LIBS vyxlib)
foreach(bench game_frame_bench game_remap_bench)
  target_compile_definitions(${bench} PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
  add_dependencies(${bench} content)
endforeach()

# Changing the effects of a campaign unit against building their aggregate once.
vyx_add_bench(unit_effects_bench SOURCES units/UnitEffectsBench.cpp LIBS vyxlib)
# Humanoid step and carry requests against enqueueing directly; binding a
# humanoid subject to its unit.
vyx_add_bench(unit_anim_bench SOURCES units/UnitAnimBench.cpp ../VyxLib/tests/animation/AnimTypeFiles.cpp LIBS vyxlib)
# A frame's animation of 100 unit models holding rifles against the subjects'
# SetTime alone.
vyx_add_bench(unit_model_bench SOURCES units/UnitModelBench.cpp gamescene/GameSceneWorld.cpp LIBS vyxlib)
target_compile_definitions(unit_model_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(unit_model_bench content)
# Showing units through the unit model cache among 12 (misses) against among 7 (hits).
vyx_add_bench(unit_model_cache_bench SOURCES units/UnitModelCacheBench.cpp gamescene/GameSceneWorld.cpp LIBS vyxlib)
target_compile_definitions(unit_model_cache_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(unit_model_cache_bench content)

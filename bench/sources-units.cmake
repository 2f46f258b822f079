# Changing the effects of a campaign unit against building their aggregate once.
vyx_add_bench(unit_effects_bench SOURCES units/UnitEffectsBench.cpp LIBS vyxlib)
# Humanoid step and carry requests against enqueueing directly; binding a
# humanoid subject to its unit.
vyx_add_bench(unit_anim_bench SOURCES units/UnitAnimBench.cpp ../VyxLib/tests/animation/AnimTypeFiles.cpp LIBS vyxlib)

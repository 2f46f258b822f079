# Changing the effects of a campaign unit against building their aggregate once.
vyx_add_bench(unit_effects_bench SOURCES units/UnitEffectsBench.cpp LIBS vyxlib)

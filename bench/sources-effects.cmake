# The game effects: 128 full systems updated and uploaded against plain
# Euler steps and a memcpy; starting and killing 128 effects a frame with
# and without a material registration per system.
vyx_add_bench(game_effects_bench SOURCES effects/GameEffectsBench.cpp LIBS vyxlib)

# The game's own effects started from requests made of the input, stepped,
# stopped, killed and anchored.
vyx_add_fuzzer(game_effects_fuzz SOURCES effects/GameEffectsFuzzer.cpp LIBS vyxlib)


# Lua calls of the script module's functions and methods with arbitrary
# arguments on the small planet.
vyx_add_fuzzer(stratgame_module_fuzzer
  SOURCES stratgame/ModuleFuzzer.cpp ${STRATGAME_PLANET_FUZZ_SUPPORT}
  LIBS stratgame)

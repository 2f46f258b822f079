# Saved script values run through the strategic game's after-load sequence.
vyx_add_fuzzer(stratgame_script_values_fuzzer
  SOURCES stratgame/ScriptValuesFuzzer.cpp
  LIBS stratgame)

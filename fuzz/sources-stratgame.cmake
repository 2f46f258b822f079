# Saved script values run through the strategic game's after-load sequence.
vyx_add_fuzzer(stratgame_script_values_fuzzer
  SOURCES stratgame/ScriptValuesFuzzer.cpp
  LIBS stratgame)

# The three planet files a mod can replace, read into the small planet of
# the tests, which then plays a day.
vyx_add_fuzzer(stratgame_planet_fuzzer
  SOURCES stratgame/PlanetFilesFuzzer.cpp ../StratGameLib/tests/geography/SmallPlanet.cpp
  LIBS stratgame)

# The aqueduct's route read into the small planet, whose aqueduct then runs
# through a year of attacks.
vyx_add_fuzzer(stratgame_aqueduct_fuzzer
  SOURCES stratgame/AquaductFuzzer.cpp ../StratGameLib/tests/geography/SmallPlanet.cpp
  LIBS stratgame)

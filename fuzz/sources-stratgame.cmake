# Saved script values run through the strategic game's after-load sequence.
vyx_add_fuzzer(stratgame_script_values_fuzzer
  SOURCES stratgame/ScriptValuesFuzzer.cpp
  LIBS stratgame)

# The small planet of the tests, compiled once for all the targets that play
# on it (under the sanitizers it costs the compiler more than a target's own
# source).
vyx_add_fuzz_support(stratgame_planet_fuzz_support
  SOURCES stratgame/PlanetFuzzSupport.cpp ../StratGameLib/tests/geography/SmallPlanet.cpp
  LIBS stratgame)
set(STRATGAME_PLANET_FUZZ_SUPPORT stratgame_planet_fuzz_support)

# The three planet files a mod can replace, read into the small planet of
# the tests, which then plays a day.
vyx_add_fuzzer(stratgame_planet_fuzzer
  SOURCES stratgame/PlanetFilesFuzzer.cpp
  LIBS ${STRATGAME_PLANET_FUZZ_SUPPORT} stratgame)

# The planet's static table files, its route graph file and a territory's
# saved slot list, read into the small planet of the tests.
vyx_add_fuzzer(stratgame_tables_fuzzer
  SOURCES stratgame/StaticTablesFuzzer.cpp
  LIBS ${STRATGAME_PLANET_FUZZ_SUPPORT} stratgame)
vyx_add_fuzzer(stratgame_route_graph_fuzzer
  SOURCES stratgame/RouteGraphFuzzer.cpp
  LIBS ${STRATGAME_PLANET_FUZZ_SUPPORT} stratgame)
vyx_add_fuzzer(stratgame_slot_list_fuzzer
  SOURCES stratgame/SlotListFuzzer.cpp
  LIBS ${STRATGAME_PLANET_FUZZ_SUPPORT} stratgame)

# The aqueduct's route read into the small planet, whose aqueduct then runs
# through a year of attacks.
vyx_add_fuzzer(stratgame_aqueduct_fuzzer
  SOURCES stratgame/AquaductFuzzer.cpp
  LIBS ${STRATGAME_PLANET_FUZZ_SUPPORT} stratgame)

# Script-made messages, speeches, meetings, skips, frames and globe picks
# on the small planet.
vyx_add_fuzzer(stratgame_messages_fuzzer
  SOURCES stratgame/MessagesFuzzer.cpp
  LIBS ${STRATGAME_PLANET_FUZZ_SUPPORT} stratgame)

# Lua calls of the script module's functions and methods with arbitrary
# arguments on the small planet.
vyx_add_fuzzer(stratgame_module_fuzzer
  SOURCES stratgame/ModuleFuzzer.cpp
  LIBS ${STRATGAME_PLANET_FUZZ_SUPPORT} stratgame)

# The strategic camera list read from arbitrary bytes, and the globe scene
# built from it without GL.
vyx_add_fuzzer(stratgame_cameras_fuzzer
  SOURCES stratgame/CamerasFuzzer.cpp
  LIBS stratgame)

# One record read from arbitrary bytes into fresh objects: a record of every
# form and group of the save scheme, or a member record of the strategic game.
vyx_add_fuzzer(stratgame_member_records_fuzzer
  SOURCES stratgame/MemberRecordsFuzzer.cpp
  LIBS stratgame)

# The geosphere window built from arbitrary bytes as its window file, which
# then restores its panels and log console from arbitrary bytes as its
# saved GUI state.
vyx_add_fuzzer(stratgame_geosphere_window_fuzzer
  SOURCES stratgame/GeosphereWndFuzzer.cpp
  LIBS stratgame)

# The diplomacy window built from arbitrary bytes as its window file, then
# its six faction panels restored from arbitrary bytes as its saved GUI
# state.
vyx_add_fuzzer(stratgame_diplomacy_window_fuzzer
  SOURCES stratgame/DiplomacyWndFuzzer.cpp
  LIBS stratgame)

# The base management window built from arbitrary bytes as its window file,
# entered and updated, and its report panels restored from arbitrary bytes
# as the saved GUI state.
vyx_add_fuzzer(stratgame_base_window_fuzzer
  SOURCES stratgame/BaseManagementWndFuzzer.cpp
  LIBS stratgame)

# One member record of the save (territories, borders, barracks, meetings,
# log or messages) read from arbitrary bytes into a fresh strategic game on
# the small planet, which then plays a day.
vyx_add_fuzzer(stratgame_planet_people_records_fuzzer
  SOURCES stratgame/PlanetPeopleRecordsFuzzer.cpp
  LIBS ${STRATGAME_PLANET_FUZZ_SUPPORT} stratgame)

# One of the root's fields of the sides, research, vehicles or manufacture
# read into a fresh game on the small planet, checked, resumed and played
# for a day.
vyx_add_fuzzer(stratgame_expedition_records_fuzzer
  SOURCES stratgame/ExpeditionRecordsFuzzer.cpp ../StratGameLib/tests/game/ExpeditionTables.cpp
  LIBS ${STRATGAME_PLANET_FUZZ_SUPPORT} stratgame)

# Arbitrary lines through the four strategic consoles' command tables with
# recording handlers.
vyx_add_fuzzer(stratgame_console_fuzzer
  SOURCES stratgame/StratConsoleFuzzer.cpp
  LIBS stratgame)

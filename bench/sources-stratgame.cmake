# The strategic clock: four ticks of a game on stand-in members against the
# four script calls those ticks make.
vyx_add_bench(stratgame_clock_bench SOURCES stratgame/ClockBench.cpp LIBS stratgame)
# Searches of a full base against linear scans of a flat vector of its records.
vyx_add_bench(stratgame_base_bench SOURCES stratgame/BaseSearchBench.cpp LIBS stratgame)

# The point-in-territory test over the one-degree grid of a generated
# 60-territory planet against a plain even-odd polygon test.
vyx_add_bench(stratgame_point_inside_bench SOURCES stratgame/PointInsideBench.cpp stratgame/GridPlanet.cpp
  LIBS stratgame)

# The planet's static tables on the same generated planet: the distance
# matrix against a breadth-first search, and reading the two grids and the
# route graph from their files against computing them.
vyx_add_bench(stratgame_planet_tables_bench SOURCES stratgame/PlanetTablesBench.cpp stratgame/GridPlanet.cpp
  LIBS stratgame)

# A long campaign's mission list (2,000 items): a countdown step and a pick
# of the nearest mark against a plain loop over the same data.
vyx_add_bench(stratgame_mission_list_bench SOURCES stratgame/MissionListBench.cpp LIBS stratgame)
# A battle's map choice over 300 candidates and 1,000 played names against
# unordered_map lookups of the same names.
vyx_add_bench(stratgame_map_choice_bench SOURCES stratgame/MapChoiceBench.cpp LIBS stratgame)

# The base scene of the content on a full base: Pick against a plain loop
# over every platform's pick parts, and a frame of the full base against the
# ground and sky box alone.
vyx_add_bench(stratgame_base_scene_bench SOURCES stratgame/BaseSceneBench.cpp gamescene/GameSceneWorld.cpp
  LIBS stratgame)
target_compile_definitions(stratgame_base_scene_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(stratgame_base_scene_bench content)

# A campaign's start-up on the content's planet: with the shipped static
# tables against computing them.
vyx_add_bench(stratgame_planet_startup_bench SOURCES stratgame/PlanetStartupBench.cpp LIBS stratgame)
target_compile_definitions(stratgame_planet_startup_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(stratgame_planet_startup_bench content)

# The ground vehicles' route search across the full generated route graph
# between 100 random point pairs, against the search with a re-sorted
# open-list vector.
vyx_add_bench(stratgame_route_search_bench SOURCES stratgame/RouteSearchBench.cpp stratgame/GridPlanet.cpp
  LIBS stratgame)

# GetSideDistance for every pair of sides on the generated planet against a
# multi-source breadth-first search over its borders.
vyx_add_bench(stratgame_side_distance_bench SOURCES stratgame/SideDistanceBench.cpp stratgame/GridPlanet.cpp
  LIBS stratgame)
# A 500-entry store: FindItem and CountRounds against std::find_if and a
# summing pass with the same item comparison.
vyx_add_bench(stratgame_store_bench SOURCES stratgame/StoreBench.cpp LIBS stratgame)

# The message list draining 10,000 logged messages against 10,000 direct
# log calls with the same parameters.
vyx_add_bench(stratgame_message_list_bench SOURCES stratgame/MessageListBench.cpp LIBS stratgame)

# The script module: one million Strat.GStratGame():GetTick() against a bare
# lua_CFunction, and its registration on a fresh state against luaL_openlibs.
vyx_add_bench(stratgame_script_module_bench SOURCES stratgame/ScriptModuleBench.cpp LIBS stratgame)
# A frame of the content's globe with its borders, aqueduct and slot marks
# against a frame of the bare globe, in the same run.
vyx_add_bench(stratgame_globe_scene_bench SOURCES stratgame/GlobeSceneBench.cpp gamescene/GameSceneWorld.cpp
  LIBS stratgame)
target_compile_definitions(stratgame_globe_scene_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(stratgame_globe_scene_bench content)

# A frame of the geosphere window on a late game (its update with the hover
# pick, then the globe) against the globe scene's frame alone, in the same run; the same
# frame with every report panel open and the territory panel refilled each
# frame against the frame with every panel closed; a Veskar sol at the
# fastest speed through the shown window with every report panel open against
# the same sol through the strategic game's clock and update alone.
vyx_add_bench(stratgame_geosphere_frame_bench SOURCES stratgame/GeosphereFrameBench.cpp stratgame/LateGame.cpp
  ../StratGameLib/tests/gui/SeededGame.cpp gamescene/GameSceneWorld.cpp LIBS stratgame)
target_compile_definitions(stratgame_geosphere_frame_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(stratgame_geosphere_frame_bench content)

# Loading a 200-territory list with sixteen slots each against a token pass
# over the same text, and a 10,000-event log over a 300-type tree against
# the same events typed through a hash map.
vyx_add_bench(stratgame_planet_log_load_bench SOURCES stratgame/PlanetLogLoadBench.cpp LIBS stratgame)

# Loading the research and manufacture managers against a token pass over
# the same text, and their check step against the load, in the same run.
vyx_add_bench(stratgame_economy_records_bench SOURCES stratgame/EconomyRecordsBench.cpp LIBS stratgame)

# The strategic save root of a generated late game: saving against writing
# its tokens with snprintf, loading against a token pass over the same text.
vyx_add_bench(stratgame_root_bench SOURCES stratgame/StratRootBench.cpp LIBS stratgame)

# The people window on a late game of 300 people: its first and second
# entry against filling one list with 300 empty rows of the people template
# (goals 4x and 2x), and a drop onto a building with the next frame's
# refill against a frame without a drop (goal 3x), in the same run.
vyx_add_bench(stratgame_people_wnd_bench SOURCES stratgame/PeopleWndBench.cpp stratgame/LateGame.cpp ../StratGameLib/tests/gui/SeededGame.cpp
  gamescene/GameSceneWorld.cpp LIBS stratgame)
target_compile_definitions(stratgame_people_wnd_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(stratgame_people_wnd_bench content)

# The library's stories tab on a late game (300 people, 50 meetings) built
# the first time against again with its rows reused (goal 0.5x), and
# entering the overview with every territory owned against filling its
# territory list with as many empty rows (goal 3x), in the same run.
vyx_add_bench(stratgame_library_overview_bench SOURCES stratgame/LibraryOverviewBench.cpp stratgame/LateGame.cpp ../StratGameLib/tests/gui/SeededGame.cpp
  gamescene/GameSceneWorld.cpp LIBS stratgame)
target_compile_definitions(stratgame_library_overview_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(stratgame_library_overview_bench content)

# The storage window on a late store of 500 entries: the statistics sheet
# against counting the entries by category in a plain loop (goal 3x), and
# entering the window against filling its lists with as many empty rows
# (goal 3x), in the same run.
vyx_add_bench(stratgame_storage_wnd_bench SOURCES stratgame/StorageWndBench.cpp stratgame/LateGame.cpp ../StratGameLib/tests/gui/SeededGame.cpp
  gamescene/GameSceneWorld.cpp LIBS stratgame)
target_compile_definitions(stratgame_storage_wnd_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(stratgame_storage_wnd_bench content)

# The research window entered on a late game of 300 people and 150
# technologies against filling its lists with as many empty rows of their
# templates (goal 4x), and a technician dropped onto a workshop in the
# manufacture window with its refills and the next frame against a frame
# without a drop (goal 3x), in the same run.
vyx_add_bench(stratgame_science_wnd_bench SOURCES stratgame/ScienceWndBench.cpp stratgame/LateGame.cpp ../StratGameLib/tests/gui/SeededGame.cpp
  gamescene/GameSceneWorld.cpp LIBS stratgame)
target_compile_definitions(stratgame_science_wnd_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(stratgame_science_wnd_bench content)

# A frame of the base management window on a late game while its camera
# orbits (the slot panels placed every frame) against the base scene alone
# (goal 1.2x), in the same run.
vyx_add_bench(stratgame_base_wnd_bench SOURCES stratgame/BaseWndBench.cpp stratgame/LateGame.cpp ../StratGameLib/tests/gui/SeededGame.cpp
  gamescene/GameSceneWorld.cpp LIBS stratgame)
target_compile_definitions(stratgame_base_wnd_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(stratgame_base_wnd_bench content)

# The equipment window on a late store of 500 entries: the stock lists
# refreshed with their category lists rebuilt against building one list of
# the same entries alone (goal 3x), and 10,000 random transfers at the base
# against as many store take and put-back pairs (goal 5x), in the same run.
vyx_add_bench(stratgame_equipment_wnd_bench SOURCES stratgame/EquipmentWndBench.cpp stratgame/LateGame.cpp ../StratGameLib/tests/gui/SeededGame.cpp
  gamescene/GameSceneWorld.cpp LIBS stratgame)
target_compile_definitions(stratgame_equipment_wnd_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(stratgame_equipment_wnd_bench content)

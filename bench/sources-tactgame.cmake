# 100 humanoid units walking 20-field paths: the tactical planners' time per
# frame against the same subjects' pose assembly.
vyx_add_bench(tact_planner_bench SOURCES tactgame/TactPlannerBench.cpp ../VyxLib/tests/animation/AnimTypeFiles.cpp LIBS tactgame)
# Reading a 100,000-cell field file against walking its tokens; nearest-cell
# lookups on a three-floor grid against indexing a flat vector.
vyx_add_bench(field_grid_bench SOURCES tactgame/FieldGridBench.cpp LIBS tactgame)
# A speed-3 battle frame of eight ticks over 200 units against
# eight calls of the same empty Lua "main" and a plain walk per phase.
vyx_add_bench(tact_tick_bench SOURCES tactgame/TactTickBench.cpp LIBS tactgame)
# FindPath on an open 256 x 256 grid and a maze against Boost Graph's A*, a
# second large search against the first, FindReachable against Boost's
# Dijkstra stopped at the same cost.
vyx_add_bench(path_finder_bench SOURCES tactgame/PathFinderBench.cpp LIBS tactgame Boost::boost)
# An idle automatic-camera frame with its obstruction search over 1,000
# collision boxes against the same ray casts issued directly.
vyx_add_bench(auto_camera_bench SOURCES tactgame/AutoCameraBench.cpp ../TactGameLib/tests/map/CollisionWorld.cpp LIBS tactgame)
# DamageBox destroying a wall piece of a 1,000-object map against the grid's
# pass words; the logic node graph's rebuild against a breadth-first
# labelling of the same grid.
vyx_add_bench(map_nodes_bench SOURCES tactgame/MapNodesBench.cpp LIBS tactgame)
# A scene description's node tree of 20,000 nodes read against a tokenizer
# pass over the same bytes.
vyx_add_bench(node_tree_read_bench SOURCES tactgame/NodeTreeReadBench.cpp LIBS tactgame)
# A generated map of 200 x 200 columns with three three-storey buildings:
# its field build against replaying the scene queries the build asks, and
# BuildScene with BuildCollision against loading its models alone.
vyx_add_bench(map_build_bench SOURCES tactgame/MapBuildBench.cpp gamescene/GameSceneWorld.cpp LIBS tactgame)
target_compile_definitions(map_build_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(map_build_bench content)
# The first battle's map of the packed archive: LoadMap against loading its
# models alone and reading its grid from a binary FIELD_MANAGER block.
vyx_add_bench(first_map_load_bench SOURCES tactgame/FirstMapLoadBench.cpp gamescene/GameSceneWorld.cpp LIBS tactgame)
target_compile_definitions(first_map_load_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(first_map_load_bench content)
# The opening battle's frame at the window's sizes, its parts alone, under
# each graphics option, with the earlier content and against a full-window
# picture.
vyx_add_bench(opening_battle_frame_bench SOURCES tactgame/OpeningBattleFrameBench.cpp gamescene/GameSceneWorld.cpp
  LIBS tactgame)
target_compile_definitions(opening_battle_frame_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  VYX_EARLIER_CONTENT="${CMAKE_BINARY_DIR}/earlier-content")
# The earlier content: the battle as the content generator made it before the
# painted looks, the hills and the bodies, from the project's history (a
# build of that generator: long the first time, and it needs the history).
set(VYX_EARLIER_CONTENT_REVISION 27e65134)
set(earlier_archive "${CMAKE_BINARY_DIR}/earlier-content/modearlierbattle.vfs")
add_custom_command(OUTPUT "${earlier_archive}"
  COMMAND "${CMAKE_SOURCE_DIR}/tools/earlier-content" ${VYX_EARLIER_CONTENT_REVISION} "${earlier_archive}"
    "$<TARGET_FILE:vfs>"
  DEPENDS "${CMAKE_SOURCE_DIR}/tools/earlier-content" vfs
  COMMENT "Making the battle content of ${VYX_EARLIER_CONTENT_REVISION}"
  USES_TERMINAL)
add_custom_target(earlier_content DEPENDS "${earlier_archive}")
add_dependencies(opening_battle_frame_bench content)
# The plan markers of seven units with 20-step plans on the first map
# rebuilt, against deleting and adding the same marker nodes directly.
vyx_add_bench(plan_markers_bench SOURCES tactgame/PlanMarkersBench.cpp gamescene/GameSceneWorld.cpp LIBS tactgame)
target_compile_definitions(plan_markers_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(plan_markers_bench content)
# The blob shadows of 60 walking soldiers refitted for one frame, against
# setting the same nodes' transforms and materials directly.
vyx_add_bench(unit_shadows_bench SOURCES tactgame/UnitShadowsBench.cpp gamescene/GameSceneWorld.cpp LIBS tactgame)
target_compile_definitions(unit_shadows_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(unit_shadows_bench content)
# The unit manager's pair distances over 120 placed units against the same
# distances over a flat vector; 10,000 cover-lowered exposure queries
# against the same cover arithmetic over flat arrays.
vyx_add_bench(unit_mng_bench SOURCES tactgame/UnitMngBench.cpp LIBS tactgame)
# The cursor's analysis with 60 units on a 200 x 200 grid against its own
# ray casts alone.
vyx_add_bench(cursor_analysis_bench SOURCES tactgame/CursorAnalysisBench.cpp LIBS tactgame)
# Placing 30 units into a full area through FindNearestStandField against a
# plain breadth-first search from the same fields.
vyx_add_bench(areas_bench SOURCES tactgame/AreasBench.cpp LIBS tactgame)
# The 200-point Gaussian integral of the area forecasts against 200 plain
# exp calls.
vyx_add_bench(gauss_integral_bench SOURCES tactgame/GaussIntegralBench.cpp LIBS tactgame)
# A script "main" calling 20 functions of the tactical script interface
# against the same "main" calling 20 bare registered functions.
vyx_add_bench(script_interface_bench SOURCES tactgame/ScriptInterfaceBench.cpp LIBS tactgame)
# 100,000 calls each of is_dead, get_hp and is_squad_in_area from Lua on 60
# units against the same lookups made from C++ through the managers.
vyx_add_bench(script_unit_queries_bench SOURCES tactgame/ScriptUnitQueriesBench.cpp LIBS tactgame)
# Copying a ground of 200 items against as many registry clones and
# releases; planning a 100-field walk against its reservations on the grid.
vyx_add_bench(ground_plan_bench SOURCES tactgame/GroundPlanBench.cpp LIBS tactgame)
# One rifle attack with bystanders among 60 units, prepared and executed with
# effects, statistics and the log, against BuildShotList of the same attack.
vyx_add_bench(attack_resolution_bench SOURCES tactgame/AttackResolutionBench.cpp LIBS tactgame)
# The squad AI's combat re-evaluation of ten units against twenty enemies at
# red alert, against the forecasts it makes, prepared directly.
vyx_add_bench(combat_evaluation_bench SOURCES tactgame/CombatEvaluationBench.cpp LIBS tactgame)
# 100,000 lines of the console's last command against strcmp over its 108
# names; a selection rectangle released over 200 units against projecting
# their 400 reference points.
vyx_add_bench(console_control_bench SOURCES tactgame/ConsoleControlBench.cpp LIBS tactgame)
# Seven unit command panels with their information panels over 1,000 frames
# of the battle double against the same frames writing the same labels and
# bar values directly.
vyx_add_bench(unit_panel_bench
  SOURCES
    tactgame/UnitPanelBench.cpp
    ../TactGameLib/tests/support/PanelBattle.cpp
    ../TactGameLib/tests/support/PanelTestWnd.cpp
  LIBS tactgame vyx_window_harness)
# The battle equipment window's rebuild after one move against its first
# build of the same contents.
vyx_add_bench(tact_equipment_wnd_bench
  SOURCES
    tactgame/TactEquipmentWndBench.cpp
    ../TactGameLib/tests/support/PanelBattle.cpp
    ../TactGameLib/tests/support/EquipmentBattle.cpp
  LIBS tactgame vyx_window_harness)
# 600 ticks of the unit manager's update for 120 units walking and firing
# planned paths against the same ticks with every unit on an open wait.
vyx_add_bench(plan_execution_bench SOURCES tactgame/PlanExecutionBench.cpp LIBS tactgame)
# One tick of the threat display for seven units of the player's squad with
# five planned shots each among 60 units, against the same forecasts made
# directly.
vyx_add_bench(threat_display_bench SOURCES tactgame/ThreatDisplayBench.cpp LIBS tactgame)
# A volley of ten grenades launched over 500 collision boxes against the
# scene tests of the same arcs made directly.
vyx_add_bench(projectile_volley_bench SOURCES tactgame/ProjectileVolleyBench.cpp ../TactGameLib/tests/map/CollisionWorld.cpp LIBS tactgame)
# The field manager's record with 50,000 recomputed cells saved and read
# back, against the same 150,000 integers as plain "INT" items.
vyx_add_bench(field_record_bench SOURCES tactgame/FieldRecordBench.cpp LIBS tactgame)
# 1,000 registered attacks with private parameters read and linked again to
# the plans of 64 units of 20 steps, against reading them alone.
vyx_add_bench(attack_record_bench SOURCES tactgame/AttackRecordBench.cpp LIBS tactgame)
# Saving and loading 200 doors, 20 squads and the AIs, fall managers,
# statistics and planners of 64 units against tokenising the same text.
vyx_add_bench(tact_records_bench SOURCES tactgame/TactRecordsBench.cpp LIBS tactgame)
# The unit manager's save record of 16, 64 and 128 units saved and loaded
# against a tokenizer pass over the same text.
vyx_add_bench(unit_records_bench SOURCES tactgame/UnitRecordsBench.cpp LIBS tactgame)
# The first battle's "tact_game" read with its rebuild against setting the
# battle up again, the step before every load.
vyx_add_bench(tact_game_load_bench SOURCES tactgame/TactGameLoadBench.cpp gamescene/GameSceneWorld.cpp LIBS tactgame)
target_compile_definitions(tact_game_load_bench PRIVATE VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs")
add_dependencies(tact_game_load_bench content)
# 1,000 frames of the battle window with 7 soldiers and 30 units against the
# same frames with the battle frozen.
vyx_add_bench(battle_window_bench
  SOURCES
    tactgame/BattleWindowBench.cpp
    ../TactGameLib/tests/support/PanelBattle.cpp
    ../TactGameLib/tests/support/BattleWindowDouble.cpp
  LIBS tactgame vyx_window_harness)
# A seven-unit formation move of the selection across 100 fields against
# the same seven plain moves of the unit manager.
vyx_add_bench(selection_move_bench SOURCES tactgame/SelectionMoveBench.cpp LIBS tactgame)
# The visibility step of 100 units in four visibility types over 60 ticks
# against evaluating every pair in every type on every tick.
vyx_add_bench(visibility_step_bench SOURCES tactgame/VisibilityStepBench.cpp LIBS tactgame)
# 1,000 graphics updates of the battle window's overlays and its minimap
# with 64 shown units against the same updates with none shown.
vyx_add_bench(battle_overlays_bench
  SOURCES
    tactgame/BattleOverlaysBench.cpp
    ../TactGameLib/tests/support/PanelBattle.cpp
    ../TactGameLib/tests/support/BattleWindowDouble.cpp
  LIBS tactgame vyx_window_harness)
# Predicting seven units' 30-step plans against playing the same plans in
# mode 0 for as many ticks.
vyx_add_bench(reprediction_bench SOURCES tactgame/RepredictionBench.cpp LIBS tactgame)

# Tactical planners from damaged saved records following a plan of 50 steps.
vyx_add_fuzzer(tact_planner_fuzz SOURCES tactgame/TactPlannerFuzz.cpp LIBS anim_type_files_fuzz_support tactgame)
# Field grid and logic-field files from arbitrary bytes, then every grid
# query and the footprint pass words.
vyx_add_fuzzer(field_file_fuzz SOURCES tactgame/FieldFileFuzz.cpp LIBS tactgame)
# Floor polygons from arbitrary bytes through the field builder, the grid build and its updates.
vyx_add_fuzzer(field_raster_fuzz SOURCES tactgame/FieldRasterFuzz.cpp LIBS tactgame)
# Scene descriptions' node trees from arbitrary bytes, handed to the node information
# manager of a small battle and damaged.
vyx_add_fuzzer(map_object_file_fuzz SOURCES tactgame/MapObjectFileFuzz.cpp LIBS tactgame)
# A battle's saved sides, squads, plans and tasks from arbitrary bytes
# through the post-load steps, then every query and membership change.
vyx_add_fuzzer(units_load_fuzz SOURCES tactgame/UnitsLoadFuzz.cpp LIBS tactgame)
# The unit manager's save record from damaged text through the battle's
# after-load steps, ten ticks and a second save.
vyx_add_fuzzer(unit_records_fuzz SOURCES tactgame/UnitRecordsFuzz.cpp LIBS tactgame)
# Area files from arbitrary bytes through the areas manager of a small
# battle, then every area query, the stand-field searches, the save and the
# markers.
vyx_add_fuzzer(area_file_fuzz SOURCES tactgame/AreaFileFuzz.cpp LIBS tactgame)
# Arbitrary text as a battle's mission script and as load_script's
# argument, with the whole script interface bound.
vyx_add_fuzzer(mission_script_fuzz SOURCES tactgame/MissionScriptFuzz.cpp LIBS tactgame)
# Arbitrary sequences of calls of the whole tactical script interface, with
# arbitrary argument counts and values, on a small battle; the item
# registry must come out whole.
vyx_add_fuzzer(script_functions_fuzz SOURCES tactgame/ScriptFunctionsFuzz.cpp LIBS tactgame)
# Items on the ground, a unit's inventory, the craft storage and an
# equipment transaction from arbitrary bytes, executed, copied and blasted;
# every item use keeps one holder.
vyx_add_fuzzer(ground_equip_fuzz SOURCES tactgame/GroundEquipFuzz.cpp LIBS tactgame)
# Arbitrary bytes as the battle's save entry "tact_game" read into a small
# battle set up once, its rebuild run and the entry written again.
vyx_add_fuzzer(tact_game_entry_fuzz SOURCES tactgame/TactGameEntryFuzz.cpp LIBS tactgame)
# Attacks and effects with damage types, effects (groups with cycles),
# sniper targets and constants from arbitrary bytes; 200 ticks of effects.
vyx_add_fuzzer(attack_resolution_fuzz SOURCES tactgame/AttackResolutionFuzz.cpp LIBS tactgame)
# Arbitrary console lines through the battle console, and arbitrary
# actions, values and positions through the input controller.
vyx_add_fuzzer(console_input_fuzz SOURCES tactgame/ConsoleInputFuzz.cpp LIBS tactgame)
# Squad and unit AI records, tasks and timers from arbitrary bytes through
# their after-load steps, then 300 ticks of the squads' thinking, steered
# as the AI script functions do.
vyx_add_fuzzer(squad_ai_fuzz SOURCES tactgame/SquadAIFuzz.cpp LIBS tactgame)
# Registered attacks, slow projectiles and autonomous weapons as a damaged
# save may hold them, through their post-load steps and 200 ticks; no item
# outlives the battle.
vyx_add_fuzzer(combat_records_fuzz SOURCES tactgame/CombatRecordsFuzz.cpp LIBS tactgame)
# The camera manager, field manager, slow projectile, selection, side and
# registered attack records of a saved battle from arbitrary text, into a
# battle made once, through their post-load steps and ten steps.
vyx_add_fuzzer(tact_records_fuzz SOURCES tactgame/TactRecordsFuzz.cpp LIBS tactgame)
# Saved door, squad, unit AI, fall, statistics and planner records from
# arbitrary text (cut at NUL bytes) into a small battle, through the
# post-load steps, saved again and 50 ticks of the squads.
vyx_add_fuzzer(squad_records_fuzz SOURCES tactgame/SquadRecordsFuzz.cpp LIBS tactgame)
# The hit chances of every shot builder, both dispersion draws and the
# attack checks with the combat constants, weapon values and unit places
# from arbitrary bytes.
vyx_add_fuzzer(attack_math_fuzz SOURCES tactgame/AttackMathFuzz.cpp LIBS tactgame)
# The plans, tasks and predicted data of two armed units from arbitrary bytes
# through the post-load steps, 300 ticks of updates and a re-prediction; no
# item outlives the battle.
vyx_add_fuzzer(plan_execution_fuzz SOURCES tactgame/PlanExecutionFuzz.cpp LIBS tactgame)

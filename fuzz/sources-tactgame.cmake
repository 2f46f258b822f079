# Tactical planners from damaged saved records following a plan of 50 steps.
vyx_add_fuzzer(tact_planner_fuzz SOURCES tactgame/TactPlannerFuzz.cpp ../VyxLib/tests/animation/AnimTypeFiles.cpp LIBS tactgame)

# 100 humanoid units walking 20-field paths: the tactical planners' time per
# frame against the same subjects' pose assembly.
vyx_add_bench(tact_planner_bench SOURCES tactgame/TactPlannerBench.cpp ../VyxLib/tests/animation/AnimTypeFiles.cpp LIBS tactgame)

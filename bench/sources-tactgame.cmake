# 100 humanoid units walking 20-field paths: the tactical planners' time per
# frame against the same subjects' pose assembly.
vyx_add_bench(tact_planner_bench SOURCES tactgame/TactPlannerBench.cpp ../VyxLib/tests/animation/AnimTypeFiles.cpp LIBS tactgame)
# Reading a 100,000-cell field file against walking its tokens; nearest-cell
# lookups on a three-floor grid against indexing a flat vector.
vyx_add_bench(field_grid_bench SOURCES tactgame/FieldGridBench.cpp LIBS tactgame)

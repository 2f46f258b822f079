# The strategic clock: four ticks of a game on stand-in members against the
# four script calls those ticks make.
vyx_add_bench(stratgame_clock_bench SOURCES stratgame/ClockBench.cpp LIBS stratgame)
# Searches of a full base against linear scans of a flat vector of its records.
vyx_add_bench(stratgame_base_bench SOURCES stratgame/BaseSearchBench.cpp LIBS stratgame)

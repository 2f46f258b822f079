# Stand-ins for the members of the strategic game that later work builds
# (each header names its replacement).
target_sources(stratgame PRIVATE
  services/StratModule.cpp
)

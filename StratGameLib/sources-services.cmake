# Stand-ins for the members of the strategic game that later work builds
# (each header names its replacement).
target_sources(stratgame PRIVATE
  services/FractionCalls.cpp
  services/GlobeLines.cpp
  services/GlobeScene.cpp
  services/StratBarracks.cpp
  services/StratMembers.cpp
  services/StratModule.cpp
)

# Stand-ins for the parts of the battle that later subsystems build (each
# header names its replacement).
target_sources(tactgame PRIVATE
  services/TactGame.cpp
  services/TactUnit.cpp
)

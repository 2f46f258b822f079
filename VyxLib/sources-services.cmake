# Stand-ins for the parts of the game database and the shared game objects
# that later subsystems build (each header names its replacement).
target_sources(vyxlib PRIVATE
  services/CollisionTreeBuilder.cpp
)

# Stand-ins for services of subsystems not built yet: collision trees and
# optimized-mesh drawing.
# Each header names the subsystem that replaces it.
target_sources(jrxcore PRIVATE
  services/CollisionTree.cpp
)

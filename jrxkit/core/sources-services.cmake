# Stand-ins for services of subsystems not built yet: node kinds,
# collision trees and optimized-mesh drawing.
# Each header names the subsystem that replaces it.
target_sources(jrxcore PRIVATE
  services/CollisionTree.cpp
  services/SceneNodeKinds.cpp
  services/StandInTrace.cpp
)

# Stand-ins for services of subsystems not built yet: particles, node kinds,
# collision trees and optimized-mesh drawing.
# Each header names the subsystem that replaces it.
target_sources(jrxcore PRIVATE
  services/CollisionTree.cpp
  services/ParticleManager.cpp
  services/ParticleManagerClone.cpp
  services/StandInTrace.cpp
)

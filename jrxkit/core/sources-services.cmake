# Stand-ins for services of subsystems not built yet.
# Each header names the subsystem that replaces it.
target_sources(jrxcore PRIVATE
  services/StandInTrace.cpp
)

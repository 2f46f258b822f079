# Stand-ins for the parts of the battle still to be built (each
# header names its replacement), with the record of the calls made to them.
target_sources(tactgame PRIVATE
  services/StandInCalls.cpp
)

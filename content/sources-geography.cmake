# The planet's geography, written by hand: the territory setup, the borders
# that tile the globe, the slot locations and the aqueduct's route. The
# static tables and the route graph that go with them are made by contentgen.
list(APPEND VYX_CONTENT_FILES
  Game/Configs/Strategic/TerritorySetup.txt
  Game/Configs/Strategic/TerritoryBorderLocation.txt
  Game/Configs/Strategic/TerritorySlotLocation.txt
  Game/Configs/Strategic/AquaductLocation.txt
)

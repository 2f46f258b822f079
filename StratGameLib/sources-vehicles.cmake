# The expedition's vehicles: orders and steps, motion over the globe, the
# three kinds and the route search of the ground vehicles.
target_sources(stratgame PRIVATE
  vehicles/RouteSearch.cpp
  vehicles/StationVehicle.cpp
  vehicles/Vehicle.cpp
  vehicles/VehicleController.cpp
  vehicles/VehicleList.cpp
  vehicles/VehicleScientist.cpp
  vehicles/VehicleSoldier.cpp
  vehicles/VehicleTechnician.cpp
)

vyx_add_test(stratgame_vehicles_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/geography/PlanetFixture.cpp
    tests/geography/SmallPlanet.cpp
    tests/missions/MissionFixture.cpp
    tests/messages/QueuedMessages.cpp
    tests/vehicles/VehicleFixture.cpp
    tests/vehicles/RouteSearchTest.cpp
    tests/vehicles/VehicleControllerTest.cpp
    tests/vehicles/VehicleOrdersTest.cpp
    tests/vehicles/VehicleKindsTest.cpp
    tests/vehicles/VehicleRobustnessTest.cpp
    tests/vehicles/VehicleSaveTest.cpp
  LIBS stratgame)

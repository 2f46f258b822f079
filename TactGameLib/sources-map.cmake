# The battle map's walkable space: the field grid with its cells, lookups,
# files and walks, the cells' time reservations, the footprint shapes and
# their pass words, the step directions and ticks, and the collision
# queries the grid asks of the scene.
target_sources(tactgame PRIVATE
  map/BoxOps.cpp
  map/Directions.cpp
  map/Field.cpp
  map/FieldBuild.cpp
  map/FieldFile.cpp
  map/FieldGeometry.cpp
  map/FieldGridInput.cpp
  map/FieldInfoBuilder.cpp
  map/FieldMng.cpp
  map/FieldProbes.cpp
  map/FieldReservations.cpp
  map/FieldWalks.cpp
  map/GroundMaterial.cpp
  map/PlanSteps.cpp
  map/ShapeMng.cpp
)

vyx_add_test(tactgame_map_tests
  SOURCES
    tests/map/CollisionWorld.cpp
    tests/map/FieldBuildTest.cpp
    tests/map/FieldFileTest.cpp
    tests/map/FieldGridTest.cpp
    tests/map/FieldReservationsTest.cpp
    tests/map/GroundMaterialTest.cpp
    tests/map/ShapeMngTest.cpp
    tests/map/StepHelpersTest.cpp
  LIBS tactgame)

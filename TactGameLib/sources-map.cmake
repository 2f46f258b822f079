# The battle map's walkable space: the field grid with its cells, lookups,
# files, walks and debug views, the cells' time reservations, the footprint
# shapes and their pass words, the step directions and ticks, the collision
# queries the grid asks of the scene, the path searches over the grid, and
# the map's named areas.
target_sources(tactgame PRIVATE
  map/Area.cpp
  map/AreaDraw.cpp
  map/AreasManager.cpp
  map/BoxOps.cpp
  map/Directions.cpp
  map/Field.cpp
  map/FieldBuild.cpp
  map/FieldDebugDraw.cpp
  map/FieldFile.cpp
  map/FieldGeometry.cpp
  map/FieldGridInput.cpp
  map/FieldHeap.cpp
  map/FieldInfoBuilder.cpp
  map/FieldMng.cpp
  map/FieldProbes.cpp
  map/FieldReservations.cpp
  map/FieldWalks.cpp
  map/GroundMaterial.cpp
  map/PathFinder.cpp
  map/PathFinderDraw.cpp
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

vyx_add_test(tactgame_path_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/path/PathFixture.cpp
    tests/path/FieldHeapTest.cpp
    tests/path/PathCostTest.cpp
    tests/path/PathRulesTest.cpp
    tests/path/PathRandomTest.cpp
  LIBS tactgame)

vyx_add_test(tactgame_map_gl_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/path/PathFixture.cpp
    tests/map/FieldDebugDrawGLTest.cpp
    tests/path/PathDebugDrawGLTest.cpp
  LIBS tactgame
  LABELS gl)

vyx_add_test(tactgame_area_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/map/AreasTest.cpp
  LIBS tactgame)

vyx_add_test(tactgame_area_gl_tests
  SOURCES
    tests/game/BattleFixture.cpp
    tests/map/AreaDrawGLTest.cpp
  LIBS tactgame
  LABELS gl)

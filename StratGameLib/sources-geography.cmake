# The planet: globe points and sphere geometry, territories, borders, the
# territory list with its slot locations, the territory setup and the slots.
target_sources(stratgame PRIVATE
  geography/BorderPoint.cpp
  geography/BoundBoxes.cpp
  geography/GeoPoint.cpp
  geography/GeoPointIndex.cpp
  geography/GeoReCoGon.cpp
  geography/OwnershipTable.cpp
  geography/SlotKinds.cpp
  geography/SlotList.cpp
  geography/SlotMarks.cpp
  geography/Territory.cpp
  geography/TerritoryBorder.cpp
  geography/TerritoryDistances.cpp
  geography/TerritoryGrid.cpp
  geography/TerritoryList.cpp
  geography/TerritorySetup.cpp
  geography/TerritorySlot.cpp
)

vyx_add_test(stratgame_geography_tests
  SOURCES
    tests/StratGameFixture.cpp
    tests/geography/BorderMarkerTest.cpp
    tests/geography/BorderTest.cpp
    tests/geography/GeoPointTest.cpp
    tests/geography/PlanetFixture.cpp
    tests/geography/RouteGraphTest.cpp
    tests/geography/SetupTest.cpp
    tests/geography/SlotListTest.cpp
    tests/geography/SlotTest.cpp
    tests/geography/SmallPlanet.cpp
    tests/geography/StaticTablesTest.cpp
    tests/geography/TerritoryTest.cpp
  LIBS stratgame)

# The planet of the packed content, with the static tables contentgen made,
# and the globe's mark models.
vyx_add_test(stratgame_planet_content_tests
  SOURCES
    tests/geography/MarkContentTest.cpp
    tests/geography/PlanetContentTest.cpp
  LIBS stratgame
  DEFINITIONS VYX_GAME_DATA="${CMAKE_BINARY_DIR}/GameData.vfs"
  DEPENDS content)

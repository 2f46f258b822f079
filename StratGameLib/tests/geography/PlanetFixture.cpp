/*
 * Sets up and takes down the small-planet game around a test. The globe world, planet files and
 * database come first because the game is built on them, and the game is destroyed before the
 * globe world and database. Lookups report a missing id as a test failure.
 */
#include "StratGameLib/tests/geography/PlanetFixture.h"


namespace strat_test {

void PlanetTest::SetUp()
{
    StratGameTest::SetUp();
    world = std::make_unique<globe_test::CGlobeWorld>();
    planet_test::WriteSmallPlanet(planetFiles);
    tvk::SetGlobalFileSystem(&planetFiles);
    ASSERT_EQ(planet_test::LoadSmallPlanetTables(*CreateSharedData(nullptr)), 0);
    entities = std::make_unique<CEntityManager>();
    planet_test::WriteSmallPlanetStaticTables(planetFiles);
    Rebuild();
}

void PlanetTest::Rebuild()
{
    // The old game is destroyed before the new one is made, so two never exist at once.
    game.reset();
    game = std::make_unique<CStratGame>();
    Take();
}

void PlanetTest::TearDown()
{
    game.reset();
    entities.reset();
    DestroySharedData();
    world.reset();
    StratGameTest::TearDown();
}

CGeosphereScene& PlanetTest::LoadGlobeScene()
{
    game->GetGeosphere().UnSuspend();
    return game->GetGeosphere().GetScene();
}

CTerritory& PlanetTest::Territory(const char* id)
{
    CTerritory* territory = game->GetTerritoryList().Get(id);
    EXPECT_NE(territory, nullptr) << id;
    // EXPECT_NE does not stop the test, so a reference is still needed when the id is missing.
    return territory ? *territory : game->GetTerritoryList().At(0);
}

CTSBuildable* PlanetTest::Station(const char* id, int position)
{
    CTerritorySlot* slot = Slot(id, position);
    return slot ? slot->AsBuildable() : nullptr;
}

}  // namespace strat_test

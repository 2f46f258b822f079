#pragma once
// A strategic game on the small planet (SmallPlanet.h): its tables loaded
// into a fresh database, a story entity manager, and the game built from
// the planet files in a memory file system, with the globe's managers made
// without GL (the geosphere stays suspended, so no globe scene exists until
// a test unsuspends it). The stand-ins' calls are recorded as in
// StratGameTest.
#include <memory>

#include "StratGameLib/tests/StratGameFixture.h"
#include "StratGameLib/tests/geography/SmallPlanet.h"
#include "StratGameLib/tests/globe/GlobeWorld.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/story/EntityManager.h"

namespace strat_test {

class PlanetTest : public StratGameTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The territory with the id; fails the test when the planet lacks it.
    CTerritory& Territory(const char* id);
    CTerritorySlot* Slot(const char* id, int position) { return Territory(id).At(position); }
    CTSBuildable* Station(const char* id, int position);
    // Builds the game again from the files (after a test changed one).
    void Rebuild();

    // The globe scene of the game, built.
    CGeosphereScene& LoadGlobeScene();

    std::unique_ptr<globe_test::CGlobeWorld> world;
    vfstest::CMemoryFileSystem planetFiles;
    std::unique_ptr<CEntityManager> entities;
    std::unique_ptr<CStratGame> game;
};

}  // namespace strat_test

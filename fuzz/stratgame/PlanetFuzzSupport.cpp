#include "fuzz/stratgame/PlanetFuzzSupport.h"

#include "StratGameLib/tests/geography/SmallPlanet.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/story/EntityManager.h"
#include "lua_utils/assertion.h"

namespace planet_fuzz {

vfstest::CMemoryFileSystem& PlanetFiles()
{
    static vfstest::CMemoryFileSystem* files = [] {
        auto* planet = new vfstest::CMemoryFileSystem();
        planet_test::WriteSmallPlanet(*planet);
        tvk::SetGlobalFileSystem(planet);
        planet_test::LoadSmallPlanetTables(*CreateSharedData(nullptr));
        new CEntityManager();
        lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
        planet_test::WriteSmallPlanetStaticTables(*planet);
        return planet;
    }();
    return *files;
}

CStratGame& Game()
{
    static CStratGame* game = [] {
        PlanetFiles();
        return new CStratGame();
    }();
    return *game;
}

}  // namespace planet_fuzz

// The planet's files (with its computed static tables and route graph) are
// written before the first input, so that this one-time cost does not count
// against the first input's time limit.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    planet_fuzz::PlanetFiles();
    return 0;
}

#pragma once
// The small planet of the tests, set up once per fuzzing process: its files
// in a memory file system that becomes the global one, its tables loaded
// into a new game database, a story entity manager, and script reports
// answered without a dialog. The strategic fuzzers build their games on it.
#include <string>

#include "StratGameLib/tests/geography/SmallPlanet.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/story/EntityManager.h"
#include "lua_utils/assertion.h"

inline vfstest::CMemoryFileSystem& SmallPlanetWorld()
{
    static vfstest::CMemoryFileSystem* files = [] {
        auto* planet = new vfstest::CMemoryFileSystem();
        planet_test::WriteSmallPlanet(*planet);
        tvk::SetGlobalFileSystem(planet);
        planet_test::LoadSmallPlanetTables(*CreateSharedData(nullptr));
        new CEntityManager();
        lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
        return planet;
    }();
    return *files;
}

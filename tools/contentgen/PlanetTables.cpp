/*
 * Generates the route graph and writes it to disk, loads the territory and slot-type tables into
 * the shared data, then constructs a strategic game whose territory list saves its static tables
 * and loads them back as a check. The order matters, since the game is built from what the earlier
 * steps left. The first failure is reported on stderr and turns the result into -1.
 */
#include "PlanetTables.h"

#include <cstdio>
#include <string>

#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/GeoReCoGon.h"
#include "VyxLib/database/SharedData.h"
#include "lua_utils/assertion.h"

namespace contentgen {
namespace {

constexpr int kIgnore = 2;
const char* const kTerritoryTable = "Game/Configs/Strategic/Maps/Territory.txt";
const char* const kSlotTypeTable = "Game/Configs/Strategic/TerritorySlotType.txt";

// The database tables the planet is built from, for as long as it lives.
class CPlanetDatabase {
public:
    CPlanetDatabase() : data(CreateSharedData(nullptr)) {}
    ~CPlanetDatabase() { DestroySharedData(); }
    // The destructor calls DestroySharedData, which takes no pointer, so a copy would run it a
    // second time.
    CPlanetDatabase(const CPlanetDatabase&) = delete;
    CPlanetDatabase& operator=(const CPlanetDatabase&) = delete;

    CSharedData& Data() { return *data; }

private:
    CSharedData* data;
};

int Fail(const char* file, const char* what)
{
    std::fprintf(stderr, "contentgen: \"%s\": %s\n", file, what);
    return -1;
}

}  // namespace

int WritePlanetTables()
{
    CGeoReCoGon graph;
    graph.Generate(kRouteGraphSubdivisions);
    if (graph.SaveFile() != 0) return Fail(CGeoReCoGon::kFile, "can't write the route graph");

    CPlanetDatabase database;
    if (database.Data().LoadTerritory(kTerritoryTable) != 0) return Fail(kTerritoryTable, "the table does not load");
    if (database.Data().LoadTerritorySlotName(kSlotTypeTable) != 0)
        return Fail(kSlotTypeTable, "the table does not load");
    // The strategic scripts start with the game; a report of theirs does not
    // concern the tables: it goes to stderr, and the tables are made.
    lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string& text) {
        std::fprintf(stderr, "contentgen: strategic scripts: %s\n", text.c_str());
        return kIgnore;
    });
    // From here failures are kept in a variable instead of returned, because an early return would
    // leave the hook installed.
    int result = 0;
    {
        // The inner block destroys the game while the hook is still set and the database still
        // exists.
        CStratGame game;
        CTerritoryList& planet = game.GetTerritoryList();
        if (planet.Size() == 0) result = Fail(kTerritoryTable, "the planet has no territory");
        if (result == 0 && planet.SaveStaticTables() != 0)
            result = Fail("Game/Configs/Strategic", "can't write the static tables");
        // Skipped once result is -1, so only the first failure is reported.
        if (result == 0 && planet.LoadStaticTables() != 0)
            result = Fail("Game/Configs/Strategic", "the static tables do not read back");
    }
    lua_utils::set_assertion_dialog_hook(nullptr);
    return result;
}

}  // namespace contentgen

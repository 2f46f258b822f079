// The planet of the build's packed "GameData.vfs": its hand-written
// geography and the static tables contentgen made from it, as a campaign's
// start-up reads them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/script/StratScripts.h"
#include "StratGameLib/tests/geography/ShippedPlanet.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

class PlanetContent : public strat_test::ShippedPlanet {
protected:
    const CTerritoryList& Planet() const { return game->GetTerritoryList(); }
    // The territory whose borders enclose `point`, -1 when no territory or
    // several do. A territory encloses it when arcs from it to at least two
    // of three places inside the territory (its main slot and its two
    // attack places) cross the borders an even number of times: an arc that
    // runs through a border's corner may count one crossing too many.
    int EnclosingTerritory(const CGeoPoint& point) const
    {
        int found = -1;
        for (const CTerritory& territory : Planet().territories) {
            int even = 0;
            for (const int place : {tsMain, tsAttack1, tsAttack2}) {
                const CTerritorySlot* slot = territory.At(place);
                even += slot && territory.CountBorderCrossings({point, slot->GetPosition()}) == 0;
            }
            if (even < 2) continue;
            if (found >= 0) return -1;
            found = territory.offs;
        }
        return found;
    }

};

TEST_F(PlanetContent, StartUpReadsEveryTableAndTheSmallRouteGraph)
{
    CTerritoryList& planet = game->GetTerritoryList();
    EXPECT_EQ(planet.LoadStaticTables(), 0);
    EXPECT_EQ(planet.reCoGon.nodes.size(), 258u);
    EXPECT_EQ(planet.distances.width, static_cast<int>(planet.Size()));
    const int base = planet.FindIndex("The Base");
    ASSERT_GE(base, 0);
    EXPECT_EQ(game->GetTerritorySetup().GetPlayerBeginTerritoryIndex(), base);
    // Borders join every territory to every other.
    for (int i = 0; i < planet.distances.width; ++i)
        for (int j = 0; j < planet.distances.width; ++j)
            if (i != j) {
                EXPECT_GT(planet.distances.GetDistance(i, j), 0) << i << " " << j;
            }
}

TEST_F(PlanetContent, TheNamedTerritoriesHaveTheSlotsTheGameUses)
{
    const struct {
        const char* id;
        std::vector<int> positions;
    } cases[] = {
        {"The Base", {tsMain}},
        {"Dunmoor", {tsExcavations}},
        {"Ashvale Lowlands", {tsSpecial1, 13}},
        {"Brevia", {tsSpecial1, 13}},
        {"Frost Reach", {tsSpecial1, 13}},
        {"North Pole", {tsSpecial1, 13}},
        {"Kessel", {tsMain}},
        {"Zarrow", {tsMain}},
        {"Solmere Peak", {tsSpecial1}},
    };
    for (const auto& c : cases) {
        const CTerritory* territory = Planet().Get(c.id);
        ASSERT_NE(territory, nullptr) << c.id;
        for (const int position : c.positions) EXPECT_NE(territory->At(position), nullptr) << c.id << " " << position;
    }
    EXPECT_NE(Planet().Get("Dunmoor")->At(tsExcavations)->AsBuildable(), nullptr);
    EXPECT_TRUE(Planet().Get("Solmere Peak")->GetTemplate()->gate);
    for (const CTerritory& territory : Planet().territories) {
        const CTerritorySlot* main = territory.At(tsMain);
        ASSERT_NE(main, nullptr) << territory.stringId;
        EXPECT_EQ(Planet().ownership.GetCell(main->GetPosition()), territory.offs) << territory.stringId;
    }
    // The aqueduct runs from the main base to its source in the north.
    const std::vector<CAquaductPoint>& route = game->GetAquaduct().points;
    ASSERT_GE(route.size(), 2u);
    EXPECT_EQ(EnclosingTerritory(route.front().position), Planet().FindIndex("The Base"));
    EXPECT_EQ(EnclosingTerritory(route.back().position), Planet().FindIndex("North Pole"));
}

// Every point of a lattice set off the whole degrees (clear of every border
// line) lies inside exactly one territory. The shipped ownership grid agrees
// with the borders on nearly every cell: not on some that lie on a border
// line, which may go either way, nor on the begin territory, which grows
// past its borders on purpose.
TEST_F(PlanetContent, TheBordersTileTheGlobe)
{
    const int base = Planet().FindIndex("The Base");
    int cells = 0;
    int agreeing = 0;
    for (int column = 0; column < CTerritoryGrid::kColumns; column += 2) {
        for (int row = 0; row < CTerritoryGrid::kRows; row += 2) {
            const CGeoPoint off(column - 179.3f, row - 89.3f);
            EXPECT_GE(EnclosingTerritory(off), 0) << off.longitude << " " << off.lattitude;
            const CGeoPoint cell = CTerritoryGrid::CellPoint(column, row);
            const int owner = Planet().ownership.GetCell(cell);
            if (owner == base) continue;
            ++cells;
            agreeing += owner == EnclosingTerritory(cell);
        }
    }
    EXPECT_GE(agreeing, cells * 95 / 100);
}

// With each planet file removed or cut in half in turn, the game is still
// built on what is left, starts and plays a day.
TEST_F(PlanetContent, ADamagedPlanetFileStillGivesAGameThatPlaysADay)
{
    game.reset();
    const char* const planetFiles[] = {CTerritorySetup::kFile,           CTerritoryBorderList::kFile,
                                       TerritorySlotList::kFile,         CAquaduct::kFile,
                                       CTerritoryDistances::kFile,       CTerritoryBoundBoxTable::kFile,
                                       CTerritoryOwnershipTable::kFile,  CGeoReCoGon::kFile,
                                       CTerritoryOTToReCoGonTable::kFile};
    vfstest::CMemoryFileSystem planet;
    const auto copy = [&](const char* file) {
        const int handle = archive.Open(file, tvk::fmRead);
        ASSERT_GE(handle, 0) << file;
        std::vector<uint8_t>& bytes = planet.files[file];
        bytes.resize(static_cast<size_t>(archive.GetLength(handle)));
        EXPECT_EQ(archive.Read(handle, bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
        archive.Close(handle);
    };
    for (const char* file : planetFiles) copy(file);
    copy(kStratIncludeScript);
    tvk::SetGlobalFileSystem(&planet);
    for (const char* file : planetFiles) {
        const std::vector<uint8_t> whole = planet.files[file];
        for (const bool removed : {true, false}) {
            if (removed)
                planet.files.erase(file);
            else
                planet.files[file].resize(whole.size() / 2);
            CStratGame damaged;
            damaged.NewGame();
            for (int tick = 0; tick < 864; ++tick) damaged.Tick();
            EXPECT_EQ(damaged.GetTerritoryList().Size(), data->territory.list.size())
                << file << (removed ? " removed" : " cut");
            planet.files[file] = whole;
        }
    }
    tvk::SetGlobalFileSystem(&archive);
}

}  // namespace

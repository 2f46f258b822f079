// Reads arbitrary bytes as one of the four static table files of the
// planet: the first byte picks the table (modulo 4: distances, bounding
// boxes, ownership grid, cell-to-node grid), the rest is the file. The
// table is loaded into the small planet's game as at start-up (the grids
// through their reading step; a rejected grid keeps the one it had) and
// queried over every territory and a band of globe points. A file is
// taken or refused, never read past a table.
#include <cstddef>
#include <cstdint>

#include "fuzz/stratgame/PlanetFuzzSupport.h"

namespace {

int Query(const CTerritoryList& list)
{
    int sum = 0;
    const int count = static_cast<int>(list.Size());
    for (int a = 0; a < count; ++a) {
        for (int b = 0; b < count; ++b) sum += list.distances.GetDistance(a, b);
        sum += list.boundBoxes.Contains({static_cast<float>(a * 40 - 180), 0.0f}, a);
    }
    for (float lon = -200.0f; lon <= 200.0f; lon += 7.3f) {
        for (float lat = -95.0f; lat <= 95.0f; lat += 9.1f) {
            sum += list.ownership.GetCell({lon, lat});
            sum += list.otToReCoGon.GetCell({lon, lat});
        }
    }
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) return 0;
    CTerritoryList& list = planet_fuzz::Game().GetTerritoryList();
    const char* const files[] = {CTerritoryDistances::kFile, CTerritoryBoundBoxTable::kFile,
                                 CTerritoryOwnershipTable::kFile, CTerritoryOTToReCoGonTable::kFile};
    const int table = data[0] % 4;
    std::vector<uint8_t>& file = planet_fuzz::PlanetFiles().files[files[table]];
    const std::vector<uint8_t> kept = file;
    file.assign(data + 1, data + size);
    switch (table) {
    case 0: list.distances.Load(list); break;
    case 1: list.boundBoxes.Load(list); break;
    case 2: list.ownership.ReadFile(static_cast<int>(list.Size())); break;
    default: list.otToReCoGon.ReadFile(static_cast<int>(list.reCoGon.nodes.size())); break;
    }
    volatile int sink = Query(list);
    (void)sink;
    file = kept;
    return 0;
}

// Reads arbitrary bytes as "Game/Configs/Strategic/TerritoryReCoGon.txt"
// through the route graph's reading step; a graph it takes is queried
// (nearest nodes over the globe, every link's cost, the search flags) and
// its links are cut and made again. A file is taken or refused, and a taken
// graph never names a node outside its list.
#include <cstddef>
#include <cstdint>

#include "fuzz/stratgame/PlanetFuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    planet_fuzz::Game();
    std::vector<uint8_t>& file = planet_fuzz::PlanetFiles().files[CGeoReCoGon::kFile];
    const std::vector<uint8_t> kept = file;
    file.assign(data, data + size);
    CGeoReCoGon graph;
    const int read = graph.ReadFile();
    file = kept;
    if (read != 0) return 0;
    float sum = 0.0f;
    for (float lon = -190.0f; lon <= 190.0f; lon += 23.0f)
        for (float lat = -95.0f; lat <= 95.0f; lat += 19.0f)
            sum += static_cast<float>(graph.FindNearestNode({lon, lat}));
    const int count = static_cast<int>(graph.nodes.size());
    for (int i = 0; i < count && i < 64; ++i) {
        const std::vector<int> links = graph.nodes[static_cast<size_t>(i)].edges;
        for (const int j : links) {
            sum += graph.GetEdgeCost(i, j, 0);
            graph.Disconnect(i, j);
            graph.Connect(i, j);
        }
    }
    graph.ClearReached();
    volatile float sink = sum;
    (void)sink;
    return 0;
}

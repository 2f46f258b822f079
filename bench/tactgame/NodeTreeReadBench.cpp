// Reading a scene description's node tree of 20,000 nodes (100 buildings,
// each with 40 storeys of four destructible parts and a door) against a
// pass over the same bytes that only splits them into tokens, in the same
// run. Goal: at most 2x.
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "TactGameLib/nodes/NodeInfoDestruct.h"
#include "TactGameLib/tests/support/RecordText.h"

namespace {

// Builds one tree in memory, saves it as text, and times two ways of going through that text. Both
// benchmarks take the string from TreeText before their loops, so building and saving stay out of
// the timing. Their byte counts come from the same string, so their throughput figures compare
// directly.
constexpr int kBuildings = 100, kStoreys = 40, kParts = 4;

// The static local is built on the first call and shared afterwards. One building adds 1 + 40 * (1
// + 4) + 1 = 202 nodes, so the tree has 20,200 below the root.
const std::string& TreeText()
{
    static const std::string text = [] {
        NodeInfo root;
        root.name = "map";
        for (int b = 0; b < kBuildings; ++b) {
            auto building = std::make_unique<NodeInfoBuilding>();
            building->name = "house";
            for (int s = 0; s < kStoreys; ++s) {
                auto storey = std::make_unique<NodeInfo>();
                storey->name = "storey";
                // Runs from 1 to 40 and starts again in each building, so it is not unique in the
                // tree.
                storey->sceneNodeId = s + 1;
                for (int p = 0; p < kParts; ++p) {
                    auto part = std::make_unique<NodeInfoDestruct>();
                    part->name = "wall";
                    part->damageModelIds = {1, 2, 3};
                    part->effectsPath = {tvk::CString("fx/dust")};
                    // The move leaves the local pointer null, so a node is filled before it is
                    // handed over.
                    storey->AddChild(std::move(part));
                }
                building->AddChild(std::move(storey));
            }
            building->AddChild(std::make_unique<NodeInfoDoor>());
            root.AddChild(std::move(building));
        }
        return recordtest::SaveText(root, 1);
    }();
    return text;
}

void BM_ReadNodeTree(benchmark::State& state)
{
    const std::string& text = TreeText();
    for (auto _ : state) {
        // A fresh root for each pass; destroying it is timed too.
        NodeInfo root;
        benchmark::DoNotOptimize(recordtest::LoadText(root, text, 1));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ReadNodeTree)->Unit(benchmark::kMillisecond);

void BM_TokenizeNodeTree(benchmark::State& state)
{
    const std::string& text = TreeText();
    for (auto _ : state) {
        // Made anew for each pass, so that reading starts at the first byte.
        jrx::CTextLoadStream stream(text.c_str(), text.size());
        jrx::CMDSArchive archive(&stream);
        int tokens = 0;
        while (archive.ReadToken()) ++tokens;
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TokenizeNodeTree)->Unit(benchmark::kMillisecond);

}  // namespace

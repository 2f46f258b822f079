// The first battle's map from the packed archive: TactGame::LoadMap (the
// scene, collision, field grid, map objects, doors, logic graph) against
// what a prebuilt map would still need, loading its models alone and
// reading its grid from a binary FIELD_MANAGER block. The goal: LoadMap
// takes at most three times as long.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/generator/MapFixture.h"
#include "bench/gamescene/GameSceneWorld.h"
#include "jrxkit/core/models/BasicModel.h"
#include "jrxkit/core/models/ModelManager.h"
#include "jrxkit/core/streams/BinLoadStream.h"
#include "jrxkit/core/streams/BinSaveStream.h"
#include "tvk/vfs/VirtualFileSystem.h"

namespace {

constexpr const char* kConfig = "Game/Maps/humans_excavation_01.cfg";
constexpr const char* kGridFile = "first_map_grid.bin";

struct SFirstMap {
    CGameSceneWorld world;
    // Takes the current global file system before the constructor body installs the overlay in its
    // place, so the overlay wraps the former one and not itself.
    mapfixture::OverlayFileSystem files{tvk::GetGlobalFileSystem()};
    CMission mission;
    std::set<std::string> models;
    std::string gridBytes;

    SFirstMap()
    {
        // Comes before the shared data and the map are loaded, so whatever they read through the
        // global file system passes the overlay.
        tvk::SetGlobalFileSystem(&files);
        CreateSharedData(nullptr)->LoadAll();
        mission.useHackForTactApp = true;
        mission.tactAppPathToCfg.Assign(kConfig);
        std::string text;
        const int handle = files.Open(kConfig, tvk::fmRead, 1);
        char buffer[4096];
        // A failed open gives a negative handle, which skips the loop and leaves the text and the
        // model set empty. Just the bytes read are appended, as the buffer has no terminator.
        for (int read; handle >= 0 && (read = files.Read(handle, buffer, sizeof buffer)) > 0;)
            text.append(buffer, size_t(read));
        if (handle >= 0) files.Close(handle);
        // Matches a quoted path with at least one slash and the ending .txt: "a/b.txt" fits,
        // "b.txt" does not. Group 1 is the path without its quotes.
        const std::regex model("\"([^\"]+/[^\"]+\\.txt)\"");
        // The set drops repeated names, so a model the map uses many times is loaded once per
        // iteration.
        for (std::sregex_iterator it(text.begin(), text.end(), model), end; it != end; ++it)
            if ((*it)[1].str().find("_bsp.txt") == std::string::npos) models.insert((*it)[1]);
        auto game = Load();
        // Written to the working folder through the plain file system.
        tvk::CVirtualFileSystem folder;
        {
            // The inner scope destroys the stream before the file is opened for reading below.
            jrx::CBinSaveStream stream(kGridFile, &folder);
            // Readers tell the binary form by its header.
            stream.WriteHeader("");
            game->GetFieldMng()->WriteFieldManager(stream, true);
        }
        // If the file is missing, the iterators yield nothing and gridBytes stays empty, which the
        // grid benchmark tests for.
        std::ifstream in(kGridFile, std::ios::binary);
        gridBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The game keeps a pointer to this object's mission, so it must not outlive the SFirstMap. The
    // mission is set before LoadMap runs.
    std::unique_ptr<TactGame> Load()
    {
        auto game = std::make_unique<TactGame>();
        game->mission = &mission;
        game->CreateManagers(0);
        game->LoadMap(kConfig, 0);
        return game;
    }
};

SFirstMap& Map()
{
    // Built on the first call, which both benchmarks make before their loops, so the constructor's
    // own map load is not timed.
    static SFirstMap map;
    return map;
}

void BM_LoadMapOfTheFirstMap(benchmark::State& state)
{
    SFirstMap& map = Map();
    int cells = 0;
    for (auto _ : state) {
        std::unique_ptr<TactGame> game = map.Load();
        cells = int(game->GetFieldMng()->Cells().size());
        // Teardown is not timed. The game goes before the purge, so that models it alone was
        // holding can count as unused.
        state.PauseTiming();
        game.reset();
        map.world.Window().GetModelManager()->PurgeUnused();
        state.ResumeTiming();
    }
    state.counters["cells"] = double(cells);
}
BENCHMARK(BM_LoadMapOfTheFirstMap)->Unit(benchmark::kMillisecond);

void BM_ItsModelsAndItsBinaryGrid(benchmark::State& state)
{
    SFirstMap& map = Map();
    if (map.gridBytes.empty()) {
        state.SkipWithError("the grid's binary file was not written");
        return;
    }
    jrx::ModelManager& models = *map.world.Window().GetModelManager();
    for (auto _ : state) {
        for (const std::string& file : map.models) {
            jrx::CBasicModel* model = models.Load(file.c_str(), true, 0);
            benchmark::DoNotOptimize(model);
            if (model) models.ReleaseModel(model, true);
        }
        // Grid and stream are new in each iteration, because a stream that was read through has
        // nothing left to give. The grid is destroyed at the end of the body, after timing
        // resumes, so its teardown is counted.
        FieldMng grid;
        jrx::CBinLoadStream stream(map.gridBytes.data(), map.gridBytes.size());
        benchmark::DoNotOptimize(grid.ReadFieldManager(stream, true));
        state.PauseTiming();
        models.PurgeUnused();
        state.ResumeTiming();
    }
    state.counters["models"] = double(map.models.size());
}
BENCHMARK(BM_ItsModelsAndItsBinaryGrid)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

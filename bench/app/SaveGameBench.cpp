// The save manager: SaveGame of a campaign of 100 units, 20 squads of five
// and 1,000 items (every entry rendered, sealed, written to a temporary
// archive, read back and renamed, and the list file written) against zlib's
// compress of the same entries and one file write (goal: at most 2x); and
// ReadSaveInfos over a folder of 200 archives, with its list file and with
// the list lost (every archive's "info" read), against listing the folder
// alone (goal: at most 2x).
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "app/flow/GameContext.h"
#include "app/profiles/ProfileManager.h"
#include "app/save/SaveArchive.h"
#include "app/tests/save/SharedWorldTables.h"
#include "bench/app/SyntheticCampaign.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "tvk/vfs/ContainedFileSystem.h"

namespace {

namespace fs = std::filesystem;

constexpr int kArchives = 200;

tvk::CMLString Name(const char* text)
{
    tvk::CMLString name(text);
    name.WidenPlain();
    return name;
}

// A working folder of its own with one profile, the campaign as the
// running game, and a second profile "Many" holding 200 saves.
class CSaveWorld {
public:
    CSaveWorld()
    {
        static char pattern[] = "/tmp/save-bench-XXXXXX";
        if (!mkdtemp(pattern) || chdir(pattern) != 0) std::abort();
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(pattern, ignored);
        });
        fs::create_directories("Game/Configs");
        fs::copy_file(VYX_KEYMAPPING_TABLE, "Game/Configs/KeyMapping.txt");
        windowManager = std::make_unique<CVyxBasicWndManager>("", "", &plain);
        windowManager->BindConfiguration(&tree);
        profiles = std::make_unique<CProfileManager>(*windowManager, [] { return 1000; });
        profiles->Init();
        profiles->CreateProfile(Name("Many"), 1, 1, false);
        profiles->CreateProfile(Name("Bench"), 1, 1, false);
        BuildCampaign();
        Saves().SaveGame(Name("Campaign"), nullptr, 0, true, "");
        MakeManySaves();
    }
    // The game context goes before the script runtime's own statics: left to
    // the exit handlers, it would shut the runtime down after it is gone.
    ~CSaveWorld() { DeleteGameContext(); }

    CVyxLoadSave& Saves() { return profiles->GetLoadSave(); }
    void Select(const char* profile)
    {
        tvk::CMLString name = Name(profile);
        profiles->SelectProfile(profiles->FindProfileByName(name));
    }

    tvk::CVirtualFileSystem plain;
    ConfigFile tree;
    std::unique_ptr<CVyxBasicWndManager> windowManager;
    std::unique_ptr<CProfileManager> profiles;

private:
    static void BuildCampaign()
    {
        savetest::BuildSharedWorld(*CreateSharedData(nullptr));
        CVYXGame& game = CreateGameContext().vyxGame;
        benchsave::FillSyntheticCampaign(game);
    }
    // 200 copies of the campaign's save in "Many", each named after itself.
    void MakeManySaves()
    {
        Select("Many");
        for (int i = 0; i < kArchives; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, "Save%03d", i);
            Saves().SaveGame(Name(name), nullptr, 0, true, "");
        }
        Select("Bench");
    }
};

CSaveWorld& World()
{
    static CSaveWorld world;
    return world;
}

void BM_SaveGame(benchmark::State& state)
{
    CSaveWorld& world = World();
    world.Select("Bench");
    for (auto _ : state) benchmark::DoNotOptimize(world.Saves().SaveGame(Name("Campaign"), nullptr, 0, true, ""));
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMillisecond);

// The reference: the saved entries compressed one by one and written to one
// file.
void BM_CompressAndWrite(benchmark::State& state)
{
    CSaveWorld& world = World();
    world.Select("Bench");
    SaveEntries entries;
    ReadSaveArchive("Profiles/Bench/Saves/Campaign.vfs", true, entries);
    int64_t bytes = 0;
    for (const auto& entry : entries) bytes += static_cast<int64_t>(entry.second.size());
    for (auto _ : state) {
        std::string out;
        for (const auto& [name, data] : entries) {
            std::vector<Bytef> packed(compressBound(data.size()));
            uLongf length = packed.size();
            compress(packed.data(), &length, reinterpret_cast<const Bytef*>(data.data()), data.size());
            out.append(reinterpret_cast<const char*>(packed.data()), length);
        }
        const int handle = world.plain.Open("reference.bin", tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
        world.plain.Write(handle, out.data(), static_cast<int>(out.size()));
        world.plain.Close(handle);
    }
    state.counters["entry_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CompressAndWrite)->Unit(benchmark::kMillisecond);

void BM_ReadSaveInfos(benchmark::State& state)
{
    CSaveWorld& world = World();
    world.Select("Many");
    const bool listLost = state.range(0) != 0;
    for (auto _ : state) {
        if (listLost) {
            state.PauseTiming();
            fs::remove("Profiles/Many/Saves/savenfo.txt");
            state.ResumeTiming();
        }
        world.Saves().ReadSaveInfos();
        if (listLost) {
            state.PauseTiming();
            world.Saves().WriteSaveInfos();
            state.ResumeTiming();
        }
    }
    state.counters["saves"] = static_cast<double>(world.Saves().GetSaveInfos().size());
}
BENCHMARK(BM_ReadSaveInfos)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The reference: the folder listed alone.
void BM_ListSavesFolder(benchmark::State& state)
{
    World();
    tvk::CContainedFileSystem fileSystem;
    for (auto _ : state) {
        int files = 0;
        tvk::SFindData search;
        if (fileSystem.FindFirst("Profiles/Many/Saves/", "*.vfs", &search)) {
            while (fileSystem.FindNext(&search)) ++files;
            fileSystem.FindClose(&search);
        }
        benchmark::DoNotOptimize(files);
    }
}
BENCHMARK(BM_ListSavesFolder)->Unit(benchmark::kMicrosecond);

}  // namespace

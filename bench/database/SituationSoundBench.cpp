// Building the situation sound table over generated tables (100 characters,
// 40 sub-races with 4 armours each, 25 situations of 3 alternatives) against
// the same number of file-exists calls on the archive alone. A third of the
// sound files exist in the archive (with its name hash, as the game data
// has); the sound engine is not started, so each sound set's load is the
// engine's refusal. The archive is written to the working folder once a run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "VyxLib/database/SituationSoundTable.h"
#include "VyxLib/database/Tables.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/multimedia/sound/NewSoundEngine.h"
#include "tvk/vfs/FatNameHash.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

namespace {
constexpr int kCharacters = 100;
constexpr int kSubraces = 40;
constexpr int kArmours = 4;
constexpr int kSituations = 25;
constexpr int kAlternatives = 3;
const char* const kArchive = "situation_sound_bench.vfs";

struct STables {
    CCharacterList characters;
    CSituationList situations;
    CSubRaceList subraces;
    std::vector<std::string> folders;  // every speaker's, characters first
    std::vector<std::string> paths;    // every file Build asks for, in its order
};

const STables& Tables()
{
    static const STables tables = [] {
        STables t;
        for (int s = 0; s < kSituations; ++s) {
            SubSituation& situation = t.situations.list.emplace_back();
            situation.name = ("Situation" + std::to_string(s)).c_str();
            situation.soundalternatives = kAlternatives;
        }
        for (int c = 0; c < kCharacters; ++c) {
            t.folders.push_back("Sound/Characters/Character" + std::to_string(c));
            t.characters.list.emplace_back().sounddir = t.folders.back().c_str();
        }
        for (int r = 0; r < kSubraces; ++r) {
            SubSubrace& subrace = t.subraces.list.emplace_back();
            for (int a = 0; a < kArmours; ++a) {
                t.folders.push_back("Sound/Armours/Subrace" + std::to_string(r) + "/Armour" + std::to_string(a));
                subrace.ListOfArmour.emplace_back().sounddir = t.folders.back().c_str();
            }
        }
        for (const std::string& folder : t.folders)
            for (int s = 0; s < kSituations; ++s)
                for (int k = 1; k <= kAlternatives; ++k)
                    t.paths.push_back(folder + "/Situation" + std::to_string(s) + std::to_string(k) + ".wav");
        return t;
    }();
    return tables;
}

// Writes the archive with every third file of Tables().paths.
void WriteArchive()
{
    static bool written = false;
    if (written) return;
    written = true;
    const STables& tables = Tables();
    {
        tvk::CFatVirtualFileSystem fat(kArchive, tvk::afRead | tvk::afWritable | tvk::afCreate, 40000, 512, 16);
        for (const std::string& folder : tables.folders) fat.MakePath(folder.c_str());
        for (size_t i = 0; i < tables.paths.size(); i += 3) {
            const int handle =
                fat.Open(tables.paths[i].c_str(), tvk::fmRead | tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
            fat.Write(handle, "x", 1);
            fat.Close(handle);
        }
    }
    tvk::CFatVirtualFileSystem fat(kArchive, tvk::afRead | tvk::afNoDigest);
    tvk::CFatNameHash::WriteSideFile(fat);
}

void BM_BuildSituationSounds(benchmark::State& state)
{
    WriteArchive();
    const STables& tables = Tables();
    tvk::CFatVirtualFileSystem archive(kArchive, tvk::afRead);
    // Sound sets load through the main window's engine: one that is not started.
    BasicApp app(nullptr, "");
    auto* gui = new CGUIWndManager("", "");
    gui->SetSoundEngine(std::make_unique<CNewSoundEngine>(&archive));
    MainDesktopWnd main(gui, nullptr, nullptr, 0, 0, 64, 48);
    app.SetActiveWindow(&main);
    CSituationSoundTable table;
    for (auto _ : state) {
        table.Build(tables.characters, tables.situations, tables.subraces, archive);
        benchmark::ClobberMemory();
    }
    state.counters["files"] = static_cast<double>(tables.paths.size());
}
BENCHMARK(BM_BuildSituationSounds)->Unit(benchmark::kMillisecond);

void BM_FileExistsOnly(benchmark::State& state)
{
    WriteArchive();
    const STables& tables = Tables();
    tvk::CFatVirtualFileSystem archive(kArchive, tvk::afRead);
    for (auto _ : state) {
        int found = 0;
        for (const std::string& path : tables.paths) found += archive.FileExists(path.c_str()) == 1;
        benchmark::DoNotOptimize(found);
    }
    state.counters["files"] = static_cast<double>(tables.paths.size());
}
BENCHMARK(BM_FileExistsOnly)->Unit(benchmark::kMillisecond);

}  // namespace

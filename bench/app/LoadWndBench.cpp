// Show and Hide of the load window over a profile of 10 and of 1,000 saves
// against CVyxLoadSave::ReadSaveInfos and WriteSaveInfos of the same list
// alone, in the same run, on the same headless desktop and working folder.
// The window's part beyond the save manager's is the rows it builds.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "VyxLib/tests/support/WindowHarness.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "app/shell/GameWndManager.h"
#include "app/tests/save/SaveListFixture.h"
#include "tvk/tests/vfs/VfsTestSupport.h"

namespace {

// Keeps one desktop, one profile and its load window in a temporary working folder that both
// benchmarks share. Each benchmark first asks WriteSaves for its list size, then times its loop
// over the files left there. The save paths are relative, so the folder has to stay the working
// directory for as long as the object is used.
struct SBench {
    SBench()
    {
        char pattern[] = "/tmp/vyx_load_bench_XXXXXX";
        folder = mkdtemp(pattern);
        std::filesystem::current_path(folder);
        manager = new CGameWndManager(CGameWndManager::kSoundConfig, CGameWndManager::kMusicConfig, nullptr,
                                      [] { return 1000; });
        harness = std::make_unique<wndtest::CWindowHarness>(manager);
        manager->GetCinematicsWindow()->Hide();
        manager->GetProfileManager().Init();
        manager->GetProfileManager().CreateProfile(savetest::Name(u"Ann"), 1, 1, false);
        window = manager->GetLoadWindow();
        window->SetOpenerMode(CLoadWnd::omMainMenu);
    }
    ~SBench()
    {
        // The harness goes while its folder still exists. The error code takes a failed removal,
        // which would otherwise throw out of the destructor.
        harness.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // `count` saves with distinct names, times and types.
    void WriteSaves(int count)
    {
        // A repeated call with the same size keeps the files; -1 at the start makes the first call
        // write for any count.
        if (count == written) return;
        const std::string saves = "Profiles/Ann/Saves/";
        std::filesystem::remove_all(saves);
        std::string list = "SAVE_INFOS " + std::to_string(count) + "\r\n";
        for (int save = 0; save < count; ++save) {
            const std::string name = "Save " + std::to_string(save);
            const std::u16string wide(name.begin(), name.end());
            const std::string file = "Save_" + std::to_string(save);
            // The product is taken before the remainder: save 16 gives 1112 and save 17 gives
            // 1006, so this value does not rise with the position, while save * 3600 does.
            list += savetest::Block(wide.c_str(), 1000 + save * 7 % 113, save * 3600, file, 0, save % 2);
            vfstest::WritePlain(saves + file + ".vfs", "");
        }
        vfstest::WritePlain(saves + "savenfo.txt", list + "END_OF_SAVE_INFOS\r\n");
        written = count;
    }

    std::filesystem::path folder;
    CGameWndManager* manager = nullptr;  // the desktop's
    std::unique_ptr<wndtest::CWindowHarness> harness;
    CLoadWnd* window = nullptr;
    int written = -1;
};

// Built on the first call, before a timed loop starts, and destroyed at program exit, which
// removes the folder.
SBench& Bench()
{
    static SBench bench;
    return bench;
}

void BM_LoadWindowShowHide(benchmark::State& state)
{
    SBench& bench = Bench();
    bench.WriteSaves(int(state.range(0)));
    for (auto _ : state) {
        bench.window->Show();
        bench.window->Hide();
    }
    state.counters["rows"] = bench.window->GetList()->GetItemCount();
}

void BM_ReadWriteSaveInfos(benchmark::State& state)
{
    SBench& bench = Bench();
    bench.WriteSaves(int(state.range(0)));
    CVyxLoadSave& saves = bench.manager->GetProfileManager().GetLoadSave();
    for (auto _ : state) {
        // Reading comes first, so the write puts back the list just loaded and the next iteration
        // finds the same saves.
        saves.ReadSaveInfos();
        saves.WriteSaveInfos();
    }
    state.counters["saves"] = double(saves.GetSaveInfos().size());
}

}  // namespace

BENCHMARK(BM_LoadWindowShowHide)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadWriteSaveInfos)->Arg(10)->Arg(1000)->Unit(benchmark::kMillisecond);

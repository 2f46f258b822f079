// The library and overview windows on the late game of LateGame.h (300
// people) with 50 played meetings and 100 territories, every one owned but
// the other sides' main bases, on a 1280 x 960 GL window under Xvfb (llvmpipe), in the
// same run:
// - the library's stories tab built the first time in a window (every row
//   made) against built again (its rows reused). Goal: the second build at
//   most 0.5 times the first;
// - entering the overview (its three panels filled) against filling its
//   territory list with as many empty rows of the territory template. Goal:
//   at most 3 times the fill.
#include <string>

#include <benchmark/benchmark.h>

#include "StratGameLib/Gui/LibraryWnd.h"
#include "StratGameLib/Gui/OverviewWnd.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/meetings/MeetingManager.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/windows/ControlLookup.h"
#include "bench/stratgame/LateGame.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/controls/GUITabSheet.h"

namespace {

constexpr const char* kLibraryFile = "Interface/Configs/Strategic/LibraryWnd_opt.txt";
constexpr const char* kOverviewFile = "Interface/Configs/Strategic/OverviewWnd_opt.txt";
constexpr int kMeetings = 50;
constexpr int kTerritories = 100;

// The late game of LateGame.h without buildings, with the played meetings
// and the owned territories.
strat_test::SSeedSizes StoriedSizes()
{
    strat_test::SSeedSizes sizes = CLateGame::Sizes(0, 0);
    sizes.meetings = kMeetings;
    sizes.territories = kTerritories;
    sizes.ownedTerritories = kTerritories;
    return sizes;
}

CLateGame& Game()
{
    static CLateGame game{StoriedSizes()};
    return game;
}

// A fresh library with the stories tab in front, not yet built.
CLibraryWnd* StoriesLibrary(CLateGame& game)
{
    auto* window = game.MakeWindow<CLibraryWnd>(kLibraryFile);
    window->tabSheet->SelectTab(CLibraryWnd::etStories, true);
    return window;
}

void BM_BuildStoriesTabFirst(benchmark::State& state)
{
    CLateGame& game = Game();
    for (auto _ : state) {
        state.PauseTiming();
        CLibraryWnd* window = StoriesLibrary(game);
        state.ResumeTiming();
        window->BuildStoriesTab();
        state.PauseTiming();
        game.Forget(window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildStoriesTabFirst)->Unit(benchmark::kMillisecond);

void BM_BuildStoriesTabAgain(benchmark::State& state)
{
    CLateGame& game = Game();
    CLibraryWnd* window = StoriesLibrary(game);
    window->BuildStoriesTab();
    for (auto _ : state) window->BuildStoriesTab();
    state.counters["rows"] = window->GetInfo(CLibraryWnd::etStories)->GetItemCount();
    game.Forget(window);
}
BENCHMARK(BM_BuildStoriesTabAgain)->Unit(benchmark::kMillisecond);

void BM_EnterOverview(benchmark::State& state)
{
    CLateGame& game = Game();
    auto* window = game.MakeWindow<COverviewWnd>(kOverviewFile);
    for (auto _ : state) window->DismissAdvisor();
    state.counters["territories"] = GetListBox(window->territoriesPanel, "ListboxTerritories")->GetItemCount();
    game.Forget(window);
}
BENCHMARK(BM_EnterOverview)->Unit(benchmark::kMillisecond);

void BM_FillEmptyTerritoryRows(benchmark::State& state)
{
    CLateGame& game = Game();
    auto* window = game.MakeWindow<COverviewWnd>(kOverviewFile);
    CGUIListBox* list = GetListBox(window->territoriesPanel, "ListboxTerritories");
    const int rows = GTerritoryList()->CountOwnedBy(gsHuman);
    for (auto _ : state) {
        list->Clear();
        for (int i = 0; i < rows; ++i) list->AddItem("ItemTerritory", false);
        list->UpdateLayout(false, false);
    }
    game.Forget(window);
}
BENCHMARK(BM_FillEmptyTerritoryRows)->Unit(benchmark::kMillisecond);

}  // namespace

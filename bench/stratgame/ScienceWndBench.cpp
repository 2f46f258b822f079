// The research and manufacture windows on the late game of LateGame.h (300
// people) with 150 technologies, on a 1280 x 960 GL window under Xvfb
// (llvmpipe):
// - entering the research window (its activation refresh) for the first
//   time, every row made, and again with its rows reused, against filling
//   its laboratory, free scientist, project and queue lists with as many
//   empty rows of their templates as the entry shows, each inside one
//   update bracket, in the same run. Goal: at most 4 times the fill;
// - in the manufacture window a free technician's portrait dropped onto a
//   workshop (and back onto the free list the next time), with the refills
//   the drop triggers and the next frame, against a frame of the window
//   without a drop. Goal: at most 3 times the plain frame.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "StratGameLib/Gui/ManufactureWnd.h"
#include "StratGameLib/Gui/ResearchWnd.h"
#include "StratGameLib/base/BasePlat.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "bench/stratgame/LateGame.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr int kTechnologies = 150;
constexpr int kQueued = 10;

CLateGame& Game()
{
    static CLateGame game{CLateGame::Sizes(kTechnologies, 4)};
    return game;
}

CResearchWnd* MakeResearchWindow(CLateGame& game)
{
    return game.MakeWindow<CResearchWnd>("Interface/Configs/Strategic/ResearchWnd_opt.txt");
}

// The first laboratory works through a queue, so that entering fills it.
void QueueResearch(CLateGame& game)
{
    CResearchManager& research = game.Game().GetResearchManager();
    if (research.groups.empty() || !research.groups.front().queue.empty()) return;
    std::vector<int> offered;
    research.ListAvailable(offered);
    for (int i = 0; i < kQueued && i < int(offered.size()); ++i) research.groups.front().Append(offered[size_t(i)]);
}

// The shown rows of `list`, each with its list and template name.
void CountRows(const CGUIListBox* list, std::vector<std::pair<const CGUIListBox*, std::string>>& rows)
{
    for (int i = 0; list && i < list->GetItemCount(); ++i) {
        CGUIControl* row = list->GetItem(i);
        if (row->IsHidden()) continue;
        rows.emplace_back(list, row->GetName().CStr());
    }
}

void BM_EnterResearchWindowFirst(benchmark::State& state)
{
    CLateGame& game = Game();
    QueueResearch(game);
    int projects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CResearchWnd* window = MakeResearchWindow(game);
        state.ResumeTiming();
        window->DismissAdvisor();
        state.PauseTiming();
        projects = window->listAvailable->GetItemCount();
        game.Forget(window);
        state.ResumeTiming();
    }
    state.counters["projects"] = projects;
}
BENCHMARK(BM_EnterResearchWindowFirst)->Unit(benchmark::kMillisecond);

void BM_EnterResearchWindowAgain(benchmark::State& state)
{
    CLateGame& game = Game();
    QueueResearch(game);
    CResearchWnd* window = MakeResearchWindow(game);
    window->DismissAdvisor();
    for (auto _ : state) window->DismissAdvisor();
    game.Forget(window);
}
BENCHMARK(BM_EnterResearchWindowAgain)->Unit(benchmark::kMillisecond);

// The lists an entry fills, filled with the rows it showed, left empty.
void BM_FillEmptyResearchRows(benchmark::State& state)
{
    CLateGame& game = Game();
    QueueResearch(game);
    CResearchWnd* window = MakeResearchWindow(game);
    window->DismissAdvisor();
    std::vector<std::pair<const CGUIListBox*, std::string>> rows;
    for (const CGUIListBox* list :
         {window->listLabs, window->listAvailablePeople, window->listAvailable, window->listResearch})
        CountRows(list, rows);
    std::vector<CGUIListBox*> lists = {window->listLabs, window->listAvailablePeople, window->listAvailable,
                                       window->listResearch};
    for (CGUIListBox* list : lists) list->Clear();
    for (auto _ : state) {
        for (CGUIListBox* list : lists) {
            list->BeginUpdate();
            for (const auto& [owner, name] : rows)
                if (owner == list) list->AddItem(name.c_str(), false);
            list->EndUpdate();
        }
        state.PauseTiming();
        for (CGUIListBox* list : lists) list->Clear();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows.size());
    game.Forget(window);
}
BENCHMARK(BM_FillEmptyResearchRows)->Unit(benchmark::kMillisecond);

// The manufacture window entered and shown, with a frame behind it.
struct SShownManufacture {
    CLateGame& game = Game();
    CManufactureWnd* window = game.MakeWindow<CManufactureWnd>("Interface/Configs/Strategic/ManufactureWnd_opt.txt");

    SShownManufacture()
    {
        window->DismissAdvisor();
        window->Show();
        game.Frame();
    }
    ~SShownManufacture() { game.Forget(window); }
    // `control` released over `target`, as the engine reports a drop: the
    // target and each of its ancestors while the drag lasts.
    void Drop(CGUIWnd* control, CGUIWnd* target)
    {
        window->SetDraggedControl(control, true);
        for (CGUIHierarchyObject* node = target; node && node != window && window->GetDraggedControl();
             node = node->GetParent())
            if (auto* on = dynamic_cast<CGUIWnd*>(node)) window->OnNotify(on->GetName(), gnDropped, on);
        if (window->GetDraggedControl()) window->OnDrop(control);
    }
};

// The portrait of the shown row of `id` in `list`, or null.
CGUIControl* PortraitOf(CGUIListBox* list, int id)
{
    for (int i = 0; list && i < list->GetItemCount(); ++i) {
        CGUIControl* row = list->GetItem(i);
        if (!row->IsHidden() && GetListRowValue(*row) == id) return GetControl(row, "ControlUnit");
    }
    return nullptr;
}

// A workshop row whose workshop has a free slot.
CGUIControl* WorkshopWithRoom(const CManufactureWnd& window)
{
    CGUIListBox* list = window.listFactories;
    for (int i = 0; list && i < list->GetItemCount(); ++i) {
        CGUIControl* row = list->GetItem(i);
        const CManufactureGroup* group = window.GetWorkshopGroup(row);
        const CBasePlatBuilding* building = group ? group->GetLab() : nullptr;
        if (!row->IsHidden() && building && building->GetFreeSlotCount() > 0) return row;
    }
    return nullptr;
}

// The first shown row of `list` whose person is no robot (a robot is taken
// out of buildings but never placed), or null.
CGUIControl* FirstHuman(CGUIListBox* list)
{
    const CStratBarracks& barracks = Game().Game().GetStratBarracks();
    for (int i = 0; list && i < list->GetItemCount(); ++i) {
        CGUIControl* row = list->GetItem(i);
        const CStratUnit* person = barracks.Get(GetListRowValue(*row));
        if (!row->IsHidden() && person && !person->IsRobot()) return row;
    }
    return nullptr;
}

void BM_StaffDropThenFrame(benchmark::State& state)
{
    SShownManufacture shown;
    CManufactureWnd& window = *shown.window;
    CGUIListBox* free = window.listAvailablePeople;
    CGUIControl* workshop = WorkshopWithRoom(window);
    CGUIControl* first = FirstHuman(free);
    if (!workshop || !first) {
        state.SkipWithError("no free technician or no workshop with room");
        return;
    }
    const int id = GetListRowValue(*first);
    const int team = GetListRowValue(*workshop);
    int drops = 0, moved = 0;
    for (auto _ : state) {
        // Into the workshop, then back onto the free list.
        const bool inWorkshop = drops++ % 2 == 1;
        CGUIControl* workshopRow = window.listFactories->GetItem(team);
        CGUIListBox* people = GetListBox(workshopRow, "ListboxFactoryPeople");
        CGUIControl* portrait = PortraitOf(inWorkshop ? people : free, id);
        if (!portrait) break;
        shown.Drop(portrait, inWorkshop ? static_cast<CGUIWnd*>(free) : people);
        shown.game.Frame();
        moved += PortraitOf(inWorkshop ? free : people, id) ? 1 : 0;
    }
    if (moved != drops) state.SkipWithError("a drop moved nobody");
    state.counters["workshops"] = window.listFactories->GetItemCount();
    state.counters["freeTechnicians"] = free->GetItemCount();
}
BENCHMARK(BM_StaffDropThenFrame)->Unit(benchmark::kMillisecond);

void BM_ManufactureFrameWithoutDrop(benchmark::State& state)
{
    SShownManufacture shown;
    for (auto _ : state) shown.game.Frame();
}
BENCHMARK(BM_ManufactureFrameWithoutDrop)->Unit(benchmark::kMillisecond);

}  // namespace

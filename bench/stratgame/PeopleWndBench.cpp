// The people window on the late game of LateGame.h (300 people), on a
// 1280 x 960 GL window under Xvfb (llvmpipe):
// - entering the window (its activation refresh) for the first time, every
//   row made, and again with its rows reused, against filling its people
//   list with 300 empty rows of the people template inside one update
//   bracket, in the same run. Goal: first entry at most 4 times the fill,
//   second entry at most 2 times;
// - a portrait dropped onto a building followed by the next frame, which
//   refills the building and people lists, against a frame of the window
//   without a drop. Goal: at most 3 times the plain frame.
#include <benchmark/benchmark.h>

#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/base/BasePlat.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "bench/stratgame/LateGame.h"
#include "jrxkit/gui/base/GUIEvents.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace {

constexpr const char* kWindowFile = "Interface/Configs/Strategic/PeopleWnd_opt.txt";
constexpr const char* kPeopleRow = "ItemAvailablePeople";

CLateGame& Game()
{
    static CLateGame game{CLateGame::Sizes(0, 4)};
    return game;
}

// The window entered once, shown, with a frame behind it; `left`: then
// hidden again, as a window is when the player has gone elsewhere (the
// switch enters a window before it shows it).
struct SShownWindow {
    CLateGame& game = Game();
    CPeopleWnd* window = game.MakeWindow<CPeopleWnd>(kWindowFile);

    explicit SShownWindow(bool left)
    {
        window->DismissAdvisor();
        window->Show();
        game.Frame();
        if (left) window->Hide();
    }
    ~SShownWindow() { game.Forget(window); }
    int ShownPeople() const
    {
        int rows = 0;
        for (CGUIListBox* list : {window->listAvailablePeople, window->listDrones, window->listAliens})
            for (int i = 0; list && i < list->GetItemCount(); ++i) rows += list->GetItem(i)->IsHidden() ? 0 : 1;
        return rows;
    }
};

void BM_EnterPeopleWindowFirst(benchmark::State& state)
{
    CLateGame& game = Game();
    for (auto _ : state) {
        state.PauseTiming();
        CPeopleWnd* window = game.MakeWindow<CPeopleWnd>(kWindowFile);
        state.ResumeTiming();
        window->DismissAdvisor();
        state.PauseTiming();
        game.Forget(window);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_EnterPeopleWindowFirst)->Unit(benchmark::kMillisecond);

void BM_EnterPeopleWindowAgain(benchmark::State& state)
{
    SShownWindow shown(true);
    for (auto _ : state) shown.window->DismissAdvisor();
    state.counters["people"] = shown.ShownPeople();
}
BENCHMARK(BM_EnterPeopleWindowAgain)->Unit(benchmark::kMillisecond);

void BM_FillEmptyPeopleRows(benchmark::State& state)
{
    SShownWindow shown(true);
    CGUIListBox* list = shown.window->listAvailablePeople;
    list->Clear();
    for (auto _ : state) {
        list->BeginUpdate();
        for (int i = 0; i < CLateGame::kPeople; ++i) list->AddItem(kPeopleRow, false);
        list->EndUpdate();
        state.PauseTiming();
        list->Clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FillEmptyPeopleRows)->Unit(benchmark::kMillisecond);

// The last person's portrait dropped on the first and the second building
// row in turn (the person moves between them), then the frame that
// refills the lists.
void BM_DropThenFrame(benchmark::State& state)
{
    SShownWindow shown(false);
    CPeopleWnd& window = *shown.window;
    CGUIListBox* people = window.listAvailablePeople;
    CGUIControl* row = nullptr;
    for (int i = people->GetItemCount() - 1; i >= 0 && !row; --i)
        if (!people->GetItem(i)->IsHidden()) row = people->GetItem(i);
    const int id = row ? GetListRowValue(*row) : -1;
    // Two building rows with a free slot whose building takes the person.
    CGUIControl* targets[2] = {};
    int found = 0;
    CGUIListBox* buildings = window.listBuildingsAll;
    for (int i = 0; i < buildings->GetItemCount() && found < 2; ++i) {
        const CBasePlatBuilding* building = CPeopleWnd::BuildingOfRow(buildings->GetItem(i));
        if (building && building->GetFreeSlotCount() > 0 && building->CanTakeUnit(id))
            targets[found++] = buildings->GetItem(i);
    }
    if (!row || found < 2) {
        state.SkipWithError("no person or fewer than two buildings taking them");
        return;
    }
    CGUIControl* portrait = GetControl(row, "ControlUnit");
    window.SetDraggedControl(portrait, true);
    window.OnNotify(targets[1]->GetName(), gnDropped, targets[1]);
    const bool marked = window.AreListsDirty();
    shown.game.Frame();
    if (!marked || window.AreListsDirty()) {
        state.SkipWithError(marked ? "the frame did not refill the lists" : "the drop moved nobody");
        return;
    }
    const int refillsBefore = window.GetRefillCount();
    int drop = 0;
    for (auto _ : state) {
        CGUIControl* target = targets[drop++ % 2];
        window.SetDraggedControl(portrait, true);
        window.OnNotify(target->GetName(), gnDropped, target);
        shown.game.Frame();
    }
    // One refill a drop shows that every drop moved the person.
    state.counters["refillsPerDrop"] = double(window.GetRefillCount() - refillsBefore) / double(drop);
    state.counters["buildings"] = buildings->GetItemCount();
}
BENCHMARK(BM_DropThenFrame)->Unit(benchmark::kMillisecond);

void BM_FrameWithoutDrop(benchmark::State& state)
{
    SShownWindow shown(false);
    for (auto _ : state) shown.game.Frame();
    state.counters["refills"] = shown.window->GetRefillCount();
    state.counters["people"] = shown.ShownPeople();
}
BENCHMARK(BM_FrameWithoutDrop)->Unit(benchmark::kMillisecond);

}  // namespace

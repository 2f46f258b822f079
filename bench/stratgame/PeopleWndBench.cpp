// The people window on a late game of the content (300 people, one robot in
// ten, every outer platform holding four working buildings and one person in
// two at work), on a 1280 x 960 GL window under Xvfb (llvmpipe):
// - entering the window (its activation refresh) for the first time, every
//   row made, and again with its rows reused, against filling its people
//   list with 300 empty rows of the people template inside one update
//   bracket, in the same run. Goal: first entry at most 4 times the fill,
//   second entry at most 2 times;
// - a portrait dropped onto a building followed by the next frame, which
//   refills the building and people lists, against a frame of the window
//   without a drop. Goal: at most 3 times the plain frame.
#include <iterator>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "StratGameLib/Gui/PeopleWnd.h"
#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlat.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "VyxLib/windows/StratWindowSwitch.h"
#include "bench/gamescene/GameSceneWorld.h"
#include "jrxkit/core/gl/GLIncludes.h"
#include "jrxkit/core/strings/StringUtils.h"
#include "jrxkit/gui/controls/GUIListBox.h"
#include "jrxkit/gui/manager/WndManager.h"
#include "jrxkit/gui/window/GUIControl.h"
#include "lua_utils/assertion.h"

namespace {

constexpr const char* kWindowFile = "Interface/Configs/Strategic/PeopleWnd_opt.txt";
constexpr const char* kPeopleRow = "ItemAvailablePeople";
constexpr int kPeople = 300;
constexpr int kRobotEvery = 10;
constexpr int kBuildingsPerPlat = 4;
constexpr int kGuiWidth = 1280;
constexpr int kGuiHeight = 960;
constexpr int kDropped = 25;
// The content's human characters, joined in turn.
const char* const kCharacters[] = {"Rookie", "Scholar", "Corwin", "Dara", "Elm", "Tamsin", "Vale", "Rusk"};
const char* const kBuildings[] = {"Lab", "Workshop", "Ward", "Training-m", "Bay-s", "Bay-t", "Training-s"};

struct SLateGame {
    CGameSceneWorld world;
    std::unique_ptr<CItemManager> items;
    std::unique_ptr<CEntityManager> entities;
    std::unique_ptr<CBarracks> barracks;
    std::unique_ptr<CStratGame> game;

    SLateGame()
    {
        lua_utils::set_assertion_dialog_hook([](const std::string&, const std::string&) { return 2; });
        jrx::SetLocalizationPack(world.Window().GetLocalizationPack());
        world.Window().Resize(kGuiWidth, kGuiHeight, true);
        items = std::make_unique<CItemManager>();
        CreateSharedData(nullptr)->LoadAll();
        entities = std::make_unique<CEntityManager>();
        barracks = std::make_unique<CBarracks>();
        game = std::make_unique<CStratGame>();
        game->NewGame();
        CStratBarracks& roster = game->GetStratBarracks();
        for (int joined = 0; roster.Size() < kPeople; ++joined)
            roster.AddNewCharacter(joined % kRobotEvery == 0 ? "Robot" : kCharacters[joined % std::size(kCharacters)]);
        BuildAndStaff();
    }
    ~SLateGame()
    {
        game.reset();
        barracks.reset();
        entities.reset();
        DestroySharedData();
        items.reset();
        jrx::SetLocalizationPack(nullptr);
        lua_utils::set_assertion_dialog_hook(nullptr);
    }

    // Four buildings on every outer platform that takes them, and every
    // second person put to work where a building takes them.
    void BuildAndStaff()
    {
        CBase& base = game->GetBase();
        int kind = 0;
        for (unsigned row = 0; row < CBase::kPlatsPerSide; ++row)
            for (unsigned column = 0; column < CBase::kPlatsPerSide; ++column) {
                CBasePlat& plat = base.GetPlat(row, column);
                for (int cell = 0; cell < kBuildingsPerPlat; ++cell)
                    plat.Build(kBuildings[kind++ % std::size(kBuildings)], 0, cell);
            }
        CStratBarracks& roster = game->GetStratBarracks();
        for (int id = 0; id < roster.Size(); id += 2)
            for (unsigned row = 0; row < CBase::kPlatsPerSide; ++row)
                for (unsigned column = 0; column < CBase::kPlatsPerSide; ++column) {
                    CBasePlat& plat = base.GetPlat(row, column);
                    for (unsigned offset = 0; offset < plat.Size(); ++offset) {
                        CBasePlatBuilding& building = plat.GetBuilding(offset);
                        if (building.GetMode() != CBasePlatBuilding::emBuilt || building.IsOf("Living") ||
                            building.GetFreeSlotCount() == 0 || !building.CanTakeUnit(id) ||
                            base.FindUnitBuilding(unsigned(id)))
                            continue;
                        building.AddStratUnitToEmptySlot(unsigned(id));
                    }
                }
    }

    // A people window as the window manager makes it: loaded, registered
    // with the desktop's GUI manager, hidden.
    CPeopleWnd* MakeWindow()
    {
        auto* window = new CPeopleWnd(kWindowFile, &world.Window());
        world.Window().GetGUI()->RegisterWindow(window);
        window->Hide();
        return window;
    }
    void DeleteWindow(CPeopleWnd* window) { delete world.Window().GetGUI()->UnregisterWindow(window); }

    // One frame of the program: the windows' updates (the game's window
    // manager runs them before its idle pass), the GUI passes and the
    // drawing, waited for.
    void Frame()
    {
        world.Window().GetGUI()->UpdateWindows();
        world.Window().Update();
        glFinish();
    }
};

SLateGame& Game()
{
    static SLateGame game;
    return game;
}

// The window entered once, shown, with a frame behind it; `left`: then
// hidden again, as a window is when the player has gone elsewhere (the
// switch enters a window before it shows it).
struct SShownWindow {
    SLateGame& game = Game();
    CPeopleWnd* window = game.MakeWindow();

    explicit SShownWindow(bool left)
    {
        window->DismissAdvisor();
        window->Show();
        game.Frame();
        if (left) window->Hide();
    }
    ~SShownWindow()
    {
        // The switch forgets the window as the current one before it goes.
        CStratWindowSwitch::Get().Reset();
        game.DeleteWindow(window);
    }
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
    SLateGame& game = Game();
    for (auto _ : state) {
        state.PauseTiming();
        CPeopleWnd* window = game.MakeWindow();
        state.ResumeTiming();
        window->DismissAdvisor();
        state.PauseTiming();
        game.DeleteWindow(window);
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
        for (int i = 0; i < kPeople; ++i) list->AddItem(kPeopleRow, false);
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
    window.OnNotify(targets[1]->GetName(), kDropped, targets[1]);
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
        window.OnNotify(target->GetName(), kDropped, target);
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

// The areas' unit placement against plain work in the same run, on a
// 200 x 200 battle grid: 30 units placed one after the other into an area
// of 30 fields whose own fields are all taken, each through
// FindNearestStandField, against a breadth-first search from the same
// fields with a visited array of its own and the same stand test. Goal: at
// most 2x. The areas' search first clears the mark of every field of the
// grid, as its rules ask; that pass over the 40,000 cells (a cache line
// each) is most of its time, the search itself being faster than the plain
// one.
#include <deque>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/BattleDatabase.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "bench/tactgame/BenchDatabase.h"

namespace {

constexpr int kSide = 200;
constexpr int kAreaFields = 30;
constexpr int kUnits = 30;

struct SBattle {
    SBattle()
    {
        data = benchtact::CreateBenchDatabase();
        DEFAULT_GAME_SPEED = 10.0f;
        game.mission = &mission;
        game.UnSuspend();
        maptest::BuildFlat(*game.GetFieldMng(), kSide, kSide);
        game.GetShapeMng()->ComputePassWords();
        record = unittest::MakeBareUnit();
        unit = game.GetUnitMng()->CreateUnit(record.get(), "", -1);
        std::vector<SFieldId> ids;
        for (int i = 0; i < kAreaFields; ++i) ids.push_back({100 + i % 6, 100 + i / 6, 0});
        auto made = std::make_unique<CArea>();
        made->SetId("drop");
        made->SetFieldIds(ids);
        area = &game.GetAreasMng()->AddArea(std::move(made));
    }
    FieldMng& Grid() { return *game.GetFieldMng(); }
    // Every field free, then the area's own fields taken.
    void Reset()
    {
        for (Field& field : Grid().Cells()) field.passWord[0] |= Field::kStandBit;
        for (const SFieldId& id : area->GetFieldIds()) Take(*Grid().GetField(id));
    }
    static void Take(Field& field) { field.passWord[0] &= static_cast<uint16_t>(~Field::kStandBit); }

    ~SBattle()
    {
        game.Suspend();
        record.reset();
        DestroySharedData();
    }

    CSharedData* data = nullptr;
    std::unique_ptr<CVYXUnit> record;
    CMission mission;
    TactGame game;
    TactUnit* unit = nullptr;
    CArea* area = nullptr;
};

SBattle& Battle()
{
    static SBattle battle;
    return battle;
}

// The plain search: breadth-first over walkable links from the area's
// fields with a visited array, the first field the unit may stand on.
Field* PlainNearest(SBattle& battle, std::vector<uint8_t>& visited)
{
    FieldMng& grid = battle.Grid();
    std::fill(visited.begin(), visited.end(), 0);
    Field* base = grid.Cells().data();
    std::deque<Field*> queue;
    for (const SFieldId& id : battle.area->GetFieldIds()) {
        Field* field = grid.GetField(id);
        if (!visited[static_cast<size_t>(field - base)]) {
            visited[static_cast<size_t>(field - base)] = 1;
            queue.push_back(field);
        }
    }
    while (!queue.empty()) {
        Field* field = queue.front();
        queue.pop_front();
        if (battle.unit->CanStandAt(grid.GetId(*field), true, false)) return field;
        for (int d = 0; d < kDirectionCount; ++d) {
            Field* next = field->pass[d] == Field::kLinkFree ? field->neighb[d] : nullptr;
            if (!next || visited[static_cast<size_t>(next - base)]) continue;
            visited[static_cast<size_t>(next - base)] = 1;
            queue.push_back(next);
        }
    }
    return nullptr;
}

void BM_AreaPlacement(benchmark::State& state)
{
    SBattle& battle = Battle();
    for (auto _ : state) {
        state.PauseTiming();
        battle.Reset();
        state.ResumeTiming();
        for (int i = 0; i < kUnits; ++i)
            if (Field* field = battle.area->FindNearestStandField(*battle.unit)) SBattle::Take(*field);
    }
}
BENCHMARK(BM_AreaPlacement);

void BM_PlainPlacement(benchmark::State& state)
{
    SBattle& battle = Battle();
    std::vector<uint8_t> visited(static_cast<size_t>(battle.Grid().CellCount()));
    for (auto _ : state) {
        state.PauseTiming();
        battle.Reset();
        state.ResumeTiming();
        for (int i = 0; i < kUnits; ++i)
            if (Field* field = PlainNearest(battle, visited)) SBattle::Take(*field);
    }
}
BENCHMARK(BM_PlainPlacement);

}  // namespace

// Reading 1,000 registered attacks with private parameters in a battle of
// 64 units with 20 attack steps each and linking them again (their steps
// searched in the attackers' plans, their units looked up), against reading
// the same text without the linking.
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "TactGameLib/combat/RegisteredAttackMng.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/RecordArchiveText.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

constexpr int kUnits = 64;
constexpr int kSteps = 20;
constexpr int kAttacks = 1000;
constexpr int kGridSide = 24;

struct SBattle {
    SBattle()
    {
        DEFAULT_GAME_SPEED = 10.0f;
        game.CreateManagers(0);
        maptest::BuildFlat(*game.GetFieldMng(), kGridSide, kGridSide);
        for (int i = 0; i < kUnits; ++i) {
            records.push_back(std::make_unique<CVYXUnit>(i));
            TactUnit& unit = *game.GetUnitMng()->CreateUnit(records.back().get(), "", -1);
            unit.Place(SFieldId{1 + i % 16, 1 + i / 16, 0}, 0, false, false);
            for (int s = 0; s < kSteps; ++s) {
                CAtomicPlan step;
                step.param = std::make_unique<CAttackParam>(&unit, nullptr, -1, -1);
                stepParams.push_back(step.param->id);
                unit.planner->plan.Append(std::move(step));
            }
        }
        // Each attack follows the last steps of its attacker's plan, the
        // farthest a search walks, and carries a private copy aimed at
        // another unit.
        CRegisteredAttackMng& attacks = *game.GetRegisteredAttackMng();
        for (int i = 0; i < kAttacks; ++i) {
            auto record = std::make_unique<CRegisteredAttack>();
            const int unit = i % kUnits;
            record->fromUnitId = unit;
            record->fromAttackParamId = stepParams[static_cast<size_t>(unit * kSteps + kSteps - 1 - i % 3)];
            record->privateParam = std::make_unique<CAttackParam>();
            record->privateParam->targetUnitId = (unit + 1) % kUnits;
            record->privateParam->hitTargetUnitId = (unit + 2) % kUnits;
            attacks.registeredAttacks.push_back(std::move(record));
        }
        db::SaveRecordText(attacks, text, jrx::kMDSGroup);
    }

    std::vector<std::unique_ptr<CVYXUnit>> records;
    std::vector<int32_t> stepParams;
    TactGame game;
    std::string text;
};

void Read(benchmark::State& state, bool link)
{
    SBattle battle;
    CRegisteredAttackMng& attacks = *battle.game.GetRegisteredAttackMng();
    for (auto _ : state) {
        db::LoadRecordText(attacks, battle.text, jrx::kMDSGroup);
        if (link) attacks.PostLoad();
    }
    if (attacks.registeredAttacks.size() != static_cast<size_t>(kAttacks)) state.SkipWithError("attacks lost");
    if (link && !attacks.registeredAttacks.back()->attackParam) state.SkipWithError("not linked");
}

void BM_AttacksReadAndLinked(benchmark::State& state) { Read(state, true); }
BENCHMARK(BM_AttacksReadAndLinked)->Unit(benchmark::kMillisecond);

void BM_AttacksRead(benchmark::State& state) { Read(state, false); }
BENCHMARK(BM_AttacksRead)->Unit(benchmark::kMillisecond);

}  // namespace

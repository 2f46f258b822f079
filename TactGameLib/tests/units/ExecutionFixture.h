#pragma once
// The test battle of carrying plans out: the resolution battle (a through-
// wall rifle whose single shot of strength 100 always hits at accuracy 1,
// handled by every unit),
// with helpers that arm a unit with a loaded rifle, write plan steps and
// run battle ticks the way the fixed step does (the unit phases, then the
// unit manager's update).
#include <algorithm>
#include <memory>
#include <vector>

#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/tests/combat/ResolutionFixture.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/ItemManager.h"

namespace exectest {

class ExecutionBattle : public combattest::ResolutionBattle {
protected:
    void SetUp() override
    {
        ResolutionBattle::SetUp();
        // Every unit may handle the rifle.
        data->itemTemplate.list[itemtest::kRifle].equiphandlinggroupIndex = itemtest::kCommonGroup;
    }

    UnitMng& Units() { return *game->GetUnitMng(); }

    // The unit holds a rifle whose clip has `rounds` rounds; the rifle.
    CItem& ArmLoaded(TactUnit& unit, int rounds)
    {
        CItem& rifle = ArmWithRifle(unit);
        CItem* clip = items->CreateItem(&data->itemTemplate.list[itemtest::kRifleClip]);
        clip->ammo.roundCount = rounds;
        int previous = -1;
        rifle.weapon.LoadAmmo(clip->id, previous);
        rifle.weapon.SetCurrentMode(0);
        unit.planner->CopyCurrentToPlanned();
        return rifle;
    }

    // Replaces the plan by `steps` (kind, start, length), the first current.
    struct SStep {
        int32_t kind;
        TTick start;
        TTick length;
    };
    void SetPlan(TactUnit& unit, std::initializer_list<SStep> steps, const CAttackParam* attack = nullptr)
    {
        UnitPlan& plan = unit.planner->plan;
        plan.Clear();
        const SFieldId field = unit.planner->current.field;
        const SStance stance = unit.planner->current.stance;
        for (const SStep& s : steps) {
            CAtomicPlan step;
            std::unique_ptr<CActionParam> parameter;
            if (attack) parameter = std::make_unique<CAttackParam>(*attack);
            step.Init(s.kind, s.start, s.length, std::move(parameter), stance, stance, field, field, 0, 0, false,
                      false);
            plan.Append(std::move(step));
        }
        unit.planner->current.planIndex = plan.beginIndex;
        unit.planner->current.action = steps.begin()->kind;
    }

    // One tick of the battle's fixed step as far as units go.
    void Tick()
    {
        game->RemoveExplodedMissiles();
        game->DropItemsOfFallen();
        game->CheckStandingGround();
        game->HandleDeaths();
        game->StartFalls();
        game->FinishFalls();
        Units().Update();
        ++game->gameTick;
        Units().FinishTick();
    }

    // The kinds of the unit's held steps, in order.
    static std::vector<int32_t> Kinds(const TactUnit& unit)
    {
        std::vector<int32_t> kinds;
        for (const CAtomicPlan& step : unit.planner->plan.atomicPlans) kinds.push_back(step.action);
        return kinds;
    }
    static int Count(const TactUnit& unit, int32_t kind)
    {
        const std::vector<int32_t> kinds = Kinds(unit);
        return static_cast<int>(std::count(kinds.begin(), kinds.end(), kind));
    }
};

}  // namespace exectest

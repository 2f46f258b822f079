#pragma once
// The tactical planner tests' world: a running battle of the stand-ins
// (flat ground unless a test shapes it, 50 ms a tick, seeded generator), a
// humanoid of the test skeleton with every folder the handlers ask for, its
// tactical unit and planner, and helpers that write plan steps.
#include <memory>
#include <vector>

#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "TactGameLib/animation/TactHumanoidAnimPlanner.h"
#include "VyxLib/items/ItemManager.h"
#include "TactGameLib/services/TactGame.h"
#include "TactGameLib/services/TactUnit.h"
#include "VyxLib/tests/animation/AnimWorld.h"

namespace animtest {

// A field of level 0.
inline SFieldId Field(int x, int y) { return SFieldId{x, y, 0}; }

class TactWorld : public AnimWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // Appends a plan step; its start is where the last one ends (0 first).
    CAtomicPlan& AddPlan(int action, int32_t ticks, const SFieldId& field, const SFieldId& target, int dir,
                         int moveKind = 1, int stand = 0);
    // Moves from `from` along (dx, dy) field by field, `ticks` each.
    void AddMoves(SFieldId from, int dx, int dy, int count, int dir, int moveKind, int32_t ticks);
    // The unit enters plan step `index` (its driver is notified).
    void Enter(int index);
    // Updates the subject at every `stepMs` from `from` to `to`.
    void Run(int32_t from, int32_t to, int32_t stepMs);
    std::vector<FootStep*> Steps();

    // A pistol with a loaded clip in the unit's hand 2.
    void ArmUnit();

    TactGame game;
    std::unique_ptr<CItemManager> items;
    std::unique_ptr<CVYXUnit> record;
    std::unique_ptr<HumanoidAnimSubject> subject;
    std::unique_ptr<TactUnit> unit;
    std::unique_ptr<TactHumanoidAnimPlanner> planner;
};

}  // namespace animtest

#pragma once
// The tactical planner tests' world: a battle set up (its managers made)
// (a flat grid of kGridSide x kGridSide cells unless a test shapes its
// ground, 50 ms a tick, seeded generator), a
// humanoid of the test skeleton with every folder the handlers ask for, its
// placed tactical unit (not in the unit manager) whose model drives a test
// subject with the unit's own planner, and helpers that write plan steps.
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "TactGameLib/animation/TactHumanoidAnimPlanner.h"
#include "VyxLib/items/ItemManager.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "VyxLib/tests/animation/AnimWorld.h"
#include "VyxLib/tests/sound/RecordingSoundEngine.h"

namespace animtest {

// The lowest field of column (x, y).
inline SFieldId Field(int x, int y) { return SFieldId{x, y, 0}; }

class TactWorld : public AnimWorld {
protected:
    static constexpr int kGridSide = 32;
    static constexpr float kTicksPerSecond = 20.0f;  // 50 ms a tick

    void SetUp() override;
    void TearDown() override;

    // Rebuilds the battle's grid with floors on `ground` at the cell centres.
    void ShapeGround(const std::function<float(float x, float y)>& ground);
    // The lowest cell of column (x, y) of the grid.
    ::Field& Cell(int x, int y) { return maptest::At(*game.GetFieldMng(), x, y); }

    // Appends a plan step; its start is where the last one ends (0 first).
    CAtomicPlan& AddPlan(int action, TTick ticks, const SFieldId& field, const SFieldId& target, int dir,
                         int moveKind = 1, int stand = 0);
    // Moves from `from` along (dx, dy) field by field, `ticks` each.
    void AddMoves(SFieldId from, int dx, int dy, int count, int dir, int moveKind, TTick ticks);
    // The unit enters plan step `index` (its driver is notified).
    void Enter(int index);
    // Updates the subject at every `stepMs` from `from` to `to`.
    void Run(int32_t from, int32_t to, int32_t stepMs);
    std::vector<FootStep*> Steps();

    // The unit's record wears an armour with a step sound on each of
    // `materials` (material table indices), heard at full movement volume.
    void GiveStepSounds(std::initializer_list<int> materials);
    // How many sounds `engine` played on the unit's body source.
    size_t BodySounds(const soundtest::CRecordingSoundEngine& engine) const;

    // A pistol with a loaded clip in the unit's hand 2.
    void ArmUnit();
    // The unit's model takes a new subject of the test skeleton for `record`
    // and the unit's planner drives it (`subject` and `planner` follow).
    void UseTestSubject();

    TactGame game;
    std::unique_ptr<CItemManager> items;
    std::unique_ptr<CVYXUnit> record;
    std::unique_ptr<Inventory> inventory;
    std::unique_ptr<TactUnit> unit;
    HumanoidAnimSubject* subject = nullptr;      // owned by the unit's model
    TactHumanoidAnimPlanner* planner = nullptr;  // owned by the unit
    float previousMovementVolume = 0.0f;
};

}  // namespace animtest

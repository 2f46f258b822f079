// Random orders, selections, captures and control links on the test battle
// with the battle's steps in between: nothing may crash, and after every
// step the selection holds only the player's units, its main unit is
// selected, every unit is in at most one squad and no two of the player's
// units (controllers aside) share a slot.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <vector>

#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"

namespace {

constexpr int kSteps = 100000;

// Populate runs once before the loop, CheckInvariants after each step. The checks only read the
// battle, so a failure belongs to the step just taken or the one it names.
class SelectionSoak : public battletest::Battle {
protected:
    void Populate()
    {
        // Each player slot gets an armed unit on row 1, so attacks, reloads and fire modes have a
        // weapon to work with.
        for (int i = 0; i < TactUnit::kPlayerSlots; ++i) ArmWithRifle(AddPlayerUnit(i, 1));
        TactSquad& enemies =
            game->GetSquadMng()->CreateSquad(game->GetTactGameSideMng()->GetSide(1), false, "computer");
        for (int i = 0; i < 4; ++i) {
            TactUnit& unit = AddUnit();
            enemies.AddUnit(unit.id, -1);
            unit.Place(SFieldId{i + 2, 6, 0}, 4, false, false);
            WaitEndlessly(unit);
        }
    }

    // A failed ASSERT leaves only this method, so the caller has to ask HasFatalFailure before it
    // goes on.
    void CheckInvariants(int step)
    {
        const CSelection& selection = *game->GetSelection();
        const UnitMng& units = *game->GetUnitMng();
        for (const int32_t id : selection.unitsIds) {
            const TactUnit* unit = units.GetUnit(id);
            ASSERT_TRUE(unit && unit->IsInPlayerSquad()) << "step " << step << " unit " << id;
        }
        // Having no main unit is accepted, even with units selected; one that exists must be among
        // them.
        const TactUnit* main = selection.GetMainUnit();
        ASSERT_TRUE(!main || selection.IsSelected(main->id)) << "step " << step;
        std::vector<int> memberships(static_cast<size_t>(units.GetUnitCount()), 0);
        const SquadMng& squads = *game->GetSquadMng();
        // A missing squad counts as an empty one. Ids outside the roster are passed over, since
        // they would index past the counts.
        for (int32_t squadId = 0; squadId < squads.GetSquadCount(); ++squadId)
            for (const int32_t id :
                 squads.GetSquad(squadId) ? squads.GetSquad(squadId)->unitIds : std::vector<int32_t>{})
                if (id >= 0 && id < units.GetUnitCount()) ++memberships[static_cast<size_t>(id)];
        for (size_t id = 0; id < memberships.size(); ++id)
            ASSERT_LE(memberships[id], 1) << "step " << step << " unit " << id;
        std::set<int32_t> slots;
        for (const std::unique_ptr<TactUnit>& unit : units.GetUnits()) {
            // Units outside the player's squad, without a slot or controlling another unit are
            // passed over. For the rest, insert gives false in second when the slot is already
            // taken.
            if (!unit->IsInPlayerSquad() || unit->slot < 0 || unit->mindControllInfo.mindControllsUnit != -1) continue;
            ASSERT_TRUE(slots.insert(unit->slot).second) << "step " << step << " slot " << unit->slot;
        }
    }
};

TEST_F(SelectionSoak, RandomOrdersKeepTheSelectionSound)
{
    Populate();
    RunAt(2);
    // The seed is fixed, so the same build repeats the same orders and a reported step can be
    // reached again. Another compiler may evaluate the pick calls among a call's arguments in a
    // different order and get a different run.
    std::mt19937 random(136);
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    CSelection& selection = *game->GetSelection();
    UnitMng& units = *game->GetUnitMng();
    const int count = units.GetUnitCount();
    int32_t time = 0;
    for (int step = 0; step < kSteps; ++step) {
        // Both ends of pick are included, so cells reach two beyond each edge of the grid and
        // orders also name places off the map.
        const SFieldId field{pick(-2, kGridSide + 1), pick(-2, kGridSide + 1), pick(-1, 1)};
        const int32_t queue = pick(-1, 3);
        // Ids run from two below the first to two past the last, so GetUnit may find nothing; the
        // cases that use the unit test it for null.
        TactUnit* unit = units.GetUnit(pick(-2, count + 1));
        switch (pick(0, 24)) {
        case 0: units.SelectUnitBySlot(pick(-2, 8), pick(0, 1) == 1, pick(0, 1) == 1, pick(0, 1) == 1); break;
        case 1: selection.SaveSelection(pick(-1, 3)); break;
        case 2: selection.RestoreSelection(pick(-1, 3)); break;
        case 3:
            selection.MoveTo(field, queue, SFormationInfo{pick(0, 1) == 1, 90 * pick(0, 3), pick(0, 1) == 1, -1}, false,
                             -1, pick(0, 1) == 1, true);
            break;
        case 4: selection.UseDoor(pick(-1, 2), queue); break;
        case 5: selection.PickUpItems(field, queue); break;
        case 6: selection.Attack(pick(-1, count), -1, -1, nullptr, nullptr, queue, pick(0, 1) == 1); break;
        case 7: selection.Attack(-1, -1, -1, nullptr, &field, queue, false); break;
        case 8: selection.TurnTo(pick(0, 7)); break;
        case 9: selection.TakeStance(queue); break;
        case 10: selection.Reload(queue); break;
        case 11: selection.SwapHands(queue); break;
        case 12: selection.SetFireMode(pick(-1, 4)); break;
        case 13: selection.CancelOrders(); break;
        case 14: selection.UndoLastOrder(); break;
        case 15: selection.CancelLastTask(); break;
        case 16: selection.CancelTasksFrom(pick(-1, 3)); break;
        case 17:
            selection.RotateFormation(
                jrx::SVec3{static_cast<float>(pick(-5, 5)), static_cast<float>(pick(-5, 5)), 0.0f});
            break;
        case 18:
            if (unit) pick(0, 1) ? unit->Capture() : unit->Release();
            break;
        case 19:
            if (unit) unit->StartMindControl(pick(-1, count));
            break;
        case 20:
            if (unit) unit->EndMindControl();
            break;
        case 21:
            // Control links naming no unit, as a damaged save gives them,
            // repaired on loading (on a unit without a link of its own, so
            // that no valid pair loses a side).
            if (unit && unit->mindControllInfo.mindControllsUnit == -1 &&
                unit->mindControllInfo.isMindControlledByUnit == -1) {
                // The last id is count - 1, so none of count to count + 3 names a unit.
                unit->mindControllInfo.mindControllsUnit = pick(count, count + 3);
                unit->mindControllInfo.isMindControlledByUnit = pick(count, count + 3);
                units.RebuildAfterLoad();
            }
            break;
        case 22:
            // The comma puts both calls under the one test for null.
            if (unit) unit->SetParalyzed(pick(0, 1) == 1), unit->SetConfused(pick(0, 1) == 1);
            break;
        case 23: {
            // The hover preview of any cursor kind on any unit, point or field.
            const int32_t kind = pick(-1, 15), target = pick(-2, count + 1);
            const jrx::SVec3 point{static_cast<float>(pick(-100, 500)), static_cast<float>(pick(-100, 500)), 0.0f};
            selection.ComputeLinesOfFire(kind, point, field, target, pick(0, 1) == 1, pick(0, 1) == 1);
            selection.ComputeAttackForecast(kind, point, field, target, pick(-2, 3), pick(-2, 3));
            break;
        }
        // Only a draw of 24 lands here, so the battle moves on about once in 25 steps and several
        // orders pile up between updates.
        default: game->FrameUpdate(time += 100); break;
        }
        CheckInvariants(step);
        // Ends the run at the first broken rule instead of repeating the failure for the steps
        // after it.
        if (HasFatalFailure()) return;
    }
}

}  // namespace

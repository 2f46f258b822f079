// The selection's orders that plan in place: attacks, turns, stances,
// reloads, hand swaps, the fire mode and taking orders back, and the log
// messages of their refusals.
#include <string>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/Selection.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UnitSpeech.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// Index in kPlanMessages of the one refusal with two wordings: with a target,
// ShowPlanResultMessage posts a text that names both units, without one the table entry that names
// only the ordered unit. It has to move along if the table is reordered.
constexpr int32_t kCodeOutOfRange = 6;
constexpr int32_t kKeptPlanSteps = 3;

// The message ids of the plan-result codes 0 to 17; null posts nothing.
const char* const kPlanMessages[] = {
    nullptr,
    "UNIT_NOT_PLANABLE",
    "UNIT_CANT_STAND_THERE",
    "UNIT_CANNOT_CHANGE_STANCE",
    "UNIT_CANT_MOVE_THERE",
    nullptr,
    "UNIT_OUT_OF_RANGE_ALONE",
    "UNIT_ATTACK_NO_TOOL",
    "UNIT_NO_AMMO",
    nullptr,
    "UNIT_NOT_PLANABLE_CAPTURED",
    "UNIT_CANT_DO_THAT",
    "UNIT_ATTACK_NO_SKILL",
    "UNIT_NONSENSE",
    "UNIT_ATTACK_NO_CHANCE",
    nullptr,
    nullptr,
    nullptr,
};

// Gives an empty view when the unit has no VYXUnit or its text is null, because a string view must
// not be built from a null pointer. The view does not own its characters, so use it at once
// instead of storing it.
std::u16string_view NickOf(const TactUnit& unit)
{
    const char16_t* nick = unit.GetVYXUnit() ? unit.GetVYXUnit()->GetNick().GetWide().GetText() : nullptr;
    return nick ? std::u16string_view(nick) : std::u16string_view(u"");
}

}  // namespace

// Callers may pass a result code unfiltered: a negative one, one past the table's end or one with
// a null entry posts nothing. The range tests stand before the lookup, so the table is never read
// outside its bounds.
void ShowPlanResultMessage(int32_t code, const TactUnit& unit, const TactUnit* target)
{
    TactGame* game = TactGame::GetTactGame();
    if (!game || code < 0 || code >= static_cast<int32_t>(std::size(kPlanMessages)) || !kPlanMessages[code]) return;
    if (code == kCodeOutOfRange && target) {
        game->logger.AddEvent("UNIT_OUT_OF_RANGE", 0, {LogValue(NickOf(unit)), LogValue(NickOf(*target))});
        return;
    }
    game->logger.AddEvent(kPlanMessages[code], 0, {LogValue(NickOf(unit))});
}

// The common course of the orders that need no target. The plan callback gets the unit and its
// append flag and returns a result code; units that are gone or not orderable are passed over
// without a message. The old success flags are cleared first, so the answer at the end reflects
// this order alone.
template <typename Plan>
void CSelection::ForEachOrderable(int32_t queueMode, Plan plan)
{
    UnitMng* units = Units();
    if (!units) return;
    ResetPlanFlags();
    units->repredictPending = true;
    for (size_t i = 0; i < unitsIds.size(); ++i) {
        TactUnit* unit = UnitOf(unitsIds[i]);
        if (!unit || !unit->IsOrderable()) continue;
        const int32_t code = plan(*units, *unit, AppendFlag(*unit, queueMode));
        ShowPlanResultMessage(code, *unit, nullptr);
        // Set for a refused order as well; only the success flag depends on the code.
        unit->plannedStateChanged = true;
        // Success is kept by position in unitsIds, not by unit id, hence the loop by index. With
        // ids 4, 9 and 12, a success of unit 12 is stored under 2, even if the first two were
        // skipped.
        if (code == UnitMng::kPlanOk) SetSuccess(static_cast<int32_t>(i));
    }
    // Runs once after the loop, so the prediction starts from the new plans of all the units.
    units->RepredictPlayerUnits();
    AnswerOrder(false, false);
}

void CSelection::TakeStance(int32_t queueMode)
{
    ForEachOrderable(queueMode,
                     [](UnitMng& units, TactUnit& unit, int32_t append) { return units.TakeStance(unit.id, append); });
}

void CSelection::Reload(int32_t queueMode)
{
    ForEachOrderable(queueMode, [](UnitMng& units, TactUnit& unit, int32_t append) {
        return units.PlanReloadWeapons(unit.id, append);
    });
}

void CSelection::SwapHands(int32_t queueMode)
{
    ForEachOrderable(
        queueMode, [](UnitMng& units, TactUnit& unit, int32_t append) { return units.PlanSwapHands(unit.id, append); });
}

// Orders the attack for those units whose weapon is of the same shot kind as the main unit's; the
// others are skipped silently and get no success flag. The target is looked up once, and an id
// that names no unit leaves it null, so the order falls through to the point and then to the
// field.
void CSelection::Attack(int32_t targetUnitId, int32_t sniperTargetId, int32_t sniperItemId, const jrx::SVec3* point,
                        const SFieldId* field, int32_t queueMode, bool delayed)
{
    UnitMng* units = Units();
    const TactUnit* main = GetMainUnit();
    if (!units || !main) return;
    const int32_t mainKind = GetMainWeaponShotKind();
    const TactUnit* target = units->GetUnit(targetUnitId);
    ResetPlanFlags();
    for (size_t i = 0; i < unitsIds.size(); ++i) {
        TactUnit* unit = UnitOf(unitsIds[i]);
        if (!unit || !unit->IsOrderable()) continue;
        const int32_t append = AppendFlag(*unit, queueMode);
        // The item is asked for with the append flag, so the shot kind is judged for the same
        // state the attack is planned from.
        const CItem* item = unit->GetHandItem(TactUnit::kWeaponHand, append);
        if (!item || CItem::GetShotKind(item) != mainKind) continue;
        // Remains the result when there is neither unit, point nor field to attack.
        int32_t code = UnitMng::kNonsense;
        if (target)
            code = units->PlanAttackUnit(unit->id, append, target->id, sniperTargetId, sniperItemId, delayed);
        else if (point)
            code = units->PlanAttackPoint(unit->id, append, *point);
        else if (field)
            code = units->PlanAttackField(unit->id, append, *field);
        unit->plannedStateChanged = true;
        // A failed attack check is the one result kept from the log here; it still counts as no
        // success.
        if (code != UnitMng::kAttackCheckFailed) ShowPlanResultMessage(code, *unit, target);
        if (code == UnitMng::kPlanOk) SetSuccess(static_cast<int32_t>(i));
    }
    AnswerOrder(false, true);
}

// Plans a turn for each orderable unit, then passes the latest start among their open last steps
// to CommonArrival. Open means that the step's start or length is still kTickNever. With open
// steps starting at 120, 90 and 150, the common tick is 150.
void CSelection::TurnTo(int32_t direction)
{
    UnitMng* units = Units();
    if (!units) return;
    ResetPlanFlags();
    units->repredictPending = true;
    std::vector<int32_t> turned;
    TTick latest = 0;
    bool anyOpen = false;
    for (size_t i = 0; i < unitsIds.size(); ++i) {
        TactUnit* unit = UnitOf(unitsIds[i]);
        if (!unit || !unit->IsOrderable()) continue;
        units->PlanTurn(unit->id, direction);
        unit->plannedStateChanged = true;
        SetSuccess(static_cast<int32_t>(i));
        turned.push_back(unit->id);
        const CAtomicPlan* last = unit->planner->plan.Last();
        if (!last || (last->timeStart != kTickNever && last->timeLength != kTickNever)) continue;
        // Compared signed, as the common finish of a turn asks.
        const TTick start = last->timeStart;
        // The first open step is taken without comparing, since a start that is negative as a
        // signed number would otherwise lose to the initial 0.
        if (!anyOpen || static_cast<int32_t>(start) > static_cast<int32_t>(latest)) latest = start;
        anyOpen = true;
    }
    // Zero also stands for no open step found. The list holds every turned unit, including those
    // whose last step already has its times.
    if (latest != 0) CommonArrival(turned, latest);
    units->RepredictPlayerUnits();
}

// Concerns the main unit alone, so the success flags of the selection stay untouched and the unit
// speaks its own answer.
void CSelection::SetFireMode(int32_t mode)
{
    UnitMng* units = Units();
    TactUnit* main = GetMainUnit();
    if (!units || !main || !main->IsOrderable()) return;
    units->repredictPending = true;
    const int32_t code = units->PlanChangeWeaponMode(main->id, mode, AppendFlag(*main, QueueMode()));
    main->plannedStateChanged = true;
    ShowPlanResultMessage(code, *main, nullptr);
    units->RepredictPlayerUnits();
    main->PlaySpeech(code == UnitMng::kPlanOk ? kVoiceDone : kVoiceRefused, 1.0f, true, true);
}

void CSelection::SetPlannedFlagByPlanLength(TactUnit& unit) const
{
    // A plan of 3 steps sets the flag, one of 2 clears it. Call this after the plan was shortened,
    // as it reads the present size.
    unit.plannedStateChanged = unit.planner->plan.Size() >= kKeptPlanSteps;
}

void CSelection::CancelOrders()
{
    UnitMng* units = Units();
    if (!units) return;
    for (const int32_t id : unitsIds)
        if (TactUnit* unit = UnitOf(id); unit && unit->IsOrderable()) {
            units->StopUnit(id, false, true);
            unit->plannedStateChanged = false;
        }
    units->RepredictPlayerUnits();
}

void CSelection::UndoLastOrder()
{
    UnitMng* units = Units();
    if (!units) return;
    for (const int32_t id : unitsIds)
        if (TactUnit* unit = UnitOf(id); unit && unit->IsOrderable()) {
            units->UndoLastOrder(id);
            SetPlannedFlagByPlanLength(*unit);
        }
    units->RepredictPlayerUnits();
}

// Takes back the tasks from taskIndex on, or just the last one when it is negative. It leaves the
// prediction to the caller.
void CSelection::TakeBackTasks(int32_t taskIndex)
{
    UnitMng* units = Units();
    if (!units) return;
    for (const int32_t id : unitsIds) {
        TactUnit* unit = UnitOf(id);
        if (!unit || !unit->IsOrderable()) continue;
        const int32_t tasks = unit->planner->taskList.Count();
        const int32_t from = taskIndex < 0 ? tasks - 1 : taskIndex;
        // Skips units without such a task. With no tasks a negative index gives -1; with 3 tasks
        // it gives 2, while index 3 is already past the end.
        if (from < 0 || from >= tasks) continue;
        // Taking back the only task leaves nothing to keep, so the unit is stopped as in
        // CancelOrders.
        if (tasks == 1)
            units->StopUnit(id, false, true);
        else if (taskIndex < 0)
            units->CancelLastTask(id);
        else
            units->CancelTasksFrom(id, from);
        SetPlannedFlagByPlanLength(*unit);
    }
}

void CSelection::CancelLastTask()
{
    TakeBackTasks(-1);
    if (UnitMng* units = Units()) units->RepredictPlayerUnits();
}

void CSelection::CancelTasksFrom(int32_t taskIndex)
{
    if (taskIndex >= 0) TakeBackTasks(taskIndex);
}

/*
 * Fills, re-times and clears a plan step and keeps the map's reservations in line with it. Reserve
 * and Release find the cell through BattleCell and pass on the step's current shape and interval,
 * so a reserved step must be released before any of these change and reserved again afterwards.
 * The typed parameter getters compare the stored type before they cast, so a missing parameter or
 * one of another class comes back as null.
 */
#include "TactGameLib/units/AtomicPlan.h"

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldReservations.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/EquipParam.h"
#include "TactGameLib/units/FallParam.h"
#include "TactGameLib/units/SimpleActionParam.h"
#include "TactGameLib/units/UseDoorParam.h"

namespace {

constexpr TTick kNoTime = static_cast<TTick>(-1);

// The cell of `field` in the running battle and its shapes; null without.
const Field* BattleCell(const SFieldId& field, const ShapeMng*& shapes)
{
    // On this early return `shapes` stays as the caller set it, so callers may use it only when
    // the returned cell is not null.
    if (!TactGame::Exists() || !TactGame::GetFieldMng() || !TactGame::GetShapeMng()) return nullptr;
    shapes = TactGame::GetShapeMng();
    return TactGame::GetFieldMng()->GetField(field);
}

int ReservationKind(const TactUnit& unit)
{
    return unit.IsInPlayerSquad() ? SReservation::kPlayerUnit : SReservation::kOtherUnit;
}

bool HasSettableEnd(int32_t kind)
{
    return kind == kActionNothing || kind == kActionWait || kind == kActionWaitForOrders || kind == kActionDead ||
           kind == kActionFall;
}

}  // namespace

void CAtomicPlan::Init(int32_t kind, TTick start, TTick length, std::unique_ptr<CActionParam> parameter,
                       const SStance& before, const SStance& after, const SFieldId& from, const SFieldId& to,
                       int32_t shapeBefore, int32_t shape, bool repeat, bool head)
{
    action = kind;
    timeStart = start;
    timeLength = length == 0 ? 1 : length;
    param = std::move(parameter);
    prevStance = before;
    stance = after;
    field = from;
    targetField = to;
    prevShapeId = shapeBefore;
    shapeId = shape;
    autoRepeat = repeat;
    headAction = head;
}

void CAtomicPlan::Reset()
{
    timeStart = timeLength = kNoTime;
    action = kActionUndefined;
    param.reset();
    // The move style is read out first because the next line overwrites the whole stance.
    const int32_t moveStyle = stance.moveStyle;
    stance = SStance{};
    stance.moveStyle = moveStyle;
    prevStance = SStance{};
    prevStance.moveStyle = moveStyle;
    headAction = true;
    autoRepeat = false;
    field = targetField = SFieldId{};
    shapeId = prevShapeId = 0;
}

void CAtomicPlan::Reserve(const TactUnit& unit) const
{
    const ShapeMng* shapes = nullptr;
    if (const Field* cell = BattleCell(targetField, shapes))
        shapes->ReserveFootprint(*cell, shapeId, timeStart, timeLength, unit.id, ReservationKind(unit));
}

void CAtomicPlan::Release(const TactUnit& unit) const
{
    const ShapeMng* shapes = nullptr;
    if (const Field* cell = BattleCell(targetField, shapes))
        shapes->UnreserveFootprint(*cell, shapeId, timeStart, timeLength, unit.id, ReservationKind(unit));
}

void CAtomicPlan::Discard(const TactUnit& unit)
{
    param.reset();
    // Release reads the target field, shape and times that Reset wipes, so it has to come first.
    Release(unit);
    Reset();
}

void CAtomicPlan::SetEnd(TTick endTick, const TactUnit& unit)
{
    if (!HasSettableEnd(action)) return;
    // Release must still see the old length and Reserve the new one. A wait from tick 100 with
    // length 50 that is to end at 120 gives up 100 to 150, gets length 20 and takes 100 to 120.
    Release(unit);
    // An open end is stored as it is, since a difference from the start would turn it into an
    // ordinary length.
    timeLength = endTick == kTickNever ? kTickNever : TickDifference(endTick, timeStart);
    Reserve(unit);
}

CAttackParam* CAtomicPlan::GetAttackParam() const
{
    return static_cast<CAttackParam*>(ParamOfType(CActionParam::kAttack));
}

CEquipParam* CAtomicPlan::GetEquipParam() const { return static_cast<CEquipParam*>(ParamOfType(CActionParam::kEquip)); }

CUseDoorParam* CAtomicPlan::GetUseDoorParam() const
{
    return static_cast<CUseDoorParam*>(ParamOfType(CActionParam::kUseDoor));
}

CFallParam* CAtomicPlan::GetFallParam() const { return static_cast<CFallParam*>(ParamOfType(CActionParam::kFall)); }

CSimpleActionParam* CAtomicPlan::GetSimpleParam() const
{
    return static_cast<CSimpleActionParam*>(ParamOfType(CActionParam::kSimple));
}

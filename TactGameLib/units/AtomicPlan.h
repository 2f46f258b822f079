#pragma once
// One timed step of a unit's plan (save record "CAtomicPlan"): what the unit
// does (its action kind, ActionKind.h), from which tick for how long, its
// stance before and during/after the step, the field it starts on and the
// field (`targetField`) it holds with footprint `shapeId` during and after
// the step, and the parameter record of the kinds that need one, owned by
// the step. While a step is part of a plan it holds a time reservation of
// the cells its footprint covers on `targetField` for [timeStart,
// timeStart + timeLength); it is released before the interval changes and
// when the step is discarded. Times are battle ticks; kTickNever is an open
// end. Main thread only.
#include <cstdint>
#include <memory>

#include "TactGameLib/map/Ticks.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/ActionParam.h"
#include "TactGameLib/units/Stance.h"
#include "anim/subjects/UnitAnimRecords.h"

class CAttackParam;
class CEquipParam;
class CFallParam;
class CSimpleActionParam;
class CUseDoorParam;
class TactUnit;
namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

class CAtomicPlan {
public:
    // The empty step (Reset).
    CAtomicPlan() { Reset(); }
    CAtomicPlan(CAtomicPlan&&) noexcept = default;
    CAtomicPlan& operator=(CAtomicPlan&&) noexcept = default;
    CAtomicPlan(const CAtomicPlan&) = delete;
    CAtomicPlan& operator=(const CAtomicPlan&) = delete;

    // Sets every member and takes `parameter`; a length of 0 becomes 1.
    void Init(int32_t kind, TTick start, TTick length, std::unique_ptr<CActionParam> parameter, const SStance& before,
              const SStance& after, const SFieldId& from, const SFieldId& to, int32_t shapeBefore, int32_t shape,
              bool repeat, bool head);
    // Back to the empty step: no times (-1), kind 0, no fields, default
    // stances (stance.moveStyle kept, prevStance takes it), headAction.
    // A parameter still held is deleted; a step moved into a plan holds none.
    void Reset();
    // timeStart + timeLength, kTickNever when either is.
    TTick GetTimeEnd() const { return AddTime(timeStart, timeLength); }

    // The reservation of `targetField` under `unit`'s id, as a unit of the
    // player's squad or not; nothing when `targetField` names no cell or no
    // battle runs.
    void Reserve(const TactUnit& unit) const;
    void Release(const TactUnit& unit) const;
    // Deletes the parameter, releases the reservation and resets the step.
    void Discard(const TactUnit& unit);
    // For kinds Nothing, Wait, WaitForOrders, Dead and Fall only: the step
    // ends at `endTick` (kTickNever: open; before the start: length 0),
    // its reservation following.
    void SetEnd(TTick endTick, const TactUnit& unit);
    void SetDir(int32_t dir) { stance.dir = dir; }
    void ClearAutoRepeat() { autoRepeat = false; }

    // The parameter when it is of that class; null otherwise.
    CAttackParam* GetAttackParam() const;
    CEquipParam* GetEquipParam() const;
    CUseDoorParam* GetUseDoorParam() const;
    CFallParam* GetFallParam() const;
    CSimpleActionParam* GetSimpleParam() const;

    // Save record "CAtomicPlan", read in strict order. After "action" comes
    // the parameter field of that action ("equipParam", "useDoorParam",
    // "fallParam", "attackParam", "simpleParam"; none for other actions);
    // a parameter of another class than the action's is saved as none and,
    // on loading, replaced by one of the action's class.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

    TTick timeStart;
    TTick timeLength;
    int32_t action;
    std::unique_ptr<CActionParam> param;
    SStance stance;
    SStance prevStance;
    bool headAction;
    bool autoRepeat;
    SFieldId field;
    SFieldId targetField;
    int32_t shapeId;
    int32_t prevShapeId;

private:
    CActionParam* ParamOfType(int32_t type) const { return param && param->type == type ? param.get() : nullptr; }
};

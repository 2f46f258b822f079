#pragma once
// One task of a unit (save record "UnitTask"): an order or AI task being
// carried out, of an action kind (ActionKind.h: a move is kActionMove, an
// attack kActionItemUse), with the range of absolute plan step indices
// that carry it out and the ticks they span. The task planning fills the
// members its kind uses; the others keep the values below.
#include <cstdint>

#include "TactGameLib/map/Ticks.h"
#include "TactGameLib/units/EquipTransaction.h"
#include "TactGameLib/units/ActionKind.h"
#include "TactGameLib/units/Target.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

struct UnitTask {
    static constexpr float kUnsetCoordinate = -15000000.0f;

    int32_t action = kActionNothing;
    SFieldId fieldId;  // the task's target field
    Target target;     // the move goal
    int32_t moveStance = 5;
    int32_t firstPlanIndex = -1;
    int32_t lastPlanIndex = -1;
    TTick timeStart = 0;  // start of step firstPlanIndex, set when the task is added
    TTick timeEnd = 0;    // end of step lastPlanIndex, likewise
    int32_t doorId = -1;
    int32_t dir = -1;
    int32_t unitId = -1;
    int32_t sniperTargetId = -1;
    int32_t sniperTargetItemId = -1;
    float unitSpeedCoef = -1.0f;
    jrx::SVec3 point{kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate};
    CEquipTransaction equipTransaction;
    int32_t auxValue = 0;
    bool isDelayedAttack = false;

    // Save record "UnitTask"; fieldId, target and equipTransaction must be
    // present (a record without one of them fails with 1).
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
};

#pragma once
// The action kinds of plan steps (CAtomicPlan::action) and of unit tasks,
// by code. Kinds 10, 19 and 22 are reserved: no plan operation builds them.
#include <cstdint>

enum EActionKind : int32_t {
    kActionUndefined = 0,
    kActionNothing = 1,
    kActionWait = 2,
    kActionWaitForOrders = 3,
    kActionDying = 4,
    kActionDead = 5,
    kActionMove = 6,
    kActionRotate = 7,
    kActionEquip = 8,
    kActionMoveEnd = 9,
    kActionReserved10 = 10,
    kActionUseDoor = 11,
    kActionFall = 12,
    kActionStandUp = 13,
    kActionStandToKneel = 14,
    kActionKneelToStand = 15,
    kActionKneelToProne = 16,
    kActionProneToKneel = 17,
    kActionDeploy = 18,
    kActionReserved19 = 19,
    kActionUndeploy = 20,
    kActionAim = 21,
    kActionReserved22 = 22,
    kActionItemUseBegin = 23,
    kActionItemUse = 24,
    kActionItemUseRecover = 25,
    kActionItemUseEnd = 26,
    kActionChangeMode = 27,
};

// The short code the task listing prints for a kind ("M" for kActionMove);
// "u" for kinds without one and codes outside 0 to 27.
const char* ActionDebugCode(int32_t action);

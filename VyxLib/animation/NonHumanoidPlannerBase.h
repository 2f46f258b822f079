#pragma once
// The base of the planners of units without two legs: a queue of body
// positions that the derived planner fills and plays. Main thread only.
#include "VyxLib/animation/AnimPlannerBase.h"
#include "VyxLib/animation/PlannerQueue.h"

class UnitAnimSubject;

class NonHumanoidPlannerBase : public AnimPlannerBase {
public:
    // Drives `subject` (not owned; may be null).
    explicit NonHumanoidPlannerBase(UnitAnimSubject* subject);

    // Clears `falling` and deletes the queued positions.
    void Reset() override;
    // The queued positions as arrows on the ground (developers' drawing).
    void DebugDraw() override;

    AnimPosQueue& GetAnimPoses() { return animPosQueue; }

protected:
    UnitAnimSubject* unitSubject;
    AnimPosQueue animPosQueue;
};

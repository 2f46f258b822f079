/*
 * Ties the lifetime of the queued body positions to the planner's reset and hands them to the
 * arrow drawing for developers.
 */
#include "VyxLib/animation/NonHumanoidPlannerBase.h"

#include "VyxLib/animation/AnimSubject.h"
#include "VyxLib/animation/PlannerDebugDraw.h"

NonHumanoidPlannerBase::NonHumanoidPlannerBase(UnitAnimSubject* subjectToDrive)
    : AnimPlannerBase(subjectToDrive), unitSubject(subjectToDrive)
{}

void NonHumanoidPlannerBase::Reset()
{
    AnimPlannerBase::Reset();
    animPosQueue.Clear();
}

void NonHumanoidPlannerBase::DebugDraw() { DrawAnimPosArrows(animPosQueue); }

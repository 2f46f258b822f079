#pragma once
// What both tactical planners do alike with their unit: the physics
// controller's current unit, the fall state around physics, the stand-up
// direction, hits pushed into the ragdoll and the ground sounds of steps.
// Times are game milliseconds. Main thread only.
#include <cstdint>

#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

class AnimSubject;
class CSubject;
class TactUnit;

// A hit's push keeps the body animated until this long after it.
constexpr int32_t kHitRecovery = 800;
// An aim lasts at most this long.
constexpr int32_t kLongestAim = 3000;
// The hand the planners take the attack's weapon from (TactUnit::GetHandItem).
constexpr int kHandMain = 2;

// The ragdoll takes over the whole body from `start` for good; `busy`
// (physics already drives it) passes no start value.
void StartRagdoll(CSubject& skeletal, int32_t start, bool busy);
// Makes `unit` the current unit of the battle's physics controller.
void MakePhysicsUnit(TactUnit* unit);
// Physics has finished driving the body: the unit lies, and is put back
// on the ground under the body while a physics request still covers `time`.
void EndUnitPhysics(TactUnit* unit, const AnimSubject* subject, int32_t time);
// `falling` (the planner plays a fall), or the unit's fall state is lying.
bool IsFallingOrLying(const TactUnit* unit, bool falling);
// Whether the fall handling accepts the body where it is, or has refused a
// lying body for a second (the unit then gets up on the last field found
// valid); `direction` the unit's predicted one while no physics drives the
// body and nothing flagged it, else the heading of the body (0 without
// `hasStandUp`).
bool UnitStandUpDirection(TactUnit* unit, AnimSubject* subject, int32_t time, bool hasStandUp, int& direction);
// A push of `strength` (x 0.00098 x 50) on `bone` (the default bone when
// invalid) away from `from`, starting at `start` with force over 64 ms,
// held until `end`; `pushed` keeps the body animated, otherwise the push
// knocks it down: the ragdoll takes the body over under gravity.
void PushBone(AnimSubject& subject, CSubject& skeletal, int bone, const jrx::SVec3& from, float strength, int32_t start,
              int32_t end, bool pushed);
// The items in hands 2 and 1 that have moving parts play their fire
// animation over [start, start + length).
void PlayHeldItemsFire(const TactUnit& unit, int32_t start, int32_t length);
// A loaded leg: 0 or 1 as it is, anything else 0 with a log line naming
// the record.
int32_t LoadedLeg(int32_t leg, const char* record);
// Plays the ground sound of a step on `field` once (`played` set), heard
// only in the player's squad or when seen; the material is looked up into
// `material` once, and a field without one plays nothing.
void PlayGroundSound(TactUnit& unit, const SFieldId& field, int32_t& material, bool& played);

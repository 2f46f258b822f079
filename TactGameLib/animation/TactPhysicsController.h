#pragma once
// The battle's ragdoll physics system: the physics system with two hooks
// acting on one current unit, which the planners set before that unit's
// physics is stepped. The root test keeps a falling body where the unit's
// fall handling lets it be; bone reports go to the unit's bone impact
// list. Main thread only.
#include <vector>

#include "anim/physics/PhysSystem.h"

class TactUnit;

class TactPhysicsController : public CPhysSystem {
public:
    // The distances ahead of the proposed root, along its horizontal
    // travel, at which the fall handling is asked (counter 0 / other).
    static constexpr float kFirstLookAhead = 90.0f;
    static constexpr float kLookAhead = 63.0f;

    TactPhysicsController() = default;
    ~TactPhysicsController() override = default;

    // `unit` (not owned; null for none) becomes the current unit.
    void SetCurrentUnit(TactUnit* unit) { currentUnit = unit; }
    TactUnit* GetCurrentUnit() const { return currentUnit; }

    // False (accepted as it is) without a current unit or when the fall
    // handling lets the body be at `p` moved ahead along its horizontal
    // travel from the last valid position (90 with the fall counter at 0,
    // else 63; `p` itself without horizontal travel). True (rejected) with
    // `corrected` = the last valid position, or untouched when the unit
    // has no fall handling. The body index is stored in the fall handling.
    bool ConstrainRoot(const jrx::SVec3& p, int index, void* terrainRecord, jrx::SVec3& corrected) override;
    // The bone's contact, reported to the current unit's bone impact list
    // as (joint, position, velocity, force, time truncated); nothing
    // without a current unit, a subject or a list.
    void ReportBone(int index, int animJoint, const jrx::SVec3& position, const jrx::SVec3& velocity,
                    const jrx::SVec3& force, float t0) override;

    // A debug segment from `origin` to origin + `vector` (world space).
    struct SDebugSegment {
        jrx::SVec3 origin;
        jrx::SVec3 vector;
    };
    // A list longer than this is emptied once it has been drawn; a shorter
    // one stays and is drawn again.
    static constexpr size_t kKeptDebugSegments = 120;
    // Draws the list as GL lines in (0.3, 1.0, 0.4) with depth writes,
    // lighting and texturing off (depth writes on again, lighting and
    // texturing as before). Needs a current context.
    void DrawDebugSegments();
    std::vector<SDebugSegment> debugSegments;

private:
    TactUnit* currentUnit = nullptr;
};

#pragma once
// Stand-ins of the unit's fall manager (tactical units and orders:
// CUnitFallMng, replaced by "Carrying out plans: execution and prediction,
// task planning, plan checks, unit update and falls", which deletes this
// file together with the planner's playing operations kept in TactUnit.cpp
// here), and of the body-part line-of-sight test. The planner that builds
// plans is the real one (units/TactUnitPlanner.h). Times are plan ticks.
// Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TactGameLib/services/UnitComponents.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/TaskList.h"
#include "TactGameLib/units/UnitPlan.h"
#include "TactGameLib/units/UnitPredictData.h"
#include "jrxkit/core/math/Vector.h"

class CUnitFallMng {
public:
    enum EState { kNormal = 0, kFalling = 1, kLying = 2, kGettingUp = 3 };
    explicit CUnitFallMng(TactUnit& owner) : unit(owner) {}

    bool CanUsePhysics() const;
    void StartFall();
    // An attack throws the unit down, pushed away from `source` with
    // `strength`: the request is kept for the fall phase; recorded as
    // "CUnitFallMng RequestFall <unit id>".
    void RequestFall(const jrx::SVec3& source, float strength);
    // Noted; the body is put back on the ground under it.
    void ReplaceUnderBody() { ++replacedUnderBody; }
    // Whether the body may be at `position` (the acceptor, else always);
    // an accepted position becomes the last valid one.
    bool AcceptRootPosition(const jrx::SVec3& position);
    int GetFacingAfterFall() const { return facingAfterFall; }

    int32_t state = kNormal;  // the fall state
    int32_t animFallState = kNormal;
    bool fallRequest = false;
    jrx::SVec3 requestedSource{0.0f, 0.0f, 0.0f};
    float requestedStrength = 1.0f;
    SFieldId fieldAfterFall;
    int32_t dirAfterFall = -1;
    int32_t counter = 0;
    jrx::SVec3 lastValidPosition{0.0f, 0.0f, 0.0f};
    int32_t rootValue = 0;  // the value of the last root test
    bool bodyFlagged = false;
    int32_t facingAfterFall = 0;
    int replacedUnderBody = 0;
    std::function<bool(const jrx::SVec3&)> acceptor;

private:
    TactUnit& unit;
};

// What the stand-in line-of-sight test of body parts answers for a unit
// until the battle's units carry models with their body-part helpers
// (replaced by the real test of the visibility step once the unit models
// join the battle): the parts seen (bits 0..5) and the number of tests made.
struct SBodyPartSight {
    int32_t visibleParts = 0x3F;
    int partTests = 0;
};
// The unit's entry, made on first use; ResetBodyPartSight forgets them all
// (the test battle does so between battles).
SBodyPartSight& BodyPartSightOf(const TactUnit& unit);
void ResetBodyPartSight();

// The body parts of `target` visible from `eyes` (bits 0..5 body, head,
// hands, legs): the target's BodyPartSightOf entry; each call counts as a test.
int32_t VisibleBodyParts(const TactUnit& target, const jrx::SVec3& eyes);

// The unit against rays and segments: the cursor's coarse pick on the
// shape's cells and the fine test on the model's physical body.
#include <cmath>
#include <vector>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/animation/AnimSubject.h"
#include "VyxLib/animation/UnitModel.h"
#include "anim/subjects/Subject.h"
#include "anim/subjects/SubjectPhysBody.h"
#include "jrxkit/core/math/GeometryTests.h"

namespace {

// The cell's half diagonal: the columns of neighbouring cells leave no gap
// a ray could slip through.
const float kCellRadius = FieldMng::kHalfCell * std::sqrt(2.0f);

const CSubjectPhysBody* BodyOf(const CUnitModel* model)
{
    const UnitAnimSubject* subject = model ? model->GetSubject() : nullptr;
    const CSubject* skeletal = subject ? subject->GetSkeletalSubject() : nullptr;
    return skeletal ? skeletal->GetPhysicsBody() : nullptr;
}

}  // namespace

bool TactUnit::IsHitByRay(const jrx::SVec3& origin, const jrx::SVec3& ray, float& distance) const
{
    const Field* anchor = placed && planner && TactGame::Exists() && TactGame::GetFieldMng()
                              ? TactGame::GetFieldMng()->GetField(planner->current.field)
                              : nullptr;
    if (!anchor || !TactGame::GetShapeMng()) return false;
    const FieldMng& fields = *TactGame::GetFieldMng();
    std::vector<Field*> cells;
    TactGame::GetShapeMng()->GetCoveredFields(*anchor, planner->current.shapeId, cells);
    const float height = GetHeight();
    for (const Field* cell : cells) {
        jrx::SVec3 centre = fields.GetFieldPosition(*cell);
        centre.z += 0.5f * height;
        if (!jrx::RayHitsCylinderZ(origin, ray, centre, height, kCellRadius)) continue;
        distance = (GetPosition() - origin).Length();
        return true;
    }
    return false;
}

bool TactUnit::TestRayAgainstBody(const jrx::SVec3& origin, const jrx::SVec3& ray, SPhysHitResult& out) const
{
    const CSubjectPhysBody* body = BodyOf(model.get());
    if (!body) return false;
    body->HitTest(origin, ray, out);
    return true;
}

int32_t TactUnit::TestSegmentAgainstModel(const jrx::SVec3& from, const jrx::SVec3& to, jrx::SVec3& point,
                                          jrx::SVec3& normal) const
{
    SPhysHitResult hit;
    if (!TestRayAgainstBody(from, to - from, hit)) return 0;
    if (!hit.hit || hit.t < 0.0f || hit.t > 1.0f) return -1;
    point = hit.onRay;
    normal = hit.onRay - hit.onAxis;
    const float length = normal.Length();
    normal = length > 0.0f ? normal * (1.0f / length) : jrx::SVec3{0.0f, 0.0f, 1.0f};
    return 1;
}

// The unit against rays and segments: the cursor's coarse pick on the
// shape's cells and the fine test on the model's physical body.
#include <algorithm>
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

// Whether the ray (t >= 0) passes, seen from above, farther than `radius`
// from `centre`.
bool PassesWide(const jrx::SVec3& origin, const jrx::SVec3& ray, const jrx::SVec3& centre, float radius)
{
    const float px = centre.x - origin.x, py = centre.y - origin.y;
    const float lengthSq = ray.x * ray.x + ray.y * ray.y;
    const float t = lengthSq > 0.0f ? std::max(0.0f, (px * ray.x + py * ray.y) / lengthSq) : 0.0f;
    const float ex = px - t * ray.x, ey = py - t * ray.y;
    return ex * ex + ey * ey > radius * radius;
}

}  // namespace

bool TactUnit::IsHitByRay(const jrx::SVec3& origin, const jrx::SVec3& ray, float& distance) const
{
    const Field* anchor = placed && planner && TactGame::Exists() && TactGame::GetFieldMng()
                              ? TactGame::GetFieldMng()->GetField(planner->current.field)
                              : nullptr;
    const ShapeMng* shapes = anchor ? TactGame::GetShapeMng() : nullptr;
    const SShape* shape = shapes ? shapes->GetShape(planner->current.shapeId) : nullptr;
    if (!shape) return false;
    // Most units are far from the ray: the circle around the whole shape
    // spares them the list of its cells.
    const float shapeRadius = 0.5f * FieldMng::kCellSize * std::hypot(float(shape->cols), float(shape->rows));
    const jrx::SVec3 shapeCentre = shapes->GetShapePosition(planner->current.field, planner->current.shapeId);
    if (PassesWide(origin, ray, shapeCentre, shapeRadius + kCellRadius)) return false;
    const FieldMng& fields = *TactGame::GetFieldMng();
    std::vector<Field*> cells;
    shapes->GetCoveredFields(*anchor, planner->current.shapeId, cells);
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

// Fitting objects and points onto the battle ground: the matrices of
// markers and mines, the ground height of points in a field, the snap of a
// point to the scene, and the debug cross.
#include <GL/gl.h>

#include <cmath>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/scene/TactScene.h"
#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/math/VectorRoutines.h"

namespace {

// A placed object's centre field is looked for this far above the point.
constexpr float kCentreLift = 20.0f;
// A normal component below this does not tilt.
constexpr float kTiltEpsilon = 0.00001f;
// SnapToScene looks this far above and below the point.
constexpr float kSnapReach = 50.0f;

// The field whose square holds `point`, walking from `start` over walkable
// links; null when the walk cannot reach it.
const Field* FieldContaining(const FieldMng& grid, const Field& start, const jrx::SVec3& point)
{
    if (grid.IsPointInCell(start, point)) return &start;
    const Field* reached = grid.TraceToPoint(start, point, false, false);
    return reached && grid.IsPointInCell(*reached, point) ? reached : nullptr;
}

// The ground's tilts from the normal `n`: about x by the slope seen along
// y, then about y by the slope seen along x.
void Tilt(const jrx::SVec3& n, jrx::SMat4_4& matrix)
{
    if (std::fabs(n.y) >= kTiltEpsilon || std::fabs(n.z) >= kTiltEpsilon) {
        jrx::SVec3 v{0.0f, n.y, n.z};
        jrx::NormalizeVec3(&v);
        const float angle = std::acos(v.z);
        matrix.RotateRad(v.y < 0.0f ? angle : -angle, {1.0f, 0.0f, 0.0f});
    }
    if (std::fabs(n.x) >= kTiltEpsilon || std::fabs(n.z) >= kTiltEpsilon) {
        jrx::SVec3 v{n.x, 0.0f, n.z};
        jrx::NormalizeVec3(&v);
        const float angle = std::acos(v.z);
        matrix.RotateRad(v.x > 0.0f ? angle : -angle, {0.0f, 1.0f, 0.0f});
    }
}

// The rotation and scale of `matrix` first, then the move to `position`.
void MoveTo(const jrx::SVec3& position, jrx::SMat4_4& matrix) { matrix *= jrx::SMat4_4(position); }

}  // namespace

bool TactGame::GetGroundMatrix(const jrx::SVec3& point, float width, float depth, float offset, jrx::SMat4_4& matrix)
{
    const FieldMng* grid = Exists() ? GetFieldMng() : nullptr;
    const Field* centre =
        grid ? grid->GetFieldAtPosition(nullptr, point + jrx::SVec3{0.0f, 0.0f, kCentreLift}, false) : nullptr;
    if (!centre) return false;
    const float halfWidth = width / 2.0f, halfDepth = depth / 2.0f;
    const jrx::SVec3 corners[4] = {{point.x - halfWidth, point.y + halfDepth, point.z},
                                   {point.x - halfWidth, point.y - halfDepth, point.z},
                                   {point.x + halfWidth, point.y - halfDepth, point.z},
                                   {point.x + halfWidth, point.y + halfDepth, point.z}};
    float heights = 0.0f;
    for (const jrx::SVec3& corner : corners) {
        const Field* field = FieldContaining(*grid, *centre, corner);
        heights += field ? grid->GetGroundHeight(corner.x, corner.y, *field, -1, -1) : centre->height;
    }
    matrix.SetIdentity();
    Tilt(grid->GetGroundNormal(point.x, point.y, *centre, -1, -1), matrix);
    MoveTo({point.x, point.y, heights / 4.0f + offset}, matrix);
    return true;
}

bool TactGame::FitToField(const Field* field, jrx::SMat4_4& matrix, bool scale, float offset)
{
    const FieldMng* grid = Exists() ? GetFieldMng() : nullptr;
    if (!field || !grid) return false;
    const jrx::SVec3 position = grid->GetFieldPosition(*field) + jrx::SVec3{0.0f, 0.0f, offset};
    matrix.SetIdentity();
    Tilt(field->normal, matrix);
    if (scale) {
        constexpr float h = FieldMng::kHalfCell;
        const float dx = matrix.TransformPoint({-h, 0.0f, 0.0f}).Distance(matrix.TransformPoint({h, 0.0f, 0.0f}));
        const float dy = matrix.TransformPoint({0.0f, -h, 0.0f}).Distance(matrix.TransformPoint({0.0f, h, 0.0f}));
        matrix.Scale({dx / FieldMng::kCellSize, dy / FieldMng::kCellSize, 1.0f});
    }
    MoveTo(position, matrix);
    return true;
}

void TactGame::SnapToScene(jrx::SVec3& point)
{
    const TactScene* scene = Exists() ? GetTactScene() : nullptr;
    if (!scene) return;
    jrx::SVec3 hit = point;
    int nodeId = -1;
    if (scene->SegmentHit(point + jrx::SVec3{0.0f, 0.0f, kSnapReach}, point - jrx::SVec3{0.0f, 0.0f, kSnapReach}, hit,
                          nodeId))
        point.z = hit.z;
}

void TactGame::GroundHeightInField(const SFieldId& field, jrx::SVec3& point, bool snap) const
{
    const Field* given = fieldMng ? fieldMng->GetField(field) : nullptr;
    if (!given) return;
    const Field* holder = FieldContaining(*fieldMng, *given, point);
    if (!holder) {
        point.z = given->height;
        return;
    }
    point.z = fieldMng->GetGroundHeight(point.x, point.y, *holder, -1, -1);
    if (snap) SnapToScene(point);
}

void TactGame::GroundHeightsInField(const SFieldId& field, jrx::SVec3* points, int count, bool snap) const
{
    for (int i = 0; i < count; ++i) GroundHeightInField(field, points[i], snap);
}

void TactGame::DrawCross(const jrx::SVec3& point, const jrx::SVec3& colour, float size)
{
    const float half = size / 2.0f;
    glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_CULL_FACE);
    glLineWidth(2.0f);
    glColor3f(colour.x, colour.y, colour.z);
    glBegin(GL_LINES);
    glVertex3f(point.x - half, point.y, point.z);
    glVertex3f(point.x + half, point.y, point.z);
    glVertex3f(point.x, point.y - half, point.z);
    glVertex3f(point.x, point.y + half, point.z);
    glVertex3f(point.x, point.y, point.z - half);
    glVertex3f(point.x, point.y, point.z + half);
    glEnd();
    glPopAttrib();
}

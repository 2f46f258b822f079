// The passages of the logic node graph, and its debug drawing.
#include <GL/gl.h>

#include <algorithm>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/nodes/LogicNode.h"

namespace {

// A one-field passage is widened this far to each side along its run.
constexpr float kHalfWidth = 25.0f;
// Reverse passages lie closer than this.
constexpr float kReverseDistance = 90.0f;
// The locked door's reservation kind.
constexpr int kLockedDoorKind = 3;
constexpr float kDrawHeight = 100.0f;

// Axis 1 runs along x and every other value along y, so a passage is always treated as parallel to
// one of the two ground axes.
jrx::SVec3 Along(int32_t axis, float amount) { return axis == 1 ? jrx::SVec3{amount, 0, 0} : jrx::SVec3{0, amount, 0}; }

// The shortest distance between segments p0 + s d0 and p1 + t d1, s and t in 0..1.
float SegmentDistance(const jrx::SVec3& p0, const jrx::SVec3& d0, const jrx::SVec3& p1, const jrx::SVec3& d1)
{
    const jrx::SVec3 r = p0 - p1;
    const float a = d0.Dot(d0), e = d1.Dot(d1), f = d1.Dot(r);
    float s = 0.0f, t = 0.0f;
    // Squared lengths this small mean a segment that is really a point. The point cases are split
    // off first because the general case divides by both a and e.
    if (a <= 1e-12f && e <= 1e-12f) return r.Length();
    if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = d0.Dot(r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = d0.Dot(d1), denom = a * e - b * b;
            // Parallel segments make the denominator 0. Any s will do then, so 0 is taken and the
            // steps on t below still find the nearest pair.
            s = denom != 0.0f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // When t leaves 0..1 it is pinned to that end and s is worked out again for it. With
            // p0 (0,0,0), d0 (10,0,0), p1 (20,5,0) and d1 (0,10,0), s is cut from 2 to 1, t comes
            // out as -0.5 and becomes 0, s stays 1, and the distance is sqrt(125), about 11.2.
            if (t < 0.0f) {
                t = 0.0f, s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1.0f) {
                t = 1.0f, s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p0 + d0 * s) - (p1 + d1 * t)).Length();
}

}  // namespace

// Leaves both arguments untouched when there are no fields or no grid, which is why the callers
// set them to zero first.
void Passage::GetSegment(jrx::SVec3& origin, jrx::SVec3& dir) const
{
    const FieldMng* grid = TactGame::GetFieldMng();
    if (fields.empty() || !grid) return;
    origin = grid->GetFieldPosition(*fields.front());
    jrx::SVec3 end = grid->GetFieldPosition(*fields.back());
    // A single field would give a segment of no length. A field at x 100 on axis 1 becomes the run
    // from 75 to 125, so dir is (50, 0, 0); longer runs go from centre to centre and are not
    // widened.
    if (fields.size() == 1) {
        origin = origin - Along(axis, kHalfWidth);
        end = end + Along(axis, kHalfWidth);
    }
    dir = end - origin;
}

float Passage::DistanceToUnit(const SFieldId& placeId, int shape) const
{
    const ShapeMng* shapes = TactGame::GetShapeMng();
    if (!shapes) return 0.0f;
    jrx::SVec3 point = shapes->GetShapePosition(placeId, shape);
    jrx::SVec3 origin{0, 0, 0}, dir{0, 0, 0};
    GetSegment(origin, dir);
    // Heights are dropped on both sides, so only the distance on the ground counts; the unit's
    // place enters as a segment of zero length.
    point.z = origin.z = dir.z = 0.0f;
    return SegmentDistance(point, {0, 0, 0}, origin, dir);
}

float Passage::DistanceTo(const Passage& other) const
{
    jrx::SVec3 origin{0, 0, 0}, dir{0, 0, 0}, otherOrigin{0, 0, 0}, otherDir{0, 0, 0};
    GetSegment(origin, dir);
    other.GetSegment(otherOrigin, otherDir);
    return SegmentDistance(origin, dir, otherOrigin, otherDir);
}

// Heights count here, unlike in DistanceToUnit, so two passages 90 or more apart in z are no pair
// even when they lie above one another.
bool Passage::IsReverseOf(const Passage& other) const
{
    return from == other.to && to == other.from && DistanceTo(other) < kReverseDistance;
}

bool Passage::IsBlockedAt(uint32_t tick) const
{
    return std::any_of(fields.begin(), fields.end(), [&](const Field* field) {
        // The neighbour across the passage may be null. A locked door reserved on either side of a
        // single field is enough to block the whole passage.
        const Field* across = field->neighb[direction];
        return field->HasReservationOfKindAt(tick, kLockedDoorKind) ||
               (across && across->HasReservationOfKindAt(tick, kLockedDoorKind));
    });
}

void LogicNode::DrawFields(const jrx::SVec3& colour, float height, bool recursive, bool setUpState) const
{
    const FieldMng* grid = TactGame::GetFieldMng();
    if (!grid) return;
    // Only the outermost call saves the GL state; the recursion passes false, so one push meets
    // one pop however deep the tree is.
    if (setUpState) {
        glPushAttrib(GL_ENABLE_BIT | GL_LINE_BIT);
        glDisable(GL_CULL_FACE);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
    }
    for (const Field* field : OwnFields()) grid->DrawCell(*field, colour, height, false);
    if (recursive)
        for (const std::unique_ptr<LogicNode>& child : children) child->DrawFields(colour, height, true, false);
    if (setUpState) glPopAttrib();
}

void LogicNode::DrawDebug() const
{
    const FieldMng* grid = TactGame::GetFieldMng();
    if (!grid) return;
    for (const Field* field : OwnFields()) grid->DrawCell(*field, debugColour, 5.0f, false);
    for (const std::unique_ptr<PassageGroup>& group : passageGroups)
        for (const std::unique_ptr<Passage>& passage : group->passages) DrawPassage(*passage);
    for (const std::unique_ptr<LogicNode>& child : children) child->DrawDebug();
}

void LogicNode::DrawPassage(const Passage& passage) const
{
    const FieldMng* grid = TactGame::GetFieldMng();
    if (!passage.to || passage.fields.empty() || !grid) return;
    // The upright quad has to be visible from both sides, so culling goes off and comes back at
    // the end only if it was on before.
    const bool culling = glIsEnabled(GL_CULL_FACE);
    glDisable(GL_CULL_FACE);
    const jrx::SVec3 first = grid->GetFieldPosition(*passage.fields.front()) - Along(passage.axis, kHalfWidth);
    const jrx::SVec3 last = grid->GetFieldPosition(*passage.fields.back()) + Along(passage.axis, kHalfWidth);
    const jrx::SVec3 corners[4] = {first, last, last + jrx::SVec3{0, 0, kDrawHeight},
                                   first + jrx::SVec3{0, 0, kDrawHeight}};
    // The fill takes the colour of the node the passage leads to, which shows its direction.
    const jrx::SVec3& fill = passage.to->debugColour;
    glColor3f(fill.x, fill.y, fill.z);
    glBegin(GL_QUADS);
    for (const jrx::SVec3& c : corners) glVertex3f(c.x, c.y, c.z);
    glEnd();
    glColor3f(1.0f, 1.0f, 0.3f);
    glBegin(GL_LINE_LOOP);
    for (const jrx::SVec3& c : corners) glVertex3f(c.x, c.y, c.z);
    glEnd();
    if (culling) glEnable(GL_CULL_FACE);
}

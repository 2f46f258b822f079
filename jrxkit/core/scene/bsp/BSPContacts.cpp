// Contact generation of the BSP tree: capsules, oriented boxes and spheres
// against the polyhedra of the solid cells. The walk sends a body to every
// side of a plane that it may reach (within 0.0005); each solid leaf then
// tests the body against its real faces with separating axes. Plane values
// are rounded to float before they are compared, so the results do not
// depend on how the compiler keeps intermediates (the sources build with
// -ffp-contract=off).
#include <algorithm>
#include <cmath>

#include "jrxkit/core/math/Matrix4.h"
#include "jrxkit/core/scene/bsp/BSPTree.h"

namespace jrx {

namespace {

constexpr float kDescentEpsilon = 0.0005f;
// Squared length, so capsule axes up to about 0.0316 long are skipped: the cross products of
// nearly parallel vectors give no usable direction.
constexpr float kMinAxisLengthSq = 0.001f;
// Compared with each component of a box edge axis, not with its length.
constexpr float kEdgeAxisEpsilon = 0.0005f;
// Squared as well: points, and likewise normals, less than about 0.0316 apart count as equal in
// AddContact.
constexpr float kMergeDistanceSq = 0.001f;
constexpr float kClipEpsilon = 1.0f / 8388608.0f;  // 2^-23
// Lies below the separations met in practice, so the first axis tested, the face normal, is taken
// as the starting best.
constexpr float kNoSeparation = -999999995904.0f;

// The product of two floats is exact in double, so rounding happens only in the sums and in the
// final conversion to float.
float PlaneValue(const SVec3& n, float d, const SVec3& v)
{
    return float(double(n.x) * v.x + double(n.y) * v.y + double(n.z) * v.z + double(d));
}

// Signed: positive values belong to child0 of a node, negative ones to child1. It is a true
// distance only while (a, b, c) has unit length.
float Distance(const SBSPPlane& p, const SVec3& v) { return PlaneValue({p.a, p.b, p.c}, p.d, v); }

// A zero vector comes back unchanged instead of turning into NaN, so a degenerate edge gives a
// zero direction.
SVec3 Normalised(const SVec3& v)
{
    const float length = std::sqrt(v.LengthSq());
    return length > 0.0f ? v / length : v;
}

float Component(const SVec3& v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); }

float& Component(SVec3& v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); }

// A face of a cell polyhedron as the contact tests see it: the outward
// plane F (n, d) and the loop of vertices (walking starts) with the walking
// direction of each edge.
struct SFace {
    SVec3 n;
    float d;
    // Parallel to directions: edge i runs from starts[i] to starts[i] + directions[i], and the
    // directions are not normalised.
    std::vector<SVec3> starts;
    std::vector<SVec3> directions;

    const SVec3& P0() const { return starts[0]; }
    float Value(const SVec3& v) const { return PlaneValue(n, d, v); }
};

// Faces with the not-real bit or without plane take no part; nor does a face
// without edges (it has no vertices).
bool MakeFace(const BSPTree& tree, const SBSPFace& face, SFace& out)
{
    // On false, out keeps its former content, so callers must skip the face. The test for empty
    // edges also lets later code read starts[0] without a check.
    if (face.planeRef == -1 || (uint32_t(face.planeRef) & kBSPNotRealBit) || face.edges.empty()) return false;
    const SBSPPlane& p = tree.GetPlanes()[uint32_t(face.planeRef) & kBSPPlaneIndexMask];
    // The stored plane already points outward when the flip bit is set; otherwise both the normal
    // and d are negated, which keeps the same plane.
    const bool flip = (uint32_t(face.planeRef) & kBSPFlipBit) != 0;
    out.n = flip ? SVec3{p.a, p.b, p.c} : SVec3{-p.a, -p.b, -p.c};
    out.d = flip ? p.d : -p.d;
    // Callers reuse one SFace for all faces of a cell, so the loops of the previous face must go
    // first.
    out.starts.clear();
    out.directions.clear();
    for (const int ref : face.edges) {
        const SBSPEdge& edge = tree.GetEdges()[uint32_t(ref) & kBSPEdgeIndexMask];
        // Edges are shared between faces; the flip bit says that this face walks the edge from end
        // to start.
        const bool reversed = (uint32_t(ref) & kBSPFlipBit) != 0;
        const SVec3& start = tree.GetPoints()[size_t(reversed ? edge.end : edge.start)];
        const SVec3& end = tree.GetPoints()[size_t(reversed ? edge.start : edge.end)];
        out.starts.push_back(start);
        out.directions.push_back(end - start);
    }
    return true;
}

// Counts what the caller's vector held before the query too. A maxCount of zero or less is full at
// once.
bool Full(const std::vector<SBSPContact>& contacts, int maxCount) { return int(contacts.size()) >= maxCount; }

// ---- Capsule ----

struct SCapsule {
    SVec3 a, b;
    float r;
    // Borrowed from the caller and appended to; it must outlive the walk.
    std::vector<SBSPContact>* contacts;
    int maxCount;
};

// The axis with the largest separation, which is zero or negative here, so the one of least
// overlap. depth is not the penetration but the offset from the capsule centre to the near side of
// the face along normal.
struct SBestAxis {
    float separation = kNoSeparation;
    float depth = 0.0f;
    SVec3 normal{0.0f, 0.0f, 0.0f};
};

// One axis of the capsule-face test; false when it separates.
bool TestCapsuleAxis(const SFace& face, const SVec3& c, const SVec3& s, float r, const SVec3& axis, bool faceAxis,
                     SBestAxis& best)
{
    // A skipped axis counts as not separating. The face normal is exempt, so best is set whenever
    // it does not separate.
    if (!faceAxis && axis.LengthSq() <= kMinAxisLengthSq) return true;
    const SVec3 l = Normalised(axis);
    // Half-length of the capsule's projection: s is half the segment and the round ends add r on
    // either side.
    const float extent = std::fabs(l.Dot(s)) + r;
    float lo = (face.starts[0] - c).Dot(l);
    float hi = lo;
    for (const SVec3& v : face.starts) {
        const float x = (v - c).Dot(l);
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    const float half = (hi - lo) / 2.0f;
    const float mid = (hi + lo) / 2.0f;
    // Distance between the centres of the two intervals less both half-lengths. With mid = 0.4,
    // half = 0 and extent = 0.5 it is -0.1, an overlap of 0.1.
    const float separation = std::fabs(mid) - (half + extent);
    if (separation > 0.0f) return false;
    // Strict, so on a tie the axis tested earlier stays; the face normal comes first.
    if (separation > best.separation) {
        best.separation = separation;
        // Turns the normal from the capsule centre towards the face. The face axis needs no turn:
        // CapsuleCell only tests faces with the centre on or before their plane, which makes mid
        // non-negative up to rounding.
        const bool negate = !faceAxis && mid < 0.0f;
        best.depth = negate ? -mid - half : mid - half;
        best.normal = negate ? -l : l;
    }
    return true;
}

// Stops at the first separating axis. A face with n edges offers up to 1 + 6n axes, 25 for a quad,
// and best is meaningful only when the result is false.
bool CapsuleSeparated(const SFace& face, const SCapsule& cap, const SVec3& c, const SVec3& s, SBestAxis& best)
{
    if (!TestCapsuleAxis(face, c, s, cap.r, -face.n, true, best)) return true;
    const size_t count = face.starts.size();
    for (size_t i = 0; i < count; ++i)
        if (!TestCapsuleAxis(face, c, s, cap.r, s.Cross(face.directions[i]), false, best)) return true;
    for (size_t i = 0; i < count; ++i) {
        const SVec3& p = face.starts[i];
        const SVec3& e = face.directions[i];
        // Directions between the closest features: from each capsule end square to the edge line,
        // from the vertex square to the capsule's line, and from the vertex to each end. They
        // cover the round parts, which the edge cross products miss.
        const SVec3 axes[5] = {(cap.a - p).Cross(e).Cross(e), (cap.b - p).Cross(e).Cross(e),
                               (p - cap.a).Cross(s).Cross(s), p - cap.a, p - cap.b};
        for (const SVec3& axis : axes)
            if (!TestCapsuleAxis(face, c, s, cap.r, axis, false, best)) return true;
    }
    return false;
}

// The deepest points of the capsule's ends along the normal, clipped to the
// prism behind the face; false when nothing is left.
bool ClipToFacePrism(const SFace& face, SVec3& a, SVec3& b)
{
    // The negated plane keeps the part behind the face, since ClipSegment keeps the non-negative
    // side.
    if (!BSPTree::ClipSegment(a, b, -face.n, -face.d)) return false;
    for (size_t i = 0; i < face.starts.size(); ++i) {
        // Points into the polygon for a loop that runs counterclockwise seen from the side n
        // points to. A reversed loop would keep the outside.
        const SVec3 side = face.n.Cross(face.directions[i]);
        if (!BSPTree::ClipSegment(a, b, side, -side.Dot(face.starts[i]))) return false;
    }
    return true;
}

// True only when a face left part of the segment after clipping and so produced contacts. A leaf
// entered with the list already full reports false.
bool CapsuleCell(const BSPTree& tree, const BSPNode& leaf, SCapsule& cap)
{
    if (Full(*cap.contacts, cap.maxCount)) return false;
    bool result = false;
    SFace face;
    for (const SBSPFace& polyFace : leaf.polyhedron) {
        if (!MakeFace(tree, polyFace, face)) continue;
        const SVec3 c = (cap.a + cap.b) / 2.0f;
        const SVec3 s = (cap.b - cap.a) / 2.0f;
        // Only faces with the capsule centre on or in front of their plane can push it; the others
        // face away.
        if (face.Value(c) < 0.0f) continue;
        SBestAxis best;
        if (CapsuleSeparated(face, cap, c, s, best)) continue;
        const SVec3& n = best.normal;
        // Moves both ends to the capsule surface on the side facing the cell, so the clipped
        // segment carries the deepest points.
        SVec3 a = cap.a + cap.r * n;
        SVec3 b = cap.b + cap.r * n;
        if (!ClipToFacePrism(face, a, b)) continue;
        const SVec3 ends[2] = {a, b};
        for (const SVec3& end : ends) {
            // How far the end reaches past the near side of the face. In the case above,
            // best.depth = 0.4 and an end 0.5 along n give a depth of 0.1. After clipping an end
            // may fall short, hence the floor at zero.
            BSPTree::AddContact(*cap.contacts, {std::max(0.0f, (end - c).Dot(n) - best.depth), n, end});
            if (Full(*cap.contacts, cap.maxCount)) return true;
        }
        result = true;
    }
    return result;
}

// Leaves of type 0 hold nothing solid. An inner node needs both children, as they are dereferenced
// unchecked.
bool CapsuleNode(const BSPTree& tree, const BSPNode& node, SCapsule& cap)
{
    if (node.IsLeaf()) return node.type != 0 && CapsuleCell(tree, node, cap);
    const SBSPPlane& p = tree.GetPlanes()[size_t(node.plane)];
    const float da = Distance(p, cap.a);
    const float db = Distance(p, cap.b);
    if (da >= cap.r - kDescentEpsilon && db >= cap.r - kDescentEpsilon) return CapsuleNode(tree, *node.child0, cap);
    if (da < kDescentEpsilon - cap.r && db < kDescentEpsilon - cap.r) return CapsuleNode(tree, *node.child1, cap);
    // child1 is walked first, and its result is stored so that child0 is walked whatever it says.
    // The order shows in the output: a full list keeps the contacts found first, and merging keeps
    // the first point and normal.
    const bool behind = CapsuleNode(tree, *node.child1, cap);
    return CapsuleNode(tree, *node.child0, cap) || behind;
}

// ---- Box ----

struct SBox {
    SVec3 c;
    // Half extents along axes, which must be unit vectors: Reach and the clip planes multiply them
    // directly.
    float e[3];
    SVec3 axes[3];
    // Used by the tree walk only; the face tests work from c, e and axes.
    SVec3 corners[8];
    std::vector<SBSPContact>* contacts;
    int maxCount;
};

// The best axis of a box-face test: 1 the face normal, 2-4 a box axis,
// 5 + 3 * edge + k the cross product of an edge with box axis k.
struct SBoxAxis {
    // Zero until BoxFaceOverlap sets it; the ranges of values select the contact routine in
    // BoxCell.
    int id = 0;
    float depth = 0.0f;
    SVec3 normal{0.0f, 0.0f, 0.0f};
};

// The face's extent along axis relative to origin, the projection of the box centre. It scales
// with the length of axis, as Reach does, so the two compare without normalising.
void Interval(const SFace& face, const SVec3& axis, float origin, float& lo, float& hi)
{
    lo = hi = face.starts[0].Dot(axis) - origin;
    for (const SVec3& v : face.starts) {
        const float x = v.Dot(axis) - origin;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
}

// Half-length of the box's projection on axis. For an unrotated box with e = (1, 2, 3) and axis
// (1, 1, 0) it is 3.
float Reach(const SBox& box, const SVec3& axis)
{
    float reach = 0.0f;
    for (int k = 0; k < 3; ++k) reach += std::fabs(axis.Dot(box.axes[k])) * box.e[k];
    return reach;
}

// False when the box and the face are separated; otherwise `best` holds the
// axis of least overlap (edge axes must beat it by a factor 1.5).
bool BoxFaceOverlap(const SFace& face, const SBox& box, SBoxAxis& best)
{
    const float faceReach = Reach(box, face.n);
    // Height of the box centre over the face plane. With a reach of 1 and t = 0.8 the overlap is
    // 0.2.
    const float t = face.n.Dot(box.c - face.P0());
    if (t + faceReach < 0.0f || faceReach - t < 0.0f) return false;
    best = {1, faceReach - t, -face.n};
    for (int k = 0; k < 3; ++k) {
        const SVec3& ak = box.axes[k];
        float lo, hi;
        Interval(face, ak, ak.Dot(box.c), lo, hi);
        if (box.e[k] - lo < 0.0f || hi + box.e[k] < 0.0f) return false;
        // True when the middle of the face interval is below the box centre. For e = 1, lo = -3
        // and hi = -0.5 the overlap is 0.5 and the normal becomes -ak, again pointing from the box
        // to the face.
        const bool below = hi < -lo;
        const float depth = below ? hi + box.e[k] : box.e[k] - lo;
        if (depth < best.depth) best = {2 + k, depth, below ? -ak : ak};
    }
    for (size_t i = 0; i < face.directions.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            const SVec3 x = face.directions[i].Cross(box.axes[k]);
            // An edge parallel to the box axis has no cross product to test; the face and box axes
            // cover that case.
            if (std::fabs(x.x) <= kEdgeAxisEpsilon && std::fabs(x.y) <= kEdgeAxisEpsilon &&
                std::fabs(x.z) <= kEdgeAxisEpsilon)
                continue;
            float lo, hi;
            Interval(face, x, x.Dot(box.c), lo, hi);
            const float reach = Reach(box, x);
            if (reach - lo < 0.0f || reach + hi < 0.0f) return false;
            const bool below = hi < -lo;
            const float depth = below ? reach + hi : reach - lo;
            // With a best depth of 0.3 an edge axis must come in under 0.2. This favours face
            // contacts, which give several points, over the single point of an edge. depth is in
            // units of the length of x until EdgeAxisContact divides it out.
            if (1.5f * depth < best.depth) best = {5 + 3 * int(i) + k, depth, below ? -x : x};
        }
    return true;
}

// Face axis: the box face turned most towards the cell, clipped to the
// prism behind the face polygon.
void FaceAxisContacts(const SFace& face, SBox& box, const SBoxAxis& best)
{
    const SVec3& n = best.normal;
    float along[3];
    for (int k = 0; k < 3; ++k) along[k] = std::fabs(n.Dot(box.axes[k]));
    // Picks the largest of the three; a tie goes to axis 2 first, then to axis 0.
    int d = along[1] > along[0] ? 1 : 0;
    if (along[2] >= std::max(along[0], along[1])) d = 2;
    const int i = d == 0 ? 1 : 0;
    const int j = d == 2 ? 1 : 2;
    const SVec3& ad = box.axes[d];
    // n points into the cell, so this is the middle of the box face that reaches deepest.
    const SVec3 center = n.Dot(ad) >= 0.0f ? box.c + box.e[d] * ad : box.c - box.e[d] * ad;
    const SVec3 ui = box.e[i] * box.axes[i];
    const SVec3 uj = box.e[j] * box.axes[j];
    // The corners must follow the outline, because ClipPolygon treats neighbours in the list as
    // edges.
    std::vector<SVec3> quad = {center + ui - uj, center - ui - uj, center - ui + uj, center + ui + uj};
    BSPTree::ClipPolygon(quad, -face.n, face.n.Dot(face.P0()));
    for (size_t k = 0; k < face.starts.size() && !quad.empty(); ++k) {
        // Unit length makes the tolerance in ClipPolygon a distance, whatever the length of the
        // edge.
        const SVec3 side = Normalised(face.n.Cross(face.directions[k]));
        BSPTree::ClipPolygon(quad, side, -side.Dot(face.starts[k]));
    }
    for (const SVec3& q : quad) {
        if (Full(*box.contacts, box.maxCount)) return;
        // Depth of the corner behind the face plane; the floor removes small negatives that the
        // clip tolerance lets through.
        BSPTree::AddContact(*box.contacts, {std::max(0.0f, n.Dot(q - face.P0())), n, q});
    }
}

// Box axis k: the face polygon, relative to the center, clipped to the box.
void BoxAxisContacts(const SFace& face, SBox& box, const SBoxAxis& best)
{
    // Ids 2 to 4 map to box axes 0 to 2; i and j become the other two.
    const int k = best.id - 2;
    const int i = (k + 1) % 3;
    const int j = (k + 2) % 3;
    const SVec3& n = best.normal;
    std::vector<SVec3> polygon;
    for (const SVec3& v : face.starts) polygon.push_back(v - box.c);
    // Relative to the centre, a box side is the plane n.v = e[k]. Only the side towards the face
    // is cut for axis k, while the other two axes are cut on both sides.
    BSPTree::ClipPolygon(polygon, -n, box.e[k]);
    const int others[2] = {i, j};
    for (const int m : others) {
        BSPTree::ClipPolygon(polygon, box.axes[m], box.e[m]);
        BSPTree::ClipPolygon(polygon, -box.axes[m], box.e[m]);
    }
    for (const SVec3& q : polygon) {
        if (Full(*box.contacts, box.maxCount)) return;
        // Distance from the polygon point to the box side along n: e[k] = 1 and n.q = 0.7 give
        // 0.3. The centre is added back to return to tree space.
        BSPTree::AddContact(*box.contacts, {std::max(0.0f, box.e[k] - n.Dot(q)), n, q + box.c});
    }
}

// Parallel edges of a face give the same axis, and the first of them wins
// the axis test whichever one the box crosses; the contact is made on the
// one whose line passes nearest the box corner.
size_t NearestParallelEdge(const SFace& face, size_t edge, const SVec3& corner)
{
    const SVec3 u = Normalised(face.directions[edge]);
    size_t nearest = edge;
    // Negative means that no edge has been measured yet.
    float nearestSq = -1.0f;
    for (size_t i = 0; i < face.directions.size(); ++i) {
        const SVec3 ui = Normalised(face.directions[i]);
        // The cross product of unit vectors is the sine of their angle, so edges within about
        // 0.001 radians count as parallel, opposite directions included.
        if (ui.Cross(u).LengthSq() > 1e-6f) continue;
        const SVec3 w = corner - face.starts[i];
        // Squared distance to the infinite line of the edge, found by removing the part of w along
        // ui.
        const float distanceSq = (w - w.Dot(ui) * ui).LengthSq();
        if (nearestSq < 0.0f || distanceSq < nearestSq) {
            nearest = i;
            nearestSq = distanceSq;
        }
    }
    return nearest;
}

// Edge axis: the midpoint of the closest points of the face edge and the box
// edge along axis m through the corner deepest along the normal.
void EdgeAxisContact(const SFace& face, SBox& box, const SBoxAxis& best)
{
    // Reverses id = 5 + 3 * edge + k: id 12 gives 7, hence box axis 1 and edge 2.
    const int m = (best.id - 5) % 3;
    const SVec3& n = best.normal;
    SVec3 corner = box.c;
    // The normal is square to axis m, so the end chosen along m hardly matters: s2 slides along
    // that box edge anyway.
    for (int k = 0; k < 3; ++k) corner += (n.Dot(box.axes[k]) > 0.0f ? box.e[k] : -box.e[k]) * box.axes[k];
    const size_t edge = NearestParallelEdge(face, size_t((best.id - 5) / 3), corner);
    const SVec3 u = Normalised(face.directions[edge]);
    const SVec3& p = face.starts[edge];
    const SVec3& am = box.axes[m];
    const SVec3 w = corner - p;
    const float b = u.Dot(am);
    // The squared sine between the two unit directions. Zero means parallel lines, where the
    // division is avoided and the starting points are used.
    const float q = 1.0f - b * b;
    // Closest points of two infinite lines: p + s1 * u on the face edge and corner + s2 * am on
    // the box edge. Neither parameter is limited to the length of its edge.
    const float s1 = q > 0.0f ? (u.Dot(w) - b * am.Dot(w)) / q : 0.0f;
    const float s2 = q > 0.0f ? (b * u.Dot(w) - am.Dot(w)) / q : 0.0f;
    const SVec3 point = ((p + s1 * u) + (corner + s2 * am)) / 2.0f;
    if (Full(*box.contacts, box.maxCount)) return;
    // The axis is an unnormalised cross product; the contact carries the
    // unit normal and the depth in the same units as the box.
    const float length = std::sqrt(n.LengthSq());
    // length is not zero, because BoxFaceOverlap skips axes whose components are all within
    // 0.0005.
    BSPTree::AddContact(*box.contacts, {best.depth / length, n / length, point});
}

// True as soon as a face overlaps the box, even when clipping leaves no point or the list fills up
// on the way. CapsuleCell instead asks for a surviving segment.
bool BoxCell(const BSPTree& tree, const BSPNode& leaf, SBox& box)
{
    if (Full(*box.contacts, box.maxCount)) return false;
    bool result = false;
    SFace face;
    for (const SBSPFace& polyFace : leaf.polyhedron) {
        if (!MakeFace(tree, polyFace, face)) continue;
        SBoxAxis best;
        if (!BoxFaceOverlap(face, box, best)) continue;
        if (best.id == 1)
            FaceAxisContacts(face, box, best);
        else if (best.id <= 4)
            BoxAxisContacts(face, box, best);
        else
            EdgeAxisContact(face, box, best);
        result = true;
    }
    return result;
}

bool BoxNode(const BSPTree& tree, const BSPNode& node, SBox& box)
{
    if (node.IsLeaf()) return node.type != 0 && BoxCell(tree, node, box);
    const SBSPPlane& p = tree.GetPlanes()[size_t(node.plane)];
    bool front = false;
    bool back = false;
    // Stops once corners are known on both sides. A corner exactly on the plane counts for
    // neither.
    for (int k = 0; k < 8 && !(front && back); ++k) {
        const float distance = Distance(p, box.corners[k]);
        front = front || distance > 0.0f;
        back = back || distance < 0.0f;
    }
    // Both results are computed before they are joined, so a hit in front does not skip the back.
    // Here child0 goes first, unlike in the capsule and sphere walks.
    const bool inFront = front && BoxNode(tree, *node.child0, box);
    const bool behind = back && BoxNode(tree, *node.child1, box);
    return inFront || behind;
}

// ---- Sphere ----

// The nearest point of the face's edges to `c` closer than r; false for none.
bool NearestEdgePoint(const SFace& face, const SVec3& c, float r, SVec3& nearest, float& best)
{
    best = 1e12f;
    bool found = false;
    for (size_t i = 0; i < face.starts.size(); ++i) {
        const SVec3& p = face.starts[i];
        const SVec3& d = face.directions[i];
        const float dd = d.Dot(d);
        // Position of the foot of c along the edge, 0 at its start and 1 at its end; an edge of
        // zero length falls back to its start.
        const float t = dd > 0.0f ? -((p - c).Dot(d)) / dd : 0.0f;
        // Clamped to the edge. For p = (0,0,0), d = (2,0,0) and c = (3,0,0), t is 1.5, so the end
        // (2,0,0) is taken with q = 1.
        const SVec3 x = t > 0.0f && t < 1.0f ? p + t * d : (t >= 1.0f ? p + d : p);
        const float q = x.DistanceSq(c);
        if (q < r * r && q < best) {
            best = q;
            nearest = x;
            found = true;
        }
    }
    return found;
}

bool WithinFace(const SFace& face, const SVec3& c, const SVec3& n)
{
    // Fewer than three edges enclose no area, so only the edge test can give a contact.
    if (face.starts.size() < 3) return false;
    for (size_t i = 0; i < face.starts.size(); ++i)
        if ((face.starts[i] - c).Dot(face.directions[i].Cross(n)) < 0.0f) return false;
    return true;
}

bool SphereCell(const BSPTree& tree, const BSPNode& leaf, const SVec3& c, float r,
                std::vector<SBSPSphereContact>& contacts)
{
    if (leaf.polyhedron.empty()) return false;
    // Stays true while the centre is not in front of a usable face. A sphere deep in a cell, too
    // far from the faces for a contact, is thus still reported as a hit.
    bool inside = true;
    bool added = false;
    SFace face;
    for (const SBSPFace& polyFace : leaf.polyhedron) {
        if (!MakeFace(tree, polyFace, face)) continue;
        // The plane is turned inward, so g is positive in the cell, and this is the plane the
        // contact carries.
        const SVec3 gn = -face.n;
        const float gd = -face.d;
        const float g = PlaneValue(gn, gd, c);
        if (g < 0.0f) inside = false;
        // Written as a negation so that a NaN distance skips the face too.
        if (!(std::fabs(g) < r)) continue;
        const SVec3 n = (face.P0() - c).Dot(gn) > 0.0f ? -gn : gn;
        SBSPSphereContact contact;
        contact.normal = gn;
        contact.planeOffset = gd;
        if (WithinFace(face, c, n)) {
            contact.distanceSq = g * g;
            // Foot of the centre on the plane when it lies in front: g = -0.3 moves it 0.3 along
            // the inward normal, and distanceSq is 0.09.
            contact.point = c + std::fabs(g) * gn;
        } else if (!NearestEdgePoint(face, c, r, contact.point, contact.distanceSq))
            continue;
        // Added without merging and without a limit, so a sphere near an edge may get a contact
        // from each adjoining face.
        contacts.push_back(contact);
        added = true;
    }
    return added || inside;
}

bool SphereNode(const BSPTree& tree, const BSPNode& node, const SVec3& c, float r,
                std::vector<SBSPSphereContact>& contacts)
{
    if (node.IsLeaf()) return node.type != 0 && SphereCell(tree, node, c, r, contacts);
    const float h = Distance(tree.GetPlanes()[size_t(node.plane)], c);
    if (h >= r - kDescentEpsilon) return SphereNode(tree, *node.child0, c, r, contacts);
    if (h < kDescentEpsilon - r) return SphereNode(tree, *node.child1, c, r, contacts);
    // Stored first for the same reason as in CapsuleNode: child0 must be walked even after a hit
    // behind.
    const bool behind = SphereNode(tree, *node.child1, c, r, contacts);
    return SphereNode(tree, *node.child0, c, r, contacts) || behind;
}

}  // namespace

// Joins a contact with the first held one that matches in both point and normal. The held point
// and normal stay and the smaller depth wins: 0.2 held and 0.1 new leave 0.1. Corners shared by
// neighbouring faces therefore do not use up maxCount.
void BSPTree::AddContact(std::vector<SBSPContact>& contacts, const SBSPContact& contact)
{
    for (SBSPContact& held : contacts)
        if (held.point.DistanceSq(contact.point) < kMergeDistanceSq &&
            held.normal.DistanceSq(contact.normal) < kMergeDistanceSq) {
            held.depth = std::min(held.depth, contact.depth);
            return;
        }
    contacts.push_back(contact);
}

// Keeps the side where n.v + d is not negative. It returns false, with both ends untouched, when
// they both lie behind.
bool BSPTree::ClipSegment(SVec3& a, SVec3& b, const SVec3& n, float d)
{
    const float da = PlaneValue(n, d, a);
    const float db = PlaneValue(n, d, b);
    if (da < 0.0f && db < 0.0f) return false;
    if ((da > 0.0f && db < 0.0f) || (da < 0.0f && db > 0.0f)) {
        // With da = -1 and db = 3 the crossing is a quarter of the way from a to b. It is computed
        // before either end is overwritten, since it reads both.
        const SVec3 crossing = a + (-da / (db - da)) * (b - a);
        (da < 0.0f ? a : b) = crossing;
    }
    return true;
}

// Walks the loop once and emits kept vertices and crossings in order, so the result is again a
// loop fit for the next plane. An empty polygon stays empty.
void BSPTree::ClipPolygon(std::vector<SVec3>& polygon, const SVec3& n, float d)
{
    std::vector<SVec3> kept;
    bool front = false;
    const size_t count = polygon.size();
    for (size_t i = 0; i < count; ++i) {
        const SVec3& p = polygon[i];
        const SVec3& next = polygon[(i + 1) % count];
        const float v = PlaneValue(n, d, p);
        const float vNext = PlaneValue(n, d, next);
        // At least one vertex must be clearly in front; a polygon that merely lies in the plane is
        // dropped at the end.
        front = front || v > kClipEpsilon;
        if (v >= -kClipEpsilon) kept.push_back(p);
        // A crossing needs both vertices clear of the plane. A vertex on it is already kept, and
        // cutting there would duplicate it.
        if ((v > kClipEpsilon && vNext < -kClipEpsilon) || (v < -kClipEpsilon && vNext > kClipEpsilon)) {
            // Fraction of the way to next: v = 3 and vNext = -1 give 0.75.
            const float t = v / (v - vNext);
            SVec3 x;
            for (int k = 0; k < 3; ++k) {
                const float nk = Component(n, k);
                // For an axis-aligned unit normal the plane fixes this coordinate, -d for 1 and d
                // for -1. Setting it directly puts the point on the plane without interpolation
                // error.
                Component(x, k) = nk == 1.0f    ? -d
                                  : nk == -1.0f ? d
                                                : Component(p, k) + t * (Component(next, k) - Component(p, k));
            }
            kept.push_back(x);
        }
    }
    if (!front || kept.size() < 3) kept.clear();
    // The results are gathered in kept because p and next refer into polygon during the loop.
    polygon.swap(kept);
}

// Appends to contacts without clearing it, so entries already there count towards maxCount and can
// absorb new ones. A tree without a root gives false.
bool BSPTree::CapsuleContacts(const SVec3& a, const SVec3& b, float radius, std::vector<SBSPContact>& contacts,
                              int maxCount) const
{
    SCapsule cap{a, b, radius, &contacts, maxCount};
    return root && CapsuleNode(*this, *root, cap);
}

bool BSPTree::BoxContacts(const SVec3& center, const SVec3& halfExtents, const SMat4_4& axes,
                          std::vector<SBSPContact>& contacts, int maxCount) const
{
    if (!root) return false;
    SBox box{center, {halfExtents.x, halfExtents.y, halfExtents.z}, {}, {}, &contacts, maxCount};
    // Box axis k is read from the three entries that share the second index k.
    for (int k = 0; k < 3; ++k) box.axes[k] = {axes.Get(0, k), axes.Get(1, k), axes.Get(2, k)};
    static const int kSigns[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                     {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (int k = 0; k < 8; ++k) {
        const SVec3 local{kSigns[k][0] * halfExtents.x, kSigns[k][1] * halfExtents.y, kSigns[k][2] * halfExtents.z};
        // The walk uses these corners while the face tests use center and box.axes; both must
        // describe the same box, or leaves it touches would be missed.
        box.corners[k] = axes.TransformPoint(local) + center;
    }
    return BoxNode(*this, *root, box);
}

// Takes no maximum count, and contacts is appended to, not cleared. True may come with no new
// contact when the centre is inside a solid cell.
bool BSPTree::SphereContacts(const SVec3& center, float radius, std::vector<SBSPSphereContact>& contacts) const
{
    return root && SphereNode(*this, *root, center, radius, contacts);
}

}  // namespace jrx

// Polygon vertices are classified with 2^-23; split points are reused when
// their parameters agree within 0.0005. Plane values are rounded to float
// before they are compared (the sources build with -ffp-contract=off).
#include "jrxkit/core/scene/bsp/BSPSplitter.h"

#include <algorithm>
#include <cmath>

namespace jrx {

namespace {

constexpr float kVertexEpsilon = 1.0f / 8388608.0f;  // 2^-23
constexpr float kSplitReuse = 0.0005f;
// Must stay a power of two, because SplitEdge picks the bucket with a mask: edges 1 and 1025 both
// land in bucket 1 and are told apart by their stored index.
constexpr int kCacheBuckets = 1024;

float Distance(const SBSPPlane& p, const SVec3& v)
{
    return float(double(p.a) * v.x + double(p.b) * v.y + double(p.c) * v.z + double(p.d));
}

int Classify(float distance) { return distance > kVertexEpsilon ? 1 : (distance < -kVertexEpsilon ? -1 : 0); }

// Reverses the walking direction and keeps the edge index.
int Toggle(int edgeRef) { return int(uint32_t(edgeRef) ^ kBSPFlipBit); }

}  // namespace

// Keeps references to the three arrays, so they must outlive the splitter. Emptying points or
// edges while it lives would make the cached indexes stale.
BSPSplitter::BSPSplitter(const std::vector<SBSPPlane>& planes, std::vector<SVec3>& points, std::vector<SBSPEdge>& edges)
    : planes(planes), points(points), edges(edges), cache(kCacheBuckets)
{}

int BSPSplitter::Start(int edgeRef) const
{
    const SBSPEdge& e = edges[uint32_t(edgeRef) & kBSPEdgeIndexMask];
    return (uint32_t(edgeRef) & kBSPFlipBit) ? e.end : e.start;
}

int BSPSplitter::End(int edgeRef) const
{
    const SBSPEdge& e = edges[uint32_t(edgeRef) & kBSPEdgeIndexMask];
    return (uint32_t(edgeRef) & kBSPFlipBit) ? e.start : e.end;
}

float BSPSplitter::LengthSq(int edgeRef) const
{
    return points[size_t(End(edgeRef))].DistanceSq(points[size_t(Start(edgeRef))]);
}

// The cache stores everything relative to the edge's stored direction. A reversed reference cut at
// t = 0.25 is looked up at 0.75, where the neighbouring face walking forward finds the same split;
// its halves are then swapped and toggled to suit the walk.
void BSPSplitter::SplitEdge(int edgeRef, float t, int plane, int& firstHalf, int& secondHalf, int& point)
{
    const int edge = int(uint32_t(edgeRef) & kBSPEdgeIndexMask);
    const bool reversed = (uint32_t(edgeRef) & kBSPFlipBit) != 0;
    const float storedT = reversed ? 1.0f - t : t;
    std::vector<SSplit>& bucket = cache[size_t(edge & (kCacheBuckets - 1))];
    for (const SSplit& s : bucket)
        if (s.edge == edge && std::fabs(s.t - storedT) < kSplitReuse) {
            firstHalf = reversed ? Toggle(s.secondHalf) : s.firstHalf;
            secondHalf = reversed ? Toggle(s.firstHalf) : s.secondHalf;
            // The first stored half runs from the edge's start to the split point, so its end is
            // that point.
            point = edges[size_t(s.firstHalf)].end;
            return;
        }
    const SBSPPlane& p = planes[size_t(plane)];
    const float n[3] = {p.a, p.b, p.c};
    const SVec3 from = points[size_t(Start(edgeRef))];
    const SVec3 to = points[size_t(End(edgeRef))];
    SVec3 x;
    for (int k = 0; k < 3; ++k) {
        const float a = from.Get(k);
        // On an axis-aligned plane the coordinate is taken from the plane itself, which avoids
        // interpolation error: normal (1, 0, 0) with d = -5 gives exactly x = 5.
        x.SetComponent(k, n[k] == 1.0f ? -p.d : (n[k] == -1.0f ? p.d : a + t * (to.Get(k) - a)));
    }
    // A copy, because the push_back calls below may reallocate the array. The split edge itself
    // stays in place, so existing references to it remain valid.
    const SBSPEdge stored = edges[size_t(edge)];
    point = int(points.size());
    points.push_back(x);
    const int h1 = int(edges.size());
    edges.push_back({stored.start, point});
    edges.push_back({point, stored.end});
    firstHalf = reversed ? Toggle(h1 + 1) : h1;
    secondHalf = reversed ? Toggle(h1) : h1 + 1;
    bucket.push_back({edge, h1, h1 + 1, storedT});
}

// Lets the front and back loops of a face share one closing edge: the front adds P to Q, and the
// back, needing Q to P, gets the same edge toggled. The search covers only edges added since the
// current cut began.
int BSPSplitter::FindOrAddEdge(int from, int to, int firstNewEdge)
{
    for (size_t i = size_t(firstNewEdge); i < edges.size(); ++i) {
        if (edges[i].start == from && edges[i].end == to) return int(i);
        if (edges[i].start == to && edges[i].end == from) return Toggle(int(i));
    }
    edges.push_back({from, to});
    return int(edges.size()) - 1;
}

// The pieces of one side in walking order, joined along the plane wherever
// one piece does not end where the next starts.
std::vector<int> BSPSplitter::CloseLoop(const std::vector<SPiece>& pieces, int firstNewEdge,
                                        std::vector<int>* connectors)
{
    std::vector<int> loop;
    for (size_t j = 0; j < pieces.size(); ++j) {
        loop.push_back(pieces[j].ref);
        const SPiece& next = pieces[(j + 1) % pieces.size()];
        if (pieces[j].to == next.from) continue;
        const int ref = FindOrAddEdge(pieces[j].to, next.from, firstNewEdge);
        loop.push_back(ref);
        if (connectors) connectors->push_back(ref);
    }
    return loop;
}

// Sorts the loop's edges by side, splitting those that cross, and lets CloseLoop bridge the gaps
// along the plane.
BSPSplitter::SFaceCut BSPSplitter::SplitFace(const std::vector<int>& loop, int plane, int firstNewEdge)
{
    SFaceCut cut;
    const size_t k = loop.size();
    if (k == 0) return cut;
    const SBSPPlane& p = planes[size_t(plane)];
    std::vector<float> dist(k);
    bool anyFront = false;
    bool anyBack = false;
    for (size_t i = 0; i < k; ++i) {
        dist[i] = Distance(p, points[size_t(Start(loop[i]))]);
        anyFront = anyFront || Classify(dist[i]) > 0;
        anyBack = anyBack || Classify(dist[i]) < 0;
    }
    // Only one side is touched, so the loop passes over uncut. An edge lying in the plane is still
    // reported, as it borders the cap; a back loop's edge is toggled to give the direction a front
    // loop would walk.
    if (anyFront != anyBack) {
        (anyFront ? cut.front : cut.back) = loop;
        for (size_t i = 0; i < k; ++i)
            if (Classify(dist[i]) == 0 && Classify(dist[(i + 1) % k]) == 0) {
                cut.cutEdge = anyFront ? loop[i] : Toggle(loop[i]);
                cut.hasCut = true;
                break;
            }
        return cut;
    }
    // No vertex is off the plane on either side: the face lies in it and vanishes.
    if (!anyFront) return cut;
    std::vector<SPiece> front, back;
    for (size_t i = 0; i < k; ++i) {
        const int ref = loop[i];
        const float ds = dist[i];
        const float de = dist[(i + 1) % k];
        // Strictly opposite signs keep the divisor nonzero and t between 0 and 1: ds = 3 and de =
        // -1 give 0.75.
        if (ds * de < 0.0f) {
            int h1, h2, x;
            SplitEdge(ref, ds / (ds - de), plane, h1, h2, x);
            (ds > 0.0f ? front : back).push_back({h1, Start(ref), x});
            (de > 0.0f ? front : back).push_back({h2, x, End(ref)});
            continue;
        }
        const int cs = Classify(ds);
        const int ce = Classify(de);
        // An edge with one end on the plane belongs to the side of its other end. One with both
        // ends on the plane sums to 0 and joins neither list; CloseLoop bridges the gap.
        if (cs >= 0 && ce >= 0 && cs + ce > 0) front.push_back({ref, Start(ref), End(ref)});
        if (cs <= 0 && ce <= 0 && cs + ce < 0) back.push_back({ref, Start(ref), End(ref)});
    }
    std::vector<int> connectors;
    cut.front = CloseLoop(front, firstNewEdge, &connectors);
    cut.back = CloseLoop(back, firstNewEdge, nullptr);
    // Should a loop need several connectors, the longest is reported. Starting at -1 lets even one
    // of zero length count.
    float longest = -1.0f;
    for (const int ref : connectors)
        if (LengthSq(ref) >= longest) {
            longest = LengthSq(ref);
            cut.cutEdge = ref;
            cut.hasCut = true;
        }
    return cut;
}

// Greedily extends a chain at both ends until nothing fits, then starts the next. Ends are
// compared by point index, so this works only because split points are shared between faces. A
// chain may come back open.
std::vector<std::vector<int>> BSPSplitter::ChainLoops(std::vector<int> remaining) const
{
    std::vector<std::vector<int>> loops;
    while (!remaining.empty()) {
        std::vector<int> loop{remaining.front()};
        remaining.erase(remaining.begin());
        bool added = true;
        while (added) {
            added = false;
            for (size_t i = 0; i < remaining.size(); ++i) {
                const int r = remaining[i];
                if (Start(r) == End(loop.back()))
                    loop.push_back(r);
                else if (End(r) == Start(loop.front()))
                    loop.insert(loop.begin(), r);
                else
                    continue;
                remaining.erase(remaining.begin() + long(i));
                added = true;
                break;
            }
        }
        loops.push_back(std::move(loop));
    }
    return loops;
}

// Appends to `front` and `back` without clearing them. Both are filled even when the result is
// false; only the caps are missing then.
bool BSPSplitter::SplitPolyhedron(const std::vector<SBSPFace>& faces, int plane, std::vector<SBSPFace>& front,
                                  std::vector<SBSPFace>& back, SBSPFace& frontCap)
{
    // Taken once before any face is cut, so that closing edges can be shared across all faces of
    // this polyhedron.
    const int firstNewEdge = int(edges.size());
    std::vector<int> cutEdges;
    for (const SBSPFace& face : faces) {
        SFaceCut cut = SplitFace(face.edges, plane, firstNewEdge);
        if (!cut.front.empty()) front.push_back({face.planeRef, std::move(cut.front)});
        if (!cut.back.empty()) back.push_back({face.planeRef, std::move(cut.back)});
        if (!cut.hasCut) continue;
        // A front and a back face meeting in an on-plane edge both report it, in the same
        // direction, and it must enter the chain only once.
        const bool known = std::any_of(cutEdges.begin(), cutEdges.end(), [&](int e) {
            return e == cut.cutEdge || (Start(e) == Start(cut.cutEdge) && End(e) == End(cut.cutEdge));
        });
        if (!known) cutEdges.push_back(cut.cutEdge);
    }
    if (cutEdges.size() < 2) return false;
    const std::vector<std::vector<int>> loops = ChainLoops(cutEdges);
    size_t best = 0;
    // The largest loop is the one with the greatest sum of squared edge lengths; on a tie the
    // earlier one stays.
    float bestLength = -1.0f;
    for (size_t i = 0; i < loops.size(); ++i) {
        float length = 0.0f;
        for (const int e : loops[i]) length += LengthSq(e);
        if (length > bestLength) {
            bestLength = length;
            best = i;
        }
    }
    std::vector<int> loop = loops[best];
    // Closes a chain that was left open with a new edge from its last point to its first.
    if (End(loop.back()) != Start(loop.front())) {
        edges.push_back({End(loop.back()), Start(loop.front())});
        loop.push_back(int(edges.size()) - 1);
    }
    frontCap.planeRef = int(uint32_t(plane) | kBSPNotRealBit);
    frontCap.edges.clear();
    // Front faces walk the cut edges forward, so the front cap walks them backwards: a loop 5, 6,
    // 7 becomes 7, 6, 5, each toggled. This has to come before `loop` is moved into the back cap.
    for (auto it = loop.rbegin(); it != loop.rend(); ++it) frontCap.edges.push_back(Toggle(*it));
    back.push_back({int(uint32_t(plane) | kBSPNotRealBit | kBSPFlipBit), std::move(loop)});
    front.push_back(frontCap);
    return true;
}

}  // namespace jrx

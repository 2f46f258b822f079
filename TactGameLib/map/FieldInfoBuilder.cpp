/*
 * Turns floor polygons into candidate cells, at most one sample per polygon and grid column.
 * RasterisePolygon rejects unsuitable polygons, walks the columns shared by the polygon's bounds
 * and the clip box, and tries sample points until Qualifies accepts one. Merge then probes the
 * scene at that column and either raises a candidate of similar height or appends a new one. The
 * candidate list and the per-column index lists grow together, so the order in which polygons
 * arrive can affect the result.
 */
#include "TactGameLib/map/FieldInfoBuilder.h"

#include <algorithm>
#include <cmath>

#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/FieldProbes.h"
#include "TactGameLib/map/VectorOps.h"

namespace {

// The sample points of a column, as fractions of the cell: the centre
// first, then the four off-centre points.
constexpr float kSamples[5][2] = {{25.0f, 25.0f},
                                  {16.666666f, 16.666666f},
                                  {33.333332f, 16.666666f},
                                  {16.666666f, 33.333332f},
                                  {33.333332f, 33.333332f}};
// A sample within this distance outside an edge still lies in the polygon.
constexpr float kEdgeTolerance = -1.0f;

float RoundHalfAway(float v) { return std::trunc(v > 0.0f ? v + 0.5f : v - 0.5f); }

jrx::SVec3 Cross(const jrx::SVec3& a, const jrx::SVec3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The unsigned cast stops a negative y from spreading its sign bits over x: (1, -1) gives
// 0x1FFFFFFFF, which differs from the key of (-1, -1).
int64_t ColumnKey(int32_t x, int32_t y) { return int64_t(x) << 32 | uint32_t(y); }

// Clamped so that the widest float coordinates still make a column number.
int64_t ColumnOf(float coordinate)
{
    // Far enough inside the 64-bit range that the difference of two clamped columns, at most 2e18,
    // cannot overflow either.
    constexpr double kFarthest = 1e18;
    return int64_t(std::clamp(std::floor(double(coordinate) / FieldMng::kCellSize), -kFarthest, kFarthest));
}

// Narrows [first, last] to the columns of [low, high]; the bounds are
// clamped before they become integers, as an unbounded box is 1e30 wide.
void ClampToClip(int64_t& first, int64_t& last, float low, float high)
{
    const double lowColumn = std::floor(double(low) / FieldMng::kCellSize);
    const double highColumn = std::floor(double(high) / FieldMng::kCellSize);
    // A clip box beyond the polygon makes the range empty rather than huge: for columns 2 to 5 and
    // a box starting in column 10, first becomes min(10, 6) = 6, last stays 5 and the loop never
    // runs.
    first = int64_t(std::max(double(first), std::min(lowColumn, double(last) + 1.0)));
    last = int64_t(std::min(double(last), std::max(highColumn, double(first) - 1.0)));
}

}  // namespace

struct FieldInfoBuilder::SPolygon {
    std::span<const jrx::SVec3> vertices;
    jrx::SVec3 normal;   // up out of the floor
    jrx::SVec3 winding;  // the unflipped normal, for the inside test
    // Plane offset: Dot(normal, p) + d is 0 on the floor, so a level floor at height 100 has d =
    // -100.
    float d;
};

FieldInfoBuilder::FieldInfoBuilder(const CollisionQuery& queries) : scene(queries) {}

void FieldInfoBuilder::RasterisePolygon(std::span<const jrx::SVec3> vertices, bool mirrored, uint16_t materialWord,
                                        const jrx::SAABox3& clip, int32_t level, jrx::SceneNode* node)
{
    if (vertices.size() != 3 && vertices.size() != 4) return;
    if (!std::all_of(vertices.begin(), vertices.end(), IsFinite)) return;
    const jrx::SVec3& a = vertices[0];
    // The first three vertices alone set the plane; a quad's fourth is taken to lie in it.
    jrx::SVec3 winding = Cross(vertices[1] - a, vertices[2] - a);
    if (winding.LengthSq() <= 0.0f) return;
    winding.SetLength(1.0f);
    const jrx::SVec3 n = mirrored ? -winding : winding;
    // Written as a negated comparison so that a NaN normal is rejected too. It also keeps n.z well
    // above zero for the division by it below.
    if (!(n.z >= kSlopeLimit)) return;
    const SPolygon polygon{vertices, n, winding, -Dot(n, a)};
    float minX = a.x, maxX = a.x, minY = a.y, maxY = a.y;
    for (const jrx::SVec3& v : vertices) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
    }
    int64_t x0 = ColumnOf(minX), x1 = ColumnOf(maxX), y0 = ColumnOf(minY), y1 = ColumnOf(maxY);
    // Measured before clipping, so an oversized polygon is dropped even if the clip box would
    // leave few columns of it.
    if (x1 - x0 >= kMaxColumnsAcross || y1 - y0 >= kMaxColumnsAcross) return;
    // No sample of a column outside the clip box's columns lies in the box.
    ClampToClip(x0, x1, clip.min.x, clip.max.x);
    ClampToClip(y0, y1, clip.min.y, clip.max.y);
    for (int64_t x = x0; x <= x1; ++x) {
        for (int64_t y = y0; y <= y1; ++y) {
            const float cornerX = float(x) * FieldMng::kCellSize, cornerY = float(y) * FieldMng::kCellSize;
            for (const auto& offset : kSamples) {
                const float sx = cornerX + offset[0], sy = cornerY + offset[1];
                const float z = (-polygon.d - n.x * sx - n.y * sy) / n.z;
                // The inside test uses whole coordinates (an offset of 16.67 becomes 17 in column
                // 0), while z comes from the unrounded point.
                if (!Qualifies(polygon, {RoundHalfAway(sx), RoundHalfAway(sy), z}, clip)) continue;
                Merge(int32_t(x), int32_t(y), z, polygon, materialWord, level, node);
                // One accepted sample settles the column for this polygon, even when Merge then
                // discards it as blocked.
                break;
            }
        }
    }
}

bool FieldInfoBuilder::Qualifies(const SPolygon& polygon, const jrx::SVec3& sample, const jrx::SAABox3& clip) const
{
    if (sample.x < clip.min.x || sample.x > clip.max.x || sample.y < clip.min.y || sample.y > clip.max.y) return false;
    const size_t count = polygon.vertices.size();
    for (size_t i = 0; i < count; ++i) {
        const jrx::SVec3& from = polygon.vertices[i];
        const jrx::SVec3 edge = polygon.vertices[(i + 1) % count] - from;
        // The cross product points into the polygon, because `winding` follows the vertex order
        // even when mirrored. The dot product is the distance from the edge times the edge's
        // length: for an edge of 50, a sample 0.02 outside gives -1 and still passes.
        if (Dot(Cross(polygon.winding, edge), sample - from) < kEdgeTolerance) return false;
    }
    return true;
}

void FieldInfoBuilder::Merge(int32_t x, int32_t y, float z, const SPolygon& polygon, uint16_t materialWord,
                             int32_t level, jrx::SceneNode* node)
{
    std::vector<size_t>& column = columns[ColumnKey(x, y)];
    // Takes the first candidate made, not the nearest: with 140 made before 100, a z of 115 merges
    // with 140.
    const auto found = std::find_if(column.begin(), column.end(), [&](size_t index) {
        return std::fabs(candidates[index].height - z) <= kMergeTolerance;
    });
    FieldCandidate* same = found == column.end() ? nullptr : &candidates[*found];
    // The higher floor wins, and a lower or equal one is dropped before the scene is probed.
    if (same && z <= same->height) return;
    const jrx::SVec3 centre = FieldMng::ColumnCentre(x, y) + jrx::SVec3{0.0f, 0.0f, z};
    float overlay = z;
    const int probe = fieldprobe::PointProbe(scene, centre, polygon.normal, overlay);
    if (probe == fieldprobe::kBlocked) return;
    const int ceil = fieldprobe::HeadRoomProbe(scene, centre);
    // The level and node stay those of the polygon that first made the candidate.
    if (same) {
        same->height = z, same->overlayHeight = overlay, same->blocked = probe, same->ceil = ceil;
        same->mat = materialWord, same->normal = polygon.normal;
        return;
    }
    // The size before the append is the new candidate's index. Indices stay valid when the vector
    // reallocates, where pointers would not.
    column.push_back(candidates.size());
    candidates.push_back({x, y, z, overlay, level, node, probe, ceil, materialWord, polygon.normal});
}

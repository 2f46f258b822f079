#pragma once
// Nearest-point queries over a fixed set of globe points. The answer is
// always the one a scan of the points in index order would give, keeping a
// point only when its GetDistanceOnSphere is strictly smaller than the
// best so far (so the lowest index wins a tie): the index only decides
// which points need to be measured.
//
// The points' unit vectors are sorted into a cubic grid over [-1, 1]^3
// with about two points per cell on the sphere; a query measures the cells
// in rings of growing distance around its own until no unmeasured point
// can come closer than the best found. Points whose unit vector is not
// finite are never answered (their distance is no number either).
#include <cmath>
#include <vector>

#include "StratGameLib/geography/GeoPoint.h"

class CGeoPointIndex {
public:
    void Build(const std::vector<CGeoPoint>& points);
    size_t Size() const { return points.size(); }

    // The nearest point that `accept` (index → bool) takes, -1 when it
    // takes none or `point` is not finite.
    template <typename Accept>
    int Nearest(const CGeoPoint& point, Accept accept) const;
    int Nearest(const CGeoPoint& point) const
    {
        return Nearest(point, [](int) { return true; });
    }

private:
    struct SCell {
        int x, y, z;
    };
    SCell CellOf(const jrx::SVec3& unit) const;
    int CellIndex(int x, int y, int z) const { return (x * cellsPerAxis + y) * cellsPerAxis + z; }
    // The points of the cells at Chebyshev distance `ring` from `center`.
    template <typename Visit>
    void VisitRing(const SCell& center, int ring, Visit visit) const;
    // The chord between two unit vectors `degrees` apart.
    static float Chord(float degrees);

    std::vector<CGeoPoint> points;
    int cellsPerAxis = 1;
    float cellSize = 2.0f;
    // The points of cell c are members[cellStart[c]] to members[cellStart[c + 1] - 1].
    std::vector<int> cellStart;
    std::vector<int> members;
};

template <typename Visit>
void CGeoPointIndex::VisitRing(const SCell& center, int ring, Visit visit) const
{
    for (int x = center.x - ring; x <= center.x + ring; ++x) {
        if (x < 0 || x >= cellsPerAxis) continue;
        for (int y = center.y - ring; y <= center.y + ring; ++y) {
            if (y < 0 || y >= cellsPerAxis) continue;
            const bool onFace =
                x == center.x - ring || x == center.x + ring || y == center.y - ring || y == center.y + ring;
            // Inside the ring's faces only the two cells at z = ±ring belong to it.
            const int step = onFace || ring == 0 ? 1 : 2 * ring;
            for (int z = center.z - ring; z <= center.z + ring; z += step) {
                if (z < 0 || z >= cellsPerAxis) continue;
                const int cell = CellIndex(x, y, z);
                for (int m = cellStart[static_cast<size_t>(cell)]; m < cellStart[static_cast<size_t>(cell) + 1]; ++m)
                    visit(members[static_cast<size_t>(m)]);
            }
        }
    }
}

template <typename Accept>
int CGeoPointIndex::Nearest(const CGeoPoint& point, Accept accept) const
{
    const jrx::SVec3 unit = point.GetUnitVector();
    if (points.empty() || !std::isfinite(unit.x) || !std::isfinite(unit.y) || !std::isfinite(unit.z)) return -1;
    // Rounding of the measured distances is far below this, in chord units.
    constexpr float kMargin = 1.0e-3f;
    const SCell center = CellOf(unit);
    int best = -1;
    float bestDistance = 0.0f;
    for (int ring = 0; ring <= cellsPerAxis; ++ring) {
        // Every point outside rings 0 to ring - 1 lies at least (ring - 1)
        // cells away in one axis.
        if (best >= 0 && Chord(bestDistance) + kMargin < static_cast<float>(ring - 1) * cellSize) break;
        VisitRing(center, ring, [&](int candidate) {
            if (!accept(candidate)) return;
            const float distance = point.GetDistanceOnSphere(points[static_cast<size_t>(candidate)]);
            // The scan starts from the float maximum: no number is never kept.
            if (!(distance < 3.4028235e38f)) return;
            if (best >= 0 && (distance > bestDistance || (distance == bestDistance && candidate > best))) return;
            best = candidate;
            bestDistance = distance;
        });
    }
    return best;
}

/*
 * Sorts globe points into a cubic grid by a counting sort: one pass counts the points of each
 * cell, a running sum turns counts into start offsets, and a last pass drops point indices into
 * their cells' slices. Queries map their own point with the same cell function, so both sides
 * agree on the grid.
 */
#include "StratGameLib/geography/GeoPointIndex.h"
#include "jrxkit/core/math/Angles.h"

#include <algorithm>

namespace {

// About two points per cell on the sphere: a sphere of radius 1 meets some
// pi x n^2 of the n^3 cells.
constexpr float kPointsPerCell = 2.0f;

int AxisCell(float value, int cells)
{
    // A value of exactly 1 lands one past the end and is clamped: with 4 cells, 0 gives 2 and 1
    // gives 4, then 3.
    const int cell = static_cast<int>((value + 1.0f) * 0.5f * static_cast<float>(cells));
    return std::clamp(cell, 0, cells - 1);
}

}  // namespace

void CGeoPointIndex::Build(const std::vector<CGeoPoint>& source)
{
    points = source;
    // 628 points give about 10 cells per axis; no points still give one.
    const float wanted = std::sqrt(static_cast<float>(points.size()) / (jrx::kPi * kPointsPerCell));
    cellsPerAxis = std::max(1, static_cast<int>(std::lround(wanted)));
    cellSize = 2.0f / static_cast<float>(cellsPerAxis);
    const size_t cellCount = static_cast<size_t>(cellsPerAxis) * cellsPerAxis * cellsPerAxis;
    std::vector<int> cellOfPoint(points.size(), -1);
    cellStart.assign(cellCount + 1, 0);
    for (size_t i = 0; i < points.size(); ++i) {
        const jrx::SVec3 unit = points[i].GetUnitVector();
        if (!std::isfinite(unit.x) || !std::isfinite(unit.y) || !std::isfinite(unit.z)) continue;
        const SCell cell = CellOf(unit);
        cellOfPoint[i] = CellIndex(cell.x, cell.y, cell.z);
        // Counted one slot up, so the running sum leaves each cell's start in its own slot.
        ++cellStart[static_cast<size_t>(cellOfPoint[i]) + 1];
    }
    for (size_t c = 0; c < cellCount; ++c) cellStart[c + 1] += cellStart[c];
    members.assign(static_cast<size_t>(cellStart[cellCount]), 0);
    std::vector<int> fill(cellStart.begin(), cellStart.end() - 1);
    for (size_t i = 0; i < points.size(); ++i)
        if (cellOfPoint[i] >= 0)
            members[static_cast<size_t>(fill[static_cast<size_t>(cellOfPoint[i])]++)] = static_cast<int>(i);
}

CGeoPointIndex::SCell CGeoPointIndex::CellOf(const jrx::SVec3& unit) const
{
    return {AxisCell(unit.x, cellsPerAxis), AxisCell(unit.y, cellsPerAxis), AxisCell(unit.z, cellsPerAxis)};
}

// Dividing by 360 also halves the angle: 60 degrees give 1, 180 give 2.
float CGeoPointIndex::Chord(float degrees) { return 2.0f * std::sin(degrees * (jrx::kPi / 360.0f)); }

#pragma once
// Unit footprints: the eleven shapes a unit covers on the battle grid ("2x2",
// "3x3", "4x4" and the crawling bodies facing N to NW), where a unit of a
// shape stands, which cells it covers, and the per-cell pass words that say
// whether a shape may stand on a cell, with how much head room, and in which
// directions it may step from it.
//
// A shape's mask runs east by column and south by row; a unit's field is the
// cell under the mask's anchor. Shape indices outside the list, a missing
// cell or an empty grid give null, 0, false or the largest float. The
// coverage queries use cell marks and are not reentrant. Battle thread only.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "TactGameLib/map/FieldMng.h"

class CAtomicPlan;
class TactUnit;

struct SShapeCircle {
    float x = 0.0f;  // offset from the anchor cell's position
    float y = 0.0f;
    float z = 0.0f;
    float radius = 0.0f;
};

struct SShape {
    int32_t cols = 0;
    int32_t rows = 0;
    std::vector<int32_t> mask;  // row by row, 1 = covered
    int32_t centreCol = 0;      // the anchor
    int32_t centreRow = 0;
    int32_t secondCol = 0;  // where the flood-fill coverage starts
    int32_t secondRow = 0;
    std::vector<SShapeCircle> circles;
    std::string name;

    bool Covers(int col, int row) const
    {
        return col >= 0 && row >= 0 && col < cols && row < rows && mask[static_cast<size_t>(row * cols + col)] != 0;
    }
};

class ShapeMng {
public:
    static constexpr int kShapeCount = 11;
    static constexpr int kFirstCrawl = 3;  // crawl shape 3 + d faces d
    static constexpr int kProne = 2;       // the stand stance that crawls

    // The shapes work on `grid`, which outlives the manager.
    explicit ShapeMng(FieldMng& grid);

    // Makes the eleven shapes afresh.
    void BuildShapes();
    int ShapeCount() const { return static_cast<int>(shapes.size()); }
    const SShape* GetShape(int shape) const;

    // Every cell's pass words for all shapes: stand words, then the combined
    // words of each shape, then the symmetry pass of the three square shapes.
    void ComputePassWords();
    // The same three passes over the listed cells only.
    void RecomputePassWords(std::span<Field* const> cells);

    // Where a unit of the shape stands on the cell: the anchor cell's
    // position offset to the middle of the mask, at the cell's height. The
    // id form gives the bare offset (z 0) for a missing cell, the cell form
    // the zero vector; both the zero vector for an unknown shape.
    jrx::SVec3 GetShapePosition(const SFieldId& id, int shape) const;
    jrx::SVec3 GetShapePositionAtField(const Field* cell, int shape) const;
    void GetShapePosition(jrx::SVec3& out, const SFieldId& id, int shape) const { out = GetShapePosition(id, shape); }
    void GetShapePositionAtField(jrx::SVec3& out, const Field* cell, int shape) const
    {
        out = GetShapePositionAtField(cell, shape);
    }
    int CellCount(int shape) const;

    // Appends the cells a unit of the shape anchored on `cell` covers, each
    // one free step from its hub; cells whose step is missing are left out,
    // and nothing at all when the hub is missing.
    void GetCoveredFields(const Field& cell, int shape, std::vector<Field*>& out) const;
    // For each entry as it was on entry (to the first null), appends the cells
    // of the flood-fill coverage from it (the mask's second reference cell
    // laid on it, at most 10,000 cells); with `distinct` only new cells.
    void ExpandByFootprint(std::vector<Field*>& cells, int shape, bool distinct) const;
    void ExpandIdsByFootprint(std::vector<SFieldId>& ids, int shape, bool distinct) const;
    // Appends once each the cells a free straight link leads to from the list.
    void AddStraightNeighbours(std::vector<Field*>& cells) const;
    // The anchor of a unit placed so that mask cell (col, row) lies on `cell`.
    Field* WalkToAnchor(Field& cell, int shape, int col, int row) const;
    bool AnyPlacementCanStand(Field& cell, int shape, int height) const;
    Field* BestAnchorNear(Field& cell, int shape, const jrx::SVec3& point) const;
    // Breadth-first over free links from `start` (at most 999,999 cells): the
    // first cell on which the unit's placement test lets it stand; null when
    // none.
    Field* NearestPlaceable(const TactUnit& unit, Field& start) const;
    // A crawling plan step (stance kind 2 facing d) turning to `newDir`: the
    // anchor moves one free step back from d and one free step in `newDir`,
    // and the shape becomes the crawl shape of `newDir`; false when a step is
    // missing or newDir is no direction. Other stances change nothing.
    bool TurnCrawlingAnchor(const CAtomicPlan& step, int newDir, SFieldId& id, int& shape) const;

    // Reservations on every covered cell.
    void ReserveFootprint(const Field& cell, int shape, TTick start, TTick length, int owner, int kind) const;
    void UnreserveFootprint(const Field& cell, int shape, TTick start, TTick length, int owner, int kind) const;

    // Measures over the anchor and its covered cells.
    int FootprintClearance(const SFieldId& id, int shape) const;
    float HeightSpan(const SFieldId& id, int shape) const;
    bool IsOnStairsSlope(const SFieldId& id, int shape) const;
    // The steepness in degrees under the footprint: the largest angle between
    // a covered cell's normal and the vertical (a cell without a normal
    // counts as flat); 0 for an invalid id or shape.
    float GetSlope(const SFieldId& id, int shape) const;
    int MaxLevelInFootprint(const SFieldId& id, int shape, int32_t& nodeId) const;
    float FootprintDistance(const Field* cellA, int shapeA, const Field* cellB, int shapeB) const;
    float DistanceToFootprint(const Field& cell, const Field& cellB, int shapeB) const;
    float CircleDistance(int shapeA, const Field* cellA, int shapeB, const Field* cellB) const;

private:
    bool BlockOk(const Field* x, int d) const;
    uint16_t StandWord(const Field& cell) const;
    uint16_t CombinedWord(const Field& cell, int shape) const;
    void SymmetryPass(Field& cell, int shape) const;
    std::vector<Field*> Covered(const SFieldId& id, int shape) const;
    void FloodFill(Field& start, const SShape& shape, std::vector<Field*>& out) const;

    FieldMng& grid;
    std::vector<SShape> shapes;
};

// The cell one step in d from `cell`: the free link for straight directions;
// for diagonals the free link, else two free straight steps round either side.
Field* DiagonalStep(Field* cell, int d);
const Field* DiagonalStep(const Field* cell, int d);

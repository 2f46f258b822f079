/*
 * Fills the grid that names the territory under each one-degree cell, from the file or, when that
 * does not read, by computation. Load sets the order: Compute tests each cell's point against the
 * borders, FillGaps spreads owners into cells left at -1, AbsorbEnclaves dissolves regions
 * enclosed by a single other value, and GrowBeginTerritory widens the player's start last,
 * overwriting what it reaches. Each step reads what the one before left in the shared cells, so
 * reordering them changes the map.
 */
#include "StratGameLib/geography/OwnershipTable.h"

#include <algorithm>
#include <array>

#include "StratGameLib/geography/TerritoryList.h"

namespace {

constexpr int kDirections = 8;
constexpr int kColumnStep[kDirections] = {-1, 0, 1, 1, 1, 0, -1, -1};
constexpr int kRowStep[kDirections] = {-1, -1, -1, 0, 1, 1, 1, 0};
// The loose test's tries, in order: true for random rays, false for fixed.
constexpr std::array<bool, 6> kLooseTries = {true, true, true, false, true, true};
constexpr int kStrictTries = 4;
constexpr int kGrowSteps = 3;
constexpr int kNotchPasses = 400;

using Grid = CTerritoryGrid;

bool Inside(int column, int row) { return column >= 0 && column < Grid::kColumns && row >= 0 && row < Grid::kRows; }

// Marks (column, row) in `target` as `value` when it lies inside the grid.
void MarkCell(std::vector<int>& target, int column, int row, int value)
{
    if (Inside(column, row)) target[static_cast<size_t>(Grid::CellIndex(column, row))] = value;
}

// One growth pass: every `value` cell of the grid as it was marks the cells
// at the given offsets.
template <size_t N>
void GrowPass(std::vector<int>& cells, int value, const std::array<std::array<int, 2>, N>& offsets)
{
    // The copy limits a pass to one step. Read from the live grid, a cell just marked at column +
    // 1 would be met again later in the same loop and spread on to the edge.
    const std::vector<int> before = cells;
    for (int column = 0; column < Grid::kColumns; ++column)
        for (int row = 0; row < Grid::kRows; ++row)
            if (before[static_cast<size_t>(Grid::CellIndex(column, row))] == value)
                for (const auto& offset : offsets) MarkCell(cells, column + offset[0], row + offset[1], value);
}

}  // namespace

bool CTerritoryOwnershipTable::Load(const CTerritoryList& list, int beginTerritory)
{
    if (ReadFile(static_cast<int>(list.territories.size())) == 0) return true;
    Compute(list);
    FillGaps();
    AbsorbEnclaves();
    if (beginTerritory >= 0 && beginTerritory < static_cast<int>(list.territories.size()))
        GrowBeginTerritory(beginTerritory);
    return false;
}

void CTerritoryOwnershipTable::Compute(const CTerritoryList& list)
{
    // One generator serves the whole grid, so the rays drawn for a cell depend on how many draws
    // earlier cells used. Changing the loop order or the number of tries can change results
    // elsewhere.
    tvk::CRandomLcg random(1);
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row)
            cells[static_cast<size_t>(CellIndex(column, row))] = TerritoryAt(list, CellPoint(column, row), random);
}

int CTerritoryOwnershipTable::TerritoryAt(const CTerritoryList& list, const CGeoPoint& point, tvk::CRandomLcg& random)
{
    candidates.clear();
    // The index is used for both lists, so the shorter one sets the limit.
    const int count = static_cast<int>(std::min(list.territories.size(), list.boundBoxes.boxes.size()));
    for (int i = 0; i < count; ++i) {
        if (!list.boundBoxes.Contains(point, i)) continue;
        const CTerritory& territory = list.territories[static_cast<size_t>(i)];
        for (const bool randomRays : kLooseTries) {
            if (territory.IsPointInside(point, randomRays, true, random)) {
                candidates.push_back(i);
                break;
            }
        }
    }
    // A point inside the outlines of two territories at once passes for
    // both on every pass, hence the bound.
    for (int pass = 0; pass < kMaxStrictPasses && candidates.size() > 1; ++pass) {
        // Each pass removes at most one candidate, the first that fails, and the next starts again
        // from the front with fresh rays. The loop needs two candidates to run, so it never
        // empties the list, and the last one left need not have passed the strict test.
        const auto failing = std::find_if(candidates.begin(), candidates.end(), [&](int candidate) {
            return !PassesStrictTest(list, candidate, point, random);
        });
        if (failing != candidates.end()) candidates.erase(failing);
    }
    return candidates.empty() ? -1 : candidates.front();
}

bool CTerritoryOwnershipTable::PassesStrictTest(const CTerritoryList& list, int territory, const CGeoPoint& point,
                                                tvk::CRandomLcg& random)
{
    for (int i = 0; i < kStrictTries; ++i)
        if (list.territories[static_cast<size_t>(territory)].IsPointInside(point, true, false, random)) return true;
    return false;
}

int CTerritoryOwnershipTable::Neighbour(int column, int row, int direction) const
{
    const int r = row + kRowStep[direction];
    if (r < 0 || r >= kRows) return -1;
    // Adding kColumns keeps the remainder from going negative: column 0 with step -1 gives
    // kColumns - 1, the last column.
    const int c = (column + kColumnStep[direction] + kColumns) % kColumns;
    return cells[static_cast<size_t>(CellIndex(c, r))];
}

void CTerritoryOwnershipTable::FillGaps()
{
    // Ends because a filled cell never returns to -1, so each pass that changes something leaves
    // fewer gaps. Cells are filled in place, and later cells of the same pass already count them.
    for (bool changed = true; changed;) {
        changed = false;
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row) {
                int& cell = cells[static_cast<size_t>(CellIndex(column, row))];
                if (cell != -1) continue;
                std::array<int, kDirections> values;
                for (int d = 0; d < kDirections; ++d) values[static_cast<size_t>(d)] = Neighbour(column, row, d);
                int best = -1;
                long bestCount = 0;
                for (const int value : values) {
                    const long n = std::count(values.begin(), values.end(), value);
                    // Neighbours 4, 4, 4, 7, 7, 7, -1, -1 give 7 by the tie rule. With five -1 and
                    // three 4 the cell stays open, and a later pass may fill it once more
                    // neighbours are owned.
                    if (n > bestCount || (n == bestCount && value > best)) {
                        best = value;
                        bestCount = n;
                    }
                }
                if (best == -1) continue;
                cell = best;
                changed = true;
            }
        }
    }
}

void CTerritoryOwnershipTable::AbsorbEnclaves()
{
    std::vector<int> region(kCells, -1);
    std::vector<std::vector<int>> surrounding;
    std::vector<int> stack;
    for (int start = 0; start < kCells; ++start) {
        if (region[static_cast<size_t>(start)] >= 0) continue;
        const int id = static_cast<int>(surrounding.size());
        const int value = cells[static_cast<size_t>(start)];
        std::vector<int>& others = surrounding.emplace_back();
        region[static_cast<size_t>(start)] = id;
        stack.assign(1, start);
        while (!stack.empty()) {
            const int cell = stack.back();
            stack.pop_back();
            const int column = cell / kRows;
            const int row = cell % kRows;
            // For a region that is itself -1, the comparison below drops Neighbour's -1 for rows
            // outside the grid, so the edge is recorded separately here.
            if (row == 0 || row == kRows - 1) others.push_back(-1);
            for (int d = 0; d < kDirections; ++d) {
                const int other = Neighbour(column, row, d);
                if (other != value) others.push_back(other);
            }
            // Orthogonal steps; row 179 continues into row 0 of the same column.
            const int joined[4] = {CellIndex((column + 1) % kColumns, row),
                                   CellIndex((column + kColumns - 1) % kColumns, row),
                                   CellIndex(column, (row + 1) % kRows), CellIndex(column, (row + kRows - 1) % kRows)};
            for (const int next : joined) {
                if (region[static_cast<size_t>(next)] >= 0 || cells[static_cast<size_t>(next)] != value) continue;
                // Marked when pushed, so a cell enters the stack only once.
                region[static_cast<size_t>(next)] = id;
                stack.push_back(next);
            }
        }
        std::sort(others.begin(), others.end());
        others.erase(std::unique(others.begin(), others.end()), others.end());
    }
    // Values change only after all regions are collected, so the outcome does not depend on their
    // order. A 5 inside a 4 inside a 7 becomes 4, while the 4 region, which borders both 5 and 7,
    // stays.
    for (int cell = 0; cell < kCells; ++cell) {
        const std::vector<int>& others = surrounding[static_cast<size_t>(region[static_cast<size_t>(cell)])];
        if (others.size() == 1) cells[static_cast<size_t>(cell)] = others.front();
    }
}

void CTerritoryOwnershipTable::GrowBeginTerritory(int territory)
{
    // Far from the edges, a single cell becomes 4 rows high, then 7 columns wide, then gets a
    // margin of three with stepped corners, which the notch passes square off to 13 columns by 10
    // rows.
    for (int i = 0; i < kGrowSteps; ++i) GrowPass<1>(cells, territory, {{{0, -1}}});
    for (int i = 0; i < kGrowSteps; ++i) GrowPass<2>(cells, territory, {{{-1, 0}, {1, 0}}});
    for (int i = 0; i < kGrowSteps; ++i) GrowPass<4>(cells, territory, {{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}});
    const auto is = [&](int column, int row) {
        return Inside(column, row) && cells[static_cast<size_t>(CellIndex(column, row))] == territory;
    };
    for (int pass = 0; pass < kNotchPasses; ++pass) {
        for (int column = 0; column < kColumns; ++column) {
            for (int row = 0; row < kRows; ++row) {
                if (!is(column, row)) continue;
                for (const int side : {-1, 1}) {
                    // Two territory cells that meet at a corner get the two cells completing their
                    // square. Marks go into the live grid, so one pass can fill several steps.
                    // Columns do not wrap here, unlike in Neighbour.
                    if (!is(column + side, row - 1)) continue;
                    MarkCell(cells, column + side, row, territory);
                    MarkCell(cells, column, row - 1, territory);
                }
            }
        }
    }
}

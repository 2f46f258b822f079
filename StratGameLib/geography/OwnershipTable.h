#pragma once
// The territory under every cell of the one-degree grid (TerritoryGrid.h),
// read from "Game/Configs/Strategic/TerritoryOwnerships.txt" or computed at
// start-up in four passes: point assignment, gap filling, enclave
// absorption and the growth of the player's begin territory.
#include <vector>

#include "StratGameLib/geography/TerritoryGrid.h"
#include "tvk/object/RandomLcg.h"

class CTerritoryOwnershipTable : public CTerritoryGrid {
public:
    static constexpr const char* kFile = "Game/Configs/Strategic/TerritoryOwnerships.txt";
    // Passes of TerritoryAt's strict test before the lowest candidate wins.
    static constexpr int kMaxStrictPasses = 16;

    CTerritoryOwnershipTable() : CTerritoryGrid(kFile, "CTerritoryOwnershipTable") {}

    // Reads the file (every cell -1 to territories - 1): true; else runs the
    // four passes: false. `beginTerritory` is the player's begin territory
    // (none when it names no territory). Needs the list's bounding boxes.
    // Silent.
    bool Load(const CTerritoryList& list, int beginTerritory);
    // Every cell takes TerritoryAt of its point, with a generator seeded
    // with 1 here, so the computed grid is the same every time.
    void Compute(const CTerritoryList& list);
    // Full passes in element order until one changes nothing: a -1 cell
    // takes the value most of its eight neighbours hold (a tie goes to the
    // larger value) unless that value is -1.
    void FillGaps();
    // Every region of equal cells (joined orthogonally; columns wrap, and
    // row 179 joins row 0 of its column) whose surrounding cells hold one
    // other value only takes that value; a region touching the first or the
    // last row counts -1 among them.
    void AbsorbEnclaves();
    // The territory grows three rows to the south, three columns each way,
    // three steps in the four directions, then fills its diagonal notches
    // (400 passes). Nothing beyond an edge; none for an index outside the
    // list of `territoryCount`.
    void GrowBeginTerritory(int territory);

    // The territory whose bounding box holds `point` and whose borders
    // enclose it (IsPointInside, with random and fixed rays), -1 when none
    // does. Where several do, a strict test (both rays odd) removes the
    // ones it fails for; after kMaxStrictPasses passes the lowest-index
    // candidate still standing wins.
    int TerritoryAt(const CTerritoryList& list, const CGeoPoint& point, tvk::CRandomLcg& random);

private:
    // The value of the neighbour in `direction` (0 to 7, from (-1, -1)
    // anticlockwise); columns wrap, rows outside the grid give -1.
    int Neighbour(int column, int row, int direction) const;
    bool PassesStrictTest(const CTerritoryList& list, int territory, const CGeoPoint& point, tvk::CRandomLcg& random);

    std::vector<int> candidates;
};

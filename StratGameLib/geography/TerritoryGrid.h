#pragma once
// The one-degree grids of the planet: 360 columns of longitude by 180 rows
// of lattitude. The cell of column i (0..359) and row j (0..179) is element
// i x 180 + j and stands for the globe point (i - 180, j - 90). The
// ownership grid (OwnershipTable.h) holds territory indices, the
// cell-to-route-node grid below route-graph node indices; -1 is none.
//
// File form (record domain of the static tables): the root record named
// after the grid's class with one field, "saveableData ERROR_SIMPLE_TYPE
// 64800 ARRAY" and the 64,800 cells in element order, all on one line.
#include <vector>

#include "StratGameLib/geography/GeoPoint.h"

class CTerritoryList;
namespace tvk {
class CVirtualFileSystem;
}

class CTerritoryGrid {
public:
    static constexpr int kColumns = 360;
    static constexpr int kRows = 180;
    static constexpr int kCells = kColumns * kRows;

    // The grid's file and its record name (literals).
    CTerritoryGrid(const char* fileName, const char* className) : file(fileName), recordName(className) {}
    virtual ~CTerritoryGrid() = default;

    // The cell under `point`: the longitude + 180 and the lattitude + 90
    // rounded (halves away from zero); a column outside 0..359 (negative
    // ones too) becomes 359, a row outside 0..179 becomes 179.
    int GetCell(const CGeoPoint& point) const { return cells[static_cast<size_t>(CellIndexOf(point))]; }
    static int CellIndexOf(const CGeoPoint& point);
    static int CellIndex(int column, int row) { return column * kRows + row; }
    // The globe point a cell stands for.
    static CGeoPoint CellPoint(int column, int row)
    {
        return {static_cast<float>(column - 180), static_cast<float>(row - 90)};
    }

    // Reads the grid's file from the global file system: 0 when it exists, reads, holds exactly 64,800 cells and every
    // cell lies in -1 to limit - 1; otherwise nonzero and the grid is unchanged.
    int ReadFile(int limit);
    // Writes the grid's file (SavePlanetFile) into `files`, the global file
    // system when null; 0 or -1.
    int SaveFile(tvk::CVirtualFileSystem* files = nullptr);
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

    // kCells cells, -1 until filled.
    std::vector<int> cells = std::vector<int>(kCells, -1);

private:
    const char* file;
    const char* recordName;
};

// The route-graph node that serves each cell, for the vehicles' route search.
class CTerritoryOTToReCoGonTable : public CTerritoryGrid {
public:
    static constexpr const char* kFile = "Game/Configs/Strategic/TerritoryOTToReCoGon.txt";

    CTerritoryOTToReCoGonTable() : CTerritoryGrid(kFile, "CTerritoryOTToReCoGonTable") {}

    // Reads the file (true), else computes the grid from the list's route
    // graph, which must be loaded first (false). Silent either way.
    bool Load(const CTerritoryList& list);
    // Every cell takes the route graph's node nearest to its point.
    void Compute(const CTerritoryList& list);
};

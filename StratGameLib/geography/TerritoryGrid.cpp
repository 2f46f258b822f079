#include "StratGameLib/geography/TerritoryGrid.h"

#include <climits>
#include <cmath>

#include "StratGameLib/geography/PlanetFile.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// Marks a cell no file value reached: outside every range a cell may hold.
constexpr int kUnread = INT_MIN;

int SaveCells(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int, bool)
{
    std::vector<int>& cells = *static_cast<std::vector<int>*>(value);
    return jrx::_MDSSave_SimpleAllocatedArray(flags, archive, name, cells.data(), static_cast<int>(cells.size()));
}

int LoadCells(int flags, jrx::CMDSArchive& archive, jrx::SMDSName name, void* value, int, bool)
{
    std::vector<int>& cells = *static_cast<std::vector<int>*>(value);
    return jrx::_MDSLoad_SimpleAllocatedArray(flags, archive, name, cells.data(), static_cast<int>(cells.size()));
}

// Rounds a coordinate shifted to 0 and clamps it as the grid does: any
// index not below `count` (as unsigned) becomes the last one.
int GridIndex(float shifted, int count)
{
    const unsigned index = std::isfinite(shifted) && std::fabs(shifted) < 1.0e9f
                               ? static_cast<unsigned>(std::lround(shifted))
                               : static_cast<unsigned>(count);
    return index < static_cast<unsigned>(count) ? static_cast<int>(index) : count - 1;
}

}  // namespace

int CTerritoryGrid::CellIndexOf(const CGeoPoint& point)
{
    return CellIndex(GridIndex(point.longitude + 180.0f, kColumns), GridIndex(point.lattitude + 90.0f, kRows));
}

int CTerritoryGrid::ReadFile(int limit)
{
    // One cell more than the grid: a file with more cells fills it and is
    // caught, one with fewer leaves unread cells behind.
    CTerritoryGrid read(file, recordName);
    read.cells.assign(kCells + 1, kUnread);
    if (const int result = ReadPlanetFile(read, file)) return result;
    if (read.cells[kCells] != kUnread) return -9;
    for (int i = 0; i < kCells; ++i)
        if (read.cells[static_cast<size_t>(i)] < -1 || read.cells[static_cast<size_t>(i)] >= limit) return -7;
    read.cells.resize(kCells);
    cells.swap(read.cells);
    return 0;
}

int CTerritoryGrid::SaveFile(tvk::CVirtualFileSystem* files) { return SavePlanetFile(*this, file, files); }

int CTerritoryGrid::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    const jrx::SMDSEntry field{"saveableData", &cells, &SaveCells, &LoadCells, false, true};
    return jrx::MDSRecord(flags, archive, recordName, fieldName, groupMask, field);
}

bool CTerritoryOTToReCoGonTable::Load(const CTerritoryList& list)
{
    if (ReadFile(static_cast<int>(list.reCoGon.nodes.size())) == 0) return true;
    Compute(list);
    return false;
}

void CTerritoryOTToReCoGonTable::Compute(const CTerritoryList& list)
{
    for (int column = 0; column < kColumns; ++column)
        for (int row = 0; row < kRows; ++row)
            cells[static_cast<size_t>(CellIndex(column, row))] = list.reCoGon.FindNearestNode(CellPoint(column, row));
}

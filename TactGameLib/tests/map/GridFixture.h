#pragma once
// Small field grids for the map tests: one floor per column unless a test
// adds more, every cell passable with an upward normal, every neighbour
// linked with code 1; tests then cut or change what they look at.
#include <functional>

#include "TactGameLib/map/FieldMng.h"

namespace maptest {

inline Field MakeCell(int x, int y, float height)
{
    Field cell;
    cell.x = static_cast<uint16_t>(x);
    cell.y = static_cast<uint16_t>(y);
    cell.height = height;
    cell.overlayHeight = height;
    cell.passable = 1;
    cell.normal = {0.0f, 0.0f, 1.0f};
    return cell;
}

// Links every lowest cell to the lowest cell of each adjacent column.
inline void LinkLowestCells(FieldMng& grid)
{
    for (Field& cell : grid.Cells()) {
        if (cell.posInList != 0) continue;
        for (int d = 0; d < kDirectionCount; ++d) {
            const auto next = grid.Column(cell.x + kDirectionSteps[d].dx, cell.y + kDirectionSteps[d].dy);
            cell.neighb[d] = next.empty() ? nullptr : &next.front();
            cell.pass[d] = next.empty() ? Field::kLinkNone : Field::kLinkFree;
        }
    }
    grid.ComputeStepLengths();
}

// A width x height grid starting at (startX, startY), one floor per column
// at height(x, y), all linked.
inline void BuildFlat(FieldMng& grid, int width, int height,
                      const std::function<float(int, int)>& floor = [](int, int) { return 0.0f; }, int startX = 0,
                      int startY = 0)
{
    grid.CreateGrid(startX, startY, width, height);
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y) grid.AddCell(MakeCell(x, y, floor(x, y)));
    grid.CompactColumns();
    LinkLowestCells(grid);
}

// The lowest cell of column (x, y).
inline Field& At(FieldMng& grid, int x, int y) { return grid.Column(x, y).front(); }

// Cuts the link from (x, y) in d only.
inline void Cut(FieldMng& grid, int x, int y, int d) { At(grid, x, y).pass[d] = Field::kLinkNone; }

}  // namespace maptest

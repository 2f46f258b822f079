// Reads arbitrary bytes as a field grid file (FIELD_MANAGER, text or, after a
// "#!BIN" header, binary) and a logic-field file (LOGIC_FIELDS), served from
// a memory file system, then runs the grid's queries and the footprint pass
// words over what was read. Input: one byte of flags (bit 0: keyword ids),
// two bytes (little endian) giving the length of the logic-field file, its
// bytes, then the grid file.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "tvk/tests/vfs/MemoryFileSystem.h"

namespace {

void RunQueries(FieldMng& grid, ShapeMng& shapes)
{
    std::vector<const Field*> found;
    for (Field& cell : grid.Cells()) {
        const jrx::SVec3 at = grid.GetFieldPosition(cell);
        grid.GetNearestFieldAtPosition(at);
        grid.GetFieldAtPosition(nullptr, at, false);
        grid.GetFieldAtOrAbovePosition(at);
        grid.GetGroundHeight(at.x + 10.0f, at.y - 10.0f, cell, -1, -1);
        grid.GetGroundNormal(at.x - 20.0f, at.y + 5.0f, cell, -1, -1);
        grid.TraceToPoint(cell, {at.x + 400.0f, at.y - 300.0f, at.z}, true, true);
        int32_t nodeId = 0;
        grid.GetMaxLevelAlong(grid.GetId(cell), kNorthEast, 5, nodeId);
        grid.CollectWithinRadius(cell, 120.0f, found, true);
        for (int shape = 0; shape < shapes.ShapeCount(); ++shape) {
            std::vector<Field*> covered{&cell};
            shapes.ExpandByFootprint(covered, shape, true);
            shapes.AnyPlacementCanStand(cell, shape, 180);
            shapes.HeightSpan(grid.GetId(cell), shape);
            shapes.CircleDistance(shape, &cell, 0, &grid.Cells().front());
        }
    }
    const float box[6] = {400.0f, 400.0f, 500.0f, -400.0f, -400.0f, -500.0f};
    grid.CollectInBox(box, found, true);
    grid.Random().Seed(7);
    grid.FindRandomStandable(true, 1, 180);
    grid.ApplyClosedCells();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3) return 0;
    const bool idMode = (data[0] & 1) != 0;
    const size_t logicLength = data[1] | static_cast<size_t>(data[2]) << 8;
    data += 3;
    size -= 3;
    if (logicLength > size) return 0;
    static vfstest::CMemoryFileSystem files;
    tvk::SetGlobalFileSystem(&files);
    files.files["map.inf"].assign(data, data + logicLength);
    files.files["map.fld"].assign(data + logicLength, data + size);

    FieldMng grid;
    if (grid.LoadFieldManagerFile("map.fld", idMode) != 0) return 0;
    grid.LoadLogicFieldsFile("map.inf");
    ShapeMng shapes(grid);
    shapes.ComputePassWords();
    RunQueries(grid, shapes);
    return 0;
}

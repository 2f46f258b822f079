/*
 * Stores the battle grid as one flat array of cells grouped by column, and answers lookups by id,
 * height and world position. CreateGrid sizes the columns, AddCell only queues cells, and
 * CompactColumns sorts them into place and rebuilds the column offsets and the height list that
 * the lookups read. Until that last step, queued cells cannot be found. Passes over the finished
 * cells then set step lengths, statistics, marks, logic types and closed cells. For saving,
 * recorded cell pointers are exchanged for ids and resolved again on load.
 */
#include "TactGameLib/map/FieldMng.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "TactGameLib/map/CollisionQuery.h"
#include "TactGameLib/nodes/NodeInfo.h"
#include "jrxkit/core/scene/UScene.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// A point is looked up this far above itself (and below, for "at or above").
constexpr float kFloorReach = 30.0f;

// How many of a column's floors, lowest first, lie at or below z (every one
// for a z that is no number). Columns are short: counting them costs less
// than a search that branches on each floor.
size_t FloorsAtOrBelow(std::span<const float> heights, float z)
{
    // The comparison is false for a NaN z, so every floor is counted then.
    size_t count = 0;
    for (const float h : heights) count += h > z ? 0 : 1;
    return count;
}

}  // namespace

FieldMng::FieldMng()
{
    scratchFirst.reserve(kScratchRoom);
    scratchSecond.reserve(kScratchRoom);
}
FieldMng::~FieldMng() = default;

void FieldMng::Clear()
{
    cells.clear();
    columnStart.clear();
    floorHeights.clear();
    pending.clear();
    columnCount.clear();
    // These pointers lead into `cells`, so they must go together with it.
    recomputedFields.clear();
    startX = startY = width = height = 0;
    statistics = {};
}

bool FieldMng::CreateGrid(int32_t newStartX, int32_t newStartY, int32_t newWidth, int32_t newHeight)
{
    // Clearing first means that a refused size also leaves an empty grid.
    Clear();
    // The product is taken in 64 bits. Both limits matter: 4096 x 1024 just fits, while 4096 x
    // 4096 passes the side limit but has too many columns.
    const bool fits = newWidth >= 0 && newHeight >= 0 && newWidth <= kMaxSide && newHeight <= kMaxSide &&
                      int64_t{newWidth} * newHeight <= kMaxColumns;
    if (!fits) return false;
    startX = newStartX;
    startY = newStartY;
    width = newWidth;
    height = newHeight;
    // columnStart stays empty here, which is what marks the grid as empty for IsEmpty and
    // ColumnIndex.
    if (width == 0 || height == 0) return true;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    // The extra entry marks the end of the last column, so each column i ends at columnStart[i +
    // 1] without a special case.
    columnStart.assign(count + 1, 0);
    columnCount.assign(count, 0);
    return true;
}

int32_t FieldMng::ColumnIndex(int32_t x, int32_t y) const
{
    if (columnStart.empty() || x < 0 || y < 0 || x >= width || y >= height) return -1;
    // Cells adjacent in y lie in adjacent columns of the array: with height 10, (2, 3) is column
    // 23.
    return x * height + y;
}

std::span<Field> FieldMng::Column(int32_t x, int32_t y)
{
    const int32_t index = ColumnIndex(x, y);
    if (index < 0) return {};
    const uint32_t first = columnStart[static_cast<size_t>(index)];
    // The length comes from the offsets, not from columnCount, which already includes cells still
    // queued.
    return {cells.data() + first, columnStart[static_cast<size_t>(index) + 1] - first};
}

std::span<const Field> FieldMng::Column(int32_t x, int32_t y) const
{
    return const_cast<FieldMng*>(this)->Column(x, y);
}

bool FieldMng::TakeColumnPlace(const Field& cell)
{
    const int32_t index = ColumnIndex(cell.x, cell.y);
    // The limit of 255 keeps upCount, which equals the full count for the lowest cell, within its
    // 8 bits.
    if (index < 0 || columnCount[static_cast<size_t>(index)] >= kMaxColumnCells) return false;
    ++columnCount[static_cast<size_t>(index)];
    return true;
}

bool FieldMng::AddCell(Field&& cell)
{
    // Counting before queueing keeps columnCount equal to placed plus queued cells, which
    // CompactColumns relies on for its offsets.
    if (!TakeColumnPlace(cell)) return false;
    pending.push_back(std::move(cell));
    return true;
}

void FieldMng::CompactColumns()
{
    if (columnStart.empty()) return;
    const auto byColumn = [this](const Field& a, const Field& b) {
        return ColumnIndex(a.x, a.y) < ColumnIndex(b.x, b.y);
    };
    // The shortcut needs an empty grid, since existing cells would have to be interleaved with the
    // queued ones.
    if (cells.empty() && std::is_sorted(pending.begin(), pending.end(), byColumn)) {
        // Files list their cells column by column: they stay where they are.
        cells.swap(pending);
    } else {
        // A stable counting sort by column keeps the cells of a column in the
        // order they came.
        std::vector<Field> merged(cells.size() + pending.size());
        // The next free slot of each column, starting at the sum of the counts before it: counts
        // 2, 0, 3 give 0, 2, 2.
        std::vector<uint32_t> fill(columnCount.size());
        uint32_t start = 0;
        for (size_t i = 0; i < columnCount.size(); ++i) {
            fill[i] = start;
            start += columnCount[i];
        }
        // Placed cells go before queued ones, so that with the stable sort below an older cell
        // stays beneath a new one of equal height.
        for (std::vector<Field>* source : {&cells, &pending})
            for (Field& cell : *source)
                merged[fill[static_cast<size_t>(ColumnIndex(cell.x, cell.y))]++] = std::move(cell);
        cells = std::move(merged);
    }
    pending.clear();
    uint32_t first = 0;
    for (size_t i = 0; i < columnCount.size(); ++i) {
        columnStart[i] = first;
        first += columnCount[i];
    }
    columnStart.back() = first;
    const auto lower = [](const Field& a, const Field& b) { return a.height < b.height; };
    // Each column is then ordered by height, keeping the order of equal floors.
    for (size_t i = 0; i < columnCount.size(); ++i) {
        const std::span<Field> column(cells.data() + columnStart[i], columnCount[i]);
        // Columns of a file or a build mostly come in order already.
        if (!std::is_sorted(column.begin(), column.end(), lower)) std::stable_sort(column.begin(), column.end(), lower);
        const int count = static_cast<int>(column.size());
        // Three floors get posInList 0, 1, 2 and upCount 3, 2, 1. This runs after the sort because
        // both numbers and the `next` pointers depend on final places; ids taken earlier may now
        // name another floor.
        for (int j = 0; j < count; ++j) {
            Field& cell = column[static_cast<size_t>(j)];
            cell.posInList = static_cast<uint8_t>(j);
            cell.upCount = static_cast<uint8_t>(count - j);
            cell.next = j + 1 < count ? &column[static_cast<size_t>(j) + 1] : nullptr;
        }
    }
    // Copied last, so that index i means the same cell in both arrays.
    floorHeights.resize(cells.size());
    std::transform(cells.begin(), cells.end(), floorHeights.begin(), [](const Field& cell) { return cell.height; });
}

void FieldMng::ComputeStepLengths()
{
    for (Field& cell : cells) ComputeStepLengths(cell);
}

void FieldMng::ComputeStepLengths(Field& cell)
{
    for (int d = 0; d < kDirectionCount; ++d) {
        if (!cell.neighb[d]) continue;
        // 50 for a straight step, about 70.7 for a diagonal one.
        const float base = IsDiagonal(d) ? std::sqrt(2.0f * kCellSize * kCellSize) : kCellSize;
        const float dh = cell.neighb[d]->height - cell.height;
        float factor = 1.0f;
        // Climbing lengthens a link and descending shortens it, so the two directions of a sloped
        // link differ. A straight step up 30 gives 50 x 1.35, stored as 67; the same step down
        // gives 50 x 0.83, stored as 41.
        if (dh > 0.0f) factor = std::clamp(std::pow(1.01f, dh), 1.0f, 3.0f);
        if (dh < 0.0f) factor = std::clamp(std::pow(0.994f, -dh), 0.5f, 1.0f);
        // The longest link, a diagonal at factor 3, is about 212 and fits the byte. The fraction
        // is cut off.
        cell.stepLength[d] = static_cast<uint8_t>(std::clamp(base * factor, 0.0f, 255.0f));
    }
}

void FieldMng::ComputeStatistics()
{
    SFieldStatistics s;
    s.width = width;
    s.height = height;
    s.highest = -std::numeric_limits<float>::max();
    s.lowest = std::numeric_limits<float>::max();
    // Adding to i instead of subtracting from size() avoids unsigned wrap-around when there is no
    // grid.
    for (size_t i = 0; i + 1 < columnStart.size(); ++i) {
        const int32_t count = static_cast<int32_t>(columnStart[i + 1] - columnStart[i]);
        if (count == 0) ++s.emptyColumns;
        s.largestColumn = std::max(s.largestColumn, count);
    }
    for (const Field& cell : cells) {
        ++s.cells;
        s.highest = std::max(s.highest, cell.height);
        s.lowest = std::min(s.lowest, cell.height);
        if (const FieldReservations* list = cell.Reservations()) {
            ++s.cellsWithReservations;
            s.reservationBytes += list->MemoryUse();
        }
    }
    // Without cells the starting extremes would remain, so both are set to zero.
    if (s.cells == 0) s.highest = s.lowest = 0.0f;
    s.memoryBytes = s.reservationBytes + (int64_t{width} * height + s.cells * 42) * 4;
    statistics = s;
}

Field* FieldMng::GetField(const SFieldId& id)
{
    return const_cast<Field*>(static_cast<const FieldMng*>(this)->GetField(id));
}

const Field* FieldMng::GetField(const SFieldId& id) const
{
    const std::span<const Field> column = Column(id.x, id.y);
    // The negative check comes first because the cast would turn -1 into a huge index.
    if (id.posInList < 0 || static_cast<size_t>(id.posInList) >= column.size()) return nullptr;
    return &column[static_cast<size_t>(id.posInList)];
}

jrx::SVec3 FieldMng::GetFieldPositionById(const SFieldId& id) const
{
    const Field* cell = GetField(id);
    return cell ? GetFieldPosition(*cell) : jrx::SVec3{0.0f, 0.0f, 0.0f};
}

std::span<const float> FieldMng::ColumnHeights(int32_t x, int32_t y, uint32_t& first) const
{
    const int32_t index = ColumnIndex(x, y);
    // `first` is left as it was here, which is why the callers start it at 0.
    if (index < 0) return {};
    first = columnStart[static_cast<size_t>(index)];
    return {floorHeights.data() + first, columnStart[static_cast<size_t>(index) + 1] - first};
}

const Field* FieldMng::GetCellAtOrBelow(int32_t x, int32_t y, float z) const
{
    uint32_t first = 0;
    const std::span<const float> heights = ColumnHeights(x, y, first);
    const size_t count = FloorsAtOrBelow(heights, z);
    // With floors 0, 100 and 200 and z = 150, two floors count and the second is returned. A NaN z
    // gives the top floor.
    return count == 0 ? nullptr : &cells[first + count - 1];
}

const Field* FieldMng::GetCellAtOrAbove(int32_t x, int32_t y, float z) const
{
    uint32_t first = 0;
    const std::span<const float> heights = ColumnHeights(x, y, first);
    // No floor compares as at or above a NaN z, so that gives null, unlike GetCellAtOrBelow.
    const auto at = std::find_if(heights.begin(), heights.end(), [z](float h) { return h >= z; });
    return at == heights.end() ? nullptr : &cells[first + static_cast<size_t>(at - heights.begin())];
}

const Field* FieldMng::GetNearestCell(int32_t x, int32_t y, float z) const
{
    uint32_t first = 0;
    const std::span<const float> heights = ColumnHeights(x, y, first);
    if (heights.empty()) return nullptr;
    // The highest floor at or below z, or the lowest when all are above; the
    // floor above it instead when that one is as near or nearer.
    const size_t below = FloorsAtOrBelow(heights, z);
    size_t nearest = below == 0 ? 0 : below - 1;
    // With floors 0 and 100, z = 40 stays on 0 (60 against 40), while z = 50 is a tie and takes
    // 100.
    if (below > 0 && below < heights.size() && heights[below] - z <= z - heights[below - 1]) nearest = below;
    return &cells[first + nearest];
}

int32_t FieldMng::ColumnOf(double coordinate, int32_t start)
{
    // Worked in double so that neither the division nor subtracting the start can overflow an
    // integer: coordinate 260 with start 2 gives 5 - 2 = 3.
    const double column = std::floor(coordinate / kCellSize) - start;
    // Points from files may lie anywhere (or be no number at all).
    const bool fits = column >= std::numeric_limits<int32_t>::min() && column <= std::numeric_limits<int32_t>::max();
    return fits ? static_cast<int32_t>(column) : -1;
}

int32_t FieldMng::ColumnX(float worldX) const { return ColumnOf(worldX, startX); }

int32_t FieldMng::ColumnY(float worldY) const { return ColumnOf(worldY, startY); }

const Field* FieldMng::GetFieldAtPosition(const CollisionQuery* scene, const jrx::SVec3& point, bool dropToGround) const
{
    jrx::SVec3 at = point;
    if (dropToGround && scene) {
        SCollisionHit hit;
        // When the ray hits nothing, the original point is used.
        if (scene->RayCast(point, {point.x, point.y, point.z - 10000.0f}, hit, rayClasses, 0)) at = hit.point;
    }
    // The reach lets a point slightly under a floor still find it: z = 80 looks up 110 and finds a
    // floor at 100.
    return GetCellAtOrBelow(ColumnX(at.x), ColumnY(at.y), at.z + kFloorReach);
}

const Field* FieldMng::GetFieldAtOrAbovePosition(const jrx::SVec3& point) const
{
    return GetCellAtOrAbove(ColumnX(point.x), ColumnY(point.y), point.z - kFloorReach);
}

const Field* FieldMng::GetNearestFieldAtPosition(const jrx::SVec3& point) const
{
    return GetNearestCell(ColumnX(point.x), ColumnY(point.y), point.z);
}

const Field* FieldMng::GetFieldUnderCursor(const CollisionQuery& scene, float screenX, float screenY,
                                           const SeeThrough& seeThrough) const
{
    jrx::SVec3 start;
    jrx::SVec3 end;
    SCollisionHit hit;
    if (!scene.PickRay(screenX, screenY, start, end)) return nullptr;
    if (!RayCastPast(scene, start, end, hit, rayClasses, seeThrough)) return nullptr;
    // Together with the lookup's own reach of 30, a hit up to 40 below a floor still finds it. No
    // scene is passed on, so the hit is not dropped a second time.
    hit.point.z += 10.0f;
    return GetFieldAtPosition(nullptr, hit.point, false);
}

jrx::SVec3 FieldMng::ColumnCentre(int64_t absoluteX, int64_t absoluteY)
{
    // Scaled in double and narrowed at the end, so large column numbers lose no precision before
    // that. Column 0 gives 25 and column -1 gives -25.
    return {static_cast<float>(static_cast<double>(absoluteX) * kCellSize + kHalfCell),
            static_cast<float>(static_cast<double>(absoluteY) * kCellSize + kHalfCell), 0.0f};
}

bool FieldMng::IsPointInCell(const Field& cell, const jrx::SVec3& point) const
{
    const jrx::SVec3 c = GetFieldPosition(cell);
    // A point on a shared edge lies in both cells, whereas ColumnOf gives it to the higher column:
    // x = 50 is in columns 0 and 1 here but only in 1 there. Height is not compared.
    return c.x - kHalfCell <= point.x && point.x <= c.x + kHalfCell && c.y - kHalfCell <= point.y &&
           point.y <= c.y + kHalfCell;
}

bool FieldMng::GetNeighbourId(const SFieldId& id, int d, SFieldId& out) const
{
    const Field* cell = GetField(id);
    // The direction is checked before it is used as a neighbour index. On failure `out` keeps its
    // old value.
    const Field* next = cell && IsDirection(d) ? cell->GetNeighbour(d) : nullptr;
    if (!next) return false;
    out = GetId(*next);
    return true;
}

bool FieldMng::GetPassableById(const SFieldId& id) const
{
    const Field* cell = GetField(id);
    return cell && cell->passable != 0;
}

std::vector<SFieldId> FieldMng::ToIds(std::span<const Field* const> cells) const
{
    // Null entries are skipped, so positions in the result need not match those in the input.
    std::vector<SFieldId> ids;
    for (const Field* cell : cells)
        if (cell) ids.push_back(GetId(*cell));
    return ids;
}

void FieldMng::SetMarkAll(float value)
{
    // The cast cuts off the fraction: 1.9 marks as 1.
    for (Field& cell : cells) cell.mark = static_cast<int32_t>(value);
}

void FieldMng::SetMarkList(std::span<Field* const> cells, float value)
{
    for (Field* cell : cells)
        if (cell) cell->mark = static_cast<int32_t>(value);
}

void FieldMng::ResetSearchMarks()
{
    for (Field& cell : cells) cell.ResetSearchMarks();
}

void FieldMng::RemapNodeIds(const jrx::UScene& scene)
{
    for (Field& cell : cells) cell.node = scene.FindNodeByStreamId(cell.nodeId);
}

void FieldMng::ApplyNodeLogicTypes()
{
    constexpr int32_t kSkipNone[] = {0};
    for (Field& cell : cells) {
        // A type already set is kept, so a repeated run touches only cells still at 0.
        if (cell.logicType != 0 || !cell.nodeInfo) continue;
        switch (cell.nodeInfo->EffectiveLogicalType(kSkipNone)) {
        case 1: cell.logicType = 1; break;
        case 2: cell.logicType = 4; break;
        case 3: cell.logicType = 2; break;
        default: break;
        }
    }
}

void FieldMng::ApplyClosedCells()
{
    for (Field& cell : cells) {
        if (cell.logicType != Field::kLogicClosed) continue;
        // Only the link codes are cleared; the `neighb` pointers stay, here and in the loop below,
        // so code must test `pass` before following one.
        std::fill(std::begin(cell.pass), std::end(cell.pass), Field::kLinkNone);
        cell.passable = 0;
        cell.ceil = 0;
    }
    for (Field& cell : cells)
        for (int d = 0; d < kDirectionCount; ++d)
            if (cell.pass[d] == Field::kLinkFree && cell.neighb[d] && cell.neighb[d]->logicType == Field::kLogicClosed)
                cell.pass[d] = Field::kLinkNone;
}

std::vector<Field*> FieldMng::RecomputedCells() const
{
    std::vector<Field*> cells;
    cells.reserve(recomputedFields.size());
    // The set holds at most one null, which stands for all ids that AfterLoad could not resolve.
    for (Field* cell : recomputedFields)
        if (cell) cells.push_back(cell);
    return cells;
}

void FieldMng::BeforeSave()
{
    // Emptied first so that a repeated save does not write ids twice.
    recomputedFieldsIds.clear();
    recomputedFieldsIds.reserve(recomputedFields.size());
    for (const Field* cell : recomputedFields)
        if (cell) recomputedFieldsIds.push_back(GetId(*cell));
}

void FieldMng::AfterLoad()
{
    recomputedFields.clear();
    // Ids are resolved against the present grid, so its cells must be in place before the record
    // is loaded.
    for (const SFieldId& id : recomputedFieldsIds) recomputedFields.insert(GetField(id));
    recomputedFieldsIds.clear();
}

int FieldMng::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags)
{
    jrx::SMDSRecordForm form = jrx::MDSSaveForm();
    // The hooks are plain functions without captures and get this object back through `record`, so
    // it must be set to a FieldMng.
    form.record = this;
    form.onBeforeSave = [](void* self, int, jrx::CMDSArchive&) { static_cast<FieldMng*>(self)->BeforeSave(); };
    form.onAfterLoad = [](void* self, int, jrx::CMDSArchive&) { static_cast<FieldMng*>(self)->AfterLoad(); };
    form.onAfterSave = [](void* self, int, jrx::CMDSArchive&) { static_cast<FieldMng*>(self)->AfterSave(); };
    return jrx::MDSRecordAs(form, flags, archive, "Field manager", name, objFlags,
                            jrx::MDSField("recomputedFieldsIds", recomputedFieldsIds, true));
}

#pragma once
// The battle map's walkable space: a grid of 50 x 50 columns over the x/y
// plane (z up), each holding its field cells lowest first, one per walkable
// floor. Cells link to their eight neighbours; a link is walkable when its
// code is 1. The manager is filled by a field file or the field builder and
// answers position and lookup queries for the battle.
//
// Queries never report errors: an index outside the grid, an empty grid or
// a missing cell gives null, false or -1. Queries that use the cells'
// scratch members are not reentrant. Battle thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <vector>

#include "TactGameLib/map/CollisionQuery.h"
#include "TactGameLib/map/Field.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"
#include "tvk/object/RandomR250.h"

class CollisionQuery;
class FieldInfoBuilder;
namespace jrx {
class CLoadStream;
class CMDSArchive;
class CSaveStream;
class UScene;
}  // namespace jrx
namespace tvk {
class CString;
}

// Counts refreshed by ComputeStatistics.
struct SFieldStatistics {
    int64_t cells = 0;
    int64_t emptyColumns = 0;
    int32_t largestColumn = 0;
    int32_t width = 0;
    int32_t height = 0;
    int64_t memoryBytes = 0;  // reservation bytes + (columns + cells x 42) x 4
    int64_t cellsWithReservations = 0;
    int64_t reservationBytes = 0;
    float highest = 0.0f;
    float lowest = 0.0f;
};

class FieldMng {
public:
    static constexpr float kCellSize = 50.0f;
    static constexpr float kHalfCell = 25.0f;
    // Limits of the grids this manager takes (field files come with maps and mods).
    static constexpr int32_t kMaxSide = 4096;
    static constexpr int64_t kMaxColumns = 4194304;
    static constexpr int kMaxColumnCells = 255;  // posInList and upCount are 8-bit

    FieldMng();
    ~FieldMng();
    FieldMng(const FieldMng&) = delete;
    FieldMng& operator=(const FieldMng&) = delete;

    int32_t StartX() const { return startX; }
    int32_t StartY() const { return startY; }
    int32_t Width() const { return width; }
    int32_t Height() const { return height; }
    bool IsEmpty() const { return columnStart.empty(); }
    const SFieldStatistics& Statistics() const { return statistics; }

    // Construction. CreateGrid frees the grid and makes width x height empty
    // columns; false (and an empty grid) when a side is outside 0..4096 or
    // there are more than 4,194,304 columns; a zero side gives an empty grid.
    bool CreateGrid(int32_t startX, int32_t startY, int32_t width, int32_t height);
    // Queues `cell` for its column; false (dropped) for a cell outside the
    // grid or beyond its column's 255 cells. Queued cells join the grid at
    // the next CompactColumns.
    bool AddCell(Field&& cell);
    // Puts the queued cells into their columns, each after the cells of lower
    // or equal height, renumbers the columns and links them upwards through
    // `next`. Cells move: links made before are to be made again. A cell's
    // height is fixed from here on: the lookups by height read it from the
    // columns' height list made here.
    void CompactColumns();
    // Per linked direction, the slope-weighted length of the link (of every
    // cell, or of one).
    void ComputeStepLengths();
    static void ComputeStepLengths(Field& cell);
    void ComputeStatistics();
    void Clear();
    int64_t CellCount() const { return static_cast<int64_t>(cells.size()); }

    // Lookups.
    Field* GetField(const SFieldId& id);
    const Field* GetField(const SFieldId& id) const;
    bool IsValidId(const SFieldId& id) const { return GetField(id) != nullptr; }
    // The cell's world position; the zero vector when there is none.
    jrx::SVec3 GetFieldPositionById(const SFieldId& id) const;
    SFieldId GetId(const Field& cell) const { return {cell.x, cell.y, cell.posInList}; }
    // The cells of column (x, y), lowest first; empty outside the grid.
    std::span<Field> Column(int32_t x, int32_t y);
    std::span<const Field> Column(int32_t x, int32_t y) const;
    // The highest cell of the column at or below z.
    const Field* GetCellAtOrBelow(int32_t x, int32_t y, float z) const;
    // The lowest cell of the column at or above z.
    const Field* GetCellAtOrAbove(int32_t x, int32_t y, float z) const;
    // Of the highest cell at or below z and the one above it, the nearer to z
    // (the upper on a tie); the top cell when all are below, the lowest when
    // all are above.
    const Field* GetNearestCell(int32_t x, int32_t y, float z) const;
    // The grid column of a world coordinate (floor(c / 50) - start).
    int32_t ColumnX(float worldX) const;
    int32_t ColumnY(float worldY) const;
    // The cell at or below 30 units above the point; with `dropToGround` the
    // point first falls onto what the scene hits within 10,000 below it.
    const Field* GetFieldAtPosition(const CollisionQuery* scene, const jrx::SVec3& point, bool dropToGround) const;
    const Field* GetFieldAtOrAbovePosition(const jrx::SVec3& point) const;
    const Field* GetNearestFieldAtPosition(const jrx::SVec3& point) const;
    // The cell under a normalised screen point: the scene's pick ray, cast
    // with the grid's ray classes, raised by 10; null without a ray or a hit.
    // A hit that `seeThrough` answers true for (what the view leaves out) is
    // passed, and the ray goes on beyond it.
    const Field* GetFieldUnderCursor(const CollisionQuery& scene, float screenX, float screenY,
                                     const SeeThrough& seeThrough = {}) const;
    jrx::SVec3 GetFieldPosition(const Field& cell) const { return cell.Position(startX, startY); }
    // The world centre (x, y; z 0) of the grid column (x, y).
    jrx::SVec3 GetColumnCentre(int32_t x, int32_t y) const
    {
        return ColumnCentre(int64_t{x} + startX, int64_t{y} + startY);
    }
    static jrx::SVec3 ColumnCentre(int64_t absoluteX, int64_t absoluteY);
    // floor(coordinate / 50) - start; -1 (outside every grid) when that is
    // no 32-bit number.
    static int32_t ColumnOf(double coordinate, int32_t start);
    // The point lies in the cell's square, edges included.
    bool IsPointInCell(const Field& cell, const jrx::SVec3& point) const;
    // The id of the walkable neighbour of `id` in d (0..7); false for none.
    bool GetNeighbourId(const SFieldId& id, int d, SFieldId& out) const;
    bool GetPassableById(const SFieldId& id) const;
    std::vector<SFieldId> ToIds(std::span<const Field* const> cells) const;

    // A unit of `shape` and `height` may leave `cell` in d: the shape's pass
    // word has d's bit and the walkable neighbour there can take the unit;
    // `neighbour` is that cell, null on failure.
    static bool CanStep(const Field& cell, int shape, int d, int height, const Field*& neighbour);
    // As CanStep without the direction bit (crawling shapes change with the
    // step); `neighbour` is the walkable neighbour even when it cannot be
    // stood on.
    static bool CanStepAnyDirection(const Field& cell, int shape, int d, int height, const Field*& neighbour);

    // Terrain sampling at (x, y) from the cell and its walkable neighbours in
    // dx (2 or 6) and dy (0 or 4); -1 picks them from the point's side of the
    // centre. A point outside the cell's square gives the cell's own value.
    float GetGroundHeight(float x, float y, const Field& cell, int dx, int dy) const;
    jrx::SVec3 GetGroundNormal(float x, float y, const Field& cell, int dx, int dy) const;

    // Walks from `cell` towards `target` over walkable links, at most 100
    // steps, and returns the cell whose square holds it. A blocked walk gives
    // the cell reached with `allowPartial`, else null; with `rejectAbove` a
    // result above the target's z gives null. With `shutDoorsAt`, a door's
    // field closed or locked at that tick blocks the walk as well.
    const Field* TraceToPoint(const Field& cell, const jrx::SVec3& target, bool allowPartial, bool rejectAbove,
                              std::optional<TTick> shutDoorsAt = std::nullopt) const;
    // Group moves: the offset from `fromId` to `toId`, turned by the angle
    // about z, laid from `id` and walked to; `id` when the walk gives nothing.
    SFieldId OffsetField(const SFieldId& id, const SFieldId& fromId, const SFieldId& toId, float angleDegrees) const;
    // The highest `level` on up to `steps` cells from `id` stepping in d
    // (-1 stays), with the node id of the first cell holding it; -1 for an
    // invalid id.
    int GetMaxLevelAlong(const SFieldId& id, int d, int steps, int32_t& nodeId) const;
    // Breadth-first over walkable links: the cells within `radius` (3D) of
    // `start`'s position, `start` first; at most 100,000 expansions.
    void CollectWithinRadius(const Field& start, float radius, std::vector<const Field*>& out, bool clearList) const;
    // The cells at or below the box's top of the columns inside its x/y
    // extent (box: maximum x, y, z then minimum x, y, z).
    void CollectInBox(const float box[6], std::vector<const Field*>& out, bool shrink) const;
    // A passable cell (where a unit of `shape` and `height` may stand, with
    // `checkFootprint`) searched in growing rings around a random column;
    // null when none lies within 1000 rings.
    const Field* FindRandomStandable(bool checkFootprint, int shape, int height);
    // Of the cells where a unit of `shape` and `height` may stand, the one
    // whose centre lies nearest to `point` (in 3D); null when there is none.
    // A point beyond the grid's edge finds the nearest cell along it.
    const Field* FindStandableNear(const jrx::SVec3& point, int shape, int height) const;
    tvk::CRandomR250& Random() { return random; }
    const tvk::CRandomR250& Random() const { return random; }

    // Marks and bulk setters.
    void SetMarkAll(float value);
    void SetMarkList(std::span<Field* const> cells, float value);
    void ResetSearchMarks();
    // Resolves every cell's node stream id against `scene` (null for 0 or an
    // id no node has). Run after reading a field file.
    void RemapNodeIds(const jrx::UScene& scene);
    // Cells still of logic type 0 take theirs from their map object's chain:
    // its first logical type that is not 0, 1 giving 1, 2 giving 4 and 3
    // giving 2; other types and cells without a map object keep 0.
    void ApplyNodeLogicTypes();
    // Closed-off cells (logic type 7) lose every link, their floor and their
    // clearance, and every walkable link into them is cut.
    void ApplyClosedCells();
    // Every cell, columns x-major, then y, each lowest first.
    std::span<Field> Cells() { return cells; }
    std::span<const Field> Cells() const { return cells; }

    // Field files (FIELD_MANAGER and LOGIC_FIELDS blocks, text or binary).
    // Writers give -1 when there is no grid (or the file cannot be made),
    // readers -1 on any failure: a failed FIELD_MANAGER read leaves an empty
    // grid unless its first keyword was wrong, which keeps the old one; a
    // failed LOGIC_FIELDS read changes nothing.
    int WriteFieldManager(jrx::CSaveStream& stream, bool idMode);
    int SaveFieldManagerFile(const char* path, bool binary);
    int ReadFieldManager(jrx::CLoadStream& stream, bool idMode);
    int LoadFieldManagerFile(const char* path, bool idMode);
    int ReadLogicFields(jrx::CLoadStream& stream);
    int LoadLogicFieldsFile(const char* path);

    // The grid of a field builder's candidates (FieldBuild.cpp): the grid
    // spans their columns, every candidate becomes a cell (passable when
    // its point probe found the floor free), the columns are compacted,
    // every cell is linked in each direction to the cell of the neighbouring
    // column nearest in height that the link probe lets it reach (a cell
    // keeps a nearer partner it has), then the step lengths and statistics.
    // 0, with nothing built for no candidates; -1, with an empty grid, when
    // they span more than 4096 columns on a side.
    int Build(const CollisionQuery& scene, const FieldInfoBuilder& builder);
    // After a scene change inside `box` (maximum x, y, z then minimum x, y,
    // z): the highest cell at or below the box's top of each column inside
    // it is probed again; a cell whose passability flips or whose head room
    // changes by more than 5 (or to or from unlimited) is changed, with the
    // cells it links to. Changed cells are relinked, and the cells whose
    // links that moves after them; all of them are returned in `changed`
    // and recorded in the recomputed fields (which a save stores).
    void UpdateInBox(const CollisionQuery& scene, const float box[6], std::vector<Field*>& changed);
    // Probes and relinks every recorded cell again, as after loading a
    // saved battle whose scene has changed since its map was built.
    void RecomputeRecorded(const CollisionQuery& scene);

    // Save hooks of the battle's "Field manager" record, which holds only
    // `recomputedFieldsIds`: BeforeSave fills the ids from the recomputed
    // cells (an empty entry is not saved), AfterLoad turns them back into
    // cells (an id naming no cell gives an empty entry, null) and empties
    // them, AfterSave empties them. So the ids exist only while the record
    // is written or read.
    void MarkRecomputed(Field& cell) { recomputedFields.insert(&cell); }
    const std::set<Field*>& RecomputedFields() const { return recomputedFields; }
    // The recomputed cells without the empty entry, in the set's order.
    std::vector<Field*> RecomputedCells() const;
    std::vector<SFieldId>& RecomputedFieldsIds() { return recomputedFieldsIds; }
    void BeforeSave();
    void AfterLoad();
    void AfterSave() { recomputedFieldsIds.clear(); }
    // The record "Field manager" with the one field "recomputedFieldsIds"
    // and the three hooks above.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);

    // Debug views, drawn with OpenGL immediate mode in world coordinates,
    // each cell as a 46 x 46 square about its column centre and each link as
    // a line between cell positions. The views without `setState` save the
    // enable and line state, draw without culling, texturing and lighting and
    // restore the state; the others do so only with `setState`. A shape index
    // outside 0..15 draws nothing.
    // Cells by passability, target mark and floor; ceilings; links by code;
    // ground materials (stairs outlined red); step lengths (both directions
    // of a link side by side; nothing without `scene`, which is not read).
    void DrawLevels() const;
    void DrawCeilings() const;
    void DrawLinks() const;
    void DrawMaterials() const;
    void DrawStepLengths(const jrx::UScene* scene) const;
    // The direction bits and the stand bit of a shape's pass words.
    void DrawShapeDirections(int shape) const;
    void DrawShapeStand(int shape) const;
    // Cells by `level`; cells by the path search's estimate (1 blue, else red).
    void DrawLevelNumbers() const;
    void DrawSearchMarks() const;
    // A cylinder per reservation entry in `colour`, its bottom at baseZ +
    // (start - nowTick), its height the entry's length (200 for an endless one).
    void DrawReservations(const jrx::SVec3& colour, float baseZ, TTick nowTick) const;
    // One cell at its floor + zOffset, outlined in half the colour.
    void DrawCell(const Field& cell, const jrx::SVec3& colour, float zOffset, bool setState) const;
    // The link from `cell` in `direction` when it is free.
    void DrawLink(const Field& cell, int direction, const jrx::SVec3& colour, float zOffset, float width,
                  bool setState) const;
    // The cells 2 above their floors (their overlays with `atOverlay`), with a
    // second square `heightBand` - 2 above that when heightBand > 0.
    void DrawCellList(std::span<const Field* const> cells, const jrx::SVec3& colour, float heightBand,
                      const jrx::SVec3& bandColour, bool atOverlay) const;

    // The collision classes the grid's ray queries ask for.
    std::span<const int32_t> RayClasses() const { return rayClasses; }

    // Two lists of cells that the path search, the doors, the map objects and
    // the logic nodes share as scratch (0 or 1; each use empties it first).
    // Room for 65,536 cells is kept in each.
    static constexpr size_t kScratchRoom = 65536;
    std::vector<Field*>& ScratchList(int which) { return which == 0 ? scratchFirst : scratchSecond; }

private:
    int32_t ColumnIndex(int32_t x, int32_t y) const;
    // Of the column in d from `cell`: the cell nearest in height (the lowest
    // of equals) that LinkTest lets `cell` reach, with the pass code; null.
    Field* ChooseLink(const CollisionQuery& scene, const Field& cell, int d, uint8_t& code);
    void LinkInDirection(const CollisionQuery& scene, Field& cell, int d);
    // PointProbe (floor facing up) and HeadRoomProbe of the cell, stored;
    // true when its passability flipped or its head room changed much.
    bool ReprobeCell(const CollisionQuery& scene, Field& cell);
    // Links the cell in d anew (ChooseLink), taking the chosen cell's
    // reverse link whatever it held; cells of that column that linked back
    // to it lose the link. Cells whose links change so are handed to
    // `touched`.
    template <typename Touched>
    void RelinkDirection(const CollisionQuery& scene, Field& cell, int d, Touched touched);
    // Counts `cell` into its column; false for a cell outside the grid or
    // beyond its column's 255 cells, which is to be dropped.
    bool TakeColumnPlace(const Field& cell);
    // The floor heights of column (x, y) and, in `first`, the index of its
    // lowest cell; empty outside the grid.
    std::span<const float> ColumnHeights(int32_t x, int32_t y, uint32_t& first) const;
    // Links each cell's `neighb` from the sequence numbers the file gave
    // (held in `fileLinks`, per cell eight numbers, -1 none).
    void ResolveNeighbourIds(const std::vector<int32_t>& fileLinks);
    bool ReadCell(jrx::CLoadStream& stream, Field& cell, int32_t links[kDirectionCount]);

    int32_t startX = 0;
    int32_t startY = 0;
    int32_t width = 0;
    int32_t height = 0;
    SFieldStatistics statistics;
    // The cells of column i = x * height + y are cells[columnStart[i] ..
    // columnStart[i + 1]), lowest first; columnStart is empty for no grid.
    std::vector<Field> cells;
    std::vector<uint32_t> columnStart;
    // cells[i].height at i: the lookups scan a column's floors here, a few
    // bytes each, instead of reading whole cells.
    std::vector<float> floorHeights;
    // Cells added since the last compaction, and every column's count with them.
    std::vector<Field> pending;
    std::vector<uint16_t> columnCount;
    std::set<Field*> recomputedFields;
    std::vector<SFieldId> recomputedFieldsIds;
    std::vector<int32_t> rayClasses{0x2000};
    std::vector<Field*> scratchFirst;
    std::vector<Field*> scratchSecond;
    tvk::CRandomR250 random;
};

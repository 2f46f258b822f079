// The field grid built from the field builder's candidates: cells made from
// the candidates, then every cell linked to the nearest cell in height of
// each neighbouring column that the link probe lets it reach.
#include <algorithm>
#include <cmath>
#include <limits>

#include "TactGameLib/map/FieldInfoBuilder.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/FieldProbes.h"
#include "TactGameLib/map/VectorOps.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace {

// Columns are stored relative to the grid's start, which must not exceed the candidate's column:
// column -3 with start -5 becomes 2.
Field MakeCell(const FieldCandidate& c, int32_t startX, int32_t startY)
{
    Field cell;
    cell.x = uint16_t(c.x - startX);
    cell.y = uint16_t(c.y - startY);
    cell.height = c.height;
    cell.overlayHeight = c.overlayHeight;
    cell.level = uint8_t(c.level);
    cell.node = c.node;
    cell.nodeId = c.node ? c.node->GetStreamId() : 0;
    cell.passable = c.blocked == fieldprobe::kFree ? 1 : 0;
    cell.ceil = uint16_t(c.ceil);
    cell.mat = c.mat;
    cell.normal = c.normal;
    return cell;
}

}  // namespace

// Takes the bounds of the candidates, makes a grid of that size, adds the cells and then links
// them. Without candidates it returns 0 and leaves the present grid as it was; -1 means the span
// is too large or the grid could not be created.
int FieldMng::Build(const CollisionQuery& scene, const FieldInfoBuilder& builder)
{
    const std::vector<FieldCandidate>& candidates = builder.Candidates();
    if (candidates.empty()) return 0;
    int64_t minX = candidates[0].x, maxX = minX, minY = candidates[0].y, maxY = minY;
    for (const FieldCandidate& c : candidates) {
        minX = std::min<int64_t>(minX, c.x), maxX = std::max<int64_t>(maxX, c.x);
        minY = std::min<int64_t>(minY, c.y), maxY = std::max<int64_t>(maxY, c.y);
    }
    if (maxX - minX >= kMaxSide || maxY - minY >= kMaxSide) return -1;
    if (!CreateGrid(int32_t(minX), int32_t(minY), int32_t(maxX - minX + 1), int32_t(maxY - minY + 1))) return -1;
    for (const FieldCandidate& c : candidates) AddCell(MakeCell(c, startX, startY));
    // Links are plain pointers to cells, so all cells are in place before the first link is made.
    CompactColumns();
    // Linking sets both ends, so a direction that an earlier cell filled is skipped.
    for (Field& cell : cells)
        for (int d = 0; d < kDirectionCount; ++d)
            if (!cell.neighb[d]) LinkInDirection(scene, cell, d);
    ComputeStepLengths();
    ComputeStatistics();
    return 0;
}

// Finds the cell of the neighbouring column nearest in height whose probe is not 0, and puts the
// probe's answer in `code`; null and kLinkNone when there is none. From a floor at 100, cells at
// 60, 130 and 180 differ by 40, 30 and 80: if 60 passes it is taken, 130 replaces it if it passes
// too, and 180 is then not probed.
Field* FieldMng::ChooseLink(const CollisionQuery& scene, const Field& cell, int d, uint8_t& code)
{
    code = Field::kLinkNone;
    Field* chosen = nullptr;
    float best = std::numeric_limits<float>::infinity();
    const jrx::SVec3 from = GetFieldPosition(cell);
    // Bottom to top with a strict comparison: the lowest of equals wins.
    for (Field& other : Column(cell.x + kDirectionSteps[d].dx, cell.y + kDirectionSteps[d].dy)) {
        const float difference = std::fabs(other.height - cell.height);
        if (difference >= best) continue;
        const int pass = fieldprobe::LinkTest(scene, from, GetFieldPosition(other));
        if (pass == 0) continue;
        chosen = &other, best = difference, code = uint8_t(pass);
    }
    return chosen;
}

// Links both ends with one code, unless the chosen cell already has a strictly nearer partner.
// With the chosen floor at 100, a partner at 110 and this cell at 130, 10 is less than 30 and
// nothing is linked; at equal distance the later cell takes over.
void FieldMng::LinkInDirection(const CollisionQuery& scene, Field& cell, int d)
{
    uint8_t code = Field::kLinkNone;
    Field* chosen = ChooseLink(scene, cell, d, code);
    if (!chosen) return;
    const int back = OppositeDirection(d);
    const Field* rival = chosen->neighb[back];
    // The chosen cell keeps a nearer partner it is linked with already.
    if (rival && rival != &cell && std::fabs(rival->height - chosen->height) < std::fabs(cell.height - chosen->height))
        return;
    cell.neighb[d] = chosen, cell.pass[d] = code;
    chosen->neighb[back] = &cell, chosen->pass[back] = code;
}

// --- updates after a scene change --------------------------------------------------------------

namespace {

// A head room that changes by more than this counts as a change.
constexpr int kCeilTolerance = 5;

void AddUnique(std::vector<Field*>& list, Field* cell)
{
    if (std::find(list.begin(), list.end(), cell) == list.end()) list.push_back(cell);
}

bool ContainsCell(const std::vector<Field*>& list, const Field* cell)
{
    return std::find(list.begin(), list.end(), cell) != list.end();
}

// Clears this cell's side only; neighbours still point back until RelinkDirection corrects them.
void ClearLinks(Field& cell)
{
    for (int d = 0; d < kDirectionCount; ++d) cell.neighb[d] = nullptr, cell.pass[d] = Field::kLinkNone;
}

}  // namespace

// Stores the new probe results in any case; the answer only says whether they differ enough. A
// ceil going from 180 to 184 is stored but not reported, while 0 to 3 is reported, because 0 means
// no ceiling.
bool FieldMng::ReprobeCell(const CollisionQuery& scene, Field& cell)
{
    const jrx::SVec3 at = GetFieldPosition(cell);
    float overlay = at.z;
    const uint8_t passable = fieldprobe::PointProbe(scene, at, kUp, overlay) == fieldprobe::kFree ? 1 : 0;
    const int ceil = fieldprobe::HeadRoomProbe(scene, at);
    const bool changed = passable != cell.passable || std::abs(ceil - int(cell.ceil)) > kCeilTolerance ||
                         (ceil == 0) != (cell.ceil == 0);
    cell.overlayHeight = overlay;
    cell.passable = passable;
    cell.ceil = uint16_t(ceil);
    return changed;
}

// Chooses the link anew and calls `touched` for cells of the neighbouring column whose link back
// was removed or altered. Unlike LinkInDirection it takes the chosen cell's back link even from a
// nearer partner.
template <typename Touched>
void FieldMng::RelinkDirection(const CollisionQuery& scene, Field& cell, int d, Touched touched)
{
    uint8_t code = Field::kLinkNone;
    Field* chosen = ChooseLink(scene, cell, d, code);
    const int back = OppositeDirection(d);
    for (Field& other : Column(cell.x + kDirectionSteps[d].dx, cell.y + kDirectionSteps[d].dy)) {
        if (&other == chosen || other.neighb[back] != &cell) continue;
        other.neighb[back] = nullptr, other.pass[back] = Field::kLinkNone;
        touched(other);
    }
    if (!chosen) return;
    cell.neighb[d] = chosen, cell.pass[d] = code;
    // Compared before the overwrite below, or no change would ever show.
    if (chosen->neighb[back] != &cell || chosen->pass[back] != code) touched(*chosen);
    chosen->neighb[back] = &cell, chosen->pass[back] = code;
}

// Probes one cell per column under the box, then relinks the changed cells and their neighbours.
// With 50-unit cells and a start of 0, a box from x 60 to 140 covers columns 1 and 2; x1 and y1
// are exclusive.
void FieldMng::UpdateInBox(const CollisionQuery& scene, const float box[6], std::vector<Field*>& changed)
{
    changed.clear();
    if (IsEmpty()) return;
    const auto first = [](float c, int32_t start) { return int64_t(std::floor(double(c) / kCellSize)) - start; };
    const auto last = [](float c, int32_t start) { return int64_t(std::ceil(double(c) / kCellSize)) - start; };
    const int64_t x0 = std::max<int64_t>(first(box[3], startX), 0), x1 = std::min<int64_t>(last(box[0], startX), width);
    const int64_t y0 = std::max<int64_t>(first(box[4], startY), 0),
                  y1 = std::min<int64_t>(last(box[1], startY), height);
    for (int64_t x = x0; x < x1; ++x) {
        for (int64_t y = y0; y < y1; ++y) {
            Field* top = nullptr;
            // Columns run bottom to top, so the last match is the highest floor not above the box
            // top.
            for (Field& cell : Column(int32_t(x), int32_t(y)))
                if (cell.height <= box[2]) top = &cell;
            if (!top || !ReprobeCell(scene, *top)) continue;
            AddUnique(changed, top);
            // The neighbours are gathered now, while the old links still exist.
            for (Field* linked : top->neighb)
                if (linked) AddUnique(changed, linked);
        }
    }
    // Relinking a cell moves the links of its neighbours: they are relinked
    // in a second pass, and what that moves only keeps its new link.
    std::vector<Field*> side;
    for (size_t i = 0, count = changed.size(); i < count; ++i) {
        Field& cell = *changed[i];
        ClearLinks(cell);
        for (int d = 0; d < kDirectionCount; ++d)
            RelinkDirection(scene, cell, d, [&](Field& touched) {
                if (!ContainsCell(changed, &touched)) AddUnique(side, &touched);
            });
    }
    for (Field* cell : side) AddUnique(changed, cell);
    // This pass appends to `changed` and not to `side`, so the list being looped over stays fixed.
    for (Field* cell : side) {
        ClearLinks(*cell);
        for (int d = 0; d < kDirectionCount; ++d)
            RelinkDirection(scene, *cell, d, [&](Field& touched) { AddUnique(changed, &touched); });
    }
    // Step lengths wait until both passes have settled the links.
    for (Field* cell : changed) {
        ComputeStepLengths(*cell);
        MarkRecomputed(*cell);
    }
}

void FieldMng::RecomputeRecorded(const CollisionQuery& scene)
{
    const std::vector<Field*> cells = RecomputedCells();
    // All links are cleared before any is remade, so a link found set in the next loop was made
    // there by its other end. `cells` is a local copy that hides the member.
    for (Field* cell : cells) {
        ReprobeCell(scene, *cell);
        ClearLinks(*cell);
    }
    for (Field* cell : cells)
        for (int d = 0; d < kDirectionCount; ++d)
            if (!cell->neighb[d]) RelinkDirection(scene, *cell, d, [](Field&) {});
    for (Field* cell : cells) ComputeStepLengths(*cell);
}

/*
 * Turns a fixed table of footprints into the shapes, covered cells, pass words and distances that
 * place units on the battle grid. BuildShapes copies the table in order, so one index names the
 * same shape in both, and coverage queries read their steps from the table itself. Pass words are
 * layered: the 2x2 words come from the field links, the other shapes combine them, and a last pass
 * makes the square shapes symmetrical. Reservations and measures collect cells by steps from a hub
 * at or beside the anchor, while list expansion floods straight links from the mask's second
 * reference cell.
 */
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/map/ShapeMng.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <unordered_set>

#include "TactGameLib/units/AtomicPlan.h"

namespace {

// Stands for "no distance" and starts each minimum search, so an empty footprint or a missing cell
// compares as farther than anything real.
constexpr float kFarAway = std::numeric_limits<float>::max();
constexpr int kFloodLimit = 10000;
constexpr int kAnchorWalkLimit = 1000;
constexpr int kPlaceableLimit = 999999;
constexpr int32_t kNeighbourMark = -10000;
// Seven bits hold the clearance in units of 4: more head room than that is
// as good as unlimited for every unit.
constexpr int kMaxClearanceUnits = 127;
// The low eight bits hold one step direction each, bit d for direction d; the ninth is the stand
// bit.
constexpr uint16_t kStepAndStandBits = 0x1FF;

// How a shape's covered cells are reached: from a hub (the anchor, or the
// anchor's free neighbour in `hub`), one free step each in `steps` (-1 the
// hub itself). The "4x4" reaches its far corner from a second hub.
struct SCoverage {
    // For crawlN the hub is the cell south of the anchor, from which all six covered cells are at
    // most one step away.
    int hub;
    std::vector<int> steps;
    // Left at kNoDirection it names the anchor itself, which is harmless because secondSteps is
    // empty then.
    int secondHub = kNoDirection;
    std::vector<int> secondSteps = {};
};

struct SShapeDefinition {
    const char* name;
    int cols;
    int rows;
    // A mask without a 3, such as the 3x3, uses its anchor as the second reference cell too.
    const char* mask;  // row by row, north row first: 2 anchor, 3 second reference cell
    std::vector<SShapeCircle> circles;
    SCoverage coverage;
};

// Never destroyed: a game ended by an exit handler (a lost display) still
// releases its units' footprints through this table after the statics
// made later than that handler are gone.
const std::vector<SShapeDefinition>& Definitions()
{
    static const std::vector<SShapeDefinition>* const definitions = new std::vector<SShapeDefinition>{
        {"2x2", 2, 2, "2113", {{25, -25, 0, 49}}, {kNoDirection, {-1, kEast, kSouth, kSouthEast}}},
        {"3x3",
         3,
         3,
         "111121111",
         {{0, 0, 0, 74}},
         {kNoDirection, {-1, kNorth, kNorthEast, kEast, kSouthEast, kSouth, kSouthWest, kWest, kNorthWest}}},
        {"4x4",
         4,
         4,
         "0110121111310110",
         {{25, -25, 0, 99}},
         {kNoDirection,
          {-1, kNorth, kNorthEast, kEast, kSouthEast, kSouth, kSouthWest, kWest},
          kSouthEast,
          {kNorthEast, kEast, kSouth, kSouthWest}}},
        {"crawlN",
         2,
         4,
         "21111300",
         {{25, -25, 0, 49}, {25, -100, 0, 49}},
         {kSouth, {-1, kNorth, kNorthEast, kEast, kSouthEast, kSouth}}},
        {"crawlNE",
         4,
         4,
         "0021011103100000",
         {{25, -25, 0, 49}, {-25, -75, 0, 49}},
         {kSouth, {-1, kNorth, kNorthEast, kEast, kSouth, kSouthWest, kWest}}},
        {"crawlE",
         4,
         2,
         "01210131",
         {{25, -25, 0, 49}, {-25, 0, 0, 49}},
         {kNoDirection, {-1, kEast, kSouthEast, kSouth, kSouthWest, kWest}}},
        {"crawlSE",
         4,
         4,
         "0000011001210011",
         {{25, -25, 0, 49}, {-25, 25, 0, 49}},
         {kNoDirection, {-1, kNorth, kEast, kSouthEast, kSouth, kWest, kNorthWest}}},
        {"crawlS",
         2,
         4,
         "00112311",
         {{25, -25, 0, 49}, {25, 50, 0, 49}},
         {kNoDirection, {-1, kNorth, kNorthEast, kEast, kSouthEast, kSouth}}},
        {"crawlSW",
         4,
         4,
         "0000011021301100",
         {{25, -25, 0, 49}, {75, 25, 0, 49}},
         {kEast, {-1, kNorth, kNorthEast, kEast, kSouth, kSouthWest, kWest}}},
        {"crawlW",
         4,
         2,
         "21101130",
         {{25, -25, 0, 49}, {100, -25, 0, 49}},
         {kEast, {-1, kEast, kSouthEast, kSouth, kSouthWest, kWest}}},
        {"crawlNW",
         4,
         4,
         "2100111001300000",
         {{25, -25, 0, 49}, {75, -75, 0, 49}},
         {kSouthEast, {-1, kNorth, kEast, kSouthEast, kSouth, kWest, kNorthWest}}},
    };
    return *definitions;
}

// Unpacks one table row: any mark but '0' is covered, and index i becomes column i % cols and row
// i / cols. In the 2x2 mask "2113" the 2 at index 0 gives anchor (0, 0) and the 3 at index 3 gives
// second cell (1, 1).
SShape MakeShape(const SShapeDefinition& definition)
{
    SShape shape;
    shape.name = definition.name;
    shape.cols = definition.cols;
    shape.rows = definition.rows;
    shape.circles = definition.circles;
    for (int i = 0; i < shape.cols * shape.rows; ++i) {
        const char mark = definition.mask[i];
        shape.mask.push_back(mark != '0' ? 1 : 0);
        if (mark == '2') {
            shape.centreCol = shape.secondCol = i % shape.cols;
            shape.centreRow = shape.secondRow = i / shape.cols;
        }
    }
    // A pass of its own lets a '3' win wherever it lies in the mask, since the pass above sets the
    // second cell to the anchor as a default.
    for (int i = 0; i < shape.cols * shape.rows; ++i) {
        if (definition.mask[i] != '3') continue;
        shape.secondCol = i % shape.cols;
        shape.secondRow = i / shape.cols;
    }
    return shape;
}

// The cell one step from `from` in d (-1 itself), straight or diagonal.
Field* StepFrom(Field* from, int d) { return d == kNoDirection ? from : DiagonalStep(from, d); }

// Pass word combination: the step and stand bits must hold in every word;
// the clearance is the tightest one that limits.
uint16_t Combine(uint16_t a, uint16_t b)
{
    const int ca = a >> Field::kClearanceShift;
    const int cb = b >> Field::kClearanceShift;
    // Zero means no ceiling rather than no room, so it must not win the minimum: 0 with 20 gives
    // 20, and 30 with 20 also gives 20.
    const int clearance = ca == 0 ? cb : (cb == 0 ? ca : std::min(ca, cb));
    return static_cast<uint16_t>((a & b & kStepAndStandBits) | clearance << Field::kClearanceShift);
}

}  // namespace

// For north-east without a direct link this tries east then north, then north then east, so a
// corner blocked on one side can still be rounded on the other. Straight directions have no such
// detour. The direction must be a real one; StepFrom filters out kNoDirection before calling.
Field* DiagonalStep(Field* cell, int d)
{
    if (!cell) return nullptr;
    if (!IsDiagonal(d)) return cell->GetNeighbour(d);
    if (Field* direct = cell->GetNeighbour(d)) return direct;
    const int right = TurnDirection(d, 1);
    const int left = TurnDirection(d, -1);
    Field* via = cell->GetNeighbour(right);
    if (Field* found = via ? via->GetNeighbour(left) : nullptr) return found;
    via = cell->GetNeighbour(left);
    return via ? via->GetNeighbour(right) : nullptr;
}

const Field* DiagonalStep(const Field* cell, int d) { return DiagonalStep(const_cast<Field*>(cell), d); }

// Only the shapes are ready after construction; the pass words wait for ComputePassWords.
ShapeMng::ShapeMng(FieldMng& fields) : grid(fields) { BuildShapes(); }

// Table order is the shape index that GetCoveredFields and CombinedWord rely on. Rebuilding
// empties the list first, so pointers obtained from GetShape do not survive it.
void ShapeMng::BuildShapes()
{
    shapes.clear();
    for (const SShapeDefinition& definition : Definitions()) shapes.push_back(MakeShape(definition));
}

const SShape* ShapeMng::GetShape(int shape) const
{
    return shape >= 0 && shape < ShapeCount() ? &shapes[static_cast<size_t>(shape)] : nullptr;
}

// Counts the mask, not the cells reachable on the map: 4 for the 2x2, 12 for the 4x4, 6 for a
// straight crawl shape and 7 for a diagonal one.
int ShapeMng::CellCount(int shape) const
{
    const SShape* s = GetShape(shape);
    return s ? static_cast<int>(std::count(s->mask.begin(), s->mask.end(), 1)) : 0;
}

// Tests whether the 2x2 block with x as its north-west cell is joined up, and with a direction
// also whether it can move one step that way. A step needs a sound block at the destination and a
// free link in d from each of the four cells, so no part of the body is dragged through a wall.
// The inner call passes kNoDirection, which keeps the recursion one level deep.
bool ShapeMng::BlockOk(const Field* x, int d) const
{
    if (!x || !x->passable) return false;
    const bool step = d != kNoDirection;
    if (step && !BlockOk(x->GetNeighbour(d), kNoDirection)) return false;
    const Field* e = x->GetNeighbour(kEast);
    const Field* s = x->GetNeighbour(kSouth);
    // Links are checked both ways, because a link that leads out need not lead back to the same
    // cell.
    if (!e || e->GetNeighbour(kWest) != x || !s || s->GetNeighbour(kNorth) != x) return false;
    const Field* se = DiagonalStep(x, kSouthEast);
    if (!se || DiagonalStep(se, kNorthWest) != x) return false;
    if (step && (!e->GetNeighbour(d) || !s->GetNeighbour(d) || !se->GetNeighbour(d))) return false;
    // Going east then south must meet the same cell as going south then east; otherwise the four
    // cells do not close into one block.
    return e->GetNeighbour(kSouth) == se && s->GetNeighbour(kEast) == se;
}

// The 2x2 word without its step bits, which RecomputePassWords adds later. Zero means the block
// cannot stand here at all.
uint16_t ShapeMng::StandWord(const Field& cell) const
{
    if (!BlockOk(&cell, kNoDirection)) return 0;
    const float clearance = static_cast<float>(FootprintClearance(grid.GetId(cell), 0));
    // Rounds up to units of 4, so a clearance of 10 becomes 3 units and 8 stays 2. A low ceiling
    // of 1 becomes 1 and not 0, which would read as unlimited.
    const int units = std::min(static_cast<int>(clearance / 4.0f + 0.999f), kMaxClearanceUnits);
    return static_cast<uint16_t>(Field::kStandBit | units << Field::kClearanceShift);
}

// Builds a larger shape's word from the 2x2 words of the blocks that tile it. The 3x3 is the
// blocks anchored at its centre and to the north, west and north-west; the 4x4 without corners is
// the four blocks straight around its anchor; a crawling body is the anchor's block and the one
// behind it. A bit survives only if each block has it.
uint16_t ShapeMng::CombinedWord(const Field& cell, int shape) const
{
    Field* x = const_cast<Field*>(&cell);
    std::vector<int> from;
    if (shape == 1) from = {kNoDirection, kNorth, kWest, kNorthWest};
    if (shape == 2) from = {kNorth, kSouth, kEast, kWest};
    if (shape >= kFirstCrawl) from = {kNoDirection, OppositeDirection(shape - kFirstCrawl)};
    // The neutral start for Combine: all step and stand bits set, and clearance 0 so that the
    // first real limit is taken over.
    uint16_t word = 0xFFFF & ~(0x7F << Field::kClearanceShift);
    for (const int d : from) {
        const Field* reached = StepFrom(x, d);
        if (!reached) return 0;
        word = Combine(word, reached->passWord[0]);
    }
    return word;
}

// Keeps a step only if the way back is allowed too. For a step east, bit 2 here is paired with bit
// 6 of the eastern cell, and whichever of the two stands alone is cleared.
void ShapeMng::SymmetryPass(Field& cell, int shape) const
{
    for (int d = 0; d < kDirectionCount; ++d) {
        Field* next = cell.GetNeighbour(d);
        const uint16_t bit = static_cast<uint16_t>(1 << d);
        const uint16_t back = static_cast<uint16_t>(1 << OppositeDirection(d));
        if ((cell.passWord[shape] & bit) && (!next || !(next->passWord[shape] & back)))
            cell.passWord[shape] &= static_cast<uint16_t>(~bit);
        else if (!(cell.passWord[shape] & bit) && next && (next->passWord[shape] & back))
            next->passWord[shape] &= static_cast<uint16_t>(~back);
    }
}

// The order matters: combined words read the 2x2 words of neighbouring cells, so these must be
// finished for the whole list first. Cells outside the list are read with the words they already
// have, and the symmetry pass may clear bits in them. A caller must therefore list each cell whose
// block or combination touches a change, not just the changed cell.
void ShapeMng::RecomputePassWords(std::span<Field* const> cells)
{
    for (Field* cell : cells) cell->passWord[0] = StandWord(*cell);
    for (Field* cell : cells) {
        // Where the 2x2 block cannot stand there is no step to test either, and the word stays 0.
        if (cell->passWord[0] == 0) continue;
        for (int d = 0; d < kDirectionCount; ++d)
            if (BlockOk(cell, d)) cell->passWord[0] |= static_cast<uint16_t>(1 << d);
    }
    for (int shape = 1; shape < ShapeCount(); ++shape)
        for (Field* cell : cells) cell->passWord[shape] = CombinedWord(*cell, shape);
    for (int shape = 0; shape <= 2; ++shape)
        for (Field* cell : cells) SymmetryPass(*cell, shape);
}

void ShapeMng::ComputePassWords()
{
    std::vector<Field*> cells;
    for (Field& cell : grid.Cells()) cells.push_back(&cell);
    RecomputePassWords(cells);
}

// The offset leads from the anchor's centre to the middle of the whole mask, empty rows included.
// For crawlN, 2 columns by 4 rows with the anchor at (0, 0), that is half a cell east and one and
// a half cells south. The y part is negated because rows grow southward while y grows northward.
jrx::SVec3 ShapeMng::GetShapePosition(const SFieldId& id, int shape) const
{
    const SShape* s = GetShape(shape);
    if (!s) return {0.0f, 0.0f, 0.0f};
    const jrx::SVec3 offset{(s->cols * 0.5f - s->centreCol) * FieldMng::kCellSize - FieldMng::kHalfCell,
                            -((s->rows * 0.5f - s->centreRow) * FieldMng::kCellSize - FieldMng::kHalfCell), 0.0f};
    const Field* cell = grid.GetField(id);
    return cell ? grid.GetFieldPosition(*cell) + offset : offset;
}

jrx::SVec3 ShapeMng::GetShapePositionAtField(const Field* cell, int shape) const
{
    if (!cell || !GetShape(shape)) return {0.0f, 0.0f, 0.0f};
    return GetShapePosition(grid.GetId(*cell), shape);
}

void ShapeMng::GetCoveredFields(const Field& cell, int shape, std::vector<Field*>& out) const
{
    // A valid index here is also valid in the table, as the shapes are made from it one for one.
    if (!GetShape(shape)) return;
    const SCoverage& coverage = Definitions()[static_cast<size_t>(shape)].coverage;
    Field* x = const_cast<Field*>(&cell);
    Field* hub = StepFrom(x, coverage.hub);
    if (!hub) return;
    for (const int d : coverage.steps)
        if (Field* covered = StepFrom(hub, d)) out.push_back(covered);
    Field* second = StepFrom(x, coverage.secondHub);
    for (const int d : coverage.secondSteps)
        if (Field* covered = second ? StepFrom(second, d) : nullptr) out.push_back(covered);
}

// Lays the mask's second reference cell on `start` and spreads through straight links inside the
// mask. For the 2x2 `start` becomes the south-east cell, so the result is the block to its
// north-west, unlike GetCoveredFields, which treats its cell as the anchor.
void ShapeMng::FloodFill(Field& start, const SShape& shape, std::vector<Field*>& out) const
{
    struct SVisit {
        Field* cell;
        int col;
        int row;
    };
    // Visits are remembered by mask position, not by field, so there is at most one entry per
    // covered mask cell.
    std::vector<bool> visited(shape.mask.size(), false);
    std::deque<SVisit> queue{{&start, shape.secondCol, shape.secondRow}};
    visited[static_cast<size_t>(shape.secondRow * shape.cols + shape.secondCol)] = true;
    for (int taken = 0; !queue.empty() && taken < kFloodLimit; ++taken) {
        const SVisit visit = queue.front();
        queue.pop_front();
        out.push_back(visit.cell);
        for (const int d : {kNorth, kEast, kSouth, kWest}) {
            const int col = visit.col + kDirectionSteps[d].dx;
            const int row = visit.row - kDirectionSteps[d].dy;
            Field* next = visit.cell->GetNeighbour(d);
            // Covers has to come before the visited lookup: it rejects columns and rows outside
            // the mask, for which the index would be wrong.
            if (!next || !shape.Covers(col, row) || visited[static_cast<size_t>(row * shape.cols + col)]) continue;
            visited[static_cast<size_t>(row * shape.cols + col)] = true;
            queue.push_back({next, col, row});
        }
    }
}

void ShapeMng::ExpandByFootprint(std::vector<Field*>& cells, int shape, bool distinct) const
{
    const SShape* s = GetShape(shape);
    if (!s) return;
    std::unordered_set<Field*> present(cells.begin(), cells.end());
    // The count is fixed before anything is appended, so added cells are not expanded in turn.
    // Without `distinct` each expanded cell shows up again, as its own flood begins with it.
    const size_t count = cells.size();
    for (size_t i = 0; i < count && cells[i]; ++i) {
        std::vector<Field*> covered;
        FloodFill(*cells[i], *s, covered);
        for (Field* cell : covered)
            if (!distinct || present.insert(cell).second) cells.push_back(cell);
    }
}

void ShapeMng::ExpandIdsByFootprint(std::vector<SFieldId>& ids, int shape, bool distinct) const
{
    const SShape* s = GetShape(shape);
    if (!s) return;
    const size_t count = ids.size();
    for (size_t i = 0; i < count; ++i) {
        Field* cell = grid.GetField(ids[i]);
        // The first id without a cell ends the whole expansion; later ids stay in the list but are
        // not expanded.
        if (!cell) break;
        std::vector<Field*> covered;
        FloodFill(*cell, *s, covered);
        for (const Field* c : covered) {
            const SFieldId id = grid.GetId(*c);
            if (!distinct || std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
        }
    }
}

// Uses the fields' marks as the visited set, so entries must not be null, and whatever marks these
// cells carried before are gone: all end at 0.
void ShapeMng::AddStraightNeighbours(std::vector<Field*>& cells) const
{
    for (Field* cell : cells) cell->mark = kNeighbourMark;
    const size_t count = cells.size();
    for (size_t i = 0; i < count; ++i) {
        for (const int d : {kNorth, kEast, kSouth, kWest}) {
            Field* next = cells[i]->GetNeighbour(d);
            if (!next || next->mark == kNeighbourMark) continue;
            next->mark = kNeighbourMark;
            cells.push_back(next);
        }
    }
    for (Field* cell : cells) cell->mark = 0;
}

// Walks columns first, then rows. With the 2x2 and mask cell (1, 1) it goes one cell west and one
// north to reach anchor (0, 0). A missing link ends the walk at the cell reached so far; null is
// returned only for an unknown shape or a position outside the mask.
Field* ShapeMng::WalkToAnchor(Field& cell, int shape, int col, int row) const
{
    const SShape* s = GetShape(shape);
    if (!s || col < 0 || row < 0 || col >= s->cols || row >= s->rows) return nullptr;
    Field* at = &cell;
    for (int i = 0; i < kAnchorWalkLimit && col != s->centreCol; ++i) {
        Field* next = at->GetNeighbour(col < s->centreCol ? kEast : kWest);
        if (!next) return at;
        col += col < s->centreCol ? 1 : -1;
        at = next;
    }
    for (int i = 0; i < kAnchorWalkLimit && row != s->centreRow; ++i) {
        Field* next = at->GetNeighbour(row < s->centreRow ? kSouth : kNorth);
        if (!next) return at;
        row += row < s->centreRow ? 1 : -1;
        at = next;
    }
    return at;
}

// Tries the cell under each covered part of the mask in turn, and stops at the first anchor that
// can stand.
bool ShapeMng::AnyPlacementCanStand(Field& cell, int shape, int height) const
{
    const SShape* s = GetShape(shape);
    if (!s) return false;
    for (int row = 0; row < s->rows; ++row)
        for (int col = 0; col < s->cols; ++col) {
            const Field* anchor = s->Covers(col, row) ? WalkToAnchor(cell, shape, col, row) : nullptr;
            if (anchor && anchor->CanStand(shape, height)) return true;
        }
    return false;
}

// Compares squared distances from the shape's middle, not from its anchor, to the point. On a tie
// the mask cell met first, row by row, wins. Whether the unit can stand there is not tested.
Field* ShapeMng::BestAnchorNear(Field& cell, int shape, const jrx::SVec3& point) const
{
    const SShape* s = GetShape(shape);
    if (!s) return nullptr;
    Field* best = nullptr;
    float bestDistance = kFarAway;
    for (int row = 0; row < s->rows; ++row)
        for (int col = 0; col < s->cols; ++col) {
            Field* anchor = s->Covers(col, row) ? WalkToAnchor(cell, shape, col, row) : nullptr;
            if (!anchor) continue;
            const float distance = GetShapePositionAtField(anchor, shape).DistanceSq(point);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = anchor;
            }
        }
    return best;
}

Field* ShapeMng::NearestPlaceable(const TactUnit& unit, Field& start) const
{
    // The search reads an estimate of -1 as unvisited, so it takes over the fields' search marks
    // and resets them before and after. It must not run while another search still needs them.
    grid.ResetSearchMarks();
    Field* found = nullptr;
    std::deque<Field*> queue{&start};
    start.searchEstimate = 0;
    for (int taken = 0; !queue.empty() && taken < kPlaceableLimit && !found; ++taken) {
        Field* cell = queue.front();
        queue.pop_front();
        // The start is tested first, and each link counts as one step whether straight or
        // diagonal. A hit still queues its neighbours, but the loop condition ends the search
        // before they are taken.
        if (unit.CanStandAt(grid.GetId(*cell), false, false)) found = cell;
        for (int d = 0; d < kDirectionCount; ++d) {
            Field* next = cell->GetNeighbour(d);
            if (!next || next->searchEstimate != -1) continue;
            next->searchEstimate = 0;
            queue.push_back(next);
        }
    }
    grid.ResetSearchMarks();
    return found;
}

// Pivots the body on its rear 2x2 block. Facing north with the anchor at column 0, row 0, the rear
// block lies at row 1; turning east puts the new anchor at column 1, row 1, whose rear block is
// the same one. Both output values stay untouched on failure.
bool ShapeMng::TurnCrawlingAnchor(const CAtomicPlan& step, int newDir, SFieldId& id, int& shape) const
{
    const int facing = step.stance.dir;
    if (step.stance.stand != kProne) return true;
    if (!IsDirection(newDir) || !IsDirection(facing)) return false;
    const Field* cell = grid.GetField(id);
    const Field* back = cell ? cell->GetNeighbour(OppositeDirection(facing)) : nullptr;
    const Field* turned = back ? back->GetNeighbour(newDir) : nullptr;
    if (!turned) return false;
    id = grid.GetId(*turned);
    shape = kFirstCrawl + newDir;
    return true;
}

void ShapeMng::ReserveFootprint(const Field& cell, int shape, TTick start, TTick length, int owner, int kind) const
{
    std::vector<Field*> covered;
    GetCoveredFields(cell, shape, covered);
    for (Field* c : covered) c->AddReservation(start, length, owner, kind);
}

// The covered cells are worked out afresh from the current links, so this undoes ReserveFootprint
// only while those links still lead to the same cells and the other arguments are equal.
void ShapeMng::UnreserveFootprint(const Field& cell, int shape, TTick start, TTick length, int owner, int kind) const
{
    std::vector<Field*> covered;
    GetCoveredFields(cell, shape, covered);
    for (Field* c : covered) c->RemoveReservation(start, length, owner, kind);
}

// Puts the anchor in front of its coverage, so the anchor is listed twice. Callers that take a
// minimum or maximum are not affected.
std::vector<Field*> ShapeMng::Covered(const SFieldId& id, int shape) const
{
    std::vector<Field*> cells;
    Field* anchor = grid.GetField(id);
    if (!anchor || !GetShape(shape)) return cells;
    cells.push_back(anchor);
    GetCoveredFields(*anchor, shape, cells);
    return cells;
}

// Cells with ceiling 0 are open above and are skipped: 0, 120 and 80 give 80. A result of 0 means
// no limit, or an unknown id or shape.
int ShapeMng::FootprintClearance(const SFieldId& id, int shape) const
{
    int clearance = 0;
    for (const Field* cell : Covered(id, shape))
        if (cell->ceil != 0 && (clearance == 0 || cell->ceil < clearance)) clearance = cell->ceil;
    return clearance;
}

float ShapeMng::HeightSpan(const SFieldId& id, int shape) const
{
    const std::vector<Field*> cells = Covered(id, shape);
    if (cells.empty()) return 0.0f;
    // The covered list starts again with the anchor's own entry.
    float low = cells[0]->height, high = cells[0]->height;
    for (size_t i = 2; i < cells.size(); ++i) {
        low = std::min(low, cells[i]->height);
        high = std::max(high, cells[i]->height);
    }
    return high - low;
}

bool ShapeMng::IsOnStairsSlope(const SFieldId& id, int shape) const
{
    const std::vector<Field*> cells = Covered(id, shape);
    bool stairs = false;
    for (size_t i = 0; i < cells.size(); ++i)
        if (i != 1 && (cells[i]->mat & Field::kStairsBit) != 0) stairs = true;
    // Stairs alone are not enough: a footprint whose heights differ by 1.0 or less counts as
    // level.
    return stairs && HeightSpan(id, shape) > 1.0f;
}

float ShapeMng::GetSlope(const SFieldId& id, int shape) const
{
    constexpr float kRadiansToDegrees = 57.29578f;
    float steepest = 0.0f;
    for (const Field* cell : Covered(id, shape)) {
        const float length = cell->normal.Length();
        // The clamp catches rounding that would push the ratio just past 1 and make acos return
        // NaN. A normal of (1, 0, 1) gives a ratio of about 0.707, hence 45 degrees after the
        // conversion below.
        if (length > 0.0f) steepest = std::max(steepest, std::acos(std::clamp(cell->normal.z / length, -1.0f, 1.0f)));
    }
    return steepest * kRadiansToDegrees;
}

// On equal levels the earlier cell keeps its node, so the anchor, listed first, is preferred. An
// unknown id or shape gives -1 with node 0.
int ShapeMng::MaxLevelInFootprint(const SFieldId& id, int shape, int32_t& nodeId) const
{
    int best = -1;
    nodeId = 0;
    for (const Field* cell : Covered(id, shape))
        if (cell->level > best) {
            best = cell->level;
            nodeId = cell->nodeId;
        }
    return best;
}

// Measures between cell positions, not edges, so footprints sharing a cell are 0 apart and
// touching ones are still a cell apart. An unknown shape covers nothing and yields the largest
// float.
float ShapeMng::FootprintDistance(const Field* cellA, int shapeA, const Field* cellB, int shapeB) const
{
    if (!cellA || !cellB) return kFarAway;
    std::vector<Field*> a;
    GetCoveredFields(*cellA, shapeA, a);
    float best = kFarAway;
    for (const Field* cell : a) best = std::min(best, DistanceToFootprint(*cell, *cellB, shapeB));
    return best;
}

float ShapeMng::DistanceToFootprint(const Field& cell, const Field& cellB, int shapeB) const
{
    std::vector<Field*> b;
    GetCoveredFields(cellB, shapeB, b);
    const jrx::SVec3 from = grid.GetFieldPosition(cell);
    float best = kFarAway;
    for (const Field* other : b) best = std::min(best, std::sqrt(from.DistanceSq(grid.GetFieldPosition(*other))));
    return best;
}

// The smallest gap between the circle outlines, negative when they overlap. Two 2x2 units with
// level anchors 100 apart give 100 - 49 - 49 = 2; at 50 apart the result is -48. Only the anchors'
// positions and the table count here, not which cells are linked.
float ShapeMng::CircleDistance(int shapeA, const Field* cellA, int shapeB, const Field* cellB) const
{
    const SShape* a = GetShape(shapeA);
    const SShape* b = GetShape(shapeB);
    if (!a || !b || !cellA || !cellB) return kFarAway;
    const jrx::SVec3 posA = grid.GetFieldPosition(*cellA);
    const jrx::SVec3 posB = grid.GetFieldPosition(*cellB);
    float best = kFarAway;
    for (const SShapeCircle& ca : a->circles)
        for (const SShapeCircle& cb : b->circles) {
            const jrx::SVec3 pa = posA + jrx::SVec3{ca.x, ca.y, ca.z};
            const jrx::SVec3 pb = posB + jrx::SVec3{cb.x, cb.y, cb.z};
            best = std::min(best, std::sqrt(pa.DistanceSq(pb)) - ca.radius - cb.radius);
        }
    return best;
}

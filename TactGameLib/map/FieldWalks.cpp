// The field grid's terrain sampling and its walks over walkable links.
#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_set>

#include "TactGameLib/map/FieldMng.h"
#include "jrxkit/core/math/Angles.h"

namespace {

constexpr int kTraceSteps = 100;
constexpr int kRadiusExpansions = 100000;
constexpr int kRandomRings = 1000;

// The cells and weights of a ground sample: C alone, C and one neighbour, or
// the four corners of the bilinear patch.
struct SSample {
    const Field* cells[4] = {};
    float weights[4] = {};
};

// Picks the cells to blend and weights that sum to 1. A point outside the cell's own square gets
// that cell alone. If either direction is negative, both are chosen anew from the quadrant the
// point lies in. A quarter cell off on both axes gives 0.5625 for the cell, 0.1875 for each
// straight neighbour and 0.0625 for the diagonal one.
SSample PlanSample(const jrx::SVec3& centre, float x, float y, const Field& cell, int dx, int dy)
{
    SSample sample;
    sample.cells[0] = &cell;
    sample.weights[0] = 1.0f;
    if (std::abs(x - centre.x) > FieldMng::kHalfCell || std::abs(y - centre.y) > FieldMng::kHalfCell) return sample;
    if (dx < 0 || dy < 0) {
        dy = y < centre.y ? kSouth : kNorth;
        dx = x < centre.x ? kWest : kEast;
    }
    const float fx = std::abs(x - centre.x) / FieldMng::kCellSize;
    const float fy = std::abs(y - centre.y) / FieldMng::kCellSize;
    const Field* a = cell.GetNeighbour(dx);
    const Field* b = cell.GetNeighbour(dy);
    const Field* d = a ? a->GetNeighbour(dy) : nullptr;
    // The diagonal cell may be linked through just one of the two straight neighbours, so both
    // routes are tried. If neither leads there, the blend falls back to two cells and prefers the
    // one along dx.
    if (!d && b) d = b->GetNeighbour(dx);
    if (a && b && d) {
        sample = {{&cell, a, b, d}, {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy}};
    } else if (a) {
        sample = {{&cell, a}, {1 - fx, fx}};
    } else if (b) {
        sample = {{&cell, b}, {1 - fy, fy}};
    }
    return sample;
}

// The straight step towards a coordinate `offset` away from a cell centre
// along one axis: `plus` beyond the square's edge, `minus` before it, -1 inside.
int AxisStep(float offset, int plus, int minus)
{
    // A point exactly on the edge counts as inside, which keeps a trace from stepping on for it.
    if (offset > FieldMng::kHalfCell) return plus;
    if (offset < -FieldMng::kHalfCell) return minus;
    return kNoDirection;
}

// The diagonal between a north/south and an east/west step.
int DiagonalBetween(int ns, int ew)
{
    // Anything but kNorth is taken as south and anything but kEast as west, so both steps must be
    // real ones, not kNoDirection.
    if (ns == kNorth) return ew == kEast ? kNorthEast : kNorthWest;
    return ew == kEast ? kSouthEast : kSouthWest;
}

}  // namespace

bool FieldMng::CanStep(const Field& cell, int shape, int d, int height, const Field*& neighbour)
{
    neighbour = nullptr;
    // The direction and shape checks must come first, as they guard the shift and the array index.
    // Each direction has one bit in the shape's word: direction 3 is tested with 8.
    if (!IsDirection(d) || shape < 0 || shape >= Field::kShapeWords || !(cell.passWord[shape] & (1 << d))) return false;
    const Field* next = cell.GetNeighbour(d);
    if (!next || !next->CanStand(shape, height)) return false;
    neighbour = next;
    return true;
}

// Unlike CanStep, this ignores the pass bits: a linked neighbour on which the shape can stand is
// enough.
bool FieldMng::CanStepAnyDirection(const Field& cell, int shape, int d, int height, const Field*& neighbour)
{
    neighbour = IsDirection(d) ? cell.GetNeighbour(d) : nullptr;
    return neighbour && neighbour->CanStand(shape, height);
}

float FieldMng::GetGroundHeight(float x, float y, const Field& cell, int dx, int dy) const
{
    const SSample sample = PlanSample(GetFieldPosition(cell), x, y, cell, dx, dy);
    float value = 0.0f;
    // Unused slots are null and lie at the end, so the first null cell ends the sum.
    for (int i = 0; i < 4 && sample.cells[i]; ++i) value += sample.weights[i] * sample.cells[i]->height;
    return value;
}

jrx::SVec3 FieldMng::GetGroundNormal(float x, float y, const Field& cell, int dx, int dy) const
{
    const SSample sample = PlanSample(GetFieldPosition(cell), x, y, cell, dx, dy);
    jrx::SVec3 value{0.0f, 0.0f, 0.0f};
    for (int i = 0; i < 4 && sample.cells[i]; ++i) {
        value.x += sample.weights[i] * sample.cells[i]->normal.x;
        value.y += sample.weights[i] * sample.cells[i]->normal.y;
        value.z += sample.weights[i] * sample.cells[i]->normal.z;
    }
    // The blend is not brought back to unit length: (0.6, 0, 0.8) and (-0.6, 0, 0.8) in equal
    // parts give (0, 0, 0.8).
    return value;
}

const Field* FieldMng::TraceToPoint(const Field& cell, const jrx::SVec3& target, bool allowPartial, bool rejectAbove,
                                    std::optional<TTick> shutDoorsAt) const
{
    // Treats a neighbour with a door reservation at the given tick as if it were not linked.
    // Without a tick, doors are ignored. The start cell is not tested.
    const auto open = [shutDoorsAt](const Field* next) -> const Field* {
        if (!next || !shutDoorsAt) return next;
        const bool shut = next->HasReservationOfKindAt(*shutDoorsAt, SReservation::kDoorClosed) ||
                          next->HasReservationOfKindAt(*shutDoorsAt, SReservation::kDoorLocked);
        return shut ? nullptr : next;
    };
    const Field* current = &cell;
    const Field* result = nullptr;
    for (int step = 0;; ++step) {
        const jrx::SVec3 centre = GetFieldPosition(*current);
        const int ew = AxisStep(target.x - centre.x, kEast, kWest);
        const int ns = AxisStep(target.y - centre.y, kNorth, kSouth);
        // The trace ends in the cell whose square holds the target in x and y. After 100 steps the
        // cell reached by then is taken as the result, whatever allowPartial says.
        if ((ew == kNoDirection && ns == kNoDirection) || step == kTraceSteps) {
            result = current;
            break;
        }
        // East or west is tried first, then north or south, and the diagonal only when both
        // straight steps fail. A target off along one axis has a single candidate, so there is no
        // way round an obstacle.
        const Field* next = open(current->GetNeighbour(ew != kNoDirection ? ew : ns));
        if (!next && ew != kNoDirection && ns != kNoDirection) next = open(current->GetNeighbour(ns));
        if (!next && ew != kNoDirection && ns != kNoDirection)
            next = open(current->GetNeighbour(DiagonalBetween(ns, ew)));
        if (!next) {
            result = allowPartial ? current : nullptr;
            break;
        }
        current = next;
    }
    // Applies to a partial result as well: a cell higher than the target's z gives null.
    if (result && rejectAbove && result->height > target.z) return nullptr;
    return result;
}

SFieldId FieldMng::OffsetField(const SFieldId& id, const SFieldId& fromId, const SFieldId& toId,
                               float angleDegrees) const
{
    const Field* cell = GetField(id);
    if (!cell) return id;
    const jrx::SVec3 from = GetFieldPositionById(fromId);
    const jrx::SVec3 to = GetFieldPositionById(toId);
    const float angle = angleDegrees * jrx::kRoundPiRadiansPerDegree;
    const float ox = to.x - from.x;
    const float oy = to.y - from.y;
    jrx::SVec3 target = GetFieldPosition(*cell);
    // Turns the offset counter-clockwise before adding it: (50, 0) at 90 degrees becomes (0, 50).
    // The partial trace then stops at the last cell it can reach on the way.
    target.x += ox * std::cos(angle) - oy * std::sin(angle);
    target.y += ox * std::sin(angle) + oy * std::cos(angle);
    const Field* reached = TraceToPoint(*cell, target, true, false);
    return reached ? GetId(*reached) : id;
}

int FieldMng::GetMaxLevelAlong(const SFieldId& id, int d, int steps, int32_t& nodeId) const
{
    nodeId = 0;
    const Field* cell = GetField(id);
    if (!cell) return -1;
    int best = -1;
    for (int i = 0; i < steps && cell; ++i, cell = cell->GetNeighbour(d)) {
        // The strict comparison keeps the node of the first cell among equal levels. The start
        // cell counts as one of the steps, so 3 steps look at it and two neighbours.
        if (cell->level > best) {
            best = cell->level;
            nodeId = cell->nodeId;
        }
        // Without a direction just the start cell is examined; leaving here avoids asking for a
        // neighbour in no direction.
        if (d == kNoDirection) break;
    }
    return best;
}

void FieldMng::CollectWithinRadius(const Field& start, float radius, std::vector<const Field*>& out,
                                   bool clearList) const
{
    if (clearList) out.clear();
    out.push_back(&start);
    const jrx::SVec3 origin = GetFieldPosition(start);
    const float limit = radius * radius;
    // Covers this call alone: with clearList false, cells already in the list can be added a
    // second time.
    std::unordered_set<const Field*> seen{&start};
    std::deque<const Field*> queue{&start};
    for (int expansions = 0; !queue.empty() && expansions < kRadiusExpansions; ++expansions) {
        const Field* cell = queue.front();
        queue.pop_front();
        for (int d = 0; d < kDirectionCount; ++d) {
            const Field* next = cell->GetNeighbour(d);
            if (!next || !seen.insert(next).second) continue;
            // Cells beyond the radius are not expanded, so one inside it that is linked only
            // through outside cells is not found.
            if (GetFieldPosition(*next).DistanceSq(origin) > limit) continue;
            out.push_back(next);
            queue.push_back(next);
        }
    }
}

void FieldMng::CollectInBox(const float box[6], std::vector<const Field*>& out, bool shrink) const
{
    const float maxX = box[0], maxY = box[1], maxZ = box[2], minX = box[3], minY = box[4];
    // A column bound kept within -1..size, so that no box converts out of range.
    auto bound = [](double columns, int32_t start, int32_t size) {
        double c = columns - start;
        // The negated test also catches NaN, which fails each comparison. Clamping has to happen
        // before the cast, since converting a double outside the integer's range is undefined.
        if (!(c >= -1.0)) c = -1.0;
        return static_cast<int32_t>(std::min(c, static_cast<double>(size)));
    };
    auto range = [&](double low, double high, int32_t start, int32_t size, int32_t& first, int32_t& end) {
        const double cell = kCellSize;
        // The end is exclusive: a box from 1.2 to 4.7 cells gives 2 and 4, so columns 2 and 3
        // before start is subtracted.
        first = bound(std::ceil(low / cell), start, size);
        end = bound(std::floor(high / cell), start, size);
        if (!shrink) return;
        first = bound(std::floor((low + 12.5) / cell), start, size);
        end = bound(std::ceil((high - 12.5) / cell), start, size);
        if (first < end) return;
        // A box too narrow for the margins would yield no column, so the range is widened to those
        // it touches: 2.6 to 2.9 cells gives column 2.
        first = bound(std::floor(low / cell), start, size);
        end = bound(std::ceil(high / cell), start, size);
    };
    int32_t x0, x1, y0, y1;
    range(minX, maxX, startX, width, x0, x1);
    range(minY, maxY, startY, height, y0, y1);
    // The bounds can still be -1 here, so they are cut to the grid before the lookup. Each column
    // adds at most one cell.
    for (int32_t x = std::max(x0, 0); x < std::min(x1, width); ++x)
        for (int32_t y = std::max(y0, 0); y < std::min(y1, height); ++y)
            if (const Field* cell = GetCellAtOrBelow(x, y, maxZ)) out.push_back(cell);
}

const Field* FieldMng::FindRandomStandable(bool checkFootprint, int shape, int unitHeight)
{
    // An empty grid has to leave before the random draws, which take the grid's size as their
    // range.
    if (IsEmpty()) return nullptr;
    const int32_t sx = static_cast<int32_t>(random.Random(static_cast<uint32_t>(width)));
    const int32_t sy = static_cast<int32_t>(random.Random(static_cast<uint32_t>(height)));
    auto pick = [&](int32_t x, int32_t y) -> const Field* {
        for (const Field& cell : Column(x, y))
            if (cell.passable && (!checkFootprint || cell.CanStand(shape, unitHeight))) return &cell;
        return nullptr;
    };
    if (const Field* found = pick(sx, sy)) return found;
    // Searches square rings of growing distance around the drawn column, so the result is close to
    // it but not evenly spread: columns beside large gaps come up more often.
    for (int32_t r = 1; r <= kRandomRings; ++r) {
        const bool westIn = sx - r >= 0, eastIn = sx + r < width, southIn = sy - r >= 0, northIn = sy + r < height;
        // Once a ring lies outside the grid on all four sides, larger ones do too.
        if (!westIn && !eastIn && !southIn && !northIn) break;
        const int32_t yLow = std::max(sy - r, 0), yHigh = std::min(sy + r, height - 1);
        const int32_t xLow = std::max(sx - r, 0), xHigh = std::min(sx + r, width - 1);
        // The inside flag keeps columns off the grid from being read, and the other axis is
        // already clamped. Corners are visited twice, which does not change the result.
        for (const auto& [inside, x] : {std::pair{westIn, sx - r}, std::pair{eastIn, sx + r}})
            for (int32_t y = yLow; inside && y <= yHigh; ++y)
                if (const Field* found = pick(x, y)) return found;
        for (const auto& [inside, y] : {std::pair{southIn, sy - r}, std::pair{northIn, sy + r}})
            for (int32_t x = xLow; inside && x <= xHigh; ++x)
                if (const Field* found = pick(x, y)) return found;
    }
    return nullptr;
}

const Field* FieldMng::FindStandableNear(const jrx::SVec3& point, int shape, int unitHeight) const
{
    const Field* best = nullptr;
    float bestDistance = 0.0f;
    // Scans the whole grid and ignores links, so the nearest cell may not be reachable on foot
    // from the point. Squared distances are enough for comparing, and on a tie the earlier cell
    // stays.
    for (const Field& cell : cells) {
        if (!cell.CanStand(shape, unitHeight)) continue;
        const float distance = (GetFieldPosition(cell) - point).LengthSq();
        if (!best || distance < bestDistance) {
            best = &cell;
            bestDistance = distance;
        }
    }
    return best;
}

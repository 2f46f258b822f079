/*
 * Runs a door through a tick-ordered list of states and mirrors its closed stretches as
 * reservations on the grid fields under it. Update takes the entry for the coming tick, drops
 * older ones and, when the player sees a change between open and closed, swaps the shown half and
 * plays a sound. The door keeps no record of its reservations: they are recomputed from the list,
 * so they must be released before the list changes and applied again after. The true `state` and
 * the displayed stateLastSeenByPlayer may differ until the door is seen.
 */
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/nodes/Door.h"

#include <algorithm>
#include <cfloat>
#include <iterator>
#include <limits>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/perception/LineOfSight.h"
#include "TactGameLib/map/BoxOps.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/nodes/NodeInfoDestruct.h"
#include "TactGameLib/nodes/NodesInfoMng.h"
#include "VyxLib/database/GameConstants.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace {

// A sample point counts as seen when the line of sight is clear up to
// this far before it.
constexpr float kSightMargin = 30.0f;

TTick DoorTick()
{
    const TactGame* game = TactGame::GetTactGame();
    return game ? static_cast<TTick>(game->gameTick) : 0;
}

bool IsClosedState(int32_t state) { return state == Door::kClosed || state == Door::kLocked; }

}  // namespace

// --- schedule ---------------------------------------------------------------------------------

Door::State Door::GetStateEntryAt(TTick tick) const
{
    // With entries at 10 and 40, tick 39 gives the first, tick 40 the second, and tick 5 this open
    // default.
    State entry{kOpen, -1, tick};
    for (const State& listed : stateList) {
        // Stopping early relies on the ascending ticks AddState keeps; among entries of the same
        // tick the last one wins.
        if (listed.tick > tick) break;
        entry = listed;
    }
    return entry;
}

// Neighbouring closed entries give overlapping intervals: closed at 10, locked at 20 and open at
// 50 yield (10, 40, 2) and (20, 30, 3). Adding and removing both go through here, so their
// intervals match.
template <typename Fn>
void Door::ForEachClosedInterval(size_t first, size_t end, Fn fn) const
{
    for (size_t i = first; i < end; ++i) {
        const State& entry = stateList[i];
        if (!IsClosedState(entry.state)) continue;
        TTick length = kTickNever;
        // The search runs to the end of the list, not to `end`, so a partial pass gets the same
        // lengths as the full pass that applied them.
        for (size_t j = i + 1; j < stateList.size(); ++j)
            if (CountsAsOpen(stateList[j].state)) {
                length = TickDifference(stateList[j].tick, entry.tick);
                break;
            }
        fn(entry.tick, length, entry.state);
    }
}

void Door::ReserveFields(TTick start, TTick length, int kind, bool add) const
{
    for (Field* field : fields) {
        if (!field) continue;
        if (add)
            field->AddReservation(start, length, id, kind);
        else
            field->RemoveReservation(start, length, id, kind);
    }
}

void Door::ApplyReservations()
{
    ForEachClosedInterval(0, stateList.size(),
                          [this](TTick start, TTick length, int kind) { ReserveFields(start, length, kind, true); });
}

// Must run while the list is still the one that was applied. If an opening at 50 were added first,
// a door closed at 10 would release a length of 40 instead of the endless one it holds.
void Door::RemoveReservations()
{
    ForEachClosedInterval(0, stateList.size(),
                          [this](TTick start, TTick length, int kind) { ReserveFields(start, length, kind, false); });
}

void Door::AddState(int32_t newState, TTick tick, int32_t unitId)
{
    // Strictly greater, so a second entry for the same tick lands behind the first and takes
    // precedence.
    const auto after =
        std::find_if(stateList.begin(), stateList.end(), [tick](const State& s) { return s.tick > tick; });
    stateList.insert(after, State{newState, stateList.empty() ? -1 : unitId, tick});
}

void Door::ScheduleState(int32_t newState, TTick tick, int32_t unitId)
{
    // A new entry can shorten the closed interval before it, hence the full release and reapply
    // around the insertion.
    RemoveReservations();
    AddState(newState, tick, unitId);
    ApplyReservations();
}

// The schedule starts over at `tick` with the door's state alone. When that
// is the state already in effect it keeps the tick it took effect at: a
// prediction restarts the schedules whenever the squad's orders change,
// and the rebuild after a load makes one, so a door closed since tick 20
// must not read as closed since the load.
void Door::SetStateNow(TTick tick)
{
    const auto inEffect =
        std::find_if(stateList.rbegin(), stateList.rend(), [tick](const State& s) { return s.tick <= tick; });
    // `state` must already hold the wanted value. For a door closed since 20, a call at 50 keeps
    // 20 when `state` is closed, but starts at 50 when it is open.
    const bool holds = inEffect != stateList.rend() && inEffect->state == state;
    const TTick since = holds ? inEffect->tick : tick;
    // Only the release happens here; the caller applies the reservations of the new list.
    RemoveReservations();
    stateList.clear();
    AddState(state, since, -1);
}

void Door::PruneStates(TTick tick)
{
    if (stateList.size() < 2 || stateList.front().tick > tick) return;
    size_t current = 0;
    while (current + 1 < stateList.size() && stateList[current + 1].tick <= tick) ++current;
    // The surviving entries keep their reservations, since a length depends only on later entries.
    // With closed at 10, open at 30 and closed at 60, pruning at 30 releases just (10, 20, 2).
    ForEachClosedInterval(0, current,
                          [this](TTick start, TTick length, int kind) { ReserveFields(start, length, kind, false); });
    stateList.erase(stateList.begin(), stateList.begin() + static_cast<std::ptrdiff_t>(current));
}

void Door::SetState(int32_t newState)
{
    const int32_t old = state;
    state = newState;
    SetStateNow(DoorTick());
    ApplyReservations();
    // Going from closed to locked leaves the look alone, and the sight test is then skipped too.
    if (CountsAsOpen(old) != CountsAsOpen(newState) && IsSeenByPlayer(-1)) {
        stateLastSeenByPlayer = state;
        UpdateVisual();
    }
}

// A closing that finds a unit in the doorway is dropped for good: the entry
// in effect opens instead, so the door does not close behind the unit later.
void Door::Update(DoorMng& owner)
{
    const TTick now = DoorTick();
    // Working one tick ahead, the update at tick 20 already puts an entry for 21 into effect.
    const TTick tick = AddTime(now, 1);
    const int32_t old = state;
    State entry = GetStateEntryAt(tick);
    state = entry.state;
    PruneStates(tick);
    // Only the step from open to closed is checked for occupancy; a door that was already closed
    // stays so.
    if (IsClosedState(state) && CountsAsOpen(old) && IsOccupied(-1)) {
        if (!stateList.empty()) {
            RemoveReservations();
            // The front entry is the one in effect here, because PruneStates dropped those before
            // it. The release has to precede the rewrite: an open entry yields no interval, so the
            // old reservation could no longer be found.
            stateList.front().state = kOpen;
            ApplyReservations();
        }
        entry = GetStateEntryAt(tick);
        state = entry.state;
    }
    if (CountsAsOpen(state) != CountsAsOpen(old) && IsSeenByPlayer(entry.tactUnitId)) {
        stateLastSeenByPlayer = state;
        UpdateVisual();
        const jrx::SVec3 centre = BoxCentre(closedBox);
        const float at[3] = {centre.x, centre.y, centre.z};
        owner.SoundFor(state).Play(static_cast<float>(SFXVolumeReload), true, at);
        return;
    }
    // Catches up on changes that went unseen. A door with phase 15 is tested at ticks 15, 75 and
    // 135, and the sight test comes last so that it runs only on those ticks.
    if (CountsAsOpen(state) != CountsAsOpen(stateLastSeenByPlayer) &&
        static_cast<int32_t>(tick % kVisibilityPeriod) == updateVisibilityTick && IsSeenByPlayer(-1)) {
        stateLastSeenByPlayer = state;
        UpdateVisual();
    }
}

// --- look -------------------------------------------------------------------------------------

NodeInfo* Door::Half(size_t index) const
{
    return node && node->Children().size() > index ? node->Children()[index].get() : nullptr;
}

// A half is shown by enabling its node and hidden by disabling it: the
// map-object builder disabled both, and a disabled half does not collide.
void Door::ShowHalves(bool open) const
{
    // Both halves must exist; UpdateVisual and Destroy check that before calling.
    jrx::SceneNode* shown = Half(open ? 0 : 1)->sceneNode;
    jrx::SceneNode* hidden = Half(open ? 1 : 0)->sceneNode;
    if (hidden) hidden->Disable();
    if (shown) shown->Enable();
}

void Door::UpdateVisual()
{
    NodesInfoMng* nodes = TactGame::GetNodesInfoMng();
    if (!TactGame::GetTactScene() || !nodes || !Half(0) || !Half(1)) return;
    NodeInfoDestruct* first = Half(0)->AsDestruct();
    NodeInfoDestruct* second = Half(1)->AsDestruct();
    if (first && second) {
        const int32_t h0 = first->hp, h1 = second->hp;
        if (h0 != h1) {
            // The stronger half takes the difference as damage: 80 and 50 hit points cost the
            // first half 30. If one half is at 0, the other loses everything it has.
            NodeInfoDestruct& stronger = h0 > h1 ? *first : *second;
            stronger.ApplyDamage(h0 > h1 ? h0 - h1 : h1 - h0);
            nodes->Refresh(&stronger, false, true, false);
        }
        if (h0 == 0 || h1 == 0) {
            state = kDestroyed;
            // Replaces the whole schedule, so a closing planned for later cannot bring the door
            // back. Repeated calls keep the tick at which the destroyed state began.
            SetStateNow(DoorTick());
            ApplyReservations();
        }
    }
    ShowHalves(CountsAsOpen(stateLastSeenByPlayer));
}

// Each half takes its own hit points as damage, so both are destroyed
// whatever their hit points were.
void Door::Destroy()
{
    NodesInfoMng* nodes = TactGame::GetNodesInfoMng();
    if (!TactGame::GetTactScene() || !nodes || !Half(0) || !Half(1)) return;
    if (Half(0)->AsDestruct()) {
        for (NodeInfo* half : {Half(0), Half(1)}) {
            NodeInfoDestruct* destructible = half->AsDestruct();
            if (!destructible || destructible->hp <= 0) continue;
            destructible->ApplyDamage(destructible->hp);
            nodes->Refresh(destructible, false, true, false);
        }
        state = kDestroyed;
        // The single destroyed entry left counts as open, so the following ApplyReservations adds
        // nothing and the fields stay free of this door.
        SetStateNow(DoorTick());
        ApplyReservations();
    }
    ShowHalves(true);
}

bool Door::IsStateModel(const jrx::SceneNode* model) const
{
    // Goes by the true state, not by the half currently displayed.
    const NodeInfo* half = Half(CountsAsOpen(state) ? 0 : 1);
    return half && model && half->sceneNode == model;
}

// Gives the box centre and the four corners of the long face nearer the eye. Boxes hold the
// maximum x, y, z and then the minimum: for maximum (200, 20, 250), minimum (0, 0, 0) and an eye
// at y 300, the face is y = 20, with corners at x 0 and 200 and z 0 and 250.
void Door::SamplePoints(const jrx::SVec3& eye, jrx::SVec3 points[5]) const
{
    points[0] = BoxCentre(box);
    // The long side faces: across y when the box is shorter along y.
    const int across = box[1] - box[4] < box[0] - box[3] ? 1 : 0;
    const int along = 1 - across;
    const float faceMin = box[across + 3], faceMax = box[across];
    const float eyeCoordinate = across == 1 ? eye.y : eye.x;
    const float face = std::abs(faceMin - eyeCoordinate) < std::abs(faceMax - eyeCoordinate) ? faceMin : faceMax;
    const float ends[2] = {box[along + 3], box[along]};
    const float heights[2] = {box[5], box[2]};
    int i = 1;
    for (const float end : ends)
        for (const float height : heights) {
            jrx::SVec3& p = points[i++];
            p = {0.0f, 0.0f, height};
            (across == 1 ? p.y : p.x) = face;
            (across == 1 ? p.x : p.y) = end;
        }
}

bool Door::IsSeenByPlayer(int32_t unitId)
{
    const SquadMng* squads = TactGame::GetSquadMng();
    UnitMng* units = TactGame::GetUnitMng();
    if (!squads || !units || squads->playerSquadIndex < 0) return false;
    const int squad = squads->playerSquadIndex;
    const TactUnit* known = units->GetUnit(unitId);
    bool seen = known && known->GetVisMng()->IsSeenBySquad(squad);
    for (const std::unique_ptr<TactUnit>& unit : units->GetUnits()) {
        if (seen) break;
        if (unit->actSquadId != squad) continue;
        jrx::SVec3 points[5];
        SamplePoints(unit->GetEyesPosition(), points);
        seen = std::any_of(std::begin(points), std::end(points),
                           [&unit](const jrx::SVec3& p) {
                               return TactGame::GetVisibilityMng()->InFieldOfView(unit.get(), p) &&
                                      LineOfSightWithin(unit->GetEyesPosition(), p, kSightMargin);
                           });
    }
    const TTick now = DoorTick();
    if (seen) {
        // A sighting is recorded here, so the call is more than a query: it restarts the inertia
        // period tested below.
        lastSeenByPlayer = static_cast<int32_t>(now);
        return true;
    }
    const TactGame* game = TactGame::GetTactGame();
    const auto inertia = static_cast<int64_t>(detectionInertia * 0.1f * (game ? game->baseTickRate : 0.0f));
    // Without the kNeverSeen test the huge value would make the difference negative and a door
    // never seen would pass. With an inertia of 20 ticks, a door seen at 100 counts as seen
    // through 119.
    return lastSeenByPlayer != kNeverSeen && int64_t{now} - lastSeenByPlayer < inertia;
}

// --- fields -----------------------------------------------------------------------------------

bool Door::IsOccupied(int32_t exceptUnitId) const
{
    UnitMng* units = TactGame::GetUnitMng();
    FieldMng* grid = TactGame::GetFieldMng();
    const ShapeMng* shapes = TactGame::GetShapeMng();
    if (!units || !grid || !shapes) return false;
    std::vector<Field*> covered;
    for (const std::unique_ptr<TactUnit>& unit : units->GetUnits()) {
        if (!(unit->placed && unit->IsAlive()) || unit->id == exceptUnitId) continue;
        covered.clear();
        const SFieldId target = unit->GetTargetFieldId();
        // A unit blocks the door from its current field and from its target field; when the two
        // are the same, the loop stops after one pass.
        for (const SFieldId& place : {unit->GetFieldId(), target}) {
            if (const Field* field = grid->GetField(place))
                shapes->GetCoveredFields(*field, unit->GetShapeId(), covered);
            if (target == unit->GetFieldId()) break;
        }
        if (std::any_of(covered.begin(), covered.end(), [this](const Field* f) { return HasField(f); })) return true;
    }
    return false;
}

bool Door::FieldsReservedByOthers(bool kindZero, int32_t unitId) const
{
    return std::any_of(fields.begin(), fields.end(),
                       [&](const Field* field) { return field && field->HasOtherUnitReservation(kindZero, unitId); });
}

bool Door::HasField(const Field* field) const
{
    // The null test matters because `fields` may itself hold null entries, which a null argument
    // would match.
    return field && std::find(fields.begin(), fields.end(), field) != fields.end();
}

// Lies midway along the door thanks to the sorting in CollectFields: index 2 for four or five
// fields. The entry itself may be null after a load.
Field* Door::GetMiddleField() const { return fields.empty() ? nullptr : fields[fields.size() / 2]; }

float Door::DistanceToShape(const SFieldId& placeId, int shape) const
{
    const FieldMng* grid = TactGame::GetFieldMng();
    const ShapeMng* shapes = TactGame::GetShapeMng();
    // Stays at this value when either side has no fields, so IsNearShape then answers false.
    float best = std::numeric_limits<float>::max();
    const Field* anchor = grid ? grid->GetField(placeId) : nullptr;
    if (!anchor || !shapes) return best;
    std::vector<Field*> covered;
    shapes->GetCoveredFields(*anchor, shape, covered);
    for (const Field* doorField : fields) {
        if (!doorField) continue;
        for (const Field* c : covered)
            best = std::min(best, grid->GetFieldPosition(*doorField).Distance(grid->GetFieldPosition(*c)));
    }
    return best;
}

bool Door::ShapeTouches(const SFieldId& placeId, int shape) const
{
    const FieldMng* grid = TactGame::GetFieldMng();
    const ShapeMng* shapes = TactGame::GetShapeMng();
    const Field* anchor = grid ? grid->GetField(placeId) : nullptr;
    if (!anchor || !shapes) return false;
    std::vector<Field*> covered;
    shapes->GetCoveredFields(*anchor, shape, covered);
    return std::any_of(covered.begin(), covered.end(), [this](const Field* f) { return HasField(f); });
}

void Door::ComputeBoxes()
{
    // Inverted on purpose, with maxima lowest and minima highest, so that the first real box
    // replaces it in a union. A half without a model leaves its box like this.
    const float empty[6] = {-FLT_MAX, -FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX, FLT_MAX};
    std::copy(std::begin(empty), std::end(empty), openBox);
    std::copy(std::begin(empty), std::end(empty), closedBox);
    std::copy(std::begin(empty), std::end(empty), box);
    if (Half(0) && Half(0)->sceneNode) ModelWorldBox(*Half(0)->sceneNode, openBox);
    if (Half(1) && Half(1)->sceneNode) ModelWorldBox(*Half(1)->sceneNode, closedBox);
    BoxUnion(box, openBox);
    BoxUnion(box, closedBox);
}

void Door::CollectFields()
{
    fields.clear();
    averageFieldsPoint = {0.0f, 0.0f, 0.0f};
    FieldMng* grid = TactGame::GetFieldMng();
    if (!grid) return;
    std::vector<const Field*> candidates;
    grid->CollectInBox(closedBox, candidates, false);
    // Drops fields more than kFieldDepth below the bottom of the closed model: with the bottom at
    // 200, a height of 150 is kept and 149 is not. Going through the id yields the writable field
    // that reservations need.
    for (const Field* candidate : candidates)
        if (closedBox[5] - candidate->height <= kFieldDepth) fields.push_back(grid->GetField(grid->GetId(*candidate)));
    if (fields.empty()) return;
    int minX = INT32_MAX, maxX = INT32_MIN, minY = INT32_MAX, maxY = INT32_MIN;
    for (const Field* field : fields) {
        averageFieldsPoint += grid->GetFieldPosition(*field);
        minX = std::min<int>(minX, field->x), maxX = std::max<int>(maxX, field->x);
        minY = std::min<int>(minY, field->y), maxY = std::max<int>(maxY, field->y);
    }
    averageFieldsPoint = averageFieldsPoint / static_cast<float>(fields.size());
    // The wider extent in cells sets the sort direction, and a tie sorts along y. GetMiddleField
    // depends on this order.
    const bool alongX = maxX - minX > maxY - minY;
    std::sort(fields.begin(), fields.end(), [alongX](const Field* a, const Field* b) {
        return alongX ? std::pair(a->x, a->y) < std::pair(b->x, b->y) : std::pair(a->y, a->x) < std::pair(b->y, b->x);
    });
}

void Door::DebugDraw() const
{
    const FieldMng* grid = TactGame::GetFieldMng();
    if (!grid) return;
    const Field* middle = GetMiddleField();
    for (const Field* field : fields)
        if (field)
            grid->DrawCell(*field, field == middle ? jrx::SVec3{0.8f, 0.1f, 0.1f} : jrx::SVec3{1.0f, 0.4f, 0.2f}, 5.0f,
                           true);
}

void Door::FillFieldIds(const FieldMng& grid)
{
    doorFieldsIds.clear();
    // A null field is saved as an id of -1s rather than left out, which preserves the count and
    // order.
    for (const Field* field : fields) doorFieldsIds.push_back(field ? grid.GetId(*field) : SFieldId{-1, -1, -1});
}

void Door::RestoreFieldsFromIds(FieldMng& grid)
{
    fields.clear();
    // Saved order is kept without sorting again, and null results hold their place, so the middle
    // index does not shift.
    for (const SFieldId& fieldId : doorFieldsIds) fields.push_back(grid.GetField(fieldId));
    doorFieldsIds.clear();
}

#include "TactGameLib/units/UnitFallMng.h"

#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

#include "TactGameLib/animation/TactPhysicsController.h"
#include "TactGameLib/debug/TactDebugInfo.h"
#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/TactUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/animation/AnimSubject.h"
#include "jrxkit/core/math/Vector.h"

namespace {

constexpr float kFreeHeight = 180.0f;
constexpr float kHighAboveField = 150.0f;
constexpr float kDropThrough = 60.0f;
// The debug view: the cells lifted off their floors, the marks of the last
// valid and the last tested point as lines through them.
constexpr float kCellLift = 5.0f;
constexpr float kMarkHalfHeight = 300.0f, kMarkWidth = 5.0f;
constexpr jrx::SVec3 kValidColour{0.0f, 1.0f, 0.0f};
constexpr jrx::SVec3 kTestColour{1.0f, 0.0f, 0.0f};
constexpr jrx::SVec3 kCurrentColour{1.0f, 1.0f, 0.0f};

const ShapeMng* Shapes() { return TactGame::Exists() ? TactGame::GetShapeMng() : nullptr; }

bool IsKnownField(const SFieldId& field) { return field.x != -1 && field.y != -1 && field.posInList != -1; }

// A falling body is walked over the fields as far as a shut door: the
// closed leaf stops it, though the wall's look may be cut down beside it.
TTick Now() { return static_cast<TTick>(TactGame::GetTactGame()->gameTick); }

// How many fields from where it stood a fallen body may come to rest.
constexpr int kFallReach = 12;

bool IsShutDoorField(const Field& cell)
{
    return cell.HasReservationOfKindAt(Now(), SReservation::kDoorClosed) ||
           cell.HasReservationOfKindAt(Now(), SReservation::kDoorLocked);
}

// `cell` when the fields' walkable links lead there from `from` within
// kFallReach steps without a shut door's field on the way, else `from`: a
// body thrown against a wall whose look is cut down, or against a shut
// door, comes to rest on the side it stood on, not in the room behind.
const Field* OnTheSideItStood(const Field& from, const Field& cell)
{
    if (&from == &cell) return &cell;
    std::vector<const Field*> frontier{&from};
    std::unordered_set<const Field*> reached{&from};
    for (int step = 0; step < kFallReach && !frontier.empty(); ++step) {
        std::vector<const Field*> next;
        for (const Field* field : frontier)
            for (int d = 0; d < kDirectionCount; ++d) {
                const Field* neighbour = field->GetNeighbour(d);
                if (!neighbour || IsShutDoorField(*neighbour) || !reached.insert(neighbour).second) continue;
                if (neighbour == &cell) return &cell;
                next.push_back(neighbour);
            }
        frontier.swap(next);
    }
    return &from;
}

jrx::SVec3 Raised(jrx::SVec3 point, float by)
{
    point.z += by;
    return point;
}

// The footprint of `shape` on the cell has 180 units of free height.
bool HasFreeHeight(const Field& cell, int shape)
{
    const int clearance = Shapes()->FootprintClearance(BattleFields()->GetId(cell), shape);
    return clearance == 0 || static_cast<float>(clearance) >= kFreeHeight;
}

// The field where `shape` can stand near `point` from `cell`; null for none.
const Field* StandingNear(const Field& cell, int shape, const jrx::SVec3& point)
{
    return Shapes()->BestAnchorNear(const_cast<Field&>(cell), shape, point);
}

}  // namespace

void CUnitFallMng::StartFall(bool keepField)
{
    const CAtomicPlan* step = unit->GetCurrentPlan();
    if ((!keepField || !IsKnownField(lastValidField)) && step) lastValidField = step->field;
    lastValidPos = unit->GetPosition();
    invalidPosNum = 0;
    animFallState = 1;
    fallStart = unit->GetAnimationTime();
    maxFallDuration = kBaseFallDuration;
    bodyIndex = -1;
    traceFailed = fellThrough = false;
}

void CUnitFallMng::RecordInvalidPosition()
{
    if (invalidPosNum == 0) firstInvalidPosTime = unit->GetAnimationTime();
    ++invalidPosNum;
}

bool CUnitFallMng::TrackPosition(const jrx::SVec3& testPoint, const jrx::SVec3& position)
{
    const FieldMng* grid = BattleFields();
    if (!grid || !IsKnownField(lastValidField)) {
        RecordInvalidPosition();
        return false;
    }
    const jrx::SVec3 moved = position - lastValidPos;
    if (std::fabs(moved.x) < 1.0f && std::fabs(moved.y) < 1.0f && std::fabs(moved.z) < 1.0f) return true;
    const int shape = unit->GetShapeId();
    const Field* here = grid->GetField(unit->GetFieldId());
    const Field* traced = here ? grid->TraceToPoint(*here, Raised(position, 40.0f), false, false, Now()) : nullptr;
    if (traced) {
        const Field* stand = StandingNear(*traced, shape, position);
        if (!stand || !HasFreeHeight(*stand, shape)) {
            RecordInvalidPosition();
            return false;
        }
        unit->planner->MoveCurrentStepTo(grid->GetId(*stand));
    } else {
        traceFailed = true;
    }
    const Field* last = grid->GetField(lastValidField);
    const Field* tested = last ? grid->TraceToPoint(*last, Raised(testPoint, 20.0f), false, false, Now()) : nullptr;
    if (tested && HasFreeHeight(*tested, shape)) {
        lastValidField = grid->GetId(*tested);
        lastValidPos = position;
        lastTestingPoint = testPoint;
        return true;
    }
    RecordInvalidPosition();
    return false;
}

bool CUnitFallMng::FindFieldAfterFall(SFieldId& out) const
{
    const FieldMng* grid = BattleFields();
    const Field* here = grid ? grid->GetField(unit->GetFieldId()) : nullptr;
    if (!here || !unit->planner) return false;
    out = grid->GetId(*here);
    const Field* last = grid->GetField(lastValidField);
    if (!last) return false;
    jrx::SVec3 q = Raised(lastValidPos, 30.0f);
    const CollisionQuery* scene = TactGame::GetTactScene();
    const Field* cell = grid->GetFieldAtPosition(scene, q, true);
    if (!cell) cell = grid->TraceToPoint(*last, q, false, false);
    if (!cell) cell = grid->GetFieldAtPosition(scene, q, false);
    if (!cell) cell = here;
    // A body that came to rest past a shut door from where it last stood
    // lies down on the door's near side: the room behind it is no way in.
    if (const Field* nearSide = OnTheSideItStood(*last, *cell); nearSide != cell) {
        cell = nearSide;
        q = Raised(grid->GetFieldPosition(*cell), 30.0f);
    }
    const int shape = unit->GetShapeId();
    const Field* stand = StandingNear(*cell, shape, q);
    out = stand ? grid->GetId(*stand) : grid->GetId(*here);
    if (!unit->CanStandAt(out, false, false)) {
        const Field* nearest = Shapes()->NearestPlaceable(*unit, const_cast<Field&>(*cell));
        if (!nearest) return false;
        out = grid->GetId(*nearest);
    }
    // The field the body is stood up on next to where it came to rest may
    // be a shut door's or lie behind one as well.
    const Field* end = grid->GetField(out);
    if (end && OnTheSideItStood(*last, *end) != end) out = lastValidField;
    return true;
}

void CUnitFallMng::SnapToField()
{
    const FieldMng* grid = BattleFields();
    const Field* here = grid ? grid->GetField(unit->GetFieldId()) : nullptr;
    if (!here || !unit->planner) return;
    jrx::SVec3 p = Raised(unit->GetPosition(), 30.0f);
    const Field* cell = grid->GetFieldAtPosition(TactGame::GetTactScene(), p, true);
    if (!cell) cell = grid->TraceToPoint(*here, p, false, false);
    if (!cell) return;
    if (const Field* nearSide = OnTheSideItStood(*here, *cell); nearSide != cell) {
        cell = nearSide;
        p = Raised(grid->GetFieldPosition(*cell), 30.0f);
    }
    const int shape = unit->GetShapeId();
    const Field* stand = StandingNear(*cell, shape, p);
    if (stand && HasFreeHeight(*stand, shape)) cell = stand;
    unit->planner->MoveCurrentStepTo(grid->GetId(*cell));
    bodyIndex = -1;
    traceFailed = fellThrough = false;
}

void CUnitFallMng::RequestFall(const jrx::SVec3& source, float strength)
{
    fallRequested = true;
    fallRequestedSource = source;
    fallRequestedStrength = strength;
}

bool CUnitFallMng::IsFallShown() const
{
    const TactGame* game = TactGame::GetTactGame();
    const UnitAnimSubject* subject = unit->GetSubject();
    // A body that cannot be simulated falls by its animation.
    return unit->placed && game && !game->debugInfo.noPhysicsFalls && subject && subject->HasBone(0) &&
           subject->AllowsPhysics() && (unit->IsInPlayerSquad() || unit->GetVisMng()->IsSeenByPlayer());
}

void CUnitFallMng::ExtendMaxFallDuration()
{
    maxFallDuration = std::min(kMaxFallDuration, maxFallDuration + kFallDurationStep);
}

void CUnitFallMng::DeactivateBody()
{
    TactPhysicsController* physics = TactGame::Exists() ? TactGame::GetPhysicsController() : nullptr;
    // Only stopped: the body stays registered for its subject's whole
    // life, and a freed index would be handed to the next body registered.
    if (physics && bodyIndex != -1) physics->DeactivateBody(bodyIndex);
    bodyIndex = -1;
}

void CUnitFallMng::UpdateFrame()
{
    UnitAnimSubject* subject = unit->GetSubject();
    if (bodyIndex == -1 || !subject || animFallState != 1) return;
    const int32_t now = unit->GetAnimationTime();
    if (!subject->IsPhysicsActiveAt(now)) return;
    const bool high = unit->GetPosition().z - unit->GetFieldPosition().z > kHighAboveField;
    if (now - fallStart > maxFallDuration) {
        if (high) ExtendMaxFallDuration();
        if (!high || now - fallStart > maxFallDuration) DeactivateBody();
        return;
    }
    // Only marked units are watched for a body dropping through the floor;
    // the time cap ends the other falls.
    if (!unit->isMarked) return;
    jrx::SVec3 root;
    subject->GetRootPosition(root);
    const FieldMng* grid = BattleFields();
    const Field* here = grid ? grid->GetField(unit->GetFieldId()) : nullptr;
    const jrx::SVec3 search = Raised(root, kHighAboveField);
    const Field* cell = here ? grid->TraceToPoint(*here, search, false, false) : nullptr;
    if (!cell && grid) cell = grid->GetFieldAtPosition(nullptr, search, false);
    const float ground = cell ? grid->GetGroundHeight(root.x, root.y, *cell, -1, -1) : unit->GetFieldPosition().z;
    if (root.z < ground - kDropThrough) {
        DeactivateBody();
        fellThrough = true;
        subject->ResetPhysicsAndAssemble(now);
    }
}

void CUnitFallMng::DebugDraw() const
{
    const FieldMng* grid = BattleFields();
    if (!grid) return;
    if (const Field* valid = grid->GetField(lastValidField)) grid->DrawCell(*valid, kValidColour, kCellLift, true);
    if (const Field* here = grid->GetField(unit->GetFieldId())) grid->DrawCell(*here, kCurrentColour, kCellLift, true);
    for (const auto& [point, colour] :
         {std::pair{lastValidPos, kValidColour}, std::pair{lastTestingPoint, kTestColour}})
        TactDebugInfo::DrawLine(Raised(point, -kMarkHalfHeight), Raised(point, kMarkHalfHeight), colour, kMarkWidth);
}

int CUnitFallMng::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    using jrx::MDSField;
    return jrx::MDSRecordOf(
        this, flags, archive, "CUnitFallMng", fieldName, objFlags, MDSField("fallState", fallState),
        MDSField("animFallState", animFallState), jrx::MDSRecordField("lastValidField", lastValidField),
        jrx::MDSVec3Field("lastValidPos", &lastValidPos.x), jrx::MDSVec3Field("lastTestingPoint", &lastTestingPoint.x),
        MDSField("invalidPosNum", invalidPosNum), jrx::MDSRecordField("fieldAfterFall", fieldAfterFall),
        MDSField("dirAfterFall", dirAfterFall), MDSField("fallStart", fallStart),
        MDSField("maxFallDuration", maxFallDuration), MDSField("firstInvalidPosTime", firstInvalidPosTime),
        MDSField("fallRequested", fallRequested), jrx::MDSVec3Field("fallRequestedSource", &fallRequestedSource.x),
        MDSField("fallRequestedStrength", fallRequestedStrength));
}

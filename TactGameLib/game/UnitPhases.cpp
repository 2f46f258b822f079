// The unit phases of a tick and the once-a-second suit check.
// Each phase is one walk over the unit list in index order.
#include <algorithm>
#include <cmath>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/Target.h"
#include "TactGameLib/units/UnitSpeech.h"
#include "VyxLib/animation/AnimPlannerBase.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/units/UnitEffectDriver.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/VYXUnit.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/random/StratRandom.h"

namespace {

// StartFalls treats kFallNone and kFallFinished alike, as a unit that can begin a new fall.
// FinishFalls waits for kFallLanding, in either the unit's own state or its animation's.
constexpr int kFallNone = 0, kFallFalling = 1, kFallLanding = 2, kFallFinished = 3;
// Shared by both standing tests in FieldFails, so that they ask for the same height.
constexpr int kStandHeight = 20;
constexpr int kPlanPause = kActionWaitForOrders;
// Caps the random draws in HandleDeaths. Without it, a squad whose other members are all petrified
// would keep the loop going forever.
constexpr int kSquadPicks = 100;
constexpr float kConfusedMoveParameter = 750.0f;
constexpr int32_t kConfusedWaitTicks = 90;
constexpr const char* kDamagedSuit = "DamagedSuit";
constexpr const char* kFamilyMemberFallen = "FamilyMemberFallen";
// A suit too weak for the mission stays damaged for the whole battle.
constexpr float kAutoSuitStrength = 10000.0f;

int FallState(const TactUnit& unit) { return unit.GetFallMng()->fallState; }

// A wait (kind 2) without an end time, or a pause (kind 3) when `pauses`.
bool IsEndlessWait(const CAtomicPlan* step, bool pauses)
{
    // Having no step counts as not waiting. ActConfused passes true for `pauses`, so it also picks
    // units waiting for orders; CloseEndlessWaits passes false and leaves such pauses alone.
    if (!step) return false;
    if (pauses && step->action == kPlanPause) return true;
    return step->action == kActionWait && step->timeLength == kTickNever;
}

}  // namespace

namespace {

// The family of the unit's character, null for none.
const SubFamily* FamilyOf(const TactUnit& unit) { return unit.GetVYXUnit() ? unit.GetVYXUnit()->GetFamily() : nullptr; }

// An empty hand gives false.
bool HoldsWeapon(const TactUnit& unit)
{
    const CItem* held = unit.GetHandItem(TactUnit::kWeaponHand);
    return held && held->IsWeapon();
}

}  // namespace

void TactGame::LogUnitEvent(const char* type, const TactUnit& unit)
{
    // A unit without a character, or one without a nick, is logged with an empty name.
    const char16_t* nick = unit.GetVYXUnit() ? unit.GetVYXUnit()->GetNick().GetWide().GetText() : nullptr;
    logger.AddEvent(type, 0, {LogValue(std::u16string_view(nick ? nick : u""))});
}

void TactGame::RemoveExplodedMissiles()
{
    // A homing missile that is no longer alive releases the unit that steered it, leaves the
    // selection and loses `placed`. It stays in the unit list, so the indices of other units do
    // not shift.
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        if (!unit->placed || !unit->IsHomingMissile() || unit->IsAlive()) continue;
        if (TactUnit* controller = unitMng->GetUnit(unit->mindControllInfo.isMindControlledByUnit))
            controller->EndMindControl();
        if (playerSelection.RemoveUnit(unit->id)) unit->SetMarkerState(0);
        unit->placed = false;
    }
}

void TactGame::DropItemsOfFallen()
{
    bool dropped = false;
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        if (!unit->ShouldDropInventory()) continue;
        unit->DropInventory();
        dropped = true;
    }
    // The follow-up runs once for the whole walk, however many units dropped something. Weights
    // come first, so that the new predictions count with them.
    if (!dropped) return;
    // The fallen weigh what they kept (a tick that pauses here ends before
    // the tick's own follow-up).
    unitMng->FollowCarriedWeights();
    unitMng->RepredictPlayerUnits();
}

// True when the unit cannot be on this field: there is no such field, or its shape cannot stand
// there. A unit in any fall state other than kFallNone gets a milder test and fails only if no
// placement of the shape fits the cell.
bool TactGame::FieldFails(const TactUnit& unit, const SFieldId& id, int32_t shape) const
{
    Field* cell = fieldMng->GetField(id);
    if (!cell) return true;
    if (cell->CanStand(shape, kStandHeight)) return false;
    return FallState(unit) == kFallNone || !shapeMng->AnyPlacementCanStand(*cell, shape, kStandHeight);
}

// The unit's health state becomes dead.
void TactGame::KillUnit(TactUnit& unit)
{
    // Units without a character record are left as they are. This only changes the health; speech,
    // log and selection follow in HandleDeaths later in the same tick.
    if (CVYXUnit* record = unit.GetVYXUnit()) record->GetHealth().Kill();
}

void TactGame::CheckStandingGround()
{
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        const CAtomicPlan* step = unit->GetCurrentPlan();
        if (!unit->placed || !unit->IsAlive() || !step) continue;
        // Shapes 0 to 2 are tested as they are; 3 and above are tested as shape 0.
        const int32_t shape = step->shapeId > 2 ? 0 : step->shapeId;
        // A moving unit must fit both the field it leaves and the one it enters. The second test
        // is skipped when the two are the same or the first has already failed.
        if (FieldFails(*unit, step->field, shape))
            KillUnit(*unit);
        else if (!(step->targetField == step->field) && FieldFails(*unit, step->targetField, shape))
            KillUnit(*unit);
    }
}

void TactGame::HandleDeaths()
{
    const std::vector<std::unique_ptr<TactUnit>>& units = unitMng->GetUnits();
    for (const std::unique_ptr<TactUnit>& unit : units) {
        // `dead` keeps a death from being handled again on later ticks.
        if (!unit->placed || unit->IsAlive() || unit->dead) continue;
        unit->PlaySpeech(kSpeechDeath, 1.0f, false, false);
        std::vector<TactUnit*> squad;
        // The list includes the fallen unit itself, hence the minimum size of 2 below. The test
        // for a negative id keeps units without a squad from being taken for one squad together.
        for (const std::unique_ptr<TactUnit>& member : units)
            if (unit->actSquadId >= 0 && member->actSquadId == unit->actSquadId) squad.push_back(member.get());
        for (int pick = 0; squad.size() >= 2 && pick < kSquadPicks; ++pick) {
            // Draws until it finds a member that is neither the fallen unit nor petrified. In a
            // squad of two, about every second draw hits the comrade; if all draws miss, nobody
            // speaks.
            TactUnit* other = squad[static_cast<size_t>(NRand(*random, static_cast<int>(squad.size())))];
            if (other == unit.get() || other->petrified) continue;
            other->PlaySpeech(kSpeechComradeDeath, 1.0f, false, false);
            break;
        }
        // The loss of a player's soldier is always logged and raises a reaction. Any other death,
        // a player's homing missile included, is logged only if the player sees the unit.
        if (unit->IsInPlayerSquad() && !unit->IsHomingMissile()) {
            LogUnitEvent("UNIT_FRIEND_DEATH", *unit);
            unit->SetPendingReaction(TactUnit::EventSwitches(teUnitKilled));
        } else if (unit->GetVisMng()->IsSeenByPlayer()) {
            LogUnitEvent("UNIT_DEATH", *unit);
        }
        unitMng->ProcessDeath(unit->id);
        if (playerSelection.RemoveUnit(unit->id)) unit->SetMarkerState(0);
    }
}

void TactGame::StartFalls()
{
    // No direction and no strength: the unit just collapses.
    const jrx::SVec3 noSource{0.0f, 0.0f, 0.0f};
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        if (!unit->placed) continue;
        CUnitFallMng& fall = *unit->GetFallMng();
        // A requested fall goes first, because it carries the source and strength of the push; a
        // plain collapse is used only without a request.
        if (fall.fallState == kFallNone || fall.fallState == kFallFinished) {
            if (fall.fallRequested)
                unitMng->StartFalling(unit->id, fall.fallRequestedSource, fall.fallRequestedStrength);
            else if (!unit->IsConscious() || unit->dead)
                unitMng->StartFalling(unit->id, noSource, 0.0f);
        } else if (fall.fallState == kFallFalling) {
            // A falling unit should have the fall as its current or next step. If neither is one,
            // its plan has lost the fall, so it is started again.
            const CAtomicPlan* current = unit->planner->GetPlan(unit->planner->current.planIndex);
            const CAtomicPlan* next = unit->planner->GetPlan(unit->planner->current.planIndex + 1);
            const bool fallStep = (current && current->action == kActionFall) || (next && next->action == kActionFall);
            if (!fallStep) unitMng->StartFalling(unit->id, noSource, 0.0f);
        }
        // Cleared for each placed unit, even one already falling, so a push that comes in mid-fall
        // is dropped and does not start a second fall later.
        fall.fallRequested = false;
    }
}

void TactGame::FinishFalls()
{
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        const int state = FallState(*unit);
        if (!unit->placed || !unit->IsAlive() || unit->petrified || state == kFallFinished) continue;
        // Either state is enough, so the unit can rise when only its animation has reached the
        // landing.
        if (state != kFallLanding && unit->GetFallMng()->animFallState != kFallLanding) continue;
        CUnitFallMng& fall = *unit->GetFallMng();
        // A unit without an animation planner (no model, a battle without a
        // window) ends its fall at once where it stands, facing as it did.
        AnimPlannerBase* animation = unit->GetSubject() ? unit->GetAnimPlanner() : nullptr;
        int direction = unit->planner->current.stance.dir;
        if (animation) {
            // False means the animation cannot yet give a direction; the unit stays down and is
            // asked again next tick.
            if (!animation->GetStandUpDirection(unit->GetAnimationTime(), direction)) continue;
            // When no field is found near the landing spot, the unit gets up on the field it is
            // on.
            if (!fall.FindFieldAfterFall(fall.fieldAfterFall)) fall.fieldAfterFall = unit->GetFieldId();
        } else {
            fall.fieldAfterFall = unit->GetFieldId();
        }
        fall.dirAfterFall = direction;
        unitMng->StandUp(unit->id, fall.fieldAfterFall, fall.dirAfterFall);
    }
}

void TactGame::EndPetrifiedControl()
{
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        // An index of -1 means the unit controls nobody.
        if (!unit->placed || unit->mindControllInfo.mindControllsUnit == -1 || !unit->petrified) continue;
        // Looked up before EndMindControl, which ends the link this index belongs to.
        TactUnit* controlled = unitMng->GetUnit(unit->mindControllInfo.mindControllsUnit);
        unit->EndMindControl();
        if (controlled && !controlled->IsHomingMissile()) controlled->GetEffectDriver()->RemoveControlledEffect();
    }
}

void TactGame::CloseEndlessWaits()
{
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        // Only units whose chosen standing stance differs from that of their last wait are
        // handled; planning the wait anew lets them take the new stance.
        if (!unit->CanPlan() || unit->planingStandStanceMode == unit->lastWaitingStandStance) continue;
        const CAtomicPlan* next = unit->planner->GetPlan(unit->planner->current.planIndex + 1);
        // A wait that begins on this very tick counts like the current one.
        const bool nextStartsNow = next && next->timeStart == static_cast<TTick>(gameTick);
        if (IsEndlessWait(unit->GetCurrentPlan(), false) || (nextStartsNow && IsEndlessWait(next, false)))
            unitMng->PlanWaitForever(unit->id, false, false, false);
    }
}

void TactGame::NotifyFamilyOfFallen()
{
    const std::vector<std::unique_ptr<TactUnit>>& units = unitMng->GetUnits();
    for (const std::unique_ptr<TactUnit>& unit : units) {
        const SubFamily* family = FamilyOf(*unit);
        if (!unit->placed || !family) continue;
        const bool conscious = unit->IsConscious();
        // Fires only on the tick the unit goes from conscious to not conscious; while it stays
        // down, the flag is already false and the family is not struck again.
        if (!conscious && unit->wasConsciousLastTick)
            for (const std::unique_ptr<TactUnit>& member : units)
                if (member->placed && member->IsAlive() && FamilyOf(*member) == family)
                    member->GetEffectDriver()->ApplyEffectByName(kFamilyMemberFallen, -1, 1.0f);
        // Units that are unplaced or have no family never reach this, so their flag keeps its old
        // value.
        unit->wasConsciousLastTick = conscious;
    }
}

// An attack on a random unit when the confused unit holds a weapon, else a
// move as far as a random direction leads; false when neither was ordered.
bool TactGame::ConfusedUnitActs(TactUnit& unit)
{
    const int count = unitMng->GetUnitCount();
    // The number of tries grows with the battle up to 5: 4 units give 3 tries, 20 units give 5. A
    // draw that hits the unit itself, a dead unit or one that cannot be attacked uses up a try.
    // Friends are not excluded. If no try leads to an attack, the unit moves instead.
    if (HoldsWeapon(unit))
        for (int pick = 0, picks = std::min(5, count / 2 + 1); pick < picks; ++pick) {
            const TactUnit* target = unitMng->GetUnit(NRand(*random, count));
            if (target && target != &unit && target->placed && target->IsAlive() && target->GetAI()->attackable &&
                unitMng->PlanAttackUnit(unit.id, 0, target->id) == UnitMng::kPlanOk)
                return true;
        }
    const CAtomicPlan* step = unit.GetCurrentPlan();
    const Field* cell = step ? fieldMng->GetField(step->field) : nullptr;
    if (cell) {
        // Walks in a straight line in one of eight directions until the next link is missing or
        // not free. If the first link is blocked, the target is the unit's own cell.
        const int direction = NRand(*random, 8);
        while (cell->neighb[direction] && cell->pass[direction] == Field::kLinkFree) cell = cell->neighb[direction];
        // Stance 2 is preferred, with 1 as the fallback when it is not allowed.
        unit.planingMoveStanceMode = unit.IsMoveStanceAllowed(2) ? 2 : 1;
        Target walk;
        walk.centerFieldId = SFieldId{cell->x, cell->y, cell->posInList};
        walk.radius = kConfusedMoveParameter;
        if (unitMng->PlanMove(unit.id, walk, 0) == UnitMng::kPlanOk) return true;
    }
    // A wait with an end replaces the endless one, so ActConfused passes over this unit until it
    // runs out and does not try in vain every tick.
    unitMng->PlanWait(unit.id, kConfusedWaitTicks, false);
    return false;
}

void TactGame::ActConfused()
{
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        if (!unit->CanPlan() || !unit->isConfused || !IsEndlessWait(unit->GetCurrentPlan(), true)) continue;
        // At most one confused unit gets an attack or a move per tick; the others get their turn
        // on later ticks. A unit that could only wait does not end the walk.
        if (ConfusedUnitActs(*unit)) return;
    }
}

void TactGame::CheckSuits()
{
    if (!mission) return;
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits()) {
        // Units without a character or with a negative suit level are not checked.
        if (!unit->placed || !unit->GetVYXUnit() || unit->GetEffectDriver()->suitLevel < 0) continue;
        // A suit good enough for the mission cannot fail, and one already damaged is not damaged
        // twice.
        if (unit->GetEffectDriver()->suitLevel >= missionSuitRequirement ||
            unit->GetEffectDriver()->HasEffect(kDamagedSuit))
            continue;
        // The chance per check rises as a power of the missing levels. With AutoSuitDamage at 3, a
        // suit of level 2 where the mission needs 4 gives 3 squared times 0.01, or 0.09.
        const double chance =
            std::pow(static_cast<double>(AutoSuitDamage), missionSuitRequirement - unit->GetEffectDriver()->suitLevel) *
            0.01;
        if (FRand(*random) >= chance) continue;
        unit->GetEffectDriver()->ApplyEffectByName(kDamagedSuit, -1, kAutoSuitStrength);
        if (unit->IsInPlayerSquad()) LogUnitEvent("UNIT_SUIT_DAMAGED", *unit);
    }
}

// False without a mission. Only placed units with an active squad and a suit level of 0 or more
// are judged, so the answer is true when there are none of them.
bool TactGame::SoldiersSuitsSuffice() const
{
    if (!mission) return false;
    for (const std::unique_ptr<TactUnit>& unit : unitMng->GetUnits())
        if (unit->placed && unit->HasActiveUnitSquad() && unit->GetEffectDriver()->suitLevel >= 0 &&
            unit->GetEffectDriver()->suitLevel < missionSuitRequirement)
            return false;
    return true;
}

#pragma once
// Stand-in of the tactical unit with its planner (tactical units and
// orders, subsystem 23: TactUnit, TactUnitPlanner, CUnitFallMng,
// UnitVisibilityMng), which replaces this header; the plan, the task list
// and the predicted data it holds are the real ones. It holds what the
// animation planners read and notes what they ask of it; tests and
// benchmarks fill the plan. Times are plan ticks. Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/animation/PlanTime.h"
#include "TactGameLib/services/PathUnit.h"
#include "TactGameLib/units/TaskList.h"
#include "TactGameLib/units/UnitPlan.h"
#include "TactGameLib/units/UnitPredictData.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

class AnimPlannerBase;
class CVYXUnit;
class NodeInfo;
class TactUnit;
class UnitAnimSubject;

class TactUnitPlanner {
public:
    explicit TactUnitPlanner(TactUnit& owner) : plan(&owner), taskList(&plan), unit(owner) {}
    TactUnitPlanner(const TactUnitPlanner&) = delete;
    TactUnitPlanner& operator=(const TactUnitPlanner&) = delete;
    // The plan step with absolute index `index`; null outside the plan.
    CAtomicPlan* GetPlan(int index) { return plan.GetAt(index); }
    int Size() const { return plan.Size(); }
    // The predicted data moves to `index` at its start tick and the
    // subject's driver is notified with the animation time.
    void NotifyStepBegin(int index);
    // The field reservations of every plan step go and come back (as a unit
    // of the player's squad or not, whichever it is at the moment); recorded.
    void ReleaseAll();
    void ReserveAll();
    // Whether the unit's planned state (the planned data of a placed unit
    // of the player's squad, else the current data) still has plan to run:
    // false without that data's step; with the step ending at the next tick,
    // true when a next step follows that is no Undefined or WaitForOrders;
    // with an open-ended step, true when it begins at the next tick; true
    // otherwise.
    bool IsBusy() const;

    UnitPlan plan;
    TaskList taskList;

private:
    TactUnit& unit;
};

class CUnitFallMng {
public:
    enum EState { kNormal = 0, kFalling = 1, kLying = 2, kGettingUp = 3 };
    explicit CUnitFallMng(TactUnit& owner) : unit(owner) {}

    bool CanUsePhysics() const;
    void StartFall();
    // Noted; the body is put back on the ground under it.
    void ReplaceUnderBody() { ++replacedUnderBody; }
    // Whether the body may be at `position` (the acceptor, else always);
    // an accepted position becomes the last valid one.
    bool AcceptRootPosition(const jrx::SVec3& position);
    int GetFacingAfterFall() const { return facingAfterFall; }

    int32_t state = kNormal;
    bool fallRequest = false;
    int32_t counter = 0;
    jrx::SVec3 lastValidPosition{0.0f, 0.0f, 0.0f};
    int32_t rootValue = 0;  // the value of the last root test
    bool bodyFlagged = false;
    int32_t facingAfterFall = 0;
    int replacedUnderBody = 0;
    std::function<bool(const jrx::SVec3&)> acceptor;

private:
    TactUnit& unit;
};

class TactUnit : public PathUnit {
public:
    TactUnit();
    ~TactUnit() override;
    TactUnit(const TactUnit&) = delete;
    TactUnit& operator=(const TactUnit&) = delete;

    bool IsAlive() const { return alive; }
    bool IsInPlayerSquad() const { return inPlayerSquad; }
    // Item id in `hand` (0..2), -1 for none.
    int GetHandItem(int hand) const { return hand >= 0 && hand < 3 ? handItems[hand] : -1; }
    const SFieldId& GetFieldPosition() const { return fieldPosition; }
    const jrx::SVec3& GetPosition() const { return position; }
    // The world position of plan step `plan`'s target field for the unit's shape.
    void GetFootStepPosition(const CAtomicPlan& plan, jrx::SVec3& out) const;
    // The world position of `plan`'s field for the unit's shape.
    void GetPlanStepFieldPosition(const CAtomicPlan& plan, jrx::SVec3& out) const;
    // 100 above the position, 30 ahead along +y.
    void GetWeaponFirePoint(jrx::SVec3& out, int hand) const;
    // The attack's target point (or its target unit's position 100 up);
    // false without either.
    bool GetAttackTargetPoint(const CAtomicPlan& plan, jrx::SVec3& out) const;
    // Noted in playedStepSounds.
    void PlayStepSound(int material) { playedStepSounds.push_back(material); }

    UnitAnimSubject* GetSubject() const { return subject; }
    CUnitFallMng* GetFallMng() const { return fallMng.get(); }
    CAtomicPlan* GetCurrentPlan() { return planner.GetPlan(currentPredict.planIndex); }

    bool humanoid = true;
    bool alive = true;
    bool inPlayerSquad = true;
    bool seenByPlayer = false;
    bool placed = true;
    UnitAnimSubject* subject = nullptr;  // the visual model's subject, not owned
    CVYXUnit* unit = nullptr;            // not owned
    int32_t shapeId = 0;
    int handItems[3] = {-1, -1, -1};
    SFieldId fieldPosition;
    jrx::SVec3 position{0.0f, 0.0f, 0.0f};
    TactUnitPlanner planner;
    UnitPredictData currentPredict;
    UnitPredictData plannedPredict;
    std::unique_ptr<CUnitFallMng> fallMng;
    std::vector<int> playedStepSounds;

    // What the battle's unit phases read and write.
    // Able: placed, alive, not petrified, not mind-controlling, fall state 0.
    bool IsAble() const;
    // The check before a tick (check mode): false when the unit needs the player.
    bool CheckPlan() const { return !refusesPlan; }
    void PlayReaction(int32_t reaction) { reactions.push_back(reaction); }
    bool HasEffect(const std::string& name) const;
    // The planner's description of the current plan: "step i of n".
    std::string DescribePlan() const;

    int32_t id = 0;
    std::u16string nick;
    bool hasStratRecord = true;  // a strategic record (CVYXUnit) exists
    bool ownSoldier = false;     // its strategic record has an active squad
    bool dead = false;           // set once the death is recorded
    bool conscious = true;
    bool petrified = false;
    bool isConfused = false;
    bool wasConsciousLastTick = true;
    bool homingMissile = false;  // its sub-race kind is "FireballSub"
    bool canManipulateItems = true;
    bool hasSavedInventory = false;
    bool weaponInHands = false;
    bool attackable = true;  // a valid attack target for any unit
    bool acceptsOrders = true;
    bool refusesPlan = false;
    bool tickFlag = false;
    int32_t mindControllsUnit = -1, isMindControlledByUnit = -1;
    int32_t actSquadId = -1;
    int32_t slot = -1;  // player squad slot 0 to 6, -1 outside the player's squad
    // The plan display and selection marker of a unit of the player's
    // squad, and the unit AI starting over; recorded.
    void CreatePlayerDisplays();
    void DestroyPlayerDisplays(bool hide);
    void ResetAI();
    int32_t familyId = -1;  // -1: its character has no family
    std::vector<int32_t> visionTypes;
    int32_t suitLevel = -1;  // -1: its armour has no suit data
    std::vector<std::string> effects;
    std::vector<int32_t> reactions;
    int32_t highlight = 0;
    int32_t planingStandStanceMode = 0, lastWaitingStandStance = 0;
    int32_t stance = 0;
    int32_t animFallState = 0;
    bool fallAnimationEnded = false;  // the animation planner's answer
    SFieldId fieldAfterFall;
    int32_t dirAfterFall = -1;
    jrx::SVec3 fallRequestedSource{0.0f, 0.0f, 0.0f};
    float fallRequestedStrength = 0.0f;
    int animationAdvances = 0;
    int modelUpdates = 0;

    // What the path searches read (PathUnit): the shape is the last plan
    // step's (shapeId without one), the facing its stance's direction (0
    // when it has none), the height `height` (180 without a plan step).
    float GetStanceSpeed(int /*stance*/) const override { return stanceSpeed; }
    float GetBaseSpeed() const override { return baseSpeed; }
    int GetPlannedShape() const override;
    int GetPlannedFacing() const override;
    int GetPlannedHeight() const override { return planner.plan.IsEmpty() ? 180 : height; }
    bool IsPlayerSquadUnit() const override { return inPlayerSquad; }
    bool IsActive() const override { return active; }
    bool IsKnownToSquad(int /*squad*/) const override { return knownToSquads; }
    // The footprint distance between `shape` on the cell nearest `point` and
    // the unit's shape on its field.
    bool IsFootprintNear(const jrx::SVec3& point, int shape, float limit) const override;

    float stanceSpeed = 1.0f;  // in every stance
    float baseSpeed = 1.0f;
    int32_t height = 180;
    bool active = true;
    bool knownToSquads = true;  // to every squad

    // What the cameras read, stand-ins until "Selection, player orders, unit
    // control states and unit manager helpers": whether the unit has a
    // model, the model's eye point (the position without one set), the
    // model's world position (the unit's), the 2D facing direction and the
    // kind of the current plan step (kind 2 stops the first-person
    // recentring; -1 without a plan).
    bool HasModel() const { return hasModel; }
    const jrx::SVec3& GetEyesPosition() const { return hasEyePoint ? eyePoint : position; }
    const jrx::SVec3& GetModelPosition() const { return position; }
    jrx::SVec2 GetFacingDirection() const { return facing; }
    int32_t GetCurrentStepKind() const { return currentStepKind; }
    bool hasModel = true;
    bool hasEyePoint = false;
    jrx::SVec3 eyePoint{0.0f, 0.0f, 0.0f};
    jrx::SVec2 facing{0.0f, 1.0f};
    int32_t currentStepKind = -1;
    // What the map objects and doors read and write.
    NodeInfo* building = nullptr;  // the building the unit is in, not owned
    // The view cone and line of sight answer (UnitQueries.h); none sees nothing.
    std::function<bool(const jrx::SVec3& point, float margin)> sees;
};

namespace UnitVisibilityMng {
bool IsSeenByPlayer(const TactUnit& unit);
}

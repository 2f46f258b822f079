#pragma once
// One soldier, creature, robot or homing missile of a battle (save record
// "TactUnit"). It joins a campaign unit record (CVYXUnit) to a place on the
// field grid, a model, a planner holding its plan and predicted data, and
// the components the battle needs (AI, visibility, derived values, sounds,
// statistics, falls, displays). Other code keeps only its id and reaches it
// through UnitMng.
//
// A plain class without virtual operations. Every query tests its pointers
// (record, planner, predicted data, model) and answers a neutral value
// instead of failing: false, null, -1, 3 (unknown relation), stand stance
// 3, move stance 5, marker state 7, height 180, the zero vector. Positions
// for aiming that cannot be computed are kUnsetPoint. Main thread only.
#include <array>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TactGameLib/map/Ticks.h"
#include "TactGameLib/units/AtomicPlan.h"
#include "VyxLib/options/LayerOptions.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

class AnimPlannerBase;
class CItem;
class CUnitFallMng;
class CUnitModel;
class CVYXUnit;
struct Field;
class Ground;
class Inventory;
class InventorySlot;
struct InventoryItem;
class NodeInfo;
class TactGameSide;
class CTactGameSide;
class TactSquad;
class TactUnitParams;
class TactUnitPlanner;
class CSubject;
class UnitAnimSubject;
struct SPhysHitResult;
class UnitPredictData;
class UnitVisibilityMng;
class TactUnitStats;
class UnitEffectDriver;
struct SShape;
struct SubArmour;
struct SubItemTemplate;
struct SubMovementtype;
struct SubWAM;
class CThrowArcPreview;
class CUnitShadows;
class PlanDisplay;
class SelectionMarker;
class TactUnitSounds;
class UnitAI;
struct SThreatSlot;

namespace jrx {
class CMDSArchive;
class SceneNode;
}  // namespace jrx
namespace tvk {
class CString;
}

// The point that marks a position that is not available.
inline constexpr jrx::SVec3 kUnsetPoint{-15000000.0f, -15000000.0f, -15000000.0f};
// `point` is kUnsetPoint.
inline bool IsUnset(const jrx::SVec3& point)
{
    return point.x == kUnsetPoint.x && point.y == kUnsetPoint.y && point.z == kUnsetPoint.z;
}

struct SMindControllInfo {
    int32_t mindControllsUnit = -1;       // the unit this one controls
    int32_t isMindControlledByUnit = -1;  // the unit controlling this one
    int32_t squadIdBeforeMC = -1;
    int32_t slotIdBeforeMC = -1;

    // Save record "SMindControllInfo".
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
};

class TactUnit {
public:
    static constexpr int kMoveStances = 5;
    static constexpr int kStandStances = 3;
    static constexpr int kPlayerSlots = 7;
    static constexpr int kNoMarker = 7;
    static constexpr float kStandingHeight = 180.0f;
    // The hand whose item is the weapon: robot hand, else double hand, else main hand.
    static constexpr int kWeaponHand = 2;

    // The battle constructor: unit `unitId` of the list, for `record`
    // (not owned), named `name`, in player slot `slotIndex` (-1 none).
    TactUnit(int32_t unitId, CVYXUnit* record, const std::string& name, int32_t slotIndex);
    // The load constructor: every member at its default, ids -1, no record,
    // no model and no anim planner; the other components exist.
    TactUnit();
    ~TactUnit();
    TactUnit(const TactUnit&) = delete;
    TactUnit& operator=(const TactUnit&) = delete;

    // Finishes a loaded unit with its record (null: it stays unplaced).
    void PostLoad(CVYXUnit* record);

    // Save record "TactUnit" (TactUnitRecords.cpp): the saved members below,
    // mindControllInfo, then the parts in pointer form (savedInventory,
    // planner, humanoidAnimPlanner, nonHumanoidAnimPlanner, visMng); a
    // planner saved as "PTR 0" fails the unit with -2, a visibility manager
    // saved so leaves the unit's own. A placed unit ends
    // with its body's state, a "HUMANOID" or "SUBJECT" block, when its model
    // has one; loading reads such a block only when one follows, and
    // PostLoad gives it to the new model's body.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
    void OnAfterSave(int objFlags, jrx::CMDSArchive& archive);
    void OnAfterLoad(int objFlags, jrx::CMDSArchive& archive);

    // Placement. `withUnits` tests the other units' reservations, within the
    // next 30 ticks with `shortWindow`, else from now on.
    bool Place(const SFieldId& field, int32_t direction, bool withUnits, bool shortWindow);
    void Unplace();
    bool CanStandAt(const SFieldId& field, bool withUnits, bool shortWindow) const;
    int32_t GetShapeId() const;

    // State (all false without a record).
    bool IsAlive() const;
    bool IsConscious() const;
    bool IsUnconscious() const;
    bool IsDownOrDead() const;
    bool HasBerserkerLevel2() const;
    bool IsOrderable() const;
    bool CanPlan() const;
    bool IsFalling() const;
    bool CanMove() const;
    bool HasActiveUnitSquad() const;
    bool IsRobot() const;
    bool IsHomingMissile() const;
    bool CanManipulate() const;
    bool CanManageInventory() const;
    bool CanManageInventoryNow() const;
    bool ShouldDropInventory() const;

    // Control states (TactUnitControl.cpp).
    // Petrified while paralysed, stunned below berserker level 1, down
    // below level 2, or dead; becoming petrified resets commanderTime.
    void UpdatePetrified();
    // The flags switched; a change stops the unit (paralysis only when it
    // begins) and posts "UNIT_PARALYZED" or "UNIT_CONFUSED" for a player
    // unit when it begins.
    void SetParalyzed(bool flag);
    void SetConfused(bool flag);
    // Into the player's squad and back to the squad it came from; false
    // (nothing changed) when refused.
    bool Capture();
    bool Release();
    // This unit takes over `victimId` (the victim joins its squad in its
    // slot); false and nothing changed when refused.
    bool StartMindControl(int32_t victimId);
    // The controlled unit back in its former squad and slot; a living
    // homing missile detonates. Nothing without a controlled unit.
    void EndMindControl();
    // The hand-2 weapon goes off at the unit's field, then the unit dies.
    void Detonate();
    // Permanent damage of twice the maximum health.
    void Kill();
    // The items to the ground around the unit, kept as savedInventory; and
    // back from its cells and their straight neighbours.
    void DropInventory();
    void PickUpSavedInventory();
    // The highest "Berserker" effect value, 0 without a record.
    float GetBerserkerLevel() const;

    // Squads and sides.
    TactSquad* GetSquad() const;
    CTactGameSide* GetSide() const;
    bool IsInPlayerSquad() const;
    int32_t GetOriginalSquadId() const;
    // This unit's side towards the other's; 3 without either.
    int32_t GetRelation(const TactUnit* other) const;
    int32_t GetRelationToPlayer() const;
    bool IsHostileToPlayer() const { return GetRelationToPlayer() == 2; }
    // The distance vector's entry, 0 outside it.
    float GetDistanceTo(int32_t unitId) const;
    bool IsSeenBySquadOf(const TactUnit* other) const;
    bool IsVisibleToPlayer() const;

    // Capabilities and planning stances.
    void ComputeCapabilities();
    void SetPlanningStances(int32_t standStance, int32_t moveStance);
    bool IsMoveStanceAllowed(int32_t stance) const;
    bool IsStandStanceAllowed(int32_t stance) const;
    // View mode 0: the planned-state flag; 1: planned; other: current.
    bool UsePlannedState(int32_t viewMode) const;
    // The movement-type record id tied to a stance pair (move 0 takes the
    // stand stance's type); any other value gives id 1.
    static int32_t MovementTypeIdFor(int32_t moveStance, int32_t standStance);
    static int32_t MovementTypeIdForMove(int32_t moveStance);
    static int32_t MovementTypeIdForStand(int32_t standStance);

    // Positions (TactUnitQueries.cpp). Not placed: the zero vector, null,
    // direction -1, stand stance 3, move stance 5, height 180.
    jrx::SVec3 GetFieldPosition() const;
    jrx::SVec3 GetTargetFieldPosition() const;
    jrx::SVec3 GetPosition() const;
    jrx::SVec3 GetEyesPosition() const;
    Field* GetField() const;
    Field* GetTargetField() const;
    SFieldId GetFieldId() const;
    SFieldId GetTargetFieldId() const;
    // The position of the step's field for its shape.
    void GetAtomicPlanFieldPosition(const CAtomicPlan& plan, jrx::SVec3& out) const;
    // The position of the step's target field for the unit's shape (where
    // its feet go).
    void GetFootStepPosition(const CAtomicPlan& plan, jrx::SVec3& out) const;
    static jrx::SVec3 GetFieldPositionForShape(const SFieldId& field);
    int32_t GetDirection() const;
    int32_t GetStandStance() const;
    int32_t GetMoveStance() const;
    const SubMovementtype* GetMovementType() const;
    jrx::SVec3 GetViewDirection() const;
    float GetHeight() const;
    float GetHeightInStance(int32_t standStance) const;
    // The aiming position of `mode`'s data in `standStance` (3: the
    // predicted one); the eyes without predicted data.
    jrx::SVec3 GetHeadPosition(int32_t mode, int32_t standStance) const;
    // The scene node carrying the fire point ("point-f") of `hand`: the
    // model of round `roundIndex` of the hand's slot (for a weapon with a
    // fire mode, its first child flagged 0x04 and 0x10 when the model has
    // the helper); without such a model the body when it has the helper;
    // else null (also outside the scene).
    jrx::SceneNode* GetWeaponFireHelper(int32_t hand, int32_t roundIndex) const;
    // The "point-f" helper of GetWeaponFireHelper, else the model's hand.
    void GetWeaponFirePoint(jrx::SVec3& out, int32_t hand, int32_t roundIndex = 0) const;
    // The point an attack step aims at (the animation planners aim there):
    // a field target's field position, a point target's point, or the body
    // part of the target unit this unit sees best from its aiming position
    // on the step's field and stance (keyed by the step's start tick); the
    // own body's position when the unit targets itself. False for another
    // step or target kind, or a unit target without its unit.
    bool GetAtomicPlanTargetPoint(const CAtomicPlan& plan, jrx::SVec3& out) const;
    // The sniper-target table of `target`'s sub-race that `item`'s current
    // mode may aim with: -1 without a weapon mode, target record or
    // sub-race, when this unit is not trained in the mode, or when the
    // sub-race names table 0.
    int32_t GetSniperTargetIndex(const CItem* item, const TactUnit* target) const;
    // Aiming (TactUnitAiming.cpp). Asked of the attacker: the point to aim
    // at on `target` with `item` from `from` (views cached under `key`, the
    // aimed body part by the two sniper ids, -1 for none); for an item whose
    // current mode is a ranged area attack the ground under the target
    // instead. kUnsetPoint without target.
    jrx::SVec3 GetAreaLauncherAimPoint(const TactUnit* target, const CItem* item, const jrx::SVec3& from, int32_t key,
                                       int32_t sniperTarget, int32_t sniperItem) const;
    // Asked of the target: the world position of the body-part helper
    // attacker `attackerId` sees best from `from`; the position without a model.
    jrx::SVec3 GetBodyPartPoint(int32_t attackerId, const jrx::SVec3& from, int32_t key, int32_t sniperTarget,
                                int32_t sniperItem) const;
    // Attack checks (TactUnitAttackChecks.cpp; codes in AttackCheckCodes.h).
    // Whether this unit can attack `target` (null: the point `point`, which
    // may be kUnsetPoint for a unit target) in `mode` (0 current, 1
    // planned). `rounds` reports too few rounds (9); `lenient` turns a dead
    // target and healing or repairing that changes nothing into 1; `sight`
    // asks close-combat and cone attacks for the sight test;
    // `targetSquadId` is the target's squad when the attack was ordered (-1
    // none). `path` gets a slow projectile's flight from the firing position.
    int32_t CheckAttack(const TactUnit* target, const jrx::SVec3& point, int32_t mode, std::vector<jrx::SVec3>& path,
                        bool rounds, bool lenient, bool sight, int32_t targetSquadId) const;
    // The shorter check of the attack cursor; `currentMode` gets the weapon's
    // current mode once the use test passed (null before).
    int32_t CheckAttackNow(const TactUnit* target, const jrx::SVec3& point, int32_t mode, std::vector<jrx::SVec3>& path,
                           bool rounds, const SubWAM*& currentMode) const;
    // The point to aim at on `target` from the aiming position of `mode`'s
    // predicted data; kUnsetPoint without target, the own position without data.
    jrx::SVec3 GetAimPoint(const TactUnit* target, int32_t mode, int32_t sniperTarget, int32_t sniperItem) const;
    // Whether the cone weapon `item` reaches `target` from `field` in
    // `standStance` (a hit chance above 0.001); false for other items.
    bool CanHitFrom(const TactUnit* target, const CItem* item, const SFieldId& field, int32_t standStance) const;
    // The field next to `start` within 60 degrees towards `point` where a
    // homing missile can stand at `tick`, nearest the aim line; false for none.
    bool FindMissileField(const SFieldId& start, int32_t shape, int32_t tick, const jrx::SVec3& point,
                          SFieldId& out) const;
    // (game tick + fraction of the step) x step length, in ms.
    int32_t GetAnimationTime() const;
    bool CoversField(const Field* cell, int32_t mode) const;
    const SShape* GetShape() const;
    // Ray tests (TactUnitRayTests.cpp). The coarse test: the ray origin +
    // t * ray (t >= 0) passes through one of the upright cylinders (around
    // the cell, the unit's height tall) on the cells of its shape; the
    // distance from the origin to the unit's position is written out. False
    // when not placed.
    bool IsHitByRay(const jrx::SVec3& origin, const jrx::SVec3& ray, float& distance) const;
    // The fine test against the capsules of the model's physical body:
    // false without a body; else `out` holds the nearest hit, or without
    // one the nearest miss, along origin + t * ray.
    bool TestRayAgainstBody(const jrx::SVec3& origin, const jrx::SVec3& ray, SPhysHitResult& out) const;
    // The segment from `from` to `to` against the body: 1 when it hits (the
    // point on the segment and the normal pointing away from the bone's
    // axis written out), -1 when not, 0 without a body.
    int32_t TestSegmentAgainstModel(const jrx::SVec3& from, const jrx::SVec3& to, jrx::SVec3& point,
                                    jrx::SVec3& normal) const;

    // Speeds and time conversions.
    float GetSpeed(int32_t moveStance) const;
    float GetBaseSpeed() const;
    int32_t TicksForDistance(float distance, int32_t moveStance) const;
    int32_t TicksForBaseDistance(float distance) const;
    int32_t TicksForMoveEnd() const;
    int32_t TicksForStep(bool diagonal, int32_t moveStance) const;
    static float DefaultMoveSpeed(int32_t moveStance);

    // Inventories and items by mode (0 current, 1 planned; other: null).
    UnitPredictData* GetPredictData(int32_t mode) const;
    Inventory* GetInventory(int32_t mode) const;
    Ground* GetGroundList(int32_t mode) const;
    Inventory* GetSecondInventory(int32_t mode) const;
    CItem* GetHandItem(int32_t hand, int32_t mode = 0) const;
    InventorySlot* GetHandSlot(int32_t hand, int32_t mode, bool twoHanded) const;
    // The items of GetHandSlot, null without the slot.
    const std::vector<InventoryItem>* GetHandSlotItemList(int32_t hand, int32_t mode, bool twoHanded) const;
    // GetHandSlot with the item's own two-handedness (one-handed without an item).
    InventorySlot* GetHandSlotForItem(int32_t hand, const CItem* item, int32_t mode) const;
    bool HasRobotHand() const;
    bool CanDualWield(int32_t mode) const;
    // Ambidextrous, with twin weapons in the off hand and hand 2 in the same current mode.
    bool CanFireBothHands(int32_t mode) const;
    // Weapons (TactUnitWeapons.cpp): the item's fire mode `weaponMode` for
    // this unit, with ammunition from the inventory of `mode` when the
    // weapon needs it; its shot kind written out. Usable for attacks (shot
    // kinds 1 and 6), or as support (2 and 3: healing). False for an item
    // that is no weapon, without a fire mode or without the ammunition.
    bool IsWeaponUsable(const CItem* item, int32_t weaponMode, int32_t mode, int32_t& shotKind) const;
    bool IsSupportModeUsable(const CItem* item, int32_t weaponMode, int32_t mode, int32_t& shotKind) const;
    const SubItemTemplate* GetArmourTemplate() const;
    const SubArmour* GetArmour() const;

    // Displays.
    void SetMarked(bool flag);
    // A unit of the player's squad gets its plan display and its marker.
    void CreatePlayerDisplays();
    // The plan display, when the unit has none.
    void CreatePlanDisplay();
    // A selection marker under the model's node in the unit's slot colour,
    // state 0 and shown. With `recreate` an existing marker goes first;
    // without it an existing marker stays and the answer is false.
    bool CreateMarker(bool recreate);
    // The model's root node made visible, and whether it is (false outside
    // the scene).
    void ShowModel();
    bool IsModelShown() const;
    // The animated body's debug view (the console's "skeletons").
    void DebugDrawSkeleton() const;
    // The body model's helper zones: without a helper name every zone's box
    // (the console's "helper_bbox"), with one the points of that helper's
    // zone; nothing without a body node of the unit kind. GL context needed.
    void DebugDrawModelPoints(const char* helperName) const;
    void DestroyPlayerDisplays(bool hide);
    // The marker states: the selection marker off or on.
    static constexpr int32_t kMarkerOff = 0, kMarkerOn = 1;
    void SetMarkerState(int32_t state);
    int32_t GetMarkerState() const;
    void RefreshPlanDisplay();
    // The plan display previews the end of the plan turned to facing `dir`
    // (a crawling end moves its anchor as the turn would); nothing without
    // a plan display or a plan step, or when the turn is not possible.
    void ShowFacingPreview(int32_t dir);
    // After a preview the last step's markers are made again from the plan.
    void HideFacingPreview();
    void RepredictIfInPlayerSquad();
    // The per-frame follow of the displays: the blob shadows onto the
    // ground under the body parts, the selection marker under the unit.
    void UpdateDisplays();

    // The plan check before the next step, at `tick` (kTickNever: the tick
    // after the current data's). True: go on. False: a quiet caller stops
    // the unit; for a loud caller the event asks the game to pause.
    bool CheckPlan(bool quiet, TTick tick);
    // The reaction to an event with the game options' `event` switches:
    // false (report cleared) for quiet callers; otherwise the unit may
    // speak, stop, be selected and centred, and the answer is false exactly
    // when the event asks to pause (never for a controller or confused unit).
    bool ReactToEvent(bool quiet, bool stop, const STactEventSwitches& event, bool& report, bool finished, bool speak);
    // Pause raises the pending reaction from 0 to 1, then Center from 1 to 2
    // (placed units of the player's squad only).
    void SetPendingReaction(const STactEventSwitches& event);
    // A hit from `point` at `strength`: for a unit the player sees flinch
    // (one of the player's squad or seen by the player, other than a walking
    // mech, sub-race kind 11) the animation planner pushes its body away
    // from the point for a moment, through a hit request of its subject, at
    // the current animation time; true then. A falling body, or one whose
    // physics already runs, takes no push.
    bool PlayHitFlinch(const jrx::SVec3& point, float strength) const;
    // While the unit falls or lies: a bone contact the body reported by
    // animation time `time` is taken, and the body-fall sound of the ground
    // material under the unit plays for it.
    void PlayFallContactSound(int32_t time);
    // Speech of `kind` said with `chance`, respecting a busy voice and the
    // 500 ms throttle of the unit's group when asked.
    void PlaySpeech(int32_t kind, float chance, bool respectBusy, bool throttle);
    bool IsSpeechEnabled(int32_t kind) const;
    // A foot step on ground `material` (a material table index), heard for
    // a unit of the player's squad or one the player sees, at the current
    // step's move-stance volume times SFXVolumeMovement (crawling: silent).
    void PlayMovementSound(int32_t material);
    // The switches of tactical event `event` (ETactEvent); all off without options.
    static STactEventSwitches EventSwitches(int32_t event);
    // The per-tick update: the plan's tick, regeneration, effects.
    void Tick();
    // Once per frame: the animation queue advanced, the fall's frame check
    // and the displays.
    void UpdateAnimation();
    // The model's animation queue advanced to the unit's animation time;
    // nothing when it already stands there, so that the clock's per-frame
    // work and the frame's object update can both ask for it.
    void AdvanceAnimationQueue();
    // A computer unit closes the door it leaves at the end of its step.
    void CloseDoorBehind();

    // Components and the record.
    CVYXUnit* GetVYXUnit() const { return vyxUnit; }
    CUnitModel* GetModel() const { return model.get(); }
    // The model's animated body, null without one.
    UnitAnimSubject* GetSubject() const;
    CUnitFallMng* GetFallMng() const { return fallMng.get(); }
    TactUnitParams* GetParams() const { return params.get(); }
    UnitVisibilityMng* GetVisMng() const { return visMng.get(); }
    TactUnitSounds* GetSounds() const { return sounds.get(); }
    PlanDisplay* GetPlanDisplay() const { return planDisplay.get(); }
    SelectionMarker* GetSelectionMarker() const { return selectionMarker.get(); }
    CUnitShadows* GetShadows() const { return shadows.get(); }
    CThrowArcPreview* GetThrowArc() const { return throwArcPreview.get(); }
    UnitEffectDriver* GetEffectDriver() const { return effectDriver.get(); }
    UnitAI* GetAI() const { return AI.get(); }
    TactUnitStats* GetStats() const { return stats.get(); }
    AnimPlannerBase* GetAnimPlanner() const { return animPlanner; }
    // The current plan step, null for none.
    CAtomicPlan* GetCurrentPlan() const;
    // Rebinds the anim planner of the unit's kind to the model's body (after
    // the body changed).
    void CreateAnimPlanner();

    // Saved members.
    int32_t id = -1;
    int32_t vyxUnitId = -1;
    std::string stringId;
    bool isHumanoid = true;
    int32_t defaultShapeId = 0;
    bool placed = false;
    bool dead = false;
    uint32_t commanderTime = 0;
    int32_t planingMoveStanceMode = 2;
    int32_t planingStandStanceMode = 0;
    int32_t planingAttackMode = 0;
    int32_t lastWaitingStandStance = 0;
    int32_t slot = -1;
    int32_t lastNonchangedPlan = 0;
    int32_t lastUpdateAnimationTime = 0;
    bool forceSpeedCoef = false;
    float forcedSpeedCoef = 1.0f;
    int32_t formationMoveType = 1;
    int32_t actSquadId = -1;
    bool petrified = false;
    bool isMarked = false;
    SMindControllInfo mindControllInfo;
    bool wasConsciousLastTick = true;
    bool isParalyzed = false;
    bool isConfused = false;
    bool isCaptured = false;
    int32_t squadIdBeforeCapture = -1;

    // Not saved.
    bool plannedStateChanged = false;
    bool inFormation = false;
    bool canFire = false;
    int32_t pendingReaction = 0;
    int32_t lastSpeechKind = 0;
    int32_t lastSpeechCount = 0;
    int32_t lastAttackKind = 0;
    // The game tick of the player's last notice that this unit is attacked, -1 for none.
    int32_t lastAttackNotificationTick = -1;
    // The portrait kind the battle asks the information panel for (0: the
    // panel chooses by the unit's state) and the kind the panel shows.
    int32_t requestedPortraitKind = 0;
    int32_t shownPortraitKind = 0;
    // The battle's end took the unit's corpse as loot.
    bool corpseTaken = false;
    std::vector<float> distances;  // to every unit, by id; refilled every tick
    std::unique_ptr<TactUnitPlanner> planner;
    std::unique_ptr<Inventory> savedInventory;
    std::unique_ptr<SThreatSlot[]> threatSlots;  // one per player slot
    NodeInfo* building = nullptr;                // the building the map objects put the unit in, not owned

private:
    void CreateComponents();
    // The body state read from the save goes to the model's body.
    void ApplyLoadedSubject();
    // Plan-check parts (TactUnitChecks.cpp).
    bool IsStepFree(const CAtomicPlan& next);
    bool CheckMove(bool quiet, const CAtomicPlan& next, bool& report);
    // Why the attack of the next step cannot be made now: an attack-check
    // code (AttackCheckCodes.h), kCheckNoChance when the shot would strike
    // only others; kCheckPossible when it can.
    int32_t WhyAttackImpossible(const CAtomicPlan& next);
    bool CheckUse(bool quiet, const CAtomicPlan& next, bool& report);
    // Selects the unit by its slot when it is not selected; with `centre`
    // the automatic camera looks at it (a free camera keeps its view).
    void SelectBySlot(bool centre);
    void EnterScene();
    // The attack check by the mode's attack kind from the firing position.
    int32_t CheckReach(const SubWAM& mode, const TactUnit* target, jrx::SVec3 point, int32_t viewMode,
                       std::vector<jrx::SVec3>& path, bool sight) const;
    // The first allowed of `candidates`, -1 for none.
    int32_t FirstAllowedMove(std::initializer_list<int32_t> candidates) const;

    CVYXUnit* vyxUnit = nullptr;  // not owned
    std::unique_ptr<CUnitModel> model;
    AnimPlannerBase* animPlanner = nullptr;  // the one of the two below in use
    std::unique_ptr<AnimPlannerBase> humanoidAnimPlanner;
    std::unique_ptr<AnimPlannerBase> nonHumanoidAnimPlanner;
    std::unique_ptr<PlanDisplay> planDisplay;
    std::unique_ptr<SelectionMarker> selectionMarker;
    std::unique_ptr<CUnitShadows> shadows;
    std::unique_ptr<CThrowArcPreview> throwArcPreview;
    std::unique_ptr<UnitAI> AI;
    std::unique_ptr<CUnitFallMng> fallMng;
    std::unique_ptr<UnitVisibilityMng> visMng;
    std::unique_ptr<TactUnitParams> params;
    std::unique_ptr<TactUnitSounds> sounds;
    std::unique_ptr<UnitEffectDriver> effectDriver;
    std::unique_ptr<TactUnitStats> stats;
    std::unique_ptr<CSubject> loadedSubject;  // read from the save until PostLoad
    std::vector<bool> moveTypeSet;            // by movement-type record index
    std::bitset<kMoveStances> moveStanceSet;
    std::bitset<kStandStances> standStanceSet;
};

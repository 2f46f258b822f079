// The life cycle, placement, state and side queries, capabilities and
// displays of a tactical unit; its positions, speeds and equipment are in
// TactUnitQueries.cpp.
#include "TactGameLib/units/TactUnit.h"

#include "TactGameLib/animation/TactHumanoidAnimPlanner.h"
#include "TactGameLib/combat/ThreatSlot.h"
#include "TactGameLib/animation/TactNonHumanoidAnimPlanner.h"
#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/perception/UnitVisibilityMng.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/UnitFallMng.h"
#include "TactGameLib/ai/UnitAI.h"
#include "TactGameLib/units/PlanDisplay.h"
#include "TactGameLib/units/SelectionMarker.h"
#include "TactGameLib/units/SquadMng.h"
#include "TactGameLib/units/Relation.h"
#include "TactGameLib/units/TactGameSideMng.h"
#include "TactGameLib/units/TactSquad.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "TactGameLib/units/TactUnitSounds.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "TactGameLib/units/ThrowArcPreview.h"
#include "TactGameLib/units/UnitEffectDriver.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UnitShadows.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "VyxLib/animation/NonHumanoidAnimSubject.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/database/MovementTypeList.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/SubraceArmour.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/units/VYXUnit.h"
#include "anim/subjects/Subject.h"
#include "jrxkit/core/scene/SceneNode.h"
#include "jrxkit/core/scene/SceneUnitNode.h"
#include "tvk/report/LogFacility.h"

namespace {

constexpr int kSubRaceHomingMissile = 19;
constexpr int kShapeTypeWide = 3, kShapeTypeLarge = 4;

// The highest "Berserker" effect value, 0 when none is set.
float BerserkerLevel(const CVYXUnit& record)
{
    const float level = record.GetEffectMng().GetModifiers().berserker;
    // An unset modifier becomes 0, so callers can compare the level with 1 and 2 directly.
    return CUnitModifiers::IsSet(level) ? level : 0.0f;
}

// Shape type 3 gives shape 1 and shape type 4 gives shape 2. Any other type, or a record without
// an armour variant, gives shape 0.
int32_t DefaultShapeOf(const CVYXUnit& record)
{
    const SubArmour* variant = record.GetArmourVariant();
    if (!variant) return 0;
    if (variant->shapetype == kShapeTypeWide) return 1;
    return variant->shapetype == kShapeTypeLarge ? 2 : 0;
}

}  // namespace

// Makes the components only. The record, the model and the animation planner follow in PostLoad.
TactUnit::TactUnit() { CreateComponents(); }

// The order matters: SetPlanningStances tests the sets that ComputeCapabilities fills, and both
// CreateAnimPlanner and EnterScene return at once without a model. A null record still gives a
// unit with all its components.
TactUnit::TactUnit(int32_t unitId, CVYXUnit* record, const std::string& name, int32_t slotIndex)
    : id(unitId), stringId(name), slot(slotIndex), vyxUnit(record)
{
    if (vyxUnit) {
        vyxUnitId = vyxUnit->GetId();
        isHumanoid = vyxUnit->IsHumanoid();
    }
    model = std::make_unique<CUnitModel>(vyxUnit);
    CreateComponents();
    ComputeCapabilities();
    SetPlanningStances(0, 0);
    if (vyxUnit) defaultShapeId = DefaultShapeOf(*vyxUnit);
    planner->ResetPlan();
    CreateAnimPlanner();
    EnterScene();
    params->Recompute(true);
    if (vyxUnit) vyxUnit->GetEffectMng().RecomputeModifiers();
}

// Both constructors call this, so the components exist even in a unit still waiting for its load.
// PostLoad and queries such as CanPlan and IsFalling rely on that and use them without a null
// test.
void TactUnit::CreateComponents()
{
    planner = std::make_unique<TactUnitPlanner>(*this);
    AI = std::make_unique<UnitAI>(*this);
    fallMng = std::make_unique<CUnitFallMng>(*this);
    visMng = std::make_unique<UnitVisibilityMng>(*this);
    params = std::make_unique<TactUnitParams>(*this);
    sounds = std::make_unique<TactUnitSounds>(*this);
    effectDriver = std::make_unique<UnitEffectDriver>(*this);
    stats = std::make_unique<TactUnitStats>(*this);
    throwArcPreview = std::make_unique<CThrowArcPreview>(*this);
    threatSlots = std::make_unique<SThreatSlot[]>(kPlayerSlots);
}

TactUnit::~TactUnit()
{
    // The displays' nodes hang below the model's: they go before it.
    planDisplay.reset();
    selectionMarker.reset();
    shadows.reset();
    throwArcPreview.reset();
    // The planner goes first: its steps release their reservations under
    // this unit's id and squad.
    if (planner) planner->plan.Clear();
    planner.reset();
    // The subject belongs to the model and is driven by one of the two animation planners. It lets
    // go of its driver before they are destroyed, or it would point at a freed planner until the
    // model goes too.
    if (UnitAnimSubject* subject = GetSubject()) subject->SetDriver(nullptr, true);
    animPlanner = nullptr;
    humanoidAnimPlanner.reset();
    nonHumanoidAnimPlanner.reset();
    model.reset();
}

// The kind of subject the model creates decides which planner drives it. animPlanner only points
// at the planner in use; the two unique_ptr members own them. Called again whenever the model is
// replaced, as in PostLoad.
void TactUnit::CreateAnimPlanner()
{
    if (!model) return;
    model->CreateSubject();
    UnitAnimSubject* subject = model->GetSubject();
    if (auto* humanoid = dynamic_cast<HumanoidAnimSubject*>(subject)) {
        if (!humanoidAnimPlanner) humanoidAnimPlanner = std::make_unique<TactHumanoidAnimPlanner>(humanoid, this);
        // A planner that already exists is kept and bound to the new subject, since the one it
        // knew may have gone with the old model.
        static_cast<TactHumanoidAnimPlanner&>(*humanoidAnimPlanner).Rebind(humanoid, this);
        animPlanner = humanoidAnimPlanner.get();
    } else if (auto* other = dynamic_cast<NonHumanoidAnimSubject*>(subject)) {
        if (!nonHumanoidAnimPlanner) nonHumanoidAnimPlanner = std::make_unique<TactNonHumanoidAnimPlanner>(other, this);
        static_cast<TactNonHumanoidAnimPlanner&>(*nonHumanoidAnimPlanner).Rebind(other, this);
        animPlanner = nonHumanoidAnimPlanner.get();
    } else {
        // Reached without a subject or with one of neither kind. The unit then has no animation
        // driver.
        animPlanner = nullptr;
        return;
    }
    subject->SetDriver(animPlanner, true);
}

void TactUnit::EnterScene()
{
    if (!model) return;
    // Without a battle scene the model keeps whatever scene object it has, and it is updated only
    // if there is one. The shadows are made in either case.
    if (TactGame::Exists() && TactGame::GetTactScene()) model->SetSceneObject(TactGame::GetTactScene());
    if (model->GetSceneObject()) model->UpdateModel();
    shadows = std::make_unique<CUnitShadows>(*this);
    shadows->Create();
}

// Second half of loading: the caller passes the record the unit belongs to, and everything that
// hangs on it is built again. The unit manager must already exist for the plan's own post-load to
// run.
void TactUnit::PostLoad(CVYXUnit* record)
{
    vyxUnit = record;
    if (!vyxUnit) {
        // A unit whose record is missing stays in existence but off the map. Nothing below runs
        // for it, so it has no new model, and queries that need the record answer false.
        placed = false;
        return;
    }
    isHumanoid = vyxUnit->IsHumanoid();
    model = std::make_unique<CUnitModel>(vyxUnit);
    planner->current.unit = this;
    planner->BindLiveObjects(vyxUnit->GetActiveInventory());
    bool reported = false;
    if (TactGame::Exists() && TactGame::GetUnitMng()) planner->plan.PostLoad(*TactGame::GetUnitMng(), reported);
    // A save is outside input: a step index outside the plan names no step.
    if (!planner->plan.GetAt(planner->current.planIndex)) {
        if (!planner->plan.IsEmpty()) tvk::LogPrintf("Tactical save: unit %d stands in no step of its plan\n", id);
        planner->current.planIndex = -1;
    }
    // The model made above is new, so it needs a subject and a driver again before the loaded
    // state is applied and it enters the scene.
    CreateAnimPlanner();
    ApplyLoadedSubject();
    EnterScene();
    // Posed at its saved animation time: a battle loaded paused draws no
    // frame of animation before it runs again, and the body would stay
    // unposed until then.
    if (placed && !IsFalling() && model->GetSceneObject())
        model->UpdateAnimation(lastUpdateAnimationTime, true, true, true);
    CreatePlayerDisplays();
    visMng->RebuildVisibilityData();
    // Makes RefreshPlanDisplay start at the plan's first step, so the whole loaded plan is drawn
    // and not only steps added later.
    lastNonchangedPlan = planner->plan.beginIndex;
    RefreshPlanDisplay();
    AI->AfterLoad();
    ComputeCapabilities();
    vyxUnit->GetEffectMng().RecomputeModifiers();
}

// Asks for the default shape at standing height, whatever stance the unit is in now. Without a
// battle the tick falls back to 0, but units is null then too and the answer is false.
bool TactUnit::CanStandAt(const SFieldId& field, bool withUnits, bool shortWindow) const
{
    const UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    const TTick now = static_cast<TTick>(TactGame::Exists() ? TactGame::GetTactGame()->gameTick : 0);
    return units && units->CanStandAt(id, field, defaultShapeId, static_cast<int32_t>(kStandingHeight), now, withUnits,
                                      shortWindow);
}

bool TactUnit::Place(const SFieldId& field, int32_t direction, bool withUnits, bool shortWindow)
{
    // Tested before anything is given up, so a refused placement leaves the unit where it stood
    // with its plan intact.
    if (!CanStandAt(field, withUnits, shortWindow)) return false;
    // The old plan and field are dropped before the new field is set. The fall states are then
    // reset, so a unit that lay on the ground is placed as a normal one.
    if (placed) Unplace();
    planner->SetField(field, direction);
    fallMng->fallState = CUnitFallMng::kNormal;
    fallMng->animFallState = CUnitFallMng::kNormal;
    placed = true;
    if (model && model->GetSceneObject()) model->UpdateAnimation(GetAnimationTime(), true, true, true);
    // Needs no Exists test: CanStandAt has just returned true, which it does only in a battle with
    // a unit manager.
    UnitMng* units = TactGame::GetUnitMng();
    if (units && IsInPlayerSquad() && !units->repredictPending) units->RepredictPlayerUnits();
    CreatePlayerDisplays();
    return true;
}

// The plan display is emptied and the model hidden, but neither is destroyed, so Place can put the
// unit back on the map. A second call does nothing.
void TactUnit::Unplace()
{
    if (!placed) return;
    planner->ForgetPlanAndField();
    placed = false;
    if (planDisplay) planDisplay->Clear();
    if (model) model->Hide();
}

int32_t TactUnit::GetShapeId() const { return planner ? planner->current.shapeId : defaultShapeId; }

bool TactUnit::IsAlive() const { return vyxUnit && vyxUnit->GetHealth().GetState() != CUnitHealth::kDead; }

bool TactUnit::IsConscious() const
{
    if (!vyxUnit) return false;
    const int state = vyxUnit->GetHealth().GetState();
    const float berserker = BerserkerLevel(*vyxUnit);
    return state == CUnitHealth::kStanding || (state == CUnitHealth::kStunned && berserker >= 1.0f) ||
           (state == CUnitHealth::kDown && berserker >= 2.0f);
}

bool TactUnit::IsUnconscious() const { return IsAlive() && !IsConscious(); }

// A stunned unit does not count. A unit without a record is neither down nor dead here, although
// IsAlive is false for it too, so this is not simply the opposite of being alive.
bool TactUnit::IsDownOrDead() const
{
    if (!vyxUnit) return false;
    const int state = vyxUnit->GetHealth().GetState();
    return (state == CUnitHealth::kDown && !HasBerserkerLevel2()) || state == CUnitHealth::kDead;
}

float TactUnit::GetBerserkerLevel() const { return vyxUnit ? BerserkerLevel(*vyxUnit) : 0.0f; }

bool TactUnit::HasBerserkerLevel2() const { return vyxUnit && BerserkerLevel(*vyxUnit) >= 2.0f; }

bool TactUnit::IsOrderable() const { return vyxUnit && placed && !isConfused; }

// A unit that is controlling another one cannot plan. Being controlled itself does not matter
// here.
bool TactUnit::CanPlan() const
{
    return placed && IsAlive() && !petrified && fallMng->fallState == CUnitFallMng::kNormal &&
           mindControllInfo.mindControllsUnit == -1;
}

// Either the fall state or its animation counterpart is enough, but getting up overrides both: a
// unit in kGettingUp is not falling even while animFallState is still 2.
bool TactUnit::IsFalling() const
{
    const int32_t state = fallMng->fallState;
    return placed && IsAlive() && !petrified && (state == CUnitFallMng::kLying || fallMng->animFallState == 2) &&
           state != CUnitFallMng::kGettingUp;
}

// Differs from CanPlan in two ways: a base speed of 0 rules a unit out, and controlling another
// unit does not.
bool TactUnit::CanMove() const
{
    return placed && IsAlive() && fallMng->fallState == CUnitFallMng::kNormal && GetBaseSpeed() != 0.0f && !petrified;
}

bool TactUnit::HasActiveUnitSquad() const { return vyxUnit && vyxUnit->activeUnitSquadId != -1; }

bool TactUnit::IsRobot() const { return vyxUnit && vyxUnit->GetRace() && vyxUnit->GetRace()->raceKind == kRaceRobot; }

bool TactUnit::IsHomingMissile() const
{
    return vyxUnit && vyxUnit->GetSubRace() && vyxUnit->GetSubRace()->kind == kSubRaceHomingMissile;
}

bool TactUnit::CanManipulate() const
{
    return vyxUnit && vyxUnit->GetSubRace() && vyxUnit->GetSubRace()->canmanipulate && !isCaptured &&
           !IsHomingMissile();
}

// A unit under no mind control passes without being able to manipulate. A controlled one passes
// only if its subrace can.
bool TactUnit::CanManageInventory() const
{
    if (!vyxUnit || isCaptured || IsHomingMissile() || !IsAlive()) return false;
    const bool manipulates = vyxUnit->GetSubRace() && vyxUnit->GetSubRace()->canmanipulate;
    return mindControllInfo.isMindControlledByUnit == -1 || manipulates;
}

// Asks for canmanipulate in every case. The record needs no test of its own, as CanManageInventory
// is false without one.
bool TactUnit::CanManageInventoryNow() const
{
    return CanManageInventory() && vyxUnit->GetSubRace() && vyxUnit->GetSubRace()->canmanipulate;
}

// Death is taken from the health state or from the unit's own flag, whichever comes first. A
// living unit that lies after a fall qualifies too, while one with savedInventory set never does.
bool TactUnit::ShouldDropInventory() const
{
    if (!vyxUnit || !vyxUnit->GetSubRace() || !vyxUnit->GetSubRace()->canmanipulate) return false;
    if (IsHomingMissile() || savedInventory || !placed) return false;
    return vyxUnit->GetHealth().GetState() == CUnitHealth::kDead || dead || fallMng->fallState == CUnitFallMng::kLying;
}

TactSquad* TactUnit::GetSquad() const
{
    const SquadMng* squads = BattleSquads();
    return squads ? squads->GetSquad(actSquadId) : nullptr;
}

// A unit has no side of its own. Moving it to another squad therefore changes its side, and with
// it all its relations, at once.
CTactGameSide* TactUnit::GetSide() const
{
    const TactSquad* squad = GetSquad();
    return squad ? squad->GetSide() : nullptr;
}

bool TactUnit::IsInPlayerSquad() const
{
    const SquadMng* squads = BattleSquads();
    return squads && squads->GetSquad(actSquadId) && actSquadId == squads->playerSquadIndex;
}

// While a unit is mind-controlled, actSquadId names the squad it serves now. A unit taken from
// squad 3 into squad 0 still gives 3 here.
int32_t TactUnit::GetOriginalSquadId() const
{
    return mindControllInfo.isMindControlledByUnit != -1 ? mindControllInfo.squadIdBeforeMC : actSquadId;
}

// One direction only, this unit's side towards the other's. If either unit has no squad or its
// squad has no side, the result is kRelationUnknown.
int32_t TactUnit::GetRelation(const TactUnit* other) const
{
    if (!other) return kRelationUnknown;
    return CTactGameSideMng::GetRelation(GetSide(), other->GetSide());
}

int32_t TactUnit::GetRelationToPlayer() const
{
    const SquadMng* squads = BattleSquads();
    const TactSquad* player = squads ? squads->GetPlayerSquad() : nullptr;
    return CTactGameSideMng::GetRelation(GetSide(), player ? player->GetSide() : nullptr);
}

// An id without an entry also gives 0, so 0 alone does not prove that the units are close.
float TactUnit::GetDistanceTo(int32_t unitId) const
{
    return unitId >= 0 && static_cast<size_t>(unitId) < distances.size() ? distances[static_cast<size_t>(unitId)]
                                                                         : 0.0f;
}

bool TactUnit::IsSeenBySquadOf(const TactUnit* other) const
{
    return other && placed && visMng->IsSeenBySquad(other->actSquadId);
}

bool TactUnit::IsVisibleToPlayer() const { return placed && (IsInPlayerSquad() || visMng->IsSeenByPlayer()); }

// Stances 1 and 3 share the walking type, so they are always allowed or barred together.
int32_t TactUnit::MovementTypeIdForMove(int32_t moveStance)
{
    switch (moveStance) {
    case 0: return CMovementTypeList::kStanding;
    case 1:
    case 3: return CMovementTypeList::kWalking;
    case 2: return CMovementTypeList::kRunning;
    case 4: return CMovementTypeList::kCrowling;
    default: return CMovementTypeList::kStanding;
    }
}

int32_t TactUnit::MovementTypeIdForStand(int32_t standStance)
{
    switch (standStance) {
    case 1: return CMovementTypeList::kKneeling;
    case 2: return CMovementTypeList::kLaying;
    default: return CMovementTypeList::kStanding;
    }
}

// The stand stance counts only when the unit does not move: move 0 with stand 2 is laying, but
// move 2 with stand 2 is running.
int32_t TactUnit::MovementTypeIdFor(int32_t moveStance, int32_t standStance)
{
    return moveStance == 0 ? MovementTypeIdForStand(standStance) : MovementTypeIdForMove(moveStance);
}

// Works out which movement types the unit may use and from them the allowed move and stand
// stances. The stance setters and tests read only these results, so this must run again when the
// record's modifiers change.
void TactUnit::ComputeCapabilities()
{
    const CMovementTypeList* types = GetMovementTypeList();
    const int count = types ? static_cast<int>(types->list.size()) : 0;
    const CUnitModifiers* modifiers = vyxUnit ? &vyxUnit->GetEffectMng().GetModifiers() : nullptr;
    moveTypeSet.assign(static_cast<size_t>(count), false);
    for (int i = 0; i < count; ++i) {
        const SubMovementtype& type = types->list[static_cast<size_t>(i)];
        // The modifiers may hold fewer entries than the type list; a type beyond their end gets no
        // grants.
        const bool hasGrants = modifiers && static_cast<size_t>(i) < modifiers->movementType.size();
        const SFlagPair grants = hasGrants ? modifiers->movementType[static_cast<size_t>(i)] : SFlagPair{};
        // Both halves must hold. A type that is not common but works without special equipment
        // needs only the first grant; one that is neither needs both.
        moveTypeSet[static_cast<size_t>(i)] = (type.iscommon || grants[0]) && (type.workwithoutspecequip || grants[1]);
    }
    const auto allowed = [&](int32_t typeId) {
        // moveTypeSet follows the order of the type list, so a kind has to be turned into its
        // index first. A kind missing from the list, or no list at all, bars the stance.
        const int index = types ? types->FindIndexByKind(typeId) : -1;
        return index >= 0 && moveTypeSet[static_cast<size_t>(index)];
    };
    for (int k = 0; k < kMoveStances; ++k) moveStanceSet[static_cast<size_t>(k)] = allowed(MovementTypeIdForMove(k));
    for (int k = 0; k < kStandStances; ++k) standStanceSet[static_cast<size_t>(k)] = allowed(MovementTypeIdForStand(k));
}

bool TactUnit::IsMoveStanceAllowed(int32_t stance) const
{
    return stance >= 0 && stance < kMoveStances && moveStanceSet[static_cast<size_t>(stance)];
}

bool TactUnit::IsStandStanceAllowed(int32_t stance) const
{
    return stance >= 0 && stance < kStandStances && standStanceSet[static_cast<size_t>(stance)];
}

int32_t TactUnit::FirstAllowedMove(std::initializer_list<int32_t> candidates) const
{
    for (const int32_t stance : candidates)
        if (IsMoveStanceAllowed(stance)) return stance;
    return -1;
}

// Takes the wished stances as far as the unit is able to use them. A refused stance falls back to
// the one held before, then to the first allowed one.
void TactUnit::SetPlanningStances(int32_t standStance, int32_t moveStance)
{
    const int32_t oldStand = planingStandStanceMode;
    const int32_t oldMove = planingMoveStanceMode;
    planingStandStanceMode = standStance;
    // Only 2 and 4 are taken as asked. Anything else follows the stand stance: stand 1 with move 0
    // gives 3, and stand 0 with move 3 gives 1.
    if (moveStance != 2 && moveStance != 4) moveStance = standStance == 1 ? 3 : 1;
    if (IsMoveStanceAllowed(moveStance)) {
        planingMoveStanceMode = moveStance;
    } else if (IsMoveStanceAllowed(oldMove)) {
        planingMoveStanceMode = oldMove;
    } else if (const int32_t fallback = FirstAllowedMove({1, 2, 4}); fallback != -1) {
        planingMoveStanceMode = fallback;
    }
    if (IsStandStanceAllowed(standStance)) return;
    if (IsStandStanceAllowed(oldStand)) {
        planingStandStanceMode = oldStand;
        return;
    }
    // Tried only when both the wished and the old stance are barred. If all three are, the wished
    // one set above stays.
    for (const int32_t stance : {0, 1, 2})
        if (IsStandStanceAllowed(stance)) {
            planingStandStanceMode = stance;
            return;
        }
}

// Mode 0 follows plannedStateChanged, mode 1 always uses the planned state, and any other mode
// never does.
bool TactUnit::UsePlannedState(int32_t viewMode) const
{
    if (viewMode == 0) return plannedStateChanged;
    return viewMode == 1;
}

void TactUnit::SetMarked(bool flag)
{
    isMarked = flag;
    if (model) model->ShowQuestionMark(flag);
}

// May be called repeatedly: a display or marker that already exists is kept. Outside the player's
// squad nothing is made.
void TactUnit::CreatePlayerDisplays()
{
    if (!IsInPlayerSquad()) return;
    CreatePlanDisplay();
    CreateMarker(false);
}

void TactUnit::CreatePlanDisplay()
{
    if (!planDisplay) planDisplay = std::make_unique<PlanDisplay>();
}

bool TactUnit::CreateMarker(bool recreate)
{
    if (recreate) selectionMarker.reset();
    if (selectionMarker) return false;
    selectionMarker = std::make_unique<SelectionMarker>(*this);
    // The marker takes the model's root node and the slot when it is created, so a changed slot
    // needs a new marker. TactSquad::AddUnit destroys the displays first for that reason.
    selectionMarker->Create(model ? model->GetRootNode() : nullptr, slot);
    selectionMarker->SetState(0);
    selectionMarker->Show();
    return true;
}

void TactUnit::ShowModel()
{
    if (SceneObject* scene = model ? model->GetSceneObject() : nullptr) scene->ShowNode(model->GetRootNode());
}

bool TactUnit::IsModelShown() const
{
    const jrx::SceneNode* root = model && model->GetSceneObject() ? model->GetRootNode() : nullptr;
    return root && !root->IsHidden();
}

void TactUnit::DebugDrawSkeleton() const
{
    if (UnitAnimSubject* subject = GetSubject()) subject->DebugDraw();
}

void TactUnit::DebugDrawModelPoints(const char* helperName) const
{
    jrx::SceneNode* node = model ? model->GetBody().GetNode() : nullptr;
    // The kind test is what makes the cast below valid.
    if (!node || node->GetKind() != jrx::SceneNode::kUnit) return;
    const auto* body = static_cast<const jrx::SceneUnitNode*>(node);
    if (helperName && *helperName)
        body->DrawZonePoints(helperName);
    else
        body->DrawZoneBoxes();
}

void TactUnit::DestroyPlayerDisplays(bool hide)
{
    if (hide) {
        if (planDisplay) planDisplay->Clear();
        if (selectionMarker) selectionMarker->Hide();
    }
    planDisplay.reset();
    selectionMarker.reset();
}

void TactUnit::SetMarkerState(int32_t state)
{
    if (placed && selectionMarker) selectionMarker->SetState(state);
}

// kNoMarker tells a missing marker apart from one in state 0.
int32_t TactUnit::GetMarkerState() const { return selectionMarker ? selectionMarker->GetState() : kNoMarker; }

void TactUnit::RefreshPlanDisplay()
{
    // Redraws only from the later of the last drawn step and the plan's start. With 4 drawn and a
    // plan starting at 6 it begins at 6; with a start of 2 it begins at 4.
    if (planDisplay) planDisplay->Rebuild(planner->plan, std::max(lastNonchangedPlan, planner->plan.beginIndex), slot);
    lastNonchangedPlan = planner->plan.GetLastIndex();
}

void TactUnit::ShowFacingPreview(int32_t dir)
{
    const CAtomicPlan* last = planner->plan.Last();
    const ShapeMng* shapes = TactGame::Exists() ? TactGame::GetShapeMng() : nullptr;
    // The grid is looked up only when there is a shape manager, so testing grid below covers both.
    const FieldMng* grid = shapes ? TactGame::GetFieldMng() : nullptr;
    if (!planDisplay || !last || !grid) return;
    SFieldId field = last->targetField;
    int shape = last->shapeId;
    // field and shape are copies that this call may change, so the preview can move to another
    // anchor while the planned step stays as it is. If it refuses the turn, no preview is shown.
    if (!shapes->TurnCrawlingAnchor(*last, dir, field, shape)) return;
    planDisplay->ShowFacingPreview(shape, dir, grid->GetField(field), slot);
}

void TactUnit::HideFacingPreview()
{
    if (planDisplay && planDisplay->IsFacingPreviewShown())
        planDisplay->Rebuild(planner->plan, planner->plan.GetLastIndex(), slot);
}

void TactUnit::UpdateDisplays()
{
    if (shadows) shadows->Update();
    if (selectionMarker) selectionMarker->UpdatePosition();
}

void TactUnit::RepredictIfInPlayerSquad()
{
    UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    // A pending prediction will cover this unit as well, so none is started here. Place makes the
    // same test.
    if (!units || units->repredictPending || !placed) return;
    if (IsInPlayerSquad()) units->RepredictPlayerUnits();
}

UnitAnimSubject* TactUnit::GetSubject() const { return model ? model->GetSubject() : nullptr; }

CAtomicPlan* TactUnit::GetCurrentPlan() const { return planner ? planner->GetCurrentStep() : nullptr; }

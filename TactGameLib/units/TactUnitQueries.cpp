// The unit's positions, facing, stances, speeds, time conversions and
// equipment by mode. They only read the predicted data, the derived values
// and the model, and allocate nothing.
#include <algorithm>
#include <cmath>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "TactGameLib/units/AttackParam.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/TactUnitParams.h"
#include "VyxLib/animation/AnimSubject.h"
#include "VyxLib/animation/UnitModel.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/MovementTypeList.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/scene/SceneObject.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/scene/SceneNode.h"

namespace {

// Answers where a unit stands, how it is posed, how fast it moves and what it holds, reading the
// planner's predicted data. Position and stance getters go through PlacedData, which requires a
// placed unit, while equipment getters go through GetPredictData, which picks the current or
// planned data by mode and works for an unplaced unit too. With no data they return neutral values
// such as the origin, null or the constants below, so a caller cannot tell the origin of an
// unplaced unit from a real one. Times come from dividing a distance by a speed in TicksAt.
constexpr int kUnplacedDirection = -1, kNoStandStance = 3, kNoMoveStance = 5;
constexpr const char* kFireHelper = "point-f";
constexpr uint32_t kMuzzleFlags = 0x04 | 0x10;

// The pointer leads into the planner's own data, so it is valid only as long as the planner is.
const UnitPredictData* Current(const TactUnit& unit) { return unit.planner ? &unit.planner->current : nullptr; }

// The predicted data of a placed unit.
const UnitPredictData* PlacedData(const TactUnit& unit) { return unit.placed ? Current(unit) : nullptr; }

// Without a running game there is no shape manager to ask, and the origin is returned instead.
jrx::SVec3 ShapePosition(const SFieldId& field, int shape)
{
    return TactGame::Exists() ? TactGame::GetShapeMng()->GetShapePosition(field, shape) : jrx::SVec3{0, 0, 0};
}

Field* CellOf(const SFieldId& field) { return TactGame::Exists() ? TactGame::GetFieldMng()->GetField(field) : nullptr; }

// Bone 0 stands for the skeleton as a whole: a subject without it has no root for GetPosition to
// read.
bool HasBody(const CUnitModel* model) { return model && model->GetSubject() && model->GetSubject()->HasBone(0); }

}  // namespace

jrx::SVec3 TactUnit::GetFieldPosition() const
{
    const UnitPredictData* data = PlacedData(*this);
    return data ? ShapePosition(data->field, data->shapeId) : jrx::SVec3{0.0f, 0.0f, 0.0f};
}

// Combines the target cell with the current shape, so the result is offset in the same way as
// GetFieldPosition.
jrx::SVec3 TactUnit::GetTargetFieldPosition() const
{
    const UnitPredictData* data = PlacedData(*this);
    return data ? ShapePosition(data->targetField, data->shapeId) : jrx::SVec3{0.0f, 0.0f, 0.0f};
}

// Prefers the root of the animated body and falls back to the predicted cell when there is no
// skeleton. A unit that is not placed but has a body therefore still reports the body's position,
// not the origin.
jrx::SVec3 TactUnit::GetPosition() const
{
    if (!HasBody(model.get())) return GetFieldPosition();
    jrx::SVec3 position;
    model->GetSubject()->GetRootPosition(position);
    return position;
}

jrx::SVec3 TactUnit::GetEyesPosition() const
{
    // A negative index means the model has no eyes, and the unit's own position serves instead.
    if (!model || model->GetEyesIndex() < 0) return GetPosition();
    // A model without its animated subject writes no helper position.
    jrx::SVec3 eyes = GetPosition();
    model->GetHelperPosition("V_EYES", eyes);
    return eyes;
}

Field* TactUnit::GetField() const
{
    const UnitPredictData* data = PlacedData(*this);
    return data ? CellOf(data->field) : nullptr;
}

Field* TactUnit::GetTargetField() const
{
    const UnitPredictData* data = PlacedData(*this);
    return data ? CellOf(data->targetField) : nullptr;
}

SFieldId TactUnit::GetFieldId() const
{
    const UnitPredictData* data = PlacedData(*this);
    return data ? data->field : SFieldId{};
}

SFieldId TactUnit::GetTargetFieldId() const
{
    const UnitPredictData* data = PlacedData(*this);
    return data ? data->targetField : SFieldId{};
}

// Takes both the cell and the shape from the plan, so the unit's current shape plays no part.
void TactUnit::GetAtomicPlanFieldPosition(const CAtomicPlan& plan, jrx::SVec3& out) const
{
    out = ShapePosition(plan.field, plan.shapeId);
}

// Unlike GetAtomicPlanFieldPosition, this uses the plan's target cell and the unit's own shape.
void TactUnit::GetFootStepPosition(const CAtomicPlan& plan, jrx::SVec3& out) const
{
    out = ShapePosition(plan.targetField, GetShapeId());
}

jrx::SVec3 TactUnit::GetFieldPositionForShape(const SFieldId& field) { return ShapePosition(field, 0); }

int32_t TactUnit::GetDirection() const
{
    const UnitPredictData* data = PlacedData(*this);
    return data ? data->stance.dir : kUnplacedDirection;
}

// An unplaced unit yields 3, the same value that GetHeadPosition reads as "take the predicted
// stance".
int32_t TactUnit::GetStandStance() const
{
    const UnitPredictData* data = PlacedData(*this);
    return data ? data->stance.stand : kNoStandStance;
}

int32_t TactUnit::GetMoveStance() const
{
    const UnitPredictData* data = PlacedData(*this);
    return data ? data->stance.move : kNoMoveStance;
}

// An unplaced unit is looked up with the two "no stance" values, so the result then depends on
// what MovementTypeIdFor makes of 5 and 3.
const SubMovementtype* TactUnit::GetMovementType() const
{
    const CMovementTypeList* types = GetMovementTypeList();
    return types ? types->GetByKind(MovementTypeIdFor(GetMoveStance(), GetStandStance())) : nullptr;
}

jrx::SVec3 TactUnit::GetViewDirection() const
{
    const int32_t dir = GetDirection();
    // This also catches the -1 of an unplaced unit, which so looks along +y like direction 0.
    // Direction 2 gives an angle of about 1.571 and the vector (1, 0, 0).
    if (dir < 0 || dir > 7) return {0.0f, 1.0f, 0.0f};
    // Direction 0 is +y, clockwise in steps of 45 degrees.
    const float angle = static_cast<float>(dir) * 0.78539816f;
    return {std::sin(angle), std::cos(angle), 0.0f};
}

float TactUnit::GetHeight() const
{
    const UnitPredictData* data = PlacedData(*this);
    return data ? GetHeightInStance(data->stance.stand) : kStandingHeight;
}

// The parameters only decide whether the height table is asked; without them each stance gets the
// standing height.
float TactUnit::GetHeightInStance(int32_t standStance) const
{
    return params ? TactUnitParams::GetHeight(standStance) : kStandingHeight;
}

jrx::SVec3 TactUnit::GetHeadPosition(int32_t mode, int32_t standStance) const
{
    // GetPredictData in mode 0 does not check placement, so it is checked here.
    const UnitPredictData* data = placed ? GetPredictData(mode) : nullptr;
    if (!data) return GetEyesPosition();
    // The head is placed over the target cell, where the unit is going, and with the default shape
    // rather than the predicted one.
    jrx::SVec3 position = ShapePosition(data->targetField, defaultShapeId);
    // Passing kNoStandStance asks for the stance in the chosen data; another value gives the head
    // height as if the unit took that stance.
    position.z += GetHeightInStance(standStance == kNoStandStance ? data->stance.stand : standStance);
    return position;
}

// Looks for the node to fire from: the attachment of the item in hand first, then the body. Null
// means that neither serves, and GetWeaponFirePoint then asks the model.
jrx::SceneNode* TactUnit::GetWeaponFireHelper(int32_t hand, int32_t roundIndex) const
{
    const SceneObject* scene = model ? model->GetSceneObject() : nullptr;
    if (!scene) return nullptr;
    const CItem* item = GetHandItem(hand, 0);
    InventorySlot* slot = item ? GetHandSlotForItem(hand, item, 0) : nullptr;
    // With two attachments the indexes 0 and 1 are accepted, while -1 and 2 leave the node null. A
    // node found here implies a slot and so an item, which is why the item is used below without
    // another check.
    jrx::SceneNode* node = slot && roundIndex >= 0 && roundIndex < slot->GetAttachmentCount()
                               ? slot->GetAttachment(roundIndex).GetNode()
                               : nullptr;
    if (!node) {
        jrx::SceneNode* body = model->GetBody().GetNode();
        return body && scene->HasHelper(body, kFireHelper) ? body : nullptr;
    }
    // A weapon whose fire point sits on a flagged child (a muzzle model)
    // fires from that child.
    if (item->IsWeapon() && item->weapon.GetCurrentMode() && scene->HasHelper(node, kFireHelper))
        for (int i = 0; i < node->GetChildCount(); ++i)
            if ((node->GetChild(i)->GetFlags() & kMuzzleFlags) == kMuzzleFlags) return node->GetChild(i);
    // The node may lack the fire helper, so a caller must still be ready for the helper lookup to
    // fail.
    return node;
}

void TactUnit::GetWeaponFirePoint(jrx::SVec3& out, int32_t hand, int32_t roundIndex) const
{
    if (!model) {
        out = GetPosition();
        return;
    }
    const jrx::SceneNode* helper = GetWeaponFireHelper(hand, roundIndex);
    // A helper is returned only when the model has a scene object, so that object needs no check
    // here.
    if (helper && model->GetSceneObject()->GetHelperPosition(helper, kFireHelper, out)) return;
    model->GetWeaponPointPosition(out, hand, roundIndex);
}

int32_t TactUnit::GetAnimationTime() const
{
    const TactGame* game = TactGame::GetTactGame();
    if (!game) return 0;
    // The fraction of the running tick is added before scaling, so time advances between ticks.
    // Tick 100 with ratio 0.5 and a tick length of 50 gives 5025; the rest is cut off.
    return static_cast<int32_t>((static_cast<float>(game->gameTick) + game->tickRatio) * game->baseTickLength);
}

bool TactUnit::CoversField(const Field* cell, int32_t mode) const
{
    const UnitPredictData* data = placed ? GetPredictData(mode) : nullptr;
    const Field* anchor = data ? CellOf(data->field) : nullptr;
    // An anchor also proves that the game exists, because CellOf returns null without one; the
    // shape manager below relies on this.
    if (!cell || !anchor) return false;
    std::vector<Field*> covered;
    TactGame::GetShapeMng()->GetCoveredFields(*anchor, data->shapeId, covered);
    // Cells are compared by address, so the argument must be the field manager's own cell, not a
    // copy.
    return std::find(covered.begin(), covered.end(), cell) != covered.end();
}

// Gives the default shape, which can differ from the shape in the predicted data that CoversField
// uses.
const SShape* TactUnit::GetShape() const
{
    return TactGame::Exists() ? TactGame::GetShapeMng()->GetShape(defaultShapeId) : nullptr;
}

float TactUnit::GetSpeed(int32_t moveStance) const
{
    // The forced value replaces the speed for each stance, but only when the flag is set and the
    // value is positive.
    if (forceSpeedCoef && forcedSpeedCoef > 0.0f) return forcedSpeedCoef;
    return params ? params->GetMoveSpeed(moveStance) : 0.0f;
}

// Neither the stance nor a forced speed affects this value.
float TactUnit::GetBaseSpeed() const { return params ? params->speed : 0.0f; }

namespace {

int32_t TicksAt(float distance, float speed)
{
    // Zero speed gives 0 ticks instead of a division by zero. Otherwise the half added below
    // rounds to nearest if the conversion truncates, and the result is at least 1, even for
    // distance 0.
    if (speed == 0.0f) return 0;
    return std::max(1, TicksFromFloat(distance / speed + 0.5f));
}

}  // namespace

int32_t TactUnit::TicksForDistance(float distance, int32_t moveStance) const
{
    return TicksAt(distance, GetSpeed(moveStance));
}

int32_t TactUnit::TicksForBaseDistance(float distance) const { return TicksAt(distance, GetBaseSpeed()); }

// The constant is passed as a distance, so a unit with a higher base speed finishes sooner.
int32_t TactUnit::TicksForMoveEnd() const { return TicksForBaseDistance(DEFAULT_MOVE_END_TIME); }

int32_t TactUnit::TicksForStep(bool diagonal, int32_t moveStance) const
{
    // The minimum holds at zero speed too: TicksAt returns 0 there, yet a diagonal step takes 3
    // ticks and a straight one 2.
    if (diagonal) return std::max(3, TicksForDistance(DEFAULT_CROSS_STEP_TIME, moveStance));
    return std::max(2, TicksForDistance(DEFAULT_STEP_TIME, moveStance));
}

float TactUnit::DefaultMoveSpeed(int32_t moveStance)
{
    if (moveStance == 2) return 3.2f;
    return moveStance == 4 ? 0.6f : 1.3f;
}

// Mode 0 is the current data and mode 1 the planned data, but the latter only for a placed unit of
// the player's squad; other units get their current data in both modes. Another mode gives null.
UnitPredictData* TactUnit::GetPredictData(int32_t mode) const
{
    if (!planner) return nullptr;
    if (mode == 0) return &planner->current;
    if (mode != 1) return nullptr;
    return placed && IsInPlayerSquad() ? &planner->planned : &planner->current;
}

Inventory* TactUnit::GetInventory(int32_t mode) const
{
    const UnitPredictData* data = GetPredictData(mode);
    return data ? data->GetInventory() : nullptr;
}

Ground* TactUnit::GetGroundList(int32_t mode) const
{
    const UnitPredictData* data = GetPredictData(mode);
    return data ? data->GetGround() : nullptr;
}

Inventory* TactUnit::GetSecondInventory(int32_t mode) const
{
    const UnitPredictData* data = GetPredictData(mode);
    return data ? data->GetStore() : nullptr;
}

InventorySlot* TactUnit::GetHandSlot(int32_t hand, int32_t mode, bool twoHanded) const
{
    const Inventory* inventory = GetInventory(mode);
    if (!inventory) return nullptr;
    if (hand != kWeaponHand) return inventory->GetOffHandSlot();
    // A robot hand takes the place of the main and double hand slots, whatever twoHanded says. The
    // off hand was already answered above.
    if (InventorySlot* robotHand = inventory->GetRobotHandSlot()) return robotHand;
    return twoHanded ? inventory->GetDoubleHandSlot() : inventory->GetMainHandSlot();
}

const std::vector<InventoryItem>* TactUnit::GetHandSlotItemList(int32_t hand, int32_t mode, bool twoHanded) const
{
    const InventorySlot* slot = GetHandSlot(hand, mode, twoHanded);
    return slot ? &slot->items : nullptr;
}

InventorySlot* TactUnit::GetHandSlotForItem(int32_t hand, const CItem* item, int32_t mode) const
{
    // Without an item the main hand slot is chosen, as for a one-handed item.
    return GetHandSlot(hand, mode, item && item->IsTwoHanded());
}

CItem* TactUnit::GetHandItem(int32_t hand, int32_t mode) const
{
    const Inventory* inventory = GetInventory(mode);
    if (!inventory) return nullptr;
    if (hand != kWeaponHand) return inventory->GetOffHandItem();
    // The slot decides, not its content: with an empty robot hand the main and double hands are
    // still not consulted.
    if (inventory->GetRobotHandSlot()) return inventory->GetRobotHandItem();
    if (CItem* both = inventory->GetDoubleHandItem()) return both;
    return inventory->GetMainHandItem();
}

bool TactUnit::HasRobotHand() const
{
    const Inventory* inventory = GetInventory(0);
    return inventory && inventory->GetRobotHandSlot();
}

bool TactUnit::CanDualWield(int32_t mode) const
{
    // The robot hand is judged by the current inventory, while the items below come from the
    // requested mode.
    if (HasRobotHand() || !vyxUnit || !vyxUnit->GetEffectMng().GetModifiers().ambidexterity) return false;
    const CItem* offHand = GetHandItem(1, mode);
    const CItem* weaponHand = GetHandItem(kWeaponHand, mode);
    // Both hands must hold weapons of the very same template; two different weapons do not
    // qualify.
    return offHand && weaponHand && offHand->IsWeapon() && weaponHand->IsWeapon() &&
           offHand->GetTemplate() == weaponHand->GetTemplate();
}

const SubItemTemplate* TactUnit::GetArmourTemplate() const
{
    const Inventory* inventory = GetInventory(0);
    return inventory ? inventory->GetArmourTemplate() : nullptr;
}

const SubArmour* TactUnit::GetArmour() const { return vyxUnit ? vyxUnit->GetArmourVariant() : nullptr; }

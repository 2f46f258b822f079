/*
 * Destroys ground items caught in blasts and works out what a unit can reach from where it stands.
 * Both blast calls feed DestroyItemsInBlast, which first gathers the ids from the slots it hits,
 * then removes and releases them, and finally has the plans predicted again. For reach, ReachState
 * picks the planned or current state, its field and the unit's shape give a list of field ids, and
 * the slots on those fields are copied into a new Ground.
 */
#include "TactGameLib/units/GroundMng.h"

#include <array>
#include <cmath>

#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/CollisionQuery.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/map/VectorOps.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "TactGameLib/units/UnitPredictData.h"
#include "VyxLib/items/ItemManager.h"
#include "jrxkit/core/math/Angles.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// Items are destroyed where the blast still does this much damage.
constexpr float kItemDestroyDamage = 100.0f;
// The way from the blast to an item is tested this far above both.
constexpr float kBlastRayLift = 30.0f;

// The angle in degrees between two vectors; 0 when either is zero.
float AngleBetween(const jrx::SVec3& a, const jrx::SVec3& b)
{
    // The root of the product of both squared lengths is the product of the lengths: (3,0,0) and
    // (0,4,0) give 12, a dot product of 0 and so 90 degrees.
    const float lengths = std::sqrt(Dot(a, a) * Dot(b, b));
    if (lengths <= 0.0f) return 0.0f;
    // Rounding can push the quotient slightly past 1 for parallel vectors, where acos would give
    // NaN; the clamp prevents that.
    return std::acos(std::clamp(Dot(a, b) / lengths, -1.0f, 1.0f)) * jrx::kDegreesPerRadian;
}

}  // namespace

void GroundMng::ExplosionAt(const jrx::SVec3& centre, float radius, float damage)
{
    DestroyItemsInBlast(centre, radius, damage, nullptr, 0.0f);
}

void GroundMng::ConeBlastAt(const jrx::SVec3& origin, const jrx::SVec3& target, float range, float coneAngle,
                            float damage)
{
    // Only the direction of the axis counts, so a distant target does not lengthen the blast. A
    // cone of 60 degrees allows 30 to each side.
    const jrx::SVec3 axis = target - origin;
    DestroyItemsInBlast(origin, range, damage, &axis, coneAngle * 0.5f);
}

void GroundMng::DestroyItemsInBlast(const jrx::SVec3& origin, float range, float damage, const jrx::SVec3* axis,
                                    float halfAngle)
{
    // Written as negated comparisons so that NaN is turned away too; a positive range also keeps
    // the division by its square defined.
    if (!ground || !(range > 0.0f) || !(damage > 0.0f) || !TactGame::Exists()) return;
    const FieldMng* grid = TactGame::GetFieldMng();
    if (!grid) return;
    const CollisionQuery* scene = blastScene ? blastScene : TactGame::GetTactScene();
    const float rangeSquared = range * range;
    const jrx::SVec3 lift{0.0f, 0.0f, kBlastRayLift};
    // Ids are collected first because RemoveItem erases emptied slots, which would invalidate the
    // loop over them.
    std::vector<int> destroyed;
    for (const auto& slot : ground->slots) {
        const Field* cell = grid->GetField(slot->fieldId);
        if (slot->IsEmpty() || !cell) continue;
        const jrx::SVec3 position = grid->GetFieldPosition(*cell);
        const jrx::SVec3 offset = position - origin;
        const float squared = Dot(offset, offset);
        // With damage 400 and range 200, an item 100 away gets 400 * (1 - 0.25) = 300 and is
        // destroyed, while one 180 away gets 76 and stays. Damage below 100 destroys nothing even
        // at the centre.
        if (squared > rangeSquared || damage * (1.0f - squared / rangeSquared) < kItemDestroyDamage) continue;
        // A zero vector counts as angle 0, so items right at the origin are inside the cone.
        if (axis && AngleBetween(*axis, offset) > halfAngle) continue;
        SCollisionHit hit;
        if (scene && scene->RayCast(origin + lift, position + lift, hit, kWireClasses, 0)) continue;
        destroyed.insert(destroyed.end(), slot->items.begin(), slot->items.end());
    }
    // RemoveItem passes the slot's use to this loop, which has to give it back; for -1 no use was
    // received.
    for (const int id : destroyed)
        if (ground->RemoveItem(id) != -1) ReleaseGameItem(id);
    if (!destroyed.empty())
        if (UnitMng* units = TactGame::GetUnitMng()) units->RepredictPlayerUnits();
}

int GroundMng::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecordOf(this, flags, archive, "GroundMng", name, groupMask, jrx::MDSField("ground", ground));
}

std::vector<SFieldId> GetReachFields(const FieldMng& grid, const ShapeMng& shapes, const SFieldId& field, int shape)
{
    const Field* cell = grid.GetField(field);
    if (!cell) return {};
    std::vector<Field*> cells;
    shapes.GetCoveredFields(*cell, shape, cells);
    // Extends the list it is given, so the covered cells have to be in it first.
    shapes.AddStraightNeighbours(cells);
    std::vector<SFieldId> ids;
    ids.reserve(cells.size());
    // Keeps the first occurrence and the order. CopyForFields relies on the ids being distinct, or
    // it would clone a slot's items twice.
    for (const Field* reached : cells)
        if (reached && std::find(ids.begin(), ids.end(), grid.GetId(*reached)) == ids.end())
            ids.push_back(grid.GetId(*reached));
    return ids;
}

namespace {

const UnitPredictData* ReachState(const TactUnit& unit, bool planned)
{
    // A planned state asked for a unit outside the player's squad, or one that cannot plan,
    // quietly becomes the current state.
    const bool usePlanned = planned && unit.IsInPlayerSquad() && unit.CanPlan();
    return unit.GetPredictData(usePlanned ? 1 : 0);
}

}  // namespace

std::vector<SFieldId> GetUnitReachFields(const TactUnit& unit, bool planned)
{
    const UnitPredictData* state = ReachState(unit, planned);
    if (!state || !TactGame::Exists() || !TactGame::GetFieldMng() || !TactGame::GetShapeMng()) return {};
    // An x of -1 means there is no target field, and the state's own field is used instead.
    const SFieldId field = state->targetField.x != -1 ? state->targetField : state->field;
    return GetReachFields(*TactGame::GetFieldMng(), *TactGame::GetShapeMng(), field, unit.defaultShapeId);
}

std::unique_ptr<Ground> GetUnitReachGround(int unitId, bool planned)
{
    const UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    const TactUnit* unit = units ? units->GetUnit(unitId) : nullptr;
    const UnitPredictData* state = unit ? ReachState(*unit, planned) : nullptr;
    if (!state || !state->GetGround()) return nullptr;
    auto reach = std::make_unique<Ground>();
    // Fields and ground are taken with the same planned flag, so both describe one state. When
    // nothing lies in reach the result is an empty ground, not null.
    reach->CopyForFields(*state->GetGround(), GetUnitReachFields(*unit, planned));
    return reach;
}

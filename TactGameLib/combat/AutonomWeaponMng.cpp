/*
 * Keeps the weapons in slots and brings the outside world to them: ticks through Step, explosions
 * through Blast, devices through UseDeviceOnWeapons. Blasts and devices only change a weapon's
 * state; the object stays in its slot until Step reaches it and Remove destroys it. A weapon set
 * off by a blast makes its attack at once, inside the loop that reached it, so that loop goes by
 * index and tests each weapon when it gets there.
 */
#include "TactGameLib/combat/AutonomWeaponMng.h"

#include "TactGameLib/map/CollisionQuery.h"
#include "jrxkit/core/streams/MDSRecord.h"

#include <array>

#include "TactGameLib/combat/AttackMath.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/perception/LineOfSight.h"
#include "TactGameLib/scene/TactScene.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/ItemTableRecords.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/Tables.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "VyxLib/items/Item.h"
#include "tvk/report/LogFacility.h"

namespace {

constexpr float kBlastLift = 30.0f;
constexpr int32_t kDefuseMine = 19;
constexpr int32_t kWeaponHand = 2;

bool IsLive(const CAutonomWeaponInfo* weapon) { return weapon && !weapon->triggered && !weapon->defused; }

// The kind of the mode's sub-weapon-mode record, -1 without one.
int32_t SubModeKind(const SubWAM& mode)
{
    const CWeaponModeList* modes = GetWeaponModeList();
    const SubWeaponmode* record = modes ? modes->GetItem(mode.weaponmodeindex) : nullptr;
    return record ? record->kind : -1;
}

}  // namespace

bool CAutonomWeaponMng::Place(int32_t ownerUnitId, int32_t itemId, const SFieldId& field)
{
    auto weapon = std::make_unique<CAutonomWeaponInfo>();
    if (!weapon->Place(ownerUnitId, itemId, field)) return false;
    const size_t slots = autonomWeapons.size();
    const size_t free = static_cast<size_t>(freeOffset);
    // The offset is only a hint: when it lies past the end or at a taken slot, the weapon is
    // appended instead.
    if (freeOffset >= 0 && free < slots && !autonomWeapons[free]) {
        weapon->id = freeOffset;
        autonomWeapons[free] = std::move(weapon);
        // With slots taken, empty, taken, empty and an offset of 1, the weapon goes to 1 and this
        // search gives 3. With no gap left it gives the slot count, which makes the next placing
        // append.
        size_t next = 0;
        while (next < slots && autonomWeapons[next]) ++next;
        freeOffset = static_cast<int32_t>(next);
        return true;
    }
    weapon->id = static_cast<int32_t>(slots);
    autonomWeapons.push_back(std::move(weapon));
    freeOffset = static_cast<int32_t>(autonomWeapons.size());
    return true;
}

void CAutonomWeaponMng::Remove(size_t slot)
{
    // Destroying the weapon also deletes its model and releases its item. The slot is emptied and
    // not erased, since erasing would shift the later weapons away from their ids.
    autonomWeapons[slot].reset();
    if (static_cast<int32_t>(slot) < freeOffset || freeOffset < 0) freeOffset = static_cast<int32_t>(slot);
}

void CAutonomWeaponMng::Step()
{
    // Tick 23 updates slots 3, 13, 23 and so on.
    const int32_t now = TactGame::Exists() ? TactGame::GetTactGame()->gameTick : 0;
    // An explosion may place weapons through the units it reaches: walk by index.
    for (size_t i = static_cast<size_t>(now % kPhases); i < autonomWeapons.size(); i += kPhases) {
        // The pointer stays valid if Update leads to a placing that grows the vector: the
        // unique_ptrs move, the weapons do not.
        CAutonomWeaponInfo* weapon = autonomWeapons[i].get();
        if (!weapon) continue;
        weapon->Update();
        // Also collects weapons that a blast or a device finished since the slot's last turn; for
        // those Update returned at once.
        if (weapon->triggered || weapon->defused) Remove(i);
    }
}

void CAutonomWeaponMng::ApplyBlast(const jrx::SVec3& centre, float radius, float strength)
{
    Blast(centre, radius, strength, nullptr, 0.0f);
}

void CAutonomWeaponMng::ApplyDirectedBlast(const jrx::SVec3& origin, const jrx::SVec3& aim, float radius, float angle,
                                           float strength)
{
    const jrx::SVec3 axis = aim - origin;
    Blast(origin, radius, strength, &axis, angle * 0.5f);
}

void CAutonomWeaponMng::Blast(const jrx::SVec3& centre, float radius, float strength, const jrx::SVec3* axis,
                              float halfAngle)
{
    const FieldMng* grid = TactGame::Exists() ? TactGame::GetFieldMng() : nullptr;
    if (!(radius > 0.0f) || !(strength > 0.0f) || !grid) return;
    const CollisionQuery* scene = GetCollisionScene();
    const jrx::SVec3 lift{0.0f, 0.0f, kBlastLift};
    const float r2 = radius * radius;
    // A weapon attacks inside Hit and may bring another blast back here. One set off by the inner
    // blast is no longer live when the outer loop gets to it, so it does not go off twice.
    for (size_t i = 0; i < autonomWeapons.size(); ++i) {
        CAutonomWeaponInfo* weapon = autonomWeapons[i].get();
        if (!IsLive(weapon)) continue;
        const jrx::SVec3 position = grid->GetFieldPositionById(weapon->fieldId);
        const float q = SquaredLength(position - centre);
        if (q > r2 || (axis && AngleBetweenDegrees(*axis, position - centre) > halfAngle)) continue;
        SCollisionHit hit;
        if (scene && scene->RayCast(centre + lift, position + lift, hit, kWireClasses, 0)) continue;
        // With radius 200 and a weapon 100 away, q / r2 is 10000 / 40000 = 0.25 and 0.75 of the
        // strength arrives. Exactly at the rim the result is 0, which Hit ignores.
        weapon->Hit((1.0f - q / r2) * strength);
    }
}

void CAutonomWeaponMng::UseDeviceOnWeapons(const CItem* item, int32_t unitId, const jrx::SVec3& /*origin*/,
                                           const jrx::SVec3& aim)
{
    const SubWAM* mode = item && item->IsWeapon() ? item->weapon.GetCurrentMode() : nullptr;
    UnitMng* units = TactGame::Exists() ? TactGame::GetUnitMng() : nullptr;
    TactUnit* unit = units ? units->GetUnit(unitId) : nullptr;
    if (!mode || !unit || !unit->IsInPlayerSquad() || mode->attackKind != kAttackArea || !mode->radius) return;
    const bool scanner = mode->radius->isscanner;
    const bool clearing = SubModeKind(*mode) == kDefuseMine;
    if (!scanner && !clearing) return;
    // A model without a fire point leaves the point alone: the unit's own then.
    jrx::SVec3 start = unit->GetPosition();
    unit->GetWeaponFirePoint(start, kWeaponHand);
    for (size_t i = 0; i < autonomWeapons.size(); ++i) {
        CAutonomWeaponInfo* weapon = autonomWeapons[i].get();
        // A clearing device also works on weapons the player has not found yet.
        if (!IsLive(weapon) || (scanner && weapon->detectedByPlayer)) continue;
        const float visibility = weapon->GetShiningCoef(mode->radius->visibilityTypeIndex);
        if (!IsInCloseAreaCone(unit, start, aim, weapon->position, visibility, item)) continue;
        if (scanner) weapon->SetDetectedByPlayer(true);
        if (clearing) {
            // A defused weapon is no longer live, so it is not counted a second time before Step
            // removes it.
            weapon->Defuse();
            ++unit->GetStats()->minesDestroyed;
        }
    }
}

void CAutonomWeaponMng::RevealAll()
{
    for (const std::unique_ptr<CAutonomWeaponInfo>& weapon : autonomWeapons)
        if (weapon) weapon->SetDetectedByPlayer(true);
}

bool CAutonomWeaponMng::HoldsItem(int32_t itemId) const
{
    // A weapon that has gone off still counts as holding its item until it is removed.
    for (const std::unique_ptr<CAutonomWeaponInfo>& weapon : autonomWeapons)
        if (weapon && weapon->itemId == itemId) return true;
    return false;
}

int CAutonomWeaponMng::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "CAutonomWeaponMng", fieldName, objFlags,
                            jrx::MDSField("freeOffset", freeOffset),
                            jrx::MDSField("autonomWeapons", autonomWeapons, true));
}

void CAutonomWeaponMng::OnAfterLoad(int /*objFlags*/)
{
    for (size_t i = 0; i < autonomWeapons.size(); ++i)
        if (autonomWeapons[i]) autonomWeapons[i]->id = static_cast<int32_t>(i);
    // An offset equal to the count is valid and means append; one inside the slots is kept even if
    // that slot is taken, as Place checks it.
    if (freeOffset < 0 || static_cast<size_t>(freeOffset) > autonomWeapons.size())
        freeOffset = static_cast<int32_t>(autonomWeapons.size());
}

const CollisionQuery* CAutonomWeaponMng::GetCollisionScene() const
{
    if (collisionScene) return collisionScene;
    // Null without a game; Blast then treats every way as open.
    return TactGame::Exists() ? TactGame::GetTactScene() : nullptr;
}

#pragma once
// The battle's autonomous weapons (owned by TactGame): mines and other
// devices lying on the map, in slots whose index is the weapon's id. A
// removed weapon leaves its slot empty; the next placed weapon takes the
// lowest known free slot (`freeOffset`). Each weapon is looked after every
// 10 ticks, on the ticks whose remainder by 10 is its slot's. Explosions,
// scanners and mine-clearing devices of the attacks act on them. Main
// thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "TactGameLib/combat/AutonomWeapon.h"

namespace tvk {
class CString;
}

class CItem;
class CollisionQuery;

class CAutonomWeaponMng {
public:
    // The weapons look for the player's units in turns: weapon i on the ticks
    // whose number leaves its remainder by this many.
    static constexpr int32_t kPhases = 10;

    CAutonomWeaponMng() = default;
    CAutonomWeaponMng(const CAutonomWeaponMng&) = delete;
    CAutonomWeaponMng& operator=(const CAutonomWeaponMng&) = delete;

    // Places item `itemId` of unit `ownerUnitId` on `field`
    // (CAutonomWeaponInfo::Place); false, nothing kept, when that fails.
    bool Place(int32_t ownerUnitId, int32_t itemId, const SFieldId& field);
    // The tick's step: the weapons of this tick's phase are updated, and
    // those triggered or defused are removed.
    void Step();
    // A blast of `strength` within `radius` of `centre` (falling off with
    // the squared distance) hits every weapon whose way from the centre,
    // 30 above both, the scene does not block; the directed form only
    // within half of `angle` degrees of the way from `origin` to `aim`.
    void ApplyBlast(const jrx::SVec3& centre, float radius, float strength);
    void ApplyDirectedBlast(const jrx::SVec3& origin, const jrx::SVec3& aim, float radius, float angle, float strength);
    // A scanner (reveals) or mine-clearing device (defuses) of a unit of
    // the player's squad acts on the weapons in its cone towards `aim`; the
    // cone starts at the unit's fire point, whatever `origin` says.
    void UseDeviceOnWeapons(const CItem* item, int32_t unitId, const jrx::SVec3& origin, const jrx::SVec3& aim);
    // Every weapon becomes known to the player.
    void RevealAll();
    // A weapon holds item `itemId`.
    bool HoldsItem(int32_t itemId) const;
    // Record "CAutonomWeaponMng" of the save (objFlags 2): "freeOffset",
    // then "autonomWeapons" with a "PTR 0" entry for each empty slot, so
    // that the ids survive. Each loaded weapon makes its model again.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    // A loaded weapon's id is its slot; a "freeOffset" outside the slots
    // becomes their count.
    void OnAfterLoad(int objFlags);

    // What the blasts test their way against: `collisionScene` when set
    // (tests and tools), else the battle's scene.
    const CollisionQuery* GetCollisionScene() const;
    const CollisionQuery* collisionScene = nullptr;

    std::vector<std::unique_ptr<CAutonomWeaponInfo>> autonomWeapons;
    int32_t freeOffset = 0;

private:
    void Blast(const jrx::SVec3& centre, float radius, float strength, const jrx::SVec3* axis, float halfAngle);
    void Remove(size_t slot);
};

#pragma once
// The registered attacks of the battle (owned by TactGame): every shot a
// unit of the player's squad plans is entered here with a private copy of
// its weapon, so that the shot can be forecast while the plan waits. A
// record follows the plan step's attack parameter (by its id) until a slow
// projectile takes the shot over; from then it follows the projectile and
// keeps its own copy of the parameter. It goes with the parameter or the
// projectile.
//
// Every tick (and after every change) the threat display is rebuilt: each
// unit's seven threat slots (ThreatSlot.h) show, per attacking player slot,
// the chances of the slot's first attack aimed at it, the number of that
// slot's attacks aimed at it, and the side damage of the slot's first
// forecast attack. Units outside the player's squad are never forecast.
//
// Each record holds one use of its weapon copy in the item registry,
// released when the record is destroyed, also with the manager (the
// registry is the campaign's and outlives the battle). Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "TactGameLib/units/AttackParam.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}
class CSlowProjectile;
class CSlowProjectileMng;
class UnitMng;

// Saved as the record "CRegisteredAttack"; the two links are not saved.
struct CRegisteredAttack {
    CRegisteredAttack() = default;
    // Releases the weapon copy.
    ~CRegisteredAttack();
    CRegisteredAttack(const CRegisteredAttack&) = delete;
    CRegisteredAttack& operator=(const CRegisteredAttack&) = delete;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);

    int32_t fromAttackParamId = 0;  // 0 once a projectile carries the shot
    int32_t fromSlowProjId = 0;     // 0 while the parameter carries it
    int32_t fromUnitId = -1;
    jrx::SVec3 fromPos{0.0f, 0.0f, 0.0f};
    SFieldId fromFieldId;
    int32_t fromTick = -1;
    int32_t hand = 2;
    int32_t itemId = -1;                        // the private weapon copy, -1 for none
    CAttackParam* attackParam = nullptr;        // the plan step's, not owned; rebuilt after loading
    CSlowProjectile* slowProjectile = nullptr;  // not owned; rebuilt after loading
    std::unique_ptr<CAttackParam> privateParam;
    int32_t moveStance = 0;
    int32_t standStance = 0;

    // The linked parameter, else the private one; null for none.
    const CAttackParam* GetParam() const { return attackParam ? attackParam : privateParam.get(); }
};

class CRegisteredAttackMng {
public:
    CRegisteredAttackMng() = default;
    CRegisteredAttackMng(const CRegisteredAttackMng&) = delete;
    CRegisteredAttackMng& operator=(const CRegisteredAttackMng&) = delete;

    // A new record following `param` (marked registered), with a copy of
    // item `itemId` (none when that names no item), appended; the display
    // is rebuilt.
    void Register(int32_t fromAttackParamId, CAttackParam* param, int32_t fromUnitId, const jrx::SVec3& fromPos,
                  const SFieldId& fromFieldId, int32_t fromTick, int32_t hand, int32_t itemId, int32_t moveStance,
                  int32_t standStance);
    // The first record following that parameter (projectile) is removed
    // with its weapon copy; nothing when none does.
    void UnregisterByAttackParam(int32_t id);
    void UnregisterBySlowProjectile(int32_t id);
    CRegisteredAttack* FindByAttackParam(int32_t id) const;
    // The record following `param` (registered) now follows `projectile`
    // with a private copy of the parameter; the parameter is no longer
    // registered and the projectile carries a registered attack. Nothing
    // when `param` is not registered or no record follows it.
    void HandOver(CAttackParam& param, CSlowProjectile& projectile);

    // The tick's step: the display is rebuilt.
    void Update() { UpdateThreatDisplay(); }
    void UpdateThreatDisplay();
    // After a save was read: links the parameters and projectiles again
    // from their ids. A record whose plan step (or attacker) is gone keeps a
    // null link and is shown from its private parameter, or not at all; a
    // private parameter's target and hit ids naming no unit become -1.
    void PostLoad();

    // The record "CRegisteredAttackMng": "registeredAttacks", replaced on
    // loading (the records held go with their weapon copies).
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);

    std::vector<std::unique_ptr<CRegisteredAttack>> registeredAttacks;

private:
    void Remove(std::vector<std::unique_ptr<CRegisteredAttack>>::iterator record);
};

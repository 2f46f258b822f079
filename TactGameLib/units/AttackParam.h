#pragma once
// The parameter of an attack step: what is attacked and what the attack
// left behind. While `registered` is set (and it has an owner) the attack
// stands in the registered-attack list under its id, and it owns the
// particle effects in `effectHandles` (emitter index in the low 16 bits,
// the emitter's generation in the high 16): destroying it removes the entry
// and stops those effects that still run under their generation.
//
// Saved as the record "CAttackParam" (after its base part "actionParam");
// the owner, target and hit pointers, the effects and matId's runtime
// companions are not saved: the owner of a loaded parameter links them
// again from the ids. Pointer members holding a parameter are stored by
// SerializeAttackParamPointer ("PTR 0" or "PTR 1" and the record).
#include <cstdint>
#include <memory>
#include <vector>

#include "TactGameLib/units/ActionParam.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

class TactUnit;

class CAttackParam : public CActionParam {
public:
    // What is attacked (toDo). Readers take 4, 11 and 12 like kUnit and 13
    // like kField; no constructor sets them.
    enum ETarget : int32_t { kOwnChoice = 0, kField = 1, kPoint = 2, kUnit = 3, kNotSet = 5 };
    static constexpr float kUnsetCoordinate = -15000000.0f;

    CAttackParam() : CActionParam(kAttack) {}
    explicit CAttackParam(TactUnit* attacker);
    // The target's squad id goes to `pelletCount`.
    CAttackParam(TactUnit* attacker, TactUnit* target, int32_t sniperTarget, int32_t sniperTargetItem);
    CAttackParam(TactUnit* attacker, const SFieldId& field, const jrx::SVec3& point);
    CAttackParam(TactUnit* attacker, const jrx::SVec3& point);
    // A new id; not registered, no effects, matId -1.
    CAttackParam(const CAttackParam& other);
    ~CAttackParam() override;
    size_t GetSize() const override { return sizeof(CAttackParam); }

    // The record "CAttackParam"; 0 at once without the group 2 in `objFlags`.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int objFlags);

    // The target unit's id when toDo is 3 or 11 and a target unit is set; else -1.
    int32_t GetTargetUnitId() const;

    int32_t toDo = kNotSet;
    TactUnit* owner = nullptr;       // not owned
    TactUnit* targetUnit = nullptr;  // not owned
    int32_t targetUnitId = -1;
    SFieldId targetField;
    jrx::SVec3 targetPoint{kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate};
    jrx::SVec3 dirPoint{kUnsetCoordinate, kUnsetCoordinate, kUnsetCoordinate};
    bool registered = false;
    int32_t sniperTargetId = -1;      // the aimed part of the target, -1 none
    int32_t sniperTargetItemId = -1;  // the aimed item of the target, -1 none
    bool hit = false;
    TactUnit* hitTargetUnit = nullptr;  // not owned
    int32_t hitTargetUnitId = -1;
    int32_t pelletCount = -1;
    int32_t round = 0;
    int32_t matId = -1;  // the material hit
    bool twoWeaponsUsed = false;
    bool criticalHit = false;
    bool isDelayedAttack = false;
    std::vector<int32_t> effectHandles;
};

// The single pointer field of an attack parameter, both directions. Saving
// writes "PTR 0" for a null member, else "PTR 1" and the record under
// `name`. Loading: "PTR 1" loads into the member's parameter, created with
// the default constructor when the member is null (a result of 1 becomes
// 2); "PTR 0" deletes the parameter and nulls the member; -2 (the token
// pushed back) when the entry does not begin with "PTR". A member holding
// another parameter class counts as null when saving, and is replaced on
// "PTR 1" and deleted on "PTR 0" when loading.
int SerializeAttackParamPointer(int flags, jrx::CMDSArchive& archive, const tvk::CString& name,
                                std::unique_ptr<CAttackParam>& pointer, int objFlags);
int SerializeAttackParamPointer(int flags, jrx::CMDSArchive& archive, const tvk::CString& name,
                                std::unique_ptr<CActionParam>& pointer, int objFlags);

// A record field stored through SerializeAttackParamPointer.
jrx::SMDSEntry AttackParamPointerField(const char* name, std::unique_ptr<CAttackParam>& pointer);
jrx::SMDSEntry AttackParamPointerField(const char* name, std::unique_ptr<CActionParam>& pointer);

#pragma once
// One autonomous weapon lying on the battle map (owned by
// CAutonomWeaponMng): an item a unit left on a field that acts on its own.
// It activates `timeToActivate` tenths of a second after placing; a mine
// then notes the hostile units that come within `triggerDistance` and goes
// off when one of them moves away again, any other device goes off at
// activation. A blast that reaches it sets it off; a scanner reveals it, a
// mine-clearing device defuses it. Going off is an area attack with its own
// item from its own position in the name of the unit that placed it.
//
// The player sees its model only once it is detected (known at placing
// when the player's side is not its side's enemy). It holds one use of its
// item. A weapon whose owner is gone keeps lying there but neither reacts
// to enemies nor is detected. Main thread only.
#include <cstdint>
#include <vector>

#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"

struct SImpactPoint;
struct SubWAM;
class TactUnit;
namespace jrx {
class CMDSArchive;
class SceneNode;
}  // namespace jrx
namespace tvk {
class CString;
}

// Record "SNearEnemy": "unitId", "distance".
struct SNearEnemy {
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    int32_t unitId = -1;
    float distance = 0.0f;  // at its last evaluation, less its size
};

// The weapon's visibility in one visibility kind. Record "SVisibilityInfo":
// "visibilityTypeId", "shiningCoef", "detectedByPlayer".
struct SVisibilityInfo {
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    int32_t visibilityTypeId = -1;  // the type's index, -1 for a kind without one
    float shiningCoef = 1.0f;
    bool detectedByPlayer = false;
};

class CAutonomWeaponInfo {
public:
    CAutonomWeaponInfo() = default;
    // Releases the weapon's use of its item; the model leaves the scene.
    ~CAutonomWeaponInfo();
    CAutonomWeaponInfo(const CAutonomWeaponInfo&) = delete;
    CAutonomWeaponInfo& operator=(const CAutonomWeaponInfo&) = delete;

    // Places item `itemId` of unit `ownerUnitId` on `field`: false when the
    // owner, the item, its autonomous fire mode or the field is missing, or
    // when the battle has a scene and the model cannot be made there.
    bool Place(int32_t ownerUnitId, int32_t itemId, const SFieldId& field);
    // The periodic step (every 10 ticks by slot).
    void Update();
    void Trigger();
    // Where the blast of Trigger starts: a metre above the weapon, facing
    // up, with the surface flag of its cell's ground (GroundMaterialBit; 0
    // without a battle map or cell).
    SImpactPoint BlastPoint() const;
    // An explosion of `amount` reached the weapon: it goes off (> 0).
    void Hit(float amount);
    void Defuse();
    void SetDetectedByPlayer(bool flag);
    // The player's squad looks for the weapon.
    void DetectByPlayer();
    // The shining of the entry of visibility type `typeIndex`; 0 for none.
    float GetShiningCoef(int32_t typeIndex) const;
    // The model again as at placing, from the loaded values; false, the
    // weapon kept without a model, when the item, the field or its scene
    // node is missing.
    bool CreateSceneObject();
    // Record "CAutonomWeaponInfo" of the save (objFlags 2): "id", "itemId",
    // "ownerUnitId", "ownerUnitSideId", "detectedByPlayer", "activated",
    // "triggered", "defused", "placedTick", "fieldId" (record "SFieldId"),
    // "position" (three floats), "isMine", "triggerDistance",
    // "timeToActivate", "nearEnemies", "visibilityInfoList" (each loaded
    // as saved, whatever the visibility table now lists). The item's use
    // is the registry's own, saved with the item.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    void OnAfterLoad(int /*objFlags*/) { CreateSceneObject(); }
    // A unit is hostile when it has no side or its side is the enemy of
    // the weapon's.
    bool IsHostile(const TactUnit& unit) const;
    // The player's side is not the enemy of the weapon's side.
    bool IsKnownToPlayerSide() const;
    jrx::SceneNode* GetModel() const { return model; }

    int32_t id = -1;
    int32_t itemId = -1;
    int32_t ownerUnitId = -1;
    int32_t ownerUnitSideId = -1;
    bool detectedByPlayer = false;
    bool activated = false;
    bool triggered = false;
    bool defused = false;
    int32_t placedTick = 0;
    SFieldId fieldId;
    jrx::SVec3 position{0.0f, 0.0f, 0.0f};
    bool isMine = false;
    float triggerDistance = 0.0f;
    int32_t timeToActivate = 0;
    std::vector<SNearEnemy> nearEnemies;
    std::vector<SVisibilityInfo> visibilityInfoList;

private:
    const SubWAM* Mode() const;
    bool CreateModel();
    void DeleteModel();
    void ShowModel();
    void BuildVisibilityInfo(const SubWAM& mode);
    bool Activate();
    void WatchEnemies();
    bool IsSpared(const TactUnit& enemy) const;

    jrx::SceneNode* model = nullptr;  // in the battle scene, not owned
};

#pragma once
// The brain of one unit (save record "SquadAI" of the unit): it holds the
// task its squad gave it (SquadUnitTask: what to achieve) and its own task
// of the moment (UnitAITask: go to a field, attack a unit, use an item on a
// unit, pick up an item). Every 10 to 19 ticks it turns the squad's task
// into its own, choosing fields (UnitAIPositions.cpp) and weapons and
// targets (UnitAICombat.cpp); every tick it carries its own task out
// through the unit manager's orders and waits as the task's rule says.
// The squad AI runs PreStep and Think of its members. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "TactGameLib/ai/AITasks.h"
#include "jrxkit/core/math/Vector.h"

namespace jrx {
class CMDSArchive;
}
class CAttackResolution;
class CItem;
class SquadAI;
class TactUnit;
struct Field;
struct SubNormalslot;

// A weapon or tool in one of the unit's slots with a fire mode.
struct WeaponChoice {
    const SubNormalslot* slot = nullptr;  // the slot template, null for none
    int32_t index = -1;                   // the item's index in that slot
    int32_t mode = -1;                    // fire mode index
    int32_t extra = 0;

    bool IsNone() const { return slot == nullptr; }
};

// The results of the last combat and healing evaluation.
struct CombatData {
    bool combatAvailable = false;
    float advanceNeed = 0.0f;
    bool allowedCombatMove = false;
    int32_t myNearestEnemyId = -1;
    int32_t bestEnemyForCurWeaponId = -1;
    int32_t bestEnemyForConsideredWeaponId = -1;
    bool weaponChangeRecomended = false;
    bool weaponChanged = false;
    bool healingAvailable = false;
    int32_t myBestHealTargetId = -1;

    // The record "SquadAI" under the field "combatData" (the unit ids as
    // "savedIds.<name>").
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
};

class UnitAI {
public:
    explicit UnitAI(TactUnit& owner);

    void PreStep();
    void Think();
    // The squad's task none and finished, the own task none, the next
    // think deciding at once.
    void ResetTasks();
    void Reset() { ResetTasks(); }
    // After loading: task targets naming nothing are reset (logged).
    void AfterLoad();
    // The record "SquadAI" under the unit's field "AI": unitId (the owner's
    // id; the unit binds its AI, so a loaded one is not used), aiType,
    // thinkDelay, combatData, squadTask, task. The ids are the AI's own
    // links; AfterLoad checks them once the battle is loaded.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    // Decisions (public for the squad AI and the tests).
    void UpdateTask();
    void ExecuteTask();
    void TranslateSquadTask();
    // Combat (UnitAICombat.cpp).
    void ChooseWeapons();
    // The value of a forecast and, in `chance`, the hit chance on `unitId`.
    float EvaluateAttack(const CAttackResolution& forecast, int32_t unitId, float& chance) const;
    void Evaluate();
    void EvaluateHealing();
    void EvaluateCombat();
    void Advance();
    void Hold();
    void Heal();
    // Positions (UnitAIPositions.cpp).
    bool IsFieldFreeOfMates(const Field& field) const;
    void GoToNode();
    void GoNearPassage();
    void GoNearFieldInNode();
    void GoNearFieldInArea();
    void Reposition();
    void Flee();
    void FollowUnit();
    // A flee field; false when none.
    bool FindFleeField(SFieldId& out);
    // Field `k` of the advance from `candidates` (removed from the list).
    const Field* PickField(int32_t k, bool free, std::vector<Field*>& candidates) const;
    const Field* PickRepositionField(std::vector<Field*>& candidates) const;
    // The fields the unit reaches within 4 seconds.
    void ReachableFields(std::vector<Field*>& out) const;
    // The nearest reachable ground field with a weapon the unit can use, or
    // with rounds that load a weapon it carries, when it has none of its own
    // to fight with: a soldier out of rounds takes up a magazine lying near.
    bool FindGroundWeapon(SFieldId& out);
    // What the unit carries to fight with: no weapon in a hand or a bag;
    // a weapon that fires or supports in some mode, loaded or reloaded from
    // what the unit carries; or weapons whose rounds are all spent. Draws no
    // random numbers.
    enum class EArmament { kNone, kReady, kSpent };
    EArmament Armament() const;

    TactUnit& GetUnit() const { return unit; }
    SquadAI* GetSquadAI() const;

    WeaponChoice currentWeapon;
    WeaponChoice consideredWeapon;
    WeaponChoice healChoice;
    CombatData combatData;
    int32_t aiType = 0;
    SquadUnitTask squadTask;
    UnitAITask task;
    int32_t thinkDelay = 0;
    bool busy = false;
    // The unit takes the orders the battle gives it (confused units).
    bool acceptsOrders = true;
    // Any unit may attack this one (the attack checks decide later).
    bool attackable = true;

private:
    void UpdateUnitTaskState();
    void UpdateSquadTaskState();
    void ExecuteGoToField();
    void ExecuteAttack();
    void ExecuteUse();
    void ExecutePickUp();
    void Stop();
    // The unit task goes to `field` from the squad; the Go result.
    void Go(const Field& field, int32_t stance);
    // The squad task is charged and the own task reset.
    void Fail(int32_t points);
    // The item of a choice in the unit's current inventory, null.
    CItem* ItemOf(const WeaponChoice& choice) const;
    // Forecast of `item` in `mode` on `target`, from the unit's planned
    // head (`point` unset) or from `point`.
    void Forecast(CItem& item, int32_t mode, const TactUnit& target, const jrx::SVec3& point,
                  CAttackResolution& out) const;
    // Whether a weapon change or a mode change was planned.
    bool ReadyWeapon(bool forUse);
    // A usable weapon, or ammunition with rounds for a weapon the unit
    // carries, on the ground of `field` for this unit, -1 for none; with
    // `untakenOnly`, none that a unit's planned equipment step takes.
    int32_t FindGroundItem(const SFieldId& field, bool untakenOnly = false) const;
    // A weapon the unit carries in its weapon hand, or in a bag when it may
    // change weapons (the bag's weapons count for nothing otherwise), loads
    // `ammo`, which holds rounds.
    bool LoadsACarriedWeapon(const CItem& ammo) const;
    // The forecast's best field among the advance's samples.
    bool SampleAdvance(const std::vector<const Field*>& samples, CItem* cur, CItem* con, int32_t& bestField,
                       bool& usedCur, bool& closeOrFlag);
    // The unit task attacks the best enemy of the recommended weapon, or none.
    void AttackBest(bool change);
    int32_t PlannedStepTarget() const;
    // Of `tries` drawn fields free of mates, the one whose distance to
    // `target` is nearest the squad task's ideal distance.
    const Field* NearestToIdeal(int32_t tries, const Field& target, const std::function<const Field*()>& draw) const;

    TactUnit& unit;
};

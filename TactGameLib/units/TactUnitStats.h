#pragma once
// What one unit did and suffered in a battle (save record "TactUnitStats"):
// kills, hits, misses, damage and healing towards enemies and friends,
// mines and scanners. At the end of a mission the counts become experience
// for the unit's three careers and its line of the debriefing.
//
// Damage and healing are booked in one of two Info records chosen by the
// owner's relation towards the other unit: enemy (2) in enemiesInfo, any
// other in friendsInfo. Records naming no unit change nothing. Main thread.
#include <cstdint>
#include <vector>

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}
class CItem;
class TactUnit;
struct SUnitDebriefingInfo;

class TactUnitStats {
public:
    // Save record "Info".
    struct Info {
        float damageDone = 0.0f;
        int32_t damageDoneCount = 0;
        float damageTaken = 0.0f;
        int32_t damageTakenCount = 0;
        float healingDone = 0.0f;
        int32_t healingDoneCount = 0;
        float healingTaken = 0.0f;
        int32_t healingTakenCount = 0;

        // The record "Info", the fields in the order above.
        int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    };

    explicit TactUnitStats(TactUnit& owner) : unit(owner) {}

    // Everything cleared: counts 0, no kills, no unconsciousness source.
    void Reset();

    void AddHitDone(bool critical) { ++(critical ? criticalHitsDone : normalHitsDone); }
    void AddHitTaken(bool critical) { ++(critical ? criticalHitsTaken : normalHitsTaken); }
    void AddMiss() { ++missesDone; }
    // One more scanner use when the item's shot kind is 5.
    void AddScannerUse(const CItem* item);
    // A positive amount is damage, a negative one healing (its absolute
    // value); 0 books nothing. `silent` adds the amount without counting a
    // hit. The target must name a unit.
    void AddDamageDone(float amount, int32_t targetId, bool silent);
    // The same for what the owner took; source -1 counts as an enemy.
    void AddDamageTaken(float amount, int32_t sourceId, bool silent);
    // Remembers `attackerId` when it (or, for a mind-controlled attacker,
    // its controller) is one of the player's own soldiers in the player's
    // squad; false otherwise.
    bool SetMadeUnconsciousBy(int32_t attackerId);
    // Credits the kill to the owner, or up the chain of its controllers.
    void AddKill(int32_t killedUnitId);

    float GetMilitaryExperience() const;
    float GetScienceExperience() const;
    float GetTechnicalExperience() const;
    // The owner's debriefing line, with the bonuses of the mission added to
    // the experience of a living unit (which is then granted).
    void FillDebriefing(SUnitDebriefingInfo& line, float militaryBonus, float scienceBonus, float technicalBonus) const;

    // The record "TactUnitStats": unitsKilled (emptied before loading),
    // usedAmmo, normalHitsTaken, criticalHitsTaken, normalHitsDone,
    // criticalHitsDone, missesDone, minesPlaced, minesDestroyed,
    // scannersUsed, lastUnitIdThatMadeMeUnconscious, enemiesInfo,
    // friendsInfo.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    std::vector<int32_t> unitsKilled;
    int32_t normalHitsDone = 0;
    int32_t criticalHitsDone = 0;
    int32_t missesDone = 0;
    int32_t normalHitsTaken = 0;
    int32_t criticalHitsTaken = 0;
    float usedAmmo = 0.0f;
    int32_t minesPlaced = 0;
    int32_t minesDestroyed = 0;
    int32_t scannersUsed = 0;
    // The player's unit that last made this one unconscious, -1 for none.
    int32_t lastUnitIdThatMadeMeUnconscious = -1;
    Info enemiesInfo;
    Info friendsInfo;

private:
    // The Info for records about `other` (null: enemies).
    Info& InfoFor(const TactUnit* other);

    TactUnit& unit;
};

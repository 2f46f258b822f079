/*
 * Collects a unit's battle record and turns it into experience and a debriefing line. During the
 * battle the Add methods book hits, damage, healing and kills, with InfoFor choosing the enemy or
 * friend side and Book splitting damage from healing by sign. At the end FillDebriefing runs the
 * three experience formulas over these totals, grants the result to the unit's record and copies
 * the figures out. Units are held as battle ids and looked up again through BattleUnit when
 * needed, so each lookup has to allow for a unit that is not found.
 */
#include "TactGameLib/units/TactUnitStats.h"

#include <cmath>

#include "TactGameLib/game/BattleAccess.h"
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/units/Relation.h"
#include "TactGameLib/units/TactUnit.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/items/Item.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/texts/CommonTextLines.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

constexpr int kScannerShot = 5;
// A chain of controllers longer than the battle's units is a damaged one.
constexpr int kMaxControllerSteps = TactGame::kMaxUnits;

// Adds a positive amount to `sum` (counted in `count` unless silent), a
// negative one to `healing`.
void Book(float amount, bool silent, float& sum, int32_t& count, float& healing, int32_t& healingCount)
{
    // An amount of -12.5 lands in healing as +12.5, since subtracting a negative adds it. Exactly
    // 0 matches neither branch, so it raises no count either.
    if (amount > 0.0f) {
        sum += amount;
        count += silent ? 0 : 1;
    } else if (amount < 0.0f) {
        healing -= amount;
        healingCount += silent ? 0 : 1;
    }
}

}  // namespace

// Restores the same values the members start with. A newly added counter needs its line here too,
// or it carries over into the next use.
void TactUnitStats::Reset()
{
    unitsKilled.clear();
    normalHitsDone = criticalHitsDone = missesDone = normalHitsTaken = criticalHitsTaken = 0;
    usedAmmo = 0.0f;
    minesPlaced = minesDestroyed = scannersUsed = 0;
    lastUnitIdThatMadeMeUnconscious = -1;
    enemiesInfo = Info{};
    friendsInfo = Info{};
}

// The relation is asked at each booking, so a unit whose relation changes during the battle can
// have entries on both sides.
TactUnitStats::Info& TactUnitStats::InfoFor(const TactUnit* other)
{
    return !other || unit.GetRelation(other) == kRelationEnemy ? enemiesInfo : friendsInfo;
}

void TactUnitStats::AddScannerUse(const CItem* item)
{
    if (CItem::GetShotKind(item) == kScannerShot) ++scannersUsed;
}

void TactUnitStats::AddDamageDone(float amount, int32_t targetId, bool silent)
{
    const TactUnit* target = BattleUnit(targetId);
    if (!target) return;
    Info& info = InfoFor(target);
    Book(amount, silent, info.damageDone, info.damageDoneCount, info.healingDone, info.healingDoneCount);
}

void TactUnitStats::AddDamageTaken(float amount, int32_t sourceId, bool silent)
{
    const TactUnit* source = BattleUnit(sourceId);
    // Two cases of a missing unit are kept apart: -1 means damage without a source and goes to the
    // enemy side through the null pointer, while any other id that finds no unit is dropped.
    if (sourceId != -1 && !source) return;
    Info& info = InfoFor(source);
    Book(amount, silent, info.damageTaken, info.damageTakenCount, info.healingTaken, info.healingTakenCount);
}

// On false the previously stored id stays as it was.
bool TactUnitStats::SetMadeUnconsciousBy(int32_t attackerId)
{
    const TactUnit* attacker = BattleUnit(attackerId);
    if (!attacker) return false;
    const int32_t controllerId = attacker->mindControllInfo.isMindControlledByUnit;
    // For a mind-controlled attacker the squad test applies to the controller, yet the id stored
    // below is the attacker's own. If attacker 12 is controlled by 3, unit 3 must pass the test
    // and 12 is remembered.
    const TactUnit* checked = controllerId == -1 ? attacker : BattleUnit(controllerId);
    if (!checked || !checked->HasActiveUnitSquad() || !checked->IsInPlayerSquad()) return false;
    lastUnitIdThatMadeMeUnconscious = attackerId;
    return true;
}

void TactUnitStats::AddKill(int32_t killedUnitId)
{
    TactUnit* credited = &unit;
    // Climbs from controller to controller until one is free. If the owner is controlled by unit 4
    // and 4 by unit 9, the kill goes into 9's list. A unit controlling itself ends the climb at
    // once, and the step limit ends longer circles.
    for (int step = 0; step < kMaxControllerSteps; ++step) {
        TactUnit* controller = BattleUnit(credited->mindControllInfo.isMindControlledByUnit);
        if (!controller || controller == credited) break;
        credited = controller;
    }
    credited->GetStats()->unitsKilled.push_back(killedUnitId);
}

float TactUnitStats::GetMilitaryExperience() const
{
    const Info& e = enemiesInfo;
    const Info& f = friendsInfo;
    // Each side has a part per counted event and a part per point. Silent damage therefore still
    // earns the per-point share, but not the per-event one.
    float experience = static_cast<float>(e.damageDoneCount) * MilExpDmgInfl +
                       static_cast<float>(e.damageTakenCount) * MilExpDmgRcvd + MilExpDmgInfl * e.damageDone +
                       MilExpDmgRcvd * e.damageTaken + static_cast<float>(f.healingTakenCount) * MilExpHelpRcvd +
                       MilExpTreatRcvd * f.healingTaken + static_cast<float>(scannersUsed) * MilExpUse;
    for (const int32_t id : unitsKilled) {
        const TactUnit* killed = BattleUnit(id);
        // Killed units the owner does not regard as enemies earn nothing, judged by the relation
        // at the time of this call, not at the kill.
        if (!killed || unit.GetRelation(killed) != kRelationEnemy) continue;
        const CVYXUnit* record = killed->GetVYXUnit();
        const CUnitExperience* level =
            record ? record->GetExperienceMng().GetExperience(CUnitExperience::kSoldier) : nullptr;
        const SubSubrace* race = record ? record->GetSubRace() : nullptr;
        // The level is an exponent: with MilExpEnemyPerLevel at 1.5, a level 2 enemy counts 2.25
        // times its base experience, and level 0 or no soldier entry counts once. Without a
        // subrace the factor is 0 and the kill adds nothing.
        experience += std::pow(MilExpEnemyPerLevel, level ? static_cast<float>(level->GetCurrentLevel()) : 0.0f) *
                      (race ? race->baseexp : 0.0f) * MilExpEnemyBasic;
    }
    return experience;
}

float TactUnitStats::GetScienceExperience() const
{
    const CVYXUnit* record = unit.GetVYXUnit();
    if (!record || !record->IsScientist()) return 0.0f;
    return static_cast<float>(friendsInfo.healingDoneCount) * SciExpHelpInfl +
           SciExpTreatInfl * friendsInfo.healingDone;
}

// Draws on the same healing of friends as the scientist formula, weighted with its own constants,
// and adds the mines placed and destroyed.
float TactUnitStats::GetTechnicalExperience() const
{
    const CVYXUnit* record = unit.GetVYXUnit();
    if (!record || !record->IsTechnician()) return 0.0f;
    return static_cast<float>(friendsInfo.healingDoneCount) * TecExpHelpInfl +
           TecExpTreatInfl * friendsInfo.healingDone + static_cast<float>(minesPlaced) * TecExpMinePlace +
           static_cast<float>(minesDestroyed) * TecExpMineDestroy;
}

// Although const, this changes the unit's record by granting experience, so a second call for the
// same battle grants it again. Without a record the line stays untouched.
void TactUnitStats::FillDebriefing(SUnitDebriefingInfo& line, float militaryBonus, float scienceBonus,
                                   float technicalBonus) const
{
    CVYXUnit* record = unit.GetVYXUnit();
    if (!record) return;
    line.unitId = record->GetId();
    CUnitExperienceMng& experience = record->GetExperienceMng();
    const CUnitExperience* soldier = experience.GetExperience(CUnitExperience::kSoldier);
    // Read before any experience is granted, so that the comparison after the loop can detect a
    // level gained here.
    const int levelBefore = soldier ? soldier->GetCurrentLevel() : 0;
    // A dead unit gains nothing, and its three experience fields in the line are left as the
    // caller passed them in.
    if (unit.IsAlive()) {
        struct SCareer {
            int type;
            float earned, bonus;
            bool belongs;
            int& field;
        };
        // All three amounts are computed while the table is built, before the loop grants the
        // first one.
        const SCareer careers[] = {
            {CUnitExperience::kSoldier, GetMilitaryExperience(), militaryBonus, record->IsSoldier(),
             line.soldierExperience},
            {CUnitExperience::kScientist, GetScienceExperience(), scienceBonus, record->IsScientist(),
             line.sciExperience},
            {CUnitExperience::kTechnician, GetTechnicalExperience(), technicalBonus, record->IsTechnician(),
             line.techExperience},
        };
        for (const SCareer& career : careers) {
            // Cut to whole points twice, before and after the bonus: 12.9 earned with a bonus of
            // 3.5 becomes 12, then 15.5, then 15, whereas a single cut at the end would give 16.
            const int points =
                texts::TruncatedInt(static_cast<float>(texts::TruncatedInt(career.earned)) + career.bonus);
            CUnitExperience* entry = experience.GetExperience(career.type);
            // The field is a reference into the debriefing line, so writing through it works
            // although the table is const. A career the unit does not belong to shows 0.
            career.field = entry && career.belongs ? entry->AddExperience(static_cast<float>(points)) : 0;
        }
    }
    line.wasLevelUp = soldier && soldier->GetCurrentLevel() > levelBefore;
    line.hitsTaken = enemiesInfo.damageTakenCount;
    line.hitsDone = enemiesInfo.damageDoneCount;
    line.damageTaken = texts::TruncatedInt(enemiesInfo.damageTaken);
    line.damageDone = texts::TruncatedInt(enemiesInfo.damageDone);
    line.helpsTaken = friendsInfo.healingTakenCount;
    line.helpsDone = friendsInfo.healingDoneCount;
    line.treatmentTaken = texts::TruncatedInt(friendsInfo.healingTaken);
    line.treatmentDone = texts::TruncatedInt(friendsInfo.healingDone);
    line.usedAmmo = usedAmmo;
    const int32_t hits = normalHitsDone + criticalHitsDone;
    // Share of attacks that hit: 3 normal and 1 critical hit with 4 misses give 4 / 8 = 0.5.
    // Without any attack the value is 1.01, which no real ratio reaches and which also avoids
    // dividing by 0.
    line.effectivness =
        hits + missesDone == 0 ? 1.01f : static_cast<float>(hits) / static_cast<float>(hits + missesDone);
    line.killedUnits.clear();
    for (const int32_t id : unitsKilled) {
        const TactUnit* killed = BattleUnit(id);
        // Turns battle ids into the ids of the lasting unit records. Kills whose unit is not
        // found, not placed or without a record are left out, so this list can be shorter than
        // unitsKilled.
        if (killed && killed->placed && killed->GetVYXUnit()) line.killedUnits.push_back(killed->GetVYXUnit()->GetId());
    }
}

int TactUnitStats::Info::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    using jrx::MDSField;
    // The quoted names identify the fields in the save record, so renaming a member must leave its
    // string unchanged for existing saves to keep matching.
    return jrx::MDSRecordOf(this, flags, archive, "Info", fieldName, objFlags, MDSField("damageDone", damageDone),
                            MDSField("damageDoneCount", damageDoneCount), MDSField("damageTaken", damageTaken),
                            MDSField("damageTakenCount", damageTakenCount), MDSField("healingDone", healingDone),
                            MDSField("healingDoneCount", healingDoneCount), MDSField("healingTaken", healingTaken),
                            MDSField("healingTakenCount", healingTakenCount));
}

int TactUnitStats::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    using jrx::MDSField;
    // The two Info parts are nested as records of their own under different field names, which
    // keeps the enemy and friend totals apart although both have the same layout.
    return jrx::MDSRecordOf(
        this, flags, archive, "TactUnitStats", fieldName, objFlags, MDSField("unitsKilled", unitsKilled, true),
        MDSField("usedAmmo", usedAmmo), MDSField("normalHitsTaken", normalHitsTaken),
        MDSField("criticalHitsTaken", criticalHitsTaken), MDSField("normalHitsDone", normalHitsDone),
        MDSField("criticalHitsDone", criticalHitsDone), MDSField("missesDone", missesDone),
        MDSField("minesPlaced", minesPlaced), MDSField("minesDestroyed", minesDestroyed),
        MDSField("scannersUsed", scannersUsed),
        MDSField("lastUnitIdThatMadeMeUnconscious", lastUnitIdThatMadeMeUnconscious),
        jrx::MDSRecordField("enemiesInfo", enemiesInfo), jrx::MDSRecordField("friendsInfo", friendsInfo));
}

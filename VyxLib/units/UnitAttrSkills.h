#pragma once
// A unit's abilities in three layers: attributes (levels 1 to 7 that the
// player raises with points earned by experience), skills (weighted sums of
// attribute levels, per race) and atomic skills, the numbers the game reads
// (walking speed, hit points, capacity ...): each an exponential function of
// the average level of the skills feeding it, shifted by effects. The atomic
// values are cached; they are computed again only when attributes, skills or
// effects change, and an atomic skill that no skill feeds keeps the value it
// got first.
#include <vector>

#include "VyxLib/random/StratRandom.h"
#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

namespace jrx {
class CMDSArchive;
}
struct SubAttribute;
struct Skill;
class CVYXUnit;

class CUnitAttribute {
public:
    static constexpr int kMinLevel = 1;
    static constexpr int kMaxLevel = 7;

    CUnitAttribute();
    // The attribute at `attributeIndex` of the attribute table; no record outside it.
    explicit CUnitAttribute(int attributeIndex);

    int GetEffectiveLevel() const { return distLevel + bonus; }
    void Commit() { level = distLevel; }
    // Takes `n` when it lies in 1..7.
    void SetDistLevel(int n);
    // One level up or down within 1..7; false when that would leave it.
    bool IncreaseDistLevel();
    bool DecreaseDistLevel();
    void SetBonus(int n);

    const SubAttribute* GetRecord() const { return attribute; }
    int GetLevel() const { return level; }
    int GetDistLevel() const { return distLevel; }
    int GetBonus() const { return bonus; }
    // The level's name: "ID_STAT<distLevel + 1>" of "People", then " + <bonus>" when there is a bonus.
    const tvk::CMLString& GetLevelText() const { return levelText; }

    // Before saving the record's name goes to the shared scratch text; after
    // loading the record is found by it and the text rebuilt.
    void BeforeSave();
    void AfterLoad();
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

private:
    void BuildText();

    const SubAttribute* attribute = nullptr;
    int level = kMinLevel;
    int distLevel = kMinLevel;
    int bonus = 0;
    tvk::CMLString levelText;
};

class CUnitSkill {
public:
    static constexpr int kMaxLevel = 11;

    CUnitSkill();
    explicit CUnitSkill(int skillIndex);

    // The value and its level: rounded, held to 0..11; the text rebuilt.
    void SetValue(float v);
    float GetValue() const { return value; }
    int GetLevel() const { return skillLevel; }
    const Skill* GetRecord() const { return skill; }
    // "ID_STAT<level + 1>" of "People".
    const tvk::CMLString& GetLevelText() const { return levelText; }

    void BeforeSave();
    void AfterLoad();
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

private:
    const Skill* skill = nullptr;
    float value = 0.0f;
    int skillLevel = 0;
    tvk::CMLString levelText;
};

class CUnitAttrSkillList {
public:
    void SetOwner(CVYXUnit* unit) { owner = unit; }

    // New entries for the owner's race: its attributes in list order, the
    // skills of its race in table order; the atomic cache sized to its table.
    void Rebuild();
    // Attribute levels from the owner's sub-race defaults, from the owner's
    // character (all at 1 first), or committed as distributed; each ends
    // with RecomputeSkills.
    void ApplySubRaceDefaults();
    void ApplyCharacterAttributes();
    void CommitAll();
    // The player's distribution: one soldier point into or out of the
    // attribute at `attributeIndex` of the table. A decrease does not look
    // at the committed level.
    void IncreaseAttribute(int attributeIndex);
    void DecreaseAttribute(int attributeIndex);
    // Every attribute at level 7 (distributed level when `useDistLevel`).
    bool AllAtMaximum(bool useDistLevel) const;
    // The entry of the attribute at `attributeIndex` of the table, or null.
    // The design calls this GetAttribute.
    CUnitAttribute* FindAttribute(int attributeIndex);

    // Bonuses from AttributeMod effects, skill values, then the atomic cache.
    void RecomputeSkills();
    void RecomputeAtomicSkills();
    // The cached value (computed first when nothing is yet); 1.0 for an
    // index outside the table, without owner or without the owner's sub-race.
    float GetAtomicSkillValue(int atomicSkillIndex);
    // The records of the unit's skills that feed the atomic skill, in skill order.
    void GetSkillsOfAtomicSkill(int atomicSkillIndex, std::vector<const Skill*>& skills) const;

    // Spends the soldier's points to distribute on random attributes, or for
    // a unit with an enemy template by that template's weights, then commits.
    void DistributePoints();
    void DistributeEnemyPoints();
    // The generators of the two distributions: one each for the process,
    // seeded from every new game's seed and saved with the game; a test
    // seeds them itself.
    static CStratRandom& GetDistributionRandom();
    static CStratRandom& GetEnemyDistributionRandom();

    const std::vector<CUnitAttribute>& GetAttributes() const { return unitAttributeList; }
    const std::vector<CUnitSkill>& GetSkills() const { return unitSkillList; }
    void PrintInfo() const {}

    // After loading the cache is computed afresh.
    void AfterLoad();
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

private:
    struct SAtomicValue {
        bool dependsOnSkills = false;
        float value = 1.0f;
    };

    SAtomicValue ComputeAtomicSkill(int atomicSkillIndex) const;
    // Spends one point on `entry` when it can rise; false otherwise.
    bool SpendOn(CUnitAttribute& entry);
    void CommitDistribution();

    CVYXUnit* owner = nullptr;
    std::vector<CUnitAttribute> unitAttributeList;
    std::vector<CUnitSkill> unitSkillList;
    std::vector<SAtomicValue> atomicSkillValues;
    bool atomicSkillsComputed = false;
};

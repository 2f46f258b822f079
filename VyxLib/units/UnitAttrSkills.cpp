/*
 * Turns a unit's attribute levels into skill values and those into atomic skill factors, and
 * spends experience points on the attributes. Rebuild fills the lists from the owner's race;
 * levels then come from sub-race or character records, from single increases, or from the random
 * distributions. RecomputeSkills sums weighted attribute levels per skill and then has the atomic
 * values recomputed, so it must follow a change of levels or effect modifiers. Attributes and
 * skills are saved by record name through one shared scratch object, and whatever can be derived
 * is worked out again after a load.
 */
#include "VyxLib/units/UnitAttrSkills.h"

#include <algorithm>
#include <cmath>

#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/EnemyUnitRecords.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/RecordText.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/state/StartupState.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// The automatic distributions try at most this many draws.
constexpr int kMaxDistributionAttempts = 1000;

// The level name of `number` (1 to 12) in the localisation section "People".
tvk::CMLString LevelName(int number)
{
    tvk::CMLString text;
    tvk::CString key;
    // Levels start at 0 and names at 1, so callers pass the level plus one: skill level 2 asks for
    // ID_STAT3.
    key.Format("ID_STAT%d", number);
    db::FillKeyText(text, key.CStr(), "People");
    return text;
}

// Gives -1 for a missing table or an empty name, which the AfterLoad methods pass on to GetItem.
template <typename Table>
int FindByName(const Table* table, const std::string& name)
{
    return table && !name.empty() ? table->FindIndex(name.c_str()) : -1;
}

CUnitExperience* SoldierOf(CVYXUnit* owner)
{
    return owner ? owner->GetExperienceMng().GetExperience(CUnitExperience::kSoldier) : nullptr;
}

}  // namespace

CUnitAttribute::CUnitAttribute() { BuildText(); }

// An index without a record leaves the attribute null; the entry still gets a level text, and
// FindAttribute never returns it.
CUnitAttribute::CUnitAttribute(int attributeIndex)
{
    const CAttributeList* table = GetAttributeList();
    attribute = table ? table->GetItem(attributeIndex) : nullptr;
    BuildText();
}

// The text shows distLevel, the level being distributed, not level. A bonus of 2 adds " + 2" to
// the name and a bonus of 0 adds nothing. It has to run after each change to distLevel or bonus.
void CUnitAttribute::BuildText()
{
    levelText = LevelName(distLevel + 1);
    if (bonus == 0) return;
    tvk::CWString wide(levelText.GetWide());
    tvk::CWString suffix;
    suffix.FormatRaw(u" + %d", bonus);
    wide.AppendString(suffix);
    levelText.SetWide(wide);
}

// A level out of range is ignored, not clamped, and the old one stays. Only distLevel moves; level
// keeps its value.
void CUnitAttribute::SetDistLevel(int n)
{
    if (n < kMinLevel || n > kMaxLevel || n == distLevel) return;
    distLevel = n;
    BuildText();
}

// The result tells SpendOn and IncreaseAttribute whether a point was really used.
bool CUnitAttribute::IncreaseDistLevel()
{
    if (distLevel >= kMaxLevel) return false;
    SetDistLevel(distLevel + 1);
    return true;
}

bool CUnitAttribute::DecreaseDistLevel()
{
    if (distLevel <= kMinLevel) return false;
    SetDistLevel(distLevel - 1);
    return true;
}

void CUnitAttribute::SetBonus(int n)
{
    if (n == bonus) return;
    bonus = n;
    BuildText();
}

// The record pointer means nothing in a save, so the name stands in for it. The scratch string is
// shared by all attributes and holds the name only for the duration of one Serialize call.
void CUnitAttribute::BeforeSave() { serializerScratch.unitAttribute = attribute ? attribute->name.CStr() : ""; }

void CUnitAttribute::AfterLoad()
{
    const CAttributeList* table = GetAttributeList();
    attribute = table ? table->GetItem(FindByName(table, serializerScratch.unitAttribute)) : nullptr;
    // A saved level outside 1..7 would index the level names out of their range.
    level = std::clamp(level, kMinLevel, kMaxLevel);
    distLevel = std::clamp(distLevel, kMinLevel, kMaxLevel);
    BuildText();
}

int CUnitAttribute::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    if (flags & jrx::kMDSSave) BeforeSave();
    // Cleared so that a name left by an attribute handled earlier cannot be taken for this one's.
    if (flags & jrx::kMDSLoad) serializerScratch.unitAttribute.clear();
    const int result = jrx::MDSRecord(flags, archive, "CUnitAttribute", name, groupMask,
                                      jrx::MDSField("attributeStringId", serializerScratch.unitAttribute),
                                      jrx::MDSField("level", level), jrx::MDSField("distLevel", distLevel),
                                      jrx::MDSField("bonus", bonus));
    if (flags & jrx::kMDSLoad) AfterLoad();
    return result;
}

CUnitSkill::CUnitSkill() { levelText = LevelName(skillLevel + 1); }

CUnitSkill::CUnitSkill(int skillIndex)
{
    const CSkillList* table = GetSkillList();
    skill = table ? table->GetItem(skillIndex) : nullptr;
    levelText = LevelName(skillLevel + 1);
}

// Keeps the exact value and derives the level by rounding halves up: 2.4 gives 2 and 2.5 gives 3.
// Negative values and NaN give 0, and anything from kMaxLevel up, infinity included, gives
// kMaxLevel.
void CUnitSkill::SetValue(float v)
{
    value = v;
    const float rounded = v + 0.5f;
    // Compared as floats first: a huge or non-finite value has no int.
    const int level = rounded >= static_cast<float>(kMaxLevel) ? kMaxLevel
                      : rounded > 0.0f                         ? static_cast<int>(rounded)
                                                               : 0;
    // The text depends on the level alone, which effects rarely move:
    // looking its name up again would cost every recompute.
    if (level == skillLevel) return;
    skillLevel = level;
    levelText = LevelName(skillLevel + 1);
}

void CUnitSkill::BeforeSave() { serializerScratch.unitSkill = skill ? skill->name.CStr() : ""; }

void CUnitSkill::AfterLoad()
{
    const CSkillList* table = GetSkillList();
    skill = table ? table->GetItem(FindByName(table, serializerScratch.unitSkill)) : nullptr;
    // Only the value is saved; this derives the level and its text from it again.
    SetValue(value);
}

int CUnitSkill::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    if (flags & jrx::kMDSSave) BeforeSave();
    if (flags & jrx::kMDSLoad) serializerScratch.unitSkill.clear();
    const int result =
        jrx::MDSRecord(flags, archive, "CUnitSkill", name, groupMask,
                       jrx::MDSField("skillStringId", serializerScratch.unitSkill), jrx::MDSField("value", value));
    if (flags & jrx::kMDSLoad) AfterLoad();
    return result;
}

// Without a race the lists stay as they are. Otherwise all entries are replaced, so levels must be
// set afterwards and pointers from FindAttribute no longer hold.
void CUnitAttrSkillList::Rebuild()
{
    const Race* race = owner ? owner->GetRace() : nullptr;
    if (!race) return;
    unitAttributeList.clear();
    unitSkillList.clear();
    for (int attributeIndex : race->ListOfAttribute) unitAttributeList.emplace_back(attributeIndex);
    if (const CSkillList* skills = GetSkillList())
        for (const Skill& skill : skills->list)
            if (skill.raceIndex == race->index) unitSkillList.emplace_back(skill.index);
    const CAtomicSkillList* atomic = GetAtomicSkillList();
    atomicSkillValues.resize(atomic ? atomic->list.size() : 0);
}

// Compares record pointers, so entries without a record never match. The result points into the
// list and may be null if the unit's race lacks the attribute.
CUnitAttribute* CUnitAttrSkillList::FindAttribute(int attributeIndex)
{
    const CAttributeList* table = GetAttributeList();
    const SubAttribute* record = table ? table->GetItem(attributeIndex) : nullptr;
    if (!record) return nullptr;
    for (CUnitAttribute& entry : unitAttributeList)
        if (entry.GetRecord() == record) return &entry;
    return nullptr;
}

// A template because sub-races and characters keep their levels in separate lists with the same
// two fields. Attributes the unit does not have are skipped, and a value out of range leaves the
// old level.
template <typename LevelList>
static void SetLevels(CUnitAttrSkillList& list, const LevelList& levels)
{
    for (const auto& pair : levels)
        if (CUnitAttribute* entry = list.FindAttribute(pair.attributeIndex)) {
            entry->SetDistLevel(pair.attributevalue);
            entry->Commit();
        }
}

// Attributes missing from the sub-race's defaults keep the level they had;
// ApplyCharacterAttributes lowers them instead.
void CUnitAttrSkillList::ApplySubRaceDefaults()
{
    const SubSubrace* subRace = owner ? owner->GetSubRace() : nullptr;
    if (!subRace) return;
    SetLevels(*this, subRace->ListOfDefaultAttribute);
    RecomputeSkills();
}

void CUnitAttrSkillList::ApplyCharacterAttributes()
{
    const SubCharacter* character = owner ? owner->GetCharacterTemplate() : nullptr;
    const Characterunit* unit = character ? character->GetCharacterUnit() : nullptr;
    if (!unit) return;
    // Everything drops to the minimum first, so an attribute the character does not list ends
    // there and not at an earlier level.
    for (CUnitAttribute& entry : unitAttributeList) {
        entry.SetDistLevel(CUnitAttribute::kMinLevel);
        entry.Commit();
    }
    SetLevels(*this, unit->ListOfAttribute);
    RecomputeSkills();
}

void CUnitAttrSkillList::CommitAll()
{
    for (CUnitAttribute& entry : unitAttributeList) entry.Commit();
    RecomputeSkills();
}

void CUnitAttrSkillList::IncreaseAttribute(int attributeIndex)
{
    CUnitAttribute* entry = FindAttribute(attributeIndex);
    CUnitExperience* soldier = SoldierOf(owner);
    // IncreaseDistLevel changes the entry, so it comes last: it runs only when a point is
    // available, and the point is taken only if the level rose.
    if (!entry || !soldier || soldier->GetPointsToDistribute() <= 0 || !entry->IncreaseDistLevel()) return;
    soldier->SubtractPointsToDistribute(1);
    RecomputeSkills();
}

void CUnitAttrSkillList::DecreaseAttribute(int attributeIndex)
{
    CUnitAttribute* entry = FindAttribute(attributeIndex);
    CUnitExperience* soldier = SoldierOf(owner);
    if (!entry || !soldier) return;
    entry->DecreaseDistLevel();
    soldier->AddPointsToDistribute(1);
    RecomputeSkills();
}

// True for an empty list too, which is why the distributions check for that beforehand.
bool CUnitAttrSkillList::AllAtMaximum(bool useDistLevel) const
{
    return std::all_of(unitAttributeList.begin(), unitAttributeList.end(), [useDistLevel](const CUnitAttribute& e) {
        return (useDistLevel ? e.GetDistLevel() : e.GetLevel()) == CUnitAttribute::kMaxLevel;
    });
}

// A skill's value is the sum of its attributes' effective levels times their weights. Levels 4 and
// 2 with weights 0.75 and 0.25 give 3.5, which SetValue rounds to 4 if kMaxLevel allows it.
// Attributes that the unit lacks add nothing.
void CUnitAttrSkillList::RecomputeSkills()
{
    if (!owner) return;
    const std::vector<float>& attributeMod = owner->GetEffectMng().GetModifiers().attributeMod;
    for (CUnitSkill& skillEntry : unitSkillList) {
        const Skill* skill = skillEntry.GetRecord();
        if (!skill) continue;
        float sum = 0.0f;
        for (const SubSkillAttribute& weight : skill->ListOfSkillAttribute) {
            CUnitAttribute* entry = FindAttribute(weight.attributeIndex);
            if (!entry) continue;
            const float mod = CUnitModifiers::At(attributeMod, weight.attributeIndex);
            // An effect modifier becomes a whole bonus, so 1.6 gives 2; an unset one puts the
            // bonus back to 0.
            entry->SetBonus(CUnitModifiers::IsSet(mod) ? static_cast<int>(mod + 0.5f) : 0);
            sum += static_cast<float>(entry->GetEffectiveLevel()) * weight.generator;
        }
        skillEntry.SetValue(sum);
    }
    // Last, because the atomic values read the skill levels set above.
    RecomputeAtomicSkills();
}

void CUnitAttrSkillList::RecomputeAtomicSkills()
{
    const CAtomicSkillList* table = GetAtomicSkillList();
    const size_t rows = table ? table->list.size() : 0;
    if (atomicSkillValues.size() != rows) atomicSkillValues.assign(rows, SAtomicValue{});
    // Entries fed by no skill are computed in the first pass only, the others on every call.
    // Clearing atomicSkillsComputed has all of them computed again.
    for (size_t i = 0; i < atomicSkillValues.size(); ++i)
        if (atomicSkillValues[i].dependsOnSkills || !atomicSkillsComputed)
            atomicSkillValues[i] = ComputeAtomicSkill(static_cast<int>(i));
    atomicSkillsComputed = true;
}

// The value is base to the power of level plus modifier minus AverageSkill, where base and level
// are plain averages over the unit's feeding skills. Levels 4 and 6 with weights 1.1 and 1.3 give
// 1.2 to the power of 5 - AverageSkill. A sum equal to AverageSkill gives exactly 1.0.
CUnitAttrSkillList::SAtomicValue CUnitAttrSkillList::ComputeAtomicSkill(int atomicSkillIndex) const
{
    const CAtomicSkillList* table = GetAtomicSkillList();
    const SubAtomicskill* atomic = table ? table->GetItem(atomicSkillIndex) : nullptr;
    if (!owner || !atomic) return {};
    float levels = 0.0f;
    float weights = 0.0f;
    int count = 0;
    for (const CUnitSkill& skillEntry : unitSkillList) {
        const Skill* skill = skillEntry.GetRecord();
        if (!skill) continue;
        const auto feeds = std::find_if(atomic->ListOfAtomicSkillSkill.begin(), atomic->ListOfAtomicSkillSkill.end(),
                                        [skill](const SubAtomicSkillSkill& s) { return s.skillIndex == skill->index; });
        if (feeds == atomic->ListOfAtomicSkillSkill.end()) continue;
        levels += static_cast<float>(skillEntry.GetLevel());
        weights += feeds->baseweight;
        ++count;
    }
    SAtomicValue result;
    result.dependsOnSkills = count > 0;
    // With no feeding skill there is nothing to average, so the default base and the record's
    // implicit level are used, which also avoids dividing by zero.
    const float base = count > 0 ? weights / static_cast<float>(count) : DefaultSkillWeightBase;
    const float level =
        count > 0 ? levels / static_cast<float>(count) : static_cast<float>(atomic->implicitifnotdefined);
    const float mod = CUnitModifiers::At(owner->GetEffectMng().GetModifiers().atomicSkillMod, atomicSkillIndex);
    result.value = std::pow(base, level + (CUnitModifiers::IsSet(mod) ? mod : 0.0f) - AverageSkill);
    return result;
}

// Computes the values on first use, which is why it is not const. The 1.0 for a missing owner,
// sub-race or index leaves a product unchanged.
float CUnitAttrSkillList::GetAtomicSkillValue(int atomicSkillIndex)
{
    if (!atomicSkillsComputed) RecomputeAtomicSkills();
    if (!owner || !owner->GetSubRace() || atomicSkillIndex < 0 ||
        static_cast<size_t>(atomicSkillIndex) >= atomicSkillValues.size())
        return 1.0f;
    return atomicSkillValues[static_cast<size_t>(atomicSkillIndex)].value;
}

// Uses the same match as ComputeAtomicSkill, so it lists the skills that feed the value. The
// output is emptied first and stays empty for an unknown index.
void CUnitAttrSkillList::GetSkillsOfAtomicSkill(int atomicSkillIndex, std::vector<const Skill*>& skills) const
{
    skills.clear();
    const CAtomicSkillList* table = GetAtomicSkillList();
    const SubAtomicskill* atomic = table ? table->GetItem(atomicSkillIndex) : nullptr;
    if (!atomic) return;
    for (const CUnitSkill& skillEntry : unitSkillList) {
        const Skill* skill = skillEntry.GetRecord();
        if (skill && std::any_of(atomic->ListOfAtomicSkillSkill.begin(), atomic->ListOfAtomicSkillSkill.end(),
                                 [skill](const SubAtomicSkillSkill& s) { return s.skillIndex == skill->index; }))
            skills.push_back(skill);
    }
}

// One generator serves all units for the whole run, so each distribution goes on where the last
// one stopped. Enemies have their own, and their draws do not shift this sequence.
CStratRandom& CUnitAttrSkillList::GetDistributionRandom()
{
    static CStratRandom random;
    return random;
}

CStratRandom& CUnitAttrSkillList::GetEnemyDistributionRandom()
{
    static CStratRandom random;
    return random;
}

// The caller must have checked that the owner has a soldier experience, since it is used here
// without a test.
bool CUnitAttrSkillList::SpendOn(CUnitAttribute& entry)
{
    if (!entry.IncreaseDistLevel()) return false;
    SoldierOf(owner)->SubtractPointsToDistribute(1);
    return true;
}

void CUnitAttrSkillList::DistributePoints()
{
    if (owner && owner->GetEnemyUnitTemplate()) return DistributeEnemyPoints();
    CUnitExperience* soldier = SoldierOf(owner);
    if (!soldier || unitAttributeList.empty()) return;
    CStratRandom& random = GetDistributionRandom();
    const int entries = static_cast<int>(unitAttributeList.size());
    for (int attempt = 0; attempt < kMaxDistributionAttempts && soldier->GetPointsToDistribute() > 0; ++attempt) {
        // A draw that hits a full attribute costs an attempt but no point. The full scan runs only
        // after such a failure and ends the loop once nothing can rise.
        if (!SpendOn(unitAttributeList[static_cast<size_t>(NRand(random, entries))]) && AllAtMaximum(true)) break;
    }
    CommitDistribution();
}

void CUnitAttrSkillList::DistributeEnemyPoints()
{
    const SubEnemyunit* enemy = owner ? owner->GetEnemyUnitTemplate() : nullptr;
    // This cannot bounce back and forth: DistributePoints comes here only if the template exists,
    // and this line leaves only if it does not.
    if (!enemy) return DistributePoints();
    CUnitExperience* soldier = SoldierOf(owner);
    if (!soldier || unitAttributeList.empty()) return;
    int totalWeight = 0;
    for (const EnemyUnitAttribute& weight : enemy->ListOfAttribute)
        if (weight.attribaddprobability > 0) totalWeight += weight.attribaddprobability;
    CStratRandom& random = GetEnemyDistributionRandom();
    const int entries = static_cast<int>(unitAttributeList.size());
    const int points = soldier->GetPointsToDistribute();
    const int levelUpPoints = static_cast<int>(static_cast<float>(points) + EUdefaultLevelUpPoints);
    // The points scale with the number of attributes, five being the neutral count, and are
    // rounded: 10 level-up points give 12 for six attributes and 8 for four.
    int n = static_cast<int>(static_cast<float>(levelUpPoints * entries) / 5.0f + 0.5f);
    // The shortfall is credited first so that n calls of SpendOn are covered: with 8 points and n
    // at 12, 4 are added.
    if (n > points) soldier->AddPointsToDistribute(n - points);
    for (int attempt = 0; attempt < kMaxDistributionAttempts && n > 0; ++attempt) {
        const float r = FRand(random);
        CUnitAttribute* picked = nullptr;
        if (totalWeight > 0) {
            float sum = 0.0f;
            for (const EnemyUnitAttribute& weight : enemy->ListOfAttribute) {
                // The shares add up to a running sum, and the first one to reach r wins: weights
                // 30, 10 and 60 give 0.3, 0.4 and 1.0, so 0.35 picks the second. Negative weights
                // count as 0 here as in totalWeight.
                sum += static_cast<float>(std::max(0, weight.attribaddprobability)) / static_cast<float>(totalWeight);
                if (r <= sum) {
                    picked = FindAttribute(weight.attributeIndex);
                    break;
                }
            }
        } else {
            picked = &unitAttributeList[static_cast<size_t>(NRand(random, entries))];
        }
        // Nothing is picked when the unit lacks the drawn attribute or rounding leaves the sum
        // just below r. The attempt is used up but n stays, and the attempt limit ends the loop if
        // this goes on.
        if (!picked) continue;
        if (SpendOn(*picked))
            --n;
        else if (AllAtMaximum(true))
            break;
    }
    CommitDistribution();
}

// Needs an owner; both callers have one by then, as SoldierOf gives null without it.
void CUnitAttrSkillList::CommitDistribution() { owner->GetExperienceMng().CommitDistribution(); }

void CUnitAttrSkillList::AfterLoad()
{
    // Makes the next pass cover every entry, including those no skill feeds, since atomic values
    // are not saved.
    atomicSkillsComputed = false;
    RecomputeAtomicSkills();
}

int CUnitAttrSkillList::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    const int result = jrx::MDSRecord(flags, archive, "CUnitAttrSkillList", name, groupMask,
                                      jrx::MDSField("unitAttributeList", unitAttributeList, true),
                                      jrx::MDSField("unitSkillList", unitSkillList, true));
    if (flags & jrx::kMDSLoad) AfterLoad();
    return result;
}

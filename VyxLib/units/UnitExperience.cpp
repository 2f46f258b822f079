/*
 * Turns experience into levels, and levels into points to spend on attributes and training.
 * AddExperience and SetLevel both change the experience and then call UpdateLevel, which looks up
 * the level reached and books points for the difference from currentLevel. Since only the
 * difference counts, a repeated call without new experience books nothing. CUnitExperienceMng
 * holds one career per type, found by its position, passes the owner on to each and restores this
 * arrangement after loading.
 */
#include "VyxLib/units/UnitExperience.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "VyxLib/database/ExperienceLevelList.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// Up to this soldier level a level gives one attribute and one training
// point; beyond it, two training points.
constexpr int kLastSingleLevel = 24;

const CExperienceLevelList* Levels()
{
    const CSharedData* data = GSharedData();
    return data ? &data->experiencelevel : nullptr;
}

// The threshold of `level`, -1 when that level does not exist.
int ThresholdOf(int level)
{
    const CExperienceLevelList* levels = Levels();
    const SubExperiencelevel* record = levels ? levels->GetItem(level) : nullptr;
    return record ? record->experiencetreshold : -1;
}

int LevelCount()
{
    const CExperienceLevelList* levels = Levels();
    return levels ? static_cast<int>(levels->list.size()) : 0;
}

tvk::CMLString WideText(const tvk::CWString& wide)
{
    tvk::CMLString text;
    text.SetWide(wide);
    return text;
}

}  // namespace

// Returns what was really credited, not what was asked for: 10 below the cap, a gain of 50 returns
// 10.
int CUnitExperience::AddExperience(float amount)
{
    const float boost = owner ? owner->GetEffectMng().GetModifiers().experienceBoost : CUnitModifiers::kUnset;
    const float factor = CUnitModifiers::Factor(boost);
    // The part below one point is carried over, so many small gains are not lost: a scaled gain of
    // 2.6 with 0.6 carried makes 3.2, which credits 3 and keeps 0.2. For negative sums the carried
    // part is negative too.
    const float e = factor * amount * ExperienceMod + experienceFraction;
    const float whole = std::trunc(e);
    experienceFraction = e - whole;
    const int before = experience;
    // Held in floats first: a huge amount has no int.
    const float grown = static_cast<float>(experience) + whole;
    const int levels = LevelCount();
    // The cap is the threshold of the last level. Without a level table it is 0, and no experience
    // can build up.
    const int cap = levels > 0 ? ThresholdOf(levels - 1) : 0;
    // The lower bound is the float nearest to the smallest int that still lies above it, so the
    // conversion cannot overflow.
    experience = grown >= static_cast<float>(cap) ? cap : static_cast<int>(std::max(grown, -2147483520.0f));
    UpdateLevel();
    // A loaded experience may lie far below the floor the sum is held to.
    const int64_t gained = int64_t(experience) - before;
    return int(std::clamp<int64_t>(gained, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Puts the experience exactly on the level's threshold; a level outside the table changes nothing.
// The carried fraction is kept.
void CUnitExperience::SetLevel(int level)
{
    if (level < 0 || level >= LevelCount()) return;
    experience = ThresholdOf(level);
    UpdateLevel();
}

void CUnitExperience::UpdateLevel()
{
    const CExperienceLevelList* levels = Levels();
    const int reached = levels ? levels->GetLevelForExperience(experience) : 0;
    const int old = currentLevel;
    // Robots get one training point per level and no attribute points; both attribute counts are
    // cleared on each call.
    if (owner && owner->IsRobot()) {
        pointToDistributeCount = 0;
        pointToDistributeCountTotal = 0;
        // Only the soldier career switches to the doubled rate; the others stay at one point of
        // each sort per level.
        trainingPoints += reached - old;
    } else if (type == kSoldier && reached > kLastSingleLevel) {
        if (old >= kLastSingleLevel) {
            trainingPoints += 2 * (reached - old);
        } else {
            // A jump across the limit is split. From level 22 to 26, singleLevels is 2, which
            // gives 2 attribute points and 2 + 52 - 48 = 6 training points: one each for levels 23
            // and 24, two each for 25 and 26.
            const int singleLevels = kLastSingleLevel - old;
            pointToDistributeCount += singleLevels;
            pointToDistributeCountTotal += singleLevels;
            trainingPoints += singleLevels + 2 * reached - 2 * kLastSingleLevel;
        }
    } else {
        pointToDistributeCount += reached - old;
        pointToDistributeCountTotal += reached - old;
        trainingPoints += reached - old;
    }
    CStratTutorialState* tutorial = GetStratTutorialState();
    // Leaving level 0 is not recorded as a level-up moment, and neither is a call that reaches no
    // higher level.
    if (old != 0 && tutorial && reached > old)
        tutorial->moments[CStratTutorialState::kLastLevelUpMoment] = static_cast<int>(GetGuiTime());
    currentLevel = reached;
}

// Lowers only the remaining count. The total stays as it was until CommitDistribution sets it to
// what is left.
void CUnitExperience::SubtractPointsToDistribute(int n)
{
    pointToDistributeCount = std::max(0, pointToDistributeCount - n);
}

void CUnitExperience::SubtractTrainingPoints(int n) { trainingPoints = std::max(0, trainingPoints - n); }

tvk::CMLString CUnitExperience::GetLevelText() const
{
    tvk::CWString wide;
    wide.FormatRaw(u"%d", currentLevel);
    return WideText(wide);
}

tvk::CMLString CUnitExperience::GetExperienceText() const
{
    // The text shows the threshold of the next level, such as "350 / 500"; on the last level there
    // is no next one, so its own threshold stands there.
    const int last = LevelCount() - 1;
    const int threshold = ThresholdOf(currentLevel < last ? currentLevel + 1 : currentLevel);
    if (threshold < 0) return {};
    tvk::CWString wide;
    wide.FormatRaw(u"%d / %d", experience, threshold);
    return WideText(wide);
}

void CUnitExperience::CheckLoadedFraction()
{
    // The test is negated so that a value that is not a number, for which each comparison is
    // false, is also reset to 0.
    if (!(std::fabs(experienceFraction) < 1.0f)) experienceFraction = 0.0f;
}

int CUnitExperience::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    // The fraction carried to the next addition goes with the experience,
    // so a loaded campaign reaches each level when the saved one does; a
    // save without it loads with none.
    return jrx::MDSRecord(flags, archive, "CUnitExperience", name, groupMask, jrx::MDSField("experience", experience),
                          jrx::MDSField("type", type), jrx::MDSField("currentLevel", currentLevel),
                          jrx::MDSField("pointToDistributeCount", pointToDistributeCount),
                          jrx::MDSField("pointToDistributeCountTotal", pointToDistributeCountTotal),
                          jrx::MDSField("trainingPoints", trainingPoints),
                          jrx::MDSField("experienceFraction", experienceFraction));
}

CUnitExperienceMng::CUnitExperienceMng() : unitExperienceList(CUnitExperience::kTypes)
{
    for (int type = 0; type < CUnitExperience::kTypes; ++type)
        unitExperienceList[static_cast<size_t>(type)].SetType(type);
}

void CUnitExperienceMng::SetOwner(CVYXUnit* unit)
{
    owner = unit;
    for (CUnitExperience& entry : unitExperienceList) entry.SetOwner(unit);
}

CUnitExperience* CUnitExperienceMng::GetExperience(int type)
{
    return type >= 0 && static_cast<size_t>(type) < unitExperienceList.size()
               ? &unitExperienceList[static_cast<size_t>(type)]
               : nullptr;
}

const CUnitExperience* CUnitExperienceMng::GetExperience(int type) const
{
    return const_cast<CUnitExperienceMng*>(this)->GetExperience(type);
}

// The attributes are committed first, because the derived values computed at the end depend on
// them. With 2 of 5 points left over, the total becomes 2 for the next round.
void CUnitExperienceMng::CommitDistribution()
{
    if (!owner) return;
    owner->GetAttrSkillList().CommitAll();
    CUnitExperience& soldier = unitExperienceList[CUnitExperience::kSoldier];
    soldier.SetPointsToDistributeTotal(soldier.GetPointsToDistribute());
    owner->RecomputeDerived();
}

void CUnitExperienceMng::AfterLoad()
{
    // A save may hold fewer, more or misnumbered careers; the rest of the
    // game reads exactly three by position.
    unitExperienceList.resize(CUnitExperience::kTypes);
    for (int type = 0; type < CUnitExperience::kTypes; ++type) {
        CUnitExperience& career = unitExperienceList[static_cast<size_t>(type)];
        career.SetType(type);
        career.CheckLoadedFraction();
    }
    // The owner is not part of the saved fields, and careers added by the resize have none yet, so
    // it is passed to all of them again.
    SetOwner(owner);
}

int CUnitExperienceMng::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    const int result = jrx::MDSRecord(flags, archive, "CUnitExperienceMng", name, groupMask,
                                      jrx::MDSField("unitExperienceList", unitExperienceList, true));
    if (flags & jrx::kMDSLoad) AfterLoad();
    return result;
}

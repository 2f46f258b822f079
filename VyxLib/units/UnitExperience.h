#pragma once
// A unit's experience in its three careers (soldier, scientist,
// technician). Experience raises a career level through the experience
// level table; each level gained gives points to distribute over the
// attributes and training points that pay for trainings.
#include <vector>

#include "tvk/strings/MLString.h"

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}
class CVYXUnit;

class CUnitExperience {
public:
    enum EType : int { kSoldier = 0, kScientist = 1, kTechnician = 2, kTypes = 3 };

    void SetOwner(CVYXUnit* unit) { owner = unit; }
    void SetType(int value) { type = value; }

    // Adds `amount` times ExperienceMod and the owner's ExperienceBoost
    // factor; fractions carry over to the next call. Experience stops at the
    // last level's threshold. Returns the whole points gained.
    int AddExperience(float amount);
    // Experience becomes the threshold of `level` (0 .. levels - 1); other values change nothing.
    void SetLevel(int level);
    // Takes the level of the current experience and hands out the points of
    // the levels gained (taken back for levels lost).
    void UpdateLevel();
    void SubtractPointsToDistribute(int n);
    void AddPointsToDistribute(int n) { pointToDistributeCount += n; }
    void SetPointsToDistribute(int n) { pointToDistributeCount = n; }
    void SetPointsToDistributeTotal(int n) { pointToDistributeCountTotal = n; }
    int GetTrainingPoints() const { return trainingPoints; }
    void SubtractTrainingPoints(int n);

    // "<level>"; "<experience> / <next threshold>" (the current one at the
    // last level), empty when that level does not exist.
    tvk::CMLString GetLevelText() const;
    tvk::CMLString GetExperienceText() const;

    int GetExperience() const { return experience; }
    // The part of a point carried to the next addition (under 1).
    float GetExperienceFraction() const { return experienceFraction; }
    int GetType() const { return type; }
    int GetCurrentLevel() const { return currentLevel; }
    int GetPointsToDistribute() const { return pointToDistributeCount; }
    int GetPointsToDistributeTotal() const { return pointToDistributeCountTotal; }

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
    // After a load: a carried fraction outside one point is damage and
    // becomes 0.
    void CheckLoadedFraction();

private:
    CVYXUnit* owner = nullptr;
    int experience = 0;
    float experienceFraction = 0.0f;
    int type = kTypes;
    int currentLevel = 0;
    int pointToDistributeCount = 0;
    int pointToDistributeCountTotal = 0;
    int trainingPoints = 0;
};

class CUnitExperienceMng {
public:
    // The three careers, in the order soldier, scientist, technician.
    CUnitExperienceMng();
    void SetOwner(CVYXUnit* unit);

    // The career of `type`, null outside 0..2.
    CUnitExperience* GetExperience(int type);
    const CUnitExperience* GetExperience(int type) const;
    // Commits the owner's attribute levels, records the soldier's remaining
    // points as its total and recomputes the owner's derived values.
    // The design calls this ConfirmLevelUps.
    void CommitDistribution();
    void PrintInfo() const {}

    // After a load: exactly the three careers again, each of the type of its
    // position, with the owner set.
    void AfterLoad();
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

private:
    CVYXUnit* owner = nullptr;
    std::vector<CUnitExperience> unitExperienceList;
};

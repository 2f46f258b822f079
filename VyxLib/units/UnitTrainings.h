#pragma once
// A unit's progress in every training of the training table. Completing a
// training grants its permanent effect; trainings are paid with the
// training points of the first career they are allowed for.
#include <vector>

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}
struct SubTraining;
class CVYXUnit;
class CUnitExperience;

class CUnitTraining {
public:
    CUnitTraining() = default;
    CUnitTraining(CVYXUnit* unit, const SubTraining* record) : owner(unit), training(record) {}
    void SetOwner(CVYXUnit* unit) { owner = unit; }

    // Progress `p` (0 below 0). Reaching 1.0 from below grants the
    // training's permanent effect to the owner, once; the progress is stored
    // even when there is no owner, record or effect.
    void SetProgress(float p);
    void AddProgress(float d) { SetProgress(progress + d); }
    void Complete() { SetProgress(1.0f); }
    float GetProgress() const { return progress; }
    bool IsCompleted() const { return progress >= 1.0f; }
    void MarkPointsSpent() { pointsSpent = true; }
    bool ArePointsSpent() const { return pointsSpent; }
    const SubTraining* GetRecord() const { return training; }

    // Strategic ticks left: (1 - progress) * pointsneeded * 864 / TrainingSpeed,
    // divided by the owner's ExperienceBoost factor when set and not 0; 0
    // without record or when TrainingSpeed is 0.
    int GetRemainingTime() const;
    // The design calls this GetRemainingSeconds.
    int GetRemainingTimeHundredths() const { return GetRemainingTime() * 100; }

    void AfterLoad();
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

private:
    CVYXUnit* owner = nullptr;
    const SubTraining* training = nullptr;
    float progress = 0.0f;
    bool pointsSpent = false;
};

class CUnitTrainingList {
public:
    // One entry per training of the table, in table order.
    CUnitTrainingList();
    void SetOwner(CVYXUnit* unit);

    int GetCount() const { return static_cast<int>(utl.size()); }
    CUnitTraining* GetTraining(int index);
    bool IsTrainingCompleted(int index) const;
    void CompleteTraining(int index);
    void CompleteAll();
    // Completed trainings allowed for `careerType` (0 soldier, 1 scientist, 2 technician).
    int CountCompleted(int careerType) const;
    // The owner's career that pays for the training at `index`: the first it
    // is allowed for; null without owner or record or when none allows it.
    // The design calls this GetExperienceFor.
    CUnitExperience* GetTrainingExperience(int index) const;
    bool CanAfford(int index) const;
    // Pays the training at `index` (not yet paid) from its career: its
    // points, or all that are left when they do not suffice. The caller
    // marks the entry paid.
    void SpendTrainingPoints(int index);
    void PrintInfo() const {}

    // After a load: one entry per training of the table again, in table order.
    void AfterLoad();
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

private:
    const CUnitTraining* Entry(int index) const;

    CVYXUnit* owner = nullptr;
    std::vector<CUnitTraining> utl;
};

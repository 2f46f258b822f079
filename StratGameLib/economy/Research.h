#pragma once
// Research: every technology of the technology table
// ("Game/Configs/Strategic/Research/Technology.txt") has one entry
// (CResearch) that gathers progress; every built "Lab" forms a group
// (CResearchGroup) whose scientists work through its queue of entries.
// Completing a technology activates the story entity of its name, queues
// a research message, gives the scientists experience and, for
// "T_EMPrincipes" and "T_VorekanEnergySources", credits one scientist with
// the invention. The manager (GResearchManager) owns the entries and the
// groups. People are named by strategic id.
//
// Saved records "CResearchManager" ("groups", "researches", both emptied
// before they are read), "CResearch" ("technologyOffs", "progress",
// "completedTime", "group", "availMessageSent") and "CResearchGroup"
// ("queue", emptied first, and the record "buildingId"). The root calls
// AfterLoad once the whole strategic record is read. Main thread only.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "StratGameLib/base/BuildingId.h"

namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CMLString;
class CString;
}  // namespace tvk
struct SubPrerequisity;
struct SubTechnology;
class CBasePlatBuilding;

// A technology prerequisite is met: it names no entity (-1), or its entity
// is active and meets the entity's resource requirements.
bool IsPrerequisiteMet(const SubPrerequisity& prerequisite);
// Every prerequisite of `technology` is met.
bool ArePrerequisitesMet(const SubTechnology& technology);

class CResearch {
public:
    // No technology, no progress; `group` drawn from the strategic
    // generator, 1 + (one step mod 3), or 1 without a game. So every new
    // entry, also one a load appends, takes one step of the generator.
    CResearch();

    // The technology record, null for an offset outside the table.
    const SubTechnology* GetTechnology() const;
    bool IsCompleted() const { return progress >= 1.0f; }
    // Adds `work` seconds of work at speed 1; returns the seconds beyond
    // completion (0 while not completed). A technology that costs nothing
    // completes at once and returns all of `work`.
    float AddProgress(int work);
    // The design calls this GetDurationMinutes.
    int64_t GetDevelopMinutes() const;
    // Activates the technology's entity and completes the entry, without a
    // message or a completion time.
    void CompleteNow();

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    int32_t technologyOffs = -1;
    float progress = 0.0f;
    int32_t completedTime = 0;  // game seconds at completion
    int32_t group = 1;          // 1 to 3; no rule reads it
    bool availMessageSent = false;
};

// Entry a completed later than entry b (the order of ListCompleted).
bool CompareCompletedTime(const CResearch& a, const CResearch& b);

class CResearchGroup {
public:
    CResearchGroup() = default;
    explicit CResearchGroup(const SBasePlatBuildingId& lab) : buildingId(lab) {}

    // The laboratory, null when it is gone.
    // The design calls this GetBuilding.
    CBasePlatBuilding* GetLab() const;
    // The laboratory's work rate for a technology of research field `origin`.
    float GetSpeed(int origin) const;
    // Works `ticks` strategic ticks on the queue; a completed entry's left
    // over work goes on to the next one at that one's speed.
    void Tick(float ticks);
    // The laboratory's scientists, best first (StratGameLib/base/WorkCrew.h).
    // The design calls this GetPeople.
    void ListScientists(std::vector<int>& out, bool includeAway) const;
    bool HasScientist(int unitId) const;
    // The first scientist at the base other than `skip` (-1: none skipped),
    // its character's "project" text into `text`; -1 when there is none.
    // The design calls this GetLeader.
    int PickScientist(tvk::CMLString& text, int skip) const;
    void AddExperience(float ticks) const;
    void AddCompletionBonus(float days) const;

    // The research window's queue edits.
    // The design calls this AddToQueue.
    void Append(int index) { queue.push_back(index); }
    // The design calls this RemoveFromQueue.
    void Remove(int index);
    // Moves `index` to `position` (the end when past it); nothing when absent.
    // The design calls this MoveInQueue.
    void Move(int index, int position);
    void EraseAt(int position);

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    std::vector<int32_t> queue;  // research indices, the first being researched
    SBasePlatBuildingId buildingId;

private:
    void Complete(int index, float speed, float overflow);
    // The invention credits; false when the credit found no inventor.
    bool CreditInventor(const SubTechnology& technology) const;
};

class CResearchManager {
public:
    // One entry per technology, in table order, each drawing its group; the
    // technologies known at the start ("isonstart") complete at once.
    void NewGame();
    // One fresh entry per technology, in table order, none completed: what
    // a campaign holds from its very start, so that a save made before the
    // globe first runs (in the opening battle) already has every entry and
    // its load fits nothing.
    void MakeEntries();
    // One group per built "Lab" (RegroupByBuilding).
    void Regroup();
    // Every 10 ticks (phase 5), every group works 10 ticks.
    void Tick();
    bool IsQueued(int technologyIndex) const;
    // Not completed, not queued, its entity not active, and every
    // prerequisite met.
    bool IsAvailable(const CResearch& entry) const;
    // Queueable, not every prerequisite met, but the weights of those met add up to 1.
    // The design calls this IsPartlyAvailable.
    bool IsAvailableByWeight(const CResearch& entry) const;
    // The design calls this GetAvailable.
    void ListAvailable(std::vector<int>& out) const;
    // The design calls this GetPartlyAvailable.
    void ListAvailableByWeight(std::vector<int>& out) const;
    // With `sortByTime` the latest completion first.
    // The design calls this GetCompleted.
    void ListCompleted(std::vector<int>& out, bool sortByTime) const;
    // Empties the queues and completes everything (developers' window).
    void CompleteAll();
    // The design calls this IsUnitWorking.
    bool IsScientistAssigned(int unitId) const;
    // The design calls this IsInAnyLab.
    bool IsScientistInLab(int unitId) const;
    // The entry at `index`, null outside the table.
    CResearch* GetResearch(int index);
    // After loading: the entries are fitted to the technology table (entry
    // i stands for row i; missing rows get new entries, entries past the
    // table go), then queued indices outside `researches` are dropped. Each
    // correction is logged once. Nothing is fitted without a table.
    void AfterLoad();

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    std::vector<CResearchGroup> groups;
    std::vector<CResearch> researches;

private:
    bool IsQueueable(const CResearch& entry) const;
    // Entry i of `rows` entries stands for technology row i.
    void FitToTable(size_t rows);
};

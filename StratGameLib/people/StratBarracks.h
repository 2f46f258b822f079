#pragma once
// CStratBarracks: the strategic roster of the expedition's people. Each
// person (CStratUnit) names a campaign unit of the shared barracks, which
// holds its body, skills and equipment for both layers. `units` holds the
// active people, a person's id being its index there; an entry becomes null
// when its person leaves and entries are never compacted. `deadUnits` holds
// the dead and the retired, with their index there as id; it is compacted
// when a person returns. The barracks run the people's part of the strategic
// tick (healing and training every 10 ticks, the story roster once a day).
//
// Character names that the character table lacks are ignored, indices
// outside it too. The saved record "CStratBarracks" holds the fields below
// in their order, both lists as arrays of pointers to records "CStratUnit"
// emptied before they are read: a load replaces every person. The shared
// entry is read first, so the loaded people find their campaign units.
// Main thread only.
#include <memory>
#include <vector>

#include "StratGameLib/people/StoryRoles.h"
#include "StratGameLib/people/StratUnit.h"

class CItem;

class CStratBarracks {
public:
    CStratBarracks() = default;
    CStratBarracks(const CStratBarracks&) = delete;
    CStratBarracks& operator=(const CStratBarracks&) = delete;

    // Entries of `units`, empty ones included.
    int Size() const { return static_cast<int>(units.size()); }
    // The person at `id` of `units`; null out of range or for an empty entry.
    CStratUnit* Get(int id) const;
    // The first person of `units` whose character record is named `name`.
    CStratUnit* Get(const char* name) const;
    int GetDeadCount() const { return static_cast<int>(deadUnits.size()); }
    // The design calls this GetDeadUnit.
    CStratUnit* GetDead(int index) const;
    // The index in `deadUnits` of the person whose id is `id`, -1 when none.
    // The design calls this FindDeadUnit.
    int FindDead(int id) const;
    // The index in `units` of the first person of that shared unit, -1.
    // The design calls this FindStratUnitByUnitId.
    int FindByVyxUnitId(int vyxUnitId) const;

    // A new person from the character record: a shared unit (a robot gets
    // the next robot number), the person at the end of `units`, the race
    // flags, its home building and the joined message. Null for an index
    // or name outside the table.
    CStratUnit* AddNewCharacter(int characterIndex);
    CStratUnit* AddNewCharacter(const char* name);
    // The character of the sub-race of the item's corpse data; null when none joined.
    CStratUnit* AddNewCharacterFromItem(const CItem& item);
    // The first active person of that character leaves for good: out of its
    // buildings, its equipment back into the store (unless character C or
    // dead), into `deadUnits` with the removed message; true when one did.
    bool Retire(const char* name);
    // The first person of that character in `deadUnits` comes back healed,
    // at the end of `units`, with the joined message.
    void ReturnFromDead(const char* name);
    // Every dead person of `units` moves to `deadUnits`, without message.
    void MoveDeadToDeadUnits();
    // Retires the people at the base whose race fits the side (2 the
    // veskarans by race kind 3; 3 and 4 the vorekan rebels and expedition by
    // sub-race kind 2 and 3); other sides retire nobody.
    void RetireRaceOfSide(int side);

    bool IsCharacterActive(const char* name) const;
    bool IsCharacterDead(const char* name) const;
    bool IsCharacterCActive() const;
    // A record of the role names a person in `units` or `deadUnits`.
    bool IsRolePresent(EStoryRole role) const;

    int CountAtLocation(int location) const;
    // Experience of the location's role (1 soldier, 2 scientist, 3 technician).
    void AddExperienceAtLocation(int location, unsigned amount);
    bool CanAnyoneWearArmour(const char* armourName) const;

    // The new game's roster from the character records 1 to the last.
    void BuildStartRoster();
    // The strategic tick: healing and training, and once a day the story roster.
    void DoOneTick(unsigned tick);

    // Developer commands "train_all", "train_half" and "add_experience".
    // The design calls this CompleteAllTrainings.
    void TrainAll();
    // The design calls this CompleteHalfTrainings.
    void TrainHalf();
    void AddExperienceToAll(int amount);

    // Loading sets each person's id to its position and gives values the
    // game cannot hold their defaults (CStratUnit::DropUnknownValues), with
    // one report per load for those and one for people whose campaign unit
    // the shared barracks lack (they stay without one). This runs whatever
    // the result: a failed load keeps the people read so far.
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);

    std::vector<std::unique_ptr<CStratUnit>> units;
    std::vector<std::unique_ptr<CStratUnit>> deadUnits;
    int robotsCounter = 0;
    bool isRobotKnown = false;
    bool isVorekanKnown = false;
    bool isVeskaranKnown = false;
    bool firstTimeRebelAlliance = true;
    bool firstTimeExpeditionAlliance = true;
    bool daisyRetired = false;
    bool orchidRetired = false;
    bool spruceRetired = false;

private:
    void AdoptLoadedPeople();
    // Makes the shared unit of the character record and adds it to the shared barracks; its id, -1.
    int CreateSharedUnit(int characterIndex);
    // Appends a person of the shared unit to `units` with the race flags.
    CStratUnit& AppendPerson(int vyxUnitId);
    // Moves the person at `id` of `units` to `deadUnits`.
    CStratUnit& MoveToDead(int id);
    bool AnyPerson(const std::vector<std::unique_ptr<CStratUnit>>& list, const char* name) const;
    void DailyRoster();
    void JoinRole(EStoryRole role, int record = 0);
    void RetireRole(EStoryRole role);
    void RetireVeskarans();
    // A not-retired person of `deadUnits` with exactly these roles (soldier, scientist, technician).
    int CountDeadWithRoles(bool soldier, bool scientist, bool technician, bool skipC = false) const;
    bool* VeskaranFlag(int member);
};

#pragma once
// CStratUnitTrainingList: the training state of one person: the training in
// progress (`currentTraining`, -1 for none) in which training building
// (`currentTrainingBuildingId`: "Training-m", "Training-s" or "Training-t"),
// and the last finished one. The progress of every training lives in the
// shared unit's training list (VyxLib/units/UnitTrainings.h); an entry whose
// points were spent counts as started. Training kinds: 0 soldier, 1
// scientist, 2 technician. Every operation does nothing (false, 0, null) for
// a person without shared unit, an entry or record that is missing, or a
// building that cannot be found.
//
// Saved record "CStratUnitTrainingList": "currentTraining",
// "currentTrainingBuildingId", "lastFinishedTrainingOffs".
#include <string>

class CStratUnit;
class CUnitTraining;
class CUnitTrainingList;
class CItem;
namespace jrx {
class CMDSArchive;
}
namespace tvk {
class CString;
}

class CStratUnitTrainingList {
public:
    explicit CStratUnitTrainingList(CStratUnit* person) : owner(person) {}

    // The template id of the kind's training building; kinds other than 0
    // and 2 name "Training-s".
    static const char* BuildingIdOf(int kind);
    bool HasTrainingBuilding(int kind) const;
    // The design calls this HasFreeTrainingPlace.
    bool HasFreeTrainingSlot(int kind) const;
    // The store item the training at `index` needs: whether it needs one,
    // the store's entry item (null), its count (0), and whether none is
    // needed or the store holds at least one.
    bool NeedsItem(int index) const;
    CItem* GetTrainingItem(int index) const;
    // The design calls this GetItemCount.
    int GetTrainingItemCount(int index) const;
    bool HasTrainingItem(int index) const;

    bool IsTraining() const { return currentTraining != -1; }
    // The entry at lastFinishedTrainingOffs, or null.
    CUnitTraining* GetLastFinishedTraining() const;

    // The design calls this CanTrain.
    bool CanStartTraining(int index, int kind, bool needFreeSlot, bool needBuilding, bool needItem, bool checkPoints,
                          bool checkEntity, bool checkPrerequisite) const;
    // Books the start with the shared unit. `instant` (trainings paid with a
    // store item): completed at once using one store item, no message.
    // Otherwise the person moves into the kind's training building and the
    // training runs there; without the building nothing changes.
    void StartTraining(int index, int kind, bool instant);
    // With `sendHome` a person in a work building leaves it; no training runs after.
    // The design calls this StopTraining.
    void AbortTraining(bool sendHome);
    // The training tick for `ticks` strategic ticks: progress of the running
    // training in its building (abandoned when the person is elsewhere), then
    // decay of the other started, unfinished ones.
    void Tick(unsigned ticks);

    // Developer completions; each aborts the running training first.
    void CompleteAll();
    void CompleteNamed(const char* name);
    void CompleteAllSoldier();
    void CompleteEverySecond();

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags);
    // After a load: an index outside the shared unit's trainings (all of
    // them without a shared unit) becomes none, the running training's
    // building too; true when one did.
    bool DropUnknownIndices();

    int currentTraining = -1;
    std::string currentTrainingBuildingId;
    int lastFinishedTrainingOffs = -1;
    // The open and completed trainings the people window counted at its
    // last fill, to tell new ones; not saved.
    int shownOpenCount = 0;
    int shownDoneCount = 0;

private:
    CUnitTrainingList* Trainings() const;
    // Completes the eligible entries (see the .cpp); `onlySoldier` adds the
    // soldier and prerequisite rules, `everySecond` skips every other one.
    void CompleteWhere(const char* name, bool onlySoldier, bool everySecond);

    CStratUnit* owner;
};

/*
 * Decides whether a person may start a training, moves it forward tick by tick and books its end.
 * The entries are reached through Trainings() in the shared unit's list; the fields here hold just
 * positions in that list and a building id. CanStartTraining answers without changing anything,
 * StartTraining then marks the entry paid and either finishes it at once or puts the person into a
 * building, where repeated Tick calls bring progress. When a training stops early, the payment
 * mark and the progress stay in the list, so a later start carries on from there.
 */
#include "StratGameLib/people/StratUnitTraining.h"

#include <vector>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/people/StratUnit.h"
#include "StratGameLib/messages/StratMessages.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/UnitRecords.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

// A kind outside the three gives false, so CanStartTraining refuses it even though BuildingIdOf
// would still name a building for it.
bool AllowsKind(const SubTraining& record, int kind)
{
    switch (kind) {
    case SubTraining::kSoldier: return record.isallowedforsoldier;
    case SubTraining::kScientist: return record.isallowedforscientist;
    case SubTraining::kTechnician: return record.isallowedfortechnician;
    default: return false;
    }
}

// The payment mark doubles as the started mark. It outlasts an abort, which is why a resumed
// training is not paid for again and why Tick lets an abandoned one decay.
bool IsStarted(const CUnitTraining& entry) { return entry.ArePointsSpent(); }

// A unit without a race yields -1, which matches just those records whose raceIndex is also -1.
int RaceIndexOf(const CVYXUnit& unit)
{
    const Race* race = unit.GetRace();
    return race ? race->index : -1;
}

// Null without a base as well as without the building. Callers look the building up anew each time
// and keep no pointer between calls.
CBasePlatBuilding* FirstBuilt(const char* templateId)
{
    CBase* base = GBase();
    return base ? base->FindBuilding(templateId) : nullptr;
}

}  // namespace

const char* CStratUnitTrainingList::BuildingIdOf(int kind)
{
    return kind == SubTraining::kSoldier      ? "Training-m"
           : kind == SubTraining::kTechnician ? "Training-t"
                                              : "Training-s";
}

// The list belongs to the shared unit and is borrowed for the length of a call. A non-null result
// also proves that `owner` and its unit exist, and the methods below dereference both on the
// strength of that.
CUnitTrainingList* CStratUnitTrainingList::Trainings() const
{
    CVYXUnit* unit = owner ? owner->GetUnit() : nullptr;
    return unit ? &unit->GetTrainings() : nullptr;
}

bool CStratUnitTrainingList::HasTrainingBuilding(int kind) const { return FirstBuilt(BuildingIdOf(kind)) != nullptr; }

bool CStratUnitTrainingList::HasFreeTrainingSlot(int kind) const
{
    const CBasePlatBuilding* building = FirstBuilt(BuildingIdOf(kind));
    return building && building->GetFreeSlotCount() > 0;
}

// Index 0 is a real item, so the test is for 0 and above; a negative roboticItemIndex means that
// no item is needed.
bool CStratUnitTrainingList::NeedsItem(int index) const
{
    CUnitTrainingList* trainings = Trainings();
    CUnitTraining* entry = trainings ? trainings->GetTraining(index) : nullptr;
    return entry && entry->GetRecord() && entry->GetRecord()->roboticItemIndex >= 0;
}

CItem* CStratUnitTrainingList::GetTrainingItem(int index) const
{
    const Store* store = GStore();
    // NeedsItem being true guarantees the list, the entry and the record, so the chain of calls
    // below needs no null tests of its own.
    if (!store || !NeedsItem(index)) return nullptr;
    const int item = Trainings()->GetTraining(index)->GetRecord()->roboticItemIndex;
    return store->GetItem(store->FindByTemplateIndex(item));
}

// A result of 0 can mean that no item is needed or that the store has none left; HasTrainingItem
// tells the two apart.
int CStratUnitTrainingList::GetTrainingItemCount(int index) const
{
    const Store* store = GStore();
    if (!store || !NeedsItem(index)) return 0;
    const StoreItem* entry =
        store->GetStoreItem(store->FindByTemplateIndex(Trainings()->GetTraining(index)->GetRecord()->roboticItemIndex));
    return entry ? entry->count : 0;
}

bool CStratUnitTrainingList::HasTrainingItem(int index) const
{
    return !NeedsItem(index) || GetTrainingItemCount(index) > 0;
}

CUnitTraining* CStratUnitTrainingList::GetLastFinishedTraining() const
{
    CUnitTrainingList* trainings = Trainings();
    return trainings ? trainings->GetTraining(lastFinishedTrainingOffs) : nullptr;
}

// The record's kind, the person's role, the race and an unfinished entry are required whatever the
// flags say; each flag adds one more condition. Nothing is changed or reserved, so the answer
// holds just until the store, the building or the list changes.
bool CStratUnitTrainingList::CanStartTraining(int index, int kind, bool needFreeSlot, bool needBuilding, bool needItem,
                                              bool checkPoints, bool checkEntity, bool checkPrerequisite) const
{
    CUnitTrainingList* trainings = Trainings();
    CUnitTraining* entry = trainings ? trainings->GetTraining(index) : nullptr;
    const SubTraining* record = entry ? entry->GetRecord() : nullptr;
    // A record that was found implies a person with a shared unit, so `owner` can be used from
    // here on.
    if (!record || !AllowsKind(*record, kind) || !owner->HasRole(kind)) return false;
    if (RaceIndexOf(*owner->GetUnit()) != record->raceIndex) return false;
    // A trainingneededIndex of 0 stands for no prerequisite, so the entry at position 0 cannot be
    // named as one.
    if (checkPrerequisite && record->trainingneededIndex != 0 &&
        !trainings->IsTrainingCompleted(record->trainingneededIndex))
        return false;
    // A started entry passes without the points, because StartTraining will not charge it a second
    // time.
    if (checkPoints && !IsStarted(*entry) && !trainings->CanAfford(index)) return false;
    if (entry->IsCompleted()) return false;
    if (checkEntity) {
        const CEntityManager* entities = GEntityManager();
        // Without an entity manager the condition counts as unmet, not as absent.
        if (!entities || !entities->IsActive(record->prerequisityStringId.CStr())) return false;
    }
    if (needBuilding && !HasTrainingBuilding(kind)) return false;
    // A missing building also has no free slot, so this flag covers needBuilding; needBuilding
    // alone accepts a full building.
    if (needFreeSlot && !HasFreeTrainingSlot(kind)) return false;
    return !needItem || HasTrainingItem(index);
}

// Tests just that the entry exists and, for a normal start, the building. Role, race, cost and
// prerequisite are for the caller to settle first with CanStartTraining.
void CStratUnitTrainingList::StartTraining(int index, int kind, bool instant)
{
    CUnitTrainingList* trainings = Trainings();
    CUnitTraining* entry = trainings ? trainings->GetTraining(index) : nullptr;
    CBasePlatBuilding* building = instant ? nullptr : FirstBuilt(BuildingIdOf(kind));
    // This return has to come before the payment, so that a start without a building costs
    // nothing.
    if (!entry || (!instant && !building)) return;
    // Booking the start: the points are paid once, whatever happens later.
    if (!IsStarted(*entry)) {
        trainings->SpendTrainingPoints(index);
        entry->MarkPointsSpent();
    }
    // A normal start ends here with the entry merely paid and the person placed; the store item is
    // used up by the instant path alone.
    if (!instant) {
        building->AddStratUnitToEmptySlot(static_cast<unsigned>(owner->GetId()));
        currentTraining = index;
        currentTrainingBuildingId = BuildingIdOf(kind);
        return;
    }
    entry->Complete();
    lastFinishedTrainingOffs = index;
    Store* store = GStore();
    const SubTraining* record = entry->GetRecord();
    if (store && record && record->roboticItemIndex >= 0) {
        CItem* used = store->TakeByTemplateIndex(record->roboticItemIndex, 1);
        // The reference taken out of the store is given back here, as nobody keeps the used item.
        if (used) GetItemManager()->ReleaseItemRef(used);
    }
}

void CStratUnitTrainingList::AbortTraining(bool sendHome)
{
    if (!owner) return;
    // The fields are cleared afterwards in either case. Without `sendHome` the person keeps its
    // place in the building.
    if (sendHome) owner->LeaveWorkBuilding();
    currentTraining = -1;
    currentTrainingBuildingId.clear();
}

// All progress is counted in points and then divided by the record's pointsneeded, so a dearer
// training moves more slowly for the same time.
void CStratUnitTrainingList::Tick(unsigned ticks)
{
    CUnitTrainingList* trainings = Trainings();
    if (!trainings) return;
    // Points for the elapsed time: `ticks` equal to kTicksPerDay gives exactly TrainingSpeed, half
    // as many give half of it.
    float d = static_cast<float>(ticks) * TrainingSpeed / static_cast<float>(CStratGame::kTicksPerDay);
    const float boost = owner->GetUnit()->GetEffectMng().GetModifiers().experienceBoost;
    // An unset or zero boost leaves the speed alone instead of stopping it; 1.5 gives half as much
    // again. The boosted `d` is also the base of the decay further down.
    if (CUnitModifiers::IsSet(boost) && boost != 0.0f) d *= boost;
    if (IsTraining()) {
        const CBase* base = GBase();
        const CBasePlatBuilding* building = base ? base->GetBuildingById(owner->home) : nullptr;
        // The training stays booked when the building cannot be found, and the whole tick is
        // skipped, decay included.
        if (!building || !building->GetTemplate()) return;
        // `home` is the only evidence of where the person works. If it now names a building with
        // another template, the training is dropped but its progress stays in the list, and decay
        // starts with the next call.
        if (building->GetTemplate()->name != currentTrainingBuildingId.c_str()) {
            currentTraining = -1;
            currentTrainingBuildingId.clear();
            return;
        }
        CUnitTraining* entry = trainings->GetTraining(currentTraining);
        const SubTraining* record = entry ? entry->GetRecord() : nullptr;
        // The test keeps the division below from dividing by zero. With `d` at 2 and 40 points
        // needed, one call adds 0.05.
        if (record && record->pointsneeded > 0) {
            entry->AddProgress(d / static_cast<float>(record->pointsneeded));
            if (entry->IsCompleted()) {
                lastFinishedTrainingOffs = currentTraining;
                // Cleared before the person leaves and before the message goes out, so
                // IsTraining() is already false by then.
                currentTraining = -1;
                owner->LeaveWorkBuilding();
                SendMsgPeople(mptTrainingFinished, owner->GetId());
            }
        }
    }
    for (int i = 0; i < trainings->GetCount(); ++i) {
        CUnitTraining* entry = trainings->GetTraining(i);
        const SubTraining* record = entry->GetRecord();
        // Just paid, unfinished entries decay. After a completion above currentTraining is -1 and
        // matches no position, but the finished entry is still left out by IsCompleted().
        if (i == currentTraining || !IsStarted(*entry) || entry->IsCompleted() || !record || record->pointsneeded <= 0)
            continue;
        entry->AddProgress(-d * TrainingDecay / static_cast<float>(record->pointsneeded));
    }
}

// The running training is aborted before anything is matched, so a name that fits no entry still
// takes the person out of a work building. No points are deducted and no store item is used.
void CStratUnitTrainingList::CompleteWhere(const char* name, bool onlySoldier, bool everySecond)
{
    AbortTraining(true);
    CUnitTrainingList* trainings = Trainings();
    if (!trainings) return;
    const int race = RaceIndexOf(*owner->GetUnit());
    int eligible = 0;
    for (int i = 0; i < trainings->GetCount(); ++i) {
        CUnitTraining* entry = trainings->GetTraining(i);
        const SubTraining* record = entry->GetRecord();
        if (!record || entry->IsCompleted() || record->raceIndex != race) continue;
        if (name && record->name != name) continue;
        bool allowed = false;
        // One role that the person has and the record allows is enough; with `onlySoldier` just
        // the soldier kind can count.
        for (int kind = 0; kind < 3 && !allowed; ++kind)
            allowed =
                (!onlySoldier || kind == SubTraining::kSoldier) && AllowsKind(*record, kind) && owner->HasRole(kind);
        if (!allowed) continue;
        // Completions made earlier in this same loop count here, so a chain is finished in one
        // pass if each prerequisite stands before its successor in the list.
        if (onlySoldier && record->trainingneededIndex > 0 &&
            !trainings->IsTrainingCompleted(record->trainingneededIndex))
            continue;
        // Counts just the entries that passed every test above: of five such entries the first,
        // third and fifth are completed.
        if (everySecond && eligible++ % 2 == 1) continue;
        entry->MarkPointsSpent();
        // More than a whole training's worth, so the entry is finished whatever progress it had
        // before.
        entry->AddProgress(1.5f);
        lastFinishedTrainingOffs = i;
        SendMsgPeople(mptTrainingFinished, owner->GetId());
    }
}

void CStratUnitTrainingList::CompleteAll() { CompleteWhere(nullptr, false, false); }
void CStratUnitTrainingList::CompleteNamed(const char* name) { CompleteWhere(name, false, false); }
void CStratUnitTrainingList::CompleteAllSoldier() { CompleteWhere(nullptr, true, false); }
void CStratUnitTrainingList::CompleteEverySecond() { CompleteWhere(nullptr, true, true); }

// Saves positions and not the entries themselves, so a loaded index may not fit the unit's list
// until DropUnknownIndices has checked it.
int CStratUnitTrainingList::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName,
                                      int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "CStratUnitTrainingList", fieldName, objFlags,
                            jrx::MDSField("currentTraining", currentTraining),
                            jrx::MDSField("currentTrainingBuildingId", currentTrainingBuildingId),
                            jrx::MDSField("lastFinishedTrainingOffs", lastFinishedTrainingOffs));
}

bool CStratUnitTrainingList::DropUnknownIndices()
{
    const CUnitTrainingList* trainings = Trainings();
    const int count = trainings ? trainings->GetCount() : 0;
    // -1 is kept as the value for none. With 12 trainings 11 is accepted, while 12 and -2 are
    // unknown; without a shared unit the count is 0 and any index but -1 goes.
    const auto unknown = [count](int index) { return index != -1 && (index < 0 || index >= count); };
    bool dropped = false;
    if (unknown(currentTraining)) {
        currentTraining = -1;
        currentTrainingBuildingId.clear();
        dropped = true;
    }
    if (unknown(lastFinishedTrainingOffs)) {
        lastFinishedTrainingOffs = -1;
        dropped = true;
    }
    return dropped;
}

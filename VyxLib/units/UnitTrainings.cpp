/*
 * Keeps a unit's trainings as a vector with one entry per table record, so an index names the same
 * training in both. Entries point at their record and at the unit, which SetOwner hands down;
 * without a unit no effect is granted and no points are paid. Progress goes through SetProgress,
 * where reaching 1.0 adds the permanent effect, while payment is a separate step that draws on the
 * career chosen by GetTrainingExperience. A save stores each record's name through one shared
 * scratch text; loading turns it back into a pointer, then the list restores table order.
 */
#include "VyxLib/units/UnitTrainings.h"

#include <algorithm>
#include <cmath>

#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/state/StartupState.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

// Strategic ticks of 100 game seconds in 24 hours.
constexpr float kTicksPerDay = 864.0f;

const CTrainingList* Trainings()
{
    const CSharedData* data = GSharedData();
    return data ? &data->training : nullptr;
}

}  // namespace

void CUnitTraining::SetProgress(float p)
{
    // Also catches NaN, which no comparison would stop later.
    if (!(p >= 0.0f)) p = 0.0f;
    // Tests the crossing, so it must run while progress still holds the old value: 0.9 to 1.0 adds
    // the effect, 1.0 to 1.2 does not. An effect index of -1 means the training has none.
    if (progress < 1.0f && p >= 1.0f && owner && training && training->permanentEffectIndex != -1)
        owner->GetEffectMng().AddEffectByIndex(training->permanentEffectIndex, -1);
    progress = p;
}

int CUnitTraining::GetRemainingTime() const
{
    // A divisor of 0 from the table gives no time rather than an infinity.
    if (!training || TrainingSpeed == 0.0f) return 0;
    // With progress 0.25, 10 points needed and a speed of 5 this gives 0.75 * 10 * 864 / 5 = 1296
    // ticks; a boost of 1.5 then brings it down to 864.
    float ticks = (1.0f - progress) * static_cast<float>(training->pointsneeded) * kTicksPerDay / TrainingSpeed;
    const float boost = owner ? owner->GetEffectMng().GetModifiers().experienceBoost : CUnitModifiers::kUnset;
    if (CUnitModifiers::IsSet(boost) && boost != 0.0f) ticks /= boost;
    // NaN would fail both limit tests below and reach the cast, where its conversion to int is
    // undefined.
    if (std::isnan(ticks)) return 0;
    // Held to the int range before the cast: the table's numbers are data.
    constexpr float kLimit = 2147483520.0f;
    // The limit is the largest float below 2^31; INT_MAX itself would round up to 2^31 as a float
    // and no longer fit an int.
    return ticks >= kLimit    ? static_cast<int>(kLimit)
           : ticks <= -kLimit ? -static_cast<int>(kLimit)
                              : static_cast<int>(ticks);
}

void CUnitTraining::AfterLoad()
{
    const CTrainingList* trainings = Trainings();
    const std::string& name = serializerScratch.unitTraining;
    training = trainings && !name.empty() ? trainings->GetItem(trainings->FindIndex(name.c_str())) : nullptr;
}

int CUnitTraining::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    // All entries share this one text, so it is filled just before the record is written. Clearing
    // it before a load keeps the previous entry's name from standing in for a field the archive
    // lacks.
    if (flags & jrx::kMDSSave) serializerScratch.unitTraining = training ? training->name.CStr() : "";
    if (flags & jrx::kMDSLoad) serializerScratch.unitTraining.clear();
    // The record writes progress directly, not through SetProgress, so loading a finished training
    // does not grant its effect again.
    const float before = progress;
    const int result = jrx::MDSRecord(flags, archive, "CUnitTraining", name, groupMask,
                                      jrx::MDSField("trainingStringId", serializerScratch.unitTraining),
                                      jrx::MDSField("progress", progress), jrx::MDSField("pointsSpent", pointsSpent));
    if ((flags & jrx::kMDSLoad) && !std::isfinite(progress)) {
        tvk::LogPrintf("Unit training \"%s\": saved progress %f is no number; %g is kept\n",
                       serializerScratch.unitTraining.c_str(), progress, before);
        progress = before;
    }
    // The name has to be resolved now, because the next entry reuses the scratch text.
    if (flags & jrx::kMDSLoad) AfterLoad();
    return result;
}

CUnitTrainingList::CUnitTrainingList()
{
    // Entries keep the addresses of the table's own elements, so the table must stay in place as
    // long as they are used. Without shared data the list is empty.
    if (const CTrainingList* trainings = Trainings())
        for (const SubTraining& training : trainings->list) utl.emplace_back(nullptr, &training);
}

void CUnitTrainingList::SetOwner(CVYXUnit* unit)
{
    owner = unit;
    for (CUnitTraining& entry : utl) entry.SetOwner(unit);
}

const CUnitTraining* CUnitTrainingList::Entry(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < utl.size() ? &utl[static_cast<size_t>(index)] : nullptr;
}

CUnitTraining* CUnitTrainingList::GetTraining(int index) { return const_cast<CUnitTraining*>(Entry(index)); }

bool CUnitTrainingList::IsTrainingCompleted(int index) const
{
    const CUnitTraining* entry = Entry(index);
    return entry && entry->IsCompleted();
}

void CUnitTrainingList::CompleteTraining(int index)
{
    if (CUnitTraining* entry = GetTraining(index)) entry->Complete();
}

void CUnitTrainingList::CompleteAll()
{
    for (CUnitTraining& entry : utl)
        if (!entry.IsCompleted()) entry.Complete();
}

int CUnitTrainingList::CountCompleted(int careerType) const
{
    int count = 0;
    for (const CUnitTraining& entry : utl)
        if (entry.IsCompleted() && entry.GetRecord() && entry.GetRecord()->IsAllowedFor(careerType)) ++count;
    return count;
}

CUnitExperience* CUnitTrainingList::GetTrainingExperience(int index) const
{
    const CUnitTraining* entry = Entry(index);
    const SubTraining* training = entry ? entry->GetRecord() : nullptr;
    if (!owner || !training) return nullptr;
    // The lowest career number wins: a training allowed for careers 1 and 2 is paid by 1.
    for (int career = 0; career < CUnitExperience::kTypes; ++career)
        if (training->IsAllowedFor(career)) return owner->GetExperienceMng().GetExperience(career);
    return nullptr;
}

bool CUnitTrainingList::CanAfford(int index) const
{
    const CUnitExperience* experience = GetTrainingExperience(index);
    // A career is found only for a valid index with a record, which is why Entry and its record
    // need no second test here.
    return experience && experience->GetTrainingPoints() >= Entry(index)->GetRecord()->pointsneeded;
}

void CUnitTrainingList::SpendTrainingPoints(int index)
{
    const CUnitTraining* entry = Entry(index);
    CUnitExperience* experience = GetTrainingExperience(index);
    if (!entry || entry->ArePointsSpent() || !experience) return;
    // At a cost of 10 a career with 25 points pays 10, and one with 4 pays 4.
    if (CanAfford(index))
        experience->SubtractTrainingPoints(entry->GetRecord()->pointsneeded);
    else
        experience->SubtractTrainingPoints(experience->GetTrainingPoints());
}

void CUnitTrainingList::AfterLoad()
{
    // Trainings are addressed by their position in the table, so the saved
    // entries are put back in table order; a training the save lacks starts
    // afresh and a saved one the table no longer has is dropped.
    std::vector<CUnitTraining> loaded;
    loaded.swap(utl);
    if (const CTrainingList* trainings = Trainings()) {
        for (const SubTraining& training : trainings->list) {
            // Matches by record address, so each entry must have resolved its name already.
            // Entries whose record is null match nothing and are dropped.
            const auto found = std::find_if(loaded.begin(), loaded.end(),
                                            [&training](const CUnitTraining& e) { return e.GetRecord() == &training; });
            utl.push_back(found != loaded.end() ? *found : CUnitTraining(nullptr, &training));
        }
    }
    // Entries made above have no unit, and the owner is not part of the record, so the list passes
    // its own pointer down again.
    SetOwner(owner);
}

int CUnitTrainingList::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    const int result =
        jrx::MDSRecord(flags, archive, "CUnitTrainingList", name, groupMask, jrx::MDSField("utl", utl, true));
    if (flags & jrx::kMDSLoad) AfterLoad();
    return result;
}

/*
 * Advances technologies with the working time of scientists and applies the results. The manager's
 * Tick drives its groups; a group works on the research at the front of its queue and, on
 * completion, activates the technology's story entity, which prerequisite tests then find active,
 * before it spends the leftover time on the next entry. Queues hold indices into the manager's
 * researches, where row i stands for technology i; a new game and a load both establish that
 * match. What can be researched is worked out on demand from the entries, the queues and the
 * active entities.
 */
#include "StratGameLib/economy/Research.h"

#include <algorithm>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/WorkCrew.h"
#include "StratGameLib/economy/Resources.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/game/StratTimeUnits.h"
#include "StratGameLib/messages/StratMessages.h"
#include "StratGameLib/people/StratBarracks.h"
#include "VyxLib/database/BuildingList.h"
#include "VyxLib/database/CharacterRecords.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

constexpr uint32_t kResearchPhase = 5;
// Used as the gate in the manager's Tick and as the ticks given to the groups, so a change here
// keeps the two in step.
constexpr uint32_t kResearchPeriod = 10;
constexpr int kResearchCompleted = 1;
constexpr int kGroups = 3;

// The id of the item template `name`, -1 when the table lacks it.
int ItemTemplateId(const char* name)
{
    // Returns the template's own id field and not its position in the table, unlike the indices
    // used for technologies.
    const CItemTemplateList* items = GetItemTemplateList();
    const SubItemTemplate* item = items ? items->Find(name) : nullptr;
    return item ? item->id : -1;
}

}  // namespace

bool IsPrerequisiteMet(const SubPrerequisity& prerequisite)
{
    // An entity index of -1 names no entity and counts as met. For any other index, a missing
    // entity manager or resource list means not met.
    if (prerequisite.entityIndex == -1) return true;
    const CEntityManager* entities = GEntityManager();
    const CResourceList* resources = GResourceList();
    return entities && entities->IsActive(prerequisite.entityIndex) && resources &&
           resources->MeetsRequirements(prerequisite.entityIndex);
}

bool ArePrerequisitesMet(const SubTechnology& technology)
{
    // A technology without prerequisites passes, as all_of is true for an empty list.
    return std::all_of(technology.ListOfPrerequisity.begin(), technology.ListOfPrerequisity.end(), IsPrerequisiteMet);
}

CResearch::CResearch()
{
    // The remainder 0 to 2 becomes group 1 to 3. A default-built entry draws one random number, so
    // making the entries or growing the list advances the shared generator; without a generator
    // the group keeps its default.
    if (CStratRandom* random = GRandom()) group = random->Rand() % kGroups + 1;
}

const SubTechnology* CResearch::GetTechnology() const
{
    const CTechnologyList* technologies = GetTechnologyList();
    return technologies ? technologies->GetItem(technologyOffs) : nullptr;
}

// Progress is a fraction of the cost in work seconds, and the return value is the work not needed.
// With a cost of 1000, progress 0.9 and work 300, progress becomes 1.2 and 200 seconds come back.
float CResearch::AddProgress(int work)
{
    const SubTechnology* technology = GetTechnology();
    const int cost = technology ? static_cast<int>(technology->timetodevelop * kSecondsPerDay) : 0;
    // Without a technology or a cost the research completes at once and the whole work is
    // returned. This also avoids dividing by zero.
    if (cost <= 0) {
        progress = std::max(progress, 1.0f);
        return static_cast<float>(work);
    }
    progress += static_cast<float>(work) / static_cast<float>(cost);
    return progress < 1.0f ? 0.0f : (progress - 1.0f) * static_cast<float>(cost);
}

int64_t CResearch::GetDevelopMinutes() const
{
    const SubTechnology* technology = GetTechnology();
    return technology ? static_cast<int64_t>(technology->timetodevelop * static_cast<float>(kMinutesPerDay)) : 0;
}

// Finishes the entry without scientists: no message, bonus, inventor or completedTime. Use it for
// setup and for completing everything, not for normal work, which goes through
// CResearchGroup::Complete.
void CResearch::CompleteNow()
{
    const SubTechnology* technology = GetTechnology();
    if (CEntityManager* entities = GEntityManager(); entities && technology)
        entities->Activate(technology->name.CStr());
    progress = 1.0f;
}

// Puts the latest completion first. The comparison is strict, as std::sort requires, so equal
// times count as equivalent.
bool CompareCompletedTime(const CResearch& a, const CResearch& b) { return b.completedTime < a.completedTime; }

CBasePlatBuilding* CResearchGroup::GetLab() const { return GBase()->GetBuildingById(buildingId); }

// The origin of the technology selects the research factor of a unit's effects, so the speed can
// differ between entries of one queue.
float CResearchGroup::GetSpeed(int origin) const
{
    return CrewRate(GetLab(), CUnitExperience::kScientist,
                    [origin](const CVYXUnit& unit) { return unit.GetEffectMng().GetResearchFactor(origin); },
                    {scientistReserchingExpBase, ResearchTimeMod, researchBoosterEffectBase});
}

void CResearchGroup::ListScientists(std::vector<int>& out, bool includeAway) const
{
    ListCrew(GetLab(), CUnitExperience::kScientist, includeAway, out);
}

bool CResearchGroup::HasScientist(int unitId) const
{
    std::vector<int> scientists;
    ListScientists(scientists, false);
    return std::find(scientists.begin(), scientists.end(), unitId) != scientists.end();
}

int CResearchGroup::PickScientist(tvk::CMLString& text, int skip) const
{
    std::vector<int> scientists;
    ListScientists(scientists, false);
    // Takes the first scientist in list order who is not `skip`. If the only one listed is `skip`,
    // the result is -1, as for an empty lab, and `text` is not written.
    const auto chosen = std::find_if(scientists.begin(), scientists.end(), [skip](int id) { return id != skip; });
    if (chosen == scientists.end()) return -1;
    CopyPersonText(text, *chosen, kCharacterProjectText);
    return *chosen;
}

void CResearchGroup::AddExperience(float ticks) const
{
    std::vector<int> scientists;
    ListScientists(scientists, false);
    GiveExperience(scientists, CUnitExperience::kScientist,
                   ResExpAmount * ticks * (1.0f / kFloatTicksPerDay) * ResExpSpecModifierNone);
}

void CResearchGroup::AddCompletionBonus(float days) const
{
    std::vector<int> scientists;
    ListScientists(scientists, false);
    if (scientists.empty()) return;
    const int bonus = static_cast<int>(days * ResExpBonusAmount / static_cast<float>(scientists.size()));
    GiveExperience(scientists, CUnitExperience::kScientist, static_cast<float>(bonus));
}

// Takes a research index, whereas EraseAt takes a place in the queue. An index that is not queued
// changes nothing.
void CResearchGroup::Remove(int index)
{
    const auto found = std::find(queue.begin(), queue.end(), index);
    if (found != queue.end()) queue.erase(found);
}

// `position` is the place in the final queue, because the entry is taken out before it is
// inserted. Moving 4 to position 1 in [4, 7, 9] gives [7, 4, 9]. Position 2 is then no longer
// inside the two remaining entries, so 4 is appended, which is the right place; a negative
// position appends too.
void CResearchGroup::Move(int index, int position)
{
    const auto found = std::find(queue.begin(), queue.end(), index);
    if (found == queue.end() || found - queue.begin() == position) return;
    queue.erase(found);
    if (position >= 0 && static_cast<size_t>(position) < queue.size())
        queue.insert(queue.begin() + position, index);
    else
        queue.push_back(index);
}

void CResearchGroup::EraseAt(int position)
{
    if (position >= 0 && static_cast<size_t>(position) < queue.size()) queue.erase(queue.begin() + position);
}

void CResearchGroup::Tick(float ticks)
{
    if (ticks <= 0.0f || queue.empty()) return;
    const int index = queue.front();
    CResearch* entry = GResearchManager()->GetResearch(index);
    const SubTechnology* technology = entry ? entry->GetTechnology() : nullptr;
    // An entry that leads to no technology would block the queue for good, so it is removed. The
    // next one waits for the following step.
    if (!technology) {
        tvk::LogPrintf("research: queued entry %d does not exist; dropped\n", index);
        queue.erase(queue.begin());
        return;
    }
    const float speed = GetSpeed(technology->originIndex);
    const int work = static_cast<int>(speed * static_cast<float>(static_cast<int>(ticks * kFloatSecondsPerTick)));
    // Without at least one second of work there is nothing to add, and the share computed below
    // would divide by zero.
    if (work <= 0) return;
    const float overflow = entry->AddProgress(work);
    // Experience is paid for the time really used: 200 left of 300 seconds of work means a third
    // of the ticks. The rest is paid when it is spent on the next entry.
    AddExperience((1.0f - overflow / static_cast<float>(work)) * ticks);
    if (entry->IsCompleted()) Complete(index, speed, overflow);
}

// Expects `index` at the front of the queue with a valid technology, and a speed above zero; Tick
// has established all of this before the call.
void CResearchGroup::Complete(int index, float speed, float overflow)
{
    CResearch& entry = *GResearchManager()->GetResearch(index);
    const SubTechnology& technology = *entry.GetTechnology();
    AddCompletionBonus(technology.timetodevelop);
    SendMsgResearch(kResearchCompleted, index);
    if (CEntityManager* entities = GEntityManager()) entities->Activate(technology.name.CStr());
    // The finished entry must be gone before Tick is called again below, or that call would pick
    // it up once more. As the queue shrinks each time, the recursion ends even for technologies
    // without cost.
    queue.erase(queue.begin());
    if (const CTimeAndDate* time = GTimeAndDate()) entry.completedTime = time->GetTime();
    if (Store* store = GStore()) store->ReleaseCaptives();
    // When no inventor can be named, the remaining time of this step is dropped, but the
    // technology stays completed and active.
    if (!CreditInventor(technology)) return;
    // Turns work seconds back into ticks, since the next technology may be researched at another
    // speed. At speed 2, an overflow worth two ticks of seconds is one tick.
    Tick(overflow / (speed * kFloatSecondsPerTick));
}

// Two technologies are credited to a person, whose texts are stored with the ids of what follows
// from them. False means that one of these was due and no scientist qualified. Other technologies,
// ones already credited and a missing entity manager give true.
bool CResearchGroup::CreditInventor(const SubTechnology& technology) const
{
    CEntityManager* entities = GEntityManager();
    if (!entities) return true;
    tvk::CMLString project;
    if (technology.name == "T_EMPrincipes" && entities->technologyEMPrinipesUnitId == -1) {
        // The inventor of the other technology is passed as `skip`, so the two are credited to
        // different people. The stored unit id also marks the credit as given, since a value other
        // than -1 keeps this branch from running again.
        const int inventor = PickScientist(project, entities->technologyVorekanEnergySourcesUnitId);
        if (inventor < 0) return false;
        entities->technologyEMPrinipesUnitId = inventor;
        entities->technologyEMPrinipesId = technology.id;
        CopyPersonText(entities->technologyEMPrinipesName, inventor, kCharacterTechnologyText);
        entities->humanEMPRifleId = ItemTemplateId("HumanEMPRifle");
        CopyPersonText(entities->humanEMPRifleName, inventor, kCharacterWeaponText);
        entities->humanEMPGrenadeId = ItemTemplateId("HumanEMGrenade");
        CopyPersonText(entities->humanEMPGrenadeName, inventor, kCharacterGrenadeText);
    } else if (technology.name == "T_VorekanEnergySources" && entities->technologyVorekanEnergySourcesUnitId == -1) {
        const int inventor = PickScientist(project, entities->technologyEMPrinipesUnitId);
        if (inventor < 0) return false;
        entities->technologyVorekanEnergySourcesUnitId = inventor;
        entities->humanAdvancedBateryId = ItemTemplateId("HumanAdvancedBattery");
        CopyPersonText(entities->humanAdvancedBateryName, inventor, kCharacterBatteryText);
        const CBuildingTemplate* power = FindBuildingTemplate("AlienPowerUpgrade");
        // A missing building template is stored as -1, as ItemTemplateId does for items, and the
        // text is still copied.
        entities->alienPowerUpgradeId = power ? power->id : -1;
        CopyPersonText(entities->alienPowerUpgradeName, inventor, kCharacterPowerplantText);
    }
    return true;
}

// Discards all earlier progress. The position of an entry equals its technologyOffs from here on,
// which lets a queue index serve for both.
void CResearchManager::MakeEntries()
{
    researches.clear();
    const CTechnologyList* technologies = GetTechnologyList();
    const size_t count = technologies ? technologies->list.size() : 0;
    researches.reserve(count);
    for (size_t i = 0; i < count; ++i) researches.emplace_back().technologyOffs = static_cast<int32_t>(i);
}

void CResearchManager::NewGame()
{
    MakeEntries();
    // What the expedition brings along is known from the first day: the
    // library lists it and the research window offers it no more.
    for (CResearch& entry : researches)
        if (const SubTechnology* technology = entry.GetTechnology(); technology && technology->isonstart)
            entry.CompleteNow();
}

void CResearchManager::Regroup() { RegroupByBuilding(groups, "Lab"); }

void CResearchManager::Tick()
{
    if (!StratEvery(kResearchPhase, kResearchPeriod)) return;
    for (CResearchGroup& group : groups) group.Tick(static_cast<float>(kResearchPeriod));
}

CResearch* CResearchManager::GetResearch(int index)
{
    // The pointer leads into the vector, so it must not be kept across MakeEntries or a load,
    // which can move or replace the entries.
    return index >= 0 && static_cast<size_t>(index) < researches.size() ? &researches[static_cast<size_t>(index)]
                                                                        : nullptr;
}

// Queue entries are indices into researches and the argument is a technology index, so the
// comparison goes through technologyOffs. Indices out of range are passed over.
bool CResearchManager::IsQueued(int technologyIndex) const
{
    for (const CResearchGroup& group : groups)
        for (int index : group.queue)
            if (index >= 0 && static_cast<size_t>(index) < researches.size() &&
                researches[static_cast<size_t>(index)].technologyOffs == technologyIndex)
                return true;
    return false;
}

bool CResearchManager::IsQueueable(const CResearch& entry) const
{
    const SubTechnology* technology = entry.GetTechnology();
    const CEntityManager* entities = GEntityManager();
    // The entity is tested as well as the entry, because a technology can be active in the story
    // while its entry is not completed.
    return technology && !entry.IsCompleted() && !IsQueued(entry.technologyOffs) &&
           !(entities && entities->IsActive(technology->name.CStr()));
}

bool CResearchManager::IsAvailable(const CResearch& entry) const
{
    // The order matters: IsQueueable has already ruled out a null technology when it is
    // dereferenced here.
    return IsQueueable(entry) && ArePrerequisitesMet(*entry.GetTechnology());
}

// Finds entries that are not available yet but come close: at least one prerequisite is unmet, and
// the `isvisible` values of the met ones add up to 1 or more. An entry with everything met fails
// here, so this never overlaps with IsAvailable. A prerequisite without an entity is met but adds
// no weight.
bool CResearchManager::IsAvailableByWeight(const CResearch& entry) const
{
    if (!IsQueueable(entry)) return false;
    float weight = 0.0f;
    bool all = true;
    for (const SubPrerequisity& prerequisite : entry.GetTechnology()->ListOfPrerequisity) {
        if (!IsPrerequisiteMet(prerequisite))
            all = false;
        else if (prerequisite.entityIndex != -1)
            weight += prerequisite.isvisible;
    }
    return !all && weight >= 1.0f;
}

namespace {

template <typename Test>
void ListWhere(const std::vector<CResearch>& researches, std::vector<int>& out, Test test)
{
    // The output is replaced, not extended, and holds row numbers in rising order that can be
    // passed to GetResearch.
    out.clear();
    for (size_t i = 0; i < researches.size(); ++i)
        if (test(researches[i])) out.push_back(static_cast<int>(i));
}

}  // namespace

void CResearchManager::ListAvailable(std::vector<int>& out) const
{
    ListWhere(researches, out, [this](const CResearch& entry) { return IsAvailable(entry); });
}

void CResearchManager::ListAvailableByWeight(std::vector<int>& out) const
{
    ListWhere(researches, out, [this](const CResearch& entry) { return IsAvailableByWeight(entry); });
}

void CResearchManager::ListCompleted(std::vector<int>& out, bool sortByTime) const
{
    ListWhere(researches, out, [](const CResearch& entry) { return entry.IsCompleted(); });
    if (!sortByTime) return;
    // Sorts the row numbers and leaves the entries where they are, as queues refer to them by
    // position. Entries with equal times may come out in any order.
    std::sort(out.begin(), out.end(), [this](int a, int b) {
        return CompareCompletedTime(researches[static_cast<size_t>(a)], researches[static_cast<size_t>(b)]);
    });
}

void CResearchManager::CompleteAll()
{
    // The queues are emptied first so that no group goes on working on research that is now
    // complete.
    for (CResearchGroup& group : groups) group.queue.clear();
    for (CResearch& entry : researches) entry.CompleteNow();
    if (Store* store = GStore()) store->ReleaseCaptives();
}

bool CResearchManager::IsScientistAssigned(int unitId) const
{
    return std::any_of(groups.begin(), groups.end(),
                       [unitId](const CResearchGroup& group) { return group.HasScientist(unitId); });
}

bool CResearchManager::IsScientistInLab(int unitId) const { return AnyGroupBuildingHolds(groups, unitId); }

void CResearchManager::AfterLoad()
{
    // The list is fitted before the queues are checked, since fitting can cut rows: if 130 saved
    // rows become 120, a queued index 125 is valid before and dropped after. Without a technology
    // table the saved rows stay as they are.
    if (const CTechnologyList* technologies = GetTechnologyList()) FitToTable(technologies->list.size());
    size_t dropped = 0;
    for (CResearchGroup& group : groups)
        dropped += std::erase_if(group.queue, [this](int index) { return !GetResearch(index); });
    if (dropped > 0) tvk::LogPrintf("research: %zu saved queue entries name no research; dropped\n", dropped);
}

void CResearchManager::FitToTable(size_t rows)
{
    if (researches.size() != rows)
        tvk::LogPrintf("research: %zu saved researches for %zu technologies; fitted to the table\n", researches.size(),
                       rows);
    // Surplus rows at the end are lost with their progress, and missing ones are added as fresh
    // entries.
    researches.resize(rows);
    size_t renumbered = 0;
    for (size_t i = 0; i < rows; ++i) {
        CResearch& entry = researches[i];
        if (entry.technologyOffs == static_cast<int32_t>(i)) continue;
        // New entries (technologyOffs -1) only take their row.
        if (entry.technologyOffs != -1) ++renumbered;
        // The row decides, not the saved number: an entry in row 5 that names technology 7 becomes
        // technology 5 and keeps its progress. This restores the match between row and technology
        // on which queue indices depend.
        entry.technologyOffs = static_cast<int32_t>(i);
    }
    if (renumbered > 0)
        tvk::LogPrintf("research: %zu saved researches named another technology than their row; renumbered\n",
                       renumbered);
}

int CResearch::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // These names are the keys in saved games, so a member may be renamed but its string must
    // stay.
    return jrx::MDSRecordOf(this, flags, archive, "CResearch", fieldName, objFlags,
                            jrx::MDSField("technologyOffs", technologyOffs), jrx::MDSField("progress", progress),
                            jrx::MDSField("completedTime", completedTime), jrx::MDSField("group", group),
                            jrx::MDSField("availMessageSent", availMessageSent));
}

int CResearchGroup::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    return jrx::MDSRecordOf(this, flags, archive, "CResearchGroup", fieldName, objFlags,
                            jrx::MDSField("queue", queue, true), jrx::MDSRecordField("buildingId", buildingId));
}

int CResearchManager::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // The groups carry queue indices that mean something only together with the researches, so
    // both are saved in one record and checked in AfterLoad, once both are present.
    return jrx::MDSRecordOf(this, flags, archive, "CResearchManager", fieldName, objFlags,
                            jrx::MDSField("groups", groups, true), jrx::MDSField("researches", researches, true));
}

/*
 * Drives the story flags from the entity, trigger and trigger type tables. `data` runs parallel to
 * the entity table, index for index, and `timed` lists the indices whose delays Tick counts down.
 * ActivateTrigger either activates at once or queues a request, and both ways end in
 * Activate(int), which sets the flag, tells the listeners and looks for dependants. Activate can
 * re-enter itself and append to `timed`, so no iterator into `timed` may be held across it. After
 * a load, AfterLoad has to run before the indices fit the table again.
 */
#include "VyxLib/story/EntityManager.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/Tables.h"
#include "VyxLib/state/SharedRecord.h"

namespace {

CEntityManager* gCurrent = nullptr;

// Entities of this type are part of every campaign from its start.
constexpr int kStartingEntityType = 4;
constexpr int32_t kOrinVictoryPostponement = 24000;  // minutes

// Delays are computed in 64 bits and held to the int32 range here: 2000000000 doubled is
// 4000000000 and comes back as 2147483647 instead of wrapping to a negative value, which would
// fall due at once.
int32_t Saturate(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

const SubTrigger* FindTrigger(const char* name)
{
    const CTriggerList* triggers = GetTriggerList();
    return triggers && name ? triggers->GetItem(triggers->FindIndex(name)) : nullptr;
}

}  // namespace

CEntityManager* GEntityManager() { return gCurrent; }

bool EntityManagerExists() { return gCurrent != nullptr; }

int SEntityState::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "SEvent", fieldName, groupMask, jrx::MDSField("activated", active),
                          jrx::MDSField("minutesToActivate", delay));
}

// The delegated constructor finishes before gCurrent is set, so whatever the start activates still
// sees the former manager, or null, through GEntityManager.
CEntityManager::CEntityManager() : CEntityManager(SDetached{}) { gCurrent = this; }

CEntityManager::CEntityManager(SDetached)
{
    const CEntityList* entities = GetEntityList();
    data.resize(entities ? entities->list.size() : 0);
    // Without an entity table the count is 0, so the loop body never reads the null pointer.
    for (int i = 0; i < GetEntityCount(); ++i)
        if (entities->list[static_cast<size_t>(i)].typeIndex == kStartingEntityType) Activate(i);
    Activate("NoneEntity");
    const CTriggerList* triggers = GetTriggerList();
    const CTriggerTypeList* types = GetTriggerTypeList();
    const int afterStart = types ? types->FindIndex("AfterStart") : -1;
    if (triggers && afterStart >= 0)
        for (const SubTrigger& trigger : triggers->list)
            if (trigger.typeIndex == afterStart) ActivateTrigger(trigger.name.GetText());
    ActivateTrigger("ZealotNotShare");
    FindSpecialEntities();
}

CEntityManager::~CEntityManager()
{
    if (gCurrent == this) gCurrent = nullptr;
    indexSignal.disconnect_all_slots();
    nameSignal.disconnect_all_slots();
    triggerSignal.disconnect_all_slots();
}

int CEntityManager::IndexOf(const char* name) const
{
    const CEntityList* entities = GetEntityList();
    const int index = entities && name ? entities->FindIndex(name) : -1;
    // An index past `data` counts as not found, as when the table has grown since the state was
    // sized. Callers can therefore index `data` after ruling out -1 alone.
    return index < GetEntityCount() ? index : -1;
}

// The table's record of a state entry; null outside either (the table may
// have changed under a manager that was not fitted to it yet).
const SubEntity* CEntityManager::EntityAt(int index) const
{
    const CEntityList* entities = GetEntityList();
    return entities && index >= 0 && index < GetEntityCount() ? entities->GetItem(index) : nullptr;
}

void CEntityManager::FindSpecialEntities()
{
    orinVictory = IndexOf("OrinVictory");
    skarnianMaterialAvailable = IndexOf("SkarnianMaterialAvailable");
}

bool CEntityManager::IsActive(int index) const
{
    return index >= 0 && index < GetEntityCount() && data[static_cast<size_t>(index)].active;
}

bool CEntityManager::IsActive(const char* name) const { return IsActive(IndexOf(name)); }

int CEntityManager::GetDelay(int index) const
{
    return index >= 0 && index < GetEntityCount() ? data[static_cast<size_t>(index)].delay : 0;
}

bool CEntityManager::IsActiveOrPending(int index) const { return IsActive(index) || GetDelay(index) > 0; }

bool CEntityManager::IsActiveOrPending(const char* name) const { return IsActiveOrPending(IndexOf(name)); }

bool CEntityManager::IsPending(const char* name) const { return GetDelay(IndexOf(name)) > 0; }

// The flag goes up before the listeners run, so a listener that activates the same entity again
// returns at the guard, and so does the recursion through dependants. Listeners see this entity
// active but its dependants not yet scanned.
void CEntityManager::Activate(int index)
{
    const SubEntity* entity = EntityAt(index);
    if (!entity || data[static_cast<size_t>(index)].active) return;
    data[static_cast<size_t>(index)].active = true;
    const tvk::CString name = entity->name;
    indexSignal(static_cast<unsigned>(index));
    nameSignal(name);
    if (name == "T_VeskaranPlanetology") ActivateTrigger("MoonTravelRequest");
    // The opposite flag drops before the scan below, which thus starts with ZealotNotShare
    // inactive.
    if (name == "ZealotShare") Deactivate("ZealotNotShare");
    ActivateCompletedDependants();
}

// Every inactive entity whose listed child entities are all active now.
void CEntityManager::ActivateCompletedDependants()
{
    for (int i = 0; i < GetEntityCount(); ++i) {
        const SubEntity* entity = EntityAt(i);
        // all_of is true for an empty list, so without this test an entity that lists no children
        // would activate by itself.
        if (!entity || IsActive(i) || entity->ListOfChildEntity.empty()) continue;
        const std::vector<int>& needed = entity->ListOfChildEntity;
        // The nested Activate scans from index 0 again, so a parent at a lower index is still
        // reached: if 2 needs 5 and 5 needs 7, activating 7 turns on 5, and the scan inside that
        // turns on 2.
        if (std::all_of(needed.begin(), needed.end(), [this](int child) { return IsActive(child); })) Activate(i);
    }
}

int CEntityManager::Activate(const char* name)
{
    const int index = IndexOf(name);
    if (index < 0) return -1;
    Activate(index);
    return 0;
}

// Entities activated through this one stay active, and a later Activate notifies the listeners
// again.
void CEntityManager::Deactivate(const char* name)
{
    const int index = IndexOf(name);
    if (index >= 0) data[static_cast<size_t>(index)].active = false;
}

void CEntityManager::CancelDelay(const char* name)
{
    const int index = IndexOf(name);
    if (index >= 0) data[static_cast<size_t>(index)].delay = 0;
}

void CEntityManager::ActivateTrigger(const char* name)
{
    // A pending entity keeps the delay it is counting; a second request does not restart it.
    if (IsActiveOrPending(name)) return;
    const SubTrigger* trigger = FindTrigger(name);
    if (!trigger) return;
    // The trigger's delay count is timedelay x 60: game minutes for the story.
    const int minutes = trigger->GetDelaySeconds();
    const int index = IndexOf(name);
    // Listeners are told even when the entity table lacks the name; index is then -1 and neither
    // branch changes anything.
    triggerSignal(tvk::CString(name));
    if (minutes <= 0) {
        Activate(index);
    } else if (index >= 0) {
        data[static_cast<size_t>(index)].delay = minutes;
        timed.push_back(index);
    }
}

// Unlike ActivateTrigger, this ignores a pending delay and does not emit triggerSignal. The result
// speaks for the trigger table alone: 0 also comes back when the entity is missing or already
// active.
int CEntityManager::FireTrigger(const char* name)
{
    const SubTrigger* trigger = FindTrigger(name);
    if (!trigger) return -1;
    const int index = IndexOf(name);
    Activate(index);
    if (trigger->GetDelaySeconds() > 0) {
        const auto request = std::find(timed.begin(), timed.end(), index);
        if (request != timed.end()) timed.erase(request);
    }
    return 0;
}

boost::signals2::connection CEntityManager::ConnectIndexListener(const IndexSignal::slot_type& listener)
{
    return indexSignal.connect(listener);
}

boost::signals2::connection CEntityManager::ConnectNameListener(const NameSignal::slot_type& listener)
{
    return nameSignal.connect(listener);
}

boost::signals2::connection CEntityManager::AddTriggerListener(const NameSignal::slot_type& listener)
{
    return triggerSignal.connect(listener);
}

// Requests appended during the pass lose the full `minutes` too: in Tick(10), a new 60-minute
// request that the zealot rules do not touch leaves the pass at 50.
void CEntityManager::Tick(int minutes)
{
    // By index: activations may append requests, which this pass visits too.
    for (size_t i = 0; i < timed.size();) {
        const int index = timed[i];
        if (index < 0 || index >= GetEntityCount()) {  // a record not fitted by AfterLoad yet
            timed.erase(timed.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        SEntityState& state = data[static_cast<size_t>(index)];
        const bool pending = state.delay > 0;  // else cancelled: dropped unactivated
        if (pending) {
            state.delay = Saturate(int64_t(state.delay) - minutes);
            // The rules come before the due test, so they can still hold back an entity that ran
            // out in this pass: OrinVictory with 30 minutes left goes to -10 in Tick(40), then to
            // 23990, and stays queued.
            ApplyZealotRules(index, state);
            if (state.delay > 0) {
                ++i;
                continue;
            }
        }
        // The delay is cleared and the request removed before Activate, whose listeners may ask
        // for the delay or change `timed`. i stays as it is, because the next request has moved
        // into its slot.
        state.delay = 0;
        timed.erase(timed.begin() + static_cast<std::ptrdiff_t>(i));
        if (pending) Activate(index);
    }
}

// With the zealots sharing, victory comes later and the material takes
// twice as long, each once per campaign.
void CEntityManager::ApplyZealotRules(int index, SEntityState& state)
{
    if (!IsActive("ZealotShare")) return;
    if (index == orinVictory && !zealotsShareSoOrinVictoryMoved) {
        // Both flags are in the save record, so a loaded campaign does not move the same delay
        // again.
        zealotsShareSoOrinVictoryMoved = true;
        state.delay = Saturate(int64_t(state.delay) + kOrinVictoryPostponement);
    }
    if (index == skarnianMaterialAvailable && !zealotsShareSoSkarnianMaterialMoved) {
        zealotsShareSoSkarnianMaterialMoved = true;
        state.delay = Saturate(int64_t(state.delay) * 2);
    }
}

void CEntityManager::AfterLoad()
{
    // The record may come from a save of another entity table.
    data.resize(GetEntityList() ? GetEntityList()->list.size() : 0);
    const int count = GetEntityCount();
    timed.erase(std::remove_if(timed.begin(), timed.end(), [count](int index) { return index < 0 || index >= count; }),
                timed.end());
    // The special indices are not in the save record and depend on the current table.
    FindSpecialEntities();
}

int CEntityManager::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask)
{
    using jrx::MDSField;
    return vyx::SharedRecord(
        *this, flags, archive, "CEntityManager", fieldName, groupMask, MDSField("data", data, true),
        MDSField("timed", timed, true), MDSField("zealotsShareSoOrinVictoryMoved", zealotsShareSoOrinVictoryMoved),
        MDSField("zealotsShareSoSkarnianMaterialMoved", zealotsShareSoSkarnianMaterialMoved),
        MDSField("regionDeadTerritoryId", regionDeadTerritoryId),
        MDSField("regionDeadTerritoryName", regionDeadTerritoryName),
        MDSField("regionFameTerritoryId", regionFameTerritoryId),
        MDSField("regionFameTerritoryName", regionFameTerritoryName),
        MDSField("technologyEMPrinipesUnitId", technologyEMPrinipesUnitId),
        MDSField("technologyEMPrinipesId", technologyEMPrinipesId),
        MDSField("technologyEMPrinipesName", technologyEMPrinipesName), MDSField("humanEMPRifleId", humanEMPRifleId),
        MDSField("humanEMPRifleName", humanEMPRifleName), MDSField("humanEMPGrenadeId", humanEMPGrenadeId),
        MDSField("humanEMPGrenadeName", humanEMPGrenadeName),
        MDSField("technologyVorekanEnergySourcesUnitId", technologyVorekanEnergySourcesUnitId),
        MDSField("humanAdvancedBateryId", humanAdvancedBateryId),
        MDSField("humanAdvancedBateryName", humanAdvancedBateryName),
        MDSField("alienPowerUpgradeId", alienPowerUpgradeId), MDSField("alienPowerUpgradeName", alienPowerUpgradeName),
        MDSField("directGainAquaUpgradeId", directGainAquaUpgradeId),
        MDSField("directGainAquaUpgradeName", directGainAquaUpgradeName));
}

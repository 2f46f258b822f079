#pragma once
// The campaign's story state: one flag per story entity of the entity table
// ("Game/Configs/Strategic/Entity/Entity.txt"), with the game minutes left
// for entities whose activation was requested with a delay. Activating an
// entity notifies the subscribers (the index signal, then the name signal,
// each in connection order), applies the story rules tied to it and
// activates every entity whose listed child entities are then all active,
// recursively, in the same call. Triggers ("Events/Trigger.txt") activate
// the entity of their own name, at once or after their delay.
//
// One manager exists per game context; it becomes the current one
// (GEntityManager) when constructed and stops being so when destroyed.
//
// Save record "CEntityManager": "data" (records "SEvent": "activated",
// "minutesToActivate"), "timed", the two flags and the story message
// parameters; AfterLoad fits a loaded record to the current table. Main
// thread only.
#include <cstdint>
#include <vector>

#include <boost/signals2/signal.hpp>

#include "tvk/strings/MLString.h"
#include "tvk/strings/String.h"

namespace jrx {
class CMDSArchive;
}

struct SEntityState {
    bool active = false;
    int32_t delay = 0;  // game minutes left, 0 when none is pending

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);
};

struct SubEntity;

class CEntityManager {
public:
    using IndexSignal = boost::signals2::signal<void(unsigned index)>;
    using NameSignal = boost::signals2::signal<void(const tvk::CString& name)>;

    // Sizes the state to the current database's entity table (empty without
    // one), activates the entities of type 4 and "NoneEntity", fires the
    // "AfterStart" triggers and "ZealotNotShare" (ActivateTrigger), and
    // becomes the current manager.
    CEntityManager();
    virtual ~CEntityManager();
    CEntityManager(const CEntityManager&) = delete;
    CEntityManager& operator=(const CEntityManager&) = delete;

    // False for an index out of range or a name the table lacks.
    bool IsActive(int index) const;
    bool IsActive(const char* name) const;
    // Active, or a delay is pending.
    bool IsActiveOrPending(int index) const;
    bool IsActiveOrPending(const char* name) const;
    // The design calls this IsTriggerCounting.
    bool IsPending(const char* name) const;

    // Nothing for an index out of range or an active entity.
    void Activate(int index);
    // -1 when the table lacks `name`, else 0.
    int Activate(const char* name);
    // Clears the flag without notifying.
    void Deactivate(const char* name);
    // Drops the pending delay; the next tick forgets the request unactivated.
    void CancelDelay(const char* name);
    // Unless the entity `name` is active or pending: the trigger `name`
    // activates its entity at once, or after its delay (timedelay x 60
    // game minutes). A trigger or entity the tables lack does nothing.
    void ActivateTrigger(const char* name);
    // Activates the trigger's entity at once and withdraws one delayed
    // request of it; -1 when the trigger table lacks `name`, else 0.
    // The design calls this EnableTrigger.
    int FireTrigger(const char* name);

    boost::signals2::connection ConnectIndexListener(const IndexSignal::slot_type& listener);
    boost::signals2::connection ConnectNameListener(const NameSignal::slot_type& listener);
    // Told the trigger's name whenever ActivateTrigger acts on a trigger (at
    // once or with its delay requested), before the entity is activated.
    // Disconnect through the returned connection (or a scoped one).
    boost::signals2::connection AddTriggerListener(const NameSignal::slot_type& listener);

    // Counts `minutes` off every pending delay in request order, applies the
    // "ZealotShare" rules and activates what fell due. Requests appended by
    // those activations are visited in the same pass.
    void Tick(int minutes);

    // After loading: `data` takes the table's size (new entries inactive,
    // no delay), requests for entities outside it are dropped, and the two
    // special entities are looked up again.
    void AfterLoad();
    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int groupMask);

    int GetEntityCount() const { return static_cast<int>(data.size()); }
    const std::vector<int>& GetTimed() const { return timed; }
    // The pending delay of entity `index` in minutes, 0 out of range.
    int GetDelay(int index) const;

    // Story message parameters: ids (-1 none) and names the strategic layer
    // sets and reads.
    int32_t regionDeadTerritoryId = -1;
    tvk::CMLString regionDeadTerritoryName;
    int32_t regionFameTerritoryId = -1;
    tvk::CMLString regionFameTerritoryName;
    int32_t technologyEMPrinipesUnitId = -1;
    int32_t technologyEMPrinipesId = -1;
    tvk::CMLString technologyEMPrinipesName;
    int32_t humanEMPRifleId = -1;
    tvk::CMLString humanEMPRifleName;
    int32_t humanEMPGrenadeId = -1;
    tvk::CMLString humanEMPGrenadeName;
    int32_t technologyVorekanEnergySourcesUnitId = -1;
    int32_t humanAdvancedBateryId = -1;
    tvk::CMLString humanAdvancedBateryName;
    int32_t alienPowerUpgradeId = -1;
    tvk::CMLString alienPowerUpgradeName;
    int32_t directGainAquaUpgradeId = -1;
    tvk::CMLString directGainAquaUpgradeName;

protected:
    struct SDetached {};
    // The same start, without becoming the current manager (a script's own).
    explicit CEntityManager(SDetached);

private:
    int IndexOf(const char* name) const;
    const SubEntity* EntityAt(int index) const;
    void ActivateCompletedDependants();
    void FindSpecialEntities();
    void ApplyZealotRules(int index, SEntityState& state);

    std::vector<SEntityState> data;
    std::vector<int> timed;
    bool zealotsShareSoOrinVictoryMoved = false;
    bool zealotsShareSoSkarnianMaterialMoved = false;
    int orinVictory = -1;
    int skarnianMaterialAvailable = -1;
    IndexSignal indexSignal;
    NameSignal nameSignal;
    NameSignal triggerSignal;
};

// The current manager, null while none exists.
CEntityManager* GEntityManager();
bool EntityManagerExists();

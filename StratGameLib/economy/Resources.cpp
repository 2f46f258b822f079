/*
 * Turns the state of the base, the territories, the aqueduct and the fractions into a value and a
 * level for each resource, and answers level and availability checks from the stored results.
 * Update computes the value first, looks up its level, adds the bonuses and then reports a changed
 * value, so the checks see the state of the last Update. Availability is a separate flag that
 * Update leaves alone; entity activations can switch it on for two of the types. Update,
 * SetAvailability and AssignRecord mark the owning list as changed.
 */
#include "StratGameLib/economy/Resources.h"

#include <algorithm>
#include <set>
#include <string>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/fractions/Fractions.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/geography/Territory.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/messages/StratMessages.h"
#include "VyxLib/database/EntityList.h"
#include "VyxLib/database/SourceTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/story/EntityManager.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

constexpr int kDebugValue = 21;
constexpr int kWaterType = 1;
constexpr int kEnergyType = 7;
constexpr int kWaterAqueductDelivering = 5;
constexpr int kWaterWithoutAqueduct = 10;

// The territory slot kind that yields each type, 0 for none (index type - 1).
constexpr int kSlotOfType[CResourceList::kTypes] = {0, 2, 3, 4, 6, 5, 0};
// The store building that adds a level to each type, null for none.
constexpr const char* kStoreOfType[CResourceList::kTypes] = {nullptr, "StoreFuel",    "StoreMetal", nullptr,
                                                             nullptr, "StoreMedical", nullptr};

// Energy by the first power building that stands (built) or is being
// built, in this order; no match keeps the value.
struct SPowerRule {
    const char* building;
    CBasePlatBuilding::EMode mode;
    int value;
};
// The first match wins, so the order matters. An upgrade under construction holds the value of the
// stage before it: 4 while "FossilePowerUpgrade" is being built and 12 once it stands, still 12
// while "AlienPowerUpgrade" is being built, then 21.
constexpr SPowerRule kPowerRules[] = {
    {"Power", CBasePlatBuilding::emBuilt, 4},
    {"FossilePowerUpgrade", CBasePlatBuilding::emInConstruction, 4},
    {"FossilePowerUpgrade", CBasePlatBuilding::emBuilt, 12},
    {"AlienPowerUpgrade", CBasePlatBuilding::emInConstruction, 12},
    {"AlienPowerUpgrade", CBasePlatBuilding::emBuilt, 21},
};

// Logs the first time each kind of request for no resource is met.
void ReportNotAResource(const std::string& what)
{
    // Lives as long as the program and is keyed by the whole text, so a bad type or name asked for
    // again and again yields one log line.
    static std::set<std::string> reported;
    if (reported.insert(what).second) tvk::LogPrintf("resources: %s is no resource type\n", what.c_str());
}

int Built(const char* id) { return GBase()->GetBuildingCount(id, CBasePlatBuilding::emBuilt, false, false); }

// Whether the story entity `name` may be used now (the mining entities).
bool IsEntityAvailable(const char* name)
{
    // Buildings and technologies count as soon as their prerequisites are met, without being
    // active; a group must be active. A missing table, an unknown name or any other kind of entity
    // answers false.
    const CEntityList* entities = GetEntityList();
    const SubEntity* entity = entities ? entities->Find(name) : nullptr;
    if (!entity || !entity->entityType) return false;
    const tvk::CString& kind = entity->entityType->name;
    if (kind == "Building") return entity->building && ArePrerequisitesMet(*entity->building, true);
    if (kind == "Technology") return entity->technology && ArePrerequisitesMet(*entity->technology);
    if (kind == "Group") return GEntityManager() && GEntityManager()->IsActive(name);
    return false;
}

}  // namespace

// `type` must be 1 to 7: it indexes the slot table here, before any check could catch another
// number.
CResource::CResource(CResourceList& list, int type)
    : type(type), typeHasTSlot(kSlotOfType[type - 1] != 0), slot(kSlotOfType[type - 1]), list(&list)
{}

CResource::CResource()
    : type(kWaterType), typeHasTSlot(kSlotOfType[kWaterType - 1] != 0), slot(kSlotOfType[kWaterType - 1]), list(nullptr)
{}

void CResource::AssignRecord(const CResource& other)
{
    available = other.available;
    value = other.value;
    level = other.level;
    type = other.type;
    typeHasTSlot = other.typeHasTSlot;
    slot = other.slot;
    if (list) list->changed = 1;
}

void CResource::SetAvailability(bool value)
{
    available = value;
    if (list) list->changed = 1;
}

int CResource::EnergyValue() const
{
    for (const SPowerRule& rule : kPowerRules)
        if (GBase()->GetBuildingCount(rule.building, rule.mode, false, false) > 0) return rule.value;
    return value;
}

int CResource::ComputeValue() const
{
    // Tested before every other rule, so developer mode also overrides the slot, water and energy
    // values.
    if (list && list->debugAllMode) return kDebugValue;
    if (typeHasTSlot) {
        const CTerritoryList* territories = GTerritoryList();
        const int count = territories ? static_cast<int>(territories->Size()) : 0;
        int sum = 0;
        // The value is the sum of what every territory yields for this slot kind; without a
        // territory list it is 0.
        for (int territory = 0; territory < count; ++territory)
            sum += GetStationYield(territory, static_cast<ETSlot>(slot));
        return sum;
    }
    if (type == kWaterType) {
        const CAquaduct* aquaduct = GAquaduct();
        // An active aqueduct replaces the fallback supply instead of adding to it: 10 without one,
        // 5 while it delivers, 0 while it is active but does not deliver.
        if (!aquaduct || !aquaduct->IsActive()) return kWaterWithoutAqueduct;
        return aquaduct->IsDelivering() ? kWaterAqueductDelivering : 0;
    }
    return type == kEnergyType ? EnergyValue() : value;
}

void CResource::Update()
{
    // Kept for the comparison at the end. Only a changed value sends a message; a level raised by
    // a store or a trade source alone sends none.
    const int old = value;
    value = ComputeValue();
    const CSourceLevelList* levels = GetSourceLevelList();
    // Without the level table the base level is 0, and the bonuses below still add to it.
    level = levels ? levels->GetLevelForAmount(static_cast<float>(value)) : 0;
    if (list) list->changed = 1;
    const CFractions* fractions = GFractions();
    static const std::vector<SSource> kNoSources;
    for (const SSource& source : fractions ? fractions->human.GetSources() : kNoSources) {
        // The level is clamped after each source, not once at the end, so the order of the sources
        // can matter: from level 6, +3 stops at 7 and a following -1 gives 6, where a single clamp
        // of the sum 8 would give 7.
        if (source.type == type) level += source.value;
        level = std::clamp(level, 0, kMaxLevel);
    }
    // A loaded type may lie outside the table.
    const bool known = type >= 1 && type <= CResourceList::kTypes;
    // One level in all, however many such stores stand. The clamp after it keeps a level already
    // at 7 from reaching 8.
    if (const char* store = known ? kStoreOfType[type - 1] : nullptr; store && Built(store) > 0) ++level;
    level = std::clamp(level, 0, kMaxLevel);
    if (value != old) SendMsgResource(type, value > old);
}

const SubSource* CResource::GetSourceRecord() const
{
    const CSourceList* sources = GetSourceList();
    return sources ? sources->FindByKind(type) : nullptr;
}

const SubSourcelevel* CResource::GetSourceLevelRecord() const
{
    const CSourceLevelList* levels = GetSourceLevelList();
    return levels ? levels->GetItem(level) : nullptr;
}

CResourceList::CResourceList()
{
    // The callback holds `this`, so the connection must not outlive the list; the scoped
    // connection member cuts it on destruction. The activated index is ignored because the handler
    // tests both mining entities each time. A list built before the entity manager exists gets no
    // listener.
    if (CEntityManager* entities = GEntityManager())
        activations = entities->ConnectIndexListener([this](unsigned) { OnEntityActivated(); });
}

CResource* CResourceList::GetByType(int type)
{
    // The position is type - 1, the same indexing as the slot and store tables, so the three
    // orders must change together.
    CResource* const all[kTypes] = {&water, &fuel, &metal, &rare, &crystal, &chemical, &energy};
    if (type >= 1 && type <= kTypes) return all[type - 1];
    ReportNotAResource("type " + std::to_string(type));
    return nullptr;
}

// The cast only shares the lookup; the other overload changes nothing in the list.
const CResource* CResourceList::GetByType(int type) const { return const_cast<CResourceList*>(this)->GetByType(type); }

void CResourceList::UpdateAll()
{
    for (int type = 1; type <= kTypes; ++type) GetByType(type)->Update();
}

bool CResourceList::IsAvailableForSlot(int slotKind) const
{
    // Kind 0 marks the types without a slot, so it must not match, or it would answer with the
    // flag of water. Kinds and types differ in places: kind 5 is chemicals (type 6), kind 6 is
    // crystal (type 5).
    for (int type = 1; type <= kTypes; ++type)
        if (kSlotOfType[type - 1] == slotKind && slotKind != 0) return GetByType(type)->available;
    return true;
}

const CResource* CResourceList::ByName(const char* name) const
{
    const int type = SourceKindFromName(name);
    if (type >= 1 && type <= kTypes) return GetByType(type);
    ReportNotAResource(std::string("\"") + name + "\"");
    return nullptr;
}

bool CResourceList::HasLevel(const char* name, int n) const
{
    const CResource* resource = ByName(name);
    return resource && resource->available && resource->level >= n;
}

bool CResourceList::IsAvailableByName(const char* name) const
{
    const CResource* resource = ByName(name);
    return resource && resource->available;
}

bool CResourceList::MeetsRequirements(const SubEntity& entity) const
{
    // Compares levels only, so unlike HasLevel it can accept a resource that is not available. A
    // source kind outside 1 to 7 fails the whole entity.
    for (const EntitySource& source : entity.ListOfSource) {
        const CResource* resource = GetByType(source.sourceKind);
        if (!resource || resource->level < source.levelKind) return false;
    }
    return true;
}

bool CResourceList::MeetsRequirements(int entityIndex) const
{
    const CEntityList* entities = GetEntityList();
    const SubEntity* entity = entities ? entities->GetItem(entityIndex) : nullptr;
    return entity && MeetsRequirements(*entity);
}

bool CResourceList::MeetsRequirementsByName(const char* entityName) const
{
    const CEntityList* entities = GetEntityList();
    const SubEntity* entity = entities ? entities->Find(entityName) : nullptr;
    return entity && MeetsRequirements(*entity);
}

void CResourceList::SetAllAvailable()
{
    for (int type = 1; type <= kTypes; ++type) GetByType(type)->SetAvailability(true);
}

void CResourceList::EnterDebugAllMode()
{
    // Must be set before UpdateAll, since ComputeValue reads it to give the debug value.
    debugAllMode = 1;
    SetAllAvailable();
    UpdateAll();
}

void CResourceList::OnEntityActivated()
{
    // Runs on every activation and only ever grants: nothing here withdraws a resource whose
    // entity stops qualifying.
    if (IsEntityAvailable("T_NobleMetalMining")) rare.SetAvailability(true);
    if (IsEntityAvailable("T_CrystalMining")) crystal.SetAvailability(true);
}

int CResource::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // The texts, "(int&)" included, are the field names in the save, so they stay as they are even
    // if a member is renamed. The link to the list is not stored.
    return jrx::MDSRecordOf(this, flags, archive, "CResource", fieldName, objFlags,
                            jrx::MDSField("available", available), jrx::MDSField("value", value),
                            jrx::MDSField("(int&)level", level), jrx::MDSField("(int&)type", type),
                            jrx::MDSField("typeHasTSlot", typeHasTSlot), jrx::MDSField("(int&)slot", slot));
}

int CResourceList::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& fieldName, int objFlags)
{
    // CResource cannot be copied, so the seven are read in place and keep their link to this list.
    // Reading also overwrites their type and slot, which is why Update checks the type before
    // using the store table.
    return jrx::MDSRecordOf(this, flags, archive, "CResourceList", fieldName, objFlags,
                            jrx::MDSRecordField("water", water), jrx::MDSRecordField("fuel", fuel),
                            jrx::MDSRecordField("metal", metal), jrx::MDSRecordField("rare", rare),
                            jrx::MDSRecordField("crystal", crystal), jrx::MDSRecordField("chemical", chemical),
                            jrx::MDSRecordField("energy", energy), jrx::MDSField("debugAllMode", debugAllMode));
}

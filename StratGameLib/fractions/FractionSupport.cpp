/*
 * Shared helpers that look up territories and table rows, build missions and put them on the
 * mission list. A failed lookup yields null, -1 or false instead of stopping, and that value
 * passes on through the helpers built on it, so callers decide what a missing row means. Building
 * and adding are separate steps: a caller completes the mission in between, because the list gets
 * it as it is at that moment.
 */
#include "StratGameLib/fractions/FractionSupport.h"

#include <cstring>
#include <memory>

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "StratGameLib/missions/MissionList.h"
#include "VyxLib/database/DiplomacyTables.h"
#include "VyxLib/database/GlobeRecords.h"
#include "VyxLib/database/MissionTables.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/texts/CommonTextLines.h"

namespace fractions {

CTerritory* TerritoryAt(int offs)
{
    CTerritoryList* list = GTerritoryList();
    // The negative test comes first and the size is cast to int, so an offset of -1 is refused
    // rather than compared as a huge unsigned number.
    if (!list || offs < 0 || offs >= static_cast<int>(list->Size())) return nullptr;
    return list->GetByOffset(offs);
}

int TerritoryIndex(const char* id)
{
    const CTerritoryList* list = GTerritoryList();
    return list ? list->FindIndex(id) : -1;
}

// False also when the territory or its template is missing, so a negated test does not prove that
// the territory exists.
bool TemplateIs(int offs, const char* name)
{
    const CTerritory* territory = TerritoryAt(offs);
    const SubTerritory* record = territory ? territory->territoryTemplate : nullptr;
    return record && std::strcmp(record->name.CStr(), name) == 0;
}

int StatusIndex(const char* name)
{
    const CRelationshipStatusList* statuses = GetRelationshipStatusList();
    return statuses ? statuses->FindIndex(name) : -1;
}

int PurposeIndex(const char* name)
{
    const CPlacePurposeTypeList* purposes = GetPlacePurposeTypeList();
    return purposes ? purposes->Find(name) : -1;
}

int ObjectiveIndex(const char* name)
{
    const CObjectiveTypeList* objectives = GetObjectiveTypeList();
    return objectives ? objectives->FindIndex(name) : -1;
}

int MapIndex(const char* name)
{
    const CMapList* maps = GetMapList();
    return maps ? maps->FindIndex(name) : -1;
}

// Rejects nothing: an unknown purpose or objective leaves -1 in the mission. The lifetime is left
// to AddMission.
CMission MakeMission(int type, EGameSide attacker, EGameSide defender, int offs, int slot, const char* purpose,
                     const char* objective)
{
    CMission mission;
    mission.type = type;
    mission.attacker = attacker;
    mission.defender = defender;
    mission.SetTerritoryOffs(offs);
    mission.SetSlotId(slot);
    mission.SetPlacePurposeTypeIndex(PurposeIndex(purpose));
    mission.SetObjectiveTypeIndex(ObjectiveIndex(objective));
    return mission;
}

void SetMissionMap(CMission& mission, const char* map)
{
    // A map name the table lacks stores -1 here, while the map objective is set to 0 all the same.
    mission.SetMapIndex(MapIndex(map));
    mission.SetMapObjectiveIndex(0);
}

bool AddMission(const CMission& mission, const float* lifetime)
{
    CMissionList* missions = GMissionList();
    if (!missions) return false;
    missions->PushBack(mission);
    // The lifetime goes into the list's own entry, which PushBack has just put at the back; the
    // caller's mission stays unchanged. A null pointer leaves the entry's lifetime alone.
    if (lifetime) missions->missionList.back()->lifetime = texts::TruncatedInt(*lifetime);
    return true;
}

int ExcavationsSlotOr(int offs, int other)
{
    CTerritory* territory = TerritoryAt(offs);
    // The size is tested before At(), since a territory may have too few slots to hold the
    // excavations.
    return territory && territory->Size() > tsExcavations && territory->At(tsExcavations) ? tsExcavations : other;
}

bool IsEntityActive(const char* name)
{
    const CEntityManager* entities = GEntityManager();
    return entities && entities->IsActive(name);
}

void UpdateSlotModels(int offs)
{
    CTerritory* territory = TerritoryAt(offs);
    if (!territory) return;
    // Slots can be null where nothing stands, so each is tested before the call.
    for (const std::unique_ptr<CTerritorySlot>& slot : territory->slots)
        if (slot) slot->UpdateGlobeModel();
}

int NextFreeCaptive(int cs, int count, int none, const char* const names[])
{
    // A value outside the captives (from a save) counts as none.
    if (cs < 1 || cs > count) return none;
    for (int step = 1; step <= count; ++step) {
        // Captives count from 1, the names from 0. With cs 2 and count 3 the steps give 3, 1 and
        // 2: the present captive is tested last and comes back when it alone is free.
        const int candidate = (cs - 1 + step) % count + 1;
        if (!IsEntityActive(names[candidate - 1])) return candidate;
    }
    return none;
}

}  // namespace fractions

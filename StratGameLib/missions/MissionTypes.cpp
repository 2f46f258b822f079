/*
 * Looks up what belongs to a mission: the constant row for its type and the territory it points
 * at, and passes story trigger names on to the entity manager. The lookups change nothing, and a
 * missing manager, list or index leads to a neutral result instead of a failure.
 */
#include "StratGameLib/missions/MissionTypes.h"

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/geography/TerritoryList.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/missions/Mission.h"
#include "VyxLib/story/EntityManager.h"

namespace {

constexpr int kAttack = 0;
constexpr int kDefence = 1;
constexpr int kSpecial = 2;

// Rows are found by position, so their order must follow the mission type values and there must be
// a row for every value below mtLast. The countdown is held as the address of its constant, so a
// reader gets the value the constant has at that moment.
const SMissionTypeInfo kTypes[] = {
    {"mission_long_attack", kAttack, nullptr},                           // mtAttack
    {"mission_urgent_defend", kDefence, &MissionLifetimeDefense},        // mtDefense
    {"mission_long_attack", kAttack, nullptr},                           // mtCleanup
    {"mission_long_special", kSpecial, nullptr},                         // mtStory
    {"mission_urgent_rebel", kDefence, nullptr},                         // mtRebel
    {"mission_urgent_special", kSpecial, nullptr},                       // mtStoryUrgent
    {"mission_urgent_special", kDefence, &MissionLifetimeFeralsArrive},  // mtFeralsArrive
    {"mission_urgent_special", kDefence, &MissionLifetimeExpeditionArrive},
    {"mission_urgent_special", kDefence, &MissionLifetimeVeskaranArrive},
    {"mission_urgent_special", kDefence, nullptr},  // mtAquaductAttack
    {"mission_long_attack", kAttack, nullptr},      // mtExcavationsRetrieve
    {"mission_urgent_special", kDefence, nullptr},  // mtGateDefense
    {"mission_long_attack", kAttack, nullptr},      // mtGateDestroy
};
// Lives as long as the program, like the table, so the reference GetMissionTypeInfo returns stays
// valid.
const SMissionTypeInfo kUnknownType = {"", kAttack, nullptr};

}  // namespace

const SMissionTypeInfo& GetMissionTypeInfo(int type)
{
    return type >= 0 && type < mtLast ? kTypes[type] : kUnknownType;
}

void ActivateStoryTrigger(const char* name)
{
    if (CEntityManager* entities = GEntityManager()) entities->ActivateTrigger(name);
}

// The result points into the territory list and is not the caller's to delete. Negative indexes
// are turned away before the cast to unsigned, which would otherwise make them huge.
CTerritory* MissionTerritory(const CMission& mission)
{
    CTerritoryList* territories = GTerritoryList();
    if (!territories || !mission.territoryOffsValid || mission.territoryOffs < 0 ||
        static_cast<unsigned>(mission.territoryOffs) >= territories->Size())
        return nullptr;
    return &territories->At(static_cast<unsigned>(mission.territoryOffs));
}

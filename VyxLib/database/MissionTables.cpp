/*
 * Answers what mission creation asks of the tables: a weighted draw of an objective type, a draw
 * of a defensive place purpose for a side, and the maps that fit an objective and a purpose.
 * Objective types, purposes and maps are passed around as table positions, and the draws give -1
 * for none. CollectMapsForObjective follows each map to its scene template to compare purposes.
 * The OnLoaded steps cache name lookups, so the cached positions are those of the last load.
 */
#include "VyxLib/database/MissionTables.h"

#include <algorithm>

#include "VyxLib/database/DatabaseRandom.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/random/StratRandom.h"
#include "VyxLib/state/GameSides.h"

namespace {

// A map whose index leads to no scene template serves no purpose at all, not even purpose 0. The
// table is a parameter so that a search over many maps fetches it once.
bool ServesPurpose(const CSceneTemplateList* scenes, const SubMap& map, int purpose)
{
    const SubScenetemplate* scene = scenes ? scenes->GetItem(map.scenetemplateIndex) : nullptr;
    return scene && scene->placepurposestypeIndex == purpose;
}

}  // namespace

void CObjectiveTypeList::OnLoaded(int)
{
    db::NumberRecords(list, &SubObjectivetype::index);
    reachIndex = GetReachIndex();
}

int CObjectiveTypeList::GetRandObjectiveIndex(int metatype) const
{
    tvk::CRandomLcg* random = GetDatabaseRandom();
    if (!random) return -1;
    // With weights 0.2, 0.5 and 0.3 and r = 0.6, the sums run 0.2, 0.7, and index 1 is returned.
    // The strict comparison keeps a leading record of weight 0 from being drawn at r = 0. Weights
    // that add up to less than 1 leave a remainder that gives -1.
    const float r = FRand(*random);
    float sum = 0.0f;
    for (size_t i = 0; i < list.size(); ++i) {
        sum += list[i].GetWeight(metatype);
        if (r < sum) return static_cast<int>(i);
    }
    return -1;
}

// The entries must stay in the order of ENamed, since OnLoaded pairs them by position. An
// enumerator added before kNamed without a name here would leave a null pointer at the end of the
// array.
const char* const CPlacePurposeTypeList::kNames[kNamed] = {"HumanMainBase",
                                                           "HumanAquaduct",
                                                           "HumanMine",
                                                           "HumanTerraformBase",
                                                           "HumanMilitaryBase",
                                                           "HumanExcavations",
                                                           "HumanBaseUnderConstruction",
                                                           "HumanCaravan",
                                                           "VeskaranMainBase",
                                                           "VeskaransChitan",
                                                           "VeskaranBase",
                                                           "FeralMain",
                                                           "FeralMainDestroyed",
                                                           "FeralMainUnderground",
                                                           "FeralMilitary",
                                                           "FeralScientific",
                                                           "VorekanAvengeBase",
                                                           "VorekanRebelBase",
                                                           "CaveChitan",
                                                           "Gate",
                                                           "GateExcav",
                                                           "GateFinal",
                                                           "EmptyVeskarCountryside",
                                                           "UncoveredExcavations"};

void CPlacePurposeTypeList::OnLoaded(int)
{
    // Each entry is overwritten, so a name gone from a reloaded table doesn't keep its old index.
    for (size_t i = 0; i < named.size(); ++i) named[i] = Find(kNames[i]);
}

int CPlacePurposeTypeList::GetRandomTypeIndex(int side, const std::vector<int>& slotTypes,
                                              const std::vector<int>&) const
{
    const CFactionList* factions = GetFactionList();
    const SubFaction* sideFaction = factions ? factions->FindBySide(side) : nullptr;
    std::vector<int> candidates;
    for (size_t i = 0; i < list.size(); ++i) {
        const SubPlacepurposestype& purpose = list[i];
        // Without a faction table each purpose is passed over, and the result is -1.
        const SubFaction* faction = factions ? factions->GetItemOrThrow(purpose.factionIndex) : nullptr;
        if (!faction) continue;
        if (sideFaction && faction->index != sideFaction->index) continue;
        if (!purpose.isdefensive) continue;
        const bool found =
            std::find(slotTypes.begin(), slotTypes.end(), purpose.territoryslottypeIndex) != slotTypes.end();
        // With slot types {2, 5}, a purpose for type 5 fits only when isslotfull is set, and one
        // for type 3 only when it is clear.
        if (found == purpose.isslotfull) candidates.push_back(static_cast<int>(i));
    }
    tvk::CRandomLcg* random = GetDatabaseRandom();
    // Leaving before Next takes no step of the generator when nothing fits, and keeps the modulo
    // below from dividing by zero.
    if (candidates.empty() || !random) return -1;
    const int value = static_cast<int>(random->Next());
    // The remainder picks the candidate, and the table position stored there is the result:
    // candidates {1, 4, 9} and a value of 7 give 7 % 3 = 1, hence 4.
    return candidates[static_cast<size_t>(value) % candidates.size()];
}

int CPlacePurposeTypeList::GetFactionBaseIndex(int side) const
{
    // The answers come from the cache, so they are -1 until a load has filled it, for the ferals
    // even after their draw.
    switch (side) {
    case gsVeskaran: return named[kVeskaranBase];
    case gsRetRebel: return named[kVorekanRebelBase];
    case gsRetExpedition: return named[kVorekanAvengeBase];
    case gsFerals: {
        tvk::CRandomLcg* random = GetDatabaseRandom();
        if (!random) return -1;
        return NRand(*random, 100) < 50 ? named[kFeralMilitary] : named[kFeralScientific];
    }
    default: return -1;
    }
}

void CMapList::CollectMapsForObjective(std::vector<int>& indices, std::vector<float>& sanctions, int objectiveType,
                                       int purpose) const
{
    indices.clear();
    const CSceneTemplateList* scenes = GetSceneTemplateList();
    const CPlacePurposeTypeList* purposes = GetPlacePurposeTypeList();
    // Only the substitutes need the purpose's own record. Without it, maps that serve the purpose
    // directly are still found.
    const SubPlacepurposestype* wanted = purposes ? purposes->GetItem(purpose) : nullptr;
    for (size_t i = 0; i < list.size(); ++i) {
        const SubMap& map = list[i];
        if (!map.HasObjectiveType(objectiveType)) continue;
        // A direct match ends the work on this map, so it isn't entered again with a sanction even
        // if the purpose lists itself as a substitute.
        if (ServesPurpose(scenes, map, purpose)) {
            indices.push_back(static_cast<int>(i));
            sanctions.push_back(0.0f);
            continue;
        }
        if (!wanted) continue;
        // For a purpose with substitute 7 of sanction 20, a map whose scene serves 7 is entered
        // with 20.0. The loop doesn't stop at a match, so a substitute listed twice enters the map
        // twice.
        for (const SubSubstitute& substitute : wanted->ListOfSubstitutes) {
            if (!ServesPurpose(scenes, map, substitute.placepurposestype2Index)) continue;
            indices.push_back(static_cast<int>(i));
            sanctions.push_back(static_cast<float>(substitute.sanction));
        }
    }
}

bool SubMap::HasObjectiveType(int objectiveType) const
{
    return std::any_of(ListOfObjectivetype.begin(), ListOfObjectivetype.end(),
                       [objectiveType](const SObjective& entry) { return entry.objectivetypeIndex == objectiveType; });
}

// Gives positions in this map's own list, not objective type indices: entries of types 4, 2, 4
// searched for type 4 give 0 and 2.
void SubMap::FindObjectives(std::vector<int>& positions, int objectiveType) const
{
    positions.clear();
    for (size_t i = 0; i < ListOfObjectivetype.size(); ++i)
        if (ListOfObjectivetype[i].objectivetypeIndex == objectiveType) positions.push_back(static_cast<int>(i));
}

const SubScenetemplate* SubMap::GetSceneTemplate() const
{
    const CSceneTemplateList* scenes = GetSceneTemplateList();
    return scenes ? scenes->GetItem(scenetemplateIndex) : nullptr;
}

bool SubMap::HasPlacePurpose(int purpose) const { return ServesPurpose(GetSceneTemplateList(), *this, purpose); }

// Last step on the way from a map to its ground. SubMap::GetSceneTemplate can return null, so test
// its result before calling this on it.
const SubGroundtype* SubScenetemplate::GetGroundType() const
{
    const CGroundTypeList* grounds = GetGroundTypeList();
    return grounds ? grounds->GetItem(groundtypeIndex) : nullptr;
}

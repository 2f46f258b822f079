#pragma once
// The people who work in a base building: the construction bay's
// technicians, a laboratory's scientists, a workshop's technicians. Their
// number, career levels and personal modifiers make the building's speed,
// the same way for the three kinds of work; the research and manufacture
// groups are rebuilt from their buildings the same way too. People are
// named by strategic id (StratGameLib/people/StratBarracks.h).
#include <algorithm>
#include <functional>
#include <vector>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/base/BasePlatBuilding.h"
#include "StratGameLib/base/BuildingId.h"
#include "StratGameLib/game/StratAccessors.h"

class CBasePlatBuilding;
class CStratUnit;
class CVYXUnit;
namespace tvk {
class CMLString;
}

// base^exponent for a whole exponent; a negative exponent gives the reciprocal.
// The design calls this IntPow.
float IntPower(float base, int exponent);

// The level of career `career` (CUnitExperience::EType) of `unit`.
int CareerLevel(const CVYXUnit& unit, int career);

// The constants of one kind of work.
struct SCrewRates {
    float expBase;      // base of the per-level factor
    float timeMod;      // overall scale of one person's work
    float boosterBase;  // base of the booster power
};

// The work rate of the people in the filled slots of `building` (0 for
// null): people missing from the barracks or away from the base are
// skipped; each other adds m x expBase^(level - 1) x timeMod, where m is
// `modifier` of the person's unit; the sum is multiplied by
// boosterBase^(the largest m, at least 1.0). When `best` is given it
// receives the person with the highest level of `career` (a later person
// only with a strictly higher level); it is left alone when every level is 0.
float CrewRate(const CBasePlatBuilding* building, int career, const std::function<float(const CVYXUnit&)>& modifier,
               const SCrewRates& rates, CStratUnit** best = nullptr);

// Adds `amount` experience of `career` to each person of `ids` through the
// person's watcher, which posts the level-up message.
void GiveExperience(const std::vector<int>& ids, int career, float amount);

// Copies character text `which` (ECharacterText) of person `id` into
// `text`; empty when the person has no character.
void CopyPersonText(tvk::CMLString& text, int id, int which);

// Clears `out`, then lists the strategic ids of the people in the filled
// slots of `building` (none for null) who exist, and are at the base unless
// `includeAway`, in slot order, with the one of strictly highest `career`
// level (the earliest on ties) moved to the front. A person whose campaign
// unit is missing stops the listing there, and what was found is returned
// as it stands.
void ListCrew(const CBasePlatBuilding* building, int career, bool includeAway, std::vector<int>& out);

// Whether the building of one of `groups` (each with GetLab) holds person
// `unitId` in a slot, wherever the person is now.
template <typename Group>
bool AnyGroupBuildingHolds(const std::vector<Group>& groups, int unitId)
{
    return std::any_of(groups.begin(), groups.end(), [unitId](const Group& group) {
        const CBasePlatBuilding* building = group.GetLab();
        return building && building->HasUnit(static_cast<unsigned>(unitId));
    });
}

// Rebuilds `groups` (each with a `buildingId` and made from one) from the
// built buildings of template `templateId`: groups whose building survives
// come first, in descending order of their old positions, keeping their
// queues; groups of new buildings follow in the base's order; a group whose
// building is gone is dropped.
template <typename Group>
void RegroupByBuilding(std::vector<Group>& groups, const char* templateId)
{
    std::vector<Group> old;
    old.swap(groups);
    std::vector<SBasePlatBuildingId> ids;
    GBase()->FindBuiltBuildings(templateId, ids);
    std::vector<size_t> kept;
    for (const SBasePlatBuildingId& id : ids) {
        const auto found =
            std::find_if(old.begin(), old.end(), [&id](const Group& group) { return group.buildingId == id; });
        if (found == old.end())
            groups.emplace_back(id);
        else
            kept.push_back(static_cast<size_t>(found - old.begin()));
    }
    std::sort(kept.begin(), kept.end());
    for (size_t position : kept) groups.insert(groups.begin(), std::move(old[position]));
}

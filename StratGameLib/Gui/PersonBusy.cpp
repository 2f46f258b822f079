/*
 * Decides whether a person counts as at work from the live strategic state, and stores nothing
 * itself. The home building is resolved first, then membership of a research or manufacture group
 * with work, and last the kind of home building. The first test that applies settles the answer.
 */
#include "StratGameLib/Gui/PersonBusy.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "StratGameLib/base/Base.h"
#include "StratGameLib/economy/Manufacture.h"
#include "StratGameLib/economy/Research.h"
#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/people/StratUnit.h"

namespace {

// Membership alone is not enough: a scientist whose group has an empty queue is idle.
bool IsResearching(CResearchManager& research, int id)
{
    return std::any_of(research.groups.begin(), research.groups.end(), [id](const CResearchGroup& group) {
        return !group.queue.empty() && group.HasScientist(id);
    });
}

// A manufacture queue keeps empty slots for removed orders: only an order counts as work.
bool IsManufacturing(CManufactureManager& manufacture, int id)
{
    return std::any_of(manufacture.groups.begin(), manufacture.groups.end(), [id](const CManufactureGroup& group) {
        const bool hasOrder = std::any_of(group.queue.begin(), group.queue.end(),
                                          [](const std::unique_ptr<CManufacture>& order) { return order != nullptr; });
        return hasOrder && group.HasTechnician(id);
    });
}

}  // namespace

bool IsPersonBusy(const CStratUnit& person)
{
    CStratGame* game = GStratGame();
    if (!game) return false;
    CBase& base = game->GetBase();
    const CBasePlatBuilding* home = base.GetBuildingById(person.home);
    // This comes before the group tests, so somebody without a usable home is idle even when a
    // group lists them.
    if (!home || !home->GetTemplate()) return false;
    if (IsResearching(game->GetResearchManager(), person.id) ||
        IsManufacturing(game->GetManufactureManager(), person.id))
        return true;
    if ((home->IsOf("Bay-t") || home->IsOf("Bay-s")) && !person.IsAtBase()) return true;
    // The answer here does not depend on the person: one building under construction makes
    // everybody housed in such a bay busy.
    if (home->IsOf("Bay-c")) {
        std::vector<CBasePlatBuilding*> underConstruction;
        base.GetBuildingsInConstruction(underConstruction);
        return !underConstruction.empty();
    }
    return home->IsOf("Training-m") || home->IsOf("Training-s") || home->IsOf("Training-t") || home->IsOf("Ward");
}

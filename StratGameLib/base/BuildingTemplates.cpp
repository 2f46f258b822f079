/*
 * Answers questions about building templates from the building table and the template's own
 * fields. Upgrade links are names, so following a chain costs one table lookup per step. The
 * interior and exterior choices share one test of the type and then split on isinner, so no
 * template is in both.
 */
#include "StratGameLib/base/BuildingTemplates.h"

#include "StratGameLib/game/StratHelpers.h"
#include "VyxLib/database/BuildingList.h"
#include "VyxLib/database/TableAccessors.h"

namespace {

bool IsBuildableType(const CBuildingTemplate& t)
{
    return t.type != "construction" && t.type != "slot" && t.type != "none";
}

}  // namespace

const CBuildingTemplate* FindBuildingTemplate(const char* id)
{
    const CBuildingList* list = GetBuildingList();
    return list ? list->Find(id) : nullptr;
}

bool UpgradesFrom(const CBuildingTemplate& t, const CBuildingTemplate& ancestor)
{
    // The table's size bounds the chain, so a loop of names in the data ends.
    const CBuildingList* list = GetBuildingList();
    const CBuildingTemplate* current = &t;
    // Without a table the step count is zero, so the body, which uses list, never runs.
    for (size_t steps = list ? list->list.size() : 0; current && steps > 0; --steps) {
        if (current->upgradebuilding.GetLength() == 0) return false;
        if (current->upgradebuilding == ancestor.name.CStr()) return true;
        current = list->Find(current->upgradebuilding.CStr());
    }
    return false;
}

bool IsUpgradeTemplate(const CBuildingTemplate& t) { return t.upgradebuilding.GetLength() != 0; }

bool ArePrerequisitesMet(const CBuildingTemplate& t, bool strict)
{
    return AreEntitiesActive(t.prerequisiteEntityIndices, strict);
}

bool IsInteriorChoice(const CBuildingTemplate& t) { return IsBuildableType(t) && t.isinner; }

bool IsExteriorChoice(const CBuildingTemplate& t)
{
    // A template with maxbuilds 1 and startquantity 0 still passes.
    return IsBuildableType(t) && !(t.maxbuilds == 1 && t.startquantity == 1) && !t.isinner;
}

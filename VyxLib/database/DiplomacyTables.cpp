/*
 * Looks up factions and contracts by position or by status and faction, and completes the texts of
 * equipment items from the item templates once both tables are loaded.
 */
#include "VyxLib/database/DiplomacyTables.h"

#include "VyxLib/database/TextFormat.h"
#include "tvk/report/LogFacility.h"

const SubFaction* CFactionList::GetItemOrThrow(int index) const
{
    const SubFaction* faction = GetItem(index);
    if (!faction) tvk::LogPrintf("game database: no faction at index %d of %zu\n", index, list.size());
    return faction;
}

void CBusinessItemList::FormatEquipmentTexts(const CItemTemplateList& templates)
{
    for (SubBusinessitem& item : list) {
        if (item.commodityKind != ckEquipment) continue;
        const SubItemTemplate* equipment = templates.Find(item.equipmentid.CStr());
        if (!equipment) continue;
        const db::SFormatArgument arguments[] = {{equipment->GetName().GetWide().CStr(), 0},
                                                 {nullptr, item.equipmentcount}};
        // A count of 1 passes the name alone; 0 or 3 passes name and number.
        const size_t count = item.equipmentcount == 1 ? 1 : 2;
        // The result overwrites the format it came from, so a second pass over the same load would
        // format finished text.
        item.nameText.SetWide(db::FormatArguments(item.nameText.GetWide(), {arguments, count}));
    }
}

void CDiplomacyContractList::FindIndices(std::vector<int>& indices, int statusIndex, const char* factionId) const
{
    indices.clear();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].relationshipstatusIndex == statusIndex && list[i].factionid == factionId)
            indices.push_back(static_cast<int>(i));
}

#pragma once
// The item tests the store's files share (private to the store).
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/story/EntityManager.h"

namespace store_rules {

// A weapon with add-ons fitted: the store keeps it apart from the plain ones.
inline bool HasComposition(const CItem& item) { return item.IsWeapon() && item.weapon.HasAddons(); }

// A weapon whose rounds come from a separate magazine.
inline bool UsesMagazine(const CItem& item) { return item.IsWeapon() && !item.IsSelfAmmo(); }

inline const SubItemTemplate* TemplateAt(int index)
{
    const CItemTemplateList* templates = GetItemTemplateList();
    return templates ? templates->GetItem(index) : nullptr;
}

// The sub-race of the item's corpse data, null without.
inline const SubSubrace* CorpseSubRace(const CItem& item)
{
    const SubItemTemplate* itemTemplate = item.GetTemplate();
    const CSubRaceList* subRaces = GetSubRaceList();
    return itemTemplate && itemTemplate->corpse && subRaces ? subRaces->GetItem(itemTemplate->corpse->subraceIndex)
                                                            : nullptr;
}

// A captive body that can join the people now.
inline bool IsRevivable(const CItem& item)
{
    const SubSubrace* subRace = CorpseSubRace(item);
    const CEntityManager* entities = GEntityManager();
    return subRace && subRace->isresurrectable && entities &&
           entities->IsActive(item.GetTemplate()->corpse->repairAllowEntityIndex);
}

// The story entity of the item's template name becomes active.
inline void ActivateEntity(const CItem& item)
{
    CEntityManager* entities = GEntityManager();
    if (entities && item.GetTemplate()) entities->Activate(item.GetTemplate()->name.CStr());
}

}  // namespace store_rules

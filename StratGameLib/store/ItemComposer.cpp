/*
 * Lets the player change the add-ons of a weapon clone while the store's own weapon stays as it
 * is. Select makes the clone and notes its three add-on ids; attaching and detaching then move
 * single add-ons between clone and store. Cancel compares the clone with the noted ids to undo
 * this, and Apply trades one stored weapon for the clone. Both end in Select, which first releases
 * what was held.
 */
#include "StratGameLib/store/ItemComposer.h"

#include "StratGameLib/game/StratAccessors.h"
#include "StratGameLib/game/StratGame.h"
#include "StratGameLib/store/Store.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/items/ItemManager.h"

namespace {

// Gives access to the add-on ids by number, 0 visor, 1 muzzle, 2 additional, in the order of
// `noted`. The index is not checked, and the pointer lasts as long as the weapon.
int* Positions(CItem& weapon, int i)
{
    int* positions[] = {&weapon.weapon.visorAddonId, &weapon.weapon.muzzleAddonId, &weapon.weapon.additionalAddonId};
    return positions[i];
}

}  // namespace

CItemComposer::~CItemComposer() { Release(); }

void CItemComposer::Release()
{
    CItemManager* manager = GetItemManager();
    for (int& id : noted) {
        if (manager && id >= 0) manager->ReleaseItem(id);
        id = -1;
    }
    if (manager && item) manager->ReleaseItemRef(item);
    item = nullptr;
    itemIndex = -1;
}

// Releases the old selection before any check, so a refused item leaves nothing held.
bool CItemComposer::Select(int index)
{
    Release();
    if (index < 0) return true;
    CItemManager* manager = GetItemManager();
    const CItem* source = manager ? manager->GetItem(index) : nullptr;
    const SubItemTemplate* itemTemplate = source ? source->GetTemplate() : nullptr;
    if (!itemTemplate || !itemTemplate->weapon || !itemTemplate->weapon->HasAddonSlots()) return false;
    item = manager->CloneItem(source);
    item->weapon.DetachFromUnit(false, nullptr);
    itemIndex = index;
    for (int i = 0; i < 3; ++i) {
        noted[i] = *Positions(*item, i);
        // The extra use keeps a noted add-on existing after it leaves the clone, so Cancel can
        // still look it up by id.
        if (noted[i] >= 0) manager->AcquireItem(noted[i]);
    }
    return true;
}

bool CItemComposer::AttachAddon(int storeItemIndex)
{
    Store* store = GStore();
    const CItem* addon = store ? store->GetItem(storeItemIndex) : nullptr;
    // The fit is tested before anything is taken, so a refused add-on never leaves the store.
    if (!item || !addon || !addon->IsAddon() || !item->weapon.CanFitAddon(addon->id)) return false;
    CItem* taken = store->TakeItem(addon->id, 1);
    if (!taken) return false;
    const int replaced = item->weapon.FitAddon(taken->id);
    GetItemManager()->ReleaseItemRef(taken);
    if (replaced >= 0) store->PutBack(replaced, 1);
    return true;
}

bool CItemComposer::DetachAddon(int addonId)
{
    Store* store = GStore();
    // Without a store nothing is removed, as the add-on would have nowhere to go.
    const int removed = item && store ? item->weapon.RemoveAddon(addonId) : -1;
    if (removed < 0) return false;
    store->PutBack(removed, 1);
    return true;
}

void CItemComposer::StripAddons()
{
    if (!item) return;
    for (int id : noted)
        if (id >= 0) ReleaseGameItem(item->weapon.RemoveAddon(id));
}

// Restores each changed position. With visor 12 noted and 15 fitted, 15 goes to the store and one
// 12 is taken out and fitted again. With -1 noted, 15 just goes back.
void CItemComposer::Cancel()
{
    Store* store = GStore();
    if (item && store) {
        for (int i = 0; i < 3; ++i) {
            const int fitted = *Positions(*item, i);
            if (fitted == noted[i]) continue;
            if (fitted >= 0) DetachAddon(fitted);
            CItem* original = noted[i] >= 0 ? store->TakeItem(noted[i], 1) : nullptr;
            if (!original) continue;
            ReleaseGameItem(item->weapon.FitAddon(original->id));
            GetItemManager()->ReleaseItemRef(original);
        }
    }
    Select(-1);
}

// With three plain weapons and counter 7, the entry drops to two, the clone gets number 7 and the
// counter becomes 8. A clone without add-ons gets -1 and uses up no number.
void CItemComposer::Apply()
{
    Store* store = GStore();
    const CItem* source = GetGameItem(itemIndex);
    if (!item || !store || !source) return;
    StoreItem* entry = store->GetStoreItem(store->FindItem(source));
    if (!entry || entry->count < 1) return;
    --entry->count;
    item->weapon.composedId = item->weapon.HasAddons() ? store->composedIdCounter++ : -1;
    // A name given to the held weapon is kept; without one it takes the template's.
    if (item->weapon.composedName.GetWide().GetLength() == 0) item->weapon.ResetComposedName();
    CItem* composed = item;
    // PutBack releases the clone's use, so the member is cleared first; otherwise Select would
    // release it again.
    item = nullptr;
    const int stored = store->PutBack(composed->id, 1);
    // Comes after PutBack, so an emptied composed entry goes while the new one already counts a
    // piece. `entry` must not be used from PutBack on, since the list may have grown or shrunk.
    store->DropEmptyComposed();
    Select(stored);
}

jrx::SceneNode* CItemComposer::CreateModel(SceneObject* sceneObject, jrx::SceneNode* parent) const
{
    return item ? item->CreateModel(sceneObject, parent, "", -1, 0) : nullptr;
}

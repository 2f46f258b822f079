#pragma once
// CItemComposer: the weapon the player assembles with add-ons in the
// equipment window: a clone of a store weapon whose template takes add-ons.
// Add-ons come from the store and go back to it; Apply makes the held
// configuration the store's, Cancel puts everything back as it was. Holds
// one use of the clone and of each add-on noted at selection. Not saved.
class CItem;
namespace jrx {
class SceneNode;
}
class SceneObject;

// The design calls this WeaponComposer (GWeaponComposer).
class CItemComposer {
public:
    CItemComposer() = default;
    ~CItemComposer();
    CItemComposer(const CItemComposer&) = delete;
    CItemComposer& operator=(const CItemComposer&) = delete;

    // Releases what is held; a negative index ends there (true). Otherwise
    // holds a clone of the item, which must be a weapon with add-on slots.
    bool Select(int itemIndex);
    // One add-on of the store entry fitted; the one it replaces goes back.
    // The design calls this WeaponComposer::Attach.
    bool AttachAddon(int storeItemIndex);
    // The add-on leaves the weapon for the store.
    // The design calls this WeaponComposer::Detach.
    bool DetachAddon(int addonId);
    // Removes the add-ons noted at selection from the held weapon.
    // The design calls this WeaponComposer::DetachAll.
    void StripAddons();
    // The store as before the selection; then nothing is held.
    void Cancel();
    // One weapon of the selected entry becomes the held configuration in
    // the store (a new composition number when add-ons are fitted); then the
    // new store weapon is selected.
    // The design calls this WeaponComposer::Confirm.
    void Apply();
    // The held weapon's model under `parent`; null when nothing is held.
    // The design calls this WeaponComposer::BuildModel (which empties the scene first).
    jrx::SceneNode* CreateModel(SceneObject* sceneObject, jrx::SceneNode* parent) const;

    int GetItemIndex() const { return itemIndex; }
    CItem* GetItem() const { return item; }

private:
    void Release();

    int itemIndex = -1;
    CItem* item = nullptr;
    int noted[3] = {-1, -1, -1};  // visor, muzzle, additional at selection
};

#pragma once
// CItemWeapon: the weapon part of an item. It holds the loaded magazine (or
// is its own ammunition), the fitted add-ons, the fire modes usable right
// now and the selected one, and the unit that holds it.
//
// Fire modes come from the database: the weapon template lists the
// ammunition it accepts (SubWeaponAmmo) and, per ammunition, its fire modes
// (SubWAM). A mode is usable when its weapon mode (SubWeaponmode) is common
// or trained, and works without add-on or an add-on enables it; training and
// add-on enabling are effects of kinds "WeaponModeNew-training" and
// "WeaponModeNew-addOn" on the holder, the weapon or its add-ons.
//
// Ids held here (magazine, add-ons) each own one use of their item. Ids
// returned to the caller pass that use along.
#include <vector>

#include "tvk/strings/MLString.h"

namespace jrx {
class CMDSArchive;
}
struct SubWAM;
struct SubWeaponAmmo;
struct SubWeaponmode;
struct SubNormalslot;
class CSoundSet;
class CItem;
class CVYXUnit;

// Whether one fire mode of the current ammunition is usable, and why.
struct SModeFlags {
    bool isAvailable = false;
    bool isAddonAvailable = false;
    bool isTrainingAvailable = false;

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);
};

class CItemWeapon {
public:
    CItemWeapon() = default;
    // Only CItem's copy uses this, through AssignFrom.
    CItemWeapon(const CItemWeapon&) = delete;
    CItemWeapon& operator=(const CItemWeapon&) = delete;

    void SetOwner(CItem* item) { owner = item; }
    CItem* GetOwner() const { return owner; }
    // The copy of an item: releases this weapon's magazine and add-ons, then
    // takes clones of the source's and copies its mode state and holder.
    void AssignFrom(const CItemWeapon& source);
    // Releases the magazine and the add-ons (the item is being destroyed).
    void ReleaseHeldItems();

    // Ammunition.
    // The owner itself for a self-ammunition weapon, else the loaded magazine; null for none.
    CItem* GetAmmoItem() const;
    bool AcceptsAmmo(int itemId) const;
    bool AcceptsAmmoTemplate(int itemTemplateIndex) const;
    const SubWeaponAmmo* FindAmmoRecord(const CItem* ammoItem) const;
    const SubWeaponAmmo* GetAmmoRecord() const { return ammoRecord; }
    void UpdateAmmoRecord();
    void GetAmmoRecords(std::vector<SubWeaponAmmo>& records) const;
    // Loads the magazine `itemId` (one use added); `previous` gets the
    // magazine taken out, whose use passes to the caller. False, with
    // nothing changed, for a magazine the weapon does not accept or that is
    // already loaded, and for a self-ammunition weapon.
    bool LoadAmmo(int itemId, int& previous);
    // The magazine taken out (its use passes to the caller), -1 for none.
    int UnloadAmmo();
    // Makes a weapon whose template is also ammunition its own magazine.
    void SetupSelfAmmo();

    // Fire modes.
    void RebuildModes();
    // The n-th available mode, null when there is none.
    const SubWAM* GetMode(int n) const;
    const SubWAM* GetCurrentMode() const;
    bool IsValidModeIndex(int n) const { return n >= 0 && n < static_cast<int>(availableModes.size()); }
    bool SetCurrentMode(int n);
    // The current mode's attack kind; 4 without current mode.
    int GetCurrentModeKind() const;
    int GetCurrentWeaponModeKind() const;
    const SubWeaponmode* GetModeWeaponMode(int n) const;
    // The first fire mode of the current ammunition with that weapon mode, -1 when none.
    int FindModeByWeaponMode(int weaponModeIndex) const;
    // The modes `unit` could use: the available ones for the holder,
    // computed from its training and add-on flags for any other unit.
    int CountModesForUnit(const CVYXUnit* unit) const;
    const SubWAM* GetModeForUnit(const CVYXUnit* unit, int n) const;
    const SubWAM* GetModeForUnitWithAmmo(const CItem* ammoItem, const CVYXUnit* unit, int n) const;
    // Marks the modes an effect (or every effect of a group) enables.
    void ApplyModeEffect(int effectIndex);
    // Mode n as the item queries read it: -1 is the current mode for the
    // holder or without unit (null when none is selected), mode 0 for
    // another unit.
    const SubWAM* SelectMode(int n, const CVYXUnit* unit) const;
    int GetDeployTime() const;
    int GetOrigin() const;
    const CSoundSet* GetReloadSound() const;

    // Add-ons.
    bool HasAddons() const;
    // A magazine or add-on is loaded or fitted.
    bool HoldsItems() const;
    // The add-on position the item fits (filled or not), null when none.
    int* FindAddonPosition(int addonId);
    // The design calls this FitsAddon.
    bool CanFitAddon(int addonId) { return FindAddonPosition(addonId) != nullptr; }
    // Fits the add-on (one use added) and returns the one it replaced, -1 for
    // none; returns `addonId` itself when it fits nowhere. A magazine or
    // add-on that holds items of its own is never taken (LoadAmmo likewise).
    int FitAddon(int addonId);
    // Empties the position that holds the add-on and returns it, -1 when none does.
    int RemoveAddon(int addonId);
    void CastAddonEffect(int addonId);
    void RemoveAddonEffect(int addonId);
    void ResetComposedName();

    // The holder. With `castEffects` the weapon's and its add-ons' permanent
    // effects go onto the unit, except for a one-handed weapon in an off-hand
    // slot.
    void AttachToUnit(CVYXUnit* unit, bool castEffects, const SubNormalslot* slotTemplate);
    void DetachFromUnit(bool removeEffects, const SubNormalslot* slotTemplate);
    void ResolveHoldingUnit();
    CVYXUnit* GetHoldingUnit() const { return holdingUnit; }

    // After a load, against the registry: ids naming no item of the right
    // kind become -1 and modes outside the record are dropped. Each
    // correction is logged; `itemId` names the weapon.
    void CheckLoaded(int itemId);

    int Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask);

    int ammoItemId = -1;
    bool isSelfAmmo = false;
    int visorAddonId = -1;
    int muzzleAddonId = -1;
    int additionalAddonId = -1;
    tvk::CMLString composedName;
    int composedId = -1;
    std::vector<SModeFlags> modeTable;
    std::vector<int> availableModes;
    int unitHoldingWeaponId = -1;
    int currentMode = -1;
    bool shouldCastEffectsOnUnit = false;

private:
    // The three add-on positions in the order visor, muzzle, additional.
    int* AddonPositions(int i);
    bool ExceptsOffHand(const SubNormalslot* slotTemplate) const;
    bool CanHold(const CItem& item) const;
    void CastOrRemoveEffects(bool cast);
    // The fire modes of `record` that `unit` could use, in record order.
    void CollectModesForUnit(const SubWeaponAmmo* record, const CVYXUnit* unit,
                             std::vector<const SubWAM*>& modes) const;
    // `expanding` holds the groups being expanded: a group met again inside
    // its own expansion is skipped, as the effect manager does.
    void ApplyModeEffect(int effectIndex, std::vector<int>& expanding);

    CItem* owner = nullptr;
    const SubWeaponAmmo* ammoRecord = nullptr;
    CVYXUnit* holdingUnit = nullptr;
};

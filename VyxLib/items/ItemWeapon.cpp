/*
 * Keeps what a weapon is loaded and fitted with, and works out from that and its holder which fire
 * modes can be used. The magazine and add-ons are held as registry ids, each carrying one use that
 * is taken on loading or fitting and handed to the caller on removal. The magazine selects
 * `ammoRecord`, whose ListOfWAM has one `modeTable` entry per fire mode; `availableModes` lists
 * the usable indexes into it, and `currentMode` is a position in `availableModes`. After a change
 * of magazine the record must therefore be updated before the modes are rebuilt. Attaching to a
 * unit also passes the effects of the weapon and its add-ons on to that unit.
 */
#include "VyxLib/items/ItemWeapon.h"

#include <algorithm>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/ItemAddon.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/squads/Barracks.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"
#include "tvk/report/LogFacility.h"

namespace {

const Weapon* WeaponOf(const CItem* item)
{
    const SubItemTemplate* itemTemplate = item ? item->GetTemplate() : nullptr;
    return itemTemplate ? itemTemplate->weapon.get() : nullptr;
}

const SubWeaponmode* WeaponModeRecord(int index)
{
    const CWeaponModeList* modes = GetWeaponModeList();
    return modes ? modes->GetItem(index) : nullptr;
}

// The unit's {training, addOn} flags of a weapon mode; both false outside its list.
SFlagPair UnitModeFlags(const CVYXUnit* unit, int weaponModeIndex)
{
    const std::vector<SFlagPair>& flags = unit->GetEffectMng().GetModifiers().weaponMode;
    // The cast to unsigned turns -1 into a huge number, so one comparison rejects both negative
    // and too large indexes.
    return static_cast<size_t>(static_cast<unsigned>(weaponModeIndex)) < flags.size()
               ? flags[static_cast<size_t>(weaponModeIndex)]
               : SFlagPair{false, false};
}

bool ModeUsable(const SubWeaponmode& mode, bool trained, bool addonEnabled)
{
    // Both halves must hold: a common mode that needs an add-on stays unusable without one,
    // however well the unit is trained.
    return (mode.iscommon || trained) && (mode.workwithoutaddon || addonEnabled);
}

void ChangeUnitEffect(CVYXUnit* unit, int effectIndex, bool add)
{
    if (add)
        unit->GetEffectMng().AddEffectByIndex(effectIndex, -1);
    else
        unit->GetEffectMng().RemoveEffectByIndex(effectIndex, -1);
}

// A loaded id that must name an item of the kind `accepts` checks, or be -1.
void CheckHeldId(int& id, int weaponId, const char* field, bool (*accepts)(const CItem&, int weaponId))
{
    if (id == -1) return;
    const CItem* item = GetGameItem(id);
    // A held item must be registered, must not be the weapon itself and must hold nothing. If
    // weapons A and B name each other, the first one checked loses its id, because the other still
    // holds something at that moment.
    if (item && id != weaponId && !item->weapon.HoldsItems() && accepts(*item, weaponId)) return;
    tvk::LogPrintf("Item %d: %s %d names no fitting item; cleared\n", weaponId, field, id);
    id = -1;
}

}  // namespace

int SModeFlags::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "CItemWeapon", name, groupMask, jrx::MDSField("isAvailable", isAvailable),
                          jrx::MDSField("isAddonAvailable", isAddonAvailable),
                          jrx::MDSField("isTrainingAvailable", isTrainingAvailable));
}

// `source` must be another weapon: this one's ids are cleared before the source's are read. Held
// items are cloned rather than shared, so the two weapons can be unloaded or destroyed
// independently, while the ammunition record still points into the same template data.
void CItemWeapon::AssignFrom(const CItemWeapon& source)
{
    ReleaseHeldItems();
    CItemManager* manager = GetItemManager();
    // Gives -1 for an empty position, and also when there is no registry or the clone fails.
    auto cloneId = [manager](int id) {
        const CItem* clone = manager && id != -1 ? manager->CloneItem(id) : nullptr;
        return clone ? clone->id : -1;
    };
    // The clones' creation uses become the uses this weapon holds.
    ammoItemId = cloneId(source.ammoItemId);
    visorAddonId = cloneId(source.visorAddonId);
    muzzleAddonId = cloneId(source.muzzleAddonId);
    additionalAddonId = cloneId(source.additionalAddonId);
    composedName = source.composedName;
    composedId = source.composedId;
    ammoRecord = source.ammoRecord;
    modeTable = source.modeTable;
    availableModes = source.availableModes;
    holdingUnit = source.holdingUnit;
    unitHoldingWeaponId = source.unitHoldingWeaponId;
    shouldCastEffectsOnUnit = source.shouldCastEffectsOnUnit;
    currentMode = source.currentMode;
    isSelfAmmo = source.isSelfAmmo;
}

void CItemWeapon::ReleaseHeldItems()
{
    for (int* id : {&ammoItemId, &visorAddonId, &muzzleAddonId, &additionalAddonId}) {
        // The field is cleared before the release, which may destroy the item, so the weapon never
        // names an item that is already gone.
        const int held = *id;
        *id = -1;
        ReleaseGameItem(held);
    }
}

// A self-ammo weapon is its own magazine, so callers get the weapon itself here and need no
// special case.
CItem* CItemWeapon::GetAmmoItem() const
{
    if (!owner) return nullptr;
    return isSelfAmmo ? owner : GetGameItem(ammoItemId);
}

bool CItemWeapon::AcceptsAmmo(int itemId) const
{
    const CItem* item = GetGameItem(itemId);
    return item && AcceptsAmmoTemplate(item->GetTemplateIndex());
}

bool CItemWeapon::AcceptsAmmoTemplate(int itemTemplateIndex) const
{
    const Weapon* data = WeaponOf(owner);
    return data && data->UsesAmmo(itemTemplateIndex);
}

// Matches by template index, and the first match wins. The result points into the weapon
// template's own list; null means that this weapon does not take the ammunition.
const SubWeaponAmmo* CItemWeapon::FindAmmoRecord(const CItem* ammoItem) const
{
    const Weapon* data = WeaponOf(owner);
    if (!data || !ammoItem) return nullptr;
    for (const SubWeaponAmmo& record : data->ListOfWeaponAmmo)
        if (record.ammoITIndex == ammoItem->GetTemplateIndex()) return &record;
    return nullptr;
}

// Has to run after each change of `ammoItemId` or `isSelfAmmo` and before RebuildModes, which
// works from the record set here.
void CItemWeapon::UpdateAmmoRecord()
{
    const CItem* magazine = owner ? (isSelfAmmo ? owner : GetGameItem(ammoItemId)) : nullptr;
    ammoRecord = FindAmmoRecord(magazine);
}

void CItemWeapon::GetAmmoRecords(std::vector<SubWeaponAmmo>& records) const
{
    // Without weapon data `records` keeps what it held before.
    if (const Weapon* data = WeaponOf(owner)) records = data->ListOfWeaponAmmo;
}

// Takes one use of the new magazine and passes the old one's use to the caller through `previous`,
// which is -1 if nothing was loaded. On false nothing has changed and `previous` is -1.
bool CItemWeapon::LoadAmmo(int itemId, int& previous)
{
    previous = -1;
    CItemManager* manager = GetItemManager();
    CItem* magazine = GetGameItem(itemId);
    if (!owner || isSelfAmmo || !magazine || !magazine->IsAmmo() || itemId == ammoItemId || !AcceptsAmmo(itemId) ||
        !CanHold(*magazine))
        return false;
    previous = ammoItemId;
    // Read before the magazine changes, since the current mode is looked up through the old
    // record.
    const SubWAM* mode = GetCurrentMode();
    const int weaponModeIndex = mode ? mode->weaponmodeindex : -1;
    const CItem* old = GetGameItem(ammoItemId);
    const bool sameType = old && old->GetTemplate() == magazine->GetTemplate();
    ammoItemId = itemId;
    // The registry exists here, because the magazine was found in it.
    manager->AcquireItem(itemId);
    UpdateAmmoRecord();
    // A magazine of the same template leads to the same record, so the mode lists stay valid. For
    // another one the old position means nothing in the new record and is cleared before the
    // rebuild.
    if (!sameType) {
        currentMode = -1;
        RebuildModes();
    }
    // Tries to stay in the same weapon mode across the change. If weapon mode 5 was current at
    // position 1 and the new magazine offers it at position 0, position 0 is chosen; if it is not
    // offered, the rebuild's choice stands.
    if (weaponModeIndex == -1 || !ammoRecord) return true;
    for (int n = 0; n < static_cast<int>(availableModes.size()); ++n) {
        const SubWAM* candidate = GetMode(n);
        if (candidate && candidate->weaponmodeindex == weaponModeIndex) {
            SetCurrentMode(n);
            break;
        }
    }
    return true;
}

// The weapon's use of the magazine passes to the caller, who has to release it or store it
// elsewhere. With no magazine there is no record, so the rebuild leaves no modes. A self-ammo
// weapon cannot be unloaded and gives -1.
int CItemWeapon::UnloadAmmo()
{
    if (!owner || isSelfAmmo) return -1;
    const int unloaded = ammoItemId;
    ammoItemId = -1;
    currentMode = -1;
    UpdateAmmoRecord();
    RebuildModes();
    return unloaded;
}

void CItemWeapon::SetupSelfAmmo()
{
    if (!owner || !owner->IsSelfAmmo()) return;
    isSelfAmmo = true;
    UpdateAmmoRecord();
    // The rebuild would fall back to the first mode, so the earlier choice is kept aside and put
    // back if it is valid in the new list.
    const int previous = currentMode;
    currentMode = -1;
    RebuildModes();
    if (IsValidModeIndex(previous)) currentMode = previous;
}

// Starts from cleared flags and only ever switches them on: training from the holder, then
// training and add-on flags from the effects of the weapon and its add-ons. The usable modes are
// picked only after all of these have been applied.
void CItemWeapon::RebuildModes()
{
    const int oldMode = currentMode;
    // Remembers which fire mode the position stood for, since the same position may name another
    // one after the rebuild.
    const int oldFireMode = IsValidModeIndex(oldMode) ? availableModes[static_cast<size_t>(oldMode)] : -1;
    availableModes.clear();
    currentMode = -1;
    // Without a record there is nothing to fire: the list stays empty and no mode is current.
    if (!ammoRecord || ammoRecord->ListOfWAM.empty()) return;
    const std::vector<SubWAM>& fireModes = ammoRecord->ListOfWAM;
    modeTable.assign(fireModes.size(), SModeFlags());
    if (holdingUnit)
        for (size_t j = 0; j < fireModes.size(); ++j)
            modeTable[j].isTrainingAvailable = UnitModeFlags(holdingUnit, fireModes[j].weaponmodeindex)[0];
    if (const Weapon* data = WeaponOf(owner)) ApplyModeEffect(data->permanenteffectIndex);
    for (int id : {visorAddonId, muzzleAddonId, additionalAddonId})
        if (const Addon* data = AddonOf(GetGameItem(id))) ApplyModeEffect(data->permanenteffectIndex);
    for (size_t j = 0; j < fireModes.size(); ++j) {
        const SubWeaponmode* mode = WeaponModeRecord(fireModes[j].weaponmodeindex);
        if (!mode || !ModeUsable(*mode, modeTable[j].isTrainingAvailable, modeTable[j].isAddonAvailable)) continue;
        modeTable[j].isAvailable = true;
        availableModes.push_back(static_cast<int>(j));
    }
    if (availableModes.empty()) return;
    // The old position is kept only if it still names the same fire mode. With {0, 2} and position
    // 1 the mode was 2; a new list {0, 1, 2} has 1 there, so the choice goes back to position 0.
    currentMode =
        IsValidModeIndex(oldMode) && availableModes[static_cast<size_t>(oldMode)] == oldFireMode ? oldMode : 0;
}

void CItemWeapon::ApplyModeEffect(int effectIndex)
{
    std::vector<int> expanding;
    ApplyModeEffect(effectIndex, expanding);
}

// Group effects are followed down to their children, and `expanding` holds the groups on the path
// from the root to here. Effects other than groups and the two weapon mode kinds are ignored.
void CItemWeapon::ApplyModeEffect(int effectIndex, std::vector<int>& expanding)
{
    const CEffectList* effects = GetEffectList();
    const CEffectTypeList* types = GetEffectTypeList();
    const SubEffect* effect = effects ? effects->GetItem(effectIndex) : nullptr;
    const SubEffecttype* type = effect && types ? types->GetItem(effect->effecttypeIndex) : nullptr;
    if (!type) return;
    if (type->kind == kEffectGroup) {
        // Stops a group that contains itself: if group 4 holds group 9 and 9 holds 4, the second
        // visit to 4 returns at once.
        if (std::find(expanding.begin(), expanding.end(), effectIndex) != expanding.end()) return;
        expanding.push_back(effectIndex);
        for (int child : effect->ListOfChildEffect) ApplyModeEffect(child, expanding);
        // Taken off again so that a group may still be reached through another branch; only a loop
        // on one path is refused.
        expanding.pop_back();
        return;
    }
    if ((type->kind != kEffectWeaponModeTraining && type->kind != kEffectWeaponModeAddOn) || !effect->atomic) return;
    const int fireMode = FindModeByWeaponMode(effect->atomic->weaponmodeIndex);
    // The effect may name a weapon mode that the loaded ammunition does not offer, which gives -1
    // here.
    if (fireMode < 0 || fireMode >= static_cast<int>(modeTable.size())) return;
    SModeFlags& entry = modeTable[static_cast<size_t>(fireMode)];
    (type->kind == kEffectWeaponModeTraining ? entry.isTrainingAvailable : entry.isAddonAvailable) = true;
}

// Looks up in two steps: with `availableModes` {0, 2}, n = 1 gives ListOfWAM[2]. The second range
// check covers a list that does not match the record.
const SubWAM* CItemWeapon::GetMode(int n) const
{
    if (!ammoRecord || !IsValidModeIndex(n)) return nullptr;
    const int index = availableModes[static_cast<size_t>(n)];
    return static_cast<size_t>(static_cast<unsigned>(index)) < ammoRecord->ListOfWAM.size()
               ? &ammoRecord->ListOfWAM[static_cast<size_t>(index)]
               : nullptr;
}

// Null means the weapon cannot fire at present: no magazine, no record for it or no mode chosen.
const SubWAM* CItemWeapon::GetCurrentMode() const
{
    if (!owner || (!isSelfAmmo && ammoItemId == -1) || !ammoRecord || currentMode == -1) return nullptr;
    return GetMode(currentMode);
}

bool CItemWeapon::SetCurrentMode(int n)
{
    if (!IsValidModeIndex(n)) return false;
    currentMode = n;
    return true;
}

int CItemWeapon::GetCurrentModeKind() const
{
    const SubWAM* mode = GetCurrentMode();
    return mode ? mode->attackKind : kAttackNotLoaded;
}

// 0 when there is no current mode or its weapon mode is not in the table.
int CItemWeapon::GetCurrentWeaponModeKind() const
{
    const SubWAM* mode = GetCurrentMode();
    const SubWeaponmode* record = mode ? WeaponModeRecord(mode->weaponmodeindex) : nullptr;
    return record ? record->kind : 0;
}

const SubWeaponmode* CItemWeapon::GetModeWeaponMode(int n) const
{
    const SubWAM* mode = GetMode(n);
    return mode ? WeaponModeRecord(mode->weaponmodeindex) : nullptr;
}

// The result is an index into ListOfWAM and `modeTable`, not a position in `availableModes`, so it
// must not be passed to SetCurrentMode.
int CItemWeapon::FindModeByWeaponMode(int weaponModeIndex) const
{
    if (!ammoRecord) return -1;
    for (size_t i = 0; i < ammoRecord->ListOfWAM.size(); ++i)
        if (ammoRecord->ListOfWAM[i].weaponmodeindex == weaponModeIndex) return static_cast<int>(i);
    return -1;
}

// Works out the modes a unit could use without attaching the weapon to it: training comes from
// that unit, add-on support from the unit or from the weapon's table. Matches are appended in
// record order as pointers into `record`, and `modes` is not cleared first.
void CItemWeapon::CollectModesForUnit(const SubWeaponAmmo* record, const CVYXUnit* unit,
                                      std::vector<const SubWAM*>& modes) const
{
    if (!record || !unit) return;
    for (size_t i = 0; i < record->ListOfWAM.size(); ++i) {
        const SubWAM& fireMode = record->ListOfWAM[i];
        const SubWeaponmode* mode = WeaponModeRecord(fireMode.weaponmodeindex);
        if (!mode) continue;
        const SFlagPair flags = UnitModeFlags(unit, fireMode.weaponmodeindex);
        const bool addonEnabled = flags[1] || (i < modeTable.size() && modeTable[i].isAddonAvailable);
        if (ModeUsable(*mode, flags[0], addonEnabled)) modes.push_back(&fireMode);
    }
}

int CItemWeapon::CountModesForUnit(const CVYXUnit* unit) const
{
    // The holder is answered from the list built for it; for another unit the modes are worked out
    // afresh on each call. A null unit gets 0.
    if (unit && unit->GetId() == unitHoldingWeaponId) return static_cast<int>(availableModes.size());
    if (!owner || (!isSelfAmmo && ammoItemId == -1)) return 0;
    std::vector<const SubWAM*> modes;
    CollectModesForUnit(ammoRecord, unit, modes);
    return static_cast<int>(modes.size());
}

// `n` counts within the modes this unit can use, so the same number can mean different fire modes
// for two units. Pair it with CountModesForUnit for the same unit.
const SubWAM* CItemWeapon::GetModeForUnit(const CVYXUnit* unit, int n) const
{
    if (unit && unit->GetId() == unitHoldingWeaponId) return GetMode(n);
    if (!owner || (!isSelfAmmo && ammoItemId == -1)) return nullptr;
    std::vector<const SubWAM*> modes;
    CollectModesForUnit(ammoRecord, unit, modes);
    return n >= 0 && n < static_cast<int>(modes.size()) ? modes[static_cast<size_t>(n)] : nullptr;
}

// Takes no shortcut for the holder, because its stored list belongs to the loaded magazine and not
// to `ammoItem`.
const SubWAM* CItemWeapon::GetModeForUnitWithAmmo(const CItem* ammoItem, const CVYXUnit* unit, int n) const
{
    std::vector<const SubWAM*> modes;
    CollectModesForUnit(FindAmmoRecord(ammoItem), unit, modes);
    return n >= 0 && n < static_cast<int>(modes.size()) ? modes[static_cast<size_t>(n)] : nullptr;
}

const SubWAM* CItemWeapon::SelectMode(int n, const CVYXUnit* unit) const
{
    const bool holder = !unit || unit->GetId() == unitHoldingWeaponId;
    // -1 asks for a default: the current mode for the holder or when no unit is given, and the
    // first usable mode for another unit, which has no current mode on this weapon.
    if (n == -1) {
        if (holder && currentMode == -1) return nullptr;
        n = holder ? currentMode : 0;
    }
    return unit ? GetModeForUnit(unit, n) : GetMode(n);
}

int CItemWeapon::GetDeployTime() const
{
    const Weapon* data = WeaponOf(owner);
    return data ? data->deploytime : 0;
}

int CItemWeapon::GetOrigin() const
{
    const Weapon* data = WeaponOf(owner);
    return data ? data->originIndex : -1;
}

const CSoundSet* CItemWeapon::GetReloadSound() const { return ammoRecord ? &ammoRecord->reloadSound : nullptr; }

bool CItemWeapon::HoldsItems() const { return ammoItemId != -1 || HasAddons(); }

// Held items never hold items themselves, so weights, names, copies and
// releases that follow held ids cannot loop, whatever a save combines.
bool CItemWeapon::CanHold(const CItem& item) const { return &item != owner && !item.weapon.HoldsItems(); }

bool CItemWeapon::HasAddons() const { return visorAddonId >= 0 || muzzleAddonId >= 0 || additionalAddonId >= 0; }

// `i` must be 0 to 2 and is not checked. The order visor, muzzle, additional is the one
// FindAddonPosition lists the slots in, so both have to change together.
int* CItemWeapon::AddonPositions(int i)
{
    int* positions[] = {&visorAddonId, &muzzleAddonId, &additionalAddonId};
    return positions[i];
}

int* CItemWeapon::FindAddonPosition(int addonId)
{
    const Addon* data = AddonOf(GetGameItem(addonId));
    const Weapon* weaponData = WeaponOf(owner);
    if (!data || !weaponData) return nullptr;
    const int slots[] = {weaponData->visorslotIndex, weaponData->muzzleslotIndex, weaponData->additionalslotIndex};
    // The add-on's own slot list sets the priority. With add-on slots {8, 3} and a weapon whose
    // visor slot is 3 and muzzle slot is 8, the muzzle position is chosen, even if it is occupied.
    for (int slotType : data->ListOfAddonSlotIndex)
        for (int i = 0; i < 3; ++i)
            if (slotType == slots[i]) return AddonPositions(i);
    return nullptr;
}

// Returns the id the caller is left with: the add-on itself if it was refused, otherwise the one
// it replaced, or -1 if the position was empty. The replaced add-on's use passes to the caller.
int CItemWeapon::FitAddon(int addonId)
{
    int* position = FindAddonPosition(addonId);
    // A position is found only for a registered add-on, so the lookup here can be dereferenced.
    if (!position || !CanHold(*GetGameItem(addonId))) return addonId;
    const int old = *position;
    *position = addonId;
    GetItemManager()->AcquireItem(addonId);
    if (unitHoldingWeaponId != -1 && shouldCastEffectsOnUnit) {
        // The old add-on still has its use at this point, so its effect can still be looked up and
        // taken off the unit.
        RemoveAddonEffect(old);
        CastAddonEffect(addonId);
    }
    return old;
}

// Only empties the position and hands the use to the caller, who must release it. Gives -1 when
// the add-on is not fitted here.
int CItemWeapon::RemoveAddon(int addonId)
{
    // Without this, -1 would match the first empty position.
    if (addonId == -1) return -1;
    for (int i = 0; i < 3; ++i) {
        int* position = AddonPositions(i);
        if (*position != addonId) continue;
        *position = -1;
        if (unitHoldingWeaponId != -1 && shouldCastEffectsOnUnit) RemoveAddonEffect(addonId);
        return addonId;
    }
    return -1;
}

void CItemWeapon::CastAddonEffect(int addonId)
{
    const Addon* data = AddonOf(GetGameItem(addonId));
    if (holdingUnit && data) ChangeUnitEffect(holdingUnit, data->permanenteffectIndex, true);
}

void CItemWeapon::RemoveAddonEffect(int addonId)
{
    const Addon* data = AddonOf(GetGameItem(addonId));
    if (holdingUnit && data) ChangeUnitEffect(holdingUnit, data->permanenteffectIndex, false);
}

void CItemWeapon::ResetComposedName()
{
    // Without a template the earlier name is kept.
    if (owner && owner->GetTemplate()) composedName = owner->GetTemplate()->GetName();
}

// A one-handed weapon in an off-hand slot does not pass its effects on.
bool CItemWeapon::ExceptsOffHand(const SubNormalslot* slotTemplate) const
{
    return slotTemplate && slotTemplate->isOffHand && !(owner && owner->IsTwoHanded());
}

// Add-ons first (visor, muzzle, additional), then the weapon's own effect.
void CItemWeapon::CastOrRemoveEffects(bool cast)
{
    for (int id : {visorAddonId, muzzleAddonId, additionalAddonId}) {
        if (cast)
            CastAddonEffect(id);
        else
            RemoveAddonEffect(id);
    }
    const Weapon* data = WeaponOf(owner);
    if (holdingUnit && data) ChangeUnitEffect(holdingUnit, data->permanenteffectIndex, cast);
}

// Does not take effects off an earlier holder, so a weapon that changes hands is detached first.
void CItemWeapon::AttachToUnit(CVYXUnit* unit, bool castEffects, const SubNormalslot* slotTemplate)
{
    holdingUnit = unit;
    unitHoldingWeaponId = unit ? unit->GetId() : -1;
    shouldCastEffectsOnUnit = castEffects && !ExceptsOffHand(slotTemplate);
    // Needs `holdingUnit` set above, and comes before the rebuild, which reads the training flags
    // the unit has once the effects are cast.
    if (shouldCastEffectsOnUnit) CastOrRemoveEffects(true);
    RebuildModes();
}

// The decision is made again from `slotTemplate`, so it must be the slot the weapon was attached
// with; otherwise effects would stay on the unit or be removed without having been cast.
void CItemWeapon::DetachFromUnit(bool removeEffects, const SubNormalslot* slotTemplate)
{
    // Has to come before the holder is cleared, since without a unit no effect is removed.
    if (removeEffects && !ExceptsOffHand(slotTemplate)) CastOrRemoveEffects(false);
    holdingUnit = nullptr;
    unitHoldingWeaponId = -1;
    // The holder's training no longer counts, so modes that depended on it drop out.
    RebuildModes();
}

void CItemWeapon::ResolveHoldingUnit()
{
    const CBarracks* barracks = GBarracks();
    // Only the unit's id is saved, and this turns it back into a pointer. It neither casts effects
    // nor rebuilds the modes.
    holdingUnit = barracks ? barracks->Get(unitHoldingWeaponId) : nullptr;
}

// Mends a loaded weapon in order of dependence: the self-ammo flag, the held ids, the record they
// lead to, the mode list against that record and last the current position against the list. An
// earlier check of a later step would use values that may still change.
void CItemWeapon::CheckLoaded(int itemId)
{
    const bool selfAmmo = owner && owner->IsSelfAmmo();
    if (isSelfAmmo != selfAmmo) {
        tvk::LogPrintf("Item %d: isSelfAmmo set to what its template says\n", itemId);
        isSelfAmmo = selfAmmo;
    }
    CheckHeldId(ammoItemId, itemId, "ammoItemId", [](const CItem& item, int) { return item.IsAmmo(); });
    // A self-ammo weapon feeds from itself and keeps no separate magazine id.
    if (isSelfAmmo) ammoItemId = -1;
    for (int i = 0; i < 3; ++i)
        CheckHeldId(*AddonPositions(i), itemId, "add-on", [](const CItem& item, int) { return item.IsAddon(); });
    UpdateAmmoRecord();
    const size_t fireModes = ammoRecord ? ammoRecord->ListOfWAM.size() : 0;
    const size_t before = availableModes.size();
    // With two fire modes in the record, {0, 3, 1} becomes {0, 1}. Negative entries go too, and
    // without a record all of them do.
    std::erase_if(availableModes,
                  [fireModes](int index) { return static_cast<size_t>(static_cast<unsigned>(index)) >= fireModes; });
    if (availableModes.size() != before) tvk::LogPrintf("Item %d: fire modes outside its record dropped\n", itemId);
    if (currentMode != -1 && !IsValidModeIndex(currentMode)) {
        tvk::LogPrintf("Item %d: current mode %d cleared\n", itemId, currentMode);
        currentMode = -1;
    }
}

// `ammoRecord` and `holdingUnit` are pointers and are not written; after a load CheckLoaded and
// ResolveHoldingUnit find them again from the saved ids.
int CItemWeapon::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "CItemWeapon", name, groupMask, jrx::MDSField("ammoItemId", ammoItemId),
                          jrx::MDSField("currentMode", currentMode), jrx::MDSField("isSelfAmmo", isSelfAmmo),
                          jrx::MDSField("visorAddonId", visorAddonId), jrx::MDSField("muzzleAddonId", muzzleAddonId),
                          jrx::MDSField("additionalAddonId", additionalAddonId),
                          jrx::MDSField("unitHoldingWeaponId", unitHoldingWeaponId),
                          jrx::MDSField("shouldCastEffectsOnUnit", shouldCastEffectsOnUnit),
                          jrx::MDSField("availableModes", availableModes, true),
                          jrx::MDSField("modeTable", modeTable, true), jrx::MDSField("composedId", composedId),
                          jrx::MDSField("composedName", composedName));
}

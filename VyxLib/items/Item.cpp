/*
 * Answers what an item is, weighs and is called, whether it can fire and which items match it, and
 * moves rounds when a weapon is reloaded. The weapon, ammo and armour parts get a pointer back to
 * their item, so ConnectParts runs in each constructor. Magazines and fitted addons are items of
 * their own, referred to by id and looked up when needed. A save holds the template's name, from
 * which Serialize restores pointer, index and shape after a load.
 */
#include "VyxLib/items/Item.h"

#include "VyxLib/animation/ItemAnimSubject.h"

#include "VyxLib/database/CheckedFormat.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/units/VYXUnit.h"
#include "jrxkit/core/streams/MDSRecord.h"

namespace {

const Ammo* AmmoOf(const CItem* item)
{
    const SubItemTemplate* itemTemplate = item ? item->GetTemplate() : nullptr;
    return itemTemplate ? itemTemplate->ammo.get() : nullptr;
}

bool TemplateListedBy(const SubSubrace& subRace, const SubItemTemplate* itemTemplate)
{
    for (const SubArmour& entry : subRace.ListOfArmour)
        if (entry.armourTemplateIndex == itemTemplate->index) return true;
    return false;
}

// Whether a sub-race accepted by `matches` lists the template among its armours.
template <typename Match>
bool WearableBySubRace(const SubItemTemplate* itemTemplate, Match matches)
{
    // Who may wear a template is recorded in the sub-race table, not in the item, so each call
    // searches that table. A missing table or template means nobody.
    const CSubRaceList* subRaces = GetSubRaceList();
    if (!itemTemplate || !subRaces) return false;
    for (const SubSubrace& subRace : subRaces->list)
        if (matches(subRace) && TemplateListedBy(subRace, itemTemplate)) return true;
    return false;
}

// The attack kind of mode n for `unit`, kAttackNotLoaded when there is none.
int SelectedAttackKind(const CItem* item, int n, const CVYXUnit* unit)
{
    const SubWAM* mode = item && item->IsWeapon() ? item->weapon.SelectMode(n, unit) : nullptr;
    return mode ? mode->attackKind : kAttackNotLoaded;
}

const SubItemTemplate* AddonTemplate(int addonId)
{
    const CItem* addon = GetGameItem(addonId);
    return addon ? addon->GetTemplate() : nullptr;
}

bool SameAddonTemplates(const CItem* a, const CItem* b)
{
    // Templates are compared, not ids: two different visors of one template count as equal, and so
    // do two places without an addon, since both give null.
    return AddonTemplate(a->weapon.visorAddonId) == AddonTemplate(b->weapon.visorAddonId) &&
           AddonTemplate(a->weapon.muzzleAddonId) == AddonTemplate(b->weapon.muzzleAddonId) &&
           AddonTemplate(a->weapon.additionalAddonId) == AddonTemplate(b->weapon.additionalAddonId);
}

bool BothWeaponsOfOneTemplate(const CItem* a, const CItem* b)
{
    return a && b && a->IsWeapon() && b->IsWeapon() && a->GetTemplate() == b->GetTemplate();
}

bool IsAimedOrCloseKind(int attackKind) { return attackKind == kAttackRanged || attackKind == kAttackCloseCombat; }

}  // namespace

int CItemAmmo::GetCapacity() const
{
    const Ammo* data = AmmoOf(owner);
    return data ? data->capacity : 0;
}

bool CItemAmmo::IsRechargeable() const
{
    const Ammo* data = AmmoOf(owner);
    return data && data->isrechargable;
}

void CItemAmmo::SetRounds(int n)
{
    // A value out of range is ignored, not clamped: with a capacity of 30, setting 31 leaves the
    // count as it was. Without ammo data the capacity is 0 and only 0 is accepted.
    if (n < 0 || n > GetCapacity()) return;
    roundCount = n;
}

int CItemAmmo::TakeRounds()
{
    const int rounds = roundCount;
    roundCount = 0;
    return rounds;
}

// Stops at zero: removing 15 from 10 rounds takes 10.
void CItemAmmo::RemoveRounds(int n) { roundCount -= n < roundCount ? n : roundCount; }

int CItemAmmo::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "CItemAmmo", name, groupMask, jrx::MDSField("roundCount", roundCount));
}

int CItemAddon::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    return jrx::MDSRecord(flags, archive, "CItemAddon", name, groupMask, jrx::MDSField("dummy", dummy));
}

bool CItemArmour::IsWearableBySubRace(int subRaceKind) const
{
    return WearableBySubRace(owner ? owner->GetTemplate() : nullptr,
                             [subRaceKind](const SubSubrace& subRace) { return subRace.kind == subRaceKind; });
}

bool CItemArmour::IsWearableByHuman() const
{
    return owner && CItem::IsWearableByRace(kRaceHuman, owner->GetTemplate());
}

bool CItemArmour::IsWearableByAlien() const
{
    return owner && (CItem::IsWearableByRace(kRaceVeskaran, owner->GetTemplate()) ||
                     CItem::IsWearableByRace(kRaceVorekan, owner->GetTemplate()));
}

bool CItemArmour::IsWearableByRobot() const { return owner && CItem::IsRobotArmour(owner->GetTemplate()); }

bool CItem::IsWearableByRace(int raceKind, const SubItemTemplate* itemTemplate)
{
    const CRaceList* races = GetRaceList();
    if (!races) return false;
    return WearableBySubRace(itemTemplate, [races, raceKind](const SubSubrace& subRace) {
        // A sub-race names its race by index; one whose race is not in the table matches nothing.
        const Race* race = races->GetItem(subRace.raceIndex);
        return race && race->raceKind == raceKind;
    });
}

bool CItem::IsRobotArmour(const SubItemTemplate* itemTemplate) { return IsWearableByRace(kRaceRobot, itemTemplate); }

CItem::CItem() { ConnectParts(); }

CItem::CItem(const SubItemTemplate* source)
{
    // The template has to be in place before ConnectParts, which calls SetupSelfAmmo.
    SetTemplate(source);
    ConnectParts();
}

// The copy shares the tag but does not take over id, usage, putAfterLoad or marked. SetupSelfAmmo
// runs again at the end, since AssignFrom has worked on the weapon after ConnectParts ran it.
CItem::CItem(const CItem& other) : tagId(other.tagId)
{
    SetTemplate(other.itemTemplate);
    ConnectParts();
    weapon.AssignFrom(other.weapon);
    ammo.roundCount = other.ammo.roundCount;
    addon.dummy = other.addon.dummy;
    weapon.SetupSelfAmmo();
}

CItem::~CItem() { weapon.ReleaseHeldItems(); }

void CItem::MarkPutAfterLoad()
{
    // The flag is set before the held items are visited, and a marked item is not entered again,
    // so items that refer to each other cannot recurse without end. The test against `this` covers
    // a weapon whose ammo id is its own.
    putAfterLoad = true;
    for (const int held : {weapon.ammoItemId, weapon.visorAddonId, weapon.muzzleAddonId, weapon.additionalAddonId})
        if (CItem* item = GetGameItem(held); item && item != this && !item->putAfterLoad) item->MarkPutAfterLoad();
}

void CItem::ConnectParts()
{
    // Each part must point at its own item; a pointer taken over from a copied item would make the
    // part read the wrong template.
    weapon.SetOwner(this);
    ammo.SetOwner(this);
    armour.SetOwner(this);
    weapon.SetupSelfAmmo();
}

void CItem::SetTemplate(const SubItemTemplate* source)
{
    itemTemplate = source;
    if (!source) {
        templateIndex = -1;
        itemTemplateStringId.clear();
        shape = nullptr;
        return;
    }
    templateIndex = source->index;
    itemTemplateStringId = source->name.CStr();
    shape = source->GetShape();
}

void CItem::ResolveTemplate()
{
    const CItemTemplateList* templates = GetItemTemplateList();
    const SubItemTemplate* found =
        templates && !itemTemplateStringId.empty() ? templates->Find(itemTemplateStringId.c_str()) : nullptr;
    if (found) {
        SetTemplate(found);
        return;
    }
    // The name is kept when the table does not know it, so the next save can write it back;
    // SetTemplate(nullptr) would erase it.
    itemTemplate = nullptr;
    shape = nullptr;
    templateIndex = -1;
}

bool CItem::IsWeapon() const { return itemTemplate && itemTemplate->weapon; }
bool CItem::IsAmmo() const { return itemTemplate && itemTemplate->ammo; }
bool CItem::IsArmour() const { return itemTemplate && itemTemplate->armour; }
bool CItem::IsAddon() const { return itemTemplate && itemTemplate->addon; }
bool CItem::IsSelfAmmo() const { return IsWeapon() && IsAmmo(); }
// A shape 3 wide and 2 high is two-handed; 2 by 1 is too narrow and 3 by 3 too high.
bool CItem::IsTwoHanded() const { return shape && shape->width > 2 && shape->height <= 2; }
// An item without a shape counts as one cell, so it can still be placed in a grid.
int CItem::GetShapeWidth() const { return shape ? shape->width : 1; }
int CItem::GetShapeHeight() const { return shape ? shape->height : 1; }

float CItem::GetWeight() const
{
    if (!itemTemplate) return 0.0f;
    float weight = itemTemplate->weight;
    if (!itemTemplate->weapon) return weight;
    // A weapon that is ammunition itself is left out, since its ammo item can be the weapon and
    // GetWeight would then call itself endlessly. Rounds add nothing: a magazine weighs the same
    // full or empty.
    if (!itemTemplate->ammo)
        if (const CItem* magazine = weapon.GetAmmoItem()) weight += magazine->GetWeight();
    for (int addonId : {weapon.visorAddonId, weapon.muzzleAddonId, weapon.additionalAddonId})
        if (const CItem* fitted = GetGameItem(addonId)) weight += fitted->GetWeight();
    return weight;
}

tvk::CMLString CItem::GetName() const
{
    if (!itemTemplate) return tvk::CMLString();
    if (itemTemplate->weapon && weapon.HasAddons() && weapon.composedName.GetWide().GetLength() > 0)
        return weapon.composedName;
    return itemTemplate->GetName();
}

// A weapon reads "name, magazine rounds/capacity"; a magazine alone
// "magazine rounds/capacity"; a weapon that is its own ammunition
// "name rounds/capacity", or the bare name when its mode uses no rounds.
const tvk::CMLString& CItem::GetNameWithRounds(tvk::CMLString& text) const
{
    const CItem* magazine = nullptr;
    if (itemTemplate && itemTemplate->weapon)
        magazine = weapon.GetAmmoItem();
    else if (itemTemplate && itemTemplate->ammo)
        magazine = this;
    tvk::CMLString rounds;
    if (magazine) {
        const int count = magazine->ammo.roundCount;
        const int capacity = magazine->ammo.GetCapacity();
        // Self ammo is appended straight to the name and brings its own space, as in "Name 3/5",
        // while a magazine follows a comma, as in "Name, Magazine 12/30".
        if (IsSelfAmmo())
            rounds.SetWide(db::FormatChecked(u" %d/%d", {count, capacity}, "rounds"));
        else
            rounds.SetWide(db::FormatChecked(u"%s %d/%d", {magazine->GetName().GetWide(), count, capacity}, "rounds"));
    }
    if (magazine && !IsWeapon()) return text = rounds;
    text = GetName();
    if (!magazine) return text;
    if (IsSelfAmmo()) {
        const SubWAM* mode = weapon.GetCurrentMode();
        // Without a current mode the rounds are still shown; only a mode that consumes 0 hides
        // them.
        if (!mode || mode->consumption != 0) text.GetWide().AppendString(rounds.GetWide());
        return text;
    }
    text.GetWide().AppendCStr(u", ");
    text.GetWide().AppendString(rounds.GetWide());
    return text;
}

bool CItem::IsInterchangeable(const CItem* other) const
{
    if (!other) return false;
    if (other->id == id) return true;
    if (other->itemTemplate != itemTemplate) return false;
    // Weapons of one template differ when either has addons, unless both carry the same composedId
    // of 0 or more; -1 on both sides is no match. Rounds play no part.
    if (itemTemplate && itemTemplate->weapon &&
        (weapon.composedId < 0 || weapon.composedId != other->weapon.composedId) &&
        (weapon.HasAddons() || other->weapon.HasAddons()))
        return false;
    return true;
}

void CItem::ResolveHoldingUnit()
{
    if (IsWeapon()) weapon.ResolveHoldingUnit();
}

int CItem::GetModeShotKind(const SubWAM* mode)
{
    if (!mode) return 0;
    // The order of the tests decides: an autonomous mode is 6 whatever its damage type. Damage
    // kinds 8, 9 and 10 give 2, 3 and 4, and the rest give 5 with a scanner radius or 1 without. 0
    // means no mode or no damage type.
    if (mode->autonom) return 6;
    const CDmgTypeList* damageTypes = GetDmgTypeList();
    const SubDmgtype* damageType = damageTypes ? damageTypes->GetItem(mode->dmgtypeindex) : nullptr;
    if (!damageType) return 0;
    switch (damageType->kind) {
    case 8: return 2;
    case 9: return 3;
    case 10: return 4;
    default: break;
    }
    return mode->radius && mode->radius->isscanner ? 5 : 1;
}

int CItem::GetShotKind(const CItem* item)
{
    return item && item->IsWeapon() ? GetModeShotKind(item->weapon.GetCurrentMode()) : 0;
}

bool CItem::IsArmourRepairMode(const CItem* item) { return GetShotKind(item) == 4; }

bool CItem::IsCloseCombatMode(const CItem* item, int n, const CVYXUnit* unit)
{
    return SelectedAttackKind(item, n, unit) == kAttackCloseCombat;
}

bool CItem::IsAutonomousMode(const CItem* item, int n, const CVYXUnit* unit)
{
    return item && item->IsWeapon() && GetModeShotKind(item->weapon.SelectMode(n, unit)) == 6;
}

int CItem::CheckFire(const CItem* item, int rounds, int n, const CVYXUnit* unit)
{
    // The first obstacle met is the result: 5 for no weapon, 1 for no ammunition item, 3 for no
    // mode, 4 for a mode number out of range and 2 for too few rounds. 0 means that nothing stands
    // in the way.
    if (!item || !item->IsWeapon()) return 5;
    const CItemWeapon& weapon = item->weapon;
    const CItem* magazine = weapon.GetAmmoItem();
    if (!magazine || !magazine->IsAmmo()) return 1;
    const int count = unit ? weapon.CountModesForUnit(unit) : static_cast<int>(weapon.availableModes.size());
    if (count == 0) return 3;
    const bool holder = !unit || unit->GetId() == weapon.unitHoldingWeaponId;
    // The current mode applies to the unit that holds the weapon, or when no unit is given. For
    // another unit -1 means mode 0 of its own list, where the holder's number could pick a
    // different mode.
    if (n == -1) n = holder ? weapon.currentMode : 0;
    if (n < 0 || n >= count) return 4;
    const SubWAM* mode = unit ? weapon.GetModeForUnit(unit, n) : weapon.GetMode(n);
    if (!mode) return 3;
    // With -1 the need is one use of the mode, as the unit's combat values give it when there is a
    // unit. A need of 3 with 2 rounds left gives result 2.
    if (rounds == -1) rounds = unit ? unit->GetCombatValues().GetConsumption(mode) : mode->consumption;
    return magazine->ammo.roundCount < rounds ? 2 : 0;
}

bool CItem::CanFire(const CItem* item, int rounds, int n, const CVYXUnit* unit)
{
    return item && CheckFire(item, rounds, n, unit) == 0;
}

bool CItem::IsTwinWeapon(const CItem* a, const CItem* b)
{
    if (!BothWeaponsOfOneTemplate(a, b) || !SameAddonTemplates(a, b)) return false;
    const SubWAM* mode = a->weapon.GetCurrentMode();
    return mode == b->weapon.GetCurrentMode() && IsAimedOrCloseKind(a->weapon.GetCurrentModeKind());
}

bool CItem::IsTwinWeaponLoose(const CItem* a, const CItem* b)
{
    if (!BothWeaponsOfOneTemplate(a, b) || !SameAddonTemplates(a, b)) return false;
    const bool aLoaded = a->weapon.GetAmmoItem() != nullptr;
    const bool bLoaded = b->weapon.GetAmmoItem() != nullptr;
    // Unlike in IsTwinWeapon, an empty weapon is not held to the other's mode: two empty ones
    // match, with one loaded its mode kind alone decides, and with both loaded the modes must be
    // equal too.
    if (aLoaded) {
        if (bLoaded && a->weapon.GetCurrentMode() != b->weapon.GetCurrentMode()) return false;
        return IsAimedOrCloseKind(a->weapon.GetCurrentModeKind());
    }
    return !bLoaded || IsAimedOrCloseKind(b->weapon.GetCurrentModeKind());
}

bool CItem::HasSameModes(const CItem* a, const CItem* b)
{
    if (!BothWeaponsOfOneTemplate(a, b)) return false;
    if (a->weapon.GetAmmoRecord() != b->weapon.GetAmmoRecord()) return false;
    if (a->weapon.availableModes.size() != b->weapon.availableModes.size()) return false;
    // Modes are compared place by place, so the same modes in another order do not match; on true,
    // a mode number picks the same mode in both weapons.
    for (int i = 0; i < static_cast<int>(a->weapon.availableModes.size()); ++i)
        if (a->weapon.GetMode(i) != b->weapon.GetMode(i)) return false;
    return true;
}

bool CItem::ReloadWeapon(CItem* weaponItem, CItem* magazine, int& returned)
{
    // On success `returned` names the item that goes back to the caller together with a use of it,
    // or stays -1 when nothing goes back.
    returned = -1;
    if (!weaponItem || !magazine || !weaponItem->IsWeapon() || !magazine->IsAmmo() ||
        !weaponItem->weapon.AcceptsAmmo(magazine->id))
        return false;
    CItemWeapon& weapon = weaponItem->weapon;
    CItem* loaded = weapon.GetAmmoItem();
    if (!loaded) return weapon.LoadAmmo(magazine->id, returned);
    if (loaded == magazine) return false;
    if (loaded->GetTemplate() == magazine->GetTemplate()) {
        // A magazine of the same template tops up the loaded one instead of replacing it. With
        // capacity 30, 20 loaded and 15 offered, the room is 10, so 10 move and 5 stay. An offered
        // magazine emptied this way is not returned; if the loaded one is already full, the
        // offered one goes back unchanged and the result is still true.
        if (!loaded->ammo.IsFull()) {
            const int room = loaded->ammo.GetCapacity() - loaded->ammo.roundCount;
            const int offered = magazine->ammo.roundCount;
            const int moved = offered < room ? offered : room;
            loaded->ammo.roundCount += moved;
            magazine->ammo.roundCount -= moved;
            if (magazine->ammo.roundCount == 0) return true;
        }
        returned = magazine->id;
        // The exchange below hands over a use along with `returned`, so one is added here and the
        // caller can treat both cases alike.
        GetItemManager()->AcquireItem(magazine);
        return true;
    }
    if (!weapon.LoadAmmo(magazine->id, returned)) return false;
    CItemManager* manager = GetItemManager();
    const CItem* old = manager->GetItem(returned);
    // The old magazine goes back only with rounds in it; the use of an empty one is released here
    // and the caller gets -1.
    if (old && old->IsAmmo() && old->ammo.roundCount == 0) {
        manager->ReleaseItem(returned);
        returned = -1;
    }
    return true;
}

int CItem::Serialize(int flags, jrx::CMDSArchive& archive, const tvk::CString& name, int groupMask)
{
    // The armour part has no field, as its answers here come from the template.
    const int result =
        jrx::MDSRecord(flags, archive, "CItem", name, groupMask, jrx::MDSField("id", id), jrx::MDSField("tagId", tagId),
                       jrx::MDSField("itemTemplateStringId", itemTemplateStringId), jrx::MDSField("usage", usage),
                       jrx::MDSField("putAfterLoad", putAfterLoad), jrx::MDSField("marked", marked),
                       jrx::MDSField("weapon", weapon), jrx::MDSField("ammo", ammo), jrx::MDSField("addon", addon));
    // This must follow the record, which brings in the name that is looked up.
    if (flags & jrx::kMDSLoad) ResolveTemplate();
    return result;
}

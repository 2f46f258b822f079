/*
 * Appends a small set of item records to the tables of a CSharedData, where records refer to each
 * other by position. The enums fix those positions in advance, so BuildItemWorld has to add its
 * records in enum order, on top of the two templates the unit database already holds. Effect
 * positions are known only at run time and come back in SWorldEffects. CountHolders works on the
 * live registry and inventories instead, and recounts from them who holds which item.
 */
#pragma once
// The item tests' world: the small unit database (UnitDatabase.h) plus item
// tables built in memory (shapes, body slots, weapon modes, handling groups,
// a pistol, a rifle taking two magazine types, a self-ammunition grenade, a
// scope enabling a mode, a silencer, a combat armour with hand slots and
// bags, a robot armour). Also used by the fuzzer and the benchmarks.
#include <map>
#include <memory>
#include <vector>

#include "VyxLib/items/ItemManager.h"
#include "VyxLib/tests/units/UnitDatabase.h"

namespace itemtest {

using unittest::AddRecord;

// Positions of the world's records.
enum EShape : int { kShape1x1, kShape2x1, kShape2x2, kShape4x2, kShapeA2x2, kShapeVyx, kShapeBag4x4 };
// The order must match the AddSlot calls in BuildItemWorld. A slot inserted in only one of the two
// places shifts those after it, and the armours would then list the wrong slots.
enum ESlot : int { kMainHand, kOffHand, kDoubleHand, kBag, kRobotHand, kVyxHold, kBagLarge, kBelt };
enum EWeaponMode : int { kModeSingle, kModeBurst, kModeSniper, kModeThrow };
enum EGroup : int { kCommonGroup, kHeavyGroup };
// Values count on from 2, so the rifle is 3, its clip 5 and the helmet lamp 12. The AddTemplate
// calls must keep the same order.
enum ETemplate : int {
    kPistol = 2,  // after the unit database's two armours
    kRifle,
    kPistolClip,
    kRifleClip,
    kRifleDrum,
    kGrenade,
    kScope,
    kSilencer,
    kCombatArmour,
    kRobotArmour,
    kHelmetLamp,
};
// Add-on slot types.
enum EAddonSlot : int { kVisorSlot = 1, kMuzzleSlot = 2, kHeadSlot = 3 };

// Positions in data.effect.list, -1 until BuildItemWorld fills them in. Pistol, rifle, silencer,
// armour and lamp have an effect each, so a test can tell from the effect which item it came from.
struct SWorldEffects {
    int burstTraining = -1;  // kind "WeaponModeNew-training" for Burst
    int burstGroup = -1;     // a group holding burstTraining (and itself)
    int sniperAddon = -1;    // kind "WeaponModeNew-addOn" for Sniper: the scope's effect
    int pistol = -1;         // plain permanent effects of the items
    int rifle = -1;
    int silencer = -1;
    int armour = -1;
    int lamp = -1;
};

inline SubShape& AddShape(CSharedData& data, const char* name, int width, int height)
{
    SubShape& shape = AddRecord(data.shape.list, name);
    shape.width = width;
    shape.height = height;
    return shape;
}

inline void AddSlot(CSharedData& data, const char* name, int shape, bool hands)
{
    SubNormalslot& slot = AddRecord(data.normalslot.list, name);
    slot.shapeIndex = shape;
    slot.arehands = hands;
    // The flag is derived from the name, so renaming the OffHand record would clear it without any
    // error.
    slot.isOffHand = slot.name.Equals("OffHand");
}

inline SubWAM FireMode(int weaponMode, int consumption = 1)
{
    SubWAM mode;
    mode.weaponmodeindex = weaponMode;
    mode.consumption = consumption;
    mode.ranged = std::make_shared<Rangedweapon>();
    mode.attackKind = kAttackRanged;
    return mode;
}

inline SubWeaponAmmo AmmoEntry(int ammoTemplate, std::vector<SubWAM> modes)
{
    SubWeaponAmmo entry;
    entry.ammoITIndex = ammoTemplate;
    entry.ListOfWAM = std::move(modes);
    return entry;
}

inline SubItemTemplate& AddTemplate(CSharedData& data, const char* name, float weight, int group = kCommonGroup)
{
    SubItemTemplate& item = AddRecord(data.itemTemplate.list, name);
    item.weight = weight;
    item.equiphandlinggroupIndex = group;
    return item;
}

inline std::shared_ptr<Weapon> MakeWeapon(int shape, int weaponClass, int effect)
{
    auto weapon = std::make_shared<Weapon>();
    weapon->shapeIndex = shape;
    weapon->weaponClass = weaponClass;
    weapon->permanenteffectIndex = effect;
    return weapon;
}

inline std::shared_ptr<Ammo> MakeAmmo(int capacity)
{
    auto ammo = std::make_shared<Ammo>();
    ammo->capacity = capacity;
    ammo->shapeIndex = kShape1x1;
    return ammo;
}

inline std::shared_ptr<Armour> MakeArmour(std::vector<SubArmourNormalSlot> slots, int effect)
{
    auto armour = std::make_shared<Armour>();
    armour->ListOfArmourNormalSlot = std::move(slots);
    armour->permanenteffectIndex = effect;
    armour->ListOfProtection = {0.0f, 0.0f};
    return armour;
}

inline std::shared_ptr<Addon> MakeAddon(std::vector<int> slots, int effect, bool armourAddon = false)
{
    auto addon = std::make_shared<Addon>();
    addon->ListOfAddonSlotIndex = std::move(slots);
    addon->permanenteffectIndex = effect;
    addon->isarmouraddon = armourAddon;
    return addon;
}

// Adds the item tables to a database built by unittest::BuildUnitDatabase.
inline SWorldEffects BuildItemWorld(CSharedData& data)
{
    // These two are set outside data, so they are not confined to the database being built.
    CreatureWeight = 80.0f;
    VYXcapacity = 1000.0f;
    AddShape(data, "1x1", 1, 1);
    AddShape(data, "2x1", 2, 1);
    AddShape(data, "2x2", 2, 2);
    AddShape(data, "4x2", 4, 2);
    AddShape(data, "A2x2", 2, 2);
    AddShape(data, "Vyx12x16", 12, 16);
    AddShape(data, "4x4", 4, 4);
    AddSlot(data, "MainHand", kShape2x2, true);
    AddSlot(data, "OffHand", kShape2x2, true);
    AddSlot(data, "DoubleHand", kShape4x2, true);
    AddSlot(data, "Bag", kShape4x2, false);
    AddSlot(data, "RobotHand", kShape4x2, true);
    AddSlot(data, "Vyx12x16", kShapeVyx, false);
    AddSlot(data, "BagLarge", kShapeBag4x4, false);
    AddSlot(data, "Belt", kShape2x1, false);

    // The two flags are set in three combinations. Single and Throw set both; Burst sets only
    // workwithoutaddon and is the mode of the training effect below; Sniper sets only iscommon and
    // is the mode of the scope's effect.
    SubWeaponmode& single = AddRecord(data.weaponmode.list, "Single");
    single.iscommon = single.workwithoutaddon = true;
    SubWeaponmode& burst = AddRecord(data.weaponmode.list, "Burst");
    burst.workwithoutaddon = true;
    AddRecord(data.weaponmode.list, "Sniper").iscommon = true;
    SubWeaponmode& toss = AddRecord(data.weaponmode.list, "Throw");
    toss.iscommon = toss.workwithoutaddon = true;

    AddRecord(data.equiphandlinggroup.list, "CommonEquipment").iscommon = true;
    AddRecord(data.equiphandlinggroup.list, "HeavyWeapon");

    SWorldEffects effects;
    effects.burstTraining = unittest::AddEffect(data, kEffectWeaponModeTraining, 1.0f);
    data.effect.list[static_cast<size_t>(effects.burstTraining)].atomic->weaponmodeIndex = kModeBurst;
    effects.burstGroup = unittest::AddEffect(data, kEffectGroup, 1.0f);
    // The group lists itself as its first child, so code that follows child effects meets a cycle
    // here and has to stop at a group it has already visited.
    data.effect.list[static_cast<size_t>(effects.burstGroup)].ListOfChildEffect = {effects.burstGroup,
                                                                                   effects.burstTraining};
    effects.sniperAddon = unittest::AddEffect(data, kEffectWeaponModeAddOn, 1.0f);
    data.effect.list[static_cast<size_t>(effects.sniperAddon)].atomic->weaponmodeIndex = kModeSniper;
    for (int* plain : {&effects.pistol, &effects.rifle, &effects.silencer, &effects.armour, &effects.lamp})
        *plain = unittest::AddEffect(data, kEffectAttributeMod, 1.0f);

    AddTemplate(data, "Pistol", 1.0f).weapon = MakeWeapon(kShape2x1, kWeaponClassPistol, effects.pistol);
    // Reaching the pistol through kPistol works only if exactly two templates came before it.
    // kPistolClip names a template added further down, which is fine because it is stored as a
    // plain number and only the finished table has to match.
    data.itemTemplate.list[kPistol].weapon->ListOfWeaponAmmo = {AmmoEntry(kPistolClip, {FireMode(kModeSingle)})};
    SubItemTemplate& rifle = AddTemplate(data, "Rifle", 4.0f, kHeavyGroup);
    rifle.weapon = MakeWeapon(kShape4x2, kWeaponClassRifle, effects.rifle);
    rifle.weapon->visorslotIndex = kVisorSlot;
    rifle.weapon->muzzleslotIndex = kMuzzleSlot;
    // Only the clip's entry offers Sniper, so the drum never does, scope or not. A full clip of 30
    // divides evenly by the burst's consumption of 3, while the drum's 50 leaves 2 over.
    rifle.weapon->ListOfWeaponAmmo = {
        AmmoEntry(kRifleClip, {FireMode(kModeSingle), FireMode(kModeBurst, 3), FireMode(kModeSniper)}),
        AmmoEntry(kRifleDrum, {FireMode(kModeSingle), FireMode(kModeBurst, 3)})};
    AddTemplate(data, "PistolClip", 0.2f).ammo = MakeAmmo(10);
    AddTemplate(data, "RifleClip", 0.5f).ammo = MakeAmmo(30);
    AddTemplate(data, "RifleDrum", 1.5f).ammo = MakeAmmo(50);
    SubItemTemplate& grenade = AddTemplate(data, "Grenade", 0.5f);
    grenade.weapon = MakeWeapon(kShape1x1, kWeaponClassThrowing, -1);
    // The grenade names its own template as its ammunition, so it needs both a weapon and an ammo
    // part, the latter with capacity 1.
    grenade.weapon->ListOfWeaponAmmo = {AmmoEntry(kGrenade, {FireMode(kModeThrow)})};
    grenade.ammo = MakeAmmo(1);
    AddTemplate(data, "Scope", 0.3f).addon = MakeAddon({kVisorSlot}, effects.sniperAddon);
    AddTemplate(data, "Silencer", 0.4f).addon = MakeAddon({kMuzzleSlot}, effects.silencer);
    SubItemTemplate& armour = AddTemplate(data, "CombatArmour", 10.0f);
    // The bag slot is 4 by 2 cells, enough for eight 1x1 clips. Tests find slots such as Bag and
    // DoubleHand by name, so the names matter as much as the positions.
    armour.armour = MakeArmour({{kMainHand, 1}, {kOffHand, 1}, {kDoubleHand, 1}, {kBag, 1}, {kBagLarge, 1}, {kBelt, 1}},
                               effects.armour);
    armour.armour->headslotIndex = kHeadSlot;
    AddTemplate(data, "RobotArmour", 20.0f).armour = MakeArmour({{kRobotHand, 2}, {kBag, 1}}, -1);
    AddTemplate(data, "HelmetLamp", 0.2f).addon = MakeAddon({kHeadSlot}, effects.lamp, true);
    // The robot's list is cut or grown to exactly one entry before that entry is pointed at the
    // robot armour.
    data.subrace.list[unittest::kRobotWalking].ListOfArmour.resize(1);
    data.subrace.list[unittest::kRobotWalking].ListOfArmour[0].armourTemplateIndex = kRobotArmour;
    return effects;
}

// The holders of every id: the weapons of the registry, the inventories
// given and the ids the caller holds (an id once per use). The registry's
// central rule is that each item's use count equals its holders.
inline std::map<int, int> CountHolders(const std::vector<const Inventory*>& inventories, const std::vector<int>& held)
{
    std::map<int, int> holders;
    for (int id : held) ++holders[id];
    const CItemManager* manager = GetItemManager();
    // Going through the whole registry also finds clips and add-ons inside weapons that no
    // inventory holds, such as a loaded rifle known only to the caller. Without a manager this
    // part counts nothing, and empty registry places are skipped.
    for (int i = 0; manager && i < manager->Size(); ++i) {
        const CItem* item = manager->GetItem(i);
        if (!item) continue;
        for (int id : {item->weapon.ammoItemId, item->weapon.visorAddonId, item->weapon.muzzleAddonId,
                       item->weapon.additionalAddonId})
            if (id != -1) ++holders[id];
    }
    for (const Inventory* inventory : inventories) {
        for (const std::unique_ptr<InventorySlot>& slot : inventory->ListOfInventorySlots)
            if (slot)
                for (const InventoryItem& entry : slot->items) ++holders[entry.itemId];
        // Add-ons fitted to the armour are kept outside the slots and need their own count; -1
        // marks an empty place.
        for (int id : {inventory->headSlotAddonId, inventory->handSlotAddonId, inventory->additionalSlotAddonId})
            if (id != -1) ++holders[id];
    }
    // An id without a holder is absent rather than zero. A clip loaded in a rifle and also listed
    // in held counts 2, once for each.
    return holders;
}

}  // namespace itemtest

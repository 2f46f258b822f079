// Saves a registry of weapons, magazines, add-ons and armours and two
// inventories holding them, then rewrites their saved fields from the input
// (ids, uses, tags, flags, template and slot names, list counts, mode tables,
// grid cells and entries) and loads them back with their after-load steps.
// Then it places, reloads, weighs, names and copies as the game would, and
// checks that the registry and the slots keep their rules.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/units/UnitSaveSupport.h"

namespace {

using namespace itemtest;

// Rewrite puts one of these in place of any saved STR value, whatever field it belongs to, so a
// slot name such as "RobotHand" can land where another kind of name was saved.
const char* const kNames[] = {"Pistol", "Rifle",    "RifleClip", "RifleDrum",    "Grenade", "Scope",   "Silencer",
                              "Bag",    "MainHand", "RobotHand", "CombatArmour", "",        "Nothing", "Vyx12x16"};

// The constructor fills the shared data that Template later reads through GSharedData(), so a
// world must exist before any item is made. Template does not check its index; callers pass the
// item constants of the test world.
struct SWorld {
    SWorld()
    {
        CSharedData& data = *CreateSharedData(nullptr);
        unittest::BuildUnitDatabase(data);
        BuildItemWorld(data);
    }
    const SubItemTemplate* Template(int index) const
    {
        return &GSharedData()->itemTemplate.list[static_cast<size_t>(index)];
    }
};

// The saved texts of a small but complete equipment state.
struct SSaved {
    std::string registry;
    std::string soldier;
    std::string robot;
};

// Builds the state once through the ordinary item calls, so the texts that Rewrite starts from
// describe items that were really loaded, fitted and placed. The clip gets its 12 rounds before it
// goes into the rifle, and all three records are taken last, after every placement.
SSaved SaveBaseState(const SWorld& world)
{
    CItemManager manager;
    Inventory soldier;
    soldier.SetArmourByIndex(kCombatArmour);
    Inventory robot;
    robot.SetArmourByIndex(kRobotArmour);
    auto make = [&](int index) { return manager.CreateItem(world.Template(index)); };
    int out = -1;
    CItem* rifle = make(kRifle);
    CItem* clip = make(kRifleClip);
    clip->ammo.roundCount = 12;
    rifle->weapon.LoadAmmo(clip->id, out);
    rifle->weapon.FitAddon(make(kScope)->id);
    rifle->weapon.FitAddon(make(kSilencer)->id);
    rifle->weapon.RebuildModes();
    soldier.PlaceItemByName(rifle->id, 0, 0, "DoubleHand", out);
    soldier.PlaceItemByName(make(kRifleDrum)->id, 0, 0, "Bag", out);
    soldier.PlaceItemByName(make(kGrenade)->id, 3, 1, "Bag", out);
    soldier.FitAddon(make(kHelmetLamp)->id, -1);
    robot.PlaceItemByName(make(kPistol)->id, 0, 0, "RobotHand", out);
    robot.PlaceItemByName(make(kPistolClip)->id, 1, 1, "Bag", out);
    soldier.MarkItemsPutAfterLoad();
    return {unittest::SaveRecord(manager), unittest::SaveRecord(soldier), unittest::SaveRecord(robot)};
}

// Each value line may take a value from the input instead of its own.
std::string Rewrite(FuzzedDataProvider& input, const std::string& text)
{
    std::istringstream lines(text);
    std::string out;
    std::string line;
    while (std::getline(lines, line)) {
        const size_t start = line.find_first_not_of(" \t");
        // A list element has no field name: its type keyword is the first word on the line.
        const bool element = start != std::string::npos && line.compare(start, 4, "INT ") == 0;
        // One bool is drawn for every line, changeable or not. Once the input is spent the draw
        // gives false, so the remaining lines keep their saved values, and an empty input loads
        // the base state as it was saved.
        const bool change = input.ConsumeBool();
        if (change && line.find(" INT ") != std::string::npos) {
            // The narrow range stays close to real item ids and just outside them; the full int
            // range reaches the extremes.
            const int value = input.ConsumeBool() ? input.ConsumeIntegralInRange(-3, 40) : input.ConsumeIntegral<int>();
            // Keeps everything up to the value: in "id INT 5" the match is at 2, so the first 7
            // characters, "id INT ", stay and the new number follows.
            line = line.substr(0, line.find(" INT ") + 5) + std::to_string(value);
        } else if (change && line.find(" ARRAY ") != std::string::npos) {
            // Only the count changes. The element lines below it stay, so the loader may meet more
            // or fewer elements than announced.
            line = line.substr(0, line.find(" ARRAY ") + 7) + std::to_string(input.ConsumeIntegralInRange(0, 20));
        } else if (change && line.find(" BOOL ") != std::string::npos) {
            line = line.substr(0, line.find(" BOOL ") + 6) + (input.ConsumeBool() ? "TRUE" : "FALSE");
        } else if (change && line.find(" STR ") != std::string::npos) {
            line = line.substr(0, line.find(" STR ") + 5) + "\"" + input.PickValueInArray(kNames) + "\"";
        } else if (change && element) {
            line = line.substr(0, start + 4) + std::to_string(input.ConsumeIntegralInRange(-3, 40));
        }
        out += line + "\n";
    }
    return out;
}

// Traps in every build, unlike assert, which NDEBUG removes.
void Require(bool rule)
{
    if (!rule) __builtin_trap();
}

// Walks down from the top so that the last empty place seen is the lowest. With size 5 and places
// 2 and 4 empty, lowestFree goes 5, 4, 2, and GetFreeOffset must answer 2; with no gap it must
// answer the size.
void CheckRegistry(const CItemManager& manager)
{
    int lowestFree = manager.Size();
    for (int i = manager.Size() - 1; i >= 0; --i) {
        const CItem* item = manager.GetItem(i);
        if (!item) {
            lowestFree = i;
            continue;
        }
        Require(item->id == i);
        Require(item->tagId <= manager.GetLastTagId());
        // An item must not be its own magazine or add-on.
        for (int id : {item->weapon.ammoItemId, item->weapon.visorAddonId, item->weapon.muzzleAddonId,
                       item->weapon.additionalAddonId})
            Require(id != i);
    }
    Require(manager.GetFreeOffset() == lowestFree);
}

// Every cell names -1 or an entry listed once whose rectangle holds it.
void CheckSlots(const Inventory& inventory)
{
    for (const std::unique_ptr<InventorySlot>& slot : inventory.ListOfInventorySlots) {
        if (!slot) continue;
        for (int n = 0; n < slot->GetItemCount(); ++n) {
            const InventoryItem& entry = *slot->GetEntry(n);
            // The search gives one index per id, so two entries with the same id could not both
            // pass.
            Require(slot->FindEntryIndex(entry.itemId) == n);
            const CItem* item = slot->GetPlacedItem(n);
            // An entry whose item is gone has no shape to compare with the cells.
            if (!item) continue;
            for (int y = 0; y < item->GetShapeHeight(); ++y)
                for (int x = 0; x < item->GetShapeWidth(); ++x)
                    Require(slot->GetCell(entry.posX + x, entry.posY + y) == entry.itemId);
        }
        for (int y = 0; y < slot->GetHeight(); ++y)
            for (int x = 0; x < static_cast<int>(slot->grid[static_cast<size_t>(y)].size()); ++x) {
                // The reverse of the check above: a filled cell must belong to a listed entry,
                // which catches cells left behind after a removal.
                const int cell = slot->GetCell(x, y);
                Require(cell == -1 || slot->ContainsItem(cell));
            }
    }
}

// Plays up to 24 drawn steps and stops early when the input runs out. Ids and slot indexes are
// drawn from one below the valid range to one above it, so item and slot may be null in any step.
void Use(FuzzedDataProvider& input, CItemManager& manager, Inventory& inventory)
{
    const int slots = inventory.GetSlotCount();
    for (int step = 0; step < 24 && input.remaining_bytes() > 0; ++step) {
        const int id = input.ConsumeIntegralInRange(-1, manager.Size());
        InventorySlot* slot = inventory.GetSlot(input.ConsumeIntegralInRange(-1, slots));
        int column = input.ConsumeIntegralInRange(-2, 13);
        int row = input.ConsumeIntegralInRange(-2, 17);
        CItem* item = manager.GetItem(id);
        int out = -1;
        switch (input.ConsumeIntegralInRange(0, 6)) {
        case 0:
            // out holds -1 until a call sets it, and is passed to ReleaseItem as it stands.
            if (inventory.CanPlaceItem(id, column, row, slot, input.ConsumeBool(), input.ConsumeBool()) &&
                inventory.PlaceItem(id, column, row, slot, out))
                manager.ReleaseItem(out);
            break;
        case 1: {
            CItem* magazine = nullptr;
            const SubNormalslot* where = nullptr;
            if (inventory.FindBestAmmo(item, magazine, where, column, row) && CItem::ReloadWeapon(item, magazine, out))
                manager.ReleaseItem(out);
            break;
        }
        case 2: {
            tvk::CMLString text;
            if (item) item->GetNameWithRounds(text);
            inventory.GetTotalWeight();
            break;
        }
        case 3: {
            // The copy has to keep the slot rules by itself, and is destroyed before the registry
            // check that follows.
            Inventory copy(inventory);
            CheckSlots(copy);
            break;
        }
        case 4:
            if (item) manager.ReleaseItem(item->weapon.UnloadAmmo());
            break;
        case 5:
            if (slot) manager.ReleaseItem(slot->RemoveItemAt(input.ConsumeIntegralInRange(-1, 3)));
            break;
        default:
            // The drawn add-on id may be the item's own; CheckRegistry then demands that it was
            // not fitted.
            if (item) manager.ReleaseItem(item->weapon.FitAddon(input.ConsumeIntegralInRange(-1, manager.Size())));
            break;
        }
        // Checking after each step ties a broken rule to the operation that caused it.
        CheckRegistry(manager);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // Both statics are built on the first input and reused; world comes first because
    // SaveBaseState needs its templates.
    static const SWorld world;
    static const SSaved saved = SaveBaseState(world);
    FuzzedDataProvider input(bytes, size);
    CItemManager manager;
    unittest::LoadRecord(manager, Rewrite(input, saved.registry));
    CheckRegistry(manager);
    {
        Inventory soldier;
        Inventory robot;
        unittest::LoadRecord(soldier, Rewrite(input, saved.soldier));
        unittest::LoadRecord(robot, Rewrite(input, saved.robot));
        // Rewritten entries and cells may contradict each other, so the after-load step must run
        // before CheckSlots can demand the rules.
        soldier.CheckLoadedItems();
        robot.CheckLoadedItems();
        CheckSlots(soldier);
        CheckSlots(robot);
        Use(input, manager, input.ConsumeBool() ? soldier : robot);
    }
    // Both inventories are destroyed by now; the registry must keep its rules without them and
    // with new tags.
    manager.RenumberTags();
    CheckRegistry(manager);
    return 0;
}

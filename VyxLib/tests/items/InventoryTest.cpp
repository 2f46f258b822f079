/*
 * Places, finds, copies, saves and reloads items in inventories and single slots, and compares the
 * outcome with expected tables or with a plain scan. Items are known by ids, and the fixture's
 * manager counts the uses of each. A freshly made item has one use, owned by the test, and
 * whatever then holds the item adds its own. An item that is displaced or taken out comes back
 * together with its use. CheckUses is therefore given the inventories that hold items and the ids
 * the test still owns, an id appearing once per use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "VyxLib/tests/items/ItemFixture.h"
#include "VyxLib/tests/units/UnitSaveSupport.h"

namespace {

using namespace itemtest;

using Inventories = ItemFixture;

// An item put into a slot before the placement under test.
struct SPlaced {
    int itemTemplate;
    const char* slot;
    int column;
    int row;
};

TEST_F(Inventories, PlacementFollowsFitHandAndRobotRules)
{
    const std::vector<SPlaced> clipInBag = {{kPistolClip, "Bag", 2, 1}};
    // The bag is 4 x 2 and the armour 2 x 2, so the armour at column 1 covers both clips. A search
    // fails as well: the clip at 1, 0 blocks columns 0 and 1, and the one at 2, 1 blocks columns 1
    // and 2. With the second clip alone, column 0 is free.
    const std::vector<SPlaced> twoClipsInBag = {{kPistolClip, "Bag", 1, 0}, {kPistolClip, "Bag", 2, 1}};
    const std::vector<SPlaced> robotPistol = {{kPistol, "RobotHand", 0, 0}};
    // Only a loaded save holds a single hand and the double hand at once.
    const std::vector<SPlaced> pistolBesideRifle = {{kPistol, "MainHand", 0, 0}, {kRifle, "DoubleHand", 0, 0}};
    struct Row {
        const char* what;
        int armour;
        std::vector<SPlaced> before;
        int item;
        const char* slot;
        int column;
        int row;
        // With search set, the position may be changed to one that fits; without it the given
        // position is judged as it is.
        bool search;
        // With strict set, covering even one item is refused; otherwise a single covered item may
        // be displaced.
        bool strict;
        // Checked apart from landsIn: for the rifle over a rifle beside a pistol the query says
        // no, yet placing directly succeeds and displaces the rifle.
        bool can;
        int foundColumn;  // the position CanPlaceItem leaves
        int foundRow;
        // May differ from the slot asked for: a rifle sent to the main hand lands in the double
        // hand, and a pistol sent to the double hand lands in the main hand.
        const char* landsIn;  // null: PlaceItem is not tried
        int displaced;        // template of the displaced item, -1 for none
    } rows[] = {
        // clang-format off
        {"2x2 over one small item", kCombatArmour, clipInBag, unittest::kArmour, "Bag", 1, 0, false, false, true, 1, 0, "Bag", kPistolClip},
        {"strict refuses to cover", kCombatArmour, clipInBag, unittest::kArmour, "Bag", 1, 0, false, true, false, 1, 0, nullptr, -1},
        {"strict search finds room", kCombatArmour, clipInBag, unittest::kArmour, "Bag", 1, 0, true, true, true, 0, 0, "Bag", -1},
        {"strict search without room", kCombatArmour, twoClipsInBag, unittest::kArmour, "Bag", 1, 0, true, true, false, 1, 0, nullptr, -1},
        {"covering two items", kCombatArmour, twoClipsInBag, unittest::kArmour, "Bag", 1, 0, false, false, false, 1, 0, nullptr, -1},
        {"rifle to main hand beside a pistol", kCombatArmour, {{kPistol, "OffHand", 0, 0}}, kRifle, "MainHand", 0, 0, false, false, true, 0, 0, "DoubleHand", kPistol},
        {"rifle strictly beside a pistol", kCombatArmour, {{kPistol, "OffHand", 0, 0}}, kRifle, "MainHand", 0, 0, false, true, false, 0, 0, nullptr, -1},
        {"pistol to double hand", kCombatArmour, {{kRifle, "DoubleHand", 0, 0}}, kPistol, "DoubleHand", 0, 0, false, false, true, 0, 0, "MainHand", kRifle},
        {"rifle over a rifle beside a pistol", kCombatArmour, pistolBesideRifle, kRifle, "DoubleHand", 0, 0, false, false, false, 0, 0, "DoubleHand", kRifle},
        {"pistol over a pistol", kCombatArmour, {{kPistol, "MainHand", 0, 0}}, kPistol, "MainHand", 0, 0, false, false, true, 0, 0, "MainHand", kPistol},
        {"pistol strictly over a pistol", kCombatArmour, {{kPistol, "MainHand", 0, 0}}, kPistol, "MainHand", 0, 0, false, true, false, 0, 0, nullptr, -1},
        {"add-on into a bag", kCombatArmour, {}, kScope, "Bag", 0, 0, false, false, false, 0, 0, nullptr, -1},
        {"add-on into a hand", kCombatArmour, {}, kScope, "MainHand", 0, 0, false, false, false, 0, 0, nullptr, -1},
        {"robot weapon into a bag", kRobotArmour, {}, kPistol, "Bag", 0, 0, false, false, false, 0, 0, nullptr, -1},
        {"robot weapon mounted", kRobotArmour, {}, kPistol, "RobotHand", 0, 0, false, false, true, 0, 0, "RobotHand", -1},
        {"robot ammunition for its weapon", kRobotArmour, robotPistol, kPistolClip, "Bag", 0, 0, false, false, true, 0, 0, "Bag", -1},
        {"robot ammunition for no weapon", kRobotArmour, robotPistol, kRifleClip, "Bag", 0, 0, false, false, false, 0, 0, nullptr, -1},
        {"robot ammunition without weapon", kRobotArmour, {}, kPistolClip, "Bag", 0, 0, false, false, false, 0, 0, nullptr, -1},
        {"robot grenade mounted", kRobotArmour, {}, kGrenade, "RobotHand", 0, 0, false, false, false, 0, 0, nullptr, -1},
        {"robot grenade in a bag", kRobotArmour, robotPistol, kGrenade, "Bag", 0, 0, false, false, false, 0, 0, nullptr, -1},
        // clang-format on
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Inventory inventory;
        inventory.SetArmourByIndex(row.armour);
        for (const SPlaced& placed : row.before) {
            CItem* item = Make(placed.itemTemplate);
            int displaced = -1;
            InventorySlot* slot = inventory.GetSlot(inventory.FindSlotByName(placed.slot));
            // Goes to the slot directly, past the hand rules of the inventory; this is how a
            // pistol and a rifle can be held at once.
            ASSERT_TRUE(slot && slot->PutItem(item->id, placed.column, placed.row, displaced));
            // The slot has its own use by now. Giving up the test's use leaves the inventory as
            // the only holder.
            manager->ReleaseItem(item->id);
        }
        CItem* item = Make(row.item);
        // Passed to CanPlaceItem as variables because a search writes the found position back;
        // PlaceItem then uses that position.
        int column = row.column;
        int y = row.row;
        EXPECT_EQ(inventory.CanPlaceItemByName(item->id, column, y, row.slot, row.search, row.strict), row.can);
        EXPECT_EQ(column, row.foundColumn);
        EXPECT_EQ(y, row.foundRow);
        std::vector<int> held = {item->id};
        if (row.landsIn) {
            // Neither an id nor the -1 for none, so a result that was not written can be told from
            // an empty one.
            int displaced = -2;
            ASSERT_TRUE(inventory.PlaceItemByName(item->id, column, y, row.slot, displaced));
            EXPECT_TRUE(inventory.GetSlot(inventory.FindSlotByName(row.landsIn))->ContainsItem(item->id));
            EXPECT_EQ(manager->GetTemplate(displaced), row.displaced == -1 ? nullptr : Template(row.displaced));
            // The displaced item comes back with the use its slot had, which the test now has to
            // release.
            if (displaced != -1) held.push_back(displaced);
        }
        CheckUses({&inventory}, held);
        for (int id : held) manager->ReleaseItem(id);
    }
    // The inventories of the rows ended with the loop and the held uses are released, so no item
    // may be in use and the manager must be back at its start.
    CheckUses({});
    EXPECT_EQ(manager->GetFreeOffset(), 0);
}

TEST_F(Inventories, FreePositionsAreTheFirstFreeRectanglesInReadingOrder)
{
    unsigned seed = 7;
    // A small generator of its own, starting from a fixed seed, gives the same 300 grids in each
    // run. Unsigned overflow wraps by definition, and the higher bits are used because the low
    // ones of such a generator repeat quickly.
    auto next = [&seed](unsigned n) {
        seed = seed * 214013u + 2531011u;
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 300; ++round) {
        InventorySlot slot;
        slot.BuildGrid(1 + static_cast<int>(next(8)), 1 + static_cast<int>(next(8)));
        // About a third of the cells get an id from 0 to 2; -1 marks a free cell.
        for (std::vector<int>& cells : slot.grid)
            for (int& cell : cells) cell = next(3) == 0 ? static_cast<int>(next(3)) : -1;
        // Width and height run from 1 to 4 and the grid sides from 1 to 8, so some rectangles are
        // larger than the grid and have no position at all.
        const int width = static_cast<int>(next(4)) + 1;
        const int height = static_cast<int>(next(4)) + 1;
        // From -1 to 1, so it can equal the mark of a free cell or one of the ids in the grid.
        const int allowed = static_cast<int>(next(3)) - 1;
        int expectColumn = -1;
        int expectRow = -1;
        // The plain scan to compare with: rows outside, columns inside. Both loops stop once
        // expectRow is set, so the first hit counts.
        for (int y = 0; y < slot.GetHeight() && expectRow < 0; ++y)
            for (int x = 0; x < slot.GetWidth() && expectRow < 0; ++x)
                if (slot.IsRectFree(x, y, width, height, allowed)) {
                    expectColumn = x;
                    expectRow = y;
                }
        // Must still be -1 after a failed search, as the expected values are then.
        int column = -1;
        int row = -1;
        EXPECT_EQ(slot.FindFreePosition(column, row, width, height, allowed), expectRow >= 0) << round;
        EXPECT_EQ(column, expectColumn) << round;
        EXPECT_EQ(row, expectRow) << round;
    }
}

TEST_F(Inventories, SlotKindsComeFromTheTemplateName)
{
    // Becomes template 8 in the table below. Its name merely starts like that of the robot hand,
    // which must not make it one.
    AddSlot(*data, "RobotHands", kShape2x2, true);
    struct Row {
        int slot;
        int kind;
    } rows[] = {{kMainHand, InventorySlot::kMainHand},
                {kOffHand, InventorySlot::kOffHand},
                {kDoubleHand, InventorySlot::kDoubleHand},
                {kRobotHand, InventorySlot::kRobotHand},
                {kBag, InventorySlot::kBag},
                {kBagLarge, InventorySlot::kBag},
                {kBelt, InventorySlot::kOrdinary},
                {8, InventorySlot::kOrdinary}};
    for (const Row& row : rows) {
        InventorySlot slot;
        slot.SetTemplateByIndex(row.slot);
        EXPECT_EQ(slot.GetKind(), row.kind) << row.slot;
    }
    InventorySlot none;
    // An index beyond the list leaves the slot without a template and with an empty grid.
    none.SetTemplateByIndex(99);
    EXPECT_EQ(none.GetTemplate(), nullptr);
    EXPECT_EQ(none.GetHeight(), 0);
}

TEST_F(Inventories, SlotCopiesHoldClonesWithTheSameTags)
{
    Inventory source;
    source.SetArmourByIndex(kCombatArmour);
    CItem* rifle = Make(kRifle);
    int previous = -1;
    // The magazine is the second item made and so has id 1. Releasing that id below leaves the
    // rifle as its only holder.
    rifle->weapon.LoadAmmo(Magazine(kRifleClip, 5)->id, previous);
    manager->ReleaseItem(1);
    CItem* clip = Magazine(kPistolClip, 3);
    int displaced = -1;
    ASSERT_TRUE(source.PlaceItemByName(rifle->id, 0, 0, "DoubleHand", displaced));
    ASSERT_TRUE(source.PlaceItemByName(clip->id, 3, 1, "Bag", displaced));
    CItem* lamp = Make(kHelmetLamp);
    // FitAddon returns the id of the item left over for the caller; -1 means that nothing came
    // back.
    EXPECT_EQ(source.FitAddon(lamp->id, -1), -1);
    // From here on the source inventory holds the only uses, so the copy's own uses show up
    // clearly.
    manager->ReleaseItem(rifle->id);
    manager->ReleaseItem(clip->id);
    manager->ReleaseItem(lamp->id);

    Inventory copy(source);
    const InventorySlot* bag = copy.GetSlot(copy.FindSlotByName("Bag"));
    ASSERT_EQ(bag->GetItemCount(), 1);
    const CItem* clipCopy = bag->GetPlacedItem(0);
    // A copy holds clones: the id is new, while the tag stays and links the clone to its original.
    EXPECT_NE(clipCopy->id, clip->id);
    EXPECT_EQ(clipCopy->tagId, clip->tagId);
    // The grid has to be rewritten to the clone's id as well; a copied cell would still point at
    // the source's item.
    EXPECT_EQ(bag->GetCell(3, 1), clipCopy->id);
    EXPECT_EQ(bag->FindEntryIndexByTag(clip->tagId), 0);
    const CItem* rifleCopy = copy.GetDoubleHandItem();
    EXPECT_EQ(rifleCopy->tagId, rifle->tagId);
    // Cloning goes down into the weapon: its loaded magazine comes along with its 5 rounds.
    EXPECT_EQ(rifleCopy->weapon.GetAmmoItem()->ammo.roundCount, 5);
    EXPECT_NE(copy.headSlotAddonId, source.headSlotAddonId);
    EXPECT_EQ(manager->GetTemplate(copy.headSlotAddonId), Template(kHelmetLamp));
    EXPECT_FLOAT_EQ(copy.GetTotalWeight(), source.GetTotalWeight());
    CheckUses({&source, &copy});
    // Assigning to itself must not release the clones before copying them.
    copy = copy;
    // The clones have to survive this, since they share no uses with the source's items.
    source.Clear();
    CheckUses({&source, &copy});
}

TEST_F(Inventories, BestAmmunitionPrefersTheLoadedType)
{
    Inventory inventory;
    inventory.SetArmourByIndex(kCombatArmour);
    CItem* rifle = Make(kRifle);
    int previous = -1;
    // This magazine has id 1, which the last check lists as a use still owned by the test.
    rifle->weapon.LoadAmmo(Magazine(kRifleClip, 2)->id, previous);
    CItem* half = Magazine(kRifleClip, 15);
    CItem* drum = Magazine(kRifleDrum, 50);
    CItem* pistolClip = Magazine(kPistolClip, 10);
    int displaced = -1;
    inventory.PlaceItemByName(drum->id, 0, 0, "Bag", displaced);
    inventory.PlaceItemByName(half->id, 3, 1, "Bag", displaced);
    inventory.PlaceItemByName(pistolClip->id, 0, 0, "Belt", displaced);
    CItem* found = nullptr;
    const SubNormalslot* slot = nullptr;
    int column = -1;
    int row = -1;
    ASSERT_TRUE(inventory.FindBestAmmo(rifle, found, slot, column, row));
    // 15 rounds win over the 50 in the drum because the rifle is loaded with this type. The pistol
    // clip in the belt does not count.
    EXPECT_EQ(found, half);
    // The result names the slot by its template in the data, not by the slot object of the
    // inventory.
    EXPECT_EQ(slot, &data->normalslot.list[kBag]);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(row, 1);
    half->ammo.roundCount = 0;  // an empty magazine of the loaded type gives way
    ASSERT_TRUE(inventory.FindBestAmmo(rifle, found, slot, column, row));
    EXPECT_EQ(found, drum);
    ASSERT_TRUE(inventory.FindAmmoOfTemplate(rifle, kRifleDrum, found, slot, column, row));
    EXPECT_EQ(found, drum);
    // The clip of this type is empty and so not a find. The results are reset to null and -1
    // rather than keeping the drum from the call before.
    EXPECT_FALSE(inventory.FindAmmoOfTemplate(rifle, kRifleClip, found, slot, column, row));
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(column, -1);
    drum->ammo.roundCount = 0;
    EXPECT_FALSE(inventory.FindBestAmmo(rifle, found, slot, column, row));
    // The first argument is ammunition and not a weapon, so there is nothing to search for.
    EXPECT_FALSE(inventory.FindBestAmmo(pistolClip, found, slot, column, row));
    // The test's own use of each item is listed; the uses of the bag, the belt and the loaded
    // rifle come on top.
    CheckUses({&inventory}, {rifle->id, half->id, drum->id, pistolClip->id, 1});
}

TEST_F(Inventories, ArmourAddonsTakeTheirPositionsAndEffects)
{
    Inventory inventory;
    inventory.SetArmourByIndex(kCombatArmour);
    // A single position, so the second lamp below has to replace the first.
    EXPECT_EQ(inventory.GetAddonSlotCount(), 1);
    CItem* lamp = Make(kHelmetLamp);
    CItem* second = Make(kHelmetLamp);
    EXPECT_EQ(inventory.FitAddon(Make(kScope)->id, -1), 2);  // no position for a weapon add-on
    EXPECT_EQ(inventory.FitAddon(lamp->id, 0), -1);
    EXPECT_EQ(inventory.GetAddonSlotItem(0), lamp->id);
    EXPECT_EQ(inventory.FitAddon(second->id, -1), lamp->id);  // the old one comes back with its use
    // The first lamp is no longer fitted, so nothing is removed and no use comes back.
    EXPECT_EQ(inventory.RemoveAddon(lamp->id, -1), -1);
    std::unique_ptr<CVYXUnit> unit = unittest::MakeBareUnit();
    inventory.ApplyAddonEffects(unit.get());
    EXPECT_TRUE(unit->GetEffectMng().HasEffect(effects.lamp, -1));
    inventory.RemoveAddonEffects(unit.get());
    EXPECT_FALSE(unit->GetEffectMng().HasEffect(effects.lamp, -1));
    EXPECT_EQ(inventory.RemoveAddon(second->id, 0), second->id);
    // Each lamp appears twice: one use from Make and one handed back on being replaced or removed.
    // The scope, id 2 as the third item made, was refused and has just its first use.
    CheckUses({&inventory}, {lamp->id, lamp->id, second->id, second->id, 2});
}

TEST_F(Inventories, SavedInventoriesLoadBack)
{
    Inventory source;
    source.SetArmourByIndex(kCombatArmour);
    CItem* rifle = Make(kRifle);
    CItem* clip = Magazine(kRifleClip, 4);
    CItem* lamp = Make(kHelmetLamp);
    int displaced = -1;
    ASSERT_TRUE(source.PlaceItemByName(rifle->id, 0, 0, "DoubleHand", displaced));
    ASSERT_TRUE(source.PlaceItemByName(clip->id, 2, 1, "Bag", displaced));
    source.FitAddon(lamp->id, -1);
    // The record stores items by id, so it can be loaded only while the manager still knows them.
    const std::string text = unittest::SaveRecord(source);
    ASSERT_FALSE(text.empty());

    Inventory loaded;
    // The save carries the uses of what the loaded inventory holds.
    for (const CItem* item : {rifle, clip, lamp}) manager->AcquireItem(item->id);
    ASSERT_EQ(unittest::LoadRecord(loaded, text), 0);
    // Runs after the load to compare the loaded slots with the items.
    loaded.CheckLoadedItems();
    EXPECT_EQ(loaded.GetArmourIndex(), kCombatArmour);
    // The very same item, not a clone: loading shares it where copying an inventory would not.
    EXPECT_EQ(loaded.GetDoubleHandItem(), rifle);
    const InventorySlot* bag = loaded.GetSlot(loaded.FindSlotByName("Bag"));
    EXPECT_EQ(bag->GetKind(), InventorySlot::kBag);
    EXPECT_EQ(bag->GetCell(2, 1), clip->id);
    EXPECT_EQ(loaded.headSlotAddonId, lamp->id);
    EXPECT_EQ(loaded.GetAddonSlotCount(), 1);
    // Three holders for each item now: the source, the loaded inventory and the test.
    CheckUses({&source, &loaded}, {rifle->id, clip->id, lamp->id});
}

TEST_F(Inventories, LoadedSlotsDropEntriesThatDoNotFit)
{
    CItem* kept = Make(kPistolClip);
    CItem* outside = Make(unittest::kArmour);
    CItem* overlapping = Make(kPistolClip);
    CItem* stray = Make(kPistolClip);
    InventorySlot slot;
    slot.grid = {{kept->id, -1, -1, -1}, {-1, stray->id}};  // a short row and a cell no entry lists
    // Only the first entry can stay. The 2 x 2 armour at column 3 sticks out of a grid 4 wide, the
    // next clip lies on a taken cell, 77 is no item, and the last repeats the first.
    slot.items = {{0, 0, kept->id}, {3, 0, outside->id}, {0, 0, overlapping->id}, {1, 1, 77}, {0, 0, kept->id}};
    // The save gave the slot a use of each entry.
    for (const CItem* item : {kept, outside, overlapping, kept}) manager->AcquireItem(item->id);
    slot.CheckLoadedItems();
    // The longest row sets the width, and the short one is filled up to it.
    EXPECT_EQ(slot.GetWidth(), 4);
    EXPECT_EQ(slot.grid[1].size(), 4u);
    ASSERT_EQ(slot.GetItemCount(), 1);
    EXPECT_EQ(slot.GetPlacedItem(0), kept);
    EXPECT_EQ(slot.GetCell(0, 0), kept->id);
    // A cell naming an item that no entry lists is emptied.
    EXPECT_EQ(slot.GetCell(1, 1), -1);
    // One use from Make and two from the entries make 3; dropping the repeated entry leaves 2.
    EXPECT_EQ(kept->usage, 2);
    EXPECT_EQ(outside->usage, 1);
    EXPECT_EQ(overlapping->usage, 1);
    // No entry means the slot had no use of it, so emptying the cell must not release one.
    EXPECT_EQ(stray->usage, 1);
}

TEST_F(Inventories, LoadedGridsTakeTheTemplateShapeOrABoundedSize)
{
    const struct {
        const char* name;
        int slotTemplate;  // -1: none
        int width;
        int height;
    } cases[] = {
        {"a bag takes its 4x2 shape", kBag, 4, 2},
        {"no template keeps at most 64 x 64", -1, 64, 64},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CItem* inside = Make(kPistolClip);
        CItem* outside = Make(kPistolClip);
        InventorySlot source;
        if (c.slotTemplate != -1) source.SetTemplateByIndex(c.slotTemplate);
        // A small save that asks for millions of cells: many empty rows and one long row.
        source.grid.assign(2000, {});
        // One long row is enough: evening out 2000 rows to this width would take four million
        // cells.
        source.grid[0].assign(2000, -1);
        // The second position lies just past the last cell: in the bag, columns end at 3 and rows
        // at 1, and the item is at 4, 2.
        source.items = {{1, 1, inside->id}, {c.width, c.height, outside->id}};
        const std::string text = unittest::SaveRecord(source);
        // The source took no uses for these entries, so they are removed before it is destroyed
        // and could give back uses it does not own.
        source.items.clear();
        ASSERT_FALSE(text.empty());

        InventorySlot loaded;
        // The save gave the slot a use of each entry.
        for (const CItem* item : {inside, outside}) manager->AcquireItem(item->id);
        ASSERT_EQ(unittest::LoadRecord(loaded, text), 0);
        loaded.CheckLoadedItems();
        EXPECT_EQ(loaded.GetWidth(), c.width);
        EXPECT_EQ(loaded.GetHeight(), c.height);
        // The grid must be a full rectangle, whatever the lengths of the saved rows.
        EXPECT_TRUE(std::all_of(loaded.grid.begin(), loaded.grid.end(), [&c](const std::vector<int>& cells) {
            return cells.size() == static_cast<size_t>(c.width);
        }));
        ASSERT_EQ(loaded.GetItemCount(), 1);
        EXPECT_EQ(loaded.GetCell(1, 1), inside->id);
        // Dropping the entry gives back its use: one from Make, one from the save, less one.
        EXPECT_EQ(outside->usage, 1);
    }
}

}  // namespace

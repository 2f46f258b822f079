// The equipment grids and item moves through the harness with the test
// equipment window, driven with the mouse as a player would: items snapped
// to their cells and pushed back inside the grid, swaps that leave the other
// item on the cursor, reloads by dropping ammunition on a weapon, robot
// mounts, corpses, the hand rules, add-ons fitted and taken off, and after
// every move the registry's use counts match the item's holders.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/tests/support/WindowHarness.h"
#include "VyxLib/tests/windows/EquipmentGridsFixture.h"
#include "VyxLib/windows/ControlLookup.h"
#include "VyxLib/windows/ListFill.h"
#include "jrxkit/gui/window/GUIControl.h"

namespace wndtest {
namespace {

using namespace itemtest;

TEST_F(EquipmentGridsTest, ADroppedItemSnapsToTheNearestCellInsideTheGrid)
{
    // Where the pistol's (2 x 1) top-left corner is let go, in pixels from
    // the bag's (4 x 2) corner, and where it lands.
    struct SCase {
        // The bag is 4 x 2 and the pistol 2 x 1, so the last column it can start in is 4 - 2 = 2
        // and the last row is 2 - 1 = 1. That is why a drop at 90 pixels ends in column 2.
        int x, y;
        int column, row;
    } const kCases[] = {
        {0, 0, 0, 0},     {40, 30, 1, 1}, {70, 10, 2, 0},  // the nearest cell
        {90, 0, 2, 0},    {90, 40, 2, 1},                  // past the right edge: pushed back inside
        {-14, -14, 0, 0},                                  // before the first cell
    };
    for (const SCase& c : kCases) {
        // Each case starts with a new pistol in the first cell, and the slot is emptied at the end
        // so that the next one finds that cell free.
        const int pistol = Place(kPistol, "Bag", 0, 0);
        DragItemTo(pistol, "Bag", c.x, c.y);
        const InventoryItem* entry = Slot("Bag").FindEntry(pistol);
        ASSERT_NE(entry, nullptr) << c.x << "," << c.y;
        EXPECT_EQ(entry->posX, c.column) << c.x << "," << c.y;
        EXPECT_EQ(entry->posY, c.row) << c.x << "," << c.y;
        ExpectUsesMatchHolders();
        Slot("Bag").RemoveAll();
    }
}

TEST_F(EquipmentGridsTest, AnItemLargerThanTheGridFindsNoCellAndStaysWhereItWas)
{
    const int rifle = Place(kRifle, "Bag", 0, 0);
    DragItemTo(rifle, "Belt", 0, 0);
    EXPECT_TRUE(Slot("Bag").ContainsItem(rifle));
    // Both slots are checked, since an item copied to the belt while still lying in the bag would
    // pass the first expectation alone.
    EXPECT_EQ(Slot("Belt").GetItemCount(), 0);
    EXPECT_EQ(Window().GetDraggedControl(), nullptr);
    ExpectUsesMatchHolders();
}

TEST_F(EquipmentGridsTest, ADropOnACoveredCellSwapsAndTheOtherItemIsHeldUntilItIsPlaced)
{
    const int pistol = Place(kPistol, "Bag", 0, 0);
    const int grenade = Place(kGrenade, "Belt", 0, 0);
    DragItemTo(grenade, "Bag", 0, 0);
    EXPECT_TRUE(Slot("Bag").ContainsItem(grenade));
    EXPECT_FALSE(Slot("Bag").ContainsItem(pistol));
    EXPECT_EQ(HeldItem(), pistol) << "on the cursor in the next frame";
    // The pistol is in no inventory while it hangs on the cursor, so it has to be named as an
    // extra holder. Without it, its use of 1 would be compared with 0 holders.
    ExpectUsesMatchHolders({pistol});
    // A mere move keeps it on the cursor; a click on a free cell lets it go.
    MoveTo("Bag", 80, 40);
    harness.StepFrames(1);
    EXPECT_EQ(HeldItem(), pistol);
    // The spot is away from the grenade in the first cell. Dropping the pistol on top of it would
    // start another swap, and something would still be held.
    ClickAt("Bag", 80, 40);
    TakeErrorsAndStep();
    EXPECT_EQ(HeldItem(), -1);
    EXPECT_TRUE(Slot("Bag").ContainsItem(pistol));
    ExpectUsesMatchHolders();
}

TEST_F(EquipmentGridsTest, AmmunitionDroppedOnAWeaponReloadsIt)
{
    // The rifle holds a clip of 10 rounds; what is dropped on it, what it
    // then holds and what stays on the cursor.
    struct SCase {
        const char* what;
        int ammo, rounds;
        int loadedTemplate, loadedRounds;
        // In the first case 10 + 30 = 40 rounds meet a clip that takes 30, so 10 stay in the
        // dropped one. In the second, 10 + 5 = 15 fit and nothing is left. A drum is another
        // template, so the old clip comes out with its 10 rounds.
        int heldTemplate, heldRounds;  // -1: nothing held
    } const kCases[] = {
        {"a full clip tops up, the rest is held", kRifleClip, 30, kRifleClip, 30, kRifleClip, 10},
        {"a clip that fits is used up", kRifleClip, 5, kRifleClip, 15, -1, 0},
        {"another kind is swapped", kRifleDrum, 40, kRifleDrum, 40, kRifleClip, 10},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.what);
        const int rifle = Place(kRifle, "DoubleHand", 0, 0);
        Load(rifle, kRifleClip, 10);
        const int ammo = Place(c.ammo, "Belt", 0, 0);
        Items().GetItem(ammo)->ammo.roundCount = c.rounds;
        DragItemTo(ammo, "DoubleHand", 0, 0);
        const CItem* loaded = Items().GetItem(rifle)->weapon.GetAmmoItem();
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->GetTemplateIndex(), c.loadedTemplate);
        EXPECT_EQ(loaded->ammo.roundCount, c.loadedRounds);
        // With nothing held the id is -1, and the lookup is relied on to give null for it. The
        // expectation below then compares -1 with the -1 of the table.
        const CItem* held = Items().GetItem(HeldItem());
        EXPECT_EQ(held ? held->GetTemplateIndex() : -1, c.heldTemplate);
        if (held) {
            EXPECT_EQ(held->ammo.roundCount, c.heldRounds);
        }
        ExpectUsesMatchHolders(held ? std::vector<int>{held->id} : std::vector<int>{});
        // The cursor has to be empty before the next case, which begins with a drag of its own.
        // What was held stays in the store and does no harm there, as each case makes new items.
        DropHeldIntoStore();
        Slot("DoubleHand").RemoveAll();
        Slot("Belt").RemoveAll();
    }
}

TEST_F(EquipmentGridsTest, ARobotTakesAsManyItemsAsItHasMountsAndSendsADisplacedWeaponBack)
{
    MakeRobot();
    // Four mounts need four pistols at once. The stock of 3 is refused and stays whole; the stock
    // of 4 is taken completely and shows up as one entry in the slot.
    Slot("RobotHand").SetCount(4);
    for (const int stock : {3, 4}) {
        const int pistols = Stock(kPistol, stock);
        DragStoreItemTo(pistols, "RobotHand", 0, 0);
        EXPECT_EQ(Slot("RobotHand").GetItemCount(), stock == 4 ? 1 : 0) << stock;
        EXPECT_EQ(Window().GetStoreCount(pistols), stock == 4 ? 0 : stock) << stock;
        EXPECT_EQ(refused, stock == 3) << stock;
    }
    // Another pistol of the store displaces the mounted one, which goes back.
    const int more = Stock(kPistol, 4);
    DragStoreItemTo(more, "RobotHand", 0, 0);
    EXPECT_EQ(Window().GetStoreCount(more), 0);
    // Still one entry: it stands for the pistols on all four mounts, so the number of items in the
    // slot does not grow with them.
    EXPECT_EQ(Slot("RobotHand").GetItemCount(), 1);
    EXPECT_EQ(StoreCountOf(kPistol), 3 + 4) << "the three refused and the four displaced pistols";
    // Unlike a swap in the bag, the displaced weapon does not stay on the cursor here but goes
    // straight to the store.
    EXPECT_EQ(HeldItem(), -1);
    ExpectUsesMatchHolders();
}

TEST_F(EquipmentGridsTest, ATwoHandedItemHidesTheSingleHands)
{
    Window().RefreshUnitInventory();
    EXPECT_TRUE(IsShown("MainHand"));
    EXPECT_TRUE(IsShown("OffHand"));
    // IsShown() also answers false for a control that does not exist. The check after the rifle is
    // placed, where the same name must be shown, rules out a misspelt grid.
    EXPECT_FALSE(IsShown("DoubleHand"));
    Place(kRifle, "DoubleHand", 0, 0);
    Window().RefreshUnitInventory();
    EXPECT_FALSE(IsShown("MainHand"));
    EXPECT_FALSE(IsShown("OffHand"));
    EXPECT_TRUE(IsShown("DoubleHand"));
}

TEST_F(EquipmentGridsTest, TheRulesOfTheHandsTheUnitAndCorpses)
{
    // What may be dragged from the store into which grid.
    struct SCase {
        int itemTemplate;
        const char* grid;
        bool placed;
    } const kCases[] = {
        {kPistol, "MainHand", true},     {kPistolClip, "MainHand", false},  // pure ammunition stays out of the hands
        {kGrenade, "MainHand", true},    {kPistolClip, "Bag", true},          {kRifle, "Bag", true},
        {kCorpseTemplate, "Bag", false}, {kCorpseTemplate, "Vyx12x16", true},
    };
    for (const SCase& c : kCases) {
        // With a single piece in stock, a count of 0 after the drag means that it was placed, and
        // 1 that it was not.
        const int stocked = Stock(c.itemTemplate, 1);
        DragStoreItemTo(stocked, c.grid, 0, 0);
        const bool placed = Window().GetStoreCount(stocked) == 0;
        EXPECT_EQ(placed, c.placed) << c.itemTemplate << " into " << c.grid;
        // The flag must be the exact opposite of the outcome: an item that stays in the store
        // without an error fails, and so does one placed with an error.
        EXPECT_EQ(refused, !c.placed) << c.itemTemplate << " into " << c.grid;
        ExpectUsesMatchHolders();
        for (Inventory* inventory : {&unitInventory, &vehicleInventory})
            for (auto& slot : inventory->ListOfInventorySlots) slot->RemoveAll();
    }
}

TEST_F(EquipmentGridsTest, AnAddOnIsFittedFromTheStoreAndTakenBack)
{
    Window().RefreshUnitInventory();
    EXPECT_TRUE(IsShown("ControlUpgrade1"));
    EXPECT_FALSE(IsShown("ControlUpgrade2")) << "the armour has one add-on position";
    // Two pieces, so that one is left in the store while the other is worn, and the counts 2, 1
    // and 2 show each move.
    const int lamps = Stock(kHelmetLamp, 2);
    DragStoreItemOnto(lamps, "ControlUpgrade1");
    const int fitted = unitInventory.GetAddonSlotItem(0);
    // An ASSERT, because the next line uses the id to fetch the item and reads from it.
    ASSERT_GE(fitted, 0);
    EXPECT_EQ(Items().GetItem(fitted)->GetTemplateIndex(), kHelmetLamp);
    EXPECT_EQ(Window().GetStoreCount(lamps), 1);
    ExpectUsesMatchHolders();
    // The fitted lamp's control is searched inside its add-on position, since shown items in the
    // grids have controls of the same name.
    DragControlOnto(FindControl(FindControl(&Window(), "ControlUpgrade1"), "ControlInventoryItem"), "ControlItemPic");
    EXPECT_EQ(unitInventory.GetAddonSlotItem(0), -1);
    EXPECT_EQ(Window().GetStoreCount(lamps), 2);
    ExpectUsesMatchHolders();
}

TEST_F(EquipmentGridsTest, ADoubleClickOnAStoreItemEquipsItHandsFirst)
{
    const int pistols = Stock(kPistol, 2);
    const int clips = Stock(kPistolClip, 1);
    const int rifles = Stock(kRifle, 1);
    // The first pistol goes to the main hand and the second to the off hand. The clip is pure
    // ammunition and the rifle is not allowed for this unit, so both end up in bags.
    for (const int stocked : {pistols, pistols, clips, rifles}) {
        // The picture stands for one item at a time and must be set again before each double
        // click.
        StorePicture(stocked);
        ASSERT_TRUE(harness.DoubleClick("ControlItemPic"));
        TakeErrorsAndStep();
    }
    EXPECT_EQ(Slot("MainHand").GetItemCount(), 1);
    EXPECT_EQ(Slot("OffHand").GetItemCount(), 1);
    EXPECT_EQ(Slot("DoubleHand").GetItemCount(), 0) << "the unit may not use rifles";
    // The two bags are added up, so the test does not depend on which of them is filled first.
    EXPECT_EQ(Slot("Bag").GetItemCount() + Slot("BagLarge").GetItemCount(), 2)
        << "ammunition and the rifle go into bags";
    ExpectUsesMatchHolders();
}

}  // namespace
}  // namespace wndtest

namespace wndtest {
namespace {

using namespace itemtest;

// The random test picks an index below 7 from this list, so that number has to change along with
// it.
constexpr const char* kGrids[] = {"MainHand", "OffHand", "DoubleHand", "Bag", "BagLarge", "Belt", "Vyx12x16"};

// Random drags, drops and clicks among the grids, the store, the ground and
// the cursor, with moves failing at random after their checks passed: after
// every step each item is held exactly once and its use count says so.
TEST_F(EquipmentGridsTest, RandomMovesNeverLoseOrDoubleAnItem)
{
    // A fixed seed makes a failing step come back at the same number in the next run.
    std::mt19937 random(150);
    // Gives 0 to n - 1. The plain remainder is used instead of a standard distribution, whose
    // results may differ between libraries. n must not be 0, so callers check for empty lists
    // first.
    const auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    // About one move in five fails. The decision draws from the same generator as the steps, so a
    // change in how often moves are asked for changes everything that follows.
    Window().failMoves = [&] { return pick(5) == 0; };
    // The casts give the list one element type: the corpse template is a plain int, and a braced
    // list of mixed types would not compile in this loop.
    for (const int itemTemplate : {int(kPistol), int(kRifle), int(kPistolClip), int(kRifleClip), int(kRifleDrum),
                                   int(kGrenade), kCorpseTemplate})
        Stock(itemTemplate, 3);
    for (const int itemTemplate : {kPistol, kRifleClip, kGrenade}) {
        CItem* item = Items().CreateItem(&data->itemTemplate.list[size_t(itemTemplate)]);
        item->ammo.roundCount = item->ammo.GetCapacity() / 2;
        // The ground takes over the use from creation, so nothing is released here.
        Window().ground.push_back(item->id);
    }
    const int rifle = Place(kRifle, "DoubleHand", 0, 0);
    Load(rifle, kRifleClip, 7);
    // The item ids shown in the grids, the store's and the ground's.
    const auto shownItems = [&] {
        std::vector<int> ids;
        for (const Inventory* inventory : {&unitInventory, &vehicleInventory})
            for (const auto& slot : inventory->ListOfInventorySlots)
                for (const InventoryItem& entry : slot->items)
                    if (IsItemShown(entry.itemId)) ids.push_back(entry.itemId);
        return ids;
    };
    // The list must not be empty; each caller below checks that before it picks.
    const auto anyOf = [&](const std::vector<int>& ids) { return ids[size_t(pick(int(ids.size())))]; };
    const auto groundPicture = [&](int itemId) {
        auto* picture =
            dynamic_cast<CGUIControl*>(FindControl(FindControl(&Window(), "ControlGroundItems"), "ControlItemPic"));
        SetListRowValue(*picture, itemId);
        picture->SetMovable(true);
        return picture;
    };
    int changes = 0;
    for (int step = 0; step < 400; ++step) {
        const char* grid = kGrids[pick(7)];
        // x runs from -16 to 143 and y from -16 to 123, so some drops fall just before the first
        // cell and others beyond the far edge of the smaller grids.
        const int x = pick(160) - 16, y = pick(140) - 16;
        const std::vector<int> shown = shownItems();
        std::vector<int> stocked;
        for (const auto& [id, count] : Window().store)
            if (count > 0) stocked.push_back(id);
        // The first five cases need an empty cursor. While a swapped item is held they do nothing,
        // and only the click of case 5 can let it go; a move leaves it where it is.
        switch (pick(7)) {
        case 0:
            if (!shown.empty() && HeldItem() < 0) DragItemTo(anyOf(shown), grid, x, y);
            break;
        case 1:
            if (!stocked.empty() && HeldItem() < 0) DragStoreItemTo(anyOf(stocked), grid, x, y);
            break;
        case 2:
            if (!Window().ground.empty() && HeldItem() < 0) {
                const CGUIControl* picture = groundPicture(anyOf(Window().ground));
                const CGUIWnd* target = FindControl(&Window(), grid);
                int x0 = 0, y0 = 0;
                CWindowHarness::CentreOf(*picture, x0, y0);
                // A fixed 32 is added instead of half the picture's size. The exact landing cell
                // does not matter here, as the position is random anyway.
                DragPixels(x0, y0, target->GetAbsoluteX() + x + 32, target->GetAbsoluteY() + y + 32);
            }
            break;
        case 3:
            if (!shown.empty() && HeldItem() < 0)
                DragItemToList(anyOf(shown), pick(2) ? "ControlItems" : "ControlGroundItems");
            break;
        case 4:
            if (!stocked.empty() && HeldItem() < 0) {
                StorePicture(anyOf(stocked));
                harness.DoubleClick("ControlItemPic");
                TakeErrorsAndStep();
            }
            break;
        case 5:
            ClickAt(grid, x, y);
            TakeErrorsAndStep();
            break;
        default:
            MoveTo(grid, x, y);
            TakeErrorsAndStep();
            break;
        }
        const int held = HeldItem();
        // Compares the lists of shown ids, so a move into the store, onto the ground or to another
        // grid counts as a change, while a step that did nothing does not.
        changes += shownItems() != shown;
        ExpectUsesMatchHolders(held >= 0 ? std::vector<int>{held} : std::vector<int>{});
        // The use counts alone would not notice an item lying in two grids with a use of 2.
        // Counting the places finds it, because each id has to turn up exactly once, the cursor
        // included.
        std::map<int, int> places = CountHolders({&unitInventory, &vehicleInventory}, Window().HeldIds());
        if (held >= 0) ++places[held];
        for (const auto& [id, count] : places) ASSERT_EQ(count, 1) << "item " << id << " at step " << step;
        // The helpers' failures do not end the test by themselves. Stopping here keeps the first
        // broken step from being buried under up to 400 more.
        if (HasFailure()) break;
    }
    // The function refers to locals of this test, while the fixture's destructor still ends a drag
    // through the window. It has to be gone before those locals are.
    Window().failMoves = nullptr;
    // Guards against a run that passes because hardly anything was moved.
    EXPECT_GT(changes, 100) << "most steps move something";
}

}  // namespace
}  // namespace wndtest

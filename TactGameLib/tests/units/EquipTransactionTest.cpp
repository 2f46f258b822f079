// Equipment transactions: their durations and animations, and their moves
// between body slots, the craft storage and the ground, which never lose
// an item.
#include "TactGameLib/game/TactGame.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/units/ItemHolders.h"
#include "TactGameLib/units/EquipTransaction.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/TactUnit.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/UnitLookupTables.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/units/VYXUnit.h"

namespace battletest {
namespace {

using itemtest::ESlot;
using itemtest::ETemplate;

// Gives each test one player unit at (3, 3) with its own inventory, a craft's store and the
// battle's ground, the three places a transaction can move items between. Tests place items with
// Put or PutOnGround, build moves from the returned tags and look the tags up again after Execute.
// TearDown then checks that every use of an item still has its one holder, so a lost or doubled
// item fails even a test that does not look for it.
class Equipment : public Battle {
protected:
    void SetUp() override
    {
        Battle::SetUp();
        SubItemTemplate& knife = itemtest::AddTemplate(*data, "Knife", 0.3f);
        knife.weapon = itemtest::MakeWeapon(itemtest::kShape2x1, kWeaponClassPistol, -1);
        knifeTemplate = knife.index;
        // These are globals shared with other tests, so the old values are kept for TearDown. Two
        // different lengths, 30 and 50, let a test tell from the length alone whether a move
        // counted as body or ground.
        previousTimes[0] = DEFAULT_EQUIP_TIME;
        previousTimes[1] = DEFAULT_EQUIP_GROUND_TIME;
        DEFAULT_EQUIP_TIME = 30.0f;
        DEFAULT_EQUIP_GROUND_TIME = 50.0f;
        craft = std::make_unique<CVyx>();
        unit = &AddPlayerUnit(3, 3);
        // The armour is set before the hand slots are resolved; tests that clear the inventory
        // midway repeat both calls in this order.
        inventory.SetArmour(&data->itemTemplate.list[itemtest::kCombatArmour]);
        inventory.ResolveHandSlots();
        unit->planner->current.SetLiveObjects(&inventory, &craft->inventory, &BattleGround());
        // Worked out once from where the unit stands now. A test that moved the unit would have to
        // compute it again before calling Execute.
        reach = GetUnitReachFields(*unit, false);
    }
    void TearDown() override
    {
        // Must run before the inventories are cleared, as afterwards there would be no holders
        // left to compare.
        ExpectOneHolderPerUse({&inventory, &craft->inventory}, {&BattleGround()});
        // The inventories are fixture members and outlive TearDown, so they give up their items
        // here, before the base fixture is taken down.
        inventory.Clear();
        craft->inventory.Clear();
        DEFAULT_EQUIP_TIME = previousTimes[0];
        DEFAULT_EQUIP_GROUND_TIME = previousTimes[1];
        Battle::TearDown();
    }

    Ground& BattleGround() { return TactGame::GetGroundMng()->GetGround(); }
    const SubNormalslot* Slot(ESlot slot) const { return &data->normalslot.list[slot]; }
    InventorySlot& BodySlot(ESlot slot) { return *inventory.GetSlot(inventory.FindSlotByTemplate(Slot(slot))); }
    // A new item of the template placed at (column, row) of the body slot;
    // its tag.
    int Put(int itemTemplate, ESlot slot, int column = 0, int row = 0, int rounds = -1)
    {
        CItem* item = items->CreateItem(&data->itemTemplate.list[static_cast<size_t>(itemTemplate)]);
        // The default of -1 leaves the round count as created, while 0 is a real count and makes
        // an empty magazine.
        if (rounds >= 0) item->ammo.roundCount = rounds;
        int displaced = -1;
        EXPECT_TRUE(BodySlot(slot).PutItem(item->id, column, row, displaced));
        // The tag is read before the release: had the placement failed, the creator's use would be
        // the last one. After the release the slot is the only holder, which the check in TearDown
        // relies on.
        const int tag = item->tagId;
        items->ReleaseItemRef(item);
        return tag;
    }
    int PutOnGround(int itemTemplate, const SFieldId& field)
    {
        CItem* item = items->CreateItem(&data->itemTemplate.list[static_cast<size_t>(itemTemplate)]);
        EXPECT_TRUE(BattleGround().AddItem(field, item->id));
        const int tag = item->tagId;
        items->ReleaseItemRef(item);
        return tag;
    }
    // A null slot means the item is not in, or not going to, a body slot. The flags for ground,
    // craft store and reload keep their defaults here, so the caller sets them on the result where
    // needed.
    static SSimpleTransaction Move(int tag, const SubNormalslot* from, const SubNormalslot* to, int x = 0, int y = 0)
    {
        SSimpleTransaction move;
        move.itemTagId = tag;
        move.sourceSlot = from;
        move.targetSlot = to;
        move.x = x;
        move.y = y;
        return move;
    }
    // False means some move failed, not that nothing happened: moves done before the failure stay
    // done.
    bool Execute(const CEquipTransaction& transaction)
    {
        return ExecuteEquipTransaction(unit, true, transaction, &inventory, &craft->inventory, &BattleGround(), reach);
    }
    // The item with the tag in the body slot, null when none.
    CItem* InSlot(ESlot slot, int tag)
    {
        const int entry = BodySlot(slot).FindEntryIndexByTag(tag);
        return entry == -1 ? nullptr : BodySlot(slot).GetPlacedItem(entry);
    }
    bool OnReachableGround(int tag) const
    {
        // An item lying on a field outside the unit's reach gives false, just like one that is not
        // on the ground at all.
        const GroundSlot* slot = TactGame::GetGroundMng()->GetGround().FindSlotWithTag(tag);
        return slot && std::find(reach.begin(), reach.end(), slot->fieldId) != reach.end();
    }

    TactUnit* unit = nullptr;
    Inventory inventory;
    std::unique_ptr<CVyx> craft;  // made once the slot table exists
    std::vector<SFieldId> reach;
    int knifeTemplate = -1;
    float previousTimes[2] = {};
};

// The moves run side by side for the length: 30 and 50 ticks give 50, not 80, and the animation is
// that of the ground move.
TEST_F(Equipment, TheLongestMoveDecidesTheLengthScaledByEquipSpeed)
{
    const float previous[2] = {AverageSkill, DefaultSkillWeightBase};
    SubAtomicskill& equipSpeed =
        data->atomicskill.list[static_cast<size_t>(CAtomicSkillList::GetNamedIndex(CAtomicSkillList::kEquipSpeed))];
    CEquipTransaction transaction;
    transaction.Add(Move(1, Slot(itemtest::kBag), Slot(itemtest::kBelt)));  // 30 ticks, body
    SSimpleTransaction toGround = Move(2, Slot(itemtest::kBag), nullptr);   // 50 ticks, ground
    transaction.Add(toGround);
    struct SCase {
        int level;  // EquipSpeed = 2 ^ level
        int length;
    };
    // With an average of 0 and a base of 2 the speed is a plain power of two: level 0 gives 2^0 =
    // 1 and 50 / 1 = 50 ticks, level 1 gives 2^1 = 2 and 50 / 2 = 25.
    AverageSkill = 0.0f;
    DefaultSkillWeightBase = 2.0f;
    for (const SCase c : {SCase{0, 50}, SCase{1, 25}}) {
        equipSpeed.implicitifnotdefined = c.level;
        transaction.Resolve(&AddUnit());  // a new unit computes its skills afresh
        // EXPECT rather than ASSERT, since an early return would skip restoring the two globals
        // below.
        EXPECT_EQ(transaction.length, c.length) << c.level;
        EXPECT_EQ(transaction.animType, CEquipTransaction::kAnimGround);
    }
    AverageSkill = previous[0];
    DefaultSkillWeightBase = previous[1];
}

TEST_F(Equipment, SwappingTheHandsCarriesThePushedOutKnife)
{
    const int pistol = Put(itemtest::kPistol, itemtest::kMainHand);
    const int knife = Put(knifeTemplate, itemtest::kOffHand);
    CEquipTransaction swap;
    swap.type = CEquipTransaction::kSwap;
    swap.Add(Move(pistol, Slot(itemtest::kMainHand), Slot(itemtest::kOffHand)));
    // No source slot: the first move has already pushed the knife out of the off hand, so by now
    // it is carried along and lies in no slot. The order of the two moves therefore matters.
    swap.Add(Move(knife, nullptr, Slot(itemtest::kMainHand)));
    swap.Resolve(unit);
    EXPECT_EQ(swap.animType, CEquipTransaction::kAnimHands);
    // Two body moves of 30 ticks each still take 30.
    EXPECT_EQ(swap.length, 30);
    ASSERT_TRUE(Execute(swap));
    EXPECT_NE(InSlot(itemtest::kOffHand, pistol), nullptr);
    EXPECT_NE(InSlot(itemtest::kMainHand, knife), nullptr);
    EXPECT_EQ(InSlot(itemtest::kMainHand, knife)->weapon.GetHoldingUnit(), unit->GetVYXUnit()) << "attached";
    EXPECT_EQ(BattleGround().GetSlotCount(), 0);
}

// The orders that swap the hands and reload the weapon held name no cell
// of the hand: the item takes the hand's first cell instead of falling to
// the ground.
TEST_F(Equipment, MovesIntoAHandWithoutACellTakeItsFirstCell)
{
    const int pistol = Put(itemtest::kPistol, itemtest::kMainHand);
    const int knife = Put(knifeTemplate, itemtest::kOffHand);
    CEquipTransaction swap;
    swap.type = CEquipTransaction::kSwap;
    swap.Add(Move(pistol, Slot(itemtest::kMainHand), Slot(itemtest::kOffHand), -1, -1));
    swap.Add(Move(knife, nullptr, Slot(itemtest::kMainHand), -1, -1));
    ASSERT_TRUE(Execute(swap));
    EXPECT_NE(InSlot(itemtest::kOffHand, pistol), nullptr);
    EXPECT_NE(InSlot(itemtest::kMainHand, knife), nullptr);

    // The reload starts from an emptied inventory, so the armour and hands are set up again as in
    // SetUp.
    inventory.Clear();
    inventory.SetArmour(&data->itemTemplate.list[itemtest::kCombatArmour]);
    inventory.ResolveHandSlots();
    Put(itemtest::kRifle, itemtest::kDoubleHand);
    const CItem* rifle = BodySlot(itemtest::kDoubleHand).GetPlacedItem(0);
    const int clip = Put(itemtest::kRifleClip, itemtest::kBag, 0, 0, 25);
    CEquipTransaction reload;
    reload.type = CEquipTransaction::kReload;
    // The target is the hand holding the rifle, but as a reload the clip goes into the weapon and
    // not into a cell.
    SSimpleTransaction move = Move(clip, Slot(itemtest::kBag), Slot(itemtest::kDoubleHand), -1, -1);
    move.isReload = true;
    reload.Add(move);
    ASSERT_TRUE(Execute(reload));
    ASSERT_NE(rifle->weapon.GetAmmoItem(), nullptr);
    EXPECT_EQ(rifle->weapon.GetAmmoItem()->ammo.roundCount, 25);
    EXPECT_EQ(BattleGround().GetSlotCount(), 0) << "nothing fell";
    ExpectOneHolderPerUse({&inventory, &craft->inventory}, {&BattleGround()});
}

TEST_F(Equipment, ReloadsPutTheOldOrLeftOverMagazineWhereTheNewOneWas)
{
    struct SCase {
        const char* name;
        int newTemplate;
        int newRounds;
        int loadedRounds;
        int loadedAfter;  // rounds of the clip in the rifle afterwards
        int backInBag;    // rounds of what went back to the bag, -1 for nothing
    };
    // Another kind of magazine is exchanged: the drum's 40 rounds go in and the old 12 come back.
    // The same kind is topped up to the clip's 30: 20 + 25 = 45 leaves 15 for the bag, while 20 +
    // 5 = 25 fits and uses up the new clip. An old magazine with 0 rounds does not come back.
    const SCase cases[] = {
        {"another kind", itemtest::kRifleDrum, 40, 12, 40, 12},
        {"the same kind, left over", itemtest::kRifleClip, 25, 20, 30, 15},
        {"the same kind, used up", itemtest::kRifleClip, 5, 20, 25, -1},
        {"another kind, empty old one", itemtest::kRifleDrum, 40, 0, 40, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        inventory.Clear();
        inventory.SetArmour(&data->itemTemplate.list[itemtest::kCombatArmour]);
        inventory.ResolveHandSlots();
        Put(itemtest::kRifle, itemtest::kDoubleHand);
        CItem* rifle = BodySlot(itemtest::kDoubleHand).GetPlacedItem(0);
        CItem* loaded = items->CreateItem(&data->itemTemplate.list[itemtest::kRifleClip]);
        loaded->ammo.roundCount = c.loadedRounds;
        int previous = -1;
        ASSERT_TRUE(rifle->weapon.LoadAmmo(loaded->id, previous));
        // The rifle now holds the magazine's only use.
        items->ReleaseItemRef(loaded);
        // Cell (1, 0) and not the bag's first cell, so that finding the old magazine there shows
        // it took the new one's place.
        const int fresh = Put(c.newTemplate, itemtest::kBag, 1, 0, c.newRounds);

        CEquipTransaction reload;
        reload.type = CEquipTransaction::kReload;
        SSimpleTransaction move = Move(fresh, Slot(itemtest::kBag), Slot(itemtest::kDoubleHand));
        move.isReload = true;
        // 40 differs from both the body and the ground time, so the length checked below can only
        // come from the reload.
        move.reloadLength = 40;
        reload.Add(move);
        reload.Resolve(unit);
        EXPECT_EQ(reload.length, 40);
        EXPECT_EQ(reload.animType, CEquipTransaction::kAnimReload);
        ASSERT_TRUE(Execute(reload));
        ASSERT_NE(rifle->weapon.GetAmmoItem(), nullptr);
        EXPECT_EQ(rifle->weapon.GetAmmoItem()->ammo.roundCount, c.loadedAfter);
        const int back = BodySlot(itemtest::kBag).GetCell(1, 0);
        // An empty cell reads -1, which is also how the table writes that nothing came back.
        EXPECT_EQ(back == -1 ? -1 : items->GetItem(back)->ammo.roundCount, c.backInBag);
        EXPECT_EQ(BattleGround().GetSlotCount(), 0);
        ExpectOneHolderPerUse({&inventory, &craft->inventory}, {&BattleGround()});
    }
}

TEST_F(Equipment, FailedMovesPutTheItemOnTheGroundUnderTheUnit)
{
    const int clip = Put(itemtest::kRifleClip, itemtest::kBag);
    const int kept = Put(itemtest::kPistolClip, itemtest::kBelt);
    CEquipTransaction drop;
    drop.Add(Move(kept, Slot(itemtest::kBelt), Slot(itemtest::kBag), 3, 0));  // done before the failure
    // With neither a target slot nor the craft flag the move goes to the ground, and x and y name
    // a field instead of a cell.
    SSimpleTransaction far = Move(clip, Slot(itemtest::kBag), nullptr, 7, 7);
    far.posInList = 0;
    drop.Add(far);
    EXPECT_FALSE(Execute(drop)) << "(7, 7) is out of reach";
    EXPECT_TRUE(OnReachableGround(clip));
    EXPECT_NE(InSlot(itemtest::kBag, kept), nullptr) << "the earlier move stays done";

    const int lying = PutOnGround(itemtest::kPistolClip, {7, 7, 0});
    CEquipTransaction pickUp;
    SSimpleTransaction fromGround = Move(lying, nullptr, Slot(itemtest::kBelt));
    fromGround.isSourceGround = true;
    pickUp.Add(fromGround);
    EXPECT_FALSE(Execute(pickUp));
    EXPECT_NE(BattleGround().GetSlot({7, 7, 0}), nullptr) << "left where it lies";

    CEquipTransaction bad;
    // A tag of -1 names no item, so the move fails.
    bad.Add(Move(-1, Slot(itemtest::kBag), Slot(itemtest::kBelt)));
    EXPECT_FALSE(Execute(bad));
    // Called directly because Execute always passes the craft's store; here it is null and the
    // result is false.
    EXPECT_FALSE(ExecuteEquipTransaction(unit, true, drop, &inventory, nullptr, &BattleGround(), reach));
}

// Only one pushed-out item can be carried at a time. The second clip pushes out the first, which
// is carried; the third then pushes out the second while the first still has no place, so both end
// on the ground and the result is false, yet the third clip keeps the belt cell.
TEST_F(Equipment, ASecondPushedOutItemDropsBoth)
{
    const int first = Put(itemtest::kPistolClip, itemtest::kBelt);
    const int second = Put(itemtest::kPistolClip, itemtest::kBag, 0, 0);
    const int third = Put(itemtest::kPistolClip, itemtest::kBag, 1, 0);
    CEquipTransaction transaction;
    transaction.Add(Move(second, Slot(itemtest::kBag), Slot(itemtest::kBelt)));  // pushes `first` out
    transaction.Add(Move(third, Slot(itemtest::kBag), Slot(itemtest::kBelt)));   // pushes `second` out
    EXPECT_FALSE(Execute(transaction));
    EXPECT_NE(InSlot(itemtest::kBelt, third), nullptr);
    EXPECT_TRUE(OnReachableGround(first));
    EXPECT_TRUE(OnReachableGround(second));
}

TEST_F(Equipment, TheCraftStorageAndTheGroundTradeWithinReach)
{
    const int clip = PutOnGround(itemtest::kRifleClip, reach.back());
    CEquipTransaction store;
    // Both slots are null, so the two flags alone say that the item goes from the ground to the
    // store, with (2, 3) as its cell there.
    SSimpleTransaction move = Move(clip, nullptr, nullptr, 2, 3);
    move.isSourceGround = true;
    move.isTargetVYX = true;
    store.Add(move);
    store.Resolve(unit);
    // Taking the item from the ground is enough to count as a ground move.
    EXPECT_EQ(store.length, 50);
    EXPECT_EQ(store.animType, CEquipTransaction::kAnimGround);
    ASSERT_TRUE(Execute(store));
    EXPECT_EQ(BattleGround().GetSlotCount(), 0);
    EXPECT_NE(craft->inventory.GetSlot(0)->FindEntryByTag(clip), nullptr);
}

TEST_F(Equipment, TheTemporaryDropComesBackToTheSameCells)
{
    // Only these two templates are made visible. The rifle clip is not, which is why it stays in
    // the belt below.
    data->itemTemplate.list[itemtest::kPistol].isvisible = true;
    data->itemTemplate.list[itemtest::kPistolClip].isvisible = true;
    const int pistol = Put(itemtest::kPistol, itemtest::kMainHand);
    // A cell away from the first one, so that its return to column 2 cannot come from simply
    // filling the bag from the start.
    const int clip = Put(itemtest::kPistolClip, itemtest::kBag, 2, 1);
    const int hidden = Put(itemtest::kRifleClip, itemtest::kBelt);
    std::unique_ptr<Inventory> saved;
    DropInventoryToGround(unit, inventory, BattleGround(), saved, reach);
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(OnReachableGround(pistol));
    EXPECT_TRUE(OnReachableGround(clip));
    EXPECT_NE(InSlot(itemtest::kBelt, hidden), nullptr) << "not shown on the ground: kept";
    // The saved inventory counts as a holder too while the items lie on the ground.
    ExpectOneHolderPerUse({&inventory, &craft->inventory, saved.get()}, {&BattleGround()});

    // Takes the items back to the places noted in the saved inventory and then resets that
    // pointer.
    PickUpSavedInventory(unit, inventory, BattleGround(), saved, reach);
    EXPECT_EQ(saved, nullptr);
    EXPECT_NE(InSlot(itemtest::kMainHand, pistol), nullptr);
    ASSERT_NE(InSlot(itemtest::kBag, clip), nullptr);
    EXPECT_EQ(BodySlot(itemtest::kBag).FindEntryByTag(clip)->posX, 2);
    EXPECT_EQ(BattleGround().GetSlotCount(), 0);
}

}  // namespace
}  // namespace battletest

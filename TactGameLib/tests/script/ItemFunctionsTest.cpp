// The item and mine functions through Lua on the test battle, the item
// registry checked after every case: items created, dropped in an area,
// taken away and destroyed, carried into an area, loaded and laid as mines.
#include <gtest/gtest.h>

#include "TactGameLib/game/TactGame.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/WeaponAmmo.h"
#include "TactGameLib/tests/script/ScriptBattle.h"
#include "TactGameLib/units/UnitMng.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/InventorySlot.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"

namespace scripttest {
namespace {

// Two areas that share no field, so an item in "yard" can't also count as being in "far". Every
// case goes through Lua and then checks the registry, because a refused call must leave no stray
// item or hold behind.
class ItemFunctions : public ScriptBattle {
protected:
    void SetUp() override
    {
        ScriptBattle::SetUp();
        AddArea("yard", {{0, 0, 0}, {1, 0, 0}});
        AddArea("far", {{6, 6, 0}});
    }
    // Eval gives ids as text. std::stoi throws on text such as "none" or "error" but parses "-1",
    // which is why the cases assert against "-1" before they look an item up.
    CItem* Item(const std::string& number) { return items->GetItem(std::stoi(number)); }
};

TEST_F(ItemFunctions, AnItemLivesUntilItLeavesTheGround)
{
    const std::string rifle = Eval("create_item('Rifle')");
    ASSERT_NE(rifle, "-1");
    // The strings behind these c_str() pointers are temporaries that live until the end of the
    // full statement, so the list has to be built inside the call. Kept in a variable first, the
    // pointers would dangle. An item that was created but not placed can't be destroyed yet.
    ExpectAll({{("item_exists(" + rifle + ")").c_str(), "true"},
               {("is_item_placed(" + rifle + ")").c_str(), "false"},
               {("destroy_item(" + rifle + ")").c_str(), "false"},
               {("place_item(" + rifle + ", 'nowhere')").c_str(), "false"}});
    EXPECT_EQ(LiveItems(), 1);
    ExpectAll({{("place_item(" + rifle + ", 'yard')").c_str(), "true"},
               {("place_item(" + rifle + ", 'yard')").c_str(), "false"},
               {("is_item_placed(" + rifle + ")").c_str(), "true"},
               {("is_item_in_area(" + rifle + ", 'yard')").c_str(), "true"},
               {("is_item_in_area(" + rifle + ", 'far')").c_str(), "false"},
               {("mark_item(" + rifle + ")").c_str(), "true"}});
    // One hold after two place_item calls: the refused second call added none.
    EXPECT_EQ(Item(rifle)->usage, 1) << "the ground's hold only";
    EXPECT_TRUE(Item(rifle)->marked);
    EXPECT_EQ(Eval("unmark_item(" + rifle + ")"), "true");
    EXPECT_FALSE(Item(rifle)->marked);
    // Taking the item off the ground keeps it alive, and destroying it works once it lies in
    // "far". The ids at the end fit no item: a negative one, one beyond 32 bits and a NaN from 0/0
    // all answer false.
    ExpectAll({{("unplace_item(" + rifle + ")").c_str(), "true"},
               {("unplace_item(" + rifle + ")").c_str(), "false"},
               {("item_exists(" + rifle + ")").c_str(), "true"},
               {("place_item(" + rifle + ", 'far')").c_str(), "true"},
               {("destroy_item(" + rifle + ")").c_str(), "true"},
               {("item_exists(" + rifle + ")").c_str(), "false"},
               {("destroy_item(" + rifle + ")").c_str(), "false"},
               {"item_exists(-1)", "false"},
               {"item_exists(1e12)", "false"},
               {"item_exists(0/0)", "false"},
               {"create_item('Nothing')", "-1"}});
    EXPECT_EQ(LiveItems(), 0);
}

TEST_F(ItemFunctions, CarriedItemsStayWithTheirOwner)
{
    PlayerSquad();
    ASSERT_EQ(Eval("create_unit('Man', 'player', 'carrier')"), "0");
    ASSERT_EQ(Eval("place_unit('carrier', 'yard')"), "true");
    TactUnit& carrier = *game->GetUnitMng()->FindUnit("carrier");
    CItem& rifle = ArmWithRifle(carrier);
    const std::string number = std::to_string(rifle.id);
    // The rifle lies on no field itself; it counts as in "yard" because its carrier stands there.
    // While carried it can be marked, but neither destroyed nor placed.
    ExpectAll({{("is_item_in_area(" + number + ", 'yard')").c_str(), "true"},
               {("is_item_in_area(" + number + ", 'far')").c_str(), "false"},
               {("destroy_item(" + number + ")").c_str(), "false"},
               {("place_item(" + number + ", 'yard')").c_str(), "false"},
               {("mark_item(" + number + ")").c_str(), "true"}});
    EXPECT_EQ(rifle.usage, 2) << "its creation's and the inventory's";
    EXPECT_TRUE(carrier.GetInventory(0)->ContainsItem(rifle.id));
    EXPECT_EQ(LiveItems(), 1);
    // Neither the rifle nor its carrier moves here; leaving the squad alone turns the same query
    // from true to false.
    LeavePlayerSquad(carrier);
    EXPECT_EQ(Eval("is_item_in_area(" + number + ", 'yard')"), "false") << "only the player's squad counts";
}

TEST_F(ItemFunctions, AWeaponComesLoadedOrNotAtAll)
{
    const std::string rifle = Eval("create_item_weapon('Rifle', 'RifleClip')");
    ASSERT_NE(rifle, "-1");
    // One call makes two registry items, the rifle and its magazine.
    EXPECT_EQ(LiveItems(), 2);
    const CItem* magazine = Item(rifle)->weapon.GetAmmoItem();
    ASSERT_NE(magazine, nullptr);
    EXPECT_EQ(magazine->usage, 1) << "the weapon's hold only";
    // Wrong ammunition, a first item that is no weapon and an unknown ammunition name each give
    // -1. The count stays at 2, so a failed call leaves no half-made weapon in the registry.
    ExpectAll({{"create_item_weapon('Rifle', 'Pistol')", "-1"},
               {"create_item_weapon('RifleClip', 'RifleClip')", "-1"},
               {"create_item_weapon('Rifle', 'Nothing')", "-1"}});
    EXPECT_EQ(LiveItems(), 2);
    const std::string clip = std::to_string(magazine->id);
    EXPECT_EQ(Eval("place_item(" + clip + ", 'yard')"), "false") << "a loaded magazine stays in its weapon";
    EXPECT_EQ(LiveItems(), 2);
}

TEST_F(ItemFunctions, AMineKeepsItsOwnHold)
{
    TactUnit& owner = AddUnit(0, "sapper");
    // Gives the grenade's ammunition entry an autonomous weapon, which lets it be laid as a mine.
    // It must be set before place_mine runs; the rifle, left without this change, is refused.
    data->itemTemplate.list[itemtest::kGrenade].weapon->ListOfWeaponAmmo[0].ListOfWAM[0].autonom =
        std::make_shared<Autonomweapon>();
    ExpectAll({{"place_mine('Grenade', 'yard', 'sapper')", "true"},
               {"place_mine('Grenade', 'nowhere', 'sapper')", "false"},
               {"place_mine('Grenade', 'yard', 'nobody')", "false"},
               {"place_mine('Rifle', 'yard', 'sapper')", "false"},
               {"place_mine('Nothing', 'yard', 'sapper')", "false"}});
    const CAutonomWeaponMng& mines = *game->GetAutonomWeaponMng();
    ASSERT_EQ(mines.autonomWeapons.size(), 1u);
    const CAutonomWeaponInfo& mine = *mines.autonomWeapons[0];
    EXPECT_EQ(mine.ownerUnitId, owner.id);
    EXPECT_EQ(items->GetItem(mine.itemId)->usage, 1) << "the creation hold is given back";
    EXPECT_EQ(LiveItems(), 1);
    EXPECT_EQ(Eval("place_item(" + std::to_string(mine.itemId) + ", 'yard')"), "false");
    // Ends the battle inside the case instead of leaving it to TearDown, so the count can be read
    // afterwards. LiveItems reads the registry and doesn't need the game.
    game.reset();
    EXPECT_EQ(LiveItems(), 0) << "the battle's end gives the mine's item back";
}

}  // namespace
}  // namespace scripttest

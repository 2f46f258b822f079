// The battle's end on the test battle: the files beside a map, the
// experience and debriefing the mission receives, and who took whom down.
#include <gtest/gtest.h>

#include "TactGameLib/game/MapFiles.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "TactGameLib/units/GroundMng.h"
#include "TactGameLib/units/TactUnitPlanner.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/ItemSubRecords.h"
#include "VyxLib/database/ItemTemplate.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/items/Inventory.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

// Each case builds the three side paths from one configuration path and compares them as exact
// strings, so separators and dots count as much as folders.
TEST(MapFiles, SideFilesFollowTheConfigurationKind)
{
    struct SCase {
        const char* path;
        bool sceneConfig;
        const char* areas;
        const char* logic;
        const char* minimap;
    };
    // Without a scene configuration the side files sit beside the map with the last extension
    // swapped: "base.v2.cfg" gives "base.v2.arm". With one they move into a folder named after the
    // map, "maps/m1/base/base.arm". The separator before the file name comes out as "/", while an
    // earlier backslash stays. The dot in "maps.d/base" belongs to a folder, so nothing is cut
    // there.
    const SCase cases[] = {
        {"maps/m1/base.cfg", false, "maps/m1/base.arm", "maps/m1/base.inf", "maps/m1/base.tga"},
        {"maps/m1/base.cfg", true, "maps/m1/base/base.arm", "maps/m1/base/base.inf", "maps/m1/base/base.tga"},
        {"maps\\m1\\base.v2.cfg", false, "maps\\m1/base.v2.arm", "maps\\m1/base.v2.inf", "maps\\m1/base.v2.tga"},
        {"base", false, "base.arm", "base.inf", "base.tga"},
        {"maps.d/base", true, "maps.d/base/base.arm", "maps.d/base/base.inf", "maps.d/base/base.tga"},
    };
    for (const SCase& c : cases) {
        const SMapFiles files = MapFilesOf(c.path, c.sceneConfig);
        EXPECT_EQ(files.areas, c.areas) << c.path;
        EXPECT_EQ(files.logic, c.logic) << c.path;
        EXPECT_EQ(files.minimap, c.minimap) << c.path;
    }
}

// Adds campaign soldiers to the test battle. Tests set the units' state and mission.victory first,
// then call game->EndMission() and read the outcome back from the mission and the units.
class MissionEndTest : public battletest::Battle {
protected:
    // A placed soldier of the player's campaign squad, of soldier level 1.
    TactUnit& AddSoldier(int x)
    {
        TactUnit& unit = AddPlayerUnit(x, 1);
        // This squad id is what makes the unit a campaign soldier: a unit from AddPlayerUnit alone
        // is not counted among those left behind.
        unit.GetVYXUnit()->activeUnitSquadId = 0;
        unit.GetVYXUnit()->GetExperienceMng().GetExperience(CUnitExperience::kSoldier)->SetLevel(1);
        // Slots run 0, 1, 2 in the order of the calls, so no two soldiers of a test share one.
        unit.slot = static_cast<int32_t>(soldiers++);
        return unit;
    }
    size_t soldiers = 0;
};

TEST_F(MissionEndTest, NoSoldierAliveGetsNoExperienceWithoutDividingByZero)
{
    // Both soldiers are dead before the mission ends, so a won mission has nobody to share its
    // experience among. The dead still get their debriefing entries, which is why two are
    // expected.
    Kill(AddSoldier(1));
    Kill(AddSoldier(2));
    mission.victory = true;
    game->EndMission();
    ASSERT_EQ(mission.debriefingInfo.unitsInfo.size(), 2u);
    for (const SUnitDebriefingInfo& info : mission.debriefingInfo.unitsInfo) {
        EXPECT_EQ(info.soldierExperience, 0);
        EXPECT_EQ(info.sciExperience, 0);
    }
    EXPECT_EQ(mission.soldiersKilled, 2);
}

TEST_F(MissionEndTest, AWonMissionSharesTheEnemiesPowerAmongTheLiving)
{
    // The constants are globals that outlive the test, so their values are kept here and put back
    // at the end.
    const float before[] = {MilExpEnemyPerLevel, MilExpEnemyBonus, ExpNumberDegrader, ExpTimeBonusPerDay};
    MilExpEnemyPerLevel = 1.0f;
    MilExpEnemyBonus = 100.0f;
    ExpNumberDegrader = 1.0f;
    ExpTimeBonusPerDay = 1.0f;
    AddSoldier(1);
    AddSoldier(2);
    Kill(AddSoldier(3));
    TactUnit& enemy = AddUnit();
    enemy.Place(SFieldId{5, 5, 0}, 0, false, false);
    ASSERT_NE(enemy.GetVYXUnit()->GetSubRace(), nullptr);
    // The base experience belongs to the subrace's row in the table, not to the unit, so it is set
    // there through ownIndex before the mission ends.
    data->subrace.list[static_cast<size_t>(enemy.GetVYXUnit()->GetSubRace()->ownIndex)].baseexp = 3.0f;
    mission.victory = true;
    game->EndMission();
    ASSERT_EQ(mission.debriefingInfo.unitsInfo.size(), 3u);
    // 3.0 base experience at a bonus of 100 makes 300, and two living soldiers get 150 each.
    // Counting the dead one would give 100. The enemy is still standing, so its power counts
    // without a kill.
    EXPECT_EQ(mission.debriefingInfo.unitsInfo[0].soldierExperience, 150);
    EXPECT_EQ(mission.soldiersKilled, 1);
    // Ending the same battle again as lost must overwrite the 150 of the first run, not keep it or
    // add to it.
    mission.victory = false;
    game->EndMission();
    EXPECT_EQ(mission.debriefingInfo.unitsInfo[0].soldierExperience, 0) << "a lost mission awards nothing";
    MilExpEnemyPerLevel = before[0];
    MilExpEnemyBonus = before[1];
    ExpNumberDegrader = before[2];
    ExpTimeBonusPerDay = before[3];
}

TEST_F(MissionEndTest, ALostMissionNamingAnItemLootsOnlyThatItem)
{
    CItem* rifle = items->CreateItem(&data->itemTemplate.list[itemtest::kRifle]);
    CItem* pistol = items->CreateItem(&data->itemTemplate.list[itemtest::kPistol]);
    Ground& ground = game->GetGroundMng()->GetGround();
    // The pistol was created second but is laid down first, on the lower field. The expected lists
    // name it first, so loot follows the ground and not the order of creation.
    ASSERT_TRUE(ground.AddItem({1, 1, 0}, pistol->id));
    ASSERT_TRUE(ground.AddItem({2, 1, 0}, rifle->id));
    struct SCase {
        bool won;
        const char* item;
        std::vector<int> loot;
    };
    // The item's name narrows the loot only when the mission is lost. An empty name, or a victory,
    // takes both items.
    const SCase cases[] = {
        {false, "Rifle", {rifle->id}}, {false, "", {pistol->id, rifle->id}}, {true, "Rifle", {pistol->id, rifle->id}}};
    // The three endings run over the same two items on the ground, so each must build the loot
    // list afresh and leave the items there to be found again.
    for (const SCase& c : cases) {
        mission.victory = c.won;
        mission.SetItemStringId(c.item);
        game->EndMission();
        EXPECT_EQ(mission.GetItems(), c.loot) << c.won << ' ' << c.item;
    }
    // The mission lets go of its loot before the test gives up the two items it created.
    mission.ReleaseItems();
    items->ReleaseItemRef(rifle);
    items->ReleaseItemRef(pistol);
}

TEST_F(MissionEndTest, TakedownsGoToTheSoldierThatMadeThem)
{
    TactUnit& soldier = AddSoldier(1);
    TactUnit& other = AddSoldier(2);
    TactUnit& stunned = AddUnit();
    TactUnit& dead = AddUnit();
    TactUnit& creditedAlready = AddUnit();
    // All three enemies name the same soldier as the one who took them down, so only the kill
    // already entered for the other soldier can set the third apart.
    for (TactUnit* enemy : {&stunned, &dead, &creditedAlready})
        enemy->GetStats()->lastUnitIdThatMadeMeUnconscious = soldier.id;
    Stun(stunned);
    Kill(dead);
    Kill(creditedAlready);
    // The credit must stand before EndMission, which then passes this enemy over and gives the
    // soldier only the stunned and the dead one, in that order.
    other.GetStats()->AddKill(creditedAlready.id);
    game->EndMission();
    EXPECT_EQ(soldier.GetStats()->unitsKilled, (std::vector<int32_t>{stunned.id, dead.id}));
}

}  // namespace

namespace {

// Left behind are the living own soldiers outside "entry"; nobody without
// the area. A lost mission kills them, a won one leaves them alive.
TEST_F(MissionEndTest, SoldiersOutsideTheEntryAreLeftBehindAndDieWhenTheMissionIsLost)
{
    // AddSoldier places on row 1, so x = 1 falls on the entry's field {1, 1, 0}, while x = 5 lies
    // outside both of its fields.
    TactUnit& inside = AddSoldier(1);
    TactUnit& outside = AddSoldier(5);
    Kill(AddSoldier(6));
    AddPlayerUnit(6, 6);  // not a campaign soldier
    std::vector<TactUnit*> left;
    game->GetUnitsLeftBehind(left);
    EXPECT_TRUE(left.empty()) << "a map without an entry area";

    auto entry = std::make_unique<CArea>();
    entry->SetId("entry");
    entry->SetFieldIds({{1, 1, 0}, {2, 1, 0}});
    // The manager takes ownership of the area, so `entry` is null from here on.
    TactGame::GetAreasMng()->AddArea(std::move(entry));
    game->GetUnitsLeftBehind(left);
    EXPECT_EQ(left, std::vector<TactUnit*>{&outside});

    // Nothing here sets a victory, so the battle ends as lost and the soldier outside dies.
    game->EndMission();
    EXPECT_TRUE(outside.GetVYXUnit()->GetHealth().IsDead());
    EXPECT_FALSE(inside.GetVYXUnit()->GetHealth().IsDead());
}

}  // namespace

namespace {

// The loot of the fallen: what they carried (a visible rifle in a stack of
// `stack`, an invisible clip in a bag) and the corpses their armour leaves.
class MissionLootTest : public MissionEndTest {
protected:
    void SetUp() override
    {
        MissionEndTest::SetUp();
        // Visibility decides between loot and release: the rifle, made visible here, reaches the
        // mission, while the clip is dropped for good.
        data->itemTemplate.list[itemtest::kRifle].isvisible = true;
    }
    // The unit carries the rifle in its hands and a clip in its bag; the clip.
    CItem& Equip(TactUnit& unit, int stack = 1)
    {
        ArmWithRifle(unit);
        Inventory& inventory = *unit.GetInventory(0);
        // The stack is one item with a count, yet the loot lists it piece by piece: a count of 2
        // gives "Rifle" twice.
        inventory.GetDoubleHandSlot()->SetCount(stack);
        InventorySlot& bag = *inventory.GetSlot(inventory.AddSlotByName("Bag"));
        // The new slot needs its grid before an item can be put at cell 0, 0.
        bag.BuildGrid(4, 4);
        CItem* clip = items->CreateItem(&data->itemTemplate.list[itemtest::kRifleClip]);
        int displaced = -1;
        EXPECT_TRUE(bag.PutItem(clip->id, 0, 0, displaced));
        // Drops the hold from the clip's creation and leaves the bag's. Once the bag lets go the
        // clip is gone, which the tests see as GetItem returning null.
        items->ReleaseItem(clip->id);
        return *clip;
    }
    TactUnit& PlacedEnemy(int subRace, int x)
    {
        TactUnit& unit = AddUnit(subRace);
        // Enemies stand on row 6 and soldiers on row 1, so the same x never puts two units on one
        // field.
        EXPECT_TRUE(unit.Place(SFieldId{x, 6, 0}, 0, false, false));
        return unit;
    }
    std::vector<std::string> LootTemplates() const
    {
        std::vector<std::string> names;
        for (const int id : mission.GetItems()) names.push_back(items->GetItem(id)->GetTemplate()->name.CStr());
        return names;
    }
};

TEST_F(MissionLootTest, TheFallenGiveUpWhatTheyCarryExceptLivingSoldiers)
{
    enum EWho { kEnemy, kSoldier };
    struct SCase {
        EWho who;
        void (*fall)(TactUnit&);
        int stack;
        std::vector<std::string> loot;
    };
    // A stunned enemy is looted like a dead one, a standing enemy is not, and an own soldier gives
    // up his goods only when dead.
    const SCase cases[] = {
        {kEnemy, &Kill, 1, {"Rifle"}}, {kEnemy, &Stun, 2, {"Rifle", "Rifle"}}, {kEnemy, [](TactUnit&) {}, 1, {}},
        {kSoldier, &Stun, 1, {}},      {kSoldier, &Kill, 1, {"Rifle"}},
    };
    // Units of earlier cases stay on the map, so each new one needs its own x. They add nothing to
    // later loot: they were emptied, or are in a state that keeps its goods.
    int x = 1;
    for (const SCase& c : cases) {
        TactUnit& unit = c.who == kSoldier ? AddSoldier(x++) : PlacedEnemy(unittest::kMan, x++);
        // Only the id is kept, because the clip itself may be destroyed when the mission ends.
        const int clip = Equip(unit, c.stack).id;
        c.fall(unit);
        mission.victory = true;
        game->EndMission();
        EXPECT_EQ(LootTemplates(), c.loot) << "case " << x - 1;
        const bool looted = !c.loot.empty();
        EXPECT_EQ(items->GetItem(clip) == nullptr, looted) << "an invisible item is released, case " << x - 1;
        EXPECT_EQ(unit.GetHandItem(TactUnit::kWeaponHand) == nullptr, looted) << "case " << x - 1;
        mission.ReleaseItems();
    }
}

// A robot's inventory goes only with its corpse; the corpse goes as its
// chance says.
TEST_F(MissionLootTest, ACorpseIsTakenByItsChanceAndARobotsGoodsWithIt)
{
    SubArmour& variant = data->subrace.list[unittest::kRobotWalking].ListOfArmour[0];
    variant.corpseTemplateIndex = itemtest::kGrenade;
    SubItemTemplate& corpse = data->itemTemplate.list[itemtest::kGrenade];
    // The corpse record turns the grenade's template into a corpse, so its name is the one
    // expected in the loot.
    corpse.corpse = std::make_shared<Corpse>();
    struct SCase {
        float chance;
        std::vector<std::string> loot;
    };
    const std::string corpseName = corpse.name.CStr();
    // The two chances leave nothing to luck: -1 can never succeed and 1 must. Without the corpse
    // the rifle stays too; with it the corpse comes first, then the rifle.
    const SCase cases[] = {{-1.0f, {}}, {1.0f, {corpseName, "Rifle"}}};
    int x = 1;
    for (const SCase& c : cases) {
        corpse.corpse->salvageprobability = c.chance;
        TactUnit& robot = PlacedEnemy(unittest::kRobotWalking, x++);
        robot.GetVYXUnit()->enemyArmourIndex = itemtest::kRobotArmour;
        Equip(robot);
        Kill(robot);
        game->EndMission();
        EXPECT_EQ(LootTemplates(), c.loot) << c.chance;
        EXPECT_EQ(robot.corpseTaken, c.chance > 0) << c.chance;
        mission.ReleaseItems();
        // The robot whose corpse was refused still holds its rifle, and the next case raises the
        // chance in the template both share. Taking it off the map keeps it out of that case's
        // loot.
        robot.Unplace();
    }
}

TEST_F(MissionLootTest, ASoldiersDroppedItemsGoBackToItInsteadOfTheLoot)
{
    TactUnit& soldier = AddSoldier(3);
    const int rifleTag = ArmWithRifle(soldier).tagId;
    // The planner is given the real inventory and ground before the drop, so that the rifle itself
    // leaves the hand.
    soldier.planner->current.SetLiveObjects(soldier.GetInventory(0), nullptr, &game->GetGroundMng()->GetGround());
    soldier.DropInventory();
    // The hand must be empty here, or finding the rifle in it later would not show that it was
    // returned.
    ASSERT_EQ(soldier.GetHandItem(TactUnit::kWeaponHand), nullptr);
    mission.victory = true;
    game->EndMission();
    EXPECT_TRUE(mission.GetItems().empty());
    const CItem* back = soldier.GetHandItem(TactUnit::kWeaponHand);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tagId, rifleTag);
}

// The console's reload reads the table again and takes the middle column
// for tactical and strategic constants alike; a missing table changes nothing.
TEST_F(MissionEndTest, ReloadedConstantsTakeTheMiddleDifficulty)
{
    const float before[] = {DmgModToEnemy, DmgModFromEnemy};
    // Each number tells its source: 9 is the plain value, and the middle columns hold 2 and 6. One
    // constant is marked tactical and the other not, so both kinds are covered.
    const char* kTable = R"(Constant RECORD
  ListOfConstant ARRAY 2
    Constant RECORD
      id INT 1
      name STR "DmgModToEnemy"
      value FLT 9
      PTR 1
      Difficultyconstants Difficultyconstants RECORD
        easy FLT 1
        medium FLT 2
        hard FLT 3
        veryhard FLT 4
        istactical BOOL TRUE
      END_OF_Difficultyconstants
    END_OF_Constant
    Constant RECORD
      id INT 2
      name STR "DmgModFromEnemy"
      value FLT 9
      PTR 1
      Difficultyconstants Difficultyconstants RECORD
        easy FLT 5
        medium FLT 6
        hard FLT 7
        veryhard FLT 8
        istactical BOOL FALSE
      END_OF_Difficultyconstants
    END_OF_Constant
  END_OF_ListOfConstant
END_OF_Constant
)";
    // -1 appears nowhere in the table, so a constant still at -1 was not written.
    DmgModToEnemy = DmgModFromEnemy = -1.0f;
    // The table is not among the test's files yet, so the reload reports -2.
    EXPECT_EQ(game->ReloadConstants(), -2);
    EXPECT_EQ(DmgModToEnemy, -1.0f);
    // The length leaves out the closing zero, so the file holds only the table's text.
    files.files[TactGame::kConstantsFile].assign(kTable, kTable + std::char_traits<char>::length(kTable));
    EXPECT_EQ(game->ReloadConstants(), 0);
    EXPECT_EQ(DmgModToEnemy, 2.0f);
    EXPECT_EQ(DmgModFromEnemy, 6.0f);
    DmgModToEnemy = before[0];
    DmgModFromEnemy = before[1];
}

}  // namespace

// The battle's end on the test battle: the files beside a map, the
// experience and debriefing the mission receives, and who took whom down.
#include <gtest/gtest.h>

#include "TactGameLib/game/MapFiles.h"
#include "TactGameLib/map/Area.h"
#include "TactGameLib/map/AreasManager.h"
#include "TactGameLib/services/UnitComponents.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/units/TactUnitStats.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/Subrace.h"
#include "VyxLib/items/Item.h"
#include "VyxLib/tests/items/ItemWorld.h"
#include "VyxLib/units/UnitExperience.h"
#include "VyxLib/units/VYXUnit.h"

namespace {

TEST(MapFiles, SideFilesFollowTheConfigurationKind)
{
    struct SCase {
        const char* path;
        bool sceneConfig;
        const char* areas;
        const char* logic;
        const char* minimap;
    };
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

class MissionEndTest : public battletest::Battle {
protected:
    // A placed soldier of the player's campaign squad, of soldier level 1.
    TactUnit& AddSoldier(int x)
    {
        TactUnit& unit = AddPlayerUnit(x, 1);
        unit.GetVYXUnit()->activeUnitSquadId = 0;
        unit.GetVYXUnit()->GetExperienceMng().GetExperience(CUnitExperience::kSoldier)->SetLevel(1);
        unit.slot = static_cast<int32_t>(soldiers++);
        return unit;
    }
    size_t soldiers = 0;
};

TEST_F(MissionEndTest, NoSoldierAliveGetsNoExperienceWithoutDividingByZero)
{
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
    data->subrace.list[static_cast<size_t>(enemy.GetVYXUnit()->GetSubRace()->ownIndex)].baseexp = 3.0f;
    mission.victory = true;
    game->EndMission();
    ASSERT_EQ(mission.debriefingInfo.unitsInfo.size(), 3u);
    EXPECT_EQ(mission.debriefingInfo.unitsInfo[0].soldierExperience, 150);
    EXPECT_EQ(mission.soldiersKilled, 1);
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
    ASSERT_TRUE(ground.AddItem({1, 1, 0}, pistol->id));
    ASSERT_TRUE(ground.AddItem({2, 1, 0}, rifle->id));
    struct SCase {
        bool won;
        const char* item;
        std::vector<int> loot;
    };
    const SCase cases[] = {
        {false, "Rifle", {rifle->id}}, {false, "", {pistol->id, rifle->id}}, {true, "Rifle", {pistol->id, rifle->id}}};
    for (const SCase& c : cases) {
        mission.victory = c.won;
        mission.SetItemStringId(c.item);
        game->EndMission();
        EXPECT_EQ(mission.GetItems(), c.loot) << c.won << ' ' << c.item;
    }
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
    for (TactUnit* enemy : {&stunned, &dead, &creditedAlready})
        enemy->GetStats()->lastUnitIdThatMadeMeUnconscious = soldier.id;
    Stun(stunned);
    Kill(dead);
    Kill(creditedAlready);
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
    TactGame::GetAreasMng()->AddArea(std::move(entry));
    game->GetUnitsLeftBehind(left);
    EXPECT_EQ(left, std::vector<TactUnit*>{&outside});

    game->EndMission();
    EXPECT_TRUE(outside.GetVYXUnit()->GetHealth().IsDead());
    EXPECT_FALSE(inside.GetVYXUnit()->GetHealth().IsDead());
}

}  // namespace

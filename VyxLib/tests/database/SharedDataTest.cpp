/*
 * Checks the game database as one global object. CreateSharedData builds it, replacing an earlier
 * one, and makes it reachable through GSharedData and the free table accessors; DestroySharedData
 * turns those back to null. Its random generator comes and goes with it and is seeded by one draw
 * from the window manager's generator. Because this state is global, a test that creates the
 * database also destroys it, or the next one would not start from null. The last tests feed chosen
 * states and positions to the drawing functions and the slot mapping.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "jrxkit/gui/manager/WndManager.h"

namespace {

// Builds the object directly, without CreateSharedData, and passes no window manager, so
// construction alone has to leave the tables in their empty state.
TEST(SharedData, ConstructedDatabaseHasEveryTableEmpty)
{
    const CSharedData data(nullptr);
    // Listed by hand, as the tables have different types and cannot be looped over. A table added
    // to CSharedData is not noticed here by itself: it needs a line in this list and a higher
    // count below.
    const size_t sizes[] = {data.territory.list.size(),
                            data.territorySlotName.list.size(),
                            data.itemTemplate.list.size(),
                            data.meeting.list.size(),
                            data.meetingitem.list.size(),
                            data.dmgtype.list.size(),
                            data.normalslot.list.size(),
                            data.shape.list.size(),
                            data.equiphandlinggroup.list.size(),
                            data.equipmenttype.list.size(),
                            data.movementtype.list.size(),
                            data.weaponorigin.list.size(),
                            data.weaponmode.list.size(),
                            data.entity.list.size(),
                            data.entitytype.list.size(),
                            data.trigger.list.size(),
                            data.triggertype.list.size(),
                            data.sourcelevel.list.size(),
                            data.source.list.size(),
                            data.faction.list.size(),
                            data.effect.list.size(),
                            data.effecttype.list.size(),
                            data.effectgroup.list.size(),
                            data.material.list.size(),
                            data.tutorialWindow.list.size(),
                            data.miscellaneousText.list.size(),
                            data.pGraphic.list.size(),
                            data.constants.list.size(),
                            data.building.list.size(),
                            data.technologyorigin.list.size(),
                            data.technology.list.size(),
                            data.station.list.size(),
                            data.stationtype.list.size(),
                            data.terraintype.list.size(),
                            data.objectivetype.list.size(),
                            data.map.list.size(),
                            data.groundtype.list.size(),
                            data.placepurposestype.list.size(),
                            data.scenetemplate.list.size(),
                            data.equipifacecategory.list.size(),
                            data.addonslot.list.size(),
                            data.businessitem.list.size(),
                            data.diplomacycontract.list.size(),
                            data.relationshipstatus.list.size(),
                            data.vehicle.list.size(),
                            data.territoryslot.list.size(),
                            data.territoryslottype.list.size(),
                            data.atomicskill.list.size(),
                            data.atomicskilltype.list.size(),
                            data.attribute.list.size(),
                            data.detectiongroup.list.size(),
                            data.enemyunittype.list.size(),
                            data.enemyunit.list.size(),
                            data.experiencelevel.list.size(),
                            data.family.list.size(),
                            data.character.list.size(),
                            data.race.list.size(),
                            data.skill.list.size(),
                            data.subrace.list.size(),
                            data.training.list.size(),
                            data.visibilitytype.list.size(),
                            data.squadtype.list.size(),
                            data.squad.list.size(),
                            data.situation.list.size(),
                            data.snipertarget.list.size()};
    EXPECT_EQ(std::size(sizes), 65u);
    for (const size_t size : sizes) EXPECT_EQ(size, 0u);
    // Unlike the lists, this one has its 27 entries from the start; they exist but hold empty
    // texts.
    EXPECT_EQ(data.pGraphic.cachedFiles.size(), 27u);
    for (const std::string& file : data.pGraphic.cachedFiles) EXPECT_TRUE(file.empty());
    EXPECT_TRUE(data.constants.colours.empty());
    // -1 marks a name that has no row. 0 would not do, since it is a valid index once the table is
    // filled.
    EXPECT_EQ(data.placepurposestype.named[23], -1);
    // Looking up an id in an empty table answers -1 too and does not fail.
    EXPECT_EQ(data.tutorialWindow.GetRowOfId(92), -1);
}

TEST(SharedData, AccessorsAnswerTheGlobalDatabasesTables)
{
    // Holds only if no earlier test left a database behind. The accessors have to cope with its
    // absence and answer null.
    EXPECT_EQ(GSharedData(), nullptr);
    EXPECT_EQ(GetSubRaceList(), nullptr);
    CSharedData& data = *CreateSharedData(nullptr);
    EXPECT_EQ(GSharedData(), &data);
    // Pairs of addresses, held as const void* so that tables of different types fit in one array.
    // The check is about identity: an accessor that returned another table, or a copy, would fail
    // even though all of them are empty. Names can mislead here: GetTerritorySlotTypeList answers
    // territorySlotName and not territoryslottype.
    const std::pair<const void*, const void*> accessors[] = {{GetTerritoryTemplateList(), &data.territory},
                                                             {GetTerritorySlotTypeList(), &data.territorySlotName},
                                                             {GetItemTemplateList(), &data.itemTemplate},
                                                             {GetMeetingList(), &data.meeting},
                                                             {GetMeetingItemList(), &data.meetingitem},
                                                             {GetDmgTypeList(), &data.dmgtype},
                                                             {GetNormalSlotList(), &data.normalslot},
                                                             {GetShapeList(), &data.shape},
                                                             {GetEquipHandlingGroupList(), &data.equiphandlinggroup},
                                                             {GetEquipmentTypeList(), &data.equipmenttype},
                                                             {GetMovementTypeList(), &data.movementtype},
                                                             {GetWeaponOriginList(), &data.weaponorigin},
                                                             {GetWeaponModeList(), &data.weaponmode},
                                                             {GetEntityList(), &data.entity},
                                                             {GetTriggerList(), &data.trigger},
                                                             {GetTriggerTypeList(), &data.triggertype},
                                                             {GetSourceLevelList(), &data.sourcelevel},
                                                             {GetSourceList(), &data.source},
                                                             {GetFactionList(), &data.faction},
                                                             {GetEffectList(), &data.effect},
                                                             {GetEffectTypeList(), &data.effecttype},
                                                             {GetTutorialWindowList(), &data.tutorialWindow},
                                                             {GetMiscellaneousTextList(), &data.miscellaneousText},
                                                             {GetPGraphicList(), &data.pGraphic},
                                                             {GetConstants(), &data.constants},
                                                             {GetBuildingList(), &data.building},
                                                             {GetTechnologyOriginList(), &data.technologyorigin},
                                                             {GetTechnologyList(), &data.technology},
                                                             {GetStationList(), &data.station},
                                                             {GetStationTypeList(), &data.stationtype},
                                                             {GetTerrainTypeList(), &data.terraintype},
                                                             {GetObjectiveTypeList(), &data.objectivetype},
                                                             {GetMapList(), &data.map},
                                                             {GetGroundTypeList(), &data.groundtype},
                                                             {GetPlacePurposeTypeList(), &data.placepurposestype},
                                                             {GetSceneTemplateList(), &data.scenetemplate},
                                                             {GetEquipIfaceCategoryList(), &data.equipifacecategory},
                                                             {GetAddonSlotList(), &data.addonslot},
                                                             {GetBusinessItemList(), &data.businessitem},
                                                             {GetDiplomacyContractList(), &data.diplomacycontract},
                                                             {GetRelationshipStatusList(), &data.relationshipstatus},
                                                             {GetVehicleList(), &data.vehicle},
                                                             {GetTerritorySlotList(), &data.territoryslot},
                                                             {GetAtomicSkillList(), &data.atomicskill},
                                                             {GetAttributeList(), &data.attribute},
                                                             {GetEnemyUnitList(), &data.enemyunit},
                                                             {GetFamilyList(), &data.family},
                                                             {GetCharacterList(), &data.character},
                                                             {GetRaceList(), &data.race},
                                                             {GetSkillList(), &data.skill},
                                                             {GetSubRaceList(), &data.subrace},
                                                             {GetVisibilityTypeList(), &data.visibilitytype},
                                                             {GetSituationList(), &data.situation}};
    // Twelve fewer than the 65 tables above; entitytype, material and squad are among those that
    // are not compared here.
    EXPECT_EQ(std::size(accessors), 53u);
    for (const auto& [accessor, member] : accessors) EXPECT_EQ(accessor, member);
    // The members of the same name return references, hence the address-of on the left; both ways
    // have to lead to the same table.
    EXPECT_EQ(&data.GetObjectiveTypeList(), GetObjectiveTypeList());
    EXPECT_EQ(&data.GetPlacePurposeTypeList(), GetPlacePurposeTypeList());
    DestroySharedData();
    EXPECT_EQ(GSharedData(), nullptr);
    // Null before, an address in between and null again: the accessors follow the current database
    // at each call. A pointer taken from them should not be kept across a destroy or a new
    // creation.
    EXPECT_EQ(GetTerritoryTemplateList(), nullptr);
}

TEST(SharedData, CreatingAgainReplacesTheDatabaseAndItsGenerator)
{
    CGUIWndManager gui;
    // The manager takes ownership of the generator, so the test cannot advance or inspect it
    // through a pointer of its own and uses a twin instead.
    gui.SetRandom(std::make_unique<tvk::CRandomLcg>(7));
    // Starts from the same seed as the manager's generator and so predicts what the database will
    // draw from it.
    tvk::CRandomLcg reference(7);

    CreateSharedData(&gui);
    ASSERT_NE(GetDatabaseRandom(), nullptr);
    // The new generator's state is the drawn number itself. The equality also shows that creating
    // the database draws nothing from its own generator, which would have moved the state on.
    EXPECT_EQ(GetDatabaseRandom()->GetState(), reference.Next());
    // Called without a destroy in between: the second creation has to dispose of the first
    // database and its generator.
    CSharedData* const second = CreateSharedData(&gui);
    // Compared with the returned pointer and not with the first one, because an allocator may hand
    // out the same address again.
    EXPECT_EQ(GSharedData(), second);
    ASSERT_NE(GetDatabaseRandom(), nullptr);
    // The twin's second number. It matches only if the first creation took exactly one number from
    // the manager's generator; a second draw would put the two out of step.
    EXPECT_EQ(GetDatabaseRandom()->GetState(), reference.Next());
    DestroySharedData();
    EXPECT_EQ(GetDatabaseRandom(), nullptr);

    // Without the manager's generator the database still has one, seeded with 0.
    gui.SetRandom(nullptr);
    // The manager is present but its generator is gone, a different case from passing no manager
    // at all.
    CreateSharedData(&gui);
    ASSERT_NE(GetDatabaseRandom(), nullptr);
    EXPECT_EQ(GetDatabaseRandom()->GetState(), 0u);
    DestroySharedData();
}

// Guards against a fixed seed, with which each new database would repeat the same numbers.
TEST(SharedData, TwoDatabasesInARowDrawDifferentSequences)
{
    CGUIWndManager gui;
    gui.SetRandom(std::make_unique<tvk::CRandomLcg>(1));
    // Creates a new database on each call and takes its first eight numbers, from 0 to 99. The
    // manager is captured by reference, so its generator moves on from one call to the next and
    // the second database gets another seed.
    const auto draws = [&gui] {
        CreateSharedData(&gui);
        std::vector<int> values;
        for (int i = 0; i < 8; ++i) values.push_back(DrawInteger(*GetDatabaseRandom(), 100));
        return values;
    };
    const std::vector<int> first = draws();
    // The seed 1 makes both sequences the same in each run, so the inequality does not depend on
    // luck.
    EXPECT_NE(draws(), first);
    // One call is enough for two creations, as the second had already replaced the first database.
    DestroySharedData();
}

// Needs no database: the test creates none before asking for the mapping.
TEST(SharedData, SourceToSlotTypeFollowsTheSlotTable)
{
    // The positions sit at the edges of the ranges: 1, 5 and 8 give the position plus one, 10 and
    // 11 share 10, and 12 and 15 give 11. 12 is the answer for positions without a kind of their
    // own, such as 0, 9 and 16, and also for -1 and 1000, so out-of-range input is answered and
    // not refused.
    const struct {
        int position, kind;
    } cases[] = {{0, 12},  {1, 2},   {5, 6},   {8, 9},   {9, 12},  {10, 10},
                 {11, 10}, {12, 11}, {15, 11}, {16, 12}, {-1, 12}, {1000, 12}};
    for (const auto& c : cases) EXPECT_EQ(SourceToSlotType(c.position), c.kind) << c.position;
}

// Generator states whose next value is the largest (32767) and 0.
constexpr uint32_t kBeforeLargest = 4028364353u;
// Both constants depend on the generator's formula and have to be worked out again if that
// changes.
constexpr uint32_t kBeforeZero = 2708534849u;

TEST(DatabaseRandom, DrawsFollowTheValueRange)
{
    // Small ranges use the remainder and large ones scaling. For n = 8191 the remainder is 32767 -
    // 4 * 8191 = 3, where scaling would give about 8190. For n = 10000 the remainder would be
    // 2767, so 9999 shows scaling. With 8192 both ways lead to 8191. Zero and negative ranges
    // answer 0, which also avoids a division by zero.
    const struct {
        uint32_t state;
        int n;
        int value;
    } cases[] = {
        {kBeforeLargest, 10000, 9999},  // scaled to n, then held below it
        {kBeforeLargest, 8191, 32767 % 8191},
        {kBeforeLargest, 8192, 8191},
        {kBeforeZero, 10000, 0},
        {kBeforeLargest, 0, 0},
        {kBeforeLargest, -5, 0},
    };
    for (const auto& c : cases) {
        // A fresh generator per case, because a draw changes the state and the next case would no
        // longer start just before its intended number.
        tvk::CRandomLcg random(c.state);
        EXPECT_EQ(DrawInteger(random, c.n), c.value) << c.state << " " << c.n;
    }
    tvk::CRandomLcg random(kBeforeLargest);
    // The divisor is 32768, one more than the largest number, so the result stays below 1. The
    // quotient is exact in a float and does not round up to 1.
    EXPECT_FLOAT_EQ(DrawReal(random), 32767.0f / 32768.0f);
    random.SetState(kBeforeZero);
    // Compared exactly, as 0 divided by 32768 has no rounding; the lower end of the range is
    // included.
    EXPECT_EQ(DrawReal(random), 0.0f);

    random.Seed(1);
    // Looks for a draw that reaches n itself, which would be one past the end when used as an
    // index. There are 32768 possible numbers, so 100000 draws are about three times as many.
    // ASSERT stops at the first failure and does not report thousands of them.
    for (int i = 0; i < 100000; ++i) ASSERT_LT(DrawInteger(random, 10000), 10000);
}

}  // namespace

// The type lists of the database: their records, their numbering and the
// movement kinds kept ready after a load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyxLib/database/Tables.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/tests/database/UnitTestSupport.h"

namespace {

using dbtest::LoadText;

using dbtest::ListFile;

std::string IdNameTypeList(int id, const char* name)
{
    return "id INT " + std::to_string(id) + "\nname STR \"" + name + "\"\n";
}

std::string Movements(const std::vector<const char*>& names)
{
    std::vector<std::string> fields;
    for (const char* name : names) fields.push_back(IdNameTypeList(static_cast<int>(fields.size()) + 10, name));
    return ListFile("Movementtype", "SubMovementtype", fields);
}

// The names of the records GetByKind(1 .. 6) answers with, "-" for none.
std::vector<std::string> KindNames(const CMovementTypeList& table)
{
    std::vector<std::string> names;
    for (int kind = 1; kind <= CMovementTypeList::kKinds; ++kind) {
        const SubMovementtype* record = table.GetByKind(kind);
        names.push_back(record ? record->name.CStr() : "-");
    }
    return names;
}

TEST(TypeLists, MovementKindsNameTheFirstRecordOfEachKind)
{
    CMovementTypeList table;
    ASSERT_EQ(LoadText(table, Movements({"walking", "standing", "laying", "running", "walking", "kneeling"})), 0);
    EXPECT_EQ(KindNames(table),
              (std::vector<std::string>{"standing", "walking", "running", "kneeling", "laying", "-"}));
    EXPECT_EQ(table.GetByKind(2), &table.list[0]);
    EXPECT_EQ(table.GetByKind(0), nullptr);
    EXPECT_EQ(table.GetByKind(7), nullptr);

    ASSERT_EQ(LoadText(table, Movements({"crowling", "Standing", "standing"})), 0);
    EXPECT_EQ(KindNames(table), (std::vector<std::string>{"standing", "-", "-", "-", "-", "crowling"}));
    EXPECT_EQ(table.GetByKind(1), &table.list[2]);

    ASSERT_EQ(LoadText(table, Movements({})), 0);
    EXPECT_EQ(KindNames(table), std::vector<std::string>(6, "-"));
}

// A load that fails after reading new records answers for none of the
// records it dropped, and for none of its own unnumbered ones.
TEST(TypeLists, FailedMovementLoadKeepsNoStaleRecord)
{
    CMovementTypeList table;
    ASSERT_EQ(LoadText(table, Movements({"standing", "walking"})), 0);
    std::string failing = Movements({"walking", "standing", "running"});
    failing.replace(failing.find("id INT 12"), 9, "id FLT 12");
    ASSERT_EQ(LoadText(table, failing), -6);
    ASSERT_EQ(table.list.size(), 2u);
    EXPECT_EQ(table.list[0].index, -1);
    EXPECT_EQ(KindNames(table), std::vector<std::string>(6, "-"));
}

// The numbered member of each numbered list after loading ids 7, 3, 9.
template <typename Table>
std::vector<int> NumberedAfterLoad(const char* name, int Table::ElementType::*numbered, int Table::ElementType::*id,
                                   std::vector<int>& ids)
{
    Table table;
    const std::string file = ListFile(name, std::string("Sub") + name,
                                      {IdNameTypeList(7, "a"), IdNameTypeList(3, "b"), IdNameTypeList(9, "c")});
    EXPECT_EQ(LoadText(table, file), 0) << name;
    std::vector<int> values;
    ids.clear();
    for (const auto& record : table.list) {
        values.push_back(record.*numbered);
        ids.push_back(record.*id);
    }
    return values;
}

TEST(TypeLists, NumberedListsNumberTheirRecords)
{
    const std::vector<int> kept = {7, 3, 9};
    const std::vector<int> positions = {0, 1, 2};
    std::vector<int> ids;
    const auto check = [&](const std::vector<int>& numbered, const std::vector<int>& expectedIds, const char* name) {
        EXPECT_EQ(numbered, positions) << name;
        EXPECT_EQ(ids, expectedIds) << name;
    };
    check(NumberedAfterLoad<CNormalSlotList>("Normalslot", &SubNormalslot::index, &SubNormalslot::id, ids), kept,
          "Normalslot");
    check(NumberedAfterLoad<CMovementTypeList>("Movementtype", &SubMovementtype::index, &SubMovementtype::id, ids),
          kept, "Movementtype");
    check(NumberedAfterLoad<CShapeList>("Shape", &SubShape::index, &SubShape::id, ids), kept, "Shape");
    check(NumberedAfterLoad<CEquipHandlingGroupList>("Equiphandlinggroup", &SubEquiphandlinggroup::index,
                                                     &SubEquiphandlinggroup::id, ids),
          kept, "Equiphandlinggroup");
    check(NumberedAfterLoad<CEquipmentTypeList>("Equipmenttype", &SubEquipmenttype::index, &SubEquipmenttype::id, ids),
          kept, "Equipmenttype");
    check(NumberedAfterLoad<CWeaponOriginList>("Weaponorigin", &SubWeaponorigin::index, &SubWeaponorigin::id, ids),
          kept, "Weaponorigin");
    check(NumberedAfterLoad<CMaterialList>("Material", &SubMaterial::index, &SubMaterial::id, ids), kept, "Material");
    check(NumberedAfterLoad<CStationTypeList>("Stationtype", &SubStationtype::index, &SubStationtype::id, ids), kept,
          "Stationtype");
    check(NumberedAfterLoad<CAtomicSkillTypeList>("Atomicskilltype", &SubAtomicskilltype::index,
                                                  &SubAtomicskilltype::id, ids),
          kept, "Atomicskilltype");
    check(NumberedAfterLoad<CDetectionGroupList>("Detectiongroup", &SubDetectiongroup::index, &SubDetectiongroup::id,
                                                 ids),
          kept, "Detectiongroup");
    check(NumberedAfterLoad<CEnemyUnitTypeList>("Enemyunittype", &SubEnemyunittype::index, &SubEnemyunittype::id, ids),
          kept, "Enemyunittype");
    check(NumberedAfterLoad<CFamilyList>("Family", &SubFamily::index, &SubFamily::id, ids), kept, "Family");
    check(NumberedAfterLoad<CSquadTypeList>("Squadtype", &SubSquadtype::index, &SubSquadtype::id, ids), kept,
          "Squadtype");
    // Situations are numbered in their ids.
    check(NumberedAfterLoad<CSituationList>("Situation", &SubSituation::id, &SubSituation::id, ids), positions,
          "Situation");
}

TEST(TypeLists, ReloadRenumbersAndFailureLeavesRecordsUnnumbered)
{
    CSituationList situations;
    ASSERT_EQ(LoadText(situations,
                       ListFile("Situation", "SubSituation", {IdNameTypeList(5, "Idle"), IdNameTypeList(9, "Hit")})),
              0);
    ASSERT_EQ(LoadText(situations, ListFile("Situation", "SubSituation", {IdNameTypeList(4, "Ok")})), 0);
    ASSERT_EQ(situations.list.size(), 1u);
    EXPECT_EQ(situations.list[0].id, 0);
    EXPECT_STREQ(situations.list[0].name.CStr(), "Ok");

    CFamilyList families;
    ASSERT_EQ(LoadText(families, ListFile("Family", "SubFamily", {IdNameTypeList(7, "a")})), 0);
    ASSERT_EQ(LoadText(families, ListFile("Family", "SubFamily", {IdNameTypeList(3, "b"), "id FLT 1\n"})), -6);
    ASSERT_EQ(families.list.size(), 1u);
    EXPECT_EQ(families.list[0].id, 3);
    EXPECT_EQ(families.list[0].index, -1);

    ASSERT_EQ(LoadText(families, ListFile("Family", "SubFamily", {})), 0);
    EXPECT_TRUE(families.list.empty());
}

TEST(TypeLists, RecordsReadTheirFieldsAndKinds)
{
    CTerritorySlotTypeList slots;
    ASSERT_EQ(LoadText(slots, ListFile("TerritorySlotName", "SubTerritorySlotName",
                                       {"id INT 4\ntext_id STR \"slot\"\nmodel STR \"m\"\nmodel_selected_1 STR "
                                        "\"m1\"\nmodel_selected_2 STR \"m2\"\n"})),
              0);
    ASSERT_EQ(slots.list.size(), 1u);
    EXPECT_EQ(slots.list[0].id, 4);
    EXPECT_STREQ(slots.list[0].text_id.CStr(), "slot");
    EXPECT_STREQ(slots.list[0].model_selected_2.CStr(), "m2");

    CGroundTypeList grounds;
    ASSERT_EQ(
        LoadText(grounds, ListFile("Groundtype", "SubGroundtype",
                                   {IdNameTypeList(2, "rock") + "terraintypeid INT 5\naltterraintypeid INT 6\n"})),
        0);
    EXPECT_EQ(grounds.list.at(0).altterraintypeid, 6);

    CTerrainTypeList terrains;
    ASSERT_EQ(LoadText(terrains, ListFile("Terraintype", "SubTerraintype",
                                          {IdNameTypeList(1, "hill") + "g_iconlowterrid STR \"low\"\n"})),
              0);
    EXPECT_STREQ(terrains.list.at(0).g_iconlowterrid.CStr(), "low");
    EXPECT_STREQ(terrains.list.at(0).g_iconbasicid.CStr(), "");

    CStationTypeList stations;
    ASSERT_EQ(LoadText(stations, ListFile("Stationtype", "SubStationtype",
                                          {IdNameTypeList(1, "Terraform") + "isscientific BOOL TRUE\n",
                                           IdNameTypeList(2, "Lab")})),
              0);
    EXPECT_EQ(stations.list.at(0).kind, 3);
    EXPECT_TRUE(stations.list.at(0).isscientific);
    EXPECT_EQ(stations.list.at(1).kind, 0);

    CEnemyUnitTypeList enemies;
    ASSERT_EQ(LoadText(enemies, ListFile("Enemyunittype", "SubEnemyunittype",
                                         {IdNameTypeList(1, "Psionic"), IdNameTypeList(2, "psionic")})),
              0);
    EXPECT_EQ(enemies.list.at(0).kind, 3);
    EXPECT_EQ(enemies.list.at(1).kind, SubEnemyunittype::kUnknownKind);

    CSituationList situations;
    ASSERT_EQ(LoadText(situations, ListFile("Situation", "SubSituation",
                                            {IdNameTypeList(8, "Hit") + "videoalternatives INT 2\nisloop BOOL TRUE\n"
                                                                        "soundalternatives INT 3\n"})),
              0);
    EXPECT_EQ(situations.list.at(0).videoalternatives, 2);
    EXPECT_TRUE(situations.list.at(0).isloop);
    EXPECT_EQ(situations.list.at(0).soundalternatives, 3);
}

// What a list record writes, it reads back element by element.
TEST(TypeLists, SavedListsLoadBackEqual)
{
    CTerrainTypeList saved;
    saved.list.resize(2);
    saved.list[0] = {3, "hill", "basic", "low", "high"};
    saved.list[1] = {8, "sea \"deep\"", "", "l2", ""};
    CTerrainTypeList loaded;
    ASSERT_EQ(LoadText(loaded, dbtest::SaveText(saved)), 0);
    ASSERT_EQ(loaded.list.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(loaded.list[i].id, saved.list[i].id);
        EXPECT_STREQ(loaded.list[i].name.CStr(), saved.list[i].name.CStr());
        EXPECT_STREQ(loaded.list[i].g_iconbasicid.CStr(), saved.list[i].g_iconbasicid.CStr());
        EXPECT_STREQ(loaded.list[i].g_iconlowterrid.CStr(), saved.list[i].g_iconlowterrid.CStr());
        EXPECT_STREQ(loaded.list[i].g_iconhighterrid.CStr(), saved.list[i].g_iconhighterrid.CStr());
    }
}

}  // namespace

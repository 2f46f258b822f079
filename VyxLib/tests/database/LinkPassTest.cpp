// The link passes on small cross-linked tables filled in memory.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/tests/database/FullRecords.h"
#include "VyxLib/tests/database/TestLocalisation.h"
#include "tvk/report/LogFacility.h"
#include "tvk/tests/KeptLog.h"

namespace {

using dbtest::Shown;

// Makes a record that has only a name; every other member keeps its default, so a link found in it
// later was set by the link passes.
template <typename Record>
Record NamedRecord(const char* name)
{
    Record record;
    record.name = name;
    return record;
}

// Appends records named `names`, in order, to `table`.
template <typename Table>
void AddNamed(Table& table, std::initializer_list<const char*> names)
{
    // Records are appended, so positions go on from what the table already holds: with one full
    // skill at position 0, "hurt" becomes 1 and the first "aim" 2. Growing the list may move its
    // records, so references into it must be taken afterwards.
    for (const char* name : names) table.list.push_back(NamedRecord<typename Table::ElementType>(name));
}

// Makes a text whose narrow key and wide shown text differ, so that a test can tell which of the
// two was copied or displayed.
tvk::CMLString Text(const char16_t* wide)
{
    tvk::CMLString text("key");
    text.SetWide(wide);
    return text;
}

// One expected link. The value in linked is copied when the list is built, so the list must be
// written after the link passes have run.
struct SLinkCase {
    const char* what;
    int linked;
    int expected;
};

void ExpectLinks(std::initializer_list<SLinkCase> cases)
{
    // Uses EXPECT and not ASSERT, so one run reports every wrong link, each by its label.
    for (const SLinkCase& c : cases) EXPECT_EQ(c.linked, c.expected) << c.what;
}

// Every string id of the full records of the item, effect and unit tables
// against target tables that hold some of the names, one of them twice.
TEST(LinkPasses, TurnStringIdsIntoPositionsOfTheFirstRecordOfTheName)
{
    CSharedData data(nullptr);
    // The full record takes position 0, so "Suit", "Pistol" and "Medkit" are 1, 2 and 3. The
    // expected links to armour, weapon and equipment below are these positions.
    data.itemTemplate.list = {dbtest::FullItemTemplate(0), NamedRecord<SubItemTemplate>("Suit"),
                              NamedRecord<SubItemTemplate>("Pistol"), NamedRecord<SubItemTemplate>("Medkit")};
    data.effect.list = {dbtest::FullEffect(0), NamedRecord<SubEffect>("Grief"), NamedRecord<SubEffect>("Aim"),
                        NamedRecord<SubEffect>("Regeneration")};
    data.character.list = {dbtest::FullCharacter(0)};
    data.race.list = {dbtest::FullRace(0)};
    data.subrace.list = {dbtest::FullSubrace(0)};
    data.enemyunit.list = {dbtest::FullEnemyUnit(0)};
    data.atomicskill.list = {dbtest::FullAtomicSkill(0)};
    data.training.list = {dbtest::FullTraining(0)};
    data.squad.list = {dbtest::FullSquad(0)};
    data.snipertarget.list = {dbtest::FullSniperTarget(0)};
    // Here "aim" stands at positions 2 and 4, and links to it must give 2. "speed", "range" and
    // "calm" follow as 5, 6 and 7.
    AddNamed(data.atomicskill, {"hurt", "aim", "dodge", "aim", "speed", "range", "calm"});
    AddNamed(data.atomicskilltype, {"Body", "Combat"});
    AddNamed(data.detectiongroup, {"quiet", "loud"});
    AddNamed(data.visibilitytype, {"Infra", "Seeing"});
    AddNamed(data.material, {"Sand", "Metal"});
    AddNamed(data.normalslot, {"Belt"});
    AddNamed(data.training, {"Mechanics"});
    // No full entity comes first, so these positions start at 0: "Lab" 0, "Workshop" 1 and
    // "entity" 2.
    AddNamed(data.entity, {"Lab", "Workshop", "entity"});
    // This second "Man" stands at position 1. The corpse's sub-race is expected at 0, so the
    // earlier record of that name wins.
    AddNamed(data.subrace, {"Man"});
    AddNamed(data.attribute, {"Strength"});
    AddNamed(data.technologyorigin, {"Feral", "Human"});
    AddNamed(data.stationtype, {"Mine"});
    AddNamed(data.faction, {"Humans", "Ferals"});
    // The passes run once, after all tables are filled, because they store positions; a record
    // inserted before a linked one later on would make the stored numbers wrong.
    data.RunLinkPasses();

    const SubWAM& mode = data.itemTemplate.list[0].weapon->ListOfWeaponAmmo[1].ListOfWAM[0];
    const SubItemTemplate& item = data.itemTemplate.list[0];
    const SubArmour& armour = data.subrace.list[0].ListOfArmour[0];
    const SubEquipment& equipment = data.enemyunit.list[0].ListOfEquipment[0];
    const Atomiceffect& atomic = *data.effect.list[0].atomic;
    // A position of -1 marks an id that names no record in its target table. Robot parts and
    // trainings are linked both ways: the part names training 1, and that training gets the
    // position of the part's template, 0.
    ExpectLinks({
        {"atomic skill type", data.atomicskill.list[0].atomicSkillTypeIndex, 1},
        {"sub-race's race", data.subrace.list[0].raceIndex, 0},
        {"armour template", armour.armourTemplateIndex, 1},
        {"unknown corpse", armour.corpseTemplateIndex, -1},
        {"armour's hit material", armour.onHitMaterialIndex, 1},
        {"armour's step material", armour.ListOfMaterialSound[0].materialIndex, 0},
        {"character's armour", data.character.list[0].unit->defaultArmourIndex, 1},
        {"character's effect", data.character.list[0].unit->temporaryEffectIndex, 1},
        {"enemy's unknown armour", data.enemyunit.list[0].defaultArmourIndex, -1},
        {"enemy's slot", equipment.normalSlotIndex, 0},
        {"enemy's weapon", equipment.weaponIndex, 2},
        {"enemy's unknown ammunition", equipment.ammoIndex, -1},
        {"enemy's equipment", equipment.equipmentIndex, 3},
        {"aiming skill", mode.ranged->aimingSpeedAtomicSkillIndex, 2},
        {"range skill", mode.ranged->rangeAtomicSkillIndex, 6},
        {"close-combat speed skill", mode.closeCombat->attackSpeedAtomicSkillIndex, 5},
        {"area visibility", mode.radius->visibilityTypeIndex, 1},
        {"mine's second visibility", mode.autonom->ListOfVisibilityType[1].visibilityTypeIndex, 0},
        {"robot part's training", item.robotic->trainingIndex, 1},
        {"training's robot part", data.training.list[1].roboticItemIndex, 0},
        {"corpse's repair entity", item.corpse->repairAllowEntityIndex, 0},
        {"corpse's sub-race, first of two", item.corpse->subraceIndex, 0},
        {"manufacture's first prerequisite", item.manufacturable->prerequisiteEntityIndices[0], 1},
        {"manufacture's unknown prerequisite", item.manufacturable->prerequisiteEntityIndices[1], -1},
        {"detection group", mode.detectionGroupIndex, 1},
        {"attack skill, first of two", mode.attackSkillIndex, 2},
        {"defence skill", mode.defenseSkillIndex, 3},
        {"damage skill", mode.damageSkillIndex, 1},
        {"training's entity", data.training.list[0].prerequisityEntityIndex, 2},
        {"training's effect", data.training.list[0].permanentEffectIndex, 2},
        {"effect's race", atomic.raceIndex, 0},
        {"effect's visibility", atomic.visibilityTypeIndex, 1},
        {"effect's attribute", atomic.attributeIndex, 0},
        {"effect's skill", atomic.atomicSkillIndex, 2},
        {"effect's origin", atomic.technologyOriginIndex, 1},
        {"effect's station type", atomic.stationTypeIndex, 0},
        {"race's inborn effect", data.race.list[0].inbornAbilitiesIndex, 3},
        {"aura's skill", data.effect.list[0].permanent->aura->atomicSkillIndex, 7},
        {"squad's faction", data.squad.list[0].factionIndex, 1},
        {"sniper target's unknown effect", data.snipertarget.list[0].ListOfItem[0].temporaryEffectIndex, -1},
        {"item's allowing entity", item.allowEntityIndex, 1},
    });
    EXPECT_GT(item.armour->protectionText.GetWide().GetLength(), 0u) << "the last pass builds the protection text";
}

TEST(LinkPasses, EmptyIdsAndUnknownNamesLinkNothing)
{
    CSharedData data(nullptr);
    // The template with an empty name at position 1 is the point of this test: it is what an empty
    // id can match by accident.
    AddNamed(data.itemTemplate, {"Suit", "", "Robot"});
    AddNamed(data.training, {"Mechanics", "Medic"});
    SubSubrace& subrace = data.subrace.list.emplace_back(NamedRecord<SubSubrace>("Man"));
    // All three armours have an empty armour id, and only the corpse id varies. The empty armour
    // id is looked up like any other and gives 1, whereas an empty corpse id gives -1 although the
    // same nameless template exists.
    for (const char* corpse : {"", "Nothing", "Robot"}) {
        SubArmour& armour = subrace.ListOfArmour.emplace_back();
        armour.armourStringId = "";
        armour.corpseid = corpse;
    }
    for (SubItemTemplate& item : data.itemTemplate.list) {
        item.robotic = std::make_shared<Robotic>();
        item.robotic->trainingid = "Dancing";
    }
    // Only the last template names a known training, "Medic" at position 1. That training then
    // holds template position 2, while "Mechanics" stays at -1.
    data.itemTemplate.list[2].robotic->trainingid = "Medic";
    data.RunLinkPasses();

    const std::vector<SubArmour>& armours = data.subrace.list[0].ListOfArmour;
    ExpectLinks({
        {"an empty id names the record of the empty name", armours[0].armourTemplateIndex, 1},
        {"an empty corpse id is no corpse", armours[0].corpseTemplateIndex, -1},
        {"an unknown corpse", armours[1].corpseTemplateIndex, -1},
        {"a known corpse", armours[2].corpseTemplateIndex, 2},
        {"an unknown training", data.itemTemplate.list[0].robotic->trainingIndex, -1},
        {"a training named by no robot part keeps no item", data.training.list[0].roboticItemIndex, -1},
        {"the training of the third template", data.training.list[1].roboticItemIndex, 2},
    });
}

// The story entities of the fixture below and their shown names.
struct SStoryFixture {
    // Fills five entities whose ids 7 to 11 differ from their positions 0 to 4, so that tests
    // notice when one is used for the other.
    SStoryFixture()
    {
        // Only the first element spells out std::tuple; it fixes the element type as pointers and
        // an int, so names of different lengths fit and the other braces convert to it.
        for (const auto& [name, id, text] : {std::tuple{"Laboratory", 7, u"Lab"},
                                             {"T_Known", 8, u"Known tech"},
                                             {"Rifle", 9, u"Rifle"},
                                             {"Ore", 10, u"Ore"},
                                             {"Tea", 11, u"Tea"}}) {
            SubEntity& entity = data.entity.list.emplace_back(NamedRecord<SubEntity>(name));
            entity.id = id;
            entity.localizedName = Text(text);
        }
        AddNamed(data.entitytype, {"None", "Technology"});
        // One valid and two invalid types: the table has two rows, so -1 and 2 lie just outside it
        // on either side and must leave entityType null.
        data.entity.list[0].typeIndex = 1;
        data.entity.list[1].typeIndex = -1;
        data.entity.list[2].typeIndex = 2;
    }

    // Holds one text under the entity's id 7 and one under the building's own id 3, so the
    // description shows which id built the key. Declared before data, it is constructed first and
    // destroyed last.
    dbtest::CTestLocalisation texts{{{"Building/007::description", u"Where scientists work"},
                                     {"Building/003::description", u"keyed by the building's own id"}}};
    CSharedData data{nullptr};
};

TEST(LinkPasses, BuildingsTemplatesAndTechnologiesTakeTheirEntitysName)
{
    SStoryFixture story;
    CSharedData& data = story.data;
    // The reserve keeps addresses stable: without it the second emplace_back could move the first
    // record and leave the references lab and lost dangling, along with the comparisons against
    // &lab and &known.
    data.building.list.reserve(2);
    data.technology.list.reserve(2);
    SubBuilding& lab = data.building.list.emplace_back(NamedRecord<SubBuilding>("Laboratory"));
    lab.id = 3;
    lab.ListOfPrerequisity = {"T_Known", "Nothing"};
    // No entity is called "Orphan", so the building is left untouched. Even its prerequisite list
    // stays {4}, although "T_Known" would resolve to position 1.
    SubBuilding& orphan = data.building.list.emplace_back(NamedRecord<SubBuilding>("Orphan"));
    orphan.localizedName = Text(u"own name");
    orphan.description = Text(u"own description");
    orphan.ListOfPrerequisity = {"T_Known"};
    orphan.prerequisiteEntityIndices = {4};
    AddNamed(data.itemTemplate, {"Rifle", "Pebble"});
    SubTechnology& lost = data.technology.list.emplace_back(NamedRecord<SubTechnology>("T_Lost"));
    // "Rifle" is a known entity, yet the link must stay -1: a technology whose own name matches no
    // entity doesn't get its prerequisites resolved either.
    lost.ListOfPrerequisity.emplace_back().entityStringId = "Rifle";
    SubTechnology& known = data.technology.list.emplace_back(NamedRecord<SubTechnology>("T_Known"));
    known.ListOfPrerequisity.emplace_back().entityStringId = "Rifle";
    known.ListOfPrerequisity.emplace_back().entityStringId = "Laser";
    data.RunLinkPasses();

    EXPECT_EQ(Shown(lab.localizedName), "Lab");
    EXPECT_EQ(Shown(lab.description), "Where scientists work") << "keyed by the entity's id";
    // The list keeps one entry per prerequisite, in order: "T_Known" is entity 1, and the unknown
    // name is stored as -1, not dropped.
    EXPECT_EQ(lab.prerequisiteEntityIndices, (std::vector<int>{1, -1}));
    // The entity points back at the building inside the table, so this pointer holds only while
    // the building list isn't reallocated.
    EXPECT_EQ(data.entity.list[0].building, &lab);
    EXPECT_EQ(Shown(orphan.localizedName), "own name");
    EXPECT_EQ(Shown(orphan.description), "own description");
    EXPECT_EQ(orphan.prerequisiteEntityIndices, (std::vector<int>{4}));

    EXPECT_EQ(Shown(data.itemTemplate.list[0].nameText), "Rifle");
    EXPECT_EQ(Shown(data.itemTemplate.list[1].nameText), "") << "after a template that had a name";
    EXPECT_EQ(data.itemTemplate.list[1].nameText.GetLength(), 0u);

    EXPECT_EQ(Shown(lost.localizedName), "");
    EXPECT_EQ(lost.ListOfPrerequisity[0].entityIndex, -1) << "no entity bears the technology's name";
    EXPECT_EQ(Shown(known.localizedName), "Known tech");
    EXPECT_EQ(known.ListOfPrerequisity[0].entityIndex, 2);
    EXPECT_EQ(known.ListOfPrerequisity[1].entityIndex, -1);
    EXPECT_EQ(data.entity.list[1].technology, &known);

    EXPECT_EQ(data.entity.list[0].entityType, &data.entitytype.list[1]);
    EXPECT_EQ(data.entity.list[1].entityType, nullptr) << "typeIndex -1";
    EXPECT_EQ(data.entity.list[2].entityType, nullptr) << "typeIndex beyond the table";
}

TEST(LinkPasses, EntitiesWithSourcesShowTheLastSourceAndItsLevel)
{
    SStoryFixture story;
    CSharedData& data = story.data;
    for (const auto& [name, kind, text] : {std::tuple{"Metal", skMetal, u"Metal"}, {"Fuel", skFuel, u"Fuel"}}) {
        SubSource& source = data.source.list.emplace_back(NamedRecord<SubSource>(name));
        source.sourceKind = kind;
        source.nameText = Text(text);
    }
    // The first three levels have a kind equal to their row, but row 3 has kind 7. Only that row
    // can show whether a name is looked up by row or by kind.
    for (const auto& [kind, text] : {std::pair{0, u"None"}, {1, u"Tiny"}, {2, u"Small"}, {7, u"Opulent"}}) {
        SubSourcelevel& level = data.sourcelevel.list.emplace_back();
        level.levelKind = kind;
        level.nameText = Text(text);
    }
    std::vector<EntitySource>& ore = data.entity.list[3].ListOfSource;
    // In each entry the first number is a source row and the third a level row. The ore has metal
    // at level row 1, then fuel at level row 2; the kinds checked below are filled in by the link
    // passes.
    ore = {{0, 8, 1, 8}, {1, 8, 2, 8}};
    // Level row 3 is of kind 7, a position the level table lacks; source row 5 does not exist (kind 0, no source).
    data.entity.list[4].ListOfSource = {{0, 8, 3, 8}};
    data.entity.list[2].ListOfSource = {{5, 8, 1, 8}};
    data.RunLinkPasses();

    // The last entry wins: source row 1 is fuel, and level row 2 has kind 2, whose position holds
    // "Small". The metal entry before it leaves no trace in the name.
    EXPECT_EQ(Shown(data.entity.list[3].localizedName), "Fuel: Small");
    // The narrow text holds the format, and only the wide text holds the finished name.
    EXPECT_STREQ(data.entity.list[3].localizedName.CStr(), "%S: %S");
    EXPECT_EQ(ore[0].sourceKind, skMetal);
    EXPECT_EQ(ore[1].levelKind, 2);
    EXPECT_EQ(Shown(data.entity.list[4].localizedName), "Tea") << "no level at the level kind's position";
    // The kind is stored even though no level name could be found for it, so a stored levelKind
    // isn't proof of a valid position in the level table.
    EXPECT_EQ(data.entity.list[4].ListOfSource[0].levelKind, 7);
    EXPECT_EQ(Shown(data.entity.list[2].localizedName), "Rifle") << "no source of the entry's kind";
    EXPECT_EQ(data.entity.list[2].ListOfSource[0].sourceKind, 0);
    EXPECT_EQ(Shown(data.entity.list[0].localizedName), "Lab") << "without sources";
}

// The lines the link passes write to the log.
using CLinkLog = tvk::test::KeptLog;

// An id that names no record is reported with its table, row and field; an
// empty id and an id that resolves are not.
TEST(LinkPasses, ReportEachIdThatNamesNoRecord)
{
    CLinkLog log;
    // The passes reach the log through this facility, which isn't passed to them. It must exist
    // before they run, and it points at log, which is declared first and so outlives it.
    const tvk::LogFacility facility(&log, nullptr, "test", nullptr);
    CSharedData data(nullptr);
    AddNamed(data.race, {"Human"});
    AddNamed(data.faction, {"Humans"});
    AddNamed(data.subrace, {"Man", "Elf"});
    data.subrace.list[0].raceid = "Human";
    data.subrace.list[1].raceid = "Elves";
    // "Nobody" keeps an empty faction id and must produce no line in the log.
    AddNamed(data.squad, {"Guards", "Nobody"});
    data.squad.list[0].factionid = "Humans";
    data.race.list[0].inbornabilitiesid = "Strong";
    data.RunLinkPasses();

    EXPECT_EQ(data.subrace.list[1].raceIndex, -1);
    // Comparing the whole log also proves that nothing else was reported, neither "Man" nor the
    // squads. It fixes the order too: the sub-race line comes before the race line, so reordering
    // the passes would change this text.
    EXPECT_EQ(log.lines, "Table subrace, row \"Elf\", field raceid: \"Elves\" names no record\n"
                         "Table race, row \"Human\", field inbornabilitiesid: \"Strong\" names no record\n");
}

}  // namespace

// The project's own database content, loaded from the build's packed
// "GameData.vfs" with the texts of its localisation pack, as the game loads
// it.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "VyxLib/database/GameConstants.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/tests/database/ContentReferences.h"
#include "VyxLib/tests/database/ShippedDatabase.h"
#include "VyxLib/tests/database/LocalisedShippedDatabase.h"
#include "VyxLib/tests/database/TestLocalisation.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/desktop/DesktopWnd.h"

namespace {

using dbtest::Shown;

// With the build's localisation pack, so that the records fill their texts.
using DatabaseContent = dbtest::LocalisedShippedDatabase;

TEST_F(DatabaseContent, EveryTableLoadsAndEveryReferenceResolves)
{
    {
        // Loads each table by itself into separate data, so that a failure names its file; LoadAll
        // below gives a single result for all of them. The inner block destroys this copy before
        // the fixture's data is loaded.
        CSharedData alone(nullptr);
        for (const CSharedData::STableFile& file : CSharedData::kTableFiles)
            EXPECT_EQ((alone.*file.load)(file.path), 0) << file.path;
    }
    // The application's log prints to standard error; the link passes name
    // each id there that names no record.
    testing::internal::CaptureStderr();
    // An EXPECT and not an ASSERT: returning from the test here would leave standard error
    // captured.
    EXPECT_EQ(data->LoadAll(), 0);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("names no record"), std::string::npos) << printed;
    // The checker is made after the load, as it copies the table sizes when constructed. It is a
    // temporary, but Check returns its list by value, so the loop can outlive it.
    for (const std::string& problem : dbtest::CContentReferences(*data).Check()) ADD_FAILURE() << problem;
}

TEST_F(DatabaseContent, NamesTheDatabaseLooksUpAreThere)
{
    // The result is not tested here; the test above does that, and a failed load would show below
    // as missing names.
    data->LoadAll();
    const CSharedData& d = *data;
    // A global whose constant is missing silently keeps its former value, so the absence has to be
    // looked for in the table itself.
    for (const db::SNamedConstant& constant : db::kNamedConstantGlobals)
        EXPECT_NE(d.constants.Find(constant.name), nullptr) << constant.name;
    // Sixteen names, "ColorDark0" to "ColorBright7". A missing one would load without an error and
    // show as grey.
    for (int pair = 0; pair < 8; ++pair)
        for (const std::string colour : {"ColorDark", "ColorBright"})
            EXPECT_NE(d.constants.Find(colour + std::to_string(pair)), nullptr) << colour << pair;
    for (const char* name : CPGraphicList::kCachedNames)
        EXPECT_NE(d.pGraphic.nameIndex.find(name), d.pGraphic.nameIndex.end()) << name;
    // The named skills' positions are read through a static function, so they belong to the class
    // and not to this one list.
    for (int skill = 0; skill < CAtomicSkillList::kNamedSkills; ++skill)
        EXPECT_GE(CAtomicSkillList::GetNamedIndex(skill), 0) << skill;
    for (int kind = 0; kind < 25; ++kind) EXPECT_GE(d.situation.FindIndexByKind(kind), 0) << "situation " << kind;
    // Movement kinds count from 1 and include the last, unlike the situations above, which run
    // from 0 to 24.
    for (int kind = 1; kind <= CMovementTypeList::kKinds; ++kind)
        EXPECT_GE(d.movementtype.FindIndexByKind(kind), 0) << "movement " << kind;
    for (int kind = 1; kind <= 10; ++kind)  // kind 0 is the one of unknown names
        EXPECT_GE(d.dmgtype.FindIndexBy<&SubDmgtype::kind>(kind), 0) << "damage " << kind;
    EXPECT_GE(d.effect.damagedSuitIndex, 0);
    EXPECT_GE(d.effect.noneIndex, 0);
    EXPECT_GE(d.effectgroup.FindIndex("None"), 0);
    for (const char* shape : {"A2x2", "2x1", "4x2", "2x2"}) EXPECT_GE(d.shape.FindIndex(shape), 0) << shape;
    for (const char* slot : {"MainHand", "OffHand", "DoubleHand", "RobotHand"})
        EXPECT_GE(d.normalslot.FindIndex(slot), 0) << slot;
    for (int named = 0; named < CPlacePurposeTypeList::kNamed; ++named)
        EXPECT_GE(d.placepurposestype.named[static_cast<size_t>(named)], 0) << CPlacePurposeTypeList::kNames[named];
    const CObjectiveTypeList& objectives = d.objectivetype;
    for (const int index :
         {objectives.GetKillAllIndex(), objectives.GetKillOneIndex(), objectives.GetKillGroupIndex(),
          objectives.GetCaptureIndex(), objectives.GetSaveCapturedIndex(), objectives.GetSaveCapturedAlienIndex(),
          objectives.GetDestroyIndex(), objectives.GetRetreiveIndex(), objectives.GetTutorialIndex(),
          objectives.GetReachIndex(), d.map.GetGateExcavIndex(), d.map.GetGateFinalIndex(), d.map.GetChitan01Index(),
          d.map.GetChitan02Index(), d.map.GetBeastsFinalIndex()})
        EXPECT_GE(index, 0);
    // The tutorial map is fixed in shape: six objectives, the last of them, at position 5, of the
    // tutorial type. Both ASSERTs guard what follows, the first the pointer and the second the
    // position.
    const SubMap* tutorial = d.map.Find("humans_excavation_01");
    ASSERT_NE(tutorial, nullptr);
    ASSERT_EQ(tutorial->GetObjectiveCount(), 6);
    EXPECT_EQ(tutorial->GetObjective(5).objectivetypeIndex, objectives.GetTutorialIndex());
}

// The pictures the equipment, people and base windows and the battle's
// panels show: every item's, every character's three faces, the slot
// frames of the named graphics, every weapon mode's icon, every training's
// mark, every research origin's project mark and every building's busy
// mark.
TEST_F(DatabaseContent, EveryPictureTheWindowsShowFromTheTablesIsInTheArchive)
{
    data->LoadAll();
    const CSharedData& d = *data;
    // Names and files are copied into one list first, so that one loop can check them all and say
    // who shows a missing picture.
    std::vector<std::pair<std::string, std::string>> pictures;  // what shows it, its file
    for (const SubItemTemplate& item : d.itemTemplate.list)
        pictures.emplace_back(item.name.CStr(), item.g_ifacemodelid.CStr());
    // Two of the three faces are the head image at home and away; the loop after this one adds the
    // big head.
    for (const SubCharacter& character : d.character.list)
        for (const bool away : {false, true})
            pictures.emplace_back(character.name.CStr(), character.GetHeadImageId(away).CStr());
    for (const SubCharacter& character : d.character.list)
        pictures.emplace_back(character.name.CStr(), character.GetBigHeadImageId().CStr());
    // These frames are asked for by graphic name, so this also tests that the name leads to a
    // file.
    for (const char* frame : {"Ramecek 25x30", "Ramecek 25x30 Red", "Ramecek 50x60", "Ramecek 50x60 Red"})
        pictures.emplace_back(frame, d.pGraphic.GetFile(frame));
    for (const SubWeaponmode& mode : d.weaponmode.list)
        pictures.emplace_back(mode.name.CStr(), mode.g_modeiconid.CStr());
    for (const SubTraining& training : d.training.list)
        pictures.emplace_back(training.name.CStr(), training.g_trainingiconid.CStr());
    for (const SubTechnologyorigin& origin : d.technologyorigin.list)
        pictures.emplace_back(origin.name.CStr(), origin.g_originiconid.CStr());
    for (const SubBuilding& building : d.building.list)
        pictures.emplace_back(building.name.CStr(), building.g_peoplemarkid.CStr());
    for (const auto& [owner, file] : pictures) {
        // An empty name is a failure of its own. It is reported once and skipped, so the archive
        // is not asked for a file without a name.
        EXPECT_FALSE(file.empty()) << owner << " has no picture";
        if (file.empty()) continue;
        EXPECT_EQ(archive.FileExists(file.c_str()), 1) << owner << ": \"" << file << "\"";
    }
}

// What a new campaign and its first battle start from.
TEST_F(DatabaseContent, HoldsWhatTheCampaignStartsWith)
{
    data->LoadAll();
    const CSharedData& d = *data;
    // Each of the ten sides, 0 to 9, needs a faction.
    for (int side = 0; side <= 9; ++side) EXPECT_NE(d.faction.FindBySide(side), nullptr) << "side " << side;
    for (const int index : {d.relationshipstatus.GetPeaceIndex(), d.relationshipstatus.GetAllianceIndex(),
                            d.relationshipstatus.GetCordialAllianceIndex(), d.relationshipstatus.GetWildWarIndex(),
                            d.relationshipstatus.FindIndex("LongtermWar"), d.relationshipstatus.FindIndex("LoosingWar"),
                            d.territoryslot.GetGeosondeIndex(), d.territoryslot.GetExcavationIndex(),
                            d.territoryslot.GetTerraformIndex(), d.territoryslot.GetMilitaryIndex()})
        EXPECT_GE(index, 0);
    // Each of the five resources has a small and a large slot, looked up separately.
    for (const bool large : {false, true})
        for (const int index : {d.territoryslot.GetFuelIndex(large), d.territoryslot.GetMetalIndex(large),
                                d.territoryslot.GetNobleIndex(large), d.territoryslot.GetChemicalsIndex(large),
                                d.territoryslot.GetCrystalsIndex(large)})
            EXPECT_GE(index, 0) << large;
    // Nine kinds at two levels make eighteen lookups, while the table is expected to hold sixteen
    // stations. The test can thus pass only if FindStation gives the same station for some of the
    // pairs, so a result need not be a separate record for each pair.
    for (int kind = 0; kind <= 9; ++kind)
        for (const int level : {2, 4})
            if (kind != 1) {
                EXPECT_NE(d.station.FindStation(kind, level), nullptr) << kind << " " << level;
            }
    // Exact sizes: adding or removing a record in these tables means changing the number here too.
    EXPECT_EQ(d.station.list.size(), 16u);
    EXPECT_EQ(d.territoryslot.list.size(), 14u);
    EXPECT_EQ(d.territorySlotName.list.size(), 16u);
    // An ASSERT, because the loop goes on to read the levels at positions 0 to 7.
    ASSERT_EQ(d.sourcelevel.list.size(), 8u);
    for (int kind = 0; kind < 8; ++kind) {
        // The kind of a level must equal its position, so the order of the records in the file
        // matters and not just their presence.
        EXPECT_EQ(d.sourcelevel.GetLevelKind(kind), kind);
        EXPECT_NE(d.source.FindByKind(kind), nullptr) << "source " << kind;
    }
    for (const char* name : {"SoldierTransport", "ScientistRover", "TechnicianCrawler"})
        EXPECT_NE(d.vehicle.Find(name), nullptr) << name;
    // Compares pointers: the search by kind 0 has to end at the very record that the name gives.
    EXPECT_EQ(d.vehicle.GetByVehicleKind(0), d.vehicle.Find("SoldierTransport"));
    ASSERT_FALSE(d.building.list.empty());
    // The first building must be the cupola, so no other may be put before it in the file.
    EXPECT_EQ(d.building.list[0].type, "cupola");
    EXPECT_GE(d.triggertype.FindIndex("AfterStart"), 0);
    for (const char* text : {"Bio_best_scientist", "Bio_best_technician", "Bio_best_soldier", "Bio_missions"})
        EXPECT_GE(d.miscellaneousText.FindIndex(text), 0) << text;
    // The names "Intro_1" to "Intro_11" have to be there without a gap.
    for (int intro = 1; intro <= 11; ++intro)
        EXPECT_GE(d.miscellaneousText.FindIndex(("Intro_" + std::to_string(intro)).c_str()), 0) << intro;
    for (const char* name : {"Dunmoor", "Solmere Peak", "The Base", "Ashvale Lowlands", "Brevia", "Frost Reach",
                             "North Pole", "Kessel", "Zarrow"})
        EXPECT_NE(d.territory.Find(name), nullptr) << name;
    // One territory with the value 1 is enough; without any the campaign's data would still load
    // without complaint.
    bool rebels = false;
    for (const SubTerritory& territory : d.territory.list) rebels = rebels || territory.vorekanrebelspreading == 1;
    EXPECT_TRUE(rebels);
    EXPECT_GE(d.meeting.FindIndex("AfterTutorial"), 0);
    EXPECT_FALSE(d.squad.list.empty());
    EXPECT_FALSE(d.enemyunit.list.empty());
    EXPECT_FALSE(d.character.list.empty());

    // Every item template, building, technology and trigger has its story entity.
    const auto hasEntity = [&](const tvk::CString& name) { return d.entity.FindIndex(name.CStr()) >= 0; };
    for (const SubItemTemplate& item : d.itemTemplate.list) EXPECT_TRUE(hasEntity(item.name)) << item.name.CStr();
    for (const SubBuilding& building : d.building.list) EXPECT_TRUE(hasEntity(building.name)) << building.name.CStr();
    for (const SubTechnology& technology : d.technology.list)
        EXPECT_TRUE(hasEntity(technology.name)) << technology.name.CStr();
    for (const SubTrigger& trigger : d.trigger.list) EXPECT_TRUE(hasEntity(trigger.name)) << trigger.name.CStr();
}

// A trade's resource amount moves the player's level of that resource and a
// request asks for at least that level: an amount beyond the top level can
// never be asked for and, offered, is the same as the top level.
TEST_F(DatabaseContent, TradedResourcesAreCountedInLevels)
{
    data->LoadAll();
    const CSharedData& d = *data;
    // Levels count from 0, so eight of them give a top level of 7 and allow amounts from 1 to 7.
    const int topLevel = static_cast<int>(d.sourcelevel.list.size()) - 1;
    ASSERT_GT(topLevel, 1);
    // Counts the items that were really checked. If no item were of this kind, the loop would skip
    // them all and the test would pass having tested nothing.
    int traded = 0;
    for (const SubBusinessitem& item : d.businessitem.list) {
        if (item.GetCommodityKind() != ckSource) continue;
        ++traded;
        EXPECT_GE(item.sourcecount, 1) << item.name.CStr();
        EXPECT_LE(item.sourcecount, topLevel) << item.name.CStr();
    }
    EXPECT_GT(traded, 0);
}

// An equipment trade's text is a format for the item's name and its count:
// once formatted, no "%" sequence is left for the player to read.
TEST_F(DatabaseContent, EquipmentTradesShowTheirItemAndCount)
{
    data->LoadAll();
    const CSharedData& d = *data;
    int traded = 0;
    for (const SubBusinessitem& item : d.businessitem.list) {
        if (item.GetCommodityKind() != ckEquipment) continue;
        ++traded;
        // Built from pointer and length, so the whole text is searched, whatever characters it
        // contains.
        const std::u16string shown(item.nameText.GetWide().CStr(), size_t(item.nameText.GetWide().GetLength()));
        EXPECT_EQ(shown.find(u'%'), std::u16string::npos) << item.name.CStr();
        // Needed beside the check above, since an empty text has no "%" either.
        EXPECT_FALSE(shown.empty()) << item.name.CStr();
    }
    // Keeps the test from passing when the content has no equipment trade at all.
    EXPECT_GT(traded, 0);
}

// A text the localisation pack lacks shows its key; every record's texts are in the pack.
TEST_F(DatabaseContent, NoRecordShowsItsKeyAsItsText)
{
    data->LoadAll();
    const CSharedData& d = *data;
    // The pointers lead into the loaded lists, so nothing may reload or change the data before the
    // last loop is done.
    std::vector<std::pair<std::string, const tvk::CMLString*>> texts;
    // Takes any number of member pointers and adds one entry for each of them per record: with the
    // three texts of a source and eight sources, twenty-four entries. A new text member of a
    // record is tested only once it is named in a call below.
    const auto add = [&](const char* table, const auto& list, auto... members) {
        for (const auto& record : list) (texts.emplace_back(table, &(record.*members)), ...);
    };
    add("Territory", d.territory.list, &SubTerritory::nameText);
    add("Faction", d.faction.list, &SubFaction::nameText);
    add("RelationshipStatus", d.relationshipstatus.list, &SubRelationshipstatus::nameText);
    add("BusinessItem", d.businessitem.list, &SubBusinessitem::nameText);
    add("MeetingItem", d.meetingitem.list, &SubMeetingitem::text);
    add("EffectGroup", d.effectgroup.list, &SubEffectgroup::nameText);
    add("EnemyUnit", d.enemyunit.list, &SubEnemyunit::localizedName);
    add("Entity", d.entity.list, &SubEntity::localizedName);
    add("ObjectiveType", d.objectivetype.list, &SubObjectivetype::nameText, &SubObjectivetype::descriptionText);
    add("PlacePurposesType", d.placepurposestype.list, &SubPlacepurposestype::localizedName,
        &SubPlacepurposestype::localizedDescription);
    add("TechnologyOrigin", d.technologyorigin.list, &SubTechnologyorigin::nameText);
    add("Technology", d.technology.list, &SubTechnology::localizedName, &SubTechnology::descriptionUnknown,
        &SubTechnology::descriptionFinished);
    add("Building", d.building.list, &SubBuilding::localizedName, &SubBuilding::description);
    add("MiscellaneousText", d.miscellaneousText.list, &SubMiscellaneousText::text);
    add("SourceLevel", d.sourcelevel.list, &SubSourcelevel::nameText);
    add("Source", d.source.list, &SubSource::nameText, &SubSource::descriptionText, &SubSource::tooltipText);
    add("Station", d.station.list, &SubStation::localizedName, &SubStation::localizedDescription);
    add("TutorialWindow", d.tutorialWindow.list, &SubTutorialWindow::text, &SubTutorialWindow::title);
    add("Vehicle", d.vehicle.list, &SubVehicle::nameText, &SubVehicle::descriptionText);
    add("Attribute", d.attribute.list, &SubAttribute::nameText, &SubAttribute::descriptionText);
    add("Skill", d.skill.list, &Skill::localizedName, &Skill::localizedDescription);
    add("Race", d.race.list, &Race::localizedName, &Race::localizedDescription);
    add("Training", d.training.list, &SubTraining::nameText, &SubTraining::abbrText, &SubTraining::descriptionText,
        &SubTraining::tooltipText);
    add("DmgType", d.dmgtype.list, &SubDmgtype::nameText, &SubDmgtype::descriptionText);
    add("WeaponMode", d.weaponmode.list, &SubWeaponmode::nameText);
    add("EquipIfaceCategory", d.equipifacecategory.list, &SubEquipifacecategory::nameText,
        &SubEquipifacecategory::descriptionText);
    add("AddOnSlot", d.addonslot.list, &SubAddonslot::nameText);
    add("Equipment", d.itemTemplate.list, &SubItemTemplate::nameText, &SubItemTemplate::descriptionText);
    // A character keeps its texts in a container instead of in separate members, so the helper
    // above does not fit and they are added one by one.
    for (const SubCharacter& character : d.character.list)
        for (const tvk::CMLString& text : character.texts) texts.emplace_back("Character", &text);
    for (const auto& [table, text] : texts) {
        const std::string shown = Shown(*text);
        EXPECT_FALSE(shown.empty()) << table << " " << text->CStr();
        // The keys contain "::", so finding it in the shown text means that the pack had no entry
        // for it. An ordinary text with "::" in it would fail here as well.
        EXPECT_EQ(shown.find("::"), std::string::npos) << table << " shows " << shown;
    }
}

// Gives the whole file as text, or an empty string if it cannot be opened; for the comparison
// below that appears as a differing number of words.
std::string ReadFile(tvk::CVirtualFileSystem& files, const char* path)
{
    std::string text;
    const int handle = files.Open(path, tvk::fmRead, 1);
    char buffer[4096];
    // The handle is tested first, so a failed open neither reads nor looks at the count, which has
    // no value yet. The loop ends at a result of 0 or less, and each round appends only the bytes
    // just read.
    for (int read; handle >= 0 && (read = files.Read(handle, buffer, sizeof buffer)) > 0;) text.append(buffer, read);
    if (handle >= 0) files.Close(handle);
    return text;
}

// The file's words, without its comment lines.
std::vector<std::string> Tokens(const std::string& text)
{
    // Splitting at white space makes indentation and line ends irrelevant. A quoted string with
    // spaces becomes several words, so its text is compared but not the width of its gaps.
    std::vector<std::string> tokens;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Only a ";" that comes first on its line, after blanks, starts a comment; one further
        // along stays part of the words. The npos test must come first, as a blank line has no
        // character to look at.
        if (line.find_first_not_of(" \t") != std::string::npos && line[line.find_first_not_of(" \t")] == ';') continue;
        std::istringstream words(line);
        for (std::string word; words >> word;) tokens.push_back(word);
    }
    return tokens;
}

// A table written back by its writers gives its file's words, but for the
// values the load derives on purpose: an empty building model becomes the
// default model of the building's size.
TEST_F(DatabaseContent, WritersGiveEveryFileBack)
{
    data->LoadAll();
    // The comparison goes through memory: the load turned the file into records, and the writers
    // turn them back. A field that the load drops or the writer omits changes the number of words.
    for (const CSharedData::STableFile& file : CSharedData::kTableFiles) {
        const std::vector<std::string> read = Tokens(ReadFile(archive, file.path));
        // The lambda's parameter hides the fixture's archive: outside it the name means the packed
        // files, inside it the object the tables are written to.
        const std::vector<std::string> written = Tokens(
            db::ArchiveText([&](jrx::CMDSArchive& archive) { file.serialize(*data, jrx::kMDSSaveRoot, archive); }));
        // An ASSERT, since the loop uses one position for both lists. It leaves the test at the
        // first file whose length differs, so later files are not compared then.
        ASSERT_EQ(written.size(), read.size()) << file.path;
        for (size_t i = 0; i < read.size(); ++i) {
            // The field's name stands two words before its value, with the type between them:
            // g_modelid, STR, "". The test for i >= 2 keeps the subtraction from wrapping below 0.
            // Only an empty model in the building file is excused; a model that is given there
            // must come back unchanged.
            const bool defaultModel = std::string(file.path) == "Game/Configs/Strategic/Buildings/Building.txt" &&
                                      i >= 2 && read[i - 2] == "g_modelid" && read[i] == "\"\"";
            if (!defaultModel) {
                // Numbers are compared as text too, so a file that says 0.50 fails if the writer
                // gives 0.5: the content has to keep to the writers' own form.
                EXPECT_EQ(written[i], read[i]) << file.path << " word " << i;
            }
        }
    }
}

}  // namespace

// The story and text tables: sources and their levels, entities, triggers,
// technologies, vehicle templates and miscellaneous texts.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "VyxLib/database/Tables.h"
#include "VyxLib/story/EntityManager.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "VyxLib/tests/database/TestLocalisation.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace {

using dbtest::LoadText;
using dbtest::Shown;

// A table file of list record `table` holding one `element` record per
// entry of `records`, each given as its field lines.
std::string TableFile(const std::string& table, const std::string& element, const std::vector<std::string>& records)
{
    std::string text = table + " RECORD\n  ListOf" + table + " ARRAY " + std::to_string(records.size()) + "\n";
    // The end marker follows the fields directly, so each entry of `records` has to end with a
    // line break.
    for (const std::string& fields : records)
        text += "    " + element + " RECORD\n" + fields + "    END_OF_" + element + "\n";
    return text + "  END_OF_ListOf" + table + "\nEND_OF_" + table + "\n";
}

// Ends with a line break, so callers can append further field lines, as the level and text helpers
// below do.
std::string StoryIdName(int id, const std::string& name)
{
    return "      id INT " + std::to_string(id) + "\n      name STR \"" + name + "\"\n";
}

TEST(StoryTables, SourceKindsAndKeys)
{
    CSourceList sources;
    ASSERT_EQ(LoadText(sources, TableFile("Source", "SubSource",
                                          {StoryIdName(5, "Chemicals"), StoryIdName(123, "Crystals"),
                                           StoryIdName(1000, "Gold")})),
              0);
    // The kind comes from the name and the text keys from the id. Ids are padded to three digits
    // but never cut: 5 gives 005 and 1000 stays 1000. Gold has no kind of its own, yet the row
    // loads and gets its keys.
    const struct {
        int kind;
        const char* nameKey;
        const char* tooltipKey;
    } cases[] = {{skChemicals, "005::name", "005::tooltip"},
                 {skCrystals, "123::name", "123::tooltip"},
                 {skUnknown, "1000::name", "1000::tooltip"}};
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(sources.GetSourceKind(static_cast<int>(i)), cases[i].kind);
        EXPECT_EQ(SourceKindFromName(sources.list[i].name.CStr()), cases[i].kind);
        EXPECT_STREQ(sources.list[i].nameText.CStr(), cases[i].nameKey);
        EXPECT_STREQ(sources.list[i].tooltipText.CStr(), cases[i].tooltipKey);
    }
    // The argument is a row: 3 is the first past the end, and both misses give 0.
    EXPECT_EQ(sources.GetSourceKind(3), 0);
    EXPECT_EQ(sources.GetSourceKind(-1), 0);
    EXPECT_EQ(sources.FindByKind(skCrystals), &sources.list[1]);
    EXPECT_EQ(sources.FindByKind(skWater), nullptr);
}

TEST(StoryTables, LevelForAmountTakesTheGreatestTresholdBelow)
{
    CSourceLevelList levels;
    const auto level = [](int id, const char* name, const char* treshold) {
        return StoryIdName(id, name) + "      treshold FLT " + treshold + "\n";
    };
    // The rows hold a tie at 10 and a last row that breaks the rising order with -5 and a name
    // that is no known level.
    ASSERT_EQ(LoadText(levels, TableFile("Sourcelevel", "SubSourcelevel",
                                         {level(1, "Tiny", "0"), level(2, "Small", "10"), level(3, "Limited", "10"),
                                          level(4, "Sufficient", "50"), level(5, "Plenty", "-5")})),
              0);
    EXPECT_EQ(levels.GetLevelKind(4), 0) << "a name outside the levels keeps the fresh kind";
    // The result is the kind of the level, not its row. The greatest treshold strictly below the
    // amount decides: 10 is not below 10, so the amount 10 still gives Tiny, kind 1. For 20 both
    // rows with 10 qualify and the later one, Limited, wins with kind 3. For 0 and -3 only the row
    // with -5 lies below, and its unknown name has kind 0.
    const struct {
        float amount;
        int level;
    } cases[] = {{0.0f, 0}, {-3.0f, 0}, {5.0f, 1}, {10.0f, 1}, {20.0f, 3}, {1000.0f, 4}};
    for (const auto& c : cases) EXPECT_EQ(levels.GetLevelForAmount(c.amount), c.level) << c.amount;
    EXPECT_EQ(levels.GetLevelKind(2), 3);
    // No such row also gives 0, so a caller cannot tell it from a level with an unknown name.
    EXPECT_EQ(levels.GetLevelKind(5), 0);
    EXPECT_STREQ(levels.list[0].nameText.CStr(), "001::name");
}

TEST(StoryTables, TriggerDelayAndDevelopmentTimes)
{
    // Minutes times 60, with the fraction cut off: 0.01 * 60 = 0.6 gives 0. Negative delays stay
    // negative. A product beyond the range of int is held at its limit; this has to happen before
    // the conversion, as converting such a float to int is undefined in C++.
    const struct {
        float minutes;
        int seconds;
    } delays[] = {{1.5f, 90}, {0.01f, 0}, {-0.5f, -30}, {1e30f, INT_MAX}, {-1e30f, INT_MIN}};
    for (const auto& d : delays) {
        SubTrigger trigger;
        trigger.timedelay = d.minutes;
        EXPECT_EQ(trigger.GetDelaySeconds(), d.seconds) << d.minutes;
    }
    SubTechnology technology;
    // The field is in days: 0.5 * 86400 = 43200 seconds and 0.5 * 1440 = 720 minutes.
    technology.timetodevelop = 0.5f;
    EXPECT_EQ(technology.GetTimeToDevelopSeconds(), 43200.0f);
    EXPECT_EQ(technology.GetTimeToDevelopMinutes(), 720.0f);
    EXPECT_EQ(technology.GetTimeToDevelopDays(), 0.5f);
}

TEST(StoryTables, EntityWithoutTranslationShowsKeyAndName)
{
    BasicApp app(nullptr, "");
    ASSERT_EQ(app.Init("log", nullptr, 14, nullptr, 2, "v", "u"), 0);
    app.GetConfig()->SetSkipSaveOnDestroy(true);
    // The setting must be absent at first, or the check after the load would prove nothing.
    ASSERT_FALSE(app.GetConfig()->IsBool("supresslocalizationerrors"));
    CEntityList entities;
    ASSERT_EQ(LoadText(entities, TableFile("Entity", "SubEntity", {StoryIdName(12, "Gate"), StoryIdName(3, "Dome")})),
              0);
    EXPECT_EQ(Shown(entities.list[0].localizedName), "012::name (Gate)");
    // Without a translation the raw text itself carries the name in brackets, not only the shown
    // form.
    EXPECT_STREQ(entities.list[0].localizedName.CStr(), "012::name (Gate)");
    // Loading the entities added the setting, with the value false: IsBool tells that it now
    // exists, GetBool what it holds.
    EXPECT_TRUE(app.GetConfig()->IsBool("supresslocalizationerrors"));
    EXPECT_FALSE(app.GetConfig()->GetBool("supresslocalizationerrors"));

    // An unknown name leaves the output as it was, so a caller who reuses a variable keeps the old
    // text.
    tvk::CMLString out("kept");
    entities.CopyNameText(out, "Nowhere");
    EXPECT_STREQ(out.CStr(), "kept");
    entities.CopyNameText(out, "Dome");
    EXPECT_EQ(Shown(out), "003::name (Dome)");

    EXPECT_EQ(entities.At(1), &entities.list[1]);
    // One past the last row, which At answers with null, as it does a negative row.
    EXPECT_EQ(entities.At(2), nullptr);
    EXPECT_EQ(entities.At(-1), nullptr);
    EXPECT_EQ(entities.Find("Gate"), &entities.list[0]);
    EXPECT_EQ(entities.Find("gate"), nullptr);
}

TEST(StoryTables, EntityWithTranslationShowsIt)
{
    // Set up before the load, because the names are looked up while the table is read. The
    // translation is filed under the table's name, a slash and the key, while the text itself
    // keeps only the key.
    dbtest::CTestLocalisation texts({{"Entity/012::name", u"The Gate"}});
    CEntityList entities;
    ASSERT_EQ(LoadText(entities, TableFile("Entity", "SubEntity", {StoryIdName(12, "Gate")})), 0);
    EXPECT_EQ(Shown(entities.list[0].localizedName), "The Gate");
    EXPECT_STREQ(entities.list[0].localizedName.CStr(), "012::name");
}

TEST(StoryTables, TechnologyOriginKinds)
{
    CTechnologyOriginList origins;
    ASSERT_EQ(LoadText(origins, TableFile("Technologyorigin", "SubTechnologyorigin",
                                          {StoryIdName(1, "None"), StoryIdName(2, "Autopsy"), StoryIdName(3, "Alchemy"),
                                           StoryIdName(4, "Interrogation"), StoryIdName(5, "none")})),
              0);
    // None gives 0, Autopsy 7 and Interrogation 8. The lower-case none gives 9 and not 0, so the
    // case of a name matters; Alchemy gives 9 as well.
    const int kinds[] = {0, 7, 9, 8, 9};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        EXPECT_EQ(origins.list[i].originKind, kinds[i]) << i;
        // Rows count from 0 although the ids start at 1.
        EXPECT_EQ(origins.list[i].index, static_cast<int>(i));
    }
    EXPECT_STREQ(origins.list[1].GetNameText().CStr(), "002::name");
    EXPECT_EQ(origins.FindIndex("Alchemy"), 2);
}

TEST(StoryTables, TechnologyNameTheStoryRenamed)
{
    SubTechnology technology;
    technology.id = 7;
    technology.SetNameText(tvk::CMLString("own"));
    EXPECT_STREQ(technology.GetName().CStr(), "own") << "no entity manager";
    // From here on GetName can see the manager, without the technology being told of it.
    CEntityManager manager;
    manager.technologyEMPrinipesName = tvk::CMLString("renamed");
    // The new name alone changes nothing: it takes effect only once the manager's id equals the
    // technology's id, 7.
    EXPECT_STREQ(technology.GetName().CStr(), "own");
    manager.technologyEMPrinipesId = 7;
    EXPECT_STREQ(technology.GetName().CStr(), "renamed");
}

TEST(StoryTables, VehicleOfKind)
{
    CVehicleTemplateList vehicles;
    ASSERT_EQ(LoadText(vehicles, TableFile("Vehicle", "SubVehicle",
                                           {StoryIdName(1, "Truck"), StoryIdName(2, "Lab"), StoryIdName(3, "Crane")})),
              0);
    EXPECT_EQ(vehicles.GetCount(), 3);
    // Soldier gets row 0, scientist row 1 and technician row 2; a kind outside these gives null.
    // The row pointers are taken after the load because loading fills the list.
    const struct {
        int kind;
        const SubVehicle* row;
    } cases[] = {{vtSoldier, &vehicles.list[0]},
                 {vtTechnician, &vehicles.list[2]},
                 {vtScientist, &vehicles.list[1]},
                 {3, nullptr},
                 {-1, nullptr}};
    for (const auto& c : cases) EXPECT_EQ(vehicles.GetByVehicleKind(c.kind), c.row) << c.kind;

    // With only the Truck row the technician finds nothing, and is not given another vehicle
    // instead. Callers must expect null for a valid kind too.
    CVehicleTemplateList shortTable;
    ASSERT_EQ(LoadText(shortTable, TableFile("Vehicle", "SubVehicle", {StoryIdName(1, "Truck")})), 0);
    EXPECT_EQ(shortTable.GetByVehicleKind(vtTechnician), nullptr);
    EXPECT_EQ(shortTable.GetByVehicleKind(vtSoldier), &shortTable.list[0]);
}

TEST(StoryTables, MiscellaneousTextsOfAType)
{
    CMiscellaneousTextList texts;
    // Only an empty table gives null here; with rows loaded, a miss falls back to the first row,
    // as shown below.
    EXPECT_EQ(texts.GetOfType(4, 0), nullptr) << "empty table";
    const auto text = [](int id, const char* name, int type) {
        return StoryIdName(id, name) + "      typeid INT " + std::to_string(type) + "\n";
    };
    ASSERT_EQ(LoadText(texts, TableFile("MiscellaneousText", "SubMiscellaneousText",
                                        {text(1, "Intro_1", 0), text(2, "a", 4), text(3, "b", 1), text(4, "c", 4)})),
              0);
    // Returns how many rows have the type: a and c, in table order.
    EXPECT_EQ(texts.SelectType(4), 2);
    EXPECT_EQ(texts.GetOfType(4, 0)->name, "a");
    EXPECT_EQ(texts.GetOfType(4, 1)->name, "c");
    // The first row is returned whatever its type, here 0 where 4 was asked for. A loop over a
    // type must therefore stop at the count from SelectType and not wait for null.
    EXPECT_EQ(texts.GetOfType(4, 2)->name, "Intro_1") << "past the selection: the first row";
    EXPECT_EQ(texts.SelectType(9), 0);
    EXPECT_EQ(texts.GetOfType(9, 0)->name, "Intro_1");
    // Type 1 was not selected beforehand: GetOfType makes the selection itself when the type
    // changes.
    EXPECT_EQ(texts.GetOfType(1, 0)->name, "b");
    EXPECT_STREQ(texts.GetOfType(1, 0)->text.CStr(), "003::text");
    EXPECT_EQ(texts.Find("c"), &texts.list[3]);
    EXPECT_EQ(texts.Find("Bio_missions"), nullptr);

    // Read again, the table drops the copies of its old rows.
    ASSERT_EQ(LoadText(texts, TableFile("MiscellaneousText", "SubMiscellaneousText", {text(5, "d", 1)})), 0);
    // Asks for type 1 again, the type used last before the reload. A selection kept over the load
    // would still answer b.
    EXPECT_EQ(texts.GetOfType(1, 0)->name, "d");
}

}  // namespace

// The records of research and manufacture: counts of 0, researches drawing
// their group, the write order, the fitting to the technology table, the
// owned orders with their null entries, and tasks and orders with missing
// entries.
#include <string>
#include <vector>

#include "StratGameLib/tests/game/ExpeditionFixture.h"
#include "VyxLib/database/RecordArchiveText.h"

namespace strat_test {
namespace {

using EconomyRecordsTest = ExpeditionTest;

// A research manager record of `researches` (CResearch records) and no group.
std::string ResearchText(const std::string& researches, int count)
{
    // `count` goes into the ARRAY header as given and is not derived from the text, so the caller
    // must keep it equal to the number of records in `researches`.
    return "CResearchManager RECORD\ngroups ARRAY 0\nEND_OF_groups\nresearches ARRAY " + std::to_string(count) + "\n" +
           researches + "END_OF_researches\nEND_OF_CResearchManager\n";
}

TEST_F(EconomyRecordsTest, CountsOfZeroEmptyTheManagers)
{
    // Both managers are filled before the load, since a load that skipped a count of 0 would go
    // unnoticed on empty ones.
    CResearchManager& research = game->GetResearchManager();
    research.NewGame();
    research.groups.emplace_back().queue = {0, 1};
    ASSERT_EQ(db::LoadRecordText(research, ResearchText("", 0), jrx::kMDSGroup), 0);
    EXPECT_TRUE(research.groups.empty());
    EXPECT_TRUE(research.researches.empty());

    CManufactureManager& manufacture = game->GetManufactureManager();
    manufacture.groups.emplace_back().AddOrder(CManufacture());
    ASSERT_EQ(
        db::LoadRecordText(manufacture,
                           "CManufactureManager RECORD\ngroups ARRAY 0\nEND_OF_groups\nEND_OF_CManufactureManager\n",
                           jrx::kMDSGroup),
        0);
    EXPECT_TRUE(manufacture.groups.empty());
}

// Each new research takes one step of the seeded generator; a saved group wins.
TEST_F(EconomyRecordsTest, ResearchesDrawTheirGroupFromTheStrategicGenerator)
{
    const std::string withoutGroup = "CResearch RECORD\ntechnologyOffs INT 0\nEND_OF_CResearch\n";
    const std::string withGroup = "CResearch RECORD\ntechnologyOffs INT 1\ngroup INT 7\nEND_OF_CResearch\n";
    for (const int seed : {1, 77, 123456}) {
        SCOPED_TRACE(seed);
        game->GetRandom().SetSeed(seed);
        CStratRandom expected;
        expected.SetSeed(seed);
        // The generator's value is reduced to groups 1 to 3, so the 7 saved in `withGroup` can't
        // come from a draw. The next two calls only move the seed on for the second and third
        // record; the second takes its step although its saved group replaces the draw.
        const int drawn = expected.Rand() % 3 + 1;
        expected.Rand();
        expected.Rand();
        CResearchManager& research = game->GetResearchManager();
        ASSERT_EQ(db::LoadRecordText(research, ResearchText(withoutGroup + withGroup + withoutGroup, 3), 2), 0);
        ASSERT_EQ(research.researches.size(), 3u);
        EXPECT_EQ(research.researches[0].group, drawn);
        EXPECT_EQ(research.researches[1].group, 7);
        EXPECT_EQ(game->GetRandom().GetSeed(), expected.GetSeed()) << "three researches, three steps";
        // Neither text names these two fields, so the values are those a new research starts with.
        EXPECT_EQ(research.researches[0].progress, 0.0f);
        EXPECT_FALSE(research.researches[0].availMessageSent);
    }
}

TEST_F(EconomyRecordsTest, GroupsAreWrittenBeforeResearchesEachWithItsFiveFields)
{
    CResearchManager& research = game->GetResearchManager();
    research.NewGame();
    research.groups.emplace_back(SBasePlatBuildingId{1, 2, 3}).queue = {2};
    research.groups.emplace_back();
    std::string text;
    ASSERT_EQ(db::SaveRecordText(research, text, jrx::kMDSGroup), 0);
    const size_t groups = text.find("groups ARRAY 2");
    const size_t researches = text.find("researches ARRAY 4");
    ASSERT_NE(groups, std::string::npos) << text;
    ASSERT_NE(researches, std::string::npos) << text;
    // The last group record has to come before the first research, which is why this searches from
    // the end of the text.
    EXPECT_LT(text.rfind("CResearchGroup RECORD"), researches);
    // Saved text has CRLF line ends and indents nested fields, unlike the plain texts loaded in
    // these tests; a change of either breaks this match.
    EXPECT_NE(text.find("buildingId SBasePlatBuildingId RECORD\r\n        platX INT 1"), std::string::npos) << text;
    size_t at = researches;
    // Each search starts at the previous hit, so a field written out of order isn't found where it
    // is expected. The comparison after the loop keeps the fifth hit inside the first record;
    // without it, a field missing there could be matched in a later one.
    for (const char* field :
         {"technologyOffs INT 0", "progress FLT", "completedTime INT", "group INT", "availMessageSent BOOL"}) {
        at = text.find(field, at);
        ASSERT_NE(at, std::string::npos) << field;
    }
    EXPECT_LT(at, text.find("technologyOffs INT 1"));
}

// Entry i stands for technology row i after the checks; the table has four rows.
TEST_F(EconomyRecordsTest, ResearchesAreFittedToTheTechnologyTable)
{
    const auto research = [](int technology, float progress) {
        return "CResearch RECORD\ntechnologyOffs INT " + std::to_string(technology) + "\nprogress FLT " +
               std::to_string(progress) + "\nEND_OF_CResearch\n";
    };
    // Position decides the row. In the first case entry 1 names row 3 but becomes row 1 and keeps
    // its progress of 1.0, while rows 2 and 3 are added with 0. In the second case entries 4 and 5
    // lie past the table and are cut.
    const struct {
        const char* name;
        std::string text;
        std::vector<float> progress;
    } cases[] = {
        {"two of four, the second named another row",
         ResearchText(research(0, 0.5f) + research(3, 1.0f), 2),
         {0.5f, 1.0f, 0.0f, 0.0f}},
        {"six of four",
         ResearchText(research(0, 0.1f) + research(1, 0.2f) + research(2, 0.3f) + research(3, 0.4f) +
                          research(4, 0.5f) + research(5, 0.6f),
                      6),
         {0.1f, 0.2f, 0.3f, 0.4f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rebuild();
        CResearchManager& manager = game->GetResearchManager();
        ASSERT_EQ(db::LoadRecordText(manager, c.text, jrx::kMDSGroup), 0);
        // Added after the load, which empties the groups. Of the four entries, 4 is one past the
        // last row and -1 is below the first, so AfterLoad() must leave 3 and 0, in that order.
        manager.groups.emplace_back().queue = {3, 4, -1, 0};
        AfterLoad();
        ASSERT_EQ(manager.researches.size(), static_cast<size_t>(kTechnologies));
        for (int i = 0; i < kTechnologies; ++i) {
            EXPECT_EQ(manager.researches[static_cast<size_t>(i)].technologyOffs, i);
            EXPECT_FLOAT_EQ(manager.researches[static_cast<size_t>(i)].progress, c.progress[static_cast<size_t>(i)]);
        }
        EXPECT_EQ(manager.groups[0].queue, (std::vector<int32_t>{3, 0}));
    }
}

// The text of a workshop whose queue holds two orders around a null entry.
TEST_F(EconomyRecordsTest, ANullOrderBetweenTwoKeepsItsPlace)
{
    CManufactureManager& manager = game->GetManufactureManager();
    CManufactureGroup& group = manager.groups.emplace_back(SBasePlatBuildingId{0, 1, 2});
    CManufacture order;
    order.Init(kManufacturedItem);
    // Init() gives the order one task and this adds a second; the two are counted again after the
    // load.
    order.AddUnit();
    group.AddOrder(order);
    group.AddOrder(order);
    group.AddOrder(order);
    group.RemoveOrder(1);
    std::string text;
    ASSERT_EQ(db::SaveRecordText(manager, text, jrx::kMDSGroup), 0);
    // PTR 1 stands for an entry with an order, PTR 0 for a null one. If the null entry were not
    // written, its find would give npos, the largest size_t, and the second comparison would fail.
    const size_t first = text.find("PTR 1");
    const size_t null = text.find("PTR 0");
    const size_t second = text.find("PTR 1", first + 1);
    ASSERT_NE(second, std::string::npos) << text;
    EXPECT_LT(first, null);
    EXPECT_LT(null, second);

    Rebuild();
    // Fetched again after Rebuild(), so that the load goes into the rebuilt game and not through
    // the earlier reference.
    CManufactureManager& loaded = game->GetManufactureManager();
    ASSERT_EQ(db::LoadRecordText(loaded, text, jrx::kMDSGroup), 0);
    ASSERT_EQ(loaded.groups.size(), 1u);
    ASSERT_EQ(loaded.groups[0].queue.size(), 3u);
    EXPECT_TRUE(loaded.groups[0].queue[0]);
    EXPECT_FALSE(loaded.groups[0].queue[1]);
    ASSERT_TRUE(loaded.groups[0].queue[2]);
    EXPECT_EQ(loaded.groups[0].queue[2]->todo.size(), 2u);
    EXPECT_EQ(loaded.groups[0].buildingId, (SBasePlatBuildingId{0, 1, 2}));
}

// Under the sanitizer build a leak of the old orders is reported.
TEST_F(EconomyRecordsTest, AnEmptyQueueDeletesTheOldOrders)
{
    CManufactureGroup group;
    group.AddOrder(CManufacture());
    group.AddOrder(CManufacture());
    // The count of 0 has to clear the two orders already queued. The building record names no
    // fields, and the load still returns 0.
    ASSERT_EQ(db::LoadRecordText(group,
                                 "CManufactureGroup RECORD\nqueue PARRAY 0\nEND_OF_queue\nbuildingId "
                                 "SBasePlatBuildingId RECORD\nEND_OF_SBasePlatBuildingId\nEND_OF_CManufactureGroup\n",
                                 jrx::kMDSGroup),
              0);
    EXPECT_TRUE(group.queue.empty());
}

TEST_F(EconomyRecordsTest, AnOrderOfHalfADayAndTwoPiecesOfOneAndAQuarter)
{
    CManufacture order;
    // Init() leaves one task of type 0, and each AddUnit() appends one of type 1. Half a day is
    // 0.5 x 86,400 = 43,200 seconds, one and a quarter days are 1.25 x 86,400 = 108,000. Nothing
    // has been worked yet, so total and remaining agree.
    order.Init(kManufacturedItem);
    order.AddUnit();
    order.AddUnit();
    ASSERT_EQ(order.todo.size(), 3u);
    const int expected[3][3] = {{0, 43200, 43200}, {1, 108000, 108000}, {1, 108000, 108000}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(order.todo[i].type, expected[i][0]) << i;
        EXPECT_EQ(order.todo[i].secondsTotal, expected[i][1]) << i;
        EXPECT_EQ(order.todo[i].secondsRemaining, expected[i][2]) << i;
    }
    std::string text;
    ASSERT_EQ(db::SaveRecordText(order, text, jrx::kMDSGroup), 0);
    CManufacture loaded;
    ASSERT_EQ(db::LoadRecordText(loaded, text, jrx::kMDSGroup), 0);
    std::string again;
    // Saving the loaded order again and comparing the two texts covers each written field without
    // listing them here.
    ASSERT_EQ(db::SaveRecordText(loaded, again, jrx::kMDSGroup), 0);
    EXPECT_EQ(again, text);
}

TEST_F(EconomyRecordsTest, OrdersAndTasksWithMissingEntriesKeepTheDefaults)
{
    // secondsRemaining is left out and stays 0; it isn't filled in from secondsTotal. The missing
    // itemOffs stays -1 and not 0, which would be a usable index.
    const std::string text =
        "CManufacture RECORD\ntodo ARRAY 1\nCManuTask RECORD\nsecondsTotal INT 9\n"
        "END_OF_CManuTask\nEND_OF_todo\nEND_OF_CManufacture\n";
    CManufacture loaded;
    ASSERT_EQ(db::LoadRecordText(loaded, text, jrx::kMDSGroup), 0);
    EXPECT_EQ(loaded.itemOffs, -1);
    EXPECT_TRUE(loaded.done.empty());
    ASSERT_EQ(loaded.todo.size(), 1u);
    EXPECT_EQ(loaded.todo[0].type, 0);
    EXPECT_EQ(loaded.todo[0].secondsTotal, 9);
    EXPECT_EQ(loaded.todo[0].secondsRemaining, 0);
}

}  // namespace
}  // namespace strat_test

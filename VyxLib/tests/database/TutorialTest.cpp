// The tutorial windows with their processed flags in the configuration, the
// tutorial manager's queue and its save records, and the strategic tutorial
// state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/StratTutorialState.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/database/TutorialManager.h"
#include "VyxLib/options/GameOptions.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"

namespace {

// A tutorial-window file of rows named `names`, ids 1, 2 ..., each row's
// "processed" as `processedInFile` says.
std::string TutorialFile(const std::vector<std::string>& names, bool processedInFile = false)
{
    std::string text = "TutorialWindow RECORD\n  ListOfTutorialWindow ARRAY " + std::to_string(names.size()) + "\n";
    // The ids start at 1 and the rows at 0, so a row's id in the file is never equal to its index.
    for (size_t i = 0; i < names.size(); ++i)
        text += "    SubTutorialWindow RECORD\n      id INT " + std::to_string(i + 1) + "\n      name STR \"" +
                names[i] + "\"\n      processed BOOL " + (processedInFile ? "TRUE" : "FALSE") +
                "\n    END_OF_SubTutorialWindow\n";
    return text + "  END_OF_ListOfTutorialWindow\nEND_OF_TutorialWindow\n";
}

// An application with a fresh configuration, game options with tutorials
// on, and a database whose tutorial table the test loads.
class Tutorials : public testing::Test {
protected:
    // The order matters: the configuration comes from the initialised application, and it has to
    // be in place before a test loads a table, because loading takes the processed flags from it.
    // A failed ASSERT here also keeps the test body from running.
    void SetUp() override
    {
        ASSERT_EQ(app.Init("log", nullptr, 14, nullptr, 2, "v", "u"), 0);
        config = app.GetConfig();
        // Flags stored by one test must not reach the next; the check below fails if a "Tutorials"
        // struct is already there.
        config->SetSkipSaveOnDestroy(true);
        ASSERT_EQ(config->FindStruct("Tutorials"), nullptr) << "not fresh";
        options.game->tutorial = true;
        CreateSharedData(nullptr);
    }
    // Runs before the fixture's members are destroyed, so the application and its configuration
    // still exist while the shared data goes away.
    void TearDown() override { DestroySharedData(); }

    // The reference is to the table inside the shared data, so a second call changes the table
    // that an earlier reference sees. The check is EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    CTutorialWindowList& Load(const std::vector<std::string>& names, bool processedInFile = false)
    {
        CTutorialWindowList& table = GSharedData()->tutorialWindow;
        EXPECT_EQ(dbtest::LoadText(table, TutorialFile(names, processedInFile)), 0);
        return table;
    }
    // A missing flag reads as true. False therefore proves that the flag is stored, while true
    // proves something only after a load, which stores a flag for each row.
    bool StoredFlag(const char* name) { return config->GetBoolDefaultInStruct("Tutorials", name, true); }

    BasicApp app{nullptr, ""};
    ConfigFile* config = nullptr;
    ConfigFile optionTree;
    // The options get a tree of their own, apart from the application's configuration, and it is
    // declared first because they take its address.
    CGameOptions options{nullptr, &optionTree};
    TutorialManager manager;
    const jrx::SVec3 origin{0.0f, 0.0f, 0.0f};
};

// The id comes from the whole name and the layer from its start: "t_" gives tlTactical, with
// "t_dragitem" as an exception, and the other names here give tlStrategic. An unknown name gets id
// 92 but still a layer, so "t_nosuchone" is tactical, while "tutorial", which lacks the
// underscore, is strategic.
TEST_F(Tutorials, NamesGiveIdsAndLayers)
{
    const struct {
        const char* name;
        int id;
        int layer;
    } cases[] = {{"t_dragitem", 11, tlItemDragging}, {"t_intro", 1, tlTactical},      {"welcome", 0, tlStrategic},
                 {"s_mine", 35, tlStrategic},        {"t_nosuchone", 92, tlTactical}, {"tutorial", 92, tlStrategic},
                 {"t_formation2", 91, tlTactical}};
    std::vector<std::string> names;
    for (const auto& c : cases) names.push_back(c.name);
    const CTutorialWindowList& table = Load(names);
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(table.list[i].tutorialId, cases[i].id) << cases[i].name;
        EXPECT_EQ(table.list[i].layer, cases[i].layer) << cases[i].name;
        EXPECT_EQ(table.list[i].rowIndex, static_cast<int>(i));
    }
}

TEST_F(Tutorials, RowOfIdIsTheFirstRowOfThatName)
{
    const CTutorialWindowList& table = Load({"welcome", "t_run", "t_run", "odd", "other"});
    const struct {
        int id;
        // "t_run" has id 4 and stands in rows 1 and 2, so the answer is 1. Id 92 finds "odd" in
        // row 3, the first of two unknown names. Ids that no row has, negative ones included, give
        // -1.
        int row;
    } cases[] = {{4, 1}, {0, 0}, {92, 3}, {93, -1}, {-1, -1}, {5, -1}};
    for (const auto& c : cases) EXPECT_EQ(table.GetRowOfId(c.id), c.row) << c.id;
}

TEST_F(Tutorials, ProcessedFlagsComeFromTheConfigurationNotTheFile)
{
    // The file says TRUE for all three rows, while the configuration has false for one and nothing
    // for the others. All end up false, and the load adds the two missing entries.
    config->AddOrSetBoolInStruct("Tutorials", "t_run", false);
    const CTutorialWindowList& table = Load({"welcome", "t_run", "s_mine"}, true);
    for (const SubTutorialWindow& row : table.list) EXPECT_FALSE(row.processed) << row.name.CStr();
    const ConfigFile* tutorials = config->FindStruct("Tutorials");
    ASSERT_NE(tutorials, nullptr);
    for (const char* name : {"welcome", "t_run", "s_mine"}) {
        EXPECT_TRUE(tutorials->IsBool(name)) << name;
        EXPECT_FALSE(tutorials->GetBool(name)) << name;
    }

    // A flag the configuration holds true is read back by the next load.
    config->AddOrSetBoolInStruct("Tutorials", "s_mine", true);
    // The file text is the same as before, so only the stored flag can have made this row true.
    EXPECT_TRUE(Load({"welcome", "t_run", "s_mine"}).list[2].processed);
}

TEST_F(Tutorials, ShowQueuesOnceAndMarksTheRow)
{
    CTutorialWindowList& table = Load({"welcome", "t_intro"});
    EXPECT_EQ(manager.Show(1, true, 10, 20, true, 7, jrx::SVec3{1.0f, 2.0f, 3.0f}, 3000), 0);
    EXPECT_EQ(manager.Show(1, false, 0, 0, false, -1, origin, 0), 0) << "a known id answers 0 even when not queued";
    ASSERT_EQ(manager.GetQueue().size(), 1u);
    const TutorialInfo& info = manager.GetQueue().front();
    // This is the row in the table, not the tutorial id. The two happen to be equal here;
    // elsewhere id 35 is queued as row 0.
    EXPECT_EQ(info.templateId, 1);
    EXPECT_TRUE(info.usePositioning);
    EXPECT_EQ(info.posY, 20);
    EXPECT_EQ(info.centerTactUnitId, 7);
    EXPECT_EQ(info.centerPoint.z, 3.0f);
    EXPECT_EQ(info.timeToWait, 3000);
    EXPECT_TRUE(table.list[1].processed);
    // The load stored false for both rows, so only the page that was shown has changed.
    EXPECT_FALSE(StoredFlag("welcome"));
    EXPECT_TRUE(StoredFlag("t_intro"));
    EXPECT_TRUE(table.IsProcessedById(1));
    EXPECT_TRUE(CStratTutorialState::IsTutorialProcessed(1));
}

TEST_F(Tutorials, NothingIsQueuedWithTutorialsOff)
{
    CTutorialWindowList& table = Load({"welcome"});
    // A static call, yet it reaches the fixture's options, and the manager follows them.
    CTutorialWindowList::SetTutorialsEnabled(false);
    EXPECT_FALSE(options.game->tutorial);
    EXPECT_FALSE(manager.IsEnabled());
    manager.Show(0, false, 0, 0, false, -1, origin, 0);
    // With tutorials off, the request is dropped without marking the page, so it can still be
    // shown once they are on again.
    EXPECT_TRUE(manager.GetQueue().empty());
    EXPECT_FALSE(table.list[0].processed);
    EXPECT_FALSE(StoredFlag("welcome"));
}

TEST_F(Tutorials, AnIdWithoutARowIsProcessedForTheManagerOnly)
{
    const CTutorialWindowList& table = Load({"welcome"});
    EXPECT_EQ(manager.Show(35, false, 0, 0, false, -1, origin, 0), -1);
    // The manager counts a page without a row as processed, whereas the table answers false for
    // the same id. The same goes for row numbers: the table has only row 0, so row 5 counts as
    // processed.
    EXPECT_TRUE(manager.IsProcessed(35));
    EXPECT_FALSE(table.IsProcessedById(35));
    EXPECT_TRUE(manager.IsRowProcessed(5));
    EXPECT_FALSE(manager.IsProcessed(0));
}

TEST_F(Tutorials, ClearResetsTheQueuedRowsOnlyWhenAsked)
{
    for (const bool reset : {true, false}) {
        CTutorialWindowList& table = Load({"welcome", "s_mine", "s_intro"});
        // Loading reads the flags back from the configuration, so this makes each pass start from
        // false whatever the pass before stored.
        table.ResetAllProcessed();
        manager.Show(0, false, 0, 0, false, -1, origin, 0);
        manager.Show(35, false, 0, 0, false, -1, origin, 0);
        manager.Clear(reset);
        EXPECT_TRUE(manager.GetQueue().empty());
        EXPECT_EQ(table.list[0].processed, !reset);
        EXPECT_EQ(table.list[1].processed, !reset);
        EXPECT_EQ(StoredFlag("s_mine"), !reset);
        // This page was never queued, so its flag is false in both passes.
        EXPECT_FALSE(table.list[2].processed);
    }
}

TEST_F(Tutorials, FindQueuedTakesTheFirstEntryOfTheLayer)
{
    Load({"s_mine", "t_intro", "t_dragitem", "t_camera"});
    // Ids 35, 1, 11 and 2 are queued in this order as rows 0 to 3. Rows 1 and 3 are both tactical,
    // and the earlier one is found.
    for (const int id : {35, 1, 11, 2}) manager.Show(id, false, 0, 0, false, -1, origin, 0);
    const struct {
        int layer;
        int row;
    } cases[] = {{tlTactical, 1}, {tlItemDragging, 2}, {tlStrategic, 0}};
    for (const auto& c : cases) {
        ASSERT_NE(manager.FindQueued(c.layer), nullptr) << c.layer;
        EXPECT_EQ(manager.FindQueued(c.layer)->templateId, c.row) << c.layer;
    }
    // Remove takes a row, not an id. Without row 1 the next tactical entry is row 3, and removing
    // row 2 takes out "t_dragitem", the only entry of its layer.
    manager.Remove(1);
    EXPECT_EQ(manager.FindQueued(tlTactical)->templateId, 3);
    manager.Remove(2);
    EXPECT_TRUE(manager.IsNoneQueued(tlItemDragging));
    EXPECT_FALSE(manager.IsNoneQueued(tlStrategic));
}

TEST_F(Tutorials, QueueIsWrittenAndReadBack)
{
    Load({"welcome", "t_intro", "s_mine"});
    // These coordinates have exact binary values, so they can be compared with EXPECT_EQ after the
    // trip through text.
    manager.Show(35, false, 0, 0, false, -1, jrx::SVec3{0.5f, -2.0f, 7.25f}, 0);
    manager.Show(1, true, 100, 200, true, 4, origin, 3000);
    const std::string saved = dbtest::SaveText(manager, jrx::kMDSGroup);
    // Empties the queue, so that the entries found later can only come from the saved text. The
    // rows stay processed, which does not stop the entries from being read back.
    manager.Clear(false);
    ASSERT_EQ(dbtest::LoadRecord(manager, saved, jrx::kMDSGroup), 0);
    ASSERT_EQ(manager.GetQueue().size(), 2u);
    const TutorialInfo& first = manager.GetQueue().front();
    // Id 35 was queued first and "s_mine" is row 2, so both the order and the row numbers survive.
    EXPECT_EQ(first.templateId, 2);
    EXPECT_EQ(first.centerPoint.x, 0.5f);
    EXPECT_EQ(first.centerPoint.y, -2.0f);
    EXPECT_EQ(first.centerPoint.z, 7.25f);
    const TutorialInfo& second = manager.GetQueue().back();
    EXPECT_EQ(second.templateId, 1);
    EXPECT_TRUE(second.usePositioning);
    EXPECT_EQ(second.posX, 100);
    EXPECT_TRUE(second.useCentering);
    EXPECT_EQ(second.centerTactUnitId, 4);
    EXPECT_EQ(second.timeToWait, 3000);
    EXPECT_EQ(dbtest::SaveText(manager, jrx::kMDSGroup), saved);
}

// Uses no fixture, because Tutorials has a manager as a member and the first check needs none to
// exist.
TEST(TutorialSingletons, RegisterWhileTheyLive)
{
    EXPECT_EQ(GetTutorialManager(), nullptr);
    EXPECT_EQ(GetStratTutorialState(), nullptr);
    {
        TutorialManager manager;
        CStratTutorialState state;
        EXPECT_EQ(GetTutorialManager(), &manager);
        EXPECT_EQ(GetStratTutorialState(), &state);
        EXPECT_EQ(state.moments[14], 0);
        EXPECT_FALSE(state.done[4]);
        // The query is static and answers false when there is no shared data to ask.
        EXPECT_FALSE(CStratTutorialState::IsTutorialProcessed(0)) << "no database";
        state.Unregister();
        // The state object is still alive here; unregistering alone clears the pointer. The
        // manager is not unregistered by hand, and its pointer is null once the block ends.
        EXPECT_EQ(GetStratTutorialState(), nullptr);
    }
    EXPECT_EQ(GetTutorialManager(), nullptr);
    EXPECT_FALSE(IsTutorialWndShown());
    EXPECT_EQ(GetGuiTime(), 0u);
}

}  // namespace

// The game context: what building one makes and reports in which order,
// the game database loaded only when missing, the teardown order and the
// profile's difficulties in the constants.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "StratGameLib/game/StratAccessors.h"
#include "VyxLib/animation/BasicAnimSystem.h"
#include "VyxLib/animation/ItemAnimSubject.h"
#include "VyxLib/database/TableAccessors.h"
#include "VyxLib/items/ItemManager.h"
#include "VyxLib/database/SharedData.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "app/flow/GameContext.h"
#include "app/tests/flow/FlowTestSupport.h"

using flowtest::TakeCalls;
using Calls = std::vector<std::string>;

namespace {

// Fixture for the game context tests. CFlowTest supplies the recording window manager and empties
// the call list before each test, so a test has to drop only what its own setup records.
class GameContextTest : public flowtest::CFlowTest {
protected:
    // A visible loading screen that shows the reports of job `channel`.
    void ShowLoadingScreen(int channel)
    {
        // The recorder keeps a report only while the loading screen is visible and its job id
        // equals the report's, so both are set here. Whatever these two calls record is then
        // dropped, and the next TakeCalls holds only what the test triggers.
        manager->GetLoadingScreenWindow()->SetJobId(channel);
        manager->GetLoadingScreenWindow()->Show();
        TakeCalls();
    }
    // One constant with difficulty columns 10, 20, 30, 40 for each layer.
    static void AddConstant(CSharedData& data, const char* name, bool tactical)
    {
        Constant& constant = data.constants.list.emplace_back();
        constant.name = name;
        constant.difficulty = std::make_shared<Difficultyconstants>(Difficultyconstants{10, 20, 30, 40, tactical});
    }
    // Reads the global database without a null check, so the constant must have been added and the
    // database must still exist.
    static float ValueOf(const char* name) { return GSharedData()->constants.Find(name)->value; }
};

}  // namespace

TEST_F(GameContextTest, BuildsItsPartsInOrderBetweenTheReports)
{
    const std::string progress = "progress ";
    struct Case {
        int channel;
        int values[3];
    } cases[] = {{0, {0, 10, 27}}, {1, {0, 4, 5}}};
    // The same three steps are reported with different percentages per job: the second is 10 for
    // job 0 and 4 for job 1.
    for (const Case& c : cases) {
        // A database made beforehand keeps the context from loading one. DeleteGameContext takes
        // it down at the end of each round, so each round needs a new one.
        CreateSharedData(manager);
        ShowLoadingScreen(c.channel);
        CGameContext* context = &CreateGameContext();
        const std::string channel = std::to_string(c.channel) + " ";
        // For job 1 the second entry reads "progress 1 4 ID_LOAD_CREATING_SHARED_DATA". The whole
        // lists are compared, so an extra, missing or reordered report fails too.
        const Calls expected = {progress + channel + std::to_string(c.values[0]) + " ID_LOAD_CREATING_GAME",
                                progress + channel + std::to_string(c.values[1]) + " ID_LOAD_CREATING_SHARED_DATA",
                                progress + channel + std::to_string(c.values[2]) + " ID_LOAD_CREATING_STRATEGIC_GAME"};
        EXPECT_EQ(TakeCalls(), expected) << c.channel;
        EXPECT_EQ(GetGameContext(), context);
        // Each part is the one the rest of the game reaches.
        EXPECT_EQ(GBarracks(), context->vyxGame.barracks.get());
        EXPECT_EQ(GetItemManager(), &context->vyxGame.itemManager);
        EXPECT_EQ(GEntityManager(), context->vyxGame.entityManager.get());
        EXPECT_EQ(GStratGame(), context->stratGame.get());
        EXPECT_EQ(TactGame::GetTactGame(), context->tactGame.get());
        EXPECT_TRUE(context->tactGame->IsSuspended()) << "until a mission";
        EXPECT_NE(context->vyxGame.vyx, nullptr);
        EXPECT_TRUE(context->stratGame->IsSuspended()) << "until a job resumes it";
        EXPECT_NE(CBasicAnimSystem::Get(), nullptr);
        DeleteGameContext();
    }
}

namespace {

// Files that note, at each open, whether a game context is current.
class CWatchedFiles : public vfstest::CMemoryFileSystem {
public:
    // Counts before forwarding, so an open that fails is counted as well. The context's state is
    // sampled at the moment of the open, which is how the test looks inside a build still under
    // way.
    int Open(const char* path, int mode, int flags = 1) override
    {
        ++opens;
        if (HasGameContext()) ++opensWithContext;
        return CMemoryFileSystem::Open(path, mode, flags);
    }
    int opens = 0;
    int opensWithContext = 0;
};

}  // namespace

TEST_F(GameContextTest, BecomesCurrentOnlyWhenWholeAndReplacesThePreviousOne)
{
    CWatchedFiles files;
    flowtest::WriteEmptyTables(files);
    // Declared after the files, so it is destroyed before them.
    const dbtest::CGlobalFiles global(files);
    CGameContext& first = CreateGameContext();
    EXPECT_GT(files.opens, 0) << "the database was read";
    EXPECT_EQ(files.opensWithContext, 0) << "a half-built context was reachable";
    EXPECT_EQ(GetGameContext(), &first);

    // Only the first counter restarts, so the next check proves a second read. The other one keeps
    // adding up over both builds and must still be 0.
    files.opens = 0;
    // The first context is still current at this call. No open may see it, so it has to stop being
    // current before the new one starts reading; the reference to it must not be used from here
    // on.
    CGameContext& second = CreateGameContext();
    EXPECT_GT(files.opens, 0) << "the previous context took its database along";
    EXPECT_EQ(files.opensWithContext, 0);
    EXPECT_EQ(GetGameContext(), &second);
    EXPECT_EQ(GStratGame(), second.stratGame.get());
    DeleteGameContext();
    EXPECT_FALSE(HasGameContext());
    EXPECT_EQ(CBasicAnimSystem::Get(), nullptr);
}

TEST_F(GameContextTest, TearsEverythingDownWithTheDatabase)
{
    CreateSharedData(manager);
    CreateGameContext();
    // Drops what building recorded, so the emptiness check below covers the teardown alone.
    TakeCalls();
    DeleteGameContext();
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_FALSE(TactGame::Exists());
    EXPECT_EQ(GetGameContext(), nullptr);
    EXPECT_EQ(GStratGame(), nullptr);
    EXPECT_EQ(GBarracks(), nullptr);
    EXPECT_EQ(GEntityManager(), nullptr);
    EXPECT_EQ(GetItemManager(), nullptr);
    // The test created this database itself, yet the context's teardown removes it.
    EXPECT_EQ(GSharedData(), nullptr);
    EXPECT_EQ(CBasicAnimSystem::Get(), nullptr);
}

// The items outlive the animation front end; a weapon whose last shot is
// still queued gives that animation back to the front end's pool first.
TEST_F(GameContextTest, AWeaponsQueuedShotIsGivenBackBeforeTheAnimationFrontEndGoes)
{
    CreateGameContext();
    const CItemTemplateList* templates = GetItemTemplateList();
    // A missing template list gives -1, like a failed check, so the assertion stops the test
    // before the list is indexed.
    const int rifle = templates ? templates->GetIndex("Rifle") : -1;
    ASSERT_GE(rifle, 0);
    CItem* item = GetItemManager()->CreateItem(&templates->list[size_t(rifle)]);
    ASSERT_NE(item, nullptr);
    item->CreateAnimationSubject();
    ItemAnimSubject* subject = item->GetAnimationSubject();
    auto* player = subject ? dynamic_cast<ItemAnimPlayer*>(subject->GetDriver()) : nullptr;
    ASSERT_NE(player, nullptr) << "the shipped rifle has its skeleton";
    player->PlayFire(0, 500);
    // Follows the shot directly, with no animation update between, so the shot is still queued
    // when the teardown begins.
    DeleteGameContext();
    EXPECT_EQ(CBasicAnimSystem::Get(), nullptr);
}

TEST_F(GameContextTest, LoadsTheDatabaseOnlyWhenNoneExists)
{
    CSharedData* existing = CreateSharedData(manager);
    AddConstant(*existing, "kept", false);
    {
        // The block ends this context, and the database with it, so the next block starts with
        // none and has to read one.
        CGameContext context;
        EXPECT_EQ(GSharedData(), existing);
        EXPECT_EQ(GSharedData()->constants.list.size(), 1u) << "not read again";
    }
    {
        CGameContext context;
        ASSERT_NE(GSharedData(), nullptr);
        EXPECT_FALSE(GSharedData()->constants.list.empty()) << "read from the packed content";
        EXPECT_EQ(GSharedData()->constants.Find("kept"), nullptr);
    }
}

TEST_F(GameContextTest, CopiesTheProfilesDifficultiesIntoTheConstants)
{
    struct Case {
        bool profile;
        int strategic, tactical;
        // Levels index the columns 10, 20, 30, 40 from zero: strategic 3 gives 40 and tactical 0
        // gives 10. Without a profile both are expected at 20, the column of level 1.
        float strategicValue, tacticalValue;
    } cases[] = {{true, 3, 0, 40, 10}, {false, 0, 0, 20, 20}};
    for (const Case& c : cases) {
        if (c.profile) {
            tvk::CMLString name;
            name.SetWide(tvk::CWString(u"Ann"));
            ASSERT_TRUE(manager->GetProfileManager().CreateProfile(name, c.strategic, c.tactical, false));
        }
        ASSERT_EQ(manager->GetProfileManager().GetCurrentIndex() != -1, c.profile);
        CSharedData& data = *CreateSharedData(manager);
        AddConstant(data, "strategic", false);
        AddConstant(data, "tactical", true);
        // Runs before the context is built, so the profile's levels are applied last.
        data.constants.OnLoaded(1);
        {
            // The values are checked inside the block because the database goes when the context
            // does.
            CGameContext context;
            EXPECT_EQ(ValueOf("strategic"), c.strategicValue) << c.profile;
            EXPECT_EQ(ValueOf("tactical"), c.tacticalValue) << c.profile;
        }
        // The next case starts without a current profile.
        Close();
        // Removed between Close and Open, so the reopened fixture finds no profile from the
        // previous case. The path is relative to the working directory.
        std::filesystem::remove_all("Profiles");
        Open();
    }
}

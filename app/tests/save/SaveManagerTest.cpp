// The save manager over real games: quick and named saves, overwriting,
// deleting, loading back, and the options a save may change.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/flow/GameContext.h"
#include "app/flow/GameFlowJobs.h"
#include "app/flow/GameRandom.h"
#include "VyxLib/animation/HumanoidAnimSubject.h"
#include "tvk/object/RandomLcg.h"
#include "app/tests/save/SaveManagerFixture.h"
#include "jrxkit/core/config/ConfigFile.h"

using savetest::kSaves;
using savetest::Name;

namespace {

// The tests save a running game by name or through the quick save jobs, then examine the listed
// entry, the archive's entries and the raw bytes. A load by name takes the selected entry, so
// SelectSave comes first; a quick load needs no selection. A successful load replaces the game
// context, which is why the tests fetch it anew afterwards. Where an archive is altered, it is
// sealed again, so that the load gets past the seal and reaches the changed entry.
class SaveManager : public savetest::SaveManagerTest {};

}  // namespace

TEST_F(SaveManager, ATacticalThenAStrategicQuickSaveKeepOneEntryWithoutTheBattle)
{
    MakeGame();
    ASSERT_TRUE(QuickSaveTacticalJob());
    ASSERT_EQ(Saves().GetSaveInfos().size(), 1u);
    EXPECT_EQ(Saves().GetSaveInfo(0).saveType, stTactical);
    EXPECT_EQ(Entries(Archive("quicksave")).count("tact_game"), 1u);

    // The second quick save reuses the entry and the file of the first. The archive is made anew
    // rather than added to, so "tact_game" must be gone below.
    ASSERT_TRUE(QuickSaveStrategicJob());
    ASSERT_EQ(Saves().GetSaveInfos().size(), 1u);
    const SSaveInfo& quick = Saves().GetSaveInfo(0);
    EXPECT_EQ(quick.saveType, stStrategic);
    EXPECT_STREQ(quick.fileName.CStr(), "quicksave");
    const SaveEntries entries = Entries(Archive("quicksave"));
    EXPECT_EQ(entries.count("tact_game"), 0u);
    for (const char* name : {"info", "strat_game", "shared", "options", "seal"})
        EXPECT_EQ(entries.count(name), 1u) << name;
    CProfileManager& profiles = manager->GetProfileManager();
    // A save stamps the current profile with the same time as its entry, so the two can be
    // compared exactly.
    EXPECT_EQ(profiles.GetProfile(profiles.GetCurrentIndex()).lastModified, quick.realTime);
    // The quick save has a record of its own, apart from the list; it is read here before it is
    // asked for.
    ASSERT_TRUE(Saves().ReadQuickSaveInfo());
    EXPECT_EQ(Saves().GetQuickSaveInfo().saveType, stStrategic);
}

TEST_F(SaveManager, ACancelledOverwriteChangesNoByte)
{
    MakeGame();
    CGUIWnd* window = manager->GetSaveWindow();
    // The fourth argument lets a save replace one of the same name without a question. With false,
    // as here, a taken name needs a window to ask over.
    ASSERT_TRUE(Saves().SaveGame(Name(u"Mine"), window, stStrategic, false, ""));
    EXPECT_TRUE(dialogs.empty()) << "a new name asks nothing";
    // The raw bytes are kept, since a rewrite with other content could still leave the same
    // entries listed.
    const std::string archive = Bytes(Archive("Mine")), list = Bytes(std::string(kSaves) + "savenfo.txt");

    // The dialog is answered with 2 to decline and 4 to accept.
    answer = 2;
    // The name differs in letter case alone and still finds the entry "Mine", so the question is
    // asked.
    EXPECT_FALSE(Saves().SaveGame(Name(u"mINE"), window, stTactical, false, ""));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].style, 0x4006);
    EXPECT_TRUE(dialogs[0].overWindow);
    // Without a window the save gives up at once, and the dialog count stays at 1.
    EXPECT_FALSE(Saves().SaveGame(Name(u"Mine"), nullptr, stTactical, false, "")) << "no window, no question";
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(Bytes(Archive("Mine")), archive);
    EXPECT_EQ(Bytes(std::string(kSaves) + "savenfo.txt"), list);
    ASSERT_EQ(Saves().GetSaveInfos().size(), 1u);
    EXPECT_EQ(Saves().GetSaveInfo(0).saveType, stStrategic);

    answer = 4;
    ASSERT_TRUE(Saves().SaveGame(Name(u"mINE"), window, stTactical, false, ""));
    ASSERT_EQ(Saves().GetSaveInfos().size(), 1u);
    EXPECT_EQ(Saves().GetSaveInfo(0).name.GetWide(), Name(u"Mine").GetWide()) << "the entry keeps its name";
    EXPECT_EQ(Saves().GetSaveInfo(0).saveType, stTactical);
}

TEST_F(SaveManager, DeletingTheLastEntryLeavesAnEmptyList)
{
    MakeGame();
    // No window is needed, because the fourth argument already permits replacing.
    ASSERT_TRUE(Saves().SaveGame(Name(u"One"), nullptr, stStrategic, true, ""));
    Saves().DeleteSave(0);
    EXPECT_TRUE(Saves().GetSaveInfos().empty());
    EXPECT_EQ(Bytes(std::string(kSaves) + "savenfo.txt"), "SAVE_INFOS 0\r\nEND_OF_SAVE_INFOS\r\n");
    // The archive went with its entry, while the list file stays and records zero saves.
    EXPECT_EQ(vfstest::FolderNames(kSaves), std::vector<std::string>{"savenfo.txt"});
}

TEST_F(SaveManager, ANewGameQuickSavedLoadedAndSavedAgainKeepsItsSharedState)
{
    // A new game over the content's database, as a load makes it.
    TearDownGameJob();
    CreateGameContext();
    // An unusual time, so that finding it after the load shows it came from the save.
    GetGameContext()->stratGame->GetTime().SetTime(123456);
    ASSERT_TRUE(QuickSaveStrategicJob());
    const std::string shared = Entries(Archive("quicksave"))["shared"];
    // Kept for its address alone: the load replaces this context, so it must not be used through
    // this pointer afterwards.
    CGameContext* before = GetGameContext();
    ASSERT_EQ(LoadStrategicGameJob(true), 0);
    EXPECT_NE(GetGameContext(), before);
    EXPECT_EQ(GetGameContext()->stratGame->GetTime().GetTime(), 123456);
    EXPECT_FALSE(GetGameContext()->stratGame->IsSuspended());
    ASSERT_TRUE(QuickSaveStrategicJob());
    // Equal bytes after save, load and save show that the load neither lost nor changed anything
    // the "shared" entry records.
    EXPECT_EQ(Entries(Archive("quicksave"))["shared"], shared);
}

TEST_F(SaveManager, ATacticalSaveLoadsItsBattleOnTheActiveMission)
{
    CGameContext& game = MakeGame();
    SetUpBattle();
    // The flag marks this battle, so that finding it set after the load shows the battle came from
    // the archive.
    game.tactGame->victoryRequest = true;
    ASSERT_TRUE(Saves().SaveGame(Name(u"Battle"), nullptr, stTactical, true, ""));
    Saves().SelectSave(0);
    ASSERT_EQ(LoadTacticalGameJob(false), 0);
    EXPECT_TRUE(GetGameContext()->tactGame->victoryRequest);
    // The battle must point at the mission inside the newly loaded game, not at a separate copy.
    EXPECT_EQ(GetGameContext()->tactGame->mission, &ActiveMission());
    Saves().SelectSave(0);
    EXPECT_FALSE(Saves().CheckSelectedSave(stStrategic)) << "the other type";
}

TEST_F(SaveManager, ASavesOptionsChangeOnlyTheTreesSaveEntries)
{
    // The third argument holds the entry's flags. Only 0x4000 marks one that saves may carry, so
    // "game/level" qualifies and the two with flag 1 do not.
    Config().AddOrSetString("remoteaddr", "kept", 1);
    Config().AddOrSetInt("game/level", 1, 0x4000);
    Config().AddOrSetInt("game/speed", 5, 1);
    MakeGame();
    ASSERT_TRUE(QuickSaveStrategicJob());
    const std::string options = Entries(Archive("quicksave"))["options"];
    EXPECT_EQ(options.find("remoteaddr"), std::string::npos) << "only save entries are written";
    EXPECT_EQ(options.find("speed"), std::string::npos);
    Rewrite(
        Archive("quicksave"),
        [](SaveEntries& entries) {
            // 16384 is 0x4000, so the text claims the save mark for each key. The tree's own flags
            // decide: "level" goes from 1 to 3, "remoteaddr" and "speed" keep their values, and
            // "injected" is not created. The LOAD_ANYWAY marks must not pass into the tree either.
            entries["options"] =
                "#!TXT#CFG_FILE#\r\nSTRUCT \"root\"\r\n LOAD_ANYWAY\r\n GKEY 16384 \"remoteaddr\" STRING "
                "\"evil\"\r\n GKEY 16384 \"injected\" INT 1\r\n STRUCT \"game\"\r\n  LOAD_ANYWAY\r\n  "
                "GKEY 16384 \"level\" INT 3\r\n  GKEY 16384 \"speed\" INT 9\r\n END_OF_STRUCT \"game\"\r\n"
                "END_OF_STRUCT \"root\"\r\n";
        },
        true);
    ASSERT_EQ(LoadStrategicGameJob(true), 0);
    EXPECT_STREQ(Config().GetString("remoteaddr"), "kept");
    EXPECT_EQ(Config().GetInt("game/level"), 3);
    EXPECT_EQ(Config().GetInt("game/speed"), 5);
    EXPECT_EQ(Config().HasEntry("injected", cftInt), cftNone);
    EXPECT_FALSE(Config().GetLoadAnyway());
    EXPECT_FALSE(Config().FindStruct("game")->GetLoadAnyway());
}

namespace {

// The next draws of every generator of the game, taken from copies, so the
// game's own generators stay where they are.
std::vector<std::vector<uint32_t>> NextDraws()
{
    // The outer list follows the order of GameGenerators, so two results can be compared generator
    // by generator.
    std::vector<std::vector<uint32_t>> draws;
    for (const SGameGenerator& generator : GameGenerators()) {
        tvk::CRandomLcg copy = *generator.of(*GetGameContext());
        draws.emplace_back();
        // Five draws each, because a single equal draw could be chance.
        for (int i = 0; i < 5; ++i) draws.back().push_back(copy.Next());
    }
    return draws;
}

TEST_F(SaveManager, ALoadedGameDrawsWhatTheSavedOneWouldHaveDrawnAndAnOlderSaveDrawsAnew)
{
    CGameContext& game = MakeGame();
    SetUpBattle();
    // Each generator is advanced by its own stream number, a stream of 3 by three draws, so that
    // they stand at different places. A load that restarted them would then show.
    for (const SGameGenerator& generator : GameGenerators())
        for (uint32_t i = 0; i < generator.stream; ++i) generator.of(game)->Next();
    ASSERT_TRUE(Saves().SaveGame(Name(u"Battle"), nullptr, stTactical, true, ""));
    const std::vector<std::vector<uint32_t>> saved = NextDraws();
    // The strides the walkers draw place their footsteps, and the eyes they
    // look from with them.
    const uint32_t savedStride = tvk::CRandomLcg(HumanoidAnimSubject::strideRandom).Next();
    // The game plays on after the save and draws from every generator.
    for (const SGameGenerator& generator : GameGenerators()) generator.of(game)->Next();
    // Being static, this generator outlives the context. Unless moved on here, it would pass the
    // check below even if the load ignored it.
    HumanoidAnimSubject::strideRandom.Next();
    Saves().SelectSave(0);
    ASSERT_EQ(LoadTacticalGameJob(false), 0);
    EXPECT_EQ(NextDraws(), saved) << "every generator goes on where the save left it";
    EXPECT_EQ(tvk::CRandomLcg(HumanoidAnimSubject::strideRandom).Next(), savedStride)
        << "the walkers' strides go on where the save left them";

    // A save made before the generators were saved loads, with the draws of
    // the new context's seed.
    const std::string archive = Saves().GetSaveInfo(0).GetArchivePath(Saves().GetSavesFolder()).CStr();
    // Sealed again, since an entry missing under the old seal would be refused before the
    // generators mattered.
    Rewrite(
        archive, [](SaveEntries& entries) { entries.erase("random"); }, true);
    Saves().SelectSave(0);
    ASSERT_EQ(LoadTacticalGameJob(false), 0);
    EXPECT_NE(NextDraws(), saved);
    // A sealed entry that does not read fails the load, naming it.
    Rewrite(
        archive, [](SaveEntries& entries) { entries["random"] = "GameRandom RECORD\r\n strategic FLT"; }, true);
    Saves().SelectSave(0);
    // The capture must start before the load, whose message goes to stderr. Reading it back also
    // ends the capture.
    testing::internal::CaptureStderr();
    EXPECT_NE(LoadTacticalGameJob(false), 0);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("\"random\" does not read"), std::string::npos);
}

}  // namespace

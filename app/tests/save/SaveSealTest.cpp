// The seal of saves: refused saves never reach the game, the root's key,
// and saves that fail to be written.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>

#include "app/flow/GameContext.h"
#include "app/flow/GameFlowJobs.h"
#include "app/tests/save/SaveManagerFixture.h"

using savetest::kSaves;
using savetest::Name;

namespace {

class SaveSeal : public savetest::SaveManagerTest {
protected:
    // Quick-saves a running game, changes the archive with `change`, then
    // quick-loads: the load must be refused with the running game untouched.
    void ExpectRefused(const char* what, const std::function<void()>& change)
    {
        CGameContext& game = MakeGame();
        game.stratGame->UnSuspend();
        ASSERT_TRUE(QuickSaveStrategicJob()) << what;
        change();
        dialogs.clear();
        flowtest::TakeCalls();
        EXPECT_EQ(LoadStrategicGameJob(true), -1) << what;
        EXPECT_EQ(GetGameContext(), &game) << what;
        EXPECT_FALSE(game.stratGame->IsSuspended()) << what;
        EXPECT_EQ(flowtest::TakeCalls(), std::vector<std::string>{}) << what << ": nothing torn down or made";
        ASSERT_EQ(dialogs.size(), 1u) << what;
        const std::u16string path = u"Profiles/Ann/Saves/quicksave.vfs";
        EXPECT_NE(dialogs[0].text.find(path), std::u16string::npos) << what;
    }
    static std::vector<std::string> Leftovers()
    {
        std::vector<std::string> names = vfstest::FolderNames(kSaves);
        std::erase_if(names, [](const std::string& name) { return name == "savenfo.txt" || name == "Kept.vfs"; });
        return names;
    }
};

void WriteKey(const std::string& bytes) { vfstest::WritePlain(kSaveKeyFile, bytes); }

}  // namespace

TEST_F(SaveSeal, SavesNotSealedHereAreRefusedBeforeTheGameIsTouched)
{
    const std::string quick = Archive("quicksave");
    const auto rewrite = [&](const std::function<void(SaveEntries&)>& change) {
        return [=] { Rewrite(quick, change, false); };
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"another root's key", [] { WriteKey(std::string(32, 'k')); }},
        {"a byte of shared changed", rewrite([](SaveEntries& e) { e["shared"][e["shared"].size() / 2] ^= 1; })},
        {"an entry added", rewrite([](SaveEntries& e) { e["extra"] = "x"; })},
        {"an entry removed", rewrite([](SaveEntries& e) { e.erase("options"); })},
        {"bytes moved between entries",
         rewrite([](SaveEntries& e) {
             e["info"] += e["options"].substr(0, 1);
             e["options"].erase(0, 1);
         })},
        {"no seal", rewrite([](SaveEntries& e) { e.erase(kSealEntryName); })},
        {"no key", [] { std::filesystem::remove(kSaveKeyFile); }},
    };
    for (const auto& c : cases) ExpectRefused(c.what, c.change);
}

TEST_F(SaveSeal, ProfilesOfOneRootLoadEachOthersSaves)
{
    MakeGame();
    ASSERT_TRUE(QuickSaveStrategicJob());
    CProfileManager& profiles = manager->GetProfileManager();
    ASSERT_TRUE(profiles.CreateProfile(Name(u"Bea"), 1, 1, false));
    std::filesystem::copy_file(Archive("quicksave"), "Profiles/Bea/Saves/quicksave.vfs");
    EXPECT_EQ(LoadStrategicGameJob(true), 0);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(SaveSeal, TheKeyIsMadeOnceForTheOwnerAloneAndNeverReadThroughALinkOrAtAnotherSize)
{
    MakeGame();
    ASSERT_TRUE(QuickSaveStrategicJob());
    struct stat st;
    ASSERT_EQ(lstat(kSaveKeyFile, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, kSaveKeySize);
    const std::string key = Bytes(kSaveKeyFile);
    ASSERT_TRUE(QuickSaveStrategicJob());
    EXPECT_EQ(Bytes(kSaveKeyFile), key) << "made once";
    EXPECT_EQ(LoadStrategicGameJob(true), 0);

    const std::string outsideKey = (outside / "key").string();
    vfstest::WritePlain(outsideKey, key);
    const struct {
        const char* what;
        std::function<void()> place;
    } cases[] = {
        {"a link to the key", [&] {
             std::filesystem::remove(kSaveKeyFile);
             vfstest::MakeLink(outsideKey, kSaveKeyFile);
         }},
        {"31 bytes", [&] { WriteKey(key.substr(0, 31)); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(QuickSaveStrategicJob()) << c.what;
        c.place();
        dialogs.clear();
        EXPECT_EQ(LoadStrategicGameJob(true), -1) << c.what << " is not read";
        EXPECT_EQ(dialogs.size(), 1u) << c.what;
        ASSERT_TRUE(QuickSaveStrategicJob()) << c.what;
        ASSERT_EQ(lstat(kSaveKeyFile, &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << c.what;
        EXPECT_EQ(st.st_size, kSaveKeySize) << c.what;
        EXPECT_NE(Bytes(kSaveKeyFile), key) << c.what << ": a new key";
        EXPECT_EQ(LoadStrategicGameJob(true), 0) << c.what;
        WriteKey(key);
    }
    EXPECT_EQ(Bytes(outsideKey), key) << "the link's target is untouched";
}

TEST_F(SaveSeal, ASaveFailingAtAnyPointLeavesTheOldSave)
{
    MakeGame();
    ASSERT_TRUE(Saves().SaveGame(Name(u"Kept"), nullptr, stStrategic, true, ""));
    const std::string archive = Bytes(Archive("Kept")), list = Bytes(std::string(kSaves) + "savenfo.txt");
    const SSaveInfo before = Saves().GetSaveInfo(0);
    // Every write past the limit fails, as on a full disk.
    struct sigaction ignore = {}, previous = {};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit unlimited = {};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    GetGameContext()->stratGame->GetTime().SetTime(99);
    bool saved = false;
    int failures = 0;
    for (rlim_t limit = 0; !saved && limit < 4 * archive.size(); limit += 97) {
        rlimit capped = unlimited;
        capped.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &capped);
        saved = Saves().SaveGame(Name(u"Kept"), nullptr, stTactical, true, "");
        setrlimit(RLIMIT_FSIZE, &unlimited);
        if (saved) break;
        ++failures;
        EXPECT_EQ(Bytes(Archive("Kept")), archive) << limit;
        EXPECT_EQ(Bytes(std::string(kSaves) + "savenfo.txt"), list) << limit;
        EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << limit;
        ASSERT_EQ(Saves().GetSaveInfos().size(), 1u);
        EXPECT_EQ(Saves().GetSaveInfo(0).saveType, before.saveType) << limit;
        EXPECT_EQ(Saves().GetSaveInfo(0).realTime, before.realTime) << limit;
    }
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_TRUE(saved) << "the save succeeds once the disk takes it";
    EXPECT_GT(failures, 10);
    EXPECT_EQ(Saves().GetSaveInfo(0).saveType, stTactical);
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

TEST_F(SaveSeal, SealedButDamagedEntriesFailTheLoad)
{
    const struct {
        const char* entry;
        std::string text;
        int result;
        bool gameRemains;  // refused before the running game went
    } cases[] = {
        {"strat_game", "CStratGame RECORD time INT", -1, false},
        {"shared", "", -1, false},
        {"info", "SAVE_INFO SAVE_TYPE 1 END_OF_SAVE_INFO", -1, true},
        {"info", "SAVE_INFO BOGUS", -1, true},
        {"options", "STRUCT \"root\" GKEY", 0, true},
    };
    for (const auto& c : cases) {
        MakeGame();
        ASSERT_TRUE(Saves().SaveGame(Name(u"Damaged"), nullptr, stStrategic, true, ""));
        Rewrite(Archive("Damaged"), [&](SaveEntries& e) { e[c.entry] = c.text; }, true);
        Saves().SelectSave(Saves().FindSaveByRealTime(Saves().GetSaveInfo(0).realTime));
        EXPECT_EQ(LoadStrategicGameJob(false), c.result) << c.entry << " " << c.text;
        EXPECT_EQ(HasGameContext(), c.gameRemains) << c.entry << " " << c.text;
        EXPECT_TRUE(dialogs.empty()) << c.entry;
    }
}

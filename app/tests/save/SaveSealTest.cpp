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
#include "tvk/report/LogFacility.h"

using savetest::kSaves;
using savetest::Name;

namespace {

// The tests change a sealed archive, the key file or the room on disk, and check that a failure is
// told and changes nothing else. A refused load returns -1 and holds its message until
// ShowHeldRefusalJob shows it, so that call comes before the dialog is checked; a failed save
// shows its message at once. The key file belongs to the root and is made by the first save that
// needs it, so tests that spoil it must remove or restore it before saving again. Failed saves are
// compared byte for byte with the archive and list that stood before.
class SaveSeal : public savetest::SaveManagerTest {
protected:
    // Saves a running game as "Checked", changes the archive with `change`,
    // then loads it from the list: the load must be refused with the
    // message `textId` naming the archive, the running game untouched.
    void ExpectRefused(const char* what, const char* textId, const std::function<void()>& change)
    {
        CGameContext& game = MakeGame();
        // The game must be running beforehand, or the check after the refusal could not tell
        // whether the load had suspended it.
        game.stratGame->UnSuspend();
        ASSERT_TRUE(Saves().SaveGame(Name(u"Checked"), nullptr, stStrategic, true, "")) << what;
        Saves().SelectSave(Saves().FindSaveByRealTime(Saves().GetSaveInfo(0).realTime));
        // The change comes after the save and the selection, so the load meets an archive that
        // differs from the one listed.
        change();
        dialogs.clear();
        // Empties the record of calls, so that the check below sees only what the load did.
        flowtest::TakeCalls();
        EXPECT_EQ(LoadStrategicGameJob(false), -1) << what;
        EXPECT_TRUE(dialogs.empty()) << what << ": the refusal waits for the job's screen to go";
        ShowHeldRefusalJob();
        EXPECT_EQ(GetGameContext(), &game) << what;
        EXPECT_FALSE(game.stratGame->IsSuspended()) << what;
        EXPECT_EQ(flowtest::TakeCalls(), std::vector<std::string>{}) << what << ": nothing torn down or made";
        ExpectDialog("ID_CAPTION_SAVE_REFUSED", textId, "Profiles/Ann/Saves/Checked.vfs", what);
    }
    static std::vector<std::string> Leftovers()
    {
        // Whatever remains beyond the list and "Kept.vfs" is a temporary that a save failed to
        // clear.
        std::vector<std::string> names = vfstest::FolderNames(kSaves);
        std::erase_if(names, [](const std::string& name) { return name == "savenfo.txt" || name == "Kept.vfs"; });
        return names;
    }
};

void WriteKey(const std::string& bytes) { vfstest::WritePlain(kSaveKeyFile, bytes); }

}  // namespace

TEST_F(SaveSeal, SavesNotSealedHereAreRefusedBeforeTheGameIsTouched)
{
    const std::string checked = Archive("Checked");
    // Returns a step to run later, because the archive exists only once ExpectRefused has saved.
    // The inner lambda copies `change`, as the reference would be dead by then. The old seal is
    // kept, which is what makes the change detectable.
    const auto rewrite = [&](const std::function<void(SaveEntries&)>& change) {
        return [=] { Rewrite(checked, change, false); };
    };
    const std::string copy = (outside / "copy.vfs").string();
    const struct {
        const char* what;
        const char* textId;
        std::function<void()> change;
    } cases[] = {
        {"another root's key", "ID_MSG_SAVE_REFUSED", [] { WriteKey(std::string(32, 'k')); }},
        {"a byte of shared changed", "ID_MSG_SAVE_REFUSED",
         rewrite([](SaveEntries& e) { e["shared"][e["shared"].size() / 2] ^= 1; })},
        {"an entry added", "ID_MSG_SAVE_REFUSED", rewrite([](SaveEntries& e) { e["extra"] = "x"; })},
        {"an entry removed", "ID_MSG_SAVE_REFUSED", rewrite([](SaveEntries& e) { e.erase("options"); })},
        {"bytes moved between entries", "ID_MSG_SAVE_REFUSED", rewrite([](SaveEntries& e) {
             // The byte passes from the start of "options" to the end of "info", so the total of
             // bytes stays the same. The seal must therefore cover where each entry ends, not just
             // the bytes.
             e["info"] += e["options"].substr(0, 1);
             e["options"].erase(0, 1);
         })},
        {"no seal", "ID_MSG_SAVE_REFUSED", rewrite([](SaveEntries& e) { e.erase(kSealEntryName); })},
        {"no key", "ID_MSG_SAVE_KEY_MISSING", [] { std::filesystem::remove(kSaveKeyFile); }},
        {"a key of 33 bytes", "ID_MSG_SAVE_KEY_UNREADABLE", [] { WriteKey(std::string(33, 'k')); }},
        {"the archive gone", "ID_MSG_SAVE_GONE", [&] { std::filesystem::remove(checked); }},
        {"the archive a link", "ID_MSG_SAVE_GONE",
         [&] {
             // The link leads to a file with the right bytes and a valid seal, so the refusal is
             // due to the link alone.
             std::filesystem::copy_file(checked, copy, std::filesystem::copy_options::overwrite_existing);
             std::filesystem::remove(checked);
             vfstest::MakeLink(copy, checked);
         }},
    };
    for (const auto& c : cases) {
        ExpectRefused(c.what, c.textId, c.change);
        // The next case's save then makes a fresh key; with the 33-byte key left in place it would
        // fail. Removing a file that is already gone is no error here.
        std::filesystem::remove(kSaveKeyFile);
        std::filesystem::remove(checked);
    }
}

TEST_F(SaveSeal, ProfilesOfOneRootLoadEachOthersSaves)
{
    MakeGame();
    ASSERT_TRUE(QuickSaveStrategicJob());
    CProfileManager& profiles = manager->GetProfileManager();
    ASSERT_TRUE(profiles.CreateProfile(Name(u"Bea"), 1, 1, false));
    // The file is copied without an entry in Bea's list. Its seal was made under Ann and still
    // holds, since the key is the root's and not a profile's.
    std::filesystem::copy_file(Archive("quicksave"), "Profiles/Bea/Saves/quicksave.vfs");
    EXPECT_EQ(LoadStrategicGameJob(true), 0);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(SaveSeal, TheKeyIsMadeOnceForTheOwnerAloneAndNeverReplaced)
{
    MakeGame();
    ASSERT_TRUE(QuickSaveStrategicJob());
    struct stat st;
    // lstat looks at the name itself, so a link would be seen as a link and not as the file it
    // leads to.
    ASSERT_EQ(lstat(kSaveKeyFile, &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(st.st_size, kSaveKeySize);
    const std::string key = Bytes(kSaveKeyFile);
    ASSERT_TRUE(QuickSaveStrategicJob());
    EXPECT_EQ(Bytes(kSaveKeyFile), key) << "made once";
    EXPECT_EQ(LoadStrategicGameJob(true), 0);

    // The linked file holds the correct key, so only its being a link can cause the refusal.
    const std::string outsideKey = (outside / "key").string();
    vfstest::WritePlain(outsideKey, key);
    const struct {
        const char* what;
        std::function<void()> place;
    } cases[] = {
        {"a link to the key",
         [&] {
             std::filesystem::remove(kSaveKeyFile);
             vfstest::MakeLink(outsideKey, kSaveKeyFile);
         }},
        {"31 bytes", [&] { WriteKey(key.substr(0, 31)); }},
    };
    const std::string quick = Archive("quicksave");
    for (const auto& c : cases) {
        // Each case starts with a good key and a fresh save, whose bytes are compared at the end
        // of the round.
        ASSERT_TRUE(QuickSaveStrategicJob()) << c.what;
        const std::string saved = Bytes(quick);
        c.place();
        // Records what now stands at the key's name. The mode tells a link from a regular file, so
        // the later comparison would notice a replacement.
        struct stat placed;
        ASSERT_EQ(lstat(kSaveKeyFile, &placed), 0);
        dialogs.clear();
        EXPECT_EQ(LoadStrategicGameJob(true), -1) << c.what << " is not read";
        ShowHeldRefusalJob();
        ExpectDialog("ID_CAPTION_SAVE_REFUSED", "ID_MSG_SAVE_KEY_UNREADABLE", quick, c.what);
        dialogs.clear();
        // A new key made here would save this game but leave the earlier saves refused, so the
        // save must fail instead.
        EXPECT_FALSE(QuickSaveStrategicJob()) << c.what << ": nothing is saved with it";
        ExpectDialog("ID_CAPTION_SAVE_FAILED", "ID_MSG_SAVE_KEY_UNREADABLE", quick, c.what);
        ASSERT_EQ(lstat(kSaveKeyFile, &st), 0);
        EXPECT_EQ(st.st_mode, placed.st_mode) << c.what << ": the key stands as it was";
        EXPECT_EQ(st.st_size, placed.st_size) << c.what;
        EXPECT_EQ(Bytes(quick), saved) << c.what << ": the save made with it stays";
        // The link has to go first: writing through it would change the file outside and leave the
        // link in place.
        std::filesystem::remove(kSaveKeyFile);
        WriteKey(key);
        EXPECT_EQ(LoadStrategicGameJob(true), 0) << c.what << ": loads again with the key mended";
    }
    EXPECT_EQ(Bytes(outsideKey), key) << "the link's target is untouched";
}

TEST_F(SaveSeal, ASaveFailingAtAnyPointIsToldAndLeavesTheOldSave)
{
    // The game's log facility is there: a fatal report would end the test.
    ASSERT_NE(tvk::LogFacility::GetInstance(), nullptr);
    MakeGame();
    ASSERT_TRUE(Saves().SaveGame(Name(u"Kept"), nullptr, stStrategic, true, ""));
    const std::string archive = Bytes(Archive("Kept")), list = Bytes(std::string(kSaves) + "savenfo.txt");
    // A copy and not a reference, because the listed entry may change with each attempt below.
    const SSaveInfo before = Saves().GetSaveInfo(0);
    // Every write past the limit fails, as on a full disk.
    struct sigaction ignore = {}, previous = {};
    // Exceeding the file size limit raises SIGXFSZ, which ends the process by default. Ignored, it
    // lets the write return an error that the save can handle.
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGXFSZ, &ignore, &previous);
    rlimit unlimited = {};
    getrlimit(RLIMIT_FSIZE, &unlimited);
    // The list is written again as the load and save windows close.
    for (const rlim_t limit : {rlim_t(0), rlim_t(list.size() / 2)}) {
        rlimit capped = unlimited;
        // Only the soft limit is lowered, so the process may raise it again without privileges.
        capped.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &capped);
        const int written = Saves().WriteSaveInfos();
        // The limit is lifted before the checks, so that files written by anything other than the
        // save are not capped.
        setrlimit(RLIMIT_FSIZE, &unlimited);
        EXPECT_EQ(written, -1) << limit;
        EXPECT_EQ(Bytes(std::string(kSaves) + "savenfo.txt"), list) << limit;
    }
    // The new time and the tactical type make each attempt differ from the stored save, so
    // unchanged bytes show that nothing was replaced.
    GetGameContext()->stratGame->GetTime().SetTime(99);
    bool saved = false;
    int failures = 0;
    // Steps of 97 bytes place the failure at many points of the writing. The bound of four times
    // the archive's size ends the loop if no save ever succeeds.
    for (rlim_t limit = 0; !saved && limit < 4 * archive.size(); limit += 97) {
        rlimit capped = unlimited;
        capped.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &capped);
        dialogs.clear();
        saved = Saves().SaveGame(Name(u"Kept"), nullptr, stTactical, true, "");
        setrlimit(RLIMIT_FSIZE, &unlimited);
        if (saved) break;
        ++failures;
        ExpectDialog("ID_CAPTION_SAVE_FAILED", "ID_MSG_SAVE_FAILED", Archive("Kept"), "a full disk");
        EXPECT_EQ(Bytes(Archive("Kept")), archive) << limit;
        EXPECT_EQ(Bytes(std::string(kSaves) + "savenfo.txt"), list) << limit;
        EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << limit;
        // The list in memory must go back too, or the next write of the list would describe a save
        // that was never made.
        ASSERT_EQ(Saves().GetSaveInfos().size(), 1u);
        EXPECT_EQ(Saves().GetSaveInfo(0).saveType, before.saveType) << limit;
        EXPECT_EQ(Saves().GetSaveInfo(0).realTime, before.realTime) << limit;
    }
    sigaction(SIGXFSZ, &previous, nullptr);
    EXPECT_TRUE(saved) << "the save succeeds once the disk takes it";
    EXPECT_TRUE(dialogs.empty()) << "and says nothing";

    // The list file's temporary cannot be made: the archive fits, the list
    // does not.
    const std::string blocked = std::string(kSaves) + "savenfo.txt.tmp";
    // A directory under the temporary's name keeps the list from being written while the archive
    // still fits.
    std::filesystem::create_directory(blocked);
    // Taken again, because the last round of the loop replaced both files.
    const std::string archiveNow = Bytes(Archive("Kept")), listNow = Bytes(std::string(kSaves) + "savenfo.txt");
    dialogs.clear();
    EXPECT_FALSE(Saves().SaveGame(Name(u"Kept"), nullptr, stStrategic, true, ""));
    ExpectDialog("ID_CAPTION_SAVE_FAILED", "ID_MSG_SAVE_FAILED", Archive("Kept"), "no list file");
    // The archive alone could have been written, yet the old one must stand: archive and list
    // change together or not at all.
    EXPECT_EQ(Bytes(Archive("Kept")), archiveNow);
    EXPECT_EQ(Bytes(std::string(kSaves) + "savenfo.txt"), listNow);
    EXPECT_EQ(Saves().GetSaveInfo(0).saveType, stTactical);
    std::filesystem::remove(blocked);
    // More than 10 failures means that limits up to at least 970 bytes failed, so the loop did try
    // several points and not just an empty disk.
    EXPECT_GT(failures, 10);
    EXPECT_EQ(Saves().GetSaveInfo(0).saveType, stTactical);
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
}

TEST_F(SaveSeal, ATemporaryLeftByAKilledSaveGoesEvenAsALink)
{
    MakeGame();
    const std::string target = (outside / "target").string();
    vfstest::WritePlain(target, "not a save");
    // The three names are the temporaries of the archive, the list and the key. The first save
    // makes all three files, so it meets every link, and writing through one would change the
    // target.
    for (const std::string& temporary : {Archive("Kept") + ".partial", std::string(kSaves) + "savenfo.txt.tmp",
                                         std::string(kSaveKeyFile) + ".partial"})
        vfstest::MakeLink(target, temporary);
    dialogs.clear();
    ASSERT_TRUE(Saves().SaveGame(Name(u"Kept"), nullptr, stStrategic, true, ""));
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(Bytes(target), "not a save") << "what the links named is untouched";
    EXPECT_EQ(Leftovers(), std::vector<std::string>{});
    // symlink_status examines the link itself; a plain exists would follow it to the target.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(std::string(kSaveKeyFile) + ".partial")));
    // Saving does not select the new entry, so a load from the list has nothing to load yet.
    EXPECT_EQ(LoadStrategicGameJob(false), -1) << "nothing selected";
    Saves().SelectSave(0);
    EXPECT_EQ(LoadStrategicGameJob(false), 0);
}

TEST_F(SaveSeal, SealedButDamagedEntriesFailTheLoadWithTheirMessage)
{
    // Damage in "info" is found while the old game still runs; damage in "strat_game" or "shared"
    // shows only after it has gone, so no game is left. Damaged options do not stop the load, and
    // there the remaining game is the newly loaded one.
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
        // Made anew for each case, since some of the loads leave no game behind.
        MakeGame();
        ASSERT_TRUE(Saves().SaveGame(Name(u"Damaged"), nullptr, stStrategic, true, ""));
        // Sealed again, so that the load passes the seal and fails on the content, with the
        // message for damage and not the one for a wrong seal.
        Rewrite(
            Archive("Damaged"), [&](SaveEntries& e) { e[c.entry] = c.text; }, true);
        Saves().SelectSave(Saves().FindSaveByRealTime(Saves().GetSaveInfo(0).realTime));
        dialogs.clear();
        EXPECT_EQ(LoadStrategicGameJob(false), c.result) << c.entry << " " << c.text;
        // Called after a successful load too, where no message is held and no dialog may appear.
        ShowHeldRefusalJob();
        EXPECT_EQ(HasGameContext(), c.gameRemains) << c.entry << " " << c.text;
        if (c.result == 0)
            EXPECT_TRUE(dialogs.empty()) << c.entry;
        else
            ExpectDialog("ID_CAPTION_SAVE_REFUSED", "ID_MSG_SAVE_DAMAGED", Archive("Damaged"), c.entry);
    }
}

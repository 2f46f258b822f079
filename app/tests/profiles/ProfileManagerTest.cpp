/*
 * Drives CProfileManager against real files under "Profiles/" and checks its answers, the text it
 * writes and what is left on disk. The fixture builds a window manager, a config tree and the
 * profile manager on top of them, and a restart tears all three down and builds them again, so
 * whatever survives must have come from the files. Time comes from a plain number the tests set,
 * which makes sort orders and written times exact. Tests that need prepared input write it before
 * a start, because profiles and the list are read then.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/tests/options/OptionsTestSupport.h"
#include "app/profiles/ProfileManager.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "app/tests/save/SaveListFixture.h"

using vfstest::FolderNames;
using vfstest::ReadAll;
using vfstest::WritePlain;

namespace {

using savetest::Name;

// The name decoded to wide characters, so that tests compare against u"" literals and not the
// encoded form the files hold.
std::u16string Wide(const SProfileInfo& profile) { return profile.name.GetWide().CStr(); }

// A "ProfileInfo.txt" of the given folder fields, named after the folder
// in lower case.
std::string InfoText(const std::string& dirName, int number, int lastModified = 1000)
{
    // The name differs from the folder in case on purpose: "Ann" gives the name "ann", so a test
    // can tell which of the two it got back.
    std::u16string lower;
    for (char c : dirName) lower.push_back(static_cast<char16_t>(std::tolower(static_cast<unsigned char>(c))));
    tvk::CMLString name = Name(lower.c_str());
    name.EncodeWide();
    // `number` is the suffix of a folder whose plain name was taken, as in "Bob_#1"; 0 stands for
    // a folder without one. A profile is accepted when name and number together give the folder
    // the file lies in.
    return std::string("PROFILE_INFO\r\n  NAME \"") + name.GetEncoded().CStr() + "\"\r\n  DIR_NAME \"" + dirName +
           "\"\r\n  DIR_NAME_NUMBER " + std::to_string(number) + "\r\n  LAST_MODIFIED " + std::to_string(lastModified) +
           "\r\n  SYSTEM_TIME 5\r\nEND_OF_PROFILE_INFO\r\n";
}

class ProfileManagerTest : public optionstest::LoggedTest {
protected:
    void SetUp() override
    {
        optionstest::LoggedTest::SetUp();
        // Has to be on disk before Start, since it supplies the default shortcut "Esc" of row 23
        // that the option reset test expects back.
        WritePlain("Game/Configs/KeyMapping.txt", optionstest::TableFileText({{23, "t_menuopen", "Esc", ""}}));
        Start();
    }
    void TearDown() override
    {
        Stop();
        optionstest::LoggedTest::TearDown();
    }

    // The order follows the dependencies: the tree is bound before the profile manager exists, and
    // Init comes last because it reads and writes through both. The clock callback reads `now` at
    // each call, so a later change of the field takes effect without a restart.
    void Start()
    {
        windowManager = std::make_unique<CVyxBasicWndManager>("", "", &plain);
        tree = std::make_unique<ConfigFile>();
        windowManager->BindConfiguration(tree.get());
        profiles = std::make_unique<CProfileManager>(*windowManager, [this] { return now; });
        profiles->Init();
    }
    // Reverse order of Start: the profile manager holds a reference to the window manager and
    // still writes its list while stopping, and the window manager is bound to the tree.
    void Stop()
    {
        profiles.reset();
        windowManager.reset();
        tree.reset();
    }
    void Restart()
    {
        Stop();
        Start();
    }
    // Restarts with this list file (the manager rewrites it when it stops).
    void RestartWithList(const std::string& text)
    {
        // Stopping first matters: the list written on the way out would otherwise replace `text`.
        Stop();
        WritePlain("Profiles/ProfilesInfo.txt", text);
        Start();
    }

    // `time` becomes the new profile's time, which decides its place in the list and is the number
    // later found after CURRENT_PROFILE_ID. `now` stays at this value afterwards.
    bool Create(const char16_t* name, int32_t time, int32_t strat = 1, bool reset = false)
    {
        now = time;
        return profiles->CreateProfile(Name(name), strat, 1, reset);
    }

    std::vector<std::u16string> Names()
    {
        std::vector<std::u16string> names;
        for (int i = 0; i < profiles->GetProfileCount(); ++i) names.push_back(Wide(profiles->GetProfile(i)));
        return names;
    }

    // Needs a current profile: with none the index is -1 and goes to GetProfile unchecked.
    std::u16string CurrentName() { return Wide(profiles->GetProfile(profiles->GetCurrentIndex())); }

    std::string ListFile() { return ReadAll(plain, "Profiles/ProfilesInfo.txt"); }

    // The manager's clock, changed by Create and otherwise left alone.
    int32_t now = 1000;
    tvk::CVirtualFileSystem plain;
    std::unique_ptr<ConfigFile> tree;
    std::unique_ptr<CVyxBasicWndManager> windowManager;
    std::unique_ptr<CProfileManager> profiles;
};

}  // namespace

TEST_F(ProfileManagerTest, TheFirstStartMakesTheFolderAndAnEmptyList)
{
    EXPECT_TRUE(std::filesystem::is_directory("Profiles"));
    EXPECT_EQ(profiles->GetProfileCount(), 0);
    EXPECT_EQ(profiles->GetCurrentIndex(), -1);
    // Init writes the list at once, and without a current profile the CURRENT_PROFILE_ID line is
    // left out.
    EXPECT_EQ(ListFile(), "#!TXT##\r\nPROFILE_INFOS 0\r\nEND_OF_PROFILE_INFOS\r\n");
    EXPECT_STREQ(windowManager->GetPersonalOptionsPath().CStr(), "Profiles/Options.cfg");
}

TEST_F(ProfileManagerTest, NewProfilesGetFoldersOfTheirNameAndTakenNamesAreRefused)
{
    // Characters unfit for a folder become "_", so "Bob!", "Bob?" and "Bob+" all want "Bob_" and
    // the later ones get #1 and #2. "bob." wants "bob_", which counts as the same folder in
    // another case and gets #3. "BOB!" is refused because names are compared without regard to
    // case.
    const struct {
        const char16_t* name;
        bool created;
        const char* folder;
    } cases[] = {
        {u"Bob!", true, "Bob_"},    {u"Bob?", true, "Bob_#1"}, {u"Bob+", true, "Bob_#2"}, {u"BOB!", false, nullptr},
        {u"Zo\u00EB", true, "Zo_"}, {u"bob.", true, "bob_#3"}, {u"", false, nullptr},
    };
    int32_t time = 100;
    for (const auto& c : cases) {
        EXPECT_EQ(Create(c.name, ++time), c.created);
        // Refused rows have a null folder, which the checks below must not reach.
        if (!c.created) continue;
        EXPECT_EQ(CurrentName(), c.name);
        EXPECT_STREQ(profiles->GetProfileDir().CStr(), (std::string("Profiles/") + c.folder + "/").c_str());
        EXPECT_TRUE(std::filesystem::is_directory(std::string("Profiles/") + c.folder + "/Saves")) << c.folder;
    }
    EXPECT_EQ(profiles->FindProfileByName(Name(u"bob?")), profiles->FindProfileByFolder("Bob_#1"));
    // Two spellings of one folder: the number may be given in hexadecimal, and a leading
    // "Profiles/" is accepted.
    EXPECT_EQ(profiles->FindProfileByFolder("Bob_#0x2"), profiles->FindProfileByFolder("Profiles/Bob_#2"));
    EXPECT_EQ(profiles->FindProfileByFolder("Bob_#4"), -1);

    Restart();
    EXPECT_EQ(profiles->GetProfileCount(), 5);
    EXPECT_EQ(CurrentName(), u"bob.") << "the profile made last";
    EXPECT_GE(profiles->FindProfileByName(Name(u"zo\u00EB")), 0) << "only A to Z are lowered";
    // Names come back in lower case after a restart, while the folder keeps the case it was made
    // with.
    EXPECT_EQ(Wide(profiles->GetProfile(profiles->FindProfileByFolder("Bob_#2"))), u"bob+");
}

TEST_F(ProfileManagerTest, TheCurrentProfileComesBackAfterARestart)
{
    ASSERT_TRUE(Create(u"Ann", 100));
    ASSERT_TRUE(Create(u"Bea", 200));
    ASSERT_TRUE(Create(u"Cid", 300));
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"Cid", u"Bea", u"Ann"}));
    // The list is newest first, so index 2 is Ann, the oldest with time 100.
    profiles->SelectProfile(2);
    Restart();
    EXPECT_EQ(CurrentName(), u"ann");
    // The id is the profile's last modified time, not its position, so it still finds Ann when the
    // order changes.
    EXPECT_NE(ListFile().find("CURRENT_PROFILE_ID 100\r\n"), std::string::npos);

    // A save moves its profile to the top at the next start.
    profiles->SetLastModified(400);
    // Checked before the restart: the profile's own file is rewritten by SetLastModified itself,
    // not on shutdown.
    EXPECT_NE(ReadAll(plain, "Profiles/Ann/ProfileInfo.txt").find("LAST_MODIFIED 400\r\n"), std::string::npos);
    Restart();
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"ann", u"cid", u"bea"}));
    EXPECT_EQ(profiles->GetCurrentIndex(), 0);
}

TEST_F(ProfileManagerTest, ResetOptionsOfANewProfileKeepTheTutorialChoice)
{
    // One reference serves both creations, so a reset has to change this same object in place.
    CGameOptions& options = *windowManager->GetOptions();
    options.musicVolume = 0.1f;
    options.game->tutorial = false;
    windowManager->GetKeyMapping().rows[23].shortcut = "F1";
    tree->GetStruct("Tutorials", true)->AddOrSetBool("intro", true);
    ASSERT_TRUE(Create(u"Keep", 100, 1, false));
    EXPECT_FLOAT_EQ(options.musicVolume, 0.1f);
    // With the reset flag the volume returns to 0.9, the shortcut to the table's "Esc", and the
    // "Tutorials" struct is dropped; the tutorial switch set to false above is the one value
    // carried over.
    ASSERT_TRUE(Create(u"Fresh", 200, 1, true));
    EXPECT_FLOAT_EQ(options.musicVolume, 0.9f);
    EXPECT_FALSE(options.game->tutorial);
    EXPECT_STREQ(windowManager->GetKeyMapping().rows[23].shortcut.CStr(), "Esc");
    EXPECT_EQ(tree->FindStruct("Tutorials"), nullptr);
}

TEST_F(ProfileManagerTest, DeletingRemovesSavesFilesAndFoldersAndKeepsAnotherCurrent)
{
    ASSERT_TRUE(Create(u"Ann", 100));
    ASSERT_TRUE(Create(u"Bea", 200));
    WritePlain("Profiles/Ann/Saves/first.sav", "save");
    WritePlain("Profiles/Ann/Saves/savenfo.txt", "list");
    WritePlain("Profiles/Ann/Options.cfg", "options");
    // Bea, made last, is current here, so deleting Ann must leave the selection on Bea even though
    // the list shrinks.
    profiles->DeleteProfile(profiles->FindProfileByName(Name(u"Ann")));
    EXPECT_EQ(FolderNames("Profiles"), (std::vector<std::string>{"Bea", "ProfilesInfo.txt"}));
    EXPECT_EQ(CurrentName(), u"Bea");

    profiles->DeleteProfile(0);
    EXPECT_EQ(profiles->GetProfileCount(), 0);
    EXPECT_EQ(profiles->GetCurrentIndex(), -1);
    EXPECT_EQ(ListFile(), "#!TXT##\r\nPROFILE_INFOS 0\r\nEND_OF_PROFILE_INFOS\r\n");
    // Deleting from an empty list must do nothing, and the restart after it must cope with a list
    // that names no current profile.
    profiles->DeleteProfile(0);
    Restart();
    EXPECT_EQ(profiles->GetCurrentIndex(), -1);
}

TEST_F(ProfileManagerTest, ASaveOfTheProfilesLastTimeCanBeResumed)
{
    ASSERT_TRUE(Create(u"Ann", 100));
    EXPECT_FALSE(profiles->HasResumableSave());
    tvk::CMLString name = Name(u"Battle");
    name.EncodeWide();
    // REAL_TIME 4242 is matched with the profile's last modified time set below; that equality
    // marks the save to resume.
    WritePlain("Profiles/Ann/Saves/savenfo.txt", std::string("SAVE_INFOS 1 SAVE_INFO NAME \"") + name.GetEncoded().CStr() +
                                                     "\" REAL_TIME 4242 FILENAME \"Battle\" SAVE_TYPE 1 "
                                                     "END_OF_SAVE_INFO END_OF_SAVE_INFOS");
    WritePlain("Profiles/Ann/Saves/Battle.vfs", "save");
    profiles->SetLastModified(4242);
    // The save files were written behind the manager's back, so the profile is selected again
    // before it is asked about them.
    profiles->SelectProfile(0);
    ASSERT_TRUE(profiles->HasResumableSave());
    // Starts at a value no save here has, so the 1 must come from SAVE_TYPE.
    int32_t type = -1;
    EXPECT_TRUE(profiles->SelectResumableSave(type));
    EXPECT_EQ(type, 1);
    EXPECT_EQ(profiles->GetLoadSave().GetSelected(), 0);
}

TEST_F(ProfileManagerTest, ACurrentProfileOutsideTheListSelectsTheFirst)
{
    WritePlain("Profiles/Ann/ProfileInfo.txt", InfoText("Ann", 0, 100));
    WritePlain("Profiles/Bea/ProfileInfo.txt", InfoText("Bea", 0, 200));
    // Here CURRENT_PROFILE is an index, and with two profiles 0 and 1 are valid: 5 is far above,
    // -7 below, and 2 just past the end.
    for (const char* listed : {"5", "-7", "2"}) {
        RestartWithList(std::string("#!TXT##\r\nCURRENT_PROFILE ") + listed +
                        "\r\nPROFILE_INFOS 0\r\nEND_OF_PROFILE_INFOS\r\n");
        // Ann is first by folder although Bea is newer (200 against 100), so the index is applied
        // before the list is sorted by time.
        EXPECT_EQ(CurrentName(), u"ann") << "the first in folder order, for " << listed;
        EXPECT_NE(ListFile().find("CURRENT_PROFILE_ID 100"), std::string::npos) << listed;
    }
    RestartWithList("#!TXT##\r\nCURRENT_PROFILE 1\r\nPROFILE_INFOS 0\r\nEND_OF_PROFILE_INFOS\r\n");
    EXPECT_EQ(CurrentName(), u"bea");
}

TEST_F(ProfileManagerTest, TheFourSortModesAndAnyOther)
{
    // Dan and Cid share the time 30 and are made against the alphabet, so a tie settled by name
    // shows as Cid before Dan.
    ASSERT_TRUE(Create(u"Ann", 10, 2));
    ASSERT_TRUE(Create(u"Bea", 20, 1));
    ASSERT_TRUE(Create(u"Dan", 30, 1));
    ASSERT_TRUE(Create(u"Cid", 30, 2));
    profiles->SelectProfile(profiles->FindProfileByName(Name(u"Ann")));
    // Acts on the current profile, Ann, and lifts it from 10 to 40. That separates last modified
    // order from creation order.
    profiles->SetLastModified(40);
    // Mode 0 groups by the strat value, then name; 1 goes by name; 2 by last modified time, 40,
    // 30, 30, 20; 3 by creation time, 30, 30, 20, 10. An unknown mode such as 9 falls back to the
    // order of 3.
    const struct {
        int mode;
        std::vector<std::u16string> order;
    } cases[] = {
        {0, {u"Bea", u"Dan", u"Ann", u"Cid"}}, {1, {u"Ann", u"Bea", u"Cid", u"Dan"}},
        {2, {u"Ann", u"Cid", u"Dan", u"Bea"}}, {3, {u"Cid", u"Dan", u"Bea", u"Ann"}},
        {9, {u"Cid", u"Dan", u"Bea", u"Ann"}},
    };
    for (const auto& c : cases) {
        profiles->SetSortMode(c.mode);
        EXPECT_EQ(Names(), c.order) << c.mode;
        // Sorting moves the profiles, so the current index must follow Ann to its new place.
        EXPECT_EQ(CurrentName(), u"Ann") << c.mode;
    }
}

TEST_F(ProfileManagerTest, HostileOrDamagedInfoFilesAreSkippedAndDeletesStayInside)
{
    Stop();
    WritePlain("outside/keep.txt", "keep");
    WritePlain("Profiles/Good/ProfileInfo.txt", InfoText("Good", 0));
    // The link's target is relative to "Profiles/Good", so two steps up lead to the "outside"
    // folder beside "Profiles".
    vfstest::MakeLink("../../outside", "Profiles/Good/Saves");
    // Each row breaks one rule: an empty folder name, a name that climbs or holds a slash, a
    // number or name that does not give the folder the file lies in, a text that stops before its
    // end mark, and an unknown field.
    const struct {
        const char* folder;
        std::string text;
    } hostile[] = {
        {"Empty", InfoText("", 0)},
        {"Up", InfoText("..", 0)},
        {"Climb", InfoText("../outside", 0)},
        {"Nested", InfoText("a/b", 0)},
        {"Numbered", InfoText("Numbered", 3)},
        {"Other", InfoText("Good", 0)},
        {"Cut", InfoText("Cut", 0).substr(0, 40)},
        {"Stray", "PROFILE_INFO\r\n  DIR_NAME \"Stray\"\r\n  COLOUR 3\r\nEND_OF_PROFILE_INFO\r\n"},
    };
    for (const auto& h : hostile) WritePlain(std::string("Profiles/") + h.folder + "/ProfileInfo.txt", h.text);
    vfstest::MakeLink("../outside", "Profiles/Linked");
    // This text is valid for a folder called "Linked", so the link itself is the one reason left
    // to skip it.
    WritePlain("outside/ProfileInfo.txt", InfoText("Linked", 0));
    // The list can carry profile entries too, and an entry pointing outside must be refused there
    // as well.
    WritePlain("Profiles/ProfilesInfo.txt",
               "#!TXT##\r\nPROFILE_INFOS 1\r\n" + InfoText("../outside", 0) + "END_OF_PROFILE_INFOS\r\n");
    Start();

    ASSERT_EQ(profiles->GetProfileCount(), 1);
    EXPECT_STREQ(profiles->GetProfile(0).dirName.CStr(), "Good");
    for (const auto& h : hostile)
        EXPECT_NE(log.lines.find(std::string("\"Profiles/") + h.folder + "/ProfileInfo.txt\""), std::string::npos)
            << h.folder << "\n"
            << log.lines;
    EXPECT_NE(log.lines.find("\"Profiles/ProfilesInfo.txt\""), std::string::npos) << log.lines;

    profiles->DeleteProfile(0);
    // Deleting Good removes the "Saves" link but must not follow it, so both files behind it
    // remain.
    EXPECT_EQ(FolderNames("outside"), (std::vector<std::string>{"ProfileInfo.txt", "keep.txt"}));
    EXPECT_FALSE(std::filesystem::exists("Profiles/Good"));
    // A skipped folder is not a profile, so no delete may touch it.
    for (const auto& h : hostile) EXPECT_TRUE(std::filesystem::exists(std::string("Profiles/") + h.folder)) << h.folder;
}

TEST_F(ProfileManagerTest, ADamagedListFileCountsAsMissingAndIsWrittenAgain)
{
    WritePlain("Profiles/Ann/ProfileInfo.txt", InfoText("Ann", 0, 100));
    // The first announces two entries and ends inside one, the second has an unknown word, the
    // third lacks the PROFILE_INFOS section.
    for (const char* damaged : {"#!TXT##\r\nPROFILE_INFOS 2\r\nPROFILE_INFO\r\n", "CURRENT_PROFILE_ID 100 NONSENSE",
                                "#!TXT##\r\nCURRENT_PROFILE_ID 100\r\n"}) {
        // Cleared on each pass, so an error logged for an earlier text cannot satisfy this check.
        log.lines.clear();
        RestartWithList(damaged);
        EXPECT_NE(log.lines.find("\"Profiles/ProfilesInfo.txt\": parse error"), std::string::npos) << damaged;
        EXPECT_EQ(profiles->GetProfileCount(), 1) << damaged;
        // Ann was found through its own folder and selected as the first profile, which gives the
        // id 100. The count stays 0 because such profiles are not copied into the list.
        EXPECT_EQ(ListFile(), "#!TXT##\r\nCURRENT_PROFILE_ID 100\r\nPROFILE_INFOS 0\r\nEND_OF_PROFILE_INFOS\r\n");
    }
}

/*
 * Reads and writes a user's two personal files through a window manager bound to an empty
 * configuration tree. ReadPersonalFiles fixes the options path, the key mapping takes its place
 * beside it, and WritePersonalFiles needs that path before it can write. Each file stands on its
 * own: damage or failure in one leaves the other in effect. A missing file changes nothing, while
 * a damaged one is named in the log.
 */
#include <gtest/gtest.h>

#include "VyxLib/options/PersonalFiles.h"
#include "VyxLib/shell/VyxBasicWndManager.h"
#include "VyxLib/tests/options/OptionsTestSupport.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "platform/SystemInfo.h"

using optionstest::PersonalKeyMappingText;
using vfstest::ReadAll;
using vfstest::WritePlain;

namespace {

using optionstest::kMenuOpen;

class PersonalFilesTest : public optionstest::LoggedTest {
protected:
    void SetUp() override
    {
        optionstest::LoggedTest::SetUp();
        // The table file must exist before the manager is built, since its key mapping takes the
        // defaults from there.
        WritePlain("Game/Configs/KeyMapping.txt", optionstest::TableFileText({{23, "t_menuopen", "Esc", ""}}));
        manager = std::make_unique<CVyxBasicWndManager>("", "", &plain);
        manager->BindConfiguration(&tree);
    }

    CGameOptions& Options() { return *manager->GetOptions(); }
    const GUIActionRecord& Row(int row) { return manager->GetKeyMapping().rows[static_cast<size_t>(row)]; }

    tvk::CVirtualFileSystem plain;
    ConfigFile tree;
    // Declared last and so destroyed first, while the file system and the tree it was given still
    // exist.
    std::unique_ptr<CVyxBasicWndManager> manager;
};

}  // namespace

TEST_F(PersonalFilesTest, TheOptionsPathNamesTheKeyMappingFileBesideIt)
{
    const std::string login = plat::GetUserName() + ".cfg";
    struct Case {
        const char* folder;
        const char* fileName;
        std::string optionsPath;
        const char* keyMappingPath;
    } cases[] = {
        {"Profiles/", "Options.cfg", "Profiles/Options.cfg", "Profiles/KeyMapping.cfg"},
        {"Profiles/Bob_#1/", nullptr, "Profiles/Bob_#1/" + login, "Profiles/Bob_#1/KeyMapping.cfg"},
        {nullptr, "Options.cfg", "Options.cfg", "KeyMapping.cfg"},
    };
    for (const Case& c : cases) {
        const std::string folder = c.folder ? c.folder : "";
        // The folder goes into the shortcut text, for example "Profiles/F1", so that the row shows
        // which file was read.
        WritePlain(folder + "KeyMapping.cfg", PersonalKeyMappingText(218, {{kMenuOpen, folder + "F1"}}));
        EXPECT_EQ(manager->ReadPersonalFiles(c.folder, c.fileName), 0);
        EXPECT_STREQ(manager->GetPersonalOptionsPath().CStr(), c.optionsPath.c_str());
        // The folder part is kept and the name replaced; a bare "Options.cfg" gives a bare
        // "KeyMapping.cfg".
        EXPECT_STREQ(KeyMappingPathOf(c.optionsPath.c_str()).CStr(), c.keyMappingPath);
        EXPECT_STREQ(Row(kMenuOpen).shortcut.CStr(), (folder + "F1").c_str()) << c.keyMappingPath;
    }
}

TEST_F(PersonalFilesTest, WhatIsWrittenReadsBackWithOnlyThePersonalEntries)
{
    EXPECT_EQ(manager->WritePersonalFiles(), -1) << "no options path named yet";
    EXPECT_EQ(vfstest::FolderNames("."), (std::vector<std::string>{"Game"}));

    // Neither file exists yet; the call succeeds all the same and records where to write.
    ASSERT_EQ(manager->ReadPersonalFiles("Profiles/Bob_/", "Options.cfg"), 0);
    Options().system->gamma = 0.25f;
    Options().game->tact->launchersAutoRepeat = true;
    Options().game->tact->scripts = "Elsewhere";
    manager->GetKeyMapping().rows[kMenuOpen].shortcut = "F10";
    ASSERT_EQ(manager->WritePersonalFiles(), 0);
    const std::string text = ReadAll(plain, "Profiles/Bob_/Options.cfg");
    // The list includes values that were not changed, such as resolution_x, so the file holds more
    // than the differences from the defaults.
    for (const char* entry : {"\"resolution_x\"", "\"startInGameMode\"", "\"defaultMission\"", "\"musicVolume\"",
                              "\"launchersAutoRepeat\"", "\"tutorial\""})
        EXPECT_NE(text.find(entry), std::string::npos) << entry;
    EXPECT_EQ(text.find("scripts"), std::string::npos);
    EXPECT_EQ(vfstest::FolderNames("Profiles/Bob_"), (std::vector<std::string>{"KeyMapping.cfg", "Options.cfg"}));

    ConfigFile freshTree;
    // A second manager with a tree of its own can get the changed values from the files alone.
    CVyxBasicWndManager fresh("", "", &plain);
    fresh.BindConfiguration(&freshTree);
    ASSERT_EQ(fresh.ReadPersonalFiles("Profiles/Bob_/", "Options.cfg"), 0);
    EXPECT_FLOAT_EQ(fresh.GetOptions()->system->gamma, 0.25f);
    EXPECT_TRUE(fresh.GetOptions()->game->tact->launchersAutoRepeat);
    EXPECT_STREQ(fresh.GetOptions()->game->tact->scripts.CStr(), "Game/Scripts/Tactical");
    EXPECT_TRUE(fresh.GetKeyMapping().IsActionKey(kMenuOpen, 121, 0));
}

TEST_F(PersonalFilesTest, OnlyAFileOfAll218RowsReplacesTheDefaults)
{
    // 217 and 219 lie on either side of the one accepted count; 0 is a list without rows.
    for (int count : {218, 217, 219, 200, 0}) {
        WritePlain("Profiles/KeyMapping.cfg", PersonalKeyMappingText(count, {{kMenuOpen, "F10"}}));
        manager->GetKeyMapping().ResetToDefaults();
        ASSERT_EQ(manager->ReadPersonalFiles("Profiles/", "Options.cfg"), 0);
        ASSERT_EQ(manager->GetKeyMapping().rows.size(), 218u);
        EXPECT_STREQ(Row(kMenuOpen).shortcut.CStr(), count == 218 ? "F10" : "Esc") << count;
        // The file's empty text for row 135 does not replace the fixed shortcut, even at 218 rows.
        EXPECT_STREQ(Row(135).shortcut.CStr(), "Shift+Ctrl+M") << count;
    }
}

TEST_F(PersonalFilesTest, DamagedFilesAreNamedOnceAndGiveTheDefaults)
{
    const std::string wholeOptions = "STRUCT \"root\"\n    STRUCT \"system\"\n        KEY \"gamma\" FLOAT 0.1\n"
                                     "    END_OF_STRUCT \"system\"\nEND_OF_STRUCT \"root\"\n";
    // The cut to 500 characters below falls early: 47 characters open the list and an empty row
    // takes 130, so the text ends inside the fourth row, long before row 23.
    const std::string wholeKeys = PersonalKeyMappingText(218, {{kMenuOpen, "F10"}});
    const struct {
        const char* what;
        std::string options;
        std::string keys;
        const char* named;  // the file reported
    } cases[] = {
        {"options without their STRUCT line", "KEY \"gamma\" FLOAT 0.1\n", wholeKeys, "Profiles/Options.cfg"},
        {"options with a stray word", "STRUCT \"root\"\n    broken\nEND_OF_STRUCT \"root\"\n", wholeKeys,
         "Profiles/Options.cfg"},
        {"key mapping cut short", wholeOptions, wholeKeys.substr(0, 500), "Profiles/KeyMapping.cfg"},
        {"key mapping of 217 rows", wholeOptions, PersonalKeyMappingText(217, {{kMenuOpen, "F10"}}),
         "Profiles/KeyMapping.cfg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WritePlain("Profiles/Options.cfg", c.options);
        WritePlain("Profiles/KeyMapping.cfg", c.keys);
        // Gamma 0.5 and "F5" differ from what the whole files give, 0.1 and F10. Damaged options
        // leave gamma at 0.5, while a damaged key mapping gives the default Esc rather than
        // keeping F5.
        Options().system->gamma = 0.5f;
        manager->GetKeyMapping().rows[kMenuOpen].shortcut = "F5";
        log.lines.clear();
        ASSERT_EQ(manager->ReadPersonalFiles("Profiles/", "Options.cfg"), 0);
        const bool optionsDamaged = std::string(c.named) == "Profiles/Options.cfg";
        EXPECT_FLOAT_EQ(Options().system->gamma, optionsDamaged ? 0.5f : 0.1f);
        EXPECT_STREQ(Row(kMenuOpen).shortcut.CStr(), optionsDamaged ? "F10" : "Esc");
        const std::string quoted = "\"" + std::string(c.named) + "\": damaged";
        const size_t at = log.lines.find(quoted);
        EXPECT_NE(at, std::string::npos) << log.lines;
        EXPECT_EQ(log.lines.find(quoted, at + 1), std::string::npos) << log.lines;
        // The second search starts one past the first hit; finding nothing means the word stands
        // once in the log.
        EXPECT_EQ(log.lines.find("damaged", log.lines.find("damaged") + 1), std::string::npos)
            << "only the damaged file is named: " << log.lines;
    }
}

TEST_F(PersonalFilesTest, MissingFilesLeaveTheSettingsAlone)
{

    manager->GetKeyMapping().rows[kMenuOpen].shortcut = "F5";
    ASSERT_EQ(manager->ReadPersonalFiles("Nowhere/", "Options.cfg"), 0);
    // Unlike a damaged file, a missing one does not reset the table, so F5 stays.
    EXPECT_STREQ(Row(kMenuOpen).shortcut.CStr(), "F5");
    EXPECT_FALSE(tree.GetSaveOnDestroy());
}

TEST_F(PersonalFilesTest, AWriteThatFailsKeepsTheOldFileAndNamesIt)
{
    ASSERT_EQ(manager->ReadPersonalFiles("Profiles/Bob_/", "Options.cfg"), 0);
    WritePlain("Profiles/Bob_/Options.cfg", "old options");
    WritePlain("outside.txt", "outside");
    // The link target counts from the link's own folder, so two steps up reach outside.txt in the
    // test folder.
    vfstest::MakeLink("../../outside.txt", "Profiles/Bob_/KeyMapping.cfg");
    // The options are first written under their name with ".partial" added; a folder of that name
    // makes this fail before the old file is touched.
    std::filesystem::create_directories("Profiles/Bob_/Options.cfg.partial");
    // One failure is enough for -1, yet the key mapping is still written.
    EXPECT_EQ(manager->WritePersonalFiles(), -1);
    EXPECT_EQ(ReadAll(plain, "Profiles/Bob_/Options.cfg"), "old options");
    EXPECT_NE(log.lines.find("\"Profiles/Bob_/Options.cfg\": can't save to file"), std::string::npos) << log.lines;
    // The key mapping went through: over the link, not through it.
    EXPECT_EQ(ReadAll(plain, "outside.txt"), "outside");
    EXPECT_FALSE(std::filesystem::is_symlink("Profiles/Bob_/KeyMapping.cfg"));
    EXPECT_EQ(log.lines.find("KeyMapping.cfg"), std::string::npos);
}

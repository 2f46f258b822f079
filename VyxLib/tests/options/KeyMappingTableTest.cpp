/*
 * Builds key-mapping tables from small files and checks which key and modifiers trigger which row.
 * The table file supplies defaults by action name, a personal file may then replace the texts of
 * the rows, and row 135 keeps its own shortcut through both. Shortcut texts are turned into key
 * codes when a file is loaded, and a damaged personal file puts the defaults back. The last test
 * reads the game's own archive instead and looks for entries that get in each other's way.
 */
#include <gtest/gtest.h>

#include "VyxLib/options/KeyMappingTable.h"
#include "VyxLib/tests/options/OptionsTestSupport.h"
#include "jrxkit/gui/keys/KeyNames.h"
#include "tvk/vfs/ContainedFileSystem.h"
#include "tvk/vfs/FatVirtualFileSystem.h"

#include <map>
#include <set>

using optionstest::STableEntry;
using optionstest::TableFileText;
using vfstest::WritePlain;

namespace {

using optionstest::kMenuOpen;
constexpr int kScreenshot = 1;
constexpr int kQuickLoad = 2;
constexpr int kEsc = 27, kM = 77, kF8 = 119, kF10 = 121, kP = 80;
constexpr int kCtrl = 2, kShift = 4;

class KeyMappingTableTest : public vfstest::TempDirTest {
protected:
    void SetUp() override
    {
        vfstest::TempDirTest::SetUp();
        // The entries cover the cases that matter to the lookup by name: a known name, one without
        // a group line (-1), an unknown name, and a name given twice.
        WritePlain("Game/Configs/KeyMapping.txt", TableFileText({
                                                      {23, "t_menuopen", "Esc", ""},
                                                      {1, "t_screenshot", "F12", "Ctrl+P", -1},
                                                      {500, "t_unknownaction", "F1", ""},
                                                      {2, "t_quickload", "F9", ""},
                                                      {2, "t_quickload", "F8", ""},
                                                  }));
    }

    // Loads a personal file of the given text.
    int LoadPersonal(CKeyMappingTable& table, const std::string& text)
    {
        WritePlain("KeyMapping.cfg", text);
        return table.LoadKeyMappingFile(&plain, "KeyMapping.cfg", 1);
    }

    tvk::CVirtualFileSystem plain;
};

}  // namespace

TEST_F(KeyMappingTableTest, TheTableFileGivesTheNamedRowsTheirShortcuts)
{
    const CKeyMappingTable table(&plain);
    // The row count is fixed at 218, however few entries the file has.
    ASSERT_EQ(table.rows.size(), 218u);
    const GUIActionRecord& menu = table.rows[kMenuOpen];
    EXPECT_EQ(menu.key, kEsc);
    EXPECT_EQ(menu.modifiers, 0);
    EXPECT_STREQ(menu.action.CStr(), "t_menuopen");
    ASSERT_NE(menu.link, nullptr);
    EXPECT_EQ(menu.link->id, 23);
    EXPECT_TRUE(table.IsActionKey(kMenuOpen, kEsc, 0));
    // IsActionKey wants the exact modifiers, so Shift+Esc is not Esc; the other call compares the
    // key alone.
    EXPECT_FALSE(table.IsActionKey(kMenuOpen, kEsc, kShift));
    EXPECT_TRUE(table.IsActionKeyIgnoringModifiers(kMenuOpen, kEsc));

    EXPECT_TRUE(table.IsActionKey(kScreenshot, kP, kCtrl));
    EXPECT_EQ(table.rows[kScreenshot].link->group, 0) << "an entry without group";
    EXPECT_TRUE(table.IsActionKey(kQuickLoad, kF8, 0)) << "a repeated name: the later entry wins";
    // 120 is F9, the key of the earlier entry, which must leave no trace.
    EXPECT_FALSE(table.IsActionKeyIgnoringModifiers(kQuickLoad, 120));
    EXPECT_TRUE(table.IsActionKey(CKeyMappingTable::kFixedRow, kM, kCtrl | kShift));

    // The unknown name changed no row: only the named rows and row 135 hold texts.
    for (int row = 0; row < 218; ++row) {
        const bool expected = row == kMenuOpen || row == kScreenshot || row == kQuickLoad || row == 135;
        EXPECT_EQ(table.rows[static_cast<size_t>(row)].shortcut.GetLength() > 0, expected) << row;
    }
    // Key -1 is what a row without a shortcut holds, so asking for it tests the range check harder
    // than a real key would.
    for (int row : {-1, 218, 100000}) {
        EXPECT_FALSE(table.IsActionKey(row, -1, 0)) << row;
        EXPECT_FALSE(table.IsActionKeyIgnoringModifiers(row, -1)) << row;
    }
}

TEST_F(KeyMappingTableTest, APersonalFileOfAllRowsKeepsItsTextsButNotRow135)
{
    CKeyMappingTable table(&plain);
    ASSERT_EQ(LoadPersonal(table, optionstest::PersonalKeyMappingText(218, {{kMenuOpen, "F10"}, {135, "F1"}})), 0);
    EXPECT_TRUE(table.IsActionKey(kMenuOpen, kF10, 0));
    EXPECT_FALSE(table.IsActionKeyIgnoringModifiers(kMenuOpen, kEsc));
    // The file's action names are empty, yet the row still points to its entry in the table file,
    // the first of the list.
    EXPECT_EQ(table.rows[kMenuOpen].link, &table.GetActions().list[0]);
    EXPECT_TRUE(table.IsActionKey(135, kM, kCtrl | kShift));
    EXPECT_FALSE(table.IsActionKeyIgnoringModifiers(kScreenshot, kP)) << "the file's empty texts stay";

    table.ResetToDefaults();
    EXPECT_TRUE(table.IsActionKey(kMenuOpen, kEsc, 0));
    EXPECT_TRUE(table.IsActionKey(135, kM, kCtrl | kShift));
}

TEST_F(KeyMappingTableTest, WhatIsSavedLoadsBackAndDamageGivesTheDefaults)
{
    tvk::CContainedFileSystem contained;
    CKeyMappingTable table(&plain);
    // Only the text is set here; the key code follows when the file is loaded. "Num +" contains
    // the sign that also joins modifiers to keys, and it must still come out as key 107 with Ctrl.
    table.rows[kMenuOpen].shortcut = "Ctrl+Num +";
    table.rows[40].secondaryShortcut = "Alt+\"x\\";
    ASSERT_EQ(table.SaveKeyMappingFile(contained, "Saved.cfg", 1), 0);
    CKeyMappingTable loaded(&plain);
    ASSERT_EQ(loaded.LoadKeyMappingFile(&plain, "Saved.cfg", 1), 0);
    EXPECT_TRUE(loaded.IsActionKey(kMenuOpen, 107, kCtrl));
    EXPECT_STREQ(loaded.rows[40].secondaryShortcut.CStr(), "Alt+\"x\\");

    // Fields out of order and missing ones, in a file of 218 rows.
    std::string rows = "KeyMapping RECORD\n  listOfGUIActions ARRAY 218\n";
    for (int i = 0; i < 218; ++i) {
        using optionstest::Field;
        // Row 23 has its fields in another order and no second shortcut; the other rows have only
        // a second shortcut, "F8" in row 24. A field that is missing reads as empty.
        rows += optionstest::ActionRecord(i == kMenuOpen ? Field("shortcut", "F10") + Field("GUIAction", "moved")
                                                         : Field("secondaryShortcut", i == 24 ? "F8" : ""));
    }
    rows += "  END_OF_listOfGUIActions\nEND_OF_KeyMapping\n";
    ASSERT_EQ(LoadPersonal(loaded, rows), 0);
    EXPECT_TRUE(loaded.IsActionKey(kMenuOpen, kF10, 0));
    EXPECT_STREQ(loaded.rows[kMenuOpen].action.CStr(), "moved");
    EXPECT_STREQ(loaded.rows[kMenuOpen].secondaryShortcut.CStr(), "");
    EXPECT_STREQ(loaded.rows[24].shortcut.CStr(), "");
    EXPECT_STREQ(loaded.rows[24].secondaryShortcut.CStr(), "F8");

    // A list damaged part way: the table returns to its defaults whole.
    const std::string cut = rows.substr(0, rows.find("GUIActionRecord", rows.size() / 2));
    // The cut was searched from the middle of the text, so row 23 with its "moved" name stands
    // whole before the damage. Its return to t_menuopen shows that rows read before the damage are
    // not kept.
    EXPECT_NE(LoadPersonal(loaded, cut + "garbage"), 0);
    ASSERT_EQ(loaded.rows.size(), 218u);
    EXPECT_TRUE(loaded.IsActionKey(kMenuOpen, kEsc, 0));
    EXPECT_STREQ(loaded.rows[kMenuOpen].action.CStr(), "t_menuopen");
}

TEST_F(KeyMappingTableTest, WithoutATableFileTheRowsAreEmptyButRow135)
{
    tvk::CVirtualFileSystem empty;
    // SetUp has written the table file, so it must go before the table is built.
    std::filesystem::remove("Game/Configs/KeyMapping.txt");
    const CKeyMappingTable table(&empty);
    ASSERT_EQ(table.rows.size(), 218u);
    EXPECT_EQ(table.rows[kMenuOpen].key, -1);
    EXPECT_EQ(table.rows[kMenuOpen].modifiers, 0);
    EXPECT_EQ(table.rows[kMenuOpen].link, nullptr);
    EXPECT_TRUE(table.IsActionKey(135, kM, kCtrl | kShift));
}

TEST(ShippedKeyMapping, EveryActionHasItsEntryWithShortcutsThatParseAndDoNotClashInItsGroup)
{
    tvk::CFatVirtualFileSystem archive(VYX_GAME_DATA, tvk::afRead);
    ASSERT_TRUE(archive.IsOpen());
    const CKeyMappingTable table(&archive);
    std::set<int> rows;
    std::map<int, std::set<std::pair<int, int>>> shortcutsByGroup;
    for (const SubKeyMapping& entry : table.GetActions().list) {
        const int row = CKeyMappingTable::FindActionRow(entry.name.c_str());
        EXPECT_GE(row, 0) << entry.name;
        EXPECT_TRUE(rows.insert(row).second) << entry.name << " twice";
        EXPECT_GE(entry.group, 1) << entry.name;
        for (const std::string& text : {entry.key1, entry.key2}) {
            if (text.empty()) continue;
            int key = -1, modifiers = 0;
            EXPECT_TRUE(ParseKeyString(text.c_str(), key, modifiers)) << entry.name << ": " << text;
            EXPECT_GE(key, 0) << entry.name << ": " << text;
            // A clash is the same key with the same modifiers in one group; another group may use
            // the pair again. Both shortcuts of an entry go into the set, so an entry that repeats
            // its first shortcut as its second fails too.
            EXPECT_TRUE(shortcutsByGroup[entry.group].insert({key, modifiers}).second)
                << entry.name << ": " << text << " is taken in group " << entry.group;
        }
    }
    // 145 of the 218 rows have an entry, so adding or removing an action in the shipped file
    // changes this number.
    EXPECT_EQ(rows.size(), 145u);
}

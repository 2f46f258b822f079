/*
 * Checks how database tables load from and save to text, mostly with Territory files because an
 * empty element is enough for a valid record there. TerritoryFile builds the text, LoadText runs
 * it into a table, and the tests compare the returned code with the number of records left in the
 * list. Many tables hold records before the load, which tells a list that was replaced from one
 * that was not touched. Later tests cover repeated lists and loads, a save and reload, and files
 * cut short at every length.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "VyxLib/database/SharedData.h"
#include "VyxLib/database/TerritorySlots.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"
#include "jrxkit/core/streams/TextLoadStream.h"

namespace {

using dbtest::Lines;
using dbtest::LoadText;

const char* const kElement = "    SubTerritory RECORD\n    END_OF_SubTerritory\n";

// A Territory file: the list with `count` and `elements` stand-in elements,
// `before` and `after` around the list field, and the end line unless cut.
std::string TerritoryFile(const std::string& count, int elements, const std::string& before = "",
                          const std::string& after = "", bool endLine = true, const std::string& tag = "ARRAY")
{
    // The count is text and independent of the number of elements, so that a case can declare
    // "-4", "many" or a number that does not fit.
    std::string text = "Territory RECORD\n" + before + "  ListOfTerritory " + tag + " " + count + "\n";
    for (int i = 0; i < elements; ++i) text += kElement;
    text += "  END_OF_ListOfTerritory\n" + after;
    if (endLine) text += "END_OF_Territory\n";
    return text;
}

struct STableCase {
    const char* what;
    std::string text;
    int code;
    size_t size;  // the table starts with 5 records
};

TEST(TableFile, ReadsTheListAsTheFamilyPrescribes)
{
    // One plain field and one array with its own end line, so that skipping unknown fields has to
    // cope with both forms.
    const std::string undeclared = "  version INT 3\n  names ARRAY 1\n    STR \"x\"\n  END_OF_names\n";
    // A failed load is not rolled back. Count 4 with two elements gives -6 and keeps both, and a
    // foreign class in second place gives -6 and keeps one. Too small a count is no error: 1 with
    // three elements gives 0 and one record.
    const STableCase cases[] = {
        {"count 0", TerritoryFile("0", 0), 0, 0},
        {"negative count", TerritoryFile("-4", 0), 0, 0},
        {"count not a number", TerritoryFile("many", 2), 0, 0},
        {"count smaller than the elements", TerritoryFile("1", 3), 0, 1},
        {"count larger than the elements", TerritoryFile("4", 2), -6, 2},
        {"all elements", TerritoryFile("3", 3), 0, 3},
        {"element of another class",
         "Territory RECORD\n  ListOfTerritory ARRAY 3\n" + std::string(kElement) +
             "    SubMeeting RECORD\n    END_OF_SubMeeting\n" + kElement +
             "  END_OF_ListOfTerritory\nEND_OF_Territory\n",
         -6, 1},
        {"undeclared fields around the list", TerritoryFile("2", 2, undeclared, undeclared), 0, 2},
        {"no list field", "Territory RECORD\nEND_OF_Territory\n", 0, 5},
        {"no end line", TerritoryFile("2", 2, "", "", false), -2, 2},
        {"another tag", TerritoryFile("2", 2, "", "", true, "LIST"), -4, 5},
        {"another list record", "Meeting RECORD\nEND_OF_Meeting\n", -2, 5},
        {"header without RECORD", "Territory LIST\nEND_OF_Territory\n", -5, 5},
        {"empty file", "", -2, 5},
    };
    for (const STableCase& c : cases) {
        SCOPED_TRACE(c.what);
        CTerritoryTemplateList table;
        // Five stale records make the outcomes distinct: 5 means the list was never reached, 0
        // that it was emptied, and other sizes count the elements read. With the tag "LIST" the
        // size stays 5, but without the end line it is 2, since the list had already been replaced
        // by then.
        table.list.resize(5);
        EXPECT_EQ(LoadText(table, c.text), c.code);
        EXPECT_EQ(table.list.size(), c.size);
    }
}

TEST(TableFile, MissingFileLeavesTheTableUntouched)
{
    CTerritoryTemplateList table;
    table.list.resize(2);
    tvk::CVirtualFileSystem fs;
    // A file that cannot be found gives -1, unlike an empty one, which gives -2.
    EXPECT_EQ(table.LoadFromFile(&fs, "database_no_such_table.txt", 1), -1);
    EXPECT_EQ(table.list.size(), 2u);
}

TEST(TableFile, ObjectFlagsWithoutBitZeroReadNothing)
{
    CTerritoryTemplateList table;
    // The result is still 0, so success alone does not tell a caller that records were read.
    EXPECT_EQ(LoadText(table, TerritoryFile("2", 2), 2), 0);
    EXPECT_TRUE(table.list.empty());
}

// A table class named as its own list step runs its OnLoaded once a list
// is read, not after a load that failed. It numbers a member that each
// record's own step sets (the mine position of no source, tsLast).
struct CStepCountingList : db::CDatabaseTable<SubTerritory, "Territory", CStepCountingList> {
    void OnLoaded(int objectFlags)
    {
        // Runs after the records' own steps and overwrites the tsLast they set with the position
        // in the list: 0, 1 and so on.
        db::NumberRecords(list, &SubTerritory::majorSourcePosition);
        steps.push_back(objectFlags);
    }
    std::vector<int> steps;
};

TEST(TableFile, TableClassRunsItsOwnListStep)
{
    CStepCountingList table;
    ASSERT_EQ(LoadText(table, TerritoryFile("2", 2)), 0);
    EXPECT_EQ(table.steps, std::vector<int>{1});
    EXPECT_EQ(table.list[1].majorSourcePosition, 1);
    // Three declared and one present fails with -6. The step count stays at 1, and record 0 still
    // has tsLast because the numbering did not run.
    EXPECT_EQ(LoadText(table, TerritoryFile("3", 1)), -6);
    EXPECT_EQ(table.steps.size(), 1u);
    EXPECT_EQ(table.list[0].majorSourcePosition, tsLast);
}

TEST(TableFile, TutorialWindowListOnceOrTwiceGivesTheSameTable)
{
    const auto list = [](int count) {
        std::string text = "  ListOfTutorialWindow ARRAY " + std::to_string(count) + "\n";
        for (int i = 0; i < count; ++i) text += "    SubTutorialWindow RECORD\n    END_OF_SubTutorialWindow\n";
        return text + "  END_OF_ListOfTutorialWindow\n";
    };
    const auto file = [](const std::string& lists) {
        return "TutorialWindow RECORD\n" + lists + "END_OF_TutorialWindow\n";
    };
    // A second list neither appends nor shrinks the table: 3 and 3 give 3, while 2 and 4 give 4 in
    // either order.
    const struct {
        std::string lists;
        size_t size;
    } cases[] = {{list(3), 3}, {list(3) + list(3), 3}, {list(2) + list(4), 4}, {list(4) + list(2), 4}};
    for (const auto& c : cases) {
        CTutorialWindowList table;
        // Larger than any count in the cases, so the old records have to go for the sizes to
        // match.
        table.list.resize(7);
        EXPECT_EQ(LoadText(table, file(c.lists)), 0);
        EXPECT_EQ(table.list.size(), c.size);
    }
}

TEST(TableFile, LoaderRunTwiceReplacesTheTable)
{
    tvk::CVirtualFileSystem fs;
    dbtest::WriteFile(fs, dbtest::FixtureName(), TerritoryFile("3", 3));
    tvk::CVirtualFileSystem* const previous = tvk::GetGlobalFileSystem();
    // LoadTerritory takes only a file name, so the fixture file has to be reachable through the
    // global file system while the loads run.
    tvk::SetGlobalFileSystem(&fs);
    CSharedData data(nullptr);
    EXPECT_EQ(data.LoadTerritory(dbtest::FixtureName().c_str()), 0);
    EXPECT_EQ(data.LoadTerritory(dbtest::FixtureName().c_str()), 0);
    EXPECT_EQ(data.territory.list.size(), 3u);
    // The local file system dies with this test, so the global pointer must not keep pointing to
    // it. The checks above are EXPECT rather than ASSERT, so that a failure cannot skip this line.
    tvk::SetGlobalFileSystem(previous);
}

TEST(TableFile, SubraceListWrittenAndReadBackIsEqual)
{
    CSubRaceList saved;
    saved.list.resize(2);
    saved.list[0].name = "Woman";
    saved.list[0].basehp = 40;
    saved.list[0].camera.camerafile = "cam.txt";
    saved.list[0].ListOfDefaultAttribute.push_back({3, 7});
    saved.list[1].name = "WormSub";
    saved.list[1].baseexp = 2.5f;
    saved.list[1].ListOfArmour.resize(2);
    saved.list[1].ListOfArmour[1].armourStringId = "Suit";
    saved.list[1].ListOfArmour[1].movingSound.fileName = "move.wav";
    saved.list[1].ListOfArmour[1].ListOfMaterialSound.resize(1);
    saved.list[1].ListOfArmour[1].ListOfMaterialSound[0].bodyFallSound.fileName = "fall.wav";
    const std::string text = dbtest::SaveText(saved);

    CSubRaceList loaded;
    ASSERT_EQ(LoadText(loaded, text), 0) << text;
    // Comparing the two texts covers every field that is written, without naming each one here.
    EXPECT_EQ(dbtest::SaveText(loaded), text);
    ASSERT_EQ(loaded.list.size(), 2u);
    EXPECT_EQ(loaded.list[0].ListOfDefaultAttribute[0].attributevalue, 7);
    EXPECT_EQ(loaded.list[1].ListOfArmour.size(), 2u);
    // Neither ownIndex nor kind was set on the saved records; loading derives them, 1 from the
    // position and 13 from the name "WormSub".
    EXPECT_EQ(loaded.list[1].ownIndex, 1);
    EXPECT_EQ(loaded.list[1].kind, 13);
}

// A table file cut before its last token, wherever the cut falls, fails
// with a code and never loops.
template <typename Table>
void ExpectEveryCutToFail(Table& written)
{
    const std::string text = dbtest::SaveText(written);
    // A cut that loses only trailing blanks would leave a complete table, so lengths stop one
    // short of the last visible character's end. Length 0, the empty text, is included.
    const size_t end = text.find_last_not_of(" \r\n") + 1;
    for (size_t length = 0; length < end; ++length) {
        jrx::CTextLoadStream stream(text.data(), length);
        jrx::CMDSArchive archive(&stream);
        // A new table for each cut, so that no records carry over from the one before.
        Table table;
        EXPECT_NE(table.Serialize(jrx::kMDSLoadRoot, archive, tvk::CString(), db::kDBObjectFlags), 0)
            << text.substr(0, length);
    }
}

TEST(TableFile, EveryCutTableFails)
{
    // Only the first item gets a weapon, with ammunition, a firing mode and material sounds nested
    // below it, so the cuts fall at many depths as well as in a plain record.
    CItemTemplateList items;
    items.list.resize(2);
    items.list[0].weapon = std::make_shared<Weapon>();
    items.list[0].weapon->ListOfWeaponAmmo.resize(1);
    SubWAM& mode = items.list[0].weapon->ListOfWeaponAmmo[0].ListOfWAM.emplace_back();
    mode.ranged = std::make_shared<Rangedweapon>();
    mode.ListOfMaterialSound.resize(2);
    ExpectEveryCutToFail(items);

    CSubRaceList subraces;
    subraces.list.resize(1);
    subraces.list[0].ListOfDefaultAttribute.resize(2);
    ExpectEveryCutToFail(subraces);

    CVehicleTemplateList vehicles;
    vehicles.list.resize(2);
    ExpectEveryCutToFail(vehicles);
}

}  // namespace

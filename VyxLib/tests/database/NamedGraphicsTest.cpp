// The named graphics: lookups by exact name and the files kept for the
// fixed names, over small table files written for each case.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "VyxLib/database/PGraphicList.h"
#include "VyxLib/tests/database/DatabaseTestSupport.h"

namespace {

// Writes the graphics in the given order, then `extraElement` unchanged as the last element of the
// list. The extra text must bring its own line ends, and names and files are put between quotes as
// they are.
std::string GraphicFile(const std::vector<std::pair<const char*, const char*>>& graphics,
                        const std::string& extraElement = "")
{
    // The declared count includes the extra element: one graphic and one extra give "ARRAY 2", so
    // the reader does try to read the extra one.
    std::string text = "PGraphic RECORD\n  ListOfPGraphic ARRAY " +
                       std::to_string(graphics.size() + (extraElement.empty() ? 0 : 1)) + "\n";
    for (const auto& [name, file] : graphics)
        text += "    SubPGraphic RECORD\n      name STR \"" + std::string(name) + "\"\n      file STR \"" + file +
                "\"\n    END_OF_SubPGraphic\n";
    return text + extraElement + "  END_OF_ListOfPGraphic\nEND_OF_PGraphic\n";
}

// Gives -1 for a name that is not a fixed one. The callers use the result directly as an index, so
// they may only ask for names in kCachedNames.
int CachedPosition(const char* name)
{
    for (int i = 0; i < CPGraphicList::kCachedFiles; ++i)
        if (std::string(CPGraphicList::kCachedNames[i]) == name) return i;
    return -1;
}

// "ITEM" stands at positions 0 and 2, and both the lookup and the kept file must take the first,
// "x.txt". Neither another case nor a mere beginning of a name is a match.
TEST(NamedGraphics, FilesAreFoundByTheirExactName)
{
    CPGraphicList table;
    ASSERT_EQ(dbtest::LoadText(
                  table, GraphicFile({{"ITEM", "x.txt"}, {"Ramecek 25x30", "frame.tga"}, {"ITEM", "second.txt"}})),
              0);
    EXPECT_EQ(table.GetFile("ITEM"), "x.txt");
    EXPECT_EQ(table.GetFile("item"), "");
    EXPECT_EQ(table.GetFile("Ramecek 25x30"), "frame.tga");
    EXPECT_EQ(table.GetFile("Ramecek"), "");
    EXPECT_EQ(table.list[2].index, 2);
    EXPECT_EQ(table.cachedFiles[CachedPosition("ITEM")], "x.txt");
}

TEST(NamedGraphics, FixedNamesMissingFromTheFileKeepNoFile)
{
    std::vector<std::pair<const char*, const char*>> graphics;
    // Each graphic gets its own name as its file, so a file kept at the wrong position would be
    // noticed.
    for (const char* name : CPGraphicList::kCachedNames)
        if (std::string(name) != "MARKED_AREA") graphics.emplace_back(name, name);
    CPGraphicList table;
    ASSERT_EQ(dbtest::LoadText(table, GraphicFile(graphics)), 0);
    for (int i = 0; i < CPGraphicList::kCachedFiles; ++i) {
        const std::string name = CPGraphicList::kCachedNames[i];
        EXPECT_EQ(table.cachedFiles[i], name == "MARKED_AREA" ? "" : name);
    }
}

// A failed load leaves the kept files and an index whose positions the
// shorter list no longer holds.
TEST(NamedGraphics, FailedReloadKeepsTheKeptFilesAndFindsNothingStale)
{
    CPGraphicList table;
    ASSERT_EQ(dbtest::LoadText(table, GraphicFile({{"ITEM", "x.txt"}, {"DETECTION", "d.txt"}})), 0);
    const std::string failing = GraphicFile({{"DETECTION", "new.txt"}}, "    SubShape RECORD\n    END_OF_SubShape\n");
    // The first element is a proper graphic; the second has the class name of another record, and
    // the load ends with -6.
    EXPECT_EQ(dbtest::LoadText(table, failing), -6);
    EXPECT_EQ(table.cachedFiles[CachedPosition("ITEM")], "x.txt");
    EXPECT_EQ(table.GetFile("ITEM"), "");
    // Neither the old "d.txt" nor "new.txt", which stood before the failing element, is given out.
    EXPECT_EQ(table.GetFile("DETECTION"), "");
}

}  // namespace

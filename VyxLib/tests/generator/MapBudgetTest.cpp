// What reading one map may cost: small hostile map files that ask for
// millions of nodes, files or levels are refused whole, and maps just
// within the budget read.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <map>
#include <string>

#include "VyxLib/generator/Generator.h"
#include "VyxLib/tests/generator/GeneratorTestSupport.h"
#include "platform/Termination.h"

namespace {

constexpr const char* kHeader =
    "CONFIG_VERSION 16\nCOMPONENTS_CONFIG\n"
    "COMPONENTS COMPONENT NAME a END_OF_COMPONENT END_OF_COMPONENTS\n";
constexpr const char* kFooter = "END_OF_COMPONENTS_CONFIG\n";

class MapBudgetTest : public generatortest::FileFixture {
protected:
    // Reads the map file `name` holding `text`; true when it was taken.
    bool Load(const std::string& text, const std::string& name = "map.txt")
    {
        return generator.LoadConfig(Write(name, text), 1);
    }
    // `overrun` names what ran out; orNone: anything may.
    void ExpectRefused(MapReadBudget::EOverrun overrun, const char* what)
    {
        EXPECT_TRUE(generator.GetReadBudget().IsSpent()) << what;
        if (overrun != MapReadBudget::orNone) {
            EXPECT_EQ(generator.GetReadBudget().GetOverrun(), overrun) << what;
        }
        EXPECT_TRUE(generator.GetTrees().empty()) << what << ": nothing of the map stays";
        EXPECT_TRUE(generator.GetComponents().empty()) << what;
        EXPECT_EQ(generator.GetSceneConfig(), nullptr) << what;
        EXPECT_EQ(generator.ChooseVariants(), "") << what;
    }

    Generator generator;
};

// `count` trees, each of one node whose slot holds the tree before it twice:
// tree k has 2^(k+1) - 1 nodes, all of them copies.
std::string DoublingTrees(int count)
{
    std::string text =
        std::string(kHeader) + "TREES\nTREE t0 0 0 0 LOGICAL_TYPE None NODE NAME a END_OF_NODE END_OF_TREE\n";
    for (int k = 1; k < count; ++k) {
        const std::string before = "TREE t" + std::to_string(k - 1) + " 0 0 0 0 0 LOGICAL_TYPE None ";
        text += "TREE t" + std::to_string(k) + " 0 0 0 LOGICAL_TYPE None NODE NAME a SUBCOMPONENTS SUBCOMPONENT 2 " +
                before + before + "END_OF_SUBCOMPONENTS END_OF_NODE END_OF_TREE\n";
    }
    return text + "END_OF_TREES\n" + kFooter;
}

// Version 0, whose options are shortest: a component "a" and `trees`.
std::string OldMap(const std::string& trees)
{
    return "CONFIG_VERSION 0 COMPONENTS_CONFIG COMPONENTS COMPONENT NAME a END_OF_COMPONENT END_OF_COMPONENTS TREES " +
           trees + " END_OF_TREES END_OF_COMPONENTS_CONFIG\n";
}

// `count` nodes, each taking the node before it into its slot.
std::string Links(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " NODE NAME a SUBCOMPONENTS SUBCOMPONENT 1 COMP a 0 END_OF_SUBCOMPONENTS END_OF_NODE\n";
    return text;
}

// One tree of `length` nodes, each holding the one before.
std::string Chain(int length) { return "TREE chain NODE NAME a END_OF_NODE\n" + Links(length - 1) + "END_OF_TREE"; }

TEST_F(MapBudgetTest, TreesCopyingTreesCountEveryCopy)
{
    // 14 trees make 2^15 - 16 nodes in all; 17 would make 2^18 - 19.
    ASSERT_TRUE(Load(DoublingTrees(14)));
    ASSERT_EQ(generator.GetTrees().size(), 14u);
    EXPECT_EQ(generator.ChooseVariants().size(), 13u) << "one choice a level on the way chosen";

    EXPECT_FALSE(Load(DoublingTrees(17)));
    ExpectRefused(MapReadBudget::orNodes, "17 trees");
    EXPECT_FALSE(Load(DoublingTrees(26)));
    ExpectRefused(MapReadBudget::orNodes, "26 trees, 2^27 nodes asked for");
}

TEST_F(MapBudgetTest, TreesAreNoDeeperThanSixtyFourLevels)
{
    ASSERT_TRUE(Load(OldMap(Chain(64))));
    EXPECT_EQ(generator.ApplyVariantString(generator.ChooseVariants()), 0);
    int levels = 0;
    for (const GeneratorNode* node = generator.GetTrees()[0].root.get(); node; node = node->ChosenOption(0)) ++levels;
    EXPECT_EQ(levels, 64);

    EXPECT_FALSE(Load(OldMap(Chain(65))));
    ExpectRefused(MapReadBudget::orTreeDepth, "65 levels");
    EXPECT_FALSE(Load(OldMap(Chain(90000))));
    ExpectRefused(MapReadBudget::orTreeDepth, "a chain of 90,000 nodes");
    EXPECT_FALSE(Load(OldMap(Chain(100000))));
    ExpectRefused(MapReadBudget::orNone, "a chain of 100,000 nodes, more bytes than a map may hold");

    // A tree option brings the levels of the tree it copies: 40 of them
    // under `above` more.
    const auto copied = [](int above) {
        return OldMap(Chain(40) +
                      " TREE top NODE NAME a SUBCOMPONENTS SUBCOMPONENT 1 TREE chain 0 "
                      "END_OF_SUBCOMPONENTS END_OF_NODE\n" +
                      Links(above - 1) + "END_OF_TREE");
    };
    ASSERT_TRUE(Load(copied(24)));
    EXPECT_EQ(generator.GetTrees().size(), 2u);
    EXPECT_FALSE(Load(copied(25)));
    ExpectRefused(MapReadBudget::orTreeDepth, "40 levels copied under 25 more");
}

TEST_F(MapBudgetTest, FailingIncludesReadAgainAtEveryLevelRunOutOfFiles)
{
    // Each level names the next 16 times and fails after its includes, so
    // it is read again at every one of them: 16^4 reads asked for.
    for (int level = 1; level <= 4; ++level) {
        std::string text = "COMPONENTS_CONFIG\n";
        for (int i = 0; i < 16 && level < 4; ++i)
            text += "INCLUDE \"generatortest/l" + std::to_string(level + 1) + ".txt\"\n";
        Write("l" + std::to_string(level) + ".txt", text + "NONSENSE\n" + kFooter);
    }
    std::string map = std::string(kHeader);
    for (int i = 0; i < 16; ++i) map += "INCLUDE \"generatortest/l1.txt\"\n";
    EXPECT_FALSE(Load(map + kFooter));
    ExpectRefused(MapReadBudget::orFiles, "16 failing includes a level");
}

TEST_F(MapBudgetTest, SceneConfigurationsNamingTheNextOnesRunOutOfFiles)
{
    // Five configurations, each naming the next 32 times: 32^4 files asked for.
    const auto config = [](const std::string& next, int count) {
        std::string text =
            "SCENE_CONFIG_FILE RECORD\n  PATH_ONLY STR \"maps/town\"\n  BIN_FILE STR \"town.bin\"\n"
            "  NORMAL_FILE STR \"town.fld\"\n  NORMAL_FILE STR \"town.obj\"\n  NORMAL_FILE STR \"light.txt\"\n"
            "  NORMAL_FILE STR \"town.scn\"\n  NORMAL_FILE STR \"\"\n  NORMAL_FILE STR \"\"\n  NORMAL_FILE STR \"\"\n"
            "  NORMAL_FILE STR \"\"\n  bspOptCount INT 0\n  slotCount INT 1\n  slotVariantsCount INT " +
            std::to_string(count) + "\n  sceneNodeId INT 1\n  mmSceneNodeId INT 2\n";
        for (int i = 0; i < count; ++i) text += "  SUB_CONFIG STR \"" + next + "\"\n";
        return text + "END_OF_SCENE_CONFIG_FILE\n";
    };
    Write("c5.txt", config("", 0));
    for (int i = 4; i >= 1; --i)
        Write("c" + std::to_string(i) + ".txt", config("generatortest/c" + std::to_string(i + 1) + ".txt", 32));
    EXPECT_FALSE(Load(config("generatortest/c1.txt", 32)));
    ExpectRefused(MapReadBudget::orFiles, "32 sub-configurations a level");

    // Two levels of 15 read whole: 1 + 15 + 225 files.
    Write("c3.txt", config("", 0));
    Write("c2.txt", config("generatortest/c3.txt", 15));
    ASSERT_TRUE(Load(config("generatortest/c2.txt", 15)));
    const SceneConfig& top = *generator.GetSceneConfig();
    ASSERT_EQ(top.slots[0].size(), 15u);
    EXPECT_EQ(top.slots[0][14]->slots[0].size(), 15u);
}

TEST_F(MapBudgetTest, TheBytesOfAllFilesTogetherAreBounded)
{
    // Each include is 600 KB of comment; fourteen of them pass the bytes a
    // map may hold.
    const std::string padding = ";" + std::string(600 * 1024, 'x') + "\n";
    for (int i = 0; i < 14; ++i) Write("p" + std::to_string(i) + ".txt", "COMPONENTS_CONFIG\n" + padding + kFooter);
    std::string map = std::string(kHeader);
    for (int i = 0; i < 13; ++i) map += "INCLUDE \"generatortest/p" + std::to_string(i) + ".txt\"\n";
    ASSERT_TRUE(Load(map + "TREES TREE t 0 0 0 LOGICAL_TYPE None NODE NAME a END_OF_NODE END_OF_TREE END_OF_TREES\n" +
                     kFooter));
    EXPECT_EQ(generator.GetIncludedFiles().size(), 13u);
    EXPECT_FALSE(Load(map + "INCLUDE \"generatortest/p13.txt\"\n" + kFooter));
    ExpectRefused(MapReadBudget::orBytes, "14 includes of 600 KB");
}

// A plain folder that counts how often each file is opened.
class CCountingFolder : public tvk::CVirtualFileSystem {
public:
    int Open(const char* path, int mode, int useHash) override
    {
        ++opens[path ? path : ""];
        return tvk::CVirtualFileSystem::Open(path, mode, useHash);
    }
    std::map<std::string, int> opens;
};

constexpr const char* kOneTree =
    "TREES TREE t 0 0 0 LOGICAL_TYPE None NODE NAME a END_OF_NODE END_OF_TREE END_OF_TREES\n";

// An include of a file that is not there is looked for all the same: it
// counts as a file read, so a small map of many such includes is refused
// after the budget's files instead of looking for ever.
TEST_F(MapBudgetTest, IncludesOfAMissingFileCountAsFilesRead)
{
    const auto includes = [](int count) {
        std::string map = kHeader;
        for (int i = 0; i < count; ++i) map += "INCLUDE \"generatortest/missing.txt\"\n";
        return map + kOneTree + kFooter;
    };
    ASSERT_TRUE(Load(includes(MapReadBudget::kMaxFiles - 1)));
    EXPECT_TRUE(generator.GetIncludedFiles().empty());
    EXPECT_FALSE(Load(includes(MapReadBudget::kMaxFiles)));
    ExpectRefused(MapReadBudget::orFiles, "an include of a missing file at each of 256 lines");
    EXPECT_NE(generator.GetRefusal().find("generatortest/map.txt"), std::string::npos) << generator.GetRefusal();
}

// A file goes on after each of its includes from the bytes it read: it is
// opened once however many includes it holds, so a packed file is not
// inflated again for each.
TEST_F(MapBudgetTest, AFileIsOpenedOnceHoweverManyIncludesItHolds)
{
    CCountingFolder counting;
    counting.MakeDirectory("generatortest", 1);
    tvk::SetGlobalFileSystem(&counting);
    streamtest::WriteBytes(counting, "generatortest/part.txt", std::string("COMPONENTS_CONFIG\n") + kFooter);
    for (const int count : {1, 40}) {
        std::string map = kHeader;
        for (int i = 0; i < count; ++i)
            map += i % 2 ? "INCLUDE \"generatortest/part.txt\"\n" : "INCLUDE \"generatortest/gone.txt\"\n";
        streamtest::WriteBytes(counting, "generatortest/map.txt", map + kOneTree + kFooter);
        counting.opens.clear();
        ASSERT_TRUE(generator.LoadConfig("generatortest/map.txt", 1)) << count;
        EXPECT_EQ(generator.GetTrees().size(), 1u) << count << ": the file read on to its end";
        EXPECT_EQ(counting.opens["generatortest/map.txt"], 2) << count << ": its first keyword, then its whole read";
    }
    tvk::SetGlobalFileSystem(&folder);
}

// A map that reads but has nothing to build, or is of no kind the
// generator knows, is refused with the reason and its file; it never ends
// the program.
TEST_F(MapBudgetTest, AMapWithoutATreeOrOfAnotherKindIsRefused)
{
    const struct {
        const char* what;
        std::string text;
        const char* reason;
    } cases[] = {
        {"no tree", std::string(kHeader) + kFooter, "it holds no tree to build"},
        {"an empty tree list", std::string(kHeader) + "TREES END_OF_TREES\n" + kFooter, "it holds no tree to build"},
        {"another kind", "MAP_OF_ANOTHER_KIND\n", "it is neither a components nor a scene configuration"},
        {"empty", "", "it is neither a components nor a scene configuration"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Load(c.text)) << c.what;
        EXPECT_EQ(generator.GetRefusal(), std::string("\"generatortest/map.txt\": ") + c.reason) << c.what;
        EXPECT_EQ(generator.GetTreeIndex(), -1) << c.what;
        EXPECT_EQ(generator.ChooseVariants(), "") << c.what;
    }
    EXPECT_FALSE(generator.LoadConfig("generatortest/absent.txt", 1));
    EXPECT_EQ(generator.GetRefusal(), "\"generatortest/absent.txt\": the file cannot be opened");
    ASSERT_TRUE(Load(std::string(kHeader) + kOneTree + kFooter));
    EXPECT_EQ(generator.GetRefusal(), "") << "a map taken is not refused";
}

// A map read stops once the program is asked to end: no read outlasts it.
TEST_F(MapBudgetTest, AReadStopsWhenTheProgramIsAskedToEnd)
{
    const plat::CTerminationWatch watch(std::chrono::hours(1), [] {});
    raise(SIGTERM);
    EXPECT_FALSE(Load(std::string(kHeader) + kOneTree + kFooter));
    ExpectRefused(MapReadBudget::orEnding, "asked to end");
    EXPECT_NE(generator.GetRefusal().find("the program is ending"), std::string::npos) << generator.GetRefusal();
}

}  // namespace

/*
 * Exercises a ConfigFile tree in memory: typed entries reached by slash-separated paths, their
 * storage masks and the structures that hold them. Plain getters and setters work only on entries
 * that exist, while the getters with a default and the AddOrSet calls create the entry and the
 * structures on its path. An entry is identified by name and type together, which is why the mask
 * calls take both.
 */
#include "jrxkit/core/config/ConfigFile.h"

#include "jrxkit/core/memory/MemoryStats.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ConfigFile, GettersWithDefaultCreateTheirEntry)
{
    ConfigFile tree;
    EXPECT_EQ(tree.GetIntDefault("system/width", 800), 800);
    ASSERT_NE(tree.FindStruct("system"), nullptr);
    EXPECT_TRUE(tree.IsInt("system/width"));
    // The first call stored 800, so the new default of 1024 no longer counts.
    EXPECT_EQ(tree.GetIntDefault("system/width", 1024), 800);
    EXPECT_EQ(tree.GetStorageMask("system/width", cftInt), -1);

    EXPECT_TRUE(tree.GetBoolDefault("sound", true));
    EXPECT_TRUE(tree.GetBool("sound"));
    EXPECT_FLOAT_EQ(tree.GetFloatDefault("system/gamma", 0.5f), 0.5f);
    EXPECT_STREQ(tree.GetStringDefault("system/shaders", "very_high"), "very_high");
    EXPECT_STREQ(tree.GetStringDefault("system/shaders", "low"), "very_high");
    EXPECT_FALSE(tree.GetBoolDefaultInStruct("editor", "startInGameMode", false));
    EXPECT_TRUE(tree.HasEntry("editor/startInGameMode", cftBool));
}

TEST(ConfigFile, MissingEntriesGiveDefaultsAndSettersCreateNothing)
{
    ConfigFile tree;
    // Starts as a non-null address, so the check below proves that GetAFloat resets the pointer
    // for a missing entry. It is never read through.
    const float* floats = reinterpret_cast<const float*>(&tree);
    EXPECT_EQ(tree.GetInt("a/b"), 0);
    EXPECT_FALSE(tree.GetBool("a/b"));
    EXPECT_EQ(tree.GetFloat("a/b"), 0.0f);
    EXPECT_STREQ(tree.GetString("a/b"), "");
    EXPECT_EQ(tree.GetAFloat("a/b", floats), 0);
    EXPECT_EQ(floats, nullptr);

    EXPECT_STREQ(tree.SetString("a/b", "x"), "#undef");
    EXPECT_EQ(tree.SetInt("a/b", 3), 0);
    EXPECT_FALSE(tree.SetBool("a/b", true));
    EXPECT_EQ(tree.SetAInt("a/b", nullptr, 0), nullptr);
    // For a missing entry the setter gives -1 and the getter 0. Since -1 is also the mask of an
    // entry created without one, it is no proof that an entry is missing.
    EXPECT_EQ(tree.SetStorageMask("a/b", cftInt, 3), -1);
    EXPECT_EQ(tree.GetStorageMask("a/b", cftInt), 0);
    EXPECT_EQ(tree.FindStruct("a"), nullptr);
}

TEST(ConfigFile, EntriesOfDifferentTypesShareAName)
{
    ConfigFile tree;
    tree.AddOrSetInt("system/fullscreen", 1);
    tree.AddOrSetBool("system/fullscreen", true);
    tree.AddOrSetString("system/fullscreen", "yes");
    EXPECT_EQ(tree.GetInt("system/fullscreen"), 1);
    EXPECT_TRUE(tree.GetBool("system/fullscreen"));
    EXPECT_STREQ(tree.GetString("system/fullscreen"), "yes");
    EXPECT_FALSE(tree.IsInt("system/Fullscreen")) << "names are case-sensitive";
}

TEST(ConfigFile, CreatingSettersAndMasks)
{
    ConfigFile tree;
    tree.AddOrSetInt("a", 1, 3);
    EXPECT_EQ(tree.GetStorageMask("a", cftInt), 3);
    tree.AddOrSetInt("a", 2);
    EXPECT_EQ(tree.GetStorageMask("a", cftInt), 3) << "-1 keeps the mask";
    tree.AddOrSetInt("a", 2, 12);
    EXPECT_EQ(tree.GetStorageMask("a", cftInt), 12);
    // Returns the mask it replaces, so 12 comes back while 1 is now stored.
    EXPECT_EQ(tree.SetStorageMask("a", cftInt, 1), 12);

    const int32_t ints[] = {4, 5, 6};
    tree.AddOrSetAInt("list", ints, 3);
    const int32_t two[] = {7, 8};
    // A setter may change the length: the count of 3 becomes 2.
    tree.SetAInt("list", two, 2);
    const int32_t* values = nullptr;
    ASSERT_EQ(tree.GetAInt("list", values), 2);
    EXPECT_EQ(values[1], 8);

    tree.AddOrSetInt("keyed", 0);
    // This structure exists before the default mask is set, newstruct is made after it. New
    // entries in both must get the default, so it has to reach existing structures and be
    // inherited by later ones.
    tree.GetStruct("later", true);
    tree.SetDefaultStorageMask(1);
    EXPECT_EQ(tree.GetStorageMask("keyed", cftInt), 1) << "-1 entries take the default";
    // This 1 comes from the explicit SetStorageMask above, not from the default.
    EXPECT_EQ(tree.GetStorageMask("a", cftInt), 1);
    tree.AddOrSetInt("later/made", 1);
    tree.AddOrSetInt("newstruct/made", 1);
    EXPECT_EQ(tree.GetStorageMask("later/made", cftInt), 1);
    EXPECT_EQ(tree.GetStorageMask("newstruct/made", cftInt), 1);
}

TEST(ConfigFile, StructuresAndPaths)
{
    ConfigFile tree;
    ConfigFile* deep = tree.GetStruct("a/b/c", true);
    ASSERT_NE(deep, nullptr);
    EXPECT_EQ(deep->GetName(), "c");
    EXPECT_EQ(deep->GetParent(), tree.FindStruct("a/b"));
    // A trailing slash is ignored, and an empty path means the node itself.
    EXPECT_EQ(tree.FindStruct("a/b/"), tree.FindStruct("a/b"));
    EXPECT_EQ(tree.FindStruct(""), &tree);
    deep->AddOrSetInt("x", 5);
    EXPECT_EQ(tree.GetInt("a/b/c/x"), 5);

    const std::string longPath = std::string(2000, 'p') + "/key";
    tree.AddOrSetInt(longPath, 9);
    EXPECT_EQ(tree.GetInt(longPath), 9) << "paths have no length limit";

    // Removes the whole branch, so deep must not be used from here on. The result tells whether
    // there was a structure to remove.
    EXPECT_TRUE(tree.RemoveStruct("a"));
    EXPECT_FALSE(tree.RemoveStruct("a"));
    EXPECT_EQ(tree.GetInt("a/b/c/x"), 0);
    tree.Clear();
    EXPECT_EQ(tree.GetInt(longPath), 0);
}

TEST(ConfigFile, MemoryReportCoversEveryNode)
{
    ConfigFile tree;
    tree.AddOrSetString("a/b/text", "hello");
    CMemoryStats stats;
    tree.ReportMemory(stats);
    ASSERT_NE(stats.Find("ConfigFile"), nullptr);
    // One block for each node: the root, a and b.
    EXPECT_EQ(stats.Find("ConfigFile")->blocks, 3);
}

}  // namespace

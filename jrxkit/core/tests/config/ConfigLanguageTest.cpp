/*
 * Feeds text in the config language to a tree and checks which entries, masks and structures
 * result. LoadFromString wants a complete STRUCT and takes over its name, while ReadFromString
 * reads bare entries into the tree as it stands. The second argument of both is a merge mask: 0
 * reads everything, another value limits reading to matching entries. After an error the entries
 * read so far stay in the tree.
 */
#include "jrxkit/core/config/ConfigFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ConfigLanguage, ReadsTypedEntriesAndStructures)
{
    ConfigFile tree;
    const char* text =
        "STRUCT \"root\"\r\n"
        "    KEY \"a\" INT 5\r\n"
        "    GKEY 3 \"name\" STRING \"two words\"\r\n"
        "    KEY \"on\" BOOL TRUE\r\n"
        "    KEY \"g\" FLOAT 0.5\r\n"
        "    KEY \"v\" AFLOAT 3 1 2.5 -1\r\n"
        "    KEY \"n\" AINT 2 7 8\r\n"
        "    STRUCT \"system\"\r\n"
        "        LOAD_ANYWAY\r\n"
        "        GKEY 12 \"width\" INT 800\r\n"
        "    END_OF_STRUCT \"system\"\r\n"
        "END_OF_STRUCT \"root\"\r\n";
    ASSERT_EQ(tree.LoadFromString(text, 0), 0);
    EXPECT_EQ(tree.GetInt("a"), 5);
    // KEY carries no mask and gives -1, whereas GKEY brings its own number, as the 3 of name
    // below.
    EXPECT_EQ(tree.GetStorageMask("a", cftInt), -1);
    EXPECT_STREQ(tree.GetString("name"), "two words");
    EXPECT_EQ(tree.GetStorageMask("name", cftString), 3);
    EXPECT_TRUE(tree.GetBool("on"));
    EXPECT_FLOAT_EQ(tree.GetFloat("g"), 0.5f);
    const float* floats = nullptr;
    ASSERT_EQ(tree.GetAFloat("v", floats), 3);
    EXPECT_FLOAT_EQ(floats[1], 2.5f);
    const int32_t* ints = nullptr;
    ASSERT_EQ(tree.GetAInt("n", ints), 2);
    EXPECT_EQ(ints[1], 8);
    EXPECT_EQ(tree.GetInt("system/width"), 800);
    // LOAD_ANYWAY applies to the structure it stands in and does not spread to the parent.
    EXPECT_TRUE(tree.FindStruct("system")->GetLoadAnyway());
    EXPECT_FALSE(tree.GetLoadAnyway());
}

TEST(ConfigLanguage, LoadFromStringTakesTheNameAndReadFromStringNeedsNone)
{
    ConfigFile tree;
    ASSERT_EQ(tree.LoadFromString("STRUCT \"options\" KEY \"x\" INT 1 END_OF_STRUCT \"options\"", 0), 0);
    EXPECT_EQ(tree.GetName(), "options");
    ASSERT_EQ(tree.ReadFromString("KEY \"y\" INT 2 KEY \"x\" INT 3", 0), 0);
    EXPECT_EQ(tree.GetInt("x"), 3) << "reading over a tree updates matching entries";
    EXPECT_EQ(tree.GetInt("y"), 2);
    // A bare KEY offers no structure name to take, so loading fails where reading would succeed.
    EXPECT_EQ(tree.LoadFromString("KEY \"z\" INT 1", 0), -1);
    EXPECT_EQ(tree.LoadFromString(nullptr, 0), -1);
}

TEST(ConfigLanguage, MergeMaskTouchesOnlyMatchingExistingEntries)
{
    const char* saved = "GKEY 16384 \"known\" INT 9 GKEY 16384 \"unknown\" INT 9 GKEY 1 \"other\" INT 9";
    ConfigFile tree;
    tree.AddOrSetInt("known", 1, 16384);
    tree.AddOrSetInt("other", 1, 1);
    ASSERT_EQ(tree.ReadFromString(saved, 16384), 0);
    EXPECT_EQ(tree.GetInt("known"), 9);
    EXPECT_FALSE(tree.IsInt("unknown")) << "a new entry is dropped under a merge mask";
    EXPECT_EQ(tree.GetInt("other"), 1) << "an entry of another mask is left alone";

    ConfigFile anyway;
    // The leading word lifts the rule that an entry must already exist, and the new entry keeps
    // the mask from the text.
    ASSERT_EQ(anyway.ReadFromString((std::string("LOAD_ANYWAY ") + saved).c_str(), 16384), 0);
    EXPECT_EQ(anyway.GetInt("unknown"), 9);
    EXPECT_EQ(anyway.GetStorageMask("unknown", cftInt), 16384);
}

TEST(ConfigLanguage, BadInputEndsTheNodeAndKeepsWhatWasRead)
{
    // Each text has one good entry and then breaks: a stray word, an unknown type, a wrong closing
    // name, a count far above the values given, or a KEY with nothing behind it. Reading must not
    // go on to a later b.
    const struct {
        const char* text;
        const char* readBefore;
    } cases[] = {
        {"KEY \"a\" INT 1 stray KEY \"b\" INT 2", "a"},
        {"KEY \"a\" INT 1 KEY \"b\" WORD 2 KEY \"c\" INT 3", "a"},
        {"KEY \"a\" INT 1 END_OF_STRUCT \"other\" KEY \"b\" INT 2", "a"},
        {"KEY \"a\" INT 1 KEY \"v\" AINT 2000000000 1 2", "a"},
        {"KEY \"a\" INT 1 KEY", "a"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ConfigFile tree;
        tree.ReadFromString(c.text, 0);
        EXPECT_TRUE(tree.IsInt(c.readBefore));
        EXPECT_FALSE(tree.IsInt("b"));
    }
    ConfigFile tree;
    EXPECT_EQ(tree.ReadFromString("KEY \"a\" INT 1 stray", 0), -1);
    const int32_t* ints = nullptr;
    // Taken at its word, this count would ask for 8 GB of int32 values.
    tree.ReadFromString("KEY \"v\" AINT 2000000000 1 2", 0);
    EXPECT_EQ(tree.GetAInt("v", ints), 2) << "a huge count reads only the values that are there";
}

TEST(ConfigLanguage, DeepNestingIsRefused)
{
    std::string text;
    // No level is ever closed, so a reader that recurses for each one could exhaust the stack
    // without a depth limit.
    for (int i = 0; i < 100000; ++i) text += "STRUCT s ";
    ConfigFile tree;
    tree.ReadFromString(text.c_str(), 0);
    int depth = 0;
    // Steps down one structure per turn and counts until no further s is found.
    for (const ConfigFile* node = &tree; (node = node->FindStruct("s")) != nullptr;) ++depth;
    EXPECT_LE(depth, 256);

    std::string path;
    for (int i = 0; i < 1000; ++i) path += "p/";
    // Paths meet the limit too: 1000 levels are refused. The getter still hands back its default,
    // while the creating setter gives 0 instead of the 3 it was passed.
    EXPECT_EQ(tree.GetIntDefault(path + "key", 7), 7);
    EXPECT_EQ(tree.AddOrSetInt(path + "key", 3), 0);
}

}  // namespace

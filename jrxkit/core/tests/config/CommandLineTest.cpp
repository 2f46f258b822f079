/*
 * Feeds single options, argument arrays and whole command lines to the parser and checks the typed
 * entries that arrive in a ConfigFile tree. Each table row and each argument list starts with a
 * fresh tree, so an entry left by one case cannot satisfy another.
 */
#include "jrxkit/core/config/CommandLine.h"

#include "jrxkit/core/config/ConfigFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(CommandLine, OptionValuesAreTypedByHowTheyAreWritten)
{
    // The spelling alone picks the type. One dot makes a float even with text behind it (2.5x), a
    // second dot or an inner minus makes a string, and an empty value is the bool true. A leading
    // zero means octal, so 010 gives 8, while 09 stops at the 9 and gives 0.
    const struct {
        const char* option;
        EConfigType type;
        const char* asText;  // the expected value, printed
    } cases[] = {
        {"v=1", cftInt, "1"},
        {"v=true", cftBool, "1"},
        {"v=Tr", cftBool, "1"},
        {"v=FALSE", cftBool, "0"},
        {"v=f", cftBool, "0"},
        {"v=", cftBool, "1"},
        {"v=0.8", cftFloat, "0.8"},
        {"v=-.5", cftFloat, "-0.5"},
        {"v=2.5x", cftFloat, "2.5"},
        {"v=1.2.3", cftString, "1.2.3"},
        {"v=-3", cftInt, "-3"},
        {"v=3-1", cftString, "3-1"},
        {"v=010", cftInt, "8"},
        {"v=09", cftInt, "0"},
        {"v=truex", cftString, "truex"},
        {"v=\"a b\"", cftString, "a b"},
        {"v=\"open", cftString, "\"open"},
        {"v=a=b", cftString, "a=b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option);
        ConfigFile tree;
        ASSERT_EQ(ParseOption(tree, c.option), 0);
        EXPECT_EQ(tree.HasEntry("v", c.type), c.type);
        std::string value;
        switch (c.type) {
        case cftInt: value = std::to_string(tree.GetInt("v")); break;
        case cftBool: value = tree.GetBool("v") ? "1" : "0"; break;
        case cftFloat: {
            char printed[32];
            // %g rounds to six significant digits, so the stored float nearest to 0.8 prints as
            // 0.8 again.
            std::snprintf(printed, sizeof(printed), "%g", tree.GetFloat("v"));
            value = printed;
            break;
        }
        default: value = tree.GetString("v"); break;
        }
        EXPECT_EQ(value, c.asText);
    }
    ConfigFile tree;
    EXPECT_EQ(ParseOption(tree, "no equals sign"), -1);
    EXPECT_EQ(ParseOption(tree, nullptr), -1);
}

TEST(CommandLine, SwitchesAndStructures)
{
    ConfigFile tree;
    const char* args[] = {"game", "--option", "system/fullscreen=1", "--option", "system/fullscreen=true", "ignored=1"};
    EXPECT_EQ(ParseCommandLine(tree, 6, args), 0);
    EXPECT_EQ(tree.GetInt("system/fullscreen"), 1);
    EXPECT_TRUE(tree.GetBool("system/fullscreen"));
    EXPECT_FALSE(tree.HasEntry("ignored", cftInt));
    EXPECT_FALSE(tree.GetSaveStructures()) << "no --config-file: children are not saved";

    ConfigFile modes;
    // --options takes arguments up to the next switch, --option just one. So d=4 after c=3 is
    // dropped, while e=5 is read.
    const char* more[] = {"game", "--options", "a=1", "b=2", "--option", "c=3", "d=4", "--options", "e=5"};
    EXPECT_EQ(ParseCommandLine(modes, 9, more), 0);
    for (const char* key : {"a", "b", "c", "e"}) EXPECT_TRUE(modes.IsInt(key)) << key;
    EXPECT_FALSE(modes.IsInt("d"));

    ConfigFile none;
    // A count of 1 leaves only the program name, which gives -1.
    EXPECT_EQ(ParseCommandLine(none, 1, args), -1);
    EXPECT_FALSE(none.GetSaveStructures());

    ConfigFile dangling;
    const char* last[] = {"game", "--option"};
    EXPECT_EQ(ParseCommandLine(dangling, 2, last), 0);
}

TEST(CommandLine, SplittingKeepsQuotedBlanks)
{
    using V = std::vector<std::string>;
    // The empty first element stands where argv has the program name. Each blank outside quotes
    // separates, so two in a row yield an empty argument. The quotes survive the split and go when
    // the option is parsed.
    EXPECT_EQ(SplitCommandLine("--option x=\"a b\""), (V{"", "--option", "x=\"a b\""}));
    EXPECT_EQ(SplitCommandLine("a  b"), (V{"", "a", "", "b"}));
    EXPECT_EQ(SplitCommandLine(""), V{""});
    EXPECT_EQ(SplitCommandLine(nullptr), V{""});

    ConfigFile tree;
    EXPECT_EQ(ParseCommandLineString(tree, "--option x=\"a b\""), 0);
    EXPECT_STREQ(tree.GetString("x"), "a b");

    std::string longLine = "--options";
    for (int i = 0; i < 300; ++i) longLine += " k" + std::to_string(i) + "=" + std::string(20, 'v');
    ConfigFile big;
    EXPECT_EQ(ParseCommandLineString(big, longLine.c_str()), 0);
    EXPECT_STREQ(big.GetString("k299"), std::string(20, 'v').c_str()) << "no limit on length or argument count";
}

}  // namespace

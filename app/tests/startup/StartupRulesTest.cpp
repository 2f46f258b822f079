// The entry's rules: window size, screen mode, the keys the full-screen
// hook swallows, the assert filter's words and the logged command line.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <string>

#include "VyxLib/options/GameOptions.h"
#include "app/startup/StartupRules.h"
#include "jrxkit/core/config/CommandLine.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "platform/window/VirtualKeys.h"

using app::SResolution;

namespace {

// A tree holding the given INT entries (name, value); absent names are not
// written.
void SetInts(ConfigFile& tree, std::initializer_list<std::pair<const char*, int>> entries)
{
    for (const auto& [name, value] : entries) tree.AddOrSetInt(name, value);
}

}  // namespace

// ChooseResolution is run on a fresh tree for each row, which gives the entries present and the
// size expected. A `resolution` entry beats the profile's size and gives a 4:3 height: 1152 * 3 /
// 4 = 864. A value such as 800 or -1 falls back to 1280x960, yet still counts as coming from the
// option.
TEST(StartupRulesTest, ResolutionFromTheOptionOrTheProfile)
{
    struct Case {
        const char* what;
        // An initializer_list only points at its elements. They last as long as `cases` because
        // the rows are brace-initialised in place; a Case copied out of this scope would be left
        // with dangling entries.
        std::initializer_list<std::pair<const char*, int>> entries;
        int width, height;
        bool fromOption;
    } cases[] = {
        {"resolution 1152 over a profile size",
         {{"resolution", 1152}, {"system/resolution_x", 1920}, {"system/resolution_y", 1080}},
         1152,
         864,
         true},
        {"resolution 1024", {{"resolution", 1024}}, 1024, 768, true},
        {"resolution 1600", {{"resolution", 1600}}, 1600, 1200, true},
        {"resolution 800", {{"resolution", 800}}, 1280, 960, true},
        {"the profile's size", {{"system/resolution_x", 1920}, {"system/resolution_y", 1080}}, 1920, 1080, false},
        {"nothing at all", {}, 1280, 960, false},
        {"a height of 0", {{"system/resolution_x", 1920}, {"system/resolution_y", 0}}, 1280, 960, false},
        {"a negative width", {{"system/resolution_x", -1920}, {"system/resolution_y", 1080}}, 1280, 960, false},
        {"a huge width", {{"system/resolution_x", 2000000000}, {"system/resolution_y", 1080}}, 1280, 960, false},
        {"a negative resolution", {{"resolution", -1}}, 1280, 960, true},
    };
    for (const Case& c : cases) {
        ConfigFile tree;
        SetInts(tree, c.entries);
        const SResolution r = app::ChooseResolution(tree);
        EXPECT_EQ(r.width, c.width) << c.what;
        EXPECT_EQ(r.height, c.height) << c.what;
        EXPECT_EQ(r.fromOption, c.fromOption) << c.what;
        // Holds for the row with no entries too, so the call itself has to leave INT entries
        // behind for names that were absent.
        EXPECT_TRUE(tree.IsInt("resolution") && tree.IsInt("system/resolution_x")) << c.what;
    }
}

TEST(StartupRulesTest, ScreenModeFromTheCommandLineElseTheOptions)
{
    struct Case {
        const char* profile;      // "Options.cfg" text for "system/fullscreen", or null
        // The command line names `fullscreen`, while the profile's entry is `system/fullscreen`.
        // The rows expect the command line to win in both directions: FALSE with fullscreen=true
        // gives true.
        const char* commandLine;  // after the profile's options
        bool fullScreen;
    } cases[] = {
        {nullptr, "", true},  // the option's default, whatever "config.cfg" said
        {"FALSE", "", false},
        {"TRUE", "", true},
        {"FALSE", "--option fullscreen=true", true},
        {"TRUE", "--option fullscreen=false", false},
        {nullptr, "--option fullscreen=false", false},
    };
    for (const Case& c : cases) {
        ConfigFile tree;
        tree.AddOrSetBool("system/fullscreen", false);  // "config.cfg"
        // Constructed only for what it does to the tree: the first row expects true although false
        // was stored just before. It therefore has to come after that value and before the
        // profile's, which it would otherwise replace.
        CGameOptions options(nullptr, &tree);
        if (c.profile) tree.AddOrSetBool("system/fullscreen", std::string(c.profile) == "TRUE");
        ParseCommandLineString(tree, c.commandLine);
        EXPECT_EQ(app::ChooseFullScreen(tree), c.fullScreen) << (c.profile ? c.profile : "-") << " " << c.commandLine;
    }
    ConfigFile empty;
    // With no options object built on the tree there is no default of true to find, and the answer
    // is windowed.
    EXPECT_FALSE(app::ChooseFullScreen(empty));
}

TEST(StartupRulesTest, TheHookSwallowsOnlyTheDesktopsShortcuts)
{
    constexpr uint32_t kAlt = plat::kKeyHookAltFlag;
    struct Case {
        const char* what;
        int code;
        uint32_t message;
        uint32_t key;
        uint32_t flags;
        // Alt reaches the hook in the event's flags, but Control does not: it is read from the key
        // state table, so the loop sets it there.
        bool control;
        // 1 means the key is swallowed, 0 that it is passed on.
        plat::LRESULT result;
    } cases[] = {
        {"Alt+Tab", 0, plat::WM_SYSKEYDOWN, plat::VK_TAB, kAlt, false, 1},
        {"Alt+Tab released", 0, plat::WM_SYSKEYUP, plat::VK_TAB, kAlt, false, 1},
        {"Tab", 0, plat::WM_KEYDOWN, plat::VK_TAB, 0, false, 0},
        {"Ctrl+Tab", 0, plat::WM_KEYDOWN, plat::VK_TAB, 0, true, 0},
        {"Esc", 0, plat::WM_KEYDOWN, plat::VK_ESCAPE, 0, false, 0},
        {"Ctrl+Esc", 0, plat::WM_KEYDOWN, plat::VK_ESCAPE, 0, true, 1},
        {"Alt+Esc", 0, plat::WM_SYSKEYDOWN, plat::VK_ESCAPE, kAlt, false, 1},
        {"left Windows key", 0, plat::WM_KEYDOWN, plat::VK_LWIN, 0, false, 1},
        {"right Windows key up", 0, plat::WM_KEYUP, plat::VK_RWIN, 0, false, 1},
        {"Alt+A", 0, plat::WM_SYSKEYDOWN, 'A', kAlt, false, 0},
        {"Alt+Tab, not an action", 3, plat::WM_SYSKEYDOWN, plat::VK_TAB, kAlt, false, 0},
        {"Windows key, not a key message", 0, plat::WM_CHAR, plat::VK_LWIN, 0, false, 0},
    };
    for (const Case& c : cases) {
        // The key states are shared between rows. Without this, Control from the Ctrl+Tab row
        // would still be down in the Esc row, which would then look like Ctrl+Esc and give 1
        // instead of 0.
        plat::ClearKeyStates();
        if (c.control) plat::SetKeyDown(plat::VK_CONTROL, true);
        plat::KeyboardHookEvent event;
        event.virtualKey = c.key;
        event.flags = c.flags;
        EXPECT_EQ(app::KeyboardHookProc(c.code, c.message, event), c.result) << c.what;
    }
    plat::ClearKeyStates();
}

TEST(StartupRulesTest, TheShippedConfigurationLimitsTheFrameRate)
{
    // An idle menu would otherwise draw hundreds of frames a second on a
    // full core: the limit is one a screen shows.
    std::ifstream file(VYX_SHIPPED_CONFIG);
    // The extra parentheses around the first argument keep this from being parsed as a function
    // declaration. A file that can't be opened gives an empty text, which fails the search below.
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::smatch found;
    // Has to be an ASSERT: without a match found[1] is empty and std::stoi would throw. The
    // matches point into `text`, so that string must outlive them.
    ASSERT_TRUE(std::regex_search(text, found, std::regex("KEY \"fpslimit\" INT ([0-9]+)"))) << VYX_SHIPPED_CONFIG;
    const int limit = std::stoi(found[1]);
    EXPECT_GE(limit, 30);
    EXPECT_LE(limit, 144);
}

TEST(StartupRulesTest, TheJoinedCommandLineKeepsEachArgumentWhole)
{
    // Covers a single space, two spaces in a row, and several name=value pairs after one
    // `--options`.
    const std::vector<std::string> arguments = {"--option", "defaultMission=a b", "--options", "name=one  two",
                                                "level=3", "nointro"};
    const std::string line = app::JoinCommandLine(arguments);
    std::vector<std::string> split = SplitCommandLine(line.c_str());
    // The split holds one element more than was joined, 7 for these 6. An argument broken at its
    // spaces would raise the count.
    ASSERT_EQ(split.size(), arguments.size() + 1) << line;
    ConfigFile tree;
    ParseCommandLineString(tree, line.c_str());
    EXPECT_STREQ(tree.GetStringDefault("defaultMission", ""), "a b");
    // Both spaces must survive, so quoting has to keep the text as it is rather than collapse runs
    // of blanks.
    EXPECT_STREQ(tree.GetStringDefault("name", ""), "one  two");
    EXPECT_EQ(tree.GetIntDefault("level", 0), 3);
    // Quotes go only around the argument that contains a space.
    EXPECT_EQ(app::JoinCommandLine({"--config-file", "my file.cfg"}), "--config-file \"my file.cfg\"");
    EXPECT_EQ(app::JoinCommandLine({}), "");
}

TEST(StartupRulesTest, FilterWordsAndTheLoggedCommandLine)
{
    using Words = std::vector<std::string>;
    // Empty text gives no words rather than one empty word, and a trailing space adds none either.
    EXPECT_EQ(app::SplitFilterWords(""), Words{});
    EXPECT_EQ(app::SplitFilterWords("sound scene"), (Words{"sound", "scene"}));
    EXPECT_EQ(app::SplitFilterWords("sound "), Words{"sound"});
    // Long enough to show up any fixed-size word buffer that would cut it short.
    const std::string longWord(10000, 'w');
    EXPECT_EQ(app::SplitFilterWords(("a " + longWord).c_str()), (Words{"a", longWord}));

    // Everything between `remoteaddr=` and the `@` is replaced, user name included, while the
    // host, port and path stay readable.
    EXPECT_EQ(app::MaskedCommandLine("--option remoteaddr=bob:secret@db.example:4444/P --option nointro=true"),
              "--option remoteaddr=***@db.example:4444/P --option nointro=true");
    // Without an `@` there is nothing to hide and the line comes back unchanged.
    EXPECT_EQ(app::MaskedCommandLine("--options remoteaddr=host:1/P resolution=1024"),
              "--options remoteaddr=host:1/P resolution=1024");
    // Each occurrence is masked, with or without a colon in the part before the `@`.
    EXPECT_EQ(app::MaskedCommandLine("--option remoteaddr=a@b --option remoteaddr=c:d@e"),
              "--option remoteaddr=***@b --option remoteaddr=***@e");
}

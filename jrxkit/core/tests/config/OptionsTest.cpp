/*
 * Tests COptions, which ties program variables to entries of a ConfigFile tree. Registering an
 * option puts its default into both the variable and the tree; after that SaveToConfig copies
 * variables to the tree, LoadFromConfig copies the other way and ResetToDefaults restores the
 * registered values. Sets can be nested, and a parent passes these calls on to its subordinate
 * sets. The last tests turn option strings with symbolic mask names into numbers and load them.
 */
#include "jrxkit/core/config/Options.h"

#include "jrxkit/core/config/ConfigFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The flag and the numbers start with values other than the defaults in Register, so a default
// that was not written shows up.
struct Settings {
    bool startInGameMode = false;
    int32_t volume = 0;
    float gamma = 0.0f;
    tvk::CString language;
};

// One option of each type, four in all, which is the count a forced save returns. The set works on
// the addresses inside s, so s must stay alive while the set is in use. language has no path and
// lands in the root.
void Register(COptions& set, ConfigFile& tree, Settings& s)
{
    set.AddBoolOption(&tree, ommEdPers, "startInGameMode", true, &s.startInGameMode, "editor");
    set.AddIntOption(&tree, ommAppPers, "volume", 80, &s.volume, "sound");
    set.AddFloatOption(&tree, ommSystemPers, "gamma", 0.5f, &s.gamma, "system");
    set.AddStringOption(&tree, ommAppPers, "language", "english", &s.language);
}

TEST(Options, RegisteringWritesTheDefaultIntoVariableAndTree)
{
    ConfigFile tree;
    tree.AddOrSetBool("editor/startInGameMode", false);  // as config.cfg had it
    COptions set(nullptr, &tree);
    Settings s;
    // Registering does not read the tree first: the false stored above is overwritten by the
    // default true, and the entry takes the option's mask. To bring stored values into the
    // variables, LoadFromConfig has to be called afterwards.
    Register(set, tree, s);
    EXPECT_TRUE(s.startInGameMode);
    EXPECT_TRUE(tree.GetBool("editor/startInGameMode"));
    EXPECT_EQ(tree.GetStorageMask("editor/startInGameMode", cftBool), ommEdPers);
    EXPECT_EQ(s.volume, 80);
    EXPECT_EQ(tree.GetInt("sound/volume"), 80);
    EXPECT_FLOAT_EQ(tree.GetFloat("system/gamma"), 0.5f);
    EXPECT_STREQ(s.language.CStr(), "english");
    EXPECT_STREQ(tree.GetString("language"), "english");
    EXPECT_TRUE(set.FindOption("volume", "sound"));
    // A null name matches any option under that path.
    EXPECT_TRUE(set.FindOption(nullptr, "sound"));
    EXPECT_FALSE(set.FindOption("language", nullptr)) << "a null path matches only non-empty paths";
    EXPECT_TRUE(set.FindOption("language", ""));

    int32_t other = 0;
    // Same name and path as an option already registered, so it takes the place of the old one.
    // One removal is then enough, and the second finds nothing.
    set.AddIntOption(&tree, ommApp, "volume", 10, &other, "sound", true, true, true);
    EXPECT_EQ(other, 10);
    EXPECT_TRUE(set.RemoveOption("volume", "sound"));
    EXPECT_FALSE(set.RemoveOption("volume", "sound")) << "replacing left one option of that name";
}

TEST(Options, SavingWritesChangesOrEverythingWhenForced)
{
    ConfigFile tree;
    COptions set(nullptr, &tree);
    Settings s;
    Register(set, tree, s);
    EXPECT_EQ(set.SaveToConfig(nullptr, false), 0) << "nothing changed";

    s.volume = 35;
    // The result counts the options saved. Once saved, the new value is the one later changes are
    // measured against, so the repeated call gives 0.
    EXPECT_EQ(set.SaveToConfig(nullptr, false), 1);
    EXPECT_EQ(tree.GetInt("sound/volume"), 35);
    EXPECT_EQ(set.SaveToConfig(nullptr, false), 0);

    ConfigFile other;
    EXPECT_EQ(set.SaveToConfig(&other, false), 0);
    s.gamma = 0.7f;
    // The change counts as 1 although other has no entry to receive it. Only the forced save that
    // follows creates all four entries, with their masks.
    EXPECT_EQ(set.SaveToConfig(&other, false), 1);
    EXPECT_FALSE(other.HasEntry("system/gamma", cftFloat)) << "an unforced save creates nothing";
    EXPECT_EQ(set.SaveToConfig(&other, true), 4);
    EXPECT_EQ(other.GetStorageMask("system/gamma", cftFloat), ommSystemPers);
    EXPECT_FLOAT_EQ(other.GetFloat("system/gamma"), 0.7f);
}

TEST(Options, LoadingHonoursLoadFlagsUnlessForced)
{
    ConfigFile tree;
    COptions set(nullptr, &tree);
    bool flag = false;
    int32_t count = 0;
    // The false keeps this option out of unforced loads, so the first load below returns 1 and
    // changes count alone.
    set.AddBoolOption(&tree, ommApp, "flag", true, &flag, "", false, true);
    set.AddIntOption(&tree, ommApp, "count", 3, &count);
    tree.SetBool("flag", false);
    tree.SetInt("count", 9);
    EXPECT_EQ(set.LoadFromConfig(nullptr, false), 1);
    EXPECT_TRUE(flag);
    EXPECT_EQ(count, 9);

    ConfigFile empty;
    // Force overrides the load flag, so both options are counted. The entries are missing, and the
    // variables get false and 0, not the registered defaults true and 3.
    EXPECT_EQ(set.LoadFromConfig(&empty, true), 2);
    EXPECT_FALSE(flag) << "a missing entry gives the getter's default";
    EXPECT_EQ(count, 0);
}

TEST(Options, SubordinateSetsLiveInTheirStructure)
{
    ConfigFile tree;
    COptions set(nullptr, &tree);
    // Starts without a tree, so its option is registered with a null one. AddSubOptions binds the
    // set to the structure video, creates that structure and saves the option into it.
    auto* video = new COptions(&set, nullptr);
    int32_t width = 0;
    video->AddIntOption(nullptr, ommSystemPers, "width", 1024, &width);
    set.AddSubOptions("video", video, true, true);
    EXPECT_EQ(video->GetNode(), tree.FindStruct("video"));
    EXPECT_EQ(tree.GetInt("video/width"), 1024) << "the set saved itself with force";

    tree.SetInt("video/width", 800);
    // The parent has no options of its own; the 1 comes from the subordinate set.
    EXPECT_EQ(set.LoadFromConfig(nullptr, false), 1);
    EXPECT_EQ(width, 800);
    width = 640;
    EXPECT_EQ(set.SaveToConfig(nullptr, false), 1);
    EXPECT_EQ(tree.GetInt("video/width"), 640);
}

TEST(Options, ResetToDefaultsByPath)
{
    ConfigFile tree;
    COptions set(nullptr, &tree);
    int32_t inEditor = 0, elsewhere = 0, inGroup = 0, deeperInGroup = 0;
    set.AddIntOption(&tree, ommApp, "a", 1, &inEditor, "editor");
    set.AddIntOption(&tree, ommApp, "b", 2, &elsewhere, "sound");
    auto* editor = new COptions(&set, nullptr);
    editor->AddIntOption(nullptr, ommApp, "c", 3, &inGroup);
    editor->AddIntOption(nullptr, ommApp, "d", 4, &deeperInGroup, "grid");
    set.AddSubOptions("editor", editor, true, true);
    // Zeroed so that a reset is visible: each variable can only regain its default through
    // ResetToDefaults.
    inEditor = elsewhere = inGroup = deeperInGroup = 0;

    // The path reaches a, registered under editor, and c, which sits directly in the group of that
    // name. d lies one level deeper in grid and needs the full path editor/grid. A null path
    // resets everything.
    set.ResetToDefaults("editor");
    EXPECT_EQ(inEditor, 1);
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(inGroup, 3);
    EXPECT_EQ(deeperInGroup, 0);

    set.ResetToDefaults("editor/grid");
    EXPECT_EQ(deeperInGroup, 4);
    set.ResetToDefaults(nullptr);
    EXPECT_EQ(elsewhere, 2);
}

TEST(Options, OptionStrings)
{
    std::string out;
    // Each name behind GKEY is replaced by its number, here 12 and 0, and the double blank shrinks
    // to one. Plain KEY text passes unchanged.
    EXPECT_STREQ(
        COptions::ParseOptionString("GKEY ommSystemPers \"a\" INT 1 GKEY  ommNoSave \"b\" INT 2", out, nullptr),
        "GKEY 12 \"a\" INT 1 GKEY 0 \"b\" INT 2");
    EXPECT_STREQ(COptions::ParseOptionString("KEY \"x\" INT 1", out, nullptr), "KEY \"x\" INT 1");
    EXPECT_EQ(COptions::ParseOptionString("GKEY ommGame \"a\" INT 1", out, nullptr), nullptr)
        << "the engine's table has no game names";
    EXPECT_EQ(COptions::ParseOptionString(nullptr, out, nullptr), nullptr);
    StorageNameTable game;
    FillGameStorageNames(game);
    EXPECT_STREQ(COptions::ParseOptionString("GKEY ommEdPers", out, &game), "GKEY 12288");
}

// LoadOptionString takes no name table. It asks the set through this virtual method, so the
// override is what makes names such as ommCameraPers known.
class GameOptions : public COptions {
public:
    using COptions::COptions;
    void FillStorageNames(StorageNameTable& table) const override { FillGameStorageNames(table); }
};

TEST(Options, LoadOptionStringUsesTheSetsNames)
{
    ConfigFile tree;
    GameOptions set(nullptr, &tree);
    EXPECT_EQ(set.LoadOptionString("camera", "GKEY ommCameraPers \"fov\" FLOAT 60 KEY \"x\" INT 1", true), 0);
    EXPECT_FLOAT_EQ(tree.GetFloat("camera/fov"), 60.0f);
    EXPECT_EQ(tree.GetStorageMask("camera/fov", cftFloat), ommCameraPers);
    // Here the text brings its own STRUCT, while the call above passed bare entries. The empty
    // path puts g into the root.
    EXPECT_EQ(set.LoadOptionString("", "STRUCT \"opts\" GKEY ommGame \"g\" INT 5 END_OF_STRUCT \"opts\"", false), 0);
    EXPECT_EQ(tree.GetInt("g"), 5);

    COptions unbound(nullptr, nullptr);
    // A set without a tree reports 0 for valid text, while an unknown mask name gives -1.
    EXPECT_EQ(unbound.LoadOptionString("x", "KEY \"a\" INT 1", true), 0);
    EXPECT_EQ(set.LoadOptionString("x", "GKEY nonsense \"a\" INT 1", true), -1);
}

TEST(Options, ReleaseForgetsSubordinateSets)
{
    ConfigFile tree;
    COptions sub(nullptr, nullptr);
    {
        COptions set(nullptr, &tree);
        set.AddSubOptions("group", &sub, true, true);
        // sub lives on the stack, so the set has to let go of it before it is destroyed itself.
        // Release does that and leaves sub bound to its structure.
        set.Release();
    }
    EXPECT_EQ(sub.GetNode(), tree.FindStruct("group")) << "the released set did not delete it";
}

}  // namespace

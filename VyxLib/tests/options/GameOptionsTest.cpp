/*
 * Binds a set of options to a configuration tree that already holds other values and follows
 * values in both directions. Binding writes the defaults and their storage modes over the tree;
 * from then on LoadFromConfig and SaveToConfig move values between variables and entries. The
 * tests read back the entries, the variables and the number of entries a save reports. Each test
 * makes its own root on the tree the fixture loaded, so the root is gone before that tree is.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "VyxLib/options/GameOptions.h"
#include "VyxLib/options/LayerOptions.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/streams/TextSaveStream.h"

namespace {

// A configuration file that holds other values at option paths.
constexpr const char* kConfigFile = R"(STRUCT "root"
    STRUCT "system"
        KEY "resolution_x" INT 1024
        KEY "fullscreen" BOOL FALSE
        KEY "shaders" STRING "low"
    END_OF_STRUCT "system"
    STRUCT "sound"
        GKEY 1 "musicVolume" FLOAT 0.25
    END_OF_STRUCT "sound"
    STRUCT "game"
        STRUCT "tact"
            STRUCT "path"
                KEY "scripts" STRING "Mods/Scripts"
            END_OF_STRUCT "path"
            KEY "combatLogLevel" INT 7
        END_OF_STRUCT "tact"
    END_OF_STRUCT "game"
END_OF_STRUCT "root"
)";

// One expected entry: `type` decides whether `value` or `text` is compared, and `mode` is the
// storage mask the entry must carry.
struct SBound {
    const char* path;
    EConfigType type;
    double value;  // numbers and booleans
    const char* text;
    int32_t mode;
};

void ExpectEntry(const ConfigFile& tree, const SBound& c)
{
    switch (c.type) {
    case cftInt: EXPECT_EQ(tree.GetInt(c.path), static_cast<int32_t>(c.value)) << c.path; break;
    case cftBool: EXPECT_EQ(tree.GetBool(c.path), c.value != 0) << c.path; break;
    case cftFloat: EXPECT_FLOAT_EQ(tree.GetFloat(c.path), static_cast<float>(c.value)) << c.path; break;
    default: EXPECT_STREQ(tree.GetString(c.path), c.text) << c.path; break;
    }
    EXPECT_EQ(tree.GetStorageMask(c.path, c.type), c.mode) << c.path;
}

// The lines of the tree's text, trimmed and sorted: equal for two trees
// with the same entries and structures in any order.
std::vector<std::string> SortedLines(ConfigFile& tree)
{
    jrx::CMemSaveStream text(false);
    tree.Write(text);
    std::istringstream in(std::string(text.GetBuffer(), static_cast<size_t>(text.GetSize())));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        line.erase(0, line.find_first_not_of(" \t"));
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

class GameOptionsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(tree.LoadFromString(kConfigFile, 0), 0); }

    ConfigFile tree;
};

}  // namespace

TEST_F(GameOptionsTest, BindingPutsEveryDefaultWithItsModeOverTheConfigurationFile)
{
    // Binding replaces resolution_x 1024 by 1280, musicVolume 0.25 by 0.9 and combatLogLevel 7 by
    // 1; entries the file lacks, such as gamma, are added.
    CGameOptions options(nullptr, &tree);
    EXPECT_EQ(GetGameOptions(), &options);
    const SBound cases[] = {
        {"system/resolution_x", cftInt, 1280, nullptr, ommSystemPers},
        {"system/fullscreen", cftBool, 1, nullptr, ommSystemPers},
        {"system/shaders", cftString, 0, "high", ommSystemPers},
        {"system/gamma", cftFloat, 0.5, nullptr, ommSystemPers},
        {"sound/musicVolume", cftFloat, 0.9, nullptr, ommSystemPers},
        {"sound/fxVolume", cftFloat, 1.0, nullptr, ommSystemPers},
        {"game/misc/tutorial", cftBool, 1, nullptr, ommGamePers},
        {"game/strat/editor/startInGameMode", cftBool, 1, nullptr, ommGamePers},
        {"game/strat/event/enemyActivityPause", cftBool, 0, nullptr, ommGamePers},
        {"game/strat/event/unitLevelSpeech", cftBool, 0, nullptr, ommGamePers},
        {"game/strat/event/autoWard", cftBool, 1, nullptr, ommGamePers},
        {"game/tact/path/scripts", cftString, 0, "Game/Scripts/Tactical", ommSystem},
        {"game/tact/editor/defaultMission", cftString, 0, "", ommEdPers},
        {"game/tact/view/showAreas", cftBool, 0, nullptr, ommGamePers},
        {"game/tact/event/changedPause", cftBool, 0, nullptr, ommGamePers},
        {"game/tact/event/confirmationLog", cftBool, 1, nullptr, ommGamePers},
        {"game/tact/combatLogLevel", cftInt, 1, nullptr, ommGamePers},
        {"game/tact/launchersAutoRepeat", cftBool, 0, nullptr, ommGamePers},
    };
    for (const SBound& c : cases) ExpectEntry(tree, c);
    // Not every event flag has an entry: this one is absent from the tree as a boolean.
    EXPECT_FALSE(tree.IsBool("game/tact/event/confirmationCenter"));

    EXPECT_EQ(options.system->resolutionX, 1280);
    EXPECT_FALSE(options.system->imagePostProcessing);
    EXPECT_FLOAT_EQ(options.musicVolume, 0.9f);
    EXPECT_TRUE(options.game->tooltips);
    EXPECT_TRUE(options.game->strat->events[seUnitLevel].log);
    EXPECT_FALSE(options.game->strat->events[seUnitLevel].speech);
    EXPECT_FALSE(options.game->tact->events[teUnitKilled].center);
    EXPECT_STREQ(options.game->tact->scripts.CStr(), "Game/Scripts/Tactical");
    EXPECT_EQ(options.game->tact->combatLogLevel, 1);

    // Every variable equals its tree entry: saving all of them with force
    // into an empty tree gives the bound tree's entries back, modes included.
    ConfigFile saved;
    // The variables have not changed since binding, so force is what makes the save write them.
    options.SaveToConfig(&saved, true);
    EXPECT_EQ(SortedLines(saved), SortedLines(tree));
}

TEST_F(GameOptionsTest, TheScriptsPathIsNeitherLoadedNorSaved)
{
    CGameOptions options(nullptr, &tree);
    tree.AddOrSetString("game/tact/path/scripts", "Mods/Scripts");
    // The null tree stands for the one bound in the constructor. Other entries are read, hence the
    // positive answer, but the scripts entry is passed over.
    EXPECT_GT(options.LoadFromConfig(nullptr, false), 0);
    EXPECT_STREQ(options.game->tact->scripts.CStr(), "Game/Scripts/Tactical");
    options.game->tact->scripts = "Elsewhere";
    // The changed variable does not count as an entry to save, so 0 comes back and the tree keeps
    // its text.
    EXPECT_EQ(options.SaveToConfig(nullptr, false), 0);
    EXPECT_STREQ(tree.GetString("game/tact/path/scripts"), "Mods/Scripts");
}

TEST_F(GameOptionsTest, SavingWithoutForceWritesOnlyTheChangedOption)
{
    CGameOptions options(nullptr, &tree);
    // This changes the tree behind the options: the variable still holds 1.0, the entry 0.3. The
    // save below counts 2, musicVolume and failureSpeech, and leaves this entry alone. A variable
    // is thus measured against the value it last shared with the tree, not against the entry's
    // present one.
    tree.SetFloat("sound/fxVolume", 0.3f);
    options.musicVolume = 0.4f;
    options.game->tact->events[teFailure].speech = false;
    EXPECT_EQ(options.SaveToConfig(nullptr, false), 2);
    EXPECT_FLOAT_EQ(tree.GetFloat("sound/musicVolume"), 0.4f);
    EXPECT_FALSE(tree.GetBool("game/tact/event/failureSpeech"));
    EXPECT_FLOAT_EQ(tree.GetFloat("sound/fxVolume"), 0.3f);
    EXPECT_EQ(tree.GetStorageMask("sound/musicVolume", cftFloat), ommSystemPers);
    // The first save also settles what counts as unchanged, so a second one finds nothing to
    // write.
    EXPECT_EQ(options.SaveToConfig(nullptr, false), 0);
}

TEST_F(GameOptionsTest, AVideoSnapshotKeepsItsValuesAndLeavesTheSharedRecordsAlone)
{
    CGameOptions options(nullptr, &tree);
    options.system->gamma = 0.75f;
    {
        // The copy takes the present values, the unsaved gamma among them, and points at the same
        // configuration node as the shared record.
        CSystemOptions snapshot(*options.system);
        EXPECT_FLOAT_EQ(snapshot.gamma, 0.75f);
        EXPECT_STREQ(snapshot.dynLighting.CStr(), "dynLight_high");
        EXPECT_EQ(snapshot.GetNode(), options.system->GetNode());
        snapshot.Release();
    }
    options.system->resolutionX = 800;
    // gamma, changed before the snapshot, and resolutionX, changed after it, make 2. The copy's
    // release and end therefore neither saved the pending gamma nor cut the shared record off from
    // its node.
    EXPECT_EQ(options.SaveToConfig(nullptr, false), 2);
    EXPECT_EQ(tree.GetInt("system/resolution_x"), 800);
}

TEST_F(GameOptionsTest, OnlyTheLivingRootIsCurrent)
{
    {
        CGameOptions options(nullptr, &tree);
        EXPECT_EQ(GetGameOptions(), &options);
    }
    // The end of the root withdraws it, so the global pointer does not outlive the object.
    EXPECT_EQ(GetGameOptions(), nullptr);
}

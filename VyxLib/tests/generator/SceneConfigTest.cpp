// Scene configurations of prebuilt maps and their light data files, read
// through the generator's LoadConfig.
#include <gtest/gtest.h>

#include <string>

#include "VyxLib/generator/Generator.h"
#include "VyxLib/tests/generator/GeneratorTestSupport.h"

namespace {

// Write stores a text under the generatortest folder and returns the name to load it by, so its
// result goes straight into the load calls.
class SceneConfigTest : public generatortest::FileFixture {
protected:
    // A scene configuration whose light data file is "light.txt" and whose
    // one slot names `subConfigs`.
    std::string Config(const std::string& kind2Scene, const std::string& subConfigs, int subCount)
    {
        // Keywords repeat, with NORMAL_FILE appearing eight times, so a line's place decides which
        // field it fills and the order must not change. The slot count is fixed at 1, and subCount
        // has to equal the number of SUB_CONFIG lines passed in.
        return "SCENE_CONFIG_FILE RECORD\n"
               "  PATH_ONLY STR \"maps/town\"\n"
               "  BIN_FILE STR \"town.bin\"\n"
               "  NORMAL_FILE STR \"town.fld\"\n"
               "  NORMAL_FILE STR \"town.obj\"\n"
               "  NORMAL_FILE STR \"generatortest/light.txt\"\n"
               "  NORMAL_FILE STR \"town.scn\"\n"
               "  NORMAL_FILE STR \"" +
               kind2Scene +
               "\"\n"
               "  NORMAL_FILE STR \"x1\"\n"
               "  NORMAL_FILE STR \"x2\"\n"
               "  NORMAL_FILE STR \"x3\"\n"
               "  bspOptCount INT 2\n"
               "  BIN_FILE STR \"town.bspt\"\n"
               "  BIN_FILE STR \"town.optm\"\n"
               "  slotCount INT 1\n"
               "  slotVariantsCount INT " +
               std::to_string(subCount) +
               "\n"
               "  sceneNodeId INT 7\n"
               "  mmSceneNodeId INT 8\n" +
               subConfigs + "END_OF_SCENE_CONFIG_FILE\n";
    }

    // One slot with no sub-configurations: slots[0] exists and is empty.
    std::string Plain(const std::string& kind2Scene = "town_night.scn") { return Config(kind2Scene, "", 0); }

    Generator generator;
};

TEST_F(SceneConfigTest, FieldsByPositionAndLightDataWithOnlyCameraLimits)
{
    // Written before the load, because LoadConfig also reads the light data file that the scene
    // configuration names.
    Write("light.txt", "CAMERA_LIMITS BBOX_FROM 1 2 3 BBOX_TO 4 5 6 END_OF_CAMERA_LIMITS");
    // The second argument is the mission kind. Kind 1 keeps the scene file town.scn, although a
    // kind 2 file is named as well.
    ASSERT_TRUE(generator.LoadConfig(Write("scene.txt", Plain()), 1));
    ASSERT_TRUE(generator.IsSceneConfig());
    const SceneConfig& config = *generator.GetSceneConfig();
    EXPECT_EQ(config.fileName, "generatortest/scene.txt");
    EXPECT_EQ(config.folder, "maps/town");
    EXPECT_EQ(config.binaryFile, "town.bin");
    EXPECT_EQ(config.fieldGridFile, "town.fld");
    EXPECT_EQ(config.mapObjectFile, "town.obj");
    EXPECT_EQ(config.lightDataFile, "generatortest/light.txt");
    EXPECT_EQ(config.sceneFile, "town.scn");
    EXPECT_EQ(config.sceneFileKind2, "town_night.scn");
    EXPECT_EQ(config.furtherFiles[2], "x3");
    // bspOptCount 2 makes the two BIN_FILE lines after it optimisation files; the first BIN_FILE
    // line is the binary file.
    EXPECT_EQ(config.optimisationFiles, (std::vector<std::string>{"town.bspt", "town.optm"}));
    ASSERT_EQ(config.slots.size(), 1u);
    EXPECT_TRUE(config.slots[0].empty());
    // One corner value is sampled from each triple: the third of 1 2 3 and the first of 4 5 6.
    EXPECT_EQ(generator.GetCameraLimits().box.min.z, 3.0f);
    EXPECT_EQ(generator.GetCameraLimits().box.max.x, 4.0f);
    EXPECT_TRUE(generator.GetLightProfiles().empty());
    EXPECT_EQ(generator.GetLightMap(), nullptr);
    // A scene configuration brings no component tree, so there is nothing to draw, and applying a
    // string reports 1 instead of the 0 of success.
    EXPECT_EQ(generator.ChooseVariants(), "");
    EXPECT_EQ(generator.ApplyVariantString("01"), 1);
    // Profile 1 is asked for although the list is empty; the call has to fall back on default
    // values.
    EXPECT_EQ(generator.GetLightProfile(1).fadeColor[1], 0.5f) << "the defaults serve";
}

TEST_F(SceneConfigTest, Kind2ReplacesTheSceneFile)
{
    // The empty name matters: it replaces town.scn too, so a kind 2 load does not fall back on the
    // ordinary scene file.
    for (const std::string kind2 : {"town_night.scn", ""}) {
        Generator night;
        ASSERT_TRUE(night.LoadConfig(Write("scene.txt", Plain(kind2)), 2));
        EXPECT_EQ(night.GetSceneConfig()->sceneFile, kind2);
        EXPECT_EQ(night.GetMissionKind(), 2);
    }
}

TEST_F(SceneConfigTest, SlotsSkipMissingAndOpenSubConfigurations)
{
    // This file points back at the top one, spelled in capitals, so the check for open files has
    // to ignore case or the loading would go round in circles.
    Write("sub.txt", Config("", "  SUB_CONFIG STR \"generatortest/SCENE.txt\"\n", 1));
    // Of the three names one does not exist, one is the file being loaded and one is usable.
    ASSERT_TRUE(generator.LoadConfig(Write("scene.txt", Config("n.scn",
                                                               "  SUB_CONFIG STR \"generatortest/missing.txt\"\n"
                                                               "  SUB_CONFIG STR \"generatortest/scene.txt\"\n"
                                                               "  SUB_CONFIG STR \"generatortest/sub.txt\"\n",
                                                               3)),
                                     1));
    const SceneConfig& config = *generator.GetSceneConfig();
    ASSERT_EQ(config.slots.size(), 1u);
    // Skipped names leave no gap: the third name of the list ends up at index 0.
    ASSERT_EQ(config.slots[0].size(), 1u) << "only the existing file that is not open up the chain";
    const SceneConfig& sub = *config.slots[0][0];
    EXPECT_EQ(sub.fileName, "generatortest/sub.txt");
    EXPECT_EQ(sub.sceneNodeId, 7);
    EXPECT_EQ(sub.mmSceneNodeId, 8);
    ASSERT_EQ(sub.slots.size(), 1u);
    EXPECT_TRUE(sub.slots[0].empty()) << "sub.txt naming the top file (in other case) is skipped";
}

// Each nested file is read once the one naming it is closed: a chain far
// longer than the load streams that can be open at once reads whole.
TEST_F(SceneConfigTest, SubConfigurationsNestSixteenFilesDeepAndNoDeeper)
{
    // s0 names s1, which names s2 ...; s16 names nothing.
    const auto chain = [this](int last) {
        // Each file but the last names its successor, so chain(16) writes seventeen files, of
        // which sixteen are nested below s0.
        for (int i = 0; i < last; ++i)
            Write("s" + std::to_string(i) + ".txt",
                  Config("", "  SUB_CONFIG STR \"generatortest/s" + std::to_string(i + 1) + ".txt\"\n", 1));
        Write("s" + std::to_string(last) + ".txt", Config("", "", 0));
    };
    chain(16);
    ASSERT_TRUE(generator.LoadConfig("generatortest/s0.txt", 1));
    int depth = 0;
    // slots[0] can be read without a check because each of these files declares one slot; the last
    // file leaves it empty, which ends the walk.
    for (const SceneConfig* config = generator.GetSceneConfig(); !config->slots[0].empty();
         config = config->slots[0][0].get()) {
        // Counted up first, so that depth is the number in the name of the file below: s1 at depth
        // 1.
        ++depth;
        EXPECT_EQ(config->slots[0][0]->fileName, "generatortest/s" + std::to_string(depth) + ".txt");
        EXPECT_EQ(config->slots[0][0]->sceneNodeId, 7);
    }
    EXPECT_EQ(depth, 16);

    // Only s16 changes in content: it now names s17, which makes the chain one file too deep.
    chain(17);
    // A new generator, so that the missing configuration below is the result of this load and not
    // left from the earlier one.
    Generator deeper;
    EXPECT_FALSE(deeper.LoadConfig("generatortest/s0.txt", 1)) << "a map nesting 17 files is refused";
    EXPECT_FALSE(deeper.IsSceneConfig());
    EXPECT_EQ(deeper.GetSceneConfig(), nullptr);
    // The budget records which limit was passed, which tells this refusal from other load
    // failures.
    EXPECT_EQ(deeper.GetReadBudget().GetOverrun(), MapReadBudget::orSubConfigDepth);
}

TEST_F(SceneConfigTest, ALightDataFileWithoutLimitsLosesItsFirstKeyword)
{
    // The reader takes the first keyword while looking for camera limits. LIGHT_PROFILES is lost
    // that way, and neither the profiles nor the intact light map block after them is read.
    Write("light.txt",
          "LIGHT_PROFILES LIGHT_PROFILE END_OF_LIGHT_PROFILE END_OF_LIGHT_PROFILES 3DLMAPINFO END_OF_3DLMAPINFO");
    ASSERT_TRUE(generator.LoadConfig(Write("scene.txt", Plain()), 1));
    EXPECT_TRUE(generator.GetLightProfiles().empty()) << "the profiles' opening keyword was consumed";
    // The file gives no limits, so this is a default value.
    EXPECT_EQ(generator.GetCameraLimits().zoomRange[1], 3000);
    EXPECT_EQ(generator.GetLightMap(), nullptr);

    // The same blocks behind an empty limits block: now the first keyword is the expected one and
    // both are read.
    Write("light.txt",
          "CAMERA_LIMITS END_OF_CAMERA_LIMITS LIGHT_PROFILES LIGHT_PROFILE END_OF_LIGHT_PROFILE "
          "END_OF_LIGHT_PROFILES 3DLMAPINFO END_OF_3DLMAPINFO");
    Generator lit;
    ASSERT_TRUE(lit.LoadConfig(Write("scene.txt", Plain()), 1));
    EXPECT_EQ(lit.GetLightProfiles().size(), 1u);
    EXPECT_NE(lit.GetLightMap(), nullptr);
}

TEST_F(SceneConfigTest, FilesOfNoKnownKind)
{
    // Two different failures: a file that does not exist, and below it one whose first keyword
    // names no known kind of map.
    EXPECT_FALSE(generator.LoadConfig("generatortest/absent.txt", 1));
    // The report is fatal while a log facility exists; tests run without.
    EXPECT_FALSE(generator.LoadConfig(Write("odd.txt", "MAP_OF_SOMETHING"), 1));
    EXPECT_FALSE(generator.IsSceneConfig());
}

TEST_F(SceneConfigTest, ADamagedConfigurationKeepsWhatWasRead)
{
    const std::string text = Plain();
    // Everything up to the count is intact; the count then promises far more files than follow.
    const std::string damaged = text.substr(0, text.find("bspOptCount")) + "bspOptCount INT 99999999\n";
    // LoadSceneConfig reports failure with a nonzero value, unlike the generator's LoadConfig,
    // which returns false.
    EXPECT_NE(SceneConfig().LoadSceneConfig(Write("damaged.txt", damaged)), 0);
    // A named object this time, because the fields read before the damage are inspected after the
    // failed load.
    SceneConfig config;
    config.LoadSceneConfig(Write("damaged.txt", damaged));
    EXPECT_EQ(config.sceneFile, "town.scn");
    EXPECT_TRUE(config.optimisationFiles.empty());
    // Tries every fifth length from the empty text upwards; each shortened file must be reported
    // as a failure.
    for (size_t cut = 0; cut < text.size(); cut += 5)
        EXPECT_NE(SceneConfig().LoadSceneConfig(Write("cut.txt", text.substr(0, cut))), 0) << cut;
}

}  // namespace

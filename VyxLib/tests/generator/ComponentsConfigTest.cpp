// Components configurations: every version's records, includes, trees and
// options, and the faults a mod's file may hold.
#include <gtest/gtest.h>

#include <string>

#include "VyxLib/generator/Generator.h"
#include "VyxLib/tests/generator/GeneratorTestSupport.h"

namespace {

using generatortest::Dump;

class ComponentsConfigTest : public generatortest::FileFixture {
protected:
    // Reads `text` as the top-level file "<name>.txt".
    int Load(const std::string& text, const std::string& name = "map") { return Load(generator, text, name); }
    // Takes the generator explicitly so that table-driven tests can give each case a new one. The
    // file is rewritten under the same name on each call, so only the latest text for a name
    // exists on disk.
    int Load(Generator& target, const std::string& text, const std::string& name = "map")
    {
        // A result of -1 does not mean that nothing was kept: components read before the fault can
        // remain in the target, which FaultsOfModFiles relies on.
        return target.LoadComponentsConfig(Write(name + ".txt", text), 0);
    }

    // Google Test constructs a new fixture for each TEST_F, so this generator starts empty in each
    // test but carries its state from one load to the next within a test.
    Generator generator;
};

// Order matters in the trees. A TREE option names a tree defined earlier, and a COMP option takes
// a node read earlier in the same tree, so roof stands before house and house is left over as the
// root. The house has two subcomponents and two SUBCOMPONENT entries: the first lists two options,
// the second none, which gives slot 0 two nodes and leaves slot 1 empty. The text after a
// semicolon is skipped.
const char* const kVersion16 = R"(CONFIG_VERSION 16
COMPONENTS_CONFIG
  SKYBOX "sky/day.mdl"
  COMPONENTS
    COMPONENT
      NAME house
      XSIZE 400
      YSIZE 300
      ZSIZE 250
      LEVELS 2
      MODELS
        MDL_VARIANT
          MODEL_ROT 90
          MODEL_MIRROR 1
          MODEL_PARTICLE FALSE
          MODEL "models/house.mdl"
          LMAP_MDL ""
          DUMMY_MDL "models/house_dummy.mdl"
          MINIMAP_MDL ""
          BSP_MDL "models/house_bsp.txt"
          LIGHTS "lights/house.txt"
          LIGHTS_DAY "lights/day.txt"
          LIGHTS_TWL "lights/dusk.txt"
        END_OF_MDL_VARIANT
        MDL_VARIANT
          MODEL_PARTICLE TRUE
          MODEL "fx/smoke.par"
          DUMMY_MDL "fx/smoke_dummy.mdl"
          BSP_MDL "fx/smoke_bsp.txt"
          LIGHTS "fx/lights.txt"
        END_OF_MDL_VARIANT
      END_OF_MODELS
      SUBCOMPONENTS ; desc posx posy posz xsize ysize zsize startlevel levels
        SUBCOMPONENT door 10 0 0 100 20 200 0 1
        SUBCOMPONENT attic 0 0 250 400 300 50 1 1
      END_OF_SUBCOMPONENTS
      PROPERTIES ; name type count data
        PROPERTY hp CPT_INT 2 100 200
        PROPERTY weight CPT_FLOAT 1 2.5
        PROPERTY tags CPT_STRING 2
          "old"
          "red brick"
        PROPERTY plan CPT_FILE 1
          "plans/house.txt"
      END_OF_PROPERTIES
      SOUNDS
        SOUND
          FILE_NAME "snd/hum.wav"
          POS 1 2 3
          VOLUME 0.5
        END_OF_SOUND
      END_OF_SOUNDS
      EFFECTS
        EFFECT
          NAME "fx/chimney.par"
        END_OF_EFFECT
      END_OF_EFFECTS
    END_OF_COMPONENT
    COMPONENT
      NAME door
      XSIZE 100
      YSIZE 20
      ZSIZE 200
      LEVELS 1
    END_OF_COMPONENT
    COMPONENT
      NAME roof
      XSIZE 400
      YSIZE 300
      ZSIZE 50
      LEVELS 1
    END_OF_COMPONENT
  END_OF_COMPONENTS
  TREES
    TREE doorway 0 1 0 LOGICAL_TYPE Door
      NODE
        NAME door
        SUBCOMPONENTS
        END_OF_SUBCOMPONENTS
      END_OF_NODE
    END_OF_TREE
    TREE block 1 0 1 LOGICAL_TYPE Building
      NODE
        NAME roof
        SCENE_SAVES
          SCENE_SAVE_BEGIN
            SCENE_SAVE_DAYTIME 2
            SAVED_SCENE_PATH "saves/a"
            SAVED_SCENE_VARIANT_STRING "01"
          SCENE_SAVE_END
        END_OF_SCENE_SAVES
        SUBCOMPONENTS
        END_OF_SUBCOMPONENTS
      END_OF_NODE
      NODE
        NAME house
        SUBCOMPONENTS
          SUBCOMPONENT 2 TREE doorway 90 1 0 0 1 LOGICAL_TYPE Door ROT_X 5 SCALE 2 COMP roof 180 2 0 1 0 LOGICAL_TYPE Trample ROT_Y -15
          SUBCOMPONENT 0
        END_OF_SUBCOMPONENTS
      END_OF_NODE
    END_OF_TREE
  END_OF_TREES
  PRIMARY_TREES
    TREE block
  END_OF_PRIMARY_TREES
END_OF_COMPONENTS_CONFIG
CAMERA_LIMITS
  BBOX_FROM -10 -20 0
  BBOX_TO 5000 6000 700
  ZOOM_RANGE 800 2500
  ANGLE_RANGE 30 60
END_OF_CAMERA_LIMITS
LIGHT_PROFILES
  LIGHT_PROFILE
    ENABLED TRUE
  END_OF_LIGHT_PROFILE
END_OF_LIGHT_PROFILES
)";

// Version 0: "MODEL" lines with an angle, options without mirror bits or
// flags, no tree header values; the box comes from the tree roots.
const char* const kVersion0 = R"(COMPONENTS_CONFIG
  COMPONENTS
    COMPONENT
      NAME hut XSIZE 100 YSIZE 100 ZSIZE 50
      MODELS
        MODEL 180 "m/hut.mdl"
        DUMMY_MDL "m/hut_dummy.mdl"
        BSP_MDL "m/hut_bsp.txt"
        MODEL 270 "m/hut2.mdl"
        LIGHTS "l/hut.txt"
        PLTBSP_MDL "x"
      END_OF_MODELS
    END_OF_COMPONENT
    COMPONENT
      NAME yard XSIZE 300 YSIZE 200 ZSIZE 10
      SUBCOMPONENTS SUBCOMPONENT spot 0 0 0 100 100 50 0 1 END_OF_SUBCOMPONENTS
    END_OF_COMPONENT
  END_OF_COMPONENTS
  TREES
    TREE farm
      NODE NAME hut END_OF_NODE
      NODE NAME yard SUBCOMPONENTS SUBCOMPONENT 1 COMP hut 90 END_OF_SUBCOMPONENTS END_OF_NODE
    END_OF_TREE
  END_OF_TREES
END_OF_COMPONENTS_CONFIG
)";

// Version 1: options carry mirror bits; version 9: tree headers with three
// flags and options with all three.
const char* const kVersion1 = R"(CONFIG_VERSION 1
COMPONENTS_CONFIG
  COMPONENTS
    COMPONENT NAME a XSIZE 10 YSIZE 20 ZSIZE 30 SUBCOMPONENTS SUBCOMPONENT s 0 0 0 1 1 1 0 1 END_OF_SUBCOMPONENTS END_OF_COMPONENT
    COMPONENT NAME b END_OF_COMPONENT
  END_OF_COMPONENTS
  TREES
    TREE t NODE NAME b END_OF_NODE NODE NAME a SUBCOMPONENTS SUBCOMPONENT 1 COMP b 90 3 END_OF_SUBCOMPONENTS END_OF_NODE END_OF_TREE
  END_OF_TREES
END_OF_COMPONENTS_CONFIG
)";

// The option's flags are combined with those of the tree it names: first has 1 0 1 and the option
// adds 0 1 0, so the node ends with 111, while its mirror value 4 comes from the option alone. The
// BBOX_TO line holds 1 1 1, a box that would be seen in the result if the limits block were read
// at this version.
const char* const kVersion9 = R"(CONFIG_VERSION 9
COMPONENTS_CONFIG
  COMPONENTS
    COMPONENT NAME wide XSIZE 1000 YSIZE 800 ZSIZE 300 SUBCOMPONENTS SUBCOMPONENT s 0 0 0 1 1 1 0 1 END_OF_SUBCOMPONENTS END_OF_COMPONENT
    COMPONENT NAME long XSIZE 600 YSIZE 1200 ZSIZE 100 END_OF_COMPONENT
  END_OF_COMPONENTS
  TREES
    TREE first 1 0 1 NODE NAME long END_OF_NODE END_OF_TREE
    TREE second 0 1 0
      NODE NAME wide SUBCOMPONENTS SUBCOMPONENT 1 TREE first 0 4 0 1 0 END_OF_SUBCOMPONENTS END_OF_NODE
    END_OF_TREE
  END_OF_TREES
END_OF_COMPONENTS_CONFIG
CAMERA_LIMITS BBOX_TO 1 1 1 END_OF_CAMERA_LIMITS
)";

// Version 12: saved-scene blocks after tree headers and tree options, node
// saved scenes appended at each variant string.
const char* const kVersion12 = R"(CONFIG_VERSION 12
COMPONENTS_CONFIG
  COMPONENTS
    COMPONENT NAME a SUBCOMPONENTS SUBCOMPONENT s 0 0 0 1 1 1 0 1 END_OF_SUBCOMPONENTS END_OF_COMPONENT
    COMPONENT NAME b END_OF_COMPONENT
  END_OF_COMPONENTS
  TREES
    TREE leaf 0 0 0 LOGICAL_TYPE Ground SAVED_SCENE_PATH "p" SAVED_SCENE_VARIANT_STRING "v" FOO END_OF_SCENE_SAVES
      NODE NAME b SCENE_SAVES SAVED_SCENE_PATH "n1" SAVED_SCENE_VARIANT_STRING "1" SAVED_SCENE_PATH "n2" SAVED_SCENE_VARIANT_STRING "2" END_OF_SCENE_SAVES END_OF_NODE
    END_OF_TREE
    TREE top 0 0 0 LOGICAL_TYPE Pavement END_OF_SCENE_SAVES
      NODE NAME a SUBCOMPONENTS
        SUBCOMPONENT 1 TREE leaf 0 0 0 0 0 LOGICAL_TYPE Ground SCENE_SAVES SAVED_SCENE_PATH "o" KEY "ov" BOGUS END_OF_SCENE_SAVES
      END_OF_SUBCOMPONENTS END_OF_NODE
    END_OF_TREE
  END_OF_TREES
END_OF_COMPONENTS_CONFIG
CAMERA_LIMITS END_OF_CAMERA_LIMITS
)";

// Version 15: framed node saved scenes.
const char* const kVersion15 = R"(CONFIG_VERSION 15
COMPONENTS_CONFIG
  COMPONENTS COMPONENT NAME b END_OF_COMPONENT END_OF_COMPONENTS
  TREES
    TREE t 0 0 0 LOGICAL_TYPE Ground
      NODE NAME b SCENE_SAVES
        SCENE_SAVE_BEGIN SAVED_SCENE_PATH "a" SAVED_SCENE_VARIANT_STRING "0" SCENE_SAVE_END
        SCENE_SAVE_BEGIN SCENE_SAVE_DAYTIME 3 SAVED_SCENE_PATH "b" SAVED_SCENE_VARIANT_STRING "1" SCENE_SAVE_END
      END_OF_SCENE_SAVES END_OF_NODE
    END_OF_TREE
  END_OF_TREES
END_OF_COMPONENTS_CONFIG
CAMERA_LIMITS END_OF_CAMERA_LIMITS
)";

// The dump is compared as a whole string, so a change to Dump's layout, to a default value or to
// the order of records breaks all cases at once. Defaults seen here are one level, scale 1, zoom
// 1000 to 3000 and angle 20 to 70.
TEST_F(ComponentsConfigTest, EveryVersionReadsIntoTheRecords)
{
    // Expected text follows from the file by a few rules. An empty MINIMAP_MDL derives a name, so
    // models/house.mdl gives models/house_minimap.txt, while an empty LMAP_MDL stays empty. A
    // particle variant drops its dummy, collision and light files. In version 16 the door node
    // gets flags 011 from doorway's 0 1 0 joined with the option's 0 0 1, and tree 0 because it
    // came through a TREE option; nodes from COMP options show tree -1.
    const struct {
        // Only a label for failure messages. The version that is read comes from the text's
        // CONFIG_VERSION line, and text without that line is read as version 0.
        const char* version;
        // Missing lines are part of what is covered: hut has no LEVELS and gets 1, and the version
        // 12 components have no sizes and get 0, which also makes that sample's camera box empty.
        const char* text;
        // Saved scenes print as path, variant string and daytime, with daytime 1 when none is
        // given. A node's list begins with an empty entry and its own scenes are appended, so
        // version 15 gives [||1] [a|0|1] [b|1|3]. Scenes on an option replace that list instead:
        // in version 12 the node under top shows just [o|ov|1], without n1 and n2. The scene "p"
        // after leaf's header appears nowhere in the dump.
        const char* dump;
    } cases[] = {
        {"16", kVersion16,
         "component house 400x300x250 levels 2\n"
         "  variant models/house.mdl rot 90 mirror 1 particle 0 dummy 'models/house_dummy.mdl' minimap "
         "'models/house_minimap.txt' lmap '' bsp 'models/house_bsp.txt' lights 'lights/house.txt' 'lights/day.txt' ''\n"
         "  variant fx/smoke.par rot 0 mirror 0 particle 1 dummy '' minimap '' lmap '' bsp '' lights '' '' ''\n"
         "  sub door 10 0 0 100 20 200 0 1\n"
         "  sub attic 0 0 250 400 300 50 1 1\n"
         "  property hp type 1 count 2: 100 200\n"
         "  property weight type 2 count 1: 2.5\n"
         "  property tags type 3 count 2: old red brick\n"
         "  property plan type 4 count 1: plans/house.txt\n"
         "  sound snd/hum.wav at 1 2 3 volume 0.5\n"
         "  effect fx/chimney.par at 0 0 0\n"
         "component door 100x20x200 levels 1\n"
         "component roof 400x300x50 levels 1\n"
         "tree doorway\n"
         "  node door angle 0 mirror 0 flags 010 type 4 rot 0 0 scale 1 tree -1 saves [||1]\n"
         "tree block\n"
         "  node house angle 0 mirror 0 flags 101 type 3 rot 0 0 scale 1 tree -1 saves [||1]\n"
         "    slot 0\n"
         "      node door angle 90 mirror 1 flags 011 type 4 rot 5 0 scale 2 tree 0 saves [||1]\n"
         "      node roof angle 180 mirror 2 flags 010 type 5 rot 0 -15 scale 1 tree -1 saves [||1] [saves/a|01|2]\n"
         "    slot 1\n"
         "primary 1\n"
         "included\n"
         "skybox 'sky/day.mdl'\n"
         "limits -10 -20 0 to 5000 6000 700 zoom 800 2500 angle 30 60\n"
         "profiles 1\n"},
        {"0", kVersion0,
         "component hut 100x100x50 levels 1\n"
         "  variant m/hut.mdl rot 180 mirror 0 particle 0 dummy 'm/hut_dummy.mdl' minimap '' lmap '' bsp "
         "'m/hut_bsp.txt' lights '' '' ''\n"
         "  variant m/hut2.mdl rot 270 mirror 0 particle 0 dummy '' minimap '' lmap '' bsp '' lights 'l/hut.txt' '' "
         "''\n"
         "component yard 300x200x10 levels 1\n"
         "  sub spot 0 0 0 100 100 50 0 1\n"
         "tree farm\n"
         "  node yard angle 0 mirror 0 flags 000 type 0 rot 0 0 scale 1 tree -1 saves [||1]\n"
         "    slot 0\n"
         "      node hut angle 90 mirror 0 flags 000 type 0 rot 0 0 scale 1 tree -1 saves [||1]\n"
         "primary\n"
         "included\n"
         "skybox ''\n"
         "limits 0 0 0 to 300 200 10 zoom 1000 3000 angle 20 70\n"
         "profiles 0\n"},
        {"1", kVersion1,
         "component a 10x20x30 levels 1\n"
         "  sub s 0 0 0 1 1 1 0 1\n"
         "component b 0x0x0 levels 1\n"
         "tree t\n"
         "  node a angle 0 mirror 0 flags 000 type 0 rot 0 0 scale 1 tree -1 saves [||1]\n"
         "    slot 0\n"
         "      node b angle 90 mirror 3 flags 000 type 0 rot 0 0 scale 1 tree -1 saves [||1]\n"
         "primary\n"
         "included\n"
         "skybox ''\n"
         "limits 0 0 0 to 10 20 30 zoom 1000 3000 angle 20 70\n"
         "profiles 0\n"},
        {"9", kVersion9,
         "component wide 1000x800x300 levels 1\n"
         "  sub s 0 0 0 1 1 1 0 1\n"
         "component long 600x1200x100 levels 1\n"
         "tree first\n"
         "  node long angle 0 mirror 0 flags 101 type 0 rot 0 0 scale 1 tree -1 saves [||1]\n"
         "tree second\n"
         "  node wide angle 0 mirror 0 flags 010 type 0 rot 0 0 scale 1 tree -1 saves [||1]\n"
         "    slot 0\n"
         "      node long angle 0 mirror 4 flags 111 type 0 rot 0 0 scale 1 tree 0 saves [||1]\n"
         "primary\n"
         "included\n"
         "skybox ''\n"
         "limits 0 0 0 to 1000 1200 300 zoom 1000 3000 angle 20 70\n"
         "profiles 0\n"},
        {"12", kVersion12,
         "component a 0x0x0 levels 1\n"
         "  sub s 0 0 0 1 1 1 0 1\n"
         "component b 0x0x0 levels 1\n"
         "tree leaf\n"
         "  node b angle 0 mirror 0 flags 000 type 1 rot 0 0 scale 1 tree -1 saves [||1] [n1|1|1] [n2|2|1]\n"
         "tree top\n"
         "  node a angle 0 mirror 0 flags 000 type 2 rot 0 0 scale 1 tree -1 saves [||1]\n"
         "    slot 0\n"
         "      node b angle 0 mirror 0 flags 000 type 1 rot 0 0 scale 1 tree 0 saves [o|ov|1]\n"
         "primary\n"
         "included\n"
         "skybox ''\n"
         "limits 0 0 0 to 0 0 0 zoom 1000 3000 angle 20 70\n"
         "profiles 0\n"},
        {"15", kVersion15,
         "component b 0x0x0 levels 1\n"
         "tree t\n"
         "  node b angle 0 mirror 0 flags 000 type 1 rot 0 0 scale 1 tree -1 saves [||1] [a|0|1] [b|1|3]\n"
         "primary\n"
         "included\n"
         "skybox ''\n"
         "limits 0 0 0 to 0 0 0 zoom 1000 3000 angle 20 70\n"
         "profiles 0\n"},
    };
    for (const auto& c : cases) {
        // A new generator per case keeps a skybox, limits or light profiles from the version 16
        // sample from hiding a missing default in the later ones.
        Generator fresh;
        EXPECT_EQ(Load(fresh, c.text), 0) << "version " << c.version;
        EXPECT_EQ(Dump(fresh), c.dump) << "version " << c.version;
    }
}

// A top-level version-10 file with its body inside "COMPONENTS_CONFIG": tree
// headers carry three flags, options an angle, mirror bits and three flags.
std::string File(const std::string& body, int version = 10)
{
    // The zoom range 1 to 2 differs from the default 1000 to 3000, so a test can tell that the
    // top-level limits block was reached after the body.
    return "CONFIG_VERSION " + std::to_string(version) + "\nCOMPONENTS_CONFIG\n" + body +
           "\nEND_OF_COMPONENTS_CONFIG\nCAMERA_LIMITS ZOOM_RANGE 1 2 END_OF_CAMERA_LIMITS\n";
}

// Component a has one subcomponent and so can hold options; b has none and serves as a leaf. The
// trailing space is needed because bodies are appended directly: without it, END_OF_COMPONENTS
// would run into the next keyword.
const char* const kPlainComponents =
    "COMPONENTS COMPONENT NAME a SUBCOMPONENTS SUBCOMPONENT s 0 0 0 1 1 1 0 1 "
    "END_OF_SUBCOMPONENTS END_OF_COMPONENT COMPONENT NAME b END_OF_COMPONENT "
    "END_OF_COMPONENTS ";

// The angle is part of the MODEL line only in the old format, so the text is written out here
// without File, whose header would select version 10. kVersion0 holds the accepted counterparts,
// 180 and 270.
TEST_F(ComponentsConfigTest, Version0WithAnOddAngleFailsTheComponent)
{
    EXPECT_EQ(Load("COMPONENTS_CONFIG COMPONENTS COMPONENT NAME bent MODELS MODEL 45 \"m/bent.mdl\" END_OF_MODELS "
                   "END_OF_COMPONENT END_OF_COMPONENTS END_OF_COMPONENTS_CONFIG"),
              -1);
    // The fault lies inside the component, before its end line, so the half-read record must not
    // be added.
    EXPECT_TRUE(generator.GetComponents().empty());
}

TEST_F(ComponentsConfigTest, OldVersionsTakeTheBoxFromTheTreeRoots)
{
    ASSERT_EQ(Load(kVersion9), 0);
    // The reference points into the generator, so no further load may come between taking it and
    // the checks below.
    const jrx::SAABox3& box = generator.GetCameraLimits().box;
    EXPECT_EQ(box.min.x, 0.0f);
    EXPECT_EQ(box.min.y, 0.0f);
    EXPECT_EQ(box.min.z, 0.0f);
    EXPECT_EQ(box.max.x, 1000.0f);
    // The box takes the largest extent per axis over all roots. Here x and z come from wide
    // (1000x800x300) and y from long (600x1200x100); taking just one root would give 800 for y or
    // 600 for x.
    EXPECT_EQ(box.max.y, 1200.0f);
    EXPECT_EQ(box.max.z, 300.0f);
    EXPECT_EQ(generator.GetCameraLimits().zoomRange[0], 1000) << "no limits block is read before version 10";
}

TEST_F(ComponentsConfigTest, IncludesDifferingInCaseAreReadOnce)
{
    // This file has no CONFIG_VERSION line, so its tree header carries no flags, while the version
    // 10 map's header does. Each file is read by its own version, not by that of the file
    // including it.
    Write("parts.txt",
          "COMPONENTS_CONFIG SKYBOX \"sky/parts.mdl\" COMPONENTS COMPONENT NAME part END_OF_COMPONENT "
          "END_OF_COMPONENTS TREES TREE inc NODE NAME part END_OF_NODE END_OF_TREE END_OF_TREES "
          "PRIMARY_TREES TREE inc END_OF_PRIMARY_TREES END_OF_COMPONENTS_CONFIG");
    // The tree own uses part, which exists only through the include, so the INCLUDE lines have to
    // come before the TREES block. The second spelling differs only in case and must add nothing.
    ASSERT_EQ(Load(File("INCLUDE \"generatortest/parts.txt\" INCLUDE \"generatortest/PARTS.txt\" "
                        "TREES TREE own 0 0 0 NODE NAME part END_OF_NODE END_OF_TREE END_OF_TREES")),
              0);
    ASSERT_EQ(generator.GetComponents().size(), 1u);
    EXPECT_TRUE(generator.GetComponents()[0]->fromInclude);
    ASSERT_EQ(generator.GetTrees().size(), 2u);
    EXPECT_TRUE(generator.GetTrees()[0].fromInclude);
    EXPECT_EQ(generator.GetTrees()[1].root->component, generator.GetComponents()[0].get())
        << "an included component is found by name";
    EXPECT_TRUE(generator.GetPrimaryTrees().empty()) << "an included file lists no primary trees";
    EXPECT_EQ(generator.GetTreeIndex(), 1) << "without primary trees the last tree is built";
    // The list keeps the spelling of the first INCLUDE line; the second one leaves no entry.
    EXPECT_EQ(generator.GetIncludedFiles(), std::vector<std::string>{"generatortest/parts.txt"});
    EXPECT_EQ(generator.GetSkyBoxName(), "sky/parts.mdl");
    EXPECT_EQ(generator.GetCameraLimits().zoomRange[1], 2) << "the top-level file's limits";
}

TEST_F(ComponentsConfigTest, AnIncludeOfAFileStillBeingReadFails)
{
    // The include stands before B's component, so finding fromB afterwards shows that B went on
    // reading past the include that failed.
    Write("b.txt",
          "COMPONENTS_CONFIG INCLUDE \"generatortest/A.txt\" COMPONENTS COMPONENT NAME fromB "
          "END_OF_COMPONENT END_OF_COMPONENTS END_OF_COMPONENTS_CONFIG");
    // The map is saved as a.txt because B asks for A.txt: the check against files still being read
    // has to ignore case too. The load still returns 0, since a failed include does not by itself
    // fail the file that names it.
    ASSERT_EQ(Load(File("INCLUDE \"generatortest/b.txt\" " + std::string(kPlainComponents)), "a"), 0);
    EXPECT_EQ(generator.GetIncludedFiles(), std::vector<std::string>{"generatortest/b.txt"})
        << "B is read whole, its include of A fails";
    // One component from B plus a and b from the map. Reading the map a second time through B
    // would have added more.
    EXPECT_EQ(generator.GetComponents().size(), 3u);
}

// Each level's file stays open only while it is read: a chain far longer
// than the load streams that can be open at once reads whole, and the file
// that includes goes on after each include where it stopped.
TEST_F(ComponentsConfigTest, IncludesNestThirtyTwoFilesDeepAndNoDeeper)
{
    // f1 includes f2 ... f32, each with a component named after itself
    // before its include and one after it. `next` is what f32 includes.
    const auto chain = [this](const std::string& next) {
        for (int i = 1; i <= 32; ++i) {
            const std::string n = std::to_string(i);
            // Files 1 to 31 name their successor. The last one names `next`, or has no INCLUDE
            // line when that is empty, which sets the depth of the whole chain.
            const std::string include = i < 32 ? "generatortest/f" + std::to_string(i + 1) + ".txt" : next;
            Write("f" + n + ".txt",
                  "COMPONENTS_CONFIG COMPONENTS COMPONENT NAME before" + n + " END_OF_COMPONENT END_OF_COMPONENTS " +
                      (include.empty() ? "" : "INCLUDE \"" + include + "\" ") + "COMPONENTS COMPONENT NAME after" + n +
                      " END_OF_COMPONENT END_OF_COMPONENTS END_OF_COMPONENTS_CONFIG");
        }
    };
    chain("");
    ASSERT_EQ(Load(File("INCLUDE \"generatortest/f1.txt\" " + std::string(kPlainComponents))), 0);
    // Two components from each of 32 files and two from the map make 66. Indexes 0 to 31 hold
    // before1 to before32 on the way down, 32 to 63 hold after32 to after1 on the way back up, and
    // 64 and 65 hold a and b.
    ASSERT_EQ(generator.GetComponents().size(), 2u * 32 + 2);
    EXPECT_EQ(generator.GetComponents()[31]->name, "before32");
    EXPECT_EQ(generator.GetComponents()[32]->name, "after32");
    EXPECT_EQ(generator.GetComponents()[33]->name, "after31") << "f31 goes on after its include";
    EXPECT_EQ(generator.GetComponents()[63]->name, "after1");
    EXPECT_EQ(generator.GetComponents()[65]->name, "b") << "and so does the map file";
    EXPECT_EQ(generator.GetIncludedFiles().size(), 32u);

    Write("f33.txt", "COMPONENTS_CONFIG END_OF_COMPONENTS_CONFIG");
    // Rewrites all 32 files, although only f32 differs, now including f33 and so making the chain
    // one file too deep.
    chain("generatortest/f33.txt");
    // Going over the depth limit fails the whole load, unlike an include that is circular or
    // faulty, after which the including file carries on and returns 0.
    EXPECT_EQ(Load(File("INCLUDE \"generatortest/f1.txt\" " + std::string(kPlainComponents))), -1);
    EXPECT_TRUE(generator.GetComponents().empty()) << "a map nesting 33 includes is refused whole";
    // The overrun names the cause, so a load that failed for some other reason would not pass
    // here.
    EXPECT_EQ(generator.GetReadBudget().GetOverrun(), MapReadBudget::orIncludeDepth);
}

TEST_F(ComponentsConfigTest, AFailedIncludeIsReadAgain)
{
    // The component is complete before the unknown keyword, so it stays even though the file
    // around it fails.
    Write("bad.txt",
          "COMPONENTS_CONFIG COMPONENTS COMPONENT NAME once END_OF_COMPONENT END_OF_COMPONENTS "
          "NONSENSE END_OF_COMPONENTS_CONFIG");
    // A file enters the included list only when its read succeeds. The second INCLUDE therefore
    // finds no entry and reads the file again, and the repeated component name is accepted as a
    // second record.
    ASSERT_EQ(Load(File("INCLUDE \"generatortest/bad.txt\" INCLUDE \"generatortest/bad.txt\"")), 0);
    EXPECT_TRUE(generator.GetIncludedFiles().empty());
    EXPECT_EQ(generator.GetComponents().size(), 2u) << "read twice";
}

TEST_F(ComponentsConfigTest, TheTreeToBuild)
{
    // The trees get indexes 0 (one), 1 (two) and 2 (one again). The repeated name makes the lookup
    // order visible: a search from the end would resolve "one" to 2.
    const std::string trees =
        std::string(kPlainComponents) +
        "TREES TREE one 0 0 0 NODE NAME b END_OF_NODE END_OF_TREE TREE two 0 0 0 NODE NAME b END_OF_NODE "
        "END_OF_TREE TREE one 0 0 0 NODE NAME a END_OF_NODE END_OF_TREE END_OF_TREES ";
    ASSERT_EQ(Load(File(trees)), 0);
    EXPECT_EQ(generator.GetTreeIndex(), 2) << "the last tree";
    // Primary names are resolved to indexes in the order listed, and the first resolved entry is
    // the tree to build, in place of the last tree.
    ASSERT_EQ(Load(File(trees + "PRIMARY_TREES TREE one TREE two END_OF_PRIMARY_TREES")), 0);
    EXPECT_EQ(generator.GetPrimaryTrees(), (std::vector<int>{0, 1})) << "the first of a name";
    EXPECT_EQ(generator.GetTreeIndex(), 0);
    // Only index 1 is left after "none" is passed over, and the load still succeeds; an unknown
    // name here is not a fault, as it is in a TREE option.
    ASSERT_EQ(Load(File(trees + "PRIMARY_TREES TREE none TREE two END_OF_PRIMARY_TREES")), 0);
    EXPECT_EQ(generator.GetTreeIndex(), 1) << "an entry naming no tree is skipped";
}

TEST_F(ComponentsConfigTest, VariantBlocks)
{
    // A MODEL line creates a variant from the rotation, mirror and particle values read so far in
    // the block. The first therefore gets the defaults, and the second gets 90, 2 and TRUE from
    // the lines between the two. File lines such as DUMMY_MDL apply to the latest variant.
    ASSERT_EQ(Load(File("COMPONENTS COMPONENT NAME c MODELS MDL_VARIANT MODEL \"m/one.mdl\" MODEL_ROT 90 "
                        "MODEL_MIRROR 2 MODEL_PARTICLE TRUE MODEL \"fx/two.par\" DUMMY_MDL \"fx/d_dummy.mdl\" "
                        "MINIMAP_MDL \"\" PLTBSP_MDL \"fx/b.txt\" LMAP_MDL \"l\" LIGHTS \"l\" LIGHTS_DAY \"d\" "
                        "LIGHTS_NGHT \"n\" END_OF_MDL_VARIANT END_OF_MODELS END_OF_COMPONENT END_OF_COMPONENTS")),
              0);
    ASSERT_EQ(generator.GetComponents().size(), 1u);
    const auto& variants = generator.GetComponents()[0]->variants;
    ASSERT_EQ(variants.size(), 2u) << "two MODEL lines, two variants";
    EXPECT_EQ(variants[0].rotation, 0.0f) << "values after MODEL affect only a later MODEL";
    EXPECT_FALSE(variants[0].isParticle);
    EXPECT_EQ(variants[1].rotation, 90.0f);
    EXPECT_EQ(variants[1].mirror, 2);
    EXPECT_TRUE(variants[1].isParticle);
    const ModelVariant& particle = variants[1];
    EXPECT_EQ(particle.modelFile, "fx/two.par");
    // MINIMAP_MDL is empty here, which for a model variant would derive a name from the model
    // file; a particle must get none. The list holds pointers so that the loop looks at the
    // variant's own strings.
    for (const std::string* ignored :
         {&particle.dummyFile, &particle.minimapFile, &particle.collisionFile, &particle.lightMapFile,
          &particle.lightFile, &particle.dayLightFile, &particle.nightLightFile})
        EXPECT_EQ(*ignored, "") << "a particle variant ignores the other lines";
    EXPECT_EQ(particle.particle, nullptr) << "a missing file loads nothing";
}

TEST_F(ComponentsConfigTest, DerivedNamesOfShortModelNames)
{
    // The collision name is derived only when the dummy file can be found, so this one has to
    // exist before the load. The second variant's "short" is never written.
    Write("d_dummy.mdl", "DUMMY_MODEL");
    ASSERT_EQ(Load(File("COMPONENTS COMPONENT NAME c MODELS MDL_VARIANT MODEL \"m.x\" MINIMAP_MDL \"\" "
                        "DUMMY_MDL \"generatortest/d_dummy.mdl\" END_OF_MDL_VARIANT MDL_VARIANT MODEL "
                        "\"models/tank.mdl\" MINIMAP_MDL \"\" DUMMY_MDL \"short\" END_OF_MDL_VARIANT END_OF_MODELS "
                        "END_OF_COMPONENT END_OF_COMPONENTS")),
              0);
    const auto& variants = generator.GetComponents()[0]->variants;
    // Deriving the minimap name cuts four characters, the length of ".mdl", before adding
    // "_minimap.txt". "m.x" has three, so there is nothing valid to cut.
    EXPECT_EQ(variants[0].minimapFile, "") << "a model name shorter than four characters gives none";
    // "dummy.mdl" is the nine characters cut: "generatortest/d_" remains and "bsp.txt" is added.
    // Neither variant has a BSP_MDL line, so the name can only come from the dummy.
    EXPECT_EQ(variants[0].collisionFile, "generatortest/d_bsp.txt") << "the dummy's last nine characters replaced";
    EXPECT_EQ(variants[1].minimapFile, "models/tank_minimap.txt");
    EXPECT_EQ(variants[1].collisionFile, "") << "a missing dummy file gives no collision name";
}

TEST_F(ComponentsConfigTest, PendingNodesAndEmptyTrees)
{
    // Nodes wait in a list in reading order: b, b, a. While a is read, its COMP option takes the
    // first b out of the list. At the end of the tree the list holds the second b and then a, and
    // its first entry becomes the root.
    ASSERT_EQ(Load(File(std::string(kPlainComponents) +
                        "TREES TREE empty 0 0 0 END_OF_TREE TREE t 0 0 0 NODE NAME b END_OF_NODE NODE NAME b "
                        "END_OF_NODE NODE NAME a SUBCOMPONENTS SUBCOMPONENT 1 COMP b 0 0 0 0 0 "
                        "END_OF_SUBCOMPONENTS END_OF_NODE END_OF_TREE END_OF_TREES")),
              0);
    ASSERT_EQ(generator.GetTrees().size(), 1u) << "a tree without nodes adds no tree";
    const GeneratorNode& root = *generator.GetTrees()[0].root;
    EXPECT_EQ(root.component->name, "b") << "COMP took the first pending b; the second is the first still pending";
    // Node a would have one slot, so an empty list confirms that the root is the plain b and not
    // a.
    EXPECT_TRUE(root.slots.empty());
}

// Each body holds one fault and must give -1. The counts then tell how much was kept: a fault
// inside a component loses that component and those after it, such as q and w, while a fault in
// the trees leaves the two plain components in place.
TEST_F(ComponentsConfigTest, FaultsOfModFiles)
{
    const struct {
        const char* what;
        std::string body;
        // A negative mirror is the exception among the component faults: the load fails but its
        // component is still there, hence 1.
        size_t components;
        // A tree is added only once it has been read to its end, so a fault within it leaves this
        // at 0.
        size_t trees;
    } cases[] = {
        {"node naming no component",
         std::string(kPlainComponents) + "TREES TREE t 0 0 0 NODE NAME zzz END_OF_NODE END_OF_TREE END_OF_TREES", 2, 0},
        {"COMP matching no pending node",
         std::string(kPlainComponents) + "TREES TREE t 0 0 0 NODE NAME a SUBCOMPONENTS SUBCOMPONENT 1 COMP b 0 0 0 0 0 "
                                         "END_OF_SUBCOMPONENTS END_OF_NODE END_OF_TREE END_OF_TREES",
         2, 0},
        {"TREE option naming no tree",
         std::string(kPlainComponents) +
             "TREES TREE t 0 0 0 NODE NAME a SUBCOMPONENTS SUBCOMPONENT 1 TREE zz 0 0 0 0 0 "
             "END_OF_SUBCOMPONENTS END_OF_NODE END_OF_TREE END_OF_TREES",
         2, 0},
        {"property of a fifth type",
         "COMPONENTS COMPONENT NAME p PROPERTIES PROPERTY x CPT_BLOB 1 2 END_OF_PROPERTIES END_OF_COMPONENT "
         "COMPONENT NAME q END_OF_COMPONENT END_OF_COMPONENTS",
         0, 0},
        {"variant line before the first MODEL",
         "COMPONENTS COMPONENT NAME v MODELS MDL_VARIANT DUMMY_MDL \"d\" MODEL \"m\" END_OF_MDL_VARIANT "
         "END_OF_MODELS END_OF_COMPONENT COMPONENT NAME w END_OF_COMPONENT END_OF_COMPONENTS",
         0, 0},
        {"an option keyword of neither kind ends the read",
         std::string(kPlainComponents) + "TREES TREE t 0 0 0 NODE NAME a SUBCOMPONENTS SUBCOMPONENT 1 NODE b 0 0 0 0 0 "
                                         "END_OF_SUBCOMPONENTS END_OF_NODE END_OF_TREE END_OF_TREES",
         2, 0},
        {"a count beyond the input",
         std::string(kPlainComponents) + "TREES TREE t 0 0 0 NODE NAME a SUBCOMPONENTS SUBCOMPONENT 2000000000 COMP b "
                                         "END_OF_SUBCOMPONENTS END_OF_NODE END_OF_TREE END_OF_TREES",
         2, 0},
        {"a property count beyond the input",
         "COMPONENTS COMPONENT NAME p PROPERTIES PROPERTY x CPT_INT 2000000000 1 END_OF_PROPERTIES "
         "END_OF_COMPONENT END_OF_COMPONENTS",
         0, 0},
        {"an unknown body keyword", std::string(kPlainComponents) + "BODYWORK", 2, 0},
        {"a negative mirror keeps the variant",
         "COMPONENTS COMPONENT NAME m MODELS MDL_VARIANT MODEL_MIRROR -1 "
         "MODEL \"m\" END_OF_MDL_VARIANT END_OF_MODELS END_OF_COMPONENT "
         "END_OF_COMPONENTS",
         1, 0},
        {"an unknown line inside a sound drops the component",
         "COMPONENTS COMPONENT NAME s SOUNDS SOUND VOLUME 2 HUM 3 END_OF_SOUND END_OF_SOUNDS END_OF_COMPONENT "
         "END_OF_COMPONENTS",
         0, 0},
    };
    for (const auto& c : cases) {
        Generator fresh;
        // The counts of 2000000000 fit in a 32-bit int, so the number itself can be read; the
        // fault is that the entries it announces are not there.
        EXPECT_EQ(Load(fresh, File(c.body)), -1) << c.what;
        EXPECT_EQ(fresh.GetComponents().size(), c.components) << c.what;
        EXPECT_EQ(fresh.GetTrees().size(), c.trees) << c.what;
    }
}

// Every cut of a file ends the read; none hangs or reads past the end.
TEST_F(ComponentsConfigTest, TheEndOfInputInsideAnyBlockEndsTheRead)
{
    const std::string text = kVersion16;
    // Only cuts before this closing keyword are tried, because from its end on the components body
    // is complete.
    const size_t bodyEnd = text.find("END_OF_COMPONENTS_CONFIG");
    // The first cut writes an empty file, which must fail as well. Steps of 7 characters land
    // inside words, numbers and quoted names as well as between them. The fixture's generator is
    // reused, so a broken load must also leave it fit for the next.
    for (size_t cut = 0; cut < bodyEnd; cut += 7) {
        const int result = Load(text.substr(0, cut), "cut");
        EXPECT_EQ(result, -1) << "cut at " << cut;
    }
}

TEST_F(ComponentsConfigTest, AMissingFileChangesNothing)
{
    ASSERT_EQ(Load(kVersion9), 0);
    // The path is passed directly and not through Load, which would create the file.
    EXPECT_EQ(generator.LoadComponentsConfig("generatortest/none.txt", 0), -1);
    // Both trees of the version 9 sample are still there, so the file has to be opened before the
    // old records are cleared.
    EXPECT_EQ(generator.GetTrees().size(), 2u);
    // Success here shows that the failed load did not replace the remembered name: with
    // generatortest/none.txt remembered, this call would fail too.
    EXPECT_EQ(generator.LoadComponentsConfig("", 0), 0) << "the remembered name";
}

}  // namespace

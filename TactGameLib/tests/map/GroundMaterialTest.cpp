// Ground materials: surface flags of names, codes by flags and by words,
// the blend pick and the material word of a floor.
#include <gtest/gtest.h>

#include <vector>

#include "TactGameLib/map/GroundMaterial.h"

using namespace groundmat;

// MaterialSurfaceFlags looks at two places: a stairs prefix, in either case, adds 8, and the word
// after the last underscore adds its own flag. So "STAIRS_METAL" gives 32 + 8, while
// "a_metal_water" gives the water flag alone because "metal" is not last.
TEST(GroundMaterialTest, SurfaceFlagsComeFromTheWordAfterTheLastUnderscore)
{
    struct SCase {
        const char* name;
        int flags;
    };
    // The rows that give 0 are the edge cases: no underscore, an unknown last word, nothing after
    // the underscore, and a null name.
    const SCase cases[] = {
        {"Wall_Concrete", 64},    {"passableground_sand", 32768 + 8}, {"stairs", 8}, {"floor", 0}, {"floor_unknown", 0},
        {"a_metal_water", 65536}, {"STAIRS_METAL", 32 + 8},           {"metal_", 0}, {nullptr, 0}};
    for (const SCase& c : cases) EXPECT_EQ(MaterialSurfaceFlags(c.name), c.flags) << (c.name ? c.name : "null");
}

TEST(GroundMaterialTest, CodesByFlagsAndByWords)
{
    struct SCase {
        const char* name;
        int byFlags;
        int byWords;
    };
    // "metalfloor" tells the two lookups apart: without an underscore it has no flag, yet the
    // search by words finds "metal" inside it.
    const SCase cases[] = {{"Floor_Metal", 1, 1},   {"metalfloor", 0, 1}, {"ground_stone_rock", 7, 7},
                           {"wall_concrete", 2, 2}, {"wall", 0, 11},      {"office", 0, 8},
                           {"Skala_grass", 0, 7},   {"nothing", 0, 0},    {"x_water", 12, 12}};
    for (const SCase& c : cases) {
        // The word starts with a leftover code of 5, so a name without flags must clear it:
        // "metalfloor" returns false and leaves the bare stairs mark.
        uint16_t word = kStairsMark | 5;
        EXPECT_EQ(CodeFromFlags(word, MaterialSurfaceFlags(c.name)), c.byFlags != 0) << c.name;
        EXPECT_EQ(word, kStairsMark | c.byFlags) << c.name << ": the stairs mark stays";
        EXPECT_EQ(CodeFromNameWords(c.name), c.byWords) << c.name;
    }
}

TEST(GroundMaterialTest, MaterialWordsOfPlainAndBlendedFloors)
{
    EXPECT_EQ(MaterialWord("Stairs_metal", false, {}, {}), 0x8001);
    EXPECT_EQ(MaterialWord("stairs", false, {}, {}), 0x8000);
    EXPECT_EQ(MaterialWord("floor_glass", false, {}, {}), 6);
    int codes[3] = {};
    EXPECT_FALSE(BlendCodesOfName("grass_sand", codes)) << "two parts rasterise nothing";
    ASSERT_TRUE(BlendCodesOfName("rock_wall_water_extra", codes));
    EXPECT_EQ(codes[0], 7);
    EXPECT_EQ(codes[1], 11) << "wall holds \"all\"";
    EXPECT_EQ(codes[2], 12);
    const float first[2] = {0.9f, 0.0f};
    // The mean first weight is 0.9, above one half, so code 7 is picked and joined with the stairs
    // mark of the name.
    const BlendWeights vertices[] = {first, first, first};
    EXPECT_EQ(MaterialWord("stairs_x_y", true, codes, vertices), 0x8000 | 7);
}

TEST(GroundMaterialTest, TheBlendPickNeedsMoreThanHalf)
{
    const int codes[3] = {1, 2, 3};
    const float half[2] = {0.5f, 0.5f};
    const float second[2] = {0.2f, 0.7f};
    const float first[2] = {1.0f, 0.0f};
    struct SCase {
        std::vector<BlendWeights> vertices;
        int code;
    };
    // The two stored weights belong to codes 1 and 2, and code 3 takes over when neither mean
    // exceeds 0.5. Two full vertices of three give 2/3 and pick code 1; one of three gives 1/3 and
    // falls to code 3. With no weights at all the pick is 0.
    const SCase cases[] = {{{half, half, half}, 3},
                           {{second, second, second}, 2},
                           {{first, first, nullptr}, 1},
                           {{first, nullptr, nullptr}, 3},  // a vertex without weights still counts in the mean
                           {{nullptr, nullptr, nullptr}, 0},
                           {{}, 0}};
    for (const SCase& c : cases) EXPECT_EQ(BlendPick(codes, c.vertices), c.code) << c.vertices.size();
    EXPECT_EQ(BlendPick(std::span<const int>(codes, 2), std::vector<BlendWeights>{first}), 0) << "two codes";
}

/*
 * Checks that DrawGameSeed takes the seed from an integer option and otherwise varies, and that
 * StreamSeed keeps neighbouring seeds and streams apart.
 */
#include "VyxLib/random/GameSeed.h"

#include <gtest/gtest.h>

#include <set>

#include "jrxkit/core/config/ConfigFile.h"

namespace {

TEST(GameSeedTest, TheSeedOptionFixesTheSeedElseEveryGameDrawsItsOwn)
{
    ConfigFile config;
    config.AddOrSetInt(kGameSeedOption, -7);
    // The option is signed and the seed unsigned, so -7 becomes 4294967289.
    EXPECT_EQ(DrawGameSeed(&config), uint32_t(-7));
    ConfigFile text;
    text.AddOrSetString(kGameSeedOption, "12");
    std::set<uint32_t> drawn;
    // Even rounds pass no config and odd ones a text option; both count as unset.
    for (int i = 0; i < 8; ++i) drawn.insert(DrawGameSeed(i % 2 ? &text : nullptr));
    // One chance repeat among the eight draws is tolerated.
    EXPECT_GT(drawn.size(), 6u) << "without an integer option each game draws anew";
}

// The generators of one game, and one generator of neighbouring games,
// start at unrelated points.
TEST(GameSeedTest, StreamsStartApart)
{
    std::set<uint32_t> starts;
    for (uint32_t seed = 0; seed < 64; ++seed)
        for (uint32_t stream = 1; stream <= 16; ++stream) starts.insert(StreamSeed(seed, stream));
    EXPECT_EQ(starts.size(), 64u * 16u);
    EXPECT_EQ(StreamSeed(5, 3), StreamSeed(5, 3));
    EXPECT_NE(StreamSeed(5, 3) & 0xFFFF0000u, StreamSeed(6, 3) & 0xFFFF0000u) << "high bits differ too";
}

}  // namespace

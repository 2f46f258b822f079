/*
 * Pins the number sequence of CStratRandom and the ranges its draws are turned into. A draw steps
 * one 32-bit state and takes a value of 0 to 32767 from it, which NRand reduces by modulo for
 * small bounds and by scaling for larger ones. The tests start from seed 1, or from two states
 * whose next value is an extreme, so that the rounding edges are hit at once.
 */
#include "VyxLib/random/StratRandom.h"

#include <gtest/gtest.h>

namespace {

// Generator states whose next value is the largest (32767) and 0.
constexpr uint32_t kBeforeLargest = 4028364353u;
constexpr uint32_t kBeforeZero = 2708534849u;

TEST(StratRandom, StartsFromSeedOne)
{
    CStratRandom random;
    // The values 41, 18467, 6334 and 26500, taken modulo the bound.
    const int expected[] = {41, 18467 % 8191, 6334, 26500 % 8191};
    // 18467 % 8191 is 2085 and 26500 % 8191 is 1927, while 41 and 6334 are below the bound and
    // stay as they are.
    for (int value : expected) EXPECT_EQ(NRand(random, 8191), value);
}

TEST(StratRandom, NRandModuloUpTo8191ThenScaled)
{
    const struct {
        uint32_t state;
        int n;
        int value;
    } cases[] = {
        {kBeforeLargest, 10000, 9999},  // scaled to n, then held below it
        {kBeforeLargest, 8191, 32767 % 8191},
        {kBeforeLargest, 8192, 8191},
        {kBeforeZero, 10000, 0},
        {kBeforeZero, 8191, 0},
    };
    // For 32767 the bound 8191 gives the remainder 3 but 8192 gives 8191, so the change of method
    // lies between these two bounds.
    for (const auto& c : cases) {
        CStratRandom random(c.state);
        EXPECT_EQ(NRand(random, c.n), c.value) << c.state << " " << c.n;
    }
    CStratRandom random(1);
    for (int i = 0; i < 100000; ++i) ASSERT_LT(NRand(random, 10000), 10000);
}

TEST(StratRandom, NRandWithoutBoundTakesNoStep)
{
    // A bound of 0 or less leaves the state alone, so the draws that follow are not shifted.
    for (int n : {0, -1, -100000}) {
        CStratRandom random(kBeforeLargest);
        EXPECT_EQ(NRand(random, n), 0) << n;
        EXPECT_EQ(random.GetState(), kBeforeLargest) << n;
    }
}

TEST(StratRandom, FRandStaysBelowOne)
{
    CStratRandom random(kBeforeLargest);
    EXPECT_FLOAT_EQ(FRand(random), 32767.0f / 32768.0f);
    random.SetState(kBeforeZero);
    EXPECT_EQ(FRand(random), 0.0f);
}

TEST(StratRandom, SeedsAndValuesFromSeedOne)
{
    CStratRandom random;
    EXPECT_EQ(random.GetSeed(), 1);
    const struct {
        int32_t seed;
        int value;
    } steps[] = {{2745024, 41}, {-937167229, 18467}, {0, 6334}, {0, 26500}};
    for (const auto& step : steps) {
        EXPECT_EQ(random.Rand(), step.value);
        // A seed of 0 in the table means that the seed is not compared at that step.
        if (step.seed != 0) {
            EXPECT_EQ(random.GetSeed(), step.seed);
        }
    }
    random.SetSeed(-937167229);
    // The signed seed and the unsigned state are the same 32 bits, so the sequence resumes with
    // its third value.
    EXPECT_EQ(random.GetState(), 3357800067u);
    EXPECT_EQ(random.Rand(), 6334);
}

TEST(StratRandom, EveryDrawTakesOneStepButIRandOfZero)
{
    const struct {
        const char* name;
        double (*draw)(CStratRandom&);
        double largest;  // the result for v = 32767
    } draws[] = {
        {"Rand", [](CStratRandom& r) { return double(r.Rand()); }, 32767.0},
        {"IRand 10", [](CStratRandom& r) { return double(r.IRand(10)); }, 7.0},
        {"NRand 10000", [](CStratRandom& r) { return double(r.NRand(10000)); }, 9999.0},
        {"FRand", [](CStratRandom& r) { return double(r.FRand()); }, double(32767.0f / 32768.0f)},
        {"FRand01", [](CStratRandom& r) { return double(r.FRand01()); }, 1.0},
        {"DRand", [](CStratRandom& r) { return r.DRand(); }, 32767.0 / 32768.0},
        {"DRand01", [](CStratRandom& r) { return r.DRand01(); }, 1.0},
    };
    // FRand and DRand end at 32767/32768, while FRand01 and DRand01 reach 1.
    for (const auto& d : draws) {
        CStratRandom random(kBeforeLargest);
        EXPECT_EQ(d.draw(random), d.largest) << d.name;
        // A second generator moved by a single Next shows that the draw took exactly one step.
        CStratRandom reference(kBeforeLargest);
        reference.Next();
        EXPECT_EQ(random.GetSeed(), reference.GetSeed()) << d.name;
    }
    CStratRandom random(kBeforeLargest);
    EXPECT_EQ(random.IRand(0), 0);
    EXPECT_EQ(random.GetState(), kBeforeLargest);
}

}  // namespace

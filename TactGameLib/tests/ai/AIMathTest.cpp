// The arithmetic of the squad and unit AI: flight times, the win ratio and
// retreat rule, node scores, the advance ranking and needs, and the sizes
// of the field searches.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TactGameLib/ai/AIMath.h"
#include "TactGameLib/tests/ai/BasicStrengths.h"
#include "VyxLib/database/GameConstants.h"
#include "VyxLib/units/UnitModifiers.h"
#include "tvk/object/RandomLcg.h"

namespace {

// Calls the aimath functions with fixed arguments and compares the results with numbers worked out
// by hand, so no battle is set up. The functions that draw at random get a generator with a known
// seed, which makes their result exact. Unit strength reads global weights, so the tests that need
// it run on a fixture that sets those weights and puts them back. The remaining tests share no
// state and can run in any order.
TEST(AIMath, FlightTimeJittersByAThird)
{
    tvk::CRandomLcg random(1);
    // len 10, NRand(10) = 41 % 10 = 1, jitter 1 - 5 = -4: (30 - 4) x 0.1 x 20.
    EXPECT_EQ(aimath::FlightTicks(30.0f, 20.0f, random), 52);
    // A second generator with the same seed is needed because the first has already been advanced.
    // Its state still equals the seed 1 after the call, which shows that nothing was drawn.
    tvk::CRandomLcg other(1);
    EXPECT_EQ(aimath::FlightTicks(0.0f, 20.0f, other), 0) << "no jitter without length";
    EXPECT_EQ(other.GetState(), 1u) << "and no draw";
    EXPECT_EQ(aimath::AddTicks(100, 52), 152);
    // kNever absorbs on either side: adding to it, or adding it to a tick, stays kNever instead of
    // becoming an ordinary tick number.
    EXPECT_EQ(aimath::AddTicks(aimath::kNever, 52), aimath::kNever);
    EXPECT_EQ(aimath::AddTicks(100, aimath::kNever), aimath::kNever);
}

class Strengths : public testing::Test {
protected:
    // Built anew with the fixture for each test and destroyed with it, so the global weights are
    // restored even when a test fails.
    aitest::BasicStrengths weights;
};

TEST_F(Strengths, WinRatioDecidesTheRetreat)
{
    const float one = aimath::UnitStrength(3, 10.0f, true, 2.0f, true, 0);
    EXPECT_FLOAT_EQ(one, 1.0f) << "only the basic magnitude counts";
    struct Case {
        int own, enemies;
        float ratio;
        bool retreat;
    };
    // With unit strengths of 1 the ratios are (own + 0.5) / (enemies + 0.5): 2.5 / 3.5 = 0.714286,
    // 1.5 / 6.5 = 0.230769 and 1.5 / 1.5 = 1. At the threshold 3 only the second is low enough for
    // a retreat.
    const Case cases[] = {{2, 3, 0.714286f, false}, {1, 6, 0.230769f, true}, {1, 1, 1.0f, false}};
    for (const Case& c : cases) {
        const float ratio = aimath::WinRatio(c.own * one, 0.0f, c.enemies * one);
        EXPECT_NEAR(ratio, c.ratio, 1e-5f) << c.own << " against " << c.enemies;
        EXPECT_EQ(aimath::RatioWantsRetreat(3.0f, ratio), c.retreat) << c.own << " against " << c.enemies;
    }
    EXPECT_NEAR(aimath::WinRatio(1.0f, 2.0f, 1.0f), (1.0f + 1.5f + 0.5f) / 1.5f, 1e-5f) << "friends count 0.75";
    EXPECT_TRUE(aimath::RatioWantsRetreat(0.0f, 100.0f)) << "a threshold of 0 always allows a flight";
}

TEST_F(Strengths, ValuesThatAreNotFiniteCountAsZero)
{
    // Both weights are among the eight that the fixture restores, so they can be overwritten here.
    // The boost itself fits in a float, but the strength worked out from it does not stay finite,
    // and the result is 0 although the basic magnitude is still 1.
    HostLevelBoost = 1e30f;
    HostLevelMagnitude = 1.0f;
    EXPECT_EQ(aimath::UnitStrength(40, 0.0f, false, 0.0f, false, 2), 0.0f);
    // The 0.5 added to the enemies' strength meets -0.5, so the divisor is exactly 0 and the ratio
    // is 0 instead of infinity.
    EXPECT_EQ(aimath::WinRatio(1.0f, 0.0f, -0.5f), 0.0f) << "a 0 divisor";
    EXPECT_EQ(aimath::Finite(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(AIMath, NodeScores)
{
    EXPECT_EQ(aimath::NodeScore(500, -1000, -1000, -1000, 0), 1500) << "never visited: now + 1000";
    EXPECT_EQ(aimath::NodeScore(500, -1000, -1000, -1000, 1), 375) << "a quarter per other squad";
    // Two other squads quarter the score twice: 1500 / 16 = 93.75, cut to the whole number 93.
    EXPECT_EQ(aimath::NodeScore(500, -1000, -1000, -1000, 2), 93);
    // The failure at 300 is 200 ticks old at tick 500, and twice 200 is 400.
    EXPECT_EQ(aimath::NodeScore(500, 100, 300, -1000, 0), 400) << "a failure counts twice the time since";
    EXPECT_EQ(aimath::NodeScore(500, 100, -1000, 301, 0), 299) << "stepped on after the visit";
}

TEST(AIMath, AdvanceRankingAndNeeds)
{
    EXPECT_FLOAT_EQ(aimath::AdvanceThreshold(0, 1), 0.5f) << "a lone unit";
    // A unit advances when its need is not negative and reaches the threshold of its rank: 0.05 <=
    // 0.9 advances, 0.5 <= 0.4 does not, and the need -1 is below every threshold.
    const float needs[] = {0.9f, 0.4f, -1.0f};
    const float thresholds[] = {0.05f, 0.5f, 0.95f};
    const bool advances[] = {true, false, false};
    for (int j = 0; j < 3; ++j) {
        EXPECT_FLOAT_EQ(aimath::AdvanceThreshold(j, 3), thresholds[j]);
        EXPECT_EQ(needs[j] >= 0.0f && aimath::AdvanceThreshold(j, 3) <= needs[j], advances[j]) << j;
    }
    EXPECT_FLOAT_EQ(aimath::WeaponNeed(true, false, 0.6f), 0.0f);
    EXPECT_FLOAT_EQ(aimath::WeaponNeed(true, false, 0.2f), 0.6f);
    EXPECT_FLOAT_EQ(aimath::WeaponNeed(false, false, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(aimath::WeaponNeed(true, true, 0.9f), -1.0f) << "close combat must reach its target";
    EXPECT_FLOAT_EQ(aimath::AdvanceNeed(true, false, false, false, false, 0.6f, 0.0f), 0.6f);
    // The third flag decides which of the two needs weighs three times. Set, it is the second:
    // (0.2 + 3 x 0.6) / 4 = 0.5. Clear, as in the next check, it is the first: (3 x 0.2 + 0.6) / 4
    // = 0.3.
    EXPECT_FLOAT_EQ(aimath::AdvanceNeed(true, true, true, false, false, 0.2f, 0.6f), (0.2f + 1.8f) / 4.0f);
    EXPECT_FLOAT_EQ(aimath::AdvanceNeed(true, true, false, false, false, 0.2f, 0.6f), (0.6f + 0.6f) / 4.0f);
    // The same needs as two checks above, but the fifth flag overrides the weighted mean with -1,
    // which rules out an advance.
    EXPECT_FLOAT_EQ(aimath::AdvanceNeed(true, true, true, false, true, 0.2f, 0.6f), -1.0f);
}

TEST(AIMath, TimedStatusEffectsByKind)
{
    using aimath::STimedEffect;
    // kind, factor, hasValue, value, organic, petrified, mindsHeld, armed
    struct Case {
        STimedEffect effect;
        float worth;
        const char* what;
    };
    // Trailing fields that a row leaves out take their defaults. For control the factor is not
    // multiplied in but selects the kind of target: 1 works on organic units and 2 on robots, so
    // factor 2 with value 30 is worth 30, not 60. In the last row 1e30 x 1e30 exceeds the range of
    // a float and counts as 0.
    const Case cases[] = {
        {{kEffectBurning, 3.0f, true, 50.0f}, 150.0f, "burning: factor x value"},
        {{kEffectBurning, 3.0f, false, 0.0f}, 3.0f, "burning without a value: the factor"},
        {{kEffectPoisoned, 2.0f, true, 10.0f, true}, 20.0f, "poison on an organic unit burns"},
        {{kEffectPoisoned, 2.0f, true, 10.0f, false}, 0.0f, "poison on a robot"},
        {{kEffectParalyzed, 1.0f, true, 40.0f}, 40.0f, "paralysis: the value"},
        {{kEffectConfused, 1.0f, true, 40.0f, false, true}, 0.0f, "confusing a petrified unit"},
        {{kEffectConfused, 1.0f, false, 0.0f}, 0.0f, "confusion without a value"},
        {{kEffectControlled, 1.0f, true, 30.0f, true, false, false, true}, 30.0f, "control of an armed organic"},
        {{kEffectControlled, 2.0f, true, 30.0f, false, false, false, true}, 30.0f, "robot control of a robot"},
        {{kEffectControlled, 1.0f, true, 30.0f, false, false, false, true}, 0.0f, "organic control of a robot"},
        {{kEffectControlled, 1.0f, true, 30.0f, true, false, false, false}, 0.0f, "an unarmed unit"},
        {{kEffectControlled, 1.0f, true, 30.0f, true, false, true, true}, 0.0f, "a mind already held"},
        {{kEffectAttributeMod, 5.0f, true, 30.0f}, 0.0f, "other kinds"},
        {{kEffectBurning, 1e30f, true, 1e30f}, 0.0f, "not finite"},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(aimath::TimedEffectWorth(c.effect), c.worth) << c.what;
}

TEST(AIMath, SearchSizes)
{
    EXPECT_EQ(aimath::PassageSlots(4), 10);
    EXPECT_EQ(aimath::PassageSlots(100), 40);
    EXPECT_EQ(aimath::NearFieldTries(4), 10);
    EXPECT_EQ(aimath::NearFieldTries(100), 20);
    EXPECT_EQ(aimath::SearchTries(24), 4);
    EXPECT_EQ(aimath::SearchTries(4), 0);
    EXPECT_EQ(aimath::SearchTries(500), 20);
    // With four places the approach starts farthest out and comes 100 nearer per place, from 350
    // to 50. The cross distance grows by 200 per place, from 100 to 700.
    const float approach[] = {350, 250, 150, 50}, cross[] = {100, 300, 500, 700};
    for (int order = 0; order < 4; ++order) {
        EXPECT_FLOAT_EQ(aimath::ApproachDistance(4, order), approach[order]);
        EXPECT_FLOAT_EQ(aimath::CrossDistance(order), cross[order]);
    }
    EXPECT_FLOAT_EQ(aimath::RepickChance(0), 0.0f) << "never at once";
    EXPECT_FLOAT_EQ(aimath::RepickChance(90000), 0.9f);
    // The chance stops at 0.9 however long the wait, so a new pick never becomes certain.
    EXPECT_FLOAT_EQ(aimath::RepickChance(500000), 0.9f);
    // Indexed by move type. Types 0 and 2 share stance 1, so a stance cannot be turned back into
    // its move type.
    const int stances[] = {1, 4, 1, 2, 3, 5};
    for (int type = 0; type < 6; ++type) EXPECT_EQ(aimath::MoveTypeStance(type), stances[type]);
}

}  // namespace

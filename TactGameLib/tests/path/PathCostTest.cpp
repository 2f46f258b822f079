// The tick costs of FindPath's steps, read back from the fields of the path
// as its callers read them, and the move-cost estimate.
#include <gtest/gtest.h>

#include "TactGameLib/tests/path/PathFixture.h"

namespace pathtest {
namespace {

// The direction of the step from `a` to the adjacent `b`; -1 when none.
int StepDirection(const Field& a, const Field& b)
{
    for (int d = 0; d < kDirectionCount; ++d)
        if (a.x + kDirectionSteps[d].dx == b.x && a.y + kDirectionSteps[d].dy == b.y) return d;
    return kNoDirection;
}

class PathCost : public PathSearch {
protected:
    // Every step of the path read back: its direction from parentDir, its
    // ticks from searchCost and searchWait.
    void ExpectStepsReadBack(const std::vector<int>& costs, const char* what)
    {
        ASSERT_EQ(path.size(), costs.size() + 1) << what;
        for (size_t i = 1; i < path.size(); ++i) {
            const Field& previous = *path[i - 1];
            const Field& cell = *path[i];
            EXPECT_EQ(OppositeDirection(cell.parentDir), StepDirection(previous, cell)) << what << ", step " << i;
            EXPECT_EQ(cell.searchCost, costs[i - 1]) << what << ", step " << i;
            const int expected = costs[i - 1] - (i == 1 ? 0 : costs[i - 2]);
            EXPECT_EQ(cell.searchCost - previous.searchCost - cell.searchWait, expected) << what << ", step " << i;
        }
    }
};

TEST_F(PathCost, StepsPayTheirTimeTurnsAndTheEndTurn)
{
    struct SCase {
        const char* what;
        int goalDx, goalDy;
        float speed;
        bool eastCut;            // the start's link to the east cut
        std::vector<int> costs;  // searchCost of each field after the start
    };
    const SCase cases[] = {
        // The first step carries the start turn of 8; the last field gains
        // 2 - k = 2 from the end-turn rule.
        {"three straight steps", 3, 0, 1.0f, false, {18, 28, 40}},
        // k = 2: no end-turn addition.
        {"a first diagonal step", 1, 1, 1.0f, false, {22}},
        // 14 ticks and 2 of turning, then 10 and 2 of turning.
        {"a straight step after a diagonal", 2, 1, 1.0f, true, {22, 34}},
        // Q = 20 and the start turn trunc(8 / 0.5) = 16; the end gains 2.
        {"half speed", 2, 0, 0.5f, false, {36, 58}},
    };
    for (const SCase& c : cases) {
        NewBattle();
        RebuildGrid();
        TactUnit& unit = Mover(6, 8, kEast);
        SetSpeed(unit, c.speed);
        if (c.eastCut) maptest::Cut(Grid(), 6, 8, kEast);
        ASSERT_TRUE(Find(unit, Goal(6 + c.goalDx, 8 + c.goalDy))) << c.what;
        EXPECT_EQ(path.front(), &At(6, 8)) << c.what;
        ExpectStepsReadBack(c.costs, c.what);
        ExpectNoTargetMarks();
    }
}

TEST_F(PathCost, AStepUpASlopeCostsItsLength)
{
    // The link up 75 units is 105 long: 105 / 50 x 10 = 21 ticks.
    At(8, 8).height = 75.0f;
    Grid().ComputeStepLengths();
    ASSERT_EQ(At(7, 8).stepLength[kEast], 105);
    const TactUnit& unit = Mover(6, 8, kEast);
    ASSERT_TRUE(Find(unit, Goal(8, 8)));
    ExpectStepsReadBack({18, 18 + 21 + 2}, "up the slope");
}

TEST_F(PathCost, TheEstimateIsTheOctileDistanceAndTheHeuristic)
{
    const TactUnit& unit = Mover(4, 4, kEast);
    EXPECT_EQ(Finder().EstimateMoveCost(&unit, 1, &At(4, 4), &At(9, 6)), 2 * 14 + 3 * 10);
    EXPECT_EQ(Finder().EstimateMoveCost(&unit, 1, &At(9, 6), &At(4, 4)), 58);
    EXPECT_EQ(Finder().EstimateMoveCost(nullptr, 1, &At(4, 4), &At(9, 6)), 0);
    ASSERT_TRUE(Find(unit, Goal(9, 6)));
    EXPECT_EQ(At(4, 4).searchEstimate, 58);
}

}  // namespace
}  // namespace pathtest

// Tick sums, directions and their turning costs, the stand and step tests
// of a cell's pass words, and box operations.
#include <gtest/gtest.h>

#include "TactGameLib/map/BoxOps.h"
#include "TactGameLib/map/Directions.h"
#include "TactGameLib/map/Field.h"
#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/PlanSteps.h"
#include "TactGameLib/map/Ticks.h"
#include "TactGameLib/units/UnitPlan.h"

TEST(StepHelpersTest, TickSumsKeepNever)
{
    // kTickNever stays what it is on either side of a sum, where plain addition would turn it into
    // an ordinary tick.
    EXPECT_EQ(AddTime(kTickNever, 5), kTickNever);
    EXPECT_EQ(AddTime(5, kTickNever), kTickNever);
    EXPECT_EQ(AddTime(3, 4), 7u);
    EXPECT_EQ(TickDifference(kTickNever, 4), kTickNever);
    // A later second tick gives 0, so callers get no negative or wrapped difference.
    EXPECT_EQ(TickDifference(3, 4), 0u);
    EXPECT_EQ(TickDifference(9, 4), 5u);
}

TEST(StepHelpersTest, NextPlanStepWalksTheKeptWindow)
{
    UnitPlan plan;
    plan.beginIndex = 10;
    plan.atomicPlans.resize(5);
    // Each step's start equals its plan index, so the value returned shows which step was picked.
    for (size_t i = 0; i < plan.atomicPlans.size(); ++i) plan.atomicPlans[i].timeStart = static_cast<TTick>(10 + i);
    struct SCase {
        int index;
        int after;
        int step;  // timeStart of the step returned, -1 for none
    };
    // The window holds indices 10 to 14. The index moves on by one even when no step is there,
    // both before the window (8 to 9) and past its end (14 to 15).
    const SCase cases[] = {{13, 14, 14}, {14, 15, -1}, {8, 9, -1}, {9, 10, 10}, {-2, -1, -1}};
    for (const SCase& c : cases) {
        int index = c.index;
        const CAtomicPlan* step = NextPlanStep(plan, index);
        EXPECT_EQ(index, c.after) << c.index;
        EXPECT_EQ(step ? static_cast<int>(step->timeStart) : -1, c.step) << c.index;
    }
}

TEST(StepHelpersTest, TurnsCostTwoPerEighth)
{
    struct SCase {
        int from;
        int to;
        int cost;
    };
    // The shorter way round counts: from 1 to 6 is five eighths one way and three the other, so it
    // costs 6, and 7 to 0 is a single eighth.
    const SCase cases[] = {{0, 1, 2}, {1, 6, 6}, {3, 7, 8}, {7, 0, 2}, {6, 2, 8}, {2, 2, 0}};
    for (const SCase& c : cases) EXPECT_EQ(TurnCost(c.from, c.to), c.cost) << c.from << " to " << c.to;
    // Half a turn is the farthest two directions can be apart, so 8 is the highest cost.
    for (int d = 0; d < kDirectionCount; ++d) EXPECT_EQ(TurnCost(d, OppositeDirection(d)), 8) << d;
    EXPECT_FLOAT_EQ(DirectionAngle(kEast), 90.0f);
    EXPECT_FLOAT_EQ(DirectionAngle(8), 0.0f);
}

TEST(StepHelpersTest, StandingNeedsTheStandBitAndRoom)
{
    Field cell;
    // Clearance is kept in units of 4, so 45 reads back as 180.
    cell.passWord[0] = Field::kStandBit | 45 << Field::kClearanceShift;
    // With the clearance bits at 0 the height is not limited, which is different from having no
    // room.
    cell.passWord[1] = Field::kStandBit;
    EXPECT_EQ(cell.Clearance(0), 180);
    EXPECT_TRUE(cell.CanStand(0, 180));
    EXPECT_FALSE(cell.CanStand(0, 181));
    EXPECT_TRUE(cell.CanStand(1, 10000)) << "no clearance limit";
    EXPECT_FALSE(cell.CanStand(2, 1)) << "no stand bit";
    EXPECT_FALSE(cell.CanStand(16, 1)) << "no such shape";
}

TEST(StepHelpersTest, NeighboursNeedAWalkableLink)
{
    Field a;
    Field b;
    a.neighb[kEast] = &b;
    a.neighb[kWest] = &b;
    a.pass[kEast] = Field::kLinkFree;
    // The west link has a target but is obstructed, so the pass code has to be asked as well as
    // the pointer.
    a.pass[kWest] = Field::kLinkObstructed;
    EXPECT_EQ(a.GetNeighbour(kNoDirection), &a);
    EXPECT_EQ(a.GetNeighbour(kEast), &b);
    EXPECT_EQ(a.GetNeighbour(kWest), nullptr);
    EXPECT_EQ(a.GetNeighbour(kNorth), nullptr);
    EXPECT_EQ(a.GetNeighbour(8), nullptr);
}

TEST(StepHelpersTest, StepsNeedTheDirectionBitAndRoomOnTheNeighbour)
{
    Field from;
    Field to;
    from.neighb[kNorth] = &to;
    from.pass[kNorth] = Field::kLinkFree;
    // The word allows east only while the link leads north, so the two step tests below must
    // disagree.
    from.passWord[3] = 1 << kEast;
    to.passWord[3] = Field::kStandBit | 40 << Field::kClearanceShift;
    const Field* reached = &from;
    EXPECT_FALSE(FieldMng::CanStep(from, 3, kNorth, 100, reached)) << "no direction bit";
    EXPECT_EQ(reached, nullptr);
    // This variant skips the direction bit but still asks the neighbour for its stand bit and
    // room: 40 stands for 160.
    EXPECT_TRUE(FieldMng::CanStepAnyDirection(from, 3, kNorth, 160, reached));
    EXPECT_EQ(reached, &to);
    EXPECT_FALSE(FieldMng::CanStepAnyDirection(from, 3, kNorth, 161, reached)) << "too low";
    // A neighbour that is too low is still handed back, unlike the missing direction bit above,
    // which gave null. A result of false says nothing about the pointer.
    EXPECT_EQ(reached, &to);
    from.passWord[3] |= 1 << kNorth;
    EXPECT_TRUE(FieldMng::CanStep(from, 3, kNorth, 100, reached));
    EXPECT_FALSE(FieldMng::CanStep(from, 3, kNoDirection, 100, reached));
}

TEST(StepHelpersTest, BoxesGrowOnlyOverValidBoxes)
{
    // A box holds its three upper bounds first and then its three lower ones.
    float box[6] = {10, 10, 10, 0, 0, 0};
    // Upper x is below lower x, so the box is invalid although its y and z ranges are in order;
    // taking it in would have stretched y to 50.
    const float empty[6] = {-5, 50, 50, 5, -50, -50};
    const float other[6] = {20, 5, 30, 15, -5, 25};
    EXPECT_FALSE(BoxIsValid(empty));
    BoxUnion(box, empty);
    EXPECT_EQ(box[0], 10.0f);
    BoxUnion(box, other);
    const float expected[6] = {20, 10, 30, 0, -5, 0};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(box[i], expected[i]) << i;
    EXPECT_FLOAT_EQ(BoxCentre(box).z, 15.0f);
}

// Plan time, the direction tables and move segments cut from a plan.
#include "TactGameLib/animation/MoveSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "TactGameLib/animation/PlanDirections.h"
#include "TactGameLib/animation/PlanTime.h"
#include "TactGameLib/tests/animation/TactWorld.h"
#include "VyxLib/database/RecordArchiveText.h"

namespace animtest {
namespace {

TEST(PlanTimeTest, TicksConvertTruncatedAndSaturated)
{
    struct SCase {
        double ticks;
        float msPerTick;
        int32_t ms;
    };
    const SCase cases[] = {
        {10, 50.0f, 500},
        {3, 33.333f, 99},
        {-5, 33.3f, -166},
        {kTickNever, 1.0f, kTickNever},
        {kTickNever, 50.0f, std::numeric_limits<int32_t>::max()},
        {-double{kTickNever}, 50.0f, std::numeric_limits<int32_t>::min()},
        {std::nan(""), 50.0f, 0},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(PlanTicksToMs(c.ticks, c.msPerTick), c.ms) << c.ticks << " x " << c.msPerTick;
}

TEST(PlanDirectionsTest, IndicesDegreesAndYaws)
{
    EXPECT_FLOAT_EQ(DirectionDegrees(4), 0.0f);
    EXPECT_FLOAT_EQ(DirectionYaw(4), -3.14159f) << "not wrapped";
    // The tolerance is half the expected value, so an exact 0 would fail here; the small remainder
    // of the wrap is part of the contract.
    EXPECT_NEAR(DirectionYaw(0), 0.00001f, 0.000005f) << "wrapped once";
    struct SCase {
        float degrees;
        int index;
    };
    // Indices fall as degrees rise in steps of 45: 4 is 0, 3 is 45, 0 is 180, 7 is 225. An angle
    // halfway between two directions goes to the smaller one, so 22.5 is still 4, 202.5 is still
    // 0, and -22.5, which is 337.5, goes to 315, index 5. Whole turns drop out (720 gives 4) and
    // NaN falls back to 0.
    const SCase cases[] = {{202.5f, 0}, {22.5f, 4},  {0.0f, 4},   {180.0f, 0}, {157.5f, 1}, {-22.5f, 5},
                           {225.0f, 7}, {247.4f, 7}, {250.0f, 6}, {720.0f, 4}, {NAN, 0}};
    for (const SCase& c : cases) EXPECT_EQ(DirectionFromDegrees(c.degrees), c.index) << c.degrees;
    // Both tables must invert exactly for the eight directions, or a unit's facing would drift
    // when converted back and forth.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(DirectionFromDegrees(DirectionDegrees(i)), i);
        EXPECT_EQ(DirectionFromYaw(DirectionYaw(i)), i);
    }
    // The difference is target minus start, taken the short way round: 3 to 5 is 45 to 315
    // degrees, 270 apart, reported as -90. The half turn from 180 to 0 comes out as -180. A
    // direction of -1 counts as no turn.
    EXPECT_FLOAT_EQ(DirectionDifference(0, 4), -180.0f);
    EXPECT_FLOAT_EQ(DirectionDifference(3, 5), -90.0f);
    EXPECT_FLOAT_EQ(DirectionDifference(-1, 5), 0.0f);
}

class MoveSegmentTest : public TactWorld {};

TEST_F(MoveSegmentTest, ASingleMoveGivesItsFieldAndItsTarget)
{
    // One move of 20 ticks at 50 ms a tick, hence the duration of 1000 below.
    AddPlan(kActionMove, 20, Field(2, 2), Field(3, 2), 6);
    MoveSegment segment;
    ASSERT_EQ(segment.Build(unit.get(), 0), 0);
    ASSERT_EQ(segment.Count(), 2);
    EXPECT_EQ(segment.startPlan, 0);
    EXPECT_EQ(segment.endPlan, 0);
    EXPECT_TRUE(segment.Part(0).field == Field(2, 2));
    EXPECT_TRUE(segment.Part(1).field == Field(3, 2));
    EXPECT_FLOAT_EQ(segment.length, FieldMng::kCellSize);
    EXPECT_EQ(segment.duration, 1000);
    // A segment has one part more than it has moves: part 0 is the starting point and ends no plan
    // step, so its pN is -1. Each later part holds the index of the step that ends there.
    EXPECT_EQ(segment.Part(0).pN, -1);
    EXPECT_EQ(segment.Part(1).pN, 0);
    // Speed is the distance to the part times ten, divided by the milliseconds it takes.
    EXPECT_FLOAT_EQ(segment.SpeedAt(1), FieldMng::kCellSize * 10.0f / 1000.0f);
    // A failed Build also empties the segment, so parts of an earlier build cannot be mistaken for
    // the new result.
    EXPECT_EQ(segment.Build(unit.get(), 1), -1) << "outside the plan";
    EXPECT_EQ(segment.Count(), 0);
}

TEST_F(MoveSegmentTest, AChangeOfMoveKindStartsANewSegment)
{
    // Plan steps 0 to 2 use style 1, steps 3 and 4 style 2, and step 5 is the wait. Build returns
    // the last plan step it took in, so starting at 0 it stops at 2, and starting at 3 it stops at
    // 4, before the wait.
    AddMoves(Field(0, 0), 1, 0, 3, 6, 1, 20);
    AddMoves(Field(3, 0), 1, 0, 2, 6, 2, 10);
    AddPlan(kActionWait, 10, Field(5, 0), Field(5, 0), 6);
    MoveSegment segment;
    EXPECT_EQ(segment.Build(unit.get(), 0), 2);
    EXPECT_EQ(segment.Count(), 4);
    EXPECT_EQ(segment.Build(unit.get(), 3), 4);
    EXPECT_EQ(segment.Count(), 3);
    EXPECT_EQ(segment.Part(2).mS, 2);
    // Part times count from the start of the plan, not of the segment: 3 x 20 + 2 x 10 = 80 ticks.
    EXPECT_EQ(segment.Part(2).time, 80 * 50);

    segment.TrimTo(3);
    EXPECT_EQ(segment.endPlan, 3);
    EXPECT_EQ(segment.Count(), 2) << "parts after the one ending plan 3 dropped";
    // Step 1 lies before startPlan 3, so nothing of the segment is left.
    segment.TrimTo(1);
    EXPECT_EQ(segment.Count(), 0) << "before the segment";
}

TEST_F(MoveSegmentTest, SpeedsOfDegenerateSegments)
{
    MoveSegment segment;
    EXPECT_FLOAT_EQ(segment.SpeedAt(0), 1.3f) << "no parts";
    // A single part has no distance or time to divide, so the speed comes from its move style
    // alone.
    for (const auto& [kind, speed] : {std::pair{2, 3.2f}, {4, 0.6f}, {1, 1.3f}}) {
        segment.Clear();
        SegPart part;
        part.mS = kind;
        segment.Append(part);
        EXPECT_FLOAT_EQ(segment.SpeedAt(0), speed) << kind;
    }
    // The second part lies 30 units away but has the same default time as the first. Dividing by
    // the elapsed time would be a division by zero, so the style's speed is used instead, as it is
    // for index 5, past the last part.
    SegPart later;
    later.pos = {30.0f, 0.0f, 0.0f};
    segment.Append(later);
    EXPECT_FLOAT_EQ(segment.SpeedAt(0), 1.3f) << "same times";
    EXPECT_FLOAT_EQ(segment.SpeedAt(1), 1.3f);
    EXPECT_FLOAT_EQ(segment.SpeedAt(5), 1.3f);
}

TEST_F(MoveSegmentTest, SavedSegmentsRecomputeTheirDistances)
{
    // Diagonal moves, so the lengths compared after loading are not plain multiples of the cell
    // size.
    AddMoves(Field(0, 0), 1, 1, 3, 5, 1, 20);
    MoveSegment segment;
    segment.Build(unit.get(), 0);
    std::string text;
    ASSERT_EQ(db::SaveRecordText(segment, text, jrx::kMDSGroup), 0);
    MoveSegment loaded;
    ASSERT_EQ(db::LoadRecordText(loaded, text, jrx::kMDSGroup), 0);
    ASSERT_EQ(loaded.Count(), segment.Count());
    EXPECT_FLOAT_EQ(loaded.length, segment.length);
    EXPECT_EQ(loaded.duration, segment.duration);
    EXPECT_FLOAT_EQ(loaded.Part(2).cumDistance, segment.Part(2).cumDistance);
    EXPECT_EQ(loaded.direction, 5);
}

// A standing unit loaded from a save goes on idling where the saved one
// was: the next look around comes when it would have; a record saved
// without the idle fields starts idling afresh.
TEST(AnimPlanInfoTest, TheIdleStateIsSavedAndAnOlderRecordIdlesAfresh)
{
    AnimPlanInfo info;
    info.lastPA = 3;
    // idling and idleDelay must differ from the false and 0 of a fresh record, or losing them in
    // the save would go unnoticed.
    info.idling = true;
    info.idleSide = 4;
    info.idleState = 4;
    info.idleStart = 24350;
    info.idleDelay = 7321;
    std::string text;
    ASSERT_EQ(db::SaveRecordText(info, text, jrx::kMDSGroup), 0);
    AnimPlanInfo loaded;
    ASSERT_EQ(db::LoadRecordText(loaded, text, jrx::kMDSGroup), 0) << text;
    EXPECT_EQ(loaded.lastPA, 3);
    EXPECT_TRUE(loaded.idling);
    EXPECT_EQ(loaded.idleSide, 4);
    EXPECT_EQ(loaded.idleState, 4);
    EXPECT_EQ(loaded.idleStart, 24350);
    EXPECT_EQ(loaded.idleDelay, 7321);

    // Makes the older record by copying the text line by line, each with its newline, and leaving
    // out those that contain "idl". The npos branches take a last line that has no newline.
    std::string older;
    for (size_t at = 0; at < text.size();) {
        const size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end == std::string::npos ? std::string::npos : end - at + 1);
        if (line.find("idl") == std::string::npos) older += line;
        at = end == std::string::npos ? text.size() : end + 1;
    }
    // If nothing had been cut out, the load below would test the same record again.
    ASSERT_NE(older, text);
    AnimPlanInfo fresh;
    ASSERT_EQ(db::LoadRecordText(fresh, older, jrx::kMDSGroup), 0) << older;
    EXPECT_EQ(fresh.lastPA, 3);
    EXPECT_FALSE(fresh.idling);
    EXPECT_EQ(fresh.idleDelay, 0);
}

// Points at (0,0,0) 100, (3,4,0) 110, (3,4,12) 130: distances 0, 5, 12,
// along the points 0, 5, 17, times 0, 10, 30; a failing point leaves the
// derived values alone.
TEST_F(MoveSegmentTest, LoadedPointsGetTheirDistancesAndTimes)
{
    // The part's text leaves out dir, which must then load as -1.
    const auto part = [](float x, float y, float z, int time) {
        return "SegPart RECORD\nfield SFieldId RECORD\nEND_OF_SFieldId\npos " + std::to_string(x) + " " +
               std::to_string(y) + " " + std::to_string(z) + "\ntime INT " + std::to_string(time) +
               "\nEND_OF_SegPart\n";
    };
    const std::string head = "MoveSegment RECORD\nmoveStyle INT 2\nsegmentParts ARRAY ";
    MoveSegment loaded;
    ASSERT_EQ(db::LoadRecordText(loaded,
                                 head + "3\n" + part(0, 0, 0, 100) + part(3, 4, 0, 110) + part(3, 4, 12, 130) +
                                     "END_OF_segmentParts\nEND_OF_MoveSegment\n",
                                 jrx::kMDSGroup),
              0);
    ASSERT_EQ(loaded.Count(), 3);
    const float distances[] = {0.0f, 5.0f, 12.0f}, along[] = {0.0f, 5.0f, 17.0f};
    const int times[] = {0, 10, 30};
    for (int k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(loaded.Part(k).distance, distances[k]) << k;
        EXPECT_FLOAT_EQ(loaded.Part(k).cumDistance, along[k]) << k;
        EXPECT_EQ(loaded.Part(k).cumTime, times[k]) << k;
        EXPECT_EQ(loaded.Part(k).dir, -1) << "a point without dir";
    }
    EXPECT_FLOAT_EQ(loaded.length, 17.0f);
    EXPECT_EQ(loaded.duration, 30);

    // Loading over a filled segment replaces its parts, and the derived length and duration drop
    // to 0 with them.
    ASSERT_EQ(db::LoadRecordText(loaded, head + "0\nEND_OF_segmentParts\nEND_OF_MoveSegment\n", jrx::kMDSGroup), 0);
    EXPECT_EQ(loaded.Count(), 0);
    EXPECT_FLOAT_EQ(loaded.length, 0.0f);
    EXPECT_EQ(loaded.duration, 0);

    // In write order the walk meets the failing point itself (out of
    // order, the search would only find no field for the entry: -2).
    const std::string inOrder =
        "MoveSegment RECORD\nstartPlan INT 0\nendPlan INT 0\ndirection INT -1\nmoveStyle INT 2\n"
        "bodyRot FLT 0\nisStairs BOOL FALSE\nsegmentParts ARRAY 2\n";
    // A marker value: recomputing over the one part that loads would give 0, so finding 4
    // afterwards shows that the failed load skipped that step. The array announces two parts, the
    // second record has the wrong type, and the first one stays in the segment.
    loaded.length = 4.0f;
    EXPECT_EQ(db::LoadRecordText(loaded, inOrder + part(0, 0, 0, 100) + "Other RECORD\nEND_OF_Other\n", jrx::kMDSGroup),
              -6);
    EXPECT_EQ(loaded.Count(), 1);
    EXPECT_FLOAT_EQ(loaded.length, 4.0f) << "no recomputing after a failed load";
}

}  // namespace
}  // namespace animtest

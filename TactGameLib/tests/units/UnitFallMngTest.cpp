// The fall handling: the last valid field under a tumbling body and the
// allowed length of a fall.
#include <gtest/gtest.h>

#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/FieldReservations.h"
#include "TactGameLib/tests/map/GridFixture.h"
#include "TactGameLib/tests/units/ExecutionFixture.h"

namespace exectest {
namespace {

class Falls : public ExecutionBattle {
protected:
    // A unit on (1, 1) whose fall started there.
    TactUnit& Faller()
    {
        TactUnit& unit = Soldier(1, 1);
        unit.GetFallMng()->StartFall();
        return unit;
    }
    jrx::SVec3 Centre(int x, int y) { return game->GetFieldMng()->GetFieldPositionById(SFieldId{x, y, 0}); }
};

TEST_F(Falls, TheLastValidFieldFollowsTheBodyOverFieldsWithHeadroom)
{
    TactUnit& unit = Faller();
    CUnitFallMng& fall = *unit.GetFallMng();
    EXPECT_EQ(fall.lastValidField, (SFieldId{1, 1, 0}));
    EXPECT_EQ(fall.maxFallDuration, 10000);

    const jrx::SVec3 start = fall.lastValidPos;
    EXPECT_TRUE(fall.TrackPosition(start + jrx::SVec3{40.0f, 0.0f, 0.0f}, start + jrx::SVec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(fall.lastValidPos, start) << "a tumble under 1 unit changes nothing";
    EXPECT_EQ(fall.invalidPosNum, 0);

    // Field (3, 1) leaves 100 units above its floor.
    ::Field& low = maptest::At(*game->GetFieldMng(), 3, 1);
    low.ceil = 100;
    EXPECT_FALSE(fall.TrackPosition(Centre(3, 1), Centre(3, 1)));
    EXPECT_EQ(fall.lastValidField, (SFieldId{1, 1, 0})) << "too little headroom never becomes the last valid field";
    EXPECT_EQ(fall.invalidPosNum, 1);

    low.ceil = 0;  // the footprint on (2, 1) covers (3, 1) too
    EXPECT_TRUE(fall.TrackPosition(Centre(2, 1), Centre(2, 1)));
    EXPECT_EQ(fall.lastValidField, (SFieldId{2, 1, 0}));
    EXPECT_EQ(unit.GetFieldId(), (SFieldId{2, 1, 0})) << "the current step follows the body";
}

TEST_F(Falls, AHighFallMayLastUpToThirtySeconds)
{
    CUnitFallMng& fall = *Faller().GetFallMng();
    std::vector<int32_t> durations;
    for (int i = 0; i < 5; ++i) {
        fall.ExtendMaxFallDuration();
        durations.push_back(fall.maxFallDuration);
    }
    EXPECT_EQ(durations, (std::vector<int32_t>{15000, 20000, 25000, 30000, 30000}));
    fall.StartFall();
    EXPECT_EQ(fall.maxFallDuration, 10000) << "every fall starts with 10 seconds";
}

TEST_F(Falls, AFallEndsOnAFieldTheUnitCanStandOn)
{
    TactUnit& unit = Faller();
    CUnitFallMng& fall = *unit.GetFallMng();
    ASSERT_TRUE(fall.TrackPosition(Centre(2, 1), Centre(2, 1)));
    SFieldId end;
    EXPECT_TRUE(fall.FindFieldAfterFall(end));
    EXPECT_EQ(end, (SFieldId{2, 1, 0}));
    fall.lastValidField = SFieldId{};
    EXPECT_FALSE(fall.FindFieldAfterFall(end)) << "no valid field known";
    EXPECT_EQ(end, unit.GetFieldId());
}

// A body thrown across the line of a door's fields comes to rest behind
// the door only while it stands open: against a shut one (whose leaf may
// be all that is drawn where the wall's look is cut down) it is stood up
// on the side it fell from, not in the room that the door keeps shut.
TEST_F(Falls, AFallEndsBehindADoorOnlyWhileTheDoorIsOpen)
{
    struct SCase {
        const char* door;
        int kind;  // -1 for an open door
        SFieldId end;
    };
    const SCase cases[] = {
        {"open", -1, SFieldId{6, 1, 0}},
        {"closed", SReservation::kDoorClosed, SFieldId{1, 1, 0}},
        {"locked", SReservation::kDoorLocked, SFieldId{1, 1, 0}},
    };
    for (const SCase& c : cases) {
        TearDown();
        SetUp();
        FieldMng& grid = *game->GetFieldMng();
        if (c.kind != -1)
            for (int y = 0; y < 8; ++y) maptest::At(grid, 4, y).AddReservation(0, kTickNever, 0, c.kind);
        CUnitFallMng& fall = *Faller().GetFallMng();
        // The tracked body lies beyond the door's fields.
        fall.TrackPosition(Centre(6, 1), Centre(6, 1));
        fall.lastValidPos = Centre(6, 1);
        SFieldId end;
        EXPECT_TRUE(fall.FindFieldAfterFall(end)) << c.door;
        EXPECT_EQ(end, c.end) << c.door;
    }
}

}  // namespace
}  // namespace exectest

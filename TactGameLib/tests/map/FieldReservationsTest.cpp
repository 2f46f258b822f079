// Time reservations of a cell: waits, door and kind queries, and the list's
// life.
#include <gtest/gtest.h>

#include <vector>

#include "TactGameLib/map/Field.h"

// Checks what a cell answers about its time reservations, entries of start, length, owner and
// kind. GetWaitTime tells how long a stay must be put off until it overlaps no relevant entry,
// while the other queries look at kinds and owners. Adding an entry creates the list when needed,
// and removing the last one drops it.
TEST(FieldReservationsTest, WaitTimesCountOnlyRelevantEntries)
{
    struct SCase {
        const char* name;
        TTick start;
        TTick length;
        int kind;
        TTick wait;
    };
    const std::vector<int> owners{7};
    // The stay runs from 100 to 110 and touching ends do not overlap. The first entry ends at 105
    // + 15 = 120, a wait of 20; the last ends at 130, a wait of 30.
    const SCase cases[] = {
        {"overlapping ahead", 105, 15, 1, 20},
        {"starting as the stay ends", 110, 10, 1, 0},
        {"ending as the stay starts", 95, 5, 1, 0},
        {"covering the start", 90, 40, 0, 30},
    };
    for (const SCase& c : cases) {
        Field cell;
        cell.AddReservation(c.start, c.length, 7, c.kind);
        EXPECT_EQ(cell.GetWaitTime(100, 10, owners, false), c.wait) << c.name;
        EXPECT_EQ(cell.GetWaitTime(100, 10, std::vector<int>{8}, true), 0u) << c.name << ": another owner";
    }
    // The entries run 105 to 115 and 118 to 128. The gap of 3 cannot hold a stay of 10, so it
    // starts at 128.
    Field chained;
    chained.AddReservation(105, 10, 7, 1);
    chained.AddReservation(118, 10, 7, 1);
    EXPECT_EQ(chained.GetWaitTime(100, 10, owners, false), 28u) << "the first gap is too short";
    EXPECT_EQ(Field().GetWaitTime(100, 10, owners, true), 0u) << "no list";
}

TEST(FieldReservationsTest, DoorsBlockAccordingToTheirKind)
{
    Field locked;
    locked.AddReservation(50, kTickNever, 3, SReservation::kDoorLocked);
    EXPECT_EQ(locked.GetWaitTime(100, 10, {}, false), 0u) << "nothing is counted";
    // A locked door counts although its owner, 3, is not in the list; with an empty list it counts
    // only when doors are asked for.
    EXPECT_EQ(locked.GetWaitTime(100, 10, std::vector<int>{1}, false), kTickNever);
    EXPECT_EQ(locked.GetWaitTime(100, 10, {}, true), kTickNever);
    EXPECT_EQ(locked.GetDoorOwnerAt(49), -1);
    EXPECT_EQ(locked.GetDoorOwnerAt(1000000), 3);

    Field closed;
    closed.AddReservation(100, 20, 5, SReservation::kDoorClosed);
    EXPECT_EQ(closed.GetWaitTime(100, 10, std::vector<int>{1}, false), 0u) << "closed doors only when asked";
    EXPECT_EQ(closed.GetWaitTime(100, 10, {}, true), 20u);
    // Unlike the wait, which treats 120 as free, this query still includes the end tick.
    EXPECT_TRUE(closed.HasReservationOfKindAt(120, SReservation::kDoorClosed)) << "both ends included";
    EXPECT_FALSE(closed.HasReservationOfKindAt(121, SReservation::kDoorClosed));
    EXPECT_FALSE(closed.HasOtherUnitReservation(false, 1)) << "doors are no units";
}

TEST(FieldReservationsTest, UnitEntriesAreTellApartByKindAndOwner)
{
    Field cell;
    cell.AddReservation(10, 5, 4, SReservation::kPlayerUnit);
    cell.AddReservation(10, 5, 9, SReservation::kOtherUnit);
    // The flag picks player or other units, and the given owner's own entries are left out: only
    // owner 4 has a player entry, so asking for 4 finds none.
    EXPECT_TRUE(cell.HasOtherUnitReservation(true, 9));
    EXPECT_FALSE(cell.HasOtherUnitReservation(true, 4));
    EXPECT_TRUE(cell.HasOtherUnitReservation(false, 4));
    EXPECT_FALSE(cell.HasOtherUnitReservation(false, 9));
}

TEST(FieldReservationsTest, TheListLivesWhileItHoldsEntries)
{
    Field cell;
    cell.AddReservation(30, 5, 2, 1);
    cell.AddReservation(30, 5, 2, 1);
    cell.AddReservation(10, 50, 2, 1);
    ASSERT_NE(cell.Reservations(), nullptr);
    EXPECT_EQ(cell.Reservations()->Entries().size(), 2u) << "an equal entry is not added again";
    EXPECT_EQ(cell.Reservations()->Entries().front().start, 10u) << "ordered by start";
    // The latest end belongs to the entry that starts first, 10 + 50, so once it is removed the
    // maximum has to fall to 30 + 5.
    EXPECT_EQ(cell.Reservations()->MaxEnd(), 60u);
    EXPECT_EQ(cell.Reservations()->MemoryUse(), 8 + 2 * 16);
    cell.RemoveReservation(10, 50, 2, 1);
    EXPECT_EQ(cell.Reservations()->MaxEnd(), 35u);
    // The kind differs, so nothing is removed; the next call matches the last entry and the list
    // goes with it.
    cell.RemoveReservation(30, 5, 2, 2);
    cell.RemoveReservation(30, 5, 2, 1);
    EXPECT_EQ(cell.Reservations(), nullptr);
}

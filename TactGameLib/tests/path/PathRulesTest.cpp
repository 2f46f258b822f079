// FindPath's rules: the goal region and its marks, the give-up counters,
// logic nodes, crawling, doors and reservations; FindReachable's deadline;
// what a search leaves in the grid.
#include <gtest/gtest.h>

#include <algorithm>

#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/nodes/LogicNodeTree.h"
#include "TactGameLib/tests/path/PathFixture.h"

namespace pathtest {
namespace {

// The tests put a unit on a small grid, change single fields through pass words, reservations or
// logic nodes, run a search and compare the path with the values the search left in the grid. The
// finder and the grid keep their state between searches, so a test that compares two searches
// copies the touched list before the second. That list holds the popped fields in pop order, and
// its length and the positions in it measure how far a search went.
bool Contains(const std::vector<SFieldId>& ids, const SFieldId& id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

class PathRules : public PathSearch {
protected:
    // The centre (x, y) and the fields a 2x2 footprint on it covers.
    std::vector<SFieldId> Widened(int x, int y)
    {
        std::vector<SFieldId> ids{{x, y, 0}};
        game->GetShapeMng()->ExpandIdsByFootprint(ids, 0, false);
        return ids;
    }
    // The position in pop order, so index + 1 counts the pops up to and including this field. A
    // field that was not popped gives the size of the list, which callers must rule out before
    // they use the result as an index.
    size_t TouchedIndex(const Field* cell) const
    {
        const std::vector<Field*>& touched = game->GetPathFinder()->TouchedFields();
        return static_cast<size_t>(std::find(touched.begin(), touched.end(), cell) - touched.begin());
    }
    // A unit of another side standing far away; it reserves fields.
    TactUnit& Other(bool playerSquad)
    {
        TactUnit& unit = AddPlayerUnit(14, 14);
        SetInPlayerSquad(unit, playerSquad);
        return unit;
    }
};

TEST_F(PathRules, AStartOnTheGoalSearchesNothing)
{
    const TactUnit& unit = Mover(6, 8, kEast);
    ASSERT_TRUE(Find(unit, Goal(9, 8)));
    // A copy, so that the comparison after the next search is with the old list, whatever the
    // finder does with its own.
    const std::vector<Field*> touched = Finder().TouchedFields();
    path.push_back(&At(0, 0));
    EXPECT_TRUE(Find(unit, Goal(6, 8)));
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(Finder().TouchedFields(), touched);
    EXPECT_FALSE(Finder().FindPath({6, 8, 0}, Goal(99, 8), 0, path, unit.id, 1)) << "no goal field";
    EXPECT_FALSE(Finder().FindPath({6, 8, 0}, Goal(9, 8), 0, path, 42, 1)) << "no unit";
}

TEST_F(PathRules, AForbiddenCentreIsNeverTheEndAndTheFirstOfEqualMarksStays)
{
    const TactUnit& unit = Mover(6, 8, kEast);
    Target goal = Goal(10, 8, 60.0f);  // the centre and its four straight neighbours
    // The ban is widened by the 2x2 footprint, so it also covers some of the four neighbours.
    // Those cannot be the end either, and the loop below leaves them out.
    goal.doNotEnterFields = {{10, 8, 0}};
    goal.popsToGiveUpAfterEntryToTargetArea = 100;
    const std::vector<SFieldId> widened = Widened(10, 8);
    ASSERT_TRUE(Find(unit, goal));
    const SFieldId end = PathIds().back();
    EXPECT_FALSE(Contains(widened, end));
    // The neighbours all carry the same mark: the one popped first stays.
    const SFieldId neighbours[] = {{9, 8, 0}, {11, 8, 0}, {10, 9, 0}, {10, 7, 0}};
    size_t first = SIZE_MAX;
    for (const SFieldId& id : neighbours)
        if (!Contains(widened, id)) first = std::min(first, TouchedIndex(Grid().GetField(id)));
    // Fails when the ban covers all four neighbours, as first is then still SIZE_MAX, and when no
    // allowed one was popped, as first is then the size of the list. Both would be invalid as an
    // index.
    ASSERT_LT(first, Finder().TouchedFields().size());
    EXPECT_EQ(Finder().TouchedFields()[first], path.back());
    ExpectNoTargetMarks();
}

TEST_F(PathRules, GiveUpCounters)
{
    const TactUnit& unit = Mover(4, 8, kEast);
    Target goal = Goal(9, 8);
    goal.popsToGiveUp = 0;
    EXPECT_FALSE(Find(unit, goal)) << "the first pop ends the loop before the start is tested";
    EXPECT_TRUE(path.empty());
    EXPECT_EQ(Finder().TouchedFields().size(), 1u);
    EXPECT_EQ(Finder().BestField(), nullptr);

    struct SCase {
        int afterEntry;
        size_t morePops;
    };
    // -1 with radius 100: trunc(2 x (100 / 50)^2) = 8 more pops.
    for (const SCase c : {SCase{-1, 8}, SCase{3, 3}, SCase{0, 0}}) {
        // Built anew so that popsToGiveUp = 0 from the first part does not carry over and end the
        // loop at the first pop.
        goal = Goal(9, 8, 100.0f);
        goal.doNotEnterFields = {{9, 8, 0}};  // no end that stops the search at once
        // A negative value makes the finder derive the count from the radius. The expected length
        // for 3: with the best field at index 5, 6 pops reach it, 3 more are allowed and 1 ends
        // the loop, so 10 fields are touched.
        goal.popsToGiveUpAfterEntryToTargetArea = c.afterEntry;
        ASSERT_TRUE(Find(unit, goal)) << c.afterEntry;
        // The pop after the last allowed one ends the loop.
        EXPECT_EQ(Finder().TouchedFields().size(), TouchedIndex(Finder().BestField()) + 1 + c.morePops + 1)
            << c.afterEntry;
        ExpectNoTargetMarks();
    }
}

TEST_F(PathRules, LogicNodesLimitWhereThePathGoes)
{
    // The room hangs below the building, and the building and the yard side by side below the
    // root. A list that names the building therefore takes in the room's fields too.
    LogicNode root(nullptr, 0), building(&root, 3), room(&building, 3), yard(&root, 1);
    struct SCase {
        const char* what;
        std::vector<LogicNode*> enterOnly, doNotEnter;
        SFieldId goal;
        bool gap;         // (8, 2) of the wall belongs to the yard
        bool holeInRoom;  // (8, 10) of the wall has no logic node
        bool found;
    };
    // The unit starts in column 7 and the wall fills column 8 over the whole height, so a goal in
    // column 12 is reached only across it, while (8, 12) lies in the wall itself. In the gap case
    // one field is enough for the 2x2 unit: the node of the field it stands on counts, not those
    // of its whole footprint.
    const SCase cases[] = {
        {"no lists", {}, {}, {12, 8, 0}, false, false, true},
        {"the wall lies inside the building", {}, {&building}, {12, 8, 0}, false, false, false},
        {"through the gap", {}, {&room}, {12, 8, 0}, true, false, true},
        {"everything lies inside the root", {&root}, {}, {12, 8, 0}, false, false, true},
        {"along the wall only", {&building}, {}, {8, 12, 0}, false, false, true},
        {"a field without a node does not pass", {&building}, {}, {8, 12, 0}, false, true, false},
        {"entered and forbidden", {&building}, {&room}, {8, 12, 0}, false, false, false},
    };
    // One mover for every case: each unit's waiting step holds its field.
    const TactUnit& unit = Mover(7, 8, kEast);
    for (const SCase& c : cases) {
        for (Field& cell : Grid().Cells()) cell.logicNode = cell.x == 8 ? &room : &yard;
        if (c.gap) At(8, 2).logicNode = &yard;
        if (c.holeInRoom) At(8, 10).logicNode = nullptr;
        Target goal = Goal(c.goal.x, c.goal.y);
        goal.enterOnlyLogicNodes = c.enterOnly;
        goal.doNotEnterLogicNodes = c.doNotEnter;
        EXPECT_EQ(Find(unit, goal), c.found) << c.what;
        auto insideAny = [](const LogicNode* node, const std::vector<LogicNode*>& nodes) {
            return std::any_of(nodes.begin(), nodes.end(),
                               [node](const LogicNode* n) { return LogicNodeTree::IsInside(node, n); });
        };
        // The start is left out, because the limits apply to fields that are entered: with only
        // the building allowed the unit still starts in the yard. A failed search leaves an empty
        // path, so nothing is checked.
        for (size_t i = 1; i < path.size(); ++i) {
            const LogicNode* node = path[i]->logicNode;
            EXPECT_TRUE(c.enterOnly.empty() || insideAny(node, c.enterOnly)) << c.what << ", field " << i;
            EXPECT_FALSE(insideAny(node, c.doNotEnter)) << c.what << ", field " << i;
        }
        ExpectNoTargetMarks();
    }
}

TEST_F(PathRules, ACrawlingUnitStandsWithTheCrawlingShapeOfEachStep)
{
    const TactUnit& unit = Mover(6, 8, kEast);
    // Facing east a crawling body cannot lie on (7, 8); facing north-east it can.
    At(7, 8).passWord[ShapeMng::kFirstCrawl + kEast] &= static_cast<uint16_t>(~Field::kStandBit);
    ASSERT_TRUE(Find(unit, Goal(9, 8), PathFinder::kCrawlStance));
    for (size_t i = 1; i < path.size(); ++i) {
        // parentDir leads back to the field before, so its opposite is the direction of the step
        // and thus the way the crawling body lies.
        const int d = OppositeDirection(path[i]->parentDir);
        EXPECT_TRUE(path[i]->CanStand(ShapeMng::kFirstCrawl + d, 180)) << "step " << i;
        EXPECT_FALSE(path[i] == &At(7, 8) && d == kEast);
    }
    // Standing, the shape's own pass words rule: straight through.
    ASSERT_TRUE(Find(unit, Goal(9, 8)));
    EXPECT_EQ(path[1], &At(7, 8));
}

TEST_F(PathRules, ClosedDoorsBlockThePlayersUnitsLockedDoorsEveryoneWithBlockers)
{
    struct SCase {
        const char* what;
        int kind;
        bool playerMover;
        bool otherComputerUnit;  // a unit that the computer mover counts
        bool found;
    };
    const SCase cases[] = {
        {"closed, player's unit", SReservation::kDoorClosed, true, false, false},
        {"closed, computer unit", SReservation::kDoorClosed, false, true, true},
        {"locked, player's unit", SReservation::kDoorLocked, true, false, false},
        {"locked, computer unit with units to count", SReservation::kDoorLocked, false, true, false},
        {"locked, computer unit alone", SReservation::kDoorLocked, false, false, true},
    };
    for (const SCase& c : cases) {
        NewBattle();
        RebuildGrid();
        // The door fills the column from edge to edge and is reserved from tick 0 without end, so
        // the search can neither go round it nor wait for its end.
        for (int y = 0; y < kSide; ++y) At(8, y).AddReservation(0, kTickNever, 0, c.kind);
        TactUnit& unit = Mover(6, 8, kEast);
        SetInPlayerSquad(unit, c.playerMover);
        if (c.otherComputerUnit) Other(false);
        EXPECT_EQ(Find(unit, Goal(11, 8)), c.found) << c.what;
        EXPECT_EQ(path.empty(), !c.found) << c.what;
    }
}

TEST_F(PathRules, AReservedFieldIsEnteredAfterAWaitOnlyWhenTheUnitMayStay)
{
    // The 2x2 footprint on (7, 8) covers columns 7 and 8, on (6, 8) columns 6 and 7.
    for (const bool ownFieldHeld : {false, true}) {
        NewBattle();
        RebuildGrid();
        const TactUnit& unit = Mover(6, 8, kEast);
        const TactUnit& other = Other(true);
        // The footprint on (7, 8) covers rows 7 and 8, so both fields it needs in column 8 are
        // held for 5 ticks. The straight step is possible only after waiting that long on (6, 8).
        for (const int y : {7, 8}) At(8, y).AddReservation(0, 5, other.id, SReservation::kPlayerUnit);
        // Now the other unit also claims the field on which the wait would take place, so the
        // mover must leave it instead of waiting.
        if (ownFieldHeld) At(6, 8).AddReservation(0, 5, other.id, SReservation::kPlayerUnit);
        ASSERT_TRUE(Find(unit, Goal(7, 8))) << ownFieldHeld;
        if (!ownFieldHeld) {
            ASSERT_EQ(path.size(), 2u);
            EXPECT_EQ(path[1]->searchWait, 5);
            EXPECT_EQ(path[1]->searchCost, 18 + 5 + 2);
        } else {
            EXPECT_GT(path.size(), 2u) << "no straight step with a wait";
            for (const Field* cell : path) EXPECT_NE(cell->searchWait, 5);
        }
    }
}

TEST_F(PathRules, AFieldNextToATargetDoorEndsTheSearch)
{
    Door door;
    door.fields = {&At(10, 8), &At(10, 9)};
    game->GetDoorMng()->doors.push_back(door);
    const TactUnit& unit = Mover(4, 8, kEast);
    // The radius reaches 7.5 fields and the start lies 6 fields from the centre, so the unit is
    // inside the region from the first pop. Being in the region cannot be what ends the search;
    // nearness to the door must be.
    Target goal = Goal(10, 8, 375.0f);
    goal.door = true;
    goal.doorId = 0;
    goal.doNotEnterFields = {{10, 8, 0}, {10, 9, 0}};
    goal.popsToGiveUpAfterEntryToTargetArea = 30;
    ASSERT_TRUE(Find(unit, goal));
    EXPECT_EQ(Finder().BestField(), Finder().TouchedFields().back()) << "ended where it was accepted";
    EXPECT_TRUE(game->GetDoorMng()->GetDoor(0)->IsNearShape(PathIds().back(), 0));
    ExpectNoTargetMarks();
}

TEST_F(PathRules, AUnitThatCannotMoveFindsNothingAndLeavesNoMark)
{
    // A reference into data that both rounds share. The zero of the first round is undone at the
    // end of the loop body, or the second would not test the unit's own speed.
    SubMovementtype& walking = data->movementtype.list[1];
    for (const bool stance : {true, false}) {
        TactUnit& unit = Mover(6, 8, kEast);
        if (stance)
            walking.speedmod = 0.0f;
        else
            SetSpeed(unit, 0.0f);
        path.push_back(&At(0, 0));
        EXPECT_FALSE(Find(unit, Goal(9, 8, 200.0f)));
        EXPECT_TRUE(path.empty());
        ExpectNoTargetMarks();
        walking.speedmod = 1.0f;
    }
}

TEST_F(PathRules, FindReachableStopsAtTheDeadlineAndListsFieldsHeldForEver)
{
    const TactUnit& unit = Mover(6, 8, kEast);
    const TactUnit& other = Other(true);
    At(9, 8).AddReservation(100, 10, other.id, SReservation::kPlayerUnit);
    constexpr TTick kDeadline = 45;
    Finder().FindReachable({6, 8, 0}, 0, kDeadline, unit.id, 1);
    const std::vector<Field*>& reachable = Finder().ReachableFields();
    const std::vector<Field*>& touched = Finder().TouchedFields();
    ASSERT_FALSE(reachable.empty());
    EXPECT_GT(touched.back()->searchCost, static_cast<int>(kDeadline)) << "the pop past the deadline ends it";
    EXPECT_LT(touched.size(), static_cast<size_t>(Grid().CellCount()));
    for (const Field* cell : reachable) EXPECT_LE(cell->searchCost, static_cast<int>(kDeadline));
    // (9, 8) is reached in 38 ticks but taken again at 100.
    EXPECT_EQ(At(9, 8).searchCost, 38);
    // The fields on which the footprint would cover (9, 8). On (x, y) it covers columns x and x +
    // 1 and rows y - 1 and y, so on (8, 9) it takes columns 8 and 9 and rows 8 and 9. On (7, 8) it
    // ends at column 8 and stays clear.
    for (const Field* cell : {&At(9, 8), &At(8, 8), &At(8, 9), &At(9, 9)})
        EXPECT_EQ(std::count(reachable.begin(), reachable.end(), cell), 0);
    EXPECT_EQ(std::count(reachable.begin(), reachable.end(), &At(7, 8)), 1);
    EXPECT_TRUE(std::find(reachable.begin(), reachable.end(), &At(6, 8)) != reachable.end());

    TactUnit& stopped = Mover(2, 2, kEast);
    SetSpeed(stopped, 0.0f);
    Finder().FindReachable({2, 2, 0}, 0, kDeadline, stopped.id, 1);
    EXPECT_TRUE(Finder().ReachableFields().empty());
}

TEST_F(PathRules, ASearchResetsOnlyWhatTheLastOneTouched)
{
    const TactUnit& unit = Mover(4, 4, kEast);
    ASSERT_TRUE(Find(unit, Goal(12, 12, 100.0f)));
    const std::vector<Field*> firstTouched = Finder().TouchedFields();
    Field& untouched = At(0, 15);
    ASSERT_EQ(untouched.searchCost, -1);
    untouched.searchCost = 4242;  // a full reset would clear it
    ASSERT_TRUE(Find(unit, Goal(5, 4)));
    EXPECT_EQ(untouched.searchCost, 4242);
    const std::vector<Field*>& touched = Finder().TouchedFields();
    for (const Field* cell : firstTouched) {
        // A field that the second search opened but did not pop is missing from the touched list
        // and still has its place in the heap, so both tests are needed before a leftover cost
        // counts as a failure.
        const bool reachedAgain =
            std::find(touched.begin(), touched.end(), cell) != touched.end() || cell->heapIndex != -1;
        if (!reachedAgain) {
            EXPECT_EQ(cell->searchCost, -1) << cell->x << ", " << cell->y;
        }
    }
    ExpectNoTargetMarks();
}

}  // namespace
}  // namespace pathtest

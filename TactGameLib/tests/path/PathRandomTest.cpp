// 10,000 searches on random grids with walls, slopes, doors, reservations
// and random goals: every path keeps to the pass words and its costs never
// fall, a failed search gives no path, and no target mark stays behind.
#include <gtest/gtest.h>

#include <random>

#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/nodes/DoorMng.h"
#include "TactGameLib/tests/path/PathFixture.h"

namespace pathtest {
namespace {

constexpr int kRandomSide = 20;
constexpr int kSearches = 10000;
// 10,000 searches at 250 a grid make 40 different grids.
constexpr int kSearchesPerGrid = 250;

class PathRandom : public PathSearch {
protected:
    // Both ends are included, so `Chance(2)` holds for the draws 1 and 2 out of 100.
    int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    bool Chance(int percent) { return Draw(1, 100) <= percent; }
    SFieldId RandomId() { return {Draw(0, kRandomSide - 1), Draw(0, kRandomSide - 1), 0}; }

    // A new battle (the finder holds the fields of its last search) on a grid
    // of hills, walls of cut links, closed-off cells, door and unit reservations.
    void RandomGrid()
    {
        NewBattle();
        const int hill = Draw(0, 3);
        // The slope's direction varies with `hill`: 3 makes it depend on x alone, 0 on y alone.
        // With `hill` 1 the cell (2, 3) gives (2 + 6) % 5 = 3, times its own draw of up to 15. No
        // height exceeds 4 x 15 = 60.
        maptest::BuildFlat(Grid(), kRandomSide, kRandomSide, [&](int x, int y) {
            return static_cast<float>((x * hill + y * (3 - hill)) % 5 * Draw(0, 15));
        });
        for (Field& cell : Grid().Cells()) {
            if (Chance(2)) cell.passable = 0;
            for (int d = 0; d < kDirectionCount; ++d) {
                if (!cell.neighb[d] || !Chance(4)) continue;
                // Mostly walls cut both ways, now and then a one-way or obstructed link.
                cell.pass[d] = Chance(80) ? Field::kLinkNone : static_cast<uint8_t>(Draw(0, 2));
                // Copies the new value to the neighbour's link back. In the remaining fifth of
                // cases the two sides may differ, which gives links that can be walked one way.
                if (Chance(80)) cell.neighb[d]->pass[OppositeDirection(d)] = cell.pass[d];
            }
            if (Chance(5)) {
                const TTick start = static_cast<TTick>(Draw(0, 300));
                // About a third of the reservations have no end, so waiting cannot get a unit past
                // them.
                const TTick length = Chance(30) ? kTickNever : static_cast<TTick>(Draw(1, 200));
                cell.AddReservation(start, length, Draw(0, 5), Draw(0, 3));
            }
        }
        // Both calls derive data from what the loop above changed, so they come last; pass words
        // computed earlier would not know the cut links.
        Grid().ComputeStepLengths();
        game->GetShapeMng()->ComputePassWords();
    }

    void RandomUnits()
    {
        game->GetDoorMng()->doors.clear();
        Door door;
        // The two fields are drawn separately and may be the same one or lie far apart.
        door.fields = {Grid().GetField(RandomId()), Grid().GetField(RandomId())};
        game->GetDoorMng()->doors.push_back(door);
        while (game->GetUnitMng()->GetUnitCount() < 6) AddPlayerUnit();
        for (const std::unique_ptr<TactUnit>& unit : game->GetUnitMng()->GetUnits()) {
            // Sets the field directly, without any check for occupants, so units may share a field
            // or stand on a closed-off one.
            unit->planner->current.field = RandomId();
            SetInPlayerSquad(*unit, Chance(50));
            CUnitHealth& health = unit->GetVYXUnit()->GetHealth();
            // Starts from fresh health before a fifth of the units are killed.
            health = CUnitHealth();
            if (!Chance(80)) health.Kill();
            unit->placed = Chance(90);
            unit->GetVisMng()->knownToSquads = Chance(80);
            // One unit in twenty cannot move at all; the others get 0.3 to 3.0 units a tick.
            SetSpeed(*unit, Chance(5) ? 0.0f : static_cast<float>(Draw(3, 30)) / 10.0f);
            CAtomicPlan& last = *unit->planner->plan.Last();
            last.shapeId = Draw(0, 2);
            last.stance.dir = Draw(-1, 7);
            last.stance.stand = Draw(0, 2);
        }
    }

    Target RandomGoal()
    {
        Target goal = Goal(Draw(0, kRandomSide - 1), Draw(0, kRandomSide - 1), Chance(40) ? 0.0f : Draw(0, 400));
        for (int n = Draw(0, 2); n > 0; --n) goal.doNotEnterFields.push_back(RandomId());
        // In four of five goals the limit keeps its default.
        if (Chance(20)) goal.popsToGiveUp = Draw(0, 200);
        goal.popsToGiveUpAfterEntryToTargetArea = Draw(-1, 40);
        goal.markFieldsByShapeDistance = Chance(20);
        goal.shapeId = Draw(-1, 2);
        goal.door = Chance(20);
        goal.doorId = Draw(-1, 1);
        return goal;
    }

    // Each step follows a free link the pass words allow for the unit.
    void ExpectPathKeepsToThePassWords(const TactUnit& unit, int stance)
    {
        const bool crawling = stance == PathFinder::kCrawlStance;
        const CAtomicPlan& last = *unit.planner->plan.Last();
        const int shape = last.shapeId;
        const int height = static_cast<int>(unit.GetHeightInStance(last.stance.stand));
        for (size_t i = 1; i < path.size(); ++i) {
            Field& from = *path[i - 1];
            const Field& to = *path[i];
            // `parentDir` points back to the previous field, so its opposite is the direction of
            // the step taken.
            const int d = OppositeDirection(to.parentDir);
            // The checks below rely on `d` being the true direction, so a broken link ends this
            // path's checks at once.
            ASSERT_EQ(from.GetNeighbour(d), &to) << "step " << i;
            if (crawling) {
                // Crawling has a shape for each direction, numbered from `kFirstCrawl`, so the
                // body's shape follows the step and not the plan.
                EXPECT_TRUE(to.CanStand(ShapeMng::kFirstCrawl + d, height)) << "step " << i;
            } else {
                // A pass word holds one bit for each direction: a step in direction 3 needs bit 3,
                // the value 8.
                EXPECT_NE(from.passWord[shape] & (1u << d), 0u) << "step " << i;
                EXPECT_TRUE(to.CanStand(shape, height)) << "step " << i;
            }
            EXPECT_GE(to.searchCost, from.searchCost) << "step " << i;
        }
    }

    // A fixed seed repeats the same sequence of draws, so a failing search number can be run
    // again.
    std::mt19937 random{125};
};

TEST_F(PathRandom, TenThousandSearches)
{
    int found = 0;
    for (int i = 0; i < kSearches; ++i) {
        // Also true for search 0, so a grid and its units exist before the first search. The draw
        // of a unit from 0 to 5 relies on the six that `RandomUnits` provides.
        if (i % kSearchesPerGrid == 0) {
            RandomGrid();
            RandomUnits();
        }
        const TactUnit& unit = *game->GetUnitMng()->GetUnit(Draw(0, 5));
        const int stance = Chance(20) ? PathFinder::kCrawlStance : 1;
        const Target goal = RandomGoal();
        const TTick startTick = static_cast<TTick>(Draw(0, 400));
        // One search in ten is of the other kind, mixed in so that the next `FindPath` starts from
        // what it left in the finder. Its marks are not checked here.
        if (Chance(10)) {
            Finder().FindReachable(unit.GetFieldId(), startTick, startTick + Draw(0, 200), unit.id, stance);
            continue;
        }
        path.clear();
        const bool result = Finder().FindPath(unit.GetFieldId(), goal, startTick, path, unit.id, stance);
        if (result) {
            ++found;
            // A successful search may return an empty path, so its front can be read only after
            // this test.
            if (!path.empty()) {
                EXPECT_EQ(path.front(), Grid().GetField(unit.GetFieldId()));
            }
            ExpectPathKeepsToThePassWords(unit, stance);
        } else {
            EXPECT_TRUE(path.empty()) << "search " << i;
        }
        for (const Field& cell : Grid().Cells()) ASSERT_EQ(cell.targetMark, 0.0f) << "search " << i;
        // A failure inside the helper ends only the helper, so the loop stops here instead of
        // repeating the report for thousands of searches.
        if (HasFailure()) break;
    }
    // Guards against a run that passes because hardly any search succeeds: more than 1,000 must
    // find a path.
    EXPECT_GT(found, kSearches / 10) << "the grids leave room to move";
}

}  // namespace
}  // namespace pathtest

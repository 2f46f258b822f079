/*
 * Prepares a battle on a flat grid with fixed step times and wraps the path finder's calls for the
 * tests. The step times are global, so `SetUp` saves them before overwriting them and `TearDown`
 * puts them back for tests that run later in the process. Searches write into the fixture's
 * `path`, which the id list and the tests then read.
 */
#include "TactGameLib/tests/path/PathFixture.h"

#include "TactGameLib/units/TactUnitParams.h"

#include "TactGameLib/map/ShapeMng.h"
#include "VyxLib/database/GameConstants.h"

namespace pathtest {

void PathSearch::SetUp()
{
    Battle::SetUp();
    previousStepTime = DEFAULT_STEP_TIME;
    previousCrossStepTime = DEFAULT_CROSS_STEP_TIME;
    DEFAULT_STEP_TIME = 10.0f;
    DEFAULT_CROSS_STEP_TIME = 14.0f;
    RebuildGrid();
}

void PathSearch::TearDown()
{
    DEFAULT_STEP_TIME = previousStepTime;
    DEFAULT_CROSS_STEP_TIME = previousCrossStepTime;
    Battle::TearDown();
}

void PathSearch::RebuildGrid(int side)
{
    maptest::BuildFlat(Grid(), side, side);
    // Has to follow the building of the grid, since pass words are derived from the new fields.
    game->GetShapeMng()->ComputePassWords();
}

TactUnit& PathSearch::Mover(int x, int y, int facing)
{
    TactUnit& unit = AddPlayerUnit(x, y);
    // The facing goes into the last step of the unit's plan, so it must be set before a search
    // whose cost depends on the first turn.
    unit.planner->plan.Last()->stance.dir = facing;
    SetSpeed(unit, 1.0f);
    return unit;
}

void PathSearch::SetSpeed(TactUnit& unit, float speed) { unit.GetParams()->speed = speed; }

Target PathSearch::Goal(int x, int y, float radius)
{
    Target goal;
    goal.centerFieldId = SFieldId{x, y, 0};
    goal.radius = radius;
    return goal;
}

bool PathSearch::Find(const TactUnit& unit, const Target& goal, int stance)
{
    return Finder().FindPath(unit.GetFieldId(), goal, 0, path, unit.id, stance);
}

std::vector<SFieldId> PathSearch::PathIds() const
{
    std::vector<SFieldId> ids;
    for (const Field* cell : path) ids.push_back(game->GetFieldMng()->GetId(*cell));
    return ids;
}

void PathSearch::ExpectNoTargetMarks()
{
    for (const Field& cell : Grid().Cells()) EXPECT_EQ(cell.targetMark, 0.0f) << "field " << cell.x << ", " << cell.y;
}

}  // namespace pathtest

#pragma once
// The path search tests' world: the battle of BattleFixture.h on an open flat
// grid of kSide x kSide fields with their pass words, the step times 10
// straight and 14 diagonal (Q = 10, R = 14 at speed 1), and helpers for
// movers, goals and the grid-wide checks after a search.
#include <vector>

#include "TactGameLib/map/PathFinder.h"
#include "TactGameLib/units/Target.h"
#include "TactGameLib/tests/game/BattleFixture.h"
#include "TactGameLib/tests/map/GridFixture.h"

namespace pathtest {

class PathSearch : public battletest::Battle {
protected:
    static constexpr int kSide = 16;

    void SetUp() override;
    void TearDown() override;
    // The open flat grid again, with `side` fields a side.
    void RebuildGrid(int side = kSide);

    FieldMng& Grid() { return *game->GetFieldMng(); }
    Field& At(int x, int y) { return maptest::At(Grid(), x, y); }
    PathFinder& Finder() { return *game->GetPathFinder(); }
    // A unit of the player squad on (x, y) whose plan ends facing `facing`,
    // moving 1 unit a tick.
    TactUnit& Mover(int x, int y, int facing);
    // The unit's derived speed (base and every stance).
    static void SetSpeed(TactUnit& unit, float speed);
    // The unit joins the player's squad or leaves it for no squad (its plan's
    // reservations stay as they were made).
    void SetInPlayerSquad(TactUnit& unit, bool player) { unit.actSquadId = player ? PlayerSquad().id : -1; }
    static Target Goal(int x, int y, float radius = 0.0f);
    // FindPath for `unit` from its field at tick 0 into `path` (as it was).
    bool Find(const TactUnit& unit, const Target& goal, int stance = 1);
    // The grid ids of `path`.
    std::vector<SFieldId> PathIds() const;
    // Fails the test for every field that still carries a target mark.
    void ExpectNoTargetMarks();

    std::vector<Field*> path;

private:
    float previousStepTime = 0.0f;
    float previousCrossStepTime = 0.0f;
};

}  // namespace pathtest

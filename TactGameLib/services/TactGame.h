#pragma once
// Stand-in of the battle as the unit animation planners see it (tactical
// game core, subsystem 21: TactGame, which replaces this header). It owns
// the battle's real field grid and footprint shapes; whoever runs a battle
// (tests, benchmarks) installs it and fills the grid. None runs otherwise.
// Main thread only.
#include <cstdint>

#include "TactGameLib/map/FieldMng.h"
#include "TactGameLib/map/ShapeMng.h"
#include "TactGameLib/map/Ticks.h"
#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"
#include "tvk/object/RandomLcg.h"

class TactPhysicsController;

class TactGame {
public:
    // An empty grid and the eleven footprint shapes.
    TactGame();
    ~TactGame();
    TactGame(const TactGame&) = delete;
    TactGame& operator=(const TactGame&) = delete;

    // The running battle; null while none runs.
    static TactGame* GetTactGame() { return current; }
    // Makes `game` (not owned; null for none) the running battle.
    static void SetTactGame(TactGame* game) { current = game; }

    ShapeMng* GetShapeMng() { return &shapes; }
    const ShapeMng* GetShapeMng() const { return &shapes; }
    FieldMng* GetFieldMng() { return &grid; }
    const FieldMng* GetFieldMng() const { return &grid; }
    // The battle's physics controller; null unless one was installed.
    TactPhysicsController* GetPhysicsController() const { return physics; }
    // `controller` (not owned; null for none) becomes the battle's, and the
    // animation front end's active physics when one exists.
    void SetPhysicsController(TactPhysicsController* controller);

    // Writes the ground height under (x, y) into z: sampled from `field`'s
    // cell when the point lies in its square, else from the cell of the
    // point's column nearest the field's floor. z stays as it is when there
    // is no such cell.
    void GetGroundHeight(const SFieldId& field, jrx::SVec3& position, int flag) const;
    void GetGroundHeights(const SFieldId& field, jrx::SVec3* points, int count, int flag) const;

    // Milliseconds per tick: 1000 / ticks per second.
    float msPerTick = 50.0f;
    TTick currentTick = 0;
    float tickFraction = 0.0f;  // elapsed part of the current tick
    bool physicsAllowed = true;
    tvk::CRandomLcg random;

private:
    static inline TactGame* current = nullptr;
    FieldMng grid;
    ShapeMng shapes{grid};
    TactPhysicsController* physics = nullptr;
};

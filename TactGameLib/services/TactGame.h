#pragma once
// Stand-in of the battle as the unit animation planners see it (tactical
// game core, subsystem 21: TactGame, which replaces this header; its field
// grid and footprints, TactGameLib/map/FieldMng.h and ShapeMng.h, take the
// place of StandInFieldMarks and StandInShapes when the planners move onto
// the real grid). A battle is installed by whoever runs one (tests,
// benchmarks); none runs otherwise.
//
// The map: fields are squares of kFieldSize model units, field (x, y) of
// level l centred at ((x + 0.5), (y + 0.5)) x kFieldSize; the ground height
// at any point is the installed height function's (flat 0 by default) plus
// kLevelHeight per level. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "anim/subjects/UnitAnimRecords.h"
#include "jrxkit/core/math/Vector.h"
#include "tvk/object/RandomLcg.h"

class TactPhysicsController;
struct SegPart;

// A field cell of the grid; its stairs mark is the top bit of `flags`.
struct SField {
    static constexpr uint16_t kStairs = 0x8000;
    uint16_t flags = 0;
    int32_t material = -1;  // ground material index, -1 unknown
};

class StandInFieldMarks {
public:
    // The cell of `id`; fields never set are plain cells without material.
    const SField& GetField(const SFieldId& id) const;
    SField& SetField(const SFieldId& id);

private:
    std::map<std::tuple<int, int, int>, SField> cells;
    SField plain;
};

// The index of the ground material of `field`, -1 when unknown.
inline int GetFieldMaterialIndex(const SField& field) { return field.material; }

class StandInShapes {
public:
    static constexpr float kFieldSize = 60.0f;
    static constexpr float kLevelHeight = 300.0f;

    // The two footprint sizes of `shapeId` in fields; false for an unknown shape.
    bool GetShapeSize(int shapeId, float& first, float& second) const;
    // The world position of a unit of footprint `shapeId` standing on `field`.
    void GetShapePosition(jrx::SVec3& out, const SFieldId& field, int shapeId) const;
    void GetShapePositionAtField(jrx::SVec3& out, const SField& cell, const SFieldId& field, int shapeId) const;
    // A covered cell is marked as stairs and the covered heights differ by
    // more than 1 (one cell here: the mark alone).
    bool IsStairsAt(const SFieldId& field, int shapeId) const;
    // Steepness in degrees at a segment part (what setSlope gave its field, else 0).
    float GetSlope(const SegPart& part, int shapeId) const;

    void SetSlope(const SFieldId& field, float degrees) { slopes[Key(field)] = degrees; }
    // Shape `id` covers first x second fields (shape ids from 1; 0 has no size).
    void SetShapeSize(int id, float first, float second) { sizes[id] = {first, second}; }

private:
    static std::tuple<int, int, int> Key(const SFieldId& f) { return {f.x, f.y, f.level}; }
    std::map<std::tuple<int, int, int>, float> slopes;
    std::map<int, std::pair<float, float>> sizes;
};

class TactGame {
public:
    TactGame();
    ~TactGame();
    TactGame(const TactGame&) = delete;
    TactGame& operator=(const TactGame&) = delete;

    // The running battle; null while none runs.
    static TactGame* GetTactGame() { return current; }
    // Makes `game` (not owned; null for none) the running battle.
    static void SetTactGame(TactGame* game) { current = game; }

    StandInShapes* GetShapeMng() { return &shapes; }
    StandInFieldMarks* GetFieldMng() { return &fields; }
    const StandInFieldMarks* GetFieldMng() const { return &fields; }
    // The battle's physics controller; null unless one was installed.
    TactPhysicsController* GetPhysicsController() const { return physics; }
    // `controller` (not owned; null for none) becomes the battle's, and the
    // animation front end's active physics when one exists.
    void SetPhysicsController(TactPhysicsController* controller);

    // Writes the ground height under (x, y) of `field`'s level into z.
    void GetGroundHeight(const SFieldId& field, jrx::SVec3& position, int flag) const;
    void GetGroundHeights(const SFieldId& field, jrx::SVec3* points, int count, int flag) const;
    // The ground of level 0 (flat 0 when empty).
    std::function<float(float x, float y)> ground;

    // Milliseconds per tick: 1000 / ticks per second.
    float msPerTick = 50.0f;
    int32_t currentTick = 0;
    float tickFraction = 0.0f;  // elapsed part of the current tick
    bool physicsAllowed = true;
    tvk::CRandomLcg random;

private:
    static inline TactGame* current = nullptr;
    StandInShapes shapes;
    StandInFieldMarks fields;
    TactPhysicsController* physics = nullptr;
};

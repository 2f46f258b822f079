#pragma once
// The battle's search object over the field grid, one per battle (made with
// the battle's managers, reached through TactGame::GetPathFinder).
//
// FindPath is an A* search from a unit's field to the best field of a goal
// region (Target) whose costs are ticks: each step costs the unit's step
// time in its stance (slope weighted), its turning, and the wait for the
// fields that other units or closed doors reserve at that time. The path
// ends on the goal field, on a field next to a target door, or else on the
// best-marked field of the region the search reached and the unit can hold
// for ever; it never ends on a field of `doNotEnterFields`.
// FindReachable is the same search without goal or heuristic: every field
// the unit reaches by the deadline tick and may then hold for ever.
//
// Each search leaves its scratch in the fields (searchCost, searchWait,
// parentDir) until the next search starts, so callers read the path's
// timings there: a step onto path field i takes searchCost(i) -
// searchCost(i - 1) - searchWait(i) ticks after waiting searchWait(i), in
// the direction opposite to parentDir(i). A search resets only what the one
// before touched, and removes its target marks before it returns. Not
// reentrant; battle thread only. Needs the battle object and its managers.
#include <cstdint>
#include <span>
#include <vector>

#include "TactGameLib/map/Directions.h"
#include "TactGameLib/map/FieldHeap.h"
#include "TactGameLib/map/Ticks.h"
#include "anim/subjects/UnitAnimRecords.h"

struct Field;
class FieldMng;
class TactUnit;
struct Target;

class PathFinder {
public:
    // The stance whose unit crawls with the crawling shape of each step.
    static constexpr int kCrawlStance = 4;
    // The mark of a field next to a target door: reaching it ends the search.
    static constexpr float kDoorMark = 1000000.0f;
    static constexpr size_t kTouchedRoom = 100000;

    PathFinder();
    PathFinder(const PathFinder&) = delete;
    PathFinder& operator=(const PathFinder&) = delete;

    // The fields from `start` to the chosen end, both included, for unit
    // `unitIndex` moving in `stance` from `startTick`. False when the unit,
    // the start or the goal's centre field does not exist (`path` untouched),
    // and when the unit cannot move, the open list is full, no marked field
    // was reached and held or the way back to the start does not retrace the
    // search's steps (`path` empty). True with an empty path when the
    // start is the goal's centre field; nothing is searched then.
    bool FindPath(const SFieldId& start, const Target& goal, TTick startTick, std::vector<Field*>& path, int unitIndex,
                  int stance);
    // Fills ReachableFields() with the fields reached by `deadline` (compared
    // as signed ticks) that the unit may then hold for ever; empty when the
    // unit or the start does not exist or the unit cannot move.
    void FindReachable(const SFieldId& start, TTick startTick, TTick deadline, int unitIndex, int stance);
    // The longest wait, from `from`, until every field `shape` covers on
    // `field` is free for `duration` ticks, counting the reservations of the
    // listed units and of doors (closed doors only with `doorFlag`); 0 free
    // now, kTickNever when `field` is null or a covered field is never free.
    TTick WaitForShape(int shape, const Field* field, TTick from, TTick duration, std::span<const int> units,
                       bool doorFlag);
    // Ticks for `unit` in `stance` between two fields as if the way were open
    // and flat: diagonal steps for the shorter grid distance, straight ones
    // for the rest; 0 for a null unit or field.
    int EstimateMoveCost(const TactUnit* unit, int stance, const Field* a, const Field* b) const;
    // Draws the last search: its closed fields, its open list and the chosen
    // path, each field with a line towards its parent; nothing before the
    // first search. Restores the GL state it changes.
    void DrawDebug() const;

    const std::vector<Field*>& TouchedFields() const { return touchedFields; }
    Field* BestField() const { return bestField; }
    Field* StartField() const { return startField; }
    const FieldHeap& OpenList() const { return openList; }
    const std::vector<Field*>& ReachableFields() const { return reachableFields; }

private:
    // Empties the last search's scratch from the fields it touched and
    // readies the open list for `grid`.
    void ResetLastSearch(const FieldMng& grid);
    // Speeds, step times, shape, height and the blocking units of `unit` for
    // a search from `start`; false when the unit cannot move.
    bool BeginSearch(const TactUnit& unit, int stance, TTick startTick, Field& start, bool forPath);
    void CollectBlockingUnits(const TactUnit& mover, const Field& start, int moverShape, bool forPath);
    void PushStart(Field& start);
    // The shape the unit occupies on a reached field.
    int ShapeOf(const Field& cell) const;
    TTick TickAt(const Field& cell) const;
    // Relaxes every step out of `cell`; false when the open list is full.
    bool Expand(Field& cell);
    bool MayStep(Field& from, int d, Field*& next) const;
    bool LogicNodesAllow(const Field& cell) const;
    int32_t StepTicks(const Field& from, int d) const;
    int32_t Estimate(const Field& cell) const;
    bool Reach(Field& next, int d, int64_t cost, TTick wait);
    bool RunPathSearch(const Target& goal, Field& goalCell);
    void AdjustEndTurn();
    bool ExtractPath(std::vector<Field*>& out) const;
    void MarkTarget(const Target& target, int shape);
    void ClearTargetMarks(const Target& target);

    std::vector<Field*> touchedFields;
    Field* bestField = nullptr;
    Field* startField = nullptr;
    FieldHeap openList;
    std::vector<Field*> reachableFields;

    // The running search's settings.
    struct SSearch {
        float speed = 0.0f;
        int32_t straightTicks = 0;  // Q
        int32_t diagonalTicks = 0;  // R
        // The ticks of a step by its parts, made once a search: turning from
        // the travel direction to the step's, and moving by parity of the
        // direction (0 straight, 1 diagonal) and step length.
        int32_t turnTicks[kDirectionCount][kDirectionCount] = {};
        float moveTicks[2][256] = {};
        int32_t startTurnTicks = 0;  // the least turn of the first step
        bool crawling = false;
        int shape = 0;
        int height = 0;
        int facing = 0;
        TTick startTick = 0;
        bool doorFlag = false;
        const Target* logic = nullptr;  // FindPath's logic node rules
        const Field* goal = nullptr;    // the heuristic's field; null: no heuristic
    } search;
    std::vector<int> blockingUnits;
    // Scratch of WaitForShape and of the target marking.
    std::vector<Field*> coveredScratch;
    std::vector<Field*> markedScratch;
    std::vector<const Field*> regionScratch;
};

#pragma once
// One field cell of the battle grid: a walkable floor of a 50 x 50 column,
// its links to the eight neighbours, the pass words of the footprint shapes,
// its ground material and its time reservations. FieldMng owns every cell;
// links point at cells of the same grid.
#include <cstdint>
#include <memory>
#include <span>

#include "TactGameLib/map/Directions.h"
#include "TactGameLib/map/FieldReservations.h"
#include "jrxkit/core/math/Vector.h"

class LogicNode;
class NodeInfo;
namespace jrx {
class SceneNode;
}

struct Field {
    static constexpr int kShapeWords = 16;
    // Link codes of `pass`: only kLinkFree is walkable.
    static constexpr uint8_t kLinkNone = 0;
    static constexpr uint8_t kLinkFree = 1;
    static constexpr uint8_t kLinkObstructed = 2;
    // Pass word bits: the direction bits are 1 << d.
    static constexpr uint16_t kStandBit = 0x100;
    static constexpr int kClearanceShift = 9;
    // `mat`: the material code and the stairs mark.
    static constexpr uint16_t kStairsBit = 0x8000;
    // Logic types in use.
    static constexpr int32_t kLogicDoor = 6;
    static constexpr int32_t kLogicClosed = 7;

    Field() = default;
    Field(Field&&) = default;
    Field& operator=(Field&&) = default;

    // The walkable neighbour in d, the cell itself for -1, null otherwise.
    // (Inline with the two below: the path search asks them for every step.)
    Field* GetNeighbour(int d) { return const_cast<Field*>(static_cast<const Field*>(this)->GetNeighbour(d)); }
    const Field* GetNeighbour(int d) const
    {
        if (d == kNoDirection) return this;
        if (!IsDirection(d) || pass[d] != kLinkFree) return nullptr;
        return neighb[d];
    }
    // The clearance of `shape`'s pass word in world units (0 = unlimited).
    int Clearance(int shape) const
    {
        if (shape < 0 || shape >= kShapeWords) return 0;
        return (passWord[shape] >> kClearanceShift) * 4;
    }
    // A unit of `shape` and `height` may stand here: the stand bit is set and
    // the clearance is 0 or at least the height.
    bool CanStand(int shape, int height) const
    {
        if (shape < 0 || shape >= kShapeWords || (passWord[shape] & kStandBit) == 0) return false;
        const int clearance = Clearance(shape);
        return clearance == 0 || clearance >= height;
    }
    // The world centre of the floor given the grid's start column.
    jrx::SVec3 Position(int startX, int startY) const;

    // Reservations (the list exists only while it holds entries).
    void AddReservation(TTick start, TTick length, int owner, int kind);
    void RemoveReservation(TTick start, TTick length, int owner, int kind);
    TTick GetWaitTime(TTick start, TTick length, std::span<const int> owners, bool withClosedDoors) const;
    int GetDoorOwnerAt(TTick tick) const;
    bool HasReservationOfKindAt(TTick tick, int kind) const;
    bool HasOtherUnitReservation(bool kindZero, int exceptOwner) const;
    const FieldReservations* Reservations() const { return reservations.get(); }

    // Idle values of the search scratch.
    void ResetSearchMarks();

    uint8_t level = 0;  // storey of the geometry the cell was built from
    uint16_t x = 0;     // grid-relative column
    uint16_t y = 0;
    uint8_t posInList = 0;  // 0 = lowest cell of the column
    uint8_t upCount = 0;    // cells from this one to the top, itself included
    float height = 0.0f;
    float overlayHeight = 0.0f;  // water or moss above the floor; `height` when none
    Field* neighb[kDirectionCount] = {};
    uint8_t pass[kDirectionCount] = {};
    uint8_t stepLength[kDirectionCount] = {};
    uint16_t passWord[kShapeWords] = {};
    uint8_t passable = 0;
    uint16_t ceil = 0;  // free height above the floor, 0 = nothing within 500
    uint16_t mat = 0;
    int32_t nodeId = 0;              // stream id of the scene node that made the cell, 0 none
    jrx::SceneNode* node = nullptr;  // that node in the battle's scene, once resolved
    NodeInfo* nodeInfo = nullptr;    // the map object of that node, once attached
    int32_t logicType = 0;           // 0 none, 1, 2, 4 from the node information, 6 door, 7 closed off
    LogicNode* logicNode = nullptr;  // the logic node owning the cell, once the graph is built
    Field* next = nullptr;           // the next cell up the column
    jrx::SVec3 normal{0.0f, 0.0f, 0.0f};
    // Scratch of area code, footprint queries and the path search; the query
    // that uses them resets them.
    int32_t mark = 0;
    int32_t searchCost = -1;
    int32_t searchEstimate = -1;
    int32_t searchWait = -1;
    int32_t heapIndex = -1;
    float targetMark = 0.0f;
    int32_t parentDir = -1;

private:
    std::unique_ptr<FieldReservations> reservations;
};

#pragma once
// The time reservations of one field cell: intervals of ticks during which a
// unit's footprint (a planned step) or a door claims the cell. Entries are
// kept ordered by start tick, equal starts in insertion order.
//
// Kinds: 0 a planned step of a unit of the player's squad, 1 a planned step
// of any other unit (owner = the unit's id), 2 door closed, 3 door locked
// (owner = the door's index); 0, 1 and 4..15 count as unit kinds. Owners
// are 12-bit (below 4096), kinds 4-bit (below 16).
#include <cstdint>
#include <span>
#include <vector>

#include "TactGameLib/map/Ticks.h"

struct SReservation {
    TTick start = 0;
    TTick length = 0;
    uint16_t word = 0;  // bits 0..11 owner, bits 12..15 kind

    TTick End() const { return AddTime(start, length); }
    int Owner() const { return word & 0x0FFF; }
    int Kind() const { return word >> 12; }
    bool IsDoor() const { return Kind() == kDoorClosed || Kind() == kDoorLocked; }

    static constexpr int kPlayerUnit = 0;
    static constexpr int kOtherUnit = 1;
    static constexpr int kDoorClosed = 2;
    static constexpr int kDoorLocked = 3;
};

class FieldReservations {
public:
    // Inserts the entry after every entry starting at or before it; false
    // (and nothing added) when an entry equal in all four is present.
    bool Add(TTick start, TTick length, int owner, int kind);
    // Removes the first entry equal in all four; false when there is none.
    bool Remove(TTick start, TTick length, int owner, int kind);
    bool IsEmpty() const { return entries.empty(); }

    // The ticks a unit must wait after `start` before the cell is free for
    // `length` ticks, counting door-locked entries, door-closed entries when
    // `withClosedDoors`, and unit entries whose owner is in `owners`;
    // kTickNever when it never becomes free.
    TTick GetWaitTime(TTick start, TTick length, std::span<const int> owners, bool withClosedDoors) const;
    // The owner of a door entry covering `tick` (both ends included); -1 for none.
    int GetDoorOwnerAt(TTick tick) const;
    // True when an entry of `kind` covers `tick` (both ends included).
    bool HasReservationOfKindAt(TTick tick, int kind) const;
    // True when a unit entry of another owner than `exceptOwner` exists whose
    // kind is 0 (`kindZero`) or is not 0 (otherwise); doors never count.
    bool HasOtherUnitReservation(bool kindZero, int exceptOwner) const;
    // 8 bytes for the list and 16 per entry, as the grid statistics count it.
    int MemoryUse() const { return 8 + 16 * static_cast<int>(entries.size()); }
    TTick MaxEnd() const { return maxEnd; }
    const std::vector<SReservation>& Entries() const { return entries; }

private:
    std::vector<SReservation> entries;
    TTick maxEnd = 0;  // the latest end among the entries, 0 when empty
};

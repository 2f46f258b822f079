/*
 * Keeps a cell's reservations sorted by start tick and answers from them how long a unit must
 * wait, which door holds the cell and whether others have claimed it. Add and Remove maintain both
 * the order and the latest end, which the tick queries use to stop early. Owner and kind travel in
 * one packed word, so equality is a single comparison.
 */
#include "TactGameLib/map/FieldReservations.h"

#include <algorithm>

namespace {

// Owner 5 with kind 2 gives 0x2005. Higher bits are cut off, so owner 4096 would be stored as 0.
uint16_t MakeWord(int owner, int kind) { return static_cast<uint16_t>((owner & 0x0FFF) | (kind & 0x0F) << 12); }

bool Counts(const SReservation& entry, std::span<const int> owners, bool withClosedDoors)
{
    switch (entry.Kind()) {
    case SReservation::kDoorClosed: return withClosedDoors;
    case SReservation::kDoorLocked: return true;
    default: return std::find(owners.begin(), owners.end(), entry.Owner()) != owners.end();
    }
}

}  // namespace

bool FieldReservations::Add(TTick start, TTick length, int owner, int kind)
{
    const uint16_t word = MakeWord(owner, kind);
    auto at = entries.begin();
    // Equal starts are passed over, so the duplicate check sees each of them and a new entry lands
    // behind them.
    for (; at != entries.end() && at->start <= start; ++at)
        if (at->start == start && at->length == length && at->word == word) return false;
    const SReservation entry{start, length, word};
    entries.insert(at, entry);
    maxEnd = std::max(maxEnd, entry.End());
    return true;
}

bool FieldReservations::Remove(TTick start, TTick length, int owner, int kind)
{
    const uint16_t word = MakeWord(owner, kind);
    for (auto at = entries.begin(); at != entries.end() && at->start <= start; ++at) {
        if (at->start != start || at->length != length || at->word != word) continue;
        const bool heldMaxEnd = at->End() == maxEnd;
        entries.erase(at);
        // The order is by start, not by end, so the next latest end can sit anywhere and takes a
        // full rescan.
        if (heldMaxEnd) {
            maxEnd = 0;
            for (const SReservation& e : entries) maxEnd = std::max(maxEnd, e.End());
        }
        return true;
    }
    return false;
}

TTick FieldReservations::GetWaitTime(TTick start, TTick length, std::span<const int> owners,
                                     bool withClosedDoors) const
{
    if (entries.empty() || (owners.empty() && !withClosedDoors) || start >= maxEnd) return 0;
    if (entries.front().start >= AddTime(start, length)) return 0;
    // One pass is enough because entries come by start and free moves only forwards. With start 10
    // and length 5, an entry 12..16 moves free to 16, one 18..21 moves it to 21, and one starting
    // at 26 leaves it: the wait is 11.
    TTick free = start;
    for (const SReservation& entry : entries) {
        if (!Counts(entry, owners, withClosedDoors)) continue;
        // A stay that would end exactly when the entry starts does not
        // conflict; an entry that ends exactly when the stay starts moves nothing.
        const bool overlapsAhead = entry.start > free && entry.start - free < length;
        const bool covers = entry.start <= free && entry.End() >= free;
        if (overlapsAhead || covers) free = entry.End();
    }
    return TickDifference(free, start);
}

int FieldReservations::GetDoorOwnerAt(TTick tick) const
{
    for (const SReservation& entry : entries) {
        // The entries behind this one start no earlier, so none can cover the tick. Of several
        // doors that do, the first in the list wins.
        if (entry.start > tick) break;
        if (entry.IsDoor() && tick <= entry.End()) return entry.Owner();
    }
    return -1;
}

bool FieldReservations::HasReservationOfKindAt(TTick tick, int kind) const
{
    for (const SReservation& entry : entries) {
        if (entry.start > tick) break;
        if (entry.Kind() == kind && tick <= entry.End()) return true;
    }
    return false;
}

bool FieldReservations::HasOtherUnitReservation(bool kindZero, int exceptOwner) const
{
    // Time plays no part here: an entry whose interval has passed still counts until it is
    // removed.
    return std::any_of(entries.begin(), entries.end(), [&](const SReservation& entry) {
        return !entry.IsDoor() && entry.Owner() != exceptOwner && (entry.Kind() == 0) == kindZero;
    });
}

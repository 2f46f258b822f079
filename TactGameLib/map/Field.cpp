/*
 * Implements a cell's world position, its reservation calls and the reset of its search values.
 * The reservation list is created by the first entry and freed with the last, so a null list means
 * no reservations and the queries answer for it without a lookup.
 */
#include "TactGameLib/map/Field.h"

#include "TactGameLib/map/FieldMng.h"

jrx::SVec3 Field::Position(int startX, int startY) const
{
    // The sum is formed in 64 bits, so a large start column cannot overflow int.
    const jrx::SVec3 centre = FieldMng::ColumnCentre(int64_t{x} + startX, int64_t{y} + startY);
    return {centre.x, centre.y, height};
}

void Field::AddReservation(TTick start, TTick length, int owner, int kind)
{
    if (!reservations) reservations = std::make_unique<FieldReservations>();
    reservations->Add(start, length, owner, kind);
}

void Field::RemoveReservation(TTick start, TTick length, int owner, int kind)
{
    if (!reservations || !reservations->Remove(start, length, owner, kind)) return;
    // Freeing the list invalidates a pointer taken earlier from Reservations().
    if (reservations->IsEmpty()) reservations.reset();
}

TTick Field::GetWaitTime(TTick start, TTick length, std::span<const int> owners, bool withClosedDoors) const
{
    return reservations ? reservations->GetWaitTime(start, length, owners, withClosedDoors) : 0;
}

int Field::GetDoorOwnerAt(TTick tick) const { return reservations ? reservations->GetDoorOwnerAt(tick) : -1; }

bool Field::HasReservationOfKindAt(TTick tick, int kind) const
{
    return reservations && reservations->HasReservationOfKindAt(tick, kind);
}

bool Field::HasOtherUnitReservation(bool kindZero, int exceptOwner) const
{
    return reservations && reservations->HasOtherUnitReservation(kindZero, exceptOwner);
}

void Field::ResetSearchMarks()
{
    // mark and searchWait keep their values.
    searchCost = -1;
    searchEstimate = -1;
    heapIndex = -1;
    parentDir = -1;
    targetMark = 0.0f;
}

/*
 * Caches one table position per movement kind once the list is loaded, so stance and move lookups
 * avoid a search. They all go through Cached, which falls back to the standing record, and return
 * null only when that is missing too.
 */
#include "VyxLib/database/ItemTables.h"

void CMovementTypeList::OnLoaded(int)
{
    db::NumberRecords(list, &SubMovementtype::index);
    for (int kind = kStanding; kind <= kCrowling; ++kind) byKind[static_cast<size_t>(kind)] = FindIndexByKind(kind);
}

const SubMovementtype* CMovementTypeList::Cached(int kind) const
{
    const SubMovementtype* record = GetItem(byKind[static_cast<size_t>(kind)]);
    return record ? record : GetItem(byKind[kStanding]);
}

const SubMovementtype* CMovementTypeList::GetForStance(int stance) const
{
    switch (stance) {
    case 1: return Cached(kKneeling);
    case 2: return Cached(kLaying);
    default: return Cached(kStanding);
    }
}

const SubMovementtype* CMovementTypeList::GetForMove(int move) const
{
    switch (move) {
    case 1:
    case 3: return Cached(kWalking);
    case 2: return Cached(kRunning);
    case 4: return Cached(kCrowling);
    default: return Cached(kStanding);
    }
}

// Stance counts only while move is 0: (0, 1) gives kneeling, (3, 1) walking.
const SubMovementtype* CMovementTypeList::GetForMoveAndStance(int move, int stance) const
{
    return move == 0 ? GetForStance(stance) : GetForMove(move);
}

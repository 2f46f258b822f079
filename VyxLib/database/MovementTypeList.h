#pragma once
// The movement types of "Items/Configs/MovementType.txt", with the first
// record of each of the six movement kinds kept ready after each load for
// the unit code, and the selectors that pick a unit's movement type from its
// stance and move.
#include <array>

#include "VyxLib/database/DatabaseTable.h"
#include "VyxLib/database/ItemTableRecords.h"

class CMovementTypeList : public db::CDatabaseTable<SubMovementtype, "Movementtype", CMovementTypeList> {
public:
    enum EMovementKind : int {
        kStanding = 1,
        kWalking = 2,
        kRunning = 3,
        kKneeling = 4,
        kLaying = 5,
        kCrowling = 6,
    };
    static constexpr int kKinds = kCrowling;

    // The list step: numbers the records, then notes for every kind the
    // position of its first record (none when no record has the kind).
    void OnLoaded(int objectFlags);

    // The position of the first movement type of `kind`, -1 when none.
    int FindIndexByKind(int kind) const { return FindIndexBy<&SubMovementtype::kind>(kind); }

    // The first record of movement kind `kind` (1 to 6) as of the last load
    // that completed; null for another kind or when that load had none. A
    // load that fails keeps the positions but not the records it replaced:
    // a position is answered only while it still holds a numbered record of
    // that kind, so nothing points into a list that was read again.
    const SubMovementtype* GetByKind(int kind) const;

    // The selectors; a kind without a record gives the standing record
    // (itself null when there is none).
    // Stance 1 kneeling, 2 laying, anything else standing.
    const SubMovementtype* GetForStance(int stance) const;
    // Move 1 or 3 walking, 2 running, 4 crowling, anything else standing.
    const SubMovementtype* GetForMove(int move) const;
    // Move 0 selects by the stance, any other move by the move.
    const SubMovementtype* GetForMoveAndStance(int move, int stance) const;

private:
    const SubMovementtype* KindOrStanding(int kind) const;

    std::array<int, kKinds> kindPositions = {-1, -1, -1, -1, -1, -1};
};
